/*
 * Fills the two detailed sheets from the account codes that the template holds in column J. Both
 * builders write the heading, then walk the rows: read the code, take off a leading "-", find the
 * account in the balances and send the month's and the comparative amount through writeRow, which
 * applies sign and scaling. Rows without a code or with an unknown account get no amounts. The
 * performance pass also records row numbers in the balances, so it needs them mutable; the
 * position pass erases the codes as it reads them.
 */
#include "statements/DetailedSheets.h"

#include "platform/xlsx/Workbook.h"
#include "statements/StatementSheets.h"
#include "statements/SubsidiarySums.h"

#include <QLocale>

namespace vantor::statements {

namespace {

constexpr int kJ = 10;
constexpr int kFirstRow = 15;
constexpr int kMaxCodeLength = 30;

// J as text: a number reads as its digits.
QString codeCell(const xlsx::Worksheet& sheet, int row) {
    const xlsx::CellValue v = sheet.value({row, kJ});
    return v.type == xlsx::CellValue::Type::Empty ? QString() : v.text;
}

// The sign of the row and the code without its leading "-".
int signAndCode(QString& code) {
    // Changes the caller's string: "-10101010" becomes "10101010" with -1, and a code without the
    // dash stays as it is with 1. A lone "-" leaves an empty code, which is why the builders test
    // for empty twice.
    if (!code.startsWith(QLatin1Char('-')))
        return 1;
    code = code.mid(1, kMaxCodeLength);
    return -1;
}

void writeHeading(xlsx::Worksheet& sheet, const StatementRun& run, const QString& prefix) {
    const QLocale c = QLocale::c();
    sheet.setText({11, 1}, prefix + c.toString(run.StatementEnd(), QStringLiteral("MMMM dd, yyyy")));
    sheet.setText({12, 6}, c.toString(run.StatementMonth(), QStringLiteral("yyyy")));
    sheet.setText({12, 7}, c.toString(run.StatementMonth().addMonths(-12), QStringLiteral("yyyy")));
}

void writeRow(xlsx::Worksheet& sheet, int row, const StatementRun& run, int sign, Currency current,
              Currency comparative) {
    sheet.setNumber({row, 6}, ScaleForRun(run, sign < 0 ? -current : current));
    sheet.setNumber({row, 7}, ScaleForRun(run, sign < 0 ? -comparative : comparative));
}

// A group of subsidiaries; an account without subsidiaries gives 0 for either group here.
Currency groupSum(const StatementAccount& a, const QString& marker, bool comparative) {
    return a.SL.empty() ? Currency() : SubsidiaryGroupSum(a, marker, comparative);
}

} // namespace

void BuildDetailedPerformance(xlsx::Workbook& wb, StatementBalances& b, const StatementRun& run) {
    xlsx::Worksheet* sheet = wb.findSheet(QStringLiteral("Detailed Performance"));
    if (!sheet)
        return;
    writeHeading(*sheet, run, QStringLiteral("For the month ended "));
    for (int row = kFirstRow; row <= 331; ++row) {
        QString code = codeCell(*sheet, row);
        if (code.isEmpty())
            continue;
        const int sign = signAndCode(code);
        if (code.isEmpty())
            continue;
        StatementAccount* a = b.find(code);
        if (!a)
            continue;
        AppendRowNumber(a->DPerf, row);
        if (a->debitNormal())
            writeRow(*sheet, row, run, sign, a->Debit, a->PrevDebit);
        else
            writeRow(*sheet, row, run, sign, a->Credit, a->PrevCredit);
    }
}

void BuildDetailedPosition(xlsx::Workbook& wb, const StatementBalances& b, const StatementRun& run) {
    xlsx::Worksheet* sheet = wb.findSheet(QStringLiteral("Detailed Position"));
    if (!sheet)
        return;
    writeHeading(*sheet, run, QStringLiteral("As of "));
    for (int row = kFirstRow; row <= 573; ++row) {
        QString code = codeCell(*sheet, row);
        if (code.isEmpty())
            continue;
        // Emptied before the lookup, so the code goes from the sheet even when the account is not
        // found; the rest works on the copy.
        sheet->clearContents(xlsx::Range(xlsx::CellRef{row, kJ}));
        const int sign = signAndCode(code);
        if (code.isEmpty())
            continue;
        // The sign is already off, so "-10101010*" gives account 10101010, sign -1 and the starred
        // group.
        const StatementAccount* a = b.find(code.left(8));
        if (!a)
            continue;
        // With both marks in the code, "*" wins.
        const bool starred = code.contains(QLatin1Char('*'));
        const bool unstarred = !starred && code.contains(QLatin1Char('#'));
        // Tested before the marks, so such an account shows its whole balance even with "*" or "#"
        // in its code. A credit of 500 becomes -500 before scaling.
        if (!a->debitNormal() && a->AcctName.toUpper().startsWith(QLatin1String("ACCUMULATED"))) {
            // Contra assets show as deductions whatever the sign of the row.
            writeRow(*sheet, row, run, -1, a->Credit, a->PrevCredit);
        } else if (starred || unstarred) {
            const QString marker = starred ? QStringLiteral("*") : QStringLiteral("#");
            writeRow(*sheet, row, run, sign, groupSum(*a, marker, false), groupSum(*a, marker, true));
        } else if (a->debitNormal()) {
            writeRow(*sheet, row, run, sign, a->Debit, a->PrevDebit);
        } else {
            writeRow(*sheet, row, run, sign, a->Credit, a->PrevCredit);
        }
    }
}

} // namespace vantor::statements
