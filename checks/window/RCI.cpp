/*
 * Lists the checks issued in the current fund over a period and lets the user print, export, sort,
 * filter and scan them for gaps in their numbers. Both Generate buttons on the selection page end
 * in generate(), which remembers the period and calls load() to fill the table Chk; the filter,
 * print and export reuse that period. Edits go through the table's post hooks, which store the
 * check's purpose in the database, and the loading_ flag keeps those hooks quiet while load()
 * fills the table. A separate button loads opening payables from the clipboard.
 */
#include "checks/window/RCI.h"

#include "checks/CheckRanges.h"
#include "checks/ChecksIssued.h"
#include "checks/PayablesImport.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedRoutines.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/window/FundButtons.h"
#include "jev/window/JEV.h"
#include "ledgers/window/BeginningBalancePage.h"
#include "ledgers/window/SL.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/ReportPrinting.h"
#include "platform/ui/YearList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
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

const QString kSave = QStringLiteral("Save");
const QString kPurpose = QStringLiteral("Purpose");

// A failure of a handler's work, shown once; the window stays as it was.
template <class F> bool shown(QWidget* parent, F&& work) {
    // The specific exception types stand before std::exception because the first matching handler
    // wins. The result tells the caller whether steps that depend on the work may follow.
    try {
        work();
        return true;
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const InvalidTableName& e) {
        ui::prompts().error(parent, e.message());
    } catch (const checks::PayablesImportError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const std::exception& e) {
        ui::prompts().error(parent, QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace

// Takes the program's shared database, so DataModule1 has to exist first.
TfrmRCI::TfrmRCI(QWidget* parent) : TfrmRCI(DataModule1->IBDatabase1, parent) {}

TfrmRCI::TfrmRCI(db::Database& database, QWidget* parent) : QWidget(parent, Qt::Window), db_(database) {
    setObjectName(QStringLiteral("frmRCI"));
    setWindowTitle(QStringLiteral("Report of Checks Issued"));
    resize(1000, 600);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton2 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton3 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Print"));
    ToolButton4 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Export"));
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmRCI::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmRCI::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmRCI::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmRCI::ToolButton4Click);

    // The fields must be in place before buildReportPage(), which puts a model and the post hooks
    // on this table.
    checks::DefineChecksIssuedFields(Chk);
    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsSelect = buildSelectPage();
    tsReport = buildReportPage();
    PageControl1->addWidget(tsSelect);
    PageControl1->addWidget(tsReport);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);

    // Connected only after both pages were added, so it reacts to later page changes alone. Back
    // and Print are of use on the report page.
    connect(PageControl1, &QStackedWidget::currentChanged, this, [this] {
        const bool report = PageControl1->currentWidget() == tsReport;
        ToolButton2->setEnabled(report);
        ToolButton3->setEnabled(report);
    });
    PageControl1->setCurrentWidget(tsSelect);
    // The selection page is already current, so the call above emits no signal and the two buttons
    // have to be disabled by hand.
    ToolButton2->setEnabled(false);
    ToolButton3->setEnabled(false);
}

TfrmRCI::~TfrmRCI() {
    // Clears the global pointer only if it refers to this window, so that destroying another
    // instance doesn't lose the one in use.
    if (frmRCI == this) frmRCI = nullptr;
}

QWidget* TfrmRCI::buildSelectPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSelect"));
    Label1 = named(new QLabel, QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSize(14);
    big.setBold(true);
    Label1->setFont(big);
    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"));
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"));
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"));
    connect(Button11, &QPushButton::clicked, this, &TfrmRCI::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmRCI::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmRCI::Button34Click);
    ListBox11 = named(new ui::YearList, QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Generate"));
    connect(Button1, &QPushButton::clicked, this, &TfrmRCI::Button1Click);
    dFrom = named(new QDateEdit, QStringLiteral("dFrom"));
    dTo = named(new QDateEdit, QStringLiteral("dTo"));
    for (QDateEdit* d : {dFrom, dTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    // The second way to choose a period: this button takes the two dates, while Button1 takes the
    // year and month lists.
    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("Generate"));
    connect(Button4, &QPushButton::clicked, this, &TfrmRCI::Button4Click);
    // Starts the import of opening payables from the clipboard. It has no part in the report, and
    // the stretch in the layout keeps it apart from the fund buttons.
    Button9 = ui::namedButton(QStringLiteral("Button9"), QStringLiteral("Button9"));
    connect(Button9, &QPushButton::clicked, this, &TfrmRCI::Button9Click);

    auto* funds = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Button11, Button33, Button34})
        funds->addWidget(w);
    funds->addStretch(1);
    funds->addWidget(Button9);
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("From")), 0, 0);
    dates->addWidget(dFrom, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("To")), 1, 0);
    dates->addWidget(dTo, 1, 1);
    dates->addWidget(Button4, 2, 1);
    dates->setRowStretch(3, 1);
    auto* grid = new QGridLayout(page);
    grid->addWidget(Label1, 0, 0, 1, 5);
    grid->addLayout(funds, 1, 0);
    grid->addWidget(ListBox11, 1, 1);
    auto* month = new QVBoxLayout;
    month->addWidget(ListBox12, 1);
    month->addWidget(Button1);
    grid->addLayout(month, 1, 2);
    grid->addLayout(dates, 1, 3);
    grid->setColumnStretch(4, 1);
    return page;
}

