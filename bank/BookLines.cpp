/*
 * Builds the four statements of an account's book side and runs them in sequence on the caller's
 * transaction. One running balance passes through ReadBookSide: the year's opening amount, then
 * the movements before the month, which together make Beginning, then each posting of the month,
 * which leads to Ending. Carried checks join the list between those steps without touching the
 * balance. The General Fund flag shapes each statement and also decides whether :UNIT is bound, so
 * both must come from the same value.
 */
#include "bank/BookLines.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace vantor::bank {

namespace {

// For alias S the General Fund gets " AND S.ECONUNIT = :UNIT"; other funds get no test, and their
// statements then have no :UNIT parameter to bind.
QString unitTest(bool generalFund, const QString& alias) {
    return generalFund ? QStringLiteral(" AND %1.ECONUNIT = :UNIT").arg(alias) : QString();
}

// Voucher dates are compared with midnights, the start included and the end excluded, so a posting
// at any hour of March 31 still falls before the April 1 bound.
QDateTime midnight(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// Keeps NULL apart from zero, so a line can show that it has no amount on that side.
std::optional<Currency> amount(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asCurrency();
}

} // namespace

// The comparison is exact after trimming, and a code other than these two comes back as it is,
// without its outer blanks.
QString ShownJournalType(const QString& jevType) {
    const QString t = jevType.trimmed();
    if (t == QLatin1String("OTH")) return QStringLiteral("GJ");
    if (t == QLatin1String("COL")) return QStringLiteral("CRJ");
    return t;
}

QString OpeningBalanceSql(bool generalFund) {
    return QStringLiteral("SELECT SUM(L.BEGINDEBIT) FROM SLSUMMARY L"
                          " WHERE L.FUNDCODE = :FUND AND L.STARTDATE = :START AND L.ACCTCODE = '10102010'"
                          " AND L.SUBACCTCODE = :SUB%1"
                          " PLAN (L INDEX (SLSUMMARY_KEY))")
        .arg(unitTest(generalFund, QStringLiteral("L")));
}

// The range stops short of the month's first day. For January :START and :MONTH are the same
// midnight, so no posting qualifies and both sums are NULL.
QString MovementsBeforeSql(bool generalFund) {
    return QStringLiteral("SELECT SUM(S.DEBIT), SUM(S.CREDIT) FROM JEVSUBS S"
                          " WHERE S.ACCTCODE = '10102010' AND S.SUBACCTCODE = :SUB"
                          " AND S.JEVDATE >= :START AND S.JEVDATE < :MONTH AND S.FUNDCODE = :FUND%1"
                          " PLAN (S INDEX (JEVSUBS_ACCT_SUB_DATE))")
        .arg(unitTest(generalFund, QStringLiteral("S")));
}

QString CarriedChecksSql(bool generalFund) {
    return QStringLiteral("SELECT O.CHECKDATE, O.CHECKNUM, O.PAYEE, O.AMOUNT FROM OUTSTANDINGCHECKS O"
                          " WHERE O.FUNDCODE = :FUND AND O.SUBACCTCODE = :SUB AND O.YYYY = :YYYY"
                          " AND O.MM = :MM%1"
                          " PLAN SORT (O INDEX (OUTSTANDINGCHECKS_KEY))"
                          " ORDER BY O.CHECKDATE, O.CHECKNUM")
        .arg(unitTest(generalFund, QStringLiteral("O")));
}

// The left join keeps postings without check data. ReadBookSide compares a row with the one before
// it only, so the posting's key must stay in the sort ahead of the check number; if two postings
// with equal line numbers were interleaved, their amounts would be added more than once.
QString MonthLinesSql(bool generalFund) {
    // One row per posting and check; the rows of one posting come together (ordered by its key) and the
    // program lists its checks on one book line.
    return QStringLiteral(
               "SELECT S.JEVDATE, S.JEVNUM, S.DEBIT, S.CREDIT, H.JEVTYPE, K.CHECKNUM, K.PAYEE, S.RDB$DB_KEY"
               " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
               " LEFT JOIN JEVDATACKD K ON K.JEVNUM = S.JEVNUM"
               " WHERE S.ACCTCODE = '10102010' AND S.SUBACCTCODE = :SUB"
               " AND S.JEVDATE >= :MONTH AND S.JEVDATE < :AFTER AND S.FUNDCODE = :FUND%1"
               " AND H.FUNDCODE = :FUND AND H.JEVDATE >= :MONTH AND H.JEVDATE < :AFTER%2"
               " PLAN SORT (JOIN (JOIN (S INDEX (JEVSUBS_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)),"
               " K INDEX (JEVDATACKD_JEVNUM)))"
               " ORDER BY S.JEVDATE, S.JEVNUM, S.LINENUM, S.RDB$DB_KEY, K.CHECKNUM")
        .arg(unitTest(generalFund, QStringLiteral("S")), unitTest(generalFund, QStringLiteral("H")));
}

BookSide ReadBookSide(db::Database& db, db::Transaction& tr, const BankAccountMonth& m) {
    const bool gf = m.generalFund();
    const QString fund = m.FundCode.trimmed();
    const QString sub = m.Account.trimmed();
    const QDate yearStart(m.FirstDay.year(), 1, 1);
    auto scope = [&](db::Query& q) {
        q.bind(QStringLiteral("FUND"), fund);
        q.bind(QStringLiteral("SUB"), sub);
        // Bound on the same flag that put :UNIT into the statement.
        if (gf) q.bind(QStringLiteral("UNIT"), m.UnitCode.trimmed());
    };
    BookSide side;
    Currency running;

    {
        db::Query q(db, tr);
        q.setSql(OpeningBalanceSql(gf));
        scope(q);
        q.bind(QStringLiteral("START"), yearStart);
        q.open();
        // A SUM over no rows returns one row holding NULL, so the null test, not eof, is what
        // leaves the balance at zero for an account without an opening record.
        if (!q.eof() && !q.field(0).isNull()) running = q.field(0).asCurrency();
    }
    {
        db::Query q(db, tr);
        q.setSql(MovementsBeforeSql(gf));
        scope(q);
        q.bind(QStringLiteral("START"), midnight(yearStart));
        q.bind(QStringLiteral("MONTH"), midnight(m.FirstDay));
        q.open();
        if (!q.eof()) {
            // Each sum is tested on its own, since an account may have had debits but no credits
            // so far. Debits raise the cash balance and credits lower it.
            if (!q.field(0).isNull()) running += q.field(0).asCurrency();
            if (!q.field(1).isNull()) running -= q.field(1).asCurrency();
        }
    }
    side.Beginning = running;
    {
        const QDate before = m.previousMonth();
        db::Query q(db, tr);
        q.setSql(CarriedChecksSql(gf));
        scope(q);
        q.bind(QStringLiteral("YYYY"), before.year());
        q.bind(QStringLiteral("MM"), before.month());
        for (q.open(); !q.eof(); q.next()) {
            BookLine l;
            // This mark keeps the month's first posting from being merged into the last carried
            // check further down. The check's amount is shown as a credit but not taken from the
            // running balance.
            l.Carried = true;
            l.Date = q.field(0).asDate();
            const QString check = q.field(1).asString().trimmed();
            if (!check.isEmpty()) l.CheckNums << check;
            l.Payee = q.field(2).asString().trimmed();
            l.Credit = amount(q.field(3));
            side.Lines << l;
        }
    }
    {
        db::Query q(db, tr);
        q.setSql(MonthLinesSql(gf));
        scope(q);
        q.bind(QStringLiteral("MONTH"), midnight(m.FirstDay));
        q.bind(QStringLiteral("AFTER"), midnight(m.FirstDay.addMonths(1)));
        QByteArray lastKey;
        for (q.open(); !q.eof(); q.next()) {
            const QByteArray key = q.field(7).asBytes();
            const QString check = q.field(5).asString().trimmed();
            const QString payee = q.field(6).asString().trimmed();
            // A posting of 500 with checks 101 and 102 arrives as two rows with one key. The first
            // makes the line and moves the balance by 500; the second only adds 102 to it and
            // skips the sums.
            if (!side.Lines.isEmpty() && !side.Lines.last().Carried && key == lastKey) {
                BookLine& same = side.Lines.last();
                if (!check.isEmpty() && !same.CheckNums.contains(check)) same.CheckNums << check;
                // The first payee that is not empty stays, even when later checks of the posting
                // name another.
                if (same.Payee.isEmpty()) same.Payee = payee;
                continue;
            }
            lastKey = key;
            BookLine l;
            l.Date = q.field(0).asDate();
            l.JEVNum = q.field(1).asString().trimmed();
            l.Debit = amount(q.field(2));
            l.Credit = amount(q.field(3));
            l.JEVType = ShownJournalType(q.field(4).asString());
            if (!check.isEmpty()) l.CheckNums << check;
            l.Payee = payee;
            // Reached once per posting, after the merge test, so Ending counts a voucher with
            // several checks once.
            running += l.Debit.value_or(Currency());
            running -= l.Credit.value_or(Currency());
            side.Lines << l;
        }
    }
    side.Ending = running;
    return side;
}

} // namespace vantor::bank
