/*
 * Lets the user choose a year, month and fund, then starts the workbook commands for that choice,
 * or opens a second page where the stored record is edited, saved and printed. Choices are written
 * to the program settings as they are clicked and read back when the window is shown. The workbook
 * commands check the period first, then resolve the choice to a fund code and a unit code, which
 * stay in members that the income command reads later. Entering the record page loads the tables
 * that saving and printing work on. Lookups and loading share IBTransaction1, while saving is
 * handed only its database.
 */
#include "statements/window/RRR.h"

#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/ReportPrinting.h"
#include "platform/ui/YearList.h"
#include "statements/RRRPrint.h"
#include "statements/RRRWorkbook.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using statements::RRRFund;
using ui::named;

namespace {

// The settings section for this window's choices. FormShow reads from it and writeSave writes to
// it, so both must keep using the same name.
const QString kSave = QStringLiteral("Save");

} // namespace

// DataModule1 is dereferenced here, so it must exist before a window is made this way.
TfrmRRR::TfrmRRR(QWidget* parent) : TfrmRRR(DataModule1->IBDatabase1, parent) {}

// The transaction is bound to the given database before the body runs, so it is ready for any
// handler. The toolbar comes before the pages because pageShown switches its Back and Print
// buttons.
TfrmRRR::TfrmRRR(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database) {
    setObjectName(QStringLiteral("frmRRR"));
    setWindowTitle(QStringLiteral("Report of Revenues and Receipts"));
    resize(760, 480);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    btnClose = ui::textToolBarButton(ToolBar1, QStringLiteral("btnClose"), QStringLiteral("Close"));
    btnBack = ui::textToolBarButton(ToolBar1, QStringLiteral("btnBack"), QStringLiteral("Back"));
    btnPrint = ui::textToolBarButton(ToolBar1, QStringLiteral("btnPrint"), QStringLiteral("Print"));
    connect(btnClose, &QToolButton::clicked, this, &TfrmRRR::btnCloseClick);
    connect(btnBack, &QToolButton::clicked, this, &TfrmRRR::btnBackClick);
    connect(btnPrint, &QToolButton::clicked, this, &TfrmRRR::btnPrintClick);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsSelect = buildSelectPage();
    tsRecord = buildRecordPage();
    PageControl1->addWidget(tsSelect);
    PageControl1->addWidget(tsRecord);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);

    connect(PageControl1, &QStackedWidget::currentChanged, this,
            [this] { pageShown(PageControl1->currentWidget()); });
    PageControl1->setCurrentWidget(tsSelect);
    // tsSelect became current when it was added to the stack, so setting it again sends no signal.
    // This direct call is what turns Back and Print off at the start.
    pageShown(tsSelect);
}

// The global pointer is cleared only when it points to this window, so destroying another instance
// leaves it alone.
TfrmRRR::~TfrmRRR() {
    if (frmRRR == this) frmRRR = nullptr;
}

