#include "statements/RRRCollections.h"

#include "core/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <functional>

namespace vantor::statements {

namespace {

// Codes read by one statement: their packed text stays within a VARCHAR parameter.
constexpr int kChunk = 100;
// The width of the code columns of the voucher tables: a longer code cannot be stored, so it is not asked.
constexpr int kCodeWidth = 20;

// Trailing blanks do not count when CHAR columns are compared, so the key drops them as the database does.
QString chopRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

QString accountKey(const QString& acct) {
    return QStringLiteral("A|") + chopRight(acct);
}
QString subsidiaryKey(const QString& acct, const QString& sub) {
    return QStringLiteral("S|") + chopRight(acct) + QLatin1Char('|') + chopRight(sub);
}
QString level2Key(const QString& acct, const QString& sub, const QString& sub2) {
    return chopRight(acct) + QLatin1Char('|') + chopRight(sub) + QLatin1Char('|') + chopRight(sub2);
}

// One statement for a chunk of codes: the codes travel as one bound text of fixed-width parts (each part of a
// code padded to kCodeWidth characters, `parts` to a code), and the block runs `sum` for each code in turn,
// returning its place in the chunk and its two sums. So every code is read through its own index range (a
// statement grouping every code at once walks the whole index in code order instead), the statement's text
// does not grow with the sheet, and no code becomes SQL text.
QString sumBlock(int parts, const QString& sum) {
    QString declare, assign;
    for (int p = 1; p <= parts; ++p) {
        declare += QStringLiteral("DECLARE P%1 CHAR(%2);\n").arg(p).arg(kCodeWidth);
        assign += QStringLiteral("    P%1 = SUBSTRING(CODES FROM (I * %2 + %3) FOR %4);\n")
                      .arg(p)
                      .arg(parts * kCodeWidth)
                      .arg((p - 1) * kCodeWidth + 1)
                      .arg(kCodeWidth);
    }
    return QStringLiteral(
               "EXECUTE BLOCK (CODES VARCHAR(%1) = ?, N INTEGER = ?, FUND CHAR(15) = ?,"
               " FUNDHIGH CHAR(15) = ?, UNIT CHAR(15) = ?, FIRSTDAY TIMESTAMP = ?, AFTERDAY TIMESTAMP = ?)\n"
               "RETURNS (I INTEGER, CREDIT NUMERIC(18,2), DEBIT NUMERIC(18,2))\nAS\n")
               .arg(kChunk * 3 * kCodeWidth) +
           declare + QStringLiteral("BEGIN\n  I = 0;\n  WHILE (I < N) DO\n  BEGIN\n") + assign +
           QStringLiteral("    ") + sum +
           QStringLiteral("\n      INTO :CREDIT, :DEBIT;\n    SUSPEND;\n    I = I + 1;\n  END\nEND");
}

// The codes' parts, each padded to kCodeWidth characters.
QString packed(const QStringList& parts) {
    QString out;
    for (const QString& p : parts)
        out += p.leftJustified(kCodeWidth, QLatin1Char(' '), true);
    return out;
}

// Credits less debits; 0 when either sum is empty.
Currency collection(const db::Query& q, int creditField) {
    const db::Field credit = q.field(creditField);
    const db::Field debit = q.field(creditField + 1);
    if (credit.isNull() || debit.isNull()) return Currency();
    return credit.asCurrency() - debit.asCurrency();
}

} // namespace

QString NormalizeAcctCode(const QString& code) {
    QString out;
    out.reserve(code.size());
    for (const QChar c : code) {
        if (c == QLatin1Char('-') && out.size() < 8) continue;
        out += c;
    }
    return out;
}

RRRCode ParseRRRCode(const QString& normalized) {
    RRRCode code;
    const qsizetype dash = normalized.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        code.acct = normalized;
        return code;
    }
    code.acct = normalized.left(dash).trimmed();
    const QString after = normalized.mid(dash + 1).trimmed().left(kCodeWidth);
    const qsizetype open = after.indexOf(QLatin1Char('('));
    if (open < 0) {
        code.kind = RRRCode::Kind::Subsidiary;
        code.sub = after.trimmed();
        return code;
    }
    code.kind = RRRCode::Kind::Level2;
    code.sub = after.left(open).trimmed();
    QString level2 = after.mid(open + 1).trimmed().left(kCodeWidth);
    const qsizetype close = level2.indexOf(QLatin1Char(')'));
    if (close >= 0) level2 = level2.left(close).trimmed();
    code.sub2 = level2;
    return code;
}

