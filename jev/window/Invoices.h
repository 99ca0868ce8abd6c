#pragma once
// "Invoices": the invoice numbers and dates of the voucher (its list `Invoices`: InvNum, InvDate), opened
// from the check-disbursement and general-journal pages beside their invoice number and date.
#include "jev/window/NumberDateList.h"

namespace vantor {

class JEVRecord;

class TdlgInvoices : public TNumberDateListDialog {
    Q_OBJECT
public:
    explicit TdlgInvoices(QWidget* parent = nullptr);
    ~TdlgInvoices() override;
};

inline TdlgInvoices* dlgInvoices = nullptr;

// The page's invoice button: the typed invoice into the list, the dialog (dlgInvoices, or one of its own),
// the list's first invoice back into the boxes. Answers whether the boxes are highlighted.
bool EditInvoiceList(QWidget* parent, JEVRecord& record, QString& invoiceNum, QDate& invoiceDate);

} // namespace vantor
