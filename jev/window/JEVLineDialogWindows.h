#pragma once
// The line dialogs of the voucher window as the program shows them: the subsidiaries and cost-centers pages
// of the line subsidiary dialog (frmJEVSubs), the responsibility-center dialog (dlgRespCenter) and the
// advance and payable picker (frmSelectFromAdvance). The voucher window starts with stand-ins that answer
// Cancel; InstallJEVLineDialogs() gives it these.
//
//     ShowJEV();
//     InstallJEVLineDialogs();   // once frmJEV exists; installing again changes nothing
#include "jev/JEVLineDialogs.h"

namespace vantor {

class JEVLineDialogWindows : public JEVLineDialogs {
public:
    // The header values the dialogs read and the advance number they set come from the voucher window's
    // controls when `parent` is the voucher window, else from the record's header.
    bool EditSubsidiaries(QWidget* parent, JEVRecord& record, const QString& econUnitName) override;
    bool EditCostCenters(QWidget* parent, JEVRecord& record, const QString& econUnitName) override;
    std::optional<RespCenterEntry> EditRespCenter(QWidget* parent, const RespCenterEntry& prefill) override;
    // The picker for a subsidiary without a level-2 code.
    std::optional<QString> PickAdvance(QWidget* parent, const QString& acctCode,
                                       const QString& subAcctCode) override;
};

// Gives frmJEV the line dialogs above, when it exists and does not have them yet.
void InstallJEVLineDialogs();

} // namespace vantor
