// The line subsidiary dialog: building it, opening it for a line, and OK. The grids' keys, the level-2 panel
// and the clipboard are in JEVSubsGrids.cpp.
#include "jev/window/JEVSubs.h"

#include "core/DataModule.h"
#include "core/SharedState.h"
#include "jev/ErrorMessage.h"
#include "jev/JEVRecord.h"
#include "jev/window/JEVLookupDialog.h"
#include "jev/window/SelectFromAdvance.h"
#include "platform/data/TableModel.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace vantor {

using data::TableModel;

namespace {

const QString kAmountFormat = QStringLiteral(",0.00;(,0.00); ");
const QString kMissingNote = QStringLiteral(" (no longer in the chart)");
const QColor kMissingColor(128, 0, 0);
// Shared by the amount columns and the total labels, so that a total is as wide as the column it
// sums.
constexpr int kAmountWidth = 110;

// Evaluated as an argument of the delegating constructor, so a missing data module throws before
// any part of the dialog is built.
db::Database& moduleDatabase() {
    if (!DataModule1) throw std::logic_error("TfrmJEVSubs needs the data module");
    return DataModule1->IBDatabase1;
}

QLabel* namedLabel(const QString& name, const QString& text = {}) {
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

// Enter belongs to the grids and the search box, never to a default button.
QPushButton* noDefaultButton(const QString& name, const QString& caption) {
    QPushButton* b = ui::namedButton(name, caption);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter in the
    // search box could then press it as well as start the search.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* totalLabel(const QString& name) {
    QLabel* l = namedLabel(name, QStringLiteral("0.00"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedWidth(kAmountWidth);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Rows kept after their subsidiary, level-2 subsidiary or center left the chart show so.
TableModel::ColorFn missingColors() {
    return [](const data::Record& r, int, int) {
        TableModel::CellColors c;
        // The row and column arguments are ignored, so a marked row is coloured across its whole
        // width; other rows keep the default colours.
        if (r.asBool(QStringLiteral("Missing"))) c.foreground = kMissingColor;
        return c;
    };
}

// field is copied into the lambda because the columns use it long after the string passed here is
// gone. The note is added only to the returned text; the record keeps the plain name.
std::function<QString(const data::Record&)> nameWithNote(const QString& field) {
    return [field](const data::Record& r) {
        return r.asString(field) + (r.asBool(QStringLiteral("Missing")) ? kMissingNote : QString());
    };
}

} // namespace

TfrmJEVSubs::TfrmJEVSubs(QWidget* parent) : TfrmJEVSubs(moduleDatabase(), parent) {}

// Builds the widgets once; the line to work on comes later, through Execute. The pages must exist
// before the End shortcut can ask pnlLevel2 whether it is visible, and before the tables can call
// refreshTotals, which writes to six labels made by the page builders.
TfrmJEVSubs::TfrmJEVSubs(db::Database& database, QWidget* parent)
    : QDialog(parent), Logic(database), picker_(PickFromLookup) {
    setObjectName(QStringLiteral("frmJEVSubs"));
    setWindowTitle(QStringLiteral("SUBSIDIARY ACCOUNTS"));

    lblAcctCode = namedLabel(QStringLiteral("lblAcctCode"));
    lblAcctName = namedLabel(QStringLiteral("lblAcctName"));
    lblEconUnit = namedLabel(QStringLiteral("lblEconUnit"));
    for (QLabel* l : {lblAcctCode, lblAcctName}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    auto* head = new QHBoxLayout;
    head->addWidget(lblAcctCode);
    head->addSpacing(12);
    head->addWidget(lblAcctName, 1);
    head->addWidget(lblEconUnit);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsSubsidiaries = buildSubsidiariesPage();
    tsCostCenters = buildCostCentersPage();
    PageControl1->addTab(tsSubsidiaries, QStringLiteral("Subsidiaries"));
    PageControl1->addTab(tsCostCenters, QStringLiteral("Cost Centers"));

    OKBtn = noDefaultButton(QStringLiteral("OKBtn"), QStringLiteral("OK"));
    CancelBtn = noDefaultButton(QStringLiteral("CancelBtn"), QStringLiteral("CANCEL"));
    connect(OKBtn, &QPushButton::clicked, this, &TfrmJEVSubs::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(ui::buttonRow({OKBtn, CancelBtn}));

    // End anywhere presses OK (the level-2 panel's while it is open); Esc is the dialog's Cancel.
    auto* end = new QShortcut(QKeySequence(Qt::Key_End), this);
    end->setContext(Qt::WindowShortcut);
    connect(end, &QShortcut::activated, this, [this] {
        if (pnlLevel2->isVisible())
            btnLevel2OK->click();
        else
            OKBtn->click();
    });

    // Three tables times four events make twelve hooks, so the totals follow a posted, deleted or
    // cancelled row without the grids having to ask. The hooks hold this, and they sit in tables
    // that belong to the dialog's own Logic.
    for (data::MemTable* t : {&Logic.Sub, &Logic.Sub2, &Logic.TmpCC})
        for (auto* list : {&t->afterPost, &t->afterDelete, &t->afterCancel, &t->afterScroll})
            list->add([this] { refreshTotals(); });
    resize(760, 520);
}

TfrmJEVSubs::~TfrmJEVSubs() {
    // The global is cleared only when it names this dialog, so destroying another instance does
    // not lose the one it points to.
    if (frmJEVSubs == this) frmJEVSubs = nullptr;
    // The grids' models go before the tables they show.
    for (QTableView* grid : {DBGrid1, DBGrid2, DBGrid3}) {
        // The models are children of the dialog, and the base class deletes children only after
        // the members, Logic and its tables included, are gone. Deleting the models here keeps
        // them from outliving their tables; taking each off its grid first leaves the view without
        // a pointer to it.
        QAbstractItemModel* model = grid->model();
        grid->setModel(nullptr);
        delete model;
    }
}

// An empty picker brings back PickFromLookup, so passing one in undoes an earlier replacement.
void TfrmJEVSubs::setLookupPicker(LookupPicker picker) {
    picker_ = picker ? std::move(picker) : PickFromLookup;
}

// ---- Building ---------------------------------------------------------------------------------------------

QWidget* TfrmJEVSubs::buildSubsidiariesPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsSubsidiaries"));

    edtSearch = new QLineEdit;
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setPlaceholderText(QStringLiteral("Search by name"));
    btnSearch = noDefaultButton(QStringLiteral("btnSearch"), QStringLiteral("..."));
    btnSearch->setFixedWidth(32);
    connect(edtSearch, &QLineEdit::returnPressed, this, &TfrmJEVSubs::btnSearchClick);
    connect(btnSearch, &QPushButton::clicked, this, &TfrmJEVSubs::btnSearchClick);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search")));
    search->addWidget(edtSearch, 1);
    search->addWidget(btnSearch);

    SubModel = new TableModel(Logic.Sub, this);
    // Column positions are used elsewhere by number: 1 is the name, which is stretched below, and
    // 2 is Debit, where FormShow puts the cursor. Moving a column means changing those numbers
    // too.
    SubModel->setColumns({
        {.field = QStringLiteral("SubAcctCode"), .title = QStringLiteral("Subs. Code"), .width = 90},
        {.field = QStringLiteral("AcctName"),
         .title = QStringLiteral("Account Name"),
         .width = 260,
         .text = nameWithNote(QStringLiteral("AcctName"))},
        {.field = QStringLiteral("Debit"),
         .title = QStringLiteral("Debit"),
         .width = kAmountWidth,
         .format = kAmountFormat,
         .editable = true},
        {.field = QStringLiteral("Credit"),
         .title = QStringLiteral("Credit"),
         .width = kAmountWidth,
         .format = kAmountFormat,
         .editable = true},
        {.field = QStringLiteral("Sub2"), .title = QStringLiteral("Level 2"), .width = 50},
        {.field = QStringLiteral("AdvanceJEV"),
         .title = QStringLiteral("Advance/Payable JEV"),
         .width = 130,
         .editable = true},
    });
    SubModel->setCellColors(missingColors());
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, SubModel,
                         {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    // Double-click is left out of the edit triggers because it has its own handler,
    // DBGrid1DblClick; in the other two grids it opens the editor.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Works only once the model is attached, since the header has no section 1 before that. The
    // stretched column takes what the others leave over, whatever width it was given above.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { SubModel->sort(column); });
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) { return DBGrid1KeyDown(key); });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmJEVSubs::DBGrid1DblClick);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { gridMenu(DBGrid1, pos); });

    // One menu for whole rows, one for the Debit column and one for the Credit column. The last
    // two share CopyColumnClick and PasteColumnClick and differ only in the field name they hand
    // over.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Paste"), this, &TfrmJEVSubs::PasteSubRowsClick)
        ->setObjectName(QStringLiteral("Paste1"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addAction(QStringLiteral("Copy"), this, [this] { CopyColumnClick(QStringLiteral("Debit")); })
        ->setObjectName(QStringLiteral("CopyDebit1"));
    PopupMenu2
        ->addAction(QStringLiteral("Paste"), this, [this] { PasteColumnClick(QStringLiteral("Debit")); })
        ->setObjectName(QStringLiteral("PasteDebit1"));
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    PopupMenu3->addAction(QStringLiteral("Copy"), this, [this] { CopyColumnClick(QStringLiteral("Credit")); })
        ->setObjectName(QStringLiteral("CopyCredit1"));
    PopupMenu3
        ->addAction(QStringLiteral("Paste"), this, [this] { PasteColumnClick(QStringLiteral("Credit")); })
        ->setObjectName(QStringLiteral("PasteCredit1"));

    lblTotalDebit = totalLabel(QStringLiteral("lblTotalDebit"));
    lblTotalCredit = totalLabel(QStringLiteral("lblTotalCredit"));
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total")));
    totals->addWidget(lblTotalDebit);
    totals->addWidget(lblTotalCredit);
    // Close to the width of the two columns right of Credit (50 + 130 = 180), which keeps the
    // totals near the amounts they sum.
    totals->addSpacing(170);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(search);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(totals);

    // The panel is a child of the page but is not put in its layout, so it can float over the
    // grid. It is made before the event filter is installed because the filter asks whether it is
    // visible.
    pnlLevel2 = buildLevel2Panel(page);
    page->installEventFilter(this); // the panel follows the page's size
    return page;
}

QFrame* TfrmJEVSubs::buildLevel2Panel(QWidget* page) {
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("pnlLevel2"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    // The panel lies over the grid, which could show through without a filled background.
    panel->setAutoFillBackground(true);

    lblSub2Code = namedLabel(QStringLiteral("lblSub2Code"));
    lblSub2Name = namedLabel(QStringLiteral("lblSub2Name"));
    for (QLabel* l : {lblSub2Code, lblSub2Name}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Level 2 Subsidiary")));
    head->addSpacing(12);
    head->addWidget(lblSub2Code);
    head->addSpacing(8);
    head->addWidget(lblSub2Name, 1);

    Sub2Model = new TableModel(Logic.Sub2, this);
    Sub2Model->setColumns({
        {.field = QStringLiteral("Code"), .title = QStringLiteral("Code"), .width = 90},
        {.field = QStringLiteral("AcctName"),
         .title = QStringLiteral("Account Name"),
         .width = 220,
         .text = nameWithNote(QStringLiteral("AcctName"))},
        {.field = QStringLiteral("Debit"),
         .title = QStringLiteral("Debit"),
         .width = kAmountWidth,
         .format = kAmountFormat,
         .editable = true},
        {.field = QStringLiteral("Credit"),
         .title = QStringLiteral("Credit"),
         .width = kAmountWidth,
         .format = kAmountFormat,
         .editable = true},
        {.field = QStringLiteral("AdvanceJEVNum"),
         .title = QStringLiteral("Advance/Payable JEV"),
         .width = 130,
         .editable = true},
    });
    Sub2Model->setCellColors(missingColors());
    DBGrid2 = new QTableView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    ui::attachTableModel(DBGrid2, Sub2Model,
                         {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    DBGrid2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::DoubleClicked);
    DBGrid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid2->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Sub2Model->sort(column); });
    ui::setGridKeyHandler(DBGrid2, [this](QKeyEvent& key) { return DBGrid2KeyDown(key); });
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // PopupMenu5 is created just below; the lambda reads the member only when a menu is asked for,
    // so it finds the finished menu.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu5->popup(DBGrid2->viewport()->mapToGlobal(pos)); });
    PopupMenu5 = new QMenu(this);
    PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
    PopupMenu5->addAction(QStringLiteral("Paste"), this, &TfrmJEVSubs::Level2PasteClick)
        ->setObjectName(QStringLiteral("PasteLevel2"));

    // The panel's own menu, outside its grid, pastes into the subsidiary rows.
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel, &QWidget::customContextMenuRequested, this,
            [this, panel](const QPoint& pos) { PopupMenu4->popup(panel->mapToGlobal(pos)); });
    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    PopupMenu4->addAction(QStringLiteral("Paste"), this, &TfrmJEVSubs::PanelPasteClick)
        ->setObjectName(QStringLiteral("PastePanel"));

    lblSub2Debit = totalLabel(QStringLiteral("lblSub2Debit"));
    lblSub2Credit = totalLabel(QStringLiteral("lblSub2Credit"));
    btnLevel2OK = noDefaultButton(QStringLiteral("btnLevel2OK"), QStringLiteral("OK"));
    btnLevel2Cancel = noDefaultButton(QStringLiteral("btnLevel2Cancel"), QStringLiteral("Cancel"));
    connect(btnLevel2OK, &QPushButton::clicked, this, &TfrmJEVSubs::btnLevel2OKClick);
    connect(btnLevel2Cancel, &QPushButton::clicked, this, &TfrmJEVSubs::btnLevel2CancelClick);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnLevel2OK);
    bottom->addWidget(btnLevel2Cancel);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("Total")));
    bottom->addWidget(lblSub2Debit);
    bottom->addWidget(lblSub2Credit);
    // Equal to the width of the Advance/Payable JEV column, the one column right of Credit in this
    // grid.
    bottom->addSpacing(130);

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(head);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(bottom);
    // A child widget appears together with its page unless it was hidden explicitly, so without
    // this the panel would cover the grid at the first opening.
    panel->hide();
    return panel;
}

QWidget* TfrmJEVSubs::buildCostCentersPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsCostCenters"));
    lblClass = namedLabel(QStringLiteral("lblClass"));

