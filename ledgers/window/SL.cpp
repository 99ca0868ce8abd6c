/*
 * Runs the ledger window's shell: it assembles the pages, moves between them, restores and saves
 * the user's choices, and records what a load should use. Page changes pass through pageChanged,
 * which sets the tool buttons, starts the loads some pages need and then emits pageShown. On show,
 * FormShow reads the program settings first and then, if connected, fills the chart and unit list
 * in one read transaction. takeChoices copies the controls and the current fund into state_, while
 * separate copies of that state remember what the rows already on screen were loaded for.
 */
#include "ledgers/window/SL.h"

#include "core/DataModule.h"
#include "core/EconUnits.h"
#include "core/Funds.h"
#include "core/SharedRoutines.h"
#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "ledgers/window/BeginningBalancePage.h"
#include "ledgers/window/LedgerWindowExports.h"
#include "ledgers/window/LedgerWindowPrints.h"
#include "ledgers/window/OldBeginning.h"
#include "platform/data/TableModel.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::ledgers {

namespace {
const QString kSave = QStringLiteral("Save");
const QString kSwitches = QStringLiteral("Switches");
} // namespace

// DataModule1 must exist before this constructor is used, as its connection is taken here.
TfrmSL::TfrmSL(QWidget* parent) : TfrmSL(DataModule1->IBDatabase1, parent) {}

// The transaction is read-only, so work run through inTransaction can't write to the database.
TfrmSL::TfrmSL(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database, db::Transaction::Mode::ReadOnly) {
    setObjectName(QStringLiteral("frmSL"));
    setWindowTitle(QStringLiteral("Ledgers"));
    resize(1000, 660);

    defineTables();
    buildToolBar();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsGrid = buildAccountsPage();
    tsRecord = buildRecordPage();
    tsSL = buildSubsidiaryLedgerPage();
    tsGLSub = buildJournalLedgerPage();
    tsSLType = buildJournalTypePage();
    tsSubsSummary = new QWidget;
    tsSubsSummary->setObjectName(QStringLiteral("tsSubsSummary"));
    tsBegBal = new QWidget;
    tsBegBal->setObjectName(QStringLiteral("tsBegBal"));
    InstallOldBeginningMenu(tsBegBal);
    // tsGrid goes first and so becomes the current page as soon as it is added. The names serve as
    // tab titles but stay unseen, as the tab bar is hidden below.
    for (QWidget* page : {tsGrid, tsRecord, tsSL, tsGLSub, tsSLType, tsSubsSummary, tsBegBal})
        PageControl1->addTab(page, page->objectName());
    PageControl1->tabBar()->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);

    connectHandlers();
    // Connected only after the pages are added, because adding the first tab already emits
    // currentChanged, and pageChanged touches controls on several pages.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmSL::pageChanged);
    PageControl1->setCurrentWidget(tsGrid);
    // Called directly because tsGrid is already current, so setCurrentWidget emits no signal and
    // the buttons would keep their initial state.
    pageChanged(PageControl1->currentIndex());

    // The caption shows the fund the next load uses, whichever window made it current.
    connect(&FundEvents::instance(), &FundEvents::currentFundChanged, this, [this] {
        showFundCaption();
        showUnitControls();
    });

    // The other ledger features connect their controls here, one line each.
    AttachBeginningBalances(*this);
    ConnectLedgerPrints(*this);
    ConnectLedgerExports(*this);
}

TfrmSL& EnsureSL() {
    // The destructor resets frmSL, so a call after the window was deleted builds a new one instead
    // of returning a dead pointer.
    if (!frmSL) frmSL = new TfrmSL;
    return *frmSL;
}

TfrmSL::~TfrmSL() {
    if (frmSL == this) frmSL = nullptr;
}

void TfrmSL::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window.
    // Running FormShow for them would put the year and month back to the saved ones and lose the
    // user's current selection.
    if (!event->spontaneous()) FormShow();
}

void TfrmSL::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

bool TfrmSL::inTransaction(const std::function<void()>& work) {
    return RunInTransaction(this, IBTransaction1, work);
}

void TfrmSL::writeSetting(const QString& section, const QString& key, const QString& value) {
    WriteProgramSetting(this, section, key, value);
}

// ---- Pages
// ---------------------------------------------------------------------------------------------------

void TfrmSL::showPage(QWidget* page) {
    if (PageControl1->currentWidget() == page)
        pageChanged(PageControl1->currentIndex()); // shown again: its show handler runs again
    else
        PageControl1->setCurrentWidget(page);
}

