/*
 * Drives a two-page window that builds one month's journal for one bank sub-account. FormShow
 * restores the year and month and loads the accounts; a double-click on one stores its code in
 * subAcctCode_ and turns to the second page. Button1Click then starts the export, whose callback
 * keeps the template's columns in columns_ and clicks the hidden Button2. Button2Click fills
 * Journal and Recap inside IBTransaction1 and leaves the outcome in built_, which decides what the
 * callback returns. The selection and columns must therefore be stored before that click.
 */
#include "journals/window/BanksJournal.h"

#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/WindowWork.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/Recap.h"
#include "journals/window/WaitCursor.h"
#include "platform/data/TableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;

namespace {

const QString kSave = QStringLiteral("Save");
// Both keys hold list positions, not the year or month itself: 2004 is saved as 3, its row counted
// from 2001 at row 0.
const QString kYearKey = QStringLiteral("BankJYear");
const QString kMonthKey = QStringLiteral("BankJMM");

} // namespace

// The transaction is bound to DataModule1's database in the initializer list, so DataModule1 must
// exist before this window is created.
TfrmBanksJournal::TfrmBanksJournal(QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(DataModule1->IBDatabase1) {
    setObjectName(QStringLiteral("frmBanksJournal"));
    setWindowTitle(QStringLiteral("Bank Accounts Journal"));
    resize(900, 600);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmBanksJournal::ToolButton2Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // With the tabs hidden the user can change pages only through handlers that call showPage,
    // which keeps the Back button in step.
    PageControl1->tabBar()->hide();
    tsAccounts = named(new QWidget, QStringLiteral("tsAccounts"));
    tsSubsidiary = named(new QWidget, QStringLiteral("tsSubsidiary"));
    PageControl1->addTab(tsAccounts, QStringLiteral("Accounts"));
    PageControl1->addTab(tsSubsidiary, QStringLiteral("Subsidiary"));

    ListBox1 = named(new QListWidget(tsAccounts), QStringLiteral("ListBox1"));
    // FormShow and FormClose save the row number, so adding a year before 2001 would shift every
    // saved choice by one.
    for (int year = 2001; year <= 2009; ++year)
        ListBox1->addItem(QString::number(year));
    ListBox2 = named(new ui::MonthList(tsAccounts), QStringLiteral("ListBox2"));
    DBGrid1 = named(new QTableView(tsAccounts), QStringLiteral("DBGrid1"));
    Accounts.addField(QStringLiteral("SubAcctCode"), data::FieldType::Text, 6);
    Accounts.addField(QStringLiteral("Title"), data::FieldType::Text, 40);
    auto* accountsModel = new data::TableModel(Accounts, this);
    accountsModel->addColumn(QStringLiteral("SubAcctCode"), QStringLiteral("SubAcctCode"), {}, 90);
    accountsModel->addColumn(QStringLiteral("Title"), QStringLiteral("Title"), {}, 300);
    accountsModel->setReadOnly(true);
    ui::attachTableModel(DBGrid1, accountsModel);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmBanksJournal::DBGrid1DblClick);
    auto* accounts = new QGridLayout(tsAccounts);
    accounts->addWidget(new QLabel(QStringLiteral("Year"), tsAccounts), 0, 0);
    accounts->addWidget(new QLabel(QStringLiteral("Month"), tsAccounts), 0, 1);
    accounts->addWidget(new QLabel(QStringLiteral("Bank accounts"), tsAccounts), 0, 2);
    accounts->addWidget(ListBox1, 1, 0);
    accounts->addWidget(ListBox2, 1, 1);
    accounts->addWidget(DBGrid1, 1, 2);
    accounts->setColumnStretch(2, 1);

    lblSubsidiary = named(new QLabel(tsSubsidiary), QStringLiteral("lblSubsidiary"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Retrieve"), tsSubsidiary);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Retrieve"), tsSubsidiary);
    // Hidden but left enabled: Button1Click triggers it with click(), which does nothing on a
    // disabled button.
    Button2->setVisible(false);
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Edit Template"), tsSubsidiary);
    connect(Button1, &QPushButton::clicked, this, &TfrmBanksJournal::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmBanksJournal::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmBanksJournal::Button3Click);
    DBGrid2 = named(new QTableView(tsSubsidiary), QStringLiteral("DBGrid2"));
    // No columns are added here, because they depend on the sub-account's template; showJournal
    // sets them after each retrieve.
    auto* journalModel = new data::TableModel(Journal, this);
    journalModel->setReadOnly(true);
    ui::attachTableModel(DBGrid2, journalModel);
    auto* row = new QHBoxLayout;
    row->addWidget(lblSubsidiary);
    row->addWidget(Button1);
    row->addWidget(Button2);
    row->addStretch();
    row->addWidget(Button3);
    auto* subsidiary = new QVBoxLayout(tsSubsidiary);
    subsidiary->addLayout(row);
    subsidiary->addWidget(DBGrid2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    showPage(tsAccounts);
}

TfrmBanksJournal::~TfrmBanksJournal() {
    IBTransaction1.rollback();
    // Without this reset BankAccountsJournal1Click would go on to use a deleted window. The test
    // leaves the pointer alone when it belongs to another instance.
    if (frmBanksJournal == this) frmBanksJournal = nullptr;
}

void TfrmBanksJournal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reacting to them would replace the user's present choice with the saved one.
    if (!event->spontaneous()) FormShow();
}

