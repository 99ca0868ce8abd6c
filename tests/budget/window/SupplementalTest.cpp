// The supplemental window driven as a user would: a new document with a source line and a destination
// line picked from the lookups, its budget codes, the update that renames it, the delete, and the insert
// of a reference already on file.
#include "budget/window/SupplementalWindow.h"
#include "core/window/Lookup.h"
#include "platform/ui/GridHelpers.h"
#include "tests/budget/BudgetFixture.h"
#include "tests/support/gui/GridTyping.h"

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {

// Takes the supplemental window from an empty document to stored rows in SUPPH and SUPPD, and on
// to update, delete and a refused insert. newDocument fills the page with a source and a
// destination line of 300 each and leaves the save to the test. It builds them with line, which
// queues an answer through pick ahead of each cell that opens a lookup. The tests compare the
// tables through stored and the prompts through messages; search loads a saved reference back onto
// the record page.
class SupplementalTest : public BudgetFixture {
protected:
    void SetUp() override {
        BudgetFixture::SetUp();
        exec("INSERT INTO BUDGET (YY, LINENUM, DESCR, MARKER) VALUES (2024, 12, 'Real Property Tax', 'RPT')");
        exec("INSERT INTO BUDGET (YY, LINENUM, DESCR, MARKER) VALUES (2024, 90, 'Debt Service', '')");
        // Lets the typed code 761 end up as 50201010 in the stored lines.
        exec("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('761', '50201010')");
        w = std::make_unique<TfrmSupplemental>();
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        w.reset();
        BudgetFixture::TearDown();
    }
    int col(const char* title) const { return ui::columnNamed(w->DBGrid2->model(), title); }
    // The next lookup: the row whose code begins with `code` is chosen.
    void pick(const QString& code) {
        // The answer runs after pick has returned, so code is captured by copy. A dialog other
        // than the lookup makes the reference cast throw.
        prompts.answerModal([code](QDialog& d) {
            auto& lookup = dynamic_cast<TfrmLookup&>(d);
            lookup.TypeAhead(code);
            QTest::mouseClick(lookup.BitBtn1, Qt::LeftButton);
            return QDialog::Accepted;
        });
    }
    // Each pick must come right before the cell that opens its lookup: first the office, then the
    // account. 761 is what gets typed, 50201010 is what gets picked.
    void line(int row, const char* side, const QString& office) {
        pick(office);
        typeCell(w->DBGrid2, row, col(side));
        pick("50201010");
        typeCell(w->DBGrid2, row, col("AcctCode"), "761");
        typeCell(w->DBGrid2, row, col("Amount"), "300");
    }
    QStringList stored() {
        return rows("SELECT D.REFNUM, D.LINENUM, D.OFFICEFROM, D.OFFICETO, D.ACCTCODE, D.AMOUNT, D.BUDGETCODE"
                    " FROM SUPPD D ORDER BY D.REFNUM, D.LINENUM");
    }
    // Insert makes the first line of the empty grid. A failed ASSERT ends this helper alone, so
    // the calling test would go on with a document that is not complete.
    void newDocument() {
        QTest::mouseClick(w->btnNew, Qt::LeftButton);
        w->edtRefNum->setText("SB-2024-01");
        w->dpDate->setDate(QDate(2024, 4, 2));
        w->DBGrid2->setFocus();
        QTest::keyClick(w->DBGrid2, Qt::Key_Insert);
        line(0, "From", "RPT");
        ui::selectRow(w->DBGrid2, 0);
        QTest::keyClick(w->DBGrid2, Qt::Key_Down); // below the last line: a new one
        ASSERT_EQ(w->D.recordCount(), 2);
        line(1, "To", "1011");
    }
    // What the window said and asked, the lookups left out.
    QStringList messages() const {
        QStringList out;
        for (const auto& p : prompts.shown())
            if (p.kind != ui::PromptKind::Modal) out << p.text;
        return out;
    }
    void search(const QString& ref) {
        w->sRefNum->setText(ref);
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    }

    std::unique_ptr<TfrmSupplemental> w;
};

TEST_F(SupplementalTest, ADocumentWithASourceAndADestination) {
    EXPECT_FALSE(w->btnSave->isEnabled());
    newDocument();
    // The part before the dash is empty for the source RPT and 1000 for center 1011.
    EXPECT_EQ(w->D.record(0).asString("BudgetCode"), "-MOOE");
    EXPECT_EQ(w->D.record(1).asString("BudgetCode"), "1000-MOOE");
    // Typing in To while From is filled does nothing.
    w->DBGrid2->setCurrentIndex(w->DBGrid2->model()->index(0, col("To")));
    QTest::keyClicks(w->DBGrid2, "X");
    QTest::keyClick(w->DBGrid2, Qt::Key_Return);
    EXPECT_EQ(w->D.record(0).asString("To"), "");
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("; ").toStdString();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsSelect);
    EXPECT_EQ(rows("SELECT REFNUM, SUPPDATE FROM SUPPH"), QStringList{"SB-2024-01|2024-04-02"});
    EXPECT_EQ(stored(), (QStringList{"SB-2024-01|1|RPT||50201010|300.00|-MOOE",
                                     "SB-2024-01|2||1011|50201010|300.00|1000-MOOE"}));
}

