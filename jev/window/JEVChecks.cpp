// The voucher window's checks: the several checks and payees of a check voucher (a click on the caption
// "Payee") and the check-data dialog for the saved check voucher shown ("Update Check").
#include "core/DataModule.h"
#include "jev/CheckData.h"
#include "jev/ErrorMessage.h"
#include "jev/window/CheckDataOpener.h"
#include "jev/window/JEV.h"
#include "jev/window/MultiChecks.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QDateEdit>
#include <QLineEdit>

namespace vantor {

void TfrmJEV::Label21Click() {
    std::unique_ptr<TfrmMulti> own;
    TfrmMulti& dialog = ui::sharedOrOwn(frmMulti, own, this);
    dialog.setList(&Voucher.Multi);
    ui::prompts().exec(dialog); // edits went straight into the voucher's list, whatever closed it
    dialog.setList(nullptr);
}

void TfrmJEV::btnUpdateJEVDataClick() {
    if (!DataModule1) return;
    const QString number = Voucher.LoadedJEVNum.trimmed();
    if (Voucher.JEVEditMode != QStringLiteral("UPDATE") || number.isEmpty()) {
        ui::prompts().information(this,
                                  QStringLiteral("Save the voucher first; then its check can be updated."));
        return;
    }
    db::Database& db = DataModule1->IBDatabase1;
    QDateTime before;
    try {
        before = StoredChangeTime(db, number);
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
        return;
    }
    ShowCheckDataDialog(this, number, CheckPreset{Edit5->text().trimmed(), DPicker4->date()});
    // The page shows what is stored now, so a later save of the voucher keeps it.
    try {
        const CheckDataOnFile stored = ReadCheckData(db, number);
        const QDateTime after = StoredChangeTime(db, number);
        if (!stored.Found || !stored.HasCheckRow || after == before) return;
        ui::ChangeTracker::Quiet quiet(RecordChanges);
        Edit5->setText(stored.CheckNum);
        if (stored.CheckDate.isValid()) DPicker4->setDate(stored.CheckDate);
        Voucher.Header.CKD.CheckNum = stored.CheckNum;
        Voucher.Header.CKD.CheckDate = stored.CheckDate;
        // This window's own change: the voucher it holds is the one stored, unless another workstation had
        // changed it before.
        if (before == Voucher.LoadedTranDate) Voucher.LoadedTranDate = after;
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
    }
}

} // namespace vantor
