/*
 * Runs the voucher window's list and responsibility center dialogs without a user. Most tests
 * queue an answer on ScriptedPrompts before the call that opens the dialog; its lambda then finds
 * widgets by object name, clicks them and returns the dialog's result. The list tests pass the
 * number and date boxes by reference and compare both the boxes and the table in JEVRecord
 * afterwards. NumberDateListEnter is also tested directly on a table, with no dialog open.
 */
#include "jev/JEVRecord.h"
#include "jev/window/Invoices.h"
#include "jev/window/POs.h"
#include "jev/window/RespCenter.h"
#include "jev/window/RespCenterMessage.h"
#include "platform/data/TableModel.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/CurrencyEdit.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantor;

namespace {

// Flattens each record to number, blank and ISO date, such as "INV-101 2024-03-01", so one
// comparison checks content, count and order. The field names are parameters because Invoices uses
// InvNum and InvDate while PO uses Num and Date.
QStringList rows(data::MemTable& list, const QString& num, const QString& date) {
    QStringList out;
    for (int i = 0; i < list.recordCount(); ++i)
        out << list.record(i).asString(num) + QLatin1Char(' ') +
                   list.record(i).asDate(date).toString(Qt::ISODate);
    return out;
}

} // namespace

TEST(JEVListDialogs, TheInvoiceListTakesTheTypedInvoiceKeepsWhatIsTypedAndGivesBackItsFirstEntry) {
    ui::ScriptedPrompts prompts;
    JEVRecord v;
    QString number = QStringLiteral("INV-100");
    QDate date(2024, 3, 1);
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Invoices"));
        auto* grid = d.findChild<QTableView*>(QStringLiteral("DBGrid1"));
        QAbstractItemModel* model = grid->model();
        // The voucher starts with no invoices, so this single row can come only from the number
        // and date passed in.
        EXPECT_EQ(model->rowCount(), 1);
        EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("INV-100"));
        // The first row is retyped and a second one added; "Close" keeps both.
        model->setData(model->index(0, 0), QStringLiteral("INV-101"));
        // The cast relies on the grid's model being a TableModel; it reaches the table below,
        // where the second entry is added without going through the grid.
        auto& list = *static_cast<data::TableModel*>(model)->table();
        list.append();
        list.setValue(QStringLiteral("InvNum"), QStringLiteral("INV-102"));
        list.setValue(QStringLiteral("InvDate"), QDate(2024, 3, 9));
        d.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
        return QDialog::Rejected;
    });
    // The result is true although the dialog ended as Rejected: closing the list this way is no
    // cancel, and the edits stay in v.Invoices.
    EXPECT_TRUE(EditInvoiceList(nullptr, v, number, date));
    EXPECT_EQ(rows(v.Invoices, QStringLiteral("InvNum"), QStringLiteral("InvDate")),
              (QStringList{QStringLiteral("INV-101 2024-03-01"), QStringLiteral("INV-102 2024-03-09")}));
    // The box takes the retyped first entry, not the one added last; the date was not retyped and
    // stays 1 March.
    EXPECT_EQ(number, QStringLiteral("INV-101"));
    EXPECT_EQ(date, QDate(2024, 3, 1));
}

TEST(JEVListDialogs, AnEmptyPOListLeavesTheBoxesAsTypedAndUnhighlighted) {
    ui::ScriptedPrompts prompts;
    JEVRecord v;
    QString number;
    QDate date(2024, 3, 1);
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("POs"));
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        return QDialog::Accepted;
    });
    // A date alone makes no entry: with a blank number the list stays empty, and the call returns
    // false even though the dialog was accepted.
    EXPECT_FALSE(EditPOList(nullptr, v, number, date));
    EXPECT_EQ(number, QString());
    EXPECT_TRUE(v.PO.isEmpty());

    // A number typed in the box overwrites the list's first entry.
    v.PO.appendRecord({QStringLiteral("OLD"), QDate(2024, 1, 1)});
    // The second entry must survive unchanged, which shows that the typed number replaces one row
    // and does not clear the list.
    v.PO.appendRecord({QStringLiteral("SECOND"), QDate(2024, 1, 2)});
    number = QStringLiteral("PO-7");
    // A bare result works no widget, so the change from OLD to PO-7 comes from the number and date
    // passed in.
    prompts.answerModal(QDialog::Accepted);
    EXPECT_TRUE(EditPOList(nullptr, v, number, date));
    EXPECT_EQ(rows(v.PO, QStringLiteral("Num"), QStringLiteral("Date")),
              (QStringList{QStringLiteral("PO-7 2024-03-01"), QStringLiteral("SECOND 2024-01-02")}));
}