QWidget* TfrmRRR::buildSelectPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSelect"));
    lbYear = named(new ui::YearList(nullptr, 2012), QStringLiteral("lbYear"));
    lbMonth = named(new ui::MonthList, QStringLiteral("lbMonth"));
    lbYear->setFixedWidth(90);
    lbMonth->setFixedWidth(120);
    // itemClicked comes from the mouse, so restoring the saved rows in FormShow does not write the
    // settings again.
    connect(lbYear, &QListWidget::itemClicked, this, &TfrmRRR::lbYearClick);
    connect(lbMonth, &QListWidget::itemClicked, this, &TfrmRRR::lbMonthClick);

    rbGF = named(new QRadioButton(QStringLiteral("General Fund")), QStringLiteral("rbGF"));
    rbSEF = named(new QRadioButton(QStringLiteral("SEF")), QStringLiteral("rbSEF"));
    rbTF = named(new QRadioButton(QStringLiteral("Trust Fund")), QStringLiteral("rbTF"));
    // The group lets only one fund be checked at a time, which CurrentChoice relies on.
    auto* funds = new QButtonGroup(page);
    for (QRadioButton* rb : {rbGF, rbSEF, rbTF})
        funds->addButton(rb);
    connect(rbGF, &QRadioButton::clicked, this, &TfrmRRR::rbGFClick);
    connect(rbSEF, &QRadioButton::clicked, this, &TfrmRRR::rbSEFClick);
    connect(rbTF, &QRadioButton::clicked, this, &TfrmRRR::rbTFClick);

    cbEconUnit = named(new QComboBox, QStringLiteral("cbEconUnit"));
    cbTF = named(new QComboBox, QStringLiteral("cbTF"));
    for (QComboBox* list : {cbEconUnit, cbTF}) {
        list->setEditable(false);
        list->setMinimumWidth(260);
        // Both lists start hidden; the fund handlers show the one that belongs to the chosen fund.
        list->hide();
    }
    // activated is sent for the user's pick only, so refilling the list in FormShow starts no
    // lookup. The unit's code is looked up first, then the index is saved, even if the lookup
    // failed.
    connect(cbEconUnit, &QComboBox::activated, this, [this] {
        cbEconUnitChange();
        cbEconUnitCloseUp();
    });
    connect(cbTF, &QComboBox::activated, this, &TfrmRRR::cbTFCloseUp);

    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Generate"));
    Button5 = ui::namedButton(QStringLiteral("Button5"), QStringLiteral("Template"));
    Button6 = ui::namedButton(QStringLiteral("Button6"), QStringLiteral("Paste"));
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("Retrieve"));
    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("Income"));
    for (QPushButton* hidden : {BitBtn1, Button4})
        hidden->hide(); // never offered
    connect(Button1, &QPushButton::clicked, this, &TfrmRRR::Button1Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmRRR::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmRRR::Button6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmRRR::BitBtn1Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmRRR::Button4Click);
    Label1 = named(new QLabel(QStringLiteral("Special Account")), QStringLiteral("Label1"));

    auto* fundBox = new QVBoxLayout;
    // Hidden widgets take no room, so whichever list is visible sits directly under the fund
    // buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{rbGF, rbSEF, rbTF, cbEconUnit, cbTF})
        fundBox->addWidget(w);
    fundBox->addStretch(1);
    auto* commands = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, Button5, Button6, Label1, BitBtn1, Button4})
        commands->addWidget(w);
    commands->addStretch(1);
    auto* grid = new QGridLayout(page);
    grid->addWidget(lbYear, 0, 0);
    grid->addWidget(lbMonth, 0, 1);
    grid->addLayout(fundBox, 0, 2);
    grid->addLayout(commands, 0, 3);
    // The controls fill columns 0 to 3; the empty column 4 takes the spare width and keeps them
    // together at the left.
    grid->setColumnStretch(4, 1);
    return page;
}

QWidget* TfrmRRR::buildRecordPage() {
    auto* page = named(new QWidget, QStringLiteral("tsRecord"));
    DBGrid4 = named(new QTableView, QStringLiteral("DBGrid4"));
    // The model edits Tables.R in place. It is the same table that tsRecordShow loads,
    // Button3Click saves and btnPrintClick prints.
    model_ = new data::TableModel(Tables.R, this);
    const QString amount = statements::kRRRAmountFormat;
    // Name, code and estimate can be typed in, while the actual and balance columns are not marked
    // editable.
    model_->setColumns(
        {{.field = QStringLiteral("AcctName"),
          .title = QStringLiteral("Account Title"),
          .width = 280,
          .editable = true},
         {.field = QStringLiteral("AcctCode"),
          .title = QStringLiteral("Code"),
          .width = 110,
          .editable = true},
         {.field = QStringLiteral("Estimated"), .width = 110, .format = amount, .editable = true},
         {.field = QStringLiteral("Actual"), .width = 110, .format = amount},
         {.field = QStringLiteral("Balance"), .width = 110, .format = amount}});
    ui::attachTableModel(DBGrid4, model_, {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Generate"));
    Button2->hide(); // never offered
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Save"));
    connect(Button2, &QPushButton::clicked, this, &TfrmRRR::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmRRR::Button3Click);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DBGrid4, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button2);
    bottom->addWidget(Button3);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    return page;
}

void TfrmRRR::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Skipping it keeps the lists and choices from being reloaded then.
    if (!event->spontaneous()) FormShow();
}

