/*
 * Builds one subsidiary's ledger by walking a date-ordered posting query once, month by month,
 * while accumulating totals. The opening comes first and seeds both the running balance and the
 * two totals, so the month totals and the final balance include it. Officers and checks are read
 * into hashes beforehand and looked up by voucher number for each posting. The two SQL builders
 * fix the column order that the loading code reads by position, so a change to either side must be
 * made in both.
 */
#include "ledgers/SubsidiaryLedger.h"

#include "ledgers/GeneralLedger.h"
#include "ledgers/LedgerQueries.h"
#include "ledgers/LedgerUnits.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace vantor {

namespace {

// Only the presence of the row matters: whatever value the parameter holds is not read.
bool hasConfigRow(db::Database& db, db::Transaction& tr, const QString& name) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    return !q.eof();
}

// The voucher's first side row of each voucher among the subsidiary's postings of the period: JEVNUM, then
// the columns asked for.
struct SideRow {
    QStringList values;
};

QHash<QString, SideRow> readSideRows(db::Database& db, db::Transaction& tr, const LedgerState& state,
                                     const QString& acct, const QString& sub, const QString& table) {
    // The date bounds run from the start of the year up to, but not including, state.until(), the
    // same half-open form as in the posting query.
    db::Query q(db, tr);
    q.setSql(SubsidiaryLedgerSideSql(table));
    q.bind(QStringLiteral("ACCT"), acct);
    q.bind(QStringLiteral("SUB"), sub);
    q.bind(QStringLiteral("START"), QDateTime(state.yearStart(), QTime(0, 0)));
    q.bind(QStringLiteral("UNTIL"), QDateTime(state.until(), QTime(0, 0)));
    QHash<QString, SideRow> out;
    for (q.open(); !q.eof(); q.next()) {
        const QString number = q.field(0).asString().trimmed();
        // The join returns a side row once per posting, so a voucher that posts twice to this
        // subsidiary comes back twice. The first row fetched is kept and repeats are dropped.
        if (out.contains(number)) continue;
        SideRow r;
        // Column 0 is the voucher number used as the key, so values[0] is the first column asked
        // for: the officer, or the check number followed by payee and DV number.
        for (int i = 1; i < q.fieldCount(); ++i)
            r.values << q.field(i).asString().trimmed();
        out.insert(number, r);
    }
    q.close();
    return out;
}

// A text-only line: the date, voucher number and balance stay unset and the amounts stay at their
// defaults, so it adds nothing to the totals.
SubsidiaryLedgerRow detail(const QString& text) {
    SubsidiaryLedgerRow r;
    r.Particulars = text;
    return r;
}

} // namespace

QString SubsidiaryLedgerPostingsSql(const LedgerState& state) {
    // Only the text of the unit condition goes into the SQL here. The caller must bind its
    // parameters from a condition made for the same state, as LoadSubsidiaryLedger does.
    const UnitCondition unit = LedgerUnitCondition(state, QStringLiteral("H.ECONUNIT"));
    // The posting's own date (its approved header's, kept by the triggers) bounds the index range to the
    // period; the header is checked too.
    return QStringLiteral("SELECT H.JEVDATE, S.JEVNUM, H.PARTICULARS, S.DEBIT, S.CREDIT, H.JEVTYPE"
                          " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                          " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB"
                          " AND S.JEVDATE >= :START AND S.JEVDATE < :UNTIL AND S.FUNDCODE = :FUND"
                          " AND H.FUNDCODE = :FUND"
                          " AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL%1"
                          " PLAN SORT (JOIN (S INDEX (JEVSUBS_ACCT_SUB_DATE), H INDEX (JEVH_JEVNUM)))"
                          " ORDER BY H.JEVDATE, S.JEVNUM, S.LINENUM")
        .arg(unit.sql);
}

QString SubsidiaryLedgerSideSql(const QString& table) {
    // Any table name other than JEVDATACSD is treated as JEVDATACKD, so the argument itself never
    // enters the SQL; only these two literals do.
    const QString columns = table == QLatin1String("JEVDATACSD")
                                ? QStringLiteral("X.OFFICER")
                                : QStringLiteral("X.CHECKNUM, X.PAYEE, X.DVNUM");
    const QString name =
        table == QLatin1String("JEVDATACSD") ? QStringLiteral("JEVDATACSD") : QStringLiteral("JEVDATACKD");
    return QStringLiteral("SELECT X.JEVNUM, %1 FROM JEVSUBS S JOIN %2 X ON X.JEVNUM = S.JEVNUM"
                          " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB"
                          " AND S.JEVDATE >= :START AND S.JEVDATE < :UNTIL"
                          " PLAN JOIN (S INDEX (JEVSUBS_ACCT_SUB_DATE), X INDEX (%2_JEVNUM))")
        .arg(columns, name);
}

SubsidiaryLedgerRow MonthTotalRow(const LedgerState& state, int month, bool debitNormal, Currency td,
                                  Currency tc) {
    SubsidiaryLedgerRow total;
    total.Date = state.monthEnd(month);
    total.Particulars = kTotalThisMonth;
    total.Debit = td;
    total.Credit = tc;
    // For a debit-normal account with td 500 and tc 200 the balance is 300; for a credit-normal
    // account the same totals give -300.
    total.Balance = OnNormalSide(debitNormal, td, tc);
    return total;
}