// The index is ignored and the current page read instead, so showPage can call this for a page
// that is already open. Print and Export keep their previous state unless a branch sets them:
// going from tsRecord to tsSL leaves ToolButton3 as it was. pageShown comes last, so its listeners
// see the page after its own handling and can override the buttons.
void TfrmSL::pageChanged(int) {
    QWidget* page = PageControl1->currentWidget();
    if (page == tsGrid) {
        ToolButton2->setEnabled(false);
        ToolButton3->setEnabled(false);
        ToolButton4->setEnabled(false);
        DBGrid1->setFocus();
    } else {
        ToolButton2->setEnabled(true);
    }
    if (page == tsRecord) {
        edtStartLine->clear();
        ToolButton3->setEnabled(true);
        // Export follows the inner tab here: it is enabled only while TabSheet1 is in front.
        ToolButton4->setEnabled(PageControl2->currentWidget() == TabSheet1);
    }
    if (page == tsSLType) tsSLTypeShow();
    if (page == tsGLSub) LoadJournalLedger();
    if (page == tsSL) {
        edtSLStartLine->clear();
        ToolButton4->setEnabled(true);
    }
    emit pageShown(page);
}

void TfrmSL::ToolButton2Click() {
    QWidget* page = PageControl1->currentWidget();
    if (page == tsRecord || page == tsBegBal)
        showPage(tsGrid);
    else if (page == tsSL || page == tsGLSub || page == tsSubsSummary)
        showPage(tsRecord);
    else if (page == tsSLType) {
        // S also feeds the subsidiary ledger page, which would show only one journal's rows if the
        // filter stayed on.
        S.clearFilter();
        // Qt doesn't delete the old selection model when a view's model is replaced. It must be
        // fetched before setModel(nullptr), after which the view no longer returns it.
        QItemSelectionModel* selection = DBGrid8->selectionModel(); // with its link to S's cursor
        DBGrid8->setModel(nullptr);
        delete selection;
        showPage(tsSL);
    }
}

// ---- Show and close
// ------------------------------------------------------------------------------------------

void TfrmSL::showFundCaption() {
    // The first three characters are the fund and the rest is the trust code: "30012" gives "300"
    // here and "12" in Label40. A fund outside the four cases leaves the caption text unchanged.
    const QString fund = CurrentFundCode.left(3);
    if (fund == QLatin1String("100"))
        Label39->setText(QStringLiteral("GENERAL FUND"));
    else if (fund == QLatin1String("300"))
        Label39->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    else if (fund == QLatin1String("200"))
        Label39->setText(QStringLiteral("SPECIAL EDUCATION FUND"));
    else if (fund == QLatin1String("400"))
        Label39->setText(CurrentFundName.isEmpty() ? QStringLiteral("SPECIAL HEALTH FUND") : CurrentFundName);
    Label40->setVisible(fund == QLatin1String("300"));
    Label40->setText(CurrentFundCode.mid(3));
}

void TfrmSL::showUnitControls() {
    // Compares the whole trimmed code, not just its first three characters as the caption does.
    const bool generalFund = CurrentFundCode.trimmed() == QLatin1String("100");
    for (QWidget* w : std::initializer_list<QWidget*>{rbProper, rbEnterprise, rbConsolidated})
        w->setVisible(generalFund);
    cbEconUnit->setVisible(generalFund && rbEnterprise->isChecked());
}

