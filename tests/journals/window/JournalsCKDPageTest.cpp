// The check disbursement page driven like a user: the order boxes, the page's show, the bank picker,
// "No Excel", the drill-down of a continuation row, "Edit Template" under MULTI, and the bank account code's
// three readings.
#include "tests/journals/window/CheckDisbursementFixture.h"

#include "core/window/Lookup.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using namespace vantor;
using namespace vantor::test;

namespace {

// Clicks through the check disbursement page and compares the widgets, the CheckDisbursements
// record set, the files in the program folder and the documents handed to the desktop. Settings
// and vouchers the page needs are stored first, then checkDisbursements() brings the window to the
// page. An answer for a dialog, through pickInLookup() or prompts.answerModal(), has to be queued
// before the click that opens the dialog. desktop.opened() keeps growing through a test, so later
// checks count the earlier openings too.
class CKDPageTest : public CheckDisbursementTest {
protected:
    // The window on the check disbursement page of March 2024.
    TfrmJournals& checkDisbursements(bool proper = false) {
        // The start year goes into the ini before window() can create the form, and
        // selectYear(2024) below is expected to find its year.
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
        TfrmJournals& w = window();
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2024));
        w.ListBox12->selectIndex(2);
        // With this radio set, the bank picker lists the subsidiaries of unit 01 and leaves out
        // those of unit 03.
        if (proper) w.rbProper->click();
        QTest::mouseClick(w.BitBtn11, Qt::LeftButton);
        EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCKD);
        return w;
    }
    // Answers the next lookup with its row `pick`, after checking the codes it lists.
    void pickInLookup(const QStringList& expected, int pick) {
        // The captures are copies because the handler runs after this method has returned, when
        // the caller's temporary list is gone.
        prompts.answerModal([expected, pick](QDialog& d) {
            auto& lookup = static_cast<TfrmLookup&>(d);
            QStringList codes;
            for (int r = 0; r < lookup.rows().recordCount(); ++r)
                codes << lookup.rows().record(r).asString(QStringLiteral("SUBACCTCODE")).trimmed();
            // Lists compare in order, so this also pins the sorting: the picker test inserts 002
            // before 001 and expects 001 first.
            EXPECT_EQ(codes, expected);
            ui::selectRow(lookup.DBGrid1, pick);
            lookup.BitBtn1->click();
            return QDialog::Accepted;
        });
    }
};

} // namespace

TEST_F(CKDPageTest, TheOrderBoxesExcludeEachOther) {
    TfrmJournals& w = checkDisbursements();
    EXPECT_FALSE(w.Button3->isVisible());
    for (QCheckBox* b : {w.cbByDate, w.cbByJEVNum, w.cbByCheckNum, w.cbBank, w.CheckBox10})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    // Check boxes that act like a radio group with an empty state: ticking the second clears the
    // first, and CKDFilters() then reports CheckNum.
    w.cbByDate->click();
    w.cbByCheckNum->click();
    EXPECT_FALSE(w.cbByDate->isChecked());
    EXPECT_TRUE(w.cbByCheckNum->isChecked());
    EXPECT_EQ(w.CKDFilters().Order, journals::CheckOrder::CheckNum);
    w.cbByCheckNum->click(); // clearing one leaves none
    EXPECT_EQ(w.CKDFilters().Order, journals::CheckOrder::None);
    w.CheckBox10->click();
    w.RadioButton2->click();
    w.RadioButton3->click();
    EXPECT_FALSE(w.RadioButton2->isChecked());
    EXPECT_EQ(w.CKDFilters().Type, QStringLiteral("CO"));
}

TEST_F(CKDPageTest, TheBankAccountCodeHasThreeDefaults) {
    // Without a stored BANKACCTCODE the code falls back to a default that depends on the step:
    // 10101010 once the window shows, 10102020 once the page opens, 10102010 once the picker is
    // used.
    exec(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = 'BANKACCTCODE'"));
    setConfig(QStringLiteral("CKDLASTLINE"), QStringLiteral("40"));
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
    TfrmJournals& w = window();
    w.show();
    EXPECT_EQ(w.JournalBankAcctCode, QStringLiteral("10101010"));
    checkDisbursements();
    EXPECT_EQ(w.JournalBankAcctCode, QStringLiteral("10102020"));
    EXPECT_EQ(w.edtckdlastline->text(), QStringLiteral("40")); // the page's show loads it
    // The pick is refused, yet the click still changes the account code; the subsidiary code stays
    // empty.
    prompts.answerModal([](QDialog&) { return QDialog::Rejected; });
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(w.JournalBankAcctCode, QStringLiteral("10102010"));
    EXPECT_TRUE(w.edtBankSubCode->text().isEmpty());
}

TEST_F(CKDPageTest, ThePickerFillsTheBankCodeAndNoExcelFillsTheGrid) {
    addMarchBook();
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("002"), QStringLiteral("LBP Current"),
                  QStringLiteral("01"));
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("001"), QStringLiteral("DBP Savings"),
                  QStringLiteral("01"));
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("003"), QStringLiteral("Market bank"),
                  QStringLiteral("03"));
    TfrmJournals& w = checkDisbursements(true);
    pickInLookup({QStringLiteral("001"), QStringLiteral("002")}, 0);
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(w.edtBankSubCode->text(), QStringLiteral("001"));

    w.cbBank->click();
    w.cbByDate->click();
    w.CheckBox1->setChecked(true);
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());
    QAbstractItemModel* m = w.DBGrid4->model();
    ASSERT_EQ(m->rowCount(), 1); // Proper and bank 001: V1 only
    EXPECT_EQ(w.CheckDisbursements.record(0).asString(QStringLiteral("JEVNum")), QStringLiteral("V1"));
    EXPECT_FALSE(QFileInfo::exists(marchOutput()));
    EXPECT_TRUE(desktop.opened().isEmpty());
    EXPECT_EQ(w.DBGrid4->columnWidth(w.CheckDisbursements.fieldIndex(QStringLiteral("C10102010"))), 70);
    EXPECT_EQ(w.lblTotalDebit->text().trimmed(), QStringLiteral("1,200.00"));

    // "Recap" shows the page's recapitulation and returns to it.
    QTest::mouseClick(w.Button25, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecap);
    EXPECT_EQ(w.lblRecapTitle->text(), QStringLiteral("Check Disbursement Recapitulation"));
    w.ToolButton2Click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCKD);
}

