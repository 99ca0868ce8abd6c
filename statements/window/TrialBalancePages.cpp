// The trial balance window's controls, built in code.
#include "core/DataModule.h"
#include "core/Funds.h"
#include "platform/data/TableModel.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/TrialBalanceTable.h"
#include "statements/window/TrialBalance.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;

// Builds the trial balance window by hand: a tool bar, a stack of three pages and a status bar.
// The constructor defines the table's fields first, then lets one build function per page create
// its controls, connect them to the window's slots and hand back the finished page. It starts
// following page changes only once everything stands, and reports the selection page as the first
// one shown. The controls stay reachable through members, which is how the slots share them. This
// short form takes the database from DataModule1, so that object must exist before the window is
// made.
TfrmTrialBalance::TfrmTrialBalance(QWidget* parent) : TfrmTrialBalance(DataModule1->IBDatabase1, parent) {}

// Qt::Window keeps this a top-level window even when it has a parent, which then still destroys
// it. The transaction is bound to the given database before the body runs, so a caller can open
// the window on a database other than DataModule1's.
TfrmTrialBalance::TfrmTrialBalance(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database) {
    setObjectName(QStringLiteral("frmTrialBalance"));
    setWindowTitle(QStringLiteral("Trial Balance"));
    resize(1000, 640);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    // The window opens on the selection page, with no earlier page to go back to.
    ToolButton2->setEnabled(false);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmTrialBalance::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmTrialBalance::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmTrialBalance::ToolButton3Click);

    // The fields have to be in place before buildResultPage puts a model with named columns over
    // this table.
    statements::DefineTrialBalanceFields(TrialBalance);
    // The calculation is held as a callable so that another can be assigned in its place. It
    // receives the window as an argument and captures nothing; this default passes leaveOutClosing
    // as true.
    Computation = [](TfrmTrialBalance& w, const statements::TrialBalanceSelection& s) {
        w.ComputeTrialBalance(s, /*leaveOutClosing=*/true);
    };

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    // Each build function fills the members for its page and returns a widget without a parent.
    // They run once each: a second call would create a second set of controls and overwrite the
    // members.
    tsSelect = buildSelectPage();
    tsTB = buildResultPage();
    tsSummary = buildSummaryPage();
    // Adding a page hands its ownership to the stack. The first page added becomes current at once
    // and emits currentChanged, which is why that signal is connected further down, after the
    // status labels exist.
    for (QWidget* page : {tsSelect, tsTB, tsSummary})
        PageControl1->addWidget(page);

    // The window is a plain QWidget, not a QMainWindow, so the status bar is an ordinary child
    // that needs its own place in the layout below.
    auto* status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusPanel0 = named(new QLabel, QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(200);
    StatusPanel1 = named(new QLabel, QStringLiteral("StatusPanel1"));
    status->addWidget(StatusPanel0);
    status->addWidget(StatusPanel1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(status);

    // Gives the remembered page a valid value before pageShown can run for the first time.
    previousPage_ = tsSelect;
    connect(PageControl1, &QStackedWidget::currentChanged, this,
            [this] { pageShown(PageControl1->currentWidget()); });
    PageControl1->setCurrentWidget(tsSelect);
    // tsSelect is already current from being added first, so setCurrentWidget emits nothing.
    // Without this direct call the opening page would never go through pageShown.
    pageShown(tsSelect);
}

// The controls are created without a parent and collected in loose column layouts. They become
// children of the page when those layouts join the grid installed on it, so a control left out of
// every layout would have no parent and never appear on the page.
QWidget* TfrmTrialBalance::buildSelectPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSelect"));
    ListBox11 = named(new ui::YearList, QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);

    Label28 = named(new QLabel, QStringLiteral("Label28"));
    QFont big = Label28->font();
    big.setPointSize(16);
    big.setBold(true);
    Label28->setFont(big);
    Label28->setStyleSheet(QStringLiteral("color: navy"));
    Label44 = named(new QLabel, QStringLiteral("Label44"));
    Label44->setFont(big);
    Label44->hide();

    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"));
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"));
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"));
    Button8 = ui::namedButton(QStringLiteral("Button8"), QStringLiteral("SHF"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Provident Fund"));
    Button1->hide(); // never offered
    connect(Button11, &QPushButton::clicked, this, &TfrmTrialBalance::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmTrialBalance::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmTrialBalance::Button34Click);
    connect(Button8, &QPushButton::clicked, this, &TfrmTrialBalance::Button8Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmTrialBalance::Button1Click);

    rbConsolidated =
        named(new QRadioButton(QStringLiteral("Consolidated")), QStringLiteral("rbConsolidated"));
    rbProper = named(new QRadioButton(QStringLiteral("Proper")), QStringLiteral("rbProper"));
    rbEnterprise = named(new QRadioButton(QStringLiteral("Enterprise")), QStringLiteral("rbEnterprise"));
    rbAllFunds =
        named(new QRadioButton(QStringLiteral("Consolidated ALL FUNDS")), QStringLiteral("rbAllFunds"));
    // The group makes the four scopes exclusive, wherever the buttons sit. None is checked here,
    // so a scope has to be set elsewhere before one counts as chosen.
    ScopeGroup = new QButtonGroup(this);
    for (QRadioButton* rb : {rbConsolidated, rbProper, rbEnterprise, rbAllFunds})
        ScopeGroup->addButton(rb);
    cbEconUnit = named(new QComboBox, QStringLiteral("cbEconUnit"));
    cbEconUnit->setEditable(false);
    cbEconUnit->hide();
    // clicked follows a user's click but not setChecked, so code can select a scope without
    // running these slots.
    connect(rbConsolidated, &QRadioButton::clicked, this, &TfrmTrialBalance::rbConsolidatedClick);
    connect(rbProper, &QRadioButton::clicked, this, &TfrmTrialBalance::rbProperClick);
    connect(rbEnterprise, &QRadioButton::clicked, this, &TfrmTrialBalance::rbEnterpriseClick);
    connect(rbAllFunds, &QRadioButton::clicked, this, &TfrmTrialBalance::rbAllFundsClick);
    // activated fires only when the user picks an entry, even the same one again; filling the list
    // or setting its index from code does not reach the slot.
    connect(cbEconUnit, &QComboBox::activated, this, &TfrmTrialBalance::cbEconUnitSelect);

    cbAsOf = named(new QCheckBox(QStringLiteral("As of")), QStringLiteral("cbAsOf"));
    dAsOf = named(new QDateEdit, QStringLiteral("dAsOf"));
    dAsOf->setCalendarPopup(true);
    dAsOf->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    CheckBox3 = named(new QCheckBox(QStringLiteral("Post Closing")), QStringLiteral("CheckBox3"));

    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Open Trial Balance"));
    Button5 = ui::namedButton(QStringLiteral("Button5"), QStringLiteral("Lock"));
    Button7 = ui::namedButton(QStringLiteral("Button7"), QStringLiteral("Consolidated"));
    BitBtn5 = ui::namedButton(QStringLiteral("BitBtn5"), QStringLiteral("Trial Balance"));
    BitBtn15 = ui::namedButton(QStringLiteral("BitBtn15"), QStringLiteral("Post"));
    Button29 =
        ui::namedButton(QStringLiteral("Button29"), QStringLiteral("Close Period and Forward Balances"));
    // An explicit hide outlasts the showing of the page, and a hidden widget takes no room in its
    // layout, so these can stay in the command column without leaving gaps.
    for (QPushButton* hidden : {BitBtn5, BitBtn15, Button29})
        hidden->hide(); // never offered
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmTrialBalance::BitBtn5Click);
    connect(BitBtn15, &QPushButton::clicked, this, &TfrmTrialBalance::BitBtn15Click);
    connect(Button29, &QPushButton::clicked, this, &TfrmTrialBalance::Button29Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmTrialBalance::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmTrialBalance::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &TfrmTrialBalance::Button7Click);

    auto* funds = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button11, Button33, Button34, Button8, Button1})
        funds->addWidget(w);
    funds->addStretch(1);
    auto* scope = new QVBoxLayout;
    // The list type is spelled out because radio buttons and a combo box share no single type that
    // a bare braced list could deduce. While cbEconUnit is hidden, rbAllFunds moves up directly
    // beneath rbEnterprise.
    for (QWidget* w :
         std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise, cbEconUnit, rbAllFunds})
        scope->addWidget(w);
    auto* asOf = new QHBoxLayout;
    asOf->addWidget(cbAsOf);
    asOf->addWidget(dAsOf);
    asOf->addStretch(1);
    scope->addLayout(asOf);
    scope->addWidget(CheckBox3);
    scope->addStretch(1);
    auto* commands = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button3, Button5, Button7, BitBtn5, BitBtn15, Button29})
        commands->addWidget(w);
    commands->addStretch(1);

    auto* grid = new QGridLayout(page);
    auto* title = new QHBoxLayout;
    title->addWidget(Label28);
    title->addWidget(Label44);
    title->addStretch(1);
    grid->addLayout(title, 0, 0, 1, 5);
    grid->addWidget(ListBox11, 1, 0);
    grid->addWidget(ListBox12, 1, 1);
    grid->addLayout(funds, 1, 2);
    grid->addLayout(scope, 1, 3);
    grid->addLayout(commands, 1, 4);
    // Column 5 holds nothing and takes all spare width, so the five filled columns, 0 to 4, stay
    // together on the left when the window is widened.
    grid->setColumnStretch(5, 1);
    return page;
}

