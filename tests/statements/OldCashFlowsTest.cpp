#include "statements/OldCashFlows.h"
#include "statements/OldCashFlowMarks.h"
#include "tests/statements/OldCashFlowBook.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using statements::OldCashFlowRun;
using xlsx::CellRef;

class OldCashFlowsTest : public test::OldCashFlowBook {
protected:
    // Fund 200 is the one standardBook fills. The caption stays the same for other funds, so a
    // heading can read "SPECIAL EDUCATION FUND 30000".
    OldCashFlowRun run(int year, int month, const char* fund = "200") {
        OldCashFlowRun r;
        r.Year = year;
        r.Month = month;
        r.FundCode = QString::fromLatin1(fund);
        r.FundCaption = QStringLiteral("SPECIAL EDUCATION FUND");
        r.HeadingLine1 = QStringLiteral("Province of Laguna");
        r.AccountantName = QStringLiteral("MARIA SANTOS");
        return r;
    }

    // Runs a build in a transaction of its own, as Generate's would be, and commits it.
    template <class Build> auto build(Build b) {
        db::Work w(database());
        // The result is held in a variable, so the callable cannot return void; lambdas with
        // nothing to report return 0.
        auto result = b(w.tr());
        w.commit();
        return result;
    }

    // Columns H and I of a row, as "H|I".
    static QString amounts(const xlsx::Worksheet& s, int row) {
        return s.text(CellRef{row, 8}) + QLatin1Char('|') + s.text(CellRef{row, 9});
    }

    static QStringList scheduleRows(const xlsx::Worksheet& s) {
        QStringList out;
        // Reading starts at row 3, and blank rows are dropped while the row number stays in the
        // text, so a comparison also checks the gaps between the blocks.
        for (int r = 3; r <= s.lastRow(); ++r) {
            const QString line = s.text(CellRef{r, 2}) + QLatin1Char('|') + s.text(CellRef{r, 3}) +
                                 QLatin1Char('|') + s.text(CellRef{r, 4});
            if (line != QLatin1String("||")) out << QString::number(r) + QLatin1Char(':') + line;
        }
        return out;
    }
};

