/*
 * Drives the schedules window from the choice of fund and period to the built schedule and what is
 * done with it. The fund comes from the program-wide CurrentFundCode and CurrentFundName, the
 * period and unit from the selection page, and runBuild packs them into a request for a builder.
 * The result fills Acct and sets the title and the two schedule dates, which drill-down, print and
 * export then read instead of the lists. FormShow restores the saved choices, and the page change
 * that ends a build refreshes the fund line and enables the toolbar.
 */
#include "statements/window/Schedules2.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "ledgers/window/SL.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/ReportPrinting.h"
#include "platform/ui/YearList.h"
#include "statements/SchedulePrint.h"
#include "statements/ScheduleWorkbooks.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace vantor {

using statements::ScheduleKind;

namespace {

// Ini section shared by the reads in FormShow and the three writers under Settings. A key renamed
// in one place has to be renamed in the other, or the choice is no longer restored.
const QString kSave = QStringLiteral("Save");

} // namespace

TfrmSchedules2::~TfrmSchedules2() {
    // The global is cleared only when it points at this object, so destroying a second instance
    // leaves the registered one reachable.
    if (frmSchedules2 == this) frmSchedules2 = nullptr;
}

void TfrmSchedules2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Reloading then would put the saved choices over what the user has on screen.
    if (!event->spontaneous()) FormShow();
}

// ---- Show
// ----------------------------------------------------------------------------------------------------

QString TfrmSchedules2::fundCaption() const {
    // The first three characters give the fund group and anything after them the single trust
    // fund: a code 30012 gives 300 and is captioned with the trust fund's name. An unlisted group
    // falls through to the plain fund name.
    const QString code = CurrentFundCode.trimmed().left(3);
    if (code == QLatin1String("100")) return QStringLiteral("GENERAL FUND");
    if (code == QLatin1String("200")) return QStringLiteral("SPECIAL EDUCATION FUND");
    if (code == QLatin1String("300")) return QStringLiteral("TRUST FUND - ") + CurrentFundName;
    if (code == QLatin1String("400")) return QStringLiteral("SPECIAL HEALTH FUND");
    return CurrentFundName;
}

void TfrmSchedules2::FormShow() {
    setFundCaption(fundCaption());
    cbEconUnit->setVisible(CurrentFundCode.trimmed().left(3) == QLatin1String("100"));

    // The list as far as it was read stays when reading fails, and the saved choices are then not restored.
    QStringList units{statements::kConsolidatedUnit, QStringLiteral("PROPER")};
    const bool read = RunInTransaction(this, IBTransaction1, [&] {
        db::Query q(IBTransaction1.database(), IBTransaction1);
        // The enterprises: every unit after the consolidated "00", the proper "01" and the heading "02".
        q.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS WHERE CODE > '02' ORDER BY CODE"));
        // The builders receive the unit as this text, trimmed and in upper case, and not as its
        // CODE.
        for (q.open(); !q.eof(); q.next())
            units << q.field(0).asString().trimmed().toUpper();
        q.close();
    });
    // The names are gathered in a local list, so this return leaves the combo box with the items
    // it had and the year list not reloaded.
    if (!read) return;
    // FormShow runs at every non-spontaneous show, so the old items have to go first or the units
    // would be listed twice.
    cbEconUnit->clear();
    cbEconUnit->addItems(units);

    const ini::IniFile ini = ini::IniFile::program();
    // The years are loaded before a row is selected, because the setting holds a position in the
    // list and not a year. Without a saved value the first row is taken.
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("Sched2YY"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("Sched2MM"), 0));
    // Position 0 is the consolidated unit, 1 is PROPER and 2 the first enterprise by code.
    cbEconUnit->setCurrentIndex(ini.readInteger(kSave, QStringLiteral("Schedule2EconUnit"), 0));
}

void TfrmSchedules2::ToolButton1Click() {
    close();
}

// ---- Fund
// ----------------------------------------------------------------------------------------------------

void TfrmSchedules2::setFundCaption(const QString& caption) {
    // Label28 is more than display: pageShown builds the schedule's fund line from it and the
    // export takes it as the fund caption.
    Label28->setText(caption);
    StatusPanel0->setText(caption);
}

