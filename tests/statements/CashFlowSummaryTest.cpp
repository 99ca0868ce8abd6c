/*
 * Checks the monthly cash-flow totals over three-digit accounts, and the voucher marks and account
 * signs that go with them. In the first fixture, run describes a month of a fund, compute works
 * out its totals in a read-only transaction, and store also writes the CFSUMMARY row and the cells
 * of a Schedule sheet, then commits. A stored month is the base of the next one, so a test of
 * running totals has to store the months in order. The second fixture reads the marks back from
 * JEVH after calls that take the database itself and not a transaction.
 */
#include "statements/CashFlowSummary.h"
#include "platform/db/DbError.h"
#include "statements/OldCashFlowMarks.h"
#include "tests/statements/OldCashFlowBook.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using statements::CashFlowSummaryRun;
using statements::CashFlowTotals;
using xlsx::CellRef;

// The text must be a valid amount, since the parsed result is dereferenced at once.
Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// Joins the five totals in the order of the expected strings, so one comparison covers them all
// and a failure prints them together. A voucher of 500 that is both an advance and a remittance
// reads 0|500|0|500|0.
QString shown(const CashFlowTotals& t) {
    QStringList parts;
    for (Currency c : {t.CashPayment, t.CashAdvances, t.Tra, t.Remittances, t.OtherPayable})
        parts << c.toPlainString();
    return parts.join(u'|');
}

class CashFlowSummaryTest : public test::OldCashFlowBook {
protected:
    // The two account codes are the same in every run, and the vouchers of the tests are built
    // around them: 101 for cash and 111 for MDS.
    static CashFlowSummaryRun run(int year, int month, const char* fund = "200") {
        CashFlowSummaryRun r;
        r.Year = year;
        r.Month = month;
        r.FundCode = QString::fromLatin1(fund);
        r.CashAcctCode = QStringLiteral("101");
        r.MdsAcctCode = QStringLiteral("111");
        return r;
    }

    // The read-only mode makes the database refuse any write, so no row is left that a later month
    // could take as its base.
    CashFlowTotals compute(const CashFlowSummaryRun& r) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        const CashFlowTotals t = statements::ComputeCashFlowSummary(w.tr(), r);
        w.commit();
        return t;
    }

    // Stores the month as Generate ends: the row and the cells in one transaction, then the commit.
    CashFlowTotals store(xlsx::Workbook& wb, const CashFlowSummaryRun& r) {
        db::Work w(database());
        const CashFlowTotals t = statements::StoreCashFlowSummary(w.tr(), wb, r);
        w.commit();
        return t;
    }

    // The first sheet is renamed because the tests read the stored cells back from a sheet of this
    // name.
    static xlsx::Workbook scheduleBook() {
        xlsx::Workbook wb = xlsx::Workbook::create();
        wb.sheet(1).setName(QStringLiteral("Schedule"));
        return wb;
    }
};

