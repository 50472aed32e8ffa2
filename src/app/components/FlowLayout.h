#pragma once

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tavelin::app {

// Lays its children out in rows that wrap, each at its implicit (ideal)
// size; rows are neither justified nor centred, children in a row are
// top-aligned. In right-to-left layouts rows start at the right edge.
class FlowLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY rightToLeftChanged)

public:
    explicit FlowLayout(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);
    bool rightToLeft() const { return m_rtl; }
    void setRightToLeft(bool rtl);

    // The size the children need in a proposed width (none: unbounded).
    static QSizeF measure(const QList<QSizeF> &children, std::optional<qreal> width, qreal spacing);
    // The top-left corner of each child placed in `rect`, left to right.
    static QList<QPointF> place(const QList<QSizeF> &children, const QRectF &rect, qreal spacing);

Q_SIGNALS:
    void spacingChanged();
    void rightToLeftChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    QList<QQuickItem *> visibleChildren() const;

    qreal m_spacing = 8;
    bool m_rtl = false;
};

} // namespace tavelin::app
