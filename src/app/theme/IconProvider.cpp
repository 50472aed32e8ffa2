/*
 * Renders icon images for QML from ids that name a symbol and carry query options. requestImage
 * looks the symbol up through glyph, reads its SVG from resources, recolours it by text
 * substitution in tinted, mirrors it when asked, and for filled outline glyphs cuts the marks
 * found by innerMarks out of the fill before drawing any overlay on top. Artwork under :/art keeps
 * its own colours unless drawn as a template.
 */
#include "theme/IconProvider.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace tavelin::app {

namespace {

// One table row: the symbol name, the icon file, whether its shapes are filled, whether it mirrors
// in right-to-left layouts, and an optional file drawn filled over it.
struct Entry {
    const char *symbol;
    const char *icon; // file name in the icon set, or ":art/NAME" for our own
    bool filled;
    bool directional;
    // Null when the row has no second layer.
    const char *overlay;
};

// Every system-symbol name the screens name, and the icon drawn for it.
constexpr Entry table[] = {
    // tabs
    {"house", "house", false, false, nullptr},
    {"graduationcap", "graduation-cap", false, false, nullptr},
    {"books.vertical", "library", false, false, nullptr},
    {"message", "message-circle", false, false, nullptr},
    {"square.grid.2x2", "layout-grid", false, false, nullptr},
    // ratings and course facts
    {"star", "star", false, false, nullptr},
    {"star.fill", "star", true, false, nullptr},
    {"star.leadinghalf.filled", "star", false, true, "star-half"},
    {"star.bubble", "message-square-heart", false, false, nullptr},
    {"clock", "clock", false, false, nullptr},
    {"timer", "timer", false, false, nullptr},
    {"hourglass", "hourglass", false, false, nullptr},
    {"lock", "lock", false, false, nullptr},
    {"play.fill", "play", true, false, nullptr}, // media controls keep their direction in RTL
    {"pause.fill", "pause", true, false, nullptr},
    {"doc.text", "file-text", false, false, nullptr},
    {"book", "book-open", false, false, nullptr},
    {"paperclip", "paperclip", false, false, nullptr},
    {"megaphone", "megaphone", false, false, nullptr},
    {"questionmark", "circle-help", false, false, nullptr},
    {"person.crop.circle.badge.questionmark", "user-round-search", false, false, nullptr},
    {"person.3", "users", false, false, nullptr},
    {"person.wave.2", "user-round-check", false, false, nullptr},
    {"person.crop.circle", "circle-user-round", false, false, nullptr},
    // navigation and actions
    {"arrow.forward", "arrow-right", false, true, nullptr},
    {"arrow.backward", "arrow-left", false, true, nullptr},
    {"chevron.forward", "chevron-right", false, true, nullptr},
    {"chevron.down", "chevron-down", false, false, nullptr},
    {"arrow.clockwise", "rotate-cw", false, false, nullptr},
    {"arrow.counterclockwise", "rotate-ccw", false, false, nullptr},
    {"arrow.uturn.backward.circle", "circle-arrow-left", false, true, nullptr},
    {"arrow.down.circle", "circle-arrow-down", false, false, nullptr},
    {"arrow.up.right.square", "square-arrow-out-up-right", false, true, nullptr},
    {"square.and.arrow.up", "share", false, false, nullptr},
    {"doc.on.doc", "copy", false, false, nullptr},
    {"rectangle.portrait.and.arrow.right", "log-out", false, true, nullptr},
    {"magnifyingglass", "search", false, false, nullptr},
    {"paperplane.fill", "send", true, true, nullptr},
    {"xmark", "x", false, false, nullptr},
    {"xmark.circle", "circle-x", false, false, nullptr},
    {"xmark.circle.fill", "circle-x", true, false, nullptr},
    {"eye", "eye", false, false, nullptr},
    {"eye.slash", "eye-off", false, false, nullptr},
    // states
    {"checkmark.circle", "circle-check", false, false, nullptr},
    {"checkmark.circle.fill", "circle-check", true, false, nullptr},
    {"checkmark.seal", "badge-check", false, false, nullptr},
    {"rosette", "award", false, false, nullptr},
    {"checkmark.seal.fill", "badge-check", true, false, nullptr},
    {"checkmark.shield", "shield-check", false, false, nullptr},
    {"checkmark.square.fill", "square-check", true, false, nullptr},
    {"circle", "circle", false, false, nullptr},
    {"largecircle.fill.circle", "circle-dot", false, false, nullptr},
    {"square", "square", false, false, nullptr},
    {"exclamationmark.circle", "circle-alert", false, false, nullptr},
    {"icloud.slash", "cloud-off", false, false, nullptr},
    {"info.circle", "info", false, false, nullptr},
    // site content and settings
    {"globe", "globe", false, false, nullptr},
    {"safari", "compass", false, false, nullptr},
    {"moon", "moon", false, false, nullptr},
    {"sun.max", "sun", false, false, nullptr},
    {"circle.lefthalf.filled", "contrast", false, false, nullptr},
    {"video", "video", false, false, nullptr},
    {"music.note", "music", false, false, nullptr},
    {"photo.on.rectangle", "images", false, false, nullptr},
    {"camera", "camera", false, false, nullptr},
    {"newspaper", "newspaper", false, false, nullptr},
    {"envelope", "mail", false, false, nullptr},
    {"phone", "phone", false, false, nullptr},
    {"mappin.and.ellipse", "map-pin", false, false, nullptr},
    {"quote.opening", "quote", false, false, nullptr},
    {"building.columns", "landmark", false, false, nullptr},
    {"bubble.left.and.bubble.right", "messages-square", false, false, nullptr},
    {"hand.raised", "hand", false, false, nullptr},
    {"hands.sparkles", "sparkles", false, false, nullptr},
    {"wrench.and.screwdriver", "wrench", false, false, nullptr},
    {"ipad.and.iphone", "tablet-smartphone", false, false, nullptr},
    {"cross.case", "briefcase-medical", false, false, nullptr},
    {"figure.strengthtraining.traditional", "dumbbell", false, false, nullptr},
    {"soccerball", "volleyball", false, false, nullptr},
    {"point.topleft.down.curvedto.point.bottomright.up", "waypoints", false, false, nullptr},
    // our own artwork, drawn in its own colours
    {"Logo", ":art/logo", false, false, nullptr},
    {"WhatsApp", ":art/whatsapp", false, false, nullptr},
};

// A table icon becomes a resource path: ":art/logo" gives ":/art/logo.svg", any other name such as
// "star" gives ":/icons/star.svg".
QString resourceFor(const char *icon)
{
    const QString name = QString::fromLatin1(icon);
    // mid(5) drops the five characters of ":art/".
    if (name.startsWith(u":art/"))
        return u":/art/"_qs + name.mid(5) + u".svg"_qs;
    return u":/icons/"_qs + name + u".svg"_qs;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array rather than an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

IconProvider::IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

std::optional<IconProvider::Glyph> IconProvider::glyph(const QString &symbol)
{
    // Linear search by exact, case-sensitive name; the first matching row wins, so a later
    // duplicate of a symbol is never reached.
    for (const Entry &e : table) {
        if (symbol == QLatin1StringView(e.symbol))
            return Glyph{resourceFor(e.icon), e.filled, e.directional, e.overlay ? resourceFor(e.overlay) : QString()};
    }
    return std::nullopt;
}

QStringList IconProvider::symbols()
{
    // Every name in table order, artwork rows included.
    QStringList out;
    for (const Entry &e : table)
        out << QString::fromLatin1(e.symbol);
    return out;
}

QByteArray IconProvider::tinted(const QByteArray &svg, const QString &color, bool filled)
{
    // Works on a copy: each "currentColor" becomes the colour as given, so stroke="currentColor"
    // with "#30bef0" becomes stroke="#30bef0".
    QByteArray out = svg;
    const QByteArray c = color.toLatin1();
    out.replace("currentColor", c);
    // Filled glyphs also turn every fill="none" into the colour, which makes the outline shapes
    // solid.
    if (filled)
        out.replace("fill=\"none\"", "fill=\"" + c + "\"");
    return out;
}

QByteArray IconProvider::innerMarks(const QByteArray &svg)
{
    // The outline glyphs are one outer shape followed by the marks inside it.
    const qsizetype root = svg.indexOf("<svg");
    const qsizetype body = root < 0 ? -1 : svg.indexOf('>', root);
    const qsizetype first = body < 0 ? -1 : svg.indexOf('<', body);
    const qsizetype firstEnd = first < 0 ? -1 : svg.indexOf("/>", first);
    if (firstEnd < 0)
        return {};
    QByteArray marks = svg;
    // Removes the first element through its two-character "/>"; with first at 40 and firstEnd at
    // 70 that is 32 bytes from 40.
    marks.remove(first, firstEnd + 2 - first);
    // Nothing but the closing tag left: a glyph without inner marks.
    if (marks.indexOf('<', first) == marks.indexOf("</svg", first))
        return {};
    return marks;
}

QImage IconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // With no '?', q is -1: left(-1) returns the whole id and the query is empty.
    const qsizetype q = id.indexOf(u'?');
    const QString symbol = id.left(q);
    const QUrlQuery query(q < 0 ? QString() : id.mid(q + 1));
    // A missing or empty colour falls back to black; full decoding turns "%23" into "#".
    const QString color = query.queryItemValue(u"color"_qs, QUrl::FullyDecoded).isEmpty()
                              ? u"#000000"_qs
                              : query.queryItemValue(u"color"_qs, QUrl::FullyDecoded);
    // Only the exact value "1" mirrors.
    const bool mirror = query.queryItemValue(u"rtl"_qs) == u"1";

    // Without a valid, non-empty requested size the image is 48 by 48.
    const QSize out = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(48, 48);
    QImage image(out, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent, so whatever is not painted, including the whole image for an unknown
    // symbol, shows what lies behind.
    image.fill(Qt::transparent);
    if (size)
        *size = out;

    const auto g = glyph(symbol);
    if (!g) {
        // An unknown name draws nothing rather than a wrong glyph.
        qWarning("tavelin: no icon is named %s", qPrintable(symbol));
        return image;
    }
    // Artwork is recognised by the resource folder resourceFor put it in.
    const bool art = g->file.startsWith(u":/art/");
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating by the width and then scaling x by -1 flips about the vertical centre line; set
    // before any drawing, so base layer, cut-out and overlay all flip together.
    if (mirror && g->directional) {
        painter.translate(out.width(), 0);
        painter.scale(-1, 1);
    }
    // Our two-tone artwork as a template: its main colour becomes `color`
    // and its white detail `knockout` (the colour behind it), as on a
    // WhatsApp button.
    const bool asTemplate = art && query.queryItemValue(u"template"_qs) == u"1";
    const QString knockout = query.queryItemValue(u"knockout"_qs, QUrl::FullyDecoded);
    auto draw = [&](const QString &file, bool filled) {
        QByteArray svg = readFile(file);
        if (asTemplate) {
            // Without a knockout colour the white detail becomes "none" and shows through. The
            // replacements match these exact upper-case spellings only.
            svg.replace("#FFFFFF", knockout.isEmpty() ? QByteArray("none") : knockout.toLatin1());
            svg.replace("#25D366", color.toLatin1());
        }
        // Artwork is never tinted, so it keeps its colours or the template ones just set.
        QSvgRenderer renderer(art ? svg : tinted(svg, color, filled));
        QRectF target(QPointF(0, 0), QSizeF(out));
        const QSizeF natural = renderer.defaultSize();
        // Fits the SVG inside the square keeping its shape and centres it: a 24 by 12 glyph in 48
        // by 48 becomes 48 by 24 drawn from y 12.
        if (natural.isValid() && natural.width() > 0 && natural.height() > 0) {
            QSizeF fitted = natural.scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(QPointF((out.width() - fitted.width()) / 2, (out.height() - fitted.height()) / 2), fitted);
        }
        renderer.render(&painter, target);
    };
    // The base layer, stroked or filled as the table says.
    draw(g->file, g->filled);
    // A filled glyph's inner marks (the check in a filled circle) would
    // vanish into the fill: they are cut out of it instead, so what is
    // behind the icon shows through them.
    if (g->filled && !art) {
        const QByteArray marks = innerMarks(readFile(g->file));
        if (!marks.isEmpty()) {
            // DestinationOut clears the image wherever the marks are painted; only their alpha
            // counts, so black serves as the colour.
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            QSvgRenderer renderer(tinted(marks, u"#000000"_qs, false));
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(out)));
            // Restored before the overlay, which must paint over the image rather than erase it.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }
    // The overlay is always filled and takes the same colour as the base.
    if (!g->overlay.isEmpty())
        draw(g->overlay, true);
    // An image that has been painted on keeps its paint engine (tens of
    // kilobytes) for as long as it lives, and the scene graph keeps icons for
    // the whole session: hand back a copy of the pixels only.
    painter.end();
    return image.copy();
}

} // namespace tavelin::app
