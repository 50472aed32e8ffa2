#pragma once

#include <QQuickImageProvider>

#include <optional>

namespace tavelin::app {

// Draws the app's icons: each system-symbol name the screens use maps to
// one SVG of the bundled open icon set (or to our own artwork), tinted with
// the colour asked for. Ids look like "star.fill?color=#30bef0&rtl=1";
// directional symbols are mirrored in right-to-left layouts, as "forward"
// and "leading" mean the reading direction.
class IconProvider : public QQuickImageProvider
{
public:
    IconProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    struct Glyph {
        QString file;        // resource path of the SVG
        bool filled = false; // drawn with a fill instead of a stroke
        bool directional = false;
        QString overlay;     // a second, filled layer (half stars)
    };
    // The glyph for a symbol name; none for a name the table does not know.
    static std::optional<Glyph> glyph(const QString &symbol);
    static QStringList symbols();

    // The SVG text of a glyph in one colour.
    static QByteArray tinted(const QByteArray &svg, const QString &color, bool filled);
    // The glyph without its outer shape (empty when nothing is left).
    static QByteArray innerMarks(const QByteArray &svg);
};

} // namespace tavelin::app
