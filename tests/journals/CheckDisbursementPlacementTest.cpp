// The check disbursement placement: every amount of a voucher in a row of its own column, as many rows as
// the fullest column needs.
#include "journals/CheckDisbursementJournal.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(CKDPlacement, AVoucherGetsEveryRowItsColumnsNeed) {
    journals::JournalColumns cols;
    cols.DebitColumns = {QStringLiteral("D50203010")};
    cols.DebitList = QStringLiteral(" D50203010 ");
    std::vector<journals::CheckEntry> entries;
    for (int i = 1; i <= 70; ++i)
        entries.push_back(
            {QStringLiteral("50203010"), QStringLiteral("Supplies"), Currency::fromPesos(i), {}});
    entries.push_back({QStringLiteral("10102010"), QStringLiteral("Bank"), {}, Currency::fromPesos(2485)});
    entries.push_back({QStringLiteral("20201010"), QStringLiteral("Tax"), {}, {}}); // zero: placed nowhere
    const std::vector<journals::CheckRow> rows = journals::PlaceCheckDisbursement(entries, cols);
    ASSERT_EQ(rows.size(), 70u);
    EXPECT_EQ(rows[69].Amounts.value(QStringLiteral("D50203010")), Currency::fromPesos(70));
    EXPECT_EQ(rows[0].AcctCode, QStringLiteral("10102010"));
    EXPECT_EQ(rows[0].Credit, Currency::fromPesos(2485));
    EXPECT_TRUE(rows[1].AcctCode.isEmpty());
}
