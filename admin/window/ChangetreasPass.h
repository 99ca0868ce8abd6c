#pragma once
// Changes the lock password: the old one (or the installation's master lock password from the deployment
// settings), the new one twice. Created at start-up; the main window shows it modally from "Change Lock
// Password". The dialog closes only once the new password is stored.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vantor::admin {

class TdlgChangeTreasPass : public QDialog {
    Q_OBJECT
public:
    explicit TdlgChangeTreasPass(QWidget* parent = nullptr);
    ~TdlgChangeTreasPass() override;

    QLineEdit* edtOldPassword = nullptr; // "Old Password"
    QLineEdit* edtNewPassword = nullptr; // "New Password"
    QLineEdit* edtConfirm = nullptr;     // "Confirm"
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

inline TdlgChangeTreasPass* dlgChangeTreasPass = nullptr;

} // namespace vantor::admin
