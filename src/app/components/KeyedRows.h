#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <type_traits>
#include <utility>

namespace tavelin::app {

// A list model whose rows each carry a stable key (a course id, a topic and
// item id). A new list is brought in by the changes that turn the shown rows
// into it: removed rows removed, new rows inserted, moved rows moved and
// changed rows reported as changed. A view keeps its delegates, its scroll
// position and its focus for every row that stays; an identical list changes
// nothing at all. Only a list whose keys repeat falls back to a reset.
class KeyedRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QAbstractListModel::QAbstractListModel;

protected:
    // `keyOf(row)` gives a row's key; `same(a, b)` tells whether a row with
    // an unchanged key still shows the same.
    template <class T, class KeyOf, class Same>
    void syncRows(QList<T> &rows, QList<T> next, KeyOf keyOf, Same same)
    {
        using Key = std::decay_t<decltype(keyOf(std::declval<const T &>()))>;
        QSet<Key> nextKeys;
        nextKeys.reserve(next.size());
        for (const T &row : std::as_const(next))
            nextKeys.insert(keyOf(row));
        QSet<Key> rowKeys;
        rowKeys.reserve(rows.size());
        for (const T &row : std::as_const(rows))
            rowKeys.insert(keyOf(row));
        if (nextKeys.size() != next.size() || rowKeys.size() != rows.size()) {
            beginResetModel();
            rows = std::move(next);
            endResetModel();
            return;
        }

        // Rows that go, in runs from the end.
        for (int i = int(rows.size()) - 1; i >= 0;) {
            if (nextKeys.contains(keyOf(rows[i]))) {
                --i;
                continue;
            }
            const int last = i;
            while (i > 0 && !nextKeys.contains(keyOf(rows[i - 1])))
                --i;
            beginRemoveRows({}, i, last);
            rows.remove(i, last - i + 1);
            endRemoveRows();
            --i;
        }
        rowKeys.clear();
        for (const T &row : std::as_const(rows))
            rowKeys.insert(keyOf(row));

        // Then, row by row: in place, moved up from further down, or new
        // (a run of new rows in one insertion).
        int changedFirst = -1;
        int changedLast = -1;
        const auto changed = [&](int row) {
            if (changedFirst >= 0 && row == changedLast + 1) {
                changedLast = row;
                return;
            }
            flushChanged(changedFirst, changedLast);
            changedFirst = changedLast = row;
        };
        for (int i = 0; i < next.size(); ++i) {
            const Key key = keyOf(next[i]);
            if (i < rows.size() && keyOf(rows[i]) == key) {
                if (!same(rows[i], next[i])) {
                    rows[i] = next[i];
                    changed(i);
                }
                continue;
            }
            if (!rowKeys.contains(key)) {
                int last = i;
                while (last + 1 < next.size() && !rowKeys.contains(keyOf(next[last + 1])))
                    ++last;
                flushChanged(changedFirst, changedLast);
                changedFirst = changedLast = -1;
                beginInsertRows({}, i, last);
                for (int k = i; k <= last; ++k)
                    rows.insert(k, next[k]);
                endInsertRows();
                i = last;
                continue;
            }
            int from = i + 1;
            while (keyOf(rows[from]) != key)
                ++from;
            flushChanged(changedFirst, changedLast);
            changedFirst = changedLast = -1;
            beginMoveRows({}, from, from, {}, i);
            rows.move(from, i);
            endMoveRows();
            if (!same(rows[i], next[i])) {
                rows[i] = next[i];
                changed(i);
            }
        }
        flushChanged(changedFirst, changedLast);
    }

private:
    void flushChanged(int first, int last)
    {
        if (first >= 0)
            Q_EMIT dataChanged(index(first), index(last));
    }
};

} // namespace tavelin::app
