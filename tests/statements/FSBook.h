/*
 * Gives the statements tests one known book and one known template, so that each expected cell can
 * be worked out by hand. FSBook adds its rows to what StatementBook sets up and points the program
 * folder at a directory of its own; a test then calls writeTemplate, leaving a sheet out if it
 * needs that, before it generates. The marker codes in the template choose the accounts and the
 * rows inserted in SetUp decide what those codes yield, so a change on either side moves the
 * expected values in the tests.
 */
#pragma once
// The statements book of the Special Education Fund's March 2024 (StatementBook) made ready for the whole
// statements workbook: month-end rows of a contra expense, an accumulated depreciation, the prior period
// adjustments and two other incomes; the accountant; a year's revenue estimate; a budget group with two
// centres, one with an appropriation, and the 03-20 voucher's charge split between them. The program
// folder is a private one, and FSTemplate writes the small templates/fs.xlsx the tests fill.
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/statements/StatementBook.h"

#include <QDir>
#include <QFile>

namespace vantor::test {

inline void putText(xlsx::Worksheet& s, const char* cell, const char* text) {
    s.setText(xlsx::CellRef::parse(QString::fromLatin1(cell)), QString::fromUtf8(text));
}

// The small statements template written to `file`: each sheet with the rows the tests look at, and a
// formula of the template's own on each main sheet. `leaveOut` names a sheet that the template lacks.
inline void WriteStatementsTemplate(const QString& file, const QString& leaveOut = {}) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& first = wb.sheet(1);
    first.setName(QStringLiteral("Detailed Performance"));
    putText(first, "J15", "-40201010");
    putText(first, "J40", "40201010");
    putText(first, "J41", "40201010*");
    putText(first, "F41", "kept");

    xlsx::Worksheet& dpos = wb.addSheet(QStringLiteral("Detailed Position"));
    putText(dpos, "J15", "10301010*#");
    putText(dpos, "J16", "10701011");
    putText(dpos, "J17", "-10701011");
    putText(dpos, "J18", "10101010 ");
    putText(dpos, "J19", "-");
    putText(dpos, "J20", "99999999");

    xlsx::Worksheet& perf = wb.addSheet(QStringLiteral("Financial Performance"));
    const char* perfRows[][4] = {{"E10", "xxx", "J10", "40201010;40202010"},
                                 {"E11", "xxx", "J11", "50201010-50299999"},
                                 {"E12", "xxx", "J12", ""},
                                 {"E13", "xxx", "J13", "40201010"}};
    for (const auto& r : perfRows) {
        putText(perf, r[0], r[1]);
        // An empty code leaves the marker cell unwritten. Row 12 is that case: its placeholder has
        // no code beside it and has to come through a run unchanged.
        if (*r[3]) putText(perf, r[2], r[3]);
    }
    // Shares row 13 with the code in J13, so E13 adds the two: 450 of the account and 200 of
    // subsidiary 002 make 650.
    putText(perf, "K13", "10301010:002");
    putText(perf, "E14", "accountantname");
    perf.setFormula(xlsx::CellRef::parse(QStringLiteral("E20")), QStringLiteral("SUM(E10:E13)"));

    xlsx::Worksheet& pos = wb.addSheet(QStringLiteral("Financial Position"));
    // Row 17 has neither placeholder nor code, yet a run puts the prior period adjustments of 25
    // there, below the 1500 of row 16.
    const char* posRows[][2] = {{"11", "10301010*"},
                                {"12", "10301010#"},
                                {"13", "10301010*#"},
                                {"14", "10101010#"},
                                {"16", "30101010"}};
    for (const auto& r : posRows) {
        // The byte array behind the pointer lives only until the end of the statement, so the
        // pointer is used within the call and not kept.
        putText(pos, (QStringLiteral("E") + QLatin1String(r[0])).toLatin1().constData(), "xxx");
        putText(pos, (QStringLiteral("J") + QLatin1String(r[0])).toLatin1().constData(), r[1]);
    }
    // A run empties this cell and writes the equity caption with the month's last day into B19.
    putText(pos, "E19", "<ending>");
    putText(pos, "E20", "xxx");
    putText(pos, "K20", "10301010:001");

    wb.addSheet(QStringLiteral("Sheet1"));