TEST_F(OldCashFlowsTest, FromBalancesSortsTheYearsChangeLessTheNonCashVouchers) {
    standardBook();
    xlsx::Workbook wb = cashFlowWorkbook();
    build([&](db::Transaction& tr) {
        statements::OldCashFlowsFromBalances(tr, wb, run(2017, 12));
        return 0;
    });
    const xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    EXPECT_EQ(s.text(CellRef{1, 1}), QStringLiteral("Province of Laguna"));
    EXPECT_EQ(s.text(CellRef{5, 1}), QStringLiteral("For the Year Ended December 31, 2017"));
    EXPECT_EQ(s.text(CellRef{6, 1}), QStringLiteral("As of December 31,2017"));
    EXPECT_EQ(s.text(CellRef{8, 1}), QStringLiteral("SPECIAL EDUCATION FUND 200"));
    EXPECT_EQ(amounts(s, 9), QStringLiteral("2017|2016"));

    // 560: the collections of the cash vouchers (the one on petty cash 119 among them); the receivable
    // voucher without a cash line is taken out. 2016 likewise.
    EXPECT_EQ(amounts(s, 12), QStringLiteral("3200|1000"));
    // 120 is outside the balance reads but inside the non-cash read: its non-cash debit shows as a fall.
    EXPECT_EQ(amounts(s, 13), QStringLiteral("400|300"));
    EXPECT_EQ(amounts(s, 14), QStringLiteral("3600|1300"));
    EXPECT_EQ(amounts(s, 16), QStringLiteral("800|0"));
    EXPECT_EQ(amounts(s, 17), QStringLiteral("500|0"));
    EXPECT_EQ(amounts(s, 18), QStringLiteral("1300|0"));
    // Investing: equipment bought 1,000.00 and sold 300.00 is a net rise of 700.00, an outflow only.
    EXPECT_EQ(amounts(s, 21), QStringLiteral("0|0"));
    EXPECT_EQ(amounts(s, 23), QStringLiteral("700|0"));
    // Each column takes its own year's opening of cash account 101.
    EXPECT_EQ(amounts(s, 24), QStringLiteral("20000|10000"));
    EXPECT_EQ(amounts(s, 25), QStringLiteral("0|0")); // "beginning" in small letters is a list of no account
    EXPECT_EQ(s.text(CellRef{26, 1}), QStringLiteral("MARIA SANTOS"));
    EXPECT_EQ(s.text(CellRef{26, 5}), QStringLiteral("Prepared by"));
    for (int r = 10; r <= 26; ++r)
        EXPECT_TRUE(s.text(CellRef{r, 10}).isEmpty()) << r;

    // The listing: every account, with the rows that used it.
    EXPECT_EQ(s.text(CellRef{64, 7}), QStringLiteral("101"));
    // Code, marks and amount are joined from columns G, F and H. H holds a signed change: the 400
    // that the non-cash voucher debited to 120 is taken away from nothing, which gives -400 here
    // and 400 of receipts on row 13.
    EXPECT_EQ(s.text(CellRef{68, 7}) + s.text(CellRef{68, 6}) + QLatin1Char('|') + s.text(CellRef{68, 8}),
              QStringLiteral("120Y|-400"));
    // Two marks, as 221 is used by rows 21 and 23.
    EXPECT_EQ(s.text(CellRef{70, 7}) + s.text(CellRef{70, 6}), QStringLiteral("221YY"));
    EXPECT_EQ(s.text(CellRef{77, 7}) + s.text(CellRef{77, 6}) + QLatin1Char('|') + s.text(CellRef{77, 9}),
              QStringLiteral("560Y|3200"));

    // Receivables are debit-normal, so -400 is worded as a decrease; payables are credit-normal,
    // so a debit of 500 is a decrease too. Rows 6 and 11 are the totals, and rows 4, 7 and 9 are
    // blank.
    const QStringList schedule{QStringLiteral("3:OTHER RECEIPTS||"),
                               QStringLiteral("5:120|Decrease in Receivables|400"),
                               QStringLiteral("6:||400"),
                               QStringLiteral("8:OTHER DISBURSEMENTS||"),
                               QStringLiteral("10:401|Decrease in Payables|500"),
                               QStringLiteral("11:||500")};
    EXPECT_EQ(scheduleRows(wb.sheet(QStringLiteral("Schedule"))), schedule);
    EXPECT_EQ(wb.activeSheet().name(), QStringLiteral("Schedule"));

    // A second run writes the same schedule; TMP kept nothing between the runs.
    xlsx::Workbook again = cashFlowWorkbook();
    build([&](db::Transaction& tr) {
        statements::OldCashFlowsFromBalances(tr, again, run(2017, 12));
        return 0;
    });
    EXPECT_EQ(scheduleRows(again.sheet(QStringLiteral("Schedule"))), schedule);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TMP")), QStringLiteral("0"));
}