void TfrmRRR::writeSave(const QString& key, const QString& value) {
    WriteProgramSetting(this, kSave, key, value);
}

// ---- Show, pages, close
// ------------------------------------------------------------------------------------------

void TfrmRRR::FormShow() {
    // Restores the last choices in a fixed order: each list is filled before its saved index is
    // applied, and the fund comes last because its handler decides which list is visible.
    const ini::IniFile ini = ini::IniFile::program();
    lbYear->loadStartYear();
    // The saved number is a row position, not a year, so it has a meaning only once loadStartYear
    // has filled the list.
    lbYear->selectIndex(ini.readInteger(kSave, QStringLiteral("RRRYear"), 0));
    lbMonth->selectIndex(ini.readInteger(kSave, QStringLiteral("RRRMM"), 0));

    // What was read before a failure stays listed; the error shows once.
    cbEconUnit->clear();
    cbTF->clear();
    // This entry takes index 0 in both lists, so the names from the database start at 1. It is
    // added outside the transaction and is there even if the queries fail.
    cbEconUnit->addItem(statements::kRRRConsolidated);
    cbTF->addItem(statements::kRRRConsolidated);
    // The result is ignored on purpose of the flow below: the choices are restored on whatever was
    // listed.
    RunInTransaction(this, IBTransaction1, [&] {
        db::Query q(IBTransaction1.database(), IBTransaction1);
        // Code '00' is left out because this window uses it for no single unit, which the
        // consolidated entry already covers.
        q.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS WHERE CODE >= '01' ORDER BY CODE"));
        for (q.open(); !q.eof(); q.next())
            cbEconUnit->addItem(q.field(0).asString().trimmed().toUpper());
        // The saved index is a position in this code order, not a fund code.
        q.setSql(QStringLiteral("SELECT NAME FROM TRUSTFUNDLIST ORDER BY CODE"));
        for (q.open(); !q.eof(); q.next())
            cbTF->addItem(q.field(0).asString().trimmed());
    });
    // An index the refilled list does not have chooses nothing.
    const auto choose = [](QComboBox* list, int index) {
        // With 4 entries, index 3 is kept, while 4 or -1 becomes -1, which leaves the list without
        // a choice and its text empty.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    };
    choose(cbEconUnit, ini.readInteger(kSave, QStringLiteral("RRREconIndex"), -1));
    choose(cbTF, ini.readInteger(kSave, QStringLiteral("RRRTFIndex"), -1));

    const QString fund = ini.readString(kSave, QStringLiteral("RRRFund"), QStringLiteral("GF"));
    if (fund == QLatin1String("SEF")) {
        // setChecked does not send clicked, so the handler is called directly to show the right
        // list. It also writes the same fund back to the settings. A stored value other than the
        // three known ones checks no button.
        rbSEF->setChecked(true);
        rbSEFClick();
    } else if (fund == QLatin1String("TF")) {
        rbTF->setChecked(true);
        rbTFClick();
    } else if (fund == QLatin1String("GF")) {
        rbGF->setChecked(true);
        rbGFClick();
    }
}

// Back and Print are available only on the record page. The record is loaded each time that page
// is entered, not just the first time.
void TfrmRRR::pageShown(QWidget* page) {
    const bool record = page == tsRecord;
    btnBack->setEnabled(record);
    btnPrint->setEnabled(record);
    if (record) tsRecordShow();
}

void TfrmRRR::btnCloseClick() {
    close();
}

void TfrmRRR::btnBackClick() {
    PageControl1->setCurrentWidget(tsSelect);
}

void TfrmRRR::BitBtn1Click() {
    // Changing the page is enough to load the record: the stack's signal runs pageShown, which
    // calls tsRecordShow.
    PageControl1->setCurrentWidget(tsRecord);
}

// ---- Choice
// -----------------------------------------------------------------------------------------------------

void TfrmRRR::rbGFClick() {
    // The value must match one of the strings FormShow compares with, or the fund is not restored.
    writeSave(QStringLiteral("RRRFund"), QStringLiteral("GF"));
    cbEconUnit->show();
    cbTF->hide();
}

// This fund has no list to narrow it, so both are hidden.
void TfrmRRR::rbSEFClick() {
    writeSave(QStringLiteral("RRRFund"), QStringLiteral("SEF"));
    cbEconUnit->hide();
    cbTF->hide();
}

void TfrmRRR::rbTFClick() {
    writeSave(QStringLiteral("RRRFund"), QStringLiteral("TF"));
    cbEconUnit->hide();
    cbTF->show();
}

void TfrmRRR::cbEconUnitChange() {
    // The code is reset before the lookup, so a failure leaves "00" and not the code of the unit
    // chosen before.
    RRREconCode = QStringLiteral("00");
    const QString text = cbEconUnit->currentText();
    RunInTransaction(this, IBTransaction1,
                     [&] { RRREconCode = statements::EconCodeOfUnit(IBTransaction1, text); });
}

void TfrmRRR::cbEconUnitCloseUp() {
    writeSave(QStringLiteral("RRREconIndex"), QString::number(cbEconUnit->currentIndex()));
}

void TfrmRRR::cbTFCloseUp() {
    writeSave(QStringLiteral("RRRTFIndex"), QString::number(cbTF->currentIndex()));
}

void TfrmRRR::lbYearClick() {
    // Saves the row's position, matching the selectIndex call in FormShow; the month is kept the
    // same way.
    writeSave(QStringLiteral("RRRYear"), QString::number(lbYear->selectedIndex()));
}

void TfrmRRR::lbMonthClick() {
    writeSave(QStringLiteral("RRRMM"), QString::number(lbMonth->selectedIndex()));
}

// Both list texts are passed along whichever fund is checked, so the hidden list's text is
// included too. With no button checked, Fund keeps the default of RRRChoice.
statements::RRRChoice TfrmRRR::CurrentChoice() const {
    statements::RRRChoice c;
    if (rbGF->isChecked()) c.Fund = RRRFund::General;
    if (rbSEF->isChecked()) c.Fund = RRRFund::SEF;
    if (rbTF->isChecked()) c.Fund = RRRFund::Trust;
    c.EconUnitText = cbEconUnit->currentText();
    c.TrustText = cbTF->currentText();
    return c;
}

// Zero stands for nothing chosen in both results: year 2024 without a month gives 2024 and 0,
// shows the message and returns false. Callers must stop on false, since the values are set even
// then.
bool TfrmRRR::period(int& year, int& month) {
    year = lbYear->selectedYear().value_or(0);
    month = lbMonth->selectedMonth();
    if (year != 0 && month != 0) return true;
    ui::prompts().error(this, QStringLiteral("Select a year and a month."));
    return false;
}

// Turns the choice into the fund and unit codes the commands need. It first stores the fund's
// general code with unit "00", then replaces both with the resolved ones; nullopt means the caller
// must stop.
std::optional<statements::RRRScope> TfrmRRR::scopeOfChoice() {
    const statements::RRRChoice choice = CurrentChoice();
    RRREconCode = QStringLiteral("00");
    // These codes are stored before the lookup and stay if it fails. After a failed run for SEF,
    // for instance, the members hold "200" and "00", and Button4Click would read that fund.
    if (choice.Fund == RRRFund::General) RRRFundCode = QStringLiteral("100");
    if (choice.Fund == RRRFund::SEF) RRRFundCode = QStringLiteral("200");
    if (choice.Fund == RRRFund::Trust) RRRFundCode = QStringLiteral("300");
    statements::RRRScopeResult r;
    if (!RunInTransaction(this, IBTransaction1,
                          [&] { r = statements::ResolveRRRScope(IBTransaction1, choice); }))
        return std::nullopt;
    // A lookup can succeed and still find no scope for the choice; its message then tells the user
    // why.
    if (!r.scope) {
        ui::prompts().error(this, r.message);
        return std::nullopt;
    }
    RRRFundCode = r.scope->FundCode;
    RRREconCode = r.scope->EconCode;
    return r.scope;
}

// ---- Workbook
// ---------------------------------------------------------------------------------------------------

void TfrmRRR::Button1Click() {
    // The period is checked before the scope, so a missing year or month is reported without
    // touching the database.
    int year = 0, month = 0;
    if (!period(year, month)) return;
    const auto scope = scopeOfChoice();
    if (!scope) return;
    statements::RRRGenerate(this, IBTransaction1, *scope, year, month);
}

// Only the year is passed on, but period also insists on a month, so both must be chosen.
void TfrmRRR::Button5Click() {
    int year = 0, month = 0;
    if (!period(year, month)) return;
    const auto scope = scopeOfChoice();
    if (!scope) return;
    statements::RRRTemplate(this, *scope, year);
}

void TfrmRRR::Button6Click() {
    int year = 0, month = 0;
    if (!period(year, month)) return;
    const auto scope = scopeOfChoice();
    if (!scope) return;
    // The clipboard is read only after the checks have passed, at the moment the paste starts.
    statements::RRRPaste(this, *scope, year, QGuiApplication::clipboard()->text());
}

// The fund as the last run left it; the unit again from the units list.
void TfrmRRR::Button4Click() {
    int year = 0, month = 0;
    if (!period(year, month)) return;
    // The code is empty until scopeOfChoice has run once; the fund buttons are not consulted here.
    if (RRRFundCode.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("Please select a fund."));
        return;
    }
    const QString unitText = cbEconUnit->currentText();
    const bool consolidated = unitText == statements::kRRRConsolidated;
    RRREconCode = QStringLiteral("00");
    // The consolidated entry skips the lookup and keeps "00". An empty unit text does not count as
    // consolidated and goes to the lookup.
    if (!consolidated && !RunInTransaction(this, IBTransaction1, [&] {
            RRREconCode = statements::EconCodeOfUnit(IBTransaction1, unitText);
        }))
        return;
    statements::RRRScope scope;
    scope.FundCode = RRRFundCode;
    scope.EconCode = RRREconCode;
    // Filtering by unit applies to fund "100" alone: "100" with a unit chosen gives true, while
    // "200" with the same unit, or "100" consolidated, gives false.
    scope.UnitFilter = RRRFundCode == QLatin1String("100") && !consolidated;
    statements::RRRIncome(this, IBTransaction1, scope, year, month);
}

