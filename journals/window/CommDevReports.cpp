#include "journals/window/CommDevReports.h"

#include "admin/window/EditPassword.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/WindowWork.h"
#include "jev/ErrorMessage.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/JournalWorkbook.h"
#include "journals/window/WaitCursor.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Brushes.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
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
const QString kYearKey = QStringLiteral("CommDevRptYear");
const QString kMonthKey = QStringLiteral("CommDevRptMM");
const QString kTrialBalanceTemplate = QStringLiteral("Trial Balance CommDev.xls");
const QString kAmountFormat = QStringLiteral(",0.00;-,0.00; ");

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

QVBoxLayout* pageLayout(QWidget* p) {
    return static_cast<QVBoxLayout*>(p->layout());
}

} // namespace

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
    pageLayout(tsCOL)->addStretch();
    pageLayout(tsGEN)->addStretch();

    // The selection.
    ListBox11 = named(new QListWidget(tsGrid), QStringLiteral("ListBox11"));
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
    const auto journalPage = [this](QWidget* p, QPushButton*& retrieve, QCheckBox*& noExcel,
                                    QPushButton*& hidden, QPushButton*& edit, QTableView*& grid,
                                    const QString& retrieveName, const QString& checkName,
                                    const QString& hiddenName, const QString& editName,
                                    const QString& gridName, data::MemTable& table) {
        retrieve = ui::namedButton(retrieveName, QStringLiteral("Retrieve"), p);
        noExcel = named(new QCheckBox(QStringLiteral("No Excel"), p), checkName);
        hidden = ui::namedButton(hiddenName, QStringLiteral("Retrieve"), p);
        hidden->setVisible(false);
        edit = ui::namedButton(editName, QStringLiteral("Edit Template"), p);
        grid = named(new QTableView(p), gridName);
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
    journalPage(tsCheckDisbursement, Button9, CheckBox1, Button3, Button13, DBGrid4,
                QStringLiteral("Button9"), QStringLiteral("CheckBox1"), QStringLiteral("Button3"),
                QStringLiteral("Button13"), QStringLiteral("DBGrid4"), CheckDis);
    journalPage(tsCashDis, Button1, CheckBox2, Button2, Button4, DBGrid1, QStringLiteral("Button1"),
                QStringLiteral("CheckBox2"), QStringLiteral("Button2"), QStringLiteral("Button4"),
                QStringLiteral("DBGrid1"), CashDis);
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
    IBTransaction1.rollback();
    if (frmCommDevReports == this) frmCommDevReports = nullptr;
}

void TfrmCommDevReports::applyBrush(const QPixmap& picture) {
    if (picture.isNull()) return;
    for (QWidget* w : {static_cast<QWidget*>(findChild<QToolBar*>()), tsGrid, tsTrialBalance,
                       tsCheckDisbursement, tsCashDis, tsCOL, tsGEN})
        ui::applyBackgroundBrush(w, picture);
}

void TfrmCommDevReports::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmCommDevReports::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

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
        ListBox11->setCurrentRow(-1);
        if (year >= 0 && year < ListBox11->count()) ListBox11->setCurrentRow(year);
        ListBox12->selectIndex(ini.readInteger(kSave, kMonthKey, 0));
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
    Label28->setText(journals::CommDevFundLabel(CurrentFundCode, CurrentFundName, Label28->text()));
    // The development fund's prefix is the installation's: read each time the window opens.
    QString prefix;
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
    if (PageControl1->currentWidget() != tsTrialBalance) return;
    int year = 0, month = 0;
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
    if (journals::ExportCommDevTrialBalance(TrialBalance, request, this, &output)) LastOutput = output;
}

