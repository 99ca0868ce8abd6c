// The cash receipts page of the journals window: its controls and handlers, and the "Last row" editors of
// every journal page. The work is in CashReceiptsJournal.h, JournalWorkbook.h, JournalTemplates.h and
// LastRow.h.
#include "core/DataModule.h"
#include "core/Deployment.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/window/Lookup.h"
#include "journals/CashReceiptsJournal.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/LastRow.h"
#include "journals/window/Journals.h"
#include "journals/window/WaitCursor.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace vantor {

namespace {

// The configuration key for this page's last row. tsCOLShow reads under it and SpeedButton23Click
// writes under it, so a change of this text leaves values already stored under the old key unread.
const QString kCOLLastLine = QStringLiteral("COLLASTLINE");
// Row 10 feeds two uses: Convert1Click converts the codes in it, with the headings taken one row
// above, and SpeedButton23Click hands it to LastRowToStore when the last row is saved.
constexpr int kCOLCodeRow = 10;
constexpr int kCodeRowOthers = 9; // check disbursement, cash disbursement, general journal

using ui::named;

// Four characters allow a row number up to 9999. The edit itself takes any characters; the text is
// examined on saving, through LastRowToStore. It has no parent yet and gets one when its row is
// added to a page's layout.
QLineEdit* lastRowEdit(const QString& name) {
    auto* e = named(new QLineEdit, name);
    e->setMaxLength(4);
    e->setFixedWidth(50);
    return e;
}

// "Last row" [edit] [button] in a row of its own.
QHBoxLayout* lastRowBox(QLineEdit* edit, QPushButton* save) {
    auto* box = new QHBoxLayout;
    box->addWidget(new QLabel(QStringLiteral("Last row")));
    box->addWidget(edit);
    box->addWidget(save);
    box->addStretch(1);
    return box;
}

} // namespace

