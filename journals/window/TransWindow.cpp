/*
 * Lists the transactions of the current fund between two dates, with an account code as a further
 * search value, and lets the user open or print them. Retrieve checks the dates, turns to the
 * record page and loads the result into the table T and the two total labels. The grid shows T
 * through model_, while double-click and Print work from T and those labels without a new query,
 * so they depend on what the last retrieval left there. The dates are reset when the window is
 * shown and written to the program's ini file when it closes.
 */
#include "journals/window/TransWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/ReportPrinting.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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

// The pickers use the same pattern as usDate, so a date looks alike in the picker, in the heading
// and in the ini file.
QDateEdit* datePicker(const QString& name, QWidget* parent) {
    auto* d = named(new QDateEdit(parent), name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return d;
}

// Month comes first: 5 March 2024 gives 03/05/2024. An invalid date gives an empty string.
QString usDate(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

} // namespace

// Builds both pages once; later retrievals only refill T and the labels. T must have its fields
// before FillTransTable loads it, which is why DefineTransFields is called here.
TfrmTrans::TfrmTrans(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmTrans"));
    setWindowTitle(QStringLiteral("Transactions for the Day"));
    resize(900, 620);
    // Centres the window, which works only after resize has set its size. For a 1920 by 1040 area
    // at the origin, the centre (959, 519) less the window's own centre (449, 309) puts the corner
    // at (510, 210). Without a screen the position is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmTrans::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmTrans::ToolButton3Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // With the tabs hidden, pages are changed through showPage, which also sets the Back button. A
    // switch made from a tab would leave that button out of step.
    PageControl1->tabBar()->hide();
    tsGrid = named(new QWidget, QStringLiteral("tsGrid"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addTab(tsGrid, QStringLiteral("List"));
    PageControl1->addTab(tsRecord, QStringLiteral("Record"));

    dFrom = datePicker(QStringLiteral("dFrom"), tsGrid);
    dTo = datePicker(QStringLiteral("dTo"), tsGrid);
    edtAcctCode = named(new QLineEdit(tsGrid), QStringLiteral("edtAcctCode"));
    edtAcctCode->setMaxLength(20);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Retrieve"), tsGrid);
    connect(Button1, &QPushButton::clicked, this, &TfrmTrans::Button1Click);
    auto* grid = new QGridLayout(tsGrid);
    grid->addWidget(new QLabel(QStringLiteral("From"), tsGrid), 0, 0);
    grid->addWidget(dFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), tsGrid), 1, 0);
    grid->addWidget(dTo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("With Account Code"), tsGrid), 2, 0);
    grid->addWidget(edtAcctCode, 2, 1);
    grid->addWidget(Button1, 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);

    lblDate = named(new QLabel(tsRecord), QStringLiteral("lblDate"));
    DBGrid1 = named(new QTableView(tsRecord), QStringLiteral("DBGrid1"));
    Label3 = named(new QLabel(tsRecord), QStringLiteral("Label3"));
    Label4 = named(new QLabel(tsRecord), QStringLiteral("Label4"));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("Transactions for "), tsRecord));
    heading->addWidget(lblDate);
    heading->addStretch();
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(Label3);
    totals->addSpacing(12);
    totals->addWidget(Label4);
    auto* record = new QVBoxLayout(tsRecord);
    record->addLayout(heading);
    record->addWidget(DBGrid1, 1);
    record->addLayout(totals);

    DefineTransFields(T);
    model_ = new data::TableModel(T, this);
    model_->addColumn({.field = QStringLiteral("JevNum"), .title = QStringLiteral("JEV No."), .width = 150});
    model_->addColumn(
        {.field = QStringLiteral("AcctCode"), .title = QStringLiteral("AcctCode"), .width = 90});
    model_->addColumn({.field = QStringLiteral("Descr"), .title = QStringLiteral("Descr"), .width = 250});
    model_->addColumn({.field = QStringLiteral("Debit"),
                       .title = QStringLiteral("Debit"),
                       .width = 105,
                       .format = kTransAmountFormat});
    model_->addColumn({.field = QStringLiteral("Credit"),
                       .title = QStringLiteral("Credit"),
                       .width = 105,
                       .format = kTransAmountFormat});
    model_->addColumn({.field = QStringLiteral("Journal"), .title = QStringLiteral("Journal"), .width = 55});
    model_->addColumn(
        {.field = QStringLiteral("CashFlow"), .title = QStringLiteral("CashFlow"), .width = 65});
    // DBGrid1DblClick also reads a Voucher field, which has no column here, so it must stay in the
    // table even though the user does not see it.
    model_->addColumn({.field = QStringLiteral("Unq"), .title = QStringLiteral("Unq"), .width = 40});
    SetTransColors(*model_);
    ui::attachTableModel(DBGrid1, model_);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmTrans::DBGrid1DblClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // Goes through showPage although tsGrid is already the first tab, because the call also
    // disables Back.
    showPage(tsGrid);
}

