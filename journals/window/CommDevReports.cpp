/*
 * Produces four monthly journals and a trial balance for the current fund, each on its own page,
 * from one year and month chosen on the first page. Three journals share a path: retrieve starts
 * an export whose callback stores the template's columns in fillColumns_ and clicks the page's
 * hidden button, whose handler runs fill and leaves the result in fillSucceeded_. The general
 * journal reverses this, filling first through Button10 and exporting afterwards. All of them
 * share Recap, IBTransaction1 and CommDevSubPrefix, which FormShow reads, so the window has to be
 * shown before a journal is retrieved.
 */
#include "journals/window/CommDevReports.h"

#include "admin/window/EditPassword.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/WindowWork.h"
#include "jev/ErrorMessage.h"
#include "journals/CommDevGeneralJournal.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/JournalWorkbook.h"
#include "journals/window/WaitCursor.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Brushes.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using journals::CommDevJournal;
using ui::named;

namespace {

const QString kSave = QStringLiteral("Save");
// The saved values are list rows, so 2005 is stored as 4. The keys are this window's own, which
// lets it remember a different month from other journal windows.
const QString kYearKey = QStringLiteral("CommDevRptYear");
const QString kMonthKey = QStringLiteral("CommDevRptMM");
const QString kTrialBalanceTemplate = QStringLiteral("Trial Balance CommDev.xls");
// The sections, split by semicolons, are for positive, negative and zero amounts; the last is a
// single space, so a zero shows as blank.
const QString kAmountFormat = QStringLiteral(",0.00;-,0.00; ");

// Gives each page a bold caption inside a vertical layout, to which the constructor later appends
// the page's content. The tab itself gets no text because the tab bar is hidden.
QWidget* page(QTabWidget* pages, const QString& name, const QString& title) {
    auto* p = named(new QWidget, name);
    auto* caption = new QLabel(title, p);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(caption);
    pages->addTab(p, QString());
    return p;
}

// The cast is unchecked and holds only for widgets made by page(), which gives them a QVBoxLayout.
// A page with another kind of layout must not be passed in.
QVBoxLayout* pageLayout(QWidget* p) {
    return static_cast<QVBoxLayout*>(p->layout());
}

} // namespace

