/*
 * Runs a two-page window for advices that list checks to a bank. Refresh fills the selection
 * page's tables, L and BankAcct, and keeps the raw result in pending_; a double click on an
 * account turns that result into lines in Chk on the record page. There the lines are ticked, and
 * Print stores them through checks::SaveAdvice and previews the outcome. The advice number box
 * carries the state: while it is empty the lines can be ticked and Print stores, and once it is
 * filled the ticks are fixed and Print only previews. Stored advices come back by number or
 * through the shared lookup window, and both routes end in showAdvice().
 */
#include "checks/window/Advice.h"

#include "checks/ChecksIssued.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/window/Lookup.h"
#include "jev/window/UpdateJEVData.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/ReportPrinting.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;

namespace {

const QString kInclude = QStringLiteral("Include");
// The value of a ticked line in the Include field, which holds one character; an unticked line
// holds an empty string. The grid never shows the letter itself, as its column turns it into a
// check mark.
const QString kTicked = QStringLiteral("P");

// Runs a handler's database work and turns an exception into one message. It returns false after a
// failure, so a caller can stop before it changes tables or boxes. The program's own exception
// types are caught ahead of std::exception because the first matching handler wins, and theirs
// shows the text from message(). An exception outside these types passes through.
template <class F> bool shown(QWidget* parent, F&& work) {
    try {
        work();
        return true;
    } catch (const checks::AdviceError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const InvalidTableName& e) {
        ui::prompts().error(parent, e.message());
    } catch (const std::exception& e) {
        ui::prompts().error(parent, QString::fromUtf8(e.what()));
    }
    return false;
}

// Makes a box that code fills and the user can't type into. It has no parent yet; the layout it is
// added to gives it one.
QLineEdit* readOnlyBox(const char* name) {
    auto* e = named(new QLineEdit, QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// Uses the program's shared database, so DataModule1 must exist before a window is made this way.
TfrmAdvice::TfrmAdvice(QWidget* parent) : TfrmAdvice(DataModule1->IBDatabase1, parent) {}

// The order matters: the tables get their fields first, then the pages are built with models over
// those tables, and only then is the page-change signal connected.
TfrmAdvice::TfrmAdvice(db::Database& database, QWidget* parent) : QWidget(parent, Qt::Window), db_(database) {
    setObjectName(QStringLiteral("frmAdvice"));
    setWindowTitle(QStringLiteral("Accountant's Advice"));
    resize(900, 560);

    using data::FieldType;
    // Records are appended by position, not by field name. The field order of L, BankAcct and Chk
    // must therefore match the value lists in Button1Click(), DBGrid3DblClick() and showAdvice();
    // a field inserted in the middle shifts every value after it.
    L.addField(QStringLiteral("JEVNum"), FieldType::Text, 25);
    L.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);
    L.addField(QStringLiteral("CheckDate"), FieldType::Date);
    L.addField(QStringLiteral("Payee"), FieldType::Text, 100);
    L.addField(QStringLiteral("Amount"), FieldType::Currency);
    L.addField(QStringLiteral("FundCode"), FieldType::Text, 20);
    L.addField(QStringLiteral("EconUnit"), FieldType::Text, 30);
    L.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 15);
    BankAcct.addField(QStringLiteral("FundCode"), FieldType::Text, 10);
    BankAcct.addField(QStringLiteral("EconUnit"), FieldType::Text, 30);
    BankAcct.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 15);
    BankAcct.addField(QStringLiteral("Account Name"), FieldType::Text, 50);
    Chk.addField(QStringLiteral("AcctNum"), FieldType::Text, 20);
    Chk.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);
    Chk.addField(QStringLiteral("CheckDate"), FieldType::Date);
    Chk.addField(QStringLiteral("Payee"), FieldType::Text, 100);
    Chk.addField(QStringLiteral("Amount"), FieldType::Currency);
    Chk.addField(QStringLiteral("Particulars"), FieldType::Text, 100);
    Chk.addField(QStringLiteral("JEVNum"), FieldType::Text, 25);
    Chk.addField(kInclude, FieldType::Text, 1);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("New"));
    ToolButton4 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Print"));
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmAdvice::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmAdvice::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmAdvice::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmAdvice::ToolButton4Click);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsSelect = buildSelectPage();
    tsRecord = buildRecordPage();
    PageControl1->addWidget(tsSelect);
    PageControl1->addWidget(tsRecord);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    connect(PageControl1, &QStackedWidget::currentChanged, this, &TfrmAdvice::pageShown);
    PageControl1->setCurrentWidget(tsSelect);
    // The selection page became current when it was added, before the signal was connected, so
    // selecting it again emits nothing. This direct call gives the toolbar buttons their first
    // state.
    pageShown();
}