QWidget* TfrmTrialBalance::buildResultPage() {
    auto* page = named(new QWidget, QStringLiteral("tsTB"));
    Label24 = named(new QLabel(QStringLiteral("TRIAL BALANCE")), QStringLiteral("Label24"));
    QFont big = Label24->font();
    big.setPointSize(14);
    big.setBold(true);
    Label24->setFont(big);
    Label25 = named(new QLabel, QStringLiteral("Label25"));

    DBGrid7 = named(new QTableView, QStringLiteral("DBGrid7"));
    // The model belongs to the window rather than to the page, and is kept in a member so that
    // other methods can reach it.
    model_ = new data::TableModel(TrialBalance, this);
    const QString amount = statements::kTrialBalanceAmountFormat;
    model_->setColumns({{.field = QStringLiteral("DispCode"), .title = QStringLiteral("Code"), .width = 90},
                        {.field = QStringLiteral("AcctName"), .width = 300}});
    // The amount columns come from the shared field list, after the code and name columns, and all
    // use the same format and width. A field added to that list gets its column here without
    // further change.
    for (const QString& field : statements::kTrialBalanceAmountFields)
        model_->addColumn(field, QString(), amount, 100);
    ui::attachTableModel(DBGrid7, model_);
    // Mouse events over the rows go to the viewport, not to the table view itself, so a filter on
    // DBGrid7 alone would miss them.
    DBGrid7->viewport()->installEventFilter(this);
    connect(DBGrid7, &QTableView::doubleClicked, this, &TfrmTrialBalance::DBGrid7DblClick);
    cOPY1 = named(new QAction(QStringLiteral("Copy"), DBGrid7), QStringLiteral("cOPY1"));
    DBGrid7->addAction(cOPY1);
    // With this policy Qt builds the right-click menu from the grid's own actions, so adding cOPY1
    // to the grid is enough and no QMenu is needed.
    DBGrid7->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(cOPY1, &QAction::triggered, this, &TfrmTrialBalance::cOPY1Click);

    Label27 = named(new QLabel, QStringLiteral("Label27"));
    Label26 = named(new QLabel, QStringLiteral("Label26"));
    for (QLabel* total : {Label27, Label26}) {
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setMinimumWidth(120);
    }
    Edit1 = named(new QLineEdit, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(220);
    Edit1->setPlaceholderText(QStringLiteral("Account code or name, then Enter"));
    // The slot expects a key, so Enter is passed on as a carriage return. Other keys do not reach
    // it from here, and the search text must be read from Edit1.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyPress(QLatin1Char('\r')); });
    BitBtn2 = ui::namedButton(QStringLiteral("BitBtn2"), QStringLiteral("Old Acct Code"));
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmTrialBalance::BitBtn2Click);
    CheckBox6 = named(new QCheckBox(QStringLiteral("Auto")), QStringLiteral("CheckBox6"));
    CheckBox2 = named(new QCheckBox(QStringLiteral("Hide Zero Balances")), QStringLiteral("CheckBox2"));
    CheckBox1 = named(new QCheckBox(QStringLiteral("Depreciation")), QStringLiteral("CheckBox1"));
    Button15 = ui::namedButton(QStringLiteral("Button15"), QStringLiteral("Edit Template"));
    connect(Button15, &QPushButton::clicked, this, &TfrmTrialBalance::Button15Click);

    Panel22 = named(new QFrame, QStringLiteral("Panel22"));
    rbPre = named(new QRadioButton(QStringLiteral("Pre-Closing"), Panel22), QStringLiteral("rbPre"));
    rbPost = named(new QRadioButton(QStringLiteral("Post-Closing"), Panel22), QStringLiteral("rbPost"));
    // Checked before the slots are connected, and setChecked does not emit clicked in any case, so
    // choosing the default runs no handler. The two buttons exclude each other because they share
    // Panel22 as parent, without a button group.
    rbPost->setChecked(true);
    connect(rbPre, &QRadioButton::clicked, this, &TfrmTrialBalance::rbPreClick);
    connect(rbPost, &QRadioButton::clicked, this, &TfrmTrialBalance::rbPostClick);
    auto* panel = new QHBoxLayout(Panel22);
    panel->addWidget(rbPre);
    panel->addWidget(rbPost);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Summary"));
    Button6 = ui::namedButton(QStringLiteral("Button6"), QStringLiteral("RRR"));
    connect(Button2, &QPushButton::clicked, this, &TfrmTrialBalance::Button2Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmTrialBalance::Button6Click);
    for (QWidget* hidden : std::initializer_list<QWidget*>{Panel22, Button2, Button6})
        hidden->hide(); // never offered

    auto* layout = new QVBoxLayout(page);
    auto* heading = new QHBoxLayout;
    heading->addWidget(Label24);
    heading->addSpacing(20);
    heading->addWidget(Label25);
    heading->addStretch(1);
    layout->addLayout(heading);
    // The grid alone has a stretch factor, so it takes the extra height while heading, totals and
    // search row keep theirs.
    layout->addWidget(DBGrid7, 1);
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(Label27);
    totals->addWidget(Label26);
    layout->addLayout(totals);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Search")));
    bottom->addWidget(Edit1);
    bottom->addWidget(BitBtn2);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox6, CheckBox2, CheckBox1, Button15, Panel22,
                                                      Button2, Button6})
        bottom->addWidget(w);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    return page;
}

