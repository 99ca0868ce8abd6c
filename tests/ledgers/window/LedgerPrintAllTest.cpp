// "Print All" and what the prints remember: one print job per account of the range, no preview; the
// prepared-by names in CONFIG; the subsidiary-ledger page's paper and layout in the INI file.
#include "ledgers/window/LedgerPrintAll.h"
#include "ledgers/LedgerPrintSettings.h"
#include "platform/ui/PrintJobs.h"
#include "tests/ledgers/LedgerFixture.h"
#include "tests/support/report/ReportTestSupport.h"

#include "platform/db/Transaction.h"

using namespace vantor;

namespace {

// Checks what a print-all run covers, what it sends and what it remembers. A range of account
// codes becomes row numbers, the chosen accounts become separate print jobs that a PdfPrintJobs
// object collects as PDF files, and the print choices are written and read back. That object has
// to exist before the run starts, because the test reads names and paths from it afterwards.
// Prepared-by names go through database transactions, while paper and layout go through the INI
// file.
class LedgerPrintAllTest : public test::LedgerFixture {};

TEST_F(LedgerPrintAllTest, RangeOfTheAccountList) {
    const QStringList codes{"10101010", "10102010", "10103010", "20101010"};
    struct Case {
        const char* start;
        const char* end;
        int current;
        QList<int> rows;
    };
    // A listed start wins over the selected row, so the first case ignores row 3. The last case
    // has no start to find: it begins at the selected row 2 and, with a blank end, runs to row 3.
    // An end such as 99999999 need not be listed, as it only bounds the range.
    const Case cases[] = {
        {"10101010", "10103010", 3, {0, 1, 2}},
        {"10102010", "10102010", 0, {1}},
        {"10102010", "99999999", 0, {1, 2, 3}},
        {"10102999", "10103010", 1, {1, 2}}, // not listed: from the selected account
        {"10103010", "10101010", 0, {}},     // the end below the start
        {"10102010", "", 0, {1, 2, 3}},      // a blank end: to the last account
        {"", "", 2, {2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintAllRows(codes, c.current, QLatin1String(c.start), QLatin1String(c.end)), c.rows)
            << c.start << ".." << c.end;
}

TEST_F(LedgerPrintAllTest, EachAccountIsItsOwnPrintJob) {
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10101010', 'Cash in Vault', 'D', 8)"));
    ui::PdfPrintJobs jobs(dir.file(QStringLiteral("jobs")));
    // A preview would be a modal dialog nobody scripted: the prompts would fail the test.
    std::vector<int> steps;
    const int sent = PrintGeneralLedgers(
        database(), state(EconUnitChoice::Proper),
        {{"10101010", "Cash in Vault"}, {"10102010", "Cash in Bank"}, {"20101010", "Accounts Payable"}},
        LedgerPaper::Short, nullptr, [&](int done, int) {
            // The callback gets the number of jobs already sent, before the next one: 0, 1, 2 for
            // three accounts, with no closing call for 3.
            steps.push_back(done);
            return true;
        });
    EXPECT_EQ(sent, 3);
    ASSERT_EQ(jobs.jobs().size(), 3);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(jobs.jobs().at(1).name, QStringLiteral("GL 10102010"));
    const QString text = test::pdfText(jobs.jobs().at(1).path);
    EXPECT_TRUE(text.contains(QStringLiteral("Cash in Bank")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,390.00")));
    EXPECT_TRUE(test::pdfText(jobs.jobs().at(2).path).contains(QStringLiteral("Accounts Payable")));

    // Stopped from the progress: what was sent stays sent.
    ui::PdfPrintJobs more(dir.file(QStringLiteral("more")));
    // The callback allows the call with 0 and refuses the one with 1, so one of the two accounts
    // is sent and the result is 1.
    EXPECT_EQ(PrintGeneralLedgers(database(), state(EconUnitChoice::Proper),
                                  {{"10101010", "Cash in Vault"}, {"10102010", "Cash in Bank"}},
                                  LedgerPaper::A4, nullptr, [](int done, int) { return done < 1; }),
              1);
    EXPECT_EQ(more.jobs().size(), 1);
}

TEST_F(LedgerPrintAllTest, PreparedByIsSharedAndPaperAndLayoutAreThisWorkstations) {
    // Each read opens its own transaction, so it sees what an earlier block committed.
    const auto read = [&] {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        const PreparedBy p = ReadPreparedBy(database(), w.tr());
        w.commit();
        return p;
    };
    EXPECT_EQ(read(), PreparedBy());
    // The second pair has a blank second part, which must replace "Clerk" and not leave it
    // standing.
    for (const PreparedBy& p : {PreparedBy{"ANA REYES", "Clerk"}, PreparedBy{"BEN CRUZ", ""}}) {
        db::Work w(database());
        SavePreparedBy(w.tr(), p);
        w.commit();
        EXPECT_EQ(read(), p);
    }
    // Two saves of two values leave two rows, so the second save replaced the first.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE PARAMNAME LIKE 'SLPREPARED%'")),
              QStringList{"2"});

    EXPECT_EQ(StoredSubsidiaryLedgerPaper(), LedgerPaper::Short);
    EXPECT_FALSE(StoredTavroFormat());
    StoreSubsidiaryLedgerPaper(LedgerPaper::Long);
    StoreTavroFormat(true);
    EXPECT_EQ(ini().readString(QStringLiteral("SETTINGS"), QStringLiteral("SLPAGELEN")),
              QStringLiteral("LONG"));
    EXPECT_EQ(ini().readString(QStringLiteral("SETTINGS"), QStringLiteral("SLXFORMAT")),
              QStringLiteral("TAVRO"));
    EXPECT_EQ(StoredSubsidiaryLedgerPaper(), LedgerPaper::Long);
    EXPECT_TRUE(StoredTavroFormat());
    // Long was stored just before. Reading Long again shows that A4 neither overwrote it nor reset
    // it to the Short default.
    StoreSubsidiaryLedgerPaper(LedgerPaper::A4); // not stored
    EXPECT_EQ(StoredSubsidiaryLedgerPaper(), LedgerPaper::Long);
    StoreSubsidiaryLedgerPaper(LedgerPaper::Short);
    StoreTavroFormat(false);
    EXPECT_EQ(ini().readString(QStringLiteral("SETTINGS"), QStringLiteral("SLXFORMAT")),
              QStringLiteral("DEFAULT"));
    EXPECT_EQ(StoredSubsidiaryLedgerPaper(), LedgerPaper::Short);
}

} // namespace
