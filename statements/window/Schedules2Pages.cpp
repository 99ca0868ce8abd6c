// The schedules window's controls, built in code.
#include "core/DataModule.h"
#include "platform/data/TableModel.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/ScheduleBuilders.h"
#include "statements/window/Schedules2.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;

namespace {

// The account rows bold; an account's balance red where it differs from its subsidiaries' total.
data::TableModel::ColorFn scheduleMarks(const data::TableModel* model) {
    // The lambda keeps a bare pointer to the model, so it must not outlive it; each model below is
    // given a function made for itself.
    return [model](const data::Record& rec, int, int column) {
        data::TableModel::CellColors c;
        const statements::ScheduleRow row = statements::ScheduleRowOf(rec);
        // Bold does not depend on the column, so it covers the whole row. Red is matched by field
        // name because Balance is column 5 in the grid with the unit column and column 4 in the
        // one without.
        c.bold = !row.Code.trimmed().isEmpty();
        if (model->column(column).field == QLatin1String("Balance") && row.Balance && row.differs())
            c.foreground = Qt::red;
        return c;
    };
}

// Column order is part of the double-click contract: DBGrid2DblClick takes 0 as Code and 1 as
// EconUnit. A column inserted ahead of these would change what a double click does. Leaving out
// the unit moves SubCode from 2 to 1.
QList<data::TableModel::Column> scheduleColumns(bool withUnit) {
    const QString amount = statements::kScheduleAmountFormat;
    QList<data::TableModel::Column> columns{{.field = QStringLiteral("Code"), .width = 80}};
    if (withUnit) columns.append({.field = QStringLiteral("EconUnit"), .width = 59});
    columns.append({.field = QStringLiteral("SubCode"), .width = 73});
    columns.append({.field = QStringLiteral("Name"), .width = 311});
    columns.append({.field = QStringLiteral("SubBalance"), .width = 89, .format = amount});
    columns.append({.field = QStringLiteral("Balance"), .width = 105, .format = amount});
    return columns;
}

} // namespace

// Reads the connection through DataModule1, so the data module has to exist before this
// constructor is used.
TfrmSchedules2::TfrmSchedules2(QWidget* parent) : TfrmSchedules2(DataModule1->IBDatabase1, parent) {}

