#pragma once
// "Consolidated": the balances of every part of the books side by side at the end of a month, from the
// openings of 1 January and the vouchers of the year to the month end (closing vouchers included): one
// debit/credit pair per General Fund unit (the proper, then each enterprise above "02"), then all funds
// together, the General Fund, the trust funds and the Special Education Fund. Balances sit on the account's
// normal side and may be negative. Nothing is written to the database; the workbook
// "templates/template conso.xlsx" is filled and saved as "reports/consolidated Mar 31 2024.xlsx".
//
//     const ConsolidatedTrialBalance tb = ComputeConsolidatedTB(db, 2024, 3);
//     ExportConsolidatedTB(window, db, 2024, 3);
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

class QWidget;

namespace vantor::db {
class Database;
}
namespace vantor::xlsx {
class Workbook;
}

namespace vantor::statements {

struct ConsolidatedUnit {
    QString Code; // "01", then the enterprises' codes
    QString Name; // "Proper", then the enterprises' names
};

// A debit/credit pair on the account's normal side.
struct BalancePair {
    Currency Debit, Credit;
    BalancePair& operator+=(const BalancePair& o) {
        Debit += o.Debit;
        Credit += o.Credit;
        return *this;
    }
};

struct ConsolidatedAccount {
    QString AcctCode, AcctName, DispCode, DC;
    std::vector<BalancePair> Units; // in the order of ConsolidatedTrialBalance::Units
    BalancePair GeneralFund, TrustFunds, SpecialEducationFund, AllFunds;
};

struct ConsolidatedTrialBalance {
    QDate MonthEnd;
    std::vector<ConsolidatedUnit> Units;
    std::vector<ConsolidatedAccount> Accounts; // every chart account, in code order
};

// Reads the units, the chart, the openings and the vouchers in one read-only transaction, one grouped query
// per source (the General Fund's grouped by unit). Throws db::DbError.
ConsolidatedTrialBalance ComputeConsolidatedTB(db::Database& db, int year, int month);

// The statements it runs, by name, for plan checks.
struct ConsolidatedStatement {
    QString name;
    QString sql;
};
std::vector<ConsolidatedStatement> ConsolidatedTBStatements();

// "consolidated Mar 31 2024.xls" (saved with ".xlsx").
QString ConsolidatedWorkbookName(const QDate& monthEnd);

// Writes the figures into an opened template's active sheet: A7 "As of March 31, 2024"; from column C one
// merged, centred row-7 pair per column pair with its heading in row 9; from row 11 one row per account
// (name, dashed code, each non-zero amount).
void FillConsolidatedWorkbook(xlsx::Workbook& book, const ConsolidatedTrialBalance& tb);

// The whole "Consolidated": computed, then written and handed to the desktop. Messages through
// platform/prompts; answers the saved file's path, empty when nothing was written.
QString ExportConsolidatedTB(QWidget* parent, db::Database& db, int year, int month);

} // namespace vantor::statements
