/*
 * Builds the small set of accounting records that the trust tests share, so their expected rows,
 * totals and balances all rest on the same figures. SetUp lets ProgramFixture prepare its part,
 * connects, creates the project table and then fills the records through the project, voucher and
 * line helpers. Derived fixtures call this SetUp before adding vouchers of their own, since the
 * connection and that table come from it. Changing an amount, date or tag here moves the sums
 * expected by the export, statement and window tests alike.
 */
#pragma once
// One trust-fund project's year: fund 30001, project 003 under 20201070 (tag "70003") opening with a credit of
// 5,000.00 at 1 January 2024. Vouchers of the project:
//   01-15 COL 30001-2024-01-0001: Dr cash 2,000.00, Cr 20201070 2,000.00                 receipt 2,000.00
//   02-10 CKD 30001-2024-02-0001, check 7001: Dr 1,500.00 and Dr 150.00, Cr cash 1,650.00 two disbursements
//   03-05 OTH 30001-2024-03-0001 side D: Dr 300.00, Cr 300.00                             disbursement 300.00
//   03-06 OTH 30001-2024-03-0002 without side: Dr 999.00, Cr 999.00                       left out
// Decoys: project 004's voucher (tag 70004), the same tag in fund 100, an April receipt of 700.00.
// So March: Beginning 5,000.00, receipts 2,000.00, disbursements 1,950.00, balance 5,050.00.
#include "tests/platform/ui/Printers.h"
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class TrustFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        // The fund number is part of the table name. The key is the pair of account and
        // subaccount, so the same project code may occur under different accounts.
        exec("CREATE TABLE CHARTSUB30001 (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL,"
             " ACCTNAME CHAR(100), CONTROL CHAR(1), PRIMARY KEY (ACCTCODE, SUBACCTCODE))");
        // Projects 003 and 005 both contain "day care" in different case, with 004 between them,
        // so a search can be checked for ignoring case and for stepping over a project that
        // doesn't match.
        project("20201070", "003", "Day Care Center");
        project("20201070", "004", "Farm to Market Road");
        project("20201070", "005", "Day care annex");
        project("20201050", "001", "Health Program");
        // Only project 003 gets an opening row; project 004 has none and so covers the statement
        // that starts at zero.
        exec("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
             " BEGINCREDIT) VALUES ('30001', '2024-01-01', '20201070', '003', '00', 0, 5000)");
        voucher("30001-2024-01-0001", "2024-01-15", "COL", "", "Grant received");
        line("30001-2024-01-0001", 1, "10102010", "2000", "0");
        line("30001-2024-01-0001", 2, "20201070", "0", "2000");
        voucher("30001-2024-02-0001", "2024-02-10", "CKD", "", "Materials");
        // Neither debit is on the project's account 20201070, yet both belong in its statement:
        // the voucher's tag ties them to the project.
        line("30001-2024-02-0001", 1, "50203010", "1500", "0");
        line("30001-2024-02-0001", 2, "20201010", "150", "0");
        line("30001-2024-02-0001", 3, "10102010", "0", "1650");
        // One check row serves the whole voucher, so both of its disbursement rows show 7001.
        exec("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, PAYEE, CHECKDATE) VALUES ('30001-2024-02-0001', '7001',"
             " 'Supplier', '2024-02-10')");
        voucher("30001-2024-03-0001", "2024-03-05", "OTH", "D", "Adjustment paid");
        line("30001-2024-03-0001", 1, "20201070", "300", "0");
        line("30001-2024-03-0001", 2, "10102010", "0", "300");
        voucher("30001-2024-03-0002", "2024-03-06", "OTH", "", "No side");
        line("30001-2024-03-0002", 1, "20201070", "999", "0");
        line("30001-2024-03-0002", 2, "10102010", "0", "999");
        voucher("30001-2024-03-0003", "2024-03-07", "COL", "", "Other project", "70004");
        line("30001-2024-03-0003", 1, "20201070", "0", "444");
        voucher("100-2024-03-0001", "2024-03-08", "COL", "", "Other fund", "70003", "100");
        line("100-2024-03-0001", 1, "20201070", "0", "555");
        // Lies outside a March statement but inside a December one, where receipts become 2,000 +
        // 700 = 2,700.
        voucher("30001-2024-04-0001", "2024-04-02", "COL", "", "April grant");
        line("30001-2024-04-0001", 1, "20201070", "0", "700");
    }
    void project(const QString& acct, const QString& code, const QString& name) {
        exec("INSERT INTO CHARTSUB30001 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES (?, ?, ?)", {acct, code, name});
    }
    // An empty side is stored as NULL through NULLIF. The values are bound in the order of the SQL
    // columns, so side comes last there although it is the fourth parameter.
    void voucher(const QString& number, const QString& date, const QString& type, const QString& side,
                 const QString& particulars, const QString& tag = QStringLiteral("70003"),
                 const QString& fund = QStringLiteral("30001")) {
        exec("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT, TFPROJ, SIDE)"
             " VALUES (?, ?, ?, ?, ?, '00', ?, NULLIF(?, ''))",
             {number, date, type, particulars, fund, tag, side});
    }
    // The line number is an int written into the SQL text, while the other values are bound as
    // text. Calls here follow the insert of the voucher they belong to.
    void line(const QString& number, int n, const QString& acct, const QString& debit, const QString& credit) {
        exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, %1, ?, ?, ?)")
                 .arg(n),
             {number, acct, debit, credit});
    }
};

} // namespace vantor::test
