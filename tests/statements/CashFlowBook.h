/*
 * Builds a small ledger in the test database and gives the tests the paths of a template and a
 * report file. SetUp fills the chart and the opening balances; a test that needs movements calls
 * firstQuarter or adds its own with opening and voucher, which write to the tables by SQL. Each
 * voucher is committed before the call returns, so the code under test can read it from another
 * transaction. A test that works with files must call useProgramFolder before it asks for
 * templateFile or reportFile, and TearDown takes the folder setting back.
 */
#pragma once
// A small book for the cash-flow statements: the Special Education Fund's 2024 with cash in two accounts
// below the cut-off 10201030 (and an opening on the cut-off account itself), and the first quarter's
// vouchers: a receipt, an expense paid and partly refunded, an investment bought, an accrual, a transfer
// between the cash accounts, a closing entry and a collection of a receivable.
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QDir>
#include <optional>
#include <vector>

namespace vantor::test {

// One voucher line. The amounts are text that voucher parses, with "0" for the side that is not
// used.
struct CashFlowLine {
    const char* acct;
    const char* debit;
    const char* credit;
};

class CashFlowBook : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        const char* chart[][3] = {{"10101010", "Cash Local Treasury", "D"},
                                  {"10102010", "Petty Cash", "D"},
                                  {"10201030", "Time Deposits", "D"},
                                  {"10301010", "Accounts Receivable", "D"},
                                  {"10301011", "Allowance for Impairment - AR", "C"},
                                  {"10601010", "Investment Property, Land", "D"},
                                  {"10701010", "Land", "D"},
                                  {"20101010", "Accounts Payable", "C"},
                                  {"30101010", "Government Equity", "C"},
                                  {"40201010", "School Fees", "C"},
                                  {"50201010", "Traveling Expenses", "D"},
                                  {"50212010", "Extraordinary and Miscellaneous Expenses", "D"}};
        for (const auto& a : chart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, '8')"),
                 {a[0], a[1], a[2]});
        // The two balances below the cut-off make 30000 of cash at the start of 2024. If 10201030
        // itself were counted in, the 500 would show as 30500.
        opening("200", "00", "10101010", "10000.00");
        opening("200", "00", "10102010", "20000.00");
        opening("200", "00", "10201030", "500.00");
    }

    // The fixture's eight vouchers.
    void firstQuarter() {
        voucher("200-2024-01-00001", "200", "00", QDate(2024, 1, 15), "School fees collected",
                {{"10101010", "5000", "0"}, {"40201010", "0", "5000"}});
        voucher("200-2024-02-00002", "200", "00", QDate(2024, 2, 10), "Travel paid",
                {{"50201010", "1000", "0"}, {"10102010", "0", "1000"}});
        // The refund credits the expense, so 50201010 has 1000 debit and 300 credit: gross flows
        // show both amounts, a net figure shows 700.
        voucher("200-2024-02-00003", "200", "00", QDate(2024, 2, 20), "Travel refund",
                {{"10101010", "300", "0"}, {"50201010", "0", "300"}});
        voucher("200-2024-03-00004", "200", "00", QDate(2024, 3, 5), "Land bought for lease",
                {{"10601010", "2000", "0"}, {"10102010", "0", "2000"}});
        voucher("200-2024-03-00005", "200", "00", QDate(2024, 3, 10), "Accrued expenses",
                {{"50212010", "400", "0"}, {"20101010", "0", "400"}});
        // Both lines are on cash accounts, so total cash stays the same. With a cut-off of
        // 10102010 only 10101010 is still cash, and the 800 becomes a flow.
        voucher("200-2024-03-00006", "200", "00", QDate(2024, 3, 12), "Replenishment",
                {{"10102010", "800", "0"}, {"10101010", "0", "800"}});
        voucher("200-2024-03-00007", "200", "00", QDate(2024, 3, 31), "To close the revenue accounts",
                {{"40201010", "5000", "0"}, {"30101010", "0", "5000"}}, true);
        voucher("200-2024-03-00008", "200", "00", QDate(2024, 3, 15), "Collection of receivable",
                {{"10101010", "250", "0"}, {"10301010", "0", "250"}});
    }

    // Stores a debit opening; the credit is fixed at 0. The date is the start of the period, such
    // as 1 January 2023 for the year before.
    void opening(const char* fund, const char* unit, const char* acct, const char* debit,
                 const QDate& date = QDate(2024, 1, 1)) {
        exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, "
                            "BEGINCREDIT) VALUES (?, ?, ?, ?, ?, 0)"),
             {QString::fromLatin1(fund), date.toString(Qt::ISODate), QString::fromLatin1(acct),
              QString::fromLatin1(unit), QString::fromLatin1(debit)});
    }

    // Writes the header and its lines in one transaction. Debits and credits are not compared, so
    // an unbalanced voucher is stored as given, and an empty list leaves a header without lines.
    void voucher(const char* number, const char* fund, const char* unit, const QDate& date,
                 const char* particulars, const std::vector<CashFlowLine>& lines, bool closing = false) {
        db::Work w(database());
        db::Query h(database(), w.tr());
        h.setSql(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, CLOSINGJEV, "
                                "PARTICULARS) VALUES (?, ?, 'OTH', ?, ?, ?, ?)"));
        // Positions count the question marks from 0. 'OTH' is part of the SQL text and takes no
        // position, so the fund is 2.
        h.bind(0, number);
        h.bind(1, QDateTime(date, QTime(0, 0)));
        h.bind(2, fund);
        h.bind(3, unit);
        // An ordinary voucher gets null and not a letter, so a query on CLOSINGJEV has to reckon
        // with null.
        if (closing)
            h.bind(4, "Y");
        else
            h.bindNull(4);
        h.bind(5, particulars);
        h.exec();
        int n = 0;
        for (const CashFlowLine& l : lines) {
            db::Query d(database(), w.tr());
            d.setSql(QStringLiteral(
                "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"));
            d.bind(0, number);
            d.bind(1, ++n);
            d.bind(2, l.acct);
            d.bind(3, *Currency::parse(QString::fromLatin1(l.debit)));
            d.bind(4, *Currency::parse(QString::fromLatin1(l.credit)));
            d.exec();
        }
        w.commit();
    }

    // The program folder of the test, with its templates folder.
    void useProgramFolder() {
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates"));
        // The folder is set through a static call and so outlives this object; TearDown has to
        // reset it.
        xlsx::SpreadsheetApp::setProgramFolder(program);
    }
    // Runs the reset even when useProgramFolder was not called, so no later test inherits a folder
    // of this one.
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        ProgramFixture::TearDown();
    }
    QString templateFile() const { return program + QStringLiteral("/templates/fs.xlsx"); }
    QString reportFile(const QString& name = QStringLiteral("2024 March fs.xlsx")) const {
        return program + QStringLiteral("/reports/") + name;
    }

    // Empty until useProgramFolder runs; before that templateFile would give "/templates/fs.xlsx",
    // a path at the root.
    QString program;
};

} // namespace vantor::test
