#pragma once
// The chart-of-accounts window: the account list that all funds share (read once per run), the record page
// of one account with its subsidiaries in the current fund (and, in the General Fund, the enterprise chosen
// on the accounts page), and the level-2 subsidiaries under a subsidiary. The fund buttons change the
// program-wide fund. One instance, created on first use by ShowChartAcct() and shown modelessly.
//
// The database work is ChartAcctLogic's; the handlers here read the controls, call it and show the outcome.
#include "masters/ChartAcctTypes.h"
#include "platform/data/MemTable.h"
#include "platform/ui/UnsavedChanges.h"

#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;

namespace vantor::data {
class TableModel;
}

namespace vantor::masters {

class TfrmChartAcct : public QWidget {
    Q_OBJECT
public:
    explicit TfrmChartAcct(QWidget* parent = nullptr);
    ~TfrmChartAcct() override;

    // Memory tables behind the grids.
    data::MemTable Accts; // AcctCode, AcctName, Control, Trial, DC
    data::MemTable Subs;  // SubAcctCode, AcctName, Control
    data::MemTable Sub2;  // Code, Name

    // Tool bar.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* tbClose = nullptr;
    QToolButton* tbSave = nullptr;
    QToolButton* tbBack = nullptr;
    QToolButton* tbAdd = nullptr;
    QToolButton* tbDelete = nullptr; // built hidden

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;   // "Accounts"
    QWidget* tsRecord = nullptr; // "Subsidiary"

    // Accounts page.
    QPushButton* btnGeneralFund = nullptr;
    QPushButton* btnSEF = nullptr;
    QPushButton* btnTrustFund = nullptr;
    QPushButton* btnSHF = nullptr;
    QPushButton* btnProvidentFund = nullptr; // built hidden
    QLabel* lblFund = nullptr;
    QLabel* lblTrustCode = nullptr;
    QLabel* lblEnterprise = nullptr;
    QComboBox* cbEconUnit = nullptr;
    QLineEdit* Edit1 = nullptr; // search: eight digits, a three-digit old code or a name
    QPushButton* btnOldAcctCode = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* Label3 = nullptr;   // the type-ahead text
    QLabel* Image1 = nullptr;   // bottom right: carries ToolsMenu
    QMenu* ToolsMenu = nullptr; // the chart tools add their commands here; empty, it does not show

    // Record page.
    QLineEdit* edtAcctCode = nullptr;
    QLineEdit* edtAcctName = nullptr;
    QLineEdit* edtClass = nullptr;
    QCheckBox* cbRCRequired = nullptr;
    QRadioButton* rbDebit = nullptr;
    QRadioButton* rbCredit = nullptr;
    QCheckBox* cbTrial = nullptr; // "Show in Trial Balance even if zero": written at once
    QLabel* lblFundCode = nullptr;
    QLineEdit* edtSearch = nullptr; // moves the subsidiary grid to a name
    QTableView* DBGrid2 = nullptr;  // subsidiaries
    QMenu* SubsMenu = nullptr;
    QAction* actSubsCopy = nullptr;
    QAction* actSubsPaste = nullptr;
    QAction* actChangeSubAcctCode = nullptr; // shown once ChangeSubAcctCodeHandler is set
    QGroupBox* pnlLevel2 = nullptr;          // "Level 2 Subsidiary"
    QLabel* lblLevel2Sub = nullptr;          // the subsidiary the rows belong to
    QTableView* DBGrid3 = nullptr;
    QMenu* Sub2Menu = nullptr;
    QAction* actSub2Copy = nullptr;
    QAction* actSub2Paste = nullptr;
    QPushButton* btnLevel2Save = nullptr;
    QPushButton* btnLevel2Cancel = nullptr;

    // The chart tools hook in here: the subsidiary pop-up's "Change Sub Account Code" and the subsidiary
    // grid's third column (bank data). Unset, the menu item stays hidden and the column does nothing.
    std::function<void()> ChangeSubAcctCodeHandler;
    std::function<void()> BankDataHandler;

    // "ADD" or "UPDATE": what Save does.
    QString EditMode() const { return editMode_; }
    QString TypeAheadText() const { return typeAhead_; }
    // The fund (and enterprise) the record page reads and writes, fixed when the account was opened or
    // "Add" pressed.
    const FundScope& RecordScope() const { return recordScope_; }
    // The subsidiary whose level-2 rows the panel shows.
    QString Level2SubAcctCode() const { return level2SubCode_; }
    bool ChartLoaded() const { return loaded_; }

    // Handlers.
    void FormShow();
    void GeneralFundClick();
    void SEFClick();
    void TrustFundClick();
    void SHFClick();
    void ProvidentFundClick();
    void cbEconUnitChange(int index);
    void Edit1Enter();
    void OldAcctCodeClick();
    void DBGrid1DblClick();
    void LoadAccountRecord();
    void CloseClick();
    void SaveClick();
    void BackClick();
    void AddClick();
    void DeleteClick();
    void InsertAccount();
    void UpdateAccount();
    void TrialClick();
    void SubsCopyClick();
    void SubsPasteClick();
    void edtSearchEnter();
    void DBGrid2DblClick(int column);
    void Sub2CopyClick();
    void Sub2PasteClick();
    void Level2SaveClick();
    void Level2CancelClick();

    // The user's changes to the account on the record page since it was opened.
    ui::ChangeTracker RecordChanges;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolBar();
    QWidget* buildAccountsPage();
    QWidget* buildRecordPage();
    QGroupBox* buildLevel2Panel();
    void defineTables();

    void showAccountsPage();
    void showRecordPage();
    void showFundLabel();
    // The enterprise chosen on the accounts page ("00" when none).
    QString econUnitCode() const;
    bool captureScope(); // the current fund as the record page's scope; false (and a message) when invalid
    bool DBGrid1KeyDown(QKeyEvent& key);
    bool selectAccount(const QString& code);
    void runLookup(bool byOldCode);
    QList<SubsidiaryRow> gridSubsidiaries();
    QList<Level2Row> gridLevel2();
    AccountRecord typedAccount() const;

    QString editMode_ = QStringLiteral("UPDATE");
    std::optional<AccountDetails> openedAccount_; // the account as read when opened, for its save or delete
    QString typeAhead_;
    FundScope recordScope_;
    bool recordUnitChosen_ = false; // an enterprise was chosen when the record page was opened
    QString level2SubCode_;
    QList<Level2Row> openedLevel2_; // the level-2 rows as read when the panel opened
    bool loaded_ = false;

    data::TableModel* acctsModel_ = nullptr;
    data::TableModel* subsModel_ = nullptr;
    data::TableModel* sub2Model_ = nullptr;
};

inline TfrmChartAcct* frmChartAcct = nullptr;

// Creates the window on first use (a window of its own, freed with `owner` when one is given), then shows it
// modelessly and brings it to the front.
void ShowChartAcct(QWidget* owner = nullptr);

} // namespace vantor::masters
