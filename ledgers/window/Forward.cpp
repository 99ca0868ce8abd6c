/*
 * Retrieves the account balances of one fund, unit and year, shows them for checking, and writes
 * them on as opening balances. Retrieval stores its result in retrieved_ together with a caption,
 * and the grid's table Acct is only a display copy of it. The two write buttons work from
 * retrieved_, never from the grid or the fund chosen since, so a retrieval has to come first. Both
 * pass through confirmWriting, which asks for consent and the lock password, and then runWrite,
 * which shows progress and reports errors. ForwardBalances does the reading and writing in the
 * database.
 */
#include "ledgers/window/Forward.h"

#include "admin/window/EditPassword.h"
#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/window/FundButtons.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::ledgers {

namespace {

// The parts between semicolons serve positive, negative and zero amounts: 1234.5 shows as
// 1,234.50, -1234.5 appears in parentheses, and zero shows as a blank. The trailing space in the
// first part keeps positive digits lined up with those before a closing parenthesis.
const QString kBalanceFormat = QStringLiteral(",0.00 ;( ,0.00); ");
const QString kGeneralFundCode = QStringLiteral("100");

using ui::named;

// Uses English month names whatever the workstation's language, for example "January 1, 2025".
QString longDate(const QDate& d) {
    return QLocale(QLocale::English).toString(d, QStringLiteral("MMMM d, yyyy"));
}

} // namespace

TfrmForward::TfrmForward(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmForward"));
    setWindowTitle(QStringLiteral("Forward Balances"));
    resize(820, 600);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::textToolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton4 = ui::textToolBarButton(bar, QStringLiteral("ToolButton4"), QStringLiteral("Back"));
    ToolButton5 = ui::textToolBarButton(bar, QStringLiteral("ToolButton5"), QStringLiteral("Print"));
    ToolButton2 = ui::textToolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Export"));
    // Print and Export have no action: they are never offered.
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == ToolButton5 || bar->widgetForAction(a) == ToolButton2)
            a->setVisible(false);
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmForward::ToolButton4Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    // Pages change through showPage alone, which also sets the toolbar buttons and the report
    // caption; visible tabs would let the user go round it.
    PageControl1->tabBar()->hide();
    tsMain = named(new QWidget, QStringLiteral("tsMain"));
    tsReport = named(new QWidget, QStringLiteral("tsReport"));
    tsSubs = named(new QWidget, QStringLiteral("tsSubs"));
    PageControl1->addTab(tsMain, QString());
    PageControl1->addTab(tsReport, QString());
    PageControl1->addTab(tsSubs, QString());

    // tsMain: the fund, unit and year to retrieve.
    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"), tsMain);
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"), tsMain);
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"), tsMain);
    Label28 = named(new QLabel(tsMain), QStringLiteral("Label28"));
    Label44 = named(new QLabel(tsMain), QStringLiteral("Label44"));
    Label44->hide();
    cbEconUnit = named(new QComboBox(tsMain), QStringLiteral("cbEconUnit"));
    ListBox11 = named(new ui::YearList(tsMain), QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList(tsMain), QStringLiteral("ListBox12"));
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Retrieve Balances"), tsMain);
    connect(Button11, &QPushButton::clicked, this, &TfrmForward::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmForward::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmForward::Button34Click);
    connect(ListBox11, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ListBox11DblClick(ListBox11->row(item)); });
    connect(Button2, &QPushButton::clicked, this, &TfrmForward::Button2Click);

    auto* main = new QGridLayout(tsMain);
    auto* funds = new QVBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(Button11), static_cast<QWidget*>(Button33), static_cast<QWidget*>(Button34)})
        funds->addWidget(w);
    funds->addStretch();
    main->addLayout(funds, 0, 0, 3, 1);
    auto* fundLine = new QHBoxLayout;
    fundLine->addWidget(Label28);
    fundLine->addWidget(Label44);
    fundLine->addStretch();
    main->addLayout(fundLine, 0, 1, 1, 2);
    main->addWidget(cbEconUnit, 1, 1, 1, 2);
    main->addWidget(ListBox11, 2, 1);
    main->addWidget(ListBox12, 2, 2);
    main->addWidget(Button2, 3, 1, 1, 2);

    // tsReport: the retrieved balances and the two writers.
    lblTitle = named(new QLabel(tsReport), QStringLiteral("lblTitle"));
    Label1 = named(new QLabel(tsReport), QStringLiteral("Label1"));
    DBGrid2 = named(new QTableView(tsReport), QStringLiteral("DBGrid2"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Forward"), tsReport);
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Level 2"), tsReport);
    connect(Button1, &QPushButton::clicked, this, &TfrmForward::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmForward::Button3Click);
    auto* report = new QVBoxLayout(tsReport);
    report->addWidget(lblTitle);
    report->addWidget(Label1);
    report->addWidget(DBGrid2, 1);
    report->addLayout(ui::buttonRow({Button1, Button3}));

    using data::FieldType;
    // fillAcct appends its values by position, so these eight fields must keep the same order as
    // its list. BreakCode, xCode and DC are stored with each row but get no grid column.
    Acct.addField(QStringLiteral("Code"), FieldType::Text, 20);
    Acct.addField(QStringLiteral("Name"), FieldType::Text, 100);
    Acct.addField(QStringLiteral("SubCode"), FieldType::Text, 20);
    Acct.addField(QStringLiteral("Balance"), FieldType::Currency);
    Acct.addField(QStringLiteral("SubBalance"), FieldType::Currency);
    Acct.addField(QStringLiteral("BreakCode"), FieldType::Text, 20);
    Acct.addField(QStringLiteral("xCode"), FieldType::Text, 15);
    Acct.addField(QStringLiteral("DC"), FieldType::Text, 1);
    model_ = new data::TableModel(Acct, this);
    // The writers take their amounts from retrieved_, so an edit in the grid would be shown but
    // never written.
    model_->setReadOnly(true);
    model_->addColumn(QStringLiteral("Code"), QStringLiteral("Code"), {}, 90);
    model_->addColumn(QStringLiteral("SubCode"), QStringLiteral("Sub Code"), {}, 70);
    model_->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 300);
    model_->addColumn(QStringLiteral("SubBalance"), QStringLiteral("Sub Balance"), kBalanceFormat, 120);
    model_->addColumn(QStringLiteral("Balance"), QStringLiteral("Balance"), kBalanceFormat, 120);
    DBGrid2->setModel(model_);
    for (int c = 0; c < model_->columnCount(); ++c)
        DBGrid2->setColumnWidth(c, model_->columnWidth(c));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // Must follow the creation of the toolbar buttons and pages, since showPage touches them.
    showPage(tsMain);
}

