/*
 * Runs the transmittal window as two stacked pages, one for choosing fund, unit, year and month
 * and one for the resulting voucher list. FormShow refreshes the choices at every show.
 * Button2Click checks them, remembers the period in year_ and month_ and refills List inside
 * IBTransaction1, and the grid's read-only model displays List. Export and the drill-down into a
 * voucher both work from that same List, so they follow the last retrieval and not the current
 * selection. Every page change goes through showPage, which keeps the tool buttons in step with
 * the page.
 */
#include "journals/window/Transmittal.h"

#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "jev/window/JEV.h"
#include "journals/TransmittalList.h"
#include "platform/data/TableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxError.h"

#include <QAction>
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

namespace {

using ui::named;

// The settings section that writeSetting writes and FormShow reads back, so both must keep using
// the same name.
const QString kSave = QStringLiteral("Save");
// Compared with the first three characters of CurrentFundCode only, since a fund code can carry
// more after them.
const QString kGeneralFundCode = QStringLiteral("100");

} // namespace

// DataModule1 must already exist, because its connection is taken before the body runs.
TfrmTransmittal::TfrmTransmittal(QWidget* parent) : TfrmTransmittal(DataModule1->IBDatabase1, parent) {}

// Qt::Window keeps this a top-level window even when it is given a parent.
TfrmTransmittal::TfrmTransmittal(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database) {
    setObjectName(QStringLiteral("frmTransmittal"));
    setWindowTitle(QStringLiteral("Transmittal"));
    resize(760, 560);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Export"));
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmTransmittal::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmTransmittal::ToolButton3Click);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsSelect = named(new QWidget, QStringLiteral("tsSelect"));
    tsList = named(new QWidget, QStringLiteral("tsList"));
    PageControl1->addWidget(tsSelect);
    PageControl1->addWidget(tsList);

    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"));
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"));
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"));
    Label28 = named(new QLabel, QStringLiteral("Label28"));
    QFont big = Label28->font();
    big.setPointSize(14);
    big.setBold(true);
    Label28->setFont(big);
    Label44 = named(new QLabel, QStringLiteral("Label44"));
    Label44->hide();
    cbEconUnit = named(new QComboBox, QStringLiteral("cbEconUnit"));
    cbEconUnit->setEditable(false);
    ListBox11 = named(new ui::YearList, QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Retrieve"));
    connect(Button11, &QPushButton::clicked, this, &TfrmTransmittal::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmTransmittal::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmTransmittal::Button34Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmTransmittal::Button2Click);
    connect(ListBox11, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ListBox11->scrollAt(ListBox11->row(item)); });
    // The schedules window's remembered choices, shared with it.
    connect(ListBox11, &QListWidget::itemClicked, this,
            [this] { writeSetting(QStringLiteral("Sched2YY"), ListBox11->selectedIndex()); });
    // What is stored is the row's index, not the month or year itself; FormShow hands the same
    // index back to selectIndex.
    connect(ListBox12, &QListWidget::itemClicked, this,
            [this] { writeSetting(QStringLiteral("Sched2MM"), ListBox12->selectedIndex()); });
    // activated fires only when the user picks an entry, so refilling the box in FormShow does not
    // overwrite the saved index.
    connect(cbEconUnit, &QComboBox::activated, this,
            [this](int index) { writeSetting(QStringLiteral("Schedule2EconUnit"), index); });

    auto* select = new QGridLayout(tsSelect);
    auto* funds = new QVBoxLayout;
    for (QWidget* w : {Button11, Button33, Button34})
        funds->addWidget(w);
    funds->addStretch(1);
    auto* fundLine = new QHBoxLayout;
    fundLine->addWidget(Label28);
    fundLine->addWidget(Label44);
    fundLine->addStretch(1);
    select->addLayout(fundLine, 0, 0, 1, 3);
    // The fund buttons span three rows so that they stand beside the unit box, the two lists and
    // Retrieve.
    select->addLayout(funds, 1, 0, 3, 1);
    select->addWidget(cbEconUnit, 1, 1, 1, 2);
    select->addWidget(ListBox11, 2, 1);
    select->addWidget(ListBox12, 2, 2);
    select->addWidget(Button2, 3, 1, 1, 2);

    auto* heading = named(new QLabel(QStringLiteral("JEVs for")), QStringLiteral("lblHeading"));
    heading->setFont(big);
    lblMonth = named(new QLabel, QStringLiteral("lblMonth"));
    lblMonth->setFont(big);
    // List gets its fields first, because the model below refers to JevNum and Particulars by
    // name.
    journals::DefineTransmittal(List);
    auto* model = new data::TableModel(List, this);
    model->setReadOnly(true);
    model->setColumns({{.field = QStringLiteral("JevNum"), .title = QStringLiteral("JEV No."), .width = 170},
                       {.field = QStringLiteral("Particulars"), .width = 480}});
    DBGrid1 = named(new QTableView(tsList), QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, model);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmTransmittal::DBGrid1DblClick);
    auto* list = new QVBoxLayout(tsList);
    auto* title = new QHBoxLayout;
    title->addWidget(heading);
    title->addWidget(lblMonth);
    title->addStretch(1);
    list->addLayout(title);
    list->addWidget(DBGrid1, 1);

    auto* status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusPanel0 = named(new QLabel, QStringLiteral("StatusPanel0"));
    status->addWidget(StatusPanel0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(status);
    // Comes last, as showPage needs the stacked pages and both tool buttons to exist.
    showPage(tsSelect);
}

// The global is cleared only when it points to this window, so destroying a second instance leaves
// the registered one reachable.
TfrmTransmittal::~TfrmTransmittal() {
    if (frmTransmittal == this) frmTransmittal = nullptr;
}

