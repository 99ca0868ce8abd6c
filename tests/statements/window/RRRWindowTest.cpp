// The report of revenues and receipts window, used as its user would: the choice and its memory, the three
// workbook buttons, the record page and the hidden commands called directly; its workbook read back by
// openpyxl and LibreOffice.
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/TrialBalanceTable.h"
#include "statements/window/RRR.h"
#include "statements/window/TrialBalance.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/statements/RRRFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;
using xlsx::CellRef;

namespace {

// Uses the report window as a user would, by clicks in its lists and buttons, and reads the
// results from the ini file, the RRR table and the saved workbooks. Most tests start from
// march2024(), which has shown() make the window and then clicks the period. A fund and, where it
// has them, a unit or trust fund must be chosen before Generate runs; the chosen codes are left in
// RRRFundCode and RRREconCode. Hidden commands are called as methods and depend on that state. The
// last functional test reaches the same report from the trial balance window.
class RRRWindowTest : public RRRFixture {
protected:
    void TearDown() override {
        // Both windows are globals that outlive a test body, so they are deleted before the base
        // fixture is torn down.
        delete frmRRR;
        delete frmTrialBalance;
        RRRFixture::TearDown();
    }
    TfrmRRR& shown() {
        if (!frmRRR) frmRRR = new TfrmRRR;
        frmRRR->show();
        QApplication::processEvents();
        return *frmRRR;
    }
    // March 2024 chosen by clicking the lists.
    TfrmRRR& march2024() {
        // The first year has to be stored before the window is made. Row 9 is then 2015 + 9 =
        // 2024, and row 2 is March.
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
        TfrmRRR& w = shown();
        click(w.lbYear, 9);
        click(w.lbMonth, 2);
        return w;
    }
    // The rectangle is in viewport coordinates, so the click goes to the list's viewport; the row
    // has to exist.
    static void click(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Clicks a fund button on its round mark.
    static void press(QRadioButton* rb) {
        // A radio button answers to clicks on its mark and text. In a wide button the centre can
        // lie beyond the text, so the click goes near the left edge.
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(7, rb->height() / 2));
    }
    // Picks an entry of a drop-down list as a user does: the list opens, the entry is chosen, it closes.
    static void choose(QComboBox* list, const QString& text) {
        const int index = list->findText(text);
        // A failed ASSERT leaves this helper and not the test that called it, so the caller goes
        // on after the failure is recorded.
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user. It
        // is emitted by hand, after the index is set, so that the window's handler finds the new
        // entry.
        emit list->activated(index);
    }
};

} // namespace

TEST_F(RRRWindowTest, FirstShowWithAnEmptyIni) {
    TfrmRRR& w = shown();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Report of Revenues and Receipts"));
    EXPECT_EQ(w.lbYear->firstYear(), 2006);
    EXPECT_EQ(w.lbYear->selectedIndex(), 0);
    EXPECT_EQ(w.lbMonth->selectedIndex(), 0);
    EXPECT_TRUE(w.rbGF->isChecked());
    EXPECT_TRUE(w.cbEconUnit->isVisible());
    EXPECT_FALSE(w.cbTF->isVisible());
    // The General Fund is checked by default but no unit is, so Generate at the end of this test
    // has to refuse.
    EXPECT_EQ(w.cbEconUnit->currentIndex(), -1);
    QStringList units, trusts;
    for (int i = 0; i < w.cbEconUnit->count(); ++i)
        units << w.cbEconUnit->itemText(i);
    for (int i = 0; i < w.cbTF->count(); ++i)
        trusts << w.cbTF->itemText(i);
    EXPECT_EQ(units, (QStringList{"[CONSOLIDATED]", "PROPER", "MARKET"}));
    EXPECT_EQ(trusts, (QStringList{"[CONSOLIDATED]", "GENERAL TRUST", "LIBRARY"}));
    EXPECT_FALSE(w.btnBack->isEnabled());
    EXPECT_FALSE(w.btnPrint->isEnabled());
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.BitBtn1, w.Button4})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    // Generate with no unit chosen.
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"Please select General Fund Type"});
}

