#include "statements/RRRCollections.h"

#include "core/SharedRoutines.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <functional>

namespace vantor::statements {

namespace {

// Codes read by one statement: enough for a whole sheet of one kind as a rule, few enough that the
// statement's parameters stay small.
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

// "(<one>) OR (<two>) ...": one branch per code, each naming its own parameters, so every branch matches
// the (account, subsidiary, date) index whole.
QString branches(int count, const std::function<QString(int)>& branch) {
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QLatin1Char('(') + branch(i) + QLatin1Char(')');
    return parts.join(QStringLiteral(" OR "));
}

// Credits less debits; 0 when either sum is empty.
Currency collection(const db::Query& q, int creditField) {
    const db::Field credit = q.field(creditField);
    const db::Field debit = q.field(creditField + 1);
    if (credit.isNull() || debit.isNull()) return Currency();
    return credit.asCurrency() - debit.asCurrency();
}

template <class T> QList<QList<T>> chunks(const QList<T>& all) {
    QList<QList<T>> out;
    for (qsizetype i = 0; i < all.size(); i += kChunk)
        out << all.mid(i, kChunk);
    return out;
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
    if (code.acct.size() > kCodeWidth) return; // no stored code is that long: nothing to read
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
    if (scope_.allTrustFunds()) return QStringLiteral(" AND %1 > :FUNDLOW AND %1 < :FUNDHIGH").arg(column);
    return QStringLiteral(" AND %1 = :FUND").arg(column);
}

QString RRRCollections::unitCondition(const QString& column) const {
    return scope_.UnitFilter ? QStringLiteral(" AND %1 = :UNIT").arg(column) : QString();
}

QString RRRCollections::accountSql(int count) const {
    const QString where = branches(count, [](int i) {
        return QStringLiteral("D.ACCTCODE = :C%1 AND D.JEVDATE >= :START AND D.JEVDATE < :UNTIL").arg(i);
    });
    if (scope_.UnitFilter) {
        // The unit is the header's: reached by number, once per line of the codes and period.
        return QStringLiteral("SELECT D.ACCTCODE, SUM(D.CREDIT), SUM(D.DEBIT)"
                              " FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                              " WHERE (%1)%2%3%4"
                              " GROUP BY D.ACCTCODE"
                              " PLAN SORT (JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM)))")
            .arg(where, fundCondition(QStringLiteral("D.FUNDCODE")),
                 fundCondition(QStringLiteral("H.FUNDCODE")), unitCondition(QStringLiteral("H.ECONUNIT")));
    }
    return QStringLiteral("SELECT D.ACCTCODE, SUM(D.CREDIT), SUM(D.DEBIT) FROM JEVD D"
                          " WHERE (%1)%2"
                          " GROUP BY D.ACCTCODE"
                          " PLAN SORT (D INDEX (JEVD_ACCT_DATE))")
        .arg(where, fundCondition(QStringLiteral("D.FUNDCODE")));
}

QString RRRCollections::subsidiarySql(int count) const {
    // Each posting carries its header's date, fund and unit: no header is read.
    const QString where = branches(count, [](int i) {
        return QStringLiteral("S.ACCTCODE = :A%1 AND S.SUBACCTCODE = :B%1 AND S.JEVDATE >= :START"
                              " AND S.JEVDATE < :UNTIL")
            .arg(i);
    });
    return QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, SUM(S.CREDIT), SUM(S.DEBIT) FROM JEVSUBS S"
                          " WHERE (%1)%2%3"
                          " GROUP BY S.ACCTCODE, S.SUBACCTCODE"
                          " PLAN SORT (S INDEX (JEVSUBS_ACCT_SUB_DATE))")
        .arg(where, fundCondition(QStringLiteral("S.FUNDCODE")), unitCondition(QStringLiteral("S.ECONUNIT")));
}

QString RRRCollections::level2Sql(int count) const {
    // Level-2 postings carry only the date: fund and unit are the header's, reached by number.
    const QString where = branches(count, [](int i) {
        return QStringLiteral("S.ACCTCODE = :A%1 AND S.SUBACCTCODE = :B%1 AND S.SUB2CODE = :L%1"
                              " AND S.JEVDATE >= :START AND S.JEVDATE < :UNTIL")
            .arg(i);
    });
    return QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, S.SUB2CODE, SUM(S.CREDIT), SUM(S.DEBIT)"
                          " FROM JEVSUBS2 S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                          " WHERE (%1)%2%3"
                          " GROUP BY S.ACCTCODE, S.SUBACCTCODE, S.SUB2CODE"
                          " PLAN SORT (JOIN (S INDEX (JEVSUBS2_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)))")
        .arg(where, fundCondition(QStringLiteral("H.FUNDCODE")), unitCondition(QStringLiteral("H.ECONUNIT")));
}

