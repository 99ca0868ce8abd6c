// The voucher window's account templates, under "Templates" on the record page: "Save" keeps the lines of
// the voucher shown as a new template (the voucher itself is not saved), "Retrieve" starts a new voucher
// from a template, and the button beside them opens the template maintenance dialog.
#include "core/DataModule.h"
#include "jev/AccountTemplates.h"
#include "jev/ErrorMessage.h"
#include "jev/window/JEV.h"
#include "jev/window/LookupTemplates.h"
#include "jev/window/TemplateMgmt.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vantor {

QWidget* TfrmJEV::buildTemplateButtons() {
    auto* box = new QGroupBox(QStringLiteral("Templates"));
    box->setObjectName(QStringLiteral("gbTemplates"));
    btnTemplateSave = ui::namedButton(QStringLiteral("btnTemplateSave"), QStringLiteral("Save"));
    btnTemplateRetrieve = ui::namedButton(QStringLiteral("btnTemplateRetrieve"), QStringLiteral("Retrieve"));
    SpeedButton24 = ui::namedButton(QStringLiteral("SpeedButton24"), QStringLiteral("..."));
    SpeedButton24->setFixedWidth(32);
    SpeedButton24->setToolTip(QStringLiteral("Templates"));
    for (QPushButton* b : {btnTemplateSave, btnTemplateRetrieve, SpeedButton24})
        b->setAutoDefault(false);
    connect(btnTemplateSave, &QPushButton::clicked, this, &TfrmJEV::btnTemplateSaveClick);
    connect(btnTemplateRetrieve, &QPushButton::clicked, this, &TfrmJEV::btnTemplateRetrieveClick);
    connect(SpeedButton24, &QPushButton::clicked, this, &TfrmJEV::SpeedButton24Click);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(btnTemplateSave);
    row->addWidget(btnTemplateRetrieve);
    row->addWidget(SpeedButton24);
    return box;
}

void TfrmJEV::btnTemplateSaveClick() {
    if (!DataModule1) return;
    finishCellEdit();
    const auto name =
        ui::prompts().input(this, QStringLiteral("Name of template"), QStringLiteral("Enter name"));
    if (!name) return;
    const QString trimmedName = name->trimmed();
    if (const QString refusal = TemplateNameRefusal(trimmedName); !refusal.isEmpty()) {
        ui::prompts().error(this, refusal);
        return;
    }
    ReadHeader();
    try {
        SaveAccountTemplate(
            DataModule1->IBDatabase1,
            {trimmedName, Voucher.Header.JEVType, Voucher.Header.Particulars, VoucherAcctCodes(Voucher)});
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
    }
}

void TfrmJEV::btnTemplateRetrieveClick() {
    if (!DataModule1) return;
    finishCellEdit();
    const auto number = PickAccountTemplate(this);
    if (!number) return;
    const QString gone = QStringLiteral("This template was deleted on another workstation.");
    try {
        // Picked from a list another workstation may have changed since: the voucher shown stays.
        if (!AccountTemplateExists(DataModule1->IBDatabase1, *number)) {
            ui::prompts().error(this, gone);
            return;
        }
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
        return;
    }

    // The new voucher keeps the date, the journal type, the unit and the signatures shown.
    ReadHeader();
    const JEVHeader kept = Voucher.Header;
    if (!StartNewJEV()) return;
    JEVHeader& h = Voucher.Header;
    h.JEVDate = kept.JEVDate;
    h.JEVType = kept.JEVType;
    h.EconUnitIndex = kept.EconUnitIndex;
    h.EconUnitName = kept.EconUnitName;
    h.PreparedBy = kept.PreparedBy;
    h.ApprovedBy = kept.ApprovedBy;
    h.PreparedPosition = kept.PreparedPosition;
    h.ApprovedPosition = kept.ApprovedPosition;

    TemplateLoad load;
    QString failure;
    try {
        load = LoadAccountTemplate(DataModule1->IBDatabase1, Voucher, *number, h.EconUnitName);
        if (!load.Found) failure = gone;
    } catch (const std::exception& e) {
        failure = ErrorMessage(e); // the lines read so far stay
    }
    ShowHeader();
    LoadEditLockDate(); // of the unit kept
    if (!failure.isEmpty()) ui::prompts().error(this, failure);
    edtJEVNum->setEnabled(true);
    edtJEVNum->setFocus();
    if (!load.MissingAccounts.isEmpty())
        ui::prompts().warning(this,
                              QStringLiteral("These accounts of the template are no longer in the chart of "
                                             "accounts and were left out: %1")
                                  .arg(load.MissingAccounts.join(QStringLiteral(", "))));
}

void TfrmJEV::SpeedButton24Click() {
    std::unique_ptr<TdlgTemplateMgmt> own;
    TdlgTemplateMgmt& dialog = ui::sharedOrOwn(dlgTemplateMgmt, own, this);
    ui::prompts().exec(dialog);
}

} // namespace vantor