TfrmAdvice::~TfrmAdvice() {
    // The global pointer is cleared only when it points to this window, so destroying another
    // instance leaves it alone.
    if (frmAdvice == this) frmAdvice = nullptr;
}

QWidget* TfrmAdvice::buildSelectPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSelect"));
    DBGrid3 = named(new QTableView, QStringLiteral("DBGrid3"));
    auto* accounts = new data::TableModel(BankAcct, this);
    accounts->setColumns(
        {{.field = QStringLiteral("FundCode"), .title = QStringLiteral("FUND"), .width = 60},
         {.field = QStringLiteral("SubAcctCode"), .title = QStringLiteral("Code"), .width = 60},
         {.field = QStringLiteral("Account Name"), .width = 220}});
    ui::attachTableModel(DBGrid3, accounts);
    connect(DBGrid3, &QTableView::doubleClicked, this, &TfrmAdvice::DBGrid3DblClick);
    DBGrid2 = named(new QTableView, QStringLiteral("DBGrid2"));
    auto* checksModel = new data::TableModel(L, this);
    checksModel->setColumns({{.field = QStringLiteral("CheckNum"), .width = 90},
                             {.field = QStringLiteral("Payee"), .width = 220}});
    ui::attachTableModel(DBGrid2, checksModel);
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmAdvice::DBGrid2DblClick);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Refresh"));
    connect(Button1, &QPushButton::clicked, this, &TfrmAdvice::Button1Click);

    sAdviceNum = named(new QLineEdit, QStringLiteral("sAdviceNum"));
    SpeedButton2 = ui::namedButton(QStringLiteral("SpeedButton2"), QStringLiteral("..."));
    SpeedButton2->setToolTip(QStringLiteral("Show List of matching numbers"));
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmAdvice::SpeedButton2Click);
    // Enter in the box does the same as the button beside it; the JEV number box below is wired
    // the same way.
    connect(sAdviceNum, &QLineEdit::returnPressed, this, &TfrmAdvice::SpeedButton2Click);
    sJEVNum = named(new QLineEdit, QStringLiteral("sJEVNum"));
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Retrieve"));
    connect(Button2, &QPushButton::clicked, this, &TfrmAdvice::Button2Click);
    connect(sJEVNum, &QLineEdit::returnPressed, this, &TfrmAdvice::Button2Click);

    auto* accountsBox = new QGroupBox(QStringLiteral("Bank Accounts"));
    (new QVBoxLayout(accountsBox))->addWidget(DBGrid3);
    auto* checksBox = new QGroupBox(QStringLiteral("CHECKS FOR ADVICE"));
    auto* checksLayout = new QVBoxLayout(checksBox);
    checksLayout->addWidget(DBGrid2);
    checksLayout->addWidget(Button1);
    auto* retrieveBox = new QGroupBox(QStringLiteral("Retrieve Advice"));
    auto* retrieve = new QFormLayout(retrieveBox);
    auto* number = new QHBoxLayout;
    number->addWidget(sAdviceNum);
    number->addWidget(SpeedButton2);
    retrieve->addRow(QStringLiteral("Advice Number"), number);
    auto* updateBox = new QGroupBox(QStringLiteral("UPDATE JEV"));
    auto* update = new QFormLayout(updateBox);
    auto* jev = new QHBoxLayout;
    jev->addWidget(sJEVNum);
    jev->addWidget(Button2);
    update->addRow(QStringLiteral("Search using JEV No."), jev);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(accountsBox, 1);
    layout->addWidget(checksBox, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(retrieveBox);
    right->addWidget(updateBox);
    right->addStretch(1);
    layout->addLayout(right);
    return page;
}

