#pragma once
// The disbursements report: every check disbursement (JEV type "CKD") and cash disbursement ("CSD") voucher
// of a fund dated within a span of days, with its DV number, check number, payee and the amount paid out of
// cash, and the total. A check's amount is the sum of its credits to cash in bank 10102010; a cash
// disbursement's the sum of its credits to 10101010, 10102010, 10101020 and 10305020. Amounts come from one
// grouped statement over the span, not one query per voucher.
//
//     data::MemTable t;
//     DefineDisbursements(t);
//     const Currency total = FillDisbursements(tr, {fund, from, to}, t);     // tr active
//     previewReport(LayoutDisbursements(t, {HeadingLine1, from, to, total}), title, parent);
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"
#include "platform/report/PageModel.h"

#include <QDate>

namespace vantor::db {
class Transaction;
}

namespace vantor::journals {

struct DisbursementsQuery {
    QString FundCode;
    QDate From; // both days included
    QDate To;
    // The span as a half-open range of the TIMESTAMP JEVDATE: [From, To + 1 day).
    QDate AfterDay() const { return To.addDays(1); }
};

// "03/01/2024 - 03/31/2024"
QString DisbursementsSpanText(const QDate& from, const QDate& to);

// The table T: JEVDate (date), JevNum, Particulars, DVNum, CheckNum, Payee (texts as wide as the voucher's
// columns), Amount (currency, empty when no cash line was found).
void DefineDisbursements(data::MemTable& t);

// The statements (parameters :FUND, :FIRSTDAY, :AFTERDAY): the vouchers by number; the amounts per voucher;
// the check sides (CHECKNUM, DVNUM, PAYEE); the cash sides (OFFICER). Each drives from JEVH_FUND_DATE and
// reaches the rest by voucher number.
struct DisbursementsStatements {
    QString Vouchers;
    QString Amounts;
    QString CheckSides;
    QString CashSides;
};
DisbursementsStatements DisbursementsSql();

// The span's vouchers into `t` (defined by DefineDisbursements), by number; returns the total of the
// amounts. A span whose From is after its To lists nothing. Runs on `tr` (active; the caller commits).
// Throws db::DbError.
Currency FillDisbursements(db::Transaction& tr, const DisbursementsQuery& query, data::MemTable& t);

struct DisbursementsHeading {
    QString Heading1; // HeadingLine1
    QDate From;
    QDate To;
    Currency Total;
};

// The print rptDisbursements: Legal landscape in the printer's fixed-pitch face; a title band (heading line,
// office, "DISBURSEMENTS REPORT", the span, the column heads between dashed rules), one line per row, and the
// summary "TOTAL" with the total. Printed even when the span lists nothing.
report::PageModel LayoutDisbursements(const data::MemTable& t, const DisbursementsHeading& heading);

} // namespace vantor::journals