void TfrmCommDevReports::Button23Click() {
    int year = 0, month = 0;
    if (!chosenMonth(year, month)) return;
    const QString fund = CurrentFundCode.trimmed();
    const QString fundName = Label28->text().isEmpty() ? fund : Label28->text();
    if (!ui::prompts().confirm(
            this, QStringLiteral("Post the development fund's \"62\" ledger rows of %1 for %2 %3?")
                      .arg(fundName, ui::MonthList::monthName(month))
                      .arg(year)))
        return;
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    IBTransaction1.rollback();
    try {
        WaitCursor wait;
        journals::PostCommDevLedgers(IBTransaction1.database(), fund, year, month);
    } catch (const std::exception& e) {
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

void TfrmCommDevReports::Button3Click() {
    fillSucceeded_ = fill(CommDevJournal::Check);
}

void TfrmCommDevReports::Button2Click() {
    fillSucceeded_ = fill(CommDevJournal::Cash);
}

void TfrmCommDevReports::retrieve(CommDevJournal kind) {
    const bool check = kind == CommDevJournal::Check;
    // The check journal's B5 takes the status line as it stands; the cash journal's the fund label.
    const journals::JournalSelection s = selection(check ? StatusBar1->currentMessage() : Label28->text());
    if (s.Year == 0) return;
    const QString name = journals::CommDevTemplateName(kind);
    if (!check) {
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
        StatusBar1->showMessage(QStringLiteral("Loading account codes..."));
    }
    WaitCursor wait;
    journals::JournalWorkbook book(journals::CommDevJournalLayout(kind, s, Recap), IBTransaction1, this);
    journals::JournalExport request;
    request.Selection = s;
    request.Heading = HeadingLine1;
    request.NoExcel = (check ? CheckBox1 : CheckBox2)->isChecked();
    request.LimitPages = LimitPages != 0;
    journals::RecapTables unused;
    data::MemTable& rows = check ? CheckDis : CashDis;
    fillSelection_ = s;
    LastOutput.clear();
    const bool written = book.Export(request, rows, unused, [&](const journals::JournalColumns& cols) {
        fillColumns_ = cols;
        fillSucceeded_ = false;
        (check ? Button3 : Button2)->click();
        return fillSucceeded_;
    });
    if (written && !request.NoExcel) LastOutput = book.OutputPath();
    showJournal(kind);
}

bool TfrmCommDevReports::fill(CommDevJournal kind) {
    if (fillSelection_.Year == 0) return false; // only "Retrieve" runs the fill, with the template it read
    const bool check = kind == CommDevJournal::Check;
    data::MemTable& rows = check ? CheckDis : CashDis;
    const auto status = [this](const QString& text) { StatusBar1->showMessage(text); };
    const bool ok = RunInTransaction(this, IBTransaction1, [&] {
        journals::DefineCommDevRows(kind, rows, fillColumns_);
        journals::FillCommDevJournal(IBTransaction1, kind, fillSelection_, CommDevSubPrefix, fillColumns_,
                                     rows, status);
        if (!check) status(QStringLiteral("Doing recap..."));
        journals::BuildCommDevRecap(IBTransaction1, kind, fillSelection_, CommDevSubPrefix, Recap);
        if (!check) StatusBar1->clearMessage();
    });
    if (!ok) Recap.clear();
    showJournal(kind);
    return ok;
}

void TfrmCommDevReports::showJournal(CommDevJournal kind) {
    const bool check = kind == CommDevJournal::Check;
    QTableView* grid = check ? DBGrid4 : DBGrid1;
    auto* model = qobject_cast<data::TableModel*>(grid->model());
    if (!model) return;
    QList<data::TableModel::Column> columns;
    for (const data::FieldDef& f : (check ? CheckDis : CashDis).fields()) {
        data::TableModel::Column c{.field = f.name, .title = f.name};
        if (f.type == data::FieldType::Currency) {
            c.format = QStringLiteral(",0.00;-,0.00; ");
            if (check) c.width = 70;
        }
        columns << c;
    }
    model->setColumns(columns);
    ui::applyColumnWidthHints(grid);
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

void CommDevReports1Click() {
    if (!frmCommDevReports) frmCommDevReports = new TfrmCommDevReports;
    frmCommDevReports->show();
    frmCommDevReports->raise();
    frmCommDevReports->activateWindow();
}

} // namespace vantor
