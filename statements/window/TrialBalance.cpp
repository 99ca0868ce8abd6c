/*
 * Runs the trial balance window: it takes a period, fund and scope from the selection page, has
 * the balances computed into one memory table, and lets the result and summary pages work from
 * that table. A selection is read once and passed on by value, and two stored copies track it: one
 * for the rows on display, one for the last successful fill. Printing, drill-down, recomputing and
 * overrides use these copies instead of the live controls, so later clicks on the selection page
 * do not change which period the rows stand for. Posting, locking and override commands ask for
 * the lock password first and turn their expected errors into message boxes. Year, month, unit and
 * scope are kept in the program's ini file between showings.
 */
#include "statements/window/TrialBalance.h"

#include "admin/window/EditPassword.h"
#include "core/Clock.h"
#include "core/Deployment.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "core/window/Lookup.h"
#include "jev/JEVSave.h"
#include "ledgers/window/SL.h"
#include "masters/ChartSearch.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/ConsolidatedTB.h"
#include "statements/PeriodLock.h"
#include "statements/RRRWorkbook.h"
#include "statements/TrialBalanceCompute.h"
#include "statements/TrialBalanceOverride.h"
#include "statements/TrialBalancePosting.h"
#include "statements/TrialBalanceSearch.h"
#include "statements/TrialBalanceSummary.h"
#include "statements/TrialBalanceTable.h"
#include "statements/TrialBalanceWorkbook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