void TfrmBanksJournal::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmBanksJournal::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page != tsAccounts);
}

// The settings and the accounts are read separately, so an unreadable ini file is reported and the
// account list is still loaded.
void TfrmBanksJournal::FormShow() {
    try {
        const ini::IniFile ini = ini::IniFile::program();
        const int year = ini.readInteger(kSave, kYearKey, 0);
        // Clearing first means a saved row outside 0 to 8 leaves no year chosen instead of the one
        // from the previous showing.
        ListBox1->setCurrentRow(-1);
        if (year >= 0 && year < ListBox1->count()) ListBox1->setCurrentRow(year);
        ListBox2->selectIndex(ini.readInteger(kSave, kMonthKey, 0));
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
    RunInTransaction(this, IBTransaction1,
                     [&] { journals::LoadBankSubAccounts(IBTransaction1, CurrentFundCode, Accounts); });
}

void TfrmBanksJournal::FormClose() {
    // With no year chosen currentRow is -1; FormShow rejects that value on the next showing, so
    // the list comes back without a choice.
    WriteProgramSetting(this, kSave, kYearKey, QString::number(ListBox1->currentRow()));
    WriteProgramSetting(this, kSave, kMonthKey, QString::number(ListBox2->selectedIndex()));
}

void TfrmBanksJournal::DBGrid1DblClick() {
    const int row = ui::currentRow(DBGrid1);
    if (row < 0 || row >= Accounts.recordCount()) return;
    // This trimmed code is the key for the rest of the window: it names the template and selects
    // what the fill reads. The label is display only.
    subAcctCode_ = Accounts.record(row).asString(QStringLiteral("SubAcctCode")).trimmed();
    lblSubsidiary->setText(subAcctCode_ + QStringLiteral("  ") +
                           Accounts.record(row).asString(QStringLiteral("Title")));
    showPage(tsSubsidiary);
}

void TfrmBanksJournal::ToolButton2Click() {
    showPage(tsAccounts);
}

void TfrmBanksJournal::Button1Click() {
    const QListWidgetItem* year = ListBox1->currentItem();
    const int month = ListBox2->selectedMonth();
    // An item can be current without being selected, for instance after Ctrl+click takes the
    // selection away, so both are tested.
    if (!year || !year->isSelected() || month < 1 || subAcctCode_.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("Choose a year, a month and a bank account first."));
        return;
    }
    journals::JournalSelection s;
    s.Year = year->text().toInt();
    s.Month = month;
    s.FundCode = CurrentFundCode.trimmed();
    s.SubsidiaryTable = SubsidiaryTable;
    try {
        const QString name = journals::BankJournalTemplateName(subAcctCode_);
        // A missing template is reported before the workbook object is created, and the early
        // return leaves the grid as it was.
        if (!journals::ChooseTemplate(s.FundCode, QString(), name).Exists) {
            ui::prompts().error(this, journals::BankJournalMissingTemplate(subAcctCode_));
            return;
        }
        WaitCursor wait;
        journals::JournalWorkbook book(journals::BankJournalLayout(s, subAcctCode_, Recap), IBTransaction1,
                                       this);
        journals::JournalExport request;
        request.Selection = s;
        request.Heading = HeadingLine1;
        request.LimitPages = LimitPages != 0;
        journals::RecapTables unused;
        // Button2Click takes its selection from this member while Export is running, so it has to
        // be set before the call. Clearing LastOutput keeps an earlier path from surviving a
        // failed export.
        selection_ = s;
        LastOutput.clear();
        // click() runs Button2Click before it returns, so built_ already holds the result on the
        // next line. Resetting it first makes a click that never reaches the fill count as a
        // failure.
        const bool written = book.Export(request, Journal, unused, [&](const journals::JournalColumns& cols) {
            columns_ = cols;
            built_ = false;
            Button2->click();
            return built_;
        });
        if (written) LastOutput = book.OutputPath();
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    } catch (const InvalidTableName& e) {
        ui::prompts().error(this, e.message());
    }
    // Also reached after a caught error or an export that ended before its callback, so the grid's
    // columns match whatever fields Journal now has.
    showJournal();
}

