#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <tuple>
#include <type_traits>

namespace tavelin::app {

// A list of records flattened for QML: one role per field of the record's
// field table, named as the field. Absent optional text reads as "" and a
// UUID as its text, so delegates never test for undefined.
struct RecordTable {
    QByteArrayList roles;
    QList<QVariantList> rows;

    template <class T>
    static RecordTable of(const QList<T> &records);
};

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class M>
QVariant fieldValue(const M &value)
{
    if constexpr (std::is_same_v<M, QUuid>)
        return value.toString(QUuid::WithoutBraces);
    else if constexpr (IsOptional<M>::value)
        return value ? fieldValue(*value) : QVariant(typename M::value_type());
    else
        return QVariant::fromValue(value);
}

} // namespace detail

template <class T>
RecordTable RecordTable::of(const QList<T> &records)
{
    RecordTable table;
    std::apply([&](auto... f) { (table.roles.append(QByteArray(f.name.data(), qsizetype(f.name.size()))), ...); },
               T::fields());
    table.rows.reserve(records.size());
    for (const T &record : records) {
        QVariantList row;
        std::apply([&](auto... f) { (row.append(detail::fieldValue(record.*(f.member))), ...); }, T::fields());
        table.rows.append(std::move(row));
    }
    return table;
}

// The list model over a RecordTable. Replaced whole with each successful
// load that brings different records (the same ones change nothing); the
// records are immutable values, so nothing edits a row in place.
class RecordModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screens' C++ side")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Moves with every reset, so bindings through `at` see a reload whose
    // list has the same length.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    void reset(RecordTable table);
    const RecordTable &table() const { return m_table; }

    int count() const { return int(m_table.rows.size()); }
    int revision() const { return m_revision; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // One row with the field names as keys; an empty map out of range. For
    // grids that lay several records out on one line.
    Q_INVOKABLE QVariantMap at(int row) const;
    // The value of one field in each row, in order.
    Q_INVOKABLE QStringList column(const QString &field) const;

Q_SIGNALS:
    void countChanged();
    void revisionChanged();

private:
    RecordTable m_table;
    int m_revision = 0;
};

} // namespace tavelin::app

Q_DECLARE_METATYPE(tavelin::app::RecordTable)
