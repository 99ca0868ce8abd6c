// The account sheet of the ledger workbooks: its rows, its agreement with the general ledger, and which
// rows each fund and unit choice reads.
#include "ledgers/LedgerSheet.h"
#include "ledgers/GeneralLedger.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "tests/ledgers/LedgerExportFixture.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using xlsx::CellRef;

// Its two helpers start from the same kind of LedgerState, each in a read-only transaction of its
// own, so a test can write the sheet of an account, load its general ledger and compare the two.
class LedgerSheetTest : public LedgerExportFixture {
protected:
    // Without further arguments the sheet covers 1 January to the end of the state's month, which
    // is March unless the test changes it, and has an opening row.
    LedgerSheetResult write(xlsx::Worksheet& sheet, LedgerState s, const QString& acct, bool debitNormal,
                            bool withOpening = true, QDate start = QDate(2026, 1, 1)) {
        // The state is a copy, so this stays inside the call. It has to come before the sheet is
        // written, since state() leaves the field unset.
        s.LedgerEconUnit = s.econUnitOfChoice();
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        // Returning without a commit loses nothing, because the transaction only reads.
        return WriteLedgerSheet(database(), w.tr(), sheet, s,
                                {acct, debitNormal, start, s.monthEnd(s.Month), withOpening});
    }
    // The state goes in as state() built it, without the LedgerEconUnit that the sheet needs.
    GeneralLedger generalLedger(LedgerState s, const QString& acct) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        return LoadGeneralLedger(database(), w.tr(), s, acct);
    }
};

TEST_F(LedgerSheetTest, ProperSheetHasOpeningLinesCentersAndVoucherParties) {
    auto book = xlsx::Workbook::create();
    xlsx::Worksheet& sheet = book.sheet(1);
    const LedgerSheetResult r = write(sheet, state(EconUnitChoice::Proper), QStringLiteral("10102010"), true);
    // Seven vouchers give eight lines, as V08 has two. V14 is absent: it has a posting but no JEVD
    // line. With the opening in row 14, the lines fill rows 15 to 22.
    EXPECT_EQ(r.Lines, 8);
    EXPECT_EQ(r.LastRow, 22);
    EXPECT_EQ(r.Balance, Currency::fromPesos(1390));

    // The cell holds a date serial, read here through the currency accessor: 46023 is a day
    // number, not an amount. The number format below is what makes it show as a date.
    EXPECT_EQ(sheet.value(at("A14")).currency(), Currency::fromPesos(46023)); // 01/01/2026
    EXPECT_EQ(sheet.numberFormat(at("A14")), QStringLiteral("mm/dd/yyyy"));
    // The opening row writes its zero credit as 0, while the voucher rows below leave a zero side
    // blank, even V01, whose credit is stored as 0.
    EXPECT_EQ(RowText(sheet, 14, 1, 10),
              QStringLiteral("46023|Balance as of January 1, 2026||1000|0|1000||||"));
    EXPECT_EQ(RowText(sheet, 15, 1, 10),
              QStringLiteral("46027|Fund transfer|V01|300||1300|CC-100|OBR-1|ACME|"));
    EXPECT_EQ(RowText(sheet, 16, 1, 10), QStringLiteral("46032|Collections|V02|200||1500|||TOWN MARKET|"));
    // A check: its number over the ObR number, its payee in J.
    EXPECT_EQ(RowText(sheet, 17, 1, 10), QStringLiteral("46037|Payment|V03||150|1350|CC-200|CK-77||JUAN"));
    // The voucher is dated 23:30, yet its serial is the whole number 46053: the time of day does
    // not reach the cell.
    EXPECT_EQ(RowText(sheet, 18, 1, 10), QStringLiteral("46053|Late entry|V05|10||1360||||"));
    // Row 19, V07 with 5, is not checked by itself but shows in this balance: 1360 + 5 + 40 =
    // 1405.
    EXPECT_EQ(RowText(sheet, 20, 1, 10), QStringLiteral("46091|Collections march|V08|40||1405||||"));
    EXPECT_EQ(RowText(sheet, 21, 1, 10), QStringLiteral("46091|Collections march|V08||40|1365||||"));
    // The subsidiary ZZZ does not keep this line out, since the sheet reads JEVD and not the
    // postings. Its JEVDATAGEN row has an empty payee, so the party column stays blank.
    EXPECT_EQ(RowText(sheet, 22, 1, 10), QStringLiteral("46096|Unlisted sub|V13|25||1390||||"));
    EXPECT_TRUE(sheet.text(at("A23")).isEmpty());
    EXPECT_EQ(sheet.numberFormat(at("F22")), xlsx::numfmt::Accounting2);
}

