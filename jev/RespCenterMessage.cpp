/*
 * Tells the user that the responsibility center is missing and lets them go back to edit it or
 * override the requirement with a password. ShowRespCenterMessage runs the dialog and turns its
 * result into a bool, true only when the override went through.
 */
#include "jev/RespCenterMessage.h"

#include "admin/EditPassword.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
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
    btnEdit = new QPushButton(QStringLiteral("Edit"), this);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    // Enter picks Edit, so an override takes a deliberate choice.
    btnEdit->setDefault(true);
    btnOverride = new QPushButton(QStringLiteral("Override"), this);
    btnOverride->setObjectName(QStringLiteral("btnOverride"));
    connect(btnEdit, &QPushButton::clicked, this, &TdlgRespCenterMessage::btnEditClick);
    connect(btnOverride, &QPushButton::clicked, this, &TdlgRespCenterMessage::btnOverrideClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnOverride);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
}

// The shared pointer is cleared only when it points to this dialog; destroying one that
// ShowRespCenterMessage made for itself leaves it alone.
TdlgRespCenterMessage::~TdlgRespCenterMessage() {
    if (dlgRespCenterMessage == this) dlgRespCenterMessage = nullptr;
}

void TdlgRespCenterMessage::btnEditClick() {
    reject();
}

void TdlgRespCenterMessage::btnOverrideClick() {
    if (!admin::AskLockPassword(this, QStringLiteral("Override Password"))) return; // the message stays
    Ignore = true;
    accept();
}

// Uses the dialog in dlgRespCenterMessage if there is one, otherwise makes one that `own` deletes
// on return. Edit, Escape and closing the box all give false.
bool ShowRespCenterMessage(QWidget* parent) {
    std::unique_ptr<TdlgRespCenterMessage> own;
    TdlgRespCenterMessage* dialog = dlgRespCenterMessage;
    if (!dialog) {
        own = std::make_unique<TdlgRespCenterMessage>(parent);
        dialog = own.get();
    }
    return ui::prompts().exec(*dialog) == QDialog::Accepted;
}

} // namespace vantor
