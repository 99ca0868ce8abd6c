/*
 * Gives tests a database filled with a few vouchers whose totals can be worked out by hand. SetUp
 * connects, enters the units, offices and accounts, and then writes each voucher as a header, its
 * ledger lines and, for most, its office charges. Three small helpers do those inserts, and the
 * voucher numbers are constants that tests can use to name a voucher again. Ledger lines and
 * office charges are stored separately and nothing here derives one from the other, so a change to
 * an amount has to be made in both.
 */
#pragma once
// A small book of responsibility-center charges, 2024: three offices, the units "01" PROPER, "02" and "10"
// MARKET, and these vouchers:
//   A  100-2024-03-0001  03/05 CKD unit 01: Dr 50201010 300.00, Dr 50203010 200.00 (office 1011), Cr cash
//      500.00 (no office); check data payee "JUAN DELA CRUZ", DV "DV-0012"; JEVCC 1011 300.00 and 200.00.
//   B  100-2024-03-0002  03/06 CKD unit 01 without check data: two lines on 50201010, 100.00 and 50.00
//      (1011), Cr cash 150.00; JEVCC 1011 50201010 150.00.
//   C  100-2024-02-0001  02/10 COL unit 01: Cr 40201010 80.00 (1011), Dr cash 80.00.
//   S  200-2024-03-0001  03/12 OTH fund 200: Dr 50201010 100.00 (1021); JEVCC 1021 100.00.
//   M  100-2024-03-0003  03/15 OTH unit 10: Dr 50203010 40.00 (1031); JEVCC 1031 40.00.
//   Y  100-2023-12-0001  12/20/2023 CKD unit 01: Dr 50201010 999.00 (1011); JEVCC 1011 999.00 (last year).
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class CenterBook : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        // Leaves exactly the three units below, whatever the base fixture put in the table.
        exec(QStringLiteral("DELETE FROM ECONUNITS"));
        const char* units[][2] = {{"01", "PROPER"}, {"02", "ENTERPRISE"}, {"10", "MARKET"}};
        for (const auto& u : units)
            exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)"), {u[0], u[1]});
        const char* centers[][2] = {
            {"1011", "MAYOR'S OFFICE"}, {"1021", "ACCOUNTING"}, {"1031", "ENGINEERING"}};
        for (const auto& c : centers)
            exec(QStringLiteral("INSERT INTO COSTCENTER (CENTERCODE, NAME) VALUES (?, ?)"), {c[0], c[1]});
        // The insert below enters all of these as debit-normal at level 8, the fee income
        // included, so a test cannot rely on 40201010 having a credit normal balance.
        const char* chart[][2] = {{"50201010", "Traveling Expenses - Local"},
                                  {"50203010", "Office Supplies Expenses"},
                                  {"40201010", "Permit Fees"},
                                  {"10102010", "Cash in Bank - Local Currency"}};
        for (const auto& a : chart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, 'D', 8)"),
                 {a[0], a[1]});

        // The only voucher whose ledger lines and office charges match one to one. The cash line
        // has no office, so a listing by office finds 500 of debits and no credit.
        voucher(kA, "2024-03-05", "CKD", "100", "01");
        line(kA, 1, "1011", "50201010", "300", "0");
        line(kA, 2, "1011", "50203010", "200", "0");
        line(kA, 3, "", "10102010", "0", "500");
        center(kA, 1, "1011", "50201010", "300");
        center(kA, 2, "1011", "50203010", "200");
        // No other voucher gets check data, so a query that joins this table without an outer join
        // loses the rest.
        exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, PAYEE, DVNUM, MODE) VALUES (?, 'JUAN DELA CRUZ',"
                            " 'DV-0012', 'MOOE')"),
             {kA});

        // Two ledger lines on one account and office stand against a single charge of 100 + 50 =
        // 150. Reading lines gives two rows and reading charges gives one, with the same total.
        voucher(kB, "2024-03-06", "CKD", "100", "01");
        line(kB, 1, "1011", "50201010", "100", "0");
        line(kB, 2, "1011", "50201010", "50", "0");
        line(kB, 3, "", "10102010", "0", "150");
        center(kB, 1, "1011", "50201010", "150");

        // The office is on the credit side here and there is no charge row, so this voucher is
        // found through the ledger lines only.
        voucher(kC, "2024-02-10", "COL", "100", "01");
        line(kC, 1, "1011", "40201010", "0", "80");
        line(kC, 2, "", "10102010", "80", "0");

        // Same month and account as the first voucher but another fund, which shows whether a
        // query filters by fund. Its unit "00" is not among the units entered above.
        voucher(kS, "2024-03-12", "OTH", "200", "00");
        line(kS, 1, "1021", "50201010", "100", "0");
        center(kS, 1, "1021", "50201010", "100");

        voucher(kM, "2024-03-15", "OTH", "100", "10");
        line(kM, 1, "1031", "50203010", "40", "0");
        center(kM, 1, "1031", "50203010", "40");

        // Same office and account as vouchers of March 2024, so a missing year filter shows at
        // once: 300 + 150 = 450 would become 1,449.
        voucher(kY, "2023-12-20", "CKD", "100", "01");
        line(kY, 1, "1011", "50201010", "999", "0");
        center(kY, 1, "1011", "50201010", "999");
    }

    // The particulars are built from the number, so a test can predict them, as in "Particulars of
    // 100-2024-03-0001". The date goes in as year-month-day text and is converted by the server.
    void voucher(const QString& num, const char* date, const char* type, const char* fund, const char* unit) {
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {num, QString::fromLatin1(date), QString::fromLatin1(type),
              QStringLiteral("Particulars of ") + num, QString::fromLatin1(fund), QString::fromLatin1(unit)});
    }
    // An empty center is stored as NULL, so a line without an office does not look like one with a
    // blank code. Amounts are passed as text and never go through floating point.
    void line(const QString& num, int n, const char* center, const char* acct, const char* debit,
              const char* credit) {
        exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, RESPCENTER, ACCTCODE, DEBIT, CREDIT)"
                            " VALUES (?, ?, NULLIF(?, ''), ?, ?, ?)"),
             {num, QString::number(n), QString::fromLatin1(center), QString::fromLatin1(acct),
              QString::fromLatin1(debit), QString::fromLatin1(credit)});
    }
    // The office comes before the account in the arguments, but after it in the insert. Charges
    // are debits only; the credit is fixed at zero.
    void center(const QString& num, int n, const char* code, const char* acct, const char* debit) {
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT)"
                            " VALUES (?, ?, ?, ?, ?, 0)"),
             {num, QString::number(n), QString::fromLatin1(acct), QString::fromLatin1(code),
              QString::fromLatin1(debit)});
    }

    // Initialized with the object, so the numbers are ready when SetUp uses them. The parts are
    // fund, year, month and a serial.
    const QString kA = QStringLiteral("100-2024-03-0001");
    const QString kB = QStringLiteral("100-2024-03-0002");
    const QString kC = QStringLiteral("100-2024-02-0001");
    const QString kS = QStringLiteral("200-2024-03-0001");
    const QString kM = QStringLiteral("100-2024-03-0003");
    const QString kY = QStringLiteral("100-2023-12-0001");
    const QString kProper = QStringLiteral("GENERAL FUND PROPER");
};

} // namespace vantor::test
