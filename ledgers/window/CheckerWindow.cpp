/*
 * Lets the user choose a fund, year, month and account code on one page and lists the findings of
 * that month's voucher check on a second. Showing the window refreshes the years, the fund caption
 * and the economic units, while the fund buttons update the caption from the shared current fund.
 * Retrieve validates the choices, runs the check on DataModule1's connection, refills Jev, the
 * in-memory table behind the grid, and turns to the second page. From there a double click opens
 * the voucher of a finding, and Back returns to the choices.
 */
#include "ledgers/window/CheckerWindow.h"

#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/window/FundButtons.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::ledgers {

using ui::named;

TfrmChecker::TfrmChecker(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmChecker"));
    setWindowTitle(QStringLiteral("Checker"));
    resize(820, 600);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmChecker::ToolButton2Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // With the tabs hidden the user cannot switch pages directly, so showPage stays in control and
    // Back always matches the page on view.
    PageControl1->tabBar()->hide();
    tsGrid = named(new QWidget, QStringLiteral("tsGrid"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addTab(tsGrid, QStringLiteral("List"));
    PageControl1->addTab(tsRecord, QStringLiteral("Record"));

    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"), tsGrid);
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"), tsGrid);
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"), tsGrid);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("SHF"), tsGrid);
    Label28 = named(new QLabel(tsGrid), QStringLiteral("Label28"));
    Label44 = named(new QLabel(tsGrid), QStringLiteral("Label44"));
    Label44->hide();
    cbEconUnit = named(new QComboBox(tsGrid), QStringLiteral("cbEconUnit"));
    lbYear = named(new ui::YearList(tsGrid), QStringLiteral("lbYear"));
    lbMonth = named(new ui::MonthList(tsGrid), QStringLiteral("lbMonth"));
    edtAcctCode = named(new QLineEdit(tsGrid), QStringLiteral("edtAcctCode"));
    edtAcctCode->setMaxLength(20);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Retrieve"), tsGrid);
    connect(Button11, &QPushButton::clicked, this, &TfrmChecker::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmChecker::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmChecker::Button34Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmChecker::Button2Click);
    connect(lbYear, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lbYearDblClick(lbYear->row(item)); });
    connect(Button1, &QPushButton::clicked, this, &TfrmChecker::Button1Click);

    auto* grid = new QGridLayout(tsGrid);
    auto* funds = new QVBoxLayout;
    for (QWidget* b : {static_cast<QWidget*>(Button11), static_cast<QWidget*>(Button33),
                       static_cast<QWidget*>(Button34), static_cast<QWidget*>(Button2)})
        funds->addWidget(b);
    funds->addStretch();
    grid->addLayout(funds, 0, 0, 5, 1);
    auto* fundLine = new QHBoxLayout;
    fundLine->addWidget(Label28);
    fundLine->addWidget(Label44);
    fundLine->addStretch();
    grid->addLayout(fundLine, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Econ Unit"), tsGrid), 1, 1);
    grid->addWidget(cbEconUnit, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Year"), tsGrid), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Month"), tsGrid), 2, 2);
    grid->addWidget(lbYear, 3, 1);
    grid->addWidget(lbMonth, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("With Account Code"), tsGrid), 4, 1);
    grid->addWidget(edtAcctCode, 4, 2);
    grid->addWidget(Button1, 5, 2);

    lblMonth = named(new QLabel(tsRecord), QStringLiteral("lblMonth"));
    lblCount = named(new QLabel(tsRecord), QStringLiteral("lblCount"));
    DBGrid1 = named(new QTableView(tsRecord), QStringLiteral("DBGrid1"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("Transactions for "), tsRecord));
    heading->addWidget(lblMonth);
    heading->addStretch();
    heading->addWidget(lblCount);
    auto* record = new QVBoxLayout(tsRecord);
    record->addLayout(heading);
    record->addWidget(DBGrid1, 1);

    using data::FieldType;
    // The order of these three fields is the order in which Button1Click passes values to
    // appendRecord; change both together.
    Jev.addField(QStringLiteral("JevNum"), FieldType::Text, 30);
    Jev.addField(QStringLiteral("AcctCode"), FieldType::Text, 20);
    Jev.addField(QStringLiteral("Particulars"), FieldType::Text, 100);
    model_ = new data::TableModel(Jev, this);
    model_->addColumn(QStringLiteral("JevNum"), QStringLiteral("JEV No."), {}, 170);
    model_->addColumn(QStringLiteral("AcctCode"), QStringLiteral("Acct Code"), {}, 100);
    model_->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 380);
    ui::attachTableModel(DBGrid1, model_);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmChecker::DBGrid1DblClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // Comes last because showPage uses both PageControl1 and ToolButton2, and it gives Back its
    // disabled starting state.
    showPage(tsGrid);
}

// Clears the global pointer only when it refers to this window, so destroying a second instance
// leaves the registered one reachable.
TfrmChecker::~TfrmChecker() {
    if (frmChecker == this) frmChecker = nullptr;
}

