/*
 * Builds the SQL for any master table from its definition and runs it; the definition's column
 * order, key first, is also the order of the values in every record. Reads use a read-only
 * transaction, insert checks the key and writes in one transaction, and update and remove pass
 * through writeOpened, which guards the write with the record as it was opened. Database errors of
 * the writes end in rethrow, which turns the expected ones into MasterFileRefused. Names and
 * listWhere go into the SQL text as they are, while values are bound.
 */
#include "masters/MasterFile.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowAsRead.h"
#include "platform/db/Transaction.h"

namespace vantor::masters {
namespace {

// A count of 3 gives "?, ?, ?"; zero gives an empty string.
QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Parameters count from 0; `from` shifts them all, so with 2 the first value lands on parameter 2.
void bindAll(db::Query& q, const MasterRecord& values, int from = 0) {
    for (int i = 0; i < values.size(); ++i)
        q.bind(from + i, values[i]);
}

// Takes the row the query stands on without moving it. The values follow the order of the SELECT
// list.
QStringList readRow(const db::Query& q) {
    QStringList values;
    for (int i = 0; i < q.fieldCount(); ++i)
        values << q.field(i).asString().trimmed();
    return values;
}

} // namespace

MasterRecord Trimmed(const MasterRecord& record) {
    MasterRecord out;
    for (const QString& value : record)
        out << value.trimmed();
    return out;
}

QString MasterFileLogic::selectSql(const QStringList& columns) const {
    return QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), definition_.table);
}

QString MasterFileLogic::duplicateMessage(const QString& key) const {
    return QStringLiteral("%1 %2 \"%3\" is already on file.")
        .arg(definition_.recordName, definition_.keyCaption, key);
}

// A key violation can still occur after refuseTakenKey found the key free, when another
// workstation adds it in between; both paths give the same message.
void MasterFileLogic::rethrow(const db::DbError& e, const QString& key) const {
    if (db::IsKeyViolation(e)) throw MasterFileRefused(duplicateMessage(key));
    if (db::IsWriteConflict(e))
        throw MasterFileRefused(
            QStringLiteral("Another workstation is changing this %1 at the same moment; nothing was saved. "
                           "Try again.")
                .arg(definition_.recordName.toLower()));
    throw e;
}

// Runs on the caller's query, hence inside its transaction, and replaces that query's SQL.
// COUNT(*) yields one row even when nothing matches, so no end check is needed.
void MasterFileLogic::refuseTakenKey(db::Query& q, const QString& key) const {
    q.setSql(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(definition_.table, definition_.key()));
    q.bind(0, key);
    q.open();
    const bool taken = q.field(0).asInt() > 0;
    q.close();
    if (taken) throw MasterFileRefused(duplicateMessage(key));
}

QList<QStringList> MasterFileLogic::list() {
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, work.tr());
    QString sql = selectSql(definition_.listed);
    if (!definition_.listWhere.isEmpty()) sql += QStringLiteral(" WHERE ") + definition_.listWhere;
    // The key sorts the list even when it is not among the listed columns. With key CODE and
    // condition "CODE > '0%'" the text ends in " WHERE CODE > '0%' ORDER BY CODE".
    q.setSql(sql + QStringLiteral(" ORDER BY ") + definition_.key());
    QList<QStringList> rows;
    for (q.open(); !q.eof(); q.next())
        rows << readRow(q);
    q.close();
    work.commit();
    return rows;
}

std::optional<MasterRecord> MasterFileLogic::read(const QString& key) {
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, work.tr());
    q.setSql(selectSql(definition_.columns) + QStringLiteral(" WHERE %1 = ?").arg(definition_.key()));
    q.bind(0, key.trimmed());
    q.open();
    std::optional<MasterRecord> record;
    if (!q.eof()) record = readRow(q);
    q.close();
    work.commit();
    return record;
}

// The record must hold one value per column: the placeholders are counted from the values, the
// names from the definition.
void MasterFileLogic::insert(const MasterRecord& record) {
    const MasterRecord values = Trimmed(record);
    try {
        // The transaction is opened inside the try block so that errors from its start and its
        // commit reach rethrow too.
        db::Work work(db_);
        db::Query q(db_, work.tr());
        refuseTakenKey(q, values.first());
        q.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(definition_.table, definition_.columns.join(QStringLiteral(", ")),
                          placeholders(values.size())));
        bindAll(q, values);
        q.exec();
        work.commit();
    } catch (const db::DbError& e) {
        rethrow(e, values.first());
    }
}

