import QtQuick

// As many equal columns as fit at `minColumn` wide or more; `cellWidth`
// is what each child should take.
Grid {
    id: grid
    property real minColumn: 280
    readonly property int columnCount: Math.max(1, Math.floor((width + spacing) / (minColumn + spacing)))
    readonly property real cellWidth: (width - (columnCount - 1) * spacing) / columnCount

    columns: columnCount
    spacing: 16
}
