/*
 * Builds the one theme object from the stored preferences and the platform palette, hands it to
 * the QML engine, and keeps the process-wide locale and layout direction in step with the
 * language. The public setters store the value and then call the override methods, which alone
 * compare, update and emit. readPlatform works out whether the platform is dark again on each
 * palette change that the application-wide event filter catches.
 */
#include "theme/Theme.h"

#include "common/Lang.h"
#include "net/Preferences.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QJSEngine>

namespace tavelin::app {

namespace {
// A QPointer, so a provided theme that has been destroyed reads as null and create makes a new one
// instead of returning a dangling pointer.
QPointer<Theme> s_provided;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    if (s_provided) {
        // The entry owns this object, so the engine is told not to delete it when it tears down.
        QJSEngine::setObjectOwnership(s_provided, QJSEngine::CppOwnership);
        return s_provided;
    }
    return new Theme(nullptr); // an engine without an entry (QML tests): the engine owns it
}

void Theme::provide(Theme *theme)
{
    s_provided = theme;
}

Theme::Theme(QObject *parent) : QObject(parent)
{
    Preferences prefs;
    m_theme = prefs.theme().value_or(u"dark"_qs);
    m_lang = L::storedLang();
    // m_lang must already be set here, because applyLocale reads rightToLeft(), which depends on
    // it.
    readPlatform();
    applyLocale();
    // Qt 6.4 has no colour-scheme API: the platform's appearance is read from
    // its palette, and a palette change event tells when it switched.
    if (qApp)
        qApp->installEventFilter(this);
}

bool Theme::resolveDark(const QString &theme, bool platformDark)
{
    // Worked cases: ("system", true) gives dark, ("system", false) gives light, and ("light",
    // true) gives light.
    return theme == u"dark" || (theme == u"system" && platformDark);
}

void Theme::setTheme(const QString &value)
{
    Preferences().setTheme(value);
    overrideTheme(value);
}

void Theme::overrideTheme(const QString &value)
{
    if (m_theme == value)
        return;
    m_theme = value;
    Q_EMIT changed();
}

void Theme::setLang(const QString &value)
{
    Preferences().setLang(value);
    // Clearing first means a value other than "ar" or "en" leaves no one-run override behind;
    // overrideLang sets it again for those two.
    L::setOverride(std::nullopt);
    overrideLang(value);
}

void Theme::overrideLang(const QString &value)
{
    // This runs before the equality check, so the override is set even when m_lang already holds
    // the value.
    if (value == u"ar" || value == u"en")
        L::setOverride(value == u"en" ? Lang::en : Lang::ar);
    if (m_lang == value)
        return;
    m_lang = value;
    applyLocale();
    Q_EMIT langChanged();
}

void Theme::applyLocale()
{
    QLocale::setDefault(QLocale(m_lang));
    if (qGuiApp)
        qGuiApp->setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
}

void Theme::readPlatform()
{
    if (!qGuiApp)
        return;
    const QPalette p = QGuiApplication::palette();
    // Dark when the window background is darker than its text, for example a lightness of 30
    // against 220.
    const bool platformDark = p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
    if (platformDark != m_platformDark) {
        m_platformDark = platformDark;
        Q_EMIT changed();
    }
}

bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    // Never consumes the event; it only reads the palette again.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        readPlatform();
    return QObject::eventFilter(watched, event);
}

} // namespace tavelin::app
