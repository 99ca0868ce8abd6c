// The keyword-driven trial balance on the March book: the template's column F sets the sections, dates,
// codes and totals; the old codes read the stored ends directly, the new codes through CHART.NEW.
#include "legacy/KeywordTrialBalance.h"
#include "legacy/LegacyTrialBalance.h"
#include "platform/xlsx/Workbook.h"
#include "tests/legacy/LegacyBook.h"

using namespace vantor;
using namespace vantor::legacy;
using xlsx::CellRef;

namespace {

// Each test starts from the posted March book, writes keywords into column F of a new workbook,
// runs the report and reads the cells back. The extra rows for account 221 give its stored end of
// 10000 a breakdown of 4000 + 3000 + 3000.
class KeywordTrialBalanceTest : public test::LegacyBook {
protected:
    void SetUp() override {
        LegacyBook::SetUp();
        // Posting fills the month ends that the report shows, so it has to come before the trial
        // balance is computed and before a workbook is filled.
        LegacyPostToLedgers(database()).run(march);
        ComputeLegacyTrialBalance(database(), march);
        // The building account's sub-accounts: "1" and the two improvements folded into it.
        for (const auto& [sub, name, debit] : {std::tuple{"1", "Main building", "4000"},
                                               {"1801", "Annex", "3000"},
                                               {"1802", "Fence", "3000"}}) {
            exec(QStringLiteral(
                     "INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('221', ?, ?)"),
                 {QString::fromLatin1(sub), QString::fromLatin1(name)});
            // These rows go in after posting on purpose: their beginnings and totals are zero, and
            // posting works the end out from those, so it would not arrive at the ends given here.
            exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                                " BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                                " VALUES ('100', '2005-03-01', '221', ?, '01', 0, 0, 0, 0, ?, 0)"),
                 {QString::fromLatin1(sub), QString::fromLatin1(debit)});
        }
    }
    static QString at(xlsx::Worksheet& s, const char* cell) {
        return s.text(CellRef::parse(QString::fromLatin1(cell)));
    }
    // Column 6 is F, the column the report reads its keywords and codes from.
    static void keys(xlsx::Worksheet& s, std::initializer_list<std::pair<int, const char*>> rows) {
        for (const auto& [row, key] : rows)
            s.setText({row, 6}, QString::fromLatin1(key));
    }
    // Returns the message the run ended with; an empty string means that it went through.
    QString fill(xlsx::Workbook& wb, KeywordTrialBalance::Codes codes) {
        return KeywordTrialBalance(database(), march, codes).run(wb);
    }
    const LegacyPeriod march{QStringLiteral("100"), 2005, 3};
};

