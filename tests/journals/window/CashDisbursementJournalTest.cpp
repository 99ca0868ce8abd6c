// The cash disbursement journal's grid fill and recapitulation: placement over the template's columns, the
// page's filters and order, the kind, and the recapitulation's own conditions.
#include "tests/journals/window/CashDisbursementFixture.h"

using namespace vantor;
using namespace vantor::test;
using journals::CSDFilters;

namespace {

Currency pesos(int p) {
    return Currency::fromPesos(p);
}

} // namespace

TEST_F(CashDisbursementTest, EachVoucherSpreadsOverTheTemplatesColumns) {
    addMarch();
    fill();
    // C1 and C3 take one row each and C2 takes two. The count is asserted first because the
    // records are then read by position.
    ASSERT_EQ(grid.recordCount(), 4);
    EXPECT_EQ(numbers(), (QStringList{"C1", "C2", "C3"}));
    const data::Record c1 = grid.record(0);
    EXPECT_EQ(c1.asCurrency(QStringLiteral("C10101010")), pesos(2500));
    EXPECT_EQ(c1.asCurrency(QStringLiteral("D50101010")), pesos(2500));
    EXPECT_EQ(c1.asString(QStringLiteral("OBRNum")), QStringLiteral("OBR-7"));
    EXPECT_EQ(c1.asString(QStringLiteral("Ref")), QStringLiteral("RD-01"));
    EXPECT_EQ(c1.asString(QStringLiteral("Officer")), QStringLiteral("ANA REYES"));
    EXPECT_EQ(c1.asString(QStringLiteral("Particulars")), QStringLiteral("Payment C1"));
    EXPECT_EQ(c1.asDate(QStringLiteral("Date")), QDate(2024, 3, 5));
    // C2: the second debit of its column takes a second row, which carries no date nor number.
    const data::Record c2a = grid.record(1), c2b = grid.record(2);
    // The credit and the first debit stand in different columns and so share a row. The second
    // debit of 200 finds its column taken and moves down.
    EXPECT_EQ(c2a.asCurrency(QStringLiteral("C10101010")), pesos(1000));
    EXPECT_EQ(c2a.asCurrency(QStringLiteral("D50203010")), pesos(800));
    EXPECT_EQ(c2b.asCurrency(QStringLiteral("D50203010")), pesos(200));
    // The credit is not repeated on the second row; otherwise the column would add up to 2,000
    // instead of 1,000.
    EXPECT_TRUE(c2b.asCurrency(QStringLiteral("C10101010")).isZero());
    EXPECT_FALSE(c2b.asDate(QStringLiteral("Date")).isValid());
    EXPECT_EQ(c2b.asString(QStringLiteral("JEVNum")), QStringLiteral(" "));
    // C3: an account without a column goes to the sundry fields.
    const data::Record c3 = grid.record(3);
    // Sundry fields and columns fill the same row: the credit has a column, the debit of 10301010
    // does not, and one row holds both.
    EXPECT_EQ(c3.asCurrency(QStringLiteral("C10101010")), pesos(400));
    EXPECT_EQ(c3.asString(QStringLiteral("AcctCode")), QStringLiteral("10301010"));
    EXPECT_EQ(c3.asString(QStringLiteral("AcctName")), QStringLiteral("Account 10301010"));
    EXPECT_EQ(c3.asCurrency(QStringLiteral("DEBIT")), pesos(400));
    EXPECT_TRUE(c3.asString(QStringLiteral("OBRNum")).isEmpty());
}

