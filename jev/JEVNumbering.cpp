#include "jev/JEVNumbering.h"

#include "core/SharedRoutines.h"
#include "jev/JEVAccess.h"
#include "jev/JEVRecord.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace vantor {

namespace {

// GEN_ID(JEVNUM_GENR, step): step 1 takes the next value, step 0 reads the current one. Nothing when the
// query gives no row.
std::optional<int64_t> sequenceValue(db::Database& db, db::Transaction& tr, int step) {
    db::Query q(db, tr);
    q.setSql(step == 0 ? QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 0) AS G1 FROM RDB$DATABASE")
                       : QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 1) AS G1 FROM RDB$DATABASE"));
    q.open();
    if (q.eof()) return std::nullopt;
    return q.field(QStringLiteral("G1")).asInt64();
}

// The digits after the last "-" of a number as a value; nothing when there is no "-" or no digit there.
std::optional<int64_t> tailValue(const QString& tail) {
    if (tail.isEmpty() || tail.size() > 18 || !IsAllDigits(tail)) return std::nullopt;
    return tail.toLongLong();
}

QString sequenceProposal(db::Database& db, db::Transaction& tr, const QString& fundCode, const QDate& date) {
    const QString prefix = ReadConfigValue(db, tr, QStringLiteral("JEVNUMPREFIX")).value_or(fundCode);
    const auto current = sequenceValue(db, tr, 0);
    return FormatJEVNum(prefix, date, current ? *current + 1 : 1);
}

} // namespace

QString FormatJEVNum(const QString& prefix, const QDate& date, int64_t value) {
    return prefix + QLatin1Char('-') + date.toString(QStringLiteral("yyyy-MM")) + QLatin1Char('-') +
           ZeroPad(value, 5);
}

QString GenerateJEVNum(db::Database& db, db::Transaction& tr, const QString& fundCode, const QDate& date) {
    const auto value = sequenceValue(db, tr, 1);
    return FormatJEVNum(fundCode, date, value.value_or(1));
}

void KeepJEVNumSequenceAhead(db::Database& db, db::Transaction& tr, const QString& number) {
    static const QRegularExpression generatedForm(QStringLiteral("^.+-\\d{4}-\\d{2}-(\\d{1,18})$"));
    const QRegularExpressionMatch m = generatedForm.match(number.trimmed());
    if (!m.hasMatch()) return;
    const int64_t value = m.captured(1).toLongLong();
    const int64_t current = sequenceValue(db, tr, 0).value_or(0);
    if (value <= current || value - current > kMostJEVNumJump) return;
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, CAST(:STEP AS BIGINT)) FROM RDB$DATABASE"));
    q.bind(QStringLiteral("STEP"), value - current);
    q.open();
}

QString PreviewJEVNum(db::Database& db, const QString& lastUpdatedJEVNum, const QString& fundCode,
                      const QDate& date) {
    const QString last = lastUpdatedJEVNum;
    const int p = last.lastIndexOf(QLatin1Char('-'));
    if (p >= 0) {
        const QString tail = last.mid(p + 1).trimmed();
        if (const auto value = tailValue(tail))
            return last.left(p + 1) + ZeroPad(*value + 1, static_cast<int>(tail.size()));
    }
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    const QString proposal = sequenceProposal(db, work.tr(), fundCode, date);
    work.commit();
    return proposal;
}

QString NextJEVNumFromLast(db::Database& db, const QString& fundCode, const QDate& date) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT MAX(JEVNUM) AS JEVNUM FROM JEVH"));
    q.open();
    const QString highest = q.eof() ? QString() : q.field(QStringLiteral("JEVNUM")).asString().trimmed();
    q.close();
    QString proposal;
    const int p = highest.lastIndexOf(QLatin1Char('-'));
    const auto value = p >= 0 ? tailValue(highest.mid(p + 1)) : std::nullopt;
    if (value)
        proposal = highest.left(p + 1) + QString::number(*value + 1);
    else
        proposal = sequenceProposal(db, work.tr(), fundCode, date);
    work.commit();
    return proposal;
}

QString NextLastJEVNum(const std::optional<QString>& stored) {
    if (!stored) return QStringLiteral("0001");
    bool ok = false;
    const qlonglong n = stored->trimmed().toLongLong(&ok);
    return QString::number((ok ? n : 0) + 1);
}

void CountNewJEV(db::Database& db, db::Transaction& tr) {
    // The row is locked while it is read, so two saves at the same time count one after the other (the second
    // waits, meets an update conflict and its save is run again) instead of both writing the same next value.
    // On a fresh database both may find no row: the second insert meets the key of the first, which has
    // committed by then, and the count starts over from the row it made.
    db::Query read(db, tr);
    read.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM' WITH LOCK"));
    for (int attempt = 1;; ++attempt) {
        read.open();
        const std::optional<QString> stored =
            read.eof() ? std::nullopt
                       : std::optional<QString>(read.field(QStringLiteral("PARAMVALUE")).asString());
        read.close();
        db::Query q(db, tr);
        if (stored) {
            q.setSql(QStringLiteral("UPDATE CONFIG SET PARAMVALUE = :VALUE WHERE PARAMNAME = 'LASTJEVNUM'"));
            q.bind(QStringLiteral("VALUE"), NextLastJEVNum(stored));
            q.exec();
            return;
        }
        q.setSql(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('LASTJEVNUM', :VALUE)"));
        q.bind(QStringLiteral("VALUE"), NextLastJEVNum(stored));
        try {
            q.exec();
            return;
        } catch (const db::DbError& e) {
            if (attempt > 1 || !db::IsKeyViolation(e)) throw;
        }
    }
}

} // namespace vantor
