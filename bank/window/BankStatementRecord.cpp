// The record road of the bank reconciliation window: the hidden fund controls and the account list, the
// record page (bank lines as stored beside the book lines), the verify page, the outstanding checks and the
// tool-bar Save that records the checks encashed in the month.
#include "bank/OutstandingWorkbook.h"
#include "bank/window/BankStatement.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "jev/window/JEV.h"
#include "journals/JournalTemplates.h"
#include "platform/data/DataError.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;
using namespace bank;

namespace {

// Loads a bank account's month into the tables T (bank lines) and J (book lines), lets the bank
// lines be edited and saved, and handles the outstanding checks from listing to export and
// encashment. A fund choice reloads the account lists, and the account, year and month picked
// there form a scope. That scope is kept in record_ for the record page and in checksScope_ for
// the check list, so later steps work on what was loaded even if the lists have moved on. Reads go
// through RunInTransaction and report success as a bool, while the saving calls throw errors that
// are caught and shown here.
const QString kAmountFormat = QStringLiteral(",0.00;(,0.00); ");
const QString kSelectYearMonthAccount = QStringLiteral("Please select year, month and account number.");
const QString kYes = QStringLiteral("Y");

// The shared minimum width and right alignment line up the totals and balances under the grids.
QLabel* amountLabel(const QString& name, QWidget* parent) {
    auto* l = named(new QLabel(parent), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(100);
    return l;
}

// The fixed-width font matters: the verify page shows columns made of padded text, which would not
// line up in a proportional font.
QPlainTextEdit* memo(const QString& name, QWidget* parent) {
    auto* m = named(new QPlainTextEdit(parent), name);
    m->setReadOnly(true);
    m->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return m;
}

// The English locale is set explicitly so the month name does not follow the language of the
// machine; 31 March 2024 reads March 31, 2024.
QString longDate(const QDate& d) {
    return QLocale(QLocale::English).toString(d, QStringLiteral("MMMM d, yyyy"));
}

} // namespace

// Connects controls that have to exist already, such as the fund buttons and the three lists, then
// builds the record, verify and outstanding pages. T, J and Checks need their fields before this
// runs, because the column models name them.
void TfrmBankStatement::buildRecordPages() {
    connect(Button3, &QPushButton::clicked, this, &TfrmBankStatement::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmBankStatement::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmBankStatement::Button5Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmBankStatement::Button2Click);
    // activated fires when the user picks an entry, not when code changes the selection, so
    // setting the combo box from code does not reload the accounts.
    connect(cbEconUnit, &QComboBox::activated, this, [this] { cbEconUnitCloseUp(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmBankStatement::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmBankStatement::BitBtn2Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    // The three lists show one account in three forms and have to stay on the same row. Choosing
    // row 4 in ListBox2 sets ListBox1 to 4, whose own signal sets ListBox3; after that the
    // comparison finds nothing left to change and the chain ends.
    for (QListWidget* l : {ListBox1, ListBox2, ListBox3})
        connect(l, &QListWidget::currentRowChanged, this, [this](int row) {
            for (QListWidget* other : {ListBox1, ListBox2, ListBox3})
                if (other->currentRow() != row) other->setCurrentRow(row);
        });
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmBankStatement::ToolButton3Click);

    // Record page
    lblRecordCode = named(new QLabel(tsRecord), QStringLiteral("lblRecordCode"));
    lblRecordName = named(new QLabel(tsRecord), QStringLiteral("lblRecordName"));
    lblRecordMonth = named(new QLabel(tsRecord), QStringLiteral("lblRecordMonth"));
    DBGrid1 = named(new QTableView(tsRecord), QStringLiteral("DBGrid1"));
    auto* bankModel = new data::TableModel(T, this);
    bankModel->addColumn({QStringLiteral("Date"), QStringLiteral("Date"), 90, {}, {}, true});
    bankModel->addColumn({QStringLiteral("TranCode"), QStringLiteral("Code"), 50, {}, {}, true});
    bankModel->addColumn({QStringLiteral("CheckNum"), QStringLiteral("Check No."), 80, {}, {}, true});
    bankModel->addColumn({QStringLiteral("Debit"), QStringLiteral("Debit"), 95, {}, kAmountFormat, true});
    bankModel->addColumn({QStringLiteral("Credit"), QStringLiteral("Credit"), 95, {}, kAmountFormat, true});
    // Matched is tested first, so a line carrying both flags is blue, not red. The colours have to
    // agree with the two legend labels built further down.
    bankModel->setCellColors([](const data::Record& r, int, int) {
        data::TableModel::CellColors c;
        if (r.asString(QStringLiteral("Matched")) == kYes)
            c.foreground = Qt::blue;
        else if (r.asString(QStringLiteral("Stray")) == kYes)
            c.foreground = Qt::red;
        return c;
    });
    // This grid edits T directly, and saveRecord later stores the lines from that table. The book
    // grid is there to compare against, and nothing in this document writes its rows back.
    ui::attachTableModel(DBGrid1, bankModel, {.readOnly = false});
    connect(bankModel, &data::TableModel::postFailed, this,
            [this](const QString& message) { ui::prompts().error(this, message); });
    DBGrid3 = named(new QTableView(tsRecord), QStringLiteral("DBGrid3"));
    auto* bookModel = new data::TableModel(J, this);
    bookModel->addColumn(
        {QStringLiteral("Date"), QStringLiteral("Date"), 80, {}, QStringLiteral("mm/dd/yyyy")});
    bookModel->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV No."), {}, 130);
    bookModel->addColumn(QStringLiteral("CheckNum"), QStringLiteral("Check No."), {}, 80);
    bookModel->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), kAmountFormat, 95);
    bookModel->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), kAmountFormat, 95);
    bookModel->setCellColors([](const data::Record& r, int, int) {
        data::TableModel::CellColors c;
        if (r.asString(QStringLiteral("Reconciled")) == kYes) c.foreground = Qt::blue;
        return c;
    });
    ui::attachTableModel(DBGrid3, bookModel);
    // Opens the journal entry behind a book line. The row is checked against J because the grid
    // may have no current row, and a line with a blank number is ignored.
    connect(DBGrid3, &QTableView::doubleClicked, this, [this] {
        const int row = ui::currentRow(DBGrid3);
        if (row < 0 || row >= J.recordCount()) return;
        const QString number = J.record(row).asString(QStringLiteral("JEVNum")).trimmed();
        if (!number.isEmpty()) DrillDownJEV(number);
    });
    lblRecordBankDebit = amountLabel(QStringLiteral("lblRecordBankDebit"), tsRecord);
    lblRecordBankCredit = amountLabel(QStringLiteral("lblRecordBankCredit"), tsRecord);
    lblRecordBookDebit = amountLabel(QStringLiteral("lblRecordBookDebit"), tsRecord);
    lblRecordBookCredit = amountLabel(QStringLiteral("lblRecordBookCredit"), tsRecord);
    lblRecordBeginning = amountLabel(QStringLiteral("lblRecordBeginning"), tsRecord);
    lblRecordEnding = amountLabel(QStringLiteral("lblRecordEnding"), tsRecord);
    Button6 = ui::namedButton(QStringLiteral("Button6"), QStringLiteral("Save"), tsRecord);
    Button7 = ui::namedButton(QStringLiteral("Button7"), QStringLiteral("Refresh"), tsRecord);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Verify Checks"), tsRecord);
    Button1->hide();
    connect(Button6, &QPushButton::clicked, this, &TfrmBankStatement::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TfrmBankStatement::Button7Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmBankStatement::Button1Click);

    auto* heading = new QGridLayout;
    heading->addWidget(new QLabel(QStringLiteral("Bank Code"), tsRecord), 0, 0);
    heading->addWidget(lblRecordCode, 0, 1);
    heading->addWidget(new QLabel(QStringLiteral("Account Name"), tsRecord), 1, 0);
    heading->addWidget(lblRecordName, 1, 1);
    heading->addWidget(lblRecordMonth, 2, 0, 1, 2);
    heading->setColumnStretch(1, 1);
    auto* grids = new QHBoxLayout;
    grids->addWidget(DBGrid1, 1);
    grids->addWidget(DBGrid3, 1);
    auto* sums = new QHBoxLayout;
    sums->addStretch();
    // The stretches before and between the pairs push each debit and credit total towards the
    // right edge of the grid it belongs to.
    for (QLabel* l : {lblRecordBankDebit, lblRecordBankCredit})
        sums->addWidget(l);
    sums->addStretch();
    for (QLabel* l : {lblRecordBookDebit, lblRecordBookCredit})
        sums->addWidget(l);
    auto* balances = new QHBoxLayout;
    auto* stray = new QLabel(QStringLiteral("Stray checks in red"), tsRecord);
    auto* paid = new QLabel(QStringLiteral("Encashed checks in blue"), tsRecord);
    stray->setStyleSheet(QStringLiteral("color: red"));
    paid->setStyleSheet(QStringLiteral("color: blue"));
    balances->addWidget(stray);
    balances->addWidget(paid);
    balances->addStretch();
    balances->addWidget(new QLabel(QStringLiteral("Beginning Balance"), tsRecord));
    balances->addWidget(lblRecordBeginning);
    balances->addWidget(new QLabel(QStringLiteral("Ending Balance"), tsRecord));
    balances->addWidget(lblRecordEnding);
    auto* record = new QVBoxLayout(tsRecord);
    record->addLayout(heading);
    record->addLayout(grids, 1);
    record->addLayout(sums);
    record->addLayout(balances);
    record->addLayout(ui::buttonRow({Button1, Button7, Button6}));

    // Verify page
    memoStray = memo(QStringLiteral("memoStray"), tsVerify);
    memoDiscrepancy = memo(QStringLiteral("memoDiscrepancy"), tsVerify);
    auto* verify = new QGridLayout(tsVerify);
    verify->addWidget(new QLabel(QStringLiteral("Stray Checks"), tsVerify), 0, 0);
    verify->addWidget(new QLabel(QStringLiteral("Discrepancy"), tsVerify), 0, 1);
    auto* strayHead = new QLabel(QStringLiteral("Check No"), tsVerify);
    // A negative width pads on the right and a positive one on the left, so the heading is 15
    // characters, a space, 15, a space and 15, which makes 47. The discrepancy lines from
    // VerifyChecks have to use the same widths to sit under it.
    auto* discHead = new QLabel(QStringLiteral("%1 %2 %3")
                                    .arg(QStringLiteral("Check No"), -15)
                                    .arg(QStringLiteral("JEV Amount"), 15)
                                    .arg(QStringLiteral("Bank Amount"), 15),
                                tsVerify);
    for (QLabel* h : {strayHead, discHead})
        h->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    verify->addWidget(strayHead, 1, 0);
    verify->addWidget(discHead, 1, 1);
    verify->addWidget(memoStray, 2, 0);
    verify->addWidget(memoDiscrepancy, 2, 1);
    verify->setColumnStretch(1, 2);

    // Outstanding-checks page
    DBGrid2 = named(new QTableView(tsOutstanding), QStringLiteral("DBGrid2"));
    // The check list can be edited too. listedChecks reads the table afresh, so rows changed here
    // carry over into verifying, exporting and recording the checks.
    auto* checksModel = new data::TableModel(Checks, this);
    checksModel->addColumn({QStringLiteral("CheckDate"), QStringLiteral("Check Date"), 90, {}, {}, true});
    checksModel->addColumn({QStringLiteral("CheckNum"), QStringLiteral("Check No."), 90, {}, {}, true});
    checksModel->addColumn({QStringLiteral("Payee"), QStringLiteral("Payee"), 260, {}, {}, true});
    checksModel->addColumn(
        {QStringLiteral("Amount"), QStringLiteral("Amount"), 110, {}, kAmountFormat, true});
    checksModel->addColumn({QStringLiteral("JEVNum"), QStringLiteral("JEV No"), 140, {}, {}, true});
    ui::attachTableModel(DBGrid2, checksModel, {.readOnly = false});
    connect(checksModel, &data::TableModel::postFailed, this,
            [this](const QString& message) { ui::prompts().error(this, message); });
    // Row keys are handled by a helper that gets both the grid and its table, so a key acts on
    // Checks and not merely on the view.
    ui::setGridKeyHandler(DBGrid2,
                          [this](QKeyEvent& k) { return ui::HandleGridRowKey(k, DBGrid2, Checks, this); });
    BitBtn3 = ui::namedButton(QStringLiteral("BitBtn3"), QStringLiteral("Export"), tsOutstanding);
    BitBtn4 = ui::namedButton(QStringLiteral("BitBtn4"), QStringLiteral("Edit Template"), tsOutstanding);
    connect(BitBtn3, &QPushButton::clicked, this, &TfrmBankStatement::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TfrmBankStatement::BitBtn4Click);
    auto* title = new QLabel(QStringLiteral("SCHEDULE OF OUTSTANDING CHECKS"), tsOutstanding);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* outstanding = new QVBoxLayout(tsOutstanding);
    outstanding->addWidget(title, 0, Qt::AlignHCenter);
    outstanding->addWidget(DBGrid2, 1);
    outstanding->addLayout(ui::buttonRow({BitBtn4, BitBtn3}));
}