// Follows one walk over two sheets. Keywords match without regard to case and codes are trimmed,
// as "trial balance" and " 110 " show. END OF REPORT closes Sheet1 and the walk goes on to Sheet2,
// where NEXT PAGE asks for a third sheet.
TEST_F(KeywordTrialBalanceTest, OldCodesFillSectionsDatesTotalsAndTheFoldedFixedAssets) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s1 = wb.sheet(1);
    keys(s1, {{3, "trial balance"},
              {4, "REPORTDATE"},
              {6, "101"},
              {7, " 110 "},
              {8, "431"},
              {9, "BALANCE"},
              {11, "FIXED ASSETS"},
              {12, "221"},
              {20, "END OF REPORT"},
              {22, "401"}});
    xlsx::Worksheet& s2 = wb.addSheet(QStringLiteral("Sheet2"));
    keys(s2, {{5, "REPORTDATERECEIVABLE"}, {6, "NEXT PAGE"}});

    EXPECT_EQ(fill(wb, KeywordTrialBalance::Codes::Old), QString()); // no Sheet3: the walk ends quietly

    // The date text brings its own leading space, which is why the receivable heading on Sheet2
    // has two spaces after "As of".
    EXPECT_EQ(at(s1, "A4"), QStringLiteral(" March 31, 2005"));
    EXPECT_EQ(at(s1, "B6"), QStringLiteral("Account 101"));
    EXPECT_EQ(at(s1, "C6"), QStringLiteral("101"));
    EXPECT_EQ(at(s1, "D6"), QStringLiteral("6200"));
    EXPECT_EQ(at(s1, "E6"), QString());
    // Account 110 is stored as a debit end of -600 and is shown as 600 in the credit column, with
    // the debit cell left empty.
    EXPECT_EQ(at(s1, "E7"),
              QStringLiteral("600")); // a debit-natural account below zero shows on the credit side
    EXPECT_EQ(at(s1, "D7"), QString());
    EXPECT_EQ(at(s1, "E8"), QStringLiteral("1000"));
    // The totals cover the whole book, not the three rows above. Debits are 6200 - 600 + 10000 +
    // 600 = 16200 for 101, 110, 221 and 801, and credits are 2000 + 13000 + 1000 + 200 = 16200.
    // Account 110 enters as a negative debit here, although its own row shows it as a credit.
    EXPECT_EQ(at(s1, "D9"), QStringLiteral("16200"));
    EXPECT_EQ(at(s1, "E9"), QStringLiteral("16200"));
    // The fixed assets: one listed sub-account two rows below, the improvements added to it, no total.
    EXPECT_EQ(at(s1, "B14"), QStringLiteral("Main building"));
    // 4000 of the building plus 3000 and 3000 of the improvements 1801 and 1802. The code stands
    // in row 12, so the listing starts in row 14.
    EXPECT_EQ(at(s1, "E14"), QStringLiteral("10000"));
    for (const char* empty : {"B15", "E15", "B16", "E16", "E12", "C12"})
        EXPECT_EQ(at(s1, empty), QString()) << empty;
    // Past the sheet's end nothing is read.
    EXPECT_EQ(at(s1, "F22"), QStringLiteral("401"));
    EXPECT_EQ(at(s1, "C22"), QString());
    // Keywords and codes that were read are cleared from column F, so the finished sheet does not
    // show them; F22 above was not reached and keeps its text.
    for (int row : {3, 4, 6, 7, 8, 9, 11, 12, 20})
        EXPECT_EQ(s1.text({row, 6}), QString()) << row;

    // For this keyword the date goes one row above it: the keyword is in row 5 and the text in A4.
    EXPECT_EQ(at(s2, "A4"), QStringLiteral("As of  March 31, 2005"));
}

// With a second sub-account the listing takes rows 4 and 5, and the total follows two rows below
// the last of them, in row 7.
TEST_F(KeywordTrialBalanceTest, FixedAssetsWithSeveralSubAccountsEndWithTheAccountTotal) {
    exec(QStringLiteral(
        "INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('221', '2', 'Garage')"));
    exec(QStringLiteral(
        "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
        " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
        " VALUES ('100', '2005-03-01', '221', '2', '01', 0, 0, 0, 0, 500, 0)"));
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    keys(s, {{1, "FIXED ASSETS"}, {2, "221"}, {3, "101"}, {8, "BANK"}, {9, "110-LBP"}});
    EXPECT_EQ(fill(wb, KeywordTrialBalance::Codes::Old), QString());
    EXPECT_EQ(at(s, "B4"), QStringLiteral("Main building")); // the listing skips row 3's keyword
    EXPECT_EQ(at(s, "E4"), QStringLiteral("10000"));
    EXPECT_EQ(at(s, "B5"), QStringLiteral("Garage"));
    EXPECT_EQ(at(s, "E5"), QStringLiteral("500"));
    // The listed rows add up to 10500, so 10000 can come only from the account's own stored end
    // and not from a sum of the listing.
    EXPECT_EQ(at(s, "E7"), QStringLiteral("10000")); // the stored account end
    EXPECT_EQ(at(s, "F3"), QStringLiteral("101"));
    // The bank section keeps the sign and the column: -600 stays in E and is not turned into a
    // positive amount on the other side.
    EXPECT_EQ(at(s, "E9"), QStringLiteral("-600")); // the bank's sub-account balance, nothing else
    EXPECT_EQ(at(s, "C9"), QString());
}

