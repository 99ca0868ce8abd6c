/*
 * Carries one account's monthly ledger adjustments from BANKRECON through the user's additions and
 * back, and totals the reconciliation. LoadLedgerAdjustments returns the rows with the count the
 * month itself held; Rows may grow afterwards, but StoredRows must reach SaveLedgerAdjustments
 * unchanged, because the save checks it against what it deletes. OutstandingFromAdjustments and
 * AddExplainedAdjustments turn reconciliation adjustments into the two lists that Summarize adds
 * up without touching the database.
 */
#include "bank/BankRecon.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <stdexcept>

namespace vantor::bank {

namespace {

// The five parameters here are the ones bindMonth fills, so a change to either needs the same
// change in the other.
const QString kWhere = QStringLiteral(" WHERE FUNDCODE = :FUND AND ECONUNIT = :UNIT AND SUBACCTCODE = :SUB"
                                      " AND YYYY = :YYYY AND MM = :MM");

void bindMonth(db::Query& q, const ReconMonth& m) {
    q.bind(QStringLiteral("FUND"), m.FundCode.trimmed());
    q.bind(QStringLiteral("UNIT"), m.UnitCode.trimmed());
    q.bind(QStringLiteral("SUB"), m.Account.trimmed());
    q.bind(QStringLiteral("YYYY"), m.Year);
    q.bind(QStringLiteral("MM"), m.Month);
}

QList<LedgerAdjustment> readRows(db::Database& db, db::Transaction& tr, const ReconMonth& m) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT EXPLANATION, AMOUNT FROM BANKRECON") + kWhere +
             QStringLiteral(" PLAN (BANKRECON INDEX (BANKRECON_KEY))"));
    bindMonth(q, m);
    QList<LedgerAdjustment> rows;
    for (q.open(); !q.eof(); q.next()) {
        LedgerAdjustment a;
        a.Explanation = q.field(0).asString().trimmed();
        // A NULL amount stays without a value here; the sums and the save count it as zero.
        if (!q.field(1).isNull()) a.Amount = q.field(1).asCurrency();
        rows << a;
    }
    return rows;
}

} // namespace

ReconMonth ReconMonth::previous() const {
    // Counting from day 1 keeps the step exact across a year's end: January 2024 gives December
    // 2023.
    const QDate before = QDate(Year, Month, 1).addMonths(-1);
    return {FundCode, UnitCode, Account, before.year(), before.month()};
}

QDate ReconMonth::lastDay() const {
    return QDate(Year, Month, 1).addMonths(1).addDays(-1);
}

QList<OutstandingRow> OutstandingFromAdjustments(const QList<Adjustment>& bankAdjustments) {
    QList<OutstandingRow> out;
    // A book credit arrives here as a bank debit, so the check's amount is read from Debit;
    // without one the row is listed at zero.
    for (const Adjustment& a : bankAdjustments)
        if (!a.CheckNum.trimmed().isEmpty())
            out << OutstandingRow{a.Explanation, a.CheckNum, a.Date, a.Debit.value_or(Currency())};
    return out;
}

LedgerAdjustments LoadLedgerAdjustments(db::Database& db, db::Transaction& tr, const ReconMonth& month) {
    LedgerAdjustments out;
    out.Rows = readRows(db, tr, month);
    // Counted before the fallback below, so carried rows leave 0 and the save then expects to
    // delete nothing from this month.
    out.StoredRows = static_cast<int>(out.Rows.size());
    if (out.Rows.isEmpty()) out.Rows = readRows(db, tr, month.previous());
    return out;
}

void AddExplainedAdjustments(QList<LedgerAdjustment>& rows, const QList<Adjustment>& bookAdjustments) {
    for (const Adjustment& a : bookAdjustments) {
        const QString explanation = a.Explanation.trimmed();
        if (explanation.isEmpty() || explanation == QLatin1String("DM")) continue;
        // The sign holds the direction: a debit of 50 gives 50, a credit of 20 gives -20.
        const Currency amount = a.Debit.value_or(Currency()) - a.Credit.value_or(Currency());
        bool there = false;
        // Rows appended earlier in this loop are compared too, so equal adjustments in one list
        // give one row and a repeated call adds nothing.
        for (const LedgerAdjustment& r : rows)
            there =
                there || (r.Explanation.trimmed() == explanation && r.Amount.value_or(Currency()) == amount);
        if (!there) rows << LedgerAdjustment{explanation, amount};
    }
}

void SaveLedgerAdjustments(db::Database& db, const ReconMonth& month, const LedgerAdjustments& adjustments) {
    db::Work work(db, db::Transaction::Mode::Snapshot);
    db::Query del(db, work.tr());
    del.setSql(QStringLiteral("DELETE FROM BANKRECON") + kWhere);
    bindMonth(del, month);
    del.exec();
    // If 3 rows were loaded and 4 are deleted now, the throw leaves before the commit and before
    // any insert.
    if (del.rowsAffected() != adjustments.StoredRows)
        throw std::runtime_error(kAdjustmentsChanged.toStdString());
    db::Query ins(db, work.tr());
    ins.setSql(QStringLiteral("INSERT INTO BANKRECON (FUNDCODE, ECONUNIT, SUBACCTCODE, YYYY, MM, EXPLANATION,"
                              " AMOUNT) VALUES (:FUND, :UNIT, :SUB, :YYYY, :MM, :TEXT, :AMOUNT)"));
    // With no rows to insert the month ends up empty, so the next load carries the previous
    // month's rows again.
    for (const LedgerAdjustment& a : adjustments.Rows) {
        bindMonth(ins, month);
        // Text beyond 200 characters is cut, and a missing amount is stored as zero, so it reads
        // back as a value and no longer as none.
        ins.bind(QStringLiteral("TEXT"), a.Explanation.left(200));
        ins.bind(QStringLiteral("AMOUNT"), a.Amount.value_or(Currency()).rounded(2));
        ins.exec();
    }
    work.commit();
}

ReconSummary Summarize(const ReconMonth& month, Currency bankBalance, Currency bookBalance,
                       const QList<OutstandingRow>& outstanding, const QList<LedgerAdjustment>& adjustments) {
    ReconSummary s;
    s.Title = QStringLiteral("As of ") +
              QLocale(QLocale::English).toString(month.lastDay(), QStringLiteral("MMMM d, yyyy"));
    s.BankBalance = bankBalance;
    for (const OutstandingRow& o : outstanding)
        s.OutstandingChecks += o.Amount;
    s.AdjustedBank = bankBalance - s.OutstandingChecks;
    s.BookBalance = bookBalance;
    for (const LedgerAdjustment& a : adjustments)
        s.Adjustments += a.Amount.value_or(Currency());
    // Adjustments are signed and therefore added, while outstanding checks are subtracted: bank
    // 1000 less checks 150 gives 850, and book 900 with adjustments of -50 gives 850 as well.
    s.AdjustedBook = bookBalance + s.Adjustments;
    return s;
}

} // namespace vantor::bank
