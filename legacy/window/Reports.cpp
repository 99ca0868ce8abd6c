/*
 * Drives the report window: a year, a month and a fund are chosen, a journal page loads its grid,
 * and the recapitulation is built from the same selection. Button handlers call chosen() to check
 * the selection, load inside inTransaction(), hand the table to its grid and then call recap(),
 * which fills the one shared Recap. Since there is only one, the recapitulation page and its print
 * show whichever journal was built last. Page changes go through pageShown(), which sets the
 * toolbar and runs the page's own preparation.
 */
#include "legacy/window/Reports.h"

#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "jev/window/JEV.h"
#include "journals/RecapPrint.h"
#include "legacy/JournalPrint.h"
#include "legacy/ReportSettings.h"
#include "platform/data/TableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/ReportPrinting.h"
#include "platform/ui/YearList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace vantor {

using legacy::LegacyJournal;

namespace {
const QString kSave = QStringLiteral("Save");
} // namespace

TfrmReports::~TfrmReports() {
    if (frmReports == this) frmReports = nullptr;
}

void TfrmReports::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show asked for by the program reloads the settings; restoring a minimized window does
    // not.
    if (!event->spontaneous()) FormShow();
}

void TfrmReports::closeEvent(QCloseEvent* event) {
    // The choices are saved before the base class handles the close.
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmReports::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation, so the second
    // test keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TfrmReports::inTransaction(const std::function<void()>& work) {
    // Callers take false to mean that the work did not complete, and skip the steps that build on
    // it.
    return RunInTransaction(this, IBTransaction1, work);
}

// ---- Show, activate, close