// Resets the global pointer only if it refers to this instance, so it never dangles and another
// registered window is not lost.
TfrmForward::~TfrmForward() {
    if (frmForward == this) frmForward = nullptr;
}

void TfrmForward::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// The report caption comes from retrievedCaption_ and not from Label28, because the user may have
// gone back and chosen another fund since the balances were retrieved.
void TfrmForward::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    const bool report = page != tsMain;
    ToolButton2->setEnabled(report);
    ToolButton4->setEnabled(report);
    ToolButton5->setEnabled(report);
    if (page == tsReport) Label1->setText(retrievedCaption_);
}

// Called after the current fund has changed: the trust code and the visibility of the unit list
// are both taken from CurrentFundCode, while the caption and the trust flag come from the caller.
// Only a code beginning with "100" has a unit to choose.
void TfrmForward::showFund(const QString& caption, bool trust) {
    Label28->setText(caption);
    Label44->setVisible(trust);
    if (trust) Label44->setText(CurrentFundCode.mid(3));
    cbEconUnit->setVisible(CurrentFundCode.left(3) == kGeneralFundCode);
}

void TfrmForward::FormShow() {
    const QString fund = CurrentFundCode.left(3);
    cbEconUnit->setVisible(fund == kGeneralFundCode);
    if (fund == kGeneralFundCode)
        Label28->setText(kGeneralFund.Name);
    else if (fund == QStringLiteral("300"))
        Label28->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    else if (fund == QStringLiteral("200"))
        Label28->setText(kSpecialEducationFund.Name);
    // The years must be loaded before the saved index is applied below, or there would be no row
    // to select.
    ListBox11->loadStartYear();

    if (!DataModule1 || !DataModule1->IBDatabase1.connected()) return;
    // PROPER is not read from ECONUNITS, so it is put in front by hand. It therefore holds index 0
    // and the first unit by CODE holds index 1, which is the numbering the saved unit index is
    // applied to.
    QStringList units{QStringLiteral("PROPER")};
    try {
        // A read-only transaction is enough for the unit names. The query is closed before the
        // commit that ends the transaction it runs in.
        db::Work work(DataModule1->IBDatabase1, db::Transaction::Mode::ReadOnly);
        db::Query q(DataModule1->IBDatabase1, work.tr());
        q.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS ORDER BY CODE"));
        for (q.open(); !q.eof(); q.next())
            units << q.field(0).asString().trimmed().toUpper();
        q.close();
        work.commit();
    } catch (const db::DbError& e) {
        // Returning here leaves the combo box as it was and skips restoring the saved selections.
        ui::prompts().error(this, e.message());
        return;
    }
    cbEconUnit->clear();
    cbEconUnit->addItems(units);

    // The schedules window's last selections; this window only reads them.
    const ini::IniFile ini = ini::IniFile::program();
    ListBox11->selectIndex(ini.readInteger(QStringLiteral("Save"), QStringLiteral("Sched2YY"), 0));
    ListBox12->selectIndex(ini.readInteger(QStringLiteral("Save"), QStringLiteral("Sched2MM"), 0));
    const int unit = ini.readInteger(QStringLiteral("Save"), QStringLiteral("Schedule2EconUnit"), 0);
    // A saved index can outlive the list it was taken from. With PROPER and three units the valid
    // range is 0 to 3, so a stored 4 becomes -1 and nothing is selected.
    cbEconUnit->setCurrentIndex(unit >= 0 && unit < cbEconUnit->count() ? unit : -1);
}