// Every case has a month to itself, so its totals hold one voucher of fund 200. Nothing is stored
// between the cases, so no month carries on from the one before. The case number is also the month
// of the date, which leaves room for twelve cases.
TEST_F(CashFlowSummaryTest, EachVoucherFindsItsTotal) {
    struct Case {
        const char* name;
        const char* type;
        const char* mode;
        const char* particulars;
        std::vector<test::OldLine> lines;
        const char* expected; // cash payments | advances | TRA | remittances | other payables
    };
    // In the check cases, payments, advances and remittances take the whole credit on 111, or on
    // 101 for mode TF. TRA and other payables take the debit of their own line: 412 gives 1000 out
    // of a trust check of 5000. So 105 and 721 in one check of 500 give 500 twice. The word refund
    // turns a debit of 721 from a remittance into a payment. In the general voucher, 400 is both
    // the net credit of 111 (500 less 100) and the debit of 401.
    const Case cases[] = {
        {"refund in small letters is a cash payment",
         "CKD",
         "PS",
         "refund of bidder's bond",
         {{"721", "700", "0"}, {"111", "0", "700"}},
         "700|0|0|0|0"},
        {"advance and remittance at once",
         "CKD",
         "PS",
         "Salaries",
         {{"105", "300", "0"}, {"721", "200", "0"}, {"111", "0", "500"}},
         "0|500|0|500|0"},
        {"a maintenance check is a payment",
         "CKD",
         "MOOE",
         "Supplies",
         {{"221", "900", "0"}, {"111", "0", "900"}},
         "900|0|0|0|0"},
        {"a credited code is not a debited one",
         "CKD",
         "PS",
         "Salaries",
         {{"722", "0", "100"}, {"221", "400", "0"}, {"111", "0", "300"}},
         "300|0|0|0|0"},
        {"no line on the MDS account",
         "CKD",
         "PS",
         "Salaries",
         {{"721", "500", "0"}, {"101", "0", "500"}},
         "0|0|0|0|0"},
        {"a trust check's TRA",
         "CKD",
         "TF",
         "Trust",
         {{"412", "1000", "0"}, {"722", "4000", "0"}, {"101", "0", "5000"}},
         "0|0|1000|0|0"},
        {"a trust check's other payable and advance",
         "CKD",
         "TF",
         "Trust",
         {{"429", "250", "0"}, {"135", "50", "0"}, {"101", "0", "300"}},
         "0|300|0|0|250"},
        {"a check without its check data",
         "CKD",
         nullptr,
         "",
         {{"721", "100", "0"}, {"111", "0", "100"}},
         "0|0|0|0|0"},
        {"another mode", "CKD", "XX", "", {{"721", "100", "0"}, {"111", "0", "100"}}, "0|0|0|0|0"},
        {"a general voucher paying 401",
         "OTH",
         nullptr,
         "",
         {{"111", "100", "500"}, {"401", "400", "0"}},
         "400|0|0|0|0"},
        {"a general voucher without 401",
         "OTH",
         nullptr,
         "",
         {{"111", "0", "500"}, {"722", "500", "0"}},
         "0|0|0|0|0"},
    };
    int month = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++month;
        const QString number = QStringLiteral("200-C%1").arg(month);
        // The temporary byte array lives until the call ends, so the pointer stays good while
        // voucher runs.
        voucher(number.toLatin1().constData(), "200", QDate(2016, month, 15), c.lines, c.type, c.particulars,
                c.mode);
        // Another fund's voucher of the same month counts nowhere.
        voucher((number + QStringLiteral("-100")).toLatin1().constData(), "100", QDate(2016, month, 15),
                {{"221", "900", "0"}, {"111", "0", "900"}}, "CKD", "", "PS");
        EXPECT_EQ(shown(compute(run(2016, month))), QString::fromLatin1(c.expected));
    }
}

// December leaves payments of 100 and January adds 40, which makes 140. The advance of 31 January
// is on the last day that counts, and the payment of 1 February stays out.
TEST_F(CashFlowSummaryTest, TotalsRunOnFromTheMonthBeforeAndAreStoredOnce) {
    voucher("200-D1", "200", QDate(2016, 12, 5), {{"221", "100", "0"}, {"111", "0", "100"}}, "CKD", "", "PS");
    voucher("200-J1", "200", QDate(2017, 1, 5), {{"221", "40", "0"}, {"111", "0", "40"}}, "CKD", "", "PS");
    voucher("200-J2", "200", QDate(2017, 1, 31), {{"105", "60", "0"}, {"111", "0", "60"}}, "CKD", "", "PS");
    voucher("200-F1", "200", QDate(2017, 2, 1), {{"221", "5", "0"}, {"111", "0", "5"}}, "CKD", "", "PS");
    // A balance is dated on the first day of its month, so January's rows stand under 1 January.
    monthEnd("200", QDate(2017, 1, 1), "101", "7000", "0");
    monthEnd("200", QDate(2017, 1, 1), "111", "3000", "0");
    monthEnd("200", QDate(2016, 12, 1), "101", "9999", "0"); // an earlier month: not the month's balance

    xlsx::Workbook wb = scheduleBook();
    // Has to come first: January starts from December's stored row, not from December's vouchers.
    // Without that row the payments would be 40.
    store(wb, run(2016, 12));
    // The second pass stores January over its own row. Starting from that row instead of
    // December's would give payments of 180, and a plain insert would leave a third row or fail.
    for (int i = 0; i < 2; ++i) {
        xlsx::Workbook jan = scheduleBook();
        const CashFlowTotals t = store(jan, run(2017, 1));
        EXPECT_EQ(t.CashPayment, pesos("140"));
        EXPECT_EQ(t.CashAdvances, pesos("60"));
        const xlsx::Worksheet& s = jan.sheet(QStringLiteral("Schedule"));
        // A CellRef is row first, then column, so {17, 7} is G17.
        EXPECT_EQ(s.text(CellRef{17, 7}), QStringLiteral("140"));
        EXPECT_EQ(s.text(CellRef{19, 7}), QStringLiteral("60"));
        // Three cells of 0 joined together; an empty cell would make the text shorter and fail the
        // test.
        EXPECT_EQ(s.text(CellRef{20, 7}) + s.text(CellRef{21, 7}) + s.text(CellRef{22, 7}),
                  QStringLiteral("000"));
        EXPECT_EQ(s.text(CellRef{35, 4}), QStringLiteral("7000")); // the cash account of the month only
        EXPECT_EQ(s.text(CellRef{34, 4}), QStringLiteral("3000")); // the MDS account
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT FUNDCODE, STARTDATE, CASHPAYMENT, CASHADVANCES, TRA, REMITTANCES,"
                                  " OTHERPAYABLE FROM CFSUMMARY ORDER BY STARTDATE")),
              (QStringList{QStringLiteral("200|2016-12-01|100.00|0.00|0.00|0.00|0.00"),
                           QStringLiteral("200|2017-01-01|140.00|60.00|0.00|0.00|0.00")}));
}

