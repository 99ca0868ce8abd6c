/*
 * Lists a fund's disbursements between two dates in a two-page window and prints them. The fund
 * buttons set the program's current fund, and Button1Click takes that fund and the two dates,
 * fills the table T inside a transaction and turns to the result page. The grid, the printout and
 * the drill-down to a JEV all read T, so they show what was last retrieved and not what the
 * selection page says now. The span and total are kept beside T in from_, to_ and total_ for the
 * same reason.
 */
#include "journals/window/Disbursements.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedRoutines.h"
#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "jev/window/JEV.h"
#include "journals/DisbursementsReport.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/Query.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/ReportPrinting.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

namespace {

using ui::named;

// Shows month first whatever the system locale, so 3 April 2005 reads 04/03/2005.
QDateEdit* dateEdit(const QString& name) {
    auto* d = named(new QDateEdit, name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return d;
}

// The pattern pads to a width of 12, so 0.00 gets eight leading spaces; lblTotal has a fixed-pitch
// font to keep that padding even.
QString totalText(Currency total) {
    return report::printfAmount(QStringLiteral("%12.2n"), total);
}

} // namespace

// Reads the database through DataModule1, which must therefore exist before a window is made this
// way.
TfrmDisbursements::TfrmDisbursements(QWidget* parent) : TfrmDisbursements(DataModule1->IBDatabase1, parent) {}

// Qt::Window keeps this a separate top-level window even when it has a parent. The transaction is
// bound to the given database here, and both the unit list and the retrieval run in it.
TfrmDisbursements::TfrmDisbursements(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database) {
    setObjectName(QStringLiteral("frmDisbursements"));
    setWindowTitle(QStringLiteral("Disbursements"));
    resize(900, 560);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmDisbursements::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmDisbursements::ToolButton3Click);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsGrid = named(new QWidget, QStringLiteral("tsGrid"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addWidget(tsGrid);
    PageControl1->addWidget(tsRecord);

    Button10 = ui::namedButton(QStringLiteral("Button10"), QStringLiteral("General Fund"));
    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("SEF"));
    Button12 = ui::namedButton(QStringLiteral("Button12"), QStringLiteral("Trust Fund"));
    Label39 = named(new QLabel, QStringLiteral("Label39"));
    QFont big = Label39->font();
    big.setPointSize(14);
    big.setBold(true);
    Label39->setFont(big);
    Label44 = named(new QLabel, QStringLiteral("Label44"));
    Label44->hide();
    rbConsolidated =
        named(new QRadioButton(QStringLiteral("Consolidated")), QStringLiteral("rbConsolidated"));
    rbProper = named(new QRadioButton(QStringLiteral("Proper")), QStringLiteral("rbProper"));
    rbEnterprise = named(new QRadioButton(QStringLiteral("Special Account")), QStringLiteral("rbEnterprise"));
    cbEconUnit = named(new QComboBox, QStringLiteral("cbEconUnit"));
    cbEconUnit->setEditable(false);
    cbEconUnit->hide();
    dFrom = dateEdit(QStringLiteral("dFrom"));
    dTo = dateEdit(QStringLiteral("dTo"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Retrieve"));
    connect(Button10, &QPushButton::clicked, this, &TfrmDisbursements::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TfrmDisbursements::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TfrmDisbursements::Button12Click);
    connect(rbProper, &QRadioButton::clicked, this, &TfrmDisbursements::rbProperClick);
    connect(rbEnterprise, &QRadioButton::clicked, this, &TfrmDisbursements::rbEnterpriseClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmDisbursements::Button1Click);

    auto* select = new QGridLayout(tsGrid);
    auto* fundLine = new QHBoxLayout;
    // The casts are needed because a braced list must have one element type, and this one mixes
    // buttons with labels.
    for (QWidget* w :
         {static_cast<QWidget*>(Button10), static_cast<QWidget*>(Button11), static_cast<QWidget*>(Button12),
          static_cast<QWidget*>(Label39), static_cast<QWidget*>(Label44)})
        fundLine->addWidget(w);
    fundLine->addStretch(1);
    auto* units = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(rbConsolidated), static_cast<QWidget*>(rbProper),
                       static_cast<QWidget*>(rbEnterprise), static_cast<QWidget*>(cbEconUnit)})
        units->addWidget(w);
    units->addStretch(1);
    auto* span = new QHBoxLayout;
    span->addWidget(new QLabel(QStringLiteral("From")));
    span->addWidget(dFrom);
    span->addWidget(new QLabel(QStringLiteral("To")));
    span->addWidget(dTo);
    span->addWidget(Button1);
    span->addStretch(1);
    // Adding a line to the grid layout, which already belongs to tsGrid, also makes tsGrid the
    // parent and owner of that line's widgets. The three radio buttons thereby share one parent,
    // which is what makes them exclude one another.
    select->addLayout(fundLine, 0, 0);
    select->addLayout(units, 1, 0);
    select->addLayout(span, 2, 0);
    select->setRowStretch(3, 1);

    // T gets its fields before the model is put over it, as the columns below refer to those
    // fields by name. A field renamed there must be renamed here and in DBGrid1DblClick.
    journals::DefineDisbursements(T);
    auto* model = new data::TableModel(T, this);
    model->setReadOnly(true);
    model->setColumns({
        {.field = QStringLiteral("JEVDate"),
         .title = QStringLiteral("JEV Date"),
         .width = 80,
         .format = data::kDateFormat},
        {.field = QStringLiteral("JevNum"), .title = QStringLiteral("JEV No."), .width = 140},
        {.field = QStringLiteral("Particulars"), .width = 260},
        {.field = QStringLiteral("DVNum"), .title = QStringLiteral("DV No."), .width = 100},
        {.field = QStringLiteral("CheckNum"), .title = QStringLiteral("Check No."), .width = 90},
        {.field = QStringLiteral("Payee"), .width = 180},
        {.field = QStringLiteral("Amount"), .width = 100, .format = QStringLiteral(",0.00")},
    });
    DBGrid1 = named(new QTableView(tsRecord), QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, model);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmDisbursements::DBGrid1DblClick);
    lblDate = named(new QLabel, QStringLiteral("lblDate"));
    lblTotal = named(new QLabel, QStringLiteral("lblTotal"));
    QFont mono(QStringLiteral("Monospace"));
    // The hint lets Qt pick another fixed-pitch font where no family called Monospace is
    // installed.
    mono.setStyleHint(QFont::TypeWriter);
    lblTotal->setFont(mono);
    auto* record = new QVBoxLayout(tsRecord);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("Transactions for ")));
    caption->addWidget(lblDate);
    caption->addStretch(1);
    auto* total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("TOTAL")));
    total->addWidget(lblTotal);
    record->addLayout(caption);
    record->addWidget(DBGrid1, 1);
    record->addLayout(total);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // Comes after the tool buttons and both pages exist, since showPage uses them all.
    showPage(tsGrid);
}