TEST_F(CKDPageTest, AContinuationRowOpensNothingAndRetrieveWritesTheWorkbook) {
    addMarchBook();
    TfrmJournals& w = checkDisbursements();
    w.cbByDate->click();
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    QAbstractItemModel* m = w.DBGrid4->model();
    ASSERT_EQ(m->rowCount(), 4);
    // A continuation row holds one space as its number, not an empty text, so a test for blank has
    // to trim first.
    EXPECT_EQ(w.CheckDisbursements.record(2).asString(QStringLiteral("JEVNum")), QStringLiteral(" "));
    w.DBGrid4->setCurrentIndex(m->index(2, 0));
    w.DBGrid4DblClick(); // a blank number: the voucher window is not opened
    EXPECT_EQ(desktop.opened(), QStringList{marchOutput()});
    xlsx::Workbook wb = xlsx::Workbook::open(marchOutput());
    // Row 13 follows from the row count: the template's field row is 9, so the four rows take 9 to
    // 12 and the total comes next.
    EXPECT_EQ(wb.sheet(QStringLiteral("Sheet1")).text({13, 2}), QStringLiteral("GRAND TOTAL"));
}

TEST_F(CKDPageTest, EditTemplateUnderMultiCopiesTheBanksTemplate) {
    // The setting counts in lower case as well; another test stores it as MULTI.
    setConfig(QStringLiteral("CKDJCOUNT"), QStringLiteral("multi"));
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("001"), QStringLiteral("DBP Savings"),
                  QStringLiteral("01"));
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("009"), QStringLiteral("Market bank"),
                  QStringLiteral("03"));
    TfrmJournals& w = checkDisbursements(true);
    EXPECT_TRUE(w.CKDMultiTemplates());
    // The folder joins fund 100 and unit 01, and the file name ends in the picked bank code: 10001
    // and journal-ckd001.
    const QString bankTemplate = program + QStringLiteral("/templates 10001/journal-ckd001.xlsx");
    ASSERT_FALSE(QFileInfo::exists(bankTemplate));
    pickInLookup({QStringLiteral("001")}, 0);
    QTest::mouseClick(w.Button13, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(bankTemplate));
    EXPECT_EQ(desktop.opened(), QStringList{bankTemplate});

    // Convert rewrites the template Edit Template opened.
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('50203010', '50203011')"));
    // Convert2 swaps the code and keeps its prefix: D50203010 in row 9 becomes D50203011, and the
    // plain heading in row 7 changes likewise. The fund's own template, checked last, keeps the
    // old code.
    w.Convert2->trigger();
    xlsx::Workbook wb = xlsx::Workbook::open(bankTemplate);
    EXPECT_EQ(wb.sheet(1).text({9, 12}), QStringLiteral("D50203011"));
    EXPECT_EQ(wb.sheet(1).text({7, 12}), QStringLiteral("50203011"));
    EXPECT_EQ(xlsx::Workbook::open(program + QStringLiteral("/templates 100/journal-ckd.xlsx"))
                  .sheet(1)
                  .text({9, 12}),
              QStringLiteral("D50203010"));

    // A cancelled pick opens nothing.
    prompts.answerModal([](QDialog&) { return QDialog::Rejected; });
    QTest::mouseClick(w.Button13, Qt::LeftButton);
    // Two openings, one from Edit Template and one from Convert; the cancelled pick adds none.
    EXPECT_EQ(desktop.opened().size(), 2);
}

TEST_F(CKDPageTest, ConvertBeforeEditTemplateSaysWhatToDo) {
    TfrmJournals& w = checkDisbursements();
    // Convert2 works on the template that Edit Template opened; with none opened yet it reports
    // one error and opens no document.
    w.Convert2->trigger();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(CKDPageTest, ABankCodeThatCannotNameATemplateWritesNothing) {
    setConfig(QStringLiteral("CKDJCOUNT"), QStringLiteral("MULTI"));
    addMarchBook();
    TfrmJournals& w = checkDisbursements();
    w.cbBank->click();
    // The text is two dots, one backslash and x. Under MULTI the bank code becomes part of a
    // template's file name, so a code with path characters is refused.
    w.edtBankSubCode->setText(QStringLiteral("..\\x"));
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    // The refusal comes before the reports folder is created, not just before a workbook is saved.
    EXPECT_FALSE(QDir(program + QStringLiteral("/reports")).exists());
    EXPECT_TRUE(desktop.opened().isEmpty());
}
