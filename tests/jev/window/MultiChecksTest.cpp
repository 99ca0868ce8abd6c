// Several checks and payees: the voucher's grid (TfrmMulti), saved with the voucher and read back, and the
// "Multiple Payees" window with its paste.
#include "jev/window/MultiChecks.h"
#include "jev/JEVRetrieve.h"
#include "jev/window/JEV.h"
#include "jev/window/JEVSaveAction.h"
#include "jev/window/MultiPayee.h"
#include "platform/ini/IniFile.h"
#include "tests/jev/window/JEVSaveFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;

namespace {

// Lists are compared as whole lists of strings, so a wrong order or an extra row fails a test just
// as a wrong cell does. Grid input goes through real key presses, so the dialog's handling of
// Enter is tested too.
class MultiChecksTest : public test::JEVSaveTest {
protected:
    // Gives one string per row, in list order, as number|name|amount. The name column is a
    // parameter because the voucher's list calls it "Payee" and the pasted list calls it "Name". A
    // null amount prints as "-", which keeps an empty cell apart from a stored zero, printed as
    // 0.00.
    static QStringList rows(const data::MemTable& t, const QString& nameField) {
        QStringList out;
        for (int i = 0; i < t.recordCount(); ++i) {
            const data::Record r = t.record(i);
            out << r.asString(QStringLiteral("CheckNum")) + QLatin1Char('|') + r.asString(nameField) +
                       QLatin1Char('|') +
                       (r.isNull(QStringLiteral("Amount")) ? QStringLiteral("-")
                                                           : r.asCurrency(QStringLiteral("Amount")).format());
        }
        return out;
    }

    // A check voucher saved, then retrieved into `loaded` as a workstation would.
    void savedAndRetrieved(JEVRecord& loaded, const QString& number) {
        loaded.EconUnitNames = {QStringLiteral("PROPER")};
        // ASSERT_EQ in a helper returns from the helper and not from the test. After a failed
        // retrieve the failure is recorded, but the calling test goes on with `loaded` as it
        // stands.
        ASSERT_EQ(RetrieveJEV(db(), loaded, number, context()).Result, JEVRetrieveResult::Loaded);
    }

