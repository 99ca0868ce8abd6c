/*
 * Checks how text copied from a spreadsheet is read and pasted into a table of subsidiary rows.
 * ClipboardRows splits the text into rows and fields, and PastedAmount reads one amount. Pasting
 * goes either by code, where each pasted row finds its own table row, or down one column from the
 * current row. Each paste returns a PasteReport that names what was skipped or left over, and its
 * message is empty when there is nothing to tell.
 */
#include "jev/JEVSubsPaste.h"
#include "platform/data/MemTable.h"

#include <gtest/gtest.h>

using namespace vantor;
using data::FieldType;
using data::MemTable;

namespace {

// Only for literals that parse: the result is dereferenced without a check.
Currency amount(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

class JEVSubsPasteTest : public ::testing::Test {
protected:
    // Each row starts with debit 1 and credit 2, so a value that a paste leaves alone is easy to
    // recognise in dump().
    void SetUp() override {
        rows.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 25);
        rows.addField(QStringLiteral("Debit"), FieldType::Currency);
        rows.addField(QStringLiteral("Credit"), FieldType::Currency);
        for (const char* code : {"A", "B", "C"})
            rows.appendRecord({QString::fromLatin1(code), QVariant::fromValue(amount("1")),
                               QVariant::fromValue(amount("2"))});
    }
    // Every row as "code debit credit".
    QStringList dump() const {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r) {
            // Reads by row number and does not move the current row, which PasteColumn starts
            // from.
            const data::Record rec = rows.record(r);
            out << QStringLiteral("%1 %2 %3")
                       .arg(rec.asString(QStringLiteral("SubAcctCode")),
                            rec.asCurrency(QStringLiteral("Debit")).toPlainString(),
                            rec.asCurrency(QStringLiteral("Credit")).toPlainString());
        }
        return out;
    }
    MemTable rows;
};

} // namespace

TEST(JEVSubsClipboard, RowsAndAmountsAreReadAsASpreadsheetCopiesThem) {
    // The line end after the last row does not produce an extra empty row.
    EXPECT_EQ(ClipboardRows(QStringLiteral("A\t1\r\nB\t2\r\n")),
              (QList<QStringList>{{"A", "1"}, {"B", "2"}}));
    // A blank line in the middle is kept as a row with one empty field, so the values after it
    // stay level with their rows.
    EXPECT_EQ(ClipboardRows(QStringLiteral("5\n\n7")), (QList<QStringList>{{"5"}, {""}, {"7"}}));
    // Empty text is a zero amount, while text that is no amount gives no value at all. Halves
    // round away from zero: 12.345 becomes 12.35 and -0.005 becomes -0.01.
    struct Case {
        const char* text;
        std::optional<Currency> expected;
    } cases[] = {
        {" 1,234.50 ", amount("1234.50")}, {"", Currency()},      {"12.345", amount("12.35")},
        {"-0.005", amount("-0.01")},       {"abc", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PastedAmount(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST_F(JEVSubsPasteTest, SubsidiaryRowsTakeTheirPositiveAmountsByCode) {
    const PasteReport r =
        PasteSubsidiaryRows(rows, QStringLiteral("B\t1,500.255\t0\nZ\t5\t0\nC\t0\t75\nA\tx\t0\n"));
    // Zeros do not overwrite: B takes the debit 1,500.255 as 1500.26 and keeps credit 2, and C
    // keeps debit 1 and takes credit 75. A keeps both, since x is no amount.
    EXPECT_EQ(dump(), (QStringList{"A 1 2", "B 1500.26 2", "C 1 75"}));
    EXPECT_EQ(r.Unknown, QStringList{"Z"});
    EXPECT_EQ(r.NotAmount, QStringList{"x"});
    EXPECT_EQ(r.message(), QStringLiteral("Not in the list, skipped: Z\nNot amounts, skipped: x"));
}

TEST_F(JEVSubsPasteTest, AColumnPasteRunsDownFromTheCurrentRowAndStopsAtTheLast) {
    // Starts at B: 10 goes to B, 20.004 to C as 20, and the values 30 and 40 find no row.
    rows.moveTo(1);
    const PasteReport r = PasteColumn(rows, QStringLiteral("Credit"), QStringLiteral("10\n20.004\n30\n40\n"));
    EXPECT_EQ(dump(), (QStringList{"A 1 2", "B 1 10", "C 1 20"}));
    EXPECT_EQ(r.LeftOver, 2);
    EXPECT_EQ(r.message(), QStringLiteral("The paste stopped at the last row: 2 value(s) were left over."));
    EXPECT_EQ(rows.currentRow(), 1);

    rows.moveTo(0);
    EXPECT_TRUE(PasteColumn(rows, QStringLiteral("Debit"), QStringLiteral("7\n\n9")).message().isEmpty());
    // In a column paste the blank line does overwrite: B's debit goes from 1 to 0, unlike the
    // zeros in a paste by code.
    EXPECT_EQ(dump(), (QStringList{"A 7 2", "B 0 10", "C 9 20"}));
    // Copied amounts always carry two decimals, and no line end follows the last one.
    EXPECT_EQ(CopyColumn(rows, QStringLiteral("Debit")), QStringLiteral("7.00\r\n0.00\r\n9.00"));
}

TEST_F(JEVSubsPasteTest, CodeAmountRowsSkipTheirMiddleField) {
    const PasteReport r = PasteCodeAmounts(rows, QStringLiteral("SubAcctCode"), QStringLiteral("Credit"),
                                           QStringLiteral("C\tC's name\t 3,000 \nQ\tnone\t1\n"));
    // The row is found by its code, not by its position, and blanks and the thousands comma around
    // 3,000 are accepted.
    EXPECT_EQ(dump(), (QStringList{"A 1 2", "B 1 2", "C 1 3000"}));
    EXPECT_EQ(r.Unknown, QStringList{"Q"});
    EXPECT_EQ(r.Pasted, 1);
}
