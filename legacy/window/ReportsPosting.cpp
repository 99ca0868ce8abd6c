// The report window's month operations and its trial balance page.
#include "admin/window/EditPassword.h"
#include "core/SharedState.h"
#include "jev/JEVLockCheck.h"
#include "legacy/JournalGrids.h"
#include "legacy/LegacyJournalWorkbook.h"
#include "legacy/PostClosing.h"
#include "legacy/TrialBalance20.h"
#include "legacy/window/Display.h"
#include "legacy/LegacyTrialBalance.h"
#include "legacy/LegacyTrialBalanceWorkbook.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "legacy/window/Reports.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace vantor {

namespace {

// Runs the posting, forwarding and closing operations of the chosen month and fills two trial
// balance grids. A posting click first passes readyToPost, which settles the period and checks the
// lock, then hands the work to a legacy class through runShown, so a failure ends in a message.
// LoadTrialBalanceFromSummary computes the month, fills the grid and keeps the result in
// LastTrialBalance; ExportTrialBalance writes that kept result and does nothing until
// TrialBalanceComputed is set. buildTrialBalancePage has to run before both, as it creates the
// fields and labels they use. The 20% page stands apart and sets itself up when first shown.
template <class W> W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Runs one month operation; a failure is shown and nothing of it stays (each runs in one transaction).
bool runShown(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const std::exception& e) {
        // The text of a standard exception is plain bytes and is read as UTF-8, while a database
        // error already carries its message ready to show.
        ui::prompts().error(parent, QString::fromUtf8(e.what()));
    }
    // Reached after a handler has shown its message. Callers use the false to leave out their
    // success message or to stop before using a result that was not computed.
    return false;
}

} // namespace

// Creates the month operation buttons, but puts just BitBtn15 and Button29 into the layout. The
// other three are hidden children of the page with their slots connected.
void TfrmReports::buildPostingButtons(QWidget* page, QBoxLayout* layout) {
    BitBtn15 = ui::namedButton(QStringLiteral("BitBtn15"), QStringLiteral("Post"), page);
    Button23 = ui::namedButton(QStringLiteral("Button23"), QStringLiteral("Post to Ledgers"), page);
    Button27 = ui::namedButton(QStringLiteral("Button27"), QStringLiteral("Post"), page);
    Button29 = ui::namedButton(QStringLiteral("Button29"), QStringLiteral("Forward Balances"), page);
    connect(BitBtn15, &QPushButton::clicked, this, &TfrmReports::BitBtn15Click);
    connect(Button23, &QPushButton::clicked, this, &TfrmReports::Button23Click);
    connect(Button27, &QPushButton::clicked, this, &TfrmReports::Button27Click);
    connect(Button29, &QPushButton::clicked, this, &TfrmReports::Button29Click);
    // Button23 is disabled as well as hidden, so showing it alone would not make it clickable.
    Button23->setEnabled(false);
    Button27->hide();
    Button23->hide(); // lies under "Post"
    BitBtn17 = ui::namedButton(QStringLiteral("BitBtn17"), QStringLiteral("Perform Post Closing"), page);
    connect(BitBtn17, &QPushButton::clicked, this, &TfrmReports::BitBtn17Click);
    BitBtn17->hide();
    // Inserting at count - 1 keeps the layout's last item last. With 3 items BitBtn15 goes to
    // index 2; the count is then 4, so Button29 goes to index 3, right after it and still before
    // the old last item.
    layout->insertWidget(layout->count() - 1, BitBtn15);
    layout->insertWidget(layout->count() - 1, Button29);
}