    // Types a row into the grid of the checks dialog: Enter after each cell.
    static void typeRow(TfrmMulti& d, int row, const QStringList& cells) {
        // Columns are filled from the first one on. A shorter list leaves the later cells as they
        // were, which is how a check without an amount is made below.
        for (int column = 0; column < cells.size(); ++column)
            test::typeCell(d.DBGrid1, row, column, cells[column]);
    }
};

TEST_F(MultiChecksTest, EnterWalksTheRowAndAddsARowOnlyAfterTheLastAmount) {
    JEVRecord v;
    data::MemTable& m = v.Multi;
    EXPECT_EQ(MultiChecksEnter(m, MultiCheckNum), MultiCheckNum); // an empty list gets its first row
    EXPECT_EQ(m.recordCount(), 1);
    m.setValue(QStringLiteral("CheckNum"), QStringLiteral("0001")); // typed into the new row
    EXPECT_EQ(MultiChecksEnter(m, MultiCheckNum), MultiPayeeName);
    EXPECT_EQ(MultiChecksEnter(m, MultiPayeeName), MultiAmount);
    // Enter on the amount of the last row appends a row, makes it the current one and sends the
    // cursor back to the number column. The return value is the column to go to next.
    EXPECT_EQ(MultiChecksEnter(m, MultiAmount), MultiCheckNum);
    EXPECT_EQ(m.recordCount(), 2);
    EXPECT_EQ(m.currentRow(), 1);
    // The payee is this row's one filled cell. It makes the row count as used, so it has to
    // survive DropBlankChecks without a number or an amount.
    m.setValue(QStringLiteral("Payee"), QStringLiteral("JUAN"));
    m.moveTo(0);
    EXPECT_EQ(MultiChecksEnter(m, MultiAmount), -1); // a row in the middle: the cursor stays
    EXPECT_EQ(m.recordCount(), 2);
    m.append();
    m.post(); // a row added and left blank
    EXPECT_EQ(m.recordCount(), 3);
    // Of the three rows, the first has just a number, the second just a payee and the third
    // nothing. One filled cell is enough to keep a row, so the third alone goes.
    DropBlankChecks(m);
    EXPECT_EQ(rows(m, QStringLiteral("Payee")),
              (QStringList{QStringLiteral("0001||-"), QStringLiteral("|JUAN|-")}));
}

TEST_F(MultiChecksTest, ChecksTypedInTheGridAreKeptOnCancelSavedWithTheVoucherAndRetrieved) {
    JEVRecord v;
    fullVoucher(v, kJournalCKD, QStringLiteral("CKD-1"));
    saveNew(v);
    JEVRecord loaded;
    savedAndRetrieved(loaded, QStringLiteral("CKD-1"));
    EXPECT_EQ(rows(loaded.Multi, QStringLiteral("Payee")),
              (QStringList{QStringLiteral("0004512|ACME OFFICE SUPPLY|1,000.00"),
                           QStringLiteral("0004513|ACME BRANCH|500.00")}));

    // The dialog edits the voucher's own list: a row added by Enter and typed, then Cancel.
    TfrmMulti dialog;
    // The dialog gets the address of the voucher's list and edits it in place. `loaded` therefore
    // has to stay alive while the list is set, and passing nullptr later lets go of it.
    dialog.setList(&loaded.Multi);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Two things hang on this cell. The amount 499.995 has to be rounded to 500.00, and Enter in
    // the last row's amount creates row 2, so this line has to come before typeRow fills that row.
    test::typeCell(dialog.DBGrid1, 1, MultiAmount, QStringLiteral("499.995"));
    typeRow(dialog, 2, {QStringLiteral("0004514"), QStringLiteral("ACME ANNEX")});
    // Cancel closes the dialog but takes nothing back: the rows expected next are the edited ones,
    // with the third check among them.
    QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
    dialog.setList(nullptr);
    const QStringList typed{QStringLiteral("0004512|ACME OFFICE SUPPLY|1,000.00"),
                            QStringLiteral("0004513|ACME BRANCH|500.00"),
                            QStringLiteral("0004514|ACME ANNEX|-")};
    EXPECT_EQ(rows(loaded.Multi, QStringLiteral("Payee")), typed);

    ASSERT_EQ(SaveJEV(db(), loaded, context()).Result, JEVSaveResult::Saved);
    JEVRecord again;
    savedAndRetrieved(again, QStringLiteral("CKD-1"));
    // The amount left empty was null in memory ("-") and comes back as 0.00. The difference
    // between no amount and zero does not outlive a save.
    EXPECT_EQ(rows(again.Multi, QStringLiteral("Payee")),
              (QStringList{typed[0], typed[1], QStringLiteral("0004514|ACME ANNEX|0.00")}));

    // A workstation that retrieved the voucher before that save does not overwrite its checks.
    JEVRecord stale;
    // Both records have to be retrieved before either is saved, so that they start from the same
    // stored state of three checks.
    savedAndRetrieved(stale, QStringLiteral("CKD-1"));
    savedAndRetrieved(again, QStringLiteral("CKD-1"));
    again.Multi.first();
    again.Multi.remove();
    ASSERT_EQ(SaveJEV(db(), again, context()).Result, JEVSaveResult::Saved);
    // The stale list is emptied so that the outcome can be told from the row count: an overwrite
    // would leave 0 rows, while the other workstation's save left 3 - 1 = 2.
    stale.Multi.emptyTable();
    prompts.allowUnanswered();
    EXPECT_NE(SaveJEV(db(), stale, context()).Result, JEVSaveResult::Saved);
    EXPECT_EQ(count(QStringLiteral("JEVDMULTICHK"), QStringLiteral("CKD-1")), 2);
}

TEST_F(MultiChecksTest, ACheckVoucherShowsItsChecksWhenPayeeIsClicked) {
    ini::IniFile::program().writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVEconUnit"), 0);
    TfrmJEV& w = test::showJEVWithoutLineDialogs();
    w.ToolButton4->click();
    w.cbCheckDisbursement->setChecked(true);
    // The answer has to be in place before Label21 is clicked, because the click opens the dialog
    // and this function runs while it is open. The dynamic_cast to a reference throws if some
    // other dialog comes up.
    prompts.answerModal([](QDialog& d) {
        auto& multi = dynamic_cast<TfrmMulti&>(d);
        EXPECT_EQ(multi.windowTitle(), QStringLiteral("Muliple Checks"));
        typeRow(multi, 0, {QStringLiteral("0001"), QStringLiteral("JUAN"), QStringLiteral("1,500.50")});
        QTest::mouseClick(multi.BitBtn1, Qt::LeftButton);
        return QDialog::Accepted;
    });
    QTest::mouseClick(w.Label21, Qt::LeftButton);
    // Enter after the amount in the last row adds a blank row, yet one row is expected here. The
    // blank one has to be gone once the dialog is closed with BitBtn1.
    EXPECT_EQ(rows(w.Voucher.Multi, QStringLiteral("Payee")),
              QStringList{QStringLiteral("0001|JUAN|1,500.50")});
    // The dialog writes straight into the voucher's list, so the window has to notice the change
    // itself and count the voucher as edited.
    EXPECT_TRUE(w.RecordChanges.changed());
}

TEST_F(MultiChecksTest, PasteOfPayeesTakesRowsAndAmountsOnlyAndStopsAtABadAmount) {
    struct Case {
        const char* clipboard;
        QStringList rows;
    };
    // Cells are split at tabs and trimmed. A line with a single cell is an amount alone, so "500"
    // gives "||500.00". The empty line is skipped, an empty last cell gives a null amount, and
    // 1,234.567 is rounded to 1,234.57.
    const Case cases[] = {
        {"0001\tACME\t1,234.567\r\n500\r\n\r\n0002\tBETA\t\n",
         {QStringLiteral("0001|ACME|1,234.57"), QStringLiteral("||500.00"), QStringLiteral("0002|BETA|-")}},
        {"  77  \n", {QStringLiteral("||77.00")}},
        {" 0003 \t  GAMMA \t 25 \n", {QStringLiteral("0003|GAMMA|25.00")}},
    };
    for (const Case& c : cases) {
        TfrmMultiPayee w;
        // An empty result means the paste was taken; otherwise the result holds the message to
        // show.
        EXPECT_FALSE(PasteMultiPayees(w.L, QString::fromUtf8(c.clipboard)).has_value()) << c.clipboard;
        EXPECT_EQ(rows(w.L, QStringLiteral("Name")), c.rows) << c.clipboard;
    }

    TfrmMultiPayee w;
    // One good row goes in first, so that the refusal below can be seen to leave earlier rows
    // alone.
    PasteMultiPayees(w.L, QStringLiteral("0001\tACME\t10\n"));
    // Rows 1 and 3 are valid and only row 2 is bad, yet none of them may be added: the text is
    // taken whole or not at all. The message counts rows from 1.
    const auto refused = PasteMultiPayees(w.L, QStringLiteral("0005\tX\t5\n0006\tY\tfive\n0007\tZ\t7\n"));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, QStringLiteral("Row 2: \"five\" is not an amount. Nothing was pasted."));
    EXPECT_EQ(rows(w.L, QStringLiteral("Name")), QStringList{QStringLiteral("0001|ACME|10.00")});
}

