#pragma once
// The schedules' books, 2024:
// Special Education Fund ("200"): receivables 10301010 opening Dr 500.00 with subsidiaries 001 Dr 300.00,
// 002 Dr 200.00 and 003 Dr 50.00 (credited 50.00 in January, so it comes to zero); 10302010 with no opening
// and its subsidiary 001 Dr 70.00; payables 20101010 opening Cr 1,000.00 (001 the same) paid Dr 400.00 on
// 03-15 (001), and 20201010 opening Cr 300.00, debited 100.00 on 02-01, its subsidiary 001 opening Cr 50.00.
// A payment dated in April and one in the previous year count for nothing.
// General Fund ("100", units 01 "PROPER", 03 "MARKET", 04 "SLAUGHTERHOUSE", 10 "CEMETERY"): cash 10101010
// opening 500.00 (01) and 100.00 (03), March vouchers 20.00 (03) and 30.00 (04); payables 20101010 opening
// Cr 1,000.00 (01) and 200.00 (03); receivables 10301010 opening 300.00 (01) and 40.00 (03), its subsidiary
// 001 listed under 01 with openings under both units.
// The offsetting lines go to an account outside the chart, which no schedule lists.
#include "platform/data/DisplayFormat.h"
#include "statements/ScheduleBuilders.h"
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class ScheduleFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        const char* chart[][3] = {{"10101010", "Cash - Local Treasury", "D"},
                                  {"10301010", "Accounts Receivable", "D"},
                                  {"10302010", "Loans Receivable", "D"},
                                  {"20101010", "Accounts Payable", "C"},
                                  {"20201010", "Due to BIR", "C"}};
        for (const auto& a : chart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, 8)"),
                 {a[0], a[1], a[2]});
        exec(QStringLiteral("DELETE FROM ECONUNITS"));
        const char* units[][2] = {{"00", "CONSOLIDATED"}, {"01", "PROPER"},         {"02", "ENTERPRISE"},
                                  {"03", "Market"},       {"04", "SLAUGHTERHOUSE"}, {"10", "CEMETERY"}};
        for (const auto& u : units)
            exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)"), {u[0], u[1]});

        // Special Education Fund.
        const char* subs[][3] = {{"10301010", "001", "Juan Cruz"},   {"10301010", "002", "Pedro Reyes"},
                                 {"10301010", "003", "Ana Santos"},  {"10302010", "001", "Maria Lim"},
                                 {"20101010", "001", "ACME Supply"}, {"20201010", "001", "BIR Region 7"}};
        for (const auto& s : subs)
            exec(QStringLiteral("INSERT INTO CHARTSUB200 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES (?, ?, ?)"),
                 {s[0], s[1], s[2]});
        opening("200", "10301010", "00", "500", "0");
        opening("200", "20101010", "00", "0", "1000");
        opening("200", "20201010", "00", "0", "300");
        subOpening("200", "10301010", "001", "00", "300", "0");
        subOpening("200", "10301010", "002", "00", "200", "0");
        subOpening("200", "10301010", "003", "00", "50", "0");
        subOpening("200", "10302010", "001", "00", "70", "0");
        subOpening("200", "20101010", "001", "00", "0", "1000");
        subOpening("200", "20201010", "001", "00", "0", "50");
        voucher("S-01", "2024-01-10", "200", "00");
        posting("S-01", "10301010", "003", "0", "50");
        voucher("S-02", "2024-02-01", "200", "00");
        line("S-02", 1, "20201010", "100", "0");
        line("S-02", 2, "19999999", "0", "100");
        voucher("S-03", "2024-03-15 16:30:00", "200", "00");
        line("S-03", 1, "20101010", "400", "0");
        line("S-03", 2, "19999999", "0", "400");
        posting("S-03", "20101010", "001", "400", "0");
        voucher("S-04", "2024-04-02", "200", "00");
        line("S-04", 1, "20101010", "999", "0");
        posting("S-04", "20101010", "001", "999", "0");
        voucher("S-05", "2023-12-31", "200", "00");
        line("S-05", 1, "20101010", "777", "0");
        posting("S-05", "20101010", "001", "777", "0");

        // General Fund.
        opening("100", "10101010", "01", "500", "0");
        opening("100", "10101010", "03", "100", "0");
        opening("100", "20101010", "01", "0", "1000");
        opening("100", "20101010", "03", "0", "200");
        opening("100", "10301010", "01", "300", "0");
        opening("100", "10301010", "03", "40", "0");
        exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT)"
                            " VALUES ('10301010', '001', 'Juan Cruz', '01')"));
        subOpening("100", "10301010", "001", "01", "300", "0");
        subOpening("100", "10301010", "001", "03", "40", "0");
        voucher("G-01", "2024-03-05", "100", "03");
        line("G-01", 1, "10101010", "20", "0");
        line("G-01", 2, "19999999", "0", "20");
        voucher("G-02", "2024-03-31 23:30:00", "100", "04");
        line("G-02", 1, "10101010", "30", "0");
        line("G-02", 2, "19999999", "0", "30");
    }

    void opening(const char* fund, const char* acct, const char* unit, const char* debit,
                 const char* credit) {
        exec(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                            " BEGINCREDIT) VALUES (?, '2024-01-01', ?, ?, ?, ?)"),
             {fund, acct, unit, debit, credit});
    }
    void subOpening(const char* fund, const char* acct, const char* sub, const char* unit, const char* debit,
                    const char* credit) {
        exec(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                            " BEGINDEBIT, BEGINCREDIT) VALUES (?, '2024-01-01', ?, ?, ?, ?, ?)"),
             {fund, acct, sub, unit, debit, credit});
    }
    void voucher(const char* number, const char* date, const char* fund, const char* unit) {
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT)"
                            " VALUES (?, ?, 'OTH', ?, ?)"),
             {number, date, fund, unit});
    }
    void line(const char* number, int lineNum, const char* acct, const char* debit, const char* credit) {
        exec(QStringLiteral(
                 "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"),
             {number, QString::number(lineNum), acct, debit, credit});
    }
    void posting(const char* number, const char* acct, const char* sub, const char* debit,
                 const char* credit) {
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES (?, 1, ?, ?, ?, ?)"),
             {number, acct, sub, debit, credit});
    }

    // A schedule as text, one entry a row: "10301010 = 500.00 (500.00)" for an account row (its balance and
    // its total), "10301010/001 = 300.00" for a subsidiary or unit row, "@03" after it when it names a unit.
    static QStringList shown(const QList<statements::ScheduleRow>& rows) {
        QStringList out;
        const auto amount = [](const std::optional<Currency>& a) {
            return a ? data::formatNumber(data::kAmountFormat, *a) : QStringLiteral("-");
        };
        for (const statements::ScheduleRow& r : rows) {
            QString text = r.isAccountRow() ? r.Code + QStringLiteral(" = ") + amount(r.Balance) +
                                                  QStringLiteral(" (") + amount(r.GLTotal) + QLatin1Char(')')
                                            : r.BreakCode + QLatin1Char('/') + r.SubCode +
                                                  QStringLiteral(" = ") + amount(r.SubBalance);
            if (!r.EconUnit.isEmpty()) text += QStringLiteral(" @") + r.EconUnit;
            out << text;
        }
        return out;
    }
};

} // namespace vantor::test
