/*
 * Drives the journals window through its widgets and checks what the user sees together with what
 * is left in the ini file, the fund globals and other windows. Ini values, configuration, rows and
 * the current fund are put in place before the show or click that has to pick them up. The longest
 * path runs from the selection page through a journal button to that journal's page, on to the
 * recapitulation, and back again. Dialogs that need an answer get it from prompts, queued before
 * the click that opens them.
 */
#include "core/window/TrustFund.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/journals/window/JournalsFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

class JournalsWindowTest : public JournalsTest {
protected:
    // Both are windows that a test may or may not have caused to be created. Deleting a null
    // pointer does nothing, so tests that never opened them pass through here too. They go before
    // the base class tears down its part.
    void TearDown() override {
        delete frmJEV;
        delete dlgTrustFund;
        JournalsTest::TearDown();
    }

    // Handles the pending events after show(), so that a test can then compute click positions and
    // read visibility. Settings to be restored must be written before this call.
    TfrmJournals& shown() {
        TfrmJournals& w = window();
        w.show();
        QApplication::processEvents();
        return w;
    }

    static QStringList items(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // The row's rectangle is in viewport coordinates, which is why the events go to the viewport
    // and not to the list. A plain click comes first, as with a real mouse.
    static void doubleClickRow(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

// Twelve years are listed, so a start of 2015 puts 2026 in row 11. A double click on that last row
// moves the list on by one year, and the new start is written back while the window is still open.
TEST_F(JournalsWindowTest, YearListStartsAtStartYearAndScrollsFromItsLastYear) {
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
    TfrmJournals& w = shown();
    EXPECT_EQ(w.ListBox11->years().first(), 2015);
    EXPECT_EQ(w.ListBox11->years().last(), 2026);
    doubleClickRow(w.ListBox11, 11);
    EXPECT_EQ(w.ListBox11->years().first(), 2016);
    EXPECT_EQ(w.ListBox11->years().last(), 2027);
    EXPECT_EQ(ini().readInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 0), 2016);
}

// The saved positions are zero-based row indexes, not a year or month number. The restored pair (3
// and 5) differs from the later pick (7 and 10), and the read default is 0, so only a real write
// at close satisfies the last two checks.
TEST_F(JournalsWindowTest, ListPositionsAreRestoredAtShowAndWrittenAtClose) {
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("JournalsYear"), 3);
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("JournalsMM"), 5);
    TfrmJournals& w = shown();
    EXPECT_EQ(w.ListBox11->selectedIndex(), 3);
    EXPECT_EQ(w.ListBox12->selectedIndex(), 5);
    w.ListBox11->selectIndex(7);
    w.ListBox12->selectIndex(10);
    QTest::mouseClick(w.ToolButton1, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("JournalsYear"), 0), 7);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("JournalsMM"), 0), 10);
}

