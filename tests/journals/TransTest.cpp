// The transactions report: voucher blocks, the subsidiary mark, the account filter, the colours and the
// print.
#include "journals/Trans.h"
#include "platform/data/MemTable.h"
#include "platform/data/TableModel.h"
#include "platform/report/ReportOutput.h"
#include "tests/journals/RegisterFixture.h"
#include "tests/support/report/ReportTestSupport.h"

using namespace vantor;
using namespace vantor::journals;
using namespace vantor::test;

namespace {

// JevNum | AcctCode | Descr | Debit | Credit | Ind | Unq
QStringList shown(const TransList& list) {
    // Amounts go through Shown, so a NULL reads "-" and a real zero reads "0"; the tests rely on
    // that difference.
    QStringList out;
    for (const TransLine& l : list.Rows)
        out << QStringList{l.JevNum,       l.AcctCode,      l.Descr,
                           Shown(l.Debit), Shown(l.Credit), QString::number(l.Ind),
                           l.Unq}
                   .join('|');
    return out;
}

// V1: Dr 50203010 1,000.00 / Cr 10102010 1,000.00 with subsidiaries 600.00 + 400.00 (balanced);
// V2: Dr 10301010 500.00 with a subsidiary of 300.00 only / Cr 10101010 500.00; a fund 200 voucher and an
// April one that never show.
class TransTest : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        account("50203010", "Office Supplies Expenses");
        account("10102010", "Cash in Bank");
        account("10301010", "Accounts Receivable");
        account("10101010", "Cash - Collecting Officers");
        voucher("100-2024-03-0001", "2024-03-04", "CKD");
        line("100-2024-03-0001", 1, "50203010", "1000.00", {});
        line("100-2024-03-0001", 2, "10102010", {}, "1000.00");
        // 600 + 400 equals the line's 1,000.00, so this line must stay unmarked although it has
        // two subsidiaries.
        sub("100-2024-03-0001", 2, "10102010", "B01", {}, "600.00");
        sub("100-2024-03-0001", 2, "10102010", "B02", {}, "400.00");
        // The time of day must not show: the report prints this date as "Mar 10, 2024".
        voucher("100-2024-03-0002", "2024-03-10 16:00:00", "OTH");
        line("100-2024-03-0002", 1, "10301010", "500.00", {});
        line("100-2024-03-0002", 2, "10101010", {}, "500.00");
        // Leaves 200.00 of the 500.00 line without a subsidiary, which is what earns the mark.
        sub("100-2024-03-0002", 1, "10301010", "001", "300.00", {});
        voucher("200-2024-03-0001", "2024-03-04", "OTH", "200");
        line("200-2024-03-0001", 1, "50203010", "9.00", {});
        voucher("100-2024-04-0001", "2024-04-01", "OTH");
        line("100-2024-04-0001", 1, "50203010", "8.00", {});
    }
    // Defaults to fund 100 and no account filter; the period is fixed to March, so tests of other
    // periods call the engine themselves.
    TransList retrieve(const QString& filter = {}, const QString& fund = "100") {
        return RetrieveTransactions(database(), {fund, QDate(2024, 3, 1), QDate(2024, 3, 31), filter});
    }
};

} // namespace

// A block is the voucher's lines and then a total. The first line carries the voucher number, the
// second the date in the same column, and the number before the last bar counts the vouchers. Only
// the receivable line gets "Y", for 300 against 500; lines with no subsidiaries at all, such as
// the supplies line, stay unmarked.
TEST_F(TransTest, BlocksPerVoucherWithTheSubsidiaryMark) {
    const TransList list = retrieve();
    EXPECT_EQ(shown(list), (QStringList{
                               "100-2024-03-0001|50203010|Office Supplies Expenses|1000|-|1|",
                               "Mar 4, 2024|10102010|Cash in Bank|-|1000|1|",
                               "||Total|1000|1000|1|",
                               "100-2024-03-0002|10301010|Accounts Receivable|500|-|2|Y",
                               "Mar 10, 2024|10101010|Cash - Collecting Officers|-|500|2|",
                               "||Total|500|500|2|",
                           }));
    // Sums both vouchers, 1,000 + 500, without adding their total rows again. The text is padded
    // on the left to 12 characters.
    EXPECT_EQ(list.DebitText(), "    1,500.00");
    EXPECT_EQ(list.CreditText(), "    1,500.00");
}