// Expects tsCOL to have its layout already. The title row and the bank row go in above what the
// page holds, and the "Last row" editor is appended below it.
void TfrmJournals::buildCOLPage() {
    auto* title = named(new QLabel(QStringLiteral("CASH RECEIPTS JOURNAL")), QStringLiteral("lblCOLTitle"));
    QFont f = title->font();
    f.setPointSize(14);
    f.setBold(true);
    title->setFont(f);
    Button5 = ui::namedButton(QStringLiteral("Button5"), QStringLiteral("Retrieve"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Retrieve"));
    Button1->hide(); // started only by Button5
    CheckBox4 = named(new QCheckBox(QStringLiteral("No Excel")), QStringLiteral("CheckBox4"));
    CheckBox14 = named(new QCheckBox(QStringLiteral("Per Bank")), QStringLiteral("CheckBox14"));
    edtCOLBankCode = named(new QLineEdit, QStringLiteral("edtCOLBankCode"));
    edtCOLBankCode->setPlaceholderText(QStringLiteral("Bank Subsidiary Code"));
    edtCOLBankCode->setMaxLength(20);
    SpeedButton1 = ui::namedButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Show List of matching numbers"));
    Button6 = ui::namedButton(QStringLiteral("Button6"), QStringLiteral("Edit Template"));
    auto* menu = named(new QMenu(Button6), QStringLiteral("PopupMenu1"));
    Convert1 = named(menu->addAction(QStringLiteral("Convert")), QStringLiteral("Convert1"));
    // Without this policy a right-click would not emit customContextMenuRequested and the Convert
    // entry could not be reached. A left click still runs Button6Click.
    Button6->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the position relative to the button, while popup() needs screen
    // coordinates, hence the mapping.
    connect(Button6, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(Button6->mapToGlobal(at)); });
    edtcollastline = lastRowEdit(QStringLiteral("edtcollastline"));
    SpeedButton23 = ui::namedButton(QStringLiteral("SpeedButton23"), QStringLiteral("Save"));
    // These two have no QButtonGroup. They exclude each other because radio buttons under one
    // parent are auto-exclusive, so another ungrouped radio button placed on this page would join
    // the same choice.
    rbCOLOrderDate = named(new QRadioButton(QStringLiteral("Date")), QStringLiteral("rbCOLOrderDate"));
    rbCOLOrderNum = named(new QRadioButton(QStringLiteral("Number")), QStringLiteral("rbCOLOrderNum"));
    rbCOLOrderDate->setChecked(true);

    connect(Button5, &QPushButton::clicked, this, &TfrmJournals::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmJournals::Button1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmJournals::SpeedButton1Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmJournals::Button6Click);
    connect(Convert1, &QAction::triggered, this, &TfrmJournals::Convert1Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &TfrmJournals::SpeedButton23Click);

    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch(1);
    top->addWidget(Button5);
    top->addWidget(Button1);
    top->addWidget(CheckBox4);
    auto* bank = new QHBoxLayout;
    bank->addWidget(CheckBox14);
    bank->addWidget(new QLabel(QStringLiteral("Bank Subsidiary Code")));
    bank->addWidget(edtCOLBankCode);
    bank->addWidget(SpeedButton1);
    bank->addSpacing(20);
    bank->addWidget(new QLabel(QStringLiteral("Order By:")));
    bank->addWidget(rbCOLOrderDate);
    bank->addWidget(rbCOLOrderNum);
    bank->addStretch(1);
    bank->addWidget(Button6);
    // The cast is unchecked: the page's layout must exist and be a QVBoxLayout, or the insertions
    // below act on the wrong type.
    auto* layout = static_cast<QVBoxLayout*>(tsCOL->layout());
    layout->insertLayout(0, top);
    layout->insertLayout(1, bank);
    layout->addLayout(lastRowBox(edtcollastline, SpeedButton23));
}

// Builds the same editor for the three other journal pages from one table. It must run before
// anything uses those edits, such as tsCSDShow, because the member pointers are set here.
void TfrmJournals::buildLastRowEditors() {
    struct Editor {
        QWidget* page;
        // A reference to the window's pointer member, not a copy of it, so assigning through the
        // table sets the member itself.
        QLineEdit*& edit;
        const char* editName;
        QPushButton*& button;
        const char* buttonName;
        void (TfrmJournals::*handler)();
    };
    const Editor editors[] = {
        {tsCKD, edtckdlastline, "edtckdlastline", SpeedButton24, "SpeedButton24",
         &TfrmJournals::SpeedButton24Click},
        {tsCSD, edtCSDLastline, "edtCSDLastline", SpeedButton22, "SpeedButton22",
         &TfrmJournals::SpeedButton22Click},
        {tsGJ, edtGJlastline, "edtGJlastline", SpeedButton25, "SpeedButton25",
         &TfrmJournals::SpeedButton25Click},
    };
    // The entries are const, but that does not reach through their reference members, so e.edit
    // and e.button can still be assigned. The connection must follow the creation of the button.
    for (const Editor& e : editors) {
        e.edit = lastRowEdit(QString::fromLatin1(e.editName));
        e.button = ui::namedButton(QString::fromLatin1(e.buttonName), QStringLiteral("Save"));
        connect(e.button, &QPushButton::clicked, this, e.handler);
        static_cast<QVBoxLayout*>(e.page->layout())->addLayout(lastRowBox(e.edit, e.button));
    }
    // Set after the loop, since the edit does not exist before it.
    edtGJlastline->setText(QStringLiteral("0"));
}

// Gives the economic unit for an enterprise of the General Fund and an empty string in every other
// case. Button6Click and Convert1Click both use it, so that editing and converting ask for the
// same template.
QString TfrmJournals::templateUnit(const journals::JournalSelection& s) const {
    // Only the General Fund has economic units; its enterprises may keep templates of their own.
    return s.IsGeneralFund() && s.Unit == journals::UnitChoice::Enterprise ? s.EconUnit : QString();
}

// ---- Export and grid fill
// -----------------------------------------------------------------------------------------

void TfrmJournals::Button5Click() {
    // A page with no stored selection yields a default one, which the test of Year catches.
    const journals::JournalSelection s = pageSelection_.value(tsCOL);
    if (s.Year == 0) return; // the page is reached through its journal button only
    WaitCursor wait;
    journals::JournalWorkbook book(journals::CashReceiptsLayout(), IBTransaction1, this);
    journals::JournalExport request;
    request.Selection = s;
    request.Heading = HeadingLine1;
    request.NoExcel = CheckBox4->isChecked();
    request.Protect = ExcelProtect;
    request.LimitPages = LimitPages != 0;
    // The password is fetched only when the sheets are to be protected; otherwise the request
    // carries an empty one.
    request.Password = ExcelProtect ? deployment::sheetProtectionPassword() : QString();
    // Export calls this back with the columns. They are kept in COLColumns because Button1Click
    // takes no arguments and reads them there.
    book.Export(request, CashReceipts, Recap, [this](const journals::JournalColumns& cols) {
        COLColumns = cols;
        // Cleared before the click, so that a fill left over from an earlier run cannot pass for
        // success if the handler does not run.
        fillSucceeded_ = false;
        // click() runs the connected handler before it returns, hidden button or not, so
        // fillSucceeded_ holds this fill's result on the next line. A disabled button would ignore
        // the call.
        Button1->click();
        return fillSucceeded_;
    });
    showCashReceipts();
    StatusPanel1->setText(book.Notice());
}

// Fills the grid table and the recapitulation in one transaction, for the columns last stored in
// COLColumns. The result goes into fillSucceeded_, from which the callback in Button5Click passes
// it to the export.
void TfrmJournals::Button1Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCOL);
    const auto order =
        rbCOLOrderNum->isChecked() ? journals::CollectionOrder::Number : journals::CollectionOrder::Date;
    fillSucceeded_ = inTransaction([&] {
        journals::FillCashReceiptsAndRecap(IBTransaction1, s, COLColumns, order, CashReceipts, Recap);
    });
    // A fill that fails midway may leave some rows behind; emptying the table keeps a partial
    // journal off the grid.
    if (!fillSucceeded_) CashReceipts.emptyTable();
    lblTotalDebit->setText(Recap.TotalDebitText());
    lblTotalCredit->setText(Recap.TotalCreditText());
    showCashReceipts();
}