// FormShow runs again on each show event, not just the first, so a window shown again picks up the
// current fund and an economic unit chosen earlier is cleared.
void TfrmChecker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmChecker::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page == tsRecord);
}

// The first three characters of the fund code pick the caption and the rest is the trust code. For
// "30000" the prefix "300" gives the trust caption and Label44 shows "00". A prefix not handled
// here leaves the old caption standing.
void TfrmChecker::showFund() {
    const QString fund = CurrentFundCode.left(3);
    if (fund == QLatin1String("100"))
        Label28->setText(kGeneralFund.Name);
    else if (fund == QLatin1String("300"))
        Label28->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    else if (fund == QLatin1String("200"))
        Label28->setText(kSpecialEducationFund.Name);
    else if (fund == QLatin1String("400"))
        Label28->setText(CurrentFundName);
    Label44->setVisible(fund == QLatin1String("300"));
    if (fund == QLatin1String("300")) Label44->setText(CurrentFundCode.mid(3));
}

// The year list and the fund caption are set before the connection is tested, so they are filled
// even when there is no database to read the units from.
void TfrmChecker::FormShow() {
    lbYear->loadStartYear();
    showFund();
    if (!DataModule1 || !DataModule1->IBDatabase1.connected()) return;
    try {
        // Read into a local list first: if the query throws, the combo box still holds its former
        // entries.
        const QStringList units = CheckerEconUnitNames(DataModule1->IBDatabase1);
        cbEconUnit->clear();
        cbEconUnit->addItems(units);
        // Qt selects the first entry when items are added to an empty combo box. Resetting to -1
        // leaves the text empty until the user really picks a unit.
        cbEconUnit->setCurrentIndex(-1);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

void TfrmChecker::Button11Click() {
    if (UseFundButton(this, kGeneralFund)) showFund();
}

void TfrmChecker::Button33Click() {
    if (UseFundButton(this, kSpecialEducationFund)) showFund();
}

// ChooseTrustFund stands in for UseFundButton here because the user still has to say which trust
// fund; a false result leaves the caption as it was.
void TfrmChecker::Button34Click() {
    if (ChooseTrustFund(this)) showFund();
}

void TfrmChecker::Button2Click() {
    if (UseFundButton(this, kSpecialHealthFund)) showFund();
}

void TfrmChecker::lbYearDblClick(int row) {
    lbYear->scrollAt(row);
}

void TfrmChecker::Button1Click() {
    const std::optional<int> year = lbYear->selectedYear();
    const int month = lbMonth->selectedMonth();
    // A year that is not selected is passed as 0. The dereferences of year further down depend on
    // CheckerInputError answering 0 with a message, so keep that check ahead of them.
    const QString problem = CheckerInputError(year.value_or(0), month);
    if (!problem.isEmpty()) {
        ui::prompts().error(this, problem);
        return;
    }
    if (!DataModule1) return;
    const QString fund = CurrentFund().Code; // read once for the whole check
    // The English locale keeps the month name independent of the workstation's language. Day 1
    // only completes the date: 2024 and 3 give "March 2024".
    lblMonth->setText(
        QLocale(QLocale::English).toString(QDate(*year, month, 1), QStringLiteral("MMMM yyyy")));
    try {
        // The unit starts empty and is filled below only for a fund code beginning with "100";
        // other funds send the empty unit whatever the combo box shows.
        CheckerRequest request{fund, *year, month, {}, edtAcctCode->text()};
        if (fund.left(3) == QLatin1String("100"))
            request.EconUnit = CheckerEconUnitCode(DataModule1->IBDatabase1, cbEconUnit->currentText());
        const CheckerResult result = RunChecker(DataModule1->IBDatabase1, request);
        // Emptied only after RunChecker has returned, so a check that throws leaves the previous
        // findings in the table.
        Jev.emptyTable();
        for (const CheckerFinding& f : result.Findings)
            Jev.appendRecord({f.JevNum, f.AcctCode, f.Particulars});
        Jev.first();
        lblCount->setText(result.CountText());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    } catch (const InvalidTableName& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // Reached only when the check succeeded; the error branches return and stay on the choices
    // page. A result without findings still comes here and shows an empty grid with its count
    // text.
    showPage(tsRecord);
}

// The grid row is used directly as the record number in Jev, which holds as long as the grid shows
// the table unsorted and unfiltered. The bounds test covers a double click with no current row,
// and a blank voucher number opens nothing.
void TfrmChecker::DBGrid1DblClick() {
    const int row = ui::currentRow(DBGrid1);
    if (row < 0 || row >= Jev.recordCount()) return;
    const QString number = Jev.record(row).asString(QStringLiteral("JevNum")).trimmed();
    if (!number.isEmpty()) DrillDownJEV(number);
}

void TfrmChecker::ToolButton2Click() {
    showPage(tsGrid);
}

} // namespace vantor::ledgers
