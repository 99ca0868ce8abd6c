/*
 * Runs two windows that list voucher lines, each with a selection page and a report page behind a
 * hidden tab bar. In the first, clicking an office group loads its centers, double-clicking a
 * center opens the report page, and the class buttons there repeat the query for the center still
 * current on the selection page. The second lists what the checker query returns for one fund and
 * year. Both read the database inside RunInTransaction and show the result through memory tables.
 * The first window's fund code starts empty and lives in the window, so a fund must be chosen
 * before a center can be opened.
 */
#include "budget/window/BudgetVsActualWindow.h"

#include "budget/BudgetVsActual.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/FundItems.h"
#include "core/WindowWork.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/YearList.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;
using namespace budget;

namespace {

// Settings section that keeps the chosen year's list position. The year list's click handler
// writes it and FormShow reads it back, so both have to use the same text.
const QString kSave = QStringLiteral("Save");
const QString kLineAmount = QStringLiteral(",0.00;(,0.00); ");

// The buttons come back through the reference parameters, straight into the caller's members. Only
// Close is connected here; each window connects Back itself, because the page to return to is its
// own.
QToolBar* closeBackBar(QWidget* w, QToolButton*& close, QToolButton*& back) {
    auto* bar = named(new QToolBar(w), QStringLiteral("ToolBar1"));
    close = ui::toolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                              QStyle::SP_DialogCloseButton);
    back =
        ui::toolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    QObject::connect(close, &QToolButton::clicked, w, &QWidget::close);
    return bar;
}

QTabWidget* pages(QWidget* w, QWidget*& select, QWidget*& report) {
    auto* tabs = named(new QTabWidget(w), QStringLiteral("PageControl1"));
    // With the tab bar hidden the user can't change pages directly, so each change goes through
    // showPage, which keeps the Back button in step.
    tabs->tabBar()->hide();
    // The pages are made without a parent; addTab hands them to the tab widget, which then owns
    // and deletes them.
    select = named(new QWidget, QStringLiteral("tsSelect"));
    report = named(new QWidget, QStringLiteral("tsReport"));
    tabs->addTab(select, QString());
    tabs->addTab(report, QString());
    return tabs;
}

// Opens the voucher of the grid's current line. The grid row is used directly as the record
// number, so the grid has to show t in the table's own order.
void drillDown(QTableView* grid, const data::MemTable& t) {
    const int row = ui::currentRow(grid);
    // A negative row means no line is current, and the upper check covers a table that is now
    // shorter than the grid's position. Both cases do nothing, as does a blank number below.
    if (row < 0 || row >= t.recordCount()) return;
    const QString number = t.record(row).asString(QStringLiteral("JEVNum")).trimmed();
    if (!number.isEmpty()) DrillDownJEV(number);
}

} // namespace

// ---- Budget versus actual

