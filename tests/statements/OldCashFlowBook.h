/*
 * Fills a test database with old-chart ledger data and builds the cash-flow workbook that goes
 * with it. SetUp adds just the chart and the two CONFIG accounts; a test then calls standardBook
 * or composes its own book from opening, monthEnd and voucher. Month-ends come about in two ways:
 * storeMonthEnd has the trial balance compute them, so it has to follow the openings and vouchers,
 * while monthEnd writes the figures directly. The workbook part is static and touches no database.
 */
#pragma once
// A small book on the old three-character chart: the Special Education Fund's 2016 and 2017 with their
// openings, a few cash and non-cash vouchers and the December month-end rows as the trial balance stores
// them; CONFIG names 101 the cash account and 111 the MDS account.
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"
#include "statements/TrialBalanceCompute.h"
#include "tests/support/schema/ProgramFixture.h"

#include <vector>

namespace vantor::test {

// Amounts are text that voucher parses unchecked, so both sides need one, with "0" on the side not
// used.
struct OldLine {
    const char* acct;
    const char* debit;
    const char* credit;
};

class OldCashFlowBook : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        // The third entry is the normal side, by which a schedule line is worded as a rise or a
        // fall. The listing tests count rows from this list: 101 stands at row 64, 120, the fifth,
        // at row 68 and 722, the seventeenth, at row 80. A new account shifts the rows below it.
        const char* chart[][3] = {{"101", "Cash in Bank", "D"},      {"105", "Advances to Officers", "D"},
                                  {"111", "MDS Account", "D"},       {"119", "Petty Cash", "D"},
                                  {"120", "Receivables", "D"},       {"135", "Advances to Employees", "D"},
                                  {"221", "Equipment", "D"},         {"321", "Accumulated Depreciation", "C"},
                                  {"401", "Payables", "C"},          {"412", "Taxes Withheld", "C"},
                                  {"413", "Due to GSIS", "C"},       {"429", "Other Payables", "C"},
                                  {"501", "Government Equity", "C"}, {"560", "School Fees", "C"},
                                  {"684", "Gain or Loss", "D"},      {"721", "Salaries", "D"},
                                  {"722", "Supplies", "D"}};
        for (const auto& a : chart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, 8)"),
                 {a[0], a[1], a[2]});
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CASHACCT', '101')"));
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('MDSACCT', '111')"));
    }

    // The fund 200 book of both years, December's month-end rows stored.
    void standardBook() {
        opening("200", QDate(2016, 1, 1), "101", "10000", "0");
        opening("200", QDate(2016, 1, 1), "501", "0", "10000");
        voucher("200-P1", "200", QDate(2016, 2, 1), {{"101", "1000", "0"}, {"560", "0", "1000"}});
        voucher("200-P2", "200", QDate(2016, 3, 1), {{"120", "300", "0"}, {"560", "0", "300"}});

        // Both sides come to 26,000. These openings are set on their own, not carried over: cash
        // ended 2016 at 10,000 + 1,000 = 11,000 but opens 2017 at 20,000, so reading the wrong
        // figure shows.
        opening("200", QDate(2017, 1, 1), "101", "20000", "0");
        opening("200", QDate(2017, 1, 1), "120", "1000", "0");
        opening("200", QDate(2017, 1, 1), "221", "5000", "0");
        opening("200", QDate(2017, 1, 1), "321", "0", "500");
        opening("200", QDate(2017, 1, 1), "401", "0", "2000");
        opening("200", QDate(2017, 1, 1), "501", "0", "23500");
        // School fees for 2017 come to 3,000 + 200 + 400 = 3,600, of which V4's 400 has no cash
        // line. V3 counts as a cash voucher through petty cash 119, which is not the CONFIG cash
        // account.
        voucher("200-V1", "200", QDate(2017, 3, 10), {{"101", "3000", "0"}, {"560", "0", "3000"}});
        voucher("200-V2", "200", QDate(2017, 4, 5), {{"721", "800", "0"}, {"101", "0", "800"}});
        voucher("200-V3", "200", QDate(2017, 5, 1), {{"119", "200", "0"}, {"560", "0", "200"}});
        voucher("200-V4", "200", QDate(2017, 6, 1), {{"120", "400", "0"}, {"560", "0", "400"}});
        voucher("200-V5", "200", QDate(2017, 7, 1), {{"401", "500", "0"}, {"101", "0", "500"}});
        voucher("200-V6", "200", QDate(2017, 8, 1), {{"221", "1000", "0"}, {"101", "0", "1000"}});
        // Dated on the last day, so a span that stopped short of 31 December would leave equipment
        // at a rise of 1,000 instead of 700.
        voucher("200-V7", "200", QDate(2017, 12, 31), {{"101", "300", "0"}, {"221", "0", "300"}});
        // Next year's first day: outside every span of December 2017.
        voucher("200-V8", "200", QDate(2018, 1, 1), {{"101", "999", "0"}, {"560", "0", "999"}});
        // Runs after the vouchers, V8 included, so a month-end that reached past December would
        // pick up the 999.
        storeMonthEnd("200", 2016, 12);
        storeMonthEnd("200", 2017, 12);
    }

    void opening(const char* fund, const QDate& date, const char* acct, const char* debit,
                 const char* credit) {
        // A plain INSERT that does not merge: for the same fund, day and account, call it before
        // monthEnd.
        exec(QStringLiteral(
                 "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
                 " VALUES (?, ?, ?, '00', ?, ?)"),
             {QString::fromLatin1(fund), date.toString(Qt::ISODate), QString::fromLatin1(acct),
              QString::fromLatin1(debit), QString::fromLatin1(credit)});
    }

    // A month-end row written directly (ENDDEBIT, ENDCREDIT), adding to an opening row of that day if any.
    void monthEnd(const char* fund, const QDate& month, const char* acct, const char* debit,
                  const char* credit) {
        // Only the END amounts are named, so an update leaves the BEGIN amounts as they were. In
        // January both fall on the 1st: an opening credit of 500 followed by a month-end of 600 on
        // 321 gives one row holding both.
        exec(QStringLiteral(
                 "UPDATE OR INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, ENDDEBIT,"
                 " ENDCREDIT) VALUES (?, ?, ?, '00', ?, ?) MATCHING (FUNDCODE, STARTDATE, ACCTCODE, "
                 "ECONUNIT)"),
             {QString::fromLatin1(fund), month.toString(Qt::ISODate), QString::fromLatin1(acct),
              QString::fromLatin1(debit), QString::fromLatin1(credit)});
    }

    void voucher(const char* number, const char* fund, const QDate& date, const std::vector<OldLine>& lines,
                 const char* type = "OTH", const char* particulars = "", const char* mode = nullptr) {
        // Header, lines and mode share one transaction and are committed together at the end.
        db::Work w(database());
        db::Query h(database(), w.tr());
        h.setSql(
            QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, PARTICULARS) "
                           "VALUES (?, ?, ?, ?, '00', ?)"));
        h.bind(0, number);
        h.bind(1, QDateTime(date, QTime(0, 0)));
        h.bind(2, type);
        h.bind(3, fund);
        h.bind(4, particulars);
        h.exec();
        int n = 0;
        for (const OldLine& l : lines) {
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
        // A null mode, the default, leaves the voucher without a JEVDATACKD row.
        if (mode) {
            db::Query c(database(), w.tr());
            c.setSql(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, MODE) VALUES (?, ?)"));
            c.bind(0, number);
            c.bind(1, mode);
            c.exec();
        }
        w.commit();
    }

    void storeMonthEnd(const char* fund, int year, int month) {
        statements::TrialBalanceSelection s;
        s.Year = year;
        s.Month = month;
        s.FundCode = QString::fromLatin1(fund);
        statements::TrialBalanceCompute(database(), s).run(true);
    }

    QString scalar(const QString& sql, const QStringList& params = {}) {
        // Gives a null string when the query finds no row.
        const QStringList r = rows(sql, params);
        return r.isEmpty() ? QString() : r.first();
    }

    // The cash-flow sheets of the statements template: the rows the builders walk, in the template's wording.
    static xlsx::Workbook cashFlowWorkbook() {
        xlsx::Workbook wb = xlsx::Workbook::create();
        xlsx::Worksheet& s = wb.sheet(1);
        // The sheets are looked up by name, so these names have to stay as they are; a workbook
        // without them makes the build throw.
        s.setName(QStringLiteral("Cash Flows"));
        fillCashFlowRows(s);
        fillCashFlowRows(wb.addSheet(QStringLiteral("Cash Flows 2")));
        wb.addSheet(QStringLiteral("Schedule"));
        return wb;
    }

    static void fillCashFlowRows(xlsx::Worksheet& s) {
        // Column J tells what a row adds up: one account ("560"), a range ("120-135") or a marker
        // in capitals. 221 stands under inflows on row 21 and under outflows on row 23, so a net
        // rise in equipment shows on the second alone.
        const char* rows[][4] = {
            // row, B, C, J
            {"10", "CASH FLOWS FROM OPERATING ACTIVITIES", "", ""},
            {"11", "", "Cash Inflows", ""},
            {"12", "", "Collection of income", "560"},
            {"13", "", "Other Receipts", "120-135"},
            {"14", "", "Total Cash Inflows", "INFLOW"},
            {"15", "", "Cash Outflows", ""},
            {"16", "", "Payment of expenses", "721-722"},
            {"17", "", "Other Disbursements", "401-429"},
            {"18", "", "Total Cash Outflows", "OUTFLOW"},
            {"19", "CASH FLOWS FROM INVESTING ACTIVITIES", "", ""},
            {"20", "", "Cash Inflows", ""},
            {"21", "", "Sale of equipment", "221"},
            {"22", "", "Cash Outflows", ""},
            {"23", "", "Purchase of equipment", "221"},
            {"24", "", "Cash at the beginning of the year", "BEGINNING"},
            {"25", "", "Not a marker", "beginning"},
            {"26", "", "", "accountantname"},
        };
        for (const auto& r : rows) {
            const int row = QString::fromLatin1(r[0]).toInt();
            if (*r[1]) s.setText(xlsx::CellRef{row, 2}, QString::fromLatin1(r[1]));
            if (*r[2]) s.setText(xlsx::CellRef{row, 3}, QString::fromLatin1(r[2]));
            if (*r[3]) s.setText(xlsx::CellRef{row, 10}, QString::fromLatin1(r[3]));
        }
        // A26 is a placeholder that the build replaces with the accountant's name; E26 on the same
        // row has to come through unchanged.
        s.setText(xlsx::CellRef{26, 1}, QStringLiteral("AccountantName"));
        s.setText(xlsx::CellRef{26, 5}, QStringLiteral("Prepared by"));
    }
};

} // namespace vantor::test
