/*
 * Gives each test a program folder and voucher writers, and runs the journal in three ways that
 * leave their results in the same grid and recap. A test writes vouchers with addMarch, addCSD or
 * addOneRowVouchers, then calls fill, exportCSD or exportWages and reads those members. fill takes
 * its columns from the copied journal template, while the exports receive theirs in a callback
 * that does the filling, and also set output. The program folder, HeadingLine1 and LimitPages are
 * set in SetUp and reset in TearDown, so a test may change them freely.
 */
#pragma once
// The cash disbursement tests' fixture: March 2024 of the General Fund with three cash disbursements and
// their decoys, a program folder of the test's own holding the repository's "journal-csd" and "journal-csdW"
// templates, and helpers that run the page's grid fill and the two exports.
//
//   C1 03/05 unit 01, RD-01, ANA REYES, SDO S-01, PS, kind W, OBR-7: Dr 50101010 2,500 / Cr 10101010 2,500
//   C2 03/12 unit 01, BEN SANTOS, SDO S-02, MOOE: Dr 50203010 800, Dr 50203010 200 / Cr 10101010 1,000
//   C3 03/20 unit 03, SDO S-01, MOOE: Dr 10301010 400 (subsidiary 005, level-2 0001) / Cr 10101010 400
//   decoys: a CKD, a CSD of 04/01, a CSD of fund 200, a pending CSD
#include "tests/journals/window/JournalsFixture.h"
#include "journals/CashDisbursementJournal.h"
#include "journals/JournalWorkbook.h"
#include "journals/Recap.h"
#include "journals/WagesWorkbook.h"
#include "platform/xlsx/CodeRow.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/platform/xlsx/IndependentReaders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace vantor::test {

