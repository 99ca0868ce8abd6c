#pragma once
// The one way every update, delete or move of a row a user retrieved is written. The statement names the row
// by its key and repeats what was read of it (every value shown, or a version such as the time of its last
// save), so it touches the row only while nobody changed, moved or deleted it since; the row count, checked
// inside the caller's transaction, says whether it did. A row no longer as read throws RowChanged and the
// caller rolls its transaction back: nothing is written over another workstation's change.
//
//     db::RowAsRead row(QStringLiteral("PAYEE"));
//     row.key(QStringLiteral("NAME"), openedName).wasText(QStringLiteral("ADDRESS"), openedAddress);
//     row.update(tr, QStringLiteral("ADDRESS = ?"), [&](db::Query& q) { q.bind(0, newAddress); });
//
// Table and column names come from the program's own fixed lists, never from input; values travel as
// parameters.
#include "platform/db/Query.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vantor::db {

class Transaction;

// The row a write was to replace, delete or move is not as it was read: another workstation changed, moved
// or deleted it since (rows() is 0), or the key names several rows (rows() above 1).
class RowChanged : public std::runtime_error {
public:
    explicit RowChanged(int64_t rows);
    int64_t rows() const { return rows_; }

private:
    int64_t rows_;
};

// Plain words for RowChanged when the caller has none of its own.
QString ChangedElsewhereMessage();

class RowAsRead {
public:
    explicit RowAsRead(QString table);

    // A key column and its value: the row the user retrieved.
    template <class T> RowAsRead& key(const QString& column, const T& value) {
        return add(column + QStringLiteral(" = ?"), true, [value](Query& q, int i) { q.bind(i, value); });
    }
    // A value read from the row, NULL included (an invalid date or timestamp binds NULL).
    template <class T> RowAsRead& was(const QString& column, const T& value) {
        return add(column + QStringLiteral(" IS NOT DISTINCT FROM ?"), false,
                   [value](Query& q, int i) { q.bind(i, value); });
    }
    // A value that may have been read as NULL (nullopt).
    template <class T> RowAsRead& was(const QString& column, const std::optional<T>& value) {
        return add(column + QStringLiteral(" IS NOT DISTINCT FROM ?"), false, [value](Query& q, int i) {
            if (value)
                q.bind(i, *value);
            else
                q.bindNull(i);
        });
    }
    // A text value as a window reads it: trimmed, NULL read as empty.
    RowAsRead& wasText(const QString& column, const QString& value);

    // Locks the row for the rest of the transaction when it is still as read, so that another workstation's
    // write of it waits for this one. Throws RowChanged otherwise, DbError for a write conflict.
    void lock(Transaction& tr) const;
    // UPDATE table SET assignments WHERE <as read>: bindAssignments binds the "?" of assignments from 0.
    // Throws RowChanged unless exactly one row changed.
    void update(Transaction& tr, const QString& assignments,
                const std::function<void(Query&)>& bindAssignments) const;
    // DELETE FROM table WHERE <as read>. Throws RowChanged unless exactly one row went.
    void remove(Transaction& tr) const;
    // How many rows hold the key now, whatever their values: tells a changed row (1) from a gone one (0).
    int64_t rowsOfKey(Transaction& tr) const;

private:
    struct Condition {
        QString sql;
        bool key;
        std::function<void(Query&, int)> bind;
    };
    RowAsRead& add(QString sql, bool key, std::function<void(Query&, int)> bind);
    QString where(bool keyOnly) const;
    void bindWhere(Query& q, int from, bool keyOnly) const;
    int64_t run(Transaction& tr, const QString& sql, const std::function<void(Query&)>& bindFirst,
                int firstCount) const;

    QString table_;
    std::vector<Condition> conditions_;
};

// A whole small table a window read and now replaces as one list (a grid of codes and names): locks every
// row of `table` for the rest of the transaction and compares them, as texts trimmed and in any order, with
// `asRead` (each row's `columns` as read, duplicates included). Throws RowChanged when a row was changed,
// deleted or added since; DbError for a write conflict. The caller then deletes and writes the new list.
void LockListAsRead(Transaction& tr, const QString& table, const QStringList& columns,
                    QList<QStringList> asRead);

} // namespace vantor::db
