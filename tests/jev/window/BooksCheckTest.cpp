// The books check: what an interrupted save leaves behind, found, listed and removed.
#include "jev/BooksCheck.h"
#include "jev/JEVTables.h"
#include "jev/window/BooksCheckWindow.h"
#include "platform/db/DbError.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace vantor;

namespace {

// Fixture for both halves of the tests. It builds sound books with KEEP-1 and KEEP-2, damages them
// with rows under LOST-9, and reads the books back through check(), allRows() and counter(). Tests
// compare these readings before and after a repair.
class BooksCheckTest : public test::JEVSaveTest {
protected:
    // Two complete vouchers saved the way the program saves them, one approved and one waiting.
    void saveBooks() {
        JEVRecord a;
        fullVoucher(a, kJournalCKD, QStringLiteral("KEEP-1"));
        saveNew(a);
        JEVRecord b;
        fullVoucher(b, kJournalOTH, QStringLiteral("KEEP-2"));
        saveNew(b);
        // Moved to the pending table as a copy first: the number's key is off while both tables hold it.
        execAsOldData(QStringLiteral("INSERT INTO TMPJEVH SELECT * FROM JEVH WHERE JEVNUM = 'KEEP-2'"));
        // Only the header moves. The detail rows stay where saveNew put them, so KEEP-2 is sound
        // only if the check looks for headers in TMPJEVH as well as JEVH. The counter is not
        // touched and still counts both vouchers.
        exec(QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = 'KEEP-2'"));
    }
    // What a save killed before its commit can leave visible: the detail rows of a voucher without its
    // header, and the counter one ahead.
    void plantCrashedSave() {
        // Two rows under one number in one table become a single finding, "2 row(s) of voucher
        // LOST-9", so the number of listed lines is smaller than the number of rows.
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES ('LOST-9', '10102010', '001', 0, 150)"));
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES ('LOST-9', '10102010', '002', 0, 50)"));
        exec(QStringLiteral("INSERT INTO JEVDATACF (JEVNUM, LINENUM, AMOUNT) VALUES ('LOST-9', 1, 200)"));
        // A row with no number at all cannot be matched to a header by number. It is reported in a
        // line of its own and stays an orphan whatever vouchers are saved later.
        exec(QStringLiteral("INSERT INTO JEVDATAGEN (JEVNUM) VALUES (NULL)"));
    }
    // Takes in LOST-9 too, so a comparison of two calls also shows rows turning up under a number
    // that should have none.
    QStringList allRows() {
        QStringList rows;
        for (const QString& number :
             {QStringLiteral("KEEP-1"), QStringLiteral("KEEP-2"), QStringLiteral("LOST-9")})
            rows += stored(number);
        return rows;
    }
    // Each call builds a new BooksCheck and reads the database again, so findings taken earlier
    // stay as they were. The tests with stale findings depend on this.
    BooksFindings check() { return BooksCheck(db()).check(); }
    QString counter() {
        return scalar(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'"));
    }
};

TEST_F(BooksCheckTest, BooksSavedByTheProgramAreInOrderAndTheRepairTouchesNothing) {
    saveBooks();
    const BooksFindings found = check();
    EXPECT_TRUE(found.clean()) << found.describe().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(found.repairable());
    EXPECT_EQ(found.vouchers, 2);
    EXPECT_EQ(found.describe(), QStringList{"The books are in order."});

    const QStringList before = allRows();
    // Repair is run although there is nothing to repair: it must remove no row, and counterSetTo
    // must stay unset because the counter was not written.
    const BooksRepair done = BooksCheck(db()).repair(found);
    EXPECT_EQ(done.orphanRowsRemoved, 0);
    EXPECT_FALSE(done.counterSetTo);
    EXPECT_EQ(allRows(), before);
    // Two calls of saveNew brought the counter to 2. Moving KEEP-2 between the header tables left
    // it there.
    EXPECT_EQ(counter(), QStringLiteral("2"));
}

TEST_F(BooksCheckTest, FindsOrphansHeadersWithoutLinesAndTheCounterAndRemovesOnlyTheOrphans) {
    saveBooks();
    plantCrashedSave();
    // A header without lines still counts as a voucher, so the books now hold three: KEEP-1 in
    // JEVH, KEEP-2 in TMPJEVH and BARE-1.
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, FUNDCODE) VALUES ('BARE-1', '100')"));
    // Puts the counter behind the books, 1 against 3. That direction is repairable, unlike a
    // counter that is ahead.
    exec(QStringLiteral("UPDATE CONFIG SET PARAMVALUE = '1' WHERE PARAMNAME = 'LASTJEVNUM'"));

    const BooksFindings found = check();
    EXPECT_FALSE(found.clean());
    EXPECT_TRUE(found.repairable());
    // The whole list is compared, so the order of the lines and their wording are fixed here too.
    // A change to either in describe() must be made in this test as well.
    EXPECT_EQ(found.describe(),
              (QStringList{"JEVSUBS: 2 row(s) of voucher LOST-9, which has no header.",
                           "JEVDATAGEN: 1 row(s) without a voucher number.",
                           "JEVDATACF: 1 row(s) of voucher LOST-9, which has no header.",
                           "JEVH: voucher BARE-1 has no lines.",
                           "The voucher counter (LASTJEVNUM) reads 1, but the books hold 3 vouchers."}));
    // Rows are counted, not lines: 2 in JEVSUBS, 1 in JEVDATAGEN and 1 in JEVDATACF make 4. BARE-1
    // and the counter add nothing.
    EXPECT_EQ(found.orphanRowCount(), 4);

    // Read before the repair, so that the later comparison shows the rows of both sound vouchers
    // unchanged.
    const QStringList kept = stored(QStringLiteral("KEEP-1")) + stored(QStringLiteral("KEEP-2"));
    const BooksRepair done = BooksCheck(db()).repair(found);
    EXPECT_EQ(done.orphanRowsRemoved, 4);
    EXPECT_EQ(done.counterSetTo, 3);
    EXPECT_TRUE(stored(QStringLiteral("LOST-9")).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVDATAGEN WHERE JEVNUM IS NULL")),
              QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("KEEP-1")) + stored(QStringLiteral("KEEP-2")), kept);
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("BARE-1")), 1); // listed, left to the user
    EXPECT_EQ(counter(), QStringLiteral("3"));

    const BooksFindings after = check();
    // The books are still not clean, since BARE-1 is listed, yet nothing is left that a repair
    // would change. The two answers have to be kept apart.
    EXPECT_FALSE(after.repairable());
    EXPECT_EQ(after.describe(), QStringList{"JEVH: voucher BARE-1 has no lines."});
}

