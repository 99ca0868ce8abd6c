/*
 * Builds a small ledger in a test database and gives derived tests the means to extend it and read
 * it back. SetUp enters the chart, then the month rows, then the vouchers, using the same insert
 * helpers that tests call for their own cases. Month rows start with zero totals and zero ends, so
 * other figures read there through gl() and sl() were put there by the operation under test or by
 * the test itself. Expected values in the tests are worked out from these amounts, so changing one
 * here changes results in several test files.
 */
#pragma once
// A small older-chart book of March 2005 for the month operations and the trial balance: the chart (101 D,
// 110 D, 221 D, 321 C, 401 C, 431 C, 631 C, 801 D), the General Fund's month rows of unit 01 with beginning
// balances and zero rows, the bank's subsidiary rows, three vouchers of unit 01 and another fund's voucher.
#include "tests/support/schema/ProgramFixture.h"

#include <QDate>
#include <QDateTime>

namespace vantor::test {

class LegacyBook : public ProgramFixture {
protected:
    // A derived fixture that overrides this must call it first, because the connection and the
    // seeded rows are made here.
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        // Account 150 is in the chart but gets no month row below, which lets a test check that
        // posting creates a missing row.
        for (const auto& [code, dc] : {std::pair{"101", "D"}, {"110", "D"}, {"150", "D"}, {"221", "D"},
                                       {"321", "C"}, {"401", "C"}, {"431", "C"}, {"631", "C"}, {"801", "D"}})
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, 1)"),
                 {QString::fromLatin1(code), QStringLiteral("Account ") + QString::fromLatin1(code),
                  QString::fromLatin1(dc)});
        // The beginnings balance: debits 5000 + 10000 equal credits 2000 + 13000. The other
        // accounts get zero rows, so posting finds a row to update for them.
        for (const auto& [code, debit, credit] :
             {std::tuple{"101", "5000", "0"}, {"221", "10000", "0"}, {"321", "0", "2000"}, {"401", "0", "13000"},
              {"110", "0", "0"}, {"431", "0", "0"}, {"631", "0", "0"}, {"801", "0", "0"}})
            glRow(QString::fromLatin1(code), QStringLiteral("01"), QString::fromLatin1(debit),
                  QString::fromLatin1(credit));
        slRow(QStringLiteral("110"), QStringLiteral("LBP"), QStringLiteral("01"), QStringLiteral("0"));
        // The cashier's beginning of 5000 equals that of account 101, so the subsidiary agrees
        // with the ledger before posting.
        slRow(QStringLiteral("101"), QStringLiteral("CASHIER"), QStringLiteral("01"), QStringLiteral("5000"));

        voucher(QStringLiteral("V1"), 5, QStringLiteral("COL"));
        line(QStringLiteral("V1"), 1, QStringLiteral("101"), QStringLiteral("1000"), QStringLiteral("0"));
        line(QStringLiteral("V1"), 2, QStringLiteral("431"), QStringLiteral("0"), QStringLiteral("1000"));
        sub(QStringLiteral("V1"), 1, QStringLiteral("101"), QStringLiteral("CASHIER"), QStringLiteral("1000"),
            QStringLiteral("0"));
        // The credit of 600 takes account 110, a debit account that begins at zero, below zero.
        // Tests use this to tell netting on the natural side from keeping the two sides apart.
        voucher(QStringLiteral("V2"), 10, QStringLiteral("CKD"));
        line(QStringLiteral("V2"), 1, QStringLiteral("801"), QStringLiteral("600"), QStringLiteral("0"));
        line(QStringLiteral("V2"), 2, QStringLiteral("110"), QStringLiteral("0"), QStringLiteral("600"));
        sub(QStringLiteral("V2"), 2, QStringLiteral("110"), QStringLiteral("LBP"), QStringLiteral("0"),
            QStringLiteral("600"));
        // Dated the 31st, in the afternoon, so a month range that stopped at midnight at the start
        // of the last day would lose it. It has no subsidiary row, so account 101 moves by 1200
        // while its cashier moves by 1000.
        voucher(QStringLiteral("V3"), 31, QStringLiteral("COL"));
        line(QStringLiteral("V3"), 1, QStringLiteral("101"), QStringLiteral("200"), QStringLiteral("0"));
        line(QStringLiteral("V3"), 2, QStringLiteral("631"), QStringLiteral("0"), QStringLiteral("200"));
        // Another fund's line of the same month, and a fund-100 voucher of April.
        voucher(QStringLiteral("D1"), 7, QStringLiteral("COL"), QStringLiteral("200"), QStringLiteral("00"));
        // If the fund were ignored, account 631 would show 270 instead of 200.
        line(QStringLiteral("D1"), 1, QStringLiteral("631"), QStringLiteral("0"), QStringLiteral("70"));
        voucher(QStringLiteral("A1"), 1, QStringLiteral("COL"), QStringLiteral("100"), QStringLiteral("01"), 4);
        // If the month were ignored, 999 would be added to account 101.
        line(QStringLiteral("A1"), 1, QStringLiteral("101"), QStringLiteral("999"), QStringLiteral("0"));
    }

    // Adds a March 2005 row of fund 100 with just a beginning; posting has to supply the totals
    // and ends.
    void glRow(const QString& acct, const QString& unit, const QString& debit, const QString& credit) {
        exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                            " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                            " VALUES ('100', '2005-03-01', ?, ?, ?, ?, 0, 0, 0, 0)"),
             {acct, unit, debit, credit});
    }
    // Takes a beginning debit but no credit, which is enough for the debit accounts seeded here.
    void slRow(const QString& acct, const QString& subCode, const QString& unit, const QString& debit) {
        exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                            " BEGINDEBIT, BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                            " VALUES ('100', '2005-03-01', ?, ?, ?, ?, 0, 0, 0, 0, 0)"),
             {acct, subCode, unit, debit});
    }
    // The defaults give a March voucher of fund 100 and unit 01; the year is fixed at 2005. The
    // time of 15:30 makes the stored date differ from midnight, so comparing it with a bare date
    // for equality would not match.
    void voucher(const QString& number, int day, const QString& type, const QString& fund = QStringLiteral("100"),
                 const QString& unit = QStringLiteral("01"), int month = 3) {
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, PARTICULARS, ECONUNIT)"
                            " VALUES (?, ?, ?, ?, 'test', ?)"),
             {number,
              QDateTime(QDate(2005, month, day), QTime(15, 30)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
              type, fund, unit});
    }
    // Amounts are passed as text and converted by the database, which keeps floating point out of
    // the test data.
    void line(const QString& number, int n, const QString& acct, const QString& debit, const QString& credit) {
        exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"),
             {number, QString::number(n), acct, debit, credit});
    }
    void sub(const QString& number, int n, const QString& acct, const QString& subCode, const QString& debit,
             const QString& credit) {
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {number, QString::number(n), acct, subCode, debit, credit});
    }
    void setConfig(const QString& name, const QString& value) {
        // MATCHING on the name makes a second call for the same parameter overwrite the first
        // value instead of adding a row.
        exec(QStringLiteral(
                 "UPDATE OR INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?) MATCHING (PARAMNAME)"),
             {name, value});
    }

    // "unit acct: totalDebit totalCredit endDebit endCredit" of the General Fund's March rows.
    QStringList gl() {
        // Each row comes back as one string joined by bars, such as
        // 01|101|1200.00|0.00|6200.00|0.00. The sort order lets a test compare the whole list, and
        // rows of all units are included.
        return rows(QStringLiteral("SELECT ECONUNIT, ACCTCODE, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT"
                                   " FROM GLSUMMARY WHERE FUNDCODE = '100' AND STARTDATE = '2005-03-01'"
                                   " ORDER BY ECONUNIT, ACCTCODE"));
    }
    QStringList sl() {
        // As in gl(), with the subsidiary code as the third part. Beginnings are not selected, so
        // a change to them would go unnoticed here.
        return rows(QStringLiteral("SELECT ECONUNIT, ACCTCODE, SUBACCTCODE, TOTALDEBIT, TOTALCREDIT, ENDDEBIT,"
                                   " ENDCREDIT FROM SLSUMMARY WHERE FUNDCODE = '100' AND STARTDATE = '2005-03-01'"
                                   " ORDER BY ECONUNIT, ACCTCODE, SUBACCTCODE"));
    }
};

} // namespace vantor::test