TEST_F(CashFlowSummaryTest, AFailedWriteChangesNoRow) {
    // The row has to exist beforehand, because the trigger below fires on an update and an insert
    // would pass it by.
    exec(QStringLiteral(
        "INSERT INTO CFSUMMARY (FUNDCODE, STARTDATE, CASHPAYMENT, CASHADVANCES, TRA, REMITTANCES,"
        " OTHERPAYABLE) VALUES ('200', '2017-01-01', 1, 2, 3, 4, 5)"));
    voucher("200-J1", "200", QDate(2017, 1, 5), {{"221", "40", "0"}, {"111", "0", "40"}}, "CKD", "", "PS");
    // The exception must exist before the trigger that names it can be created.
    exec(QStringLiteral("CREATE EXCEPTION CFSUMMARY_REFUSED 'refused by a test'"));
    exec(QStringLiteral("CREATE TRIGGER CFSUMMARY_FAIL FOR CFSUMMARY BEFORE UPDATE AS BEGIN"
                        " EXCEPTION CFSUMMARY_REFUSED; END"));
    xlsx::Workbook wb = scheduleBook();
    db::Work w(database());
    EXPECT_THROW(statements::StoreCashFlowSummary(w.tr(), wb, run(2017, 1)), db::DbError);
    // The caller owns the transaction, so it is the caller who takes back whatever was written
    // before the refusal.
    w.tr().rollback();
    EXPECT_EQ(rows(QStringLiteral("SELECT CASHPAYMENT, OTHERPAYABLE FROM CFSUMMARY")),
              QStringList{QStringLiteral("1.00|5.00")});
}

// The code 30000 gathers the trust funds: 100 of 30001 and 50 of 30002 make 150. The 7 of fund 301
// stays out although its code also begins with 3. The sum is stored under 30000 and not fund by
// fund.
TEST_F(CashFlowSummaryTest, AllTrustFundsAddEveryTrustFundsVouchersUnderOneRow) {
    voucher("30001-1", "30001", QDate(2017, 3, 2), {{"412", "100", "0"}, {"101", "0", "100"}}, "CKD", "",
            "TF");
    voucher("30002-1", "30002", QDate(2017, 3, 3), {{"412", "50", "0"}, {"101", "0", "50"}}, "CKD", "", "TF");
    voucher("301-1", "301", QDate(2017, 3, 3), {{"412", "7", "0"}, {"101", "0", "7"}}, "CKD", "", "TF");
    xlsx::Workbook wb = scheduleBook();
    EXPECT_EQ(store(wb, run(2017, 3, "30000")).Tra, pesos("150"));
    EXPECT_EQ(rows(QStringLiteral("SELECT FUNDCODE, TRA FROM CFSUMMARY")),
              QStringList{QStringLiteral("30000|150.00")});
}

class CashFlowMarksTest : public test::OldCashFlowBook {
protected:
    // COALESCE keeps apart a voucher that was never looked at, whose mark is null, and one that
    // was looked at and cleared.
    QStringList marks() {
        return rows(QStringLiteral("SELECT JEVNUM, COALESCE(CASHFLOWJEV, 'null') FROM JEVH ORDER BY JEVNUM"));
    }
};