// A counter above the number of vouchers can be right, because deleted vouchers stay counted. It
// is therefore a finding, so clean() is false, but not a repairable one.
TEST_F(BooksCheckTest, ACounterAheadIsListedAndLeftAlone) {
    saveBooks();
    exec(QStringLiteral("UPDATE CONFIG SET PARAMVALUE = '5' WHERE PARAMNAME = 'LASTJEVNUM'"));
    const BooksFindings found = check();
    EXPECT_FALSE(found.clean());
    EXPECT_FALSE(found.repairable());
    EXPECT_EQ(found.describe(), QStringList{"The voucher counter (LASTJEVNUM) reads 5 and the books hold 2 "
                                            "vouchers; deleted vouchers are counted too."});
    // Called in spite of repairable() being false, to show that repair itself does not lower the
    // counter from 5 to 2.
    BooksCheck(db()).repair(found);
    EXPECT_EQ(counter(), QStringLiteral("5"));
}

TEST_F(BooksCheckTest, RowsWhoseVoucherWasSavedSinceTheCheckAreKept) {
    saveBooks();
    plantCrashedSave();
    const BooksFindings found = check();
    // Another workstation saves a voucher under that number before the repair runs.
    addVoucher(QStringLiteral("LOST-9"), QDate(2024, 3, 20), kJournalOTH, QStringLiteral("100"));
    // The findings still name four orphan rows, but three of them now have a header. Repair has to
    // look at the headers again rather than trust the list, which leaves 4 - 3 = 1 row to remove.
    const BooksRepair done = BooksCheck(db()).repair(found);
    EXPECT_EQ(done.orphanRowsRemoved, 1); // only the row without any number
    EXPECT_EQ(count(QStringLiteral("JEVSUBS"), QStringLiteral("LOST-9")), 2);
    EXPECT_EQ(count(QStringLiteral("JEVDATACF"), QStringLiteral("LOST-9")), 1);
}

