#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QTextDocument;

namespace tavelin::app {

// Turns a fragment of site HTML into the styled text an HTMLText shows: the
// rich-text import with our style sheet, then what the importer does not do
// by itself (the app's fonts for the style sheet's face names, every block in
// the reading direction, the extra line spacing, no trailing line breaks).
//
// The import is costly and must run on the main thread, so it runs once per
// key (the fragment and the appearance), queued after the bindings that
// changed the key and never while the text is being laid out. The result is
// copied into the target document of the view's text item.
class HtmlTextRenderer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString html READ html WRITE setHtml NOTIFY htmlChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY rightToLeftChanged)
    Q_PROPERTY(QQuickTextDocument *target READ target WRITE setTarget NOTIFY targetChanged)
    // Whether there is text to show; false for an empty or failed fragment.
    Q_PROPERTY(bool ready READ ready NOTIFY renderedChanged)
    // The text as plain characters, for screen readers.
    Q_PROPERTY(QString plainText READ plainText NOTIFY renderedChanged)

public:
    explicit HtmlTextRenderer(QObject *parent = nullptr);
    ~HtmlTextRenderer() override;

    QString html() const { return m_html; }
    void setHtml(const QString &html);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    bool rightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool rightToLeft);
    QQuickTextDocument *target() const { return m_target; }
    void setTarget(QQuickTextDocument *target);

    bool ready() const { return m_rendered != nullptr; }
    QString plainText() const;

    // The styled text of a fragment; none when the fragment shows nothing
    // (empty, only images, frames or white space).
    static std::unique_ptr<QTextDocument> render(const QString &html, bool dark, bool rightToLeft);

    // Where a link of the text leads: relative links are the site's own.
    Q_INVOKABLE QUrl linkTarget(const QString &href) const;

Q_SIGNALS:
    void htmlChanged();
    void darkChanged();
    void rightToLeftChanged();
    void targetChanged();
    void renderedChanged();

private:
    QString key() const;
    void schedule();
    void renderNow();
    void apply();

    QString m_html;
    bool m_dark = true;
    bool m_rightToLeft = true;
    QPointer<QQuickTextDocument> m_target;
    QString m_renderedKey;
    std::unique_ptr<QTextDocument> m_rendered;
    bool m_scheduled = false;
    bool m_keySet = false;
};

} // namespace tavelin::app
