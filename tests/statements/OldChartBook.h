/*
 * Prepares a small installation for the old-chart statement tests: ledger data in the database and
 * a program folder on disk. SetUp runs the whole sequence itself, from chart and CONFIG through
 * openings, vouchers and stored month-ends to the folder with its template and the current fund. A
 * test therefore starts from a finished book and can add rows through the same helpers. The path
 * of a finished report is worked out from that program folder, and TearDown takes the folder
 * setting back.
 */
#pragma once
// A small book on the old three-character chart for the earlier statements: the Special Education Fund's
// 2016 and 2017 with their openings, a few vouchers and the December month-end rows as the trial balance
// stores them; CONFIG names 101 the cash account and 111 the MDS account. A program folder of its own holds
// "templates 100/fs.xlsx", the template the program ships.
//
// December 2017 ends (debit side +): 101 11,800; 105 2,000; 110 500; 221 50,000; 321 -10,000; 501 -52,000;
// 560 -4,000; 684 +200 (a credit-normal account debited: its month-end credit is -200); 721 1,500.
// December 2016: 101 12,000; 221 50,000; 321 -5,000; 501 -55,000; 560 -3,000; 721 1,000.
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "statements/TrialBalanceCompute.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <vector>

namespace vantor::test {

// A struct of the same name and namespace stands in OldCashFlowBook.h, so one source file can
// include just one of the two books.
struct OldLine {
    const char* acct;
    const char* debit;
    const char* credit;
};

class OldChartBook : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        const char* chart[][3] = {{"101", "Cash in Vault", "D"},
                                  {"105", "Advances to Officers", "D"},
                                  {"110", "Cash in Bank", "D"},
                                  {"111", "Cash - MDS", "D"},
                                  {"119", "Petty Cash", "D"},
                                  {"120", "Receivables", "D"},
                                  {"135", "Cash Advances", "D"},
                                  {"221", "Office Equipment", "D"},
                                  {"321", "Accumulated Depreciation", "C"},
                                  {"401", "Payables", "C"},
                                  {"412", "Trust Receipts", "C"},
                                  {"413", "Remittances Due", "C"},
                                  {"429", "Other Payables", "C"},
                                  {"501", "Government Equity", "C"},
                                  {"560", "School Fees", "C"},
                                  {"684", "Prior Adjustments", "C"},
                                  {"721", "Salaries", "D"},
                                  {"722", "Wages", "D"}};
        for (const auto& a : chart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES (?, ?, ?)"),
                 {a[0], a[1], a[2]});
        config("CASHACCT", "101");
        config("MDSACCT", "111");
        config("ACCOUNTANT", "MARIA SANTOS");

        // Debits and credits both come to 60,000 here, and to 62,000 in the 2017 openings.
        opening("101", "10000", "0", 2016);
        opening("221", "50000", "0", 2016);
        opening("321", "0", "5000", 2016);
        opening("501", "0", "55000", 2016);
        // These carry 2016 forward with its income closed: cash is 10,000 + 3,000 - 1,000 =
        // 12,000, and equity 55,000 + 3,000 - 1,000 - 5,000 = 52,000. The last 5,000 is the rise
        // in 321, which has no voucher of its own.
        opening("101", "12000", "0", 2017);
        opening("221", "50000", "0", 2017);
        opening("321", "0", "10000", 2017);
        opening("501", "0", "52000", 2017);
        voucher("200-2016-03-00001", QDate(2016, 3, 10), {{"101", "3000", "0"}, {"560", "0", "3000"}});
        voucher("200-2016-06-00002", QDate(2016, 6, 15), {{"721", "1000", "0"}, {"101", "0", "1000"}});
        // Cash runs 12,000 + 4,000 - 2,000 - 500 - 1,500 - 200 = 11,800 by the end of December. A
        // change to one of these vouchers changes the month-end figures listed at the top.
        voucher("200-2017-02-00003", QDate(2017, 2, 10), {{"101", "4000", "0"}, {"560", "0", "4000"}});
        voucher("200-2017-05-00004", QDate(2017, 5, 5), {{"105", "2000", "0"}, {"101", "0", "2000"}});
        voucher("200-2017-07-00005", QDate(2017, 7, 7), {{"110", "500", "0"}, {"101", "0", "500"}});
        voucher("200-2017-11-00006", QDate(2017, 11, 11), {{"721", "1500", "0"}, {"101", "0", "1500"}});
        voucher("200-2017-12-00007", QDate(2017, 12, 1), {{"684", "200", "0"}, {"101", "0", "200"}});
        // Follows the openings and vouchers, since the month-ends are computed from them.
        storeMonthEnd(2016, 12);
        storeMonthEnd(2017, 12);