QWidget* TfrmAdvice::buildRecordPage() {
    auto* page = named(new QWidget, QStringLiteral("tsRecord"));
    edtAdviceNum = readOnlyBox("edtAdviceNum");
    edtBankCode = readOnlyBox("edtBankCode");
    edtAccountNum = readOnlyBox("edtAccountNum");
    edtBankName = readOnlyBox("edtBankName");
    edtBankAddress = readOnlyBox("edtBankAddress");
    edtAdviceDate = named(new QDateEdit, QStringLiteral("edtAdviceDate"));
    edtAdviceDate->setCalendarPopup(true);
    edtAdviceDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    cbRepresentative = named(new QComboBox, QStringLiteral("cbRepresentative"));
    // The name can be typed as well as picked. Saving and previewing both read currentText(), so a
    // typed name counts without being in the list.
    cbRepresentative->setEditable(true);

    DBGrid1 = named(new QTableView, QStringLiteral("DBGrid1"));
    chkModel_ = new data::TableModel(Chk, this);
    chkModel_->setColumns(
        {{.field = QStringLiteral("AcctNum"), .width = 110},
         {.field = QStringLiteral("CheckNum"), .width = 80},
         {.field = QStringLiteral("CheckDate"), .width = 80, .format = data::kDateFormat},
         {.field = QStringLiteral("Payee"), .width = 200},
         {.field = QStringLiteral("Amount"), .width = 100, .format = data::kAmountFormat},
         {.field = QStringLiteral("Particulars"), .width = 200},
         {.field = kInclude, .width = 50, .alignment = Qt::AlignCenter, .text = [](const data::Record& r) {
              // Only the display changes here: "P" becomes a check mark and anything else a blank
              // cell, while the field keeps its stored value.
              return r.asString(kInclude) == kTicked ? QStringLiteral("\u2713") : QString();
          }}});
    ui::attachTableModel(DBGrid1, chkModel_);
    // Only the column is passed on. The handler takes the line from the table's current record,
    // not from the clicked index.
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { DBGrid1CellClick(i.column()); });
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) {
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // tested. False leaves the key unhandled here.
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
        DBGrid1Enter();
        return true;
    });
    // The box is read-only, so its Enter is caught here.
    edtBankCode->installEventFilter(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Advice Number"), edtAdviceNum);
    form->addRow(QStringLiteral("Date"), edtAdviceDate);
    form->addRow(QStringLiteral("Bank"), edtBankCode);
    form->addRow(QStringLiteral("Account Number"), edtAccountNum);
    form->addRow(QStringLiteral("Bank Name"), edtBankName);
    form->addRow(QStringLiteral("Bank Address"), edtBankAddress);
    form->addRow(QStringLiteral("Representative"), cbRepresentative);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(DBGrid1, 1);
    return page;
}

// Sees the events of edtBankCode before the box does. Enter opens the bank lookup and is consumed
// by returning true; other events go on to the base class.
bool TfrmAdvice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtBankCode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edtBankCodeEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmAdvice::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Skipping it keeps a number that is half typed into the search box.
    if (!event->spontaneous()) FormShow();
}

void TfrmAdvice::FormShow() {
    sAdviceNum->clear();
}

// Sets the toolbar for the current page: Back and Print work on the record page, New on the
// selection page. It runs after each page change, so handlers only have to switch the page.
void TfrmAdvice::pageShown() {
    const bool record = PageControl1->currentWidget() == tsRecord;
    ToolButton2->setEnabled(record);
    ToolButton4->setEnabled(record);
    ToolButton3->setEnabled(!record);
}

void TfrmAdvice::ToolButton1Click() {
    close();
}

// ---- Pending checks
// ------------------------------------------------------------------------------------------

