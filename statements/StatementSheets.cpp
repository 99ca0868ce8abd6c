/*
 * Fills the two statement sheets and the account list from the loaded balances, steered by marker
 * cells in the template. On an amount row the J text goes to PerformanceRowSum or PositionRowSum
 * and the K text to SubsidiaryExpressionSum, whose result joins the current amount alone. The row
 * sums also write row numbers into the shared balances, so FillAccountList has to run after both
 * statements for its lists to be complete. Those lists are appended to and not cleared here, so
 * balances used for a second filling would carry the numbers of both.
 */
#include "statements/StatementSheets.h"

#include "platform/xlsx/Workbook.h"
#include "statements/AccountRanges.h"
#include "statements/SubsidiarySums.h"

#include <QLocale>

namespace vantor::statements {

namespace {

// Columns count from 1, so J is 10 and K is 11.
constexpr int kJ = 10;
constexpr int kK = 11;
constexpr int kChartCodeLength = 8;

// A marker cell's text; a number, a truth value or an error counts as empty.
QString markerOf(const xlsx::Worksheet& sheet, int row) {
    const xlsx::CellValue v = sheet.value({row, 5});
    return v.type == xlsx::CellValue::Type::Text ? v.text : QString();
}

// Passes on the text of a cell of any type but Empty, whereas markerOf accepts text cells alone.
QString cellText(const xlsx::Worksheet& sheet, int row, int column) {
    const xlsx::CellValue v = sheet.value({row, column});
    return v.type == xlsx::CellValue::Type::Empty ? QString() : v.text;
}

void empty(xlsx::Worksheet& sheet, int row, int column) {
    sheet.clearContents(xlsx::Range(xlsx::CellRef{row, column}));
}

// Month names are the program's own English ones, whatever the workstation's language.
QString formatDate(const QDate& date, const char* format) {
    return QLocale::c().toString(date, QString::fromLatin1(format));
}

// Scaling happens here, after the summing, so a row is rounded once. Two accounts of 1,400.00 give
// 2,800.00 and show as 3; rounded one by one they would show as 2.
void writeAmount(xlsx::Worksheet& sheet, int row, int column, const StatementRun& run, Currency amount) {
    sheet.setNumber({row, column}, ScaleForRun(run, amount));
}

bool isAccountantMarker(const QString& marker) {
    return marker.toUpper() == QLatin1String("ACCOUNTANTNAME");
}

} // namespace

void AppendRowNumber(QString& list, int row) {
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list += QString::number(row);
}

RowSums PerformanceRowSum(StatementBalances& b, const QString& expression, int row) {
    RowSums s;
    const AccountRanges ranges = ParseAccountRanges(expression, kChartCodeLength);
    for (StatementAccount& a : b.TB) {
        if (!InAccountRanges(ranges, a.AcctCode))
            continue;
        if (a.NormalBalance == QLatin1String("C")) {
            s.Current += a.Credit - a.Debit;
            s.Comparative += a.PrevCredit - a.PrevDebit;
        } else if (a.debitNormal()) {
            // The size test comes first because at(7) needs an eighth character. For 50201011 that
            // character is "1", so a debit of 300.00 enters the row as -300.00.
            const bool contra = a.AcctCode.size() >= kChartCodeLength && a.AcctCode.at(7) != QLatin1Char('0');
            const Currency current = a.Debit - a.Credit;
            const Currency comparative = a.PrevDebit - a.PrevCredit;
            s.Current += contra ? -current : current;
            s.Comparative += contra ? -comparative : comparative;
        }
        // Reached for each account in the ranges, even one whose normal balance is neither side
        // and which added nothing.
        AppendRowNumber(a.Income, row);
    }
    return s;
}

RowSums PositionRowSum(StatementBalances& b, const QString& text, int row, QString* remaining) {
    QString rest = text;
    QString marker;
    if (rest.contains(QLatin1Char('*'))) {
        marker = QStringLiteral("*");
        rest.remove(rest.indexOf(QLatin1Char('*')), 1);
    }
    // Tested after "*", so it overrides that marker when the text has both.
    if (rest.contains(QLatin1Char('#'))) {
        marker = QStringLiteral("#");
        rest.remove(rest.indexOf(QLatin1Char('#')), 1);
    }
    // Handed over before the early return, so the caller also learns that nothing but markers was
    // there.
    if (remaining)
        *remaining = rest;
    RowSums s;
    if (rest.isEmpty())
        return s;
    const AccountRanges ranges = ParseAccountRanges(rest, kChartCodeLength);
    for (StatementAccount& a : b.TB) {
        if (!InAccountRanges(ranges, a.AcctCode))
            continue;
        // With a marker the first digit of the code plays no part; the sign comes from the
        // account's normal side.
        if (!marker.isEmpty()) {
            s.Current += SubsidiaryGroupSum(a, marker);
            s.Comparative += SubsidiaryGroupSum(a, marker, true);
        } else if (a.AcctCode.startsWith(QLatin1Char('1'))) {
            s.Current += a.Debit - a.Credit;
            s.Comparative += a.PrevDebit - a.PrevCredit;
        } else if (a.AcctCode.startsWith(QLatin1Char('2')) || a.AcctCode.startsWith(QLatin1Char('3'))) {
            s.Current += a.Credit - a.Debit;
            s.Comparative += a.PrevCredit - a.PrevDebit;
        }
        AppendRowNumber(a.Balance, row);
    }
    return s;
}

void FillPerformance(xlsx::Worksheet& sheet, StatementBalances& b, const StatementRun& run,
                     const StatementHeadings& h) {
    sheet.setText({5, 1}, h.FundCaption);
    sheet.setText({2, 3}, h.HeadingLine1 + QLatin1Char(',') + h.HeadingLine2);
    sheet.setText({5, 3}, QStringLiteral("For the Period Ended ") + formatDate(run.StatementEnd(), "MMMM d, yyyy"));
    bool yearsWritten = false;
    for (int row = 7; row <= 35; ++row) {
        const QString marker = markerOf(sheet, row);
        if (isAccountantMarker(marker)) {
            sheet.setText({row, 5}, b.AccountantName);
            continue;
        }
        if (marker != QLatin1String("xxx"))
            continue;
        // The years are written at the first amount row, so a sheet without one keeps its template
        // text there.
        if (!yearsWritten) {
            sheet.setText({9, 5}, formatDate(run.StatementMonth(), "yyyy"));
            sheet.setText({9, 6}, formatDate(run.ComparativeMonth(), "yyyy"));
            yearsWritten = true;
        }
        const QString j = cellText(sheet, row, kJ);
        empty(sheet, row, kJ);
        if (j.isEmpty())
            continue;
        RowSums s = PerformanceRowSum(b, j, row);
        const QString k = cellText(sheet, row, kK);
        empty(sheet, row, kK);
        // K adds to the current amount only; the comparative figure comes from J alone.
        s.Current += SubsidiaryExpressionSum(b, k);
        writeAmount(sheet, row, 5, run, s.Current);
        writeAmount(sheet, row, 6, run, s.Comparative);
    }
}

void FillPosition(xlsx::Worksheet& sheet, StatementBalances& b, const StatementRun& run,
                  const StatementHeadings& h) {
    const QDate end = run.StatementEnd();
    sheet.setText({2, 3}, h.HeadingLine1 + QStringLiteral(", ") + h.HeadingLine2);
    sheet.setText({5, 3}, QStringLiteral("As of ") + formatDate(end, "MMMM dd,yyyy"));
    sheet.setText({10, 1}, h.FundCaption + QLatin1Char(' ') + run.FundCode);
    sheet.setText({9, 5}, formatDate(end, "yyyy"));
    sheet.setText({9, 6}, formatDate(end.addMonths(-12), "yyyy"));
    bool yearsWritten = false;
    for (int row = 7; row <= 350; ++row) {
        const QString marker = markerOf(sheet, row);
        if (isAccountantMarker(marker)) {
            sheet.setText({row, 5}, b.AccountantName);
            continue;
        }
        if (marker == QLatin1String("<ending>")) {
            empty(sheet, row, 5);
            sheet.setText({row, 2}, QStringLiteral("Government Equity - ") + formatDate(end, "MMMM d, yyyy"));
            continue;
        }
        if (marker != QLatin1String("xxx"))
            continue;
        if (!yearsWritten) {
            sheet.setText({8, 5}, formatDate(run.StatementMonth(), "yyyy"));
            sheet.setText({8, 6}, formatDate(run.ComparativeMonth(), "yyyy"));
            yearsWritten = true;
        }
        // Trimmed so that a J cell of blanks counts as empty in PositionRowSum.
        const QString j = cellText(sheet, row, kJ).trimmed();
        empty(sheet, row, kJ);
        QString rest;
        RowSums s = PositionRowSum(b, j, row, &rest);
        // Compares the whole text left after the markers are taken out, so a longer expression
        // that merely includes this account does not match.
        if (rest == QLatin1String("30101010")) {
            // The equity row is followed by the period's adjustments to equity.
            const StatementAccount* adj = b.find(QStringLiteral("30101020"));
            writeAmount(sheet, row + 1, 5, run, adj ? adj->Debit + adj->Credit : Currency());
            writeAmount(sheet, row + 1, 6, run, adj ? adj->PrevDebit + adj->PrevCredit : Currency());
        }
        // A row with only a K text skips this, so its comparative cell is left alone.
        if (!rest.isEmpty()) {
            writeAmount(sheet, row, 5, run, s.Current);
            writeAmount(sheet, row, 6, run, s.Comparative);
        }
        const QString k = cellText(sheet, row, kK).trimmed();
        empty(sheet, row, kK);
        // Where both texts are present, column E is written a second time, now with the
        // subsidiaries added to the J sum.
        if (!k.isEmpty()) {
            s.Current += SubsidiaryExpressionSum(b, k);
            writeAmount(sheet, row, 5, run, s.Current);
        }
    }
}

// Amounts go out unscaled, whatever the run's "In thousands" says, and in the order of the loaded
// accounts. Besides the columns the statements feed, O takes the account's DPerf text.
void FillAccountList(xlsx::Worksheet& sheet, const StatementBalances& b) {
    int row = 10;
    for (const StatementAccount& a : b.TB) {
        sheet.setText({row, 1}, a.AcctName);
        sheet.setText({row, 7}, a.AcctCode);
        // A zero amount leaves the cell untouched instead of showing 0.
        if (!a.Debit.isZero())
            sheet.setNumber({row, 8}, a.Debit);
        if (!a.Credit.isZero())
            sheet.setNumber({row, 9}, a.Credit);
        sheet.setText({row, 12}, a.Income);
        sheet.setText({row, 13}, a.Balance);
        sheet.setText({row, 15}, a.DPerf);
        ++row;
    }
}

} // namespace vantor::statements
