/*
 * Lets the user pick a year, fund and responsibility center, then edits the matching budget lines
 * in a grid and stores them as one set. FormShow fills the list page and openPage reads the lines
 * into the table B, which both the expenses and the revenue grid show, so one set is open at a
 * time. openPage also records key_, year_, center_ and loadedRows_, which ToolButton3Click hands
 * to the store with the lines of B. Posts and deletes in B mark changes_ and refresh the totals;
 * leaving the lines asks about changes_ first.
 */
#include "budget/window/Budget2.h"

#include "budget/BudgetStore.h"
#include "core/DataModule.h"
#include "core/WindowWork.h"
#include "core/window/Lookup.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/YearList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace vantor {

using ui::named;
using namespace budget;

namespace {

// Serves as the caption of the Save button and also as the settings group under which BudgetYear
// is written and read. Rewording the caption here would make FormShow look for the remembered year
// in another group.
const QString kSave = QStringLiteral("Save");
const QString kAmountFormat = QStringLiteral(",0.00");
const QString kSelectYear = QStringLiteral("Please select a year.");
const QString kChooseFund = QStringLiteral("Choose a fund.");
const QString kSelectCenter = QStringLiteral("Please select a responsibility center.");

// Builds the columns for both line grids, each with a model of its own over the same table.
// LineNum gets no column, so it stays with its row unseen and goes back to the store through
// linesOf.
data::TableModel* linesModel(data::MemTable& B, QObject* parent) {
    auto* m = new data::TableModel(B, parent);
    m->addColumn({QStringLiteral("Code"), QStringLiteral("Account Code"), 108, {}, {}, true});
    m->addColumn({QStringLiteral("Name"), QStringLiteral("Account Name"), 516, {}, {}, true});
    m->addColumn({QStringLiteral("Original"), QStringLiteral("Original"), 104, {}, kAmountFormat, true});
    m->addColumn({QStringLiteral("Final"), QStringLiteral("Final"), 100, {}, kAmountFormat, true});
    return m;
}

QLabel* total(const QString& name, QWidget* parent) {
    auto* l = named(new QLabel(parent), name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(100);
    return l;
}

} // namespace

TfrmBudget2::TfrmBudget2(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmBudget2"));
    setWindowTitle(QStringLiteral("Budget"));
    resize(960, 620);

    B.addField(QStringLiteral("Code"), data::FieldType::Text, 20);
    B.addField(QStringLiteral("Name"), data::FieldType::Text, 100);
    B.addField(QStringLiteral("Original"), data::FieldType::Currency);
    B.addField(QStringLiteral("Final"), data::FieldType::Currency);
    B.addField(QStringLiteral("LineNum"), data::FieldType::Integer);
    B.addSumAggregate(QStringLiteral("TotalOrig"), QStringLiteral("Original"));
    B.addSumAggregate(QStringLiteral("TotalFinal"), QStringLiteral("Final"));
    // Runs after a row is posted, whether typed, looked up, loaded or pasted. showTotals writes to
    // labels that are created further down, so no row may be posted into B before the constructor
    // has built both pages.
    B.afterPost.add([this] {
        changes_.markChanged();
        showTotals();
    });
    B.afterDelete.add([this] {
        changes_.markChanged();
        showTotals();
    });
    CostCenter.addField(QStringLiteral("Code"), data::FieldType::Text, 15);
    CostCenter.addField(QStringLiteral("Name"), data::FieldType::Text, 50);

    auto* bar = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton2 =
        ui::toolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    ToolButton3 = ui::toolBarButton(bar, QStringLiteral("ToolButton3"), kSave, QStyle::SP_DialogSaveButton);
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmBudget2::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmBudget2::ToolButton3Click);

    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    PageControl1->tabBar()->hide();
    tsGrid = named(new QWidget, QStringLiteral("tsGrid"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    tsRevenue = named(new QWidget, QStringLiteral("tsRevenue"));
    PageControl1->addTab(tsGrid, QString());
    PageControl1->addTab(tsRecord, QString());
    PageControl1->addTab(tsRevenue, QString());

    // List page
    ListBox11 = named(new ui::YearList(tsGrid), QStringLiteral("ListBox11"));
    ListBox11->setMaximumWidth(90);
    // Remembers the position in the list, not the year itself, and only on a click, so the
    // selection that FormShow makes in code writes nothing back.
    connect(ListBox11, &QListWidget::itemClicked, this, [this] {
        WriteProgramSetting(this, kSave, QStringLiteral("BudgetYear"),
                            QString::number(ListBox11->selectedIndex()));
    });
    cbFund = named(new QComboBox(tsGrid), QStringLiteral("cbFund"));
    cbFund->setMaxVisibleItems(100);
    DBGrid1 = named(new QTableView(tsGrid), QStringLiteral("DBGrid1"));
    auto* centers = new data::TableModel(CostCenter, this);
    centers->addColumn(QStringLiteral("Code"), QStringLiteral("Code"), {}, 76);
    centers->addColumn(QStringLiteral("Name"), QStringLiteral("Name"), {}, 360);
    ui::attachTableModel(DBGrid1, centers);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { Button1Click(); });
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Expenses Budget"), tsGrid);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Revenue Budget"), tsGrid);
    connect(Button1, &QPushButton::clicked, this, &TfrmBudget2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmBudget2::Button2Click);
    auto* fundRow = new QHBoxLayout;
    fundRow->addWidget(new QLabel(QStringLiteral("Fund"), tsGrid));
    fundRow->addWidget(cbFund, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(fundRow);
    right->addWidget(DBGrid1, 1);
    right->addLayout(ui::buttonRow({Button2, Button1}));
    auto* list = new QHBoxLayout(tsGrid);
    auto* years = new QVBoxLayout;
    years->addWidget(new QLabel(QStringLiteral("Year"), tsGrid));
    years->addWidget(ListBox11, 1);
    list->addLayout(years);
    list->addLayout(right, 1);

    PopupMenu1 = named(new QMenu(this), QStringLiteral("PopupMenu1"));
    Copy1 = named(PopupMenu1->addAction(QStringLiteral("Copy")), QStringLiteral("Copy1"));
    Paste2 = named(PopupMenu1->addAction(QStringLiteral("Paste")), QStringLiteral("Paste2"));
    connect(Paste2, &QAction::triggered, this, &TfrmBudget2::Paste2Click);

    // Builds one lines page. The grid and total pointers come in by reference so that the members
    // themselves are set. The labels are passed by value and must exist before the call.
    auto page = [this](QWidget* p, QTableView*& grid, const char* gridName, QLabel*& orig, QLabel*& fin,
                       const char* origName, const char* finName,
                       std::initializer_list<std::pair<const char*, QLabel*>> labels) {
        grid = named(new QTableView(p), QString::fromLatin1(gridName));
        ui::attachTableModel(grid, linesModel(B, this), {.readOnly = false});
        // Shows a failed post as a message over this window. The cast relies on attachTableModel
        // having set the linesModel on the grid, as handleGridKey does too.
        connect(static_cast<data::TableModel*>(grid->model()), &data::TableModel::postFailed, this,
                [this](const QString& message) { ui::prompts().error(this, message); });
        QTableView* g = grid;
        ui::setGridKeyHandler(grid, [this, g](QKeyEvent& k) { return handleGridKey(g, k); });
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // Qt gives this position in viewport coordinates for a scroll area; mapping from the grid
        // itself would shift the menu by the size of the headers.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint& at) { PopupMenu1->popup(g->viewport()->mapToGlobal(at)); });
        orig = total(QString::fromLatin1(origName), p);
        fin = total(QString::fromLatin1(finName), p);
        auto* head = new QGridLayout;
        int row = 0;
        for (const auto& [caption, label] : labels) {
            head->addWidget(new QLabel(QString::fromLatin1(caption), p), row, 0);
            head->addWidget(label, row++, 1);
        }
        head->setColumnStretch(1, 1);
        auto* totals = new QHBoxLayout;
        totals->addStretch();
        totals->addWidget(orig);
        totals->addWidget(fin);
        auto* box = new QVBoxLayout(p);
        box->addLayout(head);
        box->addWidget(grid, 1);
        box->addLayout(totals);
    };
    lblFund = named(new QLabel(tsRecord), QStringLiteral("lblFund"));
    lblYear = named(new QLabel(tsRecord), QStringLiteral("lblYear"));
    lblRespCenter = named(new QLabel(tsRecord), QStringLiteral("lblRespCenter"));
    page(tsRecord, DBGrid2, "DBGrid2", lblTotalOrig, lblTotalFinal, "lblTotalOrig", "lblTotalFinal",
         {{"Fund", lblFund}, {"Year", lblYear}, {"Responsibility  Center", lblRespCenter}});
    Label7 = named(new QLabel(tsRevenue), QStringLiteral("Label7"));
    Label9 = named(new QLabel(tsRevenue), QStringLiteral("Label9"));
    page(tsRevenue, DBGrid3, "DBGrid3", lblRevenueTotalOrig, lblRevenueTotalFinal, "lblRevenueTotalOrig",
         "lblRevenueTotalFinal", {{"Fund", Label7}, {"Year", Label9}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    showPage(tsGrid);
}

// The global may point to another instance, so it is cleared only when it is this window.
TfrmBudget2::~TfrmBudget2() {
    if (frmBudget2 == this) frmBudget2 = nullptr;
}

void TfrmBudget2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Only an open lines page asks: on the list page ToolButton2Click has already put the question. A
// refusal ignores the event, which keeps the window open with its lines.
void TfrmBudget2::closeEvent(QCloseEvent* event) {
    if (PageControl1->currentWidget() != tsGrid && !ui::MayDiscardChanges(this, changes_)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Switches the page and the state that depends on it. On the list page key_ is empty, which makes
// budgetKey() report no open budget and ToolButton3Click return at once; openPage therefore sets
// key_ first and calls this last.
void TfrmBudget2::showPage(QWidget* page) {
    PageControl1->setCurrentWidget(page);
    ToolButton2->setEnabled(page != tsGrid);
    ToolButton3->setEnabled(page != tsGrid);
    if (page == tsGrid) key_.clear();
}

// Reloads years, funds and centers when the window is shown with the list page in front. The funds
// are gathered in a local list, so a failed read leaves funds_ and cbFund as they were and still
// matching; openPage uses the combo box index directly as an index into funds_.
void TfrmBudget2::FormShow() {
    if (PageControl1->currentWidget() != tsGrid) return; // shown again over an open page: it stays
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini::IniFile::program().readInteger(kSave, QStringLiteral("BudgetYear"), 0));
    QList<FundItem> items;
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    const bool read = RunInTransaction(this, tr, [&] {
        for (const FundItem& item : LoadFundItems(db, tr))
            if (!item.FundCode.startsWith(QLatin1String("300"))) items << item;
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT TRIM(CENTERCODE), TRIM(NAME) FROM COSTCENTER ORDER BY CENTERCODE"));
        CostCenter.loadFrom(q,
                            {.fields = {QStringLiteral("Code"), QStringLiteral("Name")}, .trimText = true});
    });
    if (!read) return;
    funds_ = items;
    cbFund->clear();
    for (const FundItem& item : funds_)
        cbFund->addItem(item.Text);
    // Without funds the index is -1, which openPage answers with the message to choose a fund.
    cbFund->setCurrentIndex(funds_.isEmpty() ? -1 : 0);
    CostCenter.first();
}

// Checks the selection, reads the lines and shows them on the given page. Expenses also need a row
// selected in DBGrid1; revenue is read by fund and year alone. The checks and the read come before
// any member is changed, so on false the list page and the window's state are as before.
bool TfrmBudget2::openPage(QWidget* page) {
    const std::optional<int> year = ListBox11->selectedYear();
    if (!year) {
        ui::prompts().error(this, kSelectYear);
        return false;
    }
    const int fund = cbFund->currentIndex();
    if (fund < 0 || fund >= funds_.size()) {
        ui::prompts().error(this, kChooseFund);
        return false;
    }
    const bool expenses = page == tsRecord;
    const int centerRow = ui::currentRow(DBGrid1);
    if (expenses && (centerRow < 0 || centerRow >= CostCenter.recordCount())) {
        ui::prompts().error(this, kSelectCenter);
        return false;
    }
    const QString key = BudgetFundKey(funds_[fund]);
    const QString center =
        expenses ? CostCenter.record(centerRow).asString(QStringLiteral("Code")) : QString();
    QList<BudgetLine> loaded;
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    if (!RunInTransaction(this, tr, [&] {
            loaded =
                expenses ? LoadAppropriations(db, tr, key, *year, center) : LoadEstimates(db, tr, key, *year);
        }))
        return false;
    // From here the page is tied to these values and no longer to the selection widgets, so saving
    // goes to the budget that was loaded.
    key_ = key;
    year_ = *year;
    center_ = center;
    loadedRows_ = static_cast<int>(loaded.size());
    if (expenses) {
        lblFund->setText(funds_[fund].Text);
        lblYear->setText(QString::number(year_));
        lblRespCenter->setText(CostCenter.record(centerRow).asString(QStringLiteral("Name")));
    } else {
        Label7->setText(funds_[fund].Text);
        Label9->setText(QString::number(year_));
    }
    {
        // Each post below runs B.afterPost, which calls markChanged. The block keeps loading from
        // counting as editing, and the reset after it makes the page start out unchanged.
        ui::ChangeTracker::Quiet quiet(changes_);
        B.disableControls();
        B.emptyTable();
        for (const BudgetLine& l : loaded) {
            B.append();
            B.setValue(QStringLiteral("Code"), l.Code);
            B.setValue(QStringLiteral("Name"), l.Name);
            // An amount without a value is not set, so a blank stays null and differs from an
            // entered 0.00.
            if (l.Original) B.setValue(QStringLiteral("Original"), *l.Original);
            if (l.Final) B.setValue(QStringLiteral("Final"), *l.Final);
            if (l.LineNum) B.setValue(QStringLiteral("LineNum"), *l.LineNum);
            B.post();
        }
        B.enableControls();
        B.first();
    }
    changes_.reset();
    showTotals();
    showPage(page);
    return true;
}

void TfrmBudget2::Button1Click() {
    openPage(tsRecord);
}

void TfrmBudget2::Button2Click() {
    openPage(tsRevenue);
}

void TfrmBudget2::ToolButton2Click() {
    QTableView* grid = PageControl1->currentWidget() == tsRevenue ? DBGrid3 : DBGrid2;
    // Finishing comes before the question, so that a value still in a cell editor can count as a
    // change.
    ui::FinishGridEditing(grid, B, this);
    if (!ui::MayDiscardChanges(this, changes_)) return;
    showPage(tsGrid);
}

void TfrmBudget2::showTotals() {
    for (QLabel* l : {lblTotalOrig, lblRevenueTotalOrig})
        l->setText(B.sum(QStringLiteral("Original")).format());
    for (QLabel* l : {lblTotalFinal, lblRevenueTotalFinal})
        l->setText(B.sum(QStringLiteral("Final")).format());
}

// Turns the table back into the lines that the store and PasteBudgetLines take. Amounts are
// rounded to two decimals, so 12.3456 goes out as 12.35. A null amount or LineNum stays an empty
// optional instead of becoming zero.
static QList<BudgetLine> linesOf(const data::MemTable& B) {
    QList<BudgetLine> out;
    for (int i = 0; i < B.recordCount(); ++i) {
        const data::Record r = B.record(i);
        BudgetLine l;
        l.Code = r.asString(QStringLiteral("Code")).trimmed();
        l.Name = r.asString(QStringLiteral("Name")).trimmed();
        if (!r.isNull(QStringLiteral("Original")))
            l.Original = r.asCurrency(QStringLiteral("Original")).rounded(2);
        if (!r.isNull(QStringLiteral("Final"))) l.Final = r.asCurrency(QStringLiteral("Final")).rounded(2);
        if (!r.isNull(QStringLiteral("LineNum"))) l.LineNum = r.asInt(QStringLiteral("LineNum"));
        out << l;
    }
    return out;
}

// Hands all lines of B to the store, whichever of them were changed. Both kinds of error are shown
// and end the method before loadedRows_ and changes_ are touched, so the lines remain marked as
// unsaved and saving can be tried again.
void TfrmBudget2::ToolButton3Click() {
    QWidget* page = PageControl1->currentWidget();
    if (page == tsGrid || key_.isEmpty()) return;
    QTableView* grid = page == tsRevenue ? DBGrid3 : DBGrid2;
    // The last edited cell has to be in B before linesOf reads it; if it cannot be finished,
    // nothing is saved.
    if (!ui::FinishGridEditing(grid, B, this)) return;
    const QList<BudgetLine> lines = linesOf(B);
    try {
        if (page == tsRevenue)
            SaveEstimates(DataModule1->IBDatabase1, key_, year_, lines, loadedRows_);
        else
            SaveAppropriations(DataModule1->IBDatabase1, key_, year_, center_, lines, loadedRows_);
    } catch (const BudgetError& e) {
        ui::prompts().error(this, e.message());
        return;
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // The next save must start from the count just stored. With 12 lines loaded and one added,
    // this save passes 13 lines and the count 12; afterwards loadedRows_ is 13.
    loadedRows_ = static_cast<int>(lines.size());
    changes_.reset();
}

// Builds a new set from the present lines and the clipboard text and replaces the whole content of
// B with it. loadedRows_ is left alone, because a paste changes only the grid, not what is stored.
void TfrmBudget2::Paste2Click() {
    QWidget* page = PageControl1->currentWidget();
    if (page == tsGrid) return;
    QTableView* grid = page == tsRevenue ? DBGrid3 : DBGrid2;
    if (!ui::FinishGridEditing(grid, B, this)) return;
    const QString text = QApplication::clipboard()->text();
    QList<BudgetLine> pasted;
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    // A refusal is caught inside the transaction and kept as text, so the message opens only after
    // RunInTransaction has returned and no transaction waits for the user.
    QString refused;
    RunInTransaction(this, tr, [&] {
        try {
            pasted = PasteBudgetLines(linesOf(B), text, [&](const QString& code) {
                return AccountName(db, tr, code).value_or(QString());
            });
        } catch (const BudgetError& e) {
            refused = e.message();
        }
    });
    if (!refused.isEmpty()) {
        ui::prompts().error(this, refused);
        return;
    }
    // An empty result leaves the grid as it was; without this return B would be emptied below.
    if (pasted.isEmpty()) return;
    B.disableControls();
    B.emptyTable();
    for (const BudgetLine& l : pasted) {
        B.append();
        B.setValue(QStringLiteral("Code"), l.Code);
        B.setValue(QStringLiteral("Name"), l.Name);
        if (l.Original) B.setValue(QStringLiteral("Original"), *l.Original);
        if (l.Final) B.setValue(QStringLiteral("Final"), *l.Final);
        if (l.LineNum) B.setValue(QStringLiteral("LineNum"), *l.LineNum);
        B.post();
    }
    B.enableControls();
    B.first();
    changes_.markChanged();
    showTotals();
}

// Makes Return walk through a row: Code fills in the name and goes to Original, an empty Code goes
// to Name, Name opens the account lookup, Original goes to Final, and Final on the last row starts
// a new line. The result true means the key is used up here.
bool TfrmBudget2::handleGridKey(QTableView* grid, QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return ui::HandleGridRowKey(key, grid, B, this);
    auto* model = static_cast<data::TableModel*>(grid->model());
    const QModelIndex at = grid->currentIndex();
    if (!at.isValid()) return false;
    // Text in an open editor may not be in B yet, and the branches below read the row from B, so
    // it is committed first. NoHint keeps the view from moving to another cell on its own.
    if (QWidget* editor = grid->indexWidget(at)) {
        emit grid->itemDelegate()->commitData(editor);
        emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    const int codeCol = model->columnOfField(QStringLiteral("Code"));
    const int nameCol = model->columnOfField(QStringLiteral("Name"));
    const int origCol = model->columnOfField(QStringLiteral("Original"));
    const int finalCol = model->columnOfField(QStringLiteral("Final"));
    const int row = at.row();
    // Posts a pending edit and turns an exception into a message. On false the callers leave the
    // current cell where it is, so the user can correct the row.
    auto post = [&] {
        try {
            B.checkBrowseMode();
            return true;
        } catch (const std::exception& e) {
            ui::prompts().error(this, QString::fromUtf8(e.what()));
            return false;
        }
    };
    db::Database& db = DataModule1->IBDatabase1;
    db::Transaction& tr = DataModule1->xIBTransaction1;
    if (at.column() == codeCol) {
        const QString code = B.record(row).asString(QStringLiteral("Code")).trimmed();
        if (code.isEmpty()) {
            grid->setCurrentIndex(model->index(row, nameCol));
            return true;
        }
        std::optional<QString> name;
        // When the read fails or no name is found, the current cell stays on Code and the row is
        // unchanged, yet the key still counts as handled.
        if (!RunInTransaction(this, tr, [&] { name = AccountName(db, tr, code); })) return true;
        if (!name) return true;
        B.moveTo(row);
        B.edit();
        B.setValue(QStringLiteral("Name"), *name);
        if (post()) grid->setCurrentIndex(model->index(row, origCol));
    } else if (at.column() == nameCol) {
        // own keeps a lookup window made for this call alive to the end of the branch; otherwise
        // the shared frmLookup is used. The shared one may have served another lookup, so its
        // query and fields are set anew.
        std::unique_ptr<TfrmLookup> own;
        TfrmLookup& lookup = ui::sharedOrOwn(frmLookup, own, this);
        lookup.IBQuery1.close();
        lookup.IBQuery1.setSql(AccountLookupSql());
        lookup.IBQuery1.bind(QStringLiteral("NAME"),
                             AccountLookupPattern(B.record(row).asString(QStringLiteral("Name"))));
        // SearchString has two roles: it goes in as a column name and, after an accepted dialog,
        // comes back holding the account code that is stored in Code below.
        lookup.SearchString = QStringLiteral("ACCTCODE");
        lookup.ReturnField = QStringLiteral("ACCTCODE");
        if (ui::prompts().exec(lookup) != QDialog::Accepted) return true;
        B.moveTo(row);
        B.edit();
        B.setValue(QStringLiteral("Code"), lookup.SearchString.trimmed());
        B.setValue(QStringLiteral("Name"), lookup.currentString(QStringLiteral("ACCTNAME")).trimmed());
        if (post()) grid->setCurrentIndex(model->index(row, origCol));
    } else if (at.column() == origCol) {
        grid->setCurrentIndex(model->index(row, finalCol));
    } else if (at.column() == finalCol && row == B.recordCount() - 1) {
        // The finished row has to post before another is appended; if it is refused, the user
        // stays on it.
        if (!post()) return true;
        B.append();
        grid->setCurrentIndex(model->index(B.recordCount() - 1, codeCol));
    }
    return true;
}

} // namespace vantor
