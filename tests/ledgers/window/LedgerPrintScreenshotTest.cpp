// Pictures of the ledger prints for review, written as PDF files that scripts/screenshots.sh turns into PNG:
// the general ledger (plain and continued from line 5), the subsidiary ledger, the subsidiary list, the
// schedule, the summary and the level-2 ledger of the fixture year.
#include "ledgers/LedgerPrints.h"
#include "platform/report/ReportOutput.h"
#include "tests/ledgers/window/Level2Fixture.h"
#include "tests/support/gui/Screenshot.h"

#include "platform/db/Transaction.h"

#include <QDir>

using namespace vantor;

namespace {

// Draws the ledger prints with data and writes each as a PDF into the screenshot folder. The first
// test loads its ledgers from the fixture database in one read-only transaction, then lays them
// out from the loaded values. The second builds its rows by hand, to get long text and negative
// balances. Apart from the writes succeeding, the tests assert nothing: the pictures are for
// looking at.
class LedgerPrintScreenshots : public test::Level2Fixture {
protected:
    void SetUp() override {
        // This stands before the base SetUp, so a skipped run does not go through the fixture's
        // own setup first.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        Level2Fixture::SetUp();
    }
};

TEST_F(LedgerPrintScreenshots, LedgerPrints) {
    HeadingLine1 = QStringLiteral("PROVINCE OF VESTRA");
    HeadingLine2 = QStringLiteral("PROVINCIAL ACCOUNTING OFFICE");
    LedgerState s = state(EconUnitChoice::Consolidated);
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    const GeneralLedger gl = LoadGeneralLedger(database(), w.tr(), s, QStringLiteral("10102010"));
    // The subsidiary load gets a copy, so s stays as it is for the summary and the heading below,
    // whatever the call does to its state.
    LedgerState sub = s;
    const SubsidiaryLedger sl =
        LoadSubsidiaryLedger(database(), w.tr(), sub, QStringLiteral("10102010"), QStringLiteral("B01"));
    const SubsidiarySummary sum = LoadSubsidiarySummary(database(), w.tr(), s, QStringLiteral("10102010"));
    const Level2Ledger l2 = LoadLevel2Ledger(database(), w.tr(), selection(), QStringLiteral("X1"));
    w.commit();
    LedgerPrintHeading h =
        LedgerPrintHeadingOf(s, QStringLiteral("10102010"), QStringLiteral("Cash in Bank"));
    h.SubCode = QStringLiteral("B01");
    h.SubName = QStringLiteral("Proper bank");

    const QDir out(test::screenshotFolder());
    QDir().mkpath(out.path());
    // ASSERT_TRUE leaves only this lambda when it fails. The failure is recorded, and the
    // remaining pictures are still written.
    const auto write = [&](const report::PageModel& m, const char* name) {
        ASSERT_TRUE(report::writePdf(m, out.filePath(QLatin1String(name) + QStringLiteral(".pdf"))));
    };
    write(LayoutGeneralLedger(gl.Rows, h, LedgerPaper::A4, 0), "ledger-print-gl");
    write(LayoutGeneralLedger(gl.Rows, h, LedgerPaper::A4, 5), "ledger-print-gl-from-line-5");
    write(LayoutGeneralLedgerCard(gl.Rows, h, LedgerPaper::Short), "ledger-print-gl-card");
    write(LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::Short, 0), "ledger-print-sl");
    // The braces fill the signature block by position: two totals as ready text, then name and
    // title of the preparer, then name and title of the certifier. Swapping two strings would
    // still compile.
    write(
        LayoutSubsidiaryList(gl.Subs, h,
                             {QStringLiteral("2,035.00"), QStringLiteral("0.00"), QStringLiteral("ANA REYES"),
                              QStringLiteral("Bookkeeper"), s.AccountantName, QStringLiteral("Accountant")}),
        "ledger-print-subsidiary-list");
    // With false as the last argument, ScheduleRows drops accounts with a zero balance.
    // DebitNormal chooses which side's balance is shown.
    write(LayoutSchedule(ScheduleRows(gl.Subs, gl.DebitNormal, false), h, QStringLiteral("2,035.00"),
                         s.AccountantName, QStringLiteral("Accountant")),
          "ledger-print-schedule");
    write(LayoutSubsidiarySummary(sum, h), "ledger-print-summary");
    write(LayoutLevel2Ledger(
              l2, {HeadingLine1, selection(), QStringLiteral("X1"), QStringLiteral("Stall fees"), {}}),
          "ledger-print-level2");
}

// Long particulars wrapped in their column, negative balances in parentheses, and the journal ledger's title.
TEST_F(LedgerPrintScreenshots, WrappedParticularsNegativesAndTheJournalLedger) {
    HeadingLine1 = QStringLiteral("PROVINCE OF VESTRA");
    LedgerState s = state(EconUnitChoice::Proper);
    LedgerPrintHeading h =
        LedgerPrintHeadingOf(s, QStringLiteral("10102010"), QStringLiteral("Cash in Bank"));
    h.SubCode = QStringLiteral("B01");
    h.SubName = QStringLiteral("Proper bank");
    QList<SubsidiaryLedgerRow> rows;
    // Balances are passed in, not computed, so each call must carry the right running figure: 0 -
    // 1,000 = -1,000, then -1,000 + 250 = -750.
    const auto add = [&](int day, const char* particulars, qint64 debit, qint64 credit, qint64 balance) {
        SubsidiaryLedgerRow r;
        r.Date = QDate(2026, 1, day);
        // The day doubles as the serial number, padded to five digits: day 5 gives
        // 100-2026-01-00005.
        r.JEVNum = QStringLiteral("100-2026-01-%1").arg(day, 5, 10, QLatin1Char('0'));
        r.Particulars = QString::fromLatin1(particulars);
        r.Debit = Currency::fromPesos(debit);
        r.Credit = Currency::fromPesos(credit);
        r.Balance = Currency::fromPesos(balance);
        rows << r;
    };
    add(5,
        "Payment to Alpha Trading Corporation for office supplies and printing of forms for the Treasury, "
        "Invoice 8812",
        0, 1000, -1000);
    add(6, "Refund of overpayment", 250, 0, -750);
    // This row's text makes it a month total. Its amounts repeat the sums of the two rows above,
    // 250 and 1,000, and so do the month figures of the journal ledger.
    add(31, "Total this month", 250, 1000, -750);
    JournalLedger jl;
    jl.Title = QStringLiteral("Check Disbursement Ledger");
    jl.Rows = rows;
    jl.MonthDebit = Currency::fromPesos(250);
    jl.MonthCredit = Currency::fromPesos(1000);
    // The journal ledger prints its month in the heading, so the month is set before that layout
    // runs.
    h.Month = 1;
    const QDir out(test::screenshotFolder());
    // Each test creates the folder itself, so either one can run alone.
    QDir().mkpath(out.path());
    ASSERT_TRUE(report::writePdf(LayoutSubsidiaryLedger(rows, h, LedgerPaper::Short, 0),
                                 out.filePath(QStringLiteral("ledger-print-sl-long-particulars.pdf"))));
    ASSERT_TRUE(report::writePdf(LayoutJournalLedger(jl, h),
                                 out.filePath(QStringLiteral("ledger-print-journal-ledger.pdf"))));
}

} // namespace