void TfrmJournals::showCashReceipts() {
    showRows(DBGrid2, CashReceipts);
}

// Rebuilds the grid's columns from the fields of the table, since these can change with each
// retrieval. Only the field list of rows is read here; the records come through the model already
// set on the grid, and a grid without a TableModel is left alone.
void TfrmJournals::showRows(QTableView* grid, const data::MemTable& rows) {
    auto* model = qobject_cast<data::TableModel*>(grid->model());
    if (!model) return;
    QList<data::TableModel::Column> columns;
    // Titles are drawn in the header's font, so they are measured with it. A title 130 pixels wide
    // needs 146 with the margin of 16, while one of 40 needs 56 and falls under the minimum of
    // 100.
    const QFontMetrics header = grid->horizontalHeader()->fontMetrics();
    for (const data::FieldDef& f : rows.fields()) {
        data::TableModel::Column c{.field = f.name, .title = journals::JournalColumnTitle(f.name)};
        if (f.type == data::FieldType::Currency) {
            c.width = 70;
            c.format = journals::kRecapAmountFormat;
        }
        // Wide enough for its title: an account column's title holds the whole account code.
        c.width = std::max({c.width, 100, header.horizontalAdvance(c.title) + 16});
        columns << c;
    }
    // The columns must be in the model before the width hints are applied to the grid.
    model->setColumns(columns);
    ui::applyColumnWidthHints(grid);
}

// ---- Bank picker, template, last rows
// ------------------------------------------------------------------------------

void TfrmJournals::SpeedButton1Click() {
    // This account is a fallback, used when the configuration holds no bank account of its own.
    pickBankSubsidiary(tsCOL, QStringLiteral("10102020"), edtCOLBankCode);
}

// Works in two steps: a transaction settles the economic unit, the bank account and the fund's
// table, then a lookup lists the subsidiary codes under that account. The target changes only if
// the user accepts a row.
void TfrmJournals::pickBankSubsidiary(QWidget* page, const QString& defaultBankAccount, QLineEdit* target) {
    // A copy, so the unit filled in below does not alter the selection stored for the page.
    journals::JournalSelection s = pageSelection_.value(page);
    QString bankAccount;
    const bool ok = inTransaction([&] {
        // The unit is worked out again from the fund, the unit choice and the text now in
        // cbEconUnit, replacing the one in the selection.
        s.EconUnit =
            journals::EconUnitOfSelection(IBTransaction1, s.FundCode, s.Unit, cbEconUnit->currentText());
        // This and JournalBankAcctCode outlive the call and keep their new values even when the
        // lookup is cancelled.
        JournalEconUnit = s.EconUnit;
        bankAccount = journals::ConfigText(IBTransaction1, QStringLiteral("BANKACCTCODE"));
        if (bankAccount.isEmpty()) bankAccount = defaultBankAccount;
        JournalBankAcctCode = bankAccount;
        SubsidiaryTableName(s.FundCode); // a fund code that names no chart stops here, with its message
    });
    if (!ok) return;
    // Declared outside the if, so that a lookup made here lives until exec() has returned and its
    // result is read. An existing frmLookup is borrowed and not deleted.
    std::unique_ptr<TfrmLookup> own;
    TfrmLookup* lookup = frmLookup;
    if (!lookup) {
        own = std::make_unique<TfrmLookup>(IBTransaction1.database(), this);
        lookup = own.get();
    }
    // Decides both the extra condition in the SQL and the binding of UNIT; the two must agree,
    // because the parameter exists only for the General Fund.
    const bool general = s.IsGeneralFund();
    // A table name cannot be a bound parameter, so it is put into the text, while the account and
    // the unit are bound as values. For the General Fund the condition reads "ACCTCODE = :ACCT AND
    // ECONUNIT = :UNIT".
    lookup->IBQuery1.setSql(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM %1 WHERE ACCTCODE = :ACCT%2"
                                           " ORDER BY SUBACCTCODE")
                                .arg(SubsidiaryTableName(s.FundCode),
                                     general ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
    lookup->IBQuery1.bind(QStringLiteral("ACCT"), bankAccount);
    if (general) lookup->IBQuery1.bind(QStringLiteral("UNIT"), s.EconUnit);
    // SearchString works both ways: it takes a field name before the dialog runs and holds the
    // chosen code after it is accepted.
    lookup->SearchString = QStringLiteral("SUBACCTCODE");
    lookup->ReturnField = QStringLiteral("SUBACCTCODE");
    if (ui::prompts().exec(*lookup) == QDialog::Accepted) target->setText(lookup->SearchString.trimmed());
}

void TfrmJournals::Button6Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCOL);
    try {
        const QString path = journals::EditableTemplate(s.FundCode.trimmed(), templateUnit(s),
                                                        journals::CashReceiptsLayout().TemplateName);
        xlsx::SpreadsheetApp::editTemplate(this, path);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
    }
}

