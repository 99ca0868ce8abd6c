#pragma once
// What one action of the financial statements window works on, read from the window once when the button
// is pressed: the year and month, the fund, the General Fund's scope, "In thousands" and the comparative
// mode of the program's settings. Every date of the run comes from this value, so a fund or list changed
// meanwhile changes nothing of a running action.
//
//     statements::StatementRun run{2024, 3, "200"};
//     const QDate end = run.StatementEnd();       // 31 March 2024
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>

namespace vantor::statements {

// The General Fund's scope radios of the window; None when none is marked.
enum class StatementScope { None, Consolidated, Proper, Enterprise };

struct StatementRun {
    int Year = 0;     // the selected year
    int Month = 0;    // 1 = January
    QString FundCode; // CurrentFundCode, trimmed; "30000" stands for all trust funds together
    StatementScope Scope = StatementScope::None;
    QString EconUnitName;                           // the unit list's text, for "Enterprise"
    bool InThousands = false;                       // "In thousands" ticked
    bool ComparativeBalanceSheet = false;           // cash flows by comparative balance sheets ticked
    bool TAccounts = false;                         // cash flows by the T-accounts approach ticked
    QString ComparativeMode = QStringLiteral("N");  // [SETTINGS] MERLOVAMODE

    bool valid() const { return Year > 0 && Month >= 1 && Month <= 12; }
    bool GeneralFund() const { return FundCode == QLatin1String("100"); }
    bool AllTrustFunds() const { return FundCode == QLatin1String("30000"); }
    bool December() const { return Month == 12; }
    // The General Fund as a whole: every unit above "00".
    bool Consolidated() const { return GeneralFund() && Scope == StatementScope::Consolidated; }

    QDate StatementMonth() const { return QDate(Year, Month, 1); }
    QDate StatementEnd() const { return StatementMonth().addMonths(1).addDays(-1); }
    QDate YearStart() const { return QDate(Year, 1, 1); }
    QDate PrevYearStart() const { return QDate(Year - 1, 1, 1); }
    // Mode "N": the same month a year back; any other mode: December of the year before.
    QDate ComparativeMonth() const {
        return ComparativeMode == QLatin1String("N") ? StatementMonth().addYears(-1) : QDate(Year - 1, 12, 1);
    }
    QDate ComparativeEnd() const { return ComparativeMonth().addMonths(1).addDays(-1); }
};

// An amount as the run's writers show it: unchanged, or with "In thousands" the nearest whole thousand
// (halves to the even neighbour: 2,500.00 gives 2 and 3,500.00 gives 4).
Currency ScaleForRun(const StatementRun& run, Currency amount);

} // namespace vantor::statements
