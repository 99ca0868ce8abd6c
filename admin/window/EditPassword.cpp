/*
 * Asks for the lock password in a dialog that closes with OK only when the password matches.
 * Callers use AskLockPassword for a yes or no, or AskLockPasswordText when they need the typed
 * text as well. Both run the same dialog, which is emptied at each show and again after each use.
 */
#include "admin/window/EditPassword.h"

#include "admin/LockPassword.h"
#include "core/DataModule.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace vantor::admin {

TdlgEditPassword::TdlgEditPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgEditPassword"));
    setWindowTitle(QStringLiteral("Enter Password"));

    Label1 = new QLabel(QStringLiteral("Lock Password"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setMinimumWidth(220);
    Label1->setBuddy(edtPassword);

    OKBtn = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = ui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this);
    connect(OKBtn, &QPushButton::clicked, this, &TdlgEditPassword::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(edtPassword);
    layout->addLayout(ui::buttonRow({OKBtn, CancelBtn}));
}

TdlgEditPassword::~TdlgEditPassword() {
    // Leaves the shared pointer alone when the dialog destroyed is a separate instance.
    if (dlgEditPassword == this) dlgEditPassword = nullptr;
}

void TdlgEditPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtPassword->clear();
    edtPassword->setFocus();
}

void TdlgEditPassword::OKBtnClick() {
    setResult(0); // stays open unless the password matches
    if (!SharedSQL.xIBTransaction1) return;
    try {
        if (LockPassword(*SharedSQL.xIBTransaction1).checkForPrompt(edtPassword->text())) {
            accept();
            return;
        }
        ui::prompts().error(this, QStringLiteral("Invalid password."));
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
    // Reached after a wrong password and after a database error alike; the selected text is
    // replaced by the next typing.
    edtPassword->selectAll();
    edtPassword->setFocus();
}

bool AskLockPassword(QWidget* parent, const QString& prompt) {
    // Tests for the presence of a value, not for its text, so an accepted empty text would still
    // count as yes.
    return AskLockPasswordText(parent, prompt).has_value();
}

std::optional<QString> AskLockPasswordText(QWidget* parent, const QString& prompt) {
    // Declared outside the call because dialog may refer to the object it holds, which must live
    // until the text has been read and cleared.
    std::unique_ptr<TdlgEditPassword> own;
    TdlgEditPassword& dialog = ui::sharedOrOwn(dlgEditPassword, own, parent);
    // Set on every call, since a shared dialog still carries the previous caller's prompt.
    dialog.Label1->setText(prompt);
    const bool ok = ui::prompts().exec(dialog) == QDialog::Accepted;
    // The text has to be copied out before the box is cleared.
    const QString typed = dialog.edtPassword->text();
    dialog.edtPassword->clear(); // the password stays in no widget
    if (!ok) return std::nullopt;
    return typed;
}

} // namespace vantor::admin