// Units 00 and 01 must stay out of the enterprise list, which leaves 02 and 03, so the saved index
// 1 means PUBLIC MARKET. Unit 02 is stored in mixed case and expected in capitals. The cost
// centers go in as 1011, 1001 and must come out in code order.
TEST_F(JournalsWindowTest, ShowRestoresTheUnitChoiceAndFillsTheListsOnce) {
    addEconUnit(QStringLiteral("00"), QStringLiteral("CONSOLIDATED"));
    addEconUnit(QStringLiteral("01"), QStringLiteral("PROPER"));
    addEconUnit(QStringLiteral("02"), QStringLiteral("Enterprise"));
    addEconUnit(QStringLiteral("03"), QStringLiteral("PUBLIC MARKET"));
    exec(QStringLiteral("INSERT INTO COSTCENTER (CENTERCODE, NAME) VALUES ('1011', 'MAYOR')"));
    exec(QStringLiteral("INSERT INTO COSTCENTER (CENTERCODE, NAME) VALUES ('1001', 'COUNCIL')"));
    ini().writeString(QStringLiteral("Save"), QStringLiteral("ENTERPRISE"), QStringLiteral("ENTERPRISE"));
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("EconUnit"), 1);
    TfrmJournals& w = shown();
    // A second show must not add to lists that are already filled, or each entry would appear
    // twice.
    w.hide();
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(w.rbEnterprise->isChecked());
    EXPECT_TRUE(w.cbEconUnit->isVisible());
    EXPECT_EQ(items(w.cbEconUnit), (QStringList{"ENTERPRISE", "PUBLIC MARKET"}));
    EXPECT_EQ(w.cbEconUnit->currentText(), QStringLiteral("PUBLIC MARKET"));
    EXPECT_EQ(items(w.ComboBox1), (QStringList{"1001", "1011"}));
    EXPECT_EQ(items(w.ComboBox2), (QStringList{"1001", "1011"}));
    EXPECT_TRUE(w.ComboBox1->currentText().isEmpty());

    w.rbProper->click();
    EXPECT_FALSE(w.cbEconUnit->isVisible());
    EXPECT_EQ(ini().readString(QStringLiteral("Save"), QStringLiteral("ENTERPRISE")),
              QStringLiteral("PROPER"));
}

TEST_F(JournalsWindowTest, ShowKindShowsOrHidesTheCashDisbursementKinds) {
    TfrmJournals& w = shown();
    // isHidden() tells whether the widget itself was hidden; isVisible() would also be false just
    // because a parent is not showing.
    EXPECT_TRUE(w.Button19->isHidden());
    EXPECT_TRUE(w.SpeedButton14->isHidden());
    EXPECT_EQ(w.JournalBankAcctCode, QStringLiteral("10101010"));
    setConfig(QStringLiteral("SHOWKIND"), QStringLiteral("Y"));
    setConfig(QStringLiteral("BANKACCTCODE"), QStringLiteral(" 10102010 "));
    setConfig(QStringLiteral("CKDJCOUNT"), QStringLiteral("2"));
    // The changed configuration has to take effect on the next show of the same window. The bank
    // account code is stored with a space on both sides and must arrive trimmed.
    w.hide();
    w.show();
    for (QWidget* b : std::initializer_list<QWidget*>{w.Button19, w.Button20, w.Button21, w.Button22,
                                                      w.SpeedButton11, w.SpeedButton14})
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_EQ(w.JournalBankAcctCode, QStringLiteral("10102010"));
    EXPECT_EQ(w.CKDTemplateMode, QStringLiteral("2"));
    EXPECT_FALSE(w.CKDMultiTemplates());
}

TEST_F(JournalsWindowTest, FundButtonsFollowTheProgramsFundRule) {
    TfrmJournals& w = shown();
    EXPECT_TRUE(w.Button10->isHidden());
    struct Case {
        QPushButton* button;
        const char* code;
        const char* name;
    } cases[] = {
        {w.Button33, "200", "SPECIAL EDUCATION FUND"},
        {w.Button15, "400", "SPECIAL HEALTH FUND"},
        {w.Button11, "100", "GENERAL FUND"},
    };
    // With the general fund last, its click has to change the fund back from 400. As the first
    // case it could pass without doing anything, since 100 is also the fund in force before a
    // choice is made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(CurrentFundCode, QString::fromLatin1(c.code));
        EXPECT_EQ(CurrentFundName, QString::fromLatin1(c.name));
        EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB") + QString::fromLatin1(c.code));
        EXPECT_EQ(w.lblFundTitle->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(w.StatusPanel0->text(), QString::fromLatin1(c.name));
    }
}