QString RRRCollectionText(const std::optional<Currency>& amount) {
    if (!amount) return kRRRNotFound;
    return amount->toPlainString();
}

RRRCollections::RRRCollections(RRRScope scope, int year, int month)
    : scope_(std::move(scope)), start_(year, 1, 1), end_(LastDayOfMonth(QDate(year, month, 1))) {}

void RRRCollections::add(const QString& normalized) {
    if (seen_.contains(normalized)) return;
    seen_.insert(normalized);
    const RRRCode code = ParseRRRCode(normalized);
    // No stored code is that long, or holds characters outside the basic plane (which the packed text of
    // the codes cannot place): nothing to read, the collection is 0.
    if (code.acct.size() > kCodeWidth) return;
    for (const QChar ch : normalized)
        if (ch.isSurrogate()) return;
    switch (code.kind) {
    case RRRCode::Kind::Account:
        if (!accounts_.contains(code.acct)) accounts_ << code.acct;
        break;
    case RRRCode::Kind::Subsidiary:
        subsidiaries_ << code;
        break;
    case RRRCode::Kind::Level2:
        level2s_ << code;
        break;
    }
}

QString RRRCollections::fundCondition(const QString& column) const {
    if (scope_.allTrustFunds()) return QStringLiteral(" AND %1 > :FUND AND %1 < :FUNDHIGH").arg(column);
    return QStringLiteral(" AND %1 = :FUND").arg(column);
}

QString RRRCollections::unitCondition(const QString& column) const {
    return scope_.UnitFilter ? QStringLiteral(" AND %1 = :UNIT").arg(column) : QString();
}

QString RRRCollections::accountSql() const {
    if (scope_.UnitFilter) {
        // The unit is the header's: reached by number, once per line of the code and period.
        return sumBlock(
            1,
            QStringLiteral(
                "SELECT SUM(D.CREDIT), SUM(D.DEBIT) FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                " WHERE D.ACCTCODE = :P1 AND D.JEVDATE >= :FIRSTDAY AND D.JEVDATE < :AFTERDAY%1%2%3"
                " PLAN JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM))")
                .arg(fundCondition(QStringLiteral("D.FUNDCODE")), fundCondition(QStringLiteral("H.FUNDCODE")),
                     unitCondition(QStringLiteral("H.ECONUNIT"))));
    }
    return sumBlock(
        1, QStringLiteral("SELECT SUM(D.CREDIT), SUM(D.DEBIT) FROM JEVD D"
                          " WHERE D.ACCTCODE = :P1 AND D.JEVDATE >= :FIRSTDAY AND D.JEVDATE < :AFTERDAY%1"
                          " PLAN (D INDEX (JEVD_ACCT_DATE))")
               .arg(fundCondition(QStringLiteral("D.FUNDCODE"))));
}

QString RRRCollections::subsidiarySql() const {
    // Each posting carries its header's date, fund and unit: no header is read.
    return sumBlock(
        2,
        QStringLiteral("SELECT SUM(S.CREDIT), SUM(S.DEBIT) FROM JEVSUBS S"
                       " WHERE S.ACCTCODE = :P1 AND S.SUBACCTCODE = :P2 AND S.JEVDATE >= :FIRSTDAY"
                       " AND S.JEVDATE < :AFTERDAY%1%2"
                       " PLAN (S INDEX (JEVSUBS_ACCT_SUB_DATE))")
            .arg(fundCondition(QStringLiteral("S.FUNDCODE")), unitCondition(QStringLiteral("S.ECONUNIT"))));
}

