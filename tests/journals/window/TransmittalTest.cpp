// The transmittal: the month's vouchers by journal with their counts, the unit list shared with the
// schedules window, the window's pages, fund buttons, drill-down and export, read back by openpyxl.
#include "JournalWorkbookFixture.h"

#include "jev/window/JEV.h"
#include "journals/TransmittalList.h"
#include "journals/window/Transmittal.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;

namespace {

// Seeds March 2024 with vouchers of several types, units and funds. The list tests call list(),
// which fills a table without any window; the window tests call shown(), which stores the choices
// first and then opens the window on them.
class TransmittalTest : public JournalsTest {
protected:
    void SetUp() override {
        JournalsTest::SetUp();
        // The program folder is static state of SpreadsheetApp. It points into the test's own
        // folder here and is set back to empty in TearDown, so that it does not reach the next
        // test.
        xlsx::SpreadsheetApp::setProgramFolder(dir.file(QStringLiteral("program")));
        addEconUnit(QStringLiteral("01"), QStringLiteral("PROPER"));
        addEconUnit(QStringLiteral("02"), QStringLiteral("ALL ENTERPRISES"));
        addEconUnit(QStringLiteral("03"), QStringLiteral("Public Market"));
        // Adds a March 2024 voucher of fund 100. The particulars are written by a separate UPDATE
        // and contain the number, so a row of the list shows at once whose text it carries.
        auto add = [&](const char* number, int day, const char* type, const char* unit) {
            addVoucher(QString::fromLatin1(number), QDate(2024, 3, day), QString::fromLatin1(type),
                       QStringLiteral("100"), QString::fromLatin1(unit));
            exec(QStringLiteral("UPDATE JEVH SET PARTICULARS = ? WHERE JEVNUM = ?"),
                 {QStringLiteral("Particulars of ") + QString::fromLatin1(number),
                  QString::fromLatin1(number)});
        };
        // G2 is dated the 4th and G1 the 20th, but the list is expected to give G1 first: vouchers
        // are ordered by number, not by date.
        add("G2", 4, "OTH", "01");
        add("G1", 20, "OTH", "01");
        add("C1", 9, "COL", "01");
        // K1 is the one voucher of unit 03. It must be missing under PROPER and appear under
        // CONSOLIDATED and PUBLIC MARKET.
        add("K1", 9, "CKD", "03");
        add("A1", 9, "ADV", "01"); // another type
        addVoucher(QStringLiteral("G9"), QDate(2024, 4, 1), QStringLiteral("OTH"), QStringLiteral("100"),
                   QStringLiteral("01")); // April
        addVoucher(QStringLiteral("S1"), QDate(2024, 3, 9), QStringLiteral("OTH"), QStringLiteral("200"),
                   QStringLiteral("01")); // SEF
    }
    void TearDown() override {
        delete frmJEV;
        delete frmTransmittal;
        xlsx::SpreadsheetApp::setProgramFolder({});
        JournalsTest::TearDown();
    }

    // Resolves the unit and fills the rows inside one transaction, then reads the rows after the
    // commit, which works because they sit in memory. Each row becomes "number|particulars": a
    // heading has no number, as in "|GENERAL JOURNAL", and a total stands in the number column, as
    // in "TOTAL - 2|".
    QStringList list(const QString& unitText, int month = 3, const QString& fund = QStringLiteral("100")) {
        db::Transaction tr(database());
        tr.start();
        journals::TransmittalQuery q{fund, 2024, month, journals::TransmittalUnit(tr, fund, unitText)};
        journals::FillTransmittal(tr, q, rows);
        tr.commit();
        QStringList out;
        for (int i = 0; i < rows.recordCount(); ++i) {
            const data::Record r = rows.record(i);
            out << r.asString(QStringLiteral("JevNum")) + u'|' + r.asString(QStringLiteral("Particulars"));
        }
        return out;
    }

