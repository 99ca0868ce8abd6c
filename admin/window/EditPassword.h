#pragma once
// The lock-password prompt shown before a guarded action (deleting a voucher, an override, locking a period).
// Created at start-up and kept for the run. Callers use AskLockPassword:
//
//     if (!admin::AskLockPassword(this, QStringLiteral("Accountant's Password"))) return;
//
// OK closes the dialog only when the typed password matches the lock password (LockPassword.h); an empty
// entry never does. A wrong one gets "Invalid password." and the dialog stays open for another try. The check
// runs on the shared transaction (rolling back one still active), so ask before starting the guarded work.
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vantor::admin {

class TdlgEditPassword : public QDialog {
    Q_OBJECT
public:
    explicit TdlgEditPassword(QWidget* parent = nullptr);
    ~TdlgEditPassword() override;

    QLabel* Label1 = nullptr; // the prompt above the box
    QLineEdit* edtPassword = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

inline TdlgEditPassword* dlgEditPassword = nullptr;

// Shows the prompt modally with `prompt` as its label ("Lock Password", "Override Password", ...) and returns
// true only when it ended with OK, that is, with the right lock password. Uses dlgEditPassword, or a dialog
// of its own (over parent) when none was created.
bool AskLockPassword(QWidget* parent, const QString& prompt);
// The same, giving the lock password that was typed (for a key derived from it); nothing unless OK.
std::optional<QString> AskLockPasswordText(QWidget* parent, const QString& prompt);

} // namespace vantor::admin