void TfrmAdvice::Button1Click() {
    checks::PendingChecks p;
    // The read goes into a local first. When it fails, the handler leaves before touching
    // anything, and both lists and pending_ keep what the last good refresh gave them.
    if (!shown(this, [&] { p = checks::RefreshPendingChecks(db_, Today()); })) return;
    // Kept whole besides the two tables, because opening an account hands this result to
    // AdviceLinesOf().
    pending_ = p;
    // Each disableControls() needs its enableControls(). Nothing returns between the two, and a
    // new early exit in this stretch would have to restore the controls first. A check without an
    // amount is appended with a null, so it stays distinct from an amount of zero.
    L.disableControls();
    L.emptyTable();
    for (const checks::PendingCheck& c : p.Checks)
        L.appendRecord({c.JEVNum, c.CheckNum, c.CheckDate, c.Payee,
                        c.Amount ? QVariant::fromValue(*c.Amount) : QVariant(), c.FundCode, c.EconUnit,
                        c.SubAcctCode});
    L.first();
    L.enableControls();
    BankAcct.disableControls();
    BankAcct.emptyTable();
    for (const checks::BankAccountRow& a : p.BankAccounts)
        BankAcct.appendRecord({a.FundCode, a.EconUnit, a.SubAcctCode, a.AccountName});
    BankAcct.first();
    BankAcct.enableControls();
}

// Opens the selected account as a new, unsaved advice. The account's fields are copied out of the
// current record at the start, and the page is then filled in three steps: values guessed from the
// account name, the bank's own data if found, and the lines.
void TfrmAdvice::DBGrid3DblClick() {
    if (BankAcct.isEmpty()) return;
    const checks::BankAccountRow account{
        BankAcct.asString(QStringLiteral("FundCode")), BankAcct.asString(QStringLiteral("EconUnit")),
        BankAcct.asString(QStringLiteral("SubAcctCode")), BankAcct.asString(QStringLiteral("Account Name"))};
    RecordMode.clear();
    PageControl1->setCurrentWidget(tsRecord);
    // A provisional bank code and name, split at the first blank: "ABC Main Branch" has its blank
    // at 3, which gives the code "ABC" and the name "Main Branch". A name without a blank becomes
    // the code alone and leaves the bank name empty. A bank found below overwrites both.
    const qsizetype blank = account.AccountName.indexOf(QLatin1Char(' '));
    edtBankCode->setText(blank < 0 ? account.AccountName : account.AccountName.left(blank));
    edtBankName->setText(blank < 0 ? QString() : account.AccountName.mid(blank + 1));
    edtBankAddress->clear();
    edtAccountNum->clear();
    edtAdviceDate->setDate(Today());
    QList<checks::AdviceLine> lines;
    shown(this, [&] {
        // The bank is looked up by fund code, unit and sub-account code joined without a
        // separator, so "1", "02" and "345" are looked up as "102345". When no bank is found, the
        // values split from the account name stay and the account number remains empty.
        if (const std::optional<checks::BankInfo> b =
                checks::FindBank(db_, account.FundCode + account.EconUnit + account.SubAcctCode)) {
            edtBankCode->setText(b->Code);
            edtBankName->setText(b->Name);
            edtBankAddress->setText(b->Address);
            edtAccountNum->setText(b->AcctNum);
        }
        // Must follow the bank lookup, since the account number box it passes on is filled there.
        // If either call fails, lines stays empty and the page opens with no checks.
        lines = checks::AdviceLinesOf(db_, pending_, account, edtAccountNum->text());
    });
    // Remembered for SaveAdvice(), which gets the fund when the advice is printed later, by which
    // time the selection could have moved.
    accountFund_ = account.FundCode;
    Chk.disableControls();
    Chk.emptyTable();
    // The last value is the Include field: every check starts unticked, so the user picks what
    // goes into the advice.
    for (const checks::AdviceLine& l : lines)
        Chk.appendRecord({l.AcctNum, l.CheckNum, l.CheckDate, l.Payee,
                          l.Amount ? QVariant::fromValue(*l.Amount) : QVariant(), l.Particulars, l.JEVNum,
                          QString()});
    Chk.first();
    Chk.enableControls();
    // An empty number marks the advice as not yet stored, which allows ticking and makes Print
    // store it.
    edtAdviceNum->clear();
}