TEST_F(TransTest, AccountFilterKeepsWholeVouchers) {
    struct Case {
        const char* filter;
        int rows;
        QString first;
    };
    // One matching line brings in its whole voucher: two lines and the total make 3 rows. Blanks
    // around the code are ignored, but a code written with dashes matches nothing.
    for (const Case& c : {Case{"10301010", 3, "100-2024-03-0002"}, Case{" 10301010 ", 3, "100-2024-03-0002"},
                          Case{"1-03-01-010", 0, {}}, Case{"99999999", 0, {}}}) {
        SCOPED_TRACE(c.filter);
        const TransList list = retrieve(c.filter);
        ASSERT_EQ(list.Rows.size(), c.rows);
        // A filter without matches gives no rows, not even a total, so there is no first row to
        // read.
        if (c.rows) {
            EXPECT_EQ(list.Rows[0].JevNum, c.first);
        }
    }
}

TEST_F(TransTest, EmptyPeriodGivesOneTotalRow) {
    const TransList list =
        RetrieveTransactions(database(), {"100", QDate(2024, 2, 1), QDate(2024, 2, 29), {}});
    // Without a filter an empty period still yields one total row, numbered 0 because no voucher
    // was counted.
    EXPECT_EQ(shown(list), QStringList{"||Total|0|0|0|"});
    EXPECT_EQ(list.DebitText().trimmed(), "0.00");
    // The same period with an account filter yields nothing at all, unlike the unfiltered case
    // above.
    EXPECT_TRUE(RetrieveTransactions(database(), {"100", QDate(2024, 2, 1), QDate(2024, 2, 29), "10102010"})
                    .Rows.isEmpty());
}

TEST_F(TransTest, SingleLineAndLinelessVouchers) {
    voucher("100-2024-03-0003", "2024-03-11", "OTH");
    line("100-2024-03-0003", 1, "50203010", "7.00", {});
    voucher("100-2024-03-0004", "2024-03-12", "OTH");
    // Skips the six rows of the fixture's two vouchers, which sort before these by number and
    // date.
    const QStringList rows = shown(retrieve()).mid(6);
    // The date goes on a second line, so a voucher with one line shows none. A voucher without
    // lines still gets a row with its number and NULL amounts, and its total is zero rather than
    // NULL.
    EXPECT_EQ(rows, (QStringList{"100-2024-03-0003|50203010|Office Supplies Expenses|7|-|3|",
                                 "||Total|7|0|3|", "100-2024-03-0004|||-|-|4|", "||Total|0|0|4|"}));
}

TEST_F(TransTest, OtherFundListsItsOwn) {
    const TransList list = retrieve({}, "200");
    // One line and its total; the fund 100 vouchers of the same days stay out.
    ASSERT_EQ(list.Rows.size(), 2);
    EXPECT_EQ(list.Rows[0].JevNum, "200-2024-03-0001");
}

TEST_F(TransTest, GridColoursAsModelRoles) {
    data::MemTable T;
    DefineTransFields(T);
    FillTransTable(T, retrieve());
    // The model reads from the table by row, so its row numbers are those of the report: 0 to 2
    // for the first voucher, 3 to 5 for the second.
    data::TableModel model(T);
    model.addColumn("JevNum", "JEV No.");
    model.addColumn("Descr", "Descr");
    SetTransColors(model);
    // Rows 0 and 3 open the first and second voucher, whose blocks are told apart by their
    // background.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), kTransInfoBackground);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // Row 2 is the first voucher's total, and column 1 is the description, where the word Total
    // stands in red.
    EXPECT_EQ(model.data(model.index(2, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(model.data(model.index(3, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
}

TEST_F(TransTest, PrintShowsTitleAndTotals) {
    data::MemTable T;
    DefineTransFields(T);
    const TransList list = retrieve();
    FillTransTable(T, list);
    const QString pdf = dir.file("trans.pdf");
    // The totals reach the print as ready text from the list; the table holds only the rows.
    ASSERT_TRUE(report::writePdf(LayoutTrans(T, {"PROVINCE OF TEST", QDate(2024, 3, 1), QDate(2024, 3, 31),
                                                 list.DebitText(), list.CreditText()}),
                                 pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("TRANSACTIONS REPORT"));
    EXPECT_TRUE(text.contains("TOTALS"));
    // The page is searched for the amount without its left padding, so the check doesn't depend on
    // how blanks are extracted.
    EXPECT_TRUE(text.contains("1,500.00"));
    EXPECT_TRUE(text.contains("03/01/2024 - 03/31/2024"));
    const PdfLayout layout = pdfWords(pdf);
    ASSERT_FALSE(layout.pages.isEmpty());
    // 936 points at 72 to the inch is a 13-inch page.
    EXPECT_NEAR(layout.pages[0].height(), 936, 1);
}