// Each case runs the fill over the same vouchers and compares the numbers in order, so both the
// choice and the sorting are checked.
TEST_F(CashDisbursementTest, FiltersOrderAndKindChooseTheVouchers) {
    addMarch();
    struct Case {
        const char* name;
        CSDFilters filters;
        journals::JournalSelection selection;
        QString kind;
        QStringList vouchers;
    };
    CSDFilters sdo;
    sdo.PerSDO = true;
    sdo.SDO = QStringLiteral("S-01");
    CSDFilters blankSdo = sdo;
    // The grid compares the SDO as typed, so a leading blank matches no voucher. The
    // recapitulation behaves differently, as its own test shows.
    blankSdo.SDO = QStringLiteral(" S-01");
    CSDFilters mooe;
    mooe.PerType = true;
    mooe.Type = QStringLiteral("MOOE");
    CSDFilters noType; // "Per Disbursement Type" with no type: only an empty MODE
    noType.PerType = true;
    // Both ends belong to the range: C1 to C2 brings both vouchers.
    CSDFilters range;
    range.PerRange = true;
    range.From = QStringLiteral("C1");
    range.To = QStringLiteral("C2");
    // An empty upper end is not taken as open. It is compared as it stands, and no number from C1
    // onwards lies below it.
    CSDFilters emptyTo = range;
    emptyTo.To.clear();
    CSDFilters byNumber;
    byNumber.Order = journals::CSDOrder::Number;
    const Case cases[] = {
        {"SDO", sdo, march(), journals::kAllKinds, {"C1", "C3"}},
        {"SDO typed with a blank", blankSdo, march(), journals::kAllKinds, {}},
        {"MOOE by date", mooe, march(), journals::kAllKinds, {"C2", "C3"}},
        {"no type chosen", noType, march(), journals::kAllKinds, {}},
        {"JEV range", range, march(), journals::kAllKinds, {"C1", "C2"}},
        {"JEV range without TO", emptyTo, march(), journals::kAllKinds, {}},
        {"Proper",
         {},
         march(journals::UnitChoice::Proper, QStringLiteral("01")),
         journals::kAllKinds,
         {"C1", "C2"}},
        {"Enterprise 03",
         {},
         march(journals::UnitChoice::Enterprise, QStringLiteral("03")),
         journals::kAllKinds,
         {"C3"}},
        {"wages", {}, march(), QStringLiteral("W"), {"C1"}},
        {"salaries", {}, march(), QStringLiteral("S"), {}},
        {"by number", byNumber, march(), journals::kAllKinds, {"C1", "C2", "C3"}},
    };
    // The case's name is added to the message, since a failure inside the loop would not tell
    // which one it was.
    for (const Case& c : cases) {
        fill(c.filters, c.kind, c.selection);
        EXPECT_EQ(numbers(), c.vouchers) << c.name;
    }

    // The order: a later voucher with a smaller number comes first by number, last by date.
    addCSD(QStringLiteral("B9"), QDate(2024, 3, 28), QStringLiteral("01"), {}, {{"50101010", "5", "0"}});
    // B9 is dated 28 March, after C3, so the default order by date puts it last.
    fill();
    EXPECT_EQ(numbers(), (QStringList{"C1", "C2", "C3", "B9"}));
    fill(byNumber);
    EXPECT_EQ(numbers(), (QStringList{"B9", "C1", "C2", "C3"}));
    CSDFilters rangeByDate = range; // a range always orders by number
    // The bounds are wide enough to take in all four vouchers, and Order is left at its default,
    // so the range alone can bring about the order by number.
    rangeByDate.From = QStringLiteral("A");
    rangeByDate.To = QStringLiteral("Z");
    fill(rangeByDate);
    EXPECT_EQ(numbers(), (QStringList{"B9", "C1", "C2", "C3"}));
}

