/*
 * Checks the recapitulation of the collections journal, from the SQL that gathers it to the
 * printed page. SetUp() loads a small month of vouchers, build() runs the recapitulation into the
 * shared tables t, and the tests compare those tables as joined strings. The print tests carry on
 * from there: FillRecapPrt() turns the display lists into print rows, LayoutRecap() makes pages of
 * them, and the PDF is read back as text. The order matters, since each step works on what the one
 * before it left in t.
 */
#include "journals/Recap.h"
#include "journals/RecapPrint.h"
#include "platform/db/DbError.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/ui/ReportPrinting.h"
#include "tests/journals/window/JournalsFixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/report/ReportTestSupport.h"

namespace vantor::test {
namespace {

using journals::JournalSelection;
using journals::RecapTables;
using journals::UnitChoice;

// Fund 100, January 2024: three collections and the vouchers that must not count.
class RecapTest : public JournalsTest {
protected:
    // V1 to V3 each balance: 1500 against 1000 and 500, 800 against 800, 300 against 300. Together
    // they give 2600 on each side, the consolidated total. V2 belongs to unit 03 and the other two
    // to unit 01, so the unit tests can split the same data.
    void SetUp() override {
        JournalsTest::SetUp();
        addEconUnit(QStringLiteral("03"), QStringLiteral("PUBLIC MARKET"));
        addAccount(QStringLiteral("10101010"), QStringLiteral("Cash - Local Treasury"));
        addAccount(QStringLiteral("10102010"), QStringLiteral("Cash in Bank"));
        addAccount(QStringLiteral("10301010"), QStringLiteral("Accounts Receivable"));
        addAccount(QStringLiteral("20201010"), QStringLiteral("Due to BIR"));
        addAccount(QStringLiteral("40201010"), QStringLiteral("Business Taxes"));
        addSubsidiary(QStringLiteral("10102010"), QStringLiteral("001"), QStringLiteral("LANDBANK"),
                      QStringLiteral("03"));
        addSubsidiary(QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("JUAN CRUZ"),
                      QStringLiteral("01"));
        exec(
            QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                           " VALUES ('100', '10301010', '005', '0001', 'STALL 1', '01')"));
        // The same account, subsidiary and level 2 code under fund 200. A name lookup that left
        // out the fund would match this row as well.
        exec(
            QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                           " VALUES ('200', '10301010', '005', '0001', 'OTHER FUND', '01')"));

        voucher(QStringLiteral("V1"), QDate(2024, 1, 5), QStringLiteral("COL"), QStringLiteral("100"),
                QStringLiteral("01"));
        addLine(QStringLiteral("V1"), 1, QStringLiteral("10101010"), QStringLiteral("1500"),
                QStringLiteral("0"));
        addLine(QStringLiteral("V1"), 2, QStringLiteral("40201010"), QStringLiteral("0"),
                QStringLiteral("1000"));
        addLine(QStringLiteral("V1"), 3, QStringLiteral("20201010"), QStringLiteral("0"),
                QStringLiteral("500"));

        voucher(QStringLiteral("V2"), QDate(2024, 1, 20), QStringLiteral("COL"), QStringLiteral("100"),
                QStringLiteral("03"));
        addLine(QStringLiteral("V2"), 1, QStringLiteral("10102010"), QStringLiteral("800"),
                QStringLiteral("0"));
        addSub(QStringLiteral("V2"), 1, QStringLiteral("10102010"), QStringLiteral("001"),
               QStringLiteral("800"), QStringLiteral("0"));
        addLine(QStringLiteral("V2"), 2, QStringLiteral("40201010"), QStringLiteral("0"),
                QStringLiteral("800"));

        // Dated on the last day of the month, while D2 below falls on the first day of the next,
        // so both sides of the period's end are covered.
        voucher(QStringLiteral("V3"), QDate(2024, 1, 31), QStringLiteral("COL"), QStringLiteral("100"),
                QStringLiteral("01"));
        addLine(QStringLiteral("V3"), 1, QStringLiteral("10301010"), QStringLiteral("300"),
                QStringLiteral("0"));
        addSub(QStringLiteral("V3"), 1, QStringLiteral("10301010"), QStringLiteral("005"),
               QStringLiteral("300"), QStringLiteral("0"));
        // The same 300 is entered for the account, the subsidiary and level 2. These are
        // breakdowns of one amount: the total must rise by 300, not 900.
        addSub2(QStringLiteral("V3"), 1, QStringLiteral("10301010"), QStringLiteral("005"),
                QStringLiteral("0001"), QStringLiteral("300"), QStringLiteral("0"));
        addLine(QStringLiteral("V3"), 2, QStringLiteral("40201010"), QStringLiteral("0"),
                QStringLiteral("300"));

