/*
 * Seeds a database whose every balance can be worked out by hand and gives the tests short calls
 * to run the trial balance and read what came out. SetUp connects and writes the chart, the units,
 * the openings and the vouchers; a test may then add more with opening and voucher, each of which
 * commits its own transaction. The usual path is march for a selection, compute for the run, then
 * amounts for the figures returned and monthEnd for those stored. The helpers share the fixture's
 * one connection.
 */
#pragma once
// A small book for the live trial balance: a chart of eight posting accounts and the summary code 101, the
// Special Education Fund's openings at 1 January 2024 and its vouchers of the first quarter (a closing
// voucher on 31 March among them), with decoys that must not count: a voucher of April, a pending voucher
// and the books of the General Fund's units, two trust funds and fund 400. Helpers add openings and vouchers of other funds and units and read the
// stored month-end rows.
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/TrialBalanceCompute.h"
#include "tests/support/schema/ProgramFixture.h"

#include <optional>
#include <vector>

namespace vantor::test {

// One account line of a voucher. The amounts are text that voucher parses, so the side that is not
// used is written "0".
struct BookLine {
    const char* acct;
    const char* debit;
    const char* credit;
};

class TrialBalanceBook : public ProgramFixture {
protected:
    // The base fixture goes first and connect second, because every insert below needs the open
    // connection.
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        const char* chart[][3] = {{"101", "Cash (summary)", "D"},
                                  {"10101010", "Cash in Vault", "D"},
                                  {"10102010", "Cash in Bank", "D"},
                                  {"10301010", "Accounts Receivable", "D"},
                                  {"50201010", "Traveling Expenses", "D"},
                                  {"20101010", "Accounts Payable", "C"},
                                  {"30101010", "Government Equity", "C"},
                                  {"30101020", "Prior Period Adjustments", "C"},
                                  {"40201010", "School Fees", "C"}};
        // Every code gets LVL 8, the summary code 101 too, so 101 takes part in a run and gets a
        // stored row like the others.
        for (const auto& a : chart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, 8)"),
                 {a[0], a[1], a[2]});
        // Clears any units already in the table, so the four codes and names below are the only
        // ones a scope or a lock can find.
        exec(QStringLiteral("DELETE FROM ECONUNITS"));
        const char* units[][2] = {{"00", "CONSOLIDATED"}, {"01", "PROPER"}, {"02", "ENTERPRISE"}, {"03", "MARKET"}};
        for (const auto& u : units)
            exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)"), {u[0], u[1]});

        // An opening with both sides filled: the trial balance nets it to 1000 - 200 = 800 debit.
        // With 1200 in the bank that meets the 2000 of equity, so the fund opens balanced.
        opening("200", "00", "10101010", "1000.00", "200.00");
        opening("200", "00", "10102010", "1200.00", "0");
        opening("200", "00", "30101010", "0", "2000.00");
        // Unset closing stores null, while the voucher of 20 March stores N. Both must count when
        // closing vouchers are left out.
        voucher("200-COL-1", "200", "00", QDate(2024, 1, 15), {}, {{"10101010", "300", "0"}, {"40201010", "0", "300"}});
        voucher("200-CKD-1", "200", "00", QDate(2024, 2, 10), QStringLiteral(""),
                {{"50201010", "50", "0"}, {"10101010", "0", "50"}});
        voucher("200-OTH-1", "200", "00", QDate(2024, 3, 20), QStringLiteral("N"),
                {{"50201010", "400", "0"}, {"20101010", "0", "400"}});
        // Reverses fees of 300 and expenses of 50 + 400 = 450, and charges the difference of 150
        // to equity. Its last-day date puts it inside March, so only the Y keeps it out of a
        // pre-closing run.
        voucher("200-CLOSE", "200", "00", QDate(2024, 3, 31), QStringLiteral("Y"),
                {{"40201010", "300", "0"}, {"30101010", "150", "0"}, {"50201010", "0", "450"}});
        // Decoys.
        voucher("200-APR", "200", "00", QDate(2024, 4, 1), {}, {{"10101010", "999", "0"}, {"40201010", "0", "999"}});
        // The header goes to TMPJEVH but the line to JEVD, where approved lines are too. A sum
        // over JEVD alone would pick up the 777, which has no credit against it and would
        // unbalance the totals.
        exec(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT) "
                            "VALUES ('200-PENDING', '2024-03-05', 'OTH', '200', '00')"));
        exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) "
                            "VALUES ('200-PENDING', 1, '10101010', 777, 0)"));
        // The General Fund's units, the trust funds and fund 400, each with their own books.
        opening("100", "01", "10101010", "500.00", "0");
        opening("100", "01", "30101010", "0", "500.00");
        opening("100", "03", "10101010", "100.00", "0");
        opening("100", "03", "30101010", "0", "100.00");
        voucher("100-MKT-1", "100", "03", QDate(2024, 3, 3), {}, {{"10101010", "20", "0"}, {"40201010", "0", "20"}});
        // Two funds with equal books, so the trust funds taken together must show 70 + 70 = 140.
        for (const char* fund : {"30001", "30002"}) {
            opening(fund, "00", "10101010", "70.00", "0");
            opening(fund, "00", "30101010", "0", "70.00");
        }
        opening("400", "00", "10101010", "9.00", "0");
        opening("400", "00", "30101010", "0", "9.00");
    }

    // An opening row at 1 January 2024; a null side is passed as nullptr.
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
        // Null and "0" are different cases here: nullptr leaves the column null, other text must
        // parse, as the result is dereferenced unchecked.
        if (debit) q.bind(4, *Currency::parse(QString::fromLatin1(debit))); else q.bindNull(4);
        if (credit) q.bind(5, *Currency::parse(QString::fromLatin1(credit))); else q.bindNull(5);
        q.exec();
        w.commit();
    }

    // An approved voucher; closing unset stores CLOSINGJEV null.
    void voucher(const char* number, const char* fund, const char* unit, const QDate& date,
                 const std::optional<QString>& closing, const std::vector<BookLine>& lines) {
        db::Work w(database());
        db::Query h(database(), w.tr());
        h.setSql(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, CLOSINGJEV) "
                                "VALUES (?, ?, 'OTH', ?, ?, ?)"));
        h.bind(0, number);
        // The voucher is stamped at midnight of its day.
        h.bind(1, QDateTime(date, QTime(0, 0)));
        h.bind(2, fund);
        h.bind(3, unit);
        if (closing) h.bind(4, *closing); else h.bindNull(4);
        h.exec();
        db::Query d(database(), w.tr());
        d.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"));
        int n = 0;
        // The one prepared statement is run again for each line, with LINENUM counted from 1.
        // Header and lines share a transaction, so a voucher is committed whole.
        for (const BookLine& l : lines) {
            d.bind(0, number);
            d.bind(1, ++n);
            d.bind(2, l.acct);
            // Both sides must be parseable text; there is no null case as in opening.
            d.bind(3, *Currency::parse(QString::fromLatin1(l.debit)));
            d.bind(4, *Currency::parse(QString::fromLatin1(l.credit)));
            d.exec();
        }
        w.commit();
    }

    // The default scope is the enumerator with value zero, which the tests use as "no scope
    // chosen". That is enough for fund 200 but refused for fund 100.
    static statements::TrialBalanceSelection march(const char* fund,
                                                    statements::TrialBalanceScope scope = {},
                                                    const char* unitName = "") {
        statements::TrialBalanceSelection s;
        s.Year = 2024;
        s.Month = 3;
        s.FundCode = QString::fromLatin1(fund);
        s.Scope = scope;
        s.EconUnitName = QString::fromLatin1(unitName);
        return s;
    }

    // Builds a new TrialBalanceCompute for each call, so nothing held in the object carries over
    // from one run to the next. A run may also write month-end rows.
    statements::TrialBalanceResult compute(const statements::TrialBalanceSelection& s, bool leaveOutClosing = true) {
        return statements::TrialBalanceCompute(database(), s).run(leaveOutClosing);
    }

    // The stored month-end rows of a fund and month: "ACCT|UNIT|ENDDEBIT|ENDCREDIT", by account and unit.
    QStringList monthEnd(const char* fund, const QDate& start = QDate(2024, 3, 1)) {
        // Units are not filtered, so fund 100 can return several rows for one account. A null
        // amount comes out as empty text, as in "10101010|00||".
        return rows(QStringLiteral("SELECT ACCTCODE, ECONUNIT, ENDDEBIT, ENDCREDIT FROM GLSUMMARY "
                                   "WHERE FUNDCODE = ? AND STARTDATE = ? ORDER BY ACCTCODE, ECONUNIT"),
                    {QString::fromLatin1(fund), start.toString(Qt::ISODate)});
    }
    // Covers all funds and dates in a fixed order, so two snapshots can be compared to prove that
    // nothing at all was changed.
    QStringList allGlSummary() {
        return rows(QStringLiteral("SELECT FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT, "
                                   "ENDDEBIT, ENDCREDIT FROM GLSUMMARY ORDER BY 1, 2, 3, 4"));
    }

    // The pointer refers into r.Rows and is good only as long as r lives and its rows are not
    // changed.
    static const statements::TrialBalanceRow* row(const statements::TrialBalanceResult& r, const char* code) {
        for (const statements::TrialBalanceRow& x : r.Rows)
            if (x.AcctCode == QLatin1String(code)) return &x;
        return nullptr;
    }
    // "BeginDebit BeginCredit TotalDebit TotalCredit EndDebit EndCredit" of one row, "-" for an empty amount.
    static QString amounts(const statements::TrialBalanceResult& r, const char* code) {
        // Returns text by value, so it may be given a temporary result straight from compute.
        const statements::TrialBalanceRow* x = row(r, code);
        if (!x) return QStringLiteral("absent");
        const auto text = [](const std::optional<Currency>& v) {
            return v ? v->toPlainString() : QStringLiteral("-");
        };
        return QStringList{text(x->BeginDebit),       text(x->BeginCredit),       text(x->TotalDebit),
                           text(x->TotalCredit),      x->EndDebit.toPlainString(), x->EndCredit.toPlainString()}
            .join(QLatin1Char(' '));
    }
};

} // namespace vantor::test
