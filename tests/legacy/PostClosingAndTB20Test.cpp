// The post-closing summary's ranges and the development-fund page on the March book.
#include "legacy/PostClosing.h"
#include "legacy/TrialBalance20.h"
#include "tests/legacy/LegacyBook.h"

using namespace vantor;
using namespace vantor::legacy;

namespace {

const LegacyPeriod kMarch{QStringLiteral("100"), 2005, 3};

// Nothing is posted in these tests. The summary adds up voucher lines directly, so lines added by
// a test count at once.
class PostClosingTest : public test::LegacyBook {};

TEST_F(PostClosingTest, TheRangesOfTheCurrentFundsMonth) {
    const QStringList lines = PostClosingSummary(database(), kMarch);
    // The size is asserted first because the checks below index into the list up to 7.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("  601-651 General Income Account             0.00            200.00"));
    EXPECT_EQ(lines[3], QStringLiteral("  "));
    EXPECT_EQ(lines[4], QStringLiteral("  801-830 Personal Services       ") + QStringLiteral("600.00").rightJustified(15) +
                            QStringLiteral("   ") + QStringLiteral("0.00").rightJustified(15));
    EXPECT_EQ(lines[7], QStringLiteral("  531 Cost of Goods Sold          ") + QStringLiteral("0.00").rightJustified(15) +
                            QStringLiteral("   ") + QStringLiteral("0.00").rightJustified(15));
    // Each printed line has a label of 34 characters, an amount of 15, a gap of 3 and a second
    // amount of 15, 67 in all. The length test skips the two-character spacer at index 3.
    for (const QString& l : lines)
        if (l.size() > 2) {
            EXPECT_EQ(l.size(), 34 + 15 + 3 + 15) << l.toStdString();
        }
}

// As text, "6511" sorts after "651" and falls outside the range, while "65" lies between "601" and
// "651" and falls inside, though 65 as a number would not. The credits become 200.00 + 5.00 =
// 205.00, and the debits are the 45.00 on 601.
TEST_F(PostClosingTest, CodesAreComparedAsText) {
    voucher(QStringLiteral("T1"), 15, QStringLiteral("OTH"));
    line(QStringLiteral("T1"), 1, QStringLiteral("6511"), QStringLiteral("0"), QStringLiteral("40"));
    line(QStringLiteral("T1"), 2, QStringLiteral("65"), QStringLiteral("0"), QStringLiteral("5"));
    line(QStringLiteral("T1"), 3, QStringLiteral("601"), QStringLiteral("45"), QStringLiteral("0"));
    const QStringList lines = PostClosingSummary(database(), kMarch);
    EXPECT_EQ(lines[0], QStringLiteral("  601-651 General Income Account            45.00            205.00"));
}

TEST_F(PostClosingTest, AMonthWithoutVouchersGivesZeros) {
    const QStringList lines = PostClosingSummary(database(), {QStringLiteral("100"), 2005, 5});
    // Index 3 is left out because it is the spacer and carries no amounts.
    for (int i : {0, 1, 2, 4, 5, 6, 7})
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral("           0.00              0.00"))) << lines[i].toStdString();
}

class TrialBalance20Test : public test::LegacyBook {
protected:
    void SetUp() override {
        LegacyBook::SetUp();
        // Only 2001 and 2002 start with 20. 1801 has a similar name but another prefix, so it
        // shows that sub-accounts are chosen by code and not by name.
        for (const auto& [sub, name] : {std::pair{"2001", "DEV FUND ROADS"}, {"2002", "DEV FUND BRIDGES"},
                                        {"01", "LANDBANK"}, {"1801", "OLD DEV FUND"}})
            exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('110', ?, ?)"),
                 {QString::fromLatin1(sub), QString::fromLatin1(name)});
        exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('431', '2001', 'TAX DEV')"));
        slRow(QStringLiteral("110"), QStringLiteral("2001"), QStringLiteral("01"), QStringLiteral("500"));
        // This large beginning on sub-account 01 would show up at once if the prefix were ignored:
        // 9,500.00 instead of 500.00.
        slRow(QStringLiteral("110"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("9000"));
        voucher(QStringLiteral("T20"), 9, QStringLiteral("CKD"));
        sub(QStringLiteral("T20"), 1, QStringLiteral("110"), QStringLiteral("2001"), QStringLiteral("100"),
            QStringLiteral("0"));
        // The odd 7 plays the same part for the movements, turning 100.00 into 107.00 when 1801 is
        // counted.
        sub(QStringLiteral("T20"), 2, QStringLiteral("110"), QStringLiteral("1801"), QStringLiteral("7"),
            QStringLiteral("0"));
    }
};

TEST_F(TrialBalance20Test, OneRowPerAccountFromTheDevelopmentFundsSubAccountsOnly) {
    // The spaces around the prefix must be trimmed, or no sub-account code would match it.
    setConfig(QStringLiteral("COMMDEVCODE"), QStringLiteral(" 20 "));
    const QList<TrialBalance20Row> rows = ComputeTrialBalance20(database(), kMarch);
    // 110 has two matching sub-accounts but gives one row, named after the lowest code, 2001.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AcctCode, QStringLiteral("110"));
    EXPECT_EQ(rows[0].AcctName, QStringLiteral("DEV FUND ROADS"));
    EXPECT_EQ(rows[0].BeginDebit.format(), QStringLiteral("500.00"));
    // The movements are optional values, so their presence is asserted before they are read.
    ASSERT_TRUE(rows[0].TotalDebit);
    EXPECT_EQ(rows[0].TotalDebit->format(), QStringLiteral("100.00"));
    // No development-fund lines this month: the movements stay empty.
    EXPECT_EQ(rows[1].AcctCode, QStringLiteral("431"));
    EXPECT_FALSE(rows[1].TotalDebit);
    EXPECT_FALSE(rows[1].TotalCredit);
}

// With no COMMDEVCODE set, all sub-accounts of 110 are added together: 500 + 9,000 at the
// beginning and 100 + 7 in debits. The 600.00 of credits comes from the base book's own vouchers.
TEST_F(TrialBalance20Test, WithoutAPrefixEveryAccountWithSubAccountsIsListed) {
    const QList<TrialBalance20Row> rows = ComputeTrialBalance20(database(), kMarch);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AcctName, QStringLiteral("LANDBANK")); // "01" sorts first
    EXPECT_EQ(rows[0].BeginDebit.format(), QStringLiteral("9,500.00"));
    EXPECT_EQ(rows[0].TotalCredit->format(), QStringLiteral("600.00"));
    EXPECT_EQ(rows[0].TotalDebit->format(), QStringLiteral("107.00"));
}

} // namespace
