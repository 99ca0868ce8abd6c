// The voucher window's actions on whole vouchers: Save, Retrieve (and the drill-down entry of other windows),
// Approve and Next, the pending list, Delete, the number aids and the invoice and PO lists. Each handler
// reads the controls, calls the action in jev/ that does the work, and shows the result.
#include "jev/window/JEV.h"

#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "jev/JEVApprove.h"
#include "jev/JEVNumbering.h"
#include "jev/window/Invoices.h"
#include "jev/window/JEVDelete.h"
#include "jev/window/JEVPending.h"
#include "jev/window/JEVSaveAction.h"
#include "jev/window/POs.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <initializer_list>

namespace vantor {

namespace {

const QString kPending = QStringLiteral("PENDING");

// The date a date box shows; its lowest date stands for none.
QDate shownDate(const QDateEdit* edit) {
    // Inverse of showDate: a box at its minimum reads back as a null QDate, so "no date" survives
    // a round trip through the control.
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

// A date box cannot be empty, so an invalid date is shown as the box's minimum, which shownDate
// turns back into a null date.
void showDate(QDateEdit* edit, const QDate& date) {
    edit->setDate(date.isValid() ? date : edit->minimumDate());
}

// Boxes of an invoice or PO number with a list behind them get the information background.
void markListed(std::initializer_list<QWidget*> boxes, bool listed) {
    for (QWidget* box : boxes) {
        // Starts from the application's palette and not the box's own, so a call with listed false
        // takes off the background an earlier call put on.
        QPalette p = QApplication::palette(box);
        if (listed) p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        box->setPalette(p);
    }
}

} // namespace

// For work that follows the fund chosen on the browse page. recordContext differs only in the
// fund.
JEVActionContext TfrmJEV::actionContext() {
    return JEVActionContext{this, CurrentFundCode, CurrentUserID, ControlMode};
}

// For work on the voucher in hand: its own fund goes along, because the current fund can be
// switched while the voucher is still loaded.
JEVActionContext TfrmJEV::recordContext() {
    return JEVActionContext{this, Voucher.Fund.Code, CurrentUserID, ControlMode};
}

// ---- Save
// --------------------------------------------------------------------------------------------------

void TfrmJEV::ToolButton3Click() {
    if (!DataModule1) return;
    // The grid edit is finished and the boxes are read into Voucher first, since SaveJEV is handed
    // Voucher and would otherwise work on values older than those on screen.
    finishCellEdit();
    ReadHeader();
    const JEVSaveOutcome out = SaveJEV(DataModule1->IBDatabase1, Voucher, recordContext());
    if (out.Result == JEVSaveResult::Saved) {
        // The voucher on screen now equals the stored one, so it no longer counts as changed. The
        // search box takes its number, so Retrieve brings the same voucher back.
        RecordChanges.reset();
        sJEVNum->setText(Voucher.Header.JEVNum);
        showPage(tsGrid);
        ShowSaved();
        return;
    }
    ShowHeader(); // the number box as the user left it (trimmed)
    switch (out.Focus) {
    case JEVFocus::JEVNum:
        edtJEVNum->setFocus();
        break;
    case JEVFocus::EconUnit:
        cbEconUnit->setFocus();
        break;
    case JEVFocus::LineGrid:
        DBGrid2->setFocus();
        break;
    case JEVFocus::None:
        break;
    }
}

// ---- Retrieve
// ----------------------------------------------------------------------------------------------

JEVRetrieveResult TfrmJEV::retrieve(bool approvedOnly) {
    // Gives Failed without a data module or on a database error, Kept when the voucher being keyed
    // must stay, and otherwise what RetrieveJEV reports. The question about discarding comes
    // before anything is loaded, so a refusal leaves Voucher untouched.
    if (!DataModule1) return JEVRetrieveResult::Failed;
    if (!MayDiscardVoucher()) return JEVRetrieveResult::Kept;
    ui::ChangeTracker::Quiet quiet(RecordChanges); // loading a voucher is no change to it
    db::Database& db = DataModule1->IBDatabase1;
    if (Voucher.EconUnitNames.isEmpty()) {
        // Retrieved before the window was ever shown: the unit names come from its start-up.
        try {
            const JEVStartupData data = LoadJEVStartup(db, HeadingLine1);
            Headings = data.Headings;
            Voucher.EconUnitNames = data.EconUnitNames;
        } catch (const db::DbError& e) {
            ui::prompts().error(this, e.message());
            return JEVRetrieveResult::Failed;
        }
    }
    // Filled only while empty; adding the names on each retrieval would repeat them in the box.
    if (cbEconUnit->count() == 0) cbEconUnit->addItems(Voucher.EconUnitNames);
    // The current fund is passed here, not the voucher's: Voucher still holds the previous record,
    // and the number is looked for in the fund chosen now.
    const JEVRetrieveOutcome out = RetrieveJEV(db, Voucher, sJEVNum->text(), actionContext(), approvedOnly);
    if (out.Result == JEVRetrieveResult::Loaded) {
        showRetrieved(out.Info);
        RecordChanges.reset();
    } else if (out.Result == JEVRetrieveResult::Failed)
        showPage(tsGrid); // the half-loaded voucher was discarded
    return out.Result;
}

void TfrmJEV::showRetrieved(const JEVLoadInfo& info) {
    ShowHeader();
    // Trust funds have codes that start with "300". Without a name from the load, the caption
    // stays as it is.
    if (CurrentFundCode.startsWith(QStringLiteral("300"))) {
        if (info.TrustFundName) Label7->setText(QStringLiteral("TRUST FUND - ") + *info.TrustFundName);
    } else {
        setFundCaption();
    }
    Panel2->setVisible(info.SidePanel);

    // Outside control mode the Approve button is hidden. In control mode it is shown when approval
    // is enabled; when it is not, the button is only greyed and keeps whatever visibility it had.
    BitBtn5->setEnabled(info.ApproveEnabled);
    if (info.ControlMode != QStringLiteral("Y"))
        BitBtn5->hide();
    else if (info.ApproveEnabled)
        BitBtn5->show();
    BitBtn6->setEnabled(info.ApproveEnabled && CheckBox3->isChecked());
    // Next follows Approve's visibility. isHidden is asked because isVisible would also be false
    // while the record page itself is not showing, and that page comes up only at the end of this
    // method.
    BitBtn6->setVisible(!BitBtn5->isHidden());

    SpeedButton17->hide();
    showPage(tsRecord);
}

// The lookups, the pending list and the drill-down fill sJEVNum and click this button, so their
// vouchers pass through the same retrieval, not limited to approved ones.
void TfrmJEV::SpeedButton3Click() {
    retrieve(false);
}

// Enter looks among approved vouchers only. A number not on file opens the lookup with the same
// text; Kept and Failed do not, as the user has already decided or been told.
void TfrmJEV::sJEVNumEnter() {
    if (retrieve(true) == JEVRetrieveResult::NotOnFile) SpeedButton2Click();
}

void TfrmJEV::SpeedButton2Click() {
    // A text longer than the column can match no stored number, so it is refused before any query.
    if (sJEVNum->text().trimmed().size() > ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("JEVNUM"))) {
        ui::prompts().error(this, QStringLiteral("The JEV number you entered is not on file."));
        return;
    }
    const auto row = picker_(this, MatchingJEVLookup(CurrentFundCode, sJEVNum->text().trimmed()));
    if (!row) return;
    // Cleared before the click, because the pending paths leave "PENDING" here.
    JEVStatus.clear();
    sJEVNum->setText(row->value(QStringLiteral("JEVNUM")).trimmed());
    SpeedButton3->click();
}

// EnsureJEV comes first because the lines below use frmJEV unchecked. The return button is set
// last, after the retrieval, and whatever its result.
void DrillDownJEV(const QString& jevNum, DrillDownReturn ret, std::function<void()> onReturn) {
    if (!EnsureJEV().MayDiscardVoucher()) return; // the voucher being keyed stays
    frmJEV->PageControl1->setCurrentWidget(frmJEV->tsGrid);
    ShowJEV();
    frmJEV->sJEVNum->setText(jevNum.trimmed());
    frmJEV->SpeedButton3->click();
    frmJEV->SetReturnButton(ret, std::move(onReturn));
}

// ---- Approval and the pending list
// -------------------------------------------------------------------------

void TfrmJEV::BitBtn5Click() {
    if (!DataModule1) return;
    bool changedElsewhere = false;
    // A refusal leaves the record page as it is, unless the voucher was changed elsewhere; then it
    // is loaded again under the number it was loaded by, not the one in the box.
    if (!ApproveJEV(DataModule1->IBDatabase1, Voucher, recordContext(), &changedElsewhere)) {
        if (changedElsewhere) { // shown again as stored now, still pending
            JEVStatus = kPending;
            sJEVNum->setText(Voucher.LoadedJEVNum.trimmed());
            SpeedButton3->click();
        }
        return;
    }
    lblApprover->setText(Voucher.Header.Approver);
    showRecordFund();
    // The voucher is approved now, so the button must not offer it again.
    BitBtn5->setEnabled(false);
    showPage(tsGrid);
    if (CheckBox3->isChecked())
        BitBtn6Click();
    else
        ShowSaved();
}

void TfrmJEV::BitBtn6Click() {
    if (lbPending.isEmpty()) {
        showPage(tsGrid);
        return;
    }
    // The next number is sought from the one in edtJEVNum, so that box must still show the voucher
    // just handled. With no next one, nothing is loaded.
    const auto next = NextPendingJEV(lbPending, edtJEVNum->text());
    if (!next) return;
    JEVStatus = kPending;
    sJEVNum->setText(*next);
    SpeedButton3->click();
}

void TfrmJEV::Button1Click() {
    if (!DataModule1) return;
    // lbPending is handed over here and is the same list BitBtn6Click walks later. CheckBox4 gives
    // the order.
    const auto number = PickPendingJEV(this, DataModule1->IBDatabase1, CurrentFundCode, CurrentUserID,
                                       CheckBox4->isChecked(), lbPending, picker_);
    if (!number) return;
    JEVStatus = kPending;
    sJEVNum->setText(*number);
    SpeedButton3->click();
}

// ---- Delete
// ------------------------------------------------------------------------------------------------

void TfrmJEV::ToolButton5Click() {
    if (!DataModule1) return;
    finishCellEdit();
    ReadHeader(); // the lock is checked against the date shown as well
    // Any other result keeps the record page and its change marks, so the user can go on with the
    // voucher.
    if (DeleteJEV(DataModule1->IBDatabase1, Voucher, recordContext()) == JEVDeleteResult::Deleted) {
        RecordChanges.reset();
        showPage(tsGrid);
    }
}

// ---- Numbers
// -----------------------------------------------------------------------------------------------

void TfrmJEV::SpeedButton17Click() {
    if (!DataModule1) return;
    try {
        // Only the number box is filled; Voucher gets the number when ReadHeader runs. A date box
        // at its minimum passes a null date.
        edtJEVNum->setText(PreviewJEVNum(DataModule1->IBDatabase1, Voucher.LastUpdatedJEVNum,
                                         Voucher.Fund.Code, shownDate(dpJEVDate)));
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

void TfrmJEV::edtJEVNumCtrlN() {
    if (!DataModule1) return;
    try {
        edtJEVNum->setText(
            NextJEVNumFromLast(DataModule1->IBDatabase1, Voucher.Fund.Code, shownDate(dpJEVDate)));
        // Puts the cursor behind the number without selecting it, so further typing adds to it and
        // does not replace it.
        edtJEVNum->end(false);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

// ---- Invoice and PO lists
// ----------------------------------------------------------------------------------

void TfrmJEV::sBtnInvoicesClick() {
    QString number = Edit9->text();
    QDate date = shownDate(DPicker1);
    // Number and date go in from the boxes and are written back afterwards, with or without a
    // list; the result only decides the background.
    const bool listed = EditInvoiceList(this, Voucher, number, date);
    Edit9->setText(number);
    showDate(DPicker1, date);
    markListed({Edit9, DPicker1}, listed);
}

void TfrmJEV::SpeedButton1Click() {
    QString number = Edit7->text();
    QDate date = shownDate(DPicker2);
    const bool listed = EditPOList(this, Voucher, number, date);
    Edit7->setText(number);
    showDate(DPicker2, date);
    markListed({Edit7, DPicker2}, listed);
}

// The general journal's lists start from what they hold; the boxes only show their first entry.
void TfrmJEV::SpeedButton5Click() {
    QString number;
    QDate date;
    const bool listed = EditInvoiceList(this, Voucher, number, date);
    // Unlike sBtnInvoicesClick, the boxes are written only when there is a list; otherwise the
    // empty number and date above would wipe what was typed.
    if (listed) {
        edtInvNumGEN->setText(number);
        showDate(dpInvDateGEN, date);
    }
    markListed({edtInvNumGEN, dpInvDateGEN}, listed);
}

void TfrmJEV::SpeedButton6Click() {
    QString number;
    QDate date;
    // Same rule as for the invoices: without a list the typed PO number and date stay.
    const bool listed = EditPOList(this, Voucher, number, date);
    if (listed) {
        edtPONumGEN->setText(number);
        showDate(dpPODateGEN, date);
    }
    markListed({edtPONumGEN, dpPODateGEN}, listed);
}

// Sets the marks from the voucher's own lists, for both pairs of boxes at once, so marks of a
// previously shown voucher go as well.
void TfrmJEV::showListMarks() {
    const bool invoices = !Voucher.Invoices.isEmpty();
    const bool orders = !Voucher.PO.isEmpty();
    markListed({Edit9, DPicker1, edtInvNumGEN, dpInvDateGEN}, invoices);
    markListed({Edit7, DPicker2, edtPONumGEN, dpPODateGEN}, orders);
}

} // namespace vantor