QWidget* TfrmRCI::buildReportPage() {
    auto* page = named(new QWidget, QStringLiteral("tsReport"));
    lblFrom = named(new QLabel, QStringLiteral("lblFrom"));
    lblTo = named(new QLabel, QStringLiteral("lblTo"));

    DBGrid1 = named(new QTableView, QStringLiteral("DBGrid1"));
    model_ = new data::TableModel(Chk, this);
    // The column titled "Payee" shows the field Particulars. All columns accept typing, but this
    // window writes only the purpose back to the database; changes to the others stay in Chk,
    // where the print and the export pick them up, and are gone after the next load.
    model_->setColumns(
        {{.field = QStringLiteral("ChkDate"), .width = 80, .format = data::kDateFormat, .editable = true},
         {.field = QStringLiteral("CheckNum"), .width = 80, .editable = true},
         {.field = QStringLiteral("DVNum"), .width = 90, .editable = true},
         {.field = QStringLiteral("Particulars"),
          .title = QStringLiteral("Payee"),
          .width = 170,
          .editable = true},
         {.field = QStringLiteral("Nature"), .width = 170, .editable = true},
         {.field = QStringLiteral("Amount"), .width = 100, .format = data::kAmountFormat, .editable = true},
         {.field = kPurpose, .width = 130, .editable = true}});
    ui::attachTableModel(DBGrid1, model_, {.readOnly = false});
    // A double click opens the voucher; typing edits.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmRCI::DBGrid1DblClick);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmRCI::DBGrid1TitleClick);
    PopupMenu1 = named(new QMenu(DBGrid1), QStringLiteral("PopupMenu1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = DBGrid1->indexAt(at);
        // The menu holds purposes, so it opens only over a cell of that column. The choice is
        // later applied to the table's current record.
        if (index.isValid() && model_->column(index.column()).field == kPurpose)
            PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    // What is typed into the purpose is kept in capitals, and Enter stores it.
    Chk.beforePost = [this] {
        // While load() fills the table the records come from the database, not from the user, and
        // must not be changed on their way in.
        if (loading_) return;
        const QString upper = Chk.asString(kPurpose).toUpper();
        // Set only when the capitals differ, so a purpose that is already right isn't written
        // again.
        if (upper != Chk.asString(kPurpose)) Chk.setValue(kPurpose, upper);
    };
    Chk.afterPost.add([this] {
        // Without the test, filling the list would write the purpose of each loaded record
        // straight back to the database. After loading, a post from any column gets here, not only
        // one from the purpose.
        if (!loading_) SetCheckPurpose();
    });

    lblCount = named(new QLabel, QStringLiteral("lblCount"));
    lblTotal = named(new QLabel, QStringLiteral("lblTotal"));
    Edit2 = named(new QLineEdit, QStringLiteral("Edit2"));
    Edit1 = named(new QLineEdit, QStringLiteral("Edit1"));
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Generate"));
    connect(Button3, &QPushButton::clicked, this, &TfrmRCI::Button3Click);
    connect(Edit2, &QLineEdit::returnPressed, this, &TfrmRCI::Button3Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmRCI::Button3Click);
    Button7 = ui::namedButton(QStringLiteral("Button7"), QStringLiteral("Scan Missing"));
    connect(Button7, &QPushButton::clicked, this, &TfrmRCI::Button7Click);
    Panel1 = named(new QFrame, QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Memo1 = named(new QPlainTextEdit(Panel1), QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button8 = ui::namedButton(QStringLiteral("Button8"), QStringLiteral("Close"));
    connect(Button8, &QPushButton::clicked, this, &TfrmRCI::Button8Click);
    auto* panel = new QVBoxLayout(Panel1);
    panel->addWidget(Memo1);
    panel->addWidget(Button8);
    // The panel with the scan's result stays hidden until Button7Click() has something to show.
    Panel1->hide();

    auto* layout = new QVBoxLayout(page);
    auto* period = new QHBoxLayout;
    period->addWidget(lblFrom);
    period->addWidget(new QLabel(QStringLiteral("to")));
    period->addWidget(lblTo);
    period->addStretch(1);
    layout->addLayout(period);
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBGrid1, 1);
    middle->addWidget(Panel1);
    layout->addLayout(middle, 1);
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Count")));
    totals->addWidget(lblCount);
    totals->addStretch(1);
    totals->addWidget(lblTotal);
    layout->addLayout(totals);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Payee")));
    filter->addWidget(Edit2);
    filter->addWidget(new QLabel(QStringLiteral("Nature")));
    filter->addWidget(Edit1);
    filter->addWidget(Button3);
    filter->addStretch(1);
    filter->addWidget(Button7);
    layout->addLayout(filter);
    return page;
}

void TfrmRCI::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window sends a spontaneous show event. Running FormShow() then would
    // reset both dates to today and the lists to their saved selection.
    if (!event->spontaneous()) FormShow();
}

void TfrmRCI::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmRCI::FormShow() {
    const ini::IniFile ini = ini::IniFile::program();
    // The years must be loaded before one can be selected. What is saved is the position in the
    // list, not the year itself, so it is only meaningful against the list built here. Without a
    // saved value the first entry is taken.
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("RCIYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("RCIMM"), 0));
    showFund();
    dFrom->setDate(Today());
    dTo->setDate(Today());
}

void TfrmRCI::FormClose() {
    // A settings file that can't be written is reported but doesn't keep the window from closing,
    // since closeEvent() goes on after this returns.
    try {
        ini::IniFile ini = ini::IniFile::program();
        ini.writeInteger(kSave, QStringLiteral("RCIYear"), ListBox11->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("RCIMM"), ListBox12->selectedIndex());
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmRCI::showFund() {
    // Fund codes that begin with "300" get the trust fund prefix: "300-05" shows "TRUST FUND - "
    // and the fund's name, "100" the name alone. The code is trimmed first, because a leading
    // blank would defeat the test.
    Label1->setText(CurrentFundCode.trimmed().startsWith(QLatin1String("300"))
                        ? QStringLiteral("TRUST FUND - ") + CurrentFundName
                        : CurrentFundName);
}

void TfrmRCI::Button11Click() {
    // The label follows only when the fund was really changed. The fund itself is shared state
    // that load() reads each time, so choosing one here affects the next list, not the one already
    // loaded.
    if (UseFundButton(this, kGeneralFund)) showFund();
}

void TfrmRCI::Button33Click() {
    if (UseFundButton(this, kSpecialEducationFund)) showFund();
}

void TfrmRCI::Button34Click() {
    if (ChooseTrustFund(this)) showFund();
}

void TfrmRCI::ToolButton1Click() {
    close();
}

void TfrmRCI::ToolButton2Click() {
    PageControl1->setCurrentWidget(tsSelect);
}

// ---- The list
// ------------------------------------------------------------------------------------------------

void TfrmRCI::Button1Click() {
    const std::optional<int> year = ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    // The year is empty and the month below 1 when nothing is selected; either would make the date
    // below invalid.
    if (!year || month < 1) {
        ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return;
    }
    const QDate first(*year, month, 1);
    // The last day is found by going one month on and one day back, which needs no table of month
    // lengths: 1 February of a leap year goes to 1 March and back to 29 February, and 1 December
    // goes to 1 January and back to 31 December.
    generate(first, first.addMonths(1).addDays(-1));
}

void TfrmRCI::Button4Click() {
    generate(dFrom->date(), dTo->date());
}

void TfrmRCI::generate(const QDate& first, const QDate& last) {
    // Kept for the later steps: the filter, the print and the export use this period, not the date
    // boxes, which may have been changed since.
    PeriodFirst = first;
    PeriodLast = last;
    PageControl1->setCurrentWidget(tsReport);
    lblFrom->setText(checks::PeriodDay(first));
    lblTo->setText(checks::PeriodDay(last));
    // The scan's result belongs to the previous list, so it is hidden before a new one is loaded.
    Panel1->hide();
    rebuildPurposeMenu();
    // A new period starts unfiltered. Text left in the payee and nature boxes stays there but has
    // no effect until Button3Click().
    load(false);
}

void TfrmRCI::Button3Click() {
    // The period is invalid until a list has been generated, and without one there is nothing to
    // filter.
    if (!PeriodFirst.isValid()) return;
    load(true);
}

void TfrmRCI::rebuildPurposeMenu() {
    // Emptied before the read, so a failed read leaves no purposes to choose from. Clearing also
    // deletes the actions the menu owns, and with them the connections made below.
    PopupMenu1->clear();
    shown(this, [&] {
        for (const QString& p : checks::ReadCheckPurposes(db_)) {
            QAction* a = PopupMenu1->addAction(p);
            // The caption is read from the action when it is clicked. The capture of the action is
            // sound because the connection ends when the action is deleted.
            connect(a, &QAction::triggered, this, [this, a] { PurposeChosen(a->text()); });
        }
    });
}

// The list keeps what it held when the read fails; the total then shows zero.
void TfrmRCI::load(bool filtered) {
    // Payee and nature start empty, meaning no filter, and are set only for a filtered load. The
    // rows are always read anew, so a second filter replaces the first instead of narrowing its
    // result.
    checks::ChecksIssuedQuery q{CurrentFundCode.trimmed(), PeriodFirst, PeriodLast, std::nullopt,
                                std::nullopt};
    if (filtered) {
        q.Payee = Edit2->text();
        q.Nature = Edit1->text();
    }
    QList<checks::IssuedCheck> rows;
    if (!shown(this, [&] { rows = checks::LoadChecksIssued(db_, q); })) {
        lblTotal->setText(data::formatNumber(data::kAmountFormat, Currency()));
        return;
    }
    // Covers both the filling and the sorting, so that neither can set off the post hooks and
    // their database writes.
    loading_ = true;
    checks::FillChecksIssuedTable(Chk, rows);
    // The filled table comes in the order of the query, so the sort the user chose is applied
    // again after each load.
    applySort();
    loading_ = false;
    lblCount->setText(QString::number(Chk.recordCount()));
    lblTotal->setText(data::formatNumber(data::kAmountFormat, checks::ChecksIssuedTotal(Chk)));
}

void TfrmRCI::applySort() {
    // An empty field name means no title has been clicked yet, and the rows keep the order they
    // were loaded in.
    if (!sortField_.isEmpty()) Chk.sort({data::SortKey{sortField_, sortDescending_}});
}

void TfrmRCI::DBGrid1TitleClick(int column) {
    const QString field = model_->column(column).field;
    // A click on the column already sorted flips the direction, any other column starts ascending.
    // Clicking Amount twice gives ascending, then descending; CheckNum after that starts ascending
    // again. The comparison must come before sortField_ is overwritten.
    sortDescending_ = field == sortField_ ? !sortDescending_ : false;
    sortField_ = field;
    applySort();
}

// ---- Purpose
// -------------------------------------------------------------------------------------------------

void TfrmRCI::SetCheckPurpose() {
    // Called after a post, it stores the purpose of the current record under its voucher number. A
    // record without a voucher number has no key to store under and is skipped silently. If the
    // write fails the message is shown, but the typed text stays in the table.
    if (Chk.isEmpty()) return;
    const QString jev = Chk.asString(QStringLiteral("JevNum")).trimmed();
    if (jev.isEmpty()) return;
    const QString purpose = Chk.asString(kPurpose).trimmed();
    shown(this, [&] { checks::SetCheckPurpose(db_, jev, purpose); });
}

void TfrmRCI::PurposeChosen(const QString& caption) {
    if (Chk.isEmpty()) return;
    Chk.edit();
    // Menu captions use an ampersand to mark a shortcut letter, so it is stripped before the text
    // becomes data. The post then takes the same path as typing: capitals first, then the
    // database.
    Chk.setValue(kPurpose, StripAmpersands(caption));
    Chk.post(); // stores it
}

// ---- Scan, drill-down, print, export
// -------------------------------------------------------------------------

void TfrmRCI::Button7Click() {
    // The numbers are handed to the scan in table order, so the table is sorted by check number
    // first. Recording this as the current sort keeps it for the next load and makes a click on
    // that title flip to descending.
    Chk.sort({data::SortKey{QStringLiteral("CheckNum")}});
    sortField_ = QStringLiteral("CheckNum");
    sortDescending_ = false;
    QStringList numbers;
    for (int i = 0; i < Chk.recordCount(); ++i)
        numbers << Chk.record(i).asString(QStringLiteral("CheckNum"));
    // Only the checks now in the table are scanned, so after a filter the scan sees just the
    // matching ones.
    const checks::MissingChecks m = checks::ScanMissingChecks(numbers);
    if (!m.error.isEmpty()) {
        ui::prompts().error(this, m.error);
        return;
    }
    // No scan and no error means there is nothing to report, and the panel stays as it was.
    if (!m.scanned) return;
    Memo1->setPlainText(m.lines.isEmpty() ? checks::kNoMissingChecks : m.lines.join(QLatin1Char('\n')));
    Panel1->show();
}

void TfrmRCI::Button8Click() {
    Panel1->hide();
}

void TfrmRCI::DBGrid1DblClick() {
    if (Chk.isEmpty()) return;
    const QString jev = Chk.asString(QStringLiteral("JevNum")).trimmed();
    // Without a voucher number there is no voucher to open.
    if (jev.isEmpty()) return;
    // The function is handed over as a callback rather than run here; when called, it shows the
    // window and brings it to the front.
    DrillDownJEV(jev, DrillDownReturn::Ledgers, [] {
        ledgers::TfrmSL& sl = ledgers::EnsureSL();
        sl.show();
        sl.raise();
    });
}

void TfrmRCI::ToolButton3Click() {
    shown(this, [&] {
        // The report is laid out from the table as it stands, with its filter, sort order and
        // typed changes. The heading gets the period of the last generated list and the current
        // time.
        const checks::ChecksIssuedHeading h{HeadingLine1, PeriodFirst, PeriodLast, Now()};
        report::previewReport(checks::LayoutChecksIssued(Chk, h), QStringLiteral("Report of Checks Issued"),
                              this);
    });
}

void TfrmRCI::ToolButton4Click() {
    shown(this, [&] { checks::ExportChecksIssued(this, Chk, PeriodFirst, PeriodLast); });
}

// ---- Opening payables
// ----------------------------------------------------------------------------------------

void TfrmRCI::Button9Click() {
    // The permission check comes before the clipboard is even read. Parsing follows, then the
    // question to the user, and only after a yes is anything written.
    if (!MayChangeOpenings(this, db_)) return;
    const QString text = QGuiApplication::clipboard()->text();
    QList<checks::OpeningPayable> payables;
    if (!shown(this, [&] { payables = checks::ParseOpeningPayables(text); })) return;
    // This also protects the question below, where a count of zero would give the range XXX-0 to
    // XXX--1.
    if (payables.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("The clipboard holds no payables."));
        return;
    }
    // Numbering starts at zero, so the last voucher is one below the count: three payables become
    // XXX-0 to XXX-2.
    if (!ui::prompts().confirm(
            this, QStringLiteral("Load %1 opening payable(s) from the clipboard as vouchers XXX-0 to XXX-%2?")
                      .arg(payables.size())
                      .arg(payables.size() - 1)))
        return;
    int written = 0;
    // The message gives the number the import returned, not the number parsed, and appears only
    // when the import went through.
    if (shown(this, [&] { written = checks::ImportOpeningPayables(db_, payables); }))
        ui::prompts().information(this, QStringLiteral("%1 opening payable(s) loaded.").arg(written));
}

} // namespace vantor
