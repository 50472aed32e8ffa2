/*
 * Wraps the visible children into rows. measure gives the size the rows need in a width, place
 * gives each child's top-left corner, and updatePolish joins them and applies the result. A change
 * to spacing, direction, width, or a child's implicit size, visibility or membership calls
 * polish(), so several changes are laid out once before the next frame.
 */
#include "components/FlowLayout.h"

namespace tavelin::app {

FlowLayout::FlowLayout(QQuickItem *parent) : QQuickItem(parent) {}

void FlowLayout::setSpacing(qreal spacing)
{
    // Equal spacing emits nothing and schedules no layout.
    if (qFuzzyCompare(m_spacing, spacing))
        return;
    m_spacing = spacing;
    Q_EMIT spacingChanged();
    polish();
}

void FlowLayout::setRightToLeft(bool rtl)
{
    if (m_rtl == rtl)
        return;
    m_rtl = rtl;
    Q_EMIT rightToLeftChanged();
    polish();
}

QSizeF FlowLayout::measure(const QList<QSizeF> &children, std::optional<qreal> width, qreal spacing)
{
    qreal x = 0, y = 0, rowHeight = 0, widest = 0;
    for (const QSizeF &c : children) {
        // A child wider than the width on an empty row stays on that row.
        if (width && x + c.width() > *width && x > 0) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        // x carries a trailing spacing after each child, which is taken back off when the widest
        // row is measured.
        x += c.width() + spacing;
        widest = std::max(widest, x - spacing);
        rowHeight = std::max(rowHeight, c.height());
    }
    // Widths 50, 50, 50 with spacing 10 in width 120: the third child wraps (120 + 50 > 120), so
    // the size is 110 wide and two rows tall plus 10.
    return {width ? std::min(*width, widest) : widest, y + rowHeight};
}

QList<QPointF> FlowLayout::place(const QList<QSizeF> &children, const QRectF &rect, qreal spacing)
{
    QList<QPointF> out;
    qreal x = rect.left(), y = rect.top(), rowHeight = 0;
    for (const QSizeF &c : children) {
        // Uses the same wrap test as measure, against the rect's right edge, so the rows match the
        // measured ones when the rect is the measured width.
        if (x > rect.left() && x + c.width() > rect.right()) {
            y += rowHeight + spacing;
            x = rect.left();
            rowHeight = 0;
        }
        out.append({x, y});
        rowHeight = std::max(rowHeight, c.height());
        x += c.width() + spacing;
    }
    return out;
}

QList<QQuickItem *> FlowLayout::visibleChildren() const
{
    QList<QQuickItem *> out;
    for (QQuickItem *child : childItems()) {
        if (child->isVisible())
            out.append(child);
    }
    return out;
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Each new child's size and visibility feed the layout; a hidden child gives up its place.
    if (change == ItemChildAddedChange && value.item) {
        QQuickItem *child = value.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange && value.item) {
        // Drops every connection from the removed child to this layout.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void FlowLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The height follows from the rows, so only a change of width can move children.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void FlowLayout::updatePolish()
{
    const QList<QQuickItem *> items = visibleChildren();
    QList<QSizeF> sizes;
    for (QQuickItem *item : items)
        sizes.append({item->implicitWidth(), item->implicitHeight()});

    // Without a width of its own the layout is one row wide as it needs.
    const bool hasWidth = widthValid() && width() > 0;
    const std::optional<qreal> proposed = hasWidth ? std::optional<qreal>(width()) : std::nullopt;
    const QSizeF natural = measure(sizes, proposed, m_spacing);
    // The implicit width stays the single-row width even when a width is set, while the implicit
    // height is the wrapped height.
    setImplicitSize(hasWidth ? measure(sizes, std::nullopt, m_spacing).width() : natural.width(), natural.height());

    const qreal w = hasWidth ? width() : natural.width();
    const QList<QPointF> at = place(sizes, QRectF(0, 0, w, natural.height()), m_spacing);
    for (int i = 0; i < items.size(); ++i) {
        QQuickItem *item = items[i];
        item->setSize(sizes[i]);
        // Mirrors within the laid-out width: in width 200, a 50-wide child at x 0 lands at 150.
        const qreal x = m_rtl ? w - at[i].x() - sizes[i].width() : at[i].x();
        item->setPosition({x, at[i].y()});
    }
}

} // namespace tavelin::app