// Refreshes at every show and not just the first, so a fund switched elsewhere while this window
// was hidden is picked up.
void TfrmTransmittal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Back and Export are enabled on the list page only; changing the page directly on PageControl1
// would leave them in the wrong state.
void TfrmTransmittal::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page == tsList);
    ToolButton3->setEnabled(page == tsList);
}

// Call it after the current fund has been switched: apart from the name, it reads the global
// CurrentFundCode. For a trust fund Label44 shows what follows the first three characters, so "300
// 12" would give "12".
void TfrmTransmittal::showFund(const QString& name, bool trust) {
    Label28->setText(name);
    Label44->setVisible(trust);
    if (trust) Label44->setText(CurrentFundCode.mid(3).trimmed());
    cbEconUnit->setVisible(CurrentFundCode.left(3) == kGeneralFundCode);
    StatusPanel0->setText(name);
}

void TfrmTransmittal::writeSetting(const QString& key, int value) {
    WriteProgramSetting(this, kSave, key, QString::number(value));
}

// Brings the selection page up to date with the current fund and the saved choices. A fund code
// starting with none of the three known prefixes leaves Label28's text as it was, and the status
// bar repeats it.
void TfrmTransmittal::FormShow() {
    const QString fund = CurrentFundCode.left(3);
    if (fund == kGeneralFundCode)
        Label28->setText(kGeneralFund.Name);
    else if (fund == QLatin1String("300"))
        Label28->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    else if (fund == QLatin1String("200"))
        Label28->setText(kSpecialEducationFund.Name);
    cbEconUnit->setVisible(fund == kGeneralFundCode);
    StatusPanel0->setText(Label28->text());
    // Runs before selectIndex applies the saved row to this list.
    ListBox11->loadStartYear();

    // The units are read into a local list first, so a failed read returns with the unit box still
    // holding its previous entries.
    QStringList units;
    if (!RunInTransaction(this, IBTransaction1,
                          [&] { units = journals::TransmittalUnitList(IBTransaction1); }))
        return;
    // Without the clear, each further show would append the same units again.
    cbEconUnit->clear();
    cbEconUnit->addItems(units);
    // Read afresh at each show, so a choice the schedules window saved in the meantime is taken up
    // here.
    const ini::IniFile ini = ini::IniFile::program();
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("Sched2YY"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("Sched2MM"), 0));
    // A saved index may no longer fit the units. With three units, a saved 5 becomes -1, which
    // leaves nothing selected and the text empty.
    const int unit = ini.readInteger(kSave, QStringLiteral("Schedule2EconUnit"), 0);
    cbEconUnit->setCurrentIndex(unit >= 0 && unit < cbEconUnit->count() ? unit : -1);
}

void TfrmTransmittal::Button11Click() {
    if (UseFundButton(this, kGeneralFund)) showFund(kGeneralFund.Name, false);
}

void TfrmTransmittal::Button33Click() {
    if (UseFundButton(this, kSpecialEducationFund)) showFund(kSpecialEducationFund.Name, false);
}

// The && matters: CurrentFundName is read only after ChooseTrustFund has returned true, so the
// label shows the fund just chosen.
void TfrmTransmittal::Button34Click() {
    if (ChooseTrustFund(this)) showFund(QStringLiteral("TRUST FUND - ") + CurrentFundName, true);
}

void TfrmTransmittal::Button2Click() {
    const std::optional<int> year = ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    // The year is empty and the month below 1 when nothing is selected. Returning here keeps the
    // previous list and its period untouched.
    if (!year || month < 1) {
        ui::prompts().error(this, QStringLiteral("Please select a year and a month."));
        return;
    }
    // The fund is read once: the list keeps it whatever fund another window makes current meanwhile.
    const QString fundCode = CurrentFundCode.trimmed();
    // A hidden unit box still has its text, so this can be filled for other funds too;
    // TransmittalUnit gets the fund code along with it.
    const QString unitText = cbEconUnit->currentText();
    // Kept for naming the export, so clicking another month later without retrieving does not
    // change the name.
    year_ = *year;
    month_ = month;
    lblMonth->setText(ui::MonthList::monthName(month) + u' ' + QString::number(*year));
    showPage(tsList);
    // Looking up the unit and filling the list share one transaction.
    RunInTransaction(this, IBTransaction1, [&] {
        journals::TransmittalQuery q{fundCode, *year, month,
                                     journals::TransmittalUnit(IBTransaction1, fundCode, unitText)};
        journals::FillTransmittal(IBTransaction1, q, List);
    });
}

void TfrmTransmittal::ToolButton2Click() {
    showPage(tsSelect);
}

// A year_ of 0 means nothing has been retrieved yet. If writing the sheet throws, the message is
// shown and finish is not reached.
void TfrmTransmittal::ToolButton3Click() {
    if (PageControl1->currentWidget() != tsList || year_ == 0) return;
    xlsx::SpreadsheetApp app(this);
    if (!app.openNew(journals::TransmittalOutputName(year_, month_))) return;
    try {
        journals::WriteTransmittalSheet(List, app.workbook().sheet(1));
    } catch (const xlsx::XlsxError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    app.finish();
}

// The grid row is used directly as the record index in List, so the grid must show the records in
// List's own order. The range check also covers an empty list.
void TfrmTransmittal::DBGrid1DblClick() {
    const int row = ui::currentRow(DBGrid1);
    if (row < 0 || row >= List.recordCount()) return;
    const QString number = List.record(row).asString(QStringLiteral("JevNum")).trimmed();
    // Headings carry no number; totals are no voucher.
    if (number.isEmpty() || number.startsWith(QLatin1String("TOTAL - "))) return;
    DrillDownJEV(number);
}

} // namespace vantor
