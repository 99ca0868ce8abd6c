#pragma once
// The user window: the users of the Firebird server that holds the database. Its login page attaches to the
// server's security service with the typed credentials; its change page then changes a password, adds or
// deletes a user (UserAdminSession.h: SYSDBA anyone, others only their own password). Every show starts at
// the login page. A local database file has no server and so no users: the window says so and offers nothing.
// Created on first use by the main window's "User Admin" item and shown without being modal.
#include "admin/UserAdminSession.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vantor::admin {

class TfrmUserAdmin : public QWidget {
    Q_OBJECT
public:
    explicit TfrmUserAdmin(QWidget* parent = nullptr);
    ~TfrmUserAdmin() override;

    QTabWidget* PageControl1 = nullptr;

    // The login page.
    QWidget* tsLogin = nullptr;
    QLineEdit* edtUser = nullptr; // typed in upper case
    QLineEdit* edtPassword = nullptr;
    QPushButton* btnLogin = nullptr;
    QPushButton* btnClose = nullptr;
    // Shown instead of a login when the database is a local file: no server keeps its users.
    QLabel* lblLocalFile = nullptr;

    // The change page.
    QWidget* change = nullptr;
    QLineEdit* edtUsername = nullptr; // typed in upper case
    QLineEdit* edtNewPassword = nullptr;
    QLineEdit* edtConfirm = nullptr;
    QRadioButton* rbChangePassword = nullptr;
    QRadioButton* rbAdd = nullptr;
    QRadioButton* rbDelete = nullptr;
    QPushButton* btnPerform = nullptr;
    QPushButton* btnClose2 = nullptr;

    UserAdminSession Session;

    void FormShow();
    void btnLoginClick();
    void btnPerformClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLoginPage();
    void showChangePage();
    // The page after a changed password or a deleted user: SYSDBA stays unless it was his own account.
    void afterAccountChange(const QString& target);
    bool checkEntries(); // the user name and the two passwords
    void showFailure(const std::exception& e);

    bool localFile_ = false; // the connected database is a local file
};

inline TfrmUserAdmin* frmUserAdmin = nullptr;

// What the window says on a local database file.
QString UsersOfALocalFileText();

} // namespace vantor::admin