TfrmBudgetvsActual::TfrmBudgetvsActual(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmBudgetvsActual"));
    setWindowTitle(QStringLiteral("Budget vs. Actual"));
    resize(900, 600);
    // Loads, setValue calls and grid columns refer to these fields by name, so a renamed field has
    // to be changed in all of them.
    F.addField(QStringLiteral("Code"), data::FieldType::Text, 20);
    F.addField(QStringLiteral("Function"), data::FieldType::Text, 100);
    R.addField(QStringLiteral("Code"), data::FieldType::Text, 20);
    R.addField(QStringLiteral("Name"), data::FieldType::Text, 100);
    J.addField(QStringLiteral("JEVNum"), data::FieldType::Text, 30);
    J.addField(QStringLiteral("Particulars"), data::FieldType::Text, 500);
    J.addField(QStringLiteral("AcctCode"), data::FieldType::Text, 15);
    J.addField(QStringLiteral("Debit"), data::FieldType::Currency);
    J.addField(QStringLiteral("Credit"), data::FieldType::Currency);

    QToolBar* bar = closeBackBar(this, ToolButton1, ToolButton2);
    connect(ToolButton2, &QToolButton::clicked, this, [this] { showPage(tsSelect); });
    PageControl1 = pages(this, tsSelect, tsReport);

    ListBox11 = named(new ui::YearList(tsSelect), QStringLiteral("ListBox11"));
    ListBox11->setMaximumWidth(90);
    // What is saved is the position in the list, not the year: clicking the third row stores 2.
    // itemClicked comes only from the mouse, so the selection FormShow restores isn't written
    // back.
    connect(ListBox11, &QListWidget::itemClicked, this, [this] {
        WriteProgramSetting(this, kSave, QStringLiteral("BudgetvsActual"),
                            QString::number(ListBox11->selectedIndex()));
    });
    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"), tsSelect);
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"), tsSelect);
    connect(Button11, &QPushButton::clicked, this, &TfrmBudgetvsActual::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmBudgetvsActual::Button33Click);
    Label28 = named(new QLabel(tsSelect), QStringLiteral("Label28"));
    // These three radio buttons need no button group: they share the parent tsSelect, and Qt makes
    // such siblings exclude each other. None is checked at first, which LoadBudgetActuals treats
    // like Consolidated.
    rbConsolidated =
        named(new QRadioButton(QStringLiteral("Consolidated"), tsSelect), QStringLiteral("rbConsolidated"));
    rbProper = named(new QRadioButton(QStringLiteral("Proper"), tsSelect), QStringLiteral("rbProper"));
    rbEnterprise =
        named(new QRadioButton(QStringLiteral("Enterprise"), tsSelect), QStringLiteral("rbEnterprise"));
    cbEconUnit = named(new QComboBox(tsSelect), QStringLiteral("cbEconUnit"));
    cbEconUnit->hide();
    // toggled also fires when the button goes off, so choosing Consolidated or Proper hides the
    // unit list again. The list is offered only under fund 100, and the setting is written only on
    // switching on.
    connect(rbEnterprise, &QRadioButton::toggled, this, [this](bool on) {
        cbEconUnit->setVisible(on && fundCode_ == QLatin1String("100"));
        if (on)
            WriteProgramSetting(this, QStringLiteral("SAVE"), QStringLiteral("ENTERPRISE"),
                                QStringLiteral("ENTERPRISE"));
    });
    DBGrid3 = named(new QTableView(tsSelect), QStringLiteral("DBGrid3"));
    auto* groups = new data::TableModel(F, this);
    groups->addColumn(QStringLiteral("Code"), QStringLiteral("Code"), {}, 93);
    groups->addColumn(QStringLiteral("Function"), QStringLiteral("Function"), {}, 309);
    ui::attachTableModel(DBGrid3, groups);
    // A single click on a group is enough to reload the centers, while a center needs a
    // double-click because that leaves the page and runs the report.
    connect(DBGrid3, &QTableView::clicked, this, [this] { DBGrid3CellClick(); });
    DBGrid1 = named(new QTableView(tsSelect), QStringLiteral("DBGrid1"));
    auto* centers = new data::TableModel(R, this);
    centers->addColumn(QStringLiteral("Code"), QStringLiteral("Code"), {}, 93);
    centers->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 197);
    ui::attachTableModel(DBGrid1, centers);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    auto* funds = new QHBoxLayout;
    for (QWidget* x : std::initializer_list<QWidget*>{Button11, Button33, Label28, rbConsolidated, rbProper,
                                                      rbEnterprise, cbEconUnit})
        funds->addWidget(x);
    funds->addStretch();
    auto* grids = new QGridLayout;
    grids->addWidget(new QLabel(QStringLiteral("Functions"), tsSelect), 0, 0);
    grids->addWidget(new QLabel(QStringLiteral("Responsibility Center"), tsSelect), 0, 1);
    grids->addWidget(DBGrid3, 1, 0);
    grids->addWidget(DBGrid1, 1, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(funds);
    right->addLayout(grids, 1);
    auto* select = new QHBoxLayout(tsSelect);
    select->addWidget(ListBox11);
    select->addLayout(right, 1);

    auto* classes = new QButtonGroup(this);
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(new QLabel(QStringLiteral("Budget Classication"), tsReport));
    // Each entry pairs the address of a member pointer with a caption, so the loop creates the
    // button and stores it in its member at once. The caption also makes the object name: "PS"
    // gives rbPS.
    for (auto [button, name] :
         {std::pair{&rbAll, "All"}, {&rbPS, "PS"}, {&rbFE, "FE"}, {&rbMOOE, "MOOE"}, {&rbCO, "CO"}}) {
        *button = named(new QRadioButton(QString::fromLatin1(name), tsReport),
                        QStringLiteral("rb") + QString::fromLatin1(name));
        classes->addButton(*button);
        classRow->addWidget(*button);
        // clicked is used because toggled would fire twice per change, once for the button going
        // off and once for the one going on. It also stays silent on the setChecked call below, so
        // nothing is queried during construction.
        connect(*button, &QRadioButton::clicked, this, &TfrmBudgetvsActual::LoadBudgetActuals);
    }
    rbAll->setChecked(true);
    classRow->addStretch();
    DBGrid2 = named(new QTableView(tsReport), QStringLiteral("DBGrid2"));
    auto* lines = new data::TableModel(J, this);
    lines->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEVNum"), {}, 140);
    lines->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 401);
    lines->addColumn(QStringLiteral("AcctCode"), QStringLiteral("AcctCode"), {}, 90);
    lines->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), kLineAmount, 110);
    lines->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), kLineAmount, 110);
    ui::attachTableModel(DBGrid2, lines);
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { DBGrid2DblClick(); });
    Label4 = named(new QLabel(tsReport), QStringLiteral("Label4"));
    Label3 = named(new QLabel(tsReport), QStringLiteral("Label3"));
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(Label4);
    totals->addWidget(Label3);
    auto* report = new QVBoxLayout(tsReport);
    report->addLayout(classRow);
    report->addWidget(DBGrid2, 1);
    report->addLayout(totals);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // This has to come after the toolbar and the pages are built, as showPage uses PageControl1,
    // tsReport and ToolButton2.
    showPage(tsSelect);
}