// Flips the tick of the current line: an empty value becomes "P" and "P" becomes empty again.
// Clicks in other columns do nothing, and neither do clicks once the advice has a number, so a
// stored advice keeps its lines.
void TfrmAdvice::DBGrid1CellClick(int column) {
    if (Chk.isEmpty() || chkModel_->column(column).field != kInclude || !edtAdviceNum->text().isEmpty())
        return;
    Chk.edit();
    Chk.setValue(kInclude, Chk.asString(kInclude) == kTicked ? QString() : kTicked);
    Chk.post();
}

// ---- Print: store, then preview
// ------------------------------------------------------------------------------

void TfrmAdvice::ToolButton4Click() {
    // A filled number means the advice is already stored. Going straight to the preview keeps a
    // second Print from storing the same checks as another advice.
    if (!edtAdviceNum->text().trimmed().isEmpty()) {
        preview();
        return;
    }
    checks::Advice advice;
    advice.Bank = edtBankCode->text().trimmed();
    advice.AccountNum = edtAccountNum->text().trimmed();
    advice.Representative = cbRepresentative->currentText().trimmed();
    advice.Accountant = accountant_;
    advice.Designation = designation_;
    for (int i = 0; i < Chk.recordCount(); ++i) {
        const data::Record r = Chk.record(i);
        // Only ticked lines are copied, in the order of the table. A null amount goes over as an
        // empty optional rather than as zero.
        if (r.asString(kInclude) != kTicked) continue;
        advice.Lines.append({r.asString(QStringLiteral("AcctNum")), r.asString(QStringLiteral("CheckNum")),
                             r.asDate(QStringLiteral("CheckDate")), r.asString(QStringLiteral("Payee")),
                             r.isNull(QStringLiteral("Amount"))
                                 ? std::nullopt
                                 : std::optional<Currency>(r.asCurrency(QStringLiteral("Amount"))),
                             r.asString(QStringLiteral("Particulars")),
                             r.asString(QStringLiteral("JEVNum"))});
    }
    if (advice.Lines.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("No check/s selected."));
        return;
    }
    // Stored first; only a stored advice drops its unticked lines and is previewed.
    checks::Advice stored;
    // On failure the handler stops with all lines, ticks and the empty number intact, so the user
    // can simply print again.
    if (!shown(this, [&] { stored = checks::SaveAdvice(db_, accountFund_, advice, Today()); })) return;
    // The loop header has no step because only a kept line needs next(); it relies on remove()
    // leaving the following line current. With ticked, unticked, ticked, the first is stepped
    // over, the second removed, and the third is then current and kept. Calling next() after
    // remove() would skip a line unchecked.
    for (Chk.first(); !Chk.eof();) {
        if (Chk.asString(kInclude) != kTicked)
            Chk.remove();
        else
            Chk.next();
    }
    Chk.first();
    // The accountant and designation are taken from what SaveAdvice() returned, and preview()
    // reads them from these members.
    accountant_ = stored.Accountant;
    designation_ = stored.Designation;
    // From here on the ticks are fixed and Print only previews.
    edtAdviceNum->setText(stored.AdviceNum);
    RecordMode = QStringLiteral("UPDATE");
    preview();
}