// Compares two separate readings of the same books, so no amounts are written out here. The cash
// account is debit-normal and the payable credit-normal, which covers both signs of the running
// balance. The payable has no opening row and, for the enterprises, no lines either, so an account
// without any amounts is among the pairs.
TEST_F(LedgerSheetTest, OpeningAndRunningBalanceEqualTheGeneralLedger) {
    for (const auto& [choice, enterprise] :
         {std::pair{EconUnitChoice::Proper, QString()}, std::pair{EconUnitChoice::Consolidated, QString()},
          std::pair{EconUnitChoice::Enterprise, QStringLiteral("02")},
          std::pair{EconUnitChoice::Enterprise, QStringLiteral("03")}}) {
        for (const QString& acct : {QStringLiteral("10102010"), QStringLiteral("20101010")}) {
            SCOPED_TRACE((acct + QLatin1Char(' ') + enterprise).toStdString() + " choice " +
                         std::to_string(static_cast<int>(choice)));
            // Loaded before the sheet because its DebitNormal decides the sign of the sheet's
            // balance.
            const GeneralLedger gl = generalLedger(state(choice, enterprise), acct);
            auto book = xlsx::Workbook::create();
            const LedgerSheetResult r = write(book.sheet(1), state(choice, enterprise), acct, gl.DebitNormal);
            EXPECT_EQ(r.OpeningDebit, gl.Rows.first().Debit);
            EXPECT_EQ(r.OpeningCredit, gl.Rows.first().Credit);
            EXPECT_EQ(book.sheet(1).value(at("F14")).currency(), gl.Rows.first().Balance);
            EXPECT_EQ(r.Balance, gl.Balance);
            // Column 6 is F, the running balance; its last cell has to agree with the returned
            // total as well.
            EXPECT_EQ(book.sheet(1).value(CellRef{r.LastRow, 6}).currency(), gl.Balance);
        }
    }
}

// For a debit-normal account the balance is debit less credit, so an opening credit of 500 starts
// at -500. V01 brings it to -200, and the year's net movement of 390 ends it at -110.
TEST_F(LedgerSheetTest, DebitAccountWithOnlyAnOpeningCreditStartsNegative) {
    // The unit alone picks out one row here: the other fund's opening is kept under unit 00.
    exec(QStringLiteral("UPDATE GLSUMMARY SET BEGINDEBIT = 0, BEGINCREDIT = 500 WHERE ECONUNIT = '01'"));
    auto book = xlsx::Workbook::create();
    const LedgerSheetResult r = write(book.sheet(1), state(EconUnitChoice::Proper), "10102010", true);
    EXPECT_EQ(book.sheet(1).value(at("F14")).currency(), Currency::fromPesos(-500));
    EXPECT_EQ(book.sheet(1).value(at("F15")).currency(), Currency::fromPesos(-200));
    EXPECT_EQ(r.Balance, Currency::fromPesos(-110));
}

TEST_F(LedgerSheetTest, MonthAloneHasNoOpeningRowAndStartsFromZero) {
    auto book = xlsx::Workbook::create();
    xlsx::Worksheet& sheet = book.sheet(1);
    const LedgerSheetResult r =
        write(sheet, state(EconUnitChoice::Proper), "10102010", true, false, QDate(2026, 3, 1));
    // Row 14 stays reserved when there is no opening; the first line is still in row 15.
    EXPECT_TRUE(sheet.value(at("A14")).isEmpty());
    EXPECT_TRUE(sheet.value(at("F14")).isEmpty());
    EXPECT_EQ(RowText(sheet, 15, 1, 10), QStringLiteral("46086|Odd type|V07|5||5||||"));
    // V07, both lines of V08 and V13: 5 + 40 - 40 + 25 = 30, with nothing carried over from
    // January.
    EXPECT_EQ(r.Lines, 4);
    EXPECT_EQ(r.Balance, Currency::fromPesos(30));
}

