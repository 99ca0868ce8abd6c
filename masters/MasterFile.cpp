#include "masters/MasterFile.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::masters {
namespace {

bool isDuplicateKey(const db::DbError& e) {
    constexpr long kUniqueKeyViolation = 335544665L;
    constexpr long kNoDuplicates = 335544349L;
    return e.sqlCode() == -803 || e.gdsCode() == kUniqueKeyViolation || e.gdsCode() == kNoDuplicates;
}

bool isWriteConflict(const db::DbError& e) {
    constexpr long kDeadlock = 335544336L;
    constexpr long kLockConflict = 335544345L;
    constexpr long kUpdateConflict = 335544451L;
    return e.gdsCode() == kDeadlock || e.gdsCode() == kLockConflict || e.gdsCode() == kUpdateConflict ||
           e.sqlCode() == -913;
}

QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

void bindAll(db::Query& q, const MasterRecord& values, int from = 0) {
    for (int i = 0; i < values.size(); ++i)
        q.bind(from + i, values[i]);
}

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

void MasterFileLogic::rethrow(const db::DbError& e, const QString& key) const {
    if (isDuplicateKey(e)) throw MasterFileRefused(duplicateMessage(key));
    if (isWriteConflict(e))
        throw MasterFileRefused(
            QStringLiteral("Another workstation is changing this %1 at the same moment; nothing was saved. "
                           "Try again.")
                .arg(definition_.recordName.toLower()));
    throw e;
}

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

void MasterFileLogic::insert(const MasterRecord& record) {
    const MasterRecord values = Trimmed(record);
    try {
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

void MasterFileLogic::update(const MasterRecord& opened, const MasterRecord& record) {
    const MasterRecord values = Trimmed(record);
    const QString oldKey = opened.first().trimmed();
    const QString what =
        QStringLiteral("%1 %2 \"%3\"").arg(definition_.recordName, definition_.keyCaption, oldKey);
    try {
        db::Work work(db_);
        db::Query q(db_, work.tr());
        q.setSql(selectSql(definition_.columns) + QStringLiteral(" WHERE %1 = ?").arg(definition_.key()));
        q.bind(0, oldKey);
        QList<MasterRecord> stored;
        for (q.open(); !q.eof(); q.next())
            stored << readRow(q);
        q.close();
        if (stored.isEmpty())
            throw MasterFileRefused(
                what + QStringLiteral(" is no longer on file: another workstation deleted or renamed it. "
                                      "Nothing was saved."));
        if (stored.size() > 1)
            throw MasterFileRefused(what + QStringLiteral(" is on file more than once; nothing was saved."));
        if (stored.first() != Trimmed(opened))
            throw MasterFileRefused(what + QStringLiteral(" was changed by another workstation since it was "
                                                          "opened; nothing was saved. Open it again."));
        if (values.first() != oldKey) {
            refuseTakenKey(q, values.first());
        }
        QStringList assignments;
        for (const QString& column : definition_.columns)
            assignments << column + QStringLiteral(" = ?");
        q.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(definition_.table, assignments.join(QStringLiteral(", ")), definition_.key()));
        bindAll(q, values);
        q.bind(static_cast<int>(values.size()), oldKey);
        q.exec();
        work.commit();
    } catch (const db::DbError& e) {
        rethrow(e, values.first());
    }
}

void MasterFileLogic::remove(const QString& key) {
    db::Work work(db_);
    db::Query q(db_, work.tr());
    q.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(definition_.table, definition_.key()));
    q.bind(0, key.trimmed());
    q.exec();
    work.commit();
}

} // namespace vantor::masters
