/*
 * Fills a small ledger book in the test database through SQL and reads it back as text rows that a
 * test can compare. Each insert helper hands its statement and values to run, which binds and
 * commits them in one transaction, and buildBook strings those helpers together into the standard
 * book. The row readers turn the opening columns of the three summary tables into strings joined
 * by bars, while retrieve and forward hand the same database to the balances code. SetUp has to
 * connect before any of this can work.
 */
#include "tests/ledgers/ForwardFixture.h"

#include "platform/db/Currency.h"

namespace vantor::test {

// The year under test runs from kStart up to but not including kForward; buildBook dates its
// NEXT-1 decoy on kForward itself to probe that edge.
const QDate ForwardTest::kStart(2023, 1, 1);
const QDate ForwardTest::kForward(2024, 1, 1);

void ForwardTest::SetUp() {
    ProgramFixture::SetUp();
    connect();
    // These name the same fund 100 and table CHARTSUB100 that buildBook fills, so the two places
    // have to change together.
    CurrentFundCode = QStringLiteral("100");
    CurrentFundName = QStringLiteral("GENERAL FUND");
    SubsidiaryTable = QStringLiteral("CHARTSUB100");
}

void ForwardTest::run(const QString& sql, const QVariantList& values) {
    // One transaction per statement: the row is committed before the helper returns, which the row
    // readers rely on because they open transactions of their own.
    db::Work w(database());
    db::Query q(database(), w.tr());
    q.setSql(sql);
    // Value i goes to the question mark at position i, counted from 0, so a caller's list must
    // follow the order of its placeholders.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // Dates and date-times are bound with their own type. Other values, amounts included,
        // travel as text, so a test's "5000" never passes through a floating-point number.
        if (v.metaType().id() == QMetaType::QDate)
            q.bind(i, v.toDate());
        else if (v.metaType().id() == QMetaType::QDateTime)
            q.bind(i, v.toDateTime());
        else
            q.bind(i, v.toString());
    }
    q.exec();
    w.commit();
}

void ForwardTest::addAccount(const QString& code, const QString& name, const QString& dc) {
    run(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, 8)"),
        {code, name, dc});
}

void ForwardTest::addSub(const QString& table, const QString& acct, const QString& sub, const QString& unit) {
    if (unit.isEmpty()) { // only the General Fund's chart has units
        // The table name is filled in with arg because a placeholder can stand for a value but not
        // for a table. The account name is derived from the code: 001 becomes "SUB 001".
        run(QStringLiteral("INSERT INTO %1 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES (?, ?, ?)").arg(table),
            {acct, sub, QStringLiteral("SUB ") + sub});
        return;
    }
    run(QStringLiteral("INSERT INTO %1 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES (?, ?, ?, ?)")
            .arg(table),
        {acct, sub, QStringLiteral("SUB ") + sub, unit});
}

void ForwardTest::addUnit(const QString& code, const QString& name) {
    // Matching on CODE makes a second call with the same code rename the unit instead of adding
    // another row.
    run(QStringLiteral("UPDATE OR INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?) MATCHING (CODE)"),
        {code, name});
}

