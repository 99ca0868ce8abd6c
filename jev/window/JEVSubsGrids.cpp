// The line subsidiary dialog's grids: keys and clicks of the subsidiaries grid, the level-2 panel and the
// responsibility-center grid, the search box, and the clipboard menus.
#include "jev/window/JEVSubs.h"

#include "jev/window/SelectFromAdvance.h"
#include "platform/data/DataError.h"
#include "platform/data/TableModel.h"
#include "platform/prompts/Prompts.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace vantor {

using data::TableState;

namespace {

// Columns of the three grids.
enum SubColumn { SubCode = 0, SubName = 1, SubDebit = 2, SubCredit = 3, SubLevel2 = 4, SubAdvance = 5 };
// The handlers compare these values with the grid's current column index, so they must follow the
// order in which the model shows its columns.
enum Sub2Column { L2Code = 0, L2Name = 1, L2Debit = 2, L2Credit = 3, L2Advance = 4 };
// ObR takes position 2 here, which moves the amounts to 3 and 4; the debit and credit constants of
// the other two grids do not fit this one.
enum CCColumn { CCCode = 0, CCName = 1, CCObR = 2, CCDebit = 3, CCCredit = 4 };

// The keypad's Enter carries KeypadModifier, so that flag is masked out first. Enter with Shift,
// Ctrl or Alt does not count.
bool isEnter(const QKeyEvent& key) {
    const auto mods = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// The text a key types, empty for keys that type nothing.
QString typedText(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty()) return {};
    // Backspace yields a control character, which isPrint() would turn down, yet it changes a cell
    // as a letter does.
    if (key.key() == Qt::Key_Backspace) return text;
    return text[0].isPrint() ? text : QString();
}

// Ends an open cell edit as if the user had left the cell. The value is committed before the
// editor closes, because closing alone would lose it. Handlers call this before they read or post
// a row; without an open editor it does nothing.
void finishCellEdit(QTableView* grid) {
    if (QWidget* editor = grid->indexWidget(grid->currentIndex())) {
        QAbstractItemDelegate* delegate = grid->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int currentColumn(const QTableView* grid) {
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? current.column() : 0;
}

// Brings the grid's cursor to the table's current row. The table's row number is used directly as
// the model's row, so both must keep the same order. An empty table has no row to point at and
// leaves the cursor alone.
void moveTo(QTableView* grid, const data::MemTable& table, int column) {
    if (table.isEmpty()) return;
    grid->setCurrentIndex(grid->model()->index(table.currentRow(), column));
}

// Posts only a row that is being edited or inserted, so it can be called whether or not something
// was typed.
void postRow(data::MemTable& t) {
    if (t.state() != TableState::Browse) t.post();
}

} // namespace

// ---- Subsidiaries grid ------------------------------------------------------------------------------------

bool TfrmJEVSubs::DBGrid1KeyDown(QKeyEvent& key) {
    data::MemTable& sub = Logic.Sub;
    // Read before the edit is closed and the row posted, so the choice below rests on the cell
    // where Enter was pressed.
    const int column = currentColumn(DBGrid1);
    try {
        if (isEnter(key)) {
            finishCellEdit(DBGrid1);
            if (sub.isEmpty()) return true;
            // Tested before the advance column's own case, so the advance list below is offered
            // only for a subsidiary without level 2.
            if (Logic.CurrentHasLevel2() && (column == SubLevel2 || column == SubAdvance)) {
                OpenLevel2Panel();
                return true;
            }
            if (column == SubAdvance) {
                // Posted before the list opens: what was typed in the row stays even if nothing is
                // picked, and a pick is then a separate edit.
                postRow(sub);
                if (const auto row = picker_(this, Logic.AdvanceLookup())) {
                    sub.edit();
                    sub.setValue(QStringLiteral("AdvanceJEV"),
                                 row->value(QStringLiteral("JEVNUM")).trimmed());
                    sub.post();
                }
                DBGrid1->setFocus();
                return true;
            }
            postRow(sub);
            // Enter walks from Debit to Credit, then to Debit of the next row. With three rows,
            // Credit on row 0 leads to row 1, while on row 2 the test 2 < 2 fails and the cursor
            // stays. In other columns the row is only posted.
            if (column == SubDebit) {
                moveTo(DBGrid1, sub, SubCredit);
            } else if (column == SubCredit && sub.currentRow() < sub.recordCount() - 1) {
                // The table moves first, since the helper takes the row from the table and not
                // from the grid.
                sub.moveTo(sub.currentRow() + 1);
                moveTo(DBGrid1, sub, SubDebit);
            }
            return true;
        }
    } catch (const std::exception& e) {
        showError(e);
        return true;
    }
    // A subsidiary with level 2 takes its amounts from its panel: nothing typed on it is kept.
    return !typedText(key).isEmpty() && Logic.CurrentHasLevel2();
}

void TfrmJEVSubs::DBGrid1DblClick() {
    if (Logic.CurrentHasLevel2()) OpenLevel2Panel();
}

void TfrmJEVSubs::btnSearchClick() {
    const QString text = edtSearch->text();
    // Without loaded tables there is nothing to search.
    if (!opened_) return;
    if (const auto row = picker_(this, Logic.SearchLookup(text))) {
        Logic.LocateSubsidiary(row->value(QStringLiteral("SUBACCTCODE")));
        moveTo(DBGrid1, Logic.Sub, SubDebit);
    }
    DBGrid1->setFocus();
}

// ---- Level-2 panel ----------------------------------------------------------------------------------------

void TfrmJEVSubs::OpenLevel2Panel() {
    if (!Logic.CurrentHasLevel2()) return;
    // An amount still in the editor must reach Sub before the level-2 rows are opened from it.
    finishCellEdit(DBGrid1);
    try {
        Logic.OpenLevel2();
    } catch (const std::exception& e) {
        // The panel is not shown yet and the grid is still enabled, so a failure leaves the page
        // as it was.
        showError(e);
        return;
    }
    lblSub2Code->setText(Logic.Level2SubAcctCode());
    lblSub2Name->setText(Logic.Level2SubAcctName());
    refreshTotals();
    placeLevel2Panel();
    pnlLevel2->show();
    // Sub's grid and the search box stay off while the panel is open, so the user cannot use them
    // to move to another subsidiary while this one's level-2 rows are edited. hideLevel2Panel
    // turns them on again.
    DBGrid1->setEnabled(false);
    edtSearch->setEnabled(false);
    btnSearch->setEnabled(false);
    DBGrid2->setFocus();
    moveTo(DBGrid2, Logic.Sub2, L2Debit);
}

void TfrmJEVSubs::hideLevel2Panel() {
    pnlLevel2->hide();
    DBGrid1->setEnabled(true);
    edtSearch->setEnabled(true);
    btnSearch->setEnabled(true);
}

// The panel closes only when Level2OK succeeds. If it throws, the message is shown and the panel
// stays open with its rows for correction.
void TfrmJEVSubs::btnLevel2OKClick() {
    finishCellEdit(DBGrid2);
    try {
        Logic.Level2OK();
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    hideLevel2Panel();
    DBGrid1->setFocus();
    moveTo(DBGrid1, Logic.Sub, SubDebit);
}

void TfrmJEVSubs::btnLevel2CancelClick() {
    // Closes the editor without commitData, unlike finishCellEdit, so the text typed last never
    // reaches Sub2.
    if (QWidget* editor = DBGrid2->indexWidget(DBGrid2->currentIndex()))
        emit DBGrid2->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    // Only the row still in edit is rolled back here. Level2OK is not called on this path.
    if (Logic.Sub2.state() != TableState::Browse) Logic.Sub2.cancel();
    hideLevel2Panel();
    DBGrid1->setFocus();
}

bool TfrmJEVSubs::DBGrid2KeyDown(QKeyEvent& key) {
    if (!isEnter(key)) return false;
    data::MemTable& sub2 = Logic.Sub2;
    const int column = currentColumn(DBGrid2);
    try {
        finishCellEdit(DBGrid2);
        if (sub2.isEmpty()) return true;
        // Each Enter posts the row before the cursor moves on, so the advance dialog also starts
        // from a posted row.
        postRow(sub2);
        if (column == L2Advance)
            pickLevel2Advance();
        else if (column == L2Debit)
            moveTo(DBGrid2, sub2, L2Credit);
        else if (column == L2Credit)
            moveTo(DBGrid2, sub2, L2Advance);
    } catch (const std::exception& e) {
        showError(e);
    }
    return true;
}

void TfrmJEVSubs::pickLevel2Advance() {
    data::MemTable& sub2 = Logic.Sub2;
    // Made at the first use and kept in the global pointer for later picks.
    if (!frmSelectFromAdvance) frmSelectFromAdvance = new TfrmSelectFromAdvance();
    const QString code = sub2.asString(QStringLiteral("Code"));
    if (frmSelectFromAdvance->Execute(Logic.AcctCode, Logic.Level2SubAcctCode(), code) == QDialog::Accepted) {
        sub2.edit();
        sub2.setValue(QStringLiteral("AdvanceJEVNum"), frmSelectFromAdvance->JevNum);
        // The advance's amount replaces the credit already in the row: with 500 typed and an
        // advance of 1,200 picked, the credit becomes 1,200. The debit is not touched.
        sub2.setValue(QStringLiteral("Credit"), frmSelectFromAdvance->Amount);
        sub2.post();
    }
    DBGrid2->setFocus();
}

// ---- Responsibility-center grid ---------------------------------------------------------------------------

bool TfrmJEVSubs::DBGrid3KeyDown(QKeyEvent& key) {
    data::MemTable& cc = Logic.TmpCC;
    const QString text = key.text();
    // Letters typed here are capitals.
    if (text.size() == 1 && text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z')) {
        // The capital goes to the open editor, or to the grid when none is open, and returning
        // true drops the small letter. The new event holds "B" for "b", so it fails the test above
        // and cannot be converted again. Letters outside a to z pass as typed.
        QWidget* target = DBGrid3->indexWidget(DBGrid3->currentIndex());
        QKeyEvent upper(QEvent::KeyPress, key.key(), key.modifiers() | Qt::ShiftModifier, text.toUpper(),
                        key.isAutoRepeat(), static_cast<ushort>(key.count()));
        QApplication::sendEvent(target ? target : DBGrid3, &upper);
        return true;
    }
    if (!isEnter(key)) return false;
    const int column = currentColumn(DBGrid3);
    try {
        finishCellEdit(DBGrid3);
        if (cc.isEmpty()) return true;
        switch (column) {
        case CCCode:
            enterCenterCode();
            break;
        case CCName:
            enterCenterName();
            break;
        case CCObR:
            postRow(cc);
            moveTo(DBGrid3, cc, CCDebit);
            break;
        case CCDebit:
            postRow(cc);
            moveTo(DBGrid3, cc, CCCredit);
            break;
        case CCCredit:
            // A new row is added only when this one has unposted changes. Enter on the credit of a
            // row already posted adds nothing, so repeated Enter does not pile up blank rows.
            if (cc.state() != TableState::Browse) {
                cc.append(); // posts the row left
                moveTo(DBGrid3, cc, CCCode);
            }
            break;
        default:
            postRow(cc);
            break;
        }
    } catch (const std::exception& e) {
        showError(e);
    }
    DBGrid3->setFocus();
    return true;
}

// A code that CenterName knows fills in the name without a question; only an unknown one opens the
// list. If that list is cancelled, the row is still posted with the code as typed, and Missing
// keeps its value.
void TfrmJEVSubs::enterCenterCode() {
    data::MemTable& cc = Logic.TmpCC;
    const QString code = cc.asString(QStringLiteral("Code")).trimmed();
    const std::optional<QString> name = Logic.CenterName(code);
    std::optional<LookupRow> picked;
    if (!name) picked = picker_(this, Logic.CenterCodeLookup(code));
    if (name || picked) {
        cc.edit();
        cc.setValue(QStringLiteral("Code"), picked ? picked->value(QStringLiteral("CENTERCODE")) : code);
        cc.setValue(QStringLiteral("Name"), picked ? picked->value(QStringLiteral("NAME")) : *name);
        cc.setValue(QStringLiteral("Missing"), false);
    }
    postRow(cc);
    moveTo(DBGrid3, cc, CCObR);
}

// Opens the list even when the name is already complete, unlike the code column. A pick sets code
// and name together so that they stay a pair; a cancelled one leaves both as they were.
void TfrmJEVSubs::enterCenterName() {
    data::MemTable& cc = Logic.TmpCC;
    if (const auto picked = picker_(this, Logic.CenterNameLookup(cc.asString(QStringLiteral("Name"))))) {
        cc.edit();
        cc.setValue(QStringLiteral("Code"), picked->value(QStringLiteral("CENTERCODE")));
        cc.setValue(QStringLiteral("Name"), picked->value(QStringLiteral("NAME")));
        cc.setValue(QStringLiteral("Missing"), false);
    }
    postRow(cc);
    moveTo(DBGrid3, cc, CCObR);
}

// ---- Clipboard --------------------------------------------------------------------------------------------

void TfrmJEVSubs::gridMenu(QTableView* grid, const QPoint& pos) {
    const QModelIndex index = grid->indexAt(pos);
    // A right click does not by itself have to move the cursor, so the clicked cell is made
    // current before its menu opens.
    if (index.isValid()) grid->setCurrentIndex(index);
    // A click below the rows gives -1, which matches neither amount column and so brings up the
    // general menu.
    const int column = index.isValid() ? index.column() : -1;
    QMenu* menu = column == SubDebit ? PopupMenu2 : column == SubCredit ? PopupMenu3 : PopupMenu1;
    menu->popup(grid->viewport()->mapToGlobal(pos));
}

void TfrmJEVSubs::PasteSubRowsClick() {
    // An editor left open could write its old text over a pasted value when it closes later.
    finishCellEdit(DBGrid1);
    try {
        showPasteReport(PasteSubsidiaryRows(Logic.Sub, QApplication::clipboard()->text()));
    } catch (const std::exception& e) {
        showError(e);
    }
}

void TfrmJEVSubs::CopyColumnClick(const QString& field) {
    finishCellEdit(DBGrid1);
    Logic.Sub.checkBrowseMode();
    QApplication::clipboard()->setText(CopyColumn(Logic.Sub, field));
}

void TfrmJEVSubs::PasteColumnClick(const QString& field) {
    finishCellEdit(DBGrid1);
    try {
        showPasteReport(PasteColumn(Logic.Sub, field, QApplication::clipboard()->text()));
    } catch (const std::exception& e) {
        showError(e);
    }
}

void TfrmJEVSubs::PanelPasteClick() {
    // The account decides which amount field is filled; an empty name means that this account
    // takes no paste here.
    const QString field = Logic.Level2PasteField();
    if (field.isEmpty()) {
        ui::prompts().information(
            this, QStringLiteral("Amounts are pasted here only for accounts beginning with 1 or 5."));
        return;
    }
    try {
        // The rows filled are those of Sub, matched by subsidiary code, even though the panel
        // shows Sub2.
        showPasteReport(PasteCodeAmounts(Logic.Sub, QStringLiteral("SubAcctCode"), field,
                                         QApplication::clipboard()->text()));
    } catch (const std::exception& e) {
        showError(e);
    }
}

void TfrmJEVSubs::Level2PasteClick() {
    finishCellEdit(DBGrid2);
    try {
        // Shares its routine with the panel's paste but works on Sub2 by level-2 code, and the
        // field is Credit whatever the account.
        showPasteReport(PasteCodeAmounts(Logic.Sub2, QStringLiteral("Code"), QStringLiteral("Credit"),
                                         QApplication::clipboard()->text()));
    } catch (const std::exception& e) {
        showError(e);
    }
}

} // namespace vantor
