/*
 * Asks the user what to do about a missing responsibility center and turns the answer into a yes
 * or no. ShowRespCenterMessage runs the dialog; Edit rejects it, while Override accepts it only
 * after the lock password. The override is reported twice, by the returned result and by the
 * Ignore flag left on the dialog object.
 */
#include "jev/window/RespCenterMessage.h"

#include "admin/window/EditPassword.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace vantor {

TdlgRespCenterMessage::TdlgRespCenterMessage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgRespCenterMessage"));
    setWindowTitle(QStringLiteral("Error"));

    Label1 = new QLabel(QStringLiteral("Responsibility Center is required."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    btnEdit = ui::namedButton(QStringLiteral("btnEdit"), QStringLiteral("Edit"), this);
    // Edit is the default button, so a plain Enter leads back to the lines and not to the
    // override.
    btnEdit->setDefault(true);
    btnOverride = ui::namedButton(QStringLiteral("btnOverride"), QStringLiteral("Override"), this);
    connect(btnEdit, &QPushButton::clicked, this, &TdlgRespCenterMessage::btnEditClick);
    connect(btnOverride, &QPushButton::clicked, this, &TdlgRespCenterMessage::btnOverrideClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(ui::buttonRow({btnEdit, btnOverride}));
}

TdlgRespCenterMessage::~TdlgRespCenterMessage() {
    if (dlgRespCenterMessage == this) dlgRespCenterMessage = nullptr;
}

void TdlgRespCenterMessage::btnEditClick() {
    reject();
}

void TdlgRespCenterMessage::btnOverrideClick() {
    if (!admin::AskLockPassword(this, QStringLiteral("Override Password"))) return; // the message stays
    // Set before accept() so the flag already holds when exec returns to the caller.
    Ignore = true;
    accept();
}

bool ShowRespCenterMessage(QWidget* parent) {
    std::unique_ptr<TdlgRespCenterMessage> own;
    TdlgRespCenterMessage& dialog = ui::sharedOrOwn(dlgRespCenterMessage, own, parent);
    // Closing the window by other means counts like Edit: the result is not Accepted, so the
    // answer is false.
    return ui::prompts().exec(dialog) == QDialog::Accepted;
}

} // namespace vantor
