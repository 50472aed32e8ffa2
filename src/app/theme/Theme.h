#pragma once

#include "theme/Palette.h"

#include <QColor>
#include <QLocale>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tavelin::app {

// Turns the two preferences ("theme", "lang") and the platform's appearance
// into what every view is drawn with: the palette, the layout direction, the
// locale and the tint. Re-evaluated whenever one of them changes; the QML
// root rebuilds its whole tree when `lang` changes.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(QString lang READ lang WRITE setLang NOTIFY langChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(tavelin::app::Palette palette READ palette NOTIFY changed)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY langChanged)
    Q_PROPERTY(QLocale locale READ locale NOTIFY langChanged)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    Q_PROPERTY(bool platformDark READ platformDark NOTIFY changed)
    // Brand colours, the same in both themes.
    Q_PROPERTY(QColor navy MEMBER m_navy CONSTANT)
    Q_PROPERTY(QColor navyDeep MEMBER m_navyDeep CONSTANT)
    Q_PROPERTY(QColor navyLit MEMBER m_navyLit CONSTANT)
    Q_PROPERTY(QColor cyan MEMBER m_cyan CONSTANT)
    Q_PROPERTY(QColor turquoise MEMBER m_turquoise CONSTANT)
    Q_PROPERTY(QColor darkPage MEMBER m_darkPage CONSTANT)
    Q_PROPERTY(QColor whatsapp MEMBER m_whatsapp CONSTANT)

public:
    // No default constructor: the engine must come through `create`.
    explicit Theme(QObject *parent);

    // The engine asks for the singleton here; the entry makes the one theme
    // before loading QML and hands it over with `provide` (it keeps ownership).
    static Theme *create(QQmlEngine *, QJSEngine *);
    static void provide(Theme *theme);

    // The stored preference as it stands ("dark" when unset).
    QString theme() const { return m_theme; }
    void setTheme(const QString &value);
    QString lang() const { return m_lang; }
    void setLang(const QString &value);

    // "dark", or "system" while the platform is dark; "light" and any other
    // value are light.
    static bool resolveDark(const QString &theme, bool platformDark);

    bool dark() const { return resolveDark(m_theme, m_platformDark); }
    Palette palette() const { return dark() ? Palette::dark() : Palette::light(); }
    bool rightToLeft() const { return m_lang == u"ar"; }
    QLocale locale() const { return QLocale(m_lang); }
    QColor tint() const { return dark() ? Brand::cyan : Brand::navy; }
    bool platformDark() const { return m_platformDark; }

    // Overrides for one run (the screenshot options); nothing is stored.
    void overrideTheme(const QString &value);
    void overrideLang(const QString &value);

Q_SIGNALS:
    void changed();
    void langChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readPlatform();
    void applyLocale();

    QString m_theme;
    QString m_lang;
    bool m_platformDark = false;

    QColor m_navy = Brand::navy, m_navyDeep = Brand::navyDeep, m_navyLit = Brand::navyLit, m_cyan = Brand::cyan,
           m_turquoise = Brand::turquoise, m_darkPage = Brand::darkPage, m_whatsapp = Brand::whatsapp;
};

} // namespace tavelin::app
