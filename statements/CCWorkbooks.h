#pragma once
// The two workbooks of the responsibility-center balances, both filled from the template "costcenter.xls" of
// the current fund's folder and saved as "reports/<yyyy> <Month> costcenter.xlsx" (the two workbooks of one
// month share the name):
//   - the ledger workbook: a center's ledger as loaded (its rows as the account filter shows them), one row
//   per
//     voucher and one column per account of the ledger, from F9;
//   - the accumulated workbook: every center's net charges per account in a period, over every fund, one row
//     per account and one column per office from D9, with the account totals beyond the offices and a row of
//     formulas three rows under the last account.
//
//     ExportCenterLedgerWorkbook(this, "100", Trans, accounts, "1011  MAYOR'S OFFICE", period);
//     ExportAccumulatedWorkbook(this, db, "100", period);
#include "platform/db/Currency.h"
#include "statements/CenterLedger.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

namespace vantor::db {
class Database;
}
namespace vantor::data {
class MemTable;
}
namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::statements {

inline const QString kCostCenterTemplate = QStringLiteral("costcenter.xls");
inline const QString kNoCenterCharges = QStringLiteral("No responsibility center charges in the period.");

// "2024 March costcenter.xls" (saved with ".xlsx").
QString CostCenterOutputName(const CenterPeriod& period);

// A3 the center ("1011  MAYOR'S OFFICE"), A4 the period's heading, row 9 the accounts from F, then one row
// per voucher of the visible rows of `Trans` (in their order; consecutive lines of one number are one
// voucher): B the date ("mm/dd/yy"), C the number, D the payee, E the particulars, and in each account's
// column the voucher's lines on it summed, debit less credit.
void WriteCenterLedgerSheet(xlsx::Worksheet& sheet, const data::MemTable& Trans, const QStringList& accounts,
                            const QString& centerLabel, const CenterPeriod& period);

// Every center's JEVCC rows of a period, over every fund, netted per office and account.
struct AccumulatedCharges {
    QStringList Offices; // the center codes met, sorted
    struct Account {
        QString Code;
        QString Name;                     // from CHART
        bool Named = false;               // the chart has the code
        QMap<QString, Currency> ByOffice; // debit less credit of the offices that have rows
        Currency Total;
    };
    QList<Account> Accounts; // by code
    bool isEmpty() const { return Accounts.isEmpty(); }
};

// One fund's center rows of a period: center, account, debit, credit (run per fund code for every fund).
QString AccumulatedChargesSql();
// Throws db::DbError.
AccumulatedCharges LoadAccumulatedCharges(db::Database& db, const CenterPeriod& period);

// A4 the period's heading; row 9 the offices from D; from row 11 one row per account: B its name (only when
// the chart has it), C its code, each office's amount in the office's column, the total in the column after
// the gap that follows the offices; then three rows under the last account the column sums of rows 10 to the
// last account and, in the total column, the sum of the office sums.
void WriteAccumulatedSheet(xlsx::Worksheet& sheet, const AccumulatedCharges& charges,
                           const CenterPeriod& period);

// The workbooks through SpreadsheetApp: a fund code that names no template folder, a missing template or an
// output that cannot be written is a message and no file. True when the workbook was saved.
bool ExportCenterLedgerWorkbook(QWidget* parent, const QString& fundCode, const data::MemTable& Trans,
                                const QStringList& accounts, const QString& centerLabel,
                                const CenterPeriod& period);
// Reads the charges first: a period without any is the message kNoCenterCharges and no file. Throws
// db::DbError from the read.
bool ExportAccumulatedWorkbook(QWidget* parent, db::Database& db, const QString& fundCode,
                               const CenterPeriod& period);

} // namespace vantor::statements