class CashDisbursementTest : public JournalsTest {
protected:
    // The base comes first, because the temporary folder and the database are its own. The
    // templates must be in place before the program folder is pointed at them.
    void SetUp() override {
        JournalsTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates 100"));
        // QFile::copy neither creates folders nor overwrites a file, so the folder is made
        // beforehand. A failed copy is fatal, and the test body then does not run.
        for (const char* name : {"journal-csd.xlsx", "journal-csdW.xlsx"})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/") + QLatin1String(name),
                            program + QStringLiteral("/templates 100/") + QLatin1String(name)));
        xlsx::SpreadsheetApp::setProgramFolder(program);
        for (const char* code : {"10101010", "50101010", "50203010", "10301010", "701", "101"})
            addAccount(QString::fromLatin1(code), QStringLiteral("Account ") + QString::fromLatin1(code));
        addEconUnit(QStringLiteral("03"), QStringLiteral("PUBLIC MARKET"));
        HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
        LimitPages = 0;
    }
    // Undone in reverse: the shared program folder is cleared before the base fixture takes down
    // its own parts.
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        HeadingLine1 = QStringLiteral("#");
        LimitPages = 0;
        JournalsTest::TearDown();
    }

    // One voucher line, with amounts as text in pesos. The side that is not used is given as "0",
    // not left out.
    struct Line {
        const char* acct;
        const char* debit;
        const char* credit;
    };
    // The payment details stored beside a voucher in JEVDATACSD. Writing {} leaves all five blank,
    // which tests use when the details do not matter.
    struct Side {
        QString ref, officer, sdo, mode, kind;
    };
    // Writes the header, its particulars, the payment details and then the lines. Changing table,
    // type or fund makes a voucher the journal must leave out, while its details and lines are
    // written just like the others'.
    void addCSD(const QString& number, const QDate& date, const QString& unit, const Side& side,
                std::initializer_list<Line> lines, const QString& fund = QStringLiteral("100"),
                const QString& table = QStringLiteral("JEVH"), const QString& type = QStringLiteral("CSD")) {
        addVoucher(number, date, type, fund, unit, table);
        // A table name cannot be bound as a parameter, so it is put into the statement's text; the
        // values are bound.
        exec(QStringLiteral("UPDATE %1 SET PARTICULARS = ? WHERE JEVNUM = ?").arg(table),
             {QStringLiteral("Payment ") + number, number});
        exec(QStringLiteral("INSERT INTO JEVDATACSD (JEVNUM, REFNUM, OFFICER, SDONUM, MODE, KIND)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {number, side.ref, side.officer, side.sdo, side.mode, side.kind});
        int n = 0;
        for (const Line& l : lines)
            addLine(number, ++n, QString::fromLatin1(l.acct), QString::fromLatin1(l.debit),
                    QString::fromLatin1(l.credit));
    }
    // The three vouchers balance and come to 2,500 + 1,000 + 400 = 3,900 a side, the figure the
    // recapitulation is checked against.
    void addMarch() {
        addCSD(QStringLiteral("C1"), QDate(2024, 3, 5), QStringLiteral("01"),
               {QStringLiteral("RD-01"), QStringLiteral("ANA REYES"), QStringLiteral("S-01"),
                QStringLiteral("PS"), QStringLiteral("W")},
               {{"50101010", "2500", "0"}, {"10101010", "0", "2500"}});
        // The journal's OBRNum is expected from this row; C2 and C3 have none, so theirs stays
        // empty.
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT, OBRNUM)"
                            " VALUES ('C1', 1, '50101010', '1011', 2500, 0, 'OBR-7')"));
        addCSD(QStringLiteral("C2"), QDate(2024, 3, 12), QStringLiteral("01"),
               {QString(), QStringLiteral("BEN SANTOS"), QStringLiteral("S-02"), QStringLiteral("MOOE"),
                QString()},
               {{"50203010", "800", "0"}, {"50203010", "200", "0"}, {"10101010", "0", "1000"}});
        addCSD(QStringLiteral("C3"), QDate(2024, 3, 20), QStringLiteral("03"),
               {QString(), QString(), QStringLiteral("S-01"), QStringLiteral("MOOE"), QString()},
               {{"10301010", "400", "0"}, {"10101010", "0", "400"}});
        // The subsidiary row and the level-2 row below it each carry the line's full 400, so the
        // three levels of the recapitulation agree.
        addSub(QStringLiteral("C3"), 1, QStringLiteral("10301010"), QStringLiteral("005"),
               QStringLiteral("400"), QStringLiteral("0"));
        addSub2(QStringLiteral("C3"), 1, QStringLiteral("10301010"), QStringLiteral("005"),
                QStringLiteral("0001"), QStringLiteral("400"), QStringLiteral("0"));
        addSubsidiary(QStringLiteral("10301010"), QStringLiteral("005"), QStringLiteral("Market stalls"),
                      QStringLiteral("03"));
        exec(
            QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                           " VALUES ('100', '10301010', '005', '0001', 'Stall 1', '03')"));
        // Decoys: another journal, another month, another fund, a voucher waiting for approval.
        const Side decoy{QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("S-01"),
                         QStringLiteral("PS"), QStringLiteral("W")};
        // The decoys carry S-01, PS and W, so those filters alone would let them in. Their odd 9
        // pesos would show in the sums: one leak turns 3,900 into 3,909.
        const std::initializer_list<Line> lines{{"50101010", "9", "0"}, {"10101010", "0", "9"}};
        addCSD(QStringLiteral("K1"), QDate(2024, 3, 6), QStringLiteral("01"), decoy, lines,
               QStringLiteral("100"), QStringLiteral("JEVH"), QStringLiteral("CKD"));
        // The first day after the month, which catches an upper bound that takes in one day too
        // many.
        addCSD(QStringLiteral("A1"), QDate(2024, 4, 1), QStringLiteral("01"), decoy, lines);
        addCSD(QStringLiteral("F2"), QDate(2024, 3, 7), QStringLiteral("00"), decoy, lines,
               QStringLiteral("200"));
        // Its lines are stored like those of the other vouchers; what keeps it out is that its
        // header sits in TMPJEVH.
        addCSD(QStringLiteral("P1"), QDate(2024, 3, 8), QStringLiteral("01"), decoy, lines,
               QStringLiteral("100"), QStringLiteral("TMPJEVH"));
    }
    // `count` one-row cash disbursements of 10 March, V001 onwards: Dr debit / Cr credit, 100.00 each, of
    // the kind `kind`.
    void addOneRowVouchers(int count, const char* debit = "50101010", const char* credit = "10101010",
                           const QString& kind = QString()) {
        // Padding to three digits keeps the order of the texts the same as the order of the count:
        // V002 sorts before V010, where V2 would sort after V10.
        for (int i = 1; i <= count; ++i)
            addCSD(QStringLiteral("V%1").arg(i, 3, 10, QLatin1Char('0')), QDate(2024, 3, 10),
                   QStringLiteral("01"), {QString(), QStringLiteral("OFFICER"), QString(), QString(), kind},
                   {{debit, "100", "0"}, {credit, "0", "100"}});
    }

    // FundCode and SubsidiaryTable belong together: a test that turns to another fund has to
    // change both, as from 100 and CHARTSUB100 to 200 and CHARTSUB200.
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

    // The columns of the repository's journal template.
    journals::JournalColumns templateColumns() {
        xlsx::Workbook wb = xlsx::Workbook::open(program + QStringLiteral("/templates 100/journal-csd.xlsx"));
        return journals::ParseJournalColumns(xlsx::readCodeRow(wb.sheet(1), 9, 6, 69, false), 1, 13);
    }

    // The grid fill and the recapitulation as the page runs them.
    void fill(const journals::CSDFilters& f = {}, const QString& kind = journals::kAllKinds,
              const journals::JournalSelection& s = march()) {
        db::Transaction tr(database());
        tr.start();
        journals::FillCSDAndRecap(tr, s, f, kind, templateColumns(), grid, recap);
        tr.commit();
    }
    // The voucher numbers of the grid, continuation rows left out.
    QStringList numbers() const {
        QStringList out;
        for (int i = 0; i < grid.recordCount(); ++i) {
            // A continuation row holds a single blank as its number, so the text has to be trimmed
            // before it is tested for emptiness.
            const QString n = grid.record(i).asString(QStringLiteral("JEVNum")).trimmed();
            if (!n.isEmpty()) out << n;
        }
        return out;
    }

    bool exportCSD(journals::JournalExport request = {}, const journals::CSDFilters& f = {}) {
        // A year of 0 stands for no selection given. A test that passes its own must therefore set
        // Year, or the whole selection is replaced by March 2024.
        if (request.Selection.Year == 0) request.Selection = march();
        if (request.Heading.isEmpty()) request.Heading = HeadingLine1;
        db::Transaction tr(database());
        journals::JournalWorkbook book(journals::CashDisbursementLayout(), tr);
        // The grid depends on the columns Export finds, so it is filled from within the call. The
        // request is a copy with its defaults already filled in, and the callback uses that same
        // selection.
        const bool ok = book.Export(request, grid, recap, [&](const journals::JournalColumns& cols) {
            tr.rollback();
            tr.start();
            journals::FillCSDAndRecap(tr, request.Selection, f, journals::kAllKinds, cols, grid, recap);
            tr.commit();
            return true;
        });
        output = book.OutputPath();
        return ok;
    }
    // Works like exportCSD but fixes the kind to W. That narrows the grid and not the
    // recapitulation: after addMarch the grid holds C1's 2,500 while the recapitulation still
    // totals 3,900.
    bool exportWages(journals::JournalExport request = {}, const journals::CSDFilters& f = {}) {
        if (request.Selection.Year == 0) request.Selection = march();
        if (request.Heading.isEmpty()) request.Heading = HeadingLine1;
        db::Transaction tr(database());
        journals::WagesWorkbook book(tr);
        const bool ok = book.Export(request, grid, recap, [&](const journals::JournalColumns& cols) {
            tr.rollback();
            tr.start();
            journals::FillCSDAndRecap(tr, request.Selection, f, QStringLiteral("W"), cols, grid, recap);
            tr.commit();
            return true;
        });
        output = book.OutputPath();
        return ok;
    }

    QString program;
    // Set by the two exports, whether they succeed or not; fill leaves it as it was.
    QString output;
    data::MemTable grid; // the row table CashDisbursements
    journals::RecapTables recap;
    xlsx::ScopedDesktopOpener desktop;
};

} // namespace vantor::test
