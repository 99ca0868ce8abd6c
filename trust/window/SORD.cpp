/*
 * Runs a two-page window: choose a project and period on the first page, read the resulting
 * statement on the second. LoadProjects fills the table L, whose current record is what the search
 * moves and what DBGrid2DblClick opens. That method computes the statement, keeps it with the
 * project's name and last day, copies its rows into D for the grid and switches the page. Export
 * later works from those kept values and not from the selection page, so it matches what is
 * displayed. Database work started by the user goes through guarded, which turns exceptions into
 * messages.
 */
#include "trust/window/SORD.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/SharedRoutines.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "trust/TrustExport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::trust {

using data::FieldType;
using ui::named;

namespace {
const QString kMoney = QStringLiteral(",0.00;(,0.00); ");

QString amountText(Currency c) {
    return report::printfAmount(QStringLiteral("%12.2n"), c);
}

// Runs fn and returns true if it finished, or shows the error and returns false. The callers are
// reached from Qt signals and event handlers, which exceptions must not escape. DbError is caught
// first so that its own message() is the text shown.
template <class Fn> bool guarded(QWidget* parent, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const std::exception& e) {
        ui::prompts().error(parent, QString::fromStdString(e.what()));
    }
    return false;
}
} // namespace

QList<int> TfrmSORD::Years(int thisYear) {
    QList<int> out;
    // The inner maximum keeps the list from being empty when the clock is far behind: 2024 gives
    // 2015 to 2025, while 2010 gives just 2015.
    for (int y = 2015; y <= std::max(thisYear + 1, 2015); ++y)
        out << y;
    return out;
}

// Dereferences DataModule1, so the data module must exist before a window is created this way.
TfrmSORD::TfrmSORD(QWidget* parent) : TfrmSORD(DataModule1->IBDatabase1, parent) {}

// The database is kept by reference and must outlive the window. The fields of L and D are
// declared before build() runs, because the table models made there name them as columns. Their
// order is also the order of the values passed to appendRecord in LoadProjects and
// DBGrid2DblClick, so a field added in the middle must be added there as well.
TfrmSORD::TfrmSORD(db::Database& database, QWidget* parent) : QWidget(parent, Qt::Window), db_(database) {
    setObjectName(QStringLiteral("frmSORD"));
    setWindowTitle(QStringLiteral("SORD"));
    L.addField(QStringLiteral("Code"), FieldType::Text, 25);
    L.addField(QStringLiteral("Name"), FieldType::Text, 100);
    D.addField(QStringLiteral("JEVNum"), FieldType::Text, 25);
    D.addField(QStringLiteral("Date"), FieldType::Date);
    D.addField(QStringLiteral("Particulars"), FieldType::Text, 500);
    D.addField(QStringLiteral("Debit"), FieldType::Currency);
    D.addField(QStringLiteral("Credit"), FieldType::Currency);
    D.addField(QStringLiteral("Balance"), FieldType::Currency);
    D.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);
    build();
}

TfrmSORD::~TfrmSORD() {
    // The global is cleared only if it points at this window, so destroying a second instance does
    // not lose the first.
    if (frmSORD == this) frmSORD = nullptr;
}

