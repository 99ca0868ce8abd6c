/*
 * Shows the current fund's bank register for a date range in a window with a period page and a
 * report page. Button1Click reads the register from the database, copies it into the JEV table
 * behind the grid, and only after that succeeds stores the period in from_ and to_ and turns to
 * the report. Printing works from that table and period without reading again. A double-click on a
 * voucher's row passes its number to the voucher window.
 */
#include "journals/window/CashInBankWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/ReportPrinting.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;
using namespace journals;

namespace {

const QString kFromAfterTo = QStringLiteral("The From date is after the To date.");

// The format is fixed instead of following the system locale, and is the one Button1Click uses for
// the period labels on the report page.
QDateEdit* datePicker(const QString& name, QWidget* parent) {
    auto* d = named(new QDateEdit(parent), name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return d;
}

} // namespace

TfrmCashInBank::TfrmCashInBank(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmCashInBank"));
    setWindowTitle(QStringLiteral("Cash in Bank"));
    resize(860, 600);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmCashInBank::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmCashInBank::ToolButton3Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // The hidden tabs leave showPage as the one way to change pages, so Back and Print cannot get
    // out of step with the page shown.
    PageControl1->tabBar()->hide();
    tsMain = named(new QWidget, QStringLiteral("tsMain"));
    tsReport = named(new QWidget, QStringLiteral("tsReport"));
    PageControl1->addTab(tsMain, QString());
    PageControl1->addTab(tsReport, QString());

    dpFrom = datePicker(QStringLiteral("dpFrom"), tsMain);
    dpTo = datePicker(QStringLiteral("dpTo"), tsMain);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Retrieve"), tsMain);
    connect(Button1, &QPushButton::clicked, this, &TfrmCashInBank::Button1Click);
    auto* main = new QGridLayout(tsMain);
    main->addWidget(new QLabel(QStringLiteral("From"), tsMain), 0, 0);
    main->addWidget(dpFrom, 0, 1);
    main->addWidget(new QLabel(QStringLiteral("To"), tsMain), 1, 0);
    main->addWidget(dpTo, 1, 1);
    main->addWidget(Button1, 2, 1);
    main->setRowStretch(3, 1);
    main->setColumnStretch(2, 1);

    lblDateFrom = named(new QLabel(tsReport), QStringLiteral("lblDateFrom"));
    lblDateTo = named(new QLabel(tsReport), QStringLiteral("lblDateTo"));
    DBGrid1 = named(new QTableView(tsReport), QStringLiteral("DBGrid1"));
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("From"), tsReport));
    period->addWidget(lblDateFrom);
    period->addSpacing(20);
    period->addWidget(new QLabel(QStringLiteral("To"), tsReport));
    period->addWidget(lblDateTo);
    period->addStretch();
    auto* report = new QVBoxLayout(tsReport);
    report->addLayout(period);
    report->addWidget(DBGrid1, 1);

    // The column names added below must match the fields defined here. The table also carries a
    // "Total" flag that has no column of its own but is read by DBGrid1DblClick.
    DefineCashInBankFields(JEV);
    model_ = new data::TableModel(JEV, this);
    model_->addColumn(QStringLiteral("JevType"), QStringLiteral("JEV Type"), {}, 70);
    model_->addColumn(QStringLiteral("JEVNUM"), QStringLiteral("JEV No."), {}, 170);
    model_->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), QStringLiteral(",0.00"), 110);
    model_->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), QStringLiteral(",0.00"), 110);
    model_->addColumn(QStringLiteral("Payee"), QStringLiteral("Payee"), {}, 240);
    model_->addColumn(QStringLiteral("PONum"), QStringLiteral("PO No."), {}, 100);
    ui::attachTableModel(DBGrid1, model_);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmCashInBank::DBGrid1DblClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    showPage(tsMain);
}

TfrmCashInBank::~TfrmCashInBank() {
    // The global pointer is cleared only if it refers to this window, so destroying another
    // instance does not lose the registered one.
    if (frmCashInBank == this) frmCashInBank = nullptr;
}

void TfrmCashInBank::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmCashInBank::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page == tsReport);
    ToolButton3->setEnabled(page == tsReport);
}

// Proposes the whole current month. On a day in February of a leap year, daysInMonth gives 29, so
// the period runs from the 1st to the 29th.
void TfrmCashInBank::FormShow() {
    const QDate today = Today();
    dpTo->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    dpFrom->setDate(QDate(today.year(), today.month(), 1));
}

void TfrmCashInBank::Button1Click() {
    const QDate from = dpFrom->date();
    const QDate to = dpTo->date();
    // Equal dates pass and give a one-day register. The check comes before anything is changed, so
    // a refused period leaves the last register and its labels as they were.
    if (from > to) {
        ui::prompts().error(this, kFromAfterTo);
        return;
    }
    if (!DataModule1) return;
    lblDateFrom->setText(from.toString(QStringLiteral("MM/dd/yyyy")));
    lblDateTo->setText(to.toString(QStringLiteral("MM/dd/yyyy")));
    try {
        const CashInBankRegister reg =
            RetrieveCashInBank(DataModule1->IBDatabase1, CurrentFund().Code, from, to);
        FillCashInBankTable(JEV, reg);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        showPage(tsMain);
        return;
    }
    // Set only once JEV has been filled, because printing puts this period in the heading over
    // those rows.
    from_ = from;
    to_ = to;
    showPage(tsReport);
}

void TfrmCashInBank::DBGrid1DblClick() {
    const int row = ui::currentRow(DBGrid1);
    if (row < 0 || row >= JEV.recordCount()) return;
    const data::Record r = JEV.record(row);
    // A total row belongs to no single voucher, so there is nothing to open; a row with a blank
    // number is passed over below for the same reason.
    if (r.asBool(QStringLiteral("Total"))) return;
    const QString number = r.asString(QStringLiteral("JEVNUM")).trimmed();
    if (!number.isEmpty()) DrillDownJEV(number);
}

void TfrmCashInBank::ToolButton2Click() {
    showPage(tsMain);
}

void TfrmCashInBank::ToolButton3Click() {
    // The period comes from from_ and to_, not from the date pickers: FormShow resets the pickers
    // each time the window is shown, while JEV still holds the rows retrieved earlier.
    report::previewReport(LayoutCashInBank(JEV, {HeadingLine1, from_, to_}), QStringLiteral("Cash in Bank"),
                          this);
}

} // namespace vantor