TEST_F(OldCashFlowsTest, DepreciationLineOnlyWhenNoVoucherWasTakenOut) {
    struct Case {
        const char* name;
        bool nonCashVoucher;
        const char* row13;
        QStringList schedule;
    };
    // With an account line, the receipts total stands at row 6 and the next heading at row 8;
    // without one the total moves up to row 5 and the heading to row 7. The 100 in the first case
    // is the rise of 321 from 500 to 600.
    const Case cases[] = {
        {"nothing adjusted",
         false,
         "100|0",
         {QStringLiteral("3:OTHER RECEIPTS||"), QStringLiteral("5:|Adjusment in Depreciation|100"),
          QStringLiteral("6:||100"), QStringLiteral("8:OTHER DISBURSEMENTS||"), QStringLiteral("10:||0")}},
        // The voucher's payable is taken out of 429 (whose stored balance did not move): a fall in it.
        {"a non-cash voucher",
         true,
         "0|0",
         {QStringLiteral("3:OTHER RECEIPTS||"), QStringLiteral("5:||0"),
          QStringLiteral("7:OTHER DISBURSEMENTS||"), QStringLiteral("9:429|Decrease in Other Payables|50"),
          QStringLiteral("10:||50")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The database outlives a case, so each one starts from empty tables, with voucher lines
        // removed before their headers. The chart and CONFIG stay.
        exec(QStringLiteral("DELETE FROM GLSUMMARY"));
        exec(QStringLiteral("DELETE FROM JEVD"));
        exec(QStringLiteral("DELETE FROM JEVH"));
        opening("400", QDate(2017, 1, 1), "101", "1000", "0");
        opening("400", QDate(2017, 1, 1), "321", "0", "500");
        monthEnd("400", QDate(2017, 1, 1), "101", "1000", "0");
        monthEnd("400", QDate(2017, 1, 1), "321", "0", "600"); // depreciation of the month
        // Neither 722 nor 429 is a cash account, so the voucher is taken out, and the depreciation
        // line goes with it: row 13 falls from 100 to 0.
        if (c.nonCashVoucher)
            voucher("400-N1", "400", QDate(2017, 1, 20), {{"722", "50", "0"}, {"429", "0", "50"}});
        xlsx::Workbook wb = cashFlowWorkbook();
        build([&](db::Transaction& tr) {
            statements::OldCashFlowsFromBalances(tr, wb, run(2017, 1, "400"));
            return 0;
        });
        const xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
        EXPECT_EQ(s.text(CellRef{5, 1}), QStringLiteral("For the Period Ended January 31, 2017"));
        EXPECT_EQ(amounts(s, 13), QString::fromLatin1(c.row13));
        EXPECT_EQ(scheduleRows(wb.sheet(QStringLiteral("Schedule"))), c.schedule);
    }
}

TEST_F(OldCashFlowsTest, AllTrustFundsTakeTheirMonthEndsAndEachTrustFundsOpeningsAndVouchers) {
    monthEnd("30000", QDate(2017, 12, 1), "560", "0", "500");
    monthEnd("300AB", QDate(2017, 12, 1), "560", "0", "999"); // a trust fund's own rows: not added again
    opening("300AB", QDate(2017, 1, 1), "101", "100", "0");
    opening("300CD", QDate(2017, 1, 1), "101", "50", "0");
    opening("30000", QDate(2017, 1, 1), "101", "150", "0"); // the aggregate's copy: not counted twice
    voucher("300AB-1", "300AB", QDate(2017, 3, 1), {{"101", "400", "0"}, {"560", "0", "400"}});
    voucher("300CD-1", "300CD", QDate(2017, 4, 1), {{"120", "100", "0"}, {"560", "0", "100"}});
    voucher("400-1", "400", QDate(2017, 4, 1), {{"120", "70", "0"}, {"560", "0", "70"}}); // another fund
    xlsx::Workbook wb = cashFlowWorkbook();
    build([&](db::Transaction& tr) {
        statements::OldCashFlowsFromBalances(tr, wb, run(2017, 12, "30000"));
        return 0;
    });
    const xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    // 500 less the 100 of 300CD-1 leaves 400. Fund 400's voucher would bring it down to 330, and
    // the 999 of 300AB would raise it.
    EXPECT_EQ(amounts(s, 12), QStringLiteral("400|0"));
    EXPECT_EQ(amounts(s, 13), QStringLiteral("100|0"));
    // 100 + 50 from the two trust funds; with the aggregate's own 150 it would be 300.
    EXPECT_EQ(amounts(s, 24), QStringLiteral("150|0"));
    EXPECT_EQ(s.text(CellRef{8, 1}), QStringLiteral("SPECIAL EDUCATION FUND 30000"));
}

TEST_F(OldCashFlowsTest, ScheduleLinesNameTheAccountsRiseOrFallByItsNormalSide) {
    // Neither 412 nor 135 has an opening, so each starts from zero and its whole month-end is the
    // change.
    opening("400", QDate(2017, 1, 1), "101", "1000", "0");
    monthEnd("400", QDate(2017, 1, 1), "412", "0", "300"); // a credit-normal account that rose
    monthEnd("400", QDate(2017, 1, 1), "135", "200", "0"); // a debit-normal account that rose
    voucher("400-1", "400", QDate(2017, 1, 5), {{"101", "300", "0"}, {"412", "0", "300"}});
    voucher("400-2", "400", QDate(2017, 1, 6), {{"135", "200", "0"}, {"101", "0", "200"}});
    xlsx::Workbook wb = cashFlowWorkbook();
    // Set before the build, which reads column J and then clears it. The single codes put a
    // credit-normal account on the receipts row and a debit-normal one on the disbursements row.
    wb.sheet(QStringLiteral("Cash Flows")).setText(CellRef{13, 10}, QStringLiteral("412"));
    wb.sheet(QStringLiteral("Cash Flows")).setText(CellRef{17, 10}, QStringLiteral("135"));
    build([&](db::Transaction& tr) {
        statements::OldCashFlowsFromBalances(tr, wb, run(2017, 1, "400"));
        return 0;
    });
    EXPECT_EQ(amounts(wb.sheet(QStringLiteral("Cash Flows")), 13), QStringLiteral("300|0"));
    EXPECT_EQ(amounts(wb.sheet(QStringLiteral("Cash Flows")), 17), QStringLiteral("200|0"));
    EXPECT_EQ(scheduleRows(wb.sheet(QStringLiteral("Schedule"))),
              (QStringList{QStringLiteral("3:OTHER RECEIPTS||"),
                           QStringLiteral("5:412|Increase in Taxes Withheld|300"), QStringLiteral("6:||300"),
                           QStringLiteral("8:OTHER DISBURSEMENTS||"),
                           QStringLiteral("10:135|Increase in Advances to Employees|200"),
                           QStringLiteral("11:||200")}));
}

TEST_F(OldCashFlowsTest, FromMarksAddsTheMarkedVouchersLinesOnly) {
    standardBook();
    // The build reads the marks, so the vouchers have to be marked first. This one call for
    // December 2017 covers 2016's cash voucher as well, as the 1,000 on row 12 shows.
    statements::MarkCashFlowVouchers(database(), 2017, 12, QStringLiteral("200"));
    xlsx::Workbook wb = cashFlowWorkbook();
    build([&](db::Transaction& tr) {
        statements::OldCashFlowsFromMarks(tr, wb, run(2017, 12));
        return 0;
    });
    const xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows"));
    EXPECT_TRUE(s.text(CellRef{5, 1}).isEmpty());
    EXPECT_EQ(s.text(CellRef{6, 1}), QStringLiteral("As of December 31,2017"));
    // The unmarked receivable voucher (400.00 of school fees) and next year's voucher are left out.
    EXPECT_EQ(amounts(s, 12), QStringLiteral("3200|1000"));
    // 120 occurs only in vouchers without a cash line, and those are not marked.
    EXPECT_EQ(amounts(s, 13), QStringLiteral("0|0"));
    EXPECT_EQ(amounts(s, 17), QStringLiteral("500|0"));
    // Investing rows take gross amounts: the sale's credit and the purchase's debit do not cancel.
    EXPECT_EQ(amounts(s, 21), QStringLiteral("300|0"));
    EXPECT_EQ(amounts(s, 23), QStringLiteral("1000|0"));
    EXPECT_EQ(amounts(s, 24), QStringLiteral("20000|10000"));
    // Cash 101 has debits of 3,000 + 300 = 3,300 in H and credits of 800 + 500 + 1,000 = 2,300 in
    // I. The 999 of 2018 is not among them.
    EXPECT_EQ(s.text(CellRef{64, 7}) + QLatin1Char('|') + s.text(CellRef{64, 8}) + QLatin1Char('|') +
                  s.text(CellRef{64, 9}),
              QStringLiteral("101|3300|2300"));
    EXPECT_EQ(scheduleRows(wb.sheet(QStringLiteral("Schedule"))),
              (QStringList{QStringLiteral("3:OTHER RECEIPTS||"), QStringLiteral("5:||0"),
                           QStringLiteral("7:OTHER DISBURSEMENTS||"),
                           QStringLiteral("9:401|Decrease in Payables|500"), QStringLiteral("10:||500")}));
}

TEST_F(OldCashFlowsTest, FromSignsClassesEachChangeByItsSign) {
    // The signs are set up first, and the three updates below then override them for single
    // accounts.
    statements::SetupCashFlowSigns(database());
    exec(QStringLiteral("UPDATE CHART SET CASHFLOW = '+' WHERE ACCTCODE = '135'"));
    exec(QStringLiteral("UPDATE CHART SET CASHFLOW = NULL WHERE ACCTCODE = '722'"));
    exec(QStringLiteral("UPDATE CHART SET CASHFLOW = '*' WHERE ACCTCODE = '721'"));
    opening("400", QDate(2017, 1, 1), "135", "500", "0");
    opening("400", QDate(2017, 1, 1), "412", "0", "300");
    monthEnd("400", QDate(2017, 12, 1), "135", "400", "0"); // a "+" debit account that fell 100.00
    monthEnd("400", QDate(2017, 12, 1), "412", "0", "200"); // a "-" credit account that fell 100.00
    voucher("400-P1", "400", QDate(2016, 6, 1), {{"101", "70", "0"}, {"412", "0", "70"}});
    // There is no WHERE clause, but 400-P1 is the one voucher in this book, so it alone gets the
    // mark. It dates from 2016 and so belongs to the previous-year column.
    exec(QStringLiteral("UPDATE JEVH SET CASHFLOWJEV = 'Y'"));

    xlsx::Workbook wb = cashFlowWorkbook();
    const QStringList messages = build(
        [&](db::Transaction& tr) { return statements::OldCashFlowsFromSigns(tr, wb, run(2017, 12, "400")); });
    // Messages come in account order, not in the order of the updates, and a null sign prints as
    // nothing after the equals sign. They do not stop the build.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("721: invalid cashflow code = *"),
                                     QStringLiteral("722: invalid cashflow code = ")}));
    const xlsx::Worksheet& s = wb.sheet(QStringLiteral("Cash Flows 2"));
    EXPECT_EQ(s.text(CellRef{6, 1}), QStringLiteral("As of December 31,2017"));
    // Row 13 (120-135, inflow): the "+" account 135 only. Row 17 (401-429, outflow): the "-" account 412;
    // on an "Other" row the previous year counts gross debits, and the marked voucher only credited 412.
    EXPECT_EQ(amounts(s, 13), QStringLiteral("100|0"));
    EXPECT_EQ(amounts(s, 17), QStringLiteral("100|0"));
    EXPECT_EQ(amounts(s, 12), QStringLiteral("0|0"));
    EXPECT_EQ(s.text(CellRef{14, 8}), QStringLiteral("100"));
    EXPECT_EQ(s.text(CellRef{18, 8}), QStringLiteral("100"));
    // Listing: sign, rows, code, inflow, outflow; the totals a row below the last account.
    EXPECT_EQ(s.text(CellRef{64, 5}) + s.text(CellRef{64, 7}), QStringLiteral("+101"));
    EXPECT_EQ(s.text(CellRef{69, 5}) + s.text(CellRef{69, 6}) + s.text(CellRef{69, 7}) + QLatin1Char('|') +
                  s.text(CellRef{69, 8}),
              QStringLiteral("+Y135|100"));
    EXPECT_EQ(s.text(CellRef{78, 5}) + s.text(CellRef{78, 7}), QStringLiteral("+684")); // by its normal side
    // Seventeen accounts fill rows 64 to 80, row 81 is skipped and row 82 has the totals, inflow
    // in H and outflow in I.
    EXPECT_EQ(amounts(s, 82), QStringLiteral("100|100"));
}