// Creates the widgets once, page by page, and connects the signals last. The object names repeat
// the member names, so a widget can be looked up by the same name with findChild.
void TfrmSORD::build() {
    resize(900, 600);
    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton2 =
        ui::toolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    ToolButton3 = ui::textToolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Export"));

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsSelect = named(new QWidget, QStringLiteral("tsSelect"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addWidget(tsSelect);
    PageControl1->addWidget(tsRecord);

    // Selection page.
    auto* kinds = new QGroupBox(QStringLiteral("Trust Fund"), tsSelect);
    RadioButton1 = named(new QRadioButton(QStringLiteral("NGA's"), kinds), QStringLiteral("RadioButton1"));
    RadioButton2 = named(new QRadioButton(QStringLiteral("LGU's"), kinds), QStringLiteral("RadioButton2"));
    RadioButton3 = named(new QRadioButton(QStringLiteral("Other Funds"), kinds), QStringLiteral("RadioButton3"));
    auto* kindsLayout = new QHBoxLayout(kinds);
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3})
        kindsLayout->addWidget(b);
    Edit1 = named(new QLineEdit(tsSelect), QStringLiteral("Edit1"));
    Edit1->setPlaceholderText(QStringLiteral("Enter: find; F3: find next"));
    // Enter and F3 are handled in eventFilter, for this field and for the project grid below.
    Edit1->installEventFilter(this);
    lbYear = named(new QListWidget(tsSelect), QStringLiteral("lbYear"));
    // The year is stored as the item's text, and DBGrid2DblClick turns it back into a number.
    for (int y : Years(Today().year()))
        lbYear->addItem(QString::number(y));
    lbYear->setMaximumWidth(90);
    ListBox12 = named(new ui::MonthList(tsSelect), QStringLiteral("ListBox12"));
    ListBox12->setMaximumWidth(120);
    DBGrid2 = named(new QTableView(tsSelect), QStringLiteral("DBGrid2"));
    projectsModel_ = new data::TableModel(L, this);
    projectsModel_->setColumns({{QStringLiteral("Code"), QStringLiteral("Code"), 80},
                                {QStringLiteral("Name"), QStringLiteral("Name"), 420}});
    ui::attachTableModel(DBGrid2, projectsModel_);
    DBGrid2->installEventFilter(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), tsSelect));
    search->addWidget(Edit1, 1);
    auto* select = new QGridLayout(tsSelect);
    select->addWidget(kinds, 0, 0, 1, 3);
    select->addLayout(search, 1, 0, 1, 3);
    select->addWidget(lbYear, 2, 0);
    select->addWidget(ListBox12, 2, 1);
    select->addWidget(DBGrid2, 2, 2);
    select->setColumnStretch(2, 1);

    // Statement page.
    lblProject = named(new QLabel(tsRecord), QStringLiteral("lblProject"));
    lblProject->setStyleSheet(QStringLiteral("font-weight: bold"));
    DBGrid1 = named(new QTableView(tsRecord), QStringLiteral("DBGrid1"));
    statementModel_ = new data::TableModel(D, this);
    // CheckNum is in D but has no column here; the export takes it from Statement instead.
    statementModel_->setColumns({{QStringLiteral("JEVNum"), QStringLiteral("JEV No."), 140},
                                 {QStringLiteral("Date"), QStringLiteral("Date"), 85, {}, QStringLiteral("mm/dd/yyyy")},
                                 {QStringLiteral("Particulars"), QStringLiteral("Particulars"), 300},
                                 {QStringLiteral("Debit"), QStringLiteral("Debit"), 100, {}, kMoney},
                                 {QStringLiteral("Credit"), QStringLiteral("Credit"), 100, {}, kMoney},
                                 {QStringLiteral("Balance"), QStringLiteral("Balance"), 110, {}, kMoney}});
    ui::attachTableModel(DBGrid1, statementModel_);
    lblBeginning = named(new QLabel(tsRecord), QStringLiteral("lblBeginning"));
    lblReceipts = named(new QLabel(tsRecord), QStringLiteral("lblReceipts"));
    lblDisbursements = named(new QLabel(tsRecord), QStringLiteral("lblDisbursements"));
    lblBalance = named(new QLabel(tsRecord), QStringLiteral("lblBalance"));
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("Cumulative"), tsRecord), 0, 0);
    const QStringList captions = {QStringLiteral("Beginning"), QStringLiteral("Total Receipts"),
                                  QStringLiteral("Total Disbursements"), QStringLiteral("Balance")};
    const QList<QLabel*> values = {lblBeginning, lblReceipts, lblDisbursements, lblBalance};
    // Captions and value labels are paired by index, so both lists must keep the same order and
    // length as this loop.
    for (int i = 0; i < 4; ++i) {
        totals->addWidget(new QLabel(captions[i], tsRecord), i + 1, 0);
        values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values[i]->setMinimumWidth(120);
        totals->addWidget(values[i], i + 1, 1);
    }
    totals->setColumnStretch(2, 1);
    auto* record = new QVBoxLayout(tsRecord);
    record->addWidget(lblProject);
    record->addWidget(DBGrid1, 1);
    record->addLayout(totals);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    // Needs the Back and Export buttons and both pages to exist already, since it sets the
    // buttons' state for the page shown.
    showPage(tsSelect);

    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { ToolButton3Click(); });
    // clicked is emitted for the user's clicks but not for setChecked(), so code that checks a
    // button must call LoadProjects itself. Clicking the button already chosen reads the list
    // again.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { LoadProjects(ProjectKind::NGA); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { LoadProjects(ProjectKind::LGU); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { LoadProjects(ProjectKind::OtherFunds); });
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { DBGrid2DblClick(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
}

// Every page change goes through here, so Back and Export are enabled exactly while the statement
// page is showing.
void TfrmSORD::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    const bool record = page == tsRecord;
    ToolButton2->setEnabled(record);
    ToolButton3->setEnabled(record);
}

// Empty until one of the buttons has been checked; none is checked when the window is built.
std::optional<ProjectKind> TfrmSORD::kind() const {
    if (RadioButton1->isChecked()) return ProjectKind::NGA;
    if (RadioButton2->isChecked()) return ProjectKind::LGU;
    if (RadioButton3->isChecked()) return ProjectKind::OtherFunds;
    return std::nullopt;
}

