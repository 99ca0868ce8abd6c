// The ledgers of the ledger window: the general ledger with its subsidiary list, the subsidiary ledger, the
// journal ledger of a month and the journal-type view, each loaded by this folder's loaders in the window's
// read transaction and copied into G, Subs or S; and the drill-downs from their rows.
#include "core/SharedState.h"
#include "jev/window/JEV.h"
#include "ledgers/GeneralLedger.h"
#include "ledgers/JournalLedger.h"
#include "ledgers/LoadProgress.h"
#include "ledgers/SubsidiaryLedger.h"
#include "ledgers/window/SL.h"
#include "platform/data/TableModel.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

namespace vantor::ledgers {

namespace {

// A zero amount is stored as null, so the grid shows an empty cell. A line with debit 500 and
// credit 0 fills only its debit.
void setOptional(data::MemTable& t, const QString& field, Currency amount) {
    if (amount.isZero())
        t.setNull(field);
    else
        t.setValue(field, amount);
}

// Replaces the rows of S for both the subsidiary ledger and the journal ledger, so only the latest
// of the two is held. The filter has to go as well: one left by showJournalType would hide new
// rows of other types. Controls stay disabled until the cursor is back on the first row, which
// spares the grids a redraw for each append.
void appendLedgerRows(data::MemTable& s, const QList<SubsidiaryLedgerRow>& rows) {
    s.disableControls();
    s.clearFilter();
    s.emptyTable();
    for (const SubsidiaryLedgerRow& r : rows) {
        s.append();
        if (r.Date.isValid()) s.setValue(QStringLiteral("Date"), r.Date);
        s.setValue(QStringLiteral("JEVNum"), r.JEVNum);
        s.setValue(QStringLiteral("Particulars"), r.Particulars);
        setOptional(s, QStringLiteral("Debit"), r.Debit);
        setOptional(s, QStringLiteral("Credit"), r.Credit);
        s.setValue(QStringLiteral("JEVType"), r.JEVType);
        // The balance is optional. A row without one keeps null, which is not the same as a
        // balance of zero.
        if (r.Balance) s.setValue(QStringLiteral("Balance"), *r.Balance);
        s.setValue(QStringLiteral("DVNum"), r.DVNum);
        s.setValue(QStringLiteral("Payee"), r.Payee);
        s.setValue(QStringLiteral("CheckNum"), r.CheckNum);
        s.post();
    }
    s.first();
    s.enableControls();
}

void showMarker(QFrame* marker, Agreement agreement) {
    // None hides the marker. The colour is still set to red then, which cannot be seen.
    marker->setVisible(agreement != Agreement::None);
    QPalette p = marker->palette();
    p.setColor(QPalette::Window, agreement == Agreement::Agrees ? Qt::green : Qt::red);
    marker->setPalette(p);
}

// The "Total this month" row of the general ledger: it opens the journal ledger of all the month's lines.
bool isMonthTotal(const data::MemTable& g) {
    // Reads the current row, so callers check first that G is not empty. Both parts are needed, as
    // an empty Ref alone does not prove a month total.
    return g.asString(QStringLiteral("Ref")).isEmpty() &&
           g.asString(QStringLiteral("Particulars")) == kTotalThisMonth;
}

QString jevNumOf(const data::MemTable& t) {
    // An empty result stands for no row or no voucher, and openVoucher does nothing with it.
    return t.isEmpty() ? QString() : t.asString(QStringLiteral("JEVNum")).trimmed();
}

} // namespace

void TfrmSL::setAmount(QLabel* label, Currency amount, int width) {
    // Only %1 is replaced and the first percent sign stays: width 13 gives "%13.2n", a
    // right-aligned amount with two decimals.
    label->setText(report::printfAmount(QStringLiteral("%%1.2n").arg(width), amount));
}

// ---- General ledger
// ------------------------------------------------------------------------------------------

void TfrmSL::DBGrid1DblClick() {
    // Only a code of exactly eight characters opens a ledger. A shorter one, or none at all,
    // leaves the page as it is.
    if (currentAccount().AcctCode.size() != 8) return;
    LoadGeneralLedger();
    showPage(tsRecord);
}

// Loads into a local ledger inside the transaction and fills the tables only after success, so a
// failed load leaves the earlier rows in G and Subs. The account is taken once at the start and
// kept in a local, so the captions and the query are about the same one even though events are
// processed in between.
void TfrmSL::LoadGeneralLedger() {
    const LedgerAccount account = currentAccount();
    const QString caption = account.AcctCode + QLatin1Char(' ') + account.AcctName;
    Label1->setText(caption);
    Label2->setText(caption);
    Label5->setText(caption);
    Memo1->clear();
    Panel1->show();
    // The load blocks the event loop, so the panel has to be painted now. User input is excluded
    // because a click handled here could start a second load inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The loader gets its fund, period and unit from state_, so the window's choices have to be
    // taken before the transaction.
    takeChoices();
    GeneralLedger gl;
    // The panel lists the load's steps as they finish; the window stays drawn meanwhile.
    LoadProgress progress([this](const QStringList& lines) {
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const bool ok = inTransaction([&] {
        gl = vantor::LoadGeneralLedger(IBTransaction1.database(), IBTransaction1, state_, account.AcctCode,
                                       &progress);
    });
    // Hidden before the result is tested, so that a failed load does not leave the progress panel
    // over the window.
    Panel1->hide();
    if (!ok) return;
    // Keeps the choices the shown ledger was loaded with. Later loads call takeChoices again,
    // after which state_ may no longer describe these rows.
    shownGeneralLedgerState_ = state_;
    showGeneralLedger(gl);
    emit ledgerLoaded();
}

void TfrmSL::showGeneralLedger(const GeneralLedger& gl) {
    G.disableControls();
    G.emptyTable();
    for (const LedgerRow& r : gl.Rows) {
        G.append();
        if (r.Date.isValid()) G.setValue(QStringLiteral("Date"), r.Date);
        G.setValue(QStringLiteral("Particulars"), r.Particulars);
        G.setValue(QStringLiteral("Ref"), r.Ref);
        setOptional(G, QStringLiteral("Debit"), r.Debit);
        setOptional(G, QStringLiteral("Credit"), r.Credit);
        G.setValue(QStringLiteral("JEVNum"), r.JEVNum);
        // The running balance is set even when it is zero, while an empty debit or credit becomes
        // null.
        G.setValue(QStringLiteral("Balance"), r.Balance);
        G.post();
    }
    G.first();
    G.enableControls();

    Subs.disableControls();
    Subs.emptyTable();
    for (const SubsidiaryRow& r : gl.Subs) {
        Subs.append();
        Subs.setValue(QStringLiteral("SubAcctCode"), r.SubAcctCode);
        Subs.setValue(QStringLiteral("AcctName"), r.AcctName);
        Subs.setValue(QStringLiteral("Control"), r.Control);
        // Unlike the ledger rows above, the amounts in this list keep their zeros as values.
        Subs.setValue(QStringLiteral("BeginDebit"), r.BeginDebit);
        Subs.setValue(QStringLiteral("BeginCredit"), r.BeginCredit);
        Subs.setValue(QStringLiteral("Debit"), r.Debit);
        Subs.setValue(QStringLiteral("Credit"), r.Credit);
        Subs.setValue(QStringLiteral("EndDebit"), r.EndDebit);
        Subs.setValue(QStringLiteral("EndCredit"), r.EndCredit);
        Subs.setValue(QStringLiteral("Sub"), r.Sub);
        Subs.setValue(QStringLiteral("EconUnit"), r.EconUnit);
        Subs.setValue(QStringLiteral("TransCount"), r.TransCount);
        Subs.post();
    }
    Subs.first();
    Subs.enableControls();

    setAmount(Label7, gl.TotalDebit);
    setAmount(Label8, gl.TotalCredit);
    setAmount(Label14, gl.Balance, 13);
    setAmount(Label45, gl.SubsEndDebit);
    setAmount(Label46, gl.SubsEndCredit);
    setAmount(Label44, gl.SubsNet);
    showMarker(Shape16, gl.Marker);
    showMarker(Shape15, gl.Marker);
}

// A journal total or a month total opens the journal ledger of its month; a general-journal line its
// voucher. Enter does not open the month's journal ledger from a month-total row.
void TfrmSL::DBGrid4DblClick() {
    if (G.isEmpty()) return;
    const QString ref = G.asString(QStringLiteral("Ref"));
    if (ref == QLatin1String("CRJ") || ref == QLatin1String("CsDJ") || ref == QLatin1String("CkDJ") ||
        isMonthTotal(G))
        showPage(tsGLSub);
    else if (ref == QLatin1String("GJ"))
        openVoucher(jevNumOf(G));
}

void TfrmSL::DBGrid4KeyPress() {
    if (G.isEmpty() || G.asString(QStringLiteral("Ref")).isEmpty()) return;
    DBGrid4DblClick();
}

// ---- Subsidiary ledger
// ---------------------------------------------------------------------------------------

void TfrmSL::DBGrid2DblClick() {
    const LedgerSubsidiary sub = currentSubsidiary();
    // Column 5 opens the level-2 ledger, but only for a subsidiary that has one; on other rows it
    // behaves like any column. DrillDownLedger picks the same column by number, so the two have to
    // change together.
    if (DBGrid2->currentIndex().column() == 5 && sub.HasLevel2) {
        // The window for level-2 ledgers is reached through a callback. While none is set, a
        // double click in this column does nothing.
        if (!level2Opener_) return;
        takeChoices();
        const LedgerAccount account = currentAccount();
        // Comes after takeChoices, which would otherwise bring the chosen unit back. Funds other
        // than the general fund are read under unit "00".
        if (!state_.generalFund()) state_.LedgerEconUnit = QStringLiteral("00");
        Level2LedgerRequest r;
        r.FundCode = state_.FundCode;
        r.EconUnit = state_.LedgerEconUnit;
        r.NormalBalance = account.DebitNormal ? QStringLiteral("D") : QStringLiteral("C");
        // Dates are set only when both a year and a month are chosen; otherwise the request goes
        // out with its initial dates. The period starts with the year, not the month: year 2020
        // and month 3 give the start of 2020 to the end of March.
        if (state_.Year > 0 && state_.Month > 0) {
            r.StartDate = state_.yearStart();
            r.EndDate = state_.monthEnd(state_.Month);
        }
        r.AcctCode = account.AcctCode;
        r.AcctName = account.AcctName;
        r.SubCode = sub.SubAcctCode;
        r.SubName = sub.AcctName;
        level2Opener_(r);
        return;
    }
    if (sub.empty()) return;
    LoadSubsidiaryLedger();
    showPage(tsSL);
}

// Enter opens the subsidiary ledger from any column, column 5 included; only a double click leads
// to the level-2 ledger.
void TfrmSL::DBGrid2KeyPress() {
    // Enter on an empty list has no subsidiary to show, as a double click has none.
    if (currentSubsidiary().empty()) return;
    LoadSubsidiaryLedger();
    showPage(tsSL);
}

void TfrmSL::LoadSubsidiaryLedger() {
    const LedgerAccount account = currentAccount();
    const LedgerSubsidiary sub = currentSubsidiary();
    Label4->setText(account.AcctCode + QLatin1Char('-') + sub.SubAcctCode + QStringLiteral("  ") +
                    sub.AcctName);
    takeChoices();
    SubsidiaryLedger sl;
    const bool ok = inTransaction([&] {
        sl = vantor::LoadSubsidiaryLedger(IBTransaction1.database(), IBTransaction1, state_, account.AcctCode,
                                          sub.SubAcctCode);
    });
    // Until this point only the caption has changed. S, its totals and anything built on them
    // still belong to the earlier load.
    if (!ok) return;
    appendLedgerRows(S, sl.Rows);
    // Called after S has its new rows, here and in LoadJournalLedger alike, so both loads are
    // followed up in the same way.
    ledgerRowsLoaded();
    setAmount(Label11, sl.TotalDebit);
    setAmount(Label12, sl.TotalCredit);
    setAmount(Label19, sl.Balance);
}

// ---- Journal ledger of a month
// -------------------------------------------------------------------------------

void TfrmSL::LoadJournalLedger() {
    // Everything about the request comes from the current row of G. A row with Ref "CRJ" loads
    // that journal for the month of its date, with all false; a month-total row has an empty Ref
    // and loads the month's lines of every journal, with all true.
    if (G.isEmpty()) return;
    const QString ref = G.asString(QStringLiteral("Ref"));
    const bool all = isMonthTotal(G);
    const QDate date = G.asDate(QStringLiteral("Date"));
    takeChoices();
    JournalLedger jl;
    const bool ok = inTransaction([&] {
        jl = vantor::LoadJournalLedger(IBTransaction1.database(), IBTransaction1, state_,
                                       currentAccount().AcctCode, date, ref, all);
    });
    if (!ok) return;
    Label6->setText(jl.Title);
    appendLedgerRows(S, jl.Rows);
    ledgerRowsLoaded();
    setAmount(Label9, jl.MonthDebit);
    setAmount(Label10, jl.MonthCredit);
    // The beginning and ending amounts are shown only when the whole month was loaded, not for a
    // single journal.
    for (QLabel* l : {Label31, Label32, Label33, Label36, Label34, Label35, Label41, Label37, Label38})
        l->setVisible(jl.AllTransactions);
    setAmount(Label32, jl.BeginDebit);
    setAmount(Label33, jl.BeginCredit);
    setAmount(Label34, jl.endingDebit());
    setAmount(Label35, jl.endingCredit());
    const Currency balance = OnNormalSide(jl.DebitNormal, jl.endingDebit(), jl.endingCredit());
    // Both are cleared first because the last account may have had its balance on the other side.
    // Only one is then filled: Label37 for a debit-normal account, Label38 for a credit-normal
    // one.
    Label37->clear();
    Label38->clear();
    setAmount(jl.DebitNormal ? Label37 : Label38, balance);
}

// ---- Journal-type view
// ---------------------------------------------------------------------------------------

void TfrmSL::showJournalType(const QString& type) {
    // The view is a filter over the rows already in S, so no database is read and each button
    // simply replaces the last filter. The type is captured by value because the filter goes on
    // being used after this call.
    S.setFilter([type](const data::Record& r) { return r.asString(QStringLiteral("JEVType")) == type; });
    ui::attachTableModel(DBGrid8, typeModel_);
    showPage(tsSLType);
}

void TfrmSL::Button4Click() {
    showJournalType(QStringLiteral("COL"));
}

void TfrmSL::Button5Click() {
    showJournalType(QStringLiteral("CKD"));
}

void TfrmSL::Button6Click() {
    showJournalType(QStringLiteral("CSD"));
}

void TfrmSL::Button7Click() {
    showJournalType(QStringLiteral("OTH"));
}

void TfrmSL::tsSLTypeShow() {
    // The headings are copied from captions set by the general and subsidiary ledger loads, so
    // they name whatever was loaded last.
    Label20->setText(Label2->text());
    Label21->setText(Label4->text());
    setAmount(Label22, S.sum(QStringLiteral("Debit")));
    setAmount(Label23, S.sum(QStringLiteral("Credit")));
}

void TfrmSL::Copy2Click() {
    auto* model = DBGrid8->model();
    // The grid gets its model from showJournalType, so before the first use there may be none.
    if (!model) return;
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        // Display text is copied, so dates and amounts arrive formatted as on the screen. Tabs and
        // line breaks let a spreadsheet split the text into cells. The fixed five leaves out any
        // columns after Credit.
        for (int column = 0; column < 5; ++column) // Date, JEVNum, Particulars, Debit, Credit
            cells << model->index(row, column).data(Qt::DisplayRole).toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

// ---- Vouchers
// ------------------------------------------------------------------------------------------------

void TfrmSL::OpenVoucherOfS() {
    openVoucher(jevNumOf(S));
}

// The voucher window shows the voucher with "Return to Ledgers", which brings this window back.
void TfrmSL::openVoucher(const QString& jevNum) {
    // Rows without a voucher, such as a balance line, end here without a message.
    if (jevNum.isEmpty()) return;
    // The callback holds this window's pointer and runs when the user comes back, so the window
    // has to exist until then.
    DrillDownJEV(jevNum, DrillDownReturn::Ledgers, [this] {
        show();
        raise();
        activateWindow();
    });
}

// ---- The drill-down entry of other windows
// -------------------------------------------------------------------

bool DrillDownLedger(int year, int month, const QString& acctCode, const QString& subCode, bool level2) {
    TfrmSL& w = EnsureSL();
    w.show();
    w.raise();
    w.activateWindow();
    // Year and month are chosen before the double click below, because the load takes them from
    // these lists. The month list counts from 0, so March, month 3, is index 2.
    w.ListBox11->selectYear(year);
    w.ListBox12->selectIndex(month - 1);
    // On success this also moves the cursor of Accts to the account, and that row is then selected
    // in the grid for the load.
    if (!w.Accts.locate(QStringLiteral("AcctCode"), acctCode.trimmed())) {
        w.showPage(w.tsGrid);
        ui::prompts().error(&w, QStringLiteral("Account Code not found."));
        return false;
    }
    ui::selectRow(w.DBGrid1, w.Accts.currentRow());
    w.DBGrid1DblClick();
    // Without a subsidiary code the general ledger is the goal, and reaching it counts as success.
    if (subCode.trimmed().isEmpty()) return true;
    w.PageControl2->setCurrentWidget(w.TabSheet2);
    // An unknown subsidiary returns false without a message and leaves the subsidiary list in
    // view.
    if (!w.Subs.locate(QStringLiteral("SubAcctCode"), subCode.trimmed())) return false;
    const int row = w.Subs.currentRow();
    // The column decides what the double click opens: 5 asks for the level-2 ledger, 1 for the
    // subsidiary ledger. If the subsidiary has no level-2 accounts, 5 opens the subsidiary ledger
    // too.
    w.DBGrid2->setCurrentIndex(w.DBGrid2->model()->index(row, level2 ? 5 : 1));
    w.DBGrid2DblClick();
    return true;
}

} // namespace vantor::ledgers
