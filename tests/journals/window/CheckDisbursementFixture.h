/*
 * Builds a small, known book of check disbursements and runs the journal export on it against a
 * private copy of the template. SetUp prepares the program folder, the charts and the global
 * settings, and TearDown puts the globals back for the next test. A test then calls addMarchBook
 * or addCheckVoucher, and after that exportCKD, which leaves its results in the grid, recap and
 * output members. The vouchers must be in place before the export, since the grid is filled while
 * it runs.
 */
#pragma once
// The check disbursement tests' book: the General Fund of March 2024 with three check disbursements and their
// decoys, a program folder of the test's own holding the repository's "templates 100/journal-ckd.xlsx",
// desktop hand-offs recorded, and the grid fill and export as the page runs them.
//
//   V1 03/04 unit 01, check 1001, RCI R-01, MOOE, center 1011, OBR-100:
//      Dr 50203010 1,200.00 / Cr 10102010 1,200.00 (subsidiary 001)
//   V2 03/15 unit 01, check 1002, RCI R-01, PS:
//      Dr 50101010 3,000.00, Dr 50101010 2,000.00 / Cr 10102010 4,500.00 (002), Cr 20201010 500.00
//   V3 03/28 unit 03, no check data: Dr 10301010 700.00 (005) / Cr 10102010 700.00 (001)
//   decoys: a collection, a check disbursement of 04/01, one of fund 200, a pending one
#include "journals/CheckDisbursementJournal.h"
#include "journals/JournalWorkbook.h"
#include "journals/Recap.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/journals/window/JournalsFixture.h"

#include <QDir>
#include <QFile>

namespace vantor::test {

inline QString repositoryCKDTemplate() {
    return QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/journal-ckd.xlsx");
}

class CheckDisbursementTest : public JournalsTest {
protected:
    void SetUp() override {
        JournalsTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates 100"));
        // A failed copy stops the test here, before its body can report misleading errors about
        // the template.
        ASSERT_TRUE(QFile::copy(repositoryCKDTemplate(),
                                program + QStringLiteral("/templates 100/journal-ckd.xlsx")));
        // The program folder, the heading and the page limit are global to the process; each one
        // set here is reset in TearDown.
        xlsx::SpreadsheetApp::setProgramFolder(program);
        HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
        LimitPages = 0;
        for (const char* code : {"10102010", "50203010", "50101010", "20201010", "10301010"})
            addAccount(QString::fromLatin1(code), QStringLiteral("Account ") + QString::fromLatin1(code));
        // The same account that filters() gives as the bank account; the two have to agree.
        setConfig(QStringLiteral("BANKACCTCODE"), QStringLiteral("10102010"));
        addEconUnit(QStringLiteral("01"), QStringLiteral("PROPER"));
        addEconUnit(QStringLiteral("03"), QStringLiteral("PUBLIC MARKET"));
        exec(QStringLiteral(
            "INSERT INTO COSTCENTER (CENTERCODE, NAME) VALUES ('1011', 'Office of the Mayor')"));
    }
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        HeadingLine1 = QStringLiteral("#");
        LimitPages = 0;
        JournalsTest::TearDown();
    }

    // One voucher line, with amounts as text. Without a subsidiary the line has no JEVSUBS row,
    // which the journal treats differently when it splits an account.
    struct Line {
        const char* acct;
        const char* debit;
        const char* credit;
        const char* sub = nullptr; // its one JEVSUBS row
    };
    struct Check {
        const char* number;
        const char* rci;
        const char* mode;
    };
    void addCheckVoucher(const QString& number, const QDate& date, const QString& unit,
                         std::initializer_list<Line> lines, const Check* check = nullptr,
                         const QString& fund = QStringLiteral("100"),
                         const QString& type = QStringLiteral("CKD"),
                         const QString& table = QStringLiteral("JEVH")) {
        // The table receives the voucher's header: JEVH for a posted voucher, TMPJEVH for a
        // pending one. The lines added below are stored the same way for both.
        addVoucher(number, date, type, fund, unit, table);
        exec(QStringLiteral("UPDATE %1 SET PARTICULARS = ? WHERE JEVNUM = ?").arg(table),
             {QStringLiteral("Payment ") + number, number});
        // Without check data no JEVDATACKD row exists at all, which is how V3 comes to have no
        // check number, payee, RCI or mode.
        if (check)
            exec(QStringLiteral(
                     "INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, CHECKDATE, PAYEE, DVNUM, RCINUM, MODE)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {number, QString::fromLatin1(check->number), date.toString(Qt::ISODate),
                  QStringLiteral("Payee ") + number, QStringLiteral("DV-") + number,
                  QString::fromLatin1(check->rci), QString::fromLatin1(check->mode)});
        int n = 0;
        for (const Line& l : lines) {
            // Lines are numbered from 1 in the order given; the update and the subsidiary row
            // below find their line by that number.
            addLine(number, ++n, QString::fromLatin1(l.acct), QString::fromLatin1(l.debit),
                    QString::fromLatin1(l.credit));
            exec(QStringLiteral("UPDATE JEVD SET ACCOUNT = ? WHERE JEVNUM = ? AND LINENUM = ?"),
                 {QStringLiteral("Account ") + QString::fromLatin1(l.acct), number, QString::number(n)});
            // The subsidiary row takes the line's full debit and credit, so the two always agree.
            if (l.sub)
                addSub(number, n, QString::fromLatin1(l.acct), QString::fromLatin1(l.sub),
                       QString::fromLatin1(l.debit), QString::fromLatin1(l.credit));
        }
    }

