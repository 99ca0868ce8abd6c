#pragma once
// "Journals": the window of the four monthly journals (cash receipts, check disbursement, cash disbursement,
// general journal). The selection page picks the month, the fund and, for the General Fund, the economic
// unit; a journal button takes that selection once for its page (JournalSelection.h), so the page's grid,
// recapitulation and print keep to it whatever fund another window makes current meanwhile. The
// recapitulation page shows the journal summarised last (Recap.h) and prints it (RecapPrint.h).
//
// One instance, frmJournals, created on first use by the main window's "Journals" button; closing hides it.
#include "journals/CashDisbursementJournal.h"
#include "journals/CheckDisbursementJournal.h"
#include "journals/JournalColumns.h"
#include "journals/JournalSelection.h"
#include "journals/Recap.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace vantor {

namespace db {
class Database;
}
namespace data {
class TableModel;
}
namespace ui {
class MonthList;
class YearList;
} // namespace ui

class TfrmJournals : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmJournals(QWidget* parent = nullptr);
    explicit TfrmJournals(db::Database& database, QWidget* parent = nullptr);
    ~TfrmJournals() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Print"
    QToolButton* ToolButton4 = nullptr; // "Export", hidden
    QLabel* StatusPanel0 = nullptr;     // the fund title
    QLabel* StatusPanel1 = nullptr;

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsCOL = nullptr;
    QWidget* tsCKD = nullptr;
    QWidget* tsCSD = nullptr;
    QWidget* tsGJ = nullptr;
    QWidget* tsRecap = nullptr;

    // Selection page.
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QPushButton* Button11 = nullptr; // "General Fund"
    QPushButton* Button33 = nullptr; // "SEF"
    QPushButton* Button34 = nullptr; // "Trust Fund"
    QPushButton* Button15 = nullptr; // "SHF"
    QPushButton* Button10 = nullptr; // "Provident Fund", hidden
    QLabel* lblFundTitle = nullptr;
    QLabel* lblTrustCode = nullptr; // shown by "Trust Fund"
    QRadioButton* rbConsolidated = nullptr;
    QRadioButton* rbProper = nullptr;
    QRadioButton* rbEnterprise = nullptr;
    QComboBox* cbEconUnit = nullptr; // enterprise names, shown with "Enterprise"
    QPushButton* BitBtn10 = nullptr; // "Cash Receipts Journal"
    QPushButton* BitBtn11 = nullptr; // "Check Disbursement Journal"
    QPushButton* BitBtn12 = nullptr; // "Cash Disbursement Journal"
    QPushButton* BitBtn14 = nullptr; // "General Journal"

    // Journal pages: what the selection and the recapitulation touch; each journal's own issue fills them.
    QTableView* DBGrid2 = nullptr;        // cash receipts rows
    QPushButton* Button26 = nullptr;      // "Recap" of the cash receipts page
    QTableView* DBGrid4 = nullptr;        // check disbursement rows
    QComboBox* ComboBox1 = nullptr;       // check disbursement responsibility centre
    QTableView* DBGrid3 = nullptr;        // cash disbursement rows
    QComboBox* ComboBox2 = nullptr;       // cash disbursement responsibility centre
    QPushButton* Button19 = nullptr;      // "Wages"
    QPushButton* Button20 = nullptr;      // "Salaries"
    QPushButton* Button21 = nullptr;      // "Petty Cash"
    QPushButton* Button22 = nullptr;      // "Liquidation"
    QPushButton* SpeedButton11 = nullptr; // the four kinds' templates
    QPushButton* SpeedButton12 = nullptr;
    QPushButton* SpeedButton13 = nullptr;
    QPushButton* SpeedButton14 = nullptr;
    QTableView* DBGrid5 = nullptr; // general journal rows

    // Cash receipts page (JournalsCOLPage.cpp).
    QPushButton* Button5 = nullptr;      // "Retrieve": the workbook, filling the grid on its way
    QCheckBox* CheckBox4 = nullptr;      // "No Excel": the grid only
    QPushButton* Button1 = nullptr;      // the grid fill, hidden; clicked by Button5
    QCheckBox* CheckBox14 = nullptr;     // "Per Bank" (shown, not applied)
    QLineEdit* edtCOLBankCode = nullptr; // "Bank Subsidiary Code"
    QPushButton* SpeedButton1 = nullptr; // its picker
    QPushButton* Button6 = nullptr;      // "Edit Template", with the menu item "Convert"
    QAction* Convert1 = nullptr;
    QLineEdit* edtcollastline = nullptr;  // "Last row"
    QPushButton* SpeedButton23 = nullptr; // saves it
    QRadioButton* rbCOLOrderDate = nullptr;
    QRadioButton* rbCOLOrderNum = nullptr;
    // Check disbursement page (JournalsCKDPage.cpp).
    QPushButton* Button9 = nullptr;      // "Retrieve": the workbook, filling the grid on its way
    QCheckBox* CheckBox1 = nullptr;      // "No Excel": the grid only
    QPushButton* Button3 = nullptr;      // the grid fill, hidden; clicked by Button9
    QPushButton* Button25 = nullptr;     // "Recap"
    QCheckBox* cbBank = nullptr;         // "Per Bank"
    QLineEdit* edtBankSubCode = nullptr; // "Bank Subsidiary Code"
    QPushButton* SpeedButton2 = nullptr; // its picker
    QCheckBox* CheckBox7 = nullptr;      // "Select RCI"
    QLineEdit* sRCI = nullptr;
    QCheckBox* CheckBox6 = nullptr;       // "Select Resp Center" (ComboBox1)
    QCheckBox* CheckBox10 = nullptr;      // "Per Disbursement Type"
    QRadioButton* RadioButton1 = nullptr; // "PS"
    QRadioButton* RadioButton2 = nullptr; // "MOOE"
    QRadioButton* RadioButton3 = nullptr; // "CO"
    QRadioButton* RadioButton4 = nullptr; // "TF"
    QPushButton* Button13 = nullptr;      // "Edit Template", with the menu item "Convert"
    QAction* Convert2 = nullptr;
    QCheckBox* cbByDate = nullptr; // "Order By:" Date, JEV No., Check No.; at most one
    QCheckBox* cbByJEVNum = nullptr;
    QCheckBox* cbByCheckNum = nullptr;
    QCheckBox* CheckBox11 = nullptr; // "Merge Payee"
    QCheckBox* CheckBox13 = nullptr; // "Particulars"
    // The check disbursement columns of the last export; the grid fill uses them.
    journals::JournalColumns CKDColumns;
    // The page's filters and order as they stand.
    journals::CheckDisbursementFilters CKDFilters() const;

    // "Last row" of the other journal pages.
    QLineEdit* edtckdlastline = nullptr;
    QPushButton* SpeedButton24 = nullptr;
    QLineEdit* edtCSDLastline = nullptr;
    QPushButton* SpeedButton22 = nullptr;
    QLineEdit* edtGJlastline = nullptr;
    QPushButton* SpeedButton25 = nullptr;

    // Cash disbursement page (JournalsCSDPage.cpp).
    QPushButton* Button8 = nullptr;  // "Retrieve": the workbook, filling the grid on its way
    QCheckBox* CheckBox3 = nullptr;  // "No Excel": the grid only ("Retrieve" and "Wages")
    QPushButton* Button2 = nullptr;  // the grid fill for all kinds, hidden; clicked by Button8
    QPushButton* Button24 = nullptr; // "Recap"
    QCheckBox* CheckBox8 = nullptr;  // "Select SDO"
    QLineEdit* sSDO = nullptr;
    QCheckBox* CheckBox5 = nullptr;  // "JEV range"
    QLineEdit* Edit1 = nullptr;      // FROM
    QLineEdit* Edit2 = nullptr;      // TO
    QCheckBox* CheckBox9 = nullptr;  // "Select Resp Center" (ComboBox2)
    QCheckBox* CheckBox12 = nullptr; // "Per Disbursement Type"
    QRadioButton* cbCSDPS = nullptr;
    QRadioButton* cbCSDMOOE = nullptr;
    QRadioButton* cbCSDCO = nullptr;
    QRadioButton* cbCSDTF = nullptr;
    QButtonGroup* CSDTypeGroup = nullptr;
    QPushButton* Button12 = nullptr; // "Edit Template", with the menu item "Convert"
    QAction* cONVERT3 = nullptr;
    QRadioButton* rbCSDOrderDate = nullptr;
    QRadioButton* rbCSDOrderNum = nullptr;
    // General journal page (JournalsGJPage.cpp).
    QPushButton* btnGJRetrieve = nullptr; // "Retrieve": the workbook, filling the grid on its way
    QPushButton* btnGJFill = nullptr;     // the grid fill, hidden; clicked by btnGJRetrieve
    QCheckBox* cbGJNoExcel = nullptr;     // "No Excel": the grid only
    QPushButton* btnGJRecap = nullptr;    // "Recap"
    QPushButton* btnGJEditTemplate = nullptr;
    // One group: the orders "Date", "Number" and the filters "All" (chosen at start), "Liquidation",
    // "Adjustment", "To take up".
    QRadioButton* rbGJDate = nullptr;
    QRadioButton* rbGJNumber = nullptr;
    QRadioButton* rbGJAll = nullptr;
    QRadioButton* rbGJLiquidation = nullptr;
    QRadioButton* rbGJAdjustment = nullptr;
    QRadioButton* rbGJToTakeUp = nullptr;
    QButtonGroup* GJChoices = nullptr;

    // The cash receipts columns of the last export; the grid fill uses them.
    journals::JournalColumns COLColumns;
    // The cash disbursement columns of the last export (journal or wages); the grid fill uses them.
    journals::JournalColumns CSDColumns;

    // Recapitulation page.
    QLabel* lblRecapTitle = nullptr;
    QTableView* grdRecap = nullptr;     // RecapDisp
    QTableView* grdSubsRecap = nullptr; // SubsRecapDisp
    QLabel* lblTotalDebit = nullptr;
    QLabel* lblTotalCredit = nullptr;

    // The row tables of the journal grids (a voucher's continuation rows carry a blank JEVNUM).
    data::MemTable CashReceipts;
    data::MemTable CheckDisbursements;
    data::MemTable CashDisbursements;
    data::MemTable GeneralJournal;
    journals::RecapTables Recap;

    db::Transaction IBTransaction1;

    // Window state shared by the pages.
    QString JournalEconUnit = QStringLiteral("00");
    QString JournalBankAcctCode = QStringLiteral("10101010");
    QString CKDTemplateMode; // CONFIG CKDJCOUNT: "MULTI" keeps one template per bank sub-account
    bool CKDMultiTemplates() const { return CKDTemplateMode.trimmed().toUpper() == QLatin1String("MULTI"); }

    // The selection a journal button took for `page` (empty before the first).
    journals::JournalSelection PageSelection(QWidget* page) const { return pageSelection_.value(page); }
    // The selection as the selection page shows it now (economic unit not yet looked up).
    journals::JournalSelection CurrentChoices() const;
    journals::UnitChoice UnitChosen() const;

    // Handlers.
    void FormShow();
    void FormClose();
    void Button11Click();
    void Button33Click();
    void Button34Click();
    void Button15Click();
    void Button10Click();
    void rbConsolidatedClick();
    void rbProperClick();
    void rbEnterpriseClick();
    void cbEconUnitSelect();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn12Click();
    void BitBtn14Click();
    void Button26Click();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void DBGrid2DblClick();
    void DBGrid4DblClick();
    void DBGrid3DblClick();
    void DBGrid5DblClick();
    void PrintRecap();
    void Button5Click();
    void Button1Click();
    void SpeedButton1Click();
    void Button6Click();
    void Convert1Click();
    void SpeedButton23Click();
    void SpeedButton24Click();
    void SpeedButton22Click();
    void SpeedButton25Click();
    void tsCOLShow();
    void Button8Click();
    void Button2Click();
    void Button19Click();
    void Button24Click();
    void Button12Click();
    void cONVERT3Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void tsCSDShow();
    // The cash disbursement page's filters as it shows them.
    journals::CSDFilters CSDFiltersChosen() const;
    void btnGJRetrieveClick();
    void btnGJFillClick();
    void btnGJRecapClick();
    void btnGJEditTemplateClick();
    void tsCKDShow();
    void Button9Click();
    void Button3Click();
    void Button25Click();
    void Button13Click();
    void Convert2Click();
    void SpeedButton2Click();
    void cbByDateClick();
    void cbByJEVNumClick();
    void cbByCheckNumClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildSelectPage();
    QWidget* buildJournalPage(const QString& name, QTableView*& grid, const QString& gridName,
                              data::MemTable& rows);
    QWidget* buildRecapPage();
    void buildCOLPage();
    void buildCSDPage(QHBoxLayout* kinds);
    // The grid fill of the cash disbursement page for `kind` with CSDColumns; false after a shown error.
    bool fillCashDisbursements(const QString& kind);
    void openKindTemplate(const QString& letter);
    QString csdTemplateUnit(const journals::JournalSelection& s) const;
    void showRows(QTableView* grid, const data::MemTable& rows);
    void buildGJPage();
    void showGeneralJournal();
    void buildCKDPage();
    void showCheckDisbursements();
    void pickBankSubsidiary(QWidget* page, const QString& defaultBankAccount, QLineEdit* target);
    void convertTemplate(const QString& path, int codeRow, int headingRow, int prefixLength);
    void orderChosen(QCheckBox* box);
    void buildLastRowEditors();
    void showRecapTotals();
    void showCashReceipts();
    void saveLastRow(QLineEdit* edit, const QString& key, int codeRow, bool zeroMeans30 = false);
    void loadLastRow(QLineEdit* edit, const QString& key);
    QString templateUnit(const journals::JournalSelection& s) const;
    void pageShown(QWidget* page);
    void showFundTitle();
    void openJournal(QWidget* page);
    void drillDown(QTableView* grid);
    void writeSetting(const QString& key, const QString& value);
    // Roll back if active, start, run, commit; an error rolls back, is shown, and answers false.
    bool inTransaction(const std::function<void()>& work);

    QHash<QWidget*, journals::JournalSelection> pageSelection_;
    QWidget* returnPage_ = nullptr;
    bool fillSucceeded_ = false;
    QString ckdTemplatePath_; // the check disbursement template "Edit Template" opened last
    data::TableModel* recapModel_ = nullptr;
    data::TableModel* subsRecapModel_ = nullptr;
};

inline TfrmJournals* frmJournals = nullptr;

} // namespace vantor