// Builds the page's widgets, the fields of the TrialBalance table and the model between table and
// grid. The page gets no parent here, so the caller has to place it in the window.
void TfrmReports::buildTrialBalancePage() {
    tsTrialBalance = named(new QWidget, QStringLiteral("tsTrialBalance"));
    Label24 = named(new QLabel(QStringLiteral("TRIAL BALANCE"), tsTrialBalance), QStringLiteral("Label24"));
    Label25 = named(new QLabel(tsTrialBalance), QStringLiteral("Label25"));
    DBGrid7 = named(new QTableView(tsTrialBalance), QStringLiteral("DBGrid7"));
    // Label27 and Label26 carry these captions just until LoadTrialBalanceFromSummary replaces
    // them with the debit and credit totals.
    Label27 = named(new QLabel(QStringLiteral("Debit"), tsTrialBalance), QStringLiteral("Label27"));
    Label26 = named(new QLabel(QStringLiteral("Credit"), tsTrialBalance), QStringLiteral("Label26"));
    CheckBox6 = named(new QCheckBox(QStringLiteral("Auto"), tsTrialBalance), QStringLiteral("CheckBox6"));
    connect(CheckBox6, &QCheckBox::clicked, this, &TfrmReports::CheckBox6Click);
    Button31 = ui::namedButton(QStringLiteral("Button31"), QStringLiteral("Print"), tsTrialBalance);
    Button32 = ui::namedButton(QStringLiteral("Button32"), QStringLiteral("Print New"), tsTrialBalance);
    Button31->hide();
    Button32->hide();
    // Both print buttons share one handler; the flag tells "Print New" (true) from "Print"
    // (false).
    connect(Button31, &QPushButton::clicked, this, [this] { KeywordTrialBalanceClick(false); });
    connect(Button32, &QPushButton::clicked, this, [this] { KeywordTrialBalanceClick(true); });

    // The fields are added without a check for existing ones, unlike in tsTB20Show, so this method
    // must run once per window. The names have to match the column list below and the setValue
    // calls in LoadTrialBalanceFromSummary.
    TrialBalance.addField(QStringLiteral("AcctCode"), data::FieldType::Text, 20);
    for (const char* f : {"BeginDebit", "BeginCredit", "TotalDebit", "TotalCredit", "EndDebit", "EndCredit"})
        TrialBalance.addField(QString::fromLatin1(f), data::FieldType::Currency);
    TrialBalance.addField(QStringLiteral("AcctName"), data::FieldType::Text, 100);
    // DC is stored with the row but has no column below, so the grid does not show it.
    TrialBalance.addField(QStringLiteral("DC"), data::FieldType::Text, 1);
    // A Qt view does not take ownership of its model, so the page is handed in as the model's
    // owner.
    auto* model = new data::TableModel(TrialBalance, tsTrialBalance);
    QList<data::TableModel::Column> columns;
    columns << data::TableModel::Column{.field = QStringLiteral("AcctCode"), .title = QStringLiteral("Code"),
                                        .width = 82};
    for (const char* f : {"BeginDebit", "BeginCredit", "TotalDebit", "TotalCredit", "EndDebit", "EndCredit"})
        columns << data::TableModel::Column{.field = QString::fromLatin1(f), .width = 82,
                                            .format = legacy::kLegacyAmountFormat};
    columns << data::TableModel::Column{.field = QStringLiteral("AcctName"), .width = 192};
    model->setColumns(columns);
    DBGrid7->setModel(model);
    // Widths are applied after setModel, because the view has no column sections to resize before
    // that. Seven columns of 82 and one of 192 make 766 pixels.
    for (int i = 0; i < columns.size(); ++i)
        DBGrid7->setColumnWidth(i, columns[i].width);

    auto* top = new QHBoxLayout;
    top->addWidget(Label24);
    top->addWidget(Label25);
    top->addStretch(1);
    top->addWidget(CheckBox6);
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(Label27);
    totals->addWidget(Label26);
    auto* layout = new QVBoxLayout(tsTrialBalance);
    layout->addLayout(top);
    // The stretch of 1 gives the grid the spare height, while the heading and totals rows keep
    // their own.
    layout->addWidget(DBGrid7, 1);
    layout->addLayout(totals);
}

