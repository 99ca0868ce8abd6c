// The depreciation dialog driven as a user would: the proposed date, Generate, a line's assets and the new
// voucher it opens.
#include "core/Clock.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "property/window/GenDepr.h"
#include "tests/property/PropertyFixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace vantor::test {
namespace {

using namespace vantor::property;

// Stores three assets with amounts for March 2024 and drives TdlgGenDepr over them: choose a date,
// press Generate, open a line, then carry the lines into the voucher window frmJEV. The expected
// figures all follow from the three amounts: X and Y share an accumulated account and add up to
// 52.78, Z puts 10.00 on another, and the expense account common to all three takes 62.78.
class GenDeprTest : public PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        CurrentFundCode = QStringLiteral("100");
        CurrentFundName = QStringLiteral("GENERAL FUND");
        SubsidiaryTable = QStringLiteral("CHARTSUB100");
        exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'PROPER')");
        chart("50501050", "Depreciation - Office Equipment");
        chart("10705021", "Accumulated Depreciation - Office Equipment");
        chart("10605021", "Accumulated Depreciation - Buildings");
        asset("X", "50501050", "10705021", "25.00");
        asset("Y", "50501050", "10705021", "27.78");
        asset("Z", "50501050", "10605021", "10.00");
    }
    void TearDown() override {
        // Button2 leaves the voucher window in the global frmJEV, so it is deleted here too, after
        // the dialog and before the fixture is torn down.
        w.reset();
        delete frmJEV;
        PropertyFixture::TearDown();
    }
    // The amount goes to month 3 of 2024 for every asset, which leaves the other months without a
    // schedule.
    void asset(const QString& number, const QString& expense, const QString& accum, const QString& march) {
        exec("INSERT INTO ASSETS (ASSETNUMBER, ASSETNAME, EXPENSEACCTCODE, ACCUMACCTCODE) VALUES (?, ?, ?, ?)",
             {number, "Asset " + number, expense, accum});
        exec("INSERT INTO DEPRECIATIONS (ASSETNUMBER, YY, MM, AMOUNT) VALUES (?, 2024, 3, ?)", {number, march});
    }
    TdlgGenDepr& open() {
        w = std::make_unique<TdlgGenDepr>();
        w->show();
        QCoreApplication::processEvents();
        return *w;
    }
    // On an empty grid the index is invalid and its rectangle empty, so the clicks reach the
    // viewport but hit no row; the test of a month without schedule relies on this.
    void doubleClickLine(int row) {
        QTableView* grid = w->DBGrid1;
        const QModelIndex index = grid->model()->index(row, 0);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // An empty cell becomes an empty part between bars, so a debit line ends in a bar and a credit
    // line has two bars in a row before its amount.
    QStringList gridRows(QTableView* grid) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList cols;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                cols << grid->model()->index(r, c).data().toString().trimmed();
            out << cols.join('|');
        }
        return out;
    }
    std::unique_ptr<TdlgGenDepr> w;
};

TEST_F(GenDeprTest, ProposesTheYearEndByTheMonthItIsOpenedIn) {
    {
        ScopedClock june(QDateTime(QDate(2024, 6, 30), QTime(9, 0)));
        EXPECT_EQ(open().dSelect->date(), QDate(2023, 12, 31));
        // The same dialog is hidden and shown again, so the date must be worked out at each show
        // and not only on creation: June 30 proposes the end of 2023, July 1 the end of 2024.
        w->hide();
    }
    ScopedClock july(QDateTime(QDate(2024, 7, 1), QTime(9, 0)));
    w->show();
    EXPECT_EQ(w->dSelect->date(), QDate(2024, 12, 31));
}