    // The choices are stored as list positions before the window is built, so that it opens on
    // them: year 4 counted from the start year 2020 gives 2024, and month 2 counted from zero
    // gives March. The window is kept in the global frmTransmittal, which TearDown deletes.
    TfrmTransmittal& shown() {
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("Sched2YY"), 4);          // 2024
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("Sched2MM"), 2);          // March
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("Schedule2EconUnit"), 1); // PROPER
        frmTransmittal = new TfrmTransmittal;
        frmTransmittal->show();
        QApplication::processEvents();
        return *frmTransmittal;
    }

    // Reused by each list() call. The exact lists expected from successive calls hold only if a
    // fill starts again from an empty table.
    data::MemTable rows;
    // Records the paths of the files the export opens, which is how a test learns where the
    // workbook was saved.
    xlsx::ScopedDesktopOpener desktop;
};

} // namespace

TEST_F(TransmittalTest, EachJournalHasItsHeadingVouchersAndCount) {
    EXPECT_EQ(list(journals::kProper),
              (QStringList{"|GENERAL JOURNAL", "G1|Particulars of G1", "G2|Particulars of G2", "TOTAL - 2|",
                           "|CASH RECEIPTS JOURNAL", "C1|Particulars of C1", "TOTAL - 1|",
                           "|CASH DISBURSEMENT JOURNAL", "TOTAL - 0|", "|CHECK DISBURSEMENT JOURNAL",
                           "TOTAL - 0|"}));
    // The first eight rows are the two journals before this and the heading of the third, so the
    // slice starts at the third journal's total. K1 now counts in the last journal.
    EXPECT_EQ(list(journals::kConsolidated).mid(8), (QStringList{"TOTAL - 0|", "|CHECK DISBURSEMENT JOURNAL",
                                                                 "K1|Particulars of K1", "TOTAL - 1|"}));
    // The enterprise by its upper-cased name, as the list shows it.
    EXPECT_EQ(list(QStringLiteral("PUBLIC MARKET")).last(), QStringLiteral("TOTAL - 1|"));
    // A month without vouchers still gives all four headings, each followed by a zero total.
    EXPECT_EQ(list(journals::kProper, 2),
              (QStringList{"|GENERAL JOURNAL", "TOTAL - 0|", "|CASH RECEIPTS JOURNAL", "TOTAL - 0|",
                           "|CASH DISBURSEMENT JOURNAL", "TOTAL - 0|", "|CHECK DISBURSEMENT JOURNAL",
                           "TOTAL - 0|"}));
    // SEF: no unit condition.
    EXPECT_EQ(list(journals::kProper, 3, QStringLiteral("200")).at(1), QStringLiteral("S1|"));
}

TEST_F(TransmittalTest, ACountOfThousandsCarriesTheSeparator) {
    {
        db::Transaction tr(database());
        tr.start();
        db::Query q(database(), tr);
        q.setSql(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT)"
                                " VALUES (?, '2024-05-10', 'CSD', '100', '01')"));
        // The statement is prepared once and only the number is bound anew, from M00000 to M01233,
        // which makes 1,234 vouchers.
        for (int i = 0; i < 1234; ++i) {
            q.bind(0, QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')));
            q.exec();
        }
        // list() reads in a transaction of its own, so the new rows have to be committed before it
        // is called.
        tr.commit();
    }
    const QStringList l = list(journals::kProper, 5);
    EXPECT_TRUE(l.contains(QStringLiteral("TOTAL - 1,234|")));
    EXPECT_EQ(journals::TransmittalTotal(0), QStringLiteral("TOTAL - 0"));
}