// Runs after the fund button has succeeded, since it reads the newly chosen CurrentFundCode and
// CurrentFundName. Both flags false means a fund with neither units nor a trust code. For a trust
// fund Label44 shows what follows the group, so 30012 shows 12.
void TfrmSchedules2::useFund(bool general, bool trust) {
    setFundCaption(trust ? QStringLiteral("TRUST FUND - ") + CurrentFundName : CurrentFundName);
    cbEconUnit->setVisible(general);
    Label44->setVisible(trust);
    if (trust) Label44->setText(CurrentFundCode.mid(3));
}

void TfrmSchedules2::Button11Click() {
    if (UseFundButton(this, kGeneralFund)) useFund(true, false);
}

void TfrmSchedules2::Button33Click() {
    if (UseFundButton(this, kSpecialEducationFund)) useFund(false, false);
}

void TfrmSchedules2::Button34Click() {
    if (ChooseTrustFund(this)) useFund(false, true);
}

void TfrmSchedules2::Button4Click() {
    if (UseFundButton(this, kSpecialHealthFund)) useFund(false, false);
}

// ---- Settings
// ------------------------------------------------------------------------------------------------

void TfrmSchedules2::ListBox11Click() {
    WriteProgramSetting(this, kSave, QStringLiteral("Sched2YY"), QString::number(ListBox11->selectedIndex()));
}

void TfrmSchedules2::ListBox12Click() {
    WriteProgramSetting(this, kSave, QStringLiteral("Sched2MM"), QString::number(ListBox12->selectedIndex()));
}

void TfrmSchedules2::cbEconUnitCloseUp() {
    WriteProgramSetting(this, kSave, QStringLiteral("Schedule2EconUnit"),
                        QString::number(cbEconUnit->currentIndex()));
}

// ---- Pages
// ---------------------------------------------------------------------------------------------------

void TfrmSchedules2::pageShown(QWidget* page) {
    // Back, Print and Export work on a shown schedule, so they are disabled on the other pages.
    // The fund line is composed each time the schedule page comes up; with fund 100, caption
    // GENERAL FUND and unit PROPER it reads "GENERAL FUND - PROPER".
    const bool schedule = page == tsReport || page == tsSubs;
    for (QToolButton* b : {ToolButton2, ToolButton4, ToolButton5})
        b->setEnabled(schedule);
    if (page == tsReport) {
        Label1->setText(CurrentFundCode == QLatin1String("100")
                            ? Label28->text() + QStringLiteral(" - ") + cbEconUnit->currentText()
                            : Label28->text());
    }
}

void TfrmSchedules2::ToolButton4Click() {
    // Goes back one step: from the second grid to the schedule, from there to the selection page.
    PageControl1->setCurrentWidget(PageControl1->currentWidget() == tsSubs ? tsReport : tsMain);
}

// ---- Builds
// --------------------------------------------------------------------------------------------------

// A build that fails shows its message once and leaves the last schedule as it was.
void TfrmSchedules2::runBuild(ScheduleKind kind) {
    statements::ScheduleRequest request;
    request.FundCode = CurrentFundCode.trimmed();
    request.Year = ListBox11->selectedYear().value_or(0);
    request.Month = ListBox12->selectedMonth();
    request.UnitName = cbEconUnit->currentText();
    // A missing year arrives as 0 and a missing month as a number below 1. The return comes before
    // the wait cursor is set, so nothing has to be undone.
    if (request.Year == 0 || request.Month < 1) {
        ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return;
    }
    QString failure;
    // Qt stacks override cursors, so this call needs exactly one matching restore. The handlers
    // below therefore only note the message, and the prompt waits until the normal cursor is back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Database& db = IBTransaction1.database();
        // The builder's result goes into a local first. If it throws, Acct, the title and the
        // dates still describe the previous schedule together.
        statements::Schedule s;
        switch (kind) {
        case ScheduleKind::Receivables:
            s = statements::BuildReceivablesSchedule(db, request);
            break;
        case ScheduleKind::Payables:
            s = statements::BuildPayablesSchedule(db, request);
            break;
        case ScheduleKind::Subsidiary:
            s = statements::BuildSubsidiarySchedules(db, request);
            break;
        case ScheduleKind::Consolidated:
            s = statements::BuildConsolidatedSchedules(db, request);
            break;
        }
        statements::FillScheduleTable(Acct, s);
        lblTitle->setText(s.Title);
        ScheduleYearStart = s.YearStart;
        ScheduleAsOfDate = s.AsOf;
    } catch (const db::DbError& e) {
        // Handlers are tried in order, so the types with their own message() stand ahead of
        // std::exception.
        failure = e.message();
    } catch (const InvalidTableName& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) ui::prompts().error(this, failure);
    PageControl1->setCurrentWidget(tsReport);
    // Puts the grid's selection on the table's current record; an empty schedule has no row to
    // select.
    if (!Acct.isEmpty()) ui::selectRow(DBGrid2, Acct.currentRow());
}