QWidget* TfrmTrialBalance::buildSummaryPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSummary"));
    // Makes one right-aligned amount label, so that figures line up in their column. It has no
    // parent until the grid joins the page's layout.
    const auto amount = [](const char* name) {
        auto* label = named(new QLabel(QStringLiteral("999,999,999.99")), QString::fromLatin1(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(130);
        return label;
    };
    Label5 = amount("Label5");
    Label6 = amount("Label6");
    Label16 = amount("Label16");
    Label8 = amount("Label8");
    Label7 = amount("Label7");
    Label9 = amount("Label9");
    Label10 = amount("Label10");
    Label13 = amount("Label13");
    Label14 = amount("Label14");
    Label5->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so clicks on the assets amount have to be caught in the
    // window's eventFilter; the hand cursor shows that it can be clicked.
    Label5->installEventFilter(this);

    Label12 = named(new QLabel(QStringLiteral("Balance Sheet Amt")), QStringLiteral("Label12"));
    PopupMenu2 = named(new QMenu(Label12), QStringLiteral("PopupMenu2"));
    SaveasOverride1 =
        named(PopupMenu2->addAction(QStringLiteral("Save as Override")), QStringLiteral("SaveasOverride1"));
    RemoveOverride1 =
        named(PopupMenu2->addAction(QStringLiteral("Remove Override")), QStringLiteral("RemoveOverride1"));
    // The menu owns the two actions and the label only refers to them. Right-clicking shows a menu
    // Qt builds from the label's action list, so an action added to PopupMenu2 later would not
    // appear unless it is also added here.
    Label12->addActions(PopupMenu2->actions());
    Label12->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(SaveasOverride1, &QAction::triggered, this, &TfrmTrialBalance::SaveasOverride1Click);
    connect(RemoveOverride1, &QAction::triggered, this, &TfrmTrialBalance::RemoveOverride1Click);
    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("Save"));
    connect(Button4, &QPushButton::clicked, this, &TfrmTrialBalance::Button4Click);

    // Debit on the left, credit on the right, beside the row captions; rules above revenue, above the
    // income-statement row and above the balance-sheet row.
    auto* grid = new QGridLayout;
    // Both lambdas below share this counter and advance it by one per call, so the order of calls
    // is the order on screen. Assets, Liabilities and Equity take rows 0 to 2, the first rule row
    // 3, Revenue and Expenses 4 and 5, and the balance-sheet row ends up at 9.
    int row = 0;
    const auto rule = [&] {
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        grid->addWidget(line, row++, 0, 1, 3);
    };
    // A null debit or credit leaves that cell empty, which keeps a one-sided amount in its proper
    // column.
    const auto add = [&](QWidget* caption, QLabel* debit, QLabel* credit) {
        grid->addWidget(caption, row, 0);
        if (debit) grid->addWidget(debit, row, 1);
        if (credit) grid->addWidget(credit, row, 2);
        ++row;
    };
    add(new QLabel(QStringLiteral("Assets")), Label5, nullptr);
    add(new QLabel(QStringLiteral("Liabilities")), nullptr, Label6);
    add(new QLabel(QStringLiteral("Equity")), nullptr, Label16);
    rule();
    add(new QLabel(QStringLiteral("Revenue")), nullptr, Label8);
    add(new QLabel(QStringLiteral("Expenses")), Label7, nullptr);
    rule();
    add(new QLabel(QStringLiteral("Income Stmt Amt")), Label9, Label10);
    rule();
    // Label12 is itself the caption here, so the override menu opens from the row's title and not
    // from its amounts.
    add(Label12, Label13, Label14);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button4);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // The accounts panel floats over the page, placed when it is shown.
    Panel1 = named(new QFrame(page), QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);
    // A child frame is transparent by default, and the summary figures beneath would show through
    // the panel.
    Panel1->setAutoFillBackground(true);
    // No layout manages the panel, so its size is set here. The four columns below add up to 80 +
    // 230 + 100 + 100 = 510, which leaves 50 of the 560 for margins, row header and scroll bar.
    Panel1->resize(560, 360);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addWidget(new QLabel(QStringLiteral("Assets")));
    // The columns set further down refer to these fields by name, so a renamed field must be
    // changed in both places.
    T.addField(QStringLiteral("AcctCode"), data::FieldType::Text, 12);
    T.addField(QStringLiteral("AcctName"), data::FieldType::Text, 120);
    T.addField(QStringLiteral("Debit"), data::FieldType::Currency);
    T.addField(QStringLiteral("Credit"), data::FieldType::Currency);
    AssetsGrid = named(new QTableView, QStringLiteral("AssetsGrid"));
    // Only a local variable holds this model, unlike model_; the window as parent keeps it alive
    // after the function returns.
    auto* assets = new data::TableModel(T, this);
    const QString format = statements::kTrialBalanceAmountFormat;
    assets->setColumns(
        {{.field = QStringLiteral("AcctCode"), .title = QStringLiteral("Code"), .width = 80},
         {.field = QStringLiteral("AcctName"), .title = QStringLiteral("Account Name"), .width = 230}});
    assets->addColumn(QStringLiteral("Debit"), QString(), format, 100);
    assets->addColumn(QStringLiteral("Credit"), QString(), format, 100);
    ui::attachTableModel(AssetsGrid, assets);
    panelLayout->addWidget(AssetsGrid);
    // Lets the window's eventFilter see events that arrive at the panel itself; those its children
    // handle do not pass through it.
    Panel1->installEventFilter(this);
    Panel1->hide();
    return page;
}

} // namespace vantor