// The transaction takes its database from DataModule1, which must therefore exist before the
// window is created.
TfrmCommDevReports::TfrmCommDevReports(QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(DataModule1->IBDatabase1) {
    setObjectName(QStringLiteral("frmCommDevReports"));
    setWindowTitle(QStringLiteral("CommDev Reports"));
    resize(900, 600);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    ToolButton4 = ui::textToolBarButton(bar, QStringLiteral("ToolButton4"), QStringLiteral("Export"));
    ToolButton4->setVisible(false);
    // A toolbar controls its widgets through their actions, so the action has to be hidden too;
    // hiding the button alone does not last once the toolbar lays itself out.
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == ToolButton4) a->setVisible(false);
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmCommDevReports::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmCommDevReports::ToolButton3Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    PageControl1->tabBar()->hide();
    tsGrid = page(PageControl1, QStringLiteral("tsGrid"), QStringLiteral("Community Development Reports"));
    tsTrialBalance = page(PageControl1, QStringLiteral("tsTrialBalance"),
                          QStringLiteral("COMMUNITY DEVELOPMENT FUND TRIAL BALANCE (20%)"));
    tsCheckDisbursement = page(PageControl1, QStringLiteral("tsCheckDisbursement"),
                               QStringLiteral("CHECK DISBURSEMENT JOURNAL (20%)"));
    tsCashDis =
        page(PageControl1, QStringLiteral("tsCashDis"), QStringLiteral("CASH DISBURSEMENT JOURNAL (20%)"));
    tsCOL = page(PageControl1, QStringLiteral("tsCOL"), QStringLiteral("CASH RECEIPTS JOURNAL (20%)"));
    tsGEN = page(PageControl1, QStringLiteral("tsGEN"), QStringLiteral("GENERAL JOURNAL (20%)"));

    // The selection.
    ListBox11 = named(new QListWidget(tsGrid), QStringLiteral("ListBox11"));
    // The row is the year less 2001, and that row is what the settings keep. Years can be appended
    // at the end without disturbing saved choices, but not inserted at the front.
    for (int year = 2001; year <= 2009; ++year)
        ListBox11->addItem(QString::number(year));
    ListBox12 = named(new ui::MonthList(tsGrid), QStringLiteral("ListBox12"));
    Label28 = named(new QLabel(tsGrid), QStringLiteral("Label28"));
    BitBtn10 = ui::namedButton(QStringLiteral("BitBtn10"), QStringLiteral("Cash Receipts Journal"), tsGrid);
    BitBtn11 =
        ui::namedButton(QStringLiteral("BitBtn11"), QStringLiteral("Check Disbursement Journal"), tsGrid);
    BitBtn12 =
        ui::namedButton(QStringLiteral("BitBtn12"), QStringLiteral("Cash Disbursement Journal"), tsGrid);
    BitBtn14 = ui::namedButton(QStringLiteral("BitBtn14"), QStringLiteral("General Journal"), tsGrid);
    BitBtn5 = ui::namedButton(QStringLiteral("BitBtn5"), QStringLiteral("Trial Balance"), tsGrid);
    Button23 = ui::namedButton(QStringLiteral("Button23"), QStringLiteral("Post to Ledgers"), tsGrid);
    BitBtn5->setVisible(false);
    Button23->setVisible(false);
    connect(BitBtn10, &QPushButton::clicked, this, &TfrmCommDevReports::BitBtn10Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TfrmCommDevReports::BitBtn11Click);
    connect(BitBtn12, &QPushButton::clicked, this, &TfrmCommDevReports::BitBtn12Click);
    connect(BitBtn14, &QPushButton::clicked, this, &TfrmCommDevReports::BitBtn14Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmCommDevReports::BitBtn5Click);
    connect(Button23, &QPushButton::clicked, this, &TfrmCommDevReports::Button23Click);
    auto* selection = new QGridLayout;
    selection->addWidget(new QLabel(QStringLiteral("Year"), tsGrid), 0, 0);
    selection->addWidget(new QLabel(QStringLiteral("Month"), tsGrid), 0, 1);
    selection->addWidget(ListBox11, 1, 0);
    selection->addWidget(ListBox12, 1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Label28);
    for (QPushButton* b : {BitBtn10, BitBtn11, BitBtn12, BitBtn14, BitBtn5, Button23})
        buttons->addWidget(b);
    buttons->addStretch();
    selection->addLayout(buttons, 1, 2);
    selection->setColumnStretch(3, 1);
    pageLayout(tsGrid)->addLayout(selection, 1);

    // The trial balance.
    Label25 = named(new QLabel(tsTrialBalance), QStringLiteral("Label25"));
    Button15 = ui::namedButton(QStringLiteral("Button15"), QStringLiteral("Edit Template"), tsTrialBalance);
    connect(Button15, &QPushButton::clicked, this, &TfrmCommDevReports::Button15Click);
    DBGrid7 = named(new QTableView(tsTrialBalance), QStringLiteral("DBGrid7"));
    // The model is built over the table inside TrialBalance, the same object BitBtn5Click fills
    // and ToolButton3Click exports.
    auto* tbModel = new data::TableModel(TrialBalance.Rows, this);
    tbModel->addColumn(QStringLiteral("AcctCode"), QStringLiteral("Code"), {}, 60);
    tbModel->addColumn(QStringLiteral("AcctName"), QStringLiteral("Account"), {}, 300);
    tbModel->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), kAmountFormat, 110);
    tbModel->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), kAmountFormat, 110);
    tbModel->setReadOnly(true);
    ui::attachTableModel(DBGrid7, tbModel);
    Label27 = named(new QLabel(tsTrialBalance), QStringLiteral("Label27"));
    Label26 = named(new QLabel(tsTrialBalance), QStringLiteral("Label26"));
    auto* tbTop = new QHBoxLayout;
    tbTop->addWidget(Label25);
    tbTop->addStretch();
    tbTop->addWidget(Button15);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Totals"), tsTrialBalance));
    totals->addWidget(Label27);
    totals->addWidget(Label26);
    pageLayout(tsTrialBalance)->addLayout(tbTop);
    pageLayout(tsTrialBalance)->addWidget(DBGrid7, 1);
    pageLayout(tsTrialBalance)->addLayout(totals);

    // The journals.
    const auto addJournalPage = [this](QWidget* p, QPushButton*& retrieve, QCheckBox*& noExcel,
                                       QPushButton*& hidden, QPushButton*& edit, QTableView*& grid,
                                       const QString& retrieveName, const QString& checkName,
                                       const QString& hiddenName, const QString& editName,
                                       const QString& gridName, data::MemTable& table) {
        // The widget parameters are references to the window's member pointers, so these
        // assignments set the members themselves. Until a page has been added its pointers are
        // null, which is why the clicks are connected further down.
        retrieve = ui::namedButton(retrieveName, QStringLiteral("Retrieve"), p);
        noExcel = named(new QCheckBox(QStringLiteral("No Excel"), p), checkName);
        hidden = ui::namedButton(hiddenName, QStringLiteral("Retrieve"), p);
        // The user never sees this button; retrieve presses it from code. It must stay enabled, as
        // click() has no effect on a disabled button.
        hidden->setVisible(false);
        edit = ui::namedButton(editName, QStringLiteral("Edit Template"), p);
        grid = named(new QTableView(p), gridName);
        // The model starts without columns, since they follow the template; showJournal supplies
        // them after a fill.
        auto* model = new data::TableModel(table, this);
        model->setReadOnly(true);
        ui::attachTableModel(grid, model);
        auto* row = new QHBoxLayout;
        row->addWidget(retrieve);
        row->addWidget(noExcel);
        row->addWidget(hidden);
        row->addStretch();
        row->addWidget(edit);
        pageLayout(p)->addLayout(row);
        pageLayout(p)->addWidget(grid, 1);
    };
    addJournalPage(tsCheckDisbursement, Button9, CheckBox1, Button3, Button13, DBGrid4,
                   QStringLiteral("Button9"), QStringLiteral("CheckBox1"), QStringLiteral("Button3"),
                   QStringLiteral("Button13"), QStringLiteral("DBGrid4"), CheckDis);
    addJournalPage(tsCashDis, Button1, CheckBox2, Button2, Button4, DBGrid1, QStringLiteral("Button1"),
                   QStringLiteral("CheckBox2"), QStringLiteral("Button2"), QStringLiteral("Button4"),
                   QStringLiteral("DBGrid1"), CashDis);
    addJournalPage(tsCOL, Button6, CheckBox3, Button7, Button5, DBGrid2, QStringLiteral("Button6"),
                   QStringLiteral("CheckBox3"), QStringLiteral("Button7"), QStringLiteral("Button5"),
                   QStringLiteral("DBGrid2"), CashReceipts);
    Button8 = ui::namedButton(QStringLiteral("Button8"), QStringLiteral("Retrieve"), tsGEN);
    Button10 = ui::namedButton(QStringLiteral("Button10"), QStringLiteral("Retrieve"), tsGEN);
    Button10->setVisible(false);
    CheckBox4 = named(new QCheckBox(QStringLiteral("No Excel"), tsGEN), QStringLiteral("CheckBox4"));
    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("Edit Template"), tsGEN);
    Button12 = ui::namedButton(QStringLiteral("Button12"), QStringLiteral("Test Old"), tsGEN);
    Button14 = ui::namedButton(QStringLiteral("Button14"), QStringLiteral("Test New"), tsGEN);
    DBGrid3 = named(new QTableView(tsGEN), QStringLiteral("DBGrid3"));
    // Unlike the other journals this one has a fixed set of fields, so its table and grid columns
    // are set up once here and showJournal is not used for it.
    journals::DefineCommDevGeneral(General);
    auto* generalModel = new data::TableModel(General, this);
    generalModel->addColumn(QStringLiteral("Date"), QStringLiteral("Date"), {}, 80);
    generalModel->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV No."), {}, 150);
    generalModel->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 300);
    generalModel->addColumn(QStringLiteral("AcctCode"), QStringLiteral("Code"), {}, 50);
    generalModel->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), kAmountFormat, 70);
    generalModel->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), kAmountFormat, 70);
    generalModel->setReadOnly(true);
    ui::attachTableModel(DBGrid3, generalModel);
    auto* generalRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button8, CheckBox4, Button10, Button12, Button14})
        generalRow->addWidget(w);
    generalRow->addStretch();
    generalRow->addWidget(Button11);
    pageLayout(tsGEN)->addLayout(generalRow);
    pageLayout(tsGEN)->addWidget(DBGrid3, 1);
    connect(Button8, &QPushButton::clicked, this, &TfrmCommDevReports::Button8Click);
    connect(Button10, &QPushButton::clicked, this, &TfrmCommDevReports::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TfrmCommDevReports::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TfrmCommDevReports::Button12Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmCommDevReports::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TfrmCommDevReports::Button7Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmCommDevReports::Button5Click);
    connect(Button9, &QPushButton::clicked, this, &TfrmCommDevReports::Button9Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmCommDevReports::Button3Click);
    connect(Button13, &QPushButton::clicked, this, &TfrmCommDevReports::Button13Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmCommDevReports::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmCommDevReports::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmCommDevReports::Button4Click);

    StatusBar1 = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(StatusBar1);
    showPage(tsGrid);
}

