// The ad hoc query window: a query's rows and its voucher, and every text that would change something
// refused before it runs.
#include "legacy/window/AdHoc.h"
#include "legacy/AdHocQuery.h"
#include "platform/ui/GridHelpers.h"
#include "tests/legacy/window/LegacyFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;

namespace {

// Tests drive the window as a user would: text goes into the memo, a button runs it, and the page
// shown and the recorded prompts tell how it ended.
class AdHoc : public LegacyTest {
protected:
    // The window goes before the base fixture is torn down, because it holds a transaction of its
    // own. Deleting a null pointer is harmless if no test step opened it.
    void TearDown() override {
        delete frmAdHoc;
        LegacyTest::TearDown();
    }
    // Creates the window on the first call and returns the same one afterwards.
    TfrmAdHoc& window() {
        if (!frmAdHoc) frmAdHoc = new TfrmAdHoc;
        frmAdHoc->show();
        return *frmAdHoc;
    }
    QStringList state() {
        // A step of 0 reads the generator without advancing it. Its value is checked beside the
        // row counts because generators stand outside transactions: a rollback would not take back
        // a number once drawn.
        return rows(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 0) FROM RDB$DATABASE")) +
               rows(QStringLiteral("SELECT COUNT(*) FROM JEVH")) +
               rows(QStringLiteral("SELECT COUNT(*) FROM CONFIG"));
    }
};

TEST_F(AdHoc, AQueryShowsItsRowsAndOpensTheirVoucher) {
    TfrmAdHoc& w = window();
    // ToolButton2 leads back from the result page, so it is off while the input page shows. After
    // a run the two buttons swap states.
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    w.Memo1->setPlainText(
        QStringLiteral("SELECT JEVNUM, JEVTYPE FROM JEVH WHERE FUNDCODE = '100' ORDER BY JEVNUM"));
    w.ToolButton3->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    ASSERT_EQ(w.DBGrid1->model()->rowCount(), 3);
    EXPECT_FALSE(w.IBTransaction1.active()); // the rows stay, the transaction does not
    // Rows count from 0, so this selects the second voucher; the query's ORDER BY makes that kV2.
    ui::selectRow(w.DBGrid1, 1);
    w.DBGrid1DblClick();
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), kV2);

    w.ToolButton2->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_EQ(w.Memo1->toPlainText().left(6), QStringLiteral("SELECT")); // the text stays
}

TEST_F(AdHoc, ARowWithoutAVoucherNumberOpensNothing) {
    TfrmAdHoc& w = window();
    // The result has no JEVNUM column, so a double click has no voucher to look up and must leave
    // the voucher window unopened.
    w.Memo1->setPlainText(QStringLiteral("SELECT ACCTCODE FROM CHART"));
    w.ToolButton3->click();
    ui::selectRow(w.DBGrid1, 0);
    w.DBGrid1DblClick();
    EXPECT_EQ(frmJEV, nullptr);
}

TEST_F(AdHoc, TextsThatWouldChangeSomethingAreRefused) {
    const QStringList before = state();
    TfrmAdHoc& w = window();
    // Checking that a text starts with SELECT would not be enough: two of these draw a number from
    // a generator and one locks the rows it reads. The lower-case entry shows that case does not
    // matter, and the empty text is refused in the same way.
    const char* texts[] = {
        "INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('X', 'Y')",
        "DELETE FROM JEVH",
        "SELECT GEN_ID(JEVNUM_GENR, 1) FROM RDB$DATABASE",
        "select next value for JEVNUM_GENR from rdb$database",
        "SELECT JEVNUM FROM JEVH WITH LOCK",
        "EXECUTE BLOCK AS BEGIN DELETE FROM JEVH; END",
        "",
    };
    for (const char* text : texts)
        for (QToolButton* execute : {w.ToolButton3, w.ToolButton4}) {
            SCOPED_TRACE(text);
            // Cleared on each round, so the comparison below sees exactly one prompt from this
            // click.
            prompts.clearShown();
            w.ToolButton2->click();
            w.Memo1->setPlainText(QString::fromLatin1(text));
            execute->click();
            EXPECT_EQ(prompts.texts(), QStringList{legacy::kOnlyReadingQueries});
            EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
        }
    // Compared once after all fourteen attempts, so a change made by any one of them would show.
    EXPECT_EQ(state(), before);

    // A text the database cannot read shows its message; the input page stays.
    prompts.clearShown();
    // This one reads only, so it passes the check and fails in the database, whose own message is
    // then shown.
    w.Memo1->setPlainText(QStringLiteral("SELECT NOSUCHCOLUMN FROM JEVH"));
    w.ToolButton3->click();
    // Asserted before front() is called, which needs a list that is not empty.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().front().contains(QStringLiteral("NOSUCHCOLUMN")));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);

    // A select through the statement button runs and shows the result page.
    prompts.clearShown();
    w.Memo1->setPlainText(QStringLiteral("SELECT COUNT(*) FROM JEVH"));
    w.ToolButton4->click();
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
}

} // namespace