TEST_F(BooksCheckTest, TheKeyOfVoucherNumbersIsComparedWithTheHeadersAndPutRight) {
    saveBooks();
    exec(QStringLiteral("INSERT INTO JEVNUMS (JEVNUM) VALUES ('GONE-1')")); // kept for no voucher
    // A voucher whose number never reached the key.
    execAsOldData(QStringLiteral("INSERT INTO JEVH (JEVNUM, FUNDCODE) VALUES ('NOKEY-1', '100')"));
    // Gives NOKEY-1 a line, so it is not also listed as a header without lines and the books can
    // come out clean after the repair.
    exec(QStringLiteral(
        "INSERT INTO JEVD (JEVNUM, ACCTCODE, DEBIT, CREDIT) VALUES ('NOKEY-1', '10101010', 5, 0)"));

    // Three things are wrong at once: a key without a voucher, a voucher without a key, and the
    // counter, which reads 2 while NOKEY-1 makes three vouchers.
    const BooksFindings found = check();
    EXPECT_TRUE(found.repairable());
    EXPECT_EQ(found.keysWithoutVoucher, QStringList{"GONE-1"});
    EXPECT_EQ(found.vouchersWithoutKey, QStringList{"NOKEY-1"});
    EXPECT_TRUE(
        found.describe().contains("JEVNUMS: number GONE-1 is kept for a voucher that does not exist."));
    EXPECT_TRUE(
        found.describe().contains("JEVNUMS: voucher NOKEY-1 is missing, so its number is not guarded."));

    const BooksRepair done = BooksCheck(db()).repair(found);
    EXPECT_EQ(done.keysRemoved, 1);
    EXPECT_EQ(done.keysAdded, 1);
    // The orphan count is given even when it is 0, and the sentences on keys and counter follow
    // it. The counter goes to 3, since GONE-1 was only a key and never a voucher.
    EXPECT_EQ(done.describe(),
              QStringLiteral("0 orphan row(s) removed. 1 number(s) of no voucher removed from "
                             "JEVNUMS. 1 voucher number(s) added to JEVNUMS. The voucher "
                             "counter now reads 3."));
    EXPECT_TRUE(check().clean()) << check().describe().join('\n').toStdString();
    // The number is guarded again: a second header under it is refused.
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, FUNDCODE) VALUES ('NOKEY-1', '100')")),
                 db::DbError);
    // The refused insert went to TMPJEVH while the first header is in JEVH, so the key guards a
    // number across both tables. The first header must survive the refusal.
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("NOKEY-1")), 1);
}

// --- the window

class BooksCheckWindowTest : public BooksCheckTest {
protected:
    // The window is a global that outlives the test body, so it is deleted here, before the base
    // fixture is taken down. Deleting a null pointer does nothing, which covers a test that opened
    // no window.
    void TearDown() override {
        delete frmBooksCheck;
        BooksCheckTest::TearDown();
    }
    // Reads through the global window without a test for null, so callers first assert that it
    // exists.
    QStringList listed() const {
        QStringList lines;
        for (int i = 0; i < frmBooksCheck->lstFindings->count(); ++i)
            lines << frmBooksCheck->lstFindings->item(i)->text();
        return lines;
    }
};

TEST_F(BooksCheckWindowTest, ChecksWhenOpenedAndRemovesTheOrphansOnlyAfterTheLockPassword) {
    saveBooks();
    plantCrashedSave();
    ShowBooksCheck();
    ASSERT_NE(frmBooksCheck, nullptr);
    TfrmBooksCheck& w = *frmBooksCheck;
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.lblReason->isVisible());
    // One line each for JEVSUBS, JEVDATAGEN and JEVDATACF. There is no counter line, because the
    // counter reads 2 and there are two vouchers.
    EXPECT_EQ(listed().size(), 3);
    ASSERT_TRUE(w.btnRepair->isEnabled());

    // The answer is queued before the click, because the click does not return until the modal
    // dialog has been closed.
    prompts.answerModal(QDialog::Rejected); // the lock password not given
    w.btnRepair->click();
    EXPECT_EQ(count(QStringLiteral("JEVSUBS"), QStringLiteral("LOST-9")), 2);
    EXPECT_EQ(listed().size(), 3);

    // Forgets the refused password dialog, so that shown()[0] below is the one from the second
    // attempt.
    prompts.clearShown();
    prompts.answerModal(QDialog::Accepted);
    w.btnRepair->click();
    // Stops the test here if the prompts are missing, since the next line reads the first entry by
    // index.
    ASSERT_GE(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("dlgEditPassword"));
    EXPECT_EQ(prompts.texts(ui::PromptKind::Information), QStringList{"4 orphan row(s) removed."});
    EXPECT_TRUE(stored(QStringLiteral("LOST-9")).isEmpty());
    // The list is renewed by the repair itself; btnCheck is not clicked.
    EXPECT_EQ(listed(), QStringList{"The books are in order."});
    EXPECT_FALSE(w.btnRepair->isEnabled());
}

TEST_F(BooksCheckWindowTest, AfterAnUncleanEndTheWindowShowsOnlyWhenSomethingWasFound) {
    saveBooks();
    CheckBooksAfterUncleanEnd();
    // Either outcome will do with sound books: no window made at all, or one made but not shown.
    EXPECT_TRUE(frmBooksCheck == nullptr || !frmBooksCheck->isVisible());

    plantCrashedSave();
    CheckBooksAfterUncleanEnd();
    ASSERT_NE(frmBooksCheck, nullptr);
    EXPECT_TRUE(frmBooksCheck->isVisible());
    // The reason label sets this opening apart from ShowBooksCheck(), where it stays hidden.
    EXPECT_TRUE(frmBooksCheck->lblReason->isVisible());
    EXPECT_EQ(listed().size(), 3);
    frmBooksCheck->btnCheck->click(); // checking on demand drops the reason
    EXPECT_FALSE(frmBooksCheck->lblReason->isVisible());
}

} // namespace