QString RRRCollections::level2Sql() const {
    // Level-2 postings carry only the date: fund and unit are the header's, reached by number.
    return sumBlock(
        3,
        QStringLiteral("SELECT SUM(S.CREDIT), SUM(S.DEBIT) FROM JEVSUBS2 S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                       " WHERE S.ACCTCODE = :P1 AND S.SUBACCTCODE = :P2 AND S.SUB2CODE = :P3"
                       " AND S.JEVDATE >= :FIRSTDAY AND S.JEVDATE < :AFTERDAY%1%2"
                       " PLAN JOIN (S INDEX (JEVSUBS2_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM))")
            .arg(fundCondition(QStringLiteral("H.FUNDCODE")), unitCondition(QStringLiteral("H.ECONUNIT"))));
}

QString RRRCollections::level2ChartSql() const {
    return QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, SUB2CODE FROM CHARTSUB2 WHERE FUNDCODE = :FUND%1")
        .arg(unitCondition(QStringLiteral("ECONUNIT")));
}

void RRRCollections::load(db::Transaction& tr) {
    amounts_.clear();
    level2OnChart_.clear();
    db::Query q(tr.database(), tr);
    q.setParamCheck(false); // the block's own variables are written ":P1"
    // Runs the block over the codes, a chunk at a time; `key` names the amount of the i-th code of a chunk.
    const auto run = [&](const QString& sql, const QList<QStringList>& codes,
                         const std::function<QString(const QStringList&)>& key) {
        for (qsizetype from = 0; from < codes.size(); from += kChunk) {
            const QList<QStringList> part = codes.mid(from, kChunk);
            QStringList flat;
            for (const QStringList& c : part)
                flat += c;
            q.setSql(sql);
            q.bind(0, packed(flat));
            q.bind(1, static_cast<int>(part.size()));
            q.bind(2, scope_.allTrustFunds() ? QStringLiteral("30000") : scope_.FundCode);
            q.bind(3, QStringLiteral("301"));
            q.bind(4, scope_.EconCode);
            q.bind(5, QDateTime(start_, QTime(0, 0)));
            q.bind(6, QDateTime(end_.addDays(1), QTime(0, 0)));
            for (q.open(); !q.eof(); q.next())
                amounts_.insert(key(part.at(q.field(0).asInt())), collection(q, 1));
            q.close();
        }
    };
    QList<QStringList> accounts, subsidiaries, level2s;
    for (const QString& a : accounts_)
        accounts << QStringList{a};
    for (const RRRCode& c : subsidiaries_)
        subsidiaries << QStringList{c.acct, c.sub};
    run(accountSql(), accounts, [](const QStringList& c) { return accountKey(c[0]); });
    run(subsidiarySql(), subsidiaries, [](const QStringList& c) { return subsidiaryKey(c[0], c[1]); });
    if (level2s_.isEmpty()) return;

    // A level-2 code without its chart row is "NOT FOUND": its postings are not summed.
    q.setParamCheck(true);
    q.setSql(level2ChartSql());
    q.bind(QStringLiteral("FUND"), scope_.FundCode);
    if (scope_.UnitFilter) q.bind(QStringLiteral("UNIT"), scope_.EconCode);
    for (q.open(); !q.eof(); q.next())
        level2OnChart_.insert(level2Key(q.field(0).asString(), q.field(1).asString(), q.field(2).asString()));
    q.close();
    q.setParamCheck(false);
    for (const RRRCode& c : level2s_)
        if (level2OnChart_.contains(level2Key(c.acct, c.sub, c.sub2)))
            level2s << QStringList{c.acct, c.sub, c.sub2};
    run(level2Sql(), level2s,
        [](const QStringList& c) { return QStringLiteral("L|") + level2Key(c[0], c[1], c[2]); });
}

std::optional<Currency> RRRCollections::actual(const QString& normalized) const {
    const RRRCode code = ParseRRRCode(normalized);
    switch (code.kind) {
    case RRRCode::Kind::Account:
        return amounts_.value(accountKey(code.acct));
    case RRRCode::Kind::Subsidiary:
        return amounts_.value(subsidiaryKey(code.acct, code.sub));
    case RRRCode::Kind::Level2: {
        const QString key = level2Key(code.acct, code.sub, code.sub2);
        if (!level2OnChart_.contains(key)) return std::nullopt;
        return amounts_.value(QStringLiteral("L|") + key);
    }
    }
    return Currency();
}

} // namespace vantor::statements
