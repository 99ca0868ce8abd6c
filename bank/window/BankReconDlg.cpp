/*
 * Shows the reconciliation summary of one account and month and lets the user edit and save its
 * ledger adjustments. The caller fills the public fields first; each show then runs FormShow,
 * which copies the outstanding checks into B, loads the stored adjustments in a transaction,
 * combines them with the caller's own and puts the result in L and in the six summary amounts.
 * Save reads L back and stores it together with storedRows_, the row count remembered from
 * loading. A successful save closes the dialog as accepted.
 */
#include "bank/window/BankReconDlg.h"

#include "core/DataModule.h"
#include "core/WindowWork.h"
#include "platform/data/DataError.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

using ui::named;
using namespace bank;

namespace {

// Sections for positive, negative and zero amounts: the negative stands in parentheses, the zero
// is a single space.
const QString kAmountFormat = QStringLiteral(",0.00;(,0.00); ");
// In the order of lblSummary and of the amounts array in FormShow: three for the bank, then three
// for the ledger. Reordering one of them means reordering all three.
const char* const kCaptions[6] = {
    "BANK BALANCE PER STATEMENT - ", "Total Outstanding Checks", "ADJUSTED BANK BALANCE -",
    "BALANCE PER LEDGER -",          "Total Adjustments",        "ADJUSTED LEDGER BALANCE"};

} // namespace

// Builds the tables before the models that show them, and the three pages before the widgets
// placed on them. No data is read here; that waits for FormShow, once the caller has filled the
// fields.
TdlgBankRecon::TdlgBankRecon(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgBankRecon"));
    setWindowTitle(QStringLiteral("Bank Reconciliation"));
    resize(640, 480);

    // FormShow appends records to B and L as bare value lists, so the order of these fields must
    // stay the order of the values there.
    B.addField(QStringLiteral("Payee"), data::FieldType::Text, 100);
    B.addField(QStringLiteral("CheckNum"), data::FieldType::Text, 20);
    B.addField(QStringLiteral("CheckDate"), data::FieldType::Text, 15);
    B.addField(QStringLiteral("Amount"), data::FieldType::Currency);
    L.addField(QStringLiteral("Explanation"), data::FieldType::Text, 100);
    L.addField(QStringLiteral("Amount"), data::FieldType::Currency);

    lblFundCode = named(new QLabel(this), QStringLiteral("lblFundCode"));
    lblEconUnit = named(new QLabel(this), QStringLiteral("lblEconUnit"));
    lblSubAcctCode = named(new QLabel(this), QStringLiteral("lblSubAcctCode"));

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    tsBank = named(new QWidget, QStringLiteral("tsBank"));
    tsLedger = named(new QWidget, QStringLiteral("tsLedger"));
    tsSummary = named(new QWidget, QStringLiteral("tsSummary"));
    PageControl1->addTab(tsBank, QStringLiteral("Bank Adjustments"));
    PageControl1->addTab(tsLedger, QStringLiteral("Ledger Adjustments"));
    PageControl1->addTab(tsSummary, QStringLiteral("Summary"));

    DBGrid8 = named(new QTableView(tsBank), QStringLiteral("DBGrid8"));
    auto* bModel = new data::TableModel(B, this);
    bModel->addColumn(QStringLiteral("Payee"), QStringLiteral("Payee"), {}, 220);
    bModel->addColumn(QStringLiteral("CheckNum"), QStringLiteral("Check No."), {}, 90);
    bModel->addColumn(QStringLiteral("CheckDate"), QStringLiteral("Check Date"), {}, 90);
    bModel->addColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), kAmountFormat, 110);
    ui::attachTableModel(DBGrid8, bModel);
    lblBankTotal = named(new QLabel(tsBank), QStringLiteral("lblBankTotal"));
    lblBankTotal->setAlignment(Qt::AlignRight);
    auto* bank = new QVBoxLayout(tsBank);
    bank->addWidget(new QLabel(QStringLiteral("Outstanding Checks"), tsBank));
    bank->addWidget(DBGrid8, 1);
    bank->addWidget(lblBankTotal);

    DBGrid1 = named(new QTableView(tsLedger), QStringLiteral("DBGrid1"));
    auto* lModel = new data::TableModel(L, this);
    lModel->addColumn({QStringLiteral("Explanation"), QStringLiteral("Explanation"), 320, {}, {}, true});
    lModel->addColumn({QStringLiteral("Amount"), QStringLiteral("Amount"), 120, {}, kAmountFormat, true});
    ui::attachTableModel(DBGrid1, lModel, {.readOnly = false});
    // A row the table refuses is reported to the user through this signal.
    connect(lModel, &data::TableModel::postFailed, this,
            [this](const QString& message) { ui::prompts().error(this, message); });
    ui::setGridKeyHandler(DBGrid1,
                          [this](QKeyEvent& k) { return ui::HandleGridRowKey(k, DBGrid1, L, this); });
    lblLedgerTotal = named(new QLabel(tsLedger), QStringLiteral("lblLedgerTotal"));
    lblLedgerTotal->setAlignment(Qt::AlignRight);
    auto* ledger = new QVBoxLayout(tsLedger);
    ledger->addWidget(DBGrid1, 1);
    ledger->addWidget(lblLedgerTotal);

    lblTitle = named(new QLabel(tsSummary), QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    auto* summary = new QGridLayout(tsSummary);
    summary->addWidget(lblTitle, 0, 0, 1, 2, Qt::AlignHCenter);
    // The grid row runs apart from the index i because the rule takes a row of its own: captions 0
    // to 2 fall on rows 1 to 3, the rule on row 4, captions 3 to 5 on rows 5 to 7, and the stretch
    // on row 8.
    int row = 1;
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            auto* rule = new QFrame(tsSummary);
            rule->setFrameShape(QFrame::HLine);
            summary->addWidget(rule, row++, 0, 1, 2);
        }
        lblSummaryCaption[i] = new QLabel(QString::fromLatin1(kCaptions[i]), tsSummary);
        lblSummary[i] = named(new QLabel(tsSummary), QStringLiteral("lblSummary%1").arg(i + 1));
        lblSummary[i]->setAlignment(Qt::AlignRight);
        summary->addWidget(lblSummaryCaption[i], row, 0);
        summary->addWidget(lblSummary[i], row++, 1);
    }
    summary->setRowStretch(row, 1);
    PageControl1->setCurrentWidget(tsSummary);

    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Save"), this);
    connect(Button1, &QPushButton::clicked, this, &TdlgBankRecon::Button1Click);

    auto* top = new QHBoxLayout;
    top->addWidget(lblFundCode);
    top->addWidget(lblEconUnit);
    top->addWidget(lblSubAcctCode);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(ui::buttonRow({Button1}));
}