TEST_F(GenDeprTest, GenerateShowsBalancedLinesAndALinesAssetsAndCreateJEVOpensThemInANewVoucher) {
    TdlgGenDepr& d = open();
    d.dSelect->setDate(QDate(2024, 3, 31));
    d.Button1->click();
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    // The one debit is 25.00 + 27.78 + 10.00 = 62.78. The credits are split by accumulated account
    // and follow in code order, 10.00 and then 52.78, so both sides agree.
    EXPECT_EQ(gridRows(d.DBGrid1),
              (QStringList{"50501050|Depreciation - Office Equipment|62.78|",
                           "10605021|Accumulated Depreciation - Buildings||10.00",
                           "10705021|Accumulated Depreciation - Office Equipment||52.78"}));
    EXPECT_EQ(d.Label2->text(), "62.78");
    EXPECT_EQ(d.Label3->text(), "62.78");

    // Row 2 is 10705021, the account X and Y share; Z is credited on the line above and must not
    // be listed.
    doubleClickLine(2);
    EXPECT_EQ(d.PageControl1->currentWidget(), d.tsRecord);
    EXPECT_EQ(d.Label4->text(), "10705021 Accumulated Depreciation - Office Equipment");
    EXPECT_EQ(gridRows(d.DBGrid2), (QStringList{"X|Asset X|25.00", "Y|Asset Y|27.78"}));
    EXPECT_EQ(d.Label5->text(), "52.78");
    d.BitBtn1->click();
    EXPECT_EQ(d.PageControl1->currentWidget(), d.tsSelect);

    d.Button2->click();
    ASSERT_NE(frmJEV, nullptr);
    TfrmJEV& jev = *frmJEV;
    EXPECT_EQ(jev.PageControl1->currentWidget(), jev.tsRecord);
    // The voucher takes the dialog's lines in the same order. Asserted, because the checks below
    // index the records.
    ASSERT_EQ(jev.Tmp.recordCount(), 3);
    EXPECT_EQ(jev.Tmp.record(0).asString("AcctCode"), "50501050");
    EXPECT_EQ(jev.Tmp.record(0).asCurrency("Debit"), cur("62.78"));
    EXPECT_EQ(jev.Tmp.record(1).asString("AcctCode"), "10605021");
    EXPECT_EQ(jev.Tmp.record(1).asCurrency("Credit"), cur("10"));
    EXPECT_EQ(jev.Tmp.record(2).asString("AcctCode"), "10705021");
    EXPECT_EQ(jev.Tmp.record(2).asCurrency("Credit"), cur("52.78"));
    EXPECT_EQ(jev.lblDebit->text(), "62.78");
    EXPECT_EQ(jev.lblCredit->text(), "62.78");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM JEVH").value(0), "0"); // nothing written before the user saves
}

TEST_F(GenDeprTest, AMonthWithoutScheduleGivesNoLinesAndZeroTotals) {
    TdlgGenDepr& d = open();
    d.dSelect->setDate(QDate(2024, 4, 30));
    d.Button1->click();
    EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(d.Label2->text(), "0.00");
    doubleClickLine(0); // nothing to open
    EXPECT_EQ(d.PageControl1->currentWidget(), d.tsSelect);
}

TEST_F(GenDeprTest, ADatabaseErrorIsOneErrorBoxAndTheLinesStay) {
    TdlgGenDepr& d = open();
    d.dSelect->setDate(QDate(2024, 3, 31));
    d.Button1->click();
    // Without the column the next Generate fails in the database, while the grid still holds the
    // three lines of the first one.
    exec("ALTER TABLE DEPRECIATIONS DROP AMOUNT");
    d.Button1->click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ui::PromptKind::Error);
    EXPECT_EQ(d.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(d.Label2->text(), "62.78");
}

} // namespace
} // namespace vantor::test

namespace vantor::test {
namespace {

TEST_F(GenDeprTest, TheVoucherItOpensSavesInTheVoucherWindow) {
    ini().writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVEconUnit"), 0);
    TdlgGenDepr& d = open();
    d.dSelect->setDate(QDate(2024, 3, 31));
    d.Button1->click();
    d.Button2->click();
    ASSERT_NE(frmJEV, nullptr);
    TfrmJEV& jev = *frmJEV;
    // The dialog supplies the lines; the date and the particulars are filled in here, as the user
    // would before saving.
    jev.dpJEVDate->setDate(QDate(2024, 3, 31));
    jev.Memo1->setPlainText(QStringLiteral("Depreciation for March 2024"));
    jev.ToolButton3->click();
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    // The side left blank in the dialog reads back from the table as 0.00.
    EXPECT_EQ(rows("SELECT ACCTCODE, DEBIT, CREDIT FROM JEVD ORDER BY LINENUM"),
              (QStringList{"50501050|62.78|0.00", "10605021|0.00|10.00", "10705021|0.00|52.78"}));
}

} // namespace
} // namespace vantor::test