TEST_F(JournalsWindowTest, TrustFundPickerSetsTheFundAndCancelChangesNothing) {
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('07', 'BUILDING FUND')"));
    TfrmJournals& w = shown();
    // Queued before the click because the dialog runs modally inside it: when mouseClick()
    // returns, the dialog has already been answered.
    prompts.answerModal(int(QDialog::Rejected));
    QTest::mouseClick(w.Button34, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(w.lblFundTitle->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_TRUE(w.lblTrustCode->isHidden());

    // Picks the first fund through the dialog's own widgets. The full code is 300 followed by the
    // list code, so 07 gives 30007 and the table CHARTSUB30007.
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TdlgTrustFund&>(d);
        dlg.ListBox1->setCurrentRow(0);
        dlg.BitBtn1->click();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w.Button34, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("30007"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB30007"));
    EXPECT_EQ(w.lblFundTitle->text(), QStringLiteral("TRUST FUND - BUILDING FUND"));
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("TRUST FUND - BUILDING FUND"));
    EXPECT_FALSE(w.lblTrustCode->isHidden());
    EXPECT_EQ(w.lblTrustCode->text(), QStringLiteral("07"));
}

TEST_F(JournalsWindowTest, ATrustFundChosenElsewhereShowsAsTrustFund) {
    // Set before the window is shown, so the title must come from the fund already in force. The
    // name is passed without the prefix; the window has to add it for a code such as 30002.
    MakeFundCurrent({QStringLiteral("30002"), QStringLiteral("DEVELOPMENT FUND")});
    TfrmJournals& w = shown();
    EXPECT_EQ(w.lblFundTitle->text(), QStringLiteral("TRUST FUND - DEVELOPMENT FUND"));
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("TRUST FUND - DEVELOPMENT FUND"));
}

TEST_F(JournalsWindowTest, AJournalButtonTakesTheSelectionOnce) {
    addEconUnit(QStringLiteral("03"), QStringLiteral("PUBLIC MARKET"));
    TfrmJournals& w = shown();
    w.ListBox11->selectYear(2010);
    w.ListBox12->selectIndex(1);
    w.rbEnterprise->click();
    w.cbEconUnit->setCurrentIndex(w.cbEconUnit->findText(QStringLiteral("PUBLIC MARKET")));
    QTest::mouseClick(w.BitBtn10, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCOL);
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    EXPECT_EQ(w.JournalEconUnit, QStringLiteral("03"));

    // Another window's fund button: the page keeps what its journal button took.
    MakeFundCurrent(kSpecialEducationFund);
    const journals::JournalSelection s = w.PageSelection(w.tsCOL);
    EXPECT_EQ(s.FundCode, QStringLiteral("100"));
    EXPECT_EQ(s.Year, 2010);
    EXPECT_EQ(s.Month, 2);
    EXPECT_EQ(s.EconUnit, QStringLiteral("03"));

    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    EXPECT_FALSE(w.ToolButton2->isEnabled());
}

TEST_F(JournalsWindowTest, RecapShowsTheCashReceiptsOfTheSelectionAndBackReturns) {
    addAccount(QStringLiteral("10101010"), QStringLiteral("Cash"));
    addAccount(QStringLiteral("40201010"), QStringLiteral("Taxes"));
    addVoucher(QStringLiteral("V1"), QDate(2024, 1, 31), QStringLiteral("COL"), QStringLiteral("100"),
               QStringLiteral("01"));
    addLine(QStringLiteral("V1"), 1, QStringLiteral("40201010"), QStringLiteral("0"),
            QStringLiteral("1234.5"));
    addLine(QStringLiteral("V1"), 2, QStringLiteral("10101010"), QStringLiteral("1234.5"),
            QStringLiteral("0"));
    // Twelve years from 2020 reach 2031, so 2024 is in the list and can be selected.
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
    TfrmJournals& w = shown();
    ASSERT_TRUE(w.ListBox11->selectYear(2024));
    w.ListBox12->selectIndex(0);
    QTest::mouseClick(w.BitBtn10, Qt::LeftButton);
    QTest::mouseClick(w.Button26, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecap);
    EXPECT_EQ(w.lblRecapTitle->text(), QStringLiteral("Cash Receipts Recapitulation"));
    EXPECT_EQ(w.lblTotalDebit->text(), QStringLiteral("    1,234.50"));
    EXPECT_EQ(w.lblTotalCredit->text(), QStringLiteral("    1,234.50"));
    QAbstractItemModel* m = w.grdRecap->model();
    // The credit line was entered first, yet the debit account takes row 0. Its code 10101010 is
    // shown as 1-01-01-010, and the credit row's debit cell stays blank instead of showing 0.00.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("1-01-01-010"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("1,234.50"));
    EXPECT_EQ(m->index(1, 1).data().toString().trimmed(), QString());
    EXPECT_TRUE(w.ToolButton3->isEnabled());

    prompts.answerModal(int(QDialog::Rejected)); // the preview
    QTest::mouseClick(w.ToolButton3, Qt::LeftButton);
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().text, QStringLiteral("ReportPreview"));

    // Back leads to the journal page the recapitulation was opened from, not to the selection
    // page.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCOL);
}