TfrmCommDevReports::~TfrmCommDevReports() {
    // Ends whatever the transaction still has open while the window is being torn down, discarding
    // uncommitted work.
    IBTransaction1.rollback();
    // CommDevReports1Click creates a new window only when this pointer is null, so leaving it set
    // would make the next call use a deleted object.
    if (frmCommDevReports == this) frmCommDevReports = nullptr;
}

void TfrmCommDevReports::applyBrush(const QPixmap& picture) {
    // A null picture leaves the present backgrounds unchanged. The cast below gives the toolbar
    // and the pages one common type for the list.
    if (picture.isNull()) return;
    for (QWidget* w : {static_cast<QWidget*>(findChild<QToolBar*>()), tsGrid, tsTrialBalance,
                       tsCheckDisbursement, tsCashDis, tsCOL, tsGEN})
        ui::applyBackgroundBrush(w, picture);
}

void TfrmCommDevReports::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A restore from the minimised state also sends a show event, but a spontaneous one. Skipping
    // it keeps the month the user has chosen since opening.
    if (!event->spontaneous()) FormShow();
}

void TfrmCommDevReports::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

// The journal pages do not touch the Print button. They are opened from tsGrid, which has just
// disabled it, so it stays off there and is enabled only for the trial balance.
void TfrmCommDevReports::showPage(QWidget* p) {
    PageControl1->setCurrentWidget(p);
    ToolButton2->setEnabled(p != tsGrid);
    if (p == tsGrid) ToolButton3->setEnabled(false);
    if (p == tsTrialBalance) ToolButton3->setEnabled(true);
}

