// The reconcile page of the bank reconciliation window: the adjustments left by the matching, the adjusted
// balances, the clipboard copies and the summary dialog.
#include "bank/BankRecon.h"
#include "bank/window/BankReconDlg.h"
#include "bank/window/BankStatement.h"
#include "platform/data/TableModel.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace vantor {

using ui::named;
using namespace bank;

namespace {

// Turns what the matching left unpaired into two lists of adjustments, one for the bank and one
// for the books, and shows the adjusted balance of each side. Button10Click reads the tables T and
// J, has Reconcile work out the adjustments and puts them into RT (bank) and RJ (book). From then
// on those two tables are the source: reconciliation() rebuilds the result from them, so edits
// made in the grids reach the totals, the copied text and the dialog. buildReconcilePage has to
// run first, since it adds the fields and creates the labels that the other methods use.
const QString kAmountFormat = QStringLiteral(",0.00;(,0.00); ");

// The right alignment and the shared minimum width keep the figures of a column under one another.
// The parent owns the label.
QLabel* amount(const QString& name, QWidget* parent) {
    auto* l = named(new QLabel(parent), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(100);
    return l;
}

// A null field comes back as no value, not as zero, so an empty debit cell can be told from a
// typed 0.00. fill keeps the same distinction the other way round by leaving the field unset.
std::optional<Currency> optionalAmount(const data::Record& r, const char* field) {
    const QString name = QString::fromLatin1(field);
    if (r.isNull(name)) return std::nullopt;
    return r.asCurrency(name);
}

// Replaces the whole content of the table, including rows typed by hand. bankSide has to agree
// with the table passed: RT has a text Date and a CheckNum field, RJ has a real date and no
// CheckNum.
void fill(data::MemTable& table, const QList<Adjustment>& rows, bool bankSide) {
    // Has to stay paired with enableControls below, so an early return added inside the loop would
    // leave the controls disabled.
    table.disableControls();
    table.emptyTable();
    for (const Adjustment& a : rows) {
        table.append();
        // The bank side keeps the date as text. The book side needs a real date, so the text is
        // parsed first; text that yields no valid date leaves the field null, and the rest of the
        // row is still added.
        if (bankSide)
            table.setValue(QStringLiteral("Date"), a.Date);
        else if (const QDate d = ReadStatementDate(a.Date); d.isValid())
            table.setValue(QStringLiteral("Date"), d);
        table.setValue(QStringLiteral("Explanation"), a.Explanation);
        if (bankSide) table.setValue(QStringLiteral("CheckNum"), a.CheckNum);
        if (a.Debit) table.setValue(QStringLiteral("Debit"), *a.Debit);
        if (a.Credit) table.setValue(QStringLiteral("Credit"), *a.Credit);
        table.post();
    }
    table.enableControls();
    table.first();
}

// The counterpart of fill, with the same rule for bankSide. Rows come back in table order, and a
// row with neither debit nor credit is kept with both amounts unset.
QList<Adjustment> read(const data::MemTable& table, bool bankSide) {
    QList<Adjustment> rows;
    for (int i = 0; i < table.recordCount(); ++i) {
        const data::Record r = table.record(i);
        Adjustment a;
        // Both sides carry the date as text in an Adjustment. A book date is written month first
        // with leading zeros, so 5 March 2024 becomes 03/05/2024, and an invalid QDate becomes an
        // empty string.
        a.Date = bankSide ? r.asString(QStringLiteral("Date"))
                          : r.asDate(QStringLiteral("Date")).toString(QStringLiteral("MM/dd/yyyy"));
        a.Explanation = r.asString(QStringLiteral("Explanation")).trimmed();
        if (bankSide) a.CheckNum = r.asString(QStringLiteral("CheckNum")).trimmed();
        a.Debit = optionalAmount(r, "Debit");
        a.Credit = optionalAmount(r, "Credit");
        rows << a;
    }
    return rows;
}

} // namespace

// Fields are added before the aggregates and the column models because both refer to them by name.
// The widgets get tsReconcile as their parent, which deletes them with the page.
void TfrmBankStatement::buildReconcilePage() {
    using data::FieldType;
    // The bank date is a text field because fill stores the bank's wording unchanged, while RJ
    // below uses a true date field. read and fill depend on this difference, so a change of type
    // here needs a change there.
    RT.addField(QStringLiteral("Date"), FieldType::Text, 20);
    RT.addField(QStringLiteral("Explanation"), FieldType::Text, 60);
    RT.addField(QStringLiteral("CheckNum"), FieldType::Text, 15);
    RT.addField(QStringLiteral("Debit"), FieldType::Currency);
    RT.addField(QStringLiteral("Credit"), FieldType::Currency);
    RJ.addField(QStringLiteral("Date"), FieldType::Date);
    RJ.addField(QStringLiteral("Explanation"), FieldType::Text, 60);
    RJ.addField(QStringLiteral("Debit"), FieldType::Currency);
    RJ.addField(QStringLiteral("Credit"), FieldType::Currency);
    // Every posted row recomputes the labels, which is how a typed correction shows up in the
    // adjusted balances. The labels are created further down in this method, so no row may be
    // posted to RT or RJ before they exist.
    for (data::MemTable* t : {&RT, &RJ}) {
        t->addSumAggregate(QStringLiteral("TotalDebit"), QStringLiteral("Debit"));
        t->addSumAggregate(QStringLiteral("TotalCredit"), QStringLiteral("Credit"));
        t->afterPost.add([this] { showReconcileTotals(); });
    }

    lblReconBankName = named(new QLabel(tsReconcile), QStringLiteral("lblReconBankName"));
    lblReconMonthYear = named(new QLabel(tsReconcile), QStringLiteral("lblReconMonthYear"));
    QFont bold = lblReconBankName->font();
    bold.setBold(true);
    lblReconBankName->setFont(bold);
    lblReconMonthYear->setFont(bold);

    DBGrid7 = named(new QTableView(tsReconcile), QStringLiteral("DBGrid7"));
    auto* rtModel = new data::TableModel(RT, this);
    rtModel->addColumn({QStringLiteral("Date"), QStringLiteral("Date"), 85, {}, {}, true});
    rtModel->addColumn({QStringLiteral("Explanation"), QStringLiteral("Explanation"), 170, {}, {}, true});
    rtModel->addColumn({QStringLiteral("Debit"), QStringLiteral("Debit"), 90, {}, kAmountFormat, true});
    rtModel->addColumn({QStringLiteral("Credit"), QStringLiteral("Credit"), 90, {}, kAmountFormat, true});
    rtModel->addColumn({QStringLiteral("CheckNum"), QStringLiteral("Check No."), 80, {}, {}, true});
    ui::attachTableModel(DBGrid7, rtModel, {.readOnly = false});
    DBGrid8 = named(new QTableView(tsReconcile), QStringLiteral("DBGrid8"));
    auto* rjModel = new data::TableModel(RJ, this);
    rjModel->addColumn(
        {QStringLiteral("Date"), QStringLiteral("Date"), 85, {}, QStringLiteral("mm/dd/yyyy"), true});
    rjModel->addColumn({QStringLiteral("Explanation"), QStringLiteral("Explanation"), 170, {}, {}, true});
    rjModel->addColumn({QStringLiteral("Debit"), QStringLiteral("Debit"), 90, {}, kAmountFormat, true});
    rjModel->addColumn({QStringLiteral("Credit"), QStringLiteral("Credit"), 90, {}, kAmountFormat, true});
    ui::attachTableModel(DBGrid8, rjModel, {.readOnly = false});
    // Without this connection the model's message about a row that could not be posted would not
    // reach the user from this page.
    for (data::TableModel* m : {rtModel, rjModel})
        connect(m, &data::TableModel::postFailed, this,
                [this](const QString& message) { ui::prompts().error(this, message); });

    PopupMenu2 = named(new QMenu(DBGrid7), QStringLiteral("PopupMenu2"));
    CopyOutstanding1 =
        named(PopupMenu2->addAction(QStringLiteral("Copy Outstanding")), QStringLiteral("CopyOutstanding1"));
    CopyAll1 = named(PopupMenu2->addAction(QStringLiteral("Copy All")), QStringLiteral("CopyAll1"));
    connect(CopyOutstanding1, &QAction::triggered, this, &TfrmBankStatement::CopyOutstanding1Click);
    connect(CopyAll1, &QAction::triggered, this, &TfrmBankStatement::CopyAll1Click);
    PopupMenu3 = named(new QMenu(DBGrid8), QStringLiteral("PopupMenu3"));
    Copy1 = named(PopupMenu3->addAction(QStringLiteral("Copy")), QStringLiteral("Copy1"));
    connect(Copy1, &QAction::triggered, this, &TfrmBankStatement::Copy1Click);
    // The request position is relative to the viewport, not to the grid's outer frame, so it is
    // mapped through the viewport; otherwise the menu would open shifted by the height of the
    // header. The lambda copies both pointers because the loop variables are gone when the signal
    // arrives.
    for (auto [grid, menu] : {std::pair{DBGrid7, PopupMenu2}, std::pair{DBGrid8, PopupMenu3}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    }

    lblRTDebit = amount(QStringLiteral("lblRTDebit"), tsReconcile);
    lblRTCredit = amount(QStringLiteral("lblRTCredit"), tsReconcile);
    lblReconBankBalance = amount(QStringLiteral("lblReconBankBalance"), tsReconcile);
    lblReconBankLess = amount(QStringLiteral("lblReconBankLess"), tsReconcile);
    lblReconBankAdd = amount(QStringLiteral("lblReconBankAdd"), tsReconcile);
    lblAdjustedBank = amount(QStringLiteral("lblAdjustedBank"), tsReconcile);
    lblRJDebit = amount(QStringLiteral("lblRJDebit"), tsReconcile);
    lblRJCredit = amount(QStringLiteral("lblRJCredit"), tsReconcile);
    lblReconBookBalance = amount(QStringLiteral("lblReconBookBalance"), tsReconcile);
    lblReconBookLess = amount(QStringLiteral("lblReconBookLess"), tsReconcile);
    lblReconBookAdd = amount(QStringLiteral("lblReconBookAdd"), tsReconcile);
    lblAdjustedBook = amount(QStringLiteral("lblAdjustedBook"), tsReconcile);
    Button13 = ui::namedButton(QStringLiteral("Button13"), QStringLiteral("Generate"), tsReconcile);
    connect(Button13, &QPushButton::clicked, this, &TfrmBankStatement::Button13Click);

    // Builds one half of the page: the grid on top, the debit and credit totals under it, then the
    // captioned balance lines. The bank and book halves share it, so a layout change here affects
    // both.
    auto side = [this](QTableView* grid, QLabel* debit, QLabel* credit,
                       std::initializer_list<std::pair<const char*, QLabel*>> lines) {
        auto* box = new QVBoxLayout;
        box->addWidget(grid, 1);
        auto* totals = new QHBoxLayout;
        totals->addStretch();
        totals->addWidget(debit);
        totals->addWidget(credit);
        box->addLayout(totals);
        auto* grid2 = new QGridLayout;
        int row = 0;
        // The caption uses the current row and the value's row++ moves on only afterwards, so the
        // two stay side by side: the four lines of a side take rows 0 to 3.
        for (const auto& [caption, value] : lines) {
            grid2->addWidget(new QLabel(QString::fromLatin1(caption), tsReconcile), row, 0);
            grid2->addWidget(value, row++, 1);
        }
        grid2->setColumnStretch(0, 1);
        box->addLayout(grid2);
        return box;
    };
    auto* sides = new QHBoxLayout;
    sides->addLayout(side(DBGrid7, lblRTDebit, lblRTCredit,
                          {{"Bank Balance", lblReconBankBalance},
                           {"Less", lblReconBankLess},
                           {"Add", lblReconBankAdd},
                           {"Adjusted Bank Balance", lblAdjustedBank}}),
                     1);
    sides->addLayout(side(DBGrid8, lblRJDebit, lblRJCredit,
                          {{"Book Balance", lblReconBookBalance},
                           {"Less", lblReconBookLess},
                           {"Add", lblReconBookAdd},
                           {"Adjusted Book Balance", lblAdjustedBook}}),
                     1);
    auto* account = new QHBoxLayout;
    account->addWidget(new QLabel(QStringLiteral("Bank Account"), tsReconcile));
    account->addWidget(lblReconBankName, 1);
    auto* page = new QVBoxLayout(tsReconcile);
    page->addLayout(account);
    page->addWidget(lblReconMonthYear);
    page->addLayout(sides, 1);
    page->addLayout(ui::buttonRow({Button13}));
}

// Reads the adjustments from the tables each time instead of keeping the result of Reconcile, so
// hand edits count. An edit still open in a grid cell is not in the table yet, which is why
// Button13Click finishes the editing before calling this.
Reconciliation TfrmBankStatement::reconciliation() const {
    Reconciliation r;
    r.BankBalance = bankEnding();
    r.BookBalance = bookEnding_;
    r.BankAdjustments = read(RT, true);
    r.BookAdjustments = read(RJ, false);
    // Has to come last, because it works from the balances and the two lists set above.
    TotalAdjustments(r);
    return r;
}

// Runs after each post in RT or RJ and once more at the end of Button10Click. It reads both tables
// in full, so the two sides are refreshed together whichever one changed.
void TfrmBankStatement::showReconcileTotals() {
    const Reconciliation r = reconciliation();
    // The two sides mirror each other. On the bank side the debit total is what is subtracted and
    // the credit total what is added; on the book side below, the debit total is added and the
    // credit total subtracted.
    lblRTDebit->setText(r.BankLess.format());
    lblRTCredit->setText(r.BankAdd.format());
    lblReconBankBalance->setText(r.BankBalance.format());
    lblReconBankLess->setText(r.BankLess.format());
    lblReconBankAdd->setText(r.BankAdd.format());
    lblAdjustedBank->setText(r.AdjustedBank.format());
    lblRJDebit->setText(r.BookAdd.format());
    lblRJCredit->setText(r.BookLess.format());
    lblReconBookBalance->setText(r.BookBalance.format());
    lblReconBookLess->setText(r.BookLess.format());
    lblReconBookAdd->setText(r.BookAdd.format());
    lblAdjustedBook->setText(r.AdjustedBook.format());
}

// Does nothing until a month has been opened. Running it again works the adjustments out afresh
// and overwrites what was edited in RT and RJ.
void TfrmBankStatement::Button10Click() {
    if (!opened_) return;
    if (!ui::FinishGridEditing(DBGrid5, T, this)) return;
    QList<ReconBankLine> bank;
    for (int i = 0; i < T.recordCount(); ++i) {
        const data::Record r = T.record(i);
        // The values are given by position, so their order has to follow the members of
        // ReconBankLine. Check numbers are trimmed so that stray blanks do not make two equal
        // numbers differ, and a flag counts as set only when it is exactly Y.
        bank << ReconBankLine{r.asString(QStringLiteral("Date")),
                              r.asString(QStringLiteral("CheckNum")).trimmed(),
                              optionalAmount(r, "Debit"),
                              optionalAmount(r, "Credit"),
                              r.asString(QStringLiteral("Stray")) == QLatin1String("Y"),
                              r.asString(QStringLiteral("Matched")) == QLatin1String("Y")};
    }
    QList<ReconBookLine> book;
    for (int i = 0; i < J.recordCount(); ++i) {
        const data::Record r = J.record(i);
        book << ReconBookLine{r.asDate(QStringLiteral("Date")),
                              r.asString(QStringLiteral("CheckNum")).trimmed(),
                              optionalAmount(r, "Debit"),
                              optionalAmount(r, "Credit"),
                              r.asString(QStringLiteral("Payee")).trimmed(),
                              r.asString(QStringLiteral("Reconciled")) == QLatin1String("Y")};
    }
    const Reconciliation r = Reconcile(bank, book, bankEnding(), bookEnding_);
    showPage(tsReconcile);
    // Posting rows here already triggers the totals, at first with new book rows beside old bank
    // rows. The call after both fills leaves the labels correct, and it is also what refreshes
    // them when both lists are empty and nothing is posted.
    fill(RJ, r.BookAdjustments, false);
    fill(RT, r.BankAdjustments, true);
    showReconcileTotals();
}

// Hands the edited adjustments and balances to the summary dialog and runs it. It stops without
// opening the dialog if an edit in either grid cannot be finished; the second grid is not tried
// when the first one fails.
void TfrmBankStatement::Button13Click() {
    if (!opened_) return;
    if (!ui::FinishGridEditing(DBGrid7, RT, this) || !ui::FinishGridEditing(DBGrid8, RJ, this)) return;
    const Reconciliation r = reconciliation();
    // own is declared in this scope so that a dialog held by it lives until exec has returned.
    std::unique_ptr<TdlgBankRecon> own;
    TdlgBankRecon& dialog = ui::sharedOrOwn(dlgBankRecon, own, this);
    // The month and account opened here, whatever the lists show now.
    dialog.FundCode = opened_->FundCode;
    // Unit codes apply to the general fund; for other funds the dialog gets 00, the same default
    // that LoadBankAccounts starts from.
    dialog.EconUnit = opened_->generalFund() ? opened_->UnitCode : QStringLiteral("00");
    dialog.SubAcctCode = opened_->Account;
    dialog.yyyy = QString::number(opened_->FirstDay.year());
    // The month is passed without a leading zero, so March is 3 and not 03.
    dialog.mm = QString::number(opened_->FirstDay.month());
    dialog.BankBalance = r.BankBalance;
    dialog.BookBalance = r.BookBalance;
    // The outstanding items are derived from the bank adjustments, whereas the book adjustments
    // are passed on as they are.
    dialog.Outstanding = OutstandingFromAdjustments(r.BankAdjustments);
    dialog.RJ = r.BookAdjustments;
    ui::prompts().exec(dialog);
}

// The text is built from the table, not from what the grid shows, so a cell still being edited is
// finished first. The two copy methods below follow the same order for the bank grid.
void TfrmBankStatement::Copy1Click() {
    ui::FinishGridEditing(DBGrid8, RJ, this);
    QApplication::clipboard()->setText(CopyBookText(read(RJ, false)));
}

// Uses the same bank rows as CopyOutstanding1Click; the choice of rows and the layout of the text
// are left to the function that builds the text.
void TfrmBankStatement::CopyAll1Click() {
    ui::FinishGridEditing(DBGrid7, RT, this);
    QApplication::clipboard()->setText(CopyAllText(read(RT, true)));
}

// The whole bank list is read and handed over; picking the outstanding rows is the task of
// CopyOutstandingText.
void TfrmBankStatement::CopyOutstanding1Click() {
    ui::FinishGridEditing(DBGrid7, RT, this);
    QApplication::clipboard()->setText(CopyOutstandingText(read(RT, true)));
}

} // namespace vantor