// Fund 30009 has no chart table, so the build fails on CHARTSUB30009. The error must name that
// table, the journal page must stay in front with an empty recapitulation grid behind it, and no
// transaction may be left open.
TEST_F(JournalsWindowTest, AFailedRecapShowsTheMessageAndNoPage) {
    addVoucher(QStringLiteral("V1"), QDate(2024, 1, 31), QStringLiteral("COL"), QStringLiteral("30009"),
               QStringLiteral(""));
    addLine(QStringLiteral("V1"), 1, QStringLiteral("10101010"), QStringLiteral("5"), QStringLiteral("0"));
    MakeFundCurrent({QStringLiteral("30009"), QStringLiteral("NO CHART")});
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
    TfrmJournals& w = shown();
    ASSERT_TRUE(w.ListBox11->selectYear(2024));
    w.ListBox12->selectIndex(0);
    QTest::mouseClick(w.BitBtn10, Qt::LeftButton);
    // No reply is queued for the error message, which has to be permitted before the click.
    prompts.allowUnanswered();
    QTest::mouseClick(w.Button26, Qt::LeftButton);
    ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).first().contains(QStringLiteral("CHARTSUB30009")))
        << prompts.texts(ui::PromptKind::Error).first().toStdString();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCOL);
    EXPECT_EQ(w.grdRecap->model()->rowCount(), 0);
    EXPECT_FALSE(w.IBTransaction1.active());
}

TEST_F(JournalsWindowTest, DoubleClickOnAGridRowOpensItsVoucher) {
    addVoucher(QStringLiteral("100-2024-01-00001"), QDate(2024, 1, 5), QStringLiteral("COL"),
               QStringLiteral("100"), QStringLiteral("01"));
    addLine(QStringLiteral("100-2024-01-00001"), 1, QStringLiteral("10101010"), QStringLiteral("5"),
            QStringLiteral("0"));
    TfrmJournals& w = shown();
    QTest::mouseClick(w.BitBtn10, Qt::LeftButton);
    // Rows are added by hand: the first carries the voucher number, the second an empty one, like
    // a row that continues the voucher above it.
    w.CashReceipts.appendRecord({QStringLiteral("100-2024-01-00001")});
    w.CashReceipts.appendRecord({QStringLiteral("")});

    ui::selectRow(w.DBGrid2, 1);
    w.DBGrid2DblClick();
    EXPECT_EQ(frmJEV, nullptr); // a continuation row opens nothing

    const QPoint at = w.DBGrid2->visualRect(w.DBGrid2->model()->index(0, 0)).center();
    QTest::mouseClick(w.DBGrid2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.DBGrid2->viewport(), Qt::LeftButton, {}, at);
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->PageControl1->currentWidget(), frmJEV->tsRecord);
    EXPECT_TRUE(frmJEV->ToolButton7->isHidden());
    EXPECT_TRUE(frmJEV->ToolButton8->isHidden());
}

} // namespace
} // namespace vantor::test