TfrmBudgetvsActual::~TfrmBudgetvsActual() {
    // The global pointer is cleared only if it refers to this object, so destroying a second
    // instance leaves the shared one reachable.
    if (frmBudgetvsActual == this) frmBudgetvsActual = nullptr;
}

// Qt sends a show event on each showing, also when a minimized window is restored, so FormShow has
// to cope with being run repeatedly.
void TfrmBudgetvsActual::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmBudgetvsActual::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page == tsReport);
}

void TfrmBudgetvsActual::FormShow() {
    // With the report open, the year and center on the selection page are still what the class
    // buttons query, so they must not be reloaded underneath it.
    if (PageControl1->currentWidget() != tsSelect) return;
    ListBox11->loadStartYear();
    // The years are loaded first because the saved position counts into that list. Without a saved
    // value the position is 0.
    ListBox11->selectIndex(ini::IniFile::program().readInteger(kSave, QStringLiteral("BudgetvsActual"), 0));
    QStringList units;
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    RunInTransaction(this, tr, [&] {
        db::Query q(db, tr);
        q.setSql(
            QStringLiteral("SELECT TRIM(GROUPCODE), TRIM(GROUPNAME) FROM OFFICEGROUPS ORDER BY GROUPCODE"));
        F.loadFrom(q, {.fields = {QStringLiteral("Code"), QStringLiteral("Function")}, .trimText = true});
        db::Query u(db, tr);
        // Unit 01 is left out because the Proper button stands for it in LoadBudgetActuals. The
        // names are put in upper case to match the UPPER(NAME) comparison made there.
        u.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS WHERE CODE > '01' ORDER BY CODE"));
        for (u.open(); !u.eof(); u.next())
            units << u.field(0).asString().trimmed().toUpper();
    });
    cbEconUnit->clear();
    cbEconUnit->addItems(units);
    // No unit is preselected, and a unit picked earlier is dropped whenever this page is
    // refreshed.
    cbEconUnit->setCurrentIndex(-1);
}

