/*
 * Fills the test database with the level-2 accounts of one subsidiary, their openings and
 * postings, and supplies the selection and window fields that go with them. The base fixture's
 * SetUp has to run first, because account X1 and voucher V06 are used here without being inserted
 * here. Beside the rows that count stand rows that differ in just one respect, such as year, unit,
 * approval or date, each with an amount that would show in the result. The tests' expected
 * balances are worked out from these numbers, so changing one here changes them there.
 */
#include "tests/ledgers/window/Level2Fixture.h"

#include "ledgers/window/Subs2.h"

#include <QLabel>

namespace vantor::test {

// Account and subsidiary are fixed. The amounts are SQL text placed in the statement, and an empty
// one becomes NULL, so {} and "0" store different things; number and code are bound as parameters.
void Level2Fixture::addLevel2(const QString& number, int line, const QString& code, const QString& debit,
                              const QString& credit) {
    exec(QStringLiteral(
             "INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT, CREDIT)"
             " VALUES (?, %1, '10102010', 'B03', ?, %2, %3)")
             .arg(line)
             .arg(debit.isEmpty() ? QStringLiteral("NULL") : debit,
                  credit.isEmpty() ? QStringLiteral("NULL") : credit),
         {number, code});
}

Level2Selection Level2Fixture::selection() {
    Level2Selection s;
    s.FundCode = QStringLiteral("100");
    s.AcctCode = QStringLiteral("10102010");
    s.AcctName = QStringLiteral("Cash in Bank");
    s.SubCode = QStringLiteral("B03");
    s.SubName = QStringLiteral("Market bank");
    s.EconUnit = QStringLiteral("03");
    // The list nets to the side named here. The ledger of a single account relies on the chart's
    // side instead, and is refused when that is not set.
    s.NormalBalance = QStringLiteral("D");
    // Also the STARTDATE of the opening rows that are meant to be read.
    s.StartDate = QDate(2026, 1, 1);
    s.EndDate = QDate(2026, 3, 31);
    return s;
}

void Level2Fixture::SetUp() {
    LedgerFixture::SetUp();
    exec(QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                        " VALUES ('100', '10102010', 'B03', 'X2', 'Rentals', '03')"));
    // The same subsidiary but unit 01, so it appears only when that unit is selected.
    exec(QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                        " VALUES ('100', '10102010', 'B03', 'X3', 'Other unit', '01')"));
    // One side is NULL here and the other side in X2's row, so a missing amount has to count as
    // zero on either side.
    exec(QStringLiteral(
        "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT,"
        " BEGINDEBIT, BEGINCREDIT) VALUES ('100', '2026-01-01', '10102010', 'B03', 'X1', '03', 100,"
        " NULL)"));
    exec(QStringLiteral(
        "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT,"
        " BEGINDEBIT, BEGINCREDIT) VALUES ('100', '2026-01-01', '10102010', 'B03', 'X2', '03', NULL,"
        " 30)"));
    // Another year's opening and another unit's are not read.
    exec(QStringLiteral(
        "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT,"
        " BEGINDEBIT, BEGINCREDIT) VALUES ('100', '2025-01-01', '10102010', 'B03', 'X1', '03', 7000,"
        " 0)"));
    exec(QStringLiteral(
        "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT,"
        " BEGINDEBIT, BEGINCREDIT) VALUES ('100', '2026-01-01', '10102010', 'B03', 'X1', '01', 8000,"
        " 0)"));
    addLevel2(QStringLiteral("V06"), 1, QStringLiteral("X1"), QStringLiteral("70"), QStringLiteral("0"));
    // Dated in the afternoon of the period's last day: a comparison with 31 March at midnight
    // would lose it. With it X1 ends at 100 + 70 - 20 = 150.
    addVoucher(QStringLiteral("V21"), QStringLiteral("2026-03-31 15:00:00"), QStringLiteral("OTH"),
               QStringLiteral("03"), QStringLiteral("Last day"));
    addLevel2(QStringLiteral("V21"), 1, QStringLiteral("X1"), QStringLiteral("0"), QStringLiteral("20"));
    addVoucher(QStringLiteral("V20"), QStringLiteral("2026-02-10"), QStringLiteral("OTH"),
               QStringLiteral("03"), QStringLiteral("Refund"));
    // X2 goes from -30 to -80 here, and V22's debit of 5 brings it to -75.
    addLevel2(QStringLiteral("V20"), 1, QStringLiteral("X2"), {}, QStringLiteral("50"));
    addVoucher(QStringLiteral("V22"), QStringLiteral("2026-02-12"), QStringLiteral("OTH"),
               QStringLiteral("03"), QStringLiteral("Rent"));
    addLevel2(QStringLiteral("V22"), 1, QStringLiteral("X2"), QStringLiteral("5"), {});
    // A voucher waiting for approval, and lines outside the period.
    exec(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT)"
                        " VALUES ('P01', '2026-03-03', 'OTH', 'Pending', '100', '03')"));
    // The line is in the same table as the approved ones; only its header is elsewhere, in
    // TMPJEVH. Lines summed without their header would take in the 999.
    addLevel2(QStringLiteral("P01"), 1, QStringLiteral("X1"), QStringLiteral("999"), QStringLiteral("0"));
    addVoucher(QStringLiteral("V23"), QStringLiteral("2026-04-01"), QStringLiteral("OTH"),
               QStringLiteral("03"), QStringLiteral("April"));
    addLevel2(QStringLiteral("V23"), 1, QStringLiteral("X1"), QStringLiteral("1"), QStringLiteral("0"));
    addVoucher(QStringLiteral("V24"), QStringLiteral("2025-12-31 18:00:00"), QStringLiteral("OTH"),
               QStringLiteral("03"), QStringLiteral("Last year"));
    // Evening of the day before the period, as V23 is the day after it. Either one counted by
    // mistake would move X1 from 150 to 151.
    addLevel2(QStringLiteral("V24"), 1, QStringLiteral("X1"), QStringLiteral("1"), QStringLiteral("0"));
}

// To be called before the window is shown. The unit goes into both the field and the label.
void Level2Fixture::fillWindow(ledgers::TfrmSubs2& w) {
    const Level2Selection s = selection();
    w.FUNDCODE = s.FundCode;
    w.NormalBalance = s.NormalBalance;
    w.EconUnit = s.EconUnit;
    w.StartDate = s.StartDate;
    w.EndDate = s.EndDate;
    w.lblCode->setText(s.AcctCode);
    w.lblName->setText(s.AcctName);
    w.lblSubCode->setText(s.SubCode);
    w.lblSubName->setText(s.SubName);
    w.lblEconUnitCode->setText(s.EconUnit);
}

} // namespace vantor::test
