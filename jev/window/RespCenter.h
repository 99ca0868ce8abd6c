#pragma once
// "Responsibility Center": one center of a voucher line with its obligation request number and amounts,
// opened by a double click in the line grid's center column. The caller fills the edits; the dialog starts
// in "ObR No."; OK takes the edit being typed in and closes with OK; Cancel closes without.
#include "jev/JEVLineDialogs.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace vantor {

namespace ui {
class CurrencyEdit;
}

class TdlgRespCenter : public QDialog {
    Q_OBJECT
public:
    explicit TdlgRespCenter(QWidget* parent = nullptr);
    ~TdlgRespCenter() override;

    QLineEdit* edtRespCenter = nullptr;    // "Resp Center"
    QLineEdit* edtObRNum = nullptr;        // "ObR No."
    ui::CurrencyEdit* edtDebit = nullptr;  // "Debit"
    ui::CurrencyEdit* edtCredit = nullptr; // "Credit"
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void setEntry(const RespCenterEntry& entry);
    RespCenterEntry entry() const;

    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

inline TdlgRespCenter* dlgRespCenter = nullptr;

// Shows the dialog (dlgRespCenter, or one of its own) filled with `prefill`; the entry on OK.
std::optional<RespCenterEntry> AskRespCenter(QWidget* parent, const RespCenterEntry& prefill);

} // namespace vantor