// Choosing a fund only records its code and adjusts the controls. Nothing is queried until a
// center is double-clicked.
void TfrmBudgetvsActual::Button11Click() {
    fundCode_ = QStringLiteral("100");
    Label28->setText(QStringLiteral("GENERAL FUND"));
    for (QWidget* w : std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise})
        w->show();
    // Enterprise may have been checked before this fund was chosen, when the toggled handler kept
    // the unit list hidden, so its visibility is worked out again here.
    cbEconUnit->setVisible(rbEnterprise->isChecked());
}

void TfrmBudgetvsActual::Button33Click() {
    fundCode_ = QStringLiteral("200");
    Label28->setText(QStringLiteral("SPECIAL EDUCATION FUND"));
    // Hiding the buttons doesn't uncheck them. LoadBudgetActuals therefore tests the fund code as
    // well, so a leftover Proper or Enterprise has no effect on fund 200.
    for (QWidget* w : std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise, cbEconUnit})
        w->hide();
}

// Replaces the center list with the centers whose BUDGETGROUP is the clicked group's code. The
// code is bound as a parameter, so a quote in it can't break the statement.
void TfrmBudgetvsActual::DBGrid3CellClick() {
    const int row = ui::currentRow(DBGrid3);
    if (row < 0 || row >= F.recordCount()) return;
    const QString group = F.record(row).asString(QStringLiteral("Code"));
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    RunInTransaction(this, tr, [&] {
        db::Query q(db, tr);
        q.setSql(
            QStringLiteral("SELECT TRIM(CENTERCODE), TRIM(NAME) FROM COSTCENTER WHERE BUDGETGROUP = :GROUP"
                           " ORDER BY CENTERCODE"));
        q.bind(QStringLiteral("GROUP"), group);
        R.loadFrom(q, {.fields = {QStringLiteral("Code"), QStringLiteral("Name")}, .trimText = true});
    });
}

void TfrmBudgetvsActual::DBGrid1DblClick() {
    if (fundCode_.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("Choose a fund."));
        return;
    }
    // R.isEmpty covers a group without centers. The fund is tested before this, so a user who has
    // chosen nothing is asked for the fund first.
    if (!ListBox11->selectedYear() || ui::currentRow(DBGrid1) < 0 || R.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("Please select a year and a responsibility center."));
        return;
    }
    showPage(tsReport);
    LoadBudgetActuals();
}

