/*
 * Seeds a database with checks on both sides of the rules for being pending, under a clock fixed
 * at 2024-03-15. SetUp connects first, then writes the bank account, its BANKS entry and the
 * accountant's settings, and adds the checks through check. Tests derive from the fixture and work
 * on these rows.
 */
#pragma once
// The advice's books, today 2024-03-15: General Fund, unit 01, bank subsidiary 001 "LBP" (also in BANKS as
// "10001001"), checks 2001 (1,000.00, 2024-03-01), 2002 (234.50, 2023-05-21: 299 days back) and 2003 (99.00,
// 2024-03-10, advice number empty). Not pending: 2004 (2023-05-20, 300 days back), 2005 (taken by advice
// "X"), a check without a number, 2007 of a voucher waiting for approval. 2008 is of unit 03 on that unit's
// own subsidiary 001.
#include "core/Clock.h"
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class AdviceFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT)"
                            " VALUES ('10102010', '001', 'LBP Main Branch', '01')"));
        // The code joins fund 100, unit 01 and subsidiary 001 of the account above.
        exec(QStringLiteral("INSERT INTO BANKS (CODE, NAME, ADDRESS, ACCTNUM)"
                            " VALUES ('10001001', 'LAND BANK', 'Argao, Cebu', '0012-3456-78')"));
        exec(
            QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCOUNTANT', 'MARIA CRUZ')"));
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE)"
                            " VALUES ('ACCOUNTANTPOSITION', 'Municipal Accountant')"));
        check("V-2001", "2024-03-01", "01", "2001", "ACME SUPPLY", "1000", nullptr);
        // The count of 299 days runs over 29 February 2024; V-2004, one day earlier, is at 300 and
        // drops out.
        check("V-2002", "2023-05-21", "01", "2002", "J CRUZ", "234.50", nullptr);
        check("V-2003", "2024-03-10", "01", "2003", "PETRON", "99", "");
        check("V-2004", "2023-05-20", "01", "2004", "OLD", "10", nullptr);
        check("V-2005", "2024-03-02", "01", "2005", "TAKEN", "20", "X");
        check("V-2006", "2024-03-03", "01", "", "NO NUMBER", "30", nullptr);
        check("V-2008", "2024-03-04", "03", "2008", "MARKET SUPPLY", "40", nullptr);
        // Written by hand because check would put the voucher in JEVH. This one sits in TMPJEVH
        // and has no JEVSUBS row.
        exec(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT)"
                            " VALUES ('V-2007', '2024-03-05', 'CKD', '100', '01')"));
        exec(QStringLiteral(
            "INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, CHECKDATE, PAYEE) VALUES ('V-2007', '2007',"
            " '2024-03-05', 'PENDING')"));
    }

    // Writes one voucher with one check, using the same date for both, and credits the amount to
    // subsidiary 001 whatever the unit. A null adviceNum ends as SQL NULL, an empty one as an
    // empty string.
    void check(const char* jev, const char* date, const char* unit, const char* number, const char* payee,
               const char* amount, const char* adviceNum) {
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT)"
                            " VALUES (?, ?, 'CKD', ?, '100', ?)"),
             {jev, date, QStringLiteral("Payment to ") + payee, unit});
        exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, CHECKDATE, PAYEE, ECONUNIT, ADVICENUM)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {jev, number, date, payee, unit, adviceNum ? QString::fromLatin1(adviceNum) : QString()});
        // Sets NULL outright, so it does not matter how the insert binds a null QString.
        if (!adviceNum)
            exec(QStringLiteral("UPDATE JEVDATACKD SET ADVICENUM = NULL WHERE JEVNUM = ?"), {jev});
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES (?, 2, '10102010', '001', 0, ?)"),
             {jev, amount});
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so the seeding
    // falls under the fixed time too.
    ScopedClock clock{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
};

} // namespace vantor::test
