/*
 * Edits the invoice list of a voucher through a number-and-date dialog. The pair typed on the page
 * goes into the list first, the dialog then works on that same list, and the pair is read back
 * from it at the end.
 */
#include "jev/window/Invoices.h"

#include "jev/JEVRecord.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <memory>

namespace vantor {

namespace {
const QString kNum = QStringLiteral("InvNum");
const QString kDate = QStringLiteral("InvDate");
} // namespace

TdlgInvoices::TdlgInvoices(QWidget* parent)
    : TNumberDateListDialog(QStringLiteral("Invoices"), kNum, QStringLiteral("Invoice No"), kDate, parent) {
    setObjectName(QStringLiteral("dlgInvoices"));
}

TdlgInvoices::~TdlgInvoices() {
    if (dlgInvoices == this) dlgInvoices = nullptr;
}

bool EditInvoiceList(QWidget* parent, JEVRecord& record, QString& invoiceNum, QDate& invoiceDate) {
    PutFieldIntoList(record.Invoices, kNum, kDate, invoiceNum, invoiceDate);
    std::unique_ptr<TdlgInvoices> own;
    TdlgInvoices& dialog = ui::sharedOrOwn(dlgInvoices, own, parent);
    dialog.setList(&record.Invoices);
    ui::prompts().exec(dialog);
    // A shared dialog can outlive the record, so it must not keep a pointer to its list.
    dialog.setList(nullptr);
    return TakeFieldFromList(record.Invoices, kNum, kDate, invoiceNum, invoiceDate);
}

} // namespace vantor