// A and D have a line on 119 or 101 and are marked. B, with 120, and C, without lines, lie in the
// period and are cleared; the 560 line marks nothing by itself. E, F and 100-A are outside the
// month or the fund and keep their null.
TEST_F(CashFlowMarksTest, MarkSaysWhichVouchersMoveCash) {
    voucher("200-A", "200", QDate(2017, 1, 10), {{"119", "10", "0"}, {"560", "0", "10"}});
    voucher("200-B", "200", QDate(2017, 1, 31), {{"120", "10", "0"}, {"560", "0", "10"}});
    voucher("200-C", "200", QDate(2017, 1, 20), {});
    voucher("200-D", "200", QDate(2016, 1, 5), {{"101", "10", "0"}, {"560", "0", "10"}});
    voucher("200-E", "200", QDate(2017, 2, 1), {{"101", "10", "0"}, {"560", "0", "10"}});
    voucher("200-F", "200", QDate(2016, 2, 1), {{"101", "10", "0"}, {"560", "0", "10"}});
    voucher("100-A", "100", QDate(2017, 1, 10), {{"101", "10", "0"}, {"560", "0", "10"}});
    exec(QStringLiteral("UPDATE JEVH SET CASHFLOWJEV = 'Y' WHERE JEVNUM = '200-B'")); // a mark gone stale
    const QStringList expected{QStringLiteral("100-A|null"), QStringLiteral("200-A|Y"),
                               QStringLiteral("200-B|"),     QStringLiteral("200-C|"),
                               QStringLiteral("200-D|Y"),    QStringLiteral("200-E|null"),
                               QStringLiteral("200-F|null")};
    // January covers 1 to 31 January of the year and of the year before; running it twice changes nothing.
    for (int i = 0; i < 2; ++i) {
        // The result counts the vouchers marked Y, here A and D, and not the four vouchers in the
        // period.
        EXPECT_EQ(statements::MarkCashFlowVouchers(database(), 2017, 1, QStringLiteral("200")), 2);
        EXPECT_EQ(marks(), expected);
    }
}

// A belongs to the year before and B to the year itself. The trigger refuses A alone, so a mark
// already put on B has to be undone with it: the two years stand or fall together.
TEST_F(CashFlowMarksTest, AFailedMarkChangesNoMark) {
    voucher("200-A", "200", QDate(2016, 1, 10), {{"119", "10", "0"}, {"560", "0", "10"}});
    voucher("200-B", "200", QDate(2017, 1, 10), {{"119", "10", "0"}, {"560", "0", "10"}});
    exec(QStringLiteral("CREATE EXCEPTION JEVH_REFUSED 'refused by a test'"));
    exec(QStringLiteral("CREATE TRIGGER JEVH_FAIL FOR JEVH BEFORE UPDATE AS BEGIN"
                        " IF (NEW.JEVNUM = '200-A') THEN EXCEPTION JEVH_REFUSED; END"));
    EXPECT_THROW(statements::MarkCashFlowVouchers(database(), 2017, 1, QStringLiteral("200")), db::DbError);
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("200-A|null"), QStringLiteral("200-B|null")}));
}

// The codes are compared as text. 5601 sorts between 560 and 684 and gets a plus, though as a
// number it is far above 685. 99 sorts after 685 and gets a minus, though as a number it is below
// 119. The other codes sit on the edges where the sign changes: 119 to 120, 559 to 560 and 684 to
// 685.
TEST_F(CashFlowMarksTest, SetupSignsTheWholeChartByTextRanges) {
    for (const char* code : {"559", "685", "5601", "99"})
        exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES (?, 'X', 'D')"),
             {QString::fromLatin1(code)});
    statements::SetupCashFlowSigns(database());
    const QStringList expected{QStringLiteral("119|+"), QStringLiteral("120|-"),  QStringLiteral("559|-"),
                               QStringLiteral("560|+"), QStringLiteral("5601|+"), QStringLiteral("684|+"),
                               QStringLiteral("685|-"), QStringLiteral("99|-")};
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ACCTCODE, CASHFLOW FROM CHART WHERE ACCTCODE IN"
                            " ('119', '120', '559', '560', '5601', '684', '685', '99') ORDER BY ACCTCODE")),
        expected);
}

} // namespace
} // namespace vantor