namespace vantor {

using statements::TrialBalanceScope;

namespace {

// The ini section shared by FormShow, FormClose, pageShown and writeSetting; a different name in
// one of them would lose the remembered choices.
const QString kSave = QStringLiteral("Save");
const QString kAcctCode = QStringLiteral("AcctCode");

} // namespace

// Clears the global pointer only when it names this instance, so destroying a second window does
// not cut off the one still in use.
TfrmTrialBalance::~TfrmTrialBalance() {
    if (frmTrialBalance == this) frmTrialBalance = nullptr;
}

// Spontaneous show events come from the window system, for example on restoring a minimised
// window. Running FormShow for those would put the lists and the date back to their stored values
// while the user is working.
void TfrmTrialBalance::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmTrialBalance::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmTrialBalance::writeSetting(const QString& key, const QString& value) {
    WriteProgramSetting(this, kSave, key, value);
}

// ---- Show and close
// ------------------------------------------------------------------------------------------

void TfrmTrialBalance::FormShow() {
    ini::IniFile ini = ini::IniFile::program();
    ListBox11->loadStartYear();
    // The ini holds list positions, not a year or month value, so the year list has to be loaded
    // before its position can be selected.
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("TBYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("TBMM"), 0));
    dAsOf->setDate(Today());
    // Must run before markScope: it decides whether the scope radios are hidden, which the last
    // line of this method tests.
    showFund();

    // The unit list as far as it was read stays when reading fails; the error shows once.
    cbEconUnit->clear();
    RunInTransaction(this, IBTransaction1, [&] {
        statements::ReadEnterpriseUnitNames(IBTransaction1,
                                            [this](const QString& name) { cbEconUnit->addItem(name); });
    });
    // showFund shows the unit list for the General Fund. It is hidden again here, and markScope
    // brings it back only when the stored scope is Enterprise.
    cbEconUnit->hide();
    // The index is restored after the names are added, because clearing the list dropped the
    // earlier choice and an empty list has nothing to select.
    cbEconUnit->setCurrentIndex(ini.readInteger(kSave, QStringLiteral("EconUnit"), 0));
    markScope(statements::ScopeFromSetting(ini.readString(kSave, QStringLiteral("ENTERPRISE"))));
    // The unit list belongs to the General Fund's "Enterprise": another fund shows neither.
    if (rbEnterprise->isHidden()) cbEconUnit->hide();
}

// Saves the two list positions that FormShow reads back. An ini error is shown and swallowed here,
// so closeEvent still goes on to the base class.
void TfrmTrialBalance::FormClose() {
    try {
        ini::IniFile ini = ini::IniFile::program();
        ini.writeInteger(kSave, QStringLiteral("TBYear"), ListBox11->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("TBMM"), ListBox12->selectedIndex());
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmTrialBalance::ToolButton1Click() {
    close();
}

// ---- Pages
// ---------------------------------------------------------------------------------------------------

void TfrmTrialBalance::pageShown(QWidget* page) {
    // Back is off on the selection page and turned on when that page is left. Print is turned on
    // by the result page and stays on when moving to the summary, since that page changes neither
    // button.
    if (page == tsSelect) {
        ToolButton2->setEnabled(false);
        ToolButton3->setEnabled(false);
    } else if (previousPage_ == tsSelect) {
        ToolButton2->setEnabled(true);
    }
    if (page == tsTB) {
        ToolButton3->setEnabled(true);
        const ini::IniFile ini = ini::IniFile::program();
        // Read again at each arrival on the result page, so a tick changed by hand lasts only
        // until the next arrival. A missing setting counts as "N", unticked.
        CheckBox6->setChecked(ini.readString(kSave, QStringLiteral("TBAuto"), QStringLiteral("N")) ==
                              QLatin1String("Y"));
    }
    if (page == tsSummary) tsSummaryShow();
    // Has to stay last: the test above needs the page being left, not the one being shown.
    previousPage_ = page;
}

// Goes back one step: the summary returns to the result page, any other page to the selection.
void TfrmTrialBalance::ToolButton2Click() {
    PageControl1->setCurrentWidget(PageControl1->currentWidget() == tsSummary ? tsTB : tsSelect);
}

void TfrmTrialBalance::Button2Click() {
    PageControl1->setCurrentWidget(tsSummary);
}

// ---- Fund and scope
// ------------------------------------------------------------------------------------------

void TfrmTrialBalance::setFundCaption(const QString& caption) {
    Label28->setText(caption);
    StatusPanel0->setText(caption);
}

// The caption and scope controls of the current fund, as a showing sets them.
void TfrmTrialBalance::showFund() {
    for (QWidget* w : std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise, cbEconUnit})
        w->hide();
    // The first three characters choose the fund and the rest is the trust's own part: "30012"
    // gives "300" here and "12" in useFund. A prefix outside the four below leaves the earlier
    // caption standing with the scope controls hidden.
    const QString code = CurrentFundCode.left(3);
    if (code == QLatin1String("100")) {
        setFundCaption(QStringLiteral("GENERAL FUND"));
        for (QWidget* w : std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise, cbEconUnit})
            w->show();
    } else if (code == QLatin1String("300")) {
        setFundCaption(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    } else if (code == QLatin1String("200")) {
        setFundCaption(QStringLiteral("SPECIAL EDUCATION FUND"));
    } else if (code == QLatin1String("400")) {
        setFundCaption(QStringLiteral("SPECIAL HEALTH FUND"));
    }
}

// After a fund button made a fund current: its caption and the controls of its scope.
void TfrmTrialBalance::useFund(bool general, bool trust) {
    // Reads the shared fund code and name, so it may run only after the fund call has set them.
    // Hiding the radios does not unmark them, so coming back to the General Fund finds the former
    // scope, and the unit list reappears if that was Enterprise.
    setFundCaption(trust ? QStringLiteral("TRUST FUND - ") + CurrentFundName : CurrentFundName);
    for (QWidget* w : std::initializer_list<QWidget*>{rbConsolidated, rbProper, rbEnterprise})
        w->setVisible(general);
    cbEconUnit->setVisible(general && rbEnterprise->isChecked());
    Label44->setVisible(trust);
    if (trust) Label44->setText(CurrentFundCode.mid(3));
}

// This and the four handlers below refresh the page only when the fund call answers true;
// otherwise caption and controls stay as they were.
void TfrmTrialBalance::Button11Click() {
    if (UseFundButton(this, kGeneralFund)) useFund(true, false);
}

void TfrmTrialBalance::Button33Click() {
    if (UseFundButton(this, kSpecialEducationFund)) useFund(false, false);
}

void TfrmTrialBalance::Button34Click() {
    if (ChooseTrustFund(this)) useFund(false, true);
}

void TfrmTrialBalance::Button8Click() {
    if (UseFundButton(this, kSpecialHealthFund)) useFund(false, false);
}

void TfrmTrialBalance::Button1Click() {
    if (UseFundButton(this, kProvidentFund)) useFund(false, false);
}

// Marks the radio of a stored scope and runs its click handler, as a user's click would.
void TfrmTrialBalance::markScope(TrialBalanceScope scope) {
    // In Qt, setChecked emits toggled but not clicked, so each case calls the click handler
    // itself. That handler also writes the scope back to the ini. None changes no radio, leaving
    // whatever was marked.
    switch (scope) {
    case TrialBalanceScope::Consolidated:
        rbConsolidated->setChecked(true);
        rbConsolidatedClick();
        break;
    case TrialBalanceScope::Proper:
        rbProper->setChecked(true);
        rbProperClick();
        break;
    case TrialBalanceScope::Enterprise:
        rbEnterprise->setChecked(true);
        rbEnterpriseClick();
        break;
    case TrialBalanceScope::AllFunds:
        rbAllFunds->setChecked(true);
        rbAllFundsClick();
        break;
    case TrialBalanceScope::None:
        break;
    }
}

void TfrmTrialBalance::rbConsolidatedClick() {
    cbEconUnit->hide();
    writeSetting(QStringLiteral("ENTERPRISE"), statements::ScopeSetting(TrialBalanceScope::Consolidated));
}

void TfrmTrialBalance::rbProperClick() {
    cbEconUnit->hide();
    writeSetting(QStringLiteral("ENTERPRISE"), statements::ScopeSetting(TrialBalanceScope::Proper));
}

// Shows the unit list without looking at the fund, which is why FormShow hides it again afterwards
// when the radio itself is hidden.
void TfrmTrialBalance::rbEnterpriseClick() {
    cbEconUnit->show();
    writeSetting(QStringLiteral("ENTERPRISE"), statements::ScopeSetting(TrialBalanceScope::Enterprise));
}

// "Consolidated ALL FUNDS" remembers itself, so the next showing marks it again rather than "Enterprise".
void TfrmTrialBalance::rbAllFundsClick() {
    cbEconUnit->hide();
    writeSetting(QStringLiteral("ENTERPRISE"), statements::ScopeSetting(TrialBalanceScope::AllFunds));
}

// Stores the position, not the unit's name; FormShow applies it to the list in the order the names
// are read.
void TfrmTrialBalance::cbEconUnitSelect() {
    writeSetting(QStringLiteral("EconUnit"), QString::number(cbEconUnit->currentIndex()));
}

// ---- Open Trial Balance
// --------------------------------------------------------------------------------------

statements::TrialBalanceSelection TfrmTrialBalance::CurrentSelection() const {
    // A year of 0 means that none is selected, and callers test both year and month for 0 before
    // using the result. With no radio marked, Scope keeps its default, and with "As of" unticked
    // so does AsOf. Marks are read even from radios that useFund has hidden.
    statements::TrialBalanceSelection s;
    s.Year = ListBox11->selectedYear().value_or(0);
    s.Month = ListBox12->selectedMonth();
    s.FundCode = CurrentFundCode.trimmed();
    if (rbConsolidated->isChecked()) s.Scope = TrialBalanceScope::Consolidated;
    if (rbProper->isChecked()) s.Scope = TrialBalanceScope::Proper;
    if (rbEnterprise->isChecked()) s.Scope = TrialBalanceScope::Enterprise;
    if (rbAllFunds->isChecked()) s.Scope = TrialBalanceScope::AllFunds;
    s.EconUnitName = cbEconUnit->currentText();
    if (cbAsOf->isChecked()) s.AsOf = dAsOf->date();
    s.PostClosing = CheckBox3->isChecked();
    return s;
}

void TfrmTrialBalance::Button3Click() {
    const statements::TrialBalanceSelection s = CurrentSelection();
    if (s.Year == 0 || s.Month == 0) {
        ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return;
    }
    CurrentFundCode = CurrentFundCode.trimmed();
    // The page changes before the computation so that ComputeTrialBalance can send the user back
    // to the selection page when the input is refused.
    PageControl1->setCurrentWidget(tsTB);
    // Set ahead of the computation for the benefit of a replaced Computation that does not touch
    // it. ComputeTrialBalance overwrites it: with the same selection on success, with computed_ on
    // failure.
    shown_ = s;
    if (!Computation) return;
    try {
        Computation(*this, s);
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

// The two totals as "%12.2n"; with colour both red while they differ, else black.
void TfrmTrialBalance::showTotals(const statements::TrialBalanceResult& r, bool colour) {
    Label27->setText(report::printfAmount(QStringLiteral("%12.2n"), r.DebitTotal));
    Label26->setText(report::printfAmount(QStringLiteral("%12.2n"), r.CreditTotal));
    for (QLabel* total : {Label27, Label26}) {
        QPalette palette = total->palette();
        // Black is set explicitly because the labels keep their palette: a red left by an earlier
        // unbalanced result would otherwise stay on a balanced one.
        palette.setColor(QPalette::WindowText, colour && !r.balanced() ? QColor(Qt::red) : QColor(Qt::black));
        total->setPalette(palette);
    }
}

// The result is computed in full before the table is filled, so an error thrown by the computation
// leaves the earlier rows, caption and totals in place. Refused input returns to the selection
// page, while other failures stay on the result page.
bool TfrmTrialBalance::ComputeTrialBalance(const statements::TrialBalanceSelection& s, bool leaveOutClosing) {
    QString failure;
    try {
        const statements::TrialBalanceResult r =
            statements::TrialBalanceCompute(IBTransaction1.database(), s).run(leaveOutClosing);
        statements::FillTrialBalance(TrialBalance, r);
        ScopeEconUnit = r.ScopeEconUnit;
        // The English locale is fixed so that the caption reads "March, 2024" whatever the system
        // language is.
        Label25->setText(QLocale(QLocale::English).monthName(s.Month) + QStringLiteral(", ") +
                         QString::number(s.Year));
        showTotals(r, true);
        if (!TrialBalance.isEmpty()) ui::selectRow(DBGrid7, 0);
        shown_ = computed_ = s;
        return true;
    } catch (const statements::TrialBalanceInputError& e) {
        // Button3Click has already put the new selection in shown_, but the table still holds the
        // old rows. If March was computed and April is refused, this returns shown_ to March, so
        // Print and drill-down keep matching the rows. Before any success, Year goes back to 0.
        shown_ = computed_;
        ui::prompts().error(this, e.message());
        PageControl1->setCurrentWidget(tsSelect); // nothing was computed: back to the choices
        return false;
    } catch (const db::DbError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    shown_ = computed_;
    ui::prompts().error(this, failure);
    return false;
}

// Recomputes the period of the rows, not the one now marked on the selection page, and does
// nothing before the first success. The argument is a reference to computed_ itself, so
// ComputeTrialBalance must not change that member until it has finished reading the selection.
void TfrmTrialBalance::rbPreClick() {
    if (computed_.Year != 0) ComputeTrialBalance(computed_, true);
}

void TfrmTrialBalance::rbPostClick() {
    if (computed_.Year != 0) ComputeTrialBalance(computed_, false);
}

// ---- Stored balances (hidden)
// -------------------------------------------------------------------------------------

bool TfrmTrialBalance::runPosting(const std::function<void(const statements::TrialBalanceSelection&)>& command) {
    // The selection is taken and checked before the password is asked, and the command receives
    // that same copy. True means that the command ran to its end, which the callers rely on for
    // their success message.
    const statements::TrialBalanceSelection s = CurrentSelection();
    if (s.Year == 0 || s.Month == 0) {
        ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return false;
    }
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return false;
    try {
        command(s);
        return true;
    } catch (const statements::TrialBalanceInputError& e) {
        ui::prompts().information(this, e.message());
    } catch (const statements::PostingConflict& e) {
        ui::prompts().error(this, e.message());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
    return false;
}

// Posting goes by fund, year and month alone; the marked scope and unit are not passed on.
void TfrmTrialBalance::BitBtn15Click() {
    if (runPosting([this](const statements::TrialBalanceSelection& s) {
            statements::TrialBalancePosting(IBTransaction1.database()).post(s.FundCode, s.Year, s.Month);
        }))
        ui::prompts().information(this, QStringLiteral("Balances Updated."));
}

void TfrmTrialBalance::Button29Click() {
    if (runPosting([this](const statements::TrialBalanceSelection& s) {
            statements::TrialBalancePosting(IBTransaction1.database()).closeAndForward(s.FundCode, s.Year, s.Month);
        }))
        ui::prompts().information(this, QStringLiteral("Balance Forwarded."));
}

// Shows stored balances instead of computing them. Loading comes before the page switch and the
// fill, so a failed load leaves the window as it was. Setting both selections makes drill-down,
// Print and the override commands treat these rows like computed ones. The totals stay black even
// when they differ.
void TfrmTrialBalance::BitBtn5Click() {
    runPosting([this](const statements::TrialBalanceSelection& s) {
        const statements::TrialBalanceResult r =
            statements::TrialBalancePosting(IBTransaction1.database())
                .loadFromSummary(s.FundCode, s.Scope, s.EconUnitName, s.Year, s.Month);
        PageControl1->setCurrentWidget(tsTB);
        statements::FillTrialBalance(TrialBalance, r);
        ScopeEconUnit = r.ScopeEconUnit;
        Label25->setText(QLocale(QLocale::English).monthName(s.Month) + QStringLiteral(", ") +
                         QString::number(s.Year));
        showTotals(r, false);
        shown_ = computed_ = s;
    });
}

// ---- Lock
// ----------------------------------------------------------------------------------------------------

void TfrmTrialBalance::Button5Click() {
    const statements::TrialBalanceSelection s = CurrentSelection();
    // Checked ahead of the password, so the user is not asked for it when the selection cannot be
    // locked anyway.
    if (const QString problem = statements::PeriodLockProblem(s); !problem.isEmpty()) {
        ui::prompts().error(this, problem);
        return;
    }
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    try {
        const statements::PeriodLock lock = statements::LockPeriod(IBTransaction1.database(), s);
        // Taken from the returned lock, so a refused or failed lock leaves the earlier date in
        // force.
        EditLockDate = lock.LockDate;
    } catch (const statements::TrialBalanceInputError& e) {
        ui::prompts().error(this, e.message());
        return;
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    ui::prompts().information(this, QStringLiteral("OK."));
}

// ---- Workbooks
// -----------------------------------------------------------------------------------------------

void TfrmTrialBalance::ToolButton3Click() {
    // Fund and period come from the selection behind the rows, while the check boxes are read at
    // the moment of printing. Nothing is exported before the first opening, when Year is still 0.
    if (shown_.Year == 0) return;
    statements::TrialBalanceExport e;
    e.FundCode = shown_.FundCode;
    e.Year = shown_.Year;
    e.Month = shown_.Month;
    e.PeriodEnd = shown_.periodEnd();
    e.Heading = HeadingLine1;
    e.FundCaption = Label28->text();
    e.Auto = CheckBox6->isChecked();
    e.HideZeroBalances = CheckBox2->isChecked();
    e.Depreciation = CheckBox1->isChecked();
    e.Protect = ExcelProtect;
    e.Password = deployment::sheetProtectionPassword();
    QString notice;
    statements::ExportTrialBalance(this, TrialBalance, e, &notice);
    // Written after each export, so an empty notice also clears the message of an earlier one.
    StatusPanel1->setText(notice);
}

void TfrmTrialBalance::Button15Click() {
    statements::EditTrialBalanceTemplate(this, CurrentFundCode.trimmed());
}

// Uses only year and month; the fund and scope marked on the page have no effect on this workbook.
void TfrmTrialBalance::Button7Click() {
    const statements::TrialBalanceSelection s = CurrentSelection();
    if (s.Year == 0 || s.Month == 0) {
        ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return;
    }
    statements::ExportConsolidatedTB(this, IBTransaction1.database(), s.Year, s.Month);
}

// ---- Search, copy, wheel and drill-down
// ----------------------------------------------------------------------

void TfrmTrialBalance::goToAccount(const QString& code) {
    // The grid selection follows the table's current record, which locate sets. Without a match
    // the selection stays where it was.
    if (TrialBalance.locate(kAcctCode, code)) ui::selectRow(DBGrid7, TrialBalance.currentRow());
}

void TfrmTrialBalance::lookUpAccount(const std::function<void(db::Query&)>& prepare, const QString& field) {
    if (!frmLookup) frmLookup = new TfrmLookup(IBTransaction1.database()); // the start-up makes it
    // The lookup window and its query are shared between searches, so the previous query is closed
    // before prepare sets up the next one.
    frmLookup->IBQuery1.close();
    prepare(frmLookup->IBQuery1);
    // SearchString works both ways: it goes in as the field name and, once the dialog is accepted,
    // is read back as the chosen value. Whichever field was asked for, that value is then looked
    // for in the AcctCode column.
    frmLookup->SearchString = field;
    frmLookup->ReturnField = field;
    if (ui::prompts().exec(*frmLookup) != QDialog::Accepted) return;
    const QString code = frmLookup->SearchString.trimmed();
    if (!code.isEmpty()) goToAccount(code);
}

void TfrmTrialBalance::Edit1KeyPress(QChar key) {
    if (key != QLatin1Char('\r')) return;
    const QString text = Edit1->text().trimmed();
    // Only Enter gets this far. An account code goes straight to its row, the other two kinds open
    // the lookup. For an old code, BitBtn2Click reads the box again by itself.
    switch (statements::ClassifyTrialBalanceSearch(text)) {
    case statements::TrialBalanceSearchKind::AccountCode:
        goToAccount(text);
        return;
    case statements::TrialBalanceSearchKind::OldCode:
        BitBtn2Click();
        return;
    case statements::TrialBalanceSearchKind::Name:
        // The lambda may hold text by reference because lookUpAccount calls it before returning
        // and does not keep it.
        lookUpAccount([&](db::Query& q) { statements::PreparePostingAccountLookup(q, text); },
                      QStringLiteral("ACCTCODE"));
        return;
    }
}

void TfrmTrialBalance::BitBtn2Click() {
    const QString text = Edit1->text();
    lookUpAccount([&](db::Query& q) { masters::PrepareOldCodeLookup(q, text); }, QStringLiteral("RCACODE"));
}

void TfrmTrialBalance::cOPY1Click() {
    const QString text = statements::TrialBalanceCopyText(TrialBalance);
    QGuiApplication::clipboard()->setText(text);
}

void TfrmTrialBalance::GridWheel(int delta) {
    // Turning the wheel away from the user gives a positive delta and moves up: 120 gives -1 row,
    // -240 gives +2. Integer division turns anything short of a full notch, such as 60, into 0 and
    // no movement.
    const int rows = -(delta / 120);
    if (rows == 0 || TrialBalance.isEmpty()) return;
    // Keeps the target inside the table: with 10 rows, row 8 plus 3 stops at 9. The empty check
    // above is needed because the upper bound would be -1, below the lower one, which std::clamp
    // does not allow.
    const int target = std::clamp(TrialBalance.currentRow() + rows, 0, TrialBalance.recordCount() - 1);
    // The table's current record and the grid's highlight are moved together, since a double click
    // opens the ledger of the table's current record.
    TrialBalance.moveTo(target);
    ui::selectRow(DBGrid7, target);
}

// Labels and frames have no clicked signal in Qt, so a left button release on them stands in for
// one. Returning true ends the event there.
bool TfrmTrialBalance::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label5) {
            Label5Click();
            return true;
        }
        if (watched == Panel1) {
            Panel1Click();
            return true;
        }
    }
    // Wheel events of a table view arrive at its viewport, not at the view. The grid is
    // dereferenced here, so it must exist before events reach this filter.
    if (watched == DBGrid7->viewport() && event->type() == QEvent::Wheel) {
        GridWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true; // the grid does not scroll by itself
    }
    return QWidget::eventFilter(watched, event);
}

// The ledger of the current account for the year and month the rows were computed for, so a year list
// scrolled since cannot open another year.
void TfrmTrialBalance::DBGrid7DblClick() {
    if (TrialBalance.isEmpty() || shown_.Year == 0) return;
    ledgers::DrillDownLedger(shown_.Year, shown_.Month, TrialBalance.asString(kAcctCode));
}

// Named after the period the rows were computed for, so a year list scrolled since cannot name another.
void TfrmTrialBalance::Button6Click() {
    // Year and month are always taken from the same source: both from the shown rows, or both from
    // the lists when nothing has been opened yet.
    const int year = shown_.Year != 0 ? shown_.Year : ListBox11->selectedYear().value_or(0);
    const int month = shown_.Year != 0 ? shown_.Month : ListBox12->selectedMonth();
    if (year == 0 || month == 0) {
        ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return;
    }
    statements::TrialBalanceRRR(this, TrialBalance, year, month);
}

// ---- Summary page, override and adjusting voucher
// ---------------------------------------------------------------------------

void TfrmTrialBalance::tsSummaryShow() {
    // Works from the table's rows alone, and pageShown calls it on each arrival, so the figures
    // follow the last fill.
    const statements::TrialBalanceSummary s = statements::SummarizeTrialBalance(TrialBalance);
    Label5->setText(s.AssetsText);
    Label6->setText(s.LiabilitiesText);
    Label16->setText(s.EquityText);
    Label8->setText(s.RevenueText);
    Label7->setText(s.ExpensesText);
    Label9->setText(s.DeficitText);
    Label10->setText(s.SurplusText);
    Label13->setText(s.BalanceDebitText);
    Label14->setText(s.BalanceCreditText);
}

// Every account of the trial balance, not only the assets.
void TfrmTrialBalance::Label5Click() {
    // Emptied first because the panel can be opened repeatedly, and each opening would otherwise
    // add the accounts once more.
    T.emptyTable();
    Panel1->move(192, Panel1->y());
    Panel1->raise();
    Panel1->show();
    for (int i = 0; i < TrialBalance.recordCount(); ++i) {
        const data::Record r = TrialBalance.record(i);
        // Values are matched by position, so their order must follow the columns of T: EndDebit
        // lands in Debit and EndCredit in Credit.
        T.appendRecord({r.value(QStringLiteral("AcctCode")), r.value(QStringLiteral("AcctName")),
                        r.value(QStringLiteral("EndDebit")), r.value(QStringLiteral("EndCredit"))});
    }
    T.sortBy(QStringLiteral("AcctCode"));
}

void TfrmTrialBalance::Panel1Click() {
    Panel1->hide();
}

// The three commands store the table of the last computation, for its scope and unit, behind the lock
// password.
bool TfrmTrialBalance::overrideCommand(
    const std::function<void(const statements::OverrideTarget&)>& command) {
    // The target is built from the last successful fill and its unit, so changing the lists or
    // radios afterwards cannot store these rows under another period. Problems with the target are
    // reported before the password is asked.
    const statements::OverrideTarget target{computed_, ScopeEconUnit};
    if (const QString problem = statements::OverrideTargetProblem(target); !problem.isEmpty()) {
        ui::prompts().error(this, problem);
        return false;
    }
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return false;
    try {
        command(target);
        return true;
    } catch (const statements::TrialBalanceOverrideRefused& e) {
        ui::prompts().error(this, e.message());
    } catch (const JEVWriteRefused& e) {
        ui::prompts().error(this, e.message());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    } catch (const std::exception& e) {
        // This handler must stay last: clauses are tried in order, and placed earlier it would
        // catch every error type derived from std::exception.
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
    return false;
}

void TfrmTrialBalance::SaveasOverride1Click() {
    overrideCommand([this](const statements::OverrideTarget& t) {
        statements::SaveAsOverride(IBTransaction1.database(), t, TrialBalance);
    });
}

// Only the stored override is addressed; the rows on display are not recomputed, so they stay
// until the next computation.
void TfrmTrialBalance::RemoveOverride1Click() {
    overrideCommand([this](const statements::OverrideTarget& t) {
        statements::RemoveOverride(IBTransaction1.database(), t);
    });
}

void TfrmTrialBalance::Button4Click() {
    // Filled by reference inside the command, which has ended by the time overrideCommand answers
    // true, so the status line is written only after a save that went through.
    QString number;
    if (overrideCommand([&](const statements::OverrideTarget& t) {
            number =
                statements::SaveAdjustingVoucher(IBTransaction1.database(), t, TrialBalance, CurrentUserID);
        }))
        StatusPanel1->setText(QStringLiteral("Adjusting voucher %1 saved.").arg(number));
}

} // namespace vantor