TEST_F(OldCashFlowsTest, MissingSheetFailsTheBuild) {
    standardBook();
    // A new workbook has neither cash-flow sheet. The transaction is not committed afterwards, so
    // a failed build leaves nothing for good.
    xlsx::Workbook wb = xlsx::Workbook::create();
    db::Work w(database());
    EXPECT_THROW(statements::OldCashFlowsFromBalances(w.tr(), wb, run(2017, 12)), std::exception);
    EXPECT_THROW(statements::OldCashFlowsFromSigns(w.tr(), wb, run(2017, 12)), std::exception);
}

TEST_F(OldCashFlowsTest, TextsOfTheSheet) {
    // The as-of line has no space after the comma and pads the day to two digits; the period line
    // does have the space.
    EXPECT_EQ(statements::CashFlowAsOf(QDate(2014, 3, 31)), QStringLiteral("As of March 31,2014"));
    EXPECT_EQ(statements::CashFlowAsOf(QDate(2014, 2, 5)), QStringLiteral("As of February 05,2014"));
    EXPECT_EQ(statements::CashFlowPeriodOf(QDate(2014, 3, 31)),
              QStringLiteral("For the Period Ended March 31, 2014"));
    // December turns the wording from "Period" to "Year".
    EXPECT_EQ(statements::CashFlowPeriodOf(QDate(2014, 12, 31)),
              QStringLiteral("For the Year Ended December 31, 2014"));
}

} // namespace
} // namespace vantor