// The global is cleared only if it points to this window, so destroying a second instance leaves
// the pointer to the first intact.
TfrmDisbursements::~TfrmDisbursements() {
    if (frmDisbursements == this) frmDisbursements = nullptr;
}

void TfrmDisbursements::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Every page change goes through here, which keeps Back and Print enabled only while the result
// page is up.
void TfrmDisbursements::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page == tsRecord);
    ToolButton3->setEnabled(page == tsRecord);
}

// Runs at each show event, so dates picked earlier are replaced. Both dates become the first of
// the current month: on 17 March the span starts as 1 March to 1 March, a single day.
void TfrmDisbursements::FormShow() {
    const QDate first = FirstDayOfMonth(Today());
    dFrom->setDate(first);
    dTo->setDate(first);
    QStringList names;
    const bool ok = RunInTransaction(this, IBTransaction1, [&] {
        db::Query q(IBTransaction1.database(), IBTransaction1);
        // The condition leaves out code '01' itself; the names appear in code order, not
        // alphabetically.
        q.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS WHERE CODE > '01' ORDER BY CODE"));
        for (q.open(); !q.eof(); q.next())
            names << q.field(0).asString().trimmed().toUpper();
    });
    // The names are gathered first and the combo box refilled only on success, so a failed read
    // leaves its earlier items in place.
    if (ok) {
        cbEconUnit->clear();
        cbEconUnit->addItems(names);
    }
    cbEconUnit->hide();
}

