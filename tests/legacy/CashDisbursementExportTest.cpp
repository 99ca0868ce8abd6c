// The hidden cash disbursement export: which row-9 cells name account columns, and the list it writes from
// row 10.
#include "legacy/CashDisbursementExport.h"
#include "legacy/JournalGrids.h"
#include "platform/data/MemTable.h"
#include "platform/xlsx/Workbook.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::legacy;

namespace {

// A heading counts when it has exactly four characters and starts with a capital C or D, and that
// letter picks the list. So d401 fails on case, D9210 on length, and ACCTCODE and DEBIT are passed
// over as well.
TEST(CashDisbursementExport, FourCharacterCodesWithACapitalSideLetterAreColumns) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    const QStringList codes{"C101", "D921", "d401", "D9210", "ACCTCODE", "DEBIT", "C431"};
    // Index i lands in column 6 + i, so C101 sits in F9 and C431 in L9, with the rejected headings
    // between them. A rejected heading must not end the reading.
    for (int i = 0; i < codes.size(); ++i)
        s.setText({9, 6 + i}, codes[i]);
    // Column 20 is T, one past the last column read.
    s.setText({9, 20}, QStringLiteral("D150")); // beyond S: not read
    const LegacyCodeLists lists = CashDisbursementExportCodes(s);
    EXPECT_EQ(lists.DebitColumns(), QStringList{"D921"});
    EXPECT_EQ(lists.CreditColumns(), QStringList({"C101", "C431"}));
    // The row is read, not cleared.
    EXPECT_EQ(s.text({9, 6}), QStringLiteral("C101"));
}

TEST(CashDisbursementExport, ListsDateReferenceOfficerAndNumberFromRowTenWithoutAmounts) {
    const LegacyCodeLists lists = LegacyCodeLists::FromColumns({"D921"}, {"C101"}, 1, 13);
    data::MemTable rows;
    // The grid's columns come from the code lists, so this has to run before rows are appended;
    // the D921 field set below exists because D921 is in the debit list.
    DefineCashDisGrid(rows, lists);
    const std::tuple<QDate, const char*, const char*, const char*> data[] = {
        {QDate(2005, 3, 4), "R1", "MARIA", "100-2005-03-00001"},
        {QDate(2005, 3, 9), "", "JOSE", "100-2005-03-00002"}};
    for (const auto& [date, ref, officer, number] : data) {
        rows.append();
        rows.setValue(QStringLiteral("Date"), QVariant(date));
        rows.setValue(QStringLiteral("Ref"), ref);
        rows.setValue(QStringLiteral("Officer"), officer);
        rows.setValue(QStringLiteral("JEVNum"), number);
        // Both records carry an amount, so the empty cells checked further down show that amounts
        // are left out, not that there were none.
        rows.setValue(QStringLiteral("D921"), Currency::fromPesos(5));
        rows.post();
    }
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(1);
    // The return value is the number of records written, here 2, filling rows 10 and 11.
    EXPECT_EQ(WriteCashDisbursementExport(s, rows), 2);
    // Dates are written as month/day/year text: 4 March 2005 becomes 03/04/2005.
    EXPECT_EQ(s.text({10, 2}), QStringLiteral("03/04/2005"));
    EXPECT_EQ(s.text({10, 3}), QStringLiteral("R1"));
    EXPECT_EQ(s.text({10, 4}), QStringLiteral("MARIA"));
    EXPECT_EQ(s.text({10, 5}), QStringLiteral("100-2005-03-00001"));
    EXPECT_EQ(s.text({11, 3}), QString());
    EXPECT_EQ(s.text({11, 4}), QStringLiteral("JOSE"));
    // No amounts, no totals.
    for (int row = 9; row <= 12; ++row)
        for (int c = 6; c <= 10; ++c)
            EXPECT_EQ(s.text({row, c}), QString()) << row << "," << c;
    // Row 12 directly follows the last record, so a total line or a stray extra row would show
    // here.
    EXPECT_EQ(s.text({12, 2}), QString());
}

} // namespace