// Rebuilds the advice from the page instead of reading it from the database. It takes every line
// of Chk without looking at ticks, so callers must first make sure that the table holds only the
// advice's own lines: Print has removed the unticked ones, and showAdvice() loads nothing else.
void TfrmAdvice::preview() {
    checks::Advice a;
    a.AdviceNum = edtAdviceNum->text();
    a.Accountant = accountant_;
    a.Designation = designation_;
    a.Representative = cbRepresentative->currentText().trimmed();
    for (int i = 0; i < Chk.recordCount(); ++i) {
        const data::Record r = Chk.record(i);
        a.Lines.append({r.asString(QStringLiteral("AcctNum")), r.asString(QStringLiteral("CheckNum")),
                        r.asDate(QStringLiteral("CheckDate")), r.asString(QStringLiteral("Payee")),
                        r.isNull(QStringLiteral("Amount"))
                            ? std::nullopt
                            : std::optional<Currency>(r.asCurrency(QStringLiteral("Amount"))),
                        r.asString(QStringLiteral("Particulars")), r.asString(QStringLiteral("JEVNum"))});
    }
    shown(this, [&] {
        // Bank name, address and date come from the boxes as they stand, so a date changed on the
        // page shows up in the preview without being stored here.
        report::previewReport(checks::LayoutAdvice(a, {HeadingLine1, HeadingLine2, edtBankName->text(),
                                                       edtBankAddress->text(), edtAdviceDate->date()}),
                              QStringLiteral("Accountant's Advice"), this);
    });
}

// ---- Stored advices
// ------------------------------------------------------------------------------------------

void TfrmAdvice::showAdvice(const checks::Advice& a) {
    // Puts a stored advice on the record page. It sets the number, which blocks ticking and makes
    // Print a plain preview, and takes over the advice's accountant and designation for that
    // preview.
    RecordMode = QStringLiteral("UPDATE");
    PageControl1->setCurrentWidget(tsRecord);
    edtAdviceNum->setText(a.AdviceNum);
    edtAdviceDate->setDate(a.AdviceDate);
    edtBankCode->setText(a.Bank);
    edtAccountNum->setText(a.AccountNum);
    accountant_ = a.Accountant;
    designation_ = a.Designation;
    // Emptied before the lookup, so that a bank that isn't found, or a failed read, doesn't leave
    // the previous advice's bank on the page.
    edtBankName->clear();
    edtBankAddress->clear();
    shown(this, [&] {
        // Here the key is the bank code stored with the advice, not the joined account codes that
        // DBGrid3DblClick() uses.
        if (const std::optional<checks::BankInfo> b = checks::FindBank(db_, a.Bank)) {
            edtBankName->setText(b->Name);
            edtBankAddress->setText(b->Address);
        }
    });
    Chk.disableControls();
    Chk.emptyTable();
    // Every line of a stored advice belongs to it, so all of them are shown ticked.
    for (const checks::AdviceLine& l : a.Lines)
        Chk.appendRecord({l.AcctNum, l.CheckNum, l.CheckDate, l.Payee,
                          l.Amount ? QVariant::fromValue(*l.Amount) : QVariant(), l.Particulars, l.JEVNum,
                          kTicked});
    Chk.first();
    Chk.enableControls();
}

void TfrmAdvice::SpeedButton2Click() {
    // One box serves two searches. The text is tried as an advice number first, and only when no
    // such advice exists is it searched for among the payees.
    const QString typed = sAdviceNum->text().trimmed();
    if (typed.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("Please enter advice number."));
        return;
    }
    std::optional<checks::Advice> found;
    if (!shown(this, [&] { found = checks::LoadAdvice(db_, typed); })) return;
    if (found) {
        showAdvice(*found);
        return;
    }
    // Not a number on file: the advices with a payee holding the text.
    if (!frmLookup) frmLookup = new TfrmLookup(db_);
    // The lookup window is shared and kept between uses. Each caller therefore closes the query
    // and sets its own SQL, search field and return field, or the last caller's would still apply.
    frmLookup->IBQuery1.close();
    frmLookup->IBQuery1.setSql(
        QStringLiteral("SELECT ADVICENUM, PAYEE FROM ADVICED"
                       " WHERE UPPER(PAYEE) LIKE :PAYEE ESCAPE '\\' ORDER BY ADVICENUM, LINENUM"));
    // Both sides are in capitals, so case doesn't matter: "water" is compared as "WATER". The
    // ESCAPE clause names a single backslash, written twice in the C++ string, and the pattern has
    // to use the same character.
    frmLookup->IBQuery1.bind(QStringLiteral("PAYEE"), checks::ContainsPattern(typed.toUpper()));
    // SearchString works both ways: it names the field to search before the window opens, and
    // holds the chosen value once it is accepted.
    frmLookup->SearchString = QStringLiteral("PAYEE");
    frmLookup->ReturnField = QStringLiteral("ADVICENUM");
    if (ui::prompts().exec(*frmLookup) != QDialog::Accepted) return;
    const QString chosen = frmLookup->SearchString.trimmed();
    if (chosen.isEmpty()) return;
    sAdviceNum->setText(chosen);
    // found is still empty from the first attempt, so an advice that can't be loaded now opens
    // nothing.
    if (shown(this, [&] { found = checks::LoadAdvice(db_, chosen); }) && found) showAdvice(*found);
}