void TfrmCommDevReports::FormShow() {
    try {
        const ini::IniFile ini = ini::IniFile::program();
        const int year = ini.readInteger(kSave, kYearKey, 0);
        ListBox11->clearSelection();
        // Both the selection and the current row are cleared, so a saved row that is out of range,
        // or -1 from a close without a choice, leaves no year chosen.
        ListBox11->setCurrentRow(-1);
        if (year >= 0 && year < ListBox11->count()) ListBox11->setCurrentRow(year);
        ListBox12->selectIndex(ini.readInteger(kSave, kMonthKey, 0));
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
    // The label is more than decoration: the cash journal, the trial balance export and the
    // posting question all read the fund's label back from it.
    Label28->setText(journals::CommDevFundLabel(CurrentFundCode, CurrentFundName, Label28->text()));
    // The development fund's prefix is the installation's: read each time the window opens.
    QString prefix;
    // The code is read into a local and copied only when the transaction succeeds, so a failed
    // read leaves the earlier prefix in force.
    if (RunInTransaction(this, IBTransaction1, [&] { prefix = journals::ReadCommDevCode(IBTransaction1); }))
        CommDevSubPrefix = prefix;
}

void TfrmCommDevReports::FormClose() {
    WriteProgramSetting(this, kSave, kYearKey, QString::number(ListBox11->currentRow()));
    WriteProgramSetting(this, kSave, kMonthKey, QString::number(ListBox12->selectedIndex()));
}

void TfrmCommDevReports::ToolButton2Click() {
    showPage(tsGrid);
}

// Tells the user what is missing, so callers simply return on false. In that case year is left
// untouched but month may already have been overwritten, so neither should be used.
bool TfrmCommDevReports::chosenMonth(int& year, int& month) {
    const QListWidgetItem* item = ListBox11->currentItem();
    month = ListBox12->selectedMonth();
    if (!item || !item->isSelected() || month < 1) {
        ui::prompts().error(this, QStringLiteral("Choose a year and a month first."));
        return false;
    }
    year = item->text().toInt();
    return true;
}

journals::JournalSelection TfrmCommDevReports::selection(const QString& fundTitle) {
    journals::JournalSelection s;
    // A refused choice returns a default selection, and callers recognise it by a Year of 0. The
    // message has already been shown by then.
    if (!chosenMonth(s.Year, s.Month)) return {};
    s.FundCode = CurrentFundCode.trimmed();
    s.FundTitle = fundTitle;
    s.SubsidiaryTable = SubsidiaryTable;
    return s;
}

// ---- Trial balance and posting
// -----------------------------------------------------------------------------------------------------

void TfrmCommDevReports::BitBtn5Click() {
    int year = 0, month = 0;
    if (!chosenMonth(year, month)) return;
    const QString fund = CurrentFundCode.trimmed();
    Label25->setText(ui::MonthList::monthName(month) + QStringLiteral(", ") + QString::number(year));
    RunInTransaction(this, IBTransaction1, [&] {
        journals::BuildCommDevTrialBalance(IBTransaction1, fund, year, month, TrialBalance);
    });
    // What was read before an error stays, with its totals.
    Label27->setText(TrialBalance.TotalDebitText());
    Label26->setText(TrialBalance.TotalCreditText());
    showPage(tsTrialBalance);
}

void TfrmCommDevReports::ToolButton3Click() {
    // The handler checks the page itself and does not rely on the button's state alone, because
    // only the trial balance is exported from here.
    if (PageControl1->currentWidget() != tsTrialBalance) return;
    int year = 0, month = 0;
    // The month is taken from the lists again, since TrialBalance is not asked for it. The lists
    // lie on tsGrid and cannot be clicked while this page is showing.
    if (!chosenMonth(year, month)) return;
    journals::CommDevTrialBalanceExport request;
    request.Year = year;
    request.Month = month;
    request.FundCode = CurrentFundCode.trimmed();
    request.FundLabel = Label28->text();
    // A heading that cannot be read is shown; the workbook is written with what was read.
    RunInTransaction(this, IBTransaction1,
                     [&] { request.Headings = journals::LoadReportHeadings(IBTransaction1); });
    WaitCursor wait;
    QString output;
    // LastOutput changes only on success, so a failed export keeps the path of the file written
    // before it.
    if (journals::ExportCommDevTrialBalance(TrialBalance, request, this, &output)) LastOutput = output;
}

void TfrmCommDevReports::Button23Click() {
    int year = 0, month = 0;
    if (!chosenMonth(year, month)) return;
    const QString fund = CurrentFundCode.trimmed();
    // If the label is empty, the question names the fund by its code instead of leaving a gap.
    const QString fundName = Label28->text().isEmpty() ? fund : Label28->text();
    if (!ui::prompts().confirm(
            this, QStringLiteral("Post the development fund's \"62\" ledger rows of %1 for %2 %3?")
                      .arg(fundName, ui::MonthList::monthName(month))
                      .arg(year)))
        return;
    // Posting needs both the confirmation and the lock password, and refusing either ends here
    // before the database is touched.
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    // PostCommDevLedgers is given the database, not this transaction. The window's own transaction
    // is ended first so that it holds nothing open while the ledgers are written.
    IBTransaction1.rollback();
    try {
        WaitCursor wait;
        journals::PostCommDevLedgers(IBTransaction1.database(), fund, year, month);
    } catch (const std::exception& e) {
        // Any standard exception is reported, and the return keeps the success message from
        // following it.
        ui::prompts().error(this, ErrorMessage(e));
        return;
    }
    ui::prompts().information(this, QStringLiteral("Balance Forwarded."));
}

// ---- The journals
// ------------------------------------------------------------------------------------------------------------------

void TfrmCommDevReports::BitBtn10Click() {
    showPage(tsCOL);
}

void TfrmCommDevReports::BitBtn11Click() {
    showPage(tsCheckDisbursement);
}

void TfrmCommDevReports::BitBtn12Click() {
    showPage(tsCashDis);
}

void TfrmCommDevReports::BitBtn14Click() {
    showPage(tsGEN);
}

void TfrmCommDevReports::Button9Click() {
    retrieve(CommDevJournal::Check);
}

void TfrmCommDevReports::Button1Click() {
    retrieve(CommDevJournal::Cash);
}

void TfrmCommDevReports::Button6Click() {
    retrieve(CommDevJournal::Receipts);
}

// A click handler cannot return a value, so the result goes into fillSucceeded_, where the export
// callback in retrieve reads it straight after the click.
void TfrmCommDevReports::Button7Click() {
    fillSucceeded_ = fill(CommDevJournal::Receipts);
}

void TfrmCommDevReports::Button3Click() {
    fillSucceeded_ = fill(CommDevJournal::Check);
}

void TfrmCommDevReports::Button2Click() {
    fillSucceeded_ = fill(CommDevJournal::Cash);
}

// Gathers the widgets and table of one journal so that retrieve, fill and showJournal need no
// branches of their own for them. The entries must match the addJournalPage calls in the
// constructor. Receipts leaves the switch and uses the final return, so the function ends with a
// value on every path.
TfrmCommDevReports::JournalPage TfrmCommDevReports::journalPage(CommDevJournal kind) {
    switch (kind) {
    case CommDevJournal::Check:
        return {CheckBox1, Button3, DBGrid4, &CheckDis};
    case CommDevJournal::Cash:
        return {CheckBox2, Button2, DBGrid1, &CashDis};
    case CommDevJournal::Receipts:
        break;
    }
    return {CheckBox3, Button7, DBGrid2, &CashReceipts};
}

void TfrmCommDevReports::retrieve(CommDevJournal kind) {
    const bool cash = kind == CommDevJournal::Cash;
    // The cash journal's B5 takes the fund label; the others the status line as it stands.
    const journals::JournalSelection s = selection(cash ? Label28->text() : StatusBar1->currentMessage());
    if (s.Year == 0) return;
    const QString name = journals::CommDevTemplateName(kind);
    // Only the cash journal looks for its template at this point; if it is missing, the message
    // gives the folder and name, and nothing has been cleared or started yet.
    if (cash) {
        try {
            const journals::TemplateChoice t = journals::ChooseTemplate(s.FundCode, QString(), name);
            if (!t.Exists) {
                ui::prompts().error(this,
                                    QStringLiteral("Template file not found. ") + t.Folder + u'/' + t.Name);
                return;
            }
        } catch (const journals::JournalError& e) {
            ui::prompts().error(this, e.message());
            return;
        }
        // The message has no timeout, so it stays until the fill replaces it or clears the line at
        // the end of the cash recapitulation.
        StatusBar1->showMessage(QStringLiteral("Loading account codes..."));
    }
    // This local hides the page() helper for the rest of the method.
    const JournalPage page = journalPage(kind);
    WaitCursor wait;
    journals::JournalWorkbook book(journals::CommDevJournalLayout(kind, s, Recap), IBTransaction1, this);
    journals::JournalExport request;
    request.Selection = s;
    request.Heading = HeadingLine1;
    request.NoExcel = page.NoExcel->isChecked();
    request.LimitPages = LimitPages != 0;
    journals::RecapTables unused;
    // fill runs inside Export and reads the selection from this member, so it must be stored
    // before the call.
    fillSelection_ = s;
    LastOutput.clear();
    const bool written = book.Export(request, *page.Rows, unused, [&](const journals::JournalColumns& cols) {
        fillColumns_ = cols;
        // The flag is shared by all the journals. Without the reset, a success left by an earlier
        // one would count for this fill if the click did not reach it.
        fillSucceeded_ = false;
        page.Fill->click();
        return fillSucceeded_;
    });
    // With "No Excel" ticked a successful export yields no file to remember, so LastOutput stays
    // empty.
    if (written && !request.NoExcel) LastOutput = book.OutputPath();
    // fill has normally done this already; the repeat covers an export that returned without
    // reaching its callback.
    showJournal(kind);
}

bool TfrmCommDevReports::fill(CommDevJournal kind) {
    if (fillSelection_.Year == 0) return false; // only "Retrieve" runs the fill, with the template it read
    const bool cash = kind == CommDevJournal::Cash;
    // The JournalPage is temporary, but Rows points to a table that is a member of the window, so
    // the reference outlives the statement.
    data::MemTable& rows = *journalPage(kind).Rows;
    const auto status = [this](const QString& text) { StatusBar1->showMessage(text); };
    const bool ok = RunInTransaction(this, IBTransaction1, [&] {
        // The fields are rebuilt from the template's columns before any row is added, since the
        // template may have changed since the last retrieve.
        journals::DefineCommDevRows(kind, rows, fillColumns_);
        // The cash receipts journal sums its recapitulation in the same pass, from the vouchers it lists.
        journals::FillCommDevJournal(IBTransaction1, kind, fillSelection_, CommDevSubPrefix, fillColumns_,
                                     rows, status, &Recap);
        // This leaves only the lambda, so the transaction still ends as a success; a second pass
        // would sum the recapitulation again.
        if (kind == CommDevJournal::Receipts) return;
        if (cash) status(QStringLiteral("Doing recap..."));
        // The check and cash journals get their recapitulation from this separate step, in the
        // same transaction as the rows.
        journals::BuildCommDevRecap(IBTransaction1, kind, fillSelection_, CommDevSubPrefix, Recap);
        if (cash) StatusBar1->clearMessage();
    });
    // An error can leave the recapitulation partly summed, so it is emptied. The false result then
    // goes back through fillSucceeded_ to the export callback.
    if (!ok) Recap.clear();
    showJournal(kind);
    return ok;
}

// Derives the grid's columns from the table's current fields, because each template can bring a
// different set. It is called after a failed fill too, so the grid follows whatever fields the
// table has by then.
void TfrmCommDevReports::showJournal(CommDevJournal kind) {
    const JournalPage page = journalPage(kind);
    auto* model = qobject_cast<data::TableModel*>(page.Grid->model());
    if (!model) return;
    const bool receipts = kind == CommDevJournal::Receipts;
    QList<data::TableModel::Column> columns;
    for (const data::FieldDef& f : page.Rows->fields()) {
        data::TableModel::Column c{.field = f.name,
                                   .title = receipts ? journals::CommDevColumnTitle(f.name) : f.name};
        if (f.type == data::FieldType::Currency) {
            c.format = QStringLiteral(",0.00;-,0.00; ");
            // Amount columns in the check and receipts journals are fixed at 70; the cash journal
            // keeps the column's default width.
            if (kind != CommDevJournal::Cash) c.width = 70;
        }
        columns << c;
    }
    model->setColumns(columns);
    // The width hints come after setColumns because they apply to the columns just installed.
    ui::applyColumnWidthHints(page.Grid);
    if (receipts) {
        // Starting from the header's present font keeps its family and size and changes only the
        // weight.
        QFont bold = page.Grid->horizontalHeader()->font();
        bold.setBold(true);
        page.Grid->horizontalHeader()->setFont(bold);
        page.Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    }
}

// ---- Templates
// ---------------------------------------------------------------------------------------------------------------------

void TfrmCommDevReports::editTemplate(const QString& name) {
    try {
        const QString path = journals::EditableTemplate(CurrentFundCode.trimmed(), QString(), name);
        xlsx::SpreadsheetApp::editTemplate(this, path);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    } catch (const InvalidTableName& e) {
        ui::prompts().error(this, e.message());
    }
}

void TfrmCommDevReports::Button15Click() {
    editTemplate(kTrialBalanceTemplate);
}

void TfrmCommDevReports::Button13Click() {
    editTemplate(journals::CommDevTemplateName(CommDevJournal::Check));
}

void TfrmCommDevReports::Button4Click() {
    editTemplate(journals::CommDevTemplateName(CommDevJournal::Cash));
}

void TfrmCommDevReports::Button5Click() {
    editTemplate(journals::CommDevTemplateName(CommDevJournal::Receipts));
}

void TfrmCommDevReports::Button11Click() {
    // The general journal has no entry among the journal kinds handled by journalPage, so its
    // template name is written out here.
    editTemplate(QStringLiteral("journal-gen20.xls"));
}

// ---- The general journal
// -----------------------------------------------------------------------------------------------------------

void TfrmCommDevReports::Button8Click() {
    // Read once, before anything can change the status line, so the selection's title and the
    // export's StatusText carry the same words.
    const QString status = StatusBar1->currentMessage();
    const journals::JournalSelection s = selection(status);
    if (s.Year == 0) return;
    journals::CommDevGeneralExport request;
    request.Selection = s;
    request.StatusText = status;
    request.LimitPages = LimitPages != 0;
    // The codes of the template the window read last are checked as the other journals left them.
    const QStringList codes = fillColumns_.DebitColumns + fillColumns_.CreditColumns;
    QStringList refused;
    if (!RunInTransaction(this, IBTransaction1, [&] {
            // Index 2 counts from zero and picks the third heading, the one Heading3 stands for.
            request.Heading3 = journals::LoadReportHeadings(IBTransaction1)[2];
            refused = journals::CheckCommDevGeneralCodes(IBTransaction1, codes);
        }))
        return;
    // Each refused code gets its own message before the method stops, so the user can correct them
    // together; nothing has been filled yet.
    for (const QString& message : refused)
        ui::prompts().error(this, message);
    if (!refused.isEmpty()) return;
    WaitCursor wait;
    // Button10Click reads generalSelection_, so it is set before the click. The flag is cleared
    // because the other journals use it too and may have left it true.
    generalSelection_ = s;
    fillSucceeded_ = false;
    Button10->click();
    LastOutput.clear();
    // A failed fill or a ticked "No Excel" ends here with LastOutput empty; in the second case the
    // rows just filled remain in the grid.
    if (!fillSucceeded_ || CheckBox4->isChecked()) return;
    QString output;
    if (journals::ExportCommDevGeneral(General, Recap, request, this, &output)) LastOutput = output;
}

void TfrmCommDevReports::Button10Click() {
    if (generalSelection_.Year == 0) return; // only "Retrieve" runs the fill
    // The style is read in the same transaction as the rows. The result is left in fillSucceeded_
    // for Button8Click, which exports only when it is true.
    fillSucceeded_ = RunInTransaction(this, IBTransaction1, [&] {
        journals::FillCommDevGeneral(IBTransaction1, generalSelection_, CommDevSubPrefix,
                                     journals::GJStyle(IBTransaction1), General, Recap);
    });
    if (!fillSucceeded_) Recap.clear();
}

// Measures how long the general journal's selection and the reading of its postings take, without
// building the journal. Only the elapsed time is reported, in the window title.
void TfrmCommDevReports::Button12Click() {
    const journals::JournalSelection s = selection(QString());
    if (s.Year == 0) return;
    // The journal is emptied before the clock starts, so this step is not part of the time
    // measured.
    General.emptyTable();
    QElapsedTimer clock;
    clock.start();
    // The selection as the fill makes it, with the postings read too; the read ends with it.
    if (!RunInTransaction(this, IBTransaction1, [&] {
            journals::SelectCommDevGeneral(IBTransaction1, s, CommDevSubPrefix);
            db::Query q(IBTransaction1.database(), IBTransaction1);
            q.setSql(journals::CommDevGeneralSql().Subsidiaries);
            q.bind(QStringLiteral("FUND"), s.FundCode);
            q.bind(QStringLiteral("FIRSTDAY"), s.PeriodStart());
            q.bind(QStringLiteral("AFTERDAY"), s.PeriodEnd());
            q.bind(QStringLiteral("JEVTYPE"), QStringLiteral("OTH"));
            q.bind(QStringLiteral("PREFIX"), CommDevSubPrefix.trimmed());
            // The body is empty on purpose: every row is stepped through so that the cost of
            // fetching is counted, but none is kept.
            for (q.open(); !q.eof(); q.next()) {
            }
            q.close();
        }))
        return;
    // Nanoseconds divided by 1e9 give seconds, shown with six decimals: 250,000,000 ns becomes
    // "0.250000".
    setWindowTitle(QString::number(static_cast<double>(clock.nsecsElapsed()) / 1e9, 'f', 6));
}

// Keeps a single window: it is created on the first call and reused after being closed, since
// closing only hides it. Showing it again runs FormShow, which picks up a changed fund.
void CommDevReports1Click() {
    if (!frmCommDevReports) frmCommDevReports = new TfrmCommDevReports;
    frmCommDevReports->show();
    frmCommDevReports->raise();
    frmCommDevReports->activateWindow();
}

} // namespace vantor
