/*
 * Fills a test database with one fund's books and then has the trial balance itself store the
 * March rows, so that statement tests read rows written by the program and not by hand. SetUp()
 * goes from chart, units and subsidiaries to opening balances, then vouchers, and last
 * storeMonthEnd(), which can take in just what is in the database by then. opening() and voucher()
 * each commit a db::Work of their own before returning. A test may call the same helpers later to
 * extend the books, but has to call storeMonthEnd() again if the month-end rows should follow.
 */
#pragma once
// A small book for the financial statements: the Special Education Fund's 2024 with an accounts receivable
// account carrying two subsidiaries (one starred) and a level-2 subsidiary, the first quarter's vouchers (a
// closing voucher among them) and the month-end rows of March as the trial balance stores them.
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/TrialBalanceCompute.h"
#include "tests/support/schema/ProgramFixture.h"

#include <optional>
#include <vector>

namespace vantor::test {

// Amounts are text that voucher() parses. Give sub2 only together with sub, because the level-2
// row stores both codes. A line of 150 with sub 001 and sub2 01 writes the 150 three times: on the
// line, on the subsidiary and on its level-2 account.
struct StatementLine {
    const char* acct;
    const char* debit;
    const char* credit;
    const char* sub = nullptr;  // a subsidiary posting of the whole line
    const char* sub2 = nullptr; // and its level-2 posting
};

class StatementBook : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        // Code, name, normal side and level, all passed as text. The rows are not in code order;
        // sorted, they are 101, 10101010, 10301010, 20101010, 30101010, 40201010, 50201010, and
        // tests that index into the chart count on that order.
        const char* chart[][4] = {{"101", "Cash (summary)", "D", "3"},
                                  {"10101010", "Cash in Vault", "D", "8"},
                                  {"10301010", "Accounts Receivable", "D", "8"},
                                  {"50201010", "Traveling Expenses", "D", "8"},
                                  {"20101010", "Accounts Payable", "C", "8"},
                                  {"30101010", "Government Equity", "C", "8"},
                                  {"40201010", "School Fees", "C", "8"}};
        for (const auto& a : chart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, ?)"),
                 {a[0], a[1], a[2], a[3]});
        // Units already in the table go first, so that the book has exactly the three below.
        exec(QStringLiteral("DELETE FROM ECONUNITS"));
        const char* units[][2] = {{"00", "CONSOLIDATED"}, {"01", "PROPER"}, {"03", "MARKET"}};
        for (const auto& u : units)
            exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)"), {u[0], u[1]});
        exec(QStringLiteral("INSERT INTO CHARTSUB200 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES "
                            "('10301010', '001', 'ABC TRADING')"));
        exec(QStringLiteral("INSERT INTO CHARTSUB200 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES "
                            "('10301010', '002', '*DEF ENTERPRISE')"));
        exec(QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT) "
                            "VALUES ('200', '10301010', '001', '01', 'BRANCH', '00')"));

        // The opening figures agree with each other: debits of 1000 + 500 against equity of 1500,
        // subsidiaries of 300 + 200 against the receivable's 500, and 100 of the 300 on the
        // level-2 account. Change one and the others must follow. Cash has a NULL credit and the
        // receivable a 0, so both forms of an empty side occur.
        opening("200", "00", "10101010", "1000.00", nullptr);
        opening("200", "00", "10301010", "500.00", "0");
        opening("200", "00", "30101010", "0", "1500.00");
        exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT)"
                            " VALUES ('200', '2024-01-01', '10301010', '001', '00', 300)"));
        exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT)"
                            " VALUES ('200', '2024-01-01', '10301010', '002', '00', 200)"));
        exec(QStringLiteral("INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT,"
                            " BEGINDEBIT) VALUES ('200', '2024-01-01', '10301010', '001', '01', '00', 100)"));
        // Without the closing voucher the postings bring cash to 1000 + 300 = 1300, receivables to
        // 500 + 150 = 650, fees to 450, and expenses and payables to 400 each. Equity stays at
        // 1500 and both sides come to 2350. The closing flag occurs as NULL, N and Y.
        voucher("200-1", "200", "00", QDate(2024, 1, 15), {}, {{"10101010", "300", "0"}, {"40201010", "0", "300"}});
        voucher("200-2", "200", "00", QDate(2024, 3, 10), QStringLiteral("N"),
                {{"10301010", "150", "0", "001", "01"}, {"40201010", "0", "150"}});
        voucher("200-3", "200", "00", QDate(2024, 3, 20), {}, {{"50201010", "400", "0"}, {"20101010", "0", "400"}});
        // Dated inside March, so its flag and not its date has to keep these 20 out of the
        // month-end rows.
        voucher("200-CLOSE", "200", "00", QDate(2024, 3, 31), QStringLiteral("Y"),
                {{"40201010", "20", "0"}, {"10301010", "0", "20", "002"}});
        storeMonthEnd("200", 3);
    }

    // A nullptr amount is stored as NULL, "0" as a zero. The parse result is dereferenced
    // unchecked, so pass only text that Currency can read.
    void opening(const char* fund, const char* unit, const char* acct, const char* debit, const char* credit,
                 const QDate& date = QDate(2024, 1, 1)) {
        db::Work w(database());
        db::Query q(database(), w.tr());
        q.setSql(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, "
                                "BEGINCREDIT) VALUES (?, ?, ?, ?, ?, ?)"));
        q.bind(0, fund);
        q.bind(1, date);
        q.bind(2, acct);
        q.bind(3, unit);
        if (debit) q.bind(4, *Currency::parse(QString::fromLatin1(debit))); else q.bindNull(4);
        if (credit) q.bind(5, *Currency::parse(QString::fromLatin1(credit))); else q.bindNull(5);
        q.exec();
        w.commit();
    }

    // A month-end row written directly, for the books the trial balance does not keep in this fixture.
    void monthEndRow(const char* fund, const char* unit, const char* acct, const char* debit, const char* credit,
                     const QDate& date = QDate(2024, 3, 1)) {
        // Sets the END columns and leaves the BEGIN columns out, the reverse of opening(). The
        // default date is the first day of the month, not its last.
        exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, ENDDEBIT, ENDCREDIT) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(fund), date.toString(Qt::ISODate), QString::fromLatin1(acct),
              QString::fromLatin1(unit), QString::fromLatin1(debit), QString::fromLatin1(credit)});
    }

    // Header, lines and subsidiary postings share one db::Work with a single commit at the end, so
    // the voucher is committed as a whole. Debits and credits are not compared here; the caller
    // passes balanced lines.
    void voucher(const char* number, const char* fund, const char* unit, const QDate& date,
                 const std::optional<QString>& closing, const std::vector<StatementLine>& lines) {
        db::Work w(database());
        db::Query h(database(), w.tr());
        h.setSql(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, CLOSINGJEV) "
                                "VALUES (?, ?, 'OTH', ?, ?, ?)"));
        h.bind(0, number);
        h.bind(1, QDateTime(date, QTime(0, 0)));
        h.bind(2, fund);
        h.bind(3, unit);
        if (closing) h.bind(4, *closing); else h.bindNull(4);
        h.exec();
        // Counts from 1 and ties each line to its rows in JEVSUBS and JEVSUBS2.
        int n = 0;
        for (const StatementLine& l : lines) {
            ++n;
            const Currency debit = *Currency::parse(QString::fromLatin1(l.debit));
            const Currency credit = *Currency::parse(QString::fromLatin1(l.credit));
            db::Query d(database(), w.tr());
            d.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"));
            d.bind(0, number);
            d.bind(1, n);
            d.bind(2, l.acct);
            d.bind(3, debit);
            d.bind(4, credit);
            d.exec();
            if (l.sub) {
                db::Query s(database(), w.tr());
                s.setSql(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT) "
                                        "VALUES (?, ?, ?, ?, ?, ?)"));
                s.bind(0, number);
                s.bind(1, n);
                s.bind(2, l.acct);
                s.bind(3, l.sub);
                s.bind(4, debit);
                s.bind(5, credit);
                s.exec();
            }
            // Written in addition to the subsidiary row, not in place of it, and with the same
            // amounts.
            if (l.sub2) {
                db::Query s(database(), w.tr());
                s.setSql(QStringLiteral("INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, "
                                        "DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?, ?, ?)"));
                s.bind(0, number);
                s.bind(1, n);
                s.bind(2, l.acct);
                s.bind(3, l.sub);
                s.bind(4, l.sub2);
                s.bind(5, debit);
                s.bind(6, credit);
                s.exec();
            }
        }
        w.commit();
    }

    // The month-end rows of a fund as the trial balance stores them (closing vouchers left out).
    void storeMonthEnd(const char* fund, int month,
                       statements::TrialBalanceScope scope = statements::TrialBalanceScope::None) {
        statements::TrialBalanceSelection s;
        // The year is fixed to match the dates of the book; only the month can be chosen.
        s.Year = 2024;
        s.Month = month;
        s.FundCode = QString::fromLatin1(fund);
        s.Scope = scope;
        statements::TrialBalanceCompute(database(), s).run(true);
    }
};

} // namespace vantor::test
