/*
 * Checks how voucher numbers made of fund, year, month and serial are formatted, previewed and
 * counted up. The last two tests need the fixture's database for the sequence, CONFIG and stored
 * vouchers.
 */
#include "jev/JEVNumbering.h"
#include "tests/jev/window/JEVSaveFixture.h"

using namespace vantor;

namespace {

using JEVNumbering = test::JEVSaveTest;

} // namespace

TEST_F(JEVNumbering, TheNumberIsTheFundTheMonthAndFiveDigits) {
    const QDate march(2024, 3, 15);
    EXPECT_EQ(FormatJEVNum(QStringLiteral("100"), march, 17), QStringLiteral("100-2024-03-00017"));
    // Five digits is a minimum width: 17 is padded to 00017, while 123456 keeps its six digits.
    EXPECT_EQ(FormatJEVNum(QStringLiteral("30001"), march, 123456), QStringLiteral("30001-2024-03-123456"));
}

TEST_F(JEVNumbering, TheCounterOfNewVouchersGoesFrom0001On) {
    EXPECT_EQ(NextLastJEVNum(std::nullopt), QStringLiteral("0001"));
    // Only the very first value is padded; counting up from "0001" gives a plain "2".
    EXPECT_EQ(NextLastJEVNum(QStringLiteral("0001")), QStringLiteral("2"));
    EXPECT_EQ(NextLastJEVNum(QStringLiteral(" 41 ")), QStringLiteral("42"));
    // Text that is no number counts as zero, so the next value is 1.
    EXPECT_EQ(NextLastJEVNum(QStringLiteral("x")), QStringLiteral("1"));
}

TEST_F(JEVNumbering, ThePreviewCountsUpTheLastUpdatedNumberOrProposesFromTheSequence) {
    const QDate march(2024, 3, 15);
    setSequence(16);
    EXPECT_EQ(PreviewJEVNum(db(), QStringLiteral("100-2024-03-00017"), QStringLiteral("100"), march),
              QStringLiteral("100-2024-03-00018"));
    EXPECT_EQ(PreviewJEVNum(db(), QStringLiteral("100-2024-03-99"), QStringLiteral("100"), march),
              QStringLiteral("100-2024-03-100"));
    EXPECT_EQ(PreviewJEVNum(db(), {}, QStringLiteral("200"), march), QStringLiteral("200-2024-03-00017"));
    // ABC cannot be counted up, so the preview falls back to the sequence: 16 + 1, padded to
    // 00017.
    EXPECT_EQ(PreviewJEVNum(db(), QStringLiteral("100-2024-03-ABC"), QStringLiteral("100"), march),
              QStringLiteral("100-2024-03-00017"));
    // This setting takes the place of the fund code at the front.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('JEVNUMPREFIX', 'LGU')"));
    EXPECT_EQ(PreviewJEVNum(db(), {}, QStringLiteral("100"), march), QStringLiteral("LGU-2024-03-00017"));
    // The preview does not take the value.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 0) FROM RDB$DATABASE")),
              QStringLiteral("16"));
}

TEST_F(JEVNumbering, CtrlNCountsUpTheHighestApprovedNumber) {
    const QDate march(2024, 3, 15);
    EXPECT_EQ(NextJEVNumFromLast(db(), QStringLiteral("100"), march), QStringLiteral("100-2024-03-00001"));
    addVoucher(QStringLiteral("100-2024-03-00017"), march, kJournalCOL, QStringLiteral("100"));
    // February's higher serial must not count: the March result is 17 + 1, without padding.
    addVoucher(QStringLiteral("100-2024-02-00090"), march, kJournalCOL, QStringLiteral("100"));
    EXPECT_EQ(NextJEVNumFromLast(db(), QStringLiteral("100"), march), QStringLiteral("100-2024-03-18"));
}
