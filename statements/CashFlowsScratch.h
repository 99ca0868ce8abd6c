#pragma once
// The third builder of "Cash Flows", from scratch tables: the vouchers of the year to date (and of the whole
// year before) with a line on a cash account go into TMPX (TMPXPREV), their other accounts' debits and
// credits, closing entries left out, into TMPCF (TMPCFPREV). The template's rows 10 to 60 then take their
// amounts from the ranges in column J (inflow rows the credits, outflow rows the debits, the direction set by
// the labels in column C), and from row 64 every account of TMPCF is listed with how many inflow and outflow
// ranges cover it; an amount no range of its direction covers is filled red.
//
//     statements::BuildCashFlowsFromScratch(db, run, heading, fundCaption, lastGenerate, workbook);
//
// The scratch tables are global temporary tables: each connection sees only its own rows, so two
// workstations (or two connections of one) never mix their runs. The listing is computed before the
// statement rows, so the "INFLOW" and "OUTFLOW" markers show the listing's credit and debit totals. Coverage
// is counted per listed account from the ranges as intervals; a range is never expanded code by code.
#include "statements/CashFlowCommon.h"

class QWidget;

namespace vantor::db {
class Database;
}

namespace vantor::statements {

// The unit condition of the builder: the General Fund's scope ("Enterprise" with the unit list showing
// "CONSOLIDATED" takes every unit above "1"); other funds none.
UnitCondition ScratchUnit(const StatementRun& run, const QString& econScopeCode);

// Empties and refills TMPX, TMPXPREV, TMPCF and TMPCFPREV of the transaction's connection.
void FillCashFlowScratchTables(db::Transaction& tr, const StatementRun& run,
                               const CashFlowSettings& settings);
// Writes "Cash Flows" from the scratch tables of the connection.
void WriteCashFlowsFromScratch(db::Transaction& tr, const StatementRun& run, const CashFlowSettings& settings,
                               xlsx::Workbook& wb);

// Both, in one transaction of its own. `lastGenerate` gives the cut-off, unit and accountant the last
// Generate used; without one they are read from the database first. `settings.HeadingLine1` and
// `settings.FundCaption` are always taken from `base`. Throws on any failure (the transaction is rolled
// back).
void BuildCashFlowsFromScratch(db::Database& db, const StatementRun& run, const CashFlowSettings& base,
                               const CashFlowSettings* lastGenerate, xlsx::Workbook& wb);

// The window's hidden command: builds on the month's statements workbook (the one Generate saved, else a copy
// of the template) and saves it under reports. True when saved; any failure is one error box and no file is
// written.
bool RunCashFlowsFromScratch(QWidget* parent, db::Database& db, const StatementRun& run,
                             const CashFlowSettings& base, const CashFlowSettings* lastGenerate);

// The statements, for plan checks. The cash vouchers of one fund; placeholders in order: the fund, the first
// day, the day after the last, the unit's value (when it has one), the cut-off. The flows of the listed
// vouchers: the first day, the day after the last, the cut-off, the fund (none for all trust funds), the
// unit's value (when it has one) and the two closing patterns.
QString ScratchCashVouchersSql(const QString& table, const UnitCondition& unit);
QString ScratchFlowsSql(const QString& table, const QString& vouchers, bool allTrustFunds,
                        const UnitCondition& unit);

} // namespace vantor::statements