TEST_F(CashDisbursementTest, TheRecapitulationSumsAccountsSubsidiariesAndLevel2) {
    addMarch();
    fill();
    // Finds an account's debit and credit by moving the table's cursor. A code that is missing
    // gives two zeros, so it fails against the amounts expected below.
    auto account = [&](const char* code) -> std::pair<Currency, Currency> {
        if (!recap.Recap.locate(QStringLiteral("Code"), QString::fromLatin1(code))) return {};
        return {recap.Recap.current().asCurrency(QStringLiteral("Debit")),
                recap.Recap.current().asCurrency(QStringLiteral("Credit"))};
    };
    ASSERT_EQ(recap.Recap.recordCount(), 4);
    // The credits of all three vouchers meet in one account: 2,500 + 1,000 + 400.
    EXPECT_EQ(account("10101010").second, pesos(3900));
    EXPECT_EQ(account("10301010").first, pesos(400));
    EXPECT_EQ(account("50101010").first, pesos(2500));
    // C2's two debits, 800 and 200, are two rows in the grid but one sum here.
    EXPECT_EQ(account("50203010").first, pesos(1000));
    EXPECT_EQ(recap.TotalDebit, pesos(3900));
    EXPECT_EQ(recap.TotalCredit, pesos(3900));
    ASSERT_EQ(recap.SubsRecap.recordCount(), 1);
    EXPECT_EQ(recap.SubsRecap.record(0).asString(QStringLiteral("AcctCode")), QStringLiteral("10301010-005"));
    EXPECT_EQ(recap.SubsRecap.record(0).asString(QStringLiteral("Acct")), QStringLiteral("Market stalls"));
    EXPECT_EQ(recap.SubsRecap.record(0).asCurrency(QStringLiteral("Debit")), pesos(400));
    // A nested table shows the details of its parent's current record. The account has to be
    // located before SL is read, and SL moved to its first record before SL2 is.
    ASSERT_TRUE(recap.Recap.locate(QStringLiteral("Code"), QStringLiteral("10301010")));
    data::MemTable& sl = recap.Recap.nested(QStringLiteral("SL"));
    ASSERT_EQ(sl.recordCount(), 1);
    sl.first();
    ASSERT_EQ(sl.nested(QStringLiteral("SL2")).recordCount(), 1);
    EXPECT_EQ(sl.nested(QStringLiteral("SL2")).record(0).asString(QStringLiteral("Name")),
              QStringLiteral("    Stall 1"));

    // The kind narrows the grid only; the recapitulation trims the SDO; Enterprise repeats the unit on the
    // accounts alone.
    fill({}, QStringLiteral("W"));
    // Only C1 is of kind W, yet the total below still counts all three vouchers.
    EXPECT_EQ(numbers(), QStringList{"C1"});
    EXPECT_EQ(recap.TotalDebit, pesos(3900));
    CSDFilters blankSdo;
    blankSdo.PerSDO = true;
    blankSdo.SDO = QStringLiteral(" S-01");
    fill(blankSdo);
    EXPECT_TRUE(numbers().isEmpty());
    // With the blank trimmed, S-01 matches C1 and C3: 2,500 + 400 = 2,900, although the grid is
    // empty.
    EXPECT_EQ(recap.TotalDebit, pesos(2900));
    CSDFilters psOnly;
    psOnly.PerType = true;
    psOnly.Type = QStringLiteral("PS");
    fill(psOnly);
    EXPECT_EQ(recap.TotalCredit, pesos(2500));
    // PS leaves C1 alone, and the subsidiary row belongs to C3, so no subsidiary sum remains.
    EXPECT_EQ(recap.SubsRecap.recordCount(), 0);
}

TEST_F(CashDisbursementTest, EnterpriseOfAnotherFundKeepsUnit00InTheAccountsOnly) {
    // A fund without units: "Enterprise" still narrows the grid and the account sums to the unit "00",
    // while the subsidiary sums take every unit.
    addCSD(QStringLiteral("S0"), QDate(2024, 3, 2), QStringLiteral("00"), {}, {{"10301010", "10", "0"}},
           QStringLiteral("200"));
    addCSD(QStringLiteral("S1"), QDate(2024, 3, 3), QStringLiteral("01"), {}, {{"10301010", "20", "0"}},
           QStringLiteral("200"));
    addSub(QStringLiteral("S0"), 1, QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("10"),
           QStringLiteral("0"));
    addSub(QStringLiteral("S1"), 1, QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("20"),
           QStringLiteral("0"));
    // The unit 00 is the one S0 carries; S1 is of unit 01 and is there to show which sums ignore
    // the unit.
    journals::JournalSelection s = march(journals::UnitChoice::Enterprise, QStringLiteral("00"));
    s.FundCode = QStringLiteral("200");
    s.SubsidiaryTable = QStringLiteral("CHARTSUB200");
    fill({}, journals::kAllKinds, s);
    EXPECT_EQ(numbers(), QStringList{"S0"});
    EXPECT_EQ(recap.TotalDebit, pesos(10));
    ASSERT_EQ(recap.SubsRecap.recordCount(), 1);
    // Both vouchers count here, 10 + 20 = 30, against the 10 of the account total above.
    EXPECT_EQ(recap.SubsRecap.record(0).asCurrency(QStringLiteral("Debit")), pesos(30));
}