void TfrmReports::FormShow() {
    const ini::IniFile ini = ini::IniFile::program();
    // The saved values are positions in the lists, not a year or a month number; without a saved
    // value the first entry is selected.
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("ReportYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("ReportMM"), 0));
    setHeading(true);
    // The stack signals only a change of page, so the page already in front has to be prepared by
    // hand.
    pageShown(PageControl1->currentWidget()); // the page shows with the window
    // Each heading read stays when a later one cannot be read.
    inTransaction([&] {
        // HEADING1 to HEADING5 go to positions 0 to 4; a missing setting gives an empty heading.
        for (int i = 1; i <= 5; ++i)
            ReportHeadings[i - 1] =
                legacy::ReadConfig(IBTransaction1, QStringLiteral("HEADING%1").arg(i)).value_or(QString());
    });
    // A transaction of its own, so a failure while reading the headings does not keep this setting
    // from being read.
    inTransaction([&] {
        const bool showKind =
            legacy::ReadConfig(IBTransaction1, QStringLiteral("SHOWKIND")).value_or(QString()) ==
            QLatin1String("Y");
        // These controls appear only when the setting is exactly "Y"; a missing setting hides
        // them.
        for (QWidget* w : {Button19, Button20, Button21, Button22, SpeedButton11, SpeedButton12,
                           SpeedButton13, SpeedButton14})
            w->setVisible(showKind);
    });
}

void TfrmReports::FormActivate() {
    // The current fund is shared state that can change while another window is active, so the
    // label is refreshed on return. The status bar keeps its text.
    setHeading(false);
}

void TfrmReports::FormClose() {
    try {
        ini::IniFile ini = ini::IniFile::program();
        ini.writeInteger(kSave, QStringLiteral("ReportYear"), ListBox11->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("ReportMM"), ListBox12->selectedIndex());
    } catch (const ini::IniError& e) {
        // A settings file that cannot be written is reported, but the window still closes.
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmReports::ToolButton1Click() {
    close();
}

// ---- Fund

void TfrmReports::setHeading(bool toStatusBar) {
    // The first three characters decide the heading: "30012" counts as "300" and gives the trust
    // fund text with the fund's name. Any other code returns early and leaves both texts as they
    // were.
    const QString code = CurrentFundCode.left(3);
    QString heading;
    if (code == QLatin1String("100"))
        heading = QStringLiteral("GENERAL FUND");
    else if (code == QLatin1String("300"))
        heading = QStringLiteral("TRUST FUND - ") + CurrentFundName;
    else if (code == QLatin1String("200"))
        heading = QStringLiteral("SPECIAL EDUCATIONAL FUND");
    else
        return;
    Label28->setText(heading);
    if (toStatusBar) StatusPanel0->setText(heading);
}

void TfrmReports::Button11Click() {
    // When the fund is not taken over, nothing on the window changes, so the heading keeps
    // matching the current fund.
    if (!UseFundButton(this, kGeneralFund)) return;
    // Label44 carries the trust fund's own digits, which have no meaning for this fund.
    Label44->hide();
    Label28->setText(QStringLiteral("GENERAL FUND"));
}

void TfrmReports::Button33Click() {
    if (!UseFundButton(this, kSpecialEducationFund)) return;
    Label44->hide();
    Label28->setText(QStringLiteral("SPECIAL EDUCATIONAL FUND"));
    StatusPanel0->setText(Label28->text());
}

void TfrmReports::Button34Click() {
    if (!ChooseTrustFund(this)) return;
    // The two characters after the first three: "30012" shows "12".
    Label44->setText(CurrentFundCode.mid(3, 2));
    Label44->show();
    Label28->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    StatusPanel0->setText(Label28->text());
}

journals::JournalSelection TfrmReports::Selection() const {
    journals::JournalSelection s;
    // No selected year becomes 0, the value chosen() tests for.
    s.Year = ListBox11->selectedYear().value_or(0);
    s.Month = ListBox12->selectedMonth();
    s.FundCode = CurrentFundCode.trimmed();
    // The title is taken from the label, so each change of fund has to update Label28 before a
    // report is loaded.
    s.FundTitle = Label28->text();
    s.SubsidiaryTable = SubsidiaryTable;
    return s;
}

bool TfrmReports::chosen(journals::JournalSelection& s) {
    // The selection is filled in before it is checked, so callers may use it only when this
    // returns true.
    s = Selection();
    if (s.Year == 0 || s.Month == 0) {
        ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return false;
    }
    if (!IsValidFundCode(s.FundCode)) {
        ui::prompts().error(this, QStringLiteral("Select a fund."));
        return false;
    }
    return true;
}

// ---- Pages

void TfrmReports::pageShown(QWidget* page) {
    // There is nothing to go back to from the first page.
    ToolButton2->setEnabled(page != tsGrid);
    if (page == tsGrid) ToolButton3->setEnabled(false);
    // Printing is switched on for these two pages and off for the first one. The other pages leave
    // the button as it was, and ToolButton3Click checks the page again before it prints.
    if (page == tsRecap || page == tsJournals) ToolButton3->setEnabled(true);
    if (page == tsCheckDis) tsCheckDisShow();
    if (page == tsCashReceipts) tsCashReceiptsShow();
    if (page == tsCashDis) tsCashDisShow();
    if (page == tsGeneral) tsGeneralShow();
}

void TfrmReports::ToolButton2Click() {
    // A recapitulation opened from a journal page goes back to that page; without a return page it
    // goes to the first one.
    if (PageControl1->currentWidget() == tsRecap && RecapReturnPage)
        PageControl1->setCurrentWidget(RecapReturnPage);
    else
        PageControl1->setCurrentWidget(tsGrid);
}

void TfrmReports::BitBtn10Click() {
    PageControl1->setCurrentWidget(tsCashReceipts);
}

void TfrmReports::BitBtn11Click() {
    PageControl1->setCurrentWidget(tsCheckDis);
}

void TfrmReports::BitBtn12Click() {
    PageControl1->setCurrentWidget(tsCashDis);
}

void TfrmReports::BitBtn14Click() {
    PageControl1->setCurrentWidget(tsGeneral);
}

void TfrmReports::BitBtn2Click() {
    PageControl1->setCurrentWidget(tsJournals);
}

void TfrmReports::BitBtn3Click() {
    // Shows Recap as it was last built; unlike showRecap() it builds nothing and leaves the title
    // and return page alone.
    PageControl1->setCurrentWidget(tsRecap);
}

void TfrmReports::BitBtn5Click() {
    PageControl1->setCurrentWidget(tsTrialBalance);
}

void TfrmReports::BitBtn1Click() {
    PageControl1->setCurrentWidget(tsTB20);
}

void TfrmReports::tsCheckDisShow() {
    inTransaction([&] {
        // The fallback applies when the setting is missing. If the read itself fails, the member
        // keeps its earlier value, and CKDOptions() covers an empty one.
        BankAccountCode = legacy::ReadConfig(IBTransaction1, QStringLiteral("BANKACCTCODE"))
                              .value_or(QStringLiteral("110"));
    });
    loadLastRow(edtckdlastline, QStringLiteral("CKDLASTLINE"));
}

// ---- Grids

legacy::CheckDisbursementOptions TfrmReports::CKDOptions() const {
    legacy::CheckDisbursementOptions o;
    o.Order = rbCKDOrderNum->isChecked() ? legacy::LegacyOrder::Number : legacy::LegacyOrder::Date;
    o.PerBank = cbBank->isChecked();
    // The account can still be empty if its setting is empty or was never read, so the default is
    // applied here as well.
    o.BankAccount = BankAccountCode.isEmpty() ? QStringLiteral("110") : BankAccountCode;
    o.BankSub = edtBankSubCode->text();
    o.SelectRCI = CheckBox7->isChecked();
    o.RCI = sRCI->text();
    return o;
}

legacy::CashDisbursementOptions TfrmReports::CSDOptions(QChar kind) const {
    legacy::CashDisbursementOptions o;
    o.Order = rbCSDOrderNum->isChecked() ? legacy::LegacyOrder::Number : legacy::LegacyOrder::Date;
    // The kind comes from the caller; everything else is read from the page's controls at the
    // moment of loading.
    o.Kind = kind;
    o.JevRange = CheckBox5->isChecked();
    o.From = Edit1->text();
    o.To = Edit2->text();
    o.SelectSDO = CheckBox8->isChecked();
    o.SDO = sSDO->text();
    return o;
}

legacy::LegacyRecapFilters TfrmReports::RecapFilters() const {
    legacy::LegacyRecapFilters f;
    const legacy::CheckDisbursementOptions ckd = CKDOptions();
    f.PerBank = ckd.PerBank;
    f.BankAccount = ckd.BankAccount;
    f.BankSub = ckd.BankSub;
    // The kind has no effect here, as it is not among the fields copied. Neither are the sort
    // order and the RCI choice, so the recapitulation is not told of them.
    const legacy::CashDisbursementOptions csd = CSDOptions(u'A');
    f.JevRange = csd.JevRange;
    f.From = csd.From;
    f.To = csd.To;
    f.SelectSDO = csd.SelectSDO;
    f.SDO = csd.SDO;
    return f;
}

void TfrmReports::Button1Click() {
    journals::JournalSelection s;
    if (chosen(s)) fillCashReceipts(s);
}

bool TfrmReports::fillCashReceipts(const journals::JournalSelection& s) {
    const legacy::LegacyOrder order =
        rbCOLOrderNum->isChecked() ? legacy::LegacyOrder::Number : legacy::LegacyOrder::Date;
    // Columns are defined before the load because the rows are written into them, and both calls
    // take the same COLCodes.
    legacy::DefineCashReceiptsGrid(CashReceipts, COLCodes);
    const bool ok =
        inTransaction([&] { legacy::LoadCashReceipts(IBTransaction1, s, COLCodes, order, CashReceipts); });
    // The grid is refreshed even after a failed load, so it shows what the table really holds.
    showRows(DBGrid2, CashReceipts);
    // A failed load stops here, and Recap keeps the result of the last journal built.
    return ok && recap(LegacyJournal::CashReceipts, s);
}

void TfrmReports::Button3Click() {
    journals::JournalSelection s;
    if (!chosen(s)) return;
    legacy::DefineCheckDisGrid(CheckDis, CKDCodes);
    const bool ok = inTransaction(
        [&] { legacy::LoadCheckDisbursements(IBTransaction1, s, CKDCodes, CKDOptions(), CheckDis); });
    showRows(DBGrid4, CheckDis);
    // The recapitulation reads the options again through RecapFilters(), so grid and
    // recapitulation follow the same bank choice.
    if (ok) recap(LegacyJournal::CheckDisbursement, s);
}

bool TfrmReports::LoadCashDisbursements(QChar kind) {
    journals::JournalSelection s;
    if (!chosen(s)) return false;
    // Cleared again by showRecapTotals() once the recapitulation has been built.
    StatusPanel1->setText(QStringLiteral("Loading records..."));
    legacy::DefineCashDisGrid(CashDis, CSDCodes);
    const bool ok = inTransaction(
        [&] { legacy::LoadCashDisbursements(IBTransaction1, s, CSDCodes, CSDOptions(kind), CashDis); });
    // Does not touch the grid; the caller shows the rows, as Button2Click does.
    return ok && recap(LegacyJournal::CashDisbursement, s);
}

void TfrmReports::Button2Click() {
    // The result is not needed here: a refused selection has already shown its message, and the
    // grid then repeats the rows CashDis still holds.
    LoadCashDisbursements(u'A');
    showRows(DBGrid3, CashDis);
}

void TfrmReports::Button4Click() {
    journals::JournalSelection s;
    if (chosen(s)) fillGeneralJournal(s);
}

bool TfrmReports::fillGeneralJournal(const journals::JournalSelection& s) {
    const bool ok = inTransaction([&] {
        // The style is read in the same transaction as the rows, so a failure in either one counts
        // as a failed load.
        const QString style =
            legacy::ReadConfig(IBTransaction1, QStringLiteral("GJSTYLE")).value_or(QString());
        legacy::LoadGeneralJournal(IBTransaction1, s, style, WrapGeneralParticulars, General);
    });
    showRows(DBGrid5, General);
    return ok && recap(LegacyJournal::General, s);
}

void TfrmReports::drillDown(QTableView* grid) {
    auto* model = qobject_cast<data::TableModel*>(grid->model());
    const int row = ui::currentRow(grid);
    // Covers a grid that has no table model yet, no current row, and a row beyond the end of the
    // table.
    if (!model || row < 0 || row >= model->table()->recordCount()) return;
    const QString number = model->table()->record(row).asString(QStringLiteral("JEVNum")).trimmed();
    if (number.isEmpty()) return; // a voucher's continuation row
    DrillDownJEV(number);
}

void TfrmReports::DBGrid2DblClick() {
    drillDown(DBGrid2);
}

void TfrmReports::DBGrid3DblClick() {
    drillDown(DBGrid3);
}

void TfrmReports::DBGrid4DblClick() {
    drillDown(DBGrid4);
}

void TfrmReports::DBGrid5DblClick() {
    drillDown(DBGrid5);
}

// ---- Recapitulation

bool TfrmReports::recap(LegacyJournal journal, const journals::JournalSelection& s) {
    // Replaces the shared Recap whichever journal asks for it, with filters taken from the
    // controls as they stand now.
    const bool ok =
        inTransaction([&] { legacy::BuildLegacyRecap(IBTransaction1, s, journal, RecapFilters(), Recap); });
    // Runs after a failure too, so the labels match what Recap then holds and the loading text
    // goes away.
    showRecapTotals();
    return ok;
}

void TfrmReports::showRecapTotals() {
    Label33->setText(Recap.TotalDebitText());
    Label34->setText(Recap.TotalCreditText());
    StatusPanel1->clear();
}

void TfrmReports::showRecap(LegacyJournal journal, QWidget* returnPage) {
    journals::JournalSelection s;
    // The recapitulation is built anew from the current selection, so the journal's grid need not
    // have been loaded. On a refusal or a failure the page, its title and its return page all
    // stay.
    if (!chosen(s) || !recap(journal, s)) return;
    // This text is also the title of the printed recapitulation, so it must be set together with
    // Recap.
    Label35->setText(legacy::LegacyRecapTitle(journal));
    RecapReturnPage = returnPage;
    PageControl1->setCurrentWidget(tsRecap);
}

void TfrmReports::Button26Click() {
    showRecap(LegacyJournal::CashReceipts, tsCashReceipts);
}

void TfrmReports::Button25Click() {
    showRecap(LegacyJournal::CheckDisbursement, tsCheckDis);
}

void TfrmReports::Button24Click() {
    showRecap(LegacyJournal::CashDisbursement, tsCashDis);
}

void TfrmReports::Button28Click() {
    showRecap(LegacyJournal::General, tsGeneral);
}

// ---- Journal lines and prints

void TfrmReports::BitBtn13Click() {
    // Stays empty when none of the four buttons is checked, and is passed on like that.
    QString type;
    if (RadioButton3->isChecked()) type = QStringLiteral("COL");
    if (RadioButton4->isChecked()) type = QStringLiteral("CKD");
    if (RadioButton5->isChecked()) type = QStringLiteral("CSD");
    if (RadioButton6->isChecked()) type = QStringLiteral("OTH");
    // The listing goes by its own two dates and not by the year, month and fund chosen for the
    // other journals.
    inTransaction(
        [&] { legacy::LoadJournalListing(IBTransaction1, dpJFrom->date(), dpJTo->date(), type, Journal); });
}

void TfrmReports::ToolButton3Click() {
    // On the other pages a click does nothing.
    if (PageControl1->currentWidget() == tsRecap) PrintRecap();
    if (PageControl1->currentWidget() == tsJournals) PrintJournal();
}

report::PageModel TfrmReports::JournalPrintPages() {
    // Only the heading uses the type checked now; the rows are those of the last load.
    QString type;
    if (RadioButton3->isChecked()) type = QStringLiteral("COL");
    if (RadioButton4->isChecked()) type = QStringLiteral("CKD");
    if (RadioButton5->isChecked()) type = QStringLiteral("CSD");
    if (RadioButton6->isChecked()) type = QStringLiteral("OTH");
    return legacy::LayoutJournalListing(Journal, {HeadingLine1, legacy::JournalListingName(type)});
}

void TfrmReports::PrintJournal() {
    // The pages are laid out apart from the preview, so they can be built without opening it.
    const report::PageModel pages = JournalPrintPages();
    report::previewReport(pages, QStringLiteral("Journal"), this);
}

report::PageModel TfrmReports::RecapPrintPages() {
    // Prepares the print rows inside Recap, so it has to come before LayoutRecap.
    journals::FillRecapPrt(Recap);
    // The office line keeps its last text when the setting cannot be read.
    inTransaction([&] {
        officeName_ = legacy::ReadConfig(IBTransaction1, QStringLiteral("OFFICENAME")).value_or(QString());
    });
    const journals::JournalSelection s = Selection();
    // Gives text such as "March 2005", or nothing when no month is selected; printing does not go
    // through chosen().
    const QString period =
        s.Month > 0 ? ui::MonthList::monthName(s.Month) + QLatin1Char(' ') + QString::number(s.Year)
                    : QString();
    return journals::LayoutRecap(Recap, {HeadingLine1, officeName_, Label35->text(), period});
}

void TfrmReports::PrintRecap() {
    const report::PageModel pages = RecapPrintPages();
    report::previewReport(pages, Label35->text(), this);
}

} // namespace vantor