void TfrmSL::FormShow() {
    showFundCaption();
    showUnitControls();
    const ini::IniFile ini = ini::IniFile::program();
    // A missing setting counts as 1 here, so the button shows by default; for ResetBtn below the
    // default is 0, so that one stays hidden.
    Button1->setVisible(ini.readInteger(kSwitches, QStringLiteral("SetBegBalSw"), 1) == 1);
    Button14->setVisible(ini.readInteger(kSwitches, QStringLiteral("ResetBtn"), 0) == 1);
    ListBox11->loadStartYear();
    // The saved value is a position in the list, not a year, so the list is loaded first.
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("SLYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("SLMM"), 0));

    // Without a connection the captions and saved period are still restored; only the database
    // part is skipped.
    if (!IBTransaction1.database().connected()) return;
    const bool ok = inTransaction([&] {
        db::Database& db = IBTransaction1.database();
        db::Query q(db, IBTransaction1);
        // Replaces the caption set by showFundCaption with the name on file. If no row matches,
        // the earlier caption stays.
        if (CurrentFundCode.startsWith(QLatin1String("300"))) {
            q.setSql(QStringLiteral("SELECT NAME FROM TRUSTFUNDLIST WHERE CODE = :CODE"));
            q.bind(QStringLiteral("CODE"), CurrentFundCode.mid(3).trimmed());
            q.open();
            if (!q.eof()) Label39->setText(QStringLiteral("TRUST FUND - ") + q.field(0).asString().trimmed());
            q.close();
        }
        // Skipped once the chart is loaded, so showing the window again keeps the current account
        // row.
        if (Accts.isEmpty()) loadAccounts(q);
        cbEconUnit->clear();
        q.setSql(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.field(0).asString().trimmed();
            // The unit's code travels as item data, which takeChoices reads back; the visible text
            // is only the name.
            if (IsEnterpriseUnit(code)) cbEconUnit->addItem(q.field(1).asString().trimmed().toUpper(), code);
        }
        q.close();
        if (CurrentFundCode.trimmed() == QLatin1String("100")) {
            const int unit = ini.readInteger(kSave, QStringLiteral("EconUnit"), 0);
            // The saved index may no longer fit the list just read. With 3 units, a saved 5
            // becomes -1, nothing is selected and takeChoices gets an empty EnterpriseCode.
            cbEconUnit->setCurrentIndex(unit >= 0 && unit < cbEconUnit->count() ? unit : -1);
            const QString choice = ini.readString(kSave, QStringLiteral("ENTERPRISE"));
            if (choice == QLatin1String("PROPER")) rbProper->setChecked(true);
            if (choice == QLatin1String("ENTERPRISE")) rbEnterprise->setChecked(true);
            // Repeated here because showUnitControls ran before the saved choice was restored.
            cbEconUnit->setVisible(rbEnterprise->isChecked());
        }
    });
    if (!ok) return;
    SearchDigits.clear();
    Label3->clear();
}

// Expects a query on a transaction that is already active. Controls are disabled during the refill
// so the grid doesn't follow each appended row, and first() puts the cursor on the lowest code
// before they are enabled again. DispCode isn't read from CHART but formatted from the code.
void TfrmSL::loadAccounts(db::Query& q) {
    q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, TRIAL, DC FROM CHART ORDER BY ACCTCODE"));
    Accts.disableControls();
    Accts.emptyTable();
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.field(0).asString().trimmed();
        Accts.append();
        Accts.setValue(QStringLiteral("AcctCode"), code);
        Accts.setValue(QStringLiteral("AcctName"), q.field(1).asString().trimmed());
        Accts.setValue(QStringLiteral("Trial"), q.field(2).asString().trimmed());
        Accts.setValue(QStringLiteral("DC"), q.field(3).asString().trimmed());
        Accts.setValue(QStringLiteral("DispCode"), FormatAcctCode(code));
        Accts.post();
    }
    q.close();
    Accts.first();
    Accts.enableControls();
}

void TfrmSL::FormClose() {
    try {
        ini::IniFile ini = ini::IniFile::program();
        ini.writeInteger(kSave, QStringLiteral("SLYear"), ListBox11->selectedIndex());
        // Stored as list positions, matching what FormShow passes to selectIndex.
        ini.writeInteger(kSave, QStringLiteral("SLMM"), ListBox12->selectedIndex());
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

// ---- What is shown
// -------------------------------------------------------------------------------------------

LedgerAccount TfrmSL::currentAccount() const {
    // An empty table has no current row to read, so a default account is returned. Otherwise the
    // last value is true only when DC is exactly "D".
    if (Accts.isEmpty()) return {};
    return {Accts.asString(QStringLiteral("AcctCode")), Accts.asString(QStringLiteral("AcctName")),
            Accts.asString(QStringLiteral("DC")) == QLatin1String("D")};
}

LedgerSubsidiary TfrmSL::currentSubsidiary() const {
    if (Subs.isEmpty()) return {};
    // Any non-empty Sub text marks the subsidiary as having a second level.
    return {Subs.asString(QStringLiteral("SubAcctCode")), Subs.asString(QStringLiteral("AcctName")),
            !Subs.asString(QStringLiteral("Sub")).isEmpty()};
}

const LedgerState& TfrmSL::stateOfShown(const QWidget* page) const {
    // Returns a reference to a member, so a later load changes what the caller sees; copy it if it
    // must stay fixed.
    return page == tsRecord ? shownGeneralLedgerState_ : shownRowsState_;
}

void TfrmSL::takeChoices() {
    state_.FundCode = CurrentFundCode.trimmed();
    state_.SubsidiaryTable = SubsidiaryTable;
    // No selected year is stored as 0, which loads must treat as missing.
    state_.Year = ListBox11->selectedYear().value_or(0);
    state_.Month = ListBox12->selectedMonth();
    if (rbProper->isChecked())
        state_.Choice = EconUnitChoice::Proper;
    else if (rbEnterprise->isChecked())
        state_.Choice = EconUnitChoice::Enterprise;
    else if (rbConsolidated->isChecked())
        state_.Choice = EconUnitChoice::Consolidated;
    else
        state_.Choice = EconUnitChoice::None;
    // Filled whatever the choice is: with Proper checked and a unit still selected, the code is
    // stored too, so Choice has to be checked before using it.
    state_.EnterpriseCode = cbEconUnit->currentData().toString();
}

} // namespace vantor::ledgers