TEST(JEVListDialogs, EnterGoesFromNumberToDateToTheNextRowAndAtTheEndTwiceAddsARow) {
    JEVRecord v;
    // One object serves all the calls because the first Enter at the end of the list has to be
    // remembered until the second.
    NumberDateListEnter enter;
    data::MemTable& list = v.PO;

    NumberDateListEnter::Step s = enter.Enter(list, 0); // an empty list gets its first row
    EXPECT_EQ(list.recordCount(), 1);
    EXPECT_EQ(s.Column, 0);
    list.setValue(QStringLiteral("Num"), QStringLiteral("A"));
    s = enter.Enter(list, 0);
    EXPECT_EQ(s.Column, 1);
    EXPECT_EQ(list.state(), data::TableState::Browse); // the typed row was posted
    s = enter.Enter(list, 1);
    EXPECT_EQ(list.recordCount(), 1); // the first Enter on the last row only marks the end
    EXPECT_EQ(s.Column, 1);
    // The second Enter in a row at the end appends row 1 and goes back to the number column.
    s = enter.Enter(list, 1);
    EXPECT_EQ(list.recordCount(), 2);
    EXPECT_EQ(s.Row, 1);
    EXPECT_EQ(s.Column, 0);
    list.setValue(QStringLiteral("Num"), QStringLiteral("B"));
    list.post();

    // Back on row 0 there is a row below, so a single Enter on the date moves to it without the
    // end mark and without appending.
    list.moveTo(0);
    s = enter.Enter(list, 1);
    EXPECT_EQ(s.Row, 1);
    EXPECT_EQ(list.currentRow(), 1);
}

TEST(JEVListDialogs, EnterInTheDialogsGridTakesTheTypedNumber) {
    ui::ScriptedPrompts prompts;
    JEVRecord v;
    QString number;
    QDate date(2024, 3, 1);
    prompts.answerModal([](QDialog& d) {
        auto* grid = d.findChild<QTableView*>(QStringLiteral("DBGrid1"));
        // The number is blank, so the grid opens with no rows; this key goes to the grid itself,
        // not to an editor.
        QTest::keyClick(grid, Qt::Key_Return); // the empty list gets a row
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // The cell editor exists as a child of the grid only while a cell is being edited, so
        // editing must start before the search for it.
        grid->edit(grid->currentIndex());
        auto* editor = grid->findChild<QLineEdit*>();
        EXPECT_NE(editor, nullptr);
        // EXPECT_NE records a failure but goes on, so the pointer still needs this guard.
        if (editor) {
            editor->setText(QStringLiteral("INV-9"));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // Enter in the editor must store the text and also move on from number to date.
        EXPECT_EQ(grid->currentIndex().column(), 1);
        d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        return QDialog::Accepted;
    });
    EXPECT_TRUE(EditInvoiceList(nullptr, v, number, date));
    EXPECT_EQ(number, QStringLiteral("INV-9"));
}

TEST(JEVListDialogs, TheCenterDialogReturnsWhatWasTypedOnOKOnly) {
    ui::ScriptedPrompts prompts;
    const RespCenterEntry prefill{
        QStringLiteral("0101"), QStringLiteral("OBR-1"), Currency::fromPesos(500), {}};
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Responsibility Center"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtRespCenter"))->text(), QStringLiteral("0101"));
        EXPECT_EQ(d.findChild<ui::CurrencyEdit*>(QStringLiteral("edtDebit"))->value(),
                  Currency::fromPesos(500));
        d.findChild<QLineEdit*>(QStringLiteral("edtObRNum"))->setText(QStringLiteral("OBR-2"));
        d.findChild<ui::CurrencyEdit*>(QStringLiteral("edtCredit"))->setValue(Currency::fromPesos(20));
        d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        return QDialog::Accepted;
    });
    const auto entry = AskRespCenter(nullptr, prefill);
    ASSERT_TRUE(entry.has_value());
    // Code and Debit were not touched in the dialog and come back from the prefill; ObRNum and
    // Credit carry the typed values.
    EXPECT_EQ(entry->Code, QStringLiteral("0101"));
    EXPECT_EQ(entry->ObRNum, QStringLiteral("OBR-2"));
    EXPECT_EQ(entry->Debit, Currency::fromPesos(500));
    EXPECT_EQ(entry->Credit, Currency::fromPesos(20));

    prompts.answerModal([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        return QDialog::Rejected;
    });
    EXPECT_FALSE(AskRespCenter(nullptr, prefill).has_value());
}

TEST(JEVListDialogs, TheCenterMessageSaysWhatIsRequiredAndEditEndsIt) {
    ui::ScriptedPrompts prompts;
    TdlgRespCenterMessage dialog;
    // The global pointer must name this dialog before ShowRespCenterMessage runs, since the test
    // reads Ignore from this object afterwards.
    dlgRespCenterMessage = &dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Error"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Responsibility Center is required."));
    prompts.answerModal([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("btnEdit"))->click();
        return QDialog::Rejected;
    });
    EXPECT_FALSE(ShowRespCenterMessage(nullptr));
    EXPECT_FALSE(dialog.Ignore);

    prompts.answerModal([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("btnOverride"))->click();
        return QDialog::Rejected;
    });
    // Overriding opens a second prompt, so two answers are queued, in the order the prompts
    // appear.
    prompts.answerModal(QDialog::Accepted); // the override password
    EXPECT_TRUE(ShowRespCenterMessage(nullptr));
    EXPECT_TRUE(dialog.Ignore);
    // The dialog lives on the stack, so the global would dangle after the test if it were not
    // reset.
    dlgRespCenterMessage = nullptr;
}
