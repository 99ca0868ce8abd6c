/*
 * Builds one center's budget ledger in memory from two queries that run in the caller's
 * transaction. The annual budget is read first, so its accounts take the leading columns and set
 * the opening balances. The voucher lines then follow in voucher order, each filling at most one
 * column and lowering that column's balance. What remains in each column becomes the closing row.
 */
#include "budget/BudgetBalances.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace vantor::budget {

// LoadBudgetLedger reads the result by position, so the select list and its field numbers must
// change together; ORDER BY 2, 8 also counts positions and means JEVNUM, then LINENUM. The :UNIT
// parameter exists only when withUnit is true, so the caller must bind it on the same condition.
QString BudgetLedgerLinesSql(bool withUnit) {
    // The year's headers of the fund, then their center lines by number. The line number keeps two identical
    // lines of one voucher apart.
    return QStringLiteral(
               "SELECT DISTINCT H.JEVDATE, C.JEVNUM, H.PARTICULARS, C.ACCTCODE, H.JEVTYPE, C.DEBIT,"
               " C.CREDIT, C.LINENUM,"
               " (SELECT FIRST 1 K.PAYEE FROM JEVDATACKD K WHERE K.JEVNUM = C.JEVNUM"
               " PLAN (K INDEX (JEVDATACKD_JEVNUM)))"
               " FROM JEVH H JOIN JEVCC C ON C.JEVNUM = H.JEVNUM"
               " WHERE C.CENTERCODE = :CENTER AND H.FUNDCODE = :FUND AND H.JEVDATE >= :START"
               " AND H.JEVDATE < :AFTER%1"
               " PLAN SORT (SORT (JOIN (H INDEX (JEVH_FUND_DATE), C INDEX (JEVCC_JEVNUM))))"
               " ORDER BY 2, 8")
        .arg(withUnit ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString());
}

BudgetLedger LoadBudgetLedger(db::Database& db, db::Transaction& tr, const BudgetLedgerScope& s) {
    BudgetLedger ledger;
    QList<Currency> balances;
    // Finds the account's column or appends one. Accounts and balances grow together here, so one
    // index serves both lists and the rows' Amounts. The opening value counts only when the column
    // is new; for a known account it is ignored.
    auto column = [&](const QString& acct, Currency opening, bool& added) {
        const int i = static_cast<int>(ledger.Accounts.indexOf(acct));
        added = i < 0;
        if (i >= 0) return i;
        ledger.Accounts << acct;
        balances << opening;
        return static_cast<int>(ledger.Accounts.size() - 1);
    };
    BudgetLedgerRow annual;
    annual.Date = QDate(s.Year, 1, 1);
    annual.Particulars = kAnnualBudget;
    {
        db::Query q(db, tr);
        q.setSql(
            QStringLiteral("SELECT ACCTCODE, ORIGINAL FROM ANNUALBUDGET"
                           " WHERE FUNDCODE = :KEY AND YY = :YY AND RESPCENTER = :CENTER ORDER BY ACCTCODE"));
        q.bind(QStringLiteral("KEY"), s.Key);
        q.bind(QStringLiteral("YY"), s.Year);
        q.bind(QStringLiteral("CENTER"), s.Center.trimmed());
        for (q.open(); !q.eof(); q.next()) {
            const Currency original = q.field(1).isNull() ? Currency() : q.field(1).asCurrency();
            bool added = false;
            const int c = column(q.field(0).asString().trimmed(), original, added);
            // A null appropriation leaves the cell out of the row, but the account still has its
            // column with a zero balance, so a later charge to it is not marked as having no
            // budget.
            if (!q.field(1).isNull()) annual.Amounts[c] = original;
        }
    }
    ledger.Rows << annual;
    {
        const bool withUnit = !s.UnitCode.trimmed().isEmpty();
        db::Query q(db, tr);
        q.setSql(BudgetLedgerLinesSql(withUnit));
        q.bind(QStringLiteral("CENTER"), s.Center.trimmed());
        q.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
        q.bind(QStringLiteral("START"), QDateTime(QDate(s.Year, 1, 1), QTime(0, 0)));
        // The upper bound is excluded: for 2025 it is midnight of 1 January 2026, so a voucher
        // dated 31 December with a time of day still counts.
        q.bind(QStringLiteral("AFTER"), QDateTime(QDate(s.Year + 1, 1, 1), QTime(0, 0)));
        if (withUnit) q.bind(QStringLiteral("UNIT"), s.UnitCode.trimmed());
        for (q.open(); !q.eof(); q.next()) {
            BudgetLedgerRow row;
            row.Date = q.field(0).asDate();
            row.RefNum = q.field(1).asString().trimmed();
            if (q.field(4).asString().trimmed() == QLatin1String("CKD")) {
                const QString payee = q.field(8).asString().trimmed();
                row.Particulars = q.field(8).isNull() ? QStringLiteral("x") : payee;
            }
            const QString acct = q.field(3).asString().trimmed();
            bool added = false;
            const int c = column(acct, Currency(), added);
            // Comes after the payee step on purpose of order: on the line that first brings in an
            // unbudgeted account, this text replaces the payee. The column opens at zero, so a
            // debit of 500.00 takes its balance to -500.00.
            if (added) row.Particulars = acct + QStringLiteral(" no budget");
            if (!q.field(5).isNull()) {
                const Currency debit = q.field(5).asCurrency();
                row.Amounts[c] = debit;
                balances[c] -= debit;
            }
            ledger.Rows << row;
        }
    }
    BudgetLedgerRow balance;
    balance.Particulars = kBalance;
    // Every column gets a closing amount, even one without charges: an appropriation of 1,000.00
    // with debits of 300.00 and 250.00 closes at 450.00.
    for (int c = 0; c < balances.size(); ++c)
        balance.Amounts[c] = balances[c];
    ledger.Rows << balance;
    return ledger;
}

} // namespace vantor::budget