TEST_F(TransmittalTest, TheWindowListsDrillsDownAndExports) {
    TfrmTransmittal& w = shown();
    EXPECT_EQ(w.cbEconUnit->itemText(0), QStringLiteral("CONSOLIDATED"));
    EXPECT_EQ(w.cbEconUnit->itemText(1), QStringLiteral("PROPER"));
    EXPECT_EQ(w.cbEconUnit->count(), 3); // "02" is not offered
    EXPECT_EQ(w.cbEconUnit->itemText(2), QStringLiteral("PUBLIC MARKET"));
    EXPECT_EQ(w.cbEconUnit->currentText(), QStringLiteral("PROPER"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());

    QTest::mouseClick(w.Button2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsList);
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    EXPECT_EQ(w.lblMonth->text(), QStringLiteral("March 2024"));
    // Four headings, four totals and the vouchers G1, G2 and C1 make eleven rows.
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 11);

    // A heading or a total opens nothing; a voucher row opens the voucher.
    for (int row : {0, 3}) {
        // Row 0 is the heading of the general journal and row 3 its total. The handler is called
        // directly on the selected row, so no mouse position is involved.
        ui::selectRow(w.DBGrid1, row);
        w.DBGrid1DblClick();
        EXPECT_EQ(frmJEV, nullptr) << row;
    }
    ui::selectRow(w.DBGrid1, 1);
    w.DBGrid1DblClick();
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), QStringLiteral("G1"));

    w.ToolButton3->click();
    // The texts of the prompts are printed on failure, because an export that did not open a file
    // may have explained itself in a message.
    ASSERT_EQ(desktop.opened().size(), 1) << prompts.texts().join(u'\n').toStdString();
    EXPECT_TRUE(desktop.opened().front().endsWith(QStringLiteral("reports/2024 March transmittal.xlsx")))
        << desktop.opened().front().toStdString();
    const QJsonObject py = openpyxlRead(desktop.opened().front());
    const QString sheet = py[u"sheets"].toArray().first().toString();
    // The workbook has no title row: sheet row 1 is grid row 0, so the total in grid row 3 is
    // found at A4.
    EXPECT_EQ(pyValue(py, sheet, "B1"), QStringLiteral("GENERAL JOURNAL"));
    EXPECT_EQ(pyValue(py, sheet, "A4"), QStringLiteral("TOTAL - 2"));
    EXPECT_NEAR(pySheet(py, sheet)[u"widths"][u"A"].toDouble(), 18.14, 0.8);
    EXPECT_NEAR(pySheet(py, sheet)[u"widths"][u"B"].toDouble(), 80, 0.8);

    w.ToolButton2->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    EXPECT_FALSE(w.ToolButton3->isEnabled());
}

TEST_F(TransmittalTest, FundButtonsAndTheRememberedChoices) {
    TfrmTransmittal& w = shown();
    w.Button33->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("200"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("SPECIAL EDUCATION FUND"));
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("SPECIAL EDUCATION FUND"));
    // The unit choice is hidden for fund 200, whose list is read without a unit condition.
    // isHidden() looks at the box's own state, whatever page is showing.
    EXPECT_TRUE(w.cbEconUnit->isHidden());
    w.Button11->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_FALSE(w.cbEconUnit->isHidden());

    // Choices are stored where the schedules window reads them.
    const QPoint at = w.ListBox12->visualItemRect(w.ListBox12->item(5)).center();
    QTest::mouseClick(w.ListBox12->viewport(), Qt::LeftButton, {}, at);
    // The month is stored as its position counted from zero, so the sixth entry is kept as 5.
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("Sched2MM"), -1), 5);
    w.cbEconUnit->setCurrentIndex(2);
    // A combo box emits activated() only for a choice made by the user, not for setCurrentIndex(),
    // so the signal is sent by hand to reach the code that stores the choice.
    emit w.cbEconUnit->activated(2);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("Schedule2EconUnit"), -1), 2);

    // Nothing chosen: a message, the selection page stays.
    w.ListBox12->clearSelection();
    w.ListBox12->setCurrentRow(-1);
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    // One message in all, which also shows that the fund switches and the stored choices raised
    // none.
    EXPECT_EQ(prompts.texts().size(), 1);
}
