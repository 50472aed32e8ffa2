/*
 * Serves a RecordTable to QML views: column i of each row is role Qt::UserRole + i, named by the
 * table's role at i, and reset swaps the whole table at once.
 */
#include "content/RecordModel.h"

namespace tavelin::app {

// The first reset always applies, even when the table is empty like the default one, because the
// revision starts at 0.
void RecordModel::reset(RecordTable table)
{
    // The same records again (every return to a screen reloads it silently):
    // the list keeps its delegates and its place.
    if (m_revision > 0 && table.roles == m_table.roles && table.rows == m_table.rows)
        return;
    // Taken before the swap, so countChanged fires only when the length differs, while revision
    // moves on every applied reset.
    const int before = count();
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
    ++m_revision;
    Q_EMIT revisionChanged();
    if (count() != before)
        Q_EMIT countChanged();
}

int RecordModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RecordModel::data(const QModelIndex &index, int role) const
{
    // Example: role Qt::UserRole + 2 reads column 2; a role below UserRole or past the last column
    // gives an invalid QVariant.
    const int field = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || field < 0
        || field >= m_table.roles.size())
        return {};
    return m_table.rows.at(index.row()).value(field);
}

QHash<int, QByteArray> RecordModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_table.roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_table.roles.at(i));
    return names;
}

QVariantMap RecordModel::at(int row) const
{
    QVariantMap out;
    if (row < 0 || row >= count())
        return out;
    const QVariantList &values = m_table.rows.at(row);
    for (int i = 0; i < m_table.roles.size(); ++i)
        out.insert(QString::fromUtf8(m_table.roles.at(i)), values.value(i));
    return out;
}

QStringList RecordModel::column(const QString &field) const
{
    QStringList out;
    // A field that is not a role gives an empty list.
    const qsizetype i = m_table.roles.indexOf(field.toUtf8());
    if (i < 0)
        return out;
    for (const QVariantList &row : m_table.rows)
        out.append(row.value(i).toString());
    return out;
}

} // namespace tavelin::app
