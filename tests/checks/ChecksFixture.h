#pragma once
// The checks' books, March 2024, General Fund unit 01, bank subsidiary 001 "LBP":
// checks 1001 (500.00), 1002 (1,200.00), 1005 (300.00) and "1006-09" (400.00) on check-disbursement vouchers
// that credit cash in bank; a check-disbursement voucher that credits no cash in bank; an April check; and a
// Special Education Fund check to the same payee as 1001.
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class ChecksFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        check("R-01", "2024-03-02", "100", "1001", "ACME SUPPLY", "Office supplies", "500");
        check("R-02", "2024-03-05", "100", "1002", "J CRUZ", "Travel, March", "1200");
        check("R-03", "2024-03-20", "100", "1005", "PETRON", "Fuel", "300");
        check("R-04", "2024-03-31 17:00:00", "100", "1006-09", "MERALCO", "Light 100%", "400");
        check("R-05", "2024-03-06", "100", "1003", "NO CASH", "Adjustment", "");
        check("R-06", "2024-04-01", "100", "1010", "ACME SUPPLY", "April supplies", "50");
        check("R-07", "2024-03-02", "200", "3001", "ACME SUPPLY", "School supplies", "900");
    }

    // A check-disbursement voucher: its check data and, with an amount, a cash-in-bank credit on line 2 (a
    // debit line first, which never counts).
    void check(const char* jev, const char* date, const char* fund, const char* number, const char* payee,
               const char* particulars, const char* amount) {
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT)"
                            " VALUES (?, ?, 'CKD', ?, ?, '01')"),
             {jev, date, particulars, fund});
        exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, CHECKDATE, PAYEE, DVNUM, ECONUNIT)"
                            " VALUES (?, ?, ?, ?, ?, '01')"),
             {jev, number, QString::fromLatin1(date).left(10), payee, QStringLiteral("DV-") + number});
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES (?, 1, '20101010', '001', 100, 0)"),
             {jev});
        if (*amount)
            exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                                " VALUES (?, 2, '10102010', '001', 0, ?)"),
                 {jev, amount});
    }
};

} // namespace vantor::test