QString RRRCollections::level2ChartSql() const {
    return QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, SUB2CODE FROM CHARTSUB2 WHERE FUNDCODE = :FUND%1")
        .arg(unitCondition(QStringLiteral("ECONUNIT")));
}

namespace {

void bindScopeAndPeriod(db::Query& q, const RRRScope& scope, const QDate& start, const QDate& end) {
    if (scope.allTrustFunds()) {
        q.bind(QStringLiteral("FUNDLOW"), QStringLiteral("30000"));
        q.bind(QStringLiteral("FUNDHIGH"), QStringLiteral("301"));
    } else {
        q.bind(QStringLiteral("FUND"), scope.FundCode);
    }
    if (scope.UnitFilter) q.bind(QStringLiteral("UNIT"), scope.EconCode);
    if (start.isValid()) {
        q.bind(QStringLiteral("START"), QDateTime(start, QTime(0, 0)));
        q.bind(QStringLiteral("UNTIL"), QDateTime(end.addDays(1), QTime(0, 0)));
    }
}

} // namespace

void RRRCollections::load(db::Transaction& tr) {
    amounts_.clear();
    level2OnChart_.clear();
    db::Query q(tr.database(), tr);

    for (const QStringList& part : chunks(accounts_)) {
        q.setSql(accountSql(static_cast<int>(part.size())));
        for (int i = 0; i < part.size(); ++i)
            q.bind(QStringLiteral("C%1").arg(i), part[i]);
        bindScopeAndPeriod(q, scope_, start_, end_);
        for (q.open(); !q.eof(); q.next())
            amounts_.insert(accountKey(q.field(0).asString()), collection(q, 1));
        q.close();
    }
    for (const QList<RRRCode>& part : chunks(subsidiaries_)) {
        q.setSql(subsidiarySql(static_cast<int>(part.size())));
        for (int i = 0; i < part.size(); ++i) {
            q.bind(QStringLiteral("A%1").arg(i), part[i].acct);
            q.bind(QStringLiteral("B%1").arg(i), part[i].sub);
        }
        bindScopeAndPeriod(q, scope_, start_, end_);
        for (q.open(); !q.eof(); q.next())
            amounts_.insert(subsidiaryKey(q.field(0).asString(), q.field(1).asString()), collection(q, 2));
        q.close();
    }
    if (level2s_.isEmpty()) return;
    q.setSql(level2ChartSql());
    q.bind(QStringLiteral("FUND"), scope_.FundCode);
    if (scope_.UnitFilter) q.bind(QStringLiteral("UNIT"), scope_.EconCode);
    for (q.open(); !q.eof(); q.next())
        level2OnChart_.insert(level2Key(q.field(0).asString(), q.field(1).asString(), q.field(2).asString()));
    q.close();
    for (const QList<RRRCode>& part : chunks(level2s_)) {
        q.setSql(level2Sql(static_cast<int>(part.size())));
        for (int i = 0; i < part.size(); ++i) {
            q.bind(QStringLiteral("A%1").arg(i), part[i].acct);
            q.bind(QStringLiteral("B%1").arg(i), part[i].sub);
            q.bind(QStringLiteral("L%1").arg(i), part[i].sub2);
        }
        bindScopeAndPeriod(q, scope_, start_, end_);
        for (q.open(); !q.eof(); q.next())
            amounts_.insert(QStringLiteral("L|") + level2Key(q.field(0).asString(), q.field(1).asString(),
                                                             q.field(2).asString()),
                            collection(q, 3));
        q.close();
    }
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