// Clears the global pointer only if it refers to this window, so deleting a second instance does
// not lose the one still in use.
TfrmTrans::~TfrmTrans() {
    if (frmTrans == this) frmTrans = nullptr;
}

// Qt sends this event each time the window is shown, not just the first time, so FormShow puts the
// dates back on every showing.
void TfrmTrans::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmTrans::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmTrans::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page == tsRecord);
}

// Both dates become the first of the current month: on 17 May the range is 1 May to 1 May. Dates
// chosen before the window was last hidden are dropped.
void TfrmTrans::FormShow() {
    const QDate today = Today();
    const QDate first(today.year(), today.month(), 1);
    dFrom->setDate(first);
    dTo->setDate(first);
}

// The dates are stored as MM/dd/yyyy text, so code that reads these keys has to parse that
// pattern.
void TfrmTrans::FormClose() {
    ini::IniFile ini = ini::IniFile::program();
    ini.writeString(QStringLiteral("Save"), QStringLiteral("TransDateFrom"), usDate(dFrom->date()));
    ini.writeString(QStringLiteral("Save"), QStringLiteral("TransDateTo"), usDate(dTo->date()));
}

// Equal dates pass and mean a single day. A reversed range is refused before the page changes, so
// the user stays beside the pickers.
void TfrmTrans::Button1Click() {
    if (dFrom->date() > dTo->date()) {
        ui::prompts().error(this, kFromAfterTo);
        return;
    }
    showPage(tsRecord);
    tsRecordShow();
}

// Runs only when Button1Click calls it, after the date check; it is not tied to a page-change
// signal. Without a data module it sets the heading and stops.
void TfrmTrans::tsRecordShow() {
    lblDate->setText(usDate(dFrom->date()) + QStringLiteral(" - ") + usDate(dTo->date()));
    if (!DataModule1) return;
    try {
        // The fund is read at this moment, so a change of current fund takes effect at the next
        // Retrieve. The table and both totals are then filled from this one list.
        const TransList list = RetrieveTransactions(
            DataModule1->IBDatabase1, {CurrentFund().Code, dFrom->date(), dTo->date(), edtAcctCode->text()});
        FillTransTable(T, list);
        Label3->setText(list.DebitText());
        Label4->setText(list.CreditText());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

// The grid's row serves as the index into T, which holds only while the view shows T's records in
// their own order. With 5 records, rows 0 to 4 are accepted.
void TfrmTrans::DBGrid1DblClick() {
    const int row = ui::currentRow(DBGrid1);
    if (row < 0 || row >= T.recordCount()) return;
    const data::Record r = T.record(row);
    // A line with a blank JevNum opens nothing. For other lines JevNum is just this test: the
    // number passed on comes from Voucher, and it must not be blank either.
    if (r.asString(QStringLiteral("JevNum")).trimmed().isEmpty()) return;
    const QString number = r.asString(QStringLiteral("Voucher")).trimmed();
    if (!number.isEmpty()) DrillDownJEV(number);
}

void TfrmTrans::ToolButton2Click() {
    showPage(tsGrid);
}

// Lays out the rows already in T and passes the totals as the text on the labels, so the report
// repeats the figures on screen instead of adding them up again.
void TfrmTrans::ToolButton3Click() {
    report::previewReport(
        LayoutTrans(T, {HeadingLine1, dFrom->date(), dTo->date(), Label3->text(), Label4->text()}),
        QStringLiteral("Transactions Report"), this);
}

} // namespace vantor