// Pins the SQL text together with the values bound to it. Where a case expects {} for the fund or
// the unit, the condition has no such parameter.
TEST_F(LedgerSheetTest, UnitConditionOfEachFundAndChoice) {
    struct Case {
        QString fund;
        EconUnitChoice choice;
        QString enterprise;
        QString sql;
        QString fundValue;
        QString unitValue;
    };
    const QString fundIs = QStringLiteral(" AND H.FUNDCODE = :FUND");
    // An open range over text: "300AB" lies inside, as A sorts after 0 and "300" before "301". The
    // code "30000" itself is left out, so its summary row is not read as one more trust fund.
    const QString trust = QStringLiteral(" AND H.FUNDCODE > '30000' AND H.FUNDCODE < '301'");
    // Enterprise "02" reads every unit above "01", which is why V06 of unit 03 counts under it,
    // while "03" reads its own unit alone. Consolidated has no unit condition.
    const Case cases[] = {
        {"100", EconUnitChoice::Proper, {}, fundIs + " AND H.ECONUNIT = :ECONUNIT", "100", "01"},
        {"100", EconUnitChoice::Enterprise, "03", fundIs + " AND H.ECONUNIT = :ECONUNIT", "100", "03"},
        {"100", EconUnitChoice::Enterprise, "02", fundIs + " AND H.ECONUNIT > :ECONUNIT", "100", "01"},
        {"100", EconUnitChoice::Consolidated, {}, fundIs, "100", {}},
        {"200", EconUnitChoice::None, {}, fundIs + " AND H.ECONUNIT = :ECONUNIT", "200", "00"},
        {"30000", EconUnitChoice::None, {}, trust + " AND H.ECONUNIT = :ECONUNIT", {}, "00"},
        {"300AB", EconUnitChoice::None, {}, fundIs, "300AB", {}},
        {"400", EconUnitChoice::None, {}, fundIs, "400", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.fund + QLatin1Char(' ') + c.enterprise).toStdString());
        LedgerState s = state(c.choice, c.enterprise, c.fund);
        s.LedgerEconUnit = s.econUnitOfChoice();
        // The column names come from the caller and are repeated in the condition, so they have to
        // match the alias of the query it is added to.
        const LedgerSheetScope scope = LedgerSheetCondition(s, "H.FUNDCODE", "H.ECONUNIT");
        EXPECT_EQ(scope.sql, c.sql);
        EXPECT_EQ(scope.fund, c.fundValue);
        EXPECT_EQ(scope.unit.value, c.unitValue);
    }
}

// The choice None with fund "30000" reads unit "00", so the openings and vouchers added here are
// kept under that unit.
TEST_F(LedgerSheetTest, AllTrustFundsReadEveryTrustFundAndNothingElse) {
    const auto opening = [&](const QString& fund, const QString& debit) {
        exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                            " BEGINCREDIT) VALUES (?, '2026-01-01', '10102010', '00', ?, 0)"),
             {fund, debit});
    };
    opening("300AB", "100");
    opening("300CD", "20");
    opening("30000", "120"); // the sums of all trust funds, kept by the trial balance
    opening("400", "7000");
    addVoucher("T1", "2026-02-01", "OTH", "00", "Trust one", "300AB");
    addLine("T1", 1, "10102010", "11", "");
    addVoucher("T2", "2026-02-02", "OTH", "00", "Trust two", "300CD");
    addLine("T2", 1, "10102010", "", "3");
    addVoucher("T3", "2026-02-03", "OTH", "00", "Health", "400");
    addLine("T3", 1, "10102010", "500", "");

    auto book = xlsx::Workbook::create();
    xlsx::Worksheet& sheet = book.sheet(1);
    const LedgerSheetResult r = write(sheet, state(EconUnitChoice::None, {}, "30000"), "10102010", true);
    // The row of "30000" holds 120, and so do the two funds together, 100 + 20. A result of 240
    // would mean both were counted.
    EXPECT_EQ(r.OpeningDebit, Currency::fromPesos(120));
    EXPECT_EQ(r.Lines, 2);
    EXPECT_EQ(sheet.text(at("C15")), QStringLiteral("T1"));
    EXPECT_EQ(sheet.text(at("C16")), QStringLiteral("T2"));
    // 120 + 11 - 3 = 128; neither the opening nor the voucher of fund "400" is in it.
    EXPECT_EQ(r.Balance, Currency::fromPesos(128));
}