TEST_F(RRRWindowTest, SavedChoicesComeBack) {
    const QString save = QStringLiteral("Save");
    // With a STARTYEAR of -1 the list starts at 2012, and the stored year index 3 therefore means
    // 2015.
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), -1);
    ini().writeInteger(save, QStringLiteral("RRRYear"), 3);
    ini().writeInteger(save, QStringLiteral("RRRMM"), 11);
    ini().writeString(save, QStringLiteral("RRRFund"), QStringLiteral("TF"));
    ini().writeInteger(save, QStringLiteral("RRRTFIndex"), 2);
    ini().writeInteger(save, QStringLiteral("RRREconIndex"), 7); // beyond the list
    TfrmRRR& w = shown();
    EXPECT_EQ(w.lbYear->firstYear(), 2012);
    EXPECT_EQ(w.lbYear->selectedYear(), 2015);
    EXPECT_EQ(w.lbMonth->selectedMonth(), 12);
    EXPECT_TRUE(w.rbTF->isChecked());
    EXPECT_TRUE(w.cbTF->isVisible());
    EXPECT_FALSE(w.cbEconUnit->isVisible());
    EXPECT_EQ(w.cbTF->currentText(), QStringLiteral("LIBRARY"));
    // The stored index 7 does not fit a list of three units, so nothing is selected and no other
    // unit is taken in its place.
    EXPECT_EQ(w.cbEconUnit->currentIndex(), -1);

    // A user's clicks are remembered.
    press(w.rbSEF);
    EXPECT_FALSE(w.cbTF->isVisible());
    EXPECT_EQ(ini().readString(save, QStringLiteral("RRRFund")), QStringLiteral("SEF"));
    // The unit list is visible for the General Fund, so that fund is pressed before a unit is
    // chosen.
    press(w.rbGF);
    choose(w.cbEconUnit, QStringLiteral("MARKET"));
    EXPECT_EQ(ini().readInteger(save, QStringLiteral("RRREconIndex"), -1), 2);
    // The index is stored for the next session, while the code goes to RRREconCode for the report:
    // MARKET has index 2 but code 03, and the consolidated entry has 00.
    EXPECT_EQ(w.RRREconCode, QStringLiteral("03"));
    choose(w.cbEconUnit, QStringLiteral("[CONSOLIDATED]"));
    EXPECT_EQ(w.RRREconCode, QStringLiteral("00"));
    click(w.lbMonth, 4);
    EXPECT_EQ(ini().readInteger(save, QStringLiteral("RRRMM"), -1), 4);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(RRRWindowTest, GenerateForOneUnitAndForAllTrustFunds) {
    // The program's own master template.
    QFile::remove(master());
    // QFile::copy does not overwrite an existing file, so the fixture's own master is removed
    // first.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates/RRR.xlsx"), master()));
    // The name joins fund 100 and unit 01. The codes go to rows 9 to 13 in this order with the
    // estimates beside them, and cover a dashed code, subsidiary codes, an unknown one and a plain
    // title.
    writeYearTemplate(
        "10001",
        {"4-04-01-010", "40401010-0001", "40401010-0001(01)", "40401010-0002(09)", "Real Property Tax"},
        {"5000", "700", "300", "10", "0"});
    TfrmRRR& w = march2024();
    choose(w.cbEconUnit, QStringLiteral("PROPER"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    ASSERT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(w.RRRFundCode, QStringLiteral("100"));
    EXPECT_EQ(w.RRREconCode, QStringLiteral("01"));
    EXPECT_EQ(desktop.opened(), QStringList{output()});

    // Read back from outside: openpyxl sees the values and formulas, LibreOffice computes the balances.
    if (!missingOutsideReaders().isEmpty()) GTEST_SKIP() << missingOutsideReaders().toStdString();
    const QJsonObject py = openpyxlRead(output());
    EXPECT_EQ(py[u"sheets"].toArray(), QJsonArray{QStringLiteral("Sheet 1")});
    const QJsonObject cells = py[u"sheet"][u"Sheet 1"][u"cells"].toObject();
    EXPECT_EQ(cells[u"A5"][u"value"].toString(), QStringLiteral("As of March 31, 2024"));
    EXPECT_EQ(cells[u"B7"][u"value"].toString(), QStringLiteral("ACCOUNT TITLES"));
    EXPECT_EQ(cells[u"E9"][u"value"].toDouble(), 1200.0);
    // openpyxl returns the formula as text and does not calculate it, which shows that the balance
    // was written as a formula.
    EXPECT_EQ(cells[u"F9"][u"value"].toString(), QStringLiteral("=D9-E9"));
    EXPECT_EQ(cells[u"E12"][u"value"].toString(), QStringLiteral("NOT FOUND"));
    const auto csv = libreOfficeCsv(output());
    ASSERT_TRUE(csv.contains(QStringLiteral("Sheet 1")));
    const Csv& sheet = csv[QStringLiteral("Sheet 1")];
    // LibreOffice calculates the formula: the estimate of 5000 less the 1200 received leaves 3800.
    EXPECT_EQ(csvCell(sheet, QStringLiteral("F9")).toDouble(), 3800.0);
    EXPECT_EQ(csvCell(sheet, QStringLiteral("F10")).toDouble(), 100.0);
    EXPECT_EQ(csvCell(sheet, QStringLiteral("F11")).toDouble(), 100.0);
    // This row holds a title instead of an account code, and its estimate of 0 gives a balance of
    // 0.
    EXPECT_EQ(csvCell(sheet, QStringLiteral("F13")).toDouble(), 0.0);

    // All trust funds, from the General Fund's copy.
    writeYearTemplate("100", {"40401010"});
    press(w.rbTF);
    // No trust fund is chosen yet, so the first click has to refuse; the second, after the choice,
    // runs.
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{"Please select specific Trust Fund"});
    choose(w.cbTF, QStringLiteral("[CONSOLIDATED]"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // All trust funds together are fund 300 with 00 in place of a single fund's code.
    EXPECT_EQ(w.RRRFundCode, QStringLiteral("30000"));
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    EXPECT_EQ(wb.sheet(1).text(CellRef::parse(QStringLiteral("E9"))), QStringLiteral("100"));
}

TEST_F(RRRWindowTest, TemplateAndPasteUseTheChoiceShownNow) {
    // A stored fund the window does not know checks no fund button: nothing is done.
    ini().writeString(QStringLiteral("Save"), QStringLiteral("RRRFund"), QStringLiteral("XX"));
    TfrmRRR& w = march2024();
    QGuiApplication::clipboard()->setText(QStringLiteral("Taxes\t\t\t40401010\t\t\t2500\n"));
    // Button6 pastes and Button5 opens the template; both have to stop at the missing fund, with
    // one message each.
    QTest::mouseClick(w.Button6, Qt::LeftButton);
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), (QStringList{"Please select a fund.", "Please select a fund."}));
    EXPECT_TRUE(desktop.opened().isEmpty());
    // The refusal must come before any folder is made for a fund.
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/templates 200")));

    prompts.clearShown();
    press(w.rbSEF);
    // The template is opened first, so the year's file for fund 200 is there when the paste fills
    // it.
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    EXPECT_EQ(desktop.opened(), QStringList{yearTemplate("200")});
    QTest::mouseClick(w.Button6, Qt::LeftButton);
    xlsx::Workbook wb = xlsx::Workbook::open(yearTemplate("200"));
    // The first three fields are joined by blanks into the title, and two of them are empty, hence
    // the two blanks at the end. The fourth field is the account code and the seventh the
    // estimate.
    EXPECT_EQ(wb.sheet(1).text(CellRef::parse(QStringLiteral("B9"))), QStringLiteral("Taxes  "));
    EXPECT_EQ(wb.sheet(1).text(CellRef::parse(QStringLiteral("C9"))), QStringLiteral("40401010"));
    EXPECT_EQ(wb.sheet(1).text(CellRef::parse(QStringLiteral("D9"))), QStringLiteral("2500"));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
}

TEST_F(RRRWindowTest, HiddenRecordPageSavesAndPrints) {
    exec(QStringLiteral("INSERT INTO RRR (YY, LINENUM, TITLE, ACCTCODE, ESTIMATED) VALUES (2024, 1, 'Rent', "
                        "'40401010', 100)"));
    TfrmRRR& w = march2024();
    // The button is hidden, so its handler is called directly. It loads the rows of the chosen
    // year, here the single one inserted above.
    w.BitBtn1Click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_TRUE(w.btnBack->isEnabled());
    EXPECT_TRUE(w.btnPrint->isEnabled());
    ASSERT_EQ(w.Tables.R.recordCount(), 1);
    EXPECT_EQ(w.DBGrid4->model()->index(0, 0).data().toString(), QStringLiteral("Rent"));
    w.Tables.R.appendRecord({QString(), QStringLiteral("Fees"), QStringLiteral("40201010"),
                             QVariant::fromValue(*Currency::parse(QStringLiteral("50"))), QVariant()});
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    // A second save must not add the rows again; the query below still finds two.
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT LINENUM, TITLE FROM RRR WHERE YY = 2024 ORDER BY LINENUM")),
              (QStringList{"1|Rent", "2|Fees"}));
    // The preview is modal, so its answer is arranged before the print button is clicked.
    prompts.answerModal(QDialog::Accepted);
    QTest::mouseClick(w.btnPrint, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Modal), QStringList{"ReportPreview"});
    w.Button2Click();
    // The command adds 1000 rows to the two already in the table.
    EXPECT_EQ(w.Tables.R.recordCount(), 1002);
    QTest::mouseClick(w.btnBack, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    EXPECT_FALSE(w.btnPrint->isEnabled());
}

