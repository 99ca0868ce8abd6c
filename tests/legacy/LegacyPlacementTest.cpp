// How an older-chart voucher's lines fill the rows of its block.
#include "legacy/JournalGrids.h"
#include "legacy/LegacyCodeLists.h"

#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::legacy;

namespace {

// The parse result is dereferenced without a check, so the text must be a valid amount.
Currency pesos(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

LegacyLine line(const char* acct, const char* debit, const char* credit) {
    return {QString::fromLatin1(acct), pesos(debit), pesos(credit)};
}

// The cash receipts journal's columns of the fixture's template.
LegacyCodeLists cashReceiptsCodes() {
    // Section C has debit 101 and credit 431, and section D has debit 110-01 and credit 101.
    // Account 101 therefore has a column on opposite sides in the two sections, which the section
    // cases below rely on.
    return LegacyCodeLists::FromColumns({QStringLiteral("DC101"), QStringLiteral("DD110-01")},
                                        {QStringLiteral("CC431"), QStringLiteral("CD101")}, 2, 9);
}

// Each row as "column=amount ...|sundry code dr/cr", the columns in a fixed order.
QStringList render(const std::vector<LegacyRow>& rows) {
    // Turns rows into text so that a whole block can be compared at once. Zero amounts are left
    // out, and a row with nothing in it still gives a lone bar.
    QStringList out;
    for (const LegacyRow& r : rows) {
        QStringList amounts;
        QStringList keys = r.Amounts.keys();
        // Sorting fixes the order of the amounts, so CC431 is printed before DC101 however the row
        // stores them.
        keys.sort();
        for (const QString& k : keys)
            if (!r.Amounts.value(k).isZero()) amounts << k + u'=' + r.Amounts.value(k).format();
        QString sundry;
        if (!r.AcctCode.isEmpty()) sundry = r.AcctCode + u' ' + r.Debit.format() + u'/' + r.Credit.format();
        out << amounts.join(u' ') + u'|' + sundry;
    }
    return out;
}

TEST(LegacyCodeLists, KeepWholeCodesAndTheAccountsTheyBreakDown) {
    const LegacyCodeLists lists = cashReceiptsCodes();
    EXPECT_EQ(lists.DebitColumns(), QStringList({QStringLiteral("DC101"), QStringLiteral("DD110-01")}));
    // Every code has a space on both sides, hence the two spaces between neighbours. The spaces
    // let a whole code be told from a part of one, such as DC10 inside DC101.
    EXPECT_EQ(lists.DebitCodes(), QStringLiteral(" DC101  DD110-01 "));
    EXPECT_EQ(lists.Exclusion(), QStringList{QStringLiteral("110")});
    EXPECT_TRUE(lists.HasDebitColumn(QStringLiteral("DC101")));
    EXPECT_FALSE(lists.HasDebitColumn(QStringLiteral("DC10")));
    // The account's own code does not match a column that stands for one of its sub-accounts.
    EXPECT_FALSE(lists.HasDebitColumn(QStringLiteral("DD110")));
    EXPECT_FALSE(lists.HasCreditColumn(QStringLiteral("DC101")));
    // A code longer than the matching width has no column: its lines go to the sundry columns.
    const LegacyCodeLists narrow = LegacyCodeLists::FromColumns({QStringLiteral("DC110-12345")}, {}, 2, 9);
    EXPECT_FALSE(narrow.HasDebitColumn(QStringLiteral("DC110-12345")));
    EXPECT_TRUE(LegacyCodeLists().DebitColumns().isEmpty());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The rows are in the form that render gives.
struct PlacementCase {
    const char* name;
    std::vector<LegacyLine> lines;
    QString section;
    QStringList rows;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, FillsTheBlock) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(render(PlaceLegacyBlock(c.lines, cashReceiptsCodes(), c.section)), c.rows);
}

// Columns and sundry entries each fill from the top, independently of one another. In the case
// with both sides, account 150 gives 50.00/0.00 in row one and 0.00/20.00 in row two, while the 30
// of account 101, though it comes later, still lands in row one. The last case places nothing and
// still gets one empty row.
INSTANTIATE_TEST_SUITE_P(
    Lines, Placement,
    ::testing::Values(
        // "10" lies inside "DC101" but names no column of its own.
        PlacementCase{"PartOfACodeIsNoColumn", {line("10", "5", "0")}, "C", {"|10 5.00/0.00"}},
        PlacementCase{"TwoLinesOfOneColumnFillRowsOneAndTwo",
                      {line("101", "300", "0"), line("101", "200", "0"), line("431", "0", "500")},
                      "C",
                      {"CC431=500.00 DC101=300.00|", "DC101=200.00|"}},
        PlacementCase{"ALineWithBothSidesTakesTwoSundryRows",
                      {line("150", "50", "20"), line("101", "30", "0")},
                      "C",
                      {"DC101=30.00|150 50.00/0.00", "|150 0.00/20.00"}},
        PlacementCase{"TheSectionChoosesTheColumns",
                      {line("110-01", "1000", "0"), line("101", "0", "1000")},
                      "D",
                      {"CD101=1,000.00 DD110-01=1,000.00|"}},
        PlacementCase{
            "ACollectionsColumnDoesNotTakeADeposit", {line("101", "0", "70")}, "C", {"|101 0.00/70.00"}},
        PlacementCase{"ZeroAndNegativeAmountsAreNotPlaced",
                      {line("101", "0", "0"), line("150", "-5", "0")},
                      "C",
                      {"|"}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// The 61 column lines and the 65 sundry lines share rows, so the block needs the larger count, 65,
// and not their sum.
TEST(PlacementRows, AVoucherNeedingMoreThanSixtyRowsGetsThem) {
    std::vector<LegacyLine> lines;
    for (int i = 0; i < 61; ++i)
        lines.push_back(line("101", "1", "0"));
    for (int i = 0; i < 65; ++i)
        lines.push_back(line("150", "2", "0"));
    const std::vector<LegacyRow> rows = PlaceLegacyBlock(lines, cashReceiptsCodes(), QStringLiteral("C"));
    ASSERT_EQ(rows.size(), 65u);
    // The sums show that no line was lost or placed twice: 61 times 1 in the column and 65 times 2
    // in the sundry debits.
    Currency column, sundry;
    for (const LegacyRow& r : rows) {
        column += r.Amounts.value(QStringLiteral("DC101"));
        sundry += r.Debit;
    }
    EXPECT_EQ(column, pesos("61"));
    EXPECT_EQ(sundry, pesos("130"));
}

} // namespace