        program = dir.file(QStringLiteral("program"));
        // QFile::copy does not create folders, so the path has to exist before the copy.
        QDir().mkpath(program + QStringLiteral("/templates 100"));
        // A failed copy is reported as a test failure, but EXPECT lets SetUp run on to its end.
        EXPECT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/fs.xlsx"),
                                program + QStringLiteral("/templates 100/fs.xlsx")));
        xlsx::SpreadsheetApp::setProgramFolder(program);
        CurrentFundCode = QStringLiteral("200");
        CurrentFundName = QStringLiteral("SPECIAL EDUCATION FUND");
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that the setting does not go on naming this
        // test's folder.
        xlsx::SpreadsheetApp::setProgramFolder({});
        ProgramFixture::TearDown();
    }

    // Builds the path and does not look whether the file exists; the default name is that of a
    // December 2017 run. It depends on program, which SetUp fills near its end.
    QString output(const QString& name = QStringLiteral("2017 December Income.xlsx")) const {
        return program + QStringLiteral("/reports/") + name;
    }

    void config(const char* name, const char* value) {
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?)"), {name, value});
    }

    // The row is dated 1 January of the year given. It is a plain INSERT, so an opening has to
    // come before a monthEndRow for the same fund, day and account.
    void opening(const char* acct, const char* debit, const char* credit, int year, const char* fund = "200",
                 const char* unit = "00") {
        exec(QStringLiteral(
                 "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT) "
                 "VALUES (?, ?, ?, ?, ?, ?)"),
             {fund, QDate(year, 1, 1).toString(Qt::ISODate), acct, unit, debit, credit});
    }

    // A month-end row written directly (or added to the opening row of 1 January).
    void monthEndRow(const char* fund, const QDate& month, const char* acct, const char* debit,
                     const char* credit) {
        // The unit is fixed at '00', so an opening made for another unit is not matched and a
        // separate row is added. On a match only the END amounts change.
        exec(
            QStringLiteral(
                "UPDATE OR INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, ENDDEBIT, "
                "ENDCREDIT) VALUES (?, ?, ?, '00', ?, ?) MATCHING (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT)"),
            {fund, month.toString(Qt::ISODate), acct, debit, credit});
    }

    void voucher(const char* number, const QDate& date, const std::vector<OldLine>& lines,
                 const char* fund = "200", const char* type = "OTH") {
        db::Work w(database());
        db::Query h(database(), w.tr());
        h.setSql(QStringLiteral(
            "INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT) VALUES (?, ?, ?, ?, '00')"));
        h.bind(0, number);
        h.bind(1, QDateTime(date, QTime(0, 0)));
        h.bind(2, type);
        h.bind(3, fund);
        h.exec();
        int n = 0;
        for (const OldLine& l : lines) {
            db::Query d(database(), w.tr());
            d.setSql(QStringLiteral(
                "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"));
            d.bind(0, number);
            d.bind(1, ++n);
            d.bind(2, l.acct);
            // Both amounts are parsed unchecked, so the unused side is given as "0".
            d.bind(3, *Currency::parse(QString::fromLatin1(l.debit)));
            d.bind(4, *Currency::parse(QString::fromLatin1(l.credit)));
            d.exec();
        }
        // One commit covers the header and its lines, so later transactions see the whole voucher.
        w.commit();
    }

    void storeMonthEnd(int year, int month, const char* fund = "200") {
        statements::TrialBalanceSelection s;
        s.Year = year;
        s.Month = month;
        s.FundCode = QString::fromLatin1(fund);
        statements::TrialBalanceCompute(database(), s).run(true);
    }

    QString program;
};

} // namespace vantor::test