// Call it after the fund has been changed, because the trust label is taken from CurrentFundCode.
// The unit choices are hidden for a trust fund; on return to another fund the combo box reappears
// only if rbEnterprise is still checked.
void TfrmDisbursements::showFund(const QString& title, bool trust) {
    Label39->setText(title);
    Label44->setVisible(trust);
    // Drops the first three characters of the code: "ABC12" would show "12", and a code of three
    // characters or fewer shows nothing.
    if (trust) Label44->setText(CurrentFundCode.mid(3).trimmed());
    for (QWidget* w : {rbConsolidated, rbProper, rbEnterprise})
        w->setVisible(!trust);
    cbEconUnit->setVisible(!trust && rbEnterprise->isChecked());
}

void TfrmDisbursements::Button10Click() {
    if (UseFundButton(this, kGeneralFund)) showFund(kGeneralFund.Name, false);
}

void TfrmDisbursements::Button11Click() {
    // As every window's SEF button does.
    if (UseFundButton(this, kSpecialEducationFund)) showFund(kSpecialEducationFund.Name, false);
}

void TfrmDisbursements::Button12Click() {
    // When no trust fund is chosen the labels stay as they were. The name is read after the call,
    // so the title carries the newly chosen fund.
    if (ChooseTrustFund(this)) showFund(QStringLiteral("TRUST FUND - ") + CurrentFundName, true);
}

// Connected to clicked, which a change of the button from code does not emit, so the setting is
// written only on a user's click.
void TfrmDisbursements::rbProperClick() {
    cbEconUnit->hide();
    WriteProgramSetting(this, QStringLiteral("SAVE"), QStringLiteral("ENTERPRISE"), QStringLiteral("PROPER"));
}

void TfrmDisbursements::rbEnterpriseClick() {
    cbEconUnit->show();
    WriteProgramSetting(this, QStringLiteral("SAVE"), QStringLiteral("ENTERPRISE"),
                        QStringLiteral("ENTERPRISE"));
}

void TfrmDisbursements::Button1Click() {
    // Copied to members because the date boxes can be edited after going Back, while a printout
    // must carry the span that was retrieved.
    from_ = dFrom->date();
    to_ = dTo->date();
    // The fund is read once: the list keeps it whatever fund another window makes current meanwhile.
    const journals::DisbursementsQuery query{CurrentFundCode.trimmed(), from_, to_};
    lblDate->setText(journals::DisbursementsSpanText(from_, to_));
    showPage(tsRecord);
    // Equal dates pass and give a one-day list. A reversed span empties T and zeroes the total
    // before the message, so no earlier rows stand under the new dates.
    if (from_ > to_) {
        T.emptyTable();
        total_ = Currency();
        lblTotal->setText(totalText(total_));
        ui::prompts().error(this, QStringLiteral("The From date is after the To date: nothing is listed."));
        return;
    }
    // The sum goes to a local first; total_ and its label change only once the transaction has
    // succeeded.
    Currency total;
    if (RunInTransaction(this, IBTransaction1,
                         [&] { total = journals::FillDisbursements(IBTransaction1, query, T); })) {
        total_ = total;
        lblTotal->setText(totalText(total_));
    }
}

void TfrmDisbursements::ToolButton2Click() {
    showPage(tsGrid);
}

// The page check repeats what the disabled button ensures, for calls that don't come from the
// button. The report is laid out from T and the kept span and total, without querying again.
void TfrmDisbursements::ToolButton3Click() {
    if (PageControl1->currentWidget() != tsRecord) return;
    report::previewReport(journals::LayoutDisbursements(T, {HeadingLine1, from_, to_, total_}),
                          QStringLiteral("Disbursements Report"), this);
}

// The grid row serves directly as the record index in T, so the model must keep T's order. No
// current row, a row past the end or a blank JEV number does nothing.
void TfrmDisbursements::DBGrid1DblClick() {
    const int row = ui::currentRow(DBGrid1);
    if (row < 0 || row >= T.recordCount()) return;
    const QString number = T.record(row).asString(QStringLiteral("JevNum")).trimmed();
    if (!number.isEmpty()) DrillDownJEV(number);
}

} // namespace vantor