TEST_F(RRRWindowTest, HiddenIncomeTakesTheFundAsTheLastRunLeftIt) {
    TfrmRRR& w = march2024();
    // No report has run in this window, so RRRFundCode is still empty and the command refuses,
    // although the General Fund is checked on the page.
    w.Button4Click();
    EXPECT_EQ(prompts.texts(), QStringList{"Please select a fund."});
    xlsx::Workbook wb = xlsx::Workbook::create();
    wb.sheet(1).setText(CellRef::parse(QStringLiteral("D15")), QStringLiteral("40401010"));
    // The folder has to exist before the workbook is saved into it.
    QDir().mkpath(program + QStringLiteral("/templates 100"));
    wb.save(yearTemplate("100"));
    // Stands for an earlier run, which would have left this code behind.
    w.RRRFundCode = QStringLiteral("100");
    choose(w.cbEconUnit, QStringLiteral("[CONSOLIDATED]"));
    prompts.clearShown();
    w.Button4Click();
    ASSERT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    wb = xlsx::Workbook::open(output());
    // The code was placed in D15 of the template, while the amount is read from row 9 of the
    // report. 1300 is the figure for all units; the unit PROPER alone has 1200.
    EXPECT_EQ(wb.sheet(1).text(CellRef::parse(QStringLiteral("E9"))), QStringLiteral("1300"));
}