    CCModel = new TableModel(Logic.TmpCC, this);
    // Code and Name can be typed here, whereas the other two grids accept typing only in the
    // amounts and the advance JEV number.
    CCModel->setColumns({
        {.field = QStringLiteral("Code"), .title = QStringLiteral("Code"), .width = 90, .editable = true},
        {.field = QStringLiteral("Name"),
         .title = QStringLiteral("Name"),
         .width = 230,
         .editable = true,
         .text = nameWithNote(QStringLiteral("Name"))},
        {.field = QStringLiteral("OBRNum"),
         .title = QStringLiteral("ObR Number"),
         .width = 120,
         .editable = true},
        {.field = QStringLiteral("Debit"),
         .title = QStringLiteral("Debit"),
         .width = kAmountWidth,
         .format = kAmountFormat,
         .editable = true},
        {.field = QStringLiteral("Credit"),
         .title = QStringLiteral("Credit"),
         .width = kAmountWidth,
         .format = kAmountFormat,
         .editable = true},
    });
    CCModel->setCellColors(missingColors());
    DBGrid3 = new QTableView;
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    ui::attachTableModel(DBGrid3, CCModel, {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    DBGrid3->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                             QAbstractItemView::DoubleClicked);
    DBGrid3->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid3->horizontalHeader()->setSectionsClickable(false); // titles here sort nothing
    ui::setGridKeyHandler(DBGrid3, [this](QKeyEvent& key) { return DBGrid3KeyDown(key); });

    lblCCDebit = totalLabel(QStringLiteral("lblCCDebit"));
    lblCCCredit = totalLabel(QStringLiteral("lblCCCredit"));
    auto* sums = new QVBoxLayout;
    sums->addWidget(new QLabel(QStringLiteral("Debit")));
    sums->addWidget(lblCCDebit);
    sums->addWidget(new QLabel(QStringLiteral("Credit")));
    sums->addWidget(lblCCCredit);
    sums->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(DBGrid3, 1);
    body->addLayout(sums);

    auto* classRow = new QHBoxLayout;
    classRow->addWidget(new QLabel(QStringLiteral("Class")));
    classRow->addWidget(lblClass, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(classRow);
    layout->addLayout(body, 1);
    return page;
}

// ---- Opening ----------------------------------------------------------------------------------------------

int TfrmJEVSubs::Execute(JEVSubsPage page, JEVRecord& record, JEVSubsVoucher& voucher) {
    // Both pointers are borrowed for the length of the call. They are set before exec because
    // showing the dialog runs FormShow, which reads them, and cleared afterwards so that a later
    // show without Execute finds no line to load.
    record_ = &record;
    voucher_ = &voucher;
    Page = page;
    const bool subsidiaries = page == JEVSubsPage::Subsidiaries;
    QWidget* shown = subsidiaries ? tsSubsidiaries : tsCostCenters;
    // One page is offered per call and the other tab is hidden; Page tells FormShow and OKBtnClick
    // which one is in use.
    PageControl1->setTabVisible(PageControl1->indexOf(tsSubsidiaries), subsidiaries);
    PageControl1->setTabVisible(PageControl1->indexOf(tsCostCenters), !subsidiaries);
    PageControl1->setCurrentWidget(shown);
    const data::MemTable& tmp = record.Tmp;
    // An empty table has no current line to read, so the labels are blanked and do not keep the
    // text of an earlier line.
    lblAcctCode->setText(tmp.isEmpty() ? QString() : tmp.asString(QStringLiteral("AcctCode")));
    lblAcctName->setText(tmp.isEmpty() ? QString() : tmp.asString(QStringLiteral("Acct")).trimmed());
    EconUnitStr = voucher.EconUnitStr;
    lblEconUnit->setText(EconUnitStr);
    setWindowTitle(subsidiaries ? QStringLiteral("SUBSIDIARY ACCOUNTS")
                                : QStringLiteral("RESPONSIBILITY CENTER"));

    const int result = ui::prompts().exec(*this);
    // The advance JEV number is the one value copied back into the caller's voucher here, and only
    // after OK; a cancel leaves the caller's value alone.
    if (result == QDialog::Accepted) voucher.AdvanceJEVNum = Logic.Voucher.AdvanceJEVNum;
    record_ = nullptr;
    voucher_ = nullptr;
    return result;
}

void TfrmJEVSubs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Running FormShow then would open the line again in the middle of the user's edits.
    if (!event->spontaneous()) FormShow();
}

// Opens the line afresh at each show the program asks for. opened_ is dropped first and raised
// only when Logic.Open returns true, so a refusal or an exception leaves OK doing no more than
// closing the dialog.
void TfrmJEVSubs::FormShow() {
    opened_ = false;
    hideLevel2Panel();
    BankSubs.clear();
    if (!record_ || !voucher_) return;
    // A copy, so that putting in the dialog's own EconUnitStr does not alter the caller's voucher.
    JEVSubsVoucher v = *voucher_;
    v.EconUnitStr = EconUnitStr;
    lblEconUnit->setVisible(v.FundCode.trimmed() == QStringLiteral("100"));
    try {
        if (!Logic.Open(*record_, v)) {
            ui::prompts().information(this, QStringLiteral("Account Code must be specified first."));
            // The show event is still being handled, so closing is put off for 10 ms instead of
            // rejecting from inside it. Passing this as context drops the timer if the dialog is
            // destroyed first, and isVisible() skips the reject when it has been closed already.
            QTimer::singleShot(10, this, [this] {
                if (isVisible()) reject();
            });
            return;
        }
        opened_ = true;
        SubsidiaryTable = Logic.SubsidiaryTable;
    } catch (const std::exception& e) {
        // The dialog stays open on what was read, but a half-read line is never written back: OK then
        // closes it as Cancel does.
        showError(e);
    }
    lblClass->setText(Logic.AcctClass);
    refreshTotals();
    if (Page == JEVSubsPage::Subsidiaries) {
        DBGrid1->setFocus();
        // std::max turns a negative current row into row 0. Column 2 is Debit here and ObR Number
        // in the cost center grid below.
        DBGrid1->setCurrentIndex(SubModel->index(std::max(0, Logic.Sub.currentRow()), 2));
    } else {
        DBGrid3->setFocus();
        DBGrid3->setCurrentIndex(CCModel->index(std::max(0, Logic.TmpCC.currentRow()), 2));
    }
}

// ---- OK ---------------------------------------------------------------------------------------------------

void TfrmJEVSubs::OKBtnClick() {
    if (!opened_ || !record_) {
        reject();
        return;
    }
    // The End shortcut does not move the focus out of a cell, so the text just typed may exist
    // only in its editor. Committing it here puts it in the table before Logic.OK runs; without
    // this the last amount typed could be missed. A grid without an open editor yields null and is
    // passed over.
    for (QTableView* grid : {DBGrid1, DBGrid2, DBGrid3})
        if (QWidget* editor = grid->indexWidget(grid->currentIndex())) {
            emit grid->itemDelegate()->commitData(editor);
            emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    // Logic.OK puts its questions to the user through these callbacks, so the message boxes and
    // the picking dialog stay on this side.
    JEVSubsAsk ask;
    ask.ContinueOverdraft = [this] {
        return ui::prompts().confirm(this, QStringLiteral("Ovedraft alert! Continue?"));
    };
    ask.PickAdvance = [](const QString& acct, const QString& sub,
                         const QString& sub2) -> std::optional<QString> {
        // Created at the first pick and kept in the global, so later picks reuse it. Closing it
        // other than by accepting gives no value at all, which the caller can tell from an empty
        // number.
        if (!frmSelectFromAdvance) frmSelectFromAdvance = new TfrmSelectFromAdvance();
        if (frmSelectFromAdvance->Execute(acct, sub, sub2) != QDialog::Accepted) return std::nullopt;
        return frmSelectFromAdvance->JevNum;
    };
    ask.Error = [this](const QString& message) { ui::prompts().error(this, message); };
    try {
        if (!Logic.OK(Page, ask)) return; // the dialog stays open, as usable as before
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // Copied before accept(), so the result is ready when Execute returns. FormShow empties it
    // again at the next opening.
    BankSubs = Logic.BankSubs;
    accept();
}

// ---- Helpers ----------------------------------------------------------------------------------------------

void TfrmJEVSubs::refreshTotals() {
    // All six labels are recomputed whichever table raised the event, so no running total has to
    // be kept in step.
    lblTotalDebit->setText(Logic.Sub.sum(QStringLiteral("Debit")).format());
    lblTotalCredit->setText(Logic.Sub.sum(QStringLiteral("Credit")).format());
    lblSub2Debit->setText(Logic.Sub2.sum(QStringLiteral("Debit")).format());
    lblSub2Credit->setText(Logic.Sub2.sum(QStringLiteral("Credit")).format());
    // Padded on the left to 12 characters: a text of four, such as 0.00, gets eight spaces before
    // it. Longer texts are not cut.
    lblCCDebit->setText(QStringLiteral("%1").arg(Logic.TmpCC.sum(QStringLiteral("Debit")).format(), 12));
    lblCCCredit->setText(QStringLiteral("%1").arg(Logic.TmpCC.sum(QStringLiteral("Credit")).format(), 12));
}

void TfrmJEVSubs::showError(const std::exception& e) {
    ui::prompts().error(this, ErrorMessage(e));
}

void TfrmJEVSubs::showPasteReport(const PasteReport& report) {
    const QString message = report.message();
    if (!message.isEmpty()) ui::prompts().information(this, message);
}

// Moves the open panel when its page is resized, since no layout does it. The event is then passed
// to the base class, so the page still gets its own resize.
bool TfrmJEVSubs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tsSubsidiaries && event->type() == QEvent::Resize && pnlLevel2->isVisible())
        placeLevel2Panel();
    return QDialog::eventFilter(watched, event);
}

void TfrmJEVSubs::placeLevel2Panel() {
    // Over the subsidiaries grid, leaving its first rows and the search box in sight.
    const QRect grid = DBGrid1->geometry();
    // With the grid at top 40 and 300 high, min(60, 75) = 60 puts the panel at 100. The grid's
    // bottom is 339, so the height is 339 - 100 + 30 = 269, ending 30 pixels past the grid. A grid
    // 120 high gives an offset of only 30.
    const int top = grid.top() + std::min(60, grid.height() / 4);
    // The grid's geometry is in page coordinates, which fit the panel because the page is its
    // parent. The minimum of 200 by 160 wins in a small dialog, even if the panel then sticks out
    // beyond the grid.
    pnlLevel2->setGeometry(grid.left() + 24, top, std::max(200, grid.width() - 48),
                           std::max(160, grid.bottom() - top + 30));
    pnlLevel2->raise();
}

} // namespace vantor
