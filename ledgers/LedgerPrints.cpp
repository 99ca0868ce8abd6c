/*
 * Turns the ledger state and the loaded rows into the texts and values that the ledger layouts
 * print. Nothing here draws: the functions keep no state, and their results feed the layouts'
 * headings, reference columns and schedule rows.
 */
#include "ledgers/LedgerPrints.h"

#include "core/SharedState.h"

#include <QLocale>

namespace vantor {

QString LedgerPrintHeading::asOf() const {
    // One month on from the first and one day back gives the last day for any month length:
    // February 2024 goes to March 1 and back to February 29. Month must be 1 to 12, or the date is
    // invalid.
    const QDate last = QDate(Year, Month, 1).addMonths(1).addDays(-1);
    return QStringLiteral("As of ") +
           QLocale(QLocale::English).toString(last, QStringLiteral("MMMM d, yyyy"));
}

LedgerPrintHeading LedgerPrintHeadingOf(const LedgerState& state, const QString& acctCode,
                                        const QString& acctName) {
    LedgerPrintHeading h;
    h.Heading1 = HeadingLine1;
    h.Heading2 = HeadingLine2;
    h.FundCode = state.FundCode.trimmed();
    h.Year = state.Year;
    h.Month = state.Month;
    h.AcctCode = acctCode.trimmed();
    h.AcctName = acctName.trimmed();
    return h;
}

QString VoucherRefPart(const QString& jevNum) {
    const qsizetype dash = jevNum.lastIndexOf(QLatin1Char('-'));
    // Without a dash the index is -1, so the part starts at 0. "2026-03-0012" gives "0012". The
    // cut to 8 comes before the trim, so leading blanks count towards the 8.
    return jevNum.mid(dash + 1, 8).trimmed();
}

bool IsMonthTotalText(const QString& particulars) {
    return particulars.toUpper().contains(QStringLiteral("TOTAL THIS MONTH"));
}

QList<ScheduleRow> ScheduleRows(const QList<SubsidiaryRow>& subs, bool debitNormal,
                                bool includeWithTransactions) {
    QList<ScheduleRow> rows;
    for (const SubsidiaryRow& s : subs) {
        const Currency balance = debitNormal ? s.EndDebit : s.EndCredit;
        if (balance.isZero() && !(includeWithTransactions && s.TransCount > 0)) continue;
        rows << ScheduleRow{s.SubAcctCode.trimmed(), s.AcctName.trimmed(), balance};
    }
    return rows;
}

} // namespace vantor