TEST_F(KeywordTrialBalanceTest, NewCodesSumTheirOldAccountsOrEndWithAMessage) {
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('102', 'Petty cash', 'D', 1)"));
    // This row is added after the fixture computed the trial balance, so the 6500 expected below
    // requires the run to read GLSUMMARY itself: 6200 of account 101 plus 300 of account 102.
    exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, ENDDEBIT, ENDCREDIT)"
                        " VALUES ('100', '2005-03-01', '102', '01', 300, 0)"));
    exec(QStringLiteral("UPDATE CHART SET NEW = '10101010' WHERE ACCTCODE IN ('101', '102')"));
    // 10102010 stands for two old accounts, and the case that adds the suffix -01 to it ends with
    // the message that it cannot be converted.
    exec(QStringLiteral("UPDATE CHART SET NEW = '10102010' WHERE ACCTCODE IN ('110', '150')"));
    exec(QStringLiteral(
        "INSERT INTO NEWCHARTDESC (ACCTCODE, ACCTNAME) VALUES ('10101010', 'Cash - Local Treasury')"));

    struct Case {
        const char* code;
        QString message;
    };
    // Every bad code stands in row 3 below a good one in row 2. The run stops at the bad code with
    // a message, but what it wrote before stays in the workbook, so a caller can be left with a
    // partly filled sheet.
    for (const Case& c :
         {Case{"19999999", QStringLiteral("NEW CODE = 19999999 DOES NOT HAVE OLD CODE")},
          Case{"10102010-01", QStringLiteral("Cannot convert this account: 10102010-01")},
          Case{"10;DROP", QStringLiteral("Sheet1 F3: \"10;DROP\" is not an account code.")}}) {
        xlsx::Workbook wb = xlsx::Workbook::create();
        xlsx::Worksheet& s = wb.sheet(1);
        keys(s, {{1, "TRIAL BALANCE"}, {2, "10101010"}, {3, c.code}});
        EXPECT_EQ(fill(wb, KeywordTrialBalance::Codes::New), c.message) << c.code;
        EXPECT_EQ(at(s, "B2"), QStringLiteral("Cash - Local Treasury"));
        EXPECT_EQ(at(s, "C2"), QStringLiteral("10101010"));
        EXPECT_EQ(at(s, "D2"), QStringLiteral("6500"));
    }

    // "END" ends a new-code sheet; the date goes into column B.
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    // 19999999 would end the run with a message if it were read, so the empty result shows that
    // nothing after END is looked at.
    keys(s, {{1, "REPORTDATEBANK"}, {2, "END"}, {3, "19999999"}});
    EXPECT_EQ(fill(wb, KeywordTrialBalance::Codes::New), QString());
    EXPECT_EQ(at(s, "B1"), QStringLiteral("As of March 2005"));
}

// The new-code listing differs from the old one: it starts one row below the code instead of two,
// puts names in column C, and gives each improvement its own row instead of folding it into the
// building.
TEST_F(KeywordTrialBalanceTest, NewCodesListTheFixedAssetsOfTheirOldAccount) {
    exec(QStringLiteral("UPDATE CHART SET NEW = '10705030' WHERE ACCTCODE = '221'"));
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    keys(s, {{1, "FIXED ASSETS"}, {2, "10705030"}, {4, "19999999"}, {8, "END"}});
    EXPECT_EQ(fill(wb, KeywordTrialBalance::Codes::New), QString()); // row 4 is passed over, not read
    EXPECT_EQ(at(s, "C3"), QStringLiteral("Main building"));
    EXPECT_EQ(at(s, "E3"), QStringLiteral("4000"));
    EXPECT_EQ(at(s, "C5"), QStringLiteral("Fence"));
    EXPECT_EQ(at(s, "E5"), QStringLiteral("3000"));
    // The three sub-accounts fill rows 3 to 5, and the total comes directly after them in row 6,
    // without a blank row between.
    EXPECT_EQ(at(s, "E6"), QStringLiteral("10000")); // the account's end below the listing
    EXPECT_EQ(at(s, "E7"), QString());
    EXPECT_EQ(at(s, "F4"), QStringLiteral("19999999"));
}

// A code is letters and digits with at most one dash, and the dash needs text on both sides. Empty
// text, spaces, quotes and semicolons are refused, and so is the last example, which has 21
// characters.
TEST(KeywordTrialBalanceCodes, CodesFromTemplatesMustLookLikeCodes) {
    for (const char* good : {"101", "10102010-01", "221-1801", "ABC12"})
        EXPECT_TRUE(LooksLikeCode(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "10;DROP", "101-1-2", "1 01", "101'", "-1", "101-", "123456789012345678901"})
        EXPECT_FALSE(LooksLikeCode(QString::fromLatin1(bad))) << bad;
}

} // namespace
