#pragma once
// The two main statements and the account list of the statements workbook, filled from the loaded balances.
// The template marks each amount row with "xxx" in column E and names its accounts in J (an account-range
// expression, statements/AccountRanges.h) and K (a subsidiary expression, statements/SubsidiarySums.h); a
// row's amounts go to E (current) and F (comparative) and J and K are emptied. "ACCOUNTANTNAME" (any case)
// becomes the accountant's name; "<ending>" on the position sheet becomes the equity caption in B.
//
//     statements::StatementHeadings h{fundCaption, headingLine1, headingLine2};
//     statements::FillPerformance(wb.sheet("Financial Performance"), balances, run, h);
//     statements::FillPosition(wb.sheet("Financial Position"), balances, run, h);
//     statements::FillAccountList(wb.sheet("Sheet1"), balances);
//
// Each account a row sums gets the row's number in its Income (performance) or Balance (position) list.
// Amounts are scaled for "In thousands" when written. Throws SubsidiaryExpressionError for a K item of
// another form; the caller then writes nothing.
#include "platform/db/Currency.h"
#include "statements/StatementBalances.h"
#include "statements/StatementRun.h"

#include <QString>

namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::statements {

struct StatementHeadings {
    QString FundCaption;
    QString HeadingLine1;
    QString HeadingLine2;
};

struct RowSums {
    Currency Current;
    Currency Comparative;
};

// Appends a row number to a list of rows: "12", then "12, 30".
void AppendRowNumber(QString& list, int row);

// A performance amount: credit-normal accounts credit minus debit; debit-normal ones debit minus credit,
// reversed when the eighth character of the code is not "0" (contra accounts such as 50201011); a
// debit-normal code shorter than eight characters is not reversed. Records `row` in each account's Income.
RowSums PerformanceRowSum(StatementBalances& b, const QString& expression, int row);

// A position amount of a J text (already trimmed): a "*" asks for the starred subsidiaries of each account,
// a "#" for the others ("#" governs when both are present; only the first of each is taken out). Without a
// marker, accounts beginning "1" give debit minus credit, "2" and "3" credit minus debit, others nothing.
// Records `row` in each account's Balance. `remaining` receives the text with the markers taken out.
RowSums PositionRowSum(StatementBalances& b, const QString& text, int row, QString* remaining = nullptr);

// The performance sheet, rows 7 to 35.
void FillPerformance(xlsx::Worksheet& sheet, StatementBalances& b, const StatementRun& run,
                     const StatementHeadings& h);
// The position sheet, rows 7 to 350.
void FillPosition(xlsx::Worksheet& sheet, StatementBalances& b, const StatementRun& run,
                  const StatementHeadings& h);
// The account list from row 10: name, code, debit, credit and the rows that used the account.
void FillAccountList(xlsx::Worksheet& sheet, const StatementBalances& b);

} // namespace vantor::statements