db::RowAsRead MasterFileLogic::asOpened(const MasterRecord& opened) const {
    const MasterRecord values = Trimmed(opened);
    db::RowAsRead row(definition_.table);
    row.key(definition_.key(), values.first());
    // Starts at 1 because the key is already set above. A value missing from a short record counts
    // as an empty string.
    for (int i = 1; i < definition_.columns.size(); ++i)
        row.wasText(definition_.columns[i], values.value(i));
    return row;
}

// Runs a guarded write of the opened record; a record no longer as opened is refused in plain words.
void MasterFileLogic::writeOpened(const MasterRecord& opened, const QString& newKey, const QString& verb,
                                  const std::function<void(db::Transaction&, const db::RowAsRead&)>& write) {
    const QString oldKey = opened.first().trimmed();
    const QString what =
        QStringLiteral("%1 %2 \"%3\"").arg(definition_.recordName, definition_.keyCaption, oldKey);
    const db::RowAsRead row = asOpened(opened);
    try {
        // The write may be run again on a conflict, so the callback works only through the
        // transaction it is handed.
        db::WriteWithRetries(db_, [&](db::Transaction& tr) {
            try {
                write(tr, row);
            } catch (const db::RowChanged&) {
                // The guard failed on the key or on some value; counting by key alone tells which.
                // If "A1" was renamed to "A2" meanwhile, the count for "A1" is 0 and the record is
                // reported as gone; a count of 1 means its other values differ.
                const int64_t onFile = row.rowsOfKey(tr);
                if (onFile == 0)
                    throw MasterFileRefused(
                        what + QStringLiteral(" is no longer on file: another workstation deleted or renamed "
                                              "it. Nothing was %1.")
                                   .arg(verb),
                        MasterFileRefused::Opened::Gone);
                // Keeps the default AsOpened state, so the caller is not told that the record
                // changed or vanished.
                if (onFile > 1)
                    throw MasterFileRefused(
                        what + QStringLiteral(" is on file more than once; nothing was %1.").arg(verb));
                throw MasterFileRefused(
                    what +
                        QStringLiteral(" was changed on another workstation since it was opened; nothing was "
                                       "%1. It is shown again as stored now.")
                            .arg(verb),
                    MasterFileRefused::Opened::Changed);
            }
            return true;
        });
    } catch (const db::DbError& e) {
        // The new key is named, since that is the one that can collide.
        rethrow(e, newKey);
    }
}

void MasterFileLogic::update(const MasterRecord& opened, const MasterRecord& record) {
    const MasterRecord values = Trimmed(record);
    const QString oldKey = opened.first().trimmed();
    writeOpened(
        opened, values.first(), QStringLiteral("saved"), [&](db::Transaction& tr, const db::RowAsRead& row) {
            // Checked only when the key changes; otherwise the record's own row would count as
            // taken and every plain edit would be refused.
            if (values.first() != oldKey) {
                db::Query q(db_, tr);
                refuseTakenKey(q, values.first());
            }
            // The key is assigned along with the rest, which is how a rename happens. The markers
            // stand in column order, matching bindAll from parameter 0.
            QStringList assignments;
            for (const QString& column : definition_.columns)
                assignments << column + QStringLiteral(" = ?");
            row.update(tr, assignments.join(QStringLiteral(", ")), [&](db::Query& q) { bindAll(q, values); });
        });
}

void MasterFileLogic::remove(const MasterRecord& opened) {
    try {
        // A delete brings no new key, so the opened one is passed for the messages.
        writeOpened(opened, opened.first().trimmed(), QStringLiteral("deleted"),
                    [&](db::Transaction& tr, const db::RowAsRead& row) { row.remove(tr); });
    } catch (const MasterFileRefused& e) {
        // Already gone: what the user asked for holds.
        if (e.opened() == MasterFileRefused::Opened::Gone) return;
        // A record that was changed, or is on file more than once, is still refused to the caller.
        throw;
    }
}

} // namespace vantor::masters