// ---- The hidden fund controls and the account list

QString TfrmBankStatement::fundCaption() const {
    // Fund codes starting with 300 are trust funds and get the prefix, since the name alone would
    // not say so; other funds show their plain name.
    const FundChoice fund = CurrentFund();
    if (fund.Code.startsWith(QLatin1String("300"))) return QStringLiteral("TRUST FUND - ") + fund.Name;
    return fund.Name;
}

// Common end of the fund buttons and the unit list. When the choice did not change, the caption,
// the accounts and the selected row are left as they are.
void TfrmBankStatement::afterFundButton(bool changed) {
    if (!changed) return;
    const FundChoice fund = CurrentFund();
    lblFund->setText(fundCaption());
    const bool trust = fund.Code.startsWith(QLatin1String("300"));
    // What follows the 300 prefix is the trust's own code: 30012 gives 12, and a bare 300 gives an
    // empty text.
    lblTrustCode->setText(trust ? fund.Code.mid(3) : QString());
    // Comes after the fund has changed, because it reads the fund again through CurrentFund.
    LoadBankAccounts();
}

// This handler and the ones after it differ in the fund they ask for. Each passes on whether the
// fund really changed, and afterFundButton decides on the reload.
void TfrmBankStatement::Button3Click() {
    afterFundButton(UseFundButton(this, kGeneralFund));
}
void TfrmBankStatement::Button4Click() {
    afterFundButton(UseFundButton(this, kSpecialEducationFund));
}
void TfrmBankStatement::Button2Click() {
    afterFundButton(UseFundButton(this, kProvidentFund));
}
void TfrmBankStatement::Button5Click() {
    afterFundButton(ChooseTrustFund(this));
}
// Picking a unit goes through the general fund button, and LoadBankAccounts then reads the unit
// from the combo box.
void TfrmBankStatement::cbEconUnitCloseUp() {
    afterFundButton(UseFundButton(this, kGeneralFund));
}