// Returns true when a period is chosen, the user has agreed, the password was accepted if asked
// for, and the period has no lock. The period is written before the questions are asked, so
// callers must use it after a true result alone. The lock is looked up last, just before the
// caller starts its work.
bool TfrmReports::readyToPost(legacy::LegacyPeriod& period, bool password) {
    journals::JournalSelection s;
    if (!chosen(s)) return false;
    period = legacy::LegacyPeriod{s.FundCode, s.Year, s.Month};
    // A blank or all-space fund name would leave the question without a fund, so the text of
    // Label28 stands in for it.
    const QString fundName = CurrentFundName.trimmed().isEmpty() ? Label28->text() : CurrentFundName;
    if (!ui::prompts().confirm(this, legacy::LegacyPostQuestion(period, fundName))) return false;
    if (password && !admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return false;
    std::optional<QDate> lock;
    // The lock comes back through the captured variable, since runShown returns just success or
    // failure. A failed lookup stops the operation; otherwise the empty value would pass for "not
    // locked".
    if (!runShown(this, [&] { lock = legacy::LegacyPeriodLock(IBTransaction1.database(), period); })) return false;
    if (lock) {
        ui::prompts().error(this, AlreadyClosedMessage(*lock));
        return false;
    }
    return true;
}

// Posts without asking for the lock password; the confirmation and the lock check in readyToPost
// still apply.
void TfrmReports::BitBtn15Click() {
    legacy::LegacyPeriod p;
    if (!readyToPost(p, false)) return;
    // The posting object lives for this one run. The success message appears when run returns
    // without an exception.
    if (runShown(this, [&] { legacy::LegacyPost(IBTransaction1.database()).run(p); }))
        ui::prompts().information(this, legacy::kBalancesUpdated);
}

// Unlike BitBtn15Click this asks for the lock password too, and it reports an updated trial
// balance instead of updated balances.
void TfrmReports::Button23Click() {
    legacy::LegacyPeriod p;
    if (!readyToPost(p, true)) return;
    if (runShown(this, [&] { legacy::LegacyPostToLedgers(IBTransaction1.database()).run(p); }))
        ui::prompts().information(this, legacy::kTrialBalanceUpdated);
}

// Asks for the password like Button23Click but shows no message on success, so the user sees text
// from this step just when it fails.
void TfrmReports::Button27Click() {
    legacy::LegacyPeriod p;
    if (!readyToPost(p, true)) return;
    runShown(this, [&] { legacy::LegacyGrossPost(IBTransaction1.database()).run(p); });
}

// Forwards the balances of the chosen period behind the same checks as BitBtn15Click, without a
// password.
void TfrmReports::Button29Click() {
    legacy::LegacyPeriod p;
    if (!readyToPost(p, false)) return;
    if (runShown(this, [&] { legacy::LegacyForwardBalances(IBTransaction1.database()).run(p); }))
        ui::prompts().information(this, legacy::kBalanceForwarded);
}

// Returns true once the grid, the totals and LastTrialBalance hold the newly computed month. It
// returns false when no period is chosen or the computation fails.
bool TfrmReports::LoadTrialBalanceFromSummary() {
    journals::JournalSelection s;
    if (!chosen(s)) return false;
    // The month name is English whatever the system language: month 3 of 2024 reads "March, 2024".
    Label25->setText(QStringLiteral("%1, %2")
                         .arg(QLocale(QLocale::English).standaloneMonthName(s.Month, QLocale::LongFormat))
                         .arg(s.Year));
    legacy::LegacyTrialBalance tb;
    // The computation goes into a local and finishes before the table is emptied, so an error
    // leaves the earlier rows and LastTrialBalance in place.
    if (!runShown(this, [&] { tb = legacy::ComputeLegacyTrialBalance(IBTransaction1.database(), {s.FundCode, s.Year, s.Month}); }))
        return false;
    // Rows are appended below, so without this a second load would list the accounts twice.
    TrialBalance.emptyTable();
    for (const legacy::LegacyTrialBalanceRow& r : tb.Rows) {
        TrialBalance.append();
        TrialBalance.setValue(QStringLiteral("AcctCode"), r.AcctCode);
        TrialBalance.setValue(QStringLiteral("AcctName"), r.AcctName);
        TrialBalance.setValue(QStringLiteral("DC"), r.DC);
        TrialBalance.setValue(QStringLiteral("BeginDebit"), r.BeginDebit);
        TrialBalance.setValue(QStringLiteral("BeginCredit"), r.BeginCredit);
        TrialBalance.setValue(QStringLiteral("TotalDebit"), r.TotalDebit);
        TrialBalance.setValue(QStringLiteral("TotalCredit"), r.TotalCredit);
        TrialBalance.setValue(QStringLiteral("EndDebit"), r.EndDebit);
        TrialBalance.setValue(QStringLiteral("EndCredit"), r.EndCredit);
        TrialBalance.post();
    }
    // Filling ends at the last posted row; this makes the top row current again.
    TrialBalance.first();
    // The totals come from the computed result and are not added up from the grid.
    Label27->setText(tb.debitTotalText());
    Label26->setText(tb.creditTotalText());
    // ExportTrialBalance reads this copy and not the grid, so it has to be stored together with
    // the flag that permits the export.
    LastTrialBalance = tb;
    TrialBalanceComputed = true;
    ToolButton3->setEnabled(true);
    return true;
}

// Returns without a message when nothing has been computed or the selection lacks a year or month.
void TfrmReports::ExportTrialBalance() {
    const journals::JournalSelection s = Selection();
    if (!TrialBalanceComputed || s.Year == 0 || s.Month == 0) return;
    try {
        xlsx::SpreadsheetApp app(this);
        // Templates lie in a folder per fund: fund code 101 gives "templates 101/" followed by the
        // old chart folder. Both values go in with one arg call, so a percent sign in the fund
        // code is not taken for a place marker.
        const QString folder = QStringLiteral("templates %1/%2").arg(s.FundCode, legacy::kOldChartFolder);
        if (!app.openTemplate(xlsx::SpreadsheetApp::templatePath(folder, legacy::kTrialBalanceTemplate),
                              legacy::LegacyTrialBalanceOutputName(s.Year, s.Month)))
            return;
        // The state of the "Auto" box is passed at the moment of export, so ticking it after the
        // computation still counts.
        legacy::WriteLegacyTrialBalanceWorkbook(app.workbook(), LastTrialBalance.Rows, CheckBox6->isChecked(),
                                                HeadingLine1, s.Year, s.Month);
        // The path is recorded once finish succeeds; on the other ways out LastWorkbook keeps its
        // value.
        if (app.finish()) LastWorkbook = app.outputPath();
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

// Shows the post-closing summary as text. It does not go through readyToPost, so there is no
// confirmation, password or lock check here.
void TfrmReports::BitBtn17Click() {
    journals::JournalSelection s;
    if (!chosen(s)) return;
    // The display window is created at first use and then reused.
    if (!frmDisplay) frmDisplay = new TfrmDisplay;
    // Cleared before the computation, so a failure does not leave the previous summary in the
    // memo.
    frmDisplay->Memo1->clear();
    QStringList lines;
    if (!runShown(this, [&] { lines = legacy::PostClosingSummary(IBTransaction1.database(), {s.FundCode, s.Year, s.Month}); }))
        return;
    frmDisplay->Memo1->setPlainText(lines.join(u'\n'));
    frmDisplay->show();
    // show does nothing for a window that is already open, so raise brings it to the front.
    frmDisplay->raise();
}

// Empty fields mark the first showing, when title, fields, model and columns are set up. Later
// showings skip that part and just refill the rows, so the title and the fields are not added
// twice.
void TfrmReports::tsTB20Show() {
    if (TB20.fields().isEmpty()) {
        auto* title = named(new QLabel(QStringLiteral("TRIAL BALANCE 20%"), tsTB20), QStringLiteral("Label43"));
        // The title goes above the rest when the page has a box layout; another kind of layout
        // gets no insertion.
        if (auto* box = qobject_cast<QBoxLayout*>(tsTB20->layout())) box->insertWidget(0, title);
        TB20.addField(QStringLiteral("AcctCode"), data::FieldType::Text, 20);
        TB20.addField(QStringLiteral("AcctName"), data::FieldType::Text, 50);
        for (const char* f : {"BeginDebit", "BeginCredit", "TotalDebit", "TotalCredit"})
            TB20.addField(QString::fromLatin1(f), data::FieldType::Currency);
        auto* model = new data::TableModel(TB20, tsTB20);
        QList<data::TableModel::Column> columns;
        const auto amount = [](const char* field, int width) {
            return data::TableModel::Column{.field = QString::fromLatin1(field), .width = width,
                                            .format = legacy::kLegacyAmountFormat};
        };
        // The table has no EndDebit or EndCredit field. Those two columns supply an empty text
        // instead of a field value, so they stay blank on every row.
        columns << data::TableModel::Column{.field = QStringLiteral("AcctCode"), .width = 60}
                << amount("BeginDebit", 92) << amount("TotalDebit", 74)
                << data::TableModel::Column{.field = QStringLiteral("EndDebit"), .width = 90,
                                            .text = [](const data::Record&) { return QString(); }}
                << amount("BeginCredit", 92) << amount("TotalCredit", 80)
                << data::TableModel::Column{.field = QStringLiteral("EndCredit"), .width = 81,
                                            .text = [](const data::Record&) { return QString(); }}
                << data::TableModel::Column{.field = QStringLiteral("AcctName"), .width = 240};
        model->setColumns(columns);
        DBGrid12->setModel(model);
        for (int i = 0; i < columns.size(); ++i)
            DBGrid12->setColumnWidth(i, columns[i].width);
    }
    const journals::JournalSelection s = Selection();
    // Emptied before the selection is checked, so the page shows no rows of an earlier month when
    // year or month is 0.
    TB20.emptyTable();
    if (s.Year == 0 || s.Month == 0) return;
    QList<legacy::TrialBalance20Row> rows;
    // The result of runShown can be ignored: after a failure rows is still empty, the loop does
    // nothing and the grid stays blank.
    runShown(this, [&] { rows = legacy::ComputeTrialBalance20(IBTransaction1.database(), {s.FundCode, s.Year, s.Month}); });
    for (const legacy::TrialBalance20Row& r : rows) {
        TB20.append();
        TB20.setValue(QStringLiteral("AcctCode"), r.AcctCode);
        TB20.setValue(QStringLiteral("AcctName"), r.AcctName);
        TB20.setValue(QStringLiteral("BeginDebit"), r.BeginDebit);
        TB20.setValue(QStringLiteral("BeginCredit"), r.BeginCredit);
        // A total without a value leaves its field unset instead of writing 0; the beginning
        // amounts are written for every row.
        if (r.TotalDebit) TB20.setValue(QStringLiteral("TotalDebit"), *r.TotalDebit);
        if (r.TotalCredit) TB20.setValue(QStringLiteral("TotalCredit"), *r.TotalCredit);
        TB20.post();
    }
    TB20.first();
}

void TfrmReports::tsTrialBalanceShow() {
    // Just an exact "Y" ticks the box; a missing entry reads as "N". setChecked does not emit
    // clicked, so restoring the state does not run CheckBox6Click and write it back.
    CheckBox6->setChecked(ini::IniFile::program().readString(QStringLiteral("Save"), QStringLiteral("TBAuto"),
                                                             QStringLiteral("N")) == QLatin1String("Y"));
}

void TfrmReports::CheckBox6Click() {
    // Saved at the click itself, under the same section and key that tsTrialBalanceShow reads.
    ini::IniFile::program().writeString(QStringLiteral("Save"), QStringLiteral("TBAuto"),
                                        CheckBox6->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
}

} // namespace vantor
