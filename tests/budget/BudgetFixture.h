/*
 * Fills a fresh program database with plain SQL, so that the budget tests work on known figures.
 * SetUp stores the units, the center, the accounts and the appropriations; tests that need
 * spending call chargedVouchers afterwards. That goes through charge, which writes a voucher
 * header and one center line, and chargeLine, which adds a line to a header already there.
 * Appropriations are stored under a key such as 10001, while vouchers carry fund 100 and unit 01
 * apart, so the code under test has to bring the two together.
 */
#pragma once
// A small budget book: units 00, 01 "PROPER", 03 "MARKET"; center 1011 of group "1000"; accounts 50201010
// and 50203010 (MOOE) and 50101010 (PS), all postable; 2024 appropriations of the proper's center 1011:
// 50201010 1,500.00 and 50203010 800.00.
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class BudgetFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        // Only the first item spells out std::pair; the others take their type from it, so it
        // can't be shortened like them.
        for (const auto& [code, name] : {std::pair{"00", "CONSOLIDATED"}, {"01", "PROPER"}, {"03", "MARKET"}})
            exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)", {code, name});
        exec("INSERT INTO COSTCENTER (CENTERCODE, NAME, BUDGETGROUP) VALUES ('1011', 'OFFICE OF THE MAYOR', "
             "'1000')");
        for (const auto& [code, name, cls] : {std::tuple{"50201010", "Traveling Expenses - Local", "MOOE"},
                                              {"50203010", "Office Supplies Expenses", "MOOE"},
                                              {"50101010", "Salaries and Wages - Regular", "PS"}})
            exec("INSERT INTO CHART (ACCTCODE, ACCTNAME, CLASS, LVL) VALUES (?, ?, ?, 8)", {code, name, cls});
        appropriation("10001", 2024, "1011", "50201010", "1500");
        appropriation("10001", 2024, "1011", "50203010", "800");
    }
    // The charged vouchers of center 1011 in 2024: A (CKD, "ACME") 50201010 Dr 200.00; B (OTH) 50203010 Dr
    // 100.00 on lines 2 and 3; C 50101010 Dr 50.00; decoys of fund 200 (Dr 999.00) and unit 03 (Dr 77.00).
    void chargedVouchers() {
        charge("100-2024-02-0001", "2024-02-01", "CKD", "100", "01", 1, "50201010", "200");
        // The payee is what the ledger shows as this voucher's particulars, in place of the
        // header's "Charge ..." text.
        exec("INSERT INTO JEVDATACKD (JEVNUM, PAYEE, CHECKNUM) VALUES ('100-2024-02-0001', 'ACME', '5001')");
        charge("100-2024-03-0001", "2024-03-01", "OTH", "100", "01", 2, "50203010", "100");
        chargeLine("100-2024-03-0001", 3, "50203010", "100");
        charge("100-2024-04-0001", "2024-04-01", "OTH", "100", "01", 1, "50101010", "50");
        // Both decoys hit the same account and center as voucher A, so only the fund and unit can
        // keep them out. Taken in by mistake, they would turn 200.00 into 1,276.00.
        charge("200-2024-03-0001", "2024-03-05", "OTH", "200", "00", 1, "50201010", "999");
        charge("100-2024-03-0009", "2024-03-09", "OTH", "100", "03", 1, "50201010", "77");
    }
    // Call this once per voucher and use chargeLine for further lines, because a second call with
    // the same number would insert the header again.
    void charge(const QString& number, const QString& date, const QString& type, const QString& fund,
                const QString& unit, int line, const QString& acct, const QString& debit) {
        exec("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT) VALUES (?, ?, ?, "
             "?, ?, ?)",
             {number, date, type, QStringLiteral("Charge ") + number, fund, unit});
        chargeLine(number, line, acct, debit);
    }
    void chargeLine(const QString& number, int line, const QString& acct, const QString& debit) {
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT)"
                            " VALUES (?, %1, ?, '1011', ?, 0)")
                 .arg(line),
             {number, acct, debit});
    }
    // ORIGINAL and FINAL get the same amount, so a test that must tell the two apart has to store
    // its own row.
    void appropriation(const QString& key, int year, const QString& center, const QString& code,
                       const QString& amount) {
        exec(QStringLiteral("INSERT INTO ANNUALBUDGET (FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL, FINAL)"
                            " VALUES (?, %1, ?, ?, ?, ?)")
                 .arg(year),
             {key, center, code, amount, amount});
    }
};

} // namespace vantor::test
