#pragma once
// The groundwork of the old chart's cash-flow statements:
//
//   MarkCashFlowVouchers  marks each voucher of a fund dated from 1 January to the end of the chosen month,
//                         and in the same span a year earlier: JEVH.CASHFLOWJEV "Y" when the voucher has a
//                         line on a cash account (a code below "120"), empty otherwise;
//   SetupCashFlowSigns    gives every account of the chart its cash-flow sign (CHART.CASHFLOW): "+" below
//                         "120", "-" from "120" up to "560", "+" from "560" to "684", "-" above (codes
//                         compared as text, so "5601" is "+" and "99" is "-").
//
// Each runs in a transaction of its own: all of its changes are kept, or on any error none (the error
// propagates after the rollback).
#include <QString>

namespace vantor::db {
class Database;
}

namespace vantor::statements {

// Answers how many vouchers were marked "Y".
int MarkCashFlowVouchers(db::Database& db, int year, int month, const QString& fundCode);
void SetupCashFlowSigns(db::Database& db);

// The statement that marks a span's vouchers (parameters: fund, first day, the day after the last), for the
// plan checks.
QString MarkCashFlowSql();

} // namespace vantor::statements
