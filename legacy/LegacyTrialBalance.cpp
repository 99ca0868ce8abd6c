/*
 * Computes a fund's trial balance for one month and stores the end balances of each unit row on
 * the way. ComputeLegacyTrialBalance reads the chart joined to GLSUMMARY in account order and
 * collects an account's unit rows until the code changes. It then runs figures once per unit for
 * the stored balances and once on their sum for the shown row. NetBalance decides the side of each
 * balance, and the settings read into NegativeTransfer decide whether a negative one changes
 * sides.
 */
#include "legacy/LegacyTrialBalance.h"

#include "legacy/ReportSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"

#include <QRegularExpression>

namespace vantor::legacy {

namespace {

Currency amount(const db::Query& q, int column) {
    return q.field(column).isNull() ? Currency() : q.field(column).asCurrency();
}

struct Raw {
    Currency beginDebit, beginCredit, totalDebit, totalCredit;
};

// The shown figures of a stored (or summed) row.
LegacyTrialBalanceRow figures(const QString& code, const QString& name, const QString& dc, const Raw& raw,
                              const NegativeTransfer& transfer) {
    LegacyTrialBalanceRow r;
    r.AcctCode = code;
    r.AcctName = name;
    r.DC = dc;
    r.BeginDebit = raw.beginDebit;
    r.BeginCredit = raw.beginCredit;
    const bool moves = transfer.appliesTo(code);
    // The beginning is netted before the month's totals are added, then the end is netted again. A
    // debit account beginning with 100 and 30 shows 70; totals of 20 and 120 make 90 and 120,
    // which net to -30, or to a credit of 30 when negatives move.
    NetBalance(dc, moves, r.BeginDebit, r.BeginCredit);
    r.TotalDebit = raw.totalDebit;
    r.TotalCredit = raw.totalCredit;
    r.EndDebit = r.BeginDebit + r.TotalDebit;
    r.EndCredit = r.BeginCredit + r.TotalCredit;
    NetBalance(dc, moves, r.EndDebit, r.EndCredit);
    return r;
}

} // namespace

QString LegacyTrialBalance::debitTotalText() const {
    return report::printfAmount(QStringLiteral("%12.2n"), EndDebitTotal);
}

QString LegacyTrialBalance::creditTotalText() const {
    return report::printfAmount(QStringLiteral("%12.2n"), EndCreditTotal);
}

// Codes in Rows are trimmed and compared exactly. The result is null also for a chart account left
// out of Rows for its zero balance, and the pointer holds only while Rows is unchanged.
const LegacyTrialBalanceRow* LegacyTrialBalance::find(const QString& code) const {
    for (const LegacyTrialBalanceRow& r : Rows)
        if (r.AcctCode == code) return &r;
    return nullptr;
}

NegativeTransfer NegativeTransfer::FromConfig(const QString& transferNegative, const QString& noTransferAccounts) {
    NegativeTransfer t;
    // Only the upper-case word turns the transfer on; a missing setting arrives as an empty text
    // and leaves it off.
    t.On = transferNegative.trimmed() == QLatin1String("TRUE");
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    for (const QString& code : noTransferAccounts.split(separators, Qt::SkipEmptyParts))
        t.Exempt.insert(code);
    return t;
}

// Any `dc` other than "D", an empty one included, is netted on the credit side. Debit 100 and
// credit 150 on a "D" account give -50 and 0, and with `transfer` 0 and 50.
void NetBalance(const QString& dc, bool transfer, Currency& debit, Currency& credit) {
    if (dc == QLatin1String("D")) {
        debit = debit - credit;
        credit = Currency();
    } else {
        credit = credit - debit;
        debit = Currency();
    }
    if (!transfer) return;
    if (debit.isNegative()) {
        credit = -debit;
        debit = Currency();
    }
    if (credit.isNegative()) {
        debit = -credit;
        credit = Currency();
    }
}

LegacyTrialBalance ComputeLegacyTrialBalance(db::Database& db, const LegacyPeriod& period) {
    if (!period.isValid()) throw LegacyPeriodError();
    db::Work w(db);
    const NegativeTransfer transfer =
        NegativeTransfer::FromConfig(ReadConfig(w.tr(), QStringLiteral("TRANSFER_NEGATIVE")).value_or(QString()),
                                     ReadConfig(w.tr(), QStringLiteral("NOTRANSFERACCTS")).value_or(QString()));

    // Each chart account with its unit rows of the month, one read; the rows of an account come together.
    db::Query read(db, w.tr());
    // The fund and month conditions stand in the join, not in WHERE, so accounts without a row for
    // the month are still returned. The ordering by account is what lets the loop below detect the
    // end of a group.
    read.setSql(QStringLiteral(
        "SELECT C.ACCTCODE, C.ACCTNAME, C.DC, C.TRIAL, G.ECONUNIT, G.BEGINDEBIT, G.BEGINCREDIT,"
        " G.TOTALDEBIT, G.TOTALCREDIT FROM CHART C LEFT JOIN GLSUMMARY G ON G.FUNDCODE = :FUND"
        " AND G.STARTDATE = :START AND G.ACCTCODE = C.ACCTCODE"
        " WHERE C.ACCTCODE IS NOT NULL ORDER BY C.ACCTCODE, G.ECONUNIT"));
    read.bind(QStringLiteral("FUND"), period.Fund);
    read.bind(QStringLiteral("START"), period.first());

    db::Query write(db, w.tr());
    write.setSql(QStringLiteral("UPDATE GLSUMMARY SET ENDDEBIT = :ED, ENDCREDIT = :EC WHERE FUNDCODE = :FUND"
                                " AND STARTDATE = :START AND ACCTCODE = :ACCT AND ECONUNIT = :UNIT"));
    write.prepare();

    struct UnitRow {
        QString unit;
        Raw raw;
    };
    LegacyTrialBalance tb;
    QString code, name, dc;
    bool trial = false, open = false;
    QList<UnitRow> units;
    // Closes the collected account. Units are netted separately for storage, while the shown row
    // nets their sum: with transfer on, units of 50 and -20 on a debit account store a debit of 50
    // and a credit of 20, but the row shows a debit of 30.
    const auto finish = [&] {
        if (!open) return;
        Raw sum;
        for (const UnitRow& u : units) {
            sum.beginDebit += u.raw.beginDebit;
            sum.beginCredit += u.raw.beginCredit;
            sum.totalDebit += u.raw.totalDebit;
            sum.totalCredit += u.raw.totalCredit;
            const LegacyTrialBalanceRow own = figures(code, name, dc, u.raw, transfer);
            write.bind(QStringLiteral("ED"), own.EndDebit);
            write.bind(QStringLiteral("EC"), own.EndCredit);
            write.bind(QStringLiteral("FUND"), period.Fund);
            write.bind(QStringLiteral("START"), period.first());
            write.bind(QStringLiteral("ACCT"), code);
            write.bind(QStringLiteral("UNIT"), u.unit);
            // Exactly one row must match, as the unit was just read; the exception leaves before
            // the commit.
            if (write.exec() != 1)
                throw db::DbError(QStringLiteral("The month row of account %1, unit %2 changed while the trial "
                                                 "balance was computed. Compute it again.")
                                      .arg(code, u.unit));
        }
        const LegacyTrialBalanceRow row = figures(code, name, dc, sum, transfer);
        tb.EndDebitTotal += row.EndDebit;
        tb.EndCreditTotal += row.EndCredit;
        // Zero accounts are shown only when the chart marks them "Y". Those left out add nothing,
        // so the totals still agree with the rows shown.
        if (!row.EndDebit.isZero() || !row.EndCredit.isZero() || trial) tb.Rows << row;
        units.clear();
        open = false;
    };
    for (read.open(); !read.eof(); read.next()) {
        const QString rowCode = read.field(0).asString().trimmed();
        // `open` makes the first row start a group even if its code is empty like the initial
        // `code`.
        if (!open || rowCode != code) {
            finish();
            code = rowCode;
            name = read.field(1).asString().trimmed();
            dc = read.field(2).asString().trimmed();
            trial = read.field(3).asString().trimmed() == QLatin1String("Y");
            open = true;
        }
        if (read.field(4).isNull()) continue; // no month row: zeros
        // The unit is kept untrimmed because it goes back into the update's key as it was read.
        units << UnitRow{read.field(4).asString(),
                         Raw{amount(read, 5), amount(read, 6), amount(read, 7), amount(read, 8)}};
    }
    // No change of code follows the last account, so it is closed here.
    finish();
    read.close();
    w.commit();
    return tb;
}

} // namespace vantor::legacy