// Qt::Window makes this a window of its own even when it has a parent, which still owns and
// deletes it. The order in the body matters: toolbar buttons and pages must exist before pageShown
// runs, because it uses both.
TfrmSchedules2::TfrmSchedules2(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database) {
    setObjectName(QStringLiteral("frmSchedules2"));
    setWindowTitle(QStringLiteral("Schedules"));
    resize(900, 600);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton4 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Back"));
    ToolButton5 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton5"), QStringLiteral("Print"));
    ToolButton2 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Export"));
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmSchedules2::ToolButton1Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmSchedules2::ToolButton4Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TfrmSchedules2::ToolButton5Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmSchedules2::ToolButton2Click);

    // The fields are defined before the page builders put their two table models over Acct.
    statements::DefineScheduleFields(Acct);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsMain = buildMainPage();
    tsReport = buildReportPage();
    tsSubs = buildSubsPage();
    tsReports = named(new QWidget, QStringLiteral("tsReports"));
    // The first page added to an empty stack becomes the current one, so tsMain has to lead.
    // Adding a page also hands its ownership to the stack, as the pages are created without a
    // parent.
    for (QWidget* page : {tsMain, tsReport, tsSubs, tsReports})
        PageControl1->addWidget(page);

    auto* status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusPanel0 = named(new QLabel, QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(300);
    status->addWidget(StatusPanel0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(status);

    // Connected after the pages are added, so filling the stack does not call pageShown.
    connect(PageControl1, &QStackedWidget::currentChanged, this,
            [this] { pageShown(PageControl1->currentWidget()); });
    PageControl1->setCurrentWidget(tsMain);
    // tsMain is already current, so setCurrentWidget emits no change. This direct call gives the
    // toolbar its first state, with Back, Print and Export disabled.
    pageShown(tsMain);
}

QWidget* TfrmSchedules2::buildMainPage() {
    auto* page = named(new QWidget, QStringLiteral("tsMain"));
    Label28 = named(new QLabel, QStringLiteral("Label28"));
    QFont big = Label28->font();
    big.setPointSize(16);
    big.setBold(true);
    Label28->setFont(big);
    Label28->setStyleSheet(QStringLiteral("color: navy"));
    Label44 = named(new QLabel, QStringLiteral("Label44"));
    Label44->setFont(big);
    // An explicit hide keeps the label hidden when the window is shown; useFund brings it up for a
    // trust fund.
    Label44->hide();

    // With STARTYEAR -1 the list keeps 2012 to 2023.
    ListBox11 = named(new ui::YearList(nullptr, 2012), QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);
    // A choice is written the moment it changes, by mouse or by keyboard.
    connect(ListBox11, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection signals a change as well. The test keeps a negative index from
        // overwriting the saved position, which FormShow reads after it has reloaded the years.
        if (ListBox11->selectedIndex() >= 0) ListBox11Click();
    });
    connect(ListBox12, &QListWidget::itemSelectionChanged, this, [this] {
        // Same rule as for the years: a list without a selection leaves the saved month position
        // alone.
        if (ListBox12->selectedIndex() >= 0) ListBox12Click();
    });

    cbEconUnit = named(new QComboBox, QStringLiteral("cbEconUnit"));
    cbEconUnit->setEditable(false);
    cbEconUnit->setMinimumWidth(200);
    // activated fires on the user's choice and not on changes made in code. FormShow can therefore
    // clear, refill and set the box without writing those passing positions over the saved one.
    connect(cbEconUnit, &QComboBox::activated, this, &TfrmSchedules2::cbEconUnitCloseUp);

    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"));
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"));
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"));
    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("SHF"));
    connect(Button11, &QPushButton::clicked, this, &TfrmSchedules2::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmSchedules2::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmSchedules2::Button34Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmSchedules2::Button4Click);

    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Receivables"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Payables"));
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("All"));
    connect(Button2, &QPushButton::clicked, this, &TfrmSchedules2::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmSchedules2::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmSchedules2::Button3Click);

    // The inner layouts start without a parent. Adding them to the page's grid below attaches them
    // and makes the page the parent of their widgets.
    auto* funds = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button11, Button33, Button34, Button4})
        funds->addWidget(w);
    // The stretch takes the spare height, so the fund buttons stay together at the top.
    funds->addStretch(1);
    auto* schedules = new QVBoxLayout;
    schedules->addWidget(cbEconUnit);
    for (QWidget* w : std::initializer_list<QWidget*>{Button2, Button1, Button3})
        schedules->addWidget(w);
    schedules->addStretch(1);

    auto* grid = new QGridLayout(page);
    auto* title = new QHBoxLayout;
    title->addWidget(Label28);
    title->addWidget(Label44);
    title->addStretch(1);
    // The title spans columns 0 to 3, above the years, the months, the fund buttons and the
    // schedule buttons.
    grid->addLayout(title, 0, 0, 1, 4);
    grid->addWidget(ListBox11, 1, 0);
    grid->addWidget(ListBox12, 1, 1);
    grid->addLayout(funds, 1, 2);
    grid->addLayout(schedules, 1, 3);
    // Column 4 holds nothing and takes the spare width, which keeps the controls at the left when
    // the window is widened.
    grid->setColumnStretch(4, 1);
    return page;
}

QWidget* TfrmSchedules2::buildReportPage() {
    auto* page = named(new QWidget, QStringLiteral("tsReport"));
    lblTitle = named(new QLabel, QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setPointSize(14);
    big.setBold(true);
    lblTitle->setFont(big);
    // Left empty here; pageShown writes the fund line whenever this page comes up.
    Label1 = named(new QLabel, QStringLiteral("Label1"));

    DBGrid2 = named(new QTableView, QStringLiteral("DBGrid2"));
    // This model and the one in buildSubsPage read the same Acct, so one build supplies both grids
    // and neither holds a schedule of its own.
    model2_ = new data::TableModel(Acct, this);
    model2_->setColumns(scheduleColumns(true));
    model2_->setCellColors(scheduleMarks(model2_));
    ui::attachTableModel(DBGrid2, model2_);
    // The column index is passed on unchanged, which works because this grid is built with the
    // unit column that DBGrid2DblClick counts on.
    connect(DBGrid2, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { DBGrid2DblClick(index.column()); });

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblTitle);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid2, 1);
    return page;
}

QWidget* TfrmSchedules2::buildSubsPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSubs"));
    DBGrid1 = named(new QTableView, QStringLiteral("DBGrid1"));
    model1_ = new data::TableModel(Acct, this);
    // Without EconUnit the positions from 1 on differ from DBGrid2's, so column numbers cannot be
    // carried from one grid to the other.
    model1_->setColumns(scheduleColumns(false));
    model1_->setCellColors(scheduleMarks(model1_));
    ui::attachTableModel(DBGrid1, model1_);
    // Without the unit column: its code column opens the ledger as the schedule's does.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Column 1 is SubCode here, but DBGrid2DblClick would take a 1 as the unit column and
        // switch pages. Only the code column, which is 0 in both grids, is forwarded.
        if (index.column() == 0) DBGrid2DblClick(0);
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(DBGrid1, 1);
    return page;
}

} // namespace vantor