// ---- Record page
// ------------------------------------------------------------------------------------------------

void TfrmRRR::tsRecordShow() {
    int year = 0, month = 0;
    // Without a period the page stays open and the table, retrieved_ and retrievedYear_ keep what
    // they held.
    if (!period(year, month)) return;
    RunInTransaction(this, IBTransaction1, [&] {
        retrieved_ = statements::LoadRRRRecord(IBTransaction1, year, month, Tables);
        // Set after the load, so a load that throws does not change it. Saving uses this year, not
        // the one selected in the list.
        retrievedYear_ = year;
    });
}

void TfrmRRR::Button2Click() {
    // Takes the table out of any edit in progress before the empty rows are appended.
    Tables.R.checkBrowseMode();
    for (int i = 0; i < 1000; ++i)
        Tables.R.appendRecord({});
}

void TfrmRRR::Button3Click() {
    // Zero means no record has been loaded yet, so there is nothing to save.
    if (retrievedYear_ == 0) return;
    try {
        Tables.R.checkBrowseMode();
        // The save is given what the last load or save returned, and its result replaces that for
        // the next save. If it throws, the assignment does not happen and the old value stays.
        retrieved_ =
            statements::SaveRRRRecord(IBTransaction1.database(), retrievedYear_, Tables.R, retrieved_);
    } catch (const statements::RRRSaveRefused& e) {
        ui::prompts().error(this, e.message());
    } catch (const db::DbError& e) {
        // Handlers are tried in order, so the types with their own message() stand before
        // std::exception. Catching here also keeps exceptions from escaping into Qt's event loop,
        // which does not support them.
        ui::prompts().error(this, e.message());
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmRRR::btnPrintClick() {
    int year = 0, month = 0;
    if (!period(year, month)) return;
    try {
        // Ends an edit in progress first, because the report is laid out from the table in memory,
        // including changes that have not been saved.
        Tables.R.checkBrowseMode();
        report::previewReport(statements::LayoutRRR(Tables.R, {HeadingLine1, year, month}),
                              QStringLiteral("Report of Revenues and Receipts"), this);
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

} // namespace vantor
