/*
 * Passes the voucher's values to the line dialogs and brings back what an accepted dialog settled.
 * Both line-editing methods run through one helper and differ only in the page they open. The
 * subsidiary dialog and the advance picker are created on first use, kept in their globals and
 * used again by later calls.
 */
#include "jev/window/JEVLineDialogWindows.h"

#include "jev/JEVRecord.h"
#include "jev/window/JEV.h"
#include "jev/window/JEVSubs.h"
#include "jev/window/RespCenter.h"
#include "jev/window/SelectFromAdvance.h"

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>

namespace vantor {

namespace {

bool editLine(QWidget* parent, JEVRecord& record, const QString& econUnitName, JEVSubsPage page) {
    if (!frmJEVSubs) frmJEVSubs = new TfrmJEVSubs();
    // The cast gives null for a null parent as well as for any other widget, and both then use the
    // record's header.
    auto* window = qobject_cast<TfrmJEV*>(parent);
    JEVSubsVoucher voucher;
    voucher.FundCode = record.Fund.Code;
    voucher.EconUnitStr = econUnitName;
    voucher.JEVDate = window ? window->dpJEVDate->date() : record.Header.JEVDate;
    voucher.AdvanceJEVNum = window ? window->edtAdvanceJEVNum->text() : record.Header.AdvanceJEVNum;
    if (frmJEVSubs->Execute(page, record, voucher) != QDialog::Accepted) return false;
    // Reached only after acceptance. The number goes to the record and the edit box alike, because
    // the next call reads the box when there is a window.
    record.Header.AdvanceJEVNum = voucher.AdvanceJEVNum;
    if (window) window->edtAdvanceJEVNum->setText(voucher.AdvanceJEVNum);
    return true;
}

} // namespace

bool JEVLineDialogWindows::EditSubsidiaries(QWidget* parent, JEVRecord& record, const QString& econUnitName) {
    return editLine(parent, record, econUnitName, JEVSubsPage::Subsidiaries);
}

bool JEVLineDialogWindows::EditCostCenters(QWidget* parent, JEVRecord& record, const QString& econUnitName) {
    return editLine(parent, record, econUnitName, JEVSubsPage::CostCenters);
}

std::optional<RespCenterEntry> JEVLineDialogWindows::EditRespCenter(QWidget* parent,
                                                                    const RespCenterEntry& prefill) {
    return AskRespCenter(parent, prefill);
}

std::optional<QString> JEVLineDialogWindows::PickAdvance(QWidget*, const QString& acctCode,
                                                         const QString& subAcctCode) {
    if (!frmSelectFromAdvance) frmSelectFromAdvance = new TfrmSelectFromAdvance();
    if (frmSelectFromAdvance->Execute(acctCode, subAcctCode, QString()) != QDialog::Accepted)
        return std::nullopt;
    // An accepted pick returns a value even when JevNum is empty, so nullopt means only that the
    // dialog was not accepted.
    return frmSelectFromAdvance->JevNum;
}

void InstallJEVLineDialogs() {
    if (!frmJEV || dynamic_cast<JEVLineDialogWindows*>(&frmJEV->lineDialogs())) return;
    frmJEV->setLineDialogs(std::make_unique<JEVLineDialogWindows>());
}

} // namespace vantor
