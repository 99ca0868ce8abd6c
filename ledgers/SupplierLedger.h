#pragma once
// The supplier ledger: a supplier's details from the PAYEE master and every disbursement voucher paid to it,
// of every fund and year: check disbursements whose payee is the supplier and cash disbursements whose
// officer is; each voucher's Debit is the sum of its credit lines. And its print ("rptLedger"), its clipboard
// text and its workbook ("Supplier Ledger").
//
//     const SupplierLedger l = LoadSupplierLedger(db, name);
//     FillSupplierLedgerTable(Ledger, l);
//     previewReport(LayoutSupplierLedger(Ledger, l.Details.Name), "Supplier Ledger", this);
#include "core/Clock.h"
#include "platform/db/Currency.h"
#include "platform/report/PageModel.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vantor::db {
class Database;
}
namespace vantor::data {
class MemTable;
}
namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::ledgers {

inline const QString kSupplierLedgerWorkbook = QStringLiteral("Supplier Ledger");

struct SupplierDetails {
    QString Name, Address, ContactNum, VATCode, TIN;
};

struct SupplierLedgerRow {
    QString JEVNum;
    QDate JEVDate;
    QString CheckNum; // check disbursements only
    QDate CheckDate;
    Currency Debit; // the voucher's credit lines summed
    QString DVNum, RCINum, Particulars, InvNum;
    QDate InvDate;
};

struct SupplierLedger {
    SupplierDetails Details;
    QList<SupplierLedgerRow> Rows; // by voucher date, then number
};

// Every PAYEE name, trimmed, by name.
QStringList LoadSupplierNames(db::Database& db);

// The ledger's one statement: the check vouchers whose payee and the cash vouchers whose officer is :NAME,
// one row per voucher with its credit lines summed; columns JEVNUM, JEVDATE, CHECKNUM, CHECKDATE, DEBIT,
// DVNUM, RCINUM, PARTICULARS, INVOICENUM, INVOICEDATE; by date and number. Side tables drive by the name's
// index.
QString SupplierLedgerSql();

// The supplier's details (empty but the name when PAYEE has no such row) and ledger, in one read-only
// transaction. Throws db::DbError.
SupplierLedger LoadSupplierLedger(db::Database& db, const QString& name);

// The "..." search: the distinct payees of check vouchers that contain `text` (case-insensitive), by payee.
QStringList SearchSupplierPayees(db::Database& db, const QString& text);

// The memory table Ledger: JEVNum, JEVDate, CheckNum, CheckDate, Debit, Credit, DVNum, RCINum, Particulars,
// InvNum, InvDate, PONum, PODate.
void DefineSupplierLedgerFields(data::MemTable& Ledger);
void FillSupplierLedgerTable(data::MemTable& Ledger, const SupplierLedger& ledger);

// The export's nine columns of every row, tab-separated, one line per row: JEVNum, JEVDate, CheckNum,
// CheckDate ("mm/dd/yyyy"), Debit, Credit ("%12.2n"), DVNum, RCINum, Particulars.
QString SupplierLedgerClipboardText(const data::MemTable& Ledger);
// The same nine columns from B1 of `sheet`, dates and amounts as values.
void WriteSupplierLedgerSheet(xlsx::Worksheet& sheet, const data::MemTable& Ledger);

// "rptLedger": Legal landscape; the supplier's name, "SUPPLIER LEDGER" and the column titles, one line per
// row, "TOTALS" with the sums of the printed rows.
report::PageModel LayoutSupplierLedger(const data::MemTable& Ledger, const QString& supplierName,
                                       const QDateTime& printed = Now());

} // namespace vantor::ledgers