TEST_F(MultiChecksTest, MultiplePayeesWindowPastesClearsAndKeepsItsListButStoresNothing) {
    frmMultiPayee = new TfrmMultiPayee;
    TfrmMultiPayee& w = *frmMultiPayee;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Multiple Payees"));
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("0001\tACME\t100\n0002\tBETA\t200\n"));
    w.Paste1->trigger();
    EXPECT_EQ(w.L.recordCount(), 2);
    // A line with one cell is read as an amount, so "bad" is refused as an amount and not taken as
    // a payee's name.
    QApplication::clipboard()->setText(QStringLiteral("bad\n"));
    w.Paste1->trigger();
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Row 1: \"bad\" is not an amount. Nothing was pasted.")});
    EXPECT_EQ(w.L.recordCount(), 2);

    QTest::mouseClick(w.ToolButton1, Qt::LeftButton); // Close, then shown again as it was left
    EXPECT_FALSE(w.isVisible());
    w.show();
    // Close hides the window without destroying it. The list is a member of the window, so its two
    // rows are still there when it is shown again.
    EXPECT_EQ(w.L.recordCount(), 2);
    // The whole table is counted, not one voucher's rows. Pasted payees stay in memory, while a
    // voucher's own checks go to this table when it is saved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVDMULTICHK")), QStringLiteral("0"));
    QTest::mouseClick(w.btnClear, Qt::LeftButton);
    EXPECT_TRUE(w.L.isEmpty());
    delete frmMultiPayee;
    // Deleting through a pointer does not clear it in C++, so the window has to reset the global
    // while it is being destroyed. Otherwise later code would find a dangling pointer there.
    EXPECT_EQ(frmMultiPayee, nullptr);
}

} // namespace

// Pictures for reviewers (only when VANTOR_SCREENSHOTS names a folder): the checks of a voucher and the
// "Multiple Payees" window after a paste.
TEST_F(MultiChecksTest, Screenshot) {
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    JEVRecord v;
    fullVoucher(v, kJournalCKD);
    TfrmMulti multi;
    multi.setList(&v.Multi);
    multi.show();
    test::saveScreenshot(multi, QStringLiteral("jev-multi-checks"));
    multi.setList(nullptr);
    TfrmMultiPayee payees;
    // The rows are handed over directly and not through the clipboard, so the picture does not
    // depend on what else uses the desktop's clipboard.
    PasteMultiPayees(payees.L,
                     QStringLiteral("0004512\tACME OFFICE SUPPLY\t1,000.00\n0004513\tACME BRANCH\t500\n"));
    payees.show();
    test::saveScreenshot(payees, QStringLiteral("jev-multi-payees"));
}