TEST_F(SupplementalTest, AnUpdateRenamesAndRenumbersAndADeleteAsksFirst) {
    newDocument();
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    // An empty reference gets its own message, while NOPE is looked up and not found. Neither
    // stops the next search from working.
    search("");
    EXPECT_EQ(messages(), QStringList{"Please enter reference number."});
    search("NOPE");
    EXPECT_EQ(messages().last(), "The supplemental reference number you entered is not on file.");
    search("SB-2024-01");
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_TRUE(w->btnDelete->isEnabled());
    ASSERT_EQ(w->D.recordCount(), 2);
    w->edtRefNum->setText("SB-2024-01A");
    ui::selectRow(w->DBGrid2, 0);
    w->DBGrid2->setFocus();
    prompts.answerConfirm(true);
    QTest::keyClick(w->DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    // The old reference is gone rather than copied, and the destination line moves up from number
    // 2 to 1 because the first line was deleted.
    EXPECT_EQ(rows("SELECT REFNUM FROM SUPPH"), QStringList{"SB-2024-01A"});
    EXPECT_EQ(stored(), QStringList{"SB-2024-01A|1||1011|50201010|300.00|1000-MOOE"});

    search("SB-2024-01A");
    // Refusal comes first, with the record kept and the page still open; the same button then
    // removes header and line once the answer is yes.
    prompts.answerConfirm(false);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    EXPECT_EQ(messages().last(), "Are you sure you want to delete this record?");
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    prompts.answerConfirm(true);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(rows("SELECT * FROM SUPPH").isEmpty());
}

TEST_F(SupplementalTest, AReferenceOnFileKeepsThePageAndItsLines) {
    // A header alone holds the reference. The new document fails on it, and stored must come back
    // empty, so no line may stay behind a refused header.
    exec("INSERT INTO SUPPH (REFNUM, SUPPDATE) VALUES ('SB-2024-01', '2024-01-01')");
    newDocument();
    QTest::mouseClick(w->btnSave, Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("PK_SUPPH") || messages()[0].contains("violation"))
        << messages()[0].toStdString();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_EQ(w->D.recordCount(), 2);
    EXPECT_TRUE(stored().isEmpty());
}

} // namespace vantor::test

#include "tests/support/gui/Screenshot.h"

namespace vantor::test {

class SupplementalScreenshot : public SupplementalTest {
protected:
    // Builds no window when the test is skipped; TearDown runs all the same, where resetting a
    // null w does nothing.
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        SupplementalTest::SetUp();
    }
};

TEST_F(SupplementalScreenshot, RecordPage) {
    newDocument();
    saveScreenshot(*w, "supplemental-record");
}

} // namespace vantor::test
