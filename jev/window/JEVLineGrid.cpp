// The line grid of the voucher window: the view over the voucher's lines and the keys and clicks it hands to
// JEVLineEntry, which does the work.
#include "jev/window/JEV.h"

#include "core/DataModule.h"
#include "core/SharedState.h"
#include "platform/data/DataError.h"
#include "platform/data/TableModel.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

using data::TableModel;

namespace {

const QColor kMaroon(128, 0, 0);
// Shared by the Debit and Credit columns and the two total labels, so each total stays as wide as
// the column above it.
constexpr int kAmountWidth = 120;

} // namespace

// Builds the model first, then the grid on it, then the totals row. The labels must exist before
// the dataset hooks are added, since refreshTotals writes to them. The panel is returned without a
// parent, so the caller has to place it.
QWidget* TfrmJEV::buildLineGrid() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    TmpModel = new TableModel(Tmp, this);
    // The order must match ColCenter, ColAcct and ColAcctCode, which serve as column indexes for
    // colours, stretching and cursor moves.
    TmpModel->setColumns({
        {.field = QStringLiteral("Center"), .title = QStringLiteral("Center"), .width = 80, .editable = true},
        {.field = QStringLiteral("Acct"),
         .title = QStringLiteral("Accounts and Explanation"),
         .width = 430,
         .editable = true},
        {.field = QStringLiteral("AcctCode"),
         .title = QStringLiteral("Acct Code"),
         .width = 110,
         .editable = true},
        {.field = QStringLiteral("Debit"),
         .title = QStringLiteral("Debit"),
         .width = kAmountWidth,
         .format = data::kAmountBlankZeroFormat,
         .editable = true},
        {.field = QStringLiteral("Credit"),
         .title = QStringLiteral("Credit"),
         .width = kAmountWidth,
         .format = data::kAmountBlankZeroFormat,
         .editable = true},
    });
    // Lines with subsidiaries show their account in maroon (white while selected, from the selection
    // colours).
    TmpModel->setCellColors([](const data::Record& r, int, int column) {
        TableModel::CellColors c;
        const bool withSubs =
            (column == ColAcct || column == ColAcctCode) && r.asBool(QStringLiteral("WithSubs"));
        c.foreground = withSubs ? kMaroon : QColor(Qt::black);
        return c;
    });
    TmpModel->setPostOnSubmit(false); // Enter is the window's: it posts where the entry rules say
    connect(TmpModel, &TableModel::postFailed, this,
            [this](const QString& message) { ui::prompts().error(this, message); });

    DBGrid2 = new QTableView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    ui::attachTableModel(DBGrid2, TmpModel,
                         {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    // Double-click is left out of the triggers because it goes to DBGrid2DblClick; typing or the
    // edit key opens a cell editor.
    DBGrid2->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DBGrid2->horizontalHeader()->setStretchLastSection(false);
    // The account column absorbs the spare width, so the amount columns keep theirs and stay above
    // the totals.
    DBGrid2->horizontalHeader()->setSectionResizeMode(ColAcct, QHeaderView::Stretch);
    DBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // keeps the totals under their columns
    ui::setGridKeyHandler(DBGrid2, [this](QKeyEvent& key) { return DBGrid2KeyDown(key); });
    connect(DBGrid2, &QTableView::doubleClicked, this, [this] { DBGrid2DblClick(); });
    connect(qApp, &QApplication::focusChanged, this, &TfrmJEV::gridFocusChanged);

    DBText1 = new QLabel(QStringLiteral("0.00"));
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText2 = new QLabel(QStringLiteral("0.00"));
    DBText2->setObjectName(QStringLiteral("DBText2"));
    for (QLabel* l : {DBText1, DBText2}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFixedWidth(kAmountWidth);
        l->setContentsMargins(0, 0, 4, 0);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    btnRespCenter = new QPushButton(QStringLiteral("Resp Center"));
    btnRespCenter->setObjectName(QStringLiteral("btnRespCenter"));
    connect(btnRespCenter, &QPushButton::clicked, this, &TfrmJEV::btnRespCenterClick);
    auto* totals = new QHBoxLayout;
    totals->setSpacing(0);
    totals->addWidget(btnRespCenter);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total")));
    totals->addSpacing(8);
    totals->addWidget(DBText1);
    totals->addWidget(DBText2);
    // Makes up for the scroll bar and the frame to the right of the Credit column. With a bar of
    // 16 pixels and a frame of 1, the gap is 18.
    totals->addSpacing(DBGrid2->verticalScrollBar()->sizeHint().width() + 2 * DBGrid2->frameWidth());

    // Totals follow these dataset events, not the typing: an amount still in an open cell editor
    // does not trigger a refresh.
    for (auto* list : {&Tmp.afterPost, &Tmp.afterDelete, &Tmp.afterCancel, &Tmp.afterScroll})
        list->add([this] { refreshTotals(); });

    // The grid takes whatever height the window gains or loses, but never drops below a few lines.
    DBGrid2->setMinimumHeight(DBGrid2->horizontalHeader()->sizeHint().height() +
                              6 * DBGrid2->verticalHeader()->defaultSectionSize() +
                              2 * DBGrid2->frameWidth() +
                              DBGrid2->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(totals);
    return panel;
}

void TfrmJEV::refreshTotals() {
    DBText1->setText(Voucher.TotalDebit().format());
    DBText2->setText(Voucher.TotalCredit().format());
}

// Made anew for each action, so nothing kept in it survives to the next one. It dereferences
// DataModule1 without a test; callers must check that first, as those here do.
JEVLineEntry TfrmJEV::LineEntry() {
    return JEVLineEntry(Voucher, DataModule1->IBDatabase1, picker_, *lineDialogs_, this);
}

JEVLineContext TfrmJEV::LineContext() const {
    return {Voucher.Fund.Code, cbEconUnit->currentText()};
}

void TfrmJEV::UpdateWithSubs() {
    if (DataModule1) LineEntry().UpdateWithSubs(LineContext());
}

// Takes the fund from the caller instead of the voucher, so the question can be asked for a fund
// the voucher does not hold.
bool TfrmJEV::HasSubsidiaries(const QString& fundCode) {
    if (!DataModule1) return false;
    return LineEntry().HasSubsidiaries({fundCode, cbEconUnit->currentText()});
}

int TfrmJEV::currentGridColumn() const {
    const QModelIndex current = DBGrid2->currentIndex();
    return current.isValid() ? current.column() : ColCenter;
}

// The row comes from the dataset, not the grid, so after an append the cursor lands on the new
// line. An empty dataset has no row to go to.
void TfrmJEV::moveGridTo(int column) {
    if (Tmp.isEmpty()) return;
    DBGrid2->setCurrentIndex(TmpModel->index(Tmp.currentRow(), column));
}

// Writes an open editor's text to the model before anything reads the line. The commit must
// precede the close, or the typed text would be lost; NoHint keeps the view from moving to another
// cell by itself. Without an open editor it does nothing.
void TfrmJEV::finishCellEdit() {
    if (QWidget* editor = DBGrid2->indexWidget(DBGrid2->currentIndex())) {
        QAbstractItemDelegate* delegate = DBGrid2->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Returning true consumes the key, false lets the grid handle it. Enter, the row keys and Up are
// tried in that order; what remains is put to the entry rules for the current column.
bool TfrmJEV::DBGrid2KeyDown(QKeyEvent& key) {
    if (!DataModule1) return false;
    const int column = currentGridColumn();
    // Enter on the numeric keypad carries KeypadModifier, which would otherwise fail the
    // NoModifier tests below.
    const auto mods = key.modifiers() & ~Qt::KeypadModifier;
    try {
        if ((key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            finishCellEdit();
            // Tells gridFocusChanged to ignore focus moves while Enter runs, as it may open
            // dialogs. The DataError handler clears it too; left set, leaving the grid would no
            // longer settle the line.
            inGridAction_ = true;
            JEVLineEntry entry = LineEntry();
            const JEVLineContext context = LineContext(); // one fund for the whole keystroke
            JEVLineEntry::Step step = entry.Enter(column, context);
            // Each step may move the cursor and ask for another Enter from there. A step with
            // column 3 and EnterAgain set moves to Debit and runs Enter(3); the loop ends at the
            // first step without EnterAgain. A negative column leaves the cursor where it is.
            for (;;) {
                if (step.Column >= 0) moveGridTo(step.Column);
                if (!step.EnterAgain) break;
                step = entry.Enter(step.Column, context);
            }
            inGridAction_ = false;
            DBGrid2->setFocus();
            return true;
        }
        // The grid's own row keys: Insert, Down on the last line, Ctrl+Delete after "Delete record?".
        if (ui::HandleGridRowKey(key, DBGrid2, Tmp, this)) return true;
        if (key.key() == Qt::Key_Up && mods == Qt::NoModifier) {
            finishCellEdit();
            // The edit is finished first so that text just typed counts when the line is judged
            // empty. On false, Up goes on to the grid.
            return LineEntry().DiscardEmptyLine();
        }
    } catch (const data::DataError& e) {
        inGridAction_ = false;
        ui::prompts().error(this, e.message());
        return true;
    }
    QString typed = key.text();
    // Control characters are blanked, except Backspace, which the entry rules get to see. Tab's
    // "\t" becomes empty, while "5" and "\b" pass unchanged.
    if (!typed.isEmpty() && !typed[0].isPrint() && key.key() != Qt::Key_Backspace) typed.clear();
    return !LineEntry().AcceptsKey(column, typed);
}

void TfrmJEV::DBGrid2DblClick() {
    if (!DataModule1) return;
    inGridAction_ = true;
    LineEntry().DoubleClick(currentGridColumn(), LineContext());
    inGridAction_ = false;
}

// A null `now` means the whole application lost the focus, so switching to another program does
// not end the edit of a line.
void TfrmJEV::gridFocusChanged(QWidget* old, QWidget* now) {
    // Dialogs opened from the grid take the focus for a while: that is not leaving the grid.
    if (inGridAction_ || !now || now->window() != this) return;
    // Descendants count as the grid, so moving from it into its own cell editor is not leaving it.
    const auto inGrid = [this](QWidget* w) { return w && (w == DBGrid2 || DBGrid2->isAncestorOf(w)); };
    try {
        if (!inGrid(old) && inGrid(now) && Tmp.isEmpty()) {
            Tmp.append(); // a first line to type into; dropped again when left untouched
            moveGridTo(ColCenter);
        } else if (inGrid(old) && !inGrid(now)) {
            Tmp.checkBrowseMode();
        }
    } catch (const data::DataError& e) {
        ui::prompts().error(this, e.message());
    }
}

// The open edit is finished first so the picker works with what was just typed. When nothing is
// picked, the advance number already in the box stays.
void TfrmJEV::btnAdvancePayableClick() {
    finishCellEdit();
    if (!DataModule1) return;
    if (const auto number = LineEntry().PickAdvanceOrPayable()) edtAdvanceJEVNum->setText(*number);
}

void TfrmJEV::btnRespCenterClick() {
    finishCellEdit();
    if (!DataModule1) return;
    LineEntry().CostCenters(LineContext());
}

} // namespace vantor