void TfrmBanksJournal::Button2Click() {
    if (selection_.Year == 0) return; // only "Retrieve" runs the builder, with the template it read
    built_ = RunInTransaction(this, IBTransaction1, [&] {
        // The table is redefined from the template's columns before it is filled, as another
        // sub-account may have other columns.
        journals::DefineBankJournal(Journal, columns_);
        journals::FillBankJournal(IBTransaction1, selection_, subAcctCode_, columns_, Journal, Recap);
    });
    // A failed fill may have summed only part of the recapitulation, so it is emptied.
    if (!built_) Recap.clear();
    showJournal();
}

// Rebuilds the grid's columns from the fields Journal has at this moment, titled by field name.
// Only currency fields get a number format and a fixed width.
void TfrmBanksJournal::showJournal() {
    auto* model = qobject_cast<data::TableModel*>(DBGrid2->model());
    if (!model) return;
    QList<data::TableModel::Column> columns;
    for (const data::FieldDef& f : Journal.fields()) {
        data::TableModel::Column c{.field = f.name, .title = f.name};
        if (f.type == data::FieldType::Currency) {
            c.format = QStringLiteral(",0.00;-,0.00; ");
            c.width = 70;
        }
        columns << c;
    }
    model->setColumns(columns);
    ui::applyColumnWidthHints(DBGrid2);
}

void TfrmBanksJournal::Button3Click() {
    if (subAcctCode_.isEmpty()) return;
    try {
        // The template name comes from the same function as in Button1Click, so editing and
        // retrieving ask for the same one.
        const QString path = journals::EditableTemplate(CurrentFundCode.trimmed(), QString(),
                                                        journals::BankJournalTemplateName(subAcctCode_));
        xlsx::SpreadsheetApp::editTemplate(this, path);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    } catch (const InvalidTableName& e) {
        ui::prompts().error(this, e.message());
    }
}

// Closing only hides the window, so later calls reuse the object and showEvent loads its data
// again. raise and activateWindow matter when it is already open, where show() changes nothing.
void BankAccountsJournal1Click() {
    if (!frmBanksJournal) frmBanksJournal = new TfrmBanksJournal;
    frmBanksJournal->show();
    frmBanksJournal->raise();
    frmBanksJournal->activateWindow();
}

} // namespace vantor
