/*
 * Turns the lines left unmatched on each side into adjustments of the other side, totals them and
 * writes them as tab-separated text for copying. Reconcile builds both lists and ends with
 * TotalAdjustments, which needs the balances and lists already in place. The copy functions read
 * only the lists, not the totals.
 */
#include "bank/Reconcile.h"

#include "bank/StatementText.h"

#include <QStringList>

namespace vantor::bank {

namespace {

bool positive(const std::optional<Currency>& amount) {
    return amount && *amount > Currency();
}

// A zero amount is shown blank in the grids and copied as none.
QString amountText(const std::optional<Currency>& amount) {
    return amount && !amount->isZero() ? amount->toPlainString() : QString();
}

// A date that cannot be read is kept as its trimmed text instead of being dropped.
QString dateText(const QString& text) {
    const QDate d = ReadStatementDate(text);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : text.trimmed();
}

QString lines(const QList<QStringList>& rows) {
    QString out;
    for (const QStringList& fields : rows)
        out += fields.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    return out;
}

QStringList bankFields(const Adjustment& a) {
    return {dateText(a.Date), a.Explanation, a.CheckNum, amountText(a.Debit), amountText(a.Credit)};
}

} // namespace

// The totals restart from zero, so this can run again after the lists change. Debit lowers the
// bank side but raises the book side: bank 1000 with debits of 150 and credits of 50 gives 900.
void TotalAdjustments(Reconciliation& r) {
    r.BankLess = r.BankAdd = r.BookLess = r.BookAdd = Currency();
    for (const Adjustment& a : r.BankAdjustments) {
        r.BankLess += a.Debit.value_or(Currency());
        r.BankAdd += a.Credit.value_or(Currency());
    }
    for (const Adjustment& a : r.BookAdjustments) {
        r.BookAdd += a.Debit.value_or(Currency());
        r.BookLess += a.Credit.value_or(Currency());
    }
    r.AdjustedBank = r.BankBalance - r.BankLess + r.BankAdd;
    r.AdjustedBook = r.BookBalance + r.BookAdd - r.BookLess;
}

Reconciliation Reconcile(const QList<ReconBankLine>& bank, const QList<ReconBookLine>& book,
                         Currency bankBalance, Currency bookBalance) {
    Reconciliation r;
    r.BankBalance = bankBalance;
    r.BookBalance = bookBalance;
    for (const ReconBankLine& l : bank) {
        if (l.Matched) continue;
        Adjustment a;
        a.Date = l.Date;
        // The sides swap because the books must record what the bank did: an unmatched bank credit
        // of 25 becomes a book debit of 25 and raises the adjusted book balance.
        a.Debit = l.Credit;
        a.Credit = l.Debit;
        // The number goes into the explanation because CopyBookText has no check number column.
        if (l.Stray) a.Explanation = l.CheckNum;
        r.BookAdjustments << a;
    }
    for (const ReconBookLine& l : book) {
        if (l.Reconciled) continue;
        Adjustment a;
        a.Date = l.Date.toString(QStringLiteral("MM/dd/yyyy"));
        a.Debit = l.Credit;
        a.Credit = l.Debit;
        // An unmatched check becomes a bank debit with its number, which is what
        // OutstandingFromAdjustments looks for.
        if (positive(l.Credit) && !l.CheckNum.isEmpty()) {
            a.Explanation = l.Payee;
            a.CheckNum = l.CheckNum;
        }
        // Set last, so on a line with both amounts this text replaces the payee while the check
        // number stays.
        if (positive(l.Debit)) a.Explanation = kDepositInTransit;
        r.BankAdjustments << a;
    }
    TotalAdjustments(r);
    return r;
}

QString CopyAllText(const QList<Adjustment>& bankAdjustments) {
    QList<QStringList> rows;
    for (const Adjustment& a : bankAdjustments)
        rows << bankFields(a);
    return lines(rows);
}

QString CopyOutstandingText(const QList<Adjustment>& bankAdjustments) {
    QList<QStringList> rows;
    // The same test as in OutstandingFromAdjustments, so the copied rows and the summary's checks
    // agree.
    for (const Adjustment& a : bankAdjustments)
        if (!a.CheckNum.trimmed().isEmpty()) rows << bankFields(a);
    return lines(rows);
}

QString CopyBookText(const QList<Adjustment>& bookAdjustments) {
    QList<QStringList> rows;
    for (const Adjustment& a : bookAdjustments)
        rows << QStringList{dateText(a.Date), a.Explanation, amountText(a.Debit), amountText(a.Credit)};
    return lines(rows);
}

} // namespace vantor::bank