// Builds the query's scope from the controls each time instead of keeping it, so a class button
// only has to call this again. It fills J and the two totals.
void TfrmBudgetvsActual::LoadBudgetActuals() {
    const int row = ui::currentRow(DBGrid1);
    // The class buttons call this directly, without the checks made in DBGrid1DblClick, so the row
    // and the year are tested again.
    if (row < 0 || row >= R.recordCount() || !ListBox11->selectedYear()) return;
    ActualsScope scope;
    scope.FundCode = fundCode_;
    scope.Year = *ListBox11->selectedYear();
    scope.Center = R.record(row).asString(QStringLiteral("Code"));
    // All isn't in this list: when it is checked, ClassName keeps its initial value and no class
    // is set.
    for (auto [button, name] : {std::pair{rbPS, "PS"}, {rbFE, "FE"}, {rbMOOE, "MOOE"}, {rbCO, "CO"}})
        if (button->isChecked()) scope.ClassName = QString::fromLatin1(name);
    QList<ActualLine> lines;
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    const bool read = RunInTransaction(this, tr, [&] {
        // "Consolidated" (or no choice) lists every unit of the General Fund.
        if (fundCode_ == QLatin1String("100") && rbProper->isChecked()) scope.Unit = QStringLiteral("01");
        // The query needs a unit code but the list holds names, so the name is looked up. If
        // MARKET had code 03, Unit would become 03; with no match, as when no unit is picked, it
        // becomes 00.
        if (fundCode_ == QLatin1String("100") && rbEnterprise->isChecked()) {
            db::Query q(db, tr);
            q.setSql(QStringLiteral("SELECT FIRST 1 CODE FROM ECONUNITS WHERE UPPER(NAME) = :NAME"));
            q.bind(QStringLiteral("NAME"), cbEconUnit->currentText());
            q.open();
            scope.Unit = q.eof() ? QStringLiteral("00") : q.field(0).asString().trimmed();
        }
        // The budget:: prefix is required: inside this class the plain name finds the member
        // function, which hides the free function that reads the lines.
        lines = budget::LoadBudgetActuals(db, tr, scope);
    });
    // After a failed read the lines and totals already on the page stay as they were.
    if (!read) return;
    // The grid is held still while the table is emptied and refilled. No return may be added
    // before enableControls, or it would stay that way.
    J.disableControls();
    J.emptyTable();
    Currency debit, credit;
    for (const ActualLine& l : lines) {
        J.append();
        J.setValue(QStringLiteral("JEVNum"), l.JEVNum);
        J.setValue(QStringLiteral("Particulars"), l.Particulars);
        J.setValue(QStringLiteral("AcctCode"), l.AcctCode);
        // A missing amount leaves the field null instead of storing zero, but counts as zero in
        // the totals: debits of 100.00, none and 50.25 give 150.25.
        if (l.Debit) J.setValue(QStringLiteral("Debit"), *l.Debit);
        if (l.Credit) J.setValue(QStringLiteral("Credit"), *l.Credit);
        J.post();
        debit += l.Debit.value_or(Currency());
        credit += l.Credit.value_or(Currency());
    }
    J.enableControls();
    J.first();
    // The totals cover just the lines listed, so with PS chosen they are the PS totals. The format
    // gives two decimals and thousands separators in a width of twelve.
    Label4->setText(report::printfAmount(QStringLiteral("%12.2n"), debit));
    Label3->setText(report::printfAmount(QStringLiteral("%12.2n"), credit));
}

void TfrmBudgetvsActual::DBGrid2DblClick() {
    drillDown(DBGrid2, J);
}

// ---- The checker

TfrmBudgetChecker::TfrmBudgetChecker(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmBudgetChecker"));
    setWindowTitle(QStringLiteral("Responsibility Center Budgets Checker"));
    resize(860, 560);
    L.addField(QStringLiteral("JEVNum"), data::FieldType::Text, 30);
    L.addField(QStringLiteral("AcctCode"), data::FieldType::Text, 12);
    L.addField(QStringLiteral("AcctName"), data::FieldType::Text, 100);
    L.addField(QStringLiteral("Debit"), data::FieldType::Currency);
    L.addField(QStringLiteral("Credit"), data::FieldType::Currency);

    QToolBar* bar = closeBackBar(this, ToolButton1, ToolButton2);
    connect(ToolButton2, &QToolButton::clicked, this, [this] { showPage(tsSelect); });
    PageControl1 = pages(this, tsSelect, tsReport);

    // The row text is the year itself, which Button1Click turns back into a number. The list is
    // built once, at construction: in 2024 it would run from 2013 to 2025.
    lbYear = named(new QListWidget(tsSelect), QStringLiteral("lbYear"));
    lbYear->setMaximumWidth(90);
    // The first year of the budgets kept, to the year after this one.
    for (int y = kFirstYear; y <= Today().year() + 1; ++y)
        lbYear->addItem(QString::number(y));
    cbFund = named(new QComboBox(tsSelect), QStringLiteral("cbFund"));
    cbFund->setMaxVisibleItems(100);
    Button1 = ui::namedButton(QStringLiteral("Button1"),
                              QStringLiteral("List JEVs with missing Resp Centers"), tsSelect);
    connect(Button1, &QPushButton::clicked, this, &TfrmBudgetChecker::Button1Click);
    auto* right = new QVBoxLayout;
    auto* fundRow = new QHBoxLayout;
    fundRow->addWidget(new QLabel(QStringLiteral("FUND"), tsSelect));
    fundRow->addWidget(cbFund, 1);
    right->addLayout(fundRow);
    right->addWidget(Button1);
    right->addStretch();
    auto* select = new QHBoxLayout(tsSelect);
    select->addWidget(lbYear);
    select->addLayout(right, 1);

    DBGrid1 = named(new QTableView(tsReport), QStringLiteral("DBGrid1"));
    auto* model = new data::TableModel(L, this);
    model->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEVNum"), {}, 136);
    // Columns are tied to fields by name, so the account name can stand before its code although L
    // defines them the other way round.
    model->addColumn(QStringLiteral("AcctName"), QStringLiteral("AcctName"), {}, 295);
    model->addColumn(QStringLiteral("AcctCode"), QStringLiteral("AcctCode"), {}, 90);
    model->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), kLineAmount, 100);
    model->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), kLineAmount, 100);
    ui::attachTableModel(DBGrid1, model);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    auto* report = new QVBoxLayout(tsReport);
    report->addWidget(DBGrid1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    showPage(tsSelect);
}

