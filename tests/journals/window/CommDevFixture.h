/*
 * Prepares a small development-fund world for each test and gives it ways to fill the books and
 * read them back as text. Setup builds on the general journals fixture, then points the program
 * folder and several global settings at test values, which teardown must put back because they
 * outlive the test. Tests write vouchers, postings and ledger rows straight into the database, run
 * the code under test, and compare rows or grid contents as strings. A journal export leaves its
 * grid, recap and output path in members, so a test inspects them after the call and a second
 * export works on the same ones.
 */
#pragma once
// The development-fund books' tests: the General Fund of March 2009 in the older three-digit chart (accounts
// 101, 110, 431, 746, 878, each with the subsidiary "62"), CONFIG COMMDEVCODE "62", a program folder of the
// test's own holding the repository's development-fund templates, desktop hand-offs recorded, and helpers
// that add vouchers with their subsidiary postings and run the journals as the window does.
#include "journals/CommDevBooks.h"
#include "journals/CommDevGeneralJournal.h"
#include "journals/CommDevJournals.h"
#include "journals/JournalWorkbook.h"
#include "journals/Recap.h"
#include "journals/window/CommDevReports.h"
#include "platform/ui/MonthList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/journals/window/JournalsFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace vantor::test {

class CommDevTest : public JournalsTest {
protected:
    void SetUp() override {
        // The base comes first: the temporary directory and the database used below belong to it.
        JournalsTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates 100"));
        // The templates are copied so a test can delete or change one without touching the
        // repository's. A failed copy is fatal, and the test body then does not run.
        for (const char* name : {"journal-ckd20.xlsx", "journal-csd20.xlsx", "journal-col20.xlsx",
                                 "journal-gen20.xlsx", "Trial Balance CommDev.xlsx", "BankJ-001.xlsx"})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/") + QLatin1String(name),
                            program + QStringLiteral("/templates 100/") + QLatin1String(name)));
        // From here on templates are looked up, and reports written, under the test's own folder.
        xlsx::SpreadsheetApp::setProgramFolder(program);
        HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
        LimitPages = 0;
        // Set directly for the journal calls, which take the prefix as an argument; the CONFIG
        // entry below holds the same code for whatever reads it from the database.
        CommDevSubPrefix = QStringLiteral("62");
        const std::pair<const char*, const char*> accounts[] = {
            {"101", "Cash in Treasury"}, {"110", "Cash in Bank"},     {"431", "Other Payables"},
            {"639", "Other Income"},     {"746", "Development Fund"}, {"878", "Development Projects"}};
        for (const auto& [code, name] : accounts) {
            addAccount(QString::fromLatin1(code), QString::fromLatin1(name));
            // The subsidiary's name differs from the account's by the " 20%" suffix, so a test can
            // tell which of the two was written.
            addSubsidiary(QString::fromLatin1(code), QStringLiteral("62"),
                          QString::fromLatin1(name) + QStringLiteral(" 20%"), QStringLiteral("01"));
        }
        // The stored code is padded with blanks on purpose, so a reader has to trim it before it
        // matches subsidiary "62".
        setConfig(QStringLiteral("COMMDEVCODE"), QStringLiteral(" 62 "));
    }
    void TearDown() override {
        // The window goes before the base is torn down. Deleting a null pointer does nothing, so
        // tests that never open it need no check.
        delete frmCommDevReports;
        xlsx::SpreadsheetApp::setProgramFolder({});
        // These globals are shared by the whole test process; a value left behind would leak into
        // the next test.
        HeadingLine1 = QStringLiteral("#");
        LimitPages = 0;
        CommDevSubPrefix.clear();
        JournalsTest::TearDown();
    }

    // A voucher line: its account, amounts and, when given, its one subsidiary posting.
    struct Line {
        const char* acct;
        const char* debit;
        const char* credit;
        // Left null, the line is written without a subsidiary posting.
        const char* sub = nullptr;
    };
    // A voucher of March 2009 (day `day`) with its lines and their postings.
    void addVoucher20(const QString& number, int day, const QString& type, std::initializer_list<Line> lines,
                      const QString& unit = QStringLiteral("01"),
                      const QString& fund = QStringLiteral("100")) {
        // The voucher is inserted first, then its lines, each followed by its posting.
        addVoucher(number, QDate(2009, 3, day), type, fund, unit);
        int n = 0;
        for (const Line& l : lines) {
            // The line number is raised here and reused for the posting below, so both refer to
            // the same line. Numbers start at 1 and also advance for lines without a posting.
            addLine(number, ++n, QString::fromLatin1(l.acct), QString::fromLatin1(l.debit),
                    QString::fromLatin1(l.credit));
            if (l.sub)
                addSub(number, n, QString::fromLatin1(l.acct), QString::fromLatin1(l.sub),
                       QString::fromLatin1(l.debit), QString::fromLatin1(l.credit));
        }
    }
    // The details are tied to their voucher by JEVNUM alone, so the number must be the one given
    // to addVoucher20. The same holds for the two helpers below.
    void addCheckData(const QString& number, const QString& check, const QString& payee) {
        exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, PAYEE) VALUES (?, ?, ?)"),
             {number, check, payee});
    }
    void addReceiptData(const QString& number, const QString& payor) {
        exec(QStringLiteral("INSERT INTO JEVDATACOL (JEVNUM, PAYOR) VALUES (?, ?)"), {number, payor});
    }
    void addCashData(const QString& number, const QString& ref, const QString& officer) {
        exec(QStringLiteral("INSERT INTO JEVDATACSD (JEVNUM, REFNUM, OFFICER) VALUES (?, ?, ?)"),
             {number, ref, officer});
    }
    // A "62" row of SLSUMMARY for March 2009 with its opening amounts.
    void addLedgerRow(const QString& acct, const QString& unit, const QString& beginDebit,
                      const QString& beginCredit, const QString& fund = QStringLiteral("100")) {
        // The opening amounts are bound twice, as openings and as ends, with zero totals between:
        // the state of a row before any posting.
        exec(QStringLiteral(
                 "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
                 " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                 " VALUES (?, '2009-03-01', ?, '62', ?, ?, ?, 0, 0, ?, ?)"),
             {fund, acct, unit, beginDebit, beginCredit, beginDebit, beginCredit});
    }
    // TOTALDEBIT|TOTALCREDIT|ENDDEBIT|ENDCREDIT of a row.
    QString ledgerRow(const QString& acct, const QString& unit) {
        const QStringList r =
            rows(QStringLiteral("SELECT TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT FROM SLSUMMARY"
                                " WHERE FUNDCODE = '100' AND STARTDATE = '2009-03-01'"
                                " AND ACCTCODE = ? AND SUBACCTCODE = '62' AND ECONUNIT = ?"),
                 {acct, unit});
        // The columns come joined by a bar. A missing row gives an empty string, so a wrong key
        // shows up as a failed comparison and not as a crash.
        return r.value(0);
    }

    static journals::JournalSelection march2009() {
        journals::JournalSelection s;
        s.Year = 2009;
        s.Month = 3;
        s.FundCode = QStringLiteral("100");
        s.FundTitle = QStringLiteral("GENERAL FUND");
        s.SubsidiaryTable = QStringLiteral("CHARTSUB100");
        return s;
    }

    // A journal's export as the window runs it, on a transaction of the test's own.
    bool exportJournal(journals::CommDevJournal kind, bool noExcel = false,
                       const journals::JournalSelection& s = march2009()) {
        const bool receipts = kind == journals::CommDevJournal::Receipts;
        db::Transaction tr(database());
        // The layout is handed recap here, before the callback below has filled it.
        journals::JournalWorkbook book(journals::CommDevJournalLayout(kind, s, recap), tr);
        journals::JournalExport request;
        request.Selection = s;
        request.Heading = HeadingLine1;
        request.NoExcel = noExcel;
        request.LimitPages = LimitPages != 0;
        // Export requires this argument, but the development fund's recap is kept in the recap
        // member.
        journals::RecapTables unused;
        // Export calls back with the columns it has settled on, and the grid is built to match
        // them.
        const bool ok = book.Export(request, grid, unused, [&](const journals::JournalColumns& cols) {
            // Ends the transaction used so far and starts a new one, so the rows are read afresh.
            tr.rollback();
            tr.start();
            // The grid's fields must be defined for these columns before the fill can store
            // anything in them.
            journals::DefineCommDevRows(kind, grid, cols);
            journals::FillCommDevJournal(tr, kind, s, CommDevSubPrefix, cols, grid, {}, &recap);
            // Receipts skip this separate step; the fill above is given recap for every kind of
            // journal.
            if (!receipts) journals::BuildCommDevRecap(tr, kind, s, CommDevSubPrefix, recap);
            tr.commit();
            return true;
        });
        // Set whether or not the export succeeded, so a test should look at the returned flag
        // first.
        output = book.OutputPath();
        return ok;
    }

    // The grid's rows as "JEVNum|column=amount ...|AcctCode|DEBIT|CREDIT" with only the filled amounts.
    QStringList gridRows() const {
        // The parts of a row are joined by blanks: voucher number, each nonzero currency column as
        // name=amount, then the account codes. Leaving out zeros keeps expected strings short, and
        // a stray amount still shows.
        QStringList out;
        for (int i = 0; i < grid.recordCount(); ++i) {
            const data::Record r = grid.record(i);
            QStringList parts{r.asString(QStringLiteral("JEVNum")).trimmed()};
            for (const data::FieldDef& f : grid.fields()) {
                if (f.type != data::FieldType::Currency) continue;
                const Currency c = r.asCurrency(f.name);
                if (!c.isZero()) parts << f.name + u'=' + c.format();
            }
            for (const char* field : {"AcctCode", "DAcctCode", "CAcctCode"}) {
                // The journals differ in their columns, so a code column the grid lacks is passed
                // over.
                if (!grid.hasField(QLatin1String(field))) continue;
                const QString code = r.asString(QLatin1String(field)).trimmed();
                // Only CAcctCode begins with 'C', so it alone is marked "ccode="; AcctCode and
                // DAcctCode share "code=".
                if (!code.isEmpty())
                    parts << (field[0] == 'C' ? QStringLiteral("ccode=") : QStringLiteral("code=")) + code;
            }
            out << parts.join(u' ');
        }
        return out;
    }
    // What the prompts showed, for a failure's message.
    std::string shown() const { return prompts.texts().join(QStringLiteral(" | ")).toStdString(); }
    static QString recapText(const std::vector<journals::CommDevRecapLine>& lines) {
        QStringList out;
        // Each line reads as account, debit, credit, for example "746 0.00 2,000.00"; lines are
        // separated by semicolons and no lines give an empty string.
        for (const auto& l : lines)
            out << QStringLiteral("%1 %2 %3").arg(l.AcctCode, l.Debit.format(), l.Credit.format());
        return out.join(QStringLiteral("; "));
    }

    QString program;
    QString output;
    data::MemTable grid;
    journals::CommDevRecap recap;
    // As a member it takes effect before SetUp and lasts until after TearDown, so files opened at
    // any point of the test are recorded.
    xlsx::ScopedDesktopOpener desktop;
};

// openpyxl's view of a cell's value as text.
inline QString cellValue(const QJsonObject& book, const QString& sheet, const QString& cell) {
    // A missing sheet, cell or value yields an undefined JSON value at that step and ends as an
    // empty string. Numbers get two decimals, so 360 reads "360.00".
    const QJsonValue v =
        book[QStringLiteral("sheet")][sheet][QStringLiteral("cells")][cell][QStringLiteral("value")];
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 2) : v.toString();
}

} // namespace vantor::test
