#pragma once
// One month of the stored schedules as the lines of a voucher: the month's depreciation summed per
// depreciation-expense account (debits) and per accumulated-depreciation account (credits), every account
// with its own line and its full code, so the lines always balance.
//
//     const DepreciationMonth m = GenerateDepreciation(db, 2024, 3);
//     m.Lines   // expense lines first, then accumulated-depreciation lines, each group by code
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace vantor::db {
class Database;
}

namespace vantor::property {

struct DepreciationLine {
    QString AcctCode;
    QString AcctName; // CHART's name; empty when the code is not in the chart
    Currency Debit;
    Currency Credit;
    int Seq = 0; // 1 an expense line, 2 an accumulated-depreciation line
};

struct DepreciationMonth {
    QList<DepreciationLine> Lines;
    Currency TotalDebit;
    Currency TotalCredit;
};

// One grouped read of the month's schedule rows with their assets' accounts. A schedule row whose asset is
// missing from the register counts under empty codes.
DepreciationMonth GenerateDepreciation(db::Database& db, int year, int month);

// The assets behind a line: those whose expense account (a debit line) or accumulated-depreciation account
// (otherwise) is the line's code, by number, each with its depreciation of the month (none when its schedule
// has no row then).
struct LineAsset {
    QString Number;
    QString Name;
    std::optional<Currency> Amount;
};
QList<LineAsset> AssetsOfLine(db::Database& db, const DepreciationLine& line, int year, int month);

// The date the dialog proposes: 31 December of this year from July on, else of last year.
QDate DefaultDepreciationDate(const QDate& today);

// The totals' text as the dialog shows them: thousands separators and two decimals ("1,234.50").
QString DepreciationTotalText(Currency amount);

} // namespace vantor::property