        // Decoys: another journal, the next month, another fund, a voucher still pending.
        voucher(QStringLiteral("D1"), QDate(2024, 1, 10), QStringLiteral("CKD"), QStringLiteral("100"),
                QStringLiteral("01"));
        voucher(QStringLiteral("D2"), QDate(2024, 2, 1), QStringLiteral("COL"), QStringLiteral("100"),
                QStringLiteral("01"));
        voucher(QStringLiteral("D3"), QDate(2024, 1, 10), QStringLiteral("COL"), QStringLiteral("200"),
                QStringLiteral("00"));
        addVoucher(QStringLiteral("D4"), QDate(2024, 1, 10), QStringLiteral("COL"), QStringLiteral("100"),
                   QStringLiteral("01"), QStringLiteral("TMPJEVH"));
        // Each decoy carries 99 in cash and 99 on the LANDBANK subsidiary. If one slipped in, the
        // debit total would read 2,699.00 instead of 2,600.00, and LANDBANK 899 instead of 800.
        for (const QString& d :
             {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3"), QStringLiteral("D4")}) {
            addLine(d, 1, QStringLiteral("10101010"), QStringLiteral("99"), QStringLiteral("0"));
            addSub(d, 1, QStringLiteral("10102010"), QStringLiteral("001"), QStringLiteral("99"),
                   QStringLiteral("0"));
        }
    }

    // Leaves the header table at the default of addVoucher(); D4 calls that directly because it
    // names TMPJEVH.
    void voucher(const QString& n, const QDate& d, const QString& type, const QString& fund,
                 const QString& unit) {
        addVoucher(n, d, type, fund, unit);
    }

    // Without arguments this is January 2024 for fund 100, all units together. Unit and code are
    // set separately, so a caller has to pass a pair that fits, such as Enterprise with 03.
    JournalSelection selection(UnitChoice unit = UnitChoice::Consolidated, const QString& code = "00",
                               int month = 1) {
        JournalSelection s;
        s.Year = 2024;
        s.Month = month;
        s.FundCode = QStringLiteral("100");
        s.Unit = unit;
        s.EconUnit = code;
        return s;
    }

    // Reads in a transaction of its own. A test may call it again with another selection: the
    // earlier contents of t are replaced, not added to.
    void build(const JournalSelection& s) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        journals::BuildCOLRecap(w.tr(), s, t);
        w.commit();
    }