TfrmBudgetChecker::~TfrmBudgetChecker() {
    if (frmBudgetChecker == this) frmBudgetChecker = nullptr;
}

void TfrmBudgetChecker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmBudgetChecker::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page == tsReport);
}

void TfrmBudgetChecker::FormShow() {
    // An open report is left alone. On the selection page the fund list is read afresh at each
    // showing, while the years stay as built.
    if (PageControl1->currentWidget() != tsSelect) return;
    QList<FundItem> items;
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    // The funds are read into a local list first, so a failed read keeps the earlier fund list
    // usable.
    if (!RunInTransaction(this, tr, [&] { items = LoadFundItems(db, tr); })) return;
    cbFund->clear();
    funds_.clear();
    // The combo box and funds_ are filled side by side: position i in one must be the same fund as
    // position i in the other, because Button1Click uses the combo box index to pick the code.
    for (const FundItem& item : items) {
        cbFund->addItem(item.Text);
        funds_ << item.FundCode; // a trust fund's own code ("30007")
    }
    // The first fund is preselected. An empty list gives -1, which Button1Click refuses with its
    // prompt.
    cbFund->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

void TfrmBudgetChecker::Button1Click() {
    const int yearRow = lbYear->currentRow();
    const int fund = cbFund->currentIndex();
    // currentRow and currentIndex are -1 when nothing is chosen. The size test guards the
    // funds_[fund] access further down.
    if (yearRow < 0 || fund < 0 || fund >= funds_.size()) {
        ui::prompts().error(this, QStringLiteral("Please select a year and a fund."));
        return;
    }
    showPage(tsReport);
    const int year = lbYear->item(yearRow)->text().toInt();
    QList<CheckerLine> lines;
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    if (!RunInTransaction(this, tr, [&] { lines = LoadCheckerLines(db, tr, funds_[fund], year); })) return;
    L.disableControls();
    L.emptyTable();
    for (const CheckerLine& l : lines) {
        L.append();
        L.setValue(QStringLiteral("JEVNum"), l.JEVNum);
        L.setValue(QStringLiteral("AcctCode"), l.AcctCode);
        L.setValue(QStringLiteral("AcctName"), l.AcctName);
        // Amounts the query didn't supply stay null, so a line shows only the side it has.
        if (l.Debit) L.setValue(QStringLiteral("Debit"), *l.Debit);
        if (l.Credit) L.setValue(QStringLiteral("Credit"), *l.Credit);
        L.post();
    }
    L.enableControls();
    L.first();
}

// The same drill-down as in the other window works here because L also names its voucher field
// JEVNum.
void TfrmBudgetChecker::DBGrid1DblClick() {
    drillDown(DBGrid1, L);
}

} // namespace vantor
