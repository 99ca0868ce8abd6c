#pragma once
// One bank account's book for the reconciliation tests: fund 100, units 00, 01 "PROPER" and 03 "Market"
// (its name not in capitals); bank accounts 10102010/001 and /002 of the proper, /005 of the market; an
// opening of 10,000.00 on 001 at 1 January 2024. Vouchers of the proper on 001:
//   01-20 COL Dr 2,000.00; 02-10 CKD 1001 Cr 500.00; 03-05 CKD 1002 Cr 1,200.00; 03-12 COL Dr 3,000.00;
//   03-20 CKD 1003 Cr 750.00.
// Decoys: a pending voucher (TMPJEVH) of 03-25 Dr 999.00 on 001; a market voucher of 03-15 Dr 444.00 on 001.
// Each voucher has its line on 10102010 too. Check 1001 is outstanding at the end of February. So March opens
// at 11,500.00 and ends at 12,550.00.
#include "platform/db/Currency.h"
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class BankFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        unit("00", "CONSOLIDATED");
        unit("01", "PROPER");
        unit("03", "Market");
        bankAccount("001", "LBP CURRENT 001", "01");
        bankAccount("002", "LBP SAVINGS 002", "01");
        bankAccount("005", "DBP MARKET 005", "03");
        exec("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
             " BEGINCREDIT) VALUES ('100', '2024-01-01', '10102010', '001', '01', 10000, 0)");
        voucher("100-2024-01-0001", "2024-01-20", "COL", "2000", "");
        voucher("100-2024-02-0001", "2024-02-10", "CKD", "", "500");
        check("100-2024-02-0001", "1001", "ALPHA", "2024-02-10");
        voucher("100-2024-03-0001", "2024-03-05", "CKD", "", "1200");
        check("100-2024-03-0001", "1002", "BETA", "2024-03-05");
        voucher("100-2024-03-0002", "2024-03-12", "COL", "3000", "");
        voucher("100-2024-03-0003", "2024-03-20", "CKD", "", "750");
        check("100-2024-03-0003", "1003", "GAMMA", "2024-03-20");
        exec("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT)"
             " VALUES ('100-2024-03-0004', '2024-03-25', 'COL', '100', '01')");
        posting("100-2024-03-0004", 1, "001", "999", "");
        voucher("100-2024-03-0005", "2024-03-15", "COL", "444", "", "03");
        outstanding("1001", "2024-02-10", "ALPHA", "500", 2024, 2);
    }

    void unit(const QString& code, const QString& name) {
        exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)", {code, name});
    }
    void bankAccount(const QString& code, const QString& name, const QString& unit) {
        exec("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES ('10102010', ?, ?, "
             "?)",
             {code, name, unit});
    }
    // A voucher with one posting on bank account `sub` (001 unless said), an empty amount NULL.
    void voucher(const QString& number, const QString& date, const QString& type, const QString& debit,
                 const QString& credit, const QString& unit = QStringLiteral("01"),
                 const QString& sub = QStringLiteral("001"), const QString& fund = QStringLiteral("100")) {
        exec("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT)"
             " VALUES (?, ?, ?, 'Test voucher', ?, ?)",
             {number, date, type, fund, unit});
        posting(number, 1, sub, debit, credit);
        exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, 1, "
                            "'10102010', %1, %2)")
                 .arg(debit.isEmpty() ? QStringLiteral("NULL") : debit,
                      credit.isEmpty() ? QStringLiteral("NULL") : credit),
             {number});
    }
    void posting(const QString& number, int line, const QString& sub, const QString& debit,
                 const QString& credit) {
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES (?, %1, '10102010', ?, %2, %3)")
                 .arg(line)
                 .arg(debit.isEmpty() ? QStringLiteral("NULL") : debit,
                      credit.isEmpty() ? QStringLiteral("NULL") : credit),
             {number, sub});
    }
    void check(const QString& number, const QString& checkNum, const QString& payee, const QString& date) {
        exec(
            "INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, PAYEE, CHECKDATE, ECONUNIT) VALUES (?, ?, ?, ?, '01')",
            {number, checkNum, payee, date});
    }
    void outstanding(const QString& checkNum, const QString& date, const QString& payee,
                     const QString& amount, int year, int month) {
        exec(QStringLiteral(
                 "INSERT INTO OUTSTANDINGCHECKS (FUNDCODE, ECONUNIT, SUBACCTCODE, YYYY, MM, CHECKNUM,"
                 " CHECKDATE, PAYEE, AMOUNT) VALUES ('100', '01', '001', %1, %2, ?, ?, ?, ?)")
                 .arg(year)
                 .arg(month),
             {checkNum, date, payee, amount});
    }

    // The March statement of the tests: beginning 12,000.00, ending 13,262.50.
    static QString marchPaste() {
        return QStringLiteral("03/06/2024\tCHK\t1001\t500\t\r\n"
                              "03/08/2024\tCHK\t1002\t1200\t\r\n"
                              "03/13/2024\tDEP\t\t\t3000\r\n"
                              "03/28/2024\tSC\t\t50\t\r\n"
                              "03/31/2024\tINT\t\t\t12.50\r\n");
    }
};

} // namespace vantor::test
