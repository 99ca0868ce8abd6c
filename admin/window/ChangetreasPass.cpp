/*
 * Shows three masked boxes and hands their texts to LockPassword::change on the shared
 * transaction. The outcome that comes back picks the message and the box to return to, and only
 * Done closes the dialog through OK. The same dialog object can be shown many times, so showEvent
 * empties the boxes each time.
 */
#include "admin/window/ChangetreasPass.h"

#include "admin/LockPassword.h"
#include "core/DataModule.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor::admin {
namespace {

QLineEdit* passwordBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMinimumWidth(200);
    return box;
}

} // namespace

TdlgChangeTreasPass::TdlgChangeTreasPass(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgChangeTreasPass"));
    setWindowTitle(QStringLiteral("Change Lock Password"));

    edtOldPassword = passwordBox(this, QStringLiteral("edtOldPassword"));
    edtNewPassword = passwordBox(this, QStringLiteral("edtNewPassword"));
    edtConfirm = passwordBox(this, QStringLiteral("edtConfirm"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Old Password"), edtOldPassword);
    form->addRow(QStringLiteral("New Password"), edtNewPassword);
    form->addRow(QStringLiteral("Confirm"), edtConfirm);

    OKBtn = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = ui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this);
    connect(OKBtn, &QPushButton::clicked, this, &TdlgChangeTreasPass::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::buttonRow({OKBtn, CancelBtn}));
}

TdlgChangeTreasPass::~TdlgChangeTreasPass() {
    // The shared pointer is cleared only when it names this very dialog; destroying another
    // instance must not detach the shared one.
    if (dlgChangeTreasPass == this) dlgChangeTreasPass = nullptr;
}

void TdlgChangeTreasPass::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Emptied at each show, so passwords left in the boxes by a cancelled or finished change do
    // not reappear.
    edtOldPassword->clear();
    edtNewPassword->clear();
    edtConfirm->clear();
    edtOldPassword->setFocus();
}

void TdlgChangeTreasPass::OKBtnClick() {
    setResult(0); // stays open until the new password is stored
    if (!SharedSQL.xIBTransaction1) return;
    LockPasswordChange outcome;
    try {
        outcome = LockPassword(*SharedSQL.xIBTransaction1)
                      .change(edtOldPassword->text(), edtNewPassword->text(), edtConfirm->text());
    } catch (const db::DbError& e) {
        // A database error leaves the dialog open with the typed texts, so OK can be pressed again
        // without retyping.
        ui::prompts().error(this, e.message());
        return;
    }
    // There is no default branch: an outcome added to LockPasswordChange without a case here would
    // leave the dialog open with no message.
    switch (outcome) {
    case LockPasswordChange::Done:
        ui::prompts().information(this, QStringLiteral("Done."));
        accept();
        return;
    case LockPasswordChange::InvalidOld:
        ui::prompts().error(this, QStringLiteral("Invalid old password."));
        edtOldPassword->setFocus();
        return;
    case LockPasswordChange::BlankNew:
        ui::prompts().error(this, QStringLiteral("New password cannot be blank."));
        edtNewPassword->setFocus();
        return;
    case LockPasswordChange::Mismatch:
        ui::prompts().error(this, QStringLiteral("New password and confirm password do not match."));
        edtNewPassword->setFocus();
        return;
    }
}

} // namespace vantor::admin