// The enterprise's name is put in capitals, and without a name the dash goes too. A fund with no
// title of its own gives an empty string, not a default.
TEST_F(LedgerSheetTest, TitleOfEachFundAndUnit) {
    const struct {
        QString fund;
        EconUnitChoice choice;
        QString enterpriseName;
        QString title;
    } cases[] = {
        {"100", EconUnitChoice::Consolidated, {}, "GENERAL FUND - CONSOLIDATED"},
        {"100", EconUnitChoice::Proper, {}, "GENERAL FUND - PROPER"},
        {"100", EconUnitChoice::Enterprise, "Public Market", "GENERAL FUND - PUBLIC MARKET"},
        {"100", EconUnitChoice::Enterprise, {}, "GENERAL FUND"},
        {"200", EconUnitChoice::None, {}, "SPECIAL EDUCATION FUND"},
        {"300AB", EconUnitChoice::None, {}, "TRUST FUND"},
        {"400", EconUnitChoice::None, {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LedgerSheetTitle(state(c.choice, {}, c.fund), c.enterpriseName), c.title)
            << c.fund.toStdString();
}


// A workbook of many sheets reads the period's lines of every account once; each of its sheets shows what
// the sheet reading its own lines shows, for every unit choice and account, centers and parties included.
TEST_F(LedgerSheetTest, LinesReadOnceForThePeriodShowWhatEachSheetReadsItself) {
    // A line with several center rows (the first in order counts, a missing ObR number sorts first), and a
    // center row of no line.
    exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, OBRNUM)"
                        " VALUES ('V01', 1, '10102010', 'CC-050', 'OBR-9')"));
    exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, OBRNUM)"
                        " VALUES ('V01', 1, '10102010', 'CC-050', NULL)"));
    // A NULL line number equals no line, so V02 must stay without a center.
    exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, OBRNUM)"
                        " VALUES ('V02', NULL, '10102010', 'CC-300', 'OBR-3')"));
    for (const auto& [choice, enterprise] :
         {std::pair{EconUnitChoice::Proper, QString()}, std::pair{EconUnitChoice::Consolidated, QString()},
          std::pair{EconUnitChoice::Enterprise, QStringLiteral("02")}}) {
        LedgerState s = state(choice, enterprise);
        s.LedgerEconUnit = s.econUnitOfChoice();
        const QDate start(2026, 1, 1), end = s.monthEnd(s.Month);
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        // Holds the statements and the loaded lines that the sheets share. It works in the
        // transaction opened above, so all the readings compared here see the same data.
        LedgerSheetStatements once(database(), w.tr());
        LoadLedgerSheetLines(database(), w.tr(), s, start, end, once);
        // Checked before any comparison, so that the shared sheets are known to have the preloaded
        // lines to draw on.
        ASSERT_TRUE(once.linesLoaded);
        // The last code is in no chart or voucher, so it tests an account for which the preloaded
        // lines hold nothing.
        for (const QString& acct : {QStringLiteral("10102010"), QStringLiteral("20101010"),
                                    QStringLiteral("99999999")}) {
            auto book = xlsx::Workbook::create();
            // Every account is written as debit-normal, the payable too. That only turns the sign
            // of its balance, and does so on both sheets.
            const LedgerSheetResult own =
                WriteLedgerSheet(database(), w.tr(), book.sheet(1), s, {acct, true, start, end, true});
            const LedgerSheetResult shared = WriteLedgerSheet(database(), w.tr(), book.addSheet(), s,
                                                              {acct, true, start, end, true}, &once);
            ASSERT_EQ(own.LastRow, shared.LastRow) << acct.toStdString();
            EXPECT_EQ(own.Balance, shared.Balance);
            // Runs one row past the end, so a stray row below the last line would show.
            for (int row = 14; row <= own.LastRow + 1; ++row)
                EXPECT_EQ(RowText(book.sheet(2), row, 1, 10), RowText(book.sheet(1), row, 1, 10))
                    << acct.toStdString() << " row " << row;
        }
        // Both statements are cleared while their transaction is still open, ahead of the commit.
        once.opening->clearSql();
        once.lines->clearSql();
        w.commit();
    }
}

} // namespace
} // namespace vantor::test