void TfrmForward::Button11Click() {
    if (UseFundButton(this, kGeneralFund)) showFund(kGeneralFund.Name, false);
}

void TfrmForward::Button33Click() {
    if (UseFundButton(this, kSpecialEducationFund)) showFund(kSpecialEducationFund.Name, false);
}

void TfrmForward::Button34Click() {
    if (ChooseTrustFund(this)) showFund(QStringLiteral("TRUST FUND - ") + CurrentFundName, true);
}

void TfrmForward::ListBox11DblClick(int row) {
    ListBox11->scrollAt(row);
}

// Shows the message itself, so callers just return on false. Button2Click relies on a true result
// before it dereferences selectedYear.
bool TfrmForward::yearSelected() {
    if (ListBox11->selectedYear()) return true;
    ui::prompts().error(this, QStringLiteral("Please select a year."));
    return false;
}

// Replaces retrieved_ only when the whole retrieval succeeds. After an error the earlier balances,
// their caption and the grid still belong together, and the page does not change.
void TfrmForward::Button2Click() {
    if (!yearSelected() || !DataModule1) return;
    lblTitle->setText(QStringLiteral("ACCOUNT BALANCES"));
    // The fund is read once here; the balances keep it, whatever fund is made current later.
    const QString fund = CurrentFundCode;
    const QString unitName = cbEconUnit->currentText();
    // Qt keeps override cursors on a stack, so each way out of this method needs exactly one
    // restore. The error branches restore before they prompt, so the message does not appear under
    // the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        retrieved_ =
            ForwardBalances(DataModule1->IBDatabase1).retrieve(fund, unitName, *ListBox11->selectedYear());
    } catch (const db::DbError& e) {
        QApplication::restoreOverrideCursor();
        ui::prompts().error(this, e.message());
        return;
    } catch (const InvalidTableName& e) {
        QApplication::restoreOverrideCursor();
        ui::prompts().error(this, e.message());
        return;
    } catch (const std::exception& e) { // an amount past the currency range
        QApplication::restoreOverrideCursor();
        ui::prompts().error(this, QString::fromUtf8(e.what()));
        return;
    }
    QApplication::restoreOverrideCursor();
    // Fixed at the moment of retrieval so that the report and the confirmation name the balances
    // held. For the general fund the unit is added, as in "GENERAL FUND - PROPER".
    retrievedCaption_ = Label28->text();
    if (fund == kGeneralFundCode) retrievedCaption_ += QStringLiteral(" - ") + unitName;
    fillAcct();
    showPage(tsReport);
}

// Each row fills one of the two amount columns: a subsidiary row sets SubBalance, any other row
// sets Balance. The other amount is left null, so it is stored as having no value and not as a
// zero.
void TfrmForward::fillAcct() {
    Acct.emptyTable();
    for (const ForwardRow& r : retrieved_.rows) {
        Acct.appendRecord(
            {r.Code, r.Name, r.SubCode, r.isSubsidiary() ? QVariant() : QVariant::fromValue(r.Balance),
             r.isSubsidiary() ? QVariant::fromValue(r.SubBalance) : QVariant(), r.BreakCode, r.xCode, r.DC});
    }
    Acct.first();
}