TEST_F(RRRWindowTest, TrialBalanceHiddenRRRNamesTheComputedPeriod) {
    xlsx::Workbook wb = xlsx::Workbook::open(master());
    wb.sheet(1).setText(CellRef::parse(QStringLiteral("C10")), QStringLiteral("40401010"));
    // The changed master has to be saved before Button6Click() runs, since the report is made from
    // the file.
    wb.save(master());
    frmTrialBalance = new TfrmTrialBalance;
    // Replaces the window's computation by one that adds a single account, so the report depends
    // on a known credit of 1300 and not on the book.
    frmTrialBalance->Computation = [](TfrmTrialBalance& tb, const statements::TrialBalanceSelection&) {
        statements::AppendTrialBalanceAccount(tb.TrialBalance, QStringLiteral("40401010"),
                                              QStringLiteral("Rent"), QStringLiteral("C"));
        // The new record has to be put in edit mode before its value is set, and post() then
        // stores it.
        tb.TrialBalance.edit();
        tb.TrialBalance.setValue(QStringLiteral("EndCredit"), *Currency::parse(QStringLiteral("1300")));
        tb.TrialBalance.post();
    };
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
    frmTrialBalance->show();
    QApplication::processEvents();
    frmTrialBalance->ListBox11->selectYear(2024);
    frmTrialBalance->ListBox12->selectIndex(2);
    QTest::mouseClick(frmTrialBalance->Button3, Qt::LeftButton);
    frmTrialBalance->ListBox12->selectIndex(5); // moved since: the rows are still March's
    EXPECT_FALSE(frmTrialBalance->Button6->isVisible());
    frmTrialBalance->Button6Click();
    const QString out = program + QStringLiteral("/reports/2024 March RRR.xlsx");
    // The name says March, the month computed, although June is selected by now.
    ASSERT_TRUE(QFileInfo::exists(out)) << prompts.texts().join(u'\n').toStdString();
    wb = xlsx::Workbook::open(out);
    EXPECT_EQ(wb.sheet(1).text(CellRef::parse(QStringLiteral("G10"))), QStringLiteral("1300"));
}

class RRRScreenshot : public RRRWindowTest {
protected:
    void SetUp() override {
        // Skips before the base SetUp, so a run without pictures prepares nothing.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        RRRWindowTest::SetUp();
    }
};

TEST_F(RRRScreenshot, Screenshot) {
    TfrmRRR& w = march2024();
    choose(w.cbEconUnit, QStringLiteral("PROPER"));
    saveScreenshot(w, QStringLiteral("rrr-units"));
    // The fund is pressed first, because the trust fund list is hidden while the General Fund is
    // checked.
    press(w.rbTF);
    choose(w.cbTF, QStringLiteral("LIBRARY"));
    saveScreenshot(w, QStringLiteral("rrr-trust-funds"));
}