    // The posted General Fund vouchers balance at 6,900.00: debits 1,200 + 5,000 + 700, credits
    // 6,400 to the bank and 500 to 20201010. Tests rely on these sums, so a changed amount here
    // changes their expected values.
    void addMarchBook() {
        const Check c1{"1001", "R-01", "MOOE"}, c2{"1002", "R-01", "PS"};
        addCheckVoucher(QStringLiteral("V1"), QDate(2024, 3, 4), QStringLiteral("01"),
                        {{"50203010", "1200", "0"}, {"10102010", "0", "1200", "001"}}, &c1);
        exec(QStringLiteral("UPDATE JEVH SET COSTCENTER = '1011' WHERE JEVNUM = 'V1'"));
        // The OBR number hangs on the voucher's first line, separately from the center set in the
        // header.
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT, OBRNUM)"
                            " VALUES ('V1', 1, '50203010', '1011', 1200, 0, 'OBR-100')"));
        addCheckVoucher(QStringLiteral("V2"), QDate(2024, 3, 15), QStringLiteral("01"),
                        {{"50101010", "3000", "0"},
                         {"50101010", "2000", "0"},
                         {"10102010", "0", "4500", "002"},
                         {"20201010", "0", "500"}},
                        &c2);
        addCheckVoucher(QStringLiteral("V3"), QDate(2024, 3, 28), QStringLiteral("03"),
                        {{"10301010", "700", "0", "005"}, {"10102010", "0", "700", "001"}});
        // Decoys.
        addCheckVoucher(QStringLiteral("D-COL"), QDate(2024, 3, 10), QStringLiteral("01"),
                        {{"10102010", "900", "0", "001"}, {"20201010", "0", "900"}}, nullptr,
                        QStringLiteral("100"), QStringLiteral("COL"));
        // April 1 is the first day outside the month, so an end date taken one day too late would
        // let this voucher in.
        addCheckVoucher(QStringLiteral("D-APR"), QDate(2024, 4, 1), QStringLiteral("01"),
                        {{"50203010", "80", "0"}, {"10102010", "0", "80", "001"}}, &c1);
        addCheckVoucher(QStringLiteral("D-SEF"), QDate(2024, 3, 12), QStringLiteral("00"),
                        {{"50203010", "90", "0"}, {"10102010", "0", "90", "001"}}, &c1,
                        QStringLiteral("200"));
        // Its header goes to TMPJEVH only; otherwise its fund, type and month would all fit the
        // journal.
        addCheckVoucher(QStringLiteral("D-PEND"), QDate(2024, 3, 20), QStringLiteral("01"),
                        {{"50203010", "70", "0"}}, &c1, QStringLiteral("100"), QStringLiteral("CKD"),
                        QStringLiteral("TMPJEVH"));
    }

    static journals::JournalSelection march(journals::UnitChoice unit = journals::UnitChoice::Consolidated,
                                            const QString& econUnit = QStringLiteral("00")) {
        journals::JournalSelection s;
        s.Year = 2024;
        s.Month = 3;
        s.FundCode = QStringLiteral("100");
        s.FundTitle = QStringLiteral("GENERAL FUND");
        s.SubsidiaryTable = QStringLiteral("CHARTSUB100");
        s.Unit = unit;
        s.EconUnit = econUnit;
        return s;
    }
    static journals::CheckDisbursementFilters filters() {
        journals::CheckDisbursementFilters f;
        f.BankAcctCode = QStringLiteral("10102010");
        f.Order = journals::CheckOrder::Date;
        return f;
    }

    // The export as the page runs it, on a transaction of the test's own.
    bool exportCKD(journals::JournalExport request = {},
                   const journals::CheckDisbursementFilters& f = filters(), bool multi = false,
                   journals::PayeeStyle payee = journals::PayeeStyle::Payee) {
        // A year of 0 marks a selection the caller left unset; a request with its own selection or
        // heading keeps it.
        if (request.Selection.Year == 0) request.Selection = march();
        if (request.Heading.isEmpty()) request.Heading = HeadingLine1;
        journals::JournalLayout layout = journals::CheckDisbursementLayout(payee);
        // The layout has to be complete, with template name and header, before the workbook object
        // is made from it.
        layout.TemplateName = journals::CheckDisbursementTemplateName(multi, f);
        journals::SetCheckDisbursementHeader(layout, multi, f);
        db::Transaction tr(database());
        journals::JournalWorkbook book(layout, tr);
        // Export reads the template's code row first and hands the columns to this callback, which
        // fills the grid to match them. The grid's fields therefore depend on the template in use.
        const bool ok = book.Export(request, grid, recap, [&](const journals::JournalColumns& cols) {
            // Ends the transaction used so far and starts a new one, so that the grid and the
            // recapitulation are both filled within it.
            tr.rollback();
            tr.start();
            journals::FillCheckDisbursementsAndRecap(tr, request.Selection, f, cols, grid, recap);
            tr.commit();
            return true;
        });
        // Kept on failure too, so a test can look at the path whatever the result.
        output = book.OutputPath();
        return ok;
    }
    QString marchOutput(const QString& name = QStringLiteral("journal-ckd")) const {
        // The month and the name are joined without a space: "2024 Marchjournal-ckd.xlsx".
        return program + QStringLiteral("/reports/2024 March") + name + QStringLiteral(".xlsx");
    }

    QString program;
    QString output;
    data::MemTable grid; // CheckDis
    journals::RecapTables recap;
    xlsx::ScopedDesktopOpener desktop;
};

} // namespace vantor::test