TdlgBankRecon::~TdlgBankRecon() {
    // Cleared only when it points at this dialog, so destroying one instance does not lose
    // another.
    if (dlgBankRecon == this) dlgBankRecon = nullptr;
}

// Text that is no number becomes 0 through toInt(), so yyyy and mm must be filled before this is
// called.
ReconMonth TdlgBankRecon::month() const {
    return {FundCode, EconUnit, SubAcctCode, yyyy.toInt(), mm.toInt()};
}

void TdlgBankRecon::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Runs at every show, so both tables are emptied first; otherwise a second show would double the
// rows. When the read fails, it stops after filling B: L stays empty and the totals are not set.
void TdlgBankRecon::FormShow() {
    lblFundCode->setText(FundCode);
    lblEconUnit->setText(EconUnit);
    lblSubAcctCode->setText(SubAcctCode);
    PageControl1->setCurrentWidget(tsSummary);
    B.emptyTable();
    for (const OutstandingRow& o : Outstanding)
        B.appendRecord({o.Payee, o.CheckNum, o.CheckDate, QVariant::fromValue(o.Amount)});
    L.emptyTable();
    LedgerAdjustments stored;
    const bool read = RunInTransaction(this, DataModule1->xIBTransaction1, [&] {
        stored = LoadLedgerAdjustments(DataModule1->IBDatabase1, DataModule1->xIBTransaction1, month());
    });
    if (!read) return;
    // Taken from the load result and not from the size of Rows, because the list shown also goes
    // through AddExplainedAdjustments and need not match what is stored.
    storedRows_ = stored.StoredRows;
    // Must come before L is filled and before Summarize, so the grid and the totals work from the
    // same rows.
    AddExplainedAdjustments(stored.Rows, RJ);
    // An adjustment without an amount goes in as a null value, which Button1Click reads back as
    // none instead of zero.
    for (const LedgerAdjustment& a : stored.Rows)
        L.appendRecord({a.Explanation, a.Amount ? QVariant::fromValue(*a.Amount) : QVariant()});
    L.first();
    B.first();

    const ReconSummary s = Summarize(month(), BankBalance, BookBalance, Outstanding, stored.Rows);
    lblBankTotal->setText(s.OutstandingChecks.format());
    lblLedgerTotal->setText(s.Adjustments.format());
    lblTitle->setText(s.Title);
    // Same order as kCaptions.
    const Currency amounts[6] = {s.BankBalance, s.OutstandingChecks, s.AdjustedBank,
                                 s.BookBalance, s.Adjustments,       s.AdjustedBook};
    for (int i = 0; i < 6; ++i)
        lblSummary[i]->setText(amounts[i].format());
}

void TdlgBankRecon::Button1Click() {
    // Posts a cell or row still being edited; without it the loop below would miss the user's last
    // entry. If the row is refused, nothing is saved.
    if (!ui::FinishGridEditing(DBGrid1, L, this)) return;
    LedgerAdjustments rows;
    // Hands back the count seen at loading, beside the new rows.
    rows.StoredRows = storedRows_;
    for (int i = 0; i < L.recordCount(); ++i) {
        const data::Record r = L.record(i);
        LedgerAdjustment a;
        a.Explanation = r.asString(QStringLiteral("Explanation")).trimmed();
        if (!r.isNull(QStringLiteral("Amount"))) a.Amount = r.asCurrency(QStringLiteral("Amount")).rounded(2);
        rows.Rows << a;
    }
    try {
        SaveLedgerAdjustments(DataModule1->IBDatabase1, month(), rows);
    } catch (const db::DbError& e) {
        // On failure the dialog stays open with L untouched, so the user can try again.
        ui::prompts().error(this, e.message());
        return;
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
        return;
    }
    // The month now holds exactly these rows, so a later save from the same dialog must start from
    // this count.
    storedRows_ = static_cast<int>(rows.Rows.size());
    accept();
}

} // namespace vantor