// Empties the lists before reading, so a failed read leaves no accounts of the previous fund on
// offer.
void TfrmBankStatement::LoadBankAccounts() {
    for (QListWidget* l : {ListBox1, ListBox2, ListBox3})
        l->clear();
    const QString fund = CurrentFund().Code;
    QString unit = QStringLiteral("00");
    QList<BankAccountItem> items;
    db::Database& db = IBTransaction1.database();
    const bool read = RunInTransaction(this, IBTransaction1, [&] {
        // The unit is looked up for fund 100 alone. Other funds, and a unit name that is not
        // found, keep 00.
        if (fund == QLatin1String("100")) {
            if (const auto code = UnitCodeByName(db, IBTransaction1, cbEconUnit->currentText())) unit = *code;
        }
        db::Query config(db, IBTransaction1);
        config.setSql(
            QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'BANKACCTCODE'"));
        config.open();
        // The account code comes from the configuration table, with kCashInBank when there is no
        // such row. It is kept in a member because the record, the check list and the verification
        // use it later.
        bankAcctCode_ = config.eof() ? kCashInBank : config.field(0).asString().trimmed();
        config.close();
        // The bank:: prefix is needed: inside the class the plain name would find this method
        // itself instead of the free function. The same applies to the two other loading calls
        // below.
        items = bank::LoadBankAccounts(db, IBTransaction1, fund, unit, bankAcctCode_);
    });
    if (!read) return;
    // Stored only after a successful read, so these two name the fund and unit whose accounts are
    // listed. The scopes are built from them and not from the current fund.
    accountsFund_ = fund;
    accountsUnit_ = unit;
    // Each account goes to the same index in the three lists. Sorting or filtering one of them
    // alone would break the lookup by row in selectedAccountCode and selectedAccountName.
    for (const BankAccountItem& item : items) {
        ListBox1->addItem(item.text());
        ListBox2->addItem(item.Code);
        ListBox3->addItem(item.Name);
    }
}

// Takes the row from ListBox1 and the code from ListBox2, relying on their equal order. No
// selection gives an empty string, which callers treat as no account chosen.
QString TfrmBankStatement::selectedAccountCode() const {
    const int row = ListBox1->currentRow();
    return row >= 0 && row < ListBox2->count() ? ListBox2->item(row)->text() : QString();
}

// Works like selectedAccountCode, but on the list of names.
QString TfrmBankStatement::selectedAccountName() const {
    const int row = ListBox1->currentRow();
    return row >= 0 && row < ListBox3->count() ? ListBox3->item(row)->text() : QString();
}

// ---- The record page

void TfrmBankStatement::BitBtn1Click() {
    // LoadStatementRecord reads the selected year without testing it, so the check has to be made
    // before the call.
    if (!ListBox11->selectedYear() || ListBox12->selectedMonth() == 0 || selectedAccountCode().isEmpty()) {
        ui::prompts().information(this, kSelectYearMonthAccount);
        return;
    }
    // The page changes only if the load went ahead; when the user keeps unsaved changes, the
    // current page stays in view.
    if (LoadStatementRecord()) showPage(tsRecord);
}

void TfrmBankStatement::ListBox1DblClick() {
    BitBtn1Click();
}

// Both questions come before anything is touched: an edit that cannot be finished or a refusal to
// drop changes returns false with the old record intact. After that the scope is replaced and the
// tables are emptied before the new lines are read.
bool TfrmBankStatement::LoadStatementRecord() {
    if (!ui::FinishGridEditing(DBGrid5, T, this)) return false;
    if (!ui::MayDiscardChanges(this, changes_)) return false;
    const int year = *ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    // The day is fixed to the first, so the scope stands for a whole month; its last day is worked
    // out when needed.
    const RecordScope scope{accountsFund_, accountsUnit_, selectedAccountCode(), bankAcctCode_,
                            QDate(year, month, 1)};
    record_ = scope;
    recordName_ = selectedAccountName();
    // The record month governs the bank lines' date check until another month is opened.
    opened_ = BankAccountMonth{scope.FundCode, scope.UnitCode, scope.Account, scope.FirstDay};
    storedText_.reset();
    loaded_ = false;
    lblRecordCode->setText(scope.Account);
    lblRecordName->setText(recordName_);
    lblRecordMonth->setText(ui::MonthList::monthName(month) + QLatin1Char(' ') + QString::number(year));
    T.emptyTable();
    J.emptyTable();
    recordLines_ = 0;
    StatementRecord r;
    const bool read = RunInTransaction(this, IBTransaction1, [&] {
        r = bank::LoadStatementRecord(IBTransaction1.database(), IBTransaction1, scope);
    });
    // Filling the tables is not an edit by the user, so change tracking is kept quiet until the
    // method ends. Otherwise opening a month would count as unsaved work.
    ui::ChangeTracker::Quiet quiet(changes_);
    T.disableControls();
    for (const RecordBankLine& l : r.BankLines)
        appendBankLine(l.Line, l.Stray);
    T.enableControls();
    T.first();
    J.disableControls();
    // Amounts that are absent stay null instead of turning into 0.00, and Reconciled is written
    // only for encashed lines, which the grid then paints blue.
    for (const RecordBookLine& l : r.BookLines) {
        J.append();
        J.setValue(QStringLiteral("Date"), l.Date);
        J.setValue(QStringLiteral("JEVNum"), l.JEVNum);
        J.setValue(QStringLiteral("JEVType"), l.JEVType);
        J.setValue(QStringLiteral("CheckNum"), l.CheckNum);
        if (l.Debit) J.setValue(QStringLiteral("Debit"), *l.Debit);
        if (l.Credit) J.setValue(QStringLiteral("Credit"), *l.Credit);
        if (l.Encashed) J.setValue(QStringLiteral("Reconciled"), kYes);
        J.post();
    }
    J.enableControls();
    J.first();
    // Holds the number of bank lines as last loaded or saved, not as shown now. With 10 lines
    // loaded and 2 added, saving passes 10 beside the edited lines, and the count becomes 12 once
    // the save has succeeded.
    recordLines_ = static_cast<int>(r.BankLines.size());
    changes_.reset();
    lblRecordBankDebit->setText(T.sum(QStringLiteral("Debit")).format());
    lblRecordBankCredit->setText(T.sum(QStringLiteral("Credit")).format());
    lblRecordBookDebit->setText(J.sum(QStringLiteral("Debit")).format());
    lblRecordBookCredit->setText(J.sum(QStringLiteral("Credit")).format());
    // Three outcomes are kept apart: an amount when there is an opening balance, XXX when the read
    // worked but found none, and blank when the read failed.
    lblRecordBeginning->setText(read ? (r.HasOpening ? r.Beginning.format() : QStringLiteral("XXX"))
                                     : QString());
    lblRecordEnding->setText(read ? r.Ending.format() : QString());
    return true;
}

// Returns true only when the lines are stored. On an error the message is shown, and changes_ and
// recordLines_ stay as they were, so the edits still count as unsaved and the save can be
// repeated.
bool TfrmBankStatement::saveRecord() {
    if (!record_) return false;
    if (!ui::FinishGridEditing(DBGrid1, T, this)) return false;
    try {
        // Takes the database and not a running transaction, unlike the reads, and the scope comes
        // from record_ instead of the lists. Both kinds of error end the same way for the user.
        SaveStatementRecord(IBTransaction1.database(), *record_, bankLines(), recordLines_);
    } catch (const StatementError& e) {
        ui::prompts().error(this, e.message());
        return false;
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return false;
    }
    recordLines_ = T.recordCount();
    changes_.reset();
    return true;
}

// The result can be ignored because saveRecord reports its own errors.
void TfrmBankStatement::Button6Click() {
    saveRecord();
}

// Goes on only after a successful save, so the reload does not discard edits.
void TfrmBankStatement::Button7Click() {
    if (!saveRecord()) return;
    // The month saved is loaded again, whatever the lists show now.
    const RecordScope scope = *record_;
    ListBox11->selectYear(scope.FirstDay.year());
    // The month list counts from 0 and the date from 1, so March is index 2.
    ListBox12->selectIndex(scope.FirstDay.month() - 1);
    LoadStatementRecord();
}

// ---- Verify, the outstanding checks and the encashed checks

QList<ListedCheck> TfrmBankStatement::listedChecks() const {
    // Turns the rows of Checks back into values with the text fields trimmed. The order inside the
    // braces has to follow the members of ListedCheck, which differs from the field order of the
    // table.
    QList<ListedCheck> out;
    for (int i = 0; i < Checks.recordCount(); ++i) {
        const data::Record r = Checks.record(i);
        out << ListedCheck{
            r.asString(QStringLiteral("JEVNum")).trimmed(), r.asString(QStringLiteral("CheckNum")).trimmed(),
            r.asDate(QStringLiteral("CheckDate")), r.asString(QStringLiteral("Payee")).trimmed(),
            r.asCurrency(QStringLiteral("Amount"))};
    }
    return out;
}

// Compares the listed checks using the configured account code. If the read fails, the method
// returns before touching the two memos or the page, so earlier results stay visible.
void TfrmBankStatement::Button1Click() {
    if (!ui::FinishGridEditing(DBGrid2, Checks, this)) return;
    VerifyResult result;
    const QList<ListedCheck> checks = listedChecks();
    if (!RunInTransaction(this, IBTransaction1, [&] {
            result = VerifyChecks(IBTransaction1.database(), IBTransaction1, bankAcctCode_, checks);
        }))
        return;
    memoStray->setPlainText(result.Stray.join(QLatin1Char('\n')));
    memoDiscrepancy->setPlainText(result.Discrepancy.join(QLatin1Char('\n')));
    showPage(tsVerify);
}

// The page is shown even when no account or month is selected; the user then sees the message and
// an empty list.
void TfrmBankStatement::BitBtn2Click() {
    LoadOutstandingChecks();
    showPage(tsOutstanding);
}

// The table is emptied before the selection is checked, so an incomplete selection does not leave
// checks of another account on the page.
void TfrmBankStatement::LoadOutstandingChecks() {
    Checks.emptyTable();
    const std::optional<int> year = ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    if (!year || month == 0 || selectedAccountCode().isEmpty()) {
        ui::prompts().information(this, kSelectYearMonthAccount);
        // Without a scope BitBtn3Click does nothing, so an empty, unselected list cannot be
        // exported under the previous month.
        checksScope_.reset();
        return;
    }
    const RecordScope scope{accountsFund_, accountsUnit_, selectedAccountCode(), bankAcctCode_,
                            QDate(*year, month, 1)};
    checksScope_ = scope;
    // Kept with the scope and passed to the read, so that both describe the account chosen at this
    // moment.
    checksAccountName_ = selectedAccountName();
    QList<ListedCheck> checks;
    RunInTransaction(this, IBTransaction1, [&] {
        checks = bank::LoadOutstandingChecks(IBTransaction1.database(), IBTransaction1, scope,
                                             CheckBox1->isChecked(), checksAccountName_);
    });
    Checks.disableControls();
    // The values are given in the field order of Checks: number, amount, date, payee, JEV number.
    // The amount is wrapped explicitly because Currency is not a type that QVariant takes by
    // itself.
    for (const ListedCheck& c : checks)
        Checks.appendRecord({c.CheckNum, QVariant::fromValue(c.Amount), c.CheckDate, c.Payee, c.JEVNum});
    Checks.enableControls();
    Checks.first();
}

// Needs a loaded record, since the month and the account name come from it. An unfinished cell
// edit, a refusal of the question or an error each end the method with the current page still
// shown.
void TfrmBankStatement::ToolButton3Click() {
    if (!record_) return;
    if (!ui::FinishGridEditing(DBGrid2, Checks, this)) return;
    // The list is taken once, before the question, so the number the user confirms is the number
    // of checks passed on.
    const QList<ListedCheck> checks = listedChecks();
    // The record page's month and account, whatever the lists show now.
    const QString question = QStringLiteral("Record %1 check%2 as encashed on %3?")
                                 .arg(checks.size())
                                 .arg(checks.size() == 1 ? QString() : QStringLiteral("s"))
                                 .arg(longDate(record_->lastDay()));
    if (!ui::prompts().confirm(this, question)) return;
    try {
        RecordEncashedChecks(IBTransaction1.database(), record_->FirstDay, recordName_, checks);
    } catch (const StatementError& e) {
        ui::prompts().error(this, e.message());
        return;
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    showPage(tsGrid);
}

} // namespace vantor

namespace vantor {

// ---- The workbook of the outstanding checks

void TfrmBankStatement::BitBtn3Click() {
    // The export belongs to the list that was loaded, so it needs checksScope_. Pending edits are
    // finished first because listedChecks reads the table.
    if (!checksScope_) return;
    if (!ui::FinishGridEditing(DBGrid2, Checks, this)) return;
    QString folder;
    try {
        // The folder follows the fund the checks were loaded for, even if another fund has been
        // chosen since. It is looked up before the spreadsheet is started, so a failure here shows
        // its message and leaves nothing open.
        folder = journals::TemplateFolderName(checksScope_->FundCode);
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
        return;
    }
    xlsx::SpreadsheetApp app(this);
    if (!app.openTemplate(xlsx::SpreadsheetApp::templatePath(folder, kOutstandingTemplate),
                          OutstandingWorkbookName(checksScope_->FirstDay)))
        return;
    // The sheet is addressed by name, so the template has to keep a sheet called Sheet1. Filling
    // has to come before finish, which closes the work on the workbook.
    FillOutstandingChecks(app.workbook().sheet(QStringLiteral("Sheet1")), HeadingLine1, lblFund->text(),
                          checksScope_->lastDay(), listedChecks());
    app.finish();
}

// Uses the fund chosen now, not checksScope_, so the template can be edited without loading any
// checks. Folder and file name are built as in BitBtn3Click, so for the same fund the edited
// template is the one the export opens.
void TfrmBankStatement::BitBtn4Click() {
    try {
        const QString folder = journals::TemplateFolderName(CurrentFund().Code);
        xlsx::SpreadsheetApp::editTemplate(this,
                                           xlsx::SpreadsheetApp::templatePath(folder, kOutstandingTemplate));
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

} // namespace vantor