    // Turns each record into one string, such as 10102010-001|LANDBANK|800|0, so a single
    // comparison checks values, row order and row count.
    static QStringList rowsOf(const data::MemTable& table, const QStringList& fields) {
        QStringList out;
        for (int r = 0; r < table.recordCount(); ++r) {
            QStringList cols;
            for (const QString& f : fields)
                cols << table.record(r).asString(f);
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }

    // GoogleTest creates a new fixture object for each test, so no figures carry over from one
    // test to the next.
    RecapTables t;
};

const QStringList kAmountRow{QStringLiteral("AcctCode"), QStringLiteral("Acct"), QStringLiteral("Debit"),
                             QStringLiteral("Credit")};

// Account 40201010 adds up across the three vouchers: 1000 + 800 + 300 = 2100. With the 500 on
// 20201010 that makes 2600, matching the debits of 1500 + 800 + 300.
TEST_F(RecapTest, ConsolidatedSumsTheMonthsCollectionsByAccountSubsidiaryAndLevel2) {
    build(selection());
    EXPECT_EQ(rowsOf(t.Recap, {QStringLiteral("Code"), QStringLiteral("AcctCode"), QStringLiteral("Acct"),
                               QStringLiteral("Debit"), QStringLiteral("Credit")}),
              (QStringList{
                  "10101010|1-01-01-010|Cash - Local Treasury|1500|0",
                  "10102010|1-01-02-010|Cash in Bank|800|0", "10301010|1-03-01-010|Accounts Receivable|300|0",
                  "20201010|2-02-01-010|Due to BIR|0|500", "40201010|4-02-01-010|Business Taxes|0|2100"}));
    // The totals are text padded on the left to twelve characters, here four spaces and eight
    // characters.
    EXPECT_EQ(t.TotalDebitText(), QStringLiteral("    2,600.00"));
    EXPECT_EQ(t.TotalCreditText(), QStringLiteral("    2,600.00"));
    EXPECT_EQ(rowsOf(t.SubsRecap, kAmountRow),
              (QStringList{"10102010-001|LANDBANK|800|0", "10301010-005|JUAN CRUZ|300|0"}));
    // Debit rows first: here the accounts' order already puts them first.
    EXPECT_EQ(rowsOf(t.RecapDisp, {QStringLiteral("AcctCode")}),
              (QStringList{"1-01-01-010", "1-01-02-010", "1-03-01-010", "2-02-01-010", "4-02-01-010"}));

    // nested() gives the detail of the current record, so locate() has to come first at each
    // level: the account before SL, the subsidiary before SL2.
    ASSERT_TRUE(t.Recap.locate(QStringLiteral("Code"), QStringLiteral("10301010")));
    data::MemTable& sl = t.Recap.nested(QStringLiteral("SL"));
    EXPECT_EQ(rowsOf(sl, {QStringLiteral("SubAcctCode"), QStringLiteral("Name"), QStringLiteral("Debit")}),
              QStringList{"005|JUAN CRUZ|300"});
    ASSERT_TRUE(sl.locate(QStringLiteral("SubAcctCode"), QStringLiteral("005")));
    EXPECT_EQ(rowsOf(sl.nested(QStringLiteral("SL2")),
                     {QStringLiteral("Sub2Code"), QStringLiteral("Name"), QStringLiteral("Debit")}),
              QStringList{"0001|    STALL 1|300"});
    ASSERT_TRUE(t.Recap.locate(QStringLiteral("Code"), QStringLiteral("10102010")));
    EXPECT_EQ(rowsOf(t.Recap.nested(QStringLiteral("SL")), {QStringLiteral("SubAcctCode")}),
              QStringList{"001"});
    // An account without subsidiaries still has its nested table, with no records in it.
    ASSERT_TRUE(t.Recap.locate(QStringLiteral("Code"), QStringLiteral("40201010")));
    EXPECT_EQ(t.Recap.nested(QStringLiteral("SL")).recordCount(), 0);
}

// Unit 01 holds V1 and V3, 1500 + 300 = 1800; unit 03 holds only V2, 800. JUAN CRUZ belongs to V3
// and must be gone after the second build.
TEST_F(RecapTest, TheEconomicUnitNarrowsTheVouchers) {
    build(selection(UnitChoice::Proper, QStringLiteral("01")));
    EXPECT_EQ(t.TotalDebitText(), QStringLiteral("    1,800.00"));
    EXPECT_EQ(t.TotalCreditText(), QStringLiteral("    1,800.00"));
    build(selection(UnitChoice::Enterprise, QStringLiteral("03")));
    EXPECT_EQ(t.TotalDebitText(), QStringLiteral("      800.00"));
    EXPECT_EQ(rowsOf(t.SubsRecap, kAmountRow), QStringList{"10102010-001|LANDBANK|800|0"});
}

// "02", the enterprise heading, gathers every enterprise as in the ledgers: units 02 and 03, never the
// proper.
TEST_F(RecapTest, TheEnterpriseHeadingGathersEveryEnterprise) {
    // V5 adds 40 under the heading unit itself, so 02 gives 800 + 40 = 840 while 03 stays at 800.
    // It has no subsidiary rows, which is why LANDBANK does not change.
    voucher(QStringLiteral("V5"), QDate(2024, 1, 22), QStringLiteral("COL"), QStringLiteral("100"),
            QStringLiteral("02"));
    addLine(QStringLiteral("V5"), 1, QStringLiteral("10101010"), QStringLiteral("40"), QStringLiteral("0"));
    addLine(QStringLiteral("V5"), 2, QStringLiteral("40201010"), QStringLiteral("0"), QStringLiteral("40"));
    build(selection(UnitChoice::Enterprise, QStringLiteral("02")));
    EXPECT_EQ(t.TotalDebitText(), QStringLiteral("      840.00"));
    EXPECT_EQ(rowsOf(t.SubsRecap, kAmountRow), QStringList{"10102010-001|LANDBANK|800|0"});
    build(selection(UnitChoice::Enterprise, QStringLiteral("03")));
    EXPECT_EQ(t.TotalDebitText(), QStringLiteral("      800.00"));
}

TEST_F(RecapTest, CreditRowsFollowDebitRowsInTheDisplayLists) {
    // This code sorts ahead of the others but has only a credit of 10. Recap keeps the code order
    // and puts it first; RecapDisp lists the three debit accounts before it, and it then leads the
    // credits.
    addAccount(QStringLiteral("10100000"), QStringLiteral("Early credit"));
    voucher(QStringLiteral("V4"), QDate(2024, 1, 6), QStringLiteral("COL"), QStringLiteral("100"),
            QStringLiteral("01"));
    addLine(QStringLiteral("V4"), 1, QStringLiteral("10100000"), QStringLiteral("0"), QStringLiteral("10"));
    addLine(QStringLiteral("V4"), 2, QStringLiteral("10101010"), QStringLiteral("10"), QStringLiteral("0"));
    build(selection());
    EXPECT_EQ(rowsOf(t.Recap, {QStringLiteral("Code")}).first(), QStringLiteral("10100000"));
    EXPECT_EQ(rowsOf(t.RecapDisp, {QStringLiteral("AcctCode")}),
              (QStringList{"1-01-01-010", "1-01-02-010", "1-03-01-010", "1-01-00-000", "2-02-01-010",
                           "4-02-01-010"}));
}

TEST_F(RecapTest, AnEmptyMonthHasNoRowsAndZeroTotals) {
    // March has no vouchers. The totals must still come out as 0.00 in the usual width, not as
    // empty text.
    build(selection(UnitChoice::Consolidated, QStringLiteral("00"), 3));
    EXPECT_EQ(t.Recap.recordCount(), 0);
    EXPECT_EQ(t.SubsRecapDisp.recordCount(), 0);
    EXPECT_EQ(t.TotalDebitText(), QStringLiteral("        0.00"));
    EXPECT_EQ(t.TotalCreditText(), QStringLiteral("        0.00"));
}

TEST_F(RecapTest, AFundWithoutItsSubsidiaryChartFailsAndLeavesTheTablesEmpty) {
    // A good build fills the tables first, so that the later checks prove the failed one clears
    // the earlier figures and does not merely find them empty.
    build(selection());
    ASSERT_GT(t.Recap.recordCount(), 0);
    JournalSelection s = selection();
    s.FundCode = QStringLiteral("30009");
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    EXPECT_THROW(journals::BuildCOLRecap(w.tr(), s, t), db::DbError);
    EXPECT_EQ(t.Recap.recordCount(), 0);
    EXPECT_EQ(t.RecapDisp.recordCount(), 0);
    EXPECT_TRUE(t.TotalDebit.isZero());
}

// The SQL is made from the selection, so three unit choices are tried with three statements each,
// nine plans in all.
TEST_F(RecapTest, EveryStatementDrivesFromTheFundAndDateIndex) {
    for (const JournalSelection& s : {selection(), selection(UnitChoice::Enterprise, QStringLiteral("02")),
                                      selection(UnitChoice::Proper, "01")}) {
        const journals::RecapStatements sql = journals::RecapSql(s);
        for (const QString& text : {sql.Accounts, sql.Subsidiaries, sql.Level2}) {
            db::Work w(database(), db::Transaction::Mode::ReadOnly);
            db::Query q(database(), w.tr());
            q.setSql(text);
            const QString plan = q.plan();
            // The closing bracket is part of the match, so a plan that lists a second index after
            // this one fails too.
            EXPECT_TRUE(plan.contains(QStringLiteral("H INDEX (JEVH_FUND_DATE)"))) << plan.toStdString();
            EXPECT_TRUE(db::AndedInnerStreams(plan).isEmpty()) << plan.toStdString();
        }
    }
}

TEST_F(RecapTest, ThePrintShowsTheTitlePeriodAndTotalsOnFolio) {
    build(selection());
    journals::FillRecapPrt(t);
    const report::PageModel pages = journals::LayoutRecap(t, {QStringLiteral("PROVINCE OF TEST"), QString(),
                                                              QStringLiteral("Cash Receipts Recapitulation"),
                                                              QStringLiteral("January 2024")});
    const QString pdf = dir.file(QStringLiteral("recap.pdf"));
    ASSERT_TRUE(report::writePdf(pages, pdf));
    const QString text = pdfText(pdf);
    for (const char* s : {"PROVINCE OF TEST", "Cash Receipts Recapitulation", "January 2024", "TOTALS",
                          "2,600.00", "1-01-02-010", "10102010-001"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(s))) << s;
    ASSERT_EQ(pages.pageCount(), 1);
    // Folio is 8.5 by 13 inches: 215.9 / 25.4 = 8.5 and 330.2 / 25.4 = 13.
    EXPECT_NEAR(pages.setup.paperSize().width(), report::fromMm(215.9), 1);
    EXPECT_NEAR(pages.setup.paperSize().height(), report::fromMm(330.2), 1);

    // The dashed rules and every word stay inside the printable width (12.7 mm margins of a 612-point page).
    const PdfLayout layout = pdfWords(pdf);
    ASSERT_EQ(layout.pages.size(), 1);
    // Comes to 36 points, so on a page 612 points wide the words must lie between 35 and 577,
    // counting the tolerance of one point.
    const qreal margin = 12.7 / 25.4 * 72;
    int rules = 0;
    for (const PdfWord& w : layout.words) {
        EXPECT_GE(w.box.left(), margin - 1) << w.text.toStdString();
        EXPECT_LE(w.box.right(), layout.pages.first().width() - margin + 1) << w.text.toStdString();
        // A rule is text made of dashes, so it is read back as a word. It must be wider than 612 -
        // 72 - 12 = 528 of the 540 points available; one that runs too far is caught by the margin
        // checks above.
        if (w.text.startsWith(QStringLiteral("-----"))) {
            ++rules;
            EXPECT_GT(w.box.width(),
                      layout.pages.first().width() - 2 * margin - 12); // a rule across the page
        }
    }
    EXPECT_EQ(rules, 3); // two under the date, one above the totals
}

// The recapitulation print, for review (scripts/screenshots.sh turns the PDF into a picture).
TEST_F(RecapTest, PrintScreenshot) {
    // Stands first so that a run without screenshots creates neither the folder nor the file.
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    build(selection());
    journals::FillRecapPrt(t);
    QDir().mkpath(screenshotFolder());
    ASSERT_TRUE(
        report::writePdf(journals::LayoutRecap(t, {QStringLiteral("PROVINCE OF TEST"), QString(),
                                                   QStringLiteral("Cash Receipts Recapitulation"),
                                                   QStringLiteral("January 2024")}),
                         QDir(screenshotFolder()).filePath(QStringLiteral("journals-recap-print.pdf"))));
}

TEST_F(RecapTest, ThePrintHasARowForEverySubsidiaryWhenTheyOutnumberTheAccounts) {
    // The display lists are filled by hand, without a build: six subsidiaries, 10102010-000 to
    // 10102010-005, beside a single account.
    for (int i = 0; i < 6; ++i) {
        t.SubsRecapDisp.append();
        t.SubsRecapDisp.setValue(QStringLiteral("AcctCode"), QStringLiteral("10102010-00%1").arg(i));
        t.SubsRecapDisp.setValue(QStringLiteral("Debit"), Currency::fromPesos(1));
        t.SubsRecapDisp.post();
    }
    t.RecapDisp.append();
    t.RecapDisp.setValue(QStringLiteral("AcctCode"), QStringLiteral("1-01-02-010"));
    t.RecapDisp.setValue(QStringLiteral("Debit"), Currency::fromPesos(6));
    t.RecapDisp.post();
    journals::FillRecapPrt(t);
    // Accounts and subsidiaries are printed side by side, so the longer list sets the row count,
    // here 6 against 1. Past the last account the code is a single space and the debit is null,
    // not zero.
    ASSERT_EQ(t.RecapPrt.recordCount(), 6);
    EXPECT_EQ(t.RecapPrt.record(0).asString(QStringLiteral("Code")), QStringLiteral("1-01-02-010"));
    EXPECT_EQ(t.RecapPrt.record(5).asString(QStringLiteral("Code")), QStringLiteral(" "));
    EXPECT_EQ(t.RecapPrt.record(5).asString(QStringLiteral("SubCode")), QStringLiteral("10102010-005"));
    EXPECT_TRUE(t.RecapPrt.record(5).isNull(QStringLiteral("Debit")));

    const QString pdf = dir.file(QStringLiteral("recap.pdf"));
    ASSERT_TRUE(report::writePdf(journals::LayoutRecap(t, {}), pdf));
    const QString text = pdfText(pdf);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("10102010-00%1").arg(i))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("6.00")));
}

TEST_F(RecapTest, AnEmptyMonthStillPrintsHeadingsAndZeroTotals) {
    build(selection(UnitChoice::Consolidated, QStringLiteral("00"), 3));
    // There are no records to pair up here, but the column headings and the totals must still
    // reach the page.
    journals::FillRecapPrt(t);
    const QString pdf = dir.file(QStringLiteral("recap.pdf"));
    ASSERT_TRUE(report::writePdf(
        journals::LayoutRecap(t, {QString(), QString(), QStringLiteral("X"), QStringLiteral("March 2024")}),
        pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Sub Code")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTALS")));
    EXPECT_TRUE(text.contains(QStringLiteral("0.00")));
}

} // namespace
} // namespace vantor::test
