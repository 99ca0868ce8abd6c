#pragma once
// "POs": the purchase-order numbers and dates of the voucher (its list `PO`: Num, Date), opened from the
// check-disbursement and general-journal pages beside their PO number and date.
#include "jev/window/NumberDateList.h"

namespace vantor {

class JEVRecord;

class TdlgPOs : public TNumberDateListDialog {
    Q_OBJECT
public:
    explicit TdlgPOs(QWidget* parent = nullptr);
    ~TdlgPOs() override;
};

inline TdlgPOs* dlgPOs = nullptr;

// The page's PO button, as EditInvoiceList does for invoices.
bool EditPOList(QWidget* parent, JEVRecord& record, QString& poNum, QDate& poDate);

} // namespace vantor
