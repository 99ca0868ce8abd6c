/*
 * Collects conditions on one row, each an SQL fragment with a single "?" and a closure that binds
 * its value, and turns them into the WHERE of a lock, update, delete or count. Text and values are
 * produced by two separate walks over the same list, so both must use the same order and the same
 * key filter. A row that no longer matches simply isn't found, and the row count then raises
 * RowChanged. The list function works without conditions: it locks and compares a whole table.
 */
#include "platform/db/RowAsRead.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace vantor::db {

RowChanged::RowChanged(int64_t rows)
    : std::runtime_error(ChangedElsewhereMessage().toStdString()), rows_(rows) {}

QString ChangedElsewhereMessage() {
    return QStringLiteral(
        "This record was changed on another workstation since you retrieved it. Nothing was "
        "saved; retrieve it again to see the changes.");
}

RowAsRead::RowAsRead(QString table) : table_(std::move(table)) {}

RowAsRead& RowAsRead::add(QString sql, bool key, std::function<void(Query&, int)> bind) {
    conditions_.push_back({std::move(sql), key, std::move(bind)});
    return *this;
}

RowAsRead& RowAsRead::wasText(const QString& column, const QString& value) {
    const QString trimmed = value.trimmed();
    // A stored NULL, an empty text and a text of blanks all match an empty value.
    return add(QStringLiteral("TRIM(COALESCE(%1, '')) = ?").arg(column), false,
               [trimmed](Query& q, int i) { q.bind(i, trimmed); });
}

QString RowAsRead::where(bool keyOnly) const {
    QStringList parts;
    for (const Condition& c : conditions_)
        if (c.key || !keyOnly) parts << c.sql;
    return parts.join(QStringLiteral(" AND "));
}

// The index advances only for conditions that are bound: from 2, a key and one read value take 2
// and 3.
void RowAsRead::bindWhere(Query& q, int from, bool keyOnly) const {
    int i = from;
    for (const Condition& c : conditions_)
        if (c.key || !keyOnly) c.bind(q, i++);
}

int64_t RowAsRead::run(Transaction& tr, const QString& sql, const std::function<void(Query&)>& bindFirst,
                       int firstCount) const {
    Query q(tr.database(), tr);
    q.setSql(sql);
    if (bindFirst) bindFirst(q);
    // Parameters are numbered by their place in the text, so those of the WHERE follow the
    // firstCount ones before it.
    bindWhere(q, firstCount, false);
    return q.exec();
}

void RowAsRead::lock(Transaction& tr) const {
    Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT 1 FROM %1 WHERE %2 WITH LOCK").arg(table_, where(false)));
    bindWhere(q, 0, false);
    int64_t rows = 0;
    // Firebird locks each row as it is fetched, so the loop runs to the end.
    for (q.open(); !q.eof(); q.next())
        ++rows;
    q.close();
    if (rows != 1) throw RowChanged(rows);
}

void RowAsRead::update(Transaction& tr, const QString& assignments,
                       const std::function<void(Query&)>& bindAssignments) const {
    // "A = ?, B = ?" gives 2, so the first condition binds at index 2. Every "?" in assignments
    // must be a parameter, as quoted ones would be counted too.
    const int count = static_cast<int>(assignments.count(QLatin1Char('?')));
    const int64_t rows =
        run(tr, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table_, assignments, where(false)),
            bindAssignments, count);
    if (rows != 1) throw RowChanged(rows);
}

void RowAsRead::remove(Transaction& tr) const {
    const int64_t rows = run(tr, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table_, where(false)), {}, 0);
    if (rows != 1) throw RowChanged(rows);
}

int64_t RowAsRead::rowsOfKey(Transaction& tr) const {
    Query q(tr.database(), tr);
    // Needs at least one key condition, or nothing follows WHERE.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table_, where(true)));
    bindWhere(q, 0, true);
    q.open();
    const int64_t rows = q.field(0).asInt64();
    q.close();
    return rows;
}

void LockListAsRead(Transaction& tr, const QString& table, const QStringList& columns,
                    QList<QStringList> asRead) {
    Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT %1 FROM %2 WITH LOCK").arg(columns.join(QStringLiteral(", ")), table));
    QList<QStringList> stored;
    for (q.open(); !q.eof(); q.next()) {
        QStringList row;
        for (int c = 0; c < columns.size(); ++c)
            row << q.field(c).asString().trimmed();
        stored << row;
    }
    q.close();
    for (QStringList& row : asRead)
        for (QString& value : row)
            value = value.trimmed();
    // Sorting both sides makes row order irrelevant while duplicates still count: two equal rows
    // don't match one.
    std::sort(stored.begin(), stored.end());
    std::sort(asRead.begin(), asRead.end());
    // The 0 stands for any difference here, an added row included.
    if (stored != asRead) throw RowChanged(0);
}

} // namespace vantor::db