SubsidiaryLedger LoadSubsidiaryLedger(db::Database& db, db::Transaction& tr, LedgerState& state,
                                      const QString& acctCode, const QString& subCode) {
    state.beginLoad();
    const QString acct = acctCode.trimmed();
    const QString sub = subCode.trimmed();
    SubsidiaryLedger sl;
    const bool checkAsParticulars = hasConfigRow(db, tr, QStringLiteral("CORMANTELIS"));
    sl.DebitNormal = IsDebitNormal(db, tr, acct);
    const UnitCondition unit = LedgerUnitCondition(state, QStringLiteral("H.ECONUNIT"));

    Currency td, tc, running;
    {
        // Every matching opening row counts, as in the general ledger's subsidiary list.
        const OpeningSums sums = ReadOpenings(db, tr, state, acct, true, sub).value(sub);
        // A subsidiary without opening rows is missing from the hash, and value() then supplies
        // default sums.
        running = OnNormalSide(sl.DebitNormal, sums.Debit, sums.Credit);
        SubsidiaryLedgerRow opening;
        opening.Date = state.yearStart();
        opening.Particulars = kBeginningBalance;
        (sl.DebitNormal ? opening.Debit : opening.Credit) = running;
        // The totals start from the netted opening, not from its gross sides, which keeps them in
        // step with `running`. A debit-normal opening of 1000 debit and 400 credit starts both at
        // 600; a credit posting of 150 then gives a running balance of 450, and td 600 less tc 150
        // is 450 too.
        td = opening.Debit;
        tc = opening.Credit;
        sl.Rows << opening;
    }

    // The officers and checks of the period's vouchers, each read once instead of per posting.
    const QHash<QString, SideRow> officers =
        readSideRows(db, tr, state, acct, sub, QStringLiteral("JEVDATACSD"));
    const QHash<QString, SideRow> checks =
        readSideRows(db, tr, state, acct, sub, QStringLiteral("JEVDATACKD"));

    db::Query q(db, tr);
    q.setSql(SubsidiaryLedgerPostingsSql(state));
    BindLedgerPeriod(q, state, acct);
    q.bind(QStringLiteral("SUB"), sub);
    unit.bind(q);
    q.open();
    // Every month up to the chosen one gets its total row, even a month without postings, which
    // repeats the totals so far.
    for (int month = 1; month <= state.Month; ++month) {
        const QDate next = state.monthStart(month).addMonths(1);
        // The cursor is shared by all months: the loop stops at the first posting of a later month
        // and leaves it for the next pass. This relies on the query's order by voucher date. In
        // March `next` is 1 April, so a posting of 31 March still belongs to March.
        for (; !q.eof() && q.field(0).asDate() < next; q.next()) {
            SubsidiaryLedgerRow r;
            r.Date = q.field(0).asDate();
            r.JEVNum = q.field(1).asString().trimmed();
            r.Particulars = q.field(2).asString().trimmed();
            r.Debit = q.field(3).asCurrency();
            r.Credit = q.field(4).asCurrency();
            r.JEVType = q.field(5).asString().trimmed();
            const auto officer = officers.constFind(r.JEVNum);
            const auto check = checks.constFind(r.JEVNum);
            const bool hasCkd = check != checks.constEnd();
            if (r.JEVType == QLatin1String("CSD") && officer != officers.constEnd())
                r.Particulars += QLatin1Char(' ') + officer->values.value(0);
            if (hasCkd) {
                r.CheckNum = check->values.value(0);
                r.Payee = check->values.value(1);
                r.DVNum = check->values.value(2);
                // The check number and payee replace the voucher's own text only for check
                // disbursements and only with the configuration row present. The three check
                // fields above are filled for any voucher that has a check row.
                if (r.JEVType == QLatin1String("CKD") && checkAsParticulars)
                    r.Particulars = r.CheckNum + QLatin1Char(' ') + r.Payee;
            }
            // A posting with both sides zero is left out together with its check details; the
            // loop's q.next() still moves past it.
            if (r.Debit.isZero() && r.Credit.isZero()) continue;
            running += OnNormalSide(sl.DebitNormal, r.Debit, r.Credit);
            r.Balance = running;
            td += r.Debit;
            tc += r.Credit;
            sl.Rows << r;
            // The details follow their posting directly and come after the balance is updated, so
            // they sit between it and the next posting without touching the sums.
            if (r.JEVType == QLatin1String("CKD") && hasCkd) {
                sl.Rows << detail(QStringLiteral("PAYEE     : ") + r.Payee)
                        << detail(QStringLiteral("CHECK NO. : ") + r.CheckNum)
                        << detail(QStringLiteral("DV NO     : ") + r.DVNum);
            }
        }
        sl.Rows << MonthTotalRow(state, month, sl.DebitNormal, td, tc);
    }
    q.close();
    sl.TotalDebit = td;
    sl.TotalCredit = tc;
    sl.Balance = OnNormalSide(sl.DebitNormal, td, tc);
    return sl;
}

} // namespace vantor