// Calls the placement directly with entries built by hand, so it needs no vouchers in the
// database.
TEST_F(CashDisbursementTest, PlacementKeepsEveryAmount) {
    // The texts are indexed by column number: six empty ones fill 0 to 5, the first code stands at
    // 6, as firstColumn says, and the asterisk at 9, as markerColumn says.
    xlsx::CodeRow row;
    row.firstColumn = 6;
    row.markerColumn = 9;
    row.texts = {QString(),
                 {},
                 {},
                 {},
                 {},
                 {},
                 QStringLiteral("D50101010"),
                 QStringLiteral("C10301010-005"),
                 QStringLiteral("ACCTCODE"),
                 QStringLiteral("*")};
    const journals::JournalColumns cols = journals::ParseJournalColumns(row, 1, 13);
    // A column code with a dash and a subsidiary marks its account as broken down.
    EXPECT_EQ(cols.Breakdown, QStringList{"10301010"});
    // 70 debits of one column take 70 rows; a debit without a column and a credit of a broken-down
    // subsidiary that has one; an entry with both sides, only one of them with a column, keeps the other.
    std::vector<journals::CSDEntry> entries;
    // These fill rows 0 to 69 of the D50101010 column, one each, since a cell takes a single
    // entry.
    for (int i = 0; i < 70; ++i)
        entries.push_back({QStringLiteral("50101010"), QString(), pesos(1), {}});
    entries.push_back({QStringLiteral("10301010-005"), QString(), {}, pesos(7)});
    entries.push_back({QStringLiteral("10301010"), QString(), pesos(3), {}}); // "10301010" is no column
    // The debit finds its column taken in 70 rows and opens row 70. The credit has no column and
    // goes to the sundry fields; row 0 already holds the sundry debit of 3, so it lands in row 1.
    entries.push_back({QStringLiteral("50101010"), QString(), pesos(2), pesos(9)});
    const auto rows = journals::PlaceCSDVoucher(entries, cols);
    // Seventy-three entries fit in 71 rows, because those for other columns and the sundries use
    // free places in rows already there.
    ASSERT_EQ(rows.size(), 71u);
    EXPECT_EQ(rows[0].Amounts.value(QStringLiteral("C10301010-005")), pesos(7));
    EXPECT_EQ(rows[0].AcctCode, QStringLiteral("10301010"));
    EXPECT_EQ(rows[0].Debit, pesos(3));
    EXPECT_EQ(rows[70].Amounts.value(QStringLiteral("D50101010")), pesos(2));
    EXPECT_EQ(rows[1].AcctCode, QStringLiteral("50101010"));
    EXPECT_EQ(rows[1].Credit, pesos(9));
    Currency total;
    for (const auto& r : rows)
        total += r.Amounts.value(QStringLiteral("D50101010"));
    // 70 debits of 1 and the one of 2: nothing is dropped or added twice.
    EXPECT_EQ(total, pesos(72));
}

TEST_F(CashDisbursementTest, ABrokenDownAccountIsPlacedBySubsidiaryOrWhole) {
    addMarch();
    // C4 debits the same account as C3 but is given no subsidiary row, which is the difference
    // under test.
    addCSD(QStringLiteral("C4"), QDate(2024, 3, 21), QStringLiteral("03"), {}, {{"10301010", "60", "0"}});
    xlsx::CodeRow row;
    row.firstColumn = 6;
    row.markerColumn = 9;
    row.texts = {QString(),
                 {},
                 {},
                 {},
                 {},
                 {},
                 QStringLiteral("D10301010-005"),
                 QStringLiteral("ACCTCODE"),
                 QStringLiteral("DEBIT"),
                 QStringLiteral("*")};
    const journals::JournalColumns cols = journals::ParseJournalColumns(row, 1, 13);
    // Runs the fill by hand because the fixture's fill takes the template's columns, and this test
    // needs a column for subsidiary 005.
    db::Transaction tr(database());
    tr.start();
    journals::FillCSDAndRecap(tr, march(), {}, journals::kAllKinds, cols, grid, recap);
    tr.commit();
    // Locating moves the grid to the voucher's row, which current then reads; a voucher not found
    // ends the test here.
    ASSERT_TRUE(grid.locate(QStringLiteral("JEVNum"), QStringLiteral("C3")));
    EXPECT_EQ(grid.current().asCurrency(QStringLiteral("D10301010-005")), pesos(400));
    // Without subsidiary rows the line is placed whole, as the recapitulation counts it.
    ASSERT_TRUE(grid.locate(QStringLiteral("JEVNum"), QStringLiteral("C4")));
    // With no subsidiary to match D10301010-005, the 60 goes to the sundry fields under the plain
    // account code.
    EXPECT_EQ(grid.current().asString(QStringLiteral("AcctCode")), QStringLiteral("10301010"));
    EXPECT_EQ(grid.current().asCurrency(QStringLiteral("DEBIT")), pesos(60));
}
