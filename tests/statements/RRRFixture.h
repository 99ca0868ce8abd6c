/*
 * Builds a small revenue book in the test database and a program folder on disk for the tests
 * derived from it. SetUp connects, points SpreadsheetApp at the folder, saves the master workbook
 * and then inserts units, trust funds and vouchers; TearDown takes the folder setting back. The
 * path helpers all build on the program member, so they are of use only after SetUp. A test then
 * calls writeYearTemplate(), which copies the master, and scope() to choose fund and unit.
 */
#pragma once
// The revenues and receipts tests' book, 2024: the General Fund's units 01 "PROPER" and 03 "MARKET", the
// trust funds 01 "GENERAL TRUST" and 07 "LIBRARY", and collections on 40401010 in January to April across
// the units, its subsidiary 0001 and level-2 01, two trust funds and fund 400. A program folder of the
// test's own holds the master template "templates/RRR.xlsx" (the sheet "Sheet 1"); the desktop hand-off is
// recorded.
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/RRRScope.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QDir>
#include <QFile>
#include <initializer_list>
#include <utility>

namespace vantor::test {

class RRRFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates"));
        // The setting is static and outlives the fixture, so TearDown must clear it or later tests
        // would look in this folder.
        xlsx::SpreadsheetApp::setProgramFolder(program);
        makeMaster();

        // Emptied first so that the table holds just the three units below.
        exec(QStringLiteral("DELETE FROM ECONUNITS"));
        // Only the first element names std::pair; the list's type is deduced from it, and the bare
        // braces after it convert to that type.
        for (const auto& [code, name] : {std::pair{"00", "CONSOLIDATED"}, {"01", "PROPER"}, {"03", "MARKET"}})
            exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)"), {code, name});
        for (const auto& [code, name] : {std::pair{"01", "GENERAL TRUST"}, {"07", "LIBRARY"}})
            exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES (?, ?)"), {code, name});

        // V4 is dated one day after the first quarter. For unit 01 that quarter gives 1,250.50 -
        // 50.50 = 1,200.00, and one day too many gives 2,199.00.
        voucher("V1", "2024-01-15", "100", "01", "0", "1250.50");
        voucher("V2", "2024-02-10", "100", "01", "50.50", "0");
        voucher("V3", "2024-03-20", "100", "03", "0", "100.00");
        voucher("V4", "2024-04-01", "100", "01", "0", "999.00");
        // A trust fund's code is 300 followed by its code in TRUSTFUNDLIST, so 30001 is "GENERAL
        // TRUST". Together the two give 100.00.
        voucher("T1", "2024-03-05", "30001", "00", "0", "70.00");
        voucher("T7", "2024-03-06", "30007", "00", "0", "30.00");
        voucher("H1", "2024-03-07", "400", "00", "0", "9.00");
        // The subsidiary amounts are parts of V1's line, not additions: 600.00 of the 1,250.50,
        // and of that 200.00 on the level-2 code.
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES ('V1', 1, '40401010', '0001', 0, 600.00)"));
        exec(QStringLiteral(
            "INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT, CREDIT)"
            " VALUES ('V1', 1, '40401010', '0001', '01', 0, 200.00)"));
        exec(
            QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                           " VALUES ('100', '40401010', '0001', '01', 'MARKET STALL 1', '01')"));
    }
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        ProgramFixture::TearDown();
    }

    // An approved voucher with one line on 40401010.
    void voucher(const char* num, const char* date, const char* fund, const char* unit, const char* debit,
                 const char* credit) {
        exec(
            QStringLiteral(
                "INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT) VALUES (?, ?, 'COL', ?, ?)"),
            {num, date, fund, unit});
        // The line number is fixed at 1, which is what the subsidiary rows of V1 refer to.
        exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, 1, "
                            "'40401010', ?, ?)"),
             {num, debit, credit});
    }

    // The master template: "Sheet 1" with a heading.
    void makeMaster() {
        xlsx::Workbook wb = xlsx::Workbook::create();
        wb.sheet(1).setName(QStringLiteral("Sheet 1"));
        wb.sheet(1).setText(xlsx::CellRef::parse(QStringLiteral("A1")),
                            QStringLiteral("REPORT OF REVENUES AND RECEIPTS"));
        wb.save(master());
    }
    QString master() const { return program + QStringLiteral("/templates/RRR.xlsx"); }
    QString yearTemplate(const QString& folder, int year = 2024) const {
        // The arg() call applies to the last piece only, so a "%" in the folder path is left
        // alone.
        return program + QStringLiteral("/templates ") + folder + QStringLiteral("/%1 RRR.xlsx").arg(year);
    }
    QString output(int year = 2024) const {
        return program + QStringLiteral("/reports/%1 RRR.xlsx").arg(year);
    }

    // The year's template of a folder with codes in C from row 9 (and estimates in D when given).
    void writeYearTemplate(const QString& folder, const QStringList& codes,
                           const QStringList& estimates = {}) {
        QDir().mkpath(program + QStringLiteral("/templates ") + folder);
        // QFile::copy does not overwrite, so without this a second call would keep the codes of
        // the first.
        QFile::remove(yearTemplate(folder));
        QFile::copy(master(), yearTemplate(folder));
        xlsx::Workbook wb = xlsx::Workbook::open(yearTemplate(folder));
        xlsx::Worksheet& s = wb.sheet(QStringLiteral("Sheet 1"));
        for (int i = 0; i < codes.size(); ++i) {
            // An empty code leaves its cell blank but still uses up a row: with three codes and
            // the second empty, the third lands in C11.
            if (!codes[i].isEmpty()) s.setText(xlsx::CellRef{9 + i, 3}, codes[i]);
            if (i < estimates.size()) s.setNumber(xlsx::CellRef{9 + i, 4}, *Currency::parse(estimates[i]));
        }
        wb.save(yearTemplate(folder));
    }

    static statements::RRRScope scope(const char* fund, const char* unit = "00", bool unitFilter = false) {
        statements::RRRScope s;
        s.FundCode = QString::fromLatin1(fund);
        s.EconCode = QString::fromLatin1(unit);
        s.UnitFilter = unitFilter;
        return s;
    }

    QString program;
    xlsx::ScopedDesktopOpener desktop;
};

} // namespace vantor::test