    xlsx::Worksheet& cmp = wb.addSheet(QStringLiteral("Statement of Comparison"));
    putText(cmp, "C17", "   Fines and Penalties");
    putText(cmp, "C18", "   Other Taxes");
    cmp.setFormula(xlsx::CellRef::parse(QStringLiteral("K40")), QStringLiteral("SUM(K14:K39)"));

    xlsx::Worksheet& net = wb.addSheet(QStringLiteral("Changes in Net Assets"));
    net.setFormula(xlsx::CellRef::parse(QStringLiteral("D18")), QStringLiteral("D9+D12+D15"));

    wb.addSheet(QStringLiteral("Cash Flows"));
    wb.addSheet(QStringLiteral("Schedule"));
    // Deleted after everything is built, so the remaining sheets are the same as in the full
    // template.
    if (!leaveOut.isEmpty()) wb.deleteSheet(wb.sheet(leaveOut));
    wb.save(file);
}

class FSBook : public StatementBook {
protected:
    void SetUp() override {
        StatementBook::SetUp();
        const char* chart[][4] = {{"50201011", "Traveling Expenses - refunds", "D", "8"},
                                  {"10701011", "ACCUMULATED DEPRECIATION - BUILDINGS", "C", "8"},
                                  {"30101020", "Prior Period Adjustments", "C", "8"},
                                  {"40401010", "Gain on Sale of Assets", "C", "8"},
                                  {"40601010", "Miscellaneous Income", "C", "8"}};
        for (const auto& a : chart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, ?)"),
                 {a[0], a[1], a[2], a[3]});
        // The 30 lowers the expense range from 400 to 370, the 80 shows as -80, and the 50 and 25
        // of the two incomes meet as 75 on one comparison line.
        monthEndRow("200", "00", "50201011", "30.00", "0");
        monthEndRow("200", "00", "10701011", "0", "80.00");
        monthEndRow("200", "00", "30101020", "0", "25.00");
        monthEndRow("200", "00", "40401010", "0", "50.00");
        monthEndRow("200", "00", "40601010", "0", "25.00");
        exec(QStringLiteral(
            "INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCOUNTANT', 'JUANA REYES')"));
        exec(QStringLiteral("INSERT INTO ANNUALREVENUE (FUNDCODE, YY, ACCTCODE, ORIGINAL, FINAL) "
                            "VALUES ('200', 2024, '40201010', 1000, 1200)"));
        exec(QStringLiteral(
            "INSERT INTO OFFICEGROUPS (GROUPCODE, GROUPNAME) VALUES ('01', 'GENERAL SERVICES')"));
        exec(QStringLiteral("INSERT INTO COSTCENTER (CENTERCODE, NAME, BUDGETGROUP) VALUES "
                            "('1011', 'MAYOR''S OFFICE', '01')"));
        exec(QStringLiteral("INSERT INTO COSTCENTER (CENTERCODE, NAME, BUDGETGROUP) VALUES "
                            "('1021', 'ACCOUNTING', '01')"));
        exec(QStringLiteral("INSERT INTO ANNUALBUDGET (FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL, FINAL) "
                            "VALUES ('200', 2024, '1011', '50201010', 500, 600)"));
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT) VALUES "
                            "('200-3', 1, '50201010', '1011', 300, 0)"));
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT) VALUES "
                            "('200-3', 1, '50201010', '1021', 100, 0)"));
        // Has to be set before templateFile, reportFile or writeTemplate is used, since they build
        // their paths from it.
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates"));
        xlsx::SpreadsheetApp::setProgramFolder(program);
    }
    void TearDown() override {
        // The folder is set through a static call and would outlast the fixture, so it is cleared
        // for the next test.
        xlsx::SpreadsheetApp::setProgramFolder({});
        StatementBook::TearDown();
    }

    QString templateFile() const { return program + QStringLiteral("/templates/fs.xlsx"); }
    QString reportFile(const QString& name = QStringLiteral("2024 March fs.xlsx")) const {
        return program + QStringLiteral("/reports/") + name;
    }

    void writeTemplate(const QString& leaveOut = {}) { WriteStatementsTemplate(templateFile(), leaveOut); }

    QString program;
    // Being a member, it is in place before SetUp and until after TearDown. Its list of opened
    // files shows whether a run got as far as opening its output.
    xlsx::ScopedDesktopOpener desktop;
};

} // namespace vantor::test