void TfrmSORD::LoadProjects(ProjectKind k) {
    guarded(this, [&] {
        // The query runs before L is emptied, so if it throws, the table has not been touched.
        const QList<TrustProject> projects = TrustProjects(db_, k);
        L.emptyTable();
        for (const TrustProject& p : projects)
            L.appendRecord({p.Code, p.Name});
        L.first();
    });
}

// Copies the records in table order, so the index FindProject returns is also the row to move to.
// With no match the current record stays where it is.
void TfrmSORD::search(int from) {
    QList<TrustProject> projects;
    for (int r = 0; r < L.recordCount(); ++r)
        projects.append({L.record(r).asString(QStringLiteral("Code")), L.record(r).asString(QStringLiteral("Name"))});
    const int found = FindProject(projects, Edit1->text(), from);
    if (found >= 0) L.moveTo(found);
}

void TfrmSORD::Edit1Enter() {
    search(0);
}

void TfrmSORD::Edit1F3() {
    // Starts one row after the current record, so the present match is not found again. After the
    // last match nothing moves; Enter starts over from the top.
    search(L.currentRow() + 1);
}

// Returning true consumes the key, so neither the line edit nor the grid acts on it as well. F3
// works from the grid too, because focus may have moved there after the first match. The cast to
// QKeyEvent is valid because the event type was checked first. Other events go on to the base
// class.
bool TfrmSORD::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Edit1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Edit1Enter();
            return true;
        }
        if ((watched == Edit1 || watched == DBGrid2) && key->key() == Qt::Key_F3) {
            Edit1F3();
            return true;
        }
        if (watched == DBGrid2 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            DBGrid2DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Also reached by Enter in the project grid, so it checks the choices itself: a kind, a project, a
// year and a month. Any one missing ends in a message, with the page and the previous statement
// unchanged.
void TfrmSORD::DBGrid2DblClick() {
    const std::optional<ProjectKind> k = kind();
    if (!k || L.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("Please choose the kind of trust fund and a project."));
        return;
    }
    // In a QListWidget the current item and the selected item are separate states, so an item can
    // be current without being highlighted. Both are tested so that the year used is one the user
    // sees as chosen. Month 0 means that none is selected.
    if (!lbYear->currentItem() || !lbYear->currentItem()->isSelected() || ListBox12->selectedMonth() == 0) {
        ui::prompts().error(this, QStringLiteral("Please choose a year and a month."));
        return;
    }
    const int year = lbYear->currentItem()->text().toInt();
    const int month = ListBox12->selectedMonth();
    const QString code = L.asString(QStringLiteral("Code"));
    const QString name = L.asString(QStringLiteral("Name"));
    TrustStatement s;
    // The result goes into a local first. If the computation throws, the window returns here with
    // Statement, the labels and D still describing the previous project together.
    if (!guarded(this, [&] { s = ComputeTrustStatement(db_, *k, code, year, month); })) return;
    Statement = s;
    projectCode_ = code;
    projectName_ = name;
    // The same month end that ComputeTrustStatement uses as its last day; the export prints it in
    // the period line. For February 2024 it is 29 February.
    lastDay_ = LastDayOfMonth(QDate(year, month, 1));
    // Emptied before the rows are added, since otherwise a second project would be appended to the
    // first.
    D.emptyTable();
    for (const TrustStatementRow& r : s.Rows)
        D.appendRecord({r.JEVNum, r.Date, r.Particulars, QVariant::fromValue(r.Debit), QVariant::fromValue(r.Credit),
                        QVariant::fromValue(r.Balance), r.CheckNum});
    D.first();
    lblProject->setText(code + QStringLiteral("  ") + name);
    lblBeginning->setText(amountText(s.Beginning));
    lblReceipts->setText(amountText(s.Receipts));
    lblDisbursements->setText(amountText(s.Disbursements));
    lblBalance->setText(amountText(s.Balance()));
    showPage(tsRecord);
}

void TfrmSORD::DBGrid1DblClick() {
    if (D.isEmpty()) return;
    const QString number = D.asString(QStringLiteral("JEVNum")).trimmed();
    // The beginning balance row carries no voucher number, so a double click on it does nothing.
    if (number.isEmpty()) return;
    guarded(this, [&] { DrillDownJEV(number); });
}

// Changes the page and nothing else. The selection is still in place, so another month can be
// opened straight away, and that replaces the statement.
void TfrmSORD::ToolButton2Click() {
    showPage(tsSelect);
}

void TfrmSORD::ToolButton3Click() {
    // The button is disabled on the selection page, but the method is public and can be called
    // directly; this check keeps such a call from exporting before a statement is shown.
    if (PageControl1->currentWidget() != tsRecord) return;
    // The returned bool can be ignored because the export reports its own failures; guarded covers
    // what it throws.
    guarded(this, [&] { ExportTrustStatement(Statement, projectName_, lastDay_, this); });
}

} // namespace vantor::trust