void TfrmSchedules2::Button2Click() {
    runBuild(ScheduleKind::Receivables);
}

void TfrmSchedules2::Button1Click() {
    runBuild(ScheduleKind::Payables);
}

// The breakdown by economic unit is the General Fund's; another fund keeps its openings under "00" alone, so
// the unit list it hides cannot turn its schedules into one.
void TfrmSchedules2::Button3Click() {
    // Fund 100 with the consolidated unit builds Consolidated, and with PROPER it builds
    // Subsidiary. Fund 200 builds Subsidiary even while the hidden list still stands on the
    // consolidated unit.
    const bool general = CurrentFundCode.trimmed().left(3) == QLatin1String("100");
    runBuild(general && cbEconUnit->currentText() == statements::kConsolidatedUnit
                 ? ScheduleKind::Consolidated
                 : ScheduleKind::Subsidiary);
}

// ---- Drill-down
// ----------------------------------------------------------------------------------------------

// The ledger opens for the period the schedule was built for, whatever the lists show since.
void TfrmSchedules2::DBGrid2DblClick(int column) {
    // The date stays invalid until a first build succeeds, so there is no period to open a ledger
    // for before that.
    if (Acct.isEmpty() || !ScheduleAsOfDate.isValid()) return;
    if (column == 0) {
        const QString sub = Acct.asString(QStringLiteral("SubCode")).trimmed();
        // A row with both a Code and a SubCode stands for a unit, so its SubCode is not passed on
        // as a subsidiary. A row with an empty Code and SubCode 0001 passes 0001. The account
        // comes from BreakCode, as Code may be empty.
        const bool unitRow = !Acct.asString(QStringLiteral("Code")).trimmed().isEmpty() && !sub.isEmpty();
        ledgers::DrillDownLedger(ScheduleAsOfDate.year(), ScheduleAsOfDate.month(),
                                 Acct.asString(QStringLiteral("BreakCode")).trimmed(),
                                 unitRow ? QString() : sub);
    } else if (column == 1) {
        PageControl1->setCurrentWidget(tsSubs);
    }
}

// ---- Print and export
// ----------------------------------------------------------------------------------------

void TfrmSchedules2::ToolButton5Click() {
    // Qt does not support exceptions leaving a slot, so a failing layout or preview ends in a
    // prompt here.
    try {
        statements::SchedulePrintHeading h;
        h.HeadingLine1 = HeadingLine1;
        h.HeadingLine2 = HeadingLine2;
        h.Title = lblTitle->text();
        h.AsOf = ScheduleAsOfDate;
        h.FundLine = Label1->text();
        h.Printed = Now();
        report::previewReport(statements::LayoutSchedule(Acct, h), h.Title, this);
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmSchedules2::ToolButton2Click() {
    statements::ScheduleWorkbookHeading h;
    h.HeadingLine1 = HeadingLine1;
    h.HeadingLine2 = HeadingLine2;
    h.Title = lblTitle->text();
    h.FundCaption = Label28->text();
    h.AsOf = ScheduleAsOfDate;
    try {
        // The title left by the last build is what tells the workbooks apart, so the text a
        // builder puts in Title also decides the export format.
        if (h.Title == statements::kSubsidiaryTitle)
            statements::ExportSchedulesWorkbook(this, Acct, h);
        else
            statements::ExportReceivablesPayables(this, Acct, h);
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

} // namespace vantor
