#pragma once
// The statement of comparison of budget and actual amounts. Its upper part sets the year's estimated
// revenues (original and final, from ANNUALREVENUE) beside the revenue accounts' balances on the template's
// fixed rows 14..39 (statements/StatementData.h, RevenueRowMap); its lower part lists, from row 42, each
// budget group, each responsibility centre under it, and for each of four expense classes the centre's
// appropriations (ANNUALBUDGET) against what its vouchers charged it (JEVCC, through the headers of the
// fund's vouchers of the year to the month's end).
//
//     const statements::ComparisonData d = statements::LoadComparison(snapshot, balances, run);
//     statements::FillComparison(wb.sheet("Statement of Comparison"), d, run, headings);
//
// Each part reads its budgets with one grouped query and the lower part its actual amounts with one more,
// whatever the number of centres and classes. The General Fund's budgets are kept per unit under "100" and
// the unit's code: the consolidated fund takes every unit above "00" (budgets and vouchers alike); all trust
// funds together ("30000") take every trust fund's rows. Budgets are read by their key, fund and year, so
// other years cost nothing. Amounts are written as numbers, scaled for
// "In thousands".
#include "platform/db/Currency.h"
#include "statements/StatementBalances.h"
#include "statements/StatementRun.h"
#include "statements/StatementSheets.h"

#include <QList>
#include <QString>
#include <vector>

namespace vantor::db {
class Transaction;
}
namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::statements {

// An expense class of the lower part: its caption (three leading blanks) and its account codes.
struct ExpenseClass {
    QString Caption;
    QString Low, High;
};
const QList<ExpenseClass>& ExpenseClasses();

struct ComparisonAmounts {
    Currency Original, Final, Actual;
    bool any() const { return !Original.isZero() || !Final.isZero() || !Actual.isZero(); }
};

struct ComparisonRevenueRow {
    int Row = 0;
    Currency Original, Final, Actual;
};

struct ComparisonCentre {
    QString Code, Name;
    std::vector<ComparisonAmounts> Classes; // one per expense class, in ExpenseClasses() order
};

struct ComparisonGroup {
    QString Code, Name;
    std::vector<ComparisonCentre> Centres;
};

struct ComparisonData {
    std::vector<ComparisonRevenueRow> Revenues; // the rows of the map that name accounts
    std::vector<ComparisonGroup> Groups;        // in group-code order, centres in centre-code order
};

// Reads both parts inside the caller's transaction. Throws db::DbError.
ComparisonData LoadComparison(db::Transaction& tr, const StatementBalances& b, const StatementRun& run);

void FillComparison(xlsx::Worksheet& sheet, const ComparisonData& d, const StatementRun& run,
                    const StatementHeadings& h);

// The three reads that grow with the book, each with its SQL and values in placeholder order, for plan checks
// and benchmarks: the revenue budgets, the centres' budgets and the centres' actual amounts.
struct ComparisonQuery {
    QString Name;
    QString Sql;
    QList<QVariant> Values;
};
std::vector<ComparisonQuery> ComparisonQueries(const StatementRun& run, const QString& econScopeCode);

} // namespace vantor::statements
