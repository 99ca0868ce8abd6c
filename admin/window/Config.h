#pragma once
// The configuration window: the installation-wide parameters kept in CONFIG, behind a page that asks for the
// lock password first. Every show starts again at the password page. Created on first use by the main
// window's "Configuration" item and shown without being modal.
#include "admin/ConfigParams.h"

#include "platform/ui/UnsavedChanges.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vantor::admin {

class TfrmConfig : public QWidget {
    Q_OBJECT
public:
    explicit TfrmConfig(QWidget* parent = nullptr);
    ~TfrmConfig() override;

    QToolButton* tbClose = nullptr;
    QToolButton* tbSave = nullptr; // enabled only while the parameters page shows
    QTabWidget* PageControl1 = nullptr;

    // The password page.
    QWidget* tsPassword = nullptr;
    QLineEdit* edtPassword = nullptr;
    QPushButton* btnOK = nullptr;

    // The parameters page.
    QWidget* tsRecord = nullptr;
    QLineEdit* edtAccountant = nullptr;
    QLineEdit* edtPosition = nullptr;
    std::array<QLineEdit*, 5> edtOffice{}; // edtOffice1 .. edtOffice5
    QLineEdit* edtCreditStart = nullptr;
    QLineEdit* edtCreditEnd = nullptr;
    QLineEdit* edtMSDAcct = nullptr;
    QLineEdit* edtCashLocal = nullptr;
    QLineEdit* edtUserID = nullptr;        // typed in upper case
    QCheckBox* chkControlMode = nullptr;   // right of "User ID", without caption
    QCheckBox* chkRestrictChart = nullptr; // "Restrict Chart to SYSDBA"
    QLineEdit* edtAdviceLastNumber = nullptr;
    QPushButton* btnSetAdvice = nullptr; // "Set", below "Advice LastNumber"

    void FormShow();
    void btnOKClick(); // OK on the password page
    void tbSaveClick();
    void tbCloseClick();
    void btnSetAdviceClick();

    // The user's changes to the parameters since they were read or saved.
    ui::ChangeTracker RecordChanges;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showPasswordPage();
    void showParametersPage();
    void putParameters(const ConfigParameters& p);
    // The parameters as the page shows them; nothing (after an error box) when the advice number is not one.
    std::optional<ConfigParameters> takeParameters();
};

inline TfrmConfig* frmConfig = nullptr;

} // namespace vantor::admin