// Finds the same template as Button6Click. The path is declared outside the try because the
// conversion follows it, and convertTemplate reports its own errors.
void TfrmJournals::Convert1Click() {
    const journals::JournalSelection s = pageSelection_.value(tsCOL);
    QString path;
    try {
        path = journals::EditableTemplate(s.FundCode.trimmed(), templateUnit(s),
                                          journals::CashReceiptsLayout().TemplateName);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // Codes in row 10, headings in row 9, and a prefix length of 2.
    convertTemplate(path, kCOLCodeRow, kCOLCodeRow - 1, 2);
}

// Refuses a file that is open elsewhere, converts it inside a transaction, and opens the result
// for editing only if both the conversion and the transaction succeeded.
void TfrmJournals::convertTemplate(const QString& path, int codeRow, int headingRow, int prefixLength) {
    if (xlsx::SpreadsheetApp::isOpenElsewhere(path)) {
        ui::prompts().error(this, QStringLiteral("Close %1 in the spreadsheet program before converting it.")
                                      .arg(QDir::toNativeSeparators(path)));
        return;
    }
    QString failure;
    const bool ok = inTransaction([&] {
        // The spreadsheet error is caught inside the transaction's function, which then ends
        // normally. Its message is carried out in failure.
        try {
            journals::ConvertTemplateCodes(IBTransaction1, path, codeRow, headingRow, prefixLength);
        } catch (const xlsx::XlsxError& e) {
            failure = e.message();
        }
    });
    // Tested before ok, because ok can be true although the conversion failed: the exception never
    // reached inTransaction.
    if (!failure.isEmpty()) {
        ui::prompts().error(this, failure);
        return;
    }
    if (ok) xlsx::SpreadsheetApp::editTemplate(this, path);
}

void TfrmJournals::tsCOLShow() {
    // Rows retrieved for an earlier selection are dropped whenever the page is shown.
    CashReceipts.emptyTable();
    loadLastRow(edtcollastline, kCOLLastLine);
}

// A failed read or an empty stored value leaves the edit as it was; otherwise the stored text
// replaces whatever was typed but not saved.
void TfrmJournals::loadLastRow(QLineEdit* edit, const QString& key) {
    QString stored;
    if (inTransaction([&] { stored = journals::ConfigText(IBTransaction1, key); }) && !stored.isEmpty())
        edit->setText(stored);
}

// LastRowToStore turns the typed text into the text to keep, or throws a JournalError, in which
// case the message is shown and neither the edit nor the configuration changes.
void TfrmJournals::saveLastRow(QLineEdit* edit, const QString& key, int codeRow, bool zeroMeans30) {
    QString value;
    try {
        value = journals::LastRowToStore(edit->text(), codeRow, zeroMeans30);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // The kept text can differ from the typed one, so the edit is given the same value that is
    // written next.
    edit->setText(value);
    inTransaction([&] { SetConfigParam(IBTransaction1, key, value); });
}

void TfrmJournals::SpeedButton23Click() {
    saveLastRow(edtcollastline, kCOLLastLine, kCOLCodeRow);
}

void TfrmJournals::SpeedButton24Click() {
    // Its sheets hold rows div (last row - 10): a last row of 10 would leave no room at all.
    saveLastRow(edtckdlastline, QStringLiteral("CKDLASTLINE"), kCodeRowOthers + 1);
}

void TfrmJournals::SpeedButton22Click() {
    // A cash disbursement sheet counts its rows from row 10, so its last row lies below that.
    saveLastRow(edtCSDLastline, QStringLiteral("CSDLASTLINE"), kCodeRowOthers + 1);
}

// Passes row 9 itself, where the two handlers above pass 10, and is the one caller here that turns
// zeroMeans30 on.
void TfrmJournals::SpeedButton25Click() {
    saveLastRow(edtGJlastline, QStringLiteral("GJLASTLINE"), kCodeRowOthers, true);
}

} // namespace vantor