// ---- Check data of a voucher
// -------------------------------------------------------------------------------------

void TfrmAdvice::openCheckData(const QString& jevNum, const QString& checkNum, const QDate& checkDate) {
    // The dialog is made once and reused, so all three values are set on each call, or those of
    // the previous voucher would remain. A check without a valid date starts with today's. This
    // method doesn't refresh the lists itself.
    if (!dlgupdateJEVData) dlgupdateJEVData = new TdlgupdateJEVData;
    dlgupdateJEVData->lblJEVNum->setText(jevNum);
    dlgupdateJEVData->edtCheckNum->setText(checkNum);
    dlgupdateJEVData->pCheckDate->setDate(checkDate.isValid() ? checkDate : Today());
    ui::prompts().exec(*dlgupdateJEVData);
}

void TfrmAdvice::DBGrid2DblClick() {
    if (L.isEmpty()) return;
    openCheckData(L.asString(QStringLiteral("JEVNum")), L.asString(QStringLiteral("CheckNum")),
                  L.asDate(QStringLiteral("CheckDate")));
}

void TfrmAdvice::Button2Click() {
    // Works in two steps like the advice search: an exact voucher number opens the dialog
    // directly, other text goes to the payee lookup. An empty box isn't refused but passed on as
    // it is.
    const QString typed = sJEVNum->text().trimmed();
    bool onFile = false;
    if (!shown(this, [&] {
            // Only existence matters, so the query selects a constant and tests for a first row.
            // The query is closed before the read-only work is committed.
            db::Work w(db_, db::Transaction::Mode::ReadOnly);
            db::Query q(db_, w.tr());
            q.setSql(QStringLiteral("SELECT 1 FROM JEVH WHERE JEVNUM = :JEV"));
            q.bind(QStringLiteral("JEV"), typed);
            q.open();
            onFile = !q.eof();
            q.close();
            w.commit();
        }))
        return;
    if (onFile) {
        openCheckData(typed, QString(), Today());
        return;
    }
    // Recent check vouchers still without a check number, by payee.
    if (!frmLookup) frmLookup = new TfrmLookup(db_);
    frmLookup->IBQuery1.close();
    frmLookup->IBQuery1.setSql(QStringLiteral(
        "SELECT H.JEVNUM, K.PAYEE FROM JEVH H JOIN JEVDATACKD K ON K.JEVNUM = H.JEVNUM"
        " WHERE H.JEVTYPE = 'CKD' AND H.JEVDATE >= :FIRST AND H.JEVDATE < :AFTER"
        " AND (K.CHECKNUM IS NULL OR K.CHECKNUM = '') AND UPPER(K.PAYEE) LIKE :PAYEE ESCAPE '\\'"
        " ORDER BY H.JEVNUM"));
    // The dates run from 30 days back up to, but not including, the day after tomorrow. On 31 July
    // that is 1 July through 1 August. The open upper end also covers any time of day on the last
    // date.
    frmLookup->IBQuery1.bind(QStringLiteral("FIRST"), Today().addDays(-30));
    frmLookup->IBQuery1.bind(QStringLiteral("AFTER"), Today().addDays(2));
    frmLookup->IBQuery1.bind(QStringLiteral("PAYEE"), checks::ContainsPattern(typed.toUpper()));
    frmLookup->SearchString = QStringLiteral("PAYEE");
    frmLookup->ReturnField = QStringLiteral("JEVNUM");
    if (ui::prompts().exec(*frmLookup) != QDialog::Accepted) return;
    const QString chosen = frmLookup->SearchString.trimmed();
    if (!chosen.isEmpty()) openCheckData(chosen, QString(), Today());
}