void ForwardTest::glOpening(const QString& fund, const QDate& day, const QString& acct, const QString& unit,
                            const QString& dr, const QString& cr) {
    // Only the opening columns take the caller's amounts. The totals and ending balances are
    // stored as zero, and glRows does not read them.
    run(QStringLiteral(
            "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT,"
            " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
        {fund, day, acct, unit, dr, cr});
}

void ForwardTest::slOpening(const QString& fund, const QDate& day, const QString& acct, const QString& sub,
                            const QString& unit, const QString& dr, const QString& cr) {
    run(QStringLiteral(
            "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
            " BEGINCREDIT) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {fund, day, acct, sub, unit, dr, cr});
}

void ForwardTest::sl2Opening(const QString& fund, const QDate& day, const QString& acct, const QString& sub,
                             const QString& sub2, const QString& unit, const QString& dr, const QString& cr) {
    // The codes are all plain strings, so swapping sub2 and unit in a call would compile and
    // silently store them in each other's columns.
    run(QStringLiteral(
            "INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT,"
            " BEGINDEBIT, BEGINCREDIT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {fund, day, acct, sub, sub2, unit, dr, cr});
}

void ForwardTest::voucher(const QString& num, const QDateTime& when, const QString& fund, const QString& unit,
                          bool pending) {
    // The pending flag changes only the header's table. line and subLine write to the same detail
    // tables either way, so a pending voucher can be told apart by its header alone.
    run(QStringLiteral(
            "INSERT INTO %1 (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT) VALUES (?, ?, 'OTH', ?, ?)")
            .arg(pending ? QStringLiteral("TMPJEVH") : QStringLiteral("JEVH")),
        {num, when, fund, unit});
}

void ForwardTest::line(const QString& num, int lineNum, const QString& acct, const QString& dr,
                       const QString& cr) {
    run(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"),
        {num, QString::number(lineNum), acct, dr, cr});
}

void ForwardTest::subLine(const QString& num, const QString& acct, const QString& sub, const QString& dr,
                          const QString& cr) {
    // No line number here: the row is tied to its voucher and account, unlike sub2Line, which also
    // names the line.
    run(QStringLiteral(
            "INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"),
        {num, acct, sub, dr, cr});
}

void ForwardTest::sub2Line(const QString& num, int lineNum, const QString& acct, const QString& sub,
                           const QString& sub2, const QString& dr, const QString& cr) {
    run(QStringLiteral(
            "INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT, CREDIT)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {num, QString::number(lineNum), acct, sub, sub2, dr, cr});
}

void ForwardTest::buildBook(bool vouchers) {
    addUnit(QStringLiteral("01"), QStringLiteral("PROPER"));
    addUnit(QStringLiteral("03"), QStringLiteral("MARKET"));
    addAccount(QStringLiteral("10101010"), QStringLiteral("Cash in Treasury"), QStringLiteral("D"));
    addAccount(QStringLiteral("10102010"), QStringLiteral("Cash in Bank"), QStringLiteral("D"));
    addAccount(QStringLiteral("20101010"), QStringLiteral("Accounts Payable"), QStringLiteral("C"));
    addAccount(QStringLiteral("30101010"), QStringLiteral("Government Equity"), QStringLiteral("C"));
    addAccount(QStringLiteral("40201010"), QStringLiteral("Permit Fees"), QStringLiteral("C"));
    addAccount(QStringLiteral("50201010"), QStringLiteral("Travelling Expenses"), QStringLiteral("D"));
    // Only these two accounts get a subsidiary, which is why COL-1, posting to 10101010 and
    // 40201010, has no subLine calls.
    addSub(QStringLiteral("CHARTSUB100"), QStringLiteral("10102010"), QStringLiteral("001"),
           QStringLiteral("01"));
    addSub(QStringLiteral("CHARTSUB100"), QStringLiteral("50201010"), QStringLiteral("E1"),
           QStringLiteral("01"));
    // The openings balance, 5000 + 2000 debit against 7000 credit, and the subsidiary opening of
    // 10102010 repeats the ledger's 2000.
    glOpening("100", kStart, "10101010", "01", "5000", "0");
    glOpening("100", kStart, "10102010", "01", "2000", "0");
    glOpening("100", kStart, "30101010", "01", "0", "7000");
    slOpening("100", kStart, "10102010", "001", "01", "2000", "0");
    slOpening("100", kForward, "50201010", "E1", "01", "600", "0"); // stale
    // The openings and the row at kForward are already stored by now, so a book without vouchers
    // still has both.
    if (!vouchers) return;
    // With COL-1 and CKD-1 counted, 10101010 comes to 5000 + 1000 = 6000, 10102010 to 2000 - 600 =
    // 1400 and 50201010 to 600. That is 8000 debit, matched by 7000 equity and 1000 fees.
    voucher("COL-1", QDateTime(QDate(2023, 3, 1), QTime(9, 0)), "100", "01");
    line("COL-1", 1, "10101010", "1000", "0");
    line("COL-1", 2, "40201010", "0", "1000");
    voucher("CKD-1", QDateTime(QDate(2023, 6, 1), QTime(0, 0)), "100", "01");
    line("CKD-1", 1, "50201010", "600", "0");
    line("CKD-1", 2, "10102010", "0", "600");
    subLine("CKD-1", "50201010", "E1", "600", "0");
    subLine("CKD-1", "10102010", "001", "0", "600");
    // Decoys: another unit, another fund, the next year, a pending voucher.
    for (const auto& [num, when, fund, unit] : {std::tuple{"U03-1", QDate(2023, 4, 1), "100", "03"},
                                                std::tuple{"SEF-1", QDate(2023, 4, 1), "200", "00"},
                                                std::tuple{"NEXT-1", QDate(2024, 1, 1), "100", "01"}}) {
        voucher(num, QDateTime(when, QTime(0, 0)), fund, unit);
        // The odd amounts make a leak easy to spot: one 999 decoy counted by mistake would turn
        // 10102010's 1400 into 2399. The subLine below carries it into the subsidiary level too.
        line(num, 1, "10102010", "999", "0");
        line(num, 2, "40201010", "0", "999");
        subLine(num, "10102010", "001", "999", "0");
    }
    voucher("PEND-1", QDateTime(QDate(2023, 5, 1), QTime(0, 0)), "100", "01", true);
    line("PEND-1", 1, "10102010", "777", "0");
    line("PEND-1", 2, "40201010", "0", "777");
    subLine("PEND-1", "10102010", "001", "777", "0");
}

namespace {
QString amount(const db::Field& f) {
    // Keeps a stored NULL distinct from a stored zero, which would otherwise look alike in the
    // expected rows.
    return f.isNull() ? QStringLiteral("NULL") : f.asCurrency().toPlainString();
}
} // namespace

QStringList ForwardTest::glRows(const QString& fund, const QDate& day) {
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    db::Query q(database(), w.tr());
    // The ORDER BY gives the list a fixed order, so tests can compare it whole. After buildBook
    // the first row at kStart is "10101010|01|5000|0".
    q.setSql(QStringLiteral("SELECT ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT FROM GLSUMMARY"
                            " WHERE FUNDCODE = ? AND STARTDATE = ? ORDER BY ACCTCODE, ECONUNIT"));
    q.bind(0, fund);
    q.bind(1, day);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << QStringList{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                           amount(q.field(2)), amount(q.field(3))}
                   .join(QLatin1Char('|'));
    return out;
}

QStringList ForwardTest::slRows(const QString& fund, const QDate& day) {
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    db::Query q(database(), w.tr());
    q.setSql(
        QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT FROM SLSUMMARY"
                       " WHERE FUNDCODE = ? AND STARTDATE = ? ORDER BY ACCTCODE, SUBACCTCODE, ECONUNIT"));
    // The filter is fund and date only, so rows of every unit come back and a row written for the
    // wrong unit shows up.
    q.bind(0, fund);
    q.bind(1, day);
    QStringList out;
    for (q.open(); !q.eof(); q.next())
        out << QStringList{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                           q.field(2).asString().trimmed(), amount(q.field(3)), amount(q.field(4))}
                   .join(QLatin1Char('|'));
    return out;
}

QStringList ForwardTest::sl2Rows(const QDate& day) {
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    db::Query q(database(), w.tr());
    q.setSql(
        QStringLiteral("SELECT FUNDCODE, ECONUNIT, ACCTCODE, SUBACCTCODE, SUB2CODE, BEGINDEBIT, BEGINCREDIT"
                       " FROM SL2SUMMARY WHERE STARTDATE = ?"
                       " ORDER BY FUNDCODE, ECONUNIT, ACCTCODE, SUBACCTCODE, SUB2CODE"));
    q.bind(0, day);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) {
        QStringList cols;
        // Columns 0 to 4 are codes and are trimmed; 5 and 6 are amounts and go through amount. A
        // column added to the SELECT shifts these positions.
        for (int i = 0; i < 5; ++i)
            cols << q.field(i).asString().trimmed();
        cols << amount(q.field(5)) << amount(q.field(6));
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

QStringList ForwardTest::allRowsAt(const QDate& day) {
    QStringList out;
    // The GL and SL readers need a fund code, so a test that uses a further fund must add it here
    // to see its rows.
    for (const QString& fund : {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("30001")}) {
        for (const QString& r : glRows(fund, day))
            out << fund + QStringLiteral(" GL ") + r;
        for (const QString& r : slRows(fund, day))
            out << fund + QStringLiteral(" SL ") + r;
    }
    // Outside the loop because sl2Rows spans all funds by itself; inside, its rows would be
    // repeated for each fund.
    for (const QString& r : sl2Rows(day))
        out << QStringLiteral("SL2 ") + r;
    return out;
}

ledgers::RetrievedBalances ForwardTest::retrieve(const QString& fund, const QString& unit, int year) {
    return ledgers::ForwardBalances(database()).retrieve(fund, unit, year);
}

void ForwardTest::forward(const QString& fund, const QString& unit, int year) {
    // Retrieves and forwards in one go. A test that wants to inspect or change the balances in
    // between has to call retrieve itself.
    ledgers::ForwardBalances(database()).forward(retrieve(fund, unit, year));
}

} // namespace vantor::test
