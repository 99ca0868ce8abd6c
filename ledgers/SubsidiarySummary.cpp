/*
 * Builds the account's rows from one date-ordered cursor: running debit and credit totals start
 * from the opening, then the month loop and the line loop inside it advance the same query. Each
 * month's end appends a total row from those running totals, and the last row gives the closing
 * balance. All reads run in the caller's transaction, which is neither committed nor ended here.
 */
#include "ledgers/SubsidiarySummary.h"

#include "ledgers/GeneralLedger.h"
#include "ledgers/LedgerQueries.h"
#include "ledgers/LedgerUnits.h"
#include "platform/db/Query.h"

namespace vantor {

SubsidiarySummary LoadSubsidiarySummary(db::Database& db, db::Transaction& tr, const LedgerState& state,
                                        const QString& acctCode) {
    const QString acct = acctCode.trimmed();
    SubsidiarySummary s;
    s.DebitNormal = IsDebitNormal(db, tr, acct);

    const OpeningSums opening = ReadOpenings(db, tr, state, acct, false).value(QString());
    const Currency net = OnNormalSide(s.DebitNormal, opening.Debit, opening.Credit);
    SubsidiaryLedgerRow first;
    first.Date = state.yearStart();
    first.Particulars = kBeginningBalance;
    (s.DebitNormal ? first.Debit : first.Credit) = net;
    first.Balance = net;
    s.Rows << first;
    Currency td = first.Debit, tc = first.Credit;

    // The general ledger's line query without the voucher documents: date, number, type, particulars,
    // debit, credit, in date and number order.
    db::Query q(db, tr);
    q.setSql(GeneralLedgerLinesSql(state, false));
    BindLedgerPeriod(q, state, acct);
    LedgerUnitCondition(state, QStringLiteral("H.ECONUNIT")).bind(q);
    q.open();
    // The cursor is not rewound: each month takes the lines dated before the next month's first
    // day. A month without lines still gets its total row.
    for (int month = 1; month <= state.Month; ++month) {
        const QDate next = state.monthStart(month).addMonths(1);
        for (; !q.eof() && q.field(0).asDate() < next; q.next()) {
            SubsidiaryLedgerRow r;
            r.Date = q.field(0).asDate();
            r.JEVNum = q.field(1).asString().trimmed();
            r.Particulars = q.field(3).asString().trimmed();
            r.Debit = q.field(4).asCurrency();
            r.Credit = q.field(5).asCurrency();
            td += r.Debit;
            tc += r.Credit;
            s.Rows << r;
        }
        s.Rows << MonthTotalRow(state, month, s.DebitNormal, td, tc);
    }
    q.close();
    // Rows is not empty here: with Month below 1 the opening row is last, and it has a balance
    // too.
    s.Balance = *s.Rows.last().Balance;
    return s;
}

} // namespace vantor