// ---- Lookups
// ------------------------------------------------------------------------------------------------

void TfrmAdvice::edtBankCodeEnter() {
    if (!frmLookup) frmLookup = new TfrmLookup(db_);
    frmLookup->IBQuery1.close();
    frmLookup->IBQuery1.setSql(QStringLiteral("SELECT CODE, NAME, ADDRESS FROM BANKS ORDER BY NAME"));
    frmLookup->SearchString = QStringLiteral("NAME");
    frmLookup->ReturnField = QStringLiteral("CODE");
    if (ui::prompts().exec(*frmLookup) != QDialog::Accepted) return;
    const QString code = frmLookup->SearchString.trimmed();
    if (code.isEmpty()) return;
    // Reached only with a non-empty code from an accepted lookup, so cancelling leaves all the
    // boxes alone. Name and address come from the lookup's current record, which saves a second
    // read of the bank.
    edtBankCode->setText(code);
    edtBankName->setText(frmLookup->currentString(QStringLiteral("NAME")).trimmed());
    edtBankAddress->setText(frmLookup->currentString(QStringLiteral("ADDRESS")).trimmed());
}

void TfrmAdvice::DBGrid1Enter() {
    if (Chk.isEmpty()) return;
    const QModelIndex at = DBGrid1->currentIndex();
    // Without a current cell the line counts as being on its first column.
    const int column = at.isValid() ? at.column() : 0;
    // An account number already present is never replaced here; Enter then just moves on.
    if (column == 0 && Chk.asString(QStringLiteral("AcctNum")).trimmed().isEmpty()) {
        if (!frmLookup) frmLookup = new TfrmLookup(db_);
        frmLookup->IBQuery1.close();
        frmLookup->IBQuery1.setSql(
            QStringLiteral("SELECT ACCTNUM FROM BANKACCOUNTS WHERE BANKCODE = :BANK ORDER BY ACCTNUM"));
        // The choice is limited to the bank now in the bank box, so picking another bank changes
        // what is offered.
        frmLookup->IBQuery1.bind(QStringLiteral("BANK"), edtBankCode->text().trimmed());
        frmLookup->SearchString = QStringLiteral("ACCTNUM");
        frmLookup->ReturnField = QStringLiteral("ACCTNUM");
        if (ui::prompts().exec(*frmLookup) == QDialog::Accepted &&
            !frmLookup->SearchString.trimmed().isEmpty()) {
            Chk.edit();
            Chk.setValue(QStringLiteral("AcctNum"), frmLookup->SearchString.trimmed());
            Chk.post();
        }
    }
    // Moves right but stops at the last column: with seven columns, 0 goes to 1 and 6 stays at 6.
    // The move also happens when the lookup was cancelled, so Enter never gets stuck on the first
    // column.
    const int next = std::min(column + 1, chkModel_->columnCount() - 1);
    DBGrid1->setCurrentIndex(chkModel_->index(Chk.currentRow(), next));
}

// ---- Back and New
// --------------------------------------------------------------------------------------------

void TfrmAdvice::ToolButton2Click() {
    // Going back reads the pending checks again, because an advice stored on the record page has
    // taken some of them. If that read fails, the page has still changed and shows the earlier
    // lists.
    PageControl1->setCurrentWidget(tsSelect);
    Button1Click();
}

void TfrmAdvice::ToolButton3Click() {
    RecordMode = QStringLiteral("ADD");
    PageControl1->setCurrentWidget(tsRecord);
    // Clearing the number puts the page back in the unsaved state after a stored advice was shown.
    edtAdviceNum->clear();
    edtBankCode->clear();
    edtAccountNum->clear();
    edtAdviceDate->setDate(Today());
    Chk.emptyTable();
}

} // namespace vantor