// Describes what will be written from retrieved_, not from the controls, so the user approves the
// data that is really used. The lock password is asked only after a yes, and true is returned only
// when both steps pass. The text also warns that level-2 openings are rewritten for every fund,
// not just the one named.
bool TfrmForward::confirmWriting(const QString& what) {
    const RetrievedBalances& b = retrieved_;
    const QString day = longDate(b.forwardDate());
    QString unit =
        b.fundCode == kGeneralFundCode ? QStringLiteral(", economic unit %1").arg(b.econUnit) : QString();
    // The multi-argument form of arg replaces all the places in one pass, so a percent sign inside
    // a fund name is not taken for another placeholder. The day fills %5 in both sentences.
    const QString text =
        QStringLiteral(
            "%1 %2 (fund %3%4) at %5?\n\nThe level-2 opening balances of every fund at %5 are rewritten.")
            .arg(what, retrievedCaption_, b.fundCode, unit, day);
    if (!ui::prompts().confirm(this, text)) return false;
    return admin::AskLockPassword(this, QStringLiteral("Lock Password"));
}

// Shared by both writers; the caller passes the ForwardBalances method to run as work. Callers
// must have checked DataModule1, which is dereferenced here. Errors are shown and not passed on,
// so a caller cannot tell from the return whether the run succeeded.
void TfrmForward::runWrite(const QString& title,
                           const std::function<void(ForwardBalances&, const ForwardProgress&)>& work) {
    // A range of 0 to 0 shows a busy bar until the first progress report brings the real total.
    QProgressDialog progress(title, QString(), 0, 0, this);
    progress.setObjectName(QStringLiteral("ForwardProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // The callback has no way to stop a run, so no Cancel button is offered.
    progress.setCancelButton(nullptr);
    const ForwardProgress show = [&progress](const QString& step, int done, int total) {
        // Redraws at every fiftieth step and at the end: a total of 120 updates at 50, 100 and
        // 120. This keeps the display from slowing the writing.
        if (done % 50 != 0 && done != total) return;
        progress.setLabelText(step);
        // The maximum is set before the value so that the value falls within the new range. On a
        // modal dialog setValue also processes events, which keeps the window painted during the
        // run, while window modality holds back input to this window.
        progress.setMaximum(total);
        progress.setValue(done);
    };
    try {
        ForwardBalances forwarding(DataModule1->IBDatabase1);
        work(forwarding, show);
    } catch (const db::DbError& e) {
        // The modal progress dialog is closed first so that it does not stand in the way of the
        // message.
        progress.close();
        // Rolled back: nothing of the run was kept. Another workstation writing the same rows (its own run
        // meeting this one's rows or keys) is told in plain words.
        if (db::IsWriteConflict(e) || db::IsKeyViolation(e))
            ui::prompts().error(this,
                                QStringLiteral("Another workstation was writing the same balances at that "
                                               "moment, so nothing of this run was kept. Retrieve the "
                                               "balances again to see what is stored now."));
        else
            ui::prompts().error(this, e.message());
    } catch (const std::exception& e) {
        progress.close();
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

// The year list needs a selection, but the year written is the one retrieved: after retrieving
// 2023, selecting 2024 still forwards the balances of 2023. Nothing is written unless balances are
// held and confirmWriting returns true.
void TfrmForward::Button1Click() {
    if (!yearSelected() || !DataModule1) return;
    if (retrieved_.empty()) {
        ui::prompts().error(this, QStringLiteral("Please retrieve the balances first."));
        return;
    }
    const QString what =
        QStringLiteral("Write the balances of %1 as the opening balances of").arg(retrieved_.year);
    if (!confirmWriting(what)) return;
    // The run gets its own copy, because events are processed while it reports progress and its
    // rows must not change underneath it.
    const RetrievedBalances b = retrieved_;
    runWrite(QStringLiteral("Forwarding balances..."),
             [&b](ForwardBalances& f, const ForwardProgress& p) { f.forward(b, p); });
}

// Follows the same steps as Button1Click, but calls level2 instead of forward, so only the level-2
// writer runs. A change to the checks in one method belongs in the other as well.
void TfrmForward::Button3Click() {
    if (!yearSelected() || !DataModule1) return;
    if (retrieved_.empty()) {
        ui::prompts().error(this, QStringLiteral("Please retrieve the balances first."));
        return;
    }
    const QString what = QStringLiteral("Write the level-2 balances of %1 with").arg(retrieved_.year);
    if (!confirmWriting(what)) return;
    const RetrievedBalances b = retrieved_;
    runWrite(QStringLiteral("Forwarding level-2 balances..."),
             [&b](ForwardBalances& f, const ForwardProgress& p) { f.level2(b, p); });
}

// Goes back one level: tsSubs returns to the report, and the report returns to the choices. The
// retrieved balances are kept.
void TfrmForward::ToolButton4Click() {
    showPage(PageControl1->currentWidget() == tsSubs ? tsReport : tsMain);
}

} // namespace vantor::ledgers
