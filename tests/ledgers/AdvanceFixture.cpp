/*
 * Writes a small book of cash advances straight into the tables with SQL, as the known ground for
 * tests of balances, aging and links. SetUp connects first, adds the accounts, units and officers,
 * and then builds each case from a voucher() header and its posting() line. The vouchers carry
 * only their line on the advance account, with no offsetting cash line. An advance can be tied to
 * its liquidation through the header, through the line or through both, and the cases cover each
 * way. Changing an amount or date here shifts the totals expected by tests built on this book.
 */
#include "tests/ledgers/AdvanceFixture.h"

namespace vantor::test {

// The column is left out of the INSERT for the "NULL" link, so it keeps NULL. Any other link, the
// empty default included, is bound as a value.
void AdvanceFixture::voucher(const QString& number, const QString& date, const QString& type,
                             const QString& link, const QString& unit, const QString& fund) {
    if (link == QLatin1String("NULL"))
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {number, date, type, QStringLiteral("Voucher ") + number, fund, unit});
    else
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT,"
                            " ADVANCEJEV) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {number, date, type, QStringLiteral("Voucher ") + number, fund, unit, link});
}

// The account is always kAcct. The line number is put into the statement text as an integer, and
// the other values are bound.
void AdvanceFixture::posting(const QString& number, int line, const QString& sub, const QString& debit,
                             const QString& credit, const QString& advanceNum) {
    exec(QStringLiteral(
             "INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, ADVANCEJEVNUM)"
             " VALUES (?, %1, ?, ?, ?, ?, ?)")
             .arg(line),
         {number, QString::fromLatin1(kAcct), sub, debit, credit, advanceNum});
}

// Returns the text "NULL" for a NULL link, matching what voucher() accepts. An unknown voucher
// gives no row and so an empty string.
QString AdvanceFixture::linkOf(const QString& number) {
    const QStringList r =
        rows(QStringLiteral("SELECT COALESCE(ADVANCEJEV, 'NULL') FROM JEVH WHERE JEVNUM = ?"), {number});
    return r.value(0);
}

void AdvanceFixture::SetUp() {
    ProgramFixture::SetUp();
    connect();
    for (const auto& [code, name] :
         {std::pair{"10305010", "Advances to Officers and Employees"},
          std::pair{"10305020", "Advances for Payroll"},
          std::pair{"10305021", "Advances for Payroll, detail"}, std::pair{"10306020", "Other Advances"},
          std::pair{"10307010", "Prepaid Rent"}, std::pair{"10101010", "Cash"}})
        exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, 'D', 8)"),
             {QString::fromLatin1(code), QString::fromLatin1(name)});
    for (const auto& [code, name] :
         {std::pair{"01", "Proper"}, std::pair{"02", "Water"}, std::pair{"03", "Market"}})
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)"),
             {QString::fromLatin1(code), QString::fromLatin1(name)});
    for (const auto& [sub, name] : {std::pair{"E01", "ANA REYES"}, std::pair{"E02", "BEN SANTOS"}})
        exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT)"
                            " VALUES (?, ?, ?, '01')"),
             {QString::fromLatin1(kAcct), QString::fromLatin1(sub), QString::fromLatin1(name)});

    // L1 names A1 both in its header and on its line and must be counted once: 10,000 - 6,000 -
    // 1,000 leaves 3,000.
    voucher("A1", "2023-11-15", "CSD");
    posting("A1", 1, "E01", "10000", "0");
    voucher("L1", "2024-01-10", "OTH", "A1");
    posting("L1", 1, "E01", "0", "6000", "A1");
    voucher("R1", "2024-02-01", "COL");
    posting("R1", 1, "E01", "0", "1000", "A1");

    voucher("A2", "2024-02-10", "CSD");
    posting("A2", 1, "E02", "60000", "0");
    // M1 credits the same officer but names no advance, so A2 stays open at its full 60,000.
    voucher("M1", "2024-03-20", "CSD");
    posting("M1", 1, "E02", "0", "4000");

    // Settled in the year before the as-of date, so A3 is not on the list. A4 below is settled
    // within the year and stays on it with a zero balance.
    voucher("A3", "2023-05-02", "CSD");
    posting("A3", 1, "E02", "5000", "0");
    voucher("L3", "2023-06-01", "OTH", "A3");
    posting("L3", 1, "E02", "0", "5000");

    voucher("A4", "2024-01-05", "CSD");
    posting("A4", 1, "E01", "2000", "0");
    voucher("L4", "2024-03-01", "OTH", "A4");
    posting("L4", 1, "E01", "0", "2000");

    voucher("A5", "2024-01-20", "CSD");
    posting("A5", 1, "E02", "1500", "0");
    // "L-1" is also the beginning of "L-12", so voucher numbers have to be matched whole. The two
    // take 500 and 300 off 1,500 and leave 700.
    voucher("L-12", "2024-02-15", "OTH");
    posting("L-12", 1, "E02", "0", "500", "A5");
    voucher("L-1", "2024-02-20", "OTH", "A5");
    posting("L-1", 1, "E02", "0", "300");

    // Every decoy has an amount of its own, so a wrong total tells which one slipped in: 888 too
    // much points to D4, dated one day after the as-of date.
    voucher("D3", "2024-01-15", "CSD", {}, "03");
    posting("D3", 1, "E01", "777", "0");
    voucher("D4", "2024-04-01", "CSD");
    posting("D4", 1, "E01", "888", "0");
    voucher("D200", "2024-01-15", "CSD", {}, "01", "200");
    posting("D200", 1, "E01", "999", "0");
    voucher("DN", "2024-03-05", "CSD", "NULL");
    posting("DN", 1, "E02", "444", "0");
    voucher("MN", "2024-03-25", "CSD", "NULL");
    posting("MN", 1, "E02", "0", "100");
}

} // namespace vantor::test
