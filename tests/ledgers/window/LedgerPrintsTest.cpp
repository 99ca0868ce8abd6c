// The ledger prints over the fixture year: what each page holds, the month totals, "Start at line", the
// skipped zero balances, the papers, and the general and subsidiary ledgers read back from PDF.
#include "ledgers/LedgerPrints.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TextMetrics.h"
#include "tests/ledgers/window/Level2Fixture.h"
#include "tests/support/report/ReportTestSupport.h"

#include "platform/db/Transaction.h"

#include <QRegularExpression>

using namespace vantor;
using report::BandKind;
using report::fromInch;

namespace {

// Lays out the ledger prints and checks the resulting page models, and for some of them the PDF
// files made from those models. SetUp loads one general and one subsidiary ledger of the fixture
// year and builds a heading with a fixed print time; most tests pass these to a Layout function
// and then look up page items by name, row, font or position. Tests that need sizes or signs the
// fixture year lacks build their own rows. Changes to the shared heading stay within a test, since
// the fixture object is new for each one.
class LedgerPrintsTest : public test::Level2Fixture {
protected:
    void SetUp() override {
        Level2Fixture::SetUp();
        // The heading lines are set before the state and the print heading are built. The tests
        // look for them on the pages although they are not handed to the layout functions as
        // arguments.
        HeadingLine1 = QStringLiteral("PROVINCE OF VESTRA");
        HeadingLine2 = QStringLiteral("PROVINCIAL ACCOUNTING OFFICE");
        s = state(EconUnitChoice::Proper);
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        gl = LoadGeneralLedger(database(), w.tr(), s, QStringLiteral("10102010"));
        // A copy goes into the subsidiary load, so that s still describes the general ledger when
        // the heading is built from it and when a later test loads the summary.
        LedgerState sub = s;
        sl = LoadSubsidiaryLedger(database(), w.tr(), sub, QStringLiteral("10102010"), QStringLiteral("B01"));
        w.commit();
        h = LedgerPrintHeadingOf(s, QStringLiteral("10102010"), QStringLiteral("Cash in Bank"));
        h.SubCode = QStringLiteral("B01");
        h.SubName = QStringLiteral("Proper bank");
        // A fixed time makes the printed stamp predictable. The afternoon hour also shows the
        // 12-hour form: 14:05:09 has to print as 02:05:09 PM.
        h.Printed = QDateTime(QDate(2026, 4, 2), QTime(14, 5, 9));
    }

    // Writes the pages to a PDF in the test folder and returns its text with runs of spaces and
    // tabs made single. Column gaps vary in width, so without this a whole row could not be
    // compared as one string. Line breaks are kept, so such a match stays within a line.
    QString pdf(const report::PageModel& pages, const QString& name) {
        const QString path = dir.file(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(report::writePdf(pages, path));
        return QString(test::pdfText(path))
            .replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    }

    // State of the Proper unit, kept after SetUp because the summary is loaded from it later.
    LedgerState s;
    // General ledger of account 10102010. Tests that alter rows work on a copy of its list.
    GeneralLedger gl;
    // Ledger of subsidiary B01 under the same account.
    SubsidiaryLedger sl;
    // Heading shared by the layouts. Tests of the journal ledger set its month first.
    LedgerPrintHeading h;
};

// Keeps the order of the items, so first() and whole-list comparisons follow the order in the page
// model.
QStringList textsOf(const QList<report::PageItem>& items) {
    QStringList out;
    for (const report::PageItem& i : items)
        out << i.text;
    return out;
}

// A ledger of n plain rows, to run over several pages.
QList<LedgerRow> longLedger(int n) {
    QList<LedgerRow> rows;
    for (int i = 0; i < n; ++i)
        rows << LedgerRow{QDate(2026, 1, 5),
                          QStringLiteral("100-2026-01-%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("Line %1").arg(i + 1),
                          QStringLiteral("GJ"),
                          Currency::fromPesos(1),
                          {},
                          Currency::fromPesos(i + 1)};
    return rows;
}

TEST_F(LedgerPrintsTest, GeneralLedgerPrintsEveryRowWithBoldMonthTotalsAndPageNumbers) {
    // The row numbers checked below hold only for this exact ledger, so a changed fixture stops
    // the test here and not in a string of confusing failures.
    ASSERT_EQ(gl.Rows.size(), 12);
    const report::PageModel m = LayoutGeneralLedger(gl.Rows, h, LedgerPaper::A4, 0);
    ASSERT_EQ(m.pageCount(), 1);
    // These are whole items, and contains() on a string list wants an exact match: "Debit" is
    // found only as an item of its own, not as part of a longer text.
    const QStringList texts = m.texts(0);
    for (const char* t :
         {"GENERAL LEDGER", "PROVINCE OF VESTRA", "FUND: 100", "CY: 2026", "ACCOUNT TITLE: Cash in Bank",
          "ACCOUNT CODE: 10102010", "Ref", "Journal", "AMOUNT", "Debit", "Credit", "Balance", "Page : 1"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
    EXPECT_EQ(m.named(QStringLiteral("Particulars")).size(), 12);
    EXPECT_EQ(textsOf(m.named(QStringLiteral("LineNo"))).first(), QStringLiteral("1"));
    // The reference column: journal totals print their own, vouchers the part of their number.
    EXPECT_TRUE(textsOf(m.named(QStringLiteral("Ref"))).contains(QStringLiteral("CkDJ")));
    EXPECT_TRUE(textsOf(m.named(QStringLiteral("Ref"))).contains(QStringLiteral("V01")));

    // The three month totals are bold with a rule under their amounts; nothing else is.
    QList<int> totalRows;
    // Row numbers count from zero over the ledger. Rows 7 and 8 are both totals, so the second
    // month's total follows the first with no row between them.
    for (const report::PageItem& i : m.named(QStringLiteral("Debit")))
        if (i.font.bold()) totalRows << i.row;
    EXPECT_EQ(totalRows, (QList<int>{7, 8, 11}));
    QList<int> ruled;
    for (const report::PageItem& i : m.named(QStringLiteral("TotalRule")))
        ruled << i.row;
    EXPECT_EQ(ruled, totalRows);
    // The comparison works both ways: a total must be bold, and a row that is no total must not
    // be.
    for (const report::PageItem& i : m.named(QStringLiteral("Balance")))
        EXPECT_EQ(i.font.bold(), totalRows.contains(i.row)) << i.row;
    EXPECT_EQ(m.named(QStringLiteral("Balance")).last().text, QStringLiteral("1,390.00"));

    // Any letter case counts as a month total.
    QList<LedgerRow> rows = gl.Rows;
    // Row 1 turns into a fourth total beside the three existing ones. The added "(corrected)"
    // shows that the phrase need not be the whole text. The change is made in a copy, so gl.Rows
    // keeps its own text.
    rows[1].Particulars = QStringLiteral("total THIS month (corrected)");
    const report::PageModel lower = LayoutGeneralLedger(rows, h, LedgerPaper::A4, 0);
    EXPECT_EQ(lower.named(QStringLiteral("TotalRule")).size(), 4);

    // A long ledger numbers its pages and carries the heading on each.
    const report::PageModel longOne = LayoutGeneralLedger(longLedger(150), h, LedgerPaper::A4, 0);
    // Only a lower limit is asserted, because the exact page count depends on how many rows fit.
    // The loop then covers whatever pages there are.
    ASSERT_GE(longOne.pageCount(), 3);
    for (int p = 0; p < longOne.pageCount(); ++p) {
        EXPECT_TRUE(longOne.texts(p).contains(QStringLiteral("Page : %1").arg(p + 1)));
        EXPECT_EQ(longOne.named(p, QStringLiteral("Title")).size(), 1);
    }
}

TEST_F(LedgerPrintsTest, StartAtLineLeavesBlankLinesAndNoHeadingOnTheFirstPage) {
    const report::PageModel m = LayoutGeneralLedger(gl.Rows, h, LedgerPaper::A4, 5);
    ASSERT_EQ(m.pageCount(), 1);
    EXPECT_TRUE(m.inBand(0, BandKind::PageHeader).isEmpty());
    const QList<report::PageItem> particulars = m.named(QStringLiteral("Particulars"));
    ASSERT_EQ(particulars.size(), 8);
    EXPECT_EQ(particulars.first().row, 4);
    EXPECT_EQ(textsOf(m.named(QStringLiteral("LineNo"))).first(), QStringLiteral("5"));
    // The heading's room and four lines of the detail band's full height stand empty: line 5 lands where it
    // stands on a card printed from its first line.
    const report::PageModel whole = LayoutGeneralLedger(gl.Rows, h, LedgerPaper::A4, 0);
    EXPECT_DOUBLE_EQ(particulars.first().rect.top(),
                     whole.named(QStringLiteral("Particulars")).at(4).rect.top());
    EXPECT_DOUBLE_EQ(whole.named(QStringLiteral("Particulars")).at(4).rect.top() -
                         whole.named(QStringLiteral("Particulars")).at(0).rect.top(),
                     4 * 16);
    EXPECT_TRUE(m.texts(0).contains(QStringLiteral("Page : 1")));

    // 1 prints like none.
    EXPECT_EQ(LayoutGeneralLedger(gl.Rows, h, LedgerPaper::A4, 1).texts(0), whole.texts(0));

    // The following pages carry the full heading.
    const report::PageModel longOne = LayoutGeneralLedger(longLedger(150), h, LedgerPaper::A4, 5);
    // Two pages are needed before texts(1) may be read below.
    ASSERT_GE(longOne.pageCount(), 2);
    EXPECT_TRUE(longOne.inBand(0, BandKind::PageHeader).isEmpty());
    EXPECT_TRUE(longOne.texts(1).contains(QStringLiteral("GENERAL LEDGER")));

    // The subsidiary ledger follows the same rule.
    const report::PageModel slm = LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::Short, 3);
    EXPECT_TRUE(slm.inBand(0, BandKind::PageHeader).isEmpty());
    EXPECT_EQ(slm.named(QStringLiteral("Particulars")).first().row, 2);
    EXPECT_DOUBLE_EQ(slm.named(QStringLiteral("Particulars")).first().rect.top(),
                     LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::Short, 0)
                         .named(QStringLiteral("Particulars"))
                         .at(2)
                         .rect.top());
}

TEST_F(LedgerPrintsTest, PapersOfTheLedgerPages) {
    // One layout with the paper width, paper height and bottom margin it must have.
    struct Case {
        report::PageModel model;
        qreal width, height, bottom;
    };
    // The paper name alone does not fix the size. Long is 14 inches on the general ledger but 12
    // on the subsidiary ledger, and the general ledger's bottom margin grows from 1.5 to 2 inches
    // with it, while the subsidiary ledger stays at 0.5.
    const Case cases[] = {
        {LayoutGeneralLedger(gl.Rows, h, LedgerPaper::A4, 0), report::fromMm(210), report::fromMm(297),
         fromInch(1.5)},
        {LayoutGeneralLedger(gl.Rows, h, LedgerPaper::Short, 0), fromInch(8.5), fromInch(11), fromInch(1.5)},
        {LayoutGeneralLedger(gl.Rows, h, LedgerPaper::Long, 0), fromInch(8.5), fromInch(14), fromInch(2)},
        {LayoutGeneralLedgerCard(gl.Rows, h, LedgerPaper::Long), fromInch(8.5), fromInch(14), fromInch(2)},
        {LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::Short, 0), fromInch(8.5), fromInch(11),
         fromInch(0.5)},
        {LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::Long, 0), fromInch(8.5), fromInch(12),
         fromInch(0.5)},
        {LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::A4, 0), report::fromMm(210), report::fromMm(297),
         fromInch(0.5)},
        // One journal type of the ledger: the length changes, the width stays.
        {LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::Short, 0, true), report::fromMm(210), fromInch(10.5),
         fromInch(0.5)},
        {LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::Long, 0, true), report::fromMm(210), fromInch(12),
         fromInch(0.5)},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array is the case's index, which names the failing
        // case in the output.
        SCOPED_TRACE(&c - cases);
        EXPECT_NEAR(c.model.setup.paperSize().width(), c.width, 1);
        EXPECT_NEAR(c.model.setup.paperSize().height(), c.height, 1);
        EXPECT_NEAR(c.model.setup.margins.bottom, c.bottom, 0.01);
    }
}

TEST_F(LedgerPrintsTest, CardPrintsValuesOnly) {
    const report::PageModel m = LayoutGeneralLedgerCard(gl.Rows, h, LedgerPaper::A4);
    const QStringList texts = m.texts(0);
    // The card leaves out titles and column headings but prints the values, and as bare items:
    // "2026" here, where the full page has "CY: 2026". Exact matching is what tells the two apart.
    EXPECT_FALSE(texts.contains(QStringLiteral("GENERAL LEDGER")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Debit")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Cash in Bank")));
    EXPECT_TRUE(texts.contains(QStringLiteral("10102010")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2026")));
    // No ledger row is lost on the card. It only goes without line numbers and the rules under the
    // totals.
    EXPECT_EQ(m.named(QStringLiteral("Particulars")).size(), 12);
    EXPECT_TRUE(m.named(QStringLiteral("LineNo")).isEmpty());
    EXPECT_TRUE(m.named(QStringLiteral("TotalRule")).isEmpty());
}

TEST_F(LedgerPrintsTest, SubsidiaryLedgerAndItsSummary) {
    const report::PageModel m = LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::Short, 0);
    const QStringList texts = m.texts(0);
    for (const char* t :
         {"SUBSIDIARY LEDGER", "PROVINCE OF VESTRA", "FUND: 100", "CY: 2026", "Cash in Bank/Proper bank",
          "Office/Address", "Contact Person/Number", "GL 10102010", "SL B01", "JEV"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
    // One item for each row means that nothing was dropped and no text here was split over several
    // items.
    EXPECT_EQ(m.named(QStringLiteral("Particulars")).size(), sl.Rows.size());

    // The transaction in SetUp is already committed, so the summary needs one of its own.
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    const SubsidiarySummary sum = LoadSubsidiarySummary(database(), w.tr(), s, QStringLiteral("10102010"));
    w.commit();
    const report::PageModel sm = LayoutSubsidiarySummary(sum, h);
    EXPECT_NEAR(sm.setup.paperSize().height(), fromInch(13), 1);
    EXPECT_TRUE(sm.texts(0).contains(QStringLiteral("SL ")) || sm.texts(0).contains(QStringLiteral("SL")));
    EXPECT_TRUE(sm.named(QStringLiteral("Nature")).first().text == QStringLiteral("Cash in Bank"));
    EXPECT_TRUE(sm.named(QStringLiteral("LineNo")).isEmpty());
    // The summary marks month totals as the general ledger does, one rule for each of the three.
    EXPECT_EQ(sm.named(QStringLiteral("TotalRule")).size(), 3);
    EXPECT_EQ(sm.named(QStringLiteral("Printed")).first().text, QStringLiteral("04/02/2026 02:05:09 PM"));
    EXPECT_EQ(sm.named(QStringLiteral("SummaryRule")).size(), 1);
}

TEST_F(LedgerPrintsTest, SubsidiaryListLeavesOutZeroBalancesAndSigns) {
    // Three cases: a positive balance, a zero balance with two postings, and a negative one.
    // Together they come to 1,500 - 20 = 1,480.
    QList<SubsidiaryRow> subs(3);
    subs[0].SubAcctCode = QStringLiteral("A01");
    subs[0].AcctName = QStringLiteral("First");
    subs[0].EndDebit = Currency::fromPesos(1500);
    subs[1].SubAcctCode = QStringLiteral("A02");
    subs[1].AcctName = QStringLiteral("Settled");
    subs[1].TransCount = 2;
    subs[2].SubAcctCode = QStringLiteral("A03");
    subs[2].AcctName = QStringLiteral("Overdrawn");
    subs[2].EndDebit = Currency::fromPesos(-20);
    // The totals arrive as finished text and the layout prints what it is given, so the caller
    // must supply a total that fits the rows.
    const SubsListSignatures sig{QStringLiteral("1,480.00"),   QStringLiteral("0.00"),
                                 QStringLiteral("ANA REYES"),  QStringLiteral("Clerk"),
                                 QStringLiteral("MARIA CRUZ"), QStringLiteral("Accountant")};
    const report::PageModel m = LayoutSubsidiaryList(subs, h, sig);
    // A02 is left out for its zero balance in spite of its postings. A03 stays, since a negative
    // balance is not zero.
    EXPECT_EQ(textsOf(m.named(QStringLiteral("SubAcctCode"))), (QStringList{"A01", "A03"}));
    // This list writes a negative with a minus sign, -20.00, where the ledgers use parentheses.
    EXPECT_EQ(textsOf(m.named(QStringLiteral("EndDebit"))), (QStringList{"1,500.00", "-20.00"}));
    const QStringList texts = m.texts(0);
    for (const char* t : {"SUBSIDIARY SCHEDULE", "As of March 31, 2026", "ACCOUNT CODE: 10102010",
                          "Sub Account", "BALANCE", "Grand Total", "1,480.00", "Prepared by:", "ANA REYES",
                          "Clerk", "Certified Correct:", "MARIA CRUZ", "Accountant"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;

    // The schedule: the normal side's balance; a zero one only with postings and "Include with transactions".
    EXPECT_EQ(ScheduleRows(subs, true, false),
              (QList<ScheduleRow>{{"A01", "First", Currency::fromPesos(1500)},
                                  {"A03", "Overdrawn", Currency::fromPesos(-20)}}));
    // With postings included, A02 comes back on the strength of its two transactions, so all three
    // accounts are listed.
    EXPECT_EQ(ScheduleRows(subs, true, true).size(), 3);
    // With these counts at zero, A02 is the only account with postings. On the credit side its
    // balance is zero like the others, so it alone is let in by the flag.
    subs[0].TransCount = 0;
    subs[2].TransCount = 0;
    EXPECT_TRUE(ScheduleRows(subs, false, false).isEmpty()); // credit-normal: EndCredit, all zero
    EXPECT_EQ(ScheduleRows(subs, false, true), (QList<ScheduleRow>{{"A02", "Settled", Currency()}}));

    // The single row shows 1,500.00 and the total is given as 1,480.00. Since they differ, finding
    // both proves that the row and the total are each printed.
    const QList<ScheduleRow> rows{{"A01", "First", Currency::fromPesos(1500)}};
    const report::PageModel sm = LayoutSchedule(rows, h, QStringLiteral("1,480.00"),
                                                QStringLiteral("MARIA CRUZ"), QStringLiteral("Accountant"));
    const QStringList st = sm.texts(0);
    for (const char* t :
         {"PROVINCE OF VESTRA", "PROVINCIAL ACCOUNTING OFFICE", "As of March 31, 2026", "ACCOUNT",
          "10102010 Cash in Bank", "SUBSIDIARY SCHEDULE", "SL Code", "Account Name", "Balance", "First",
          "1,500.00", "1,480.00", "04/02/2026 02:05:09 PM", "Certified Correct:", "MARIA CRUZ"})
        EXPECT_TRUE(st.contains(QLatin1String(t))) << t;
    EXPECT_NEAR(sm.setup.paperSize().height(), fromInch(13), 1);
}

TEST_F(LedgerPrintsTest, JournalLedgerAndLevel2Ledger) {
    JournalLedger jl;
    jl.Title = QStringLiteral("Cash Receipts Ledger");
    SubsidiaryLedgerRow r;
    // Only the day and the serial of this voucher matter below: 100-2026-01-00002 has to appear as
    // 00002.
    r.Date = QDate(2026, 1, 10);
    r.JEVNum = QStringLiteral("100-2026-01-00002");
    r.Particulars = QStringLiteral("Collections");
    r.Debit = Currency::fromPesos(200);
    jl.Rows << r;
    jl.MonthDebit = Currency::fromPesos(200);
    // Month 1 with the heading's year makes the "January 2026" looked for below.
    h.Month = 1;
    const report::PageModel m = LayoutJournalLedger(jl, h);
    const QStringList texts = m.texts(0);
    for (const char* t : {"Cash Receipts Ledger", "January 2026", "10102010 Cash in Bank", "JEV No", "00002",
                          "Collections", "200.00"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
    // Titled as the journal ledger it is, not as the subsidiary ledger.
    EXPECT_EQ(m.named(QStringLiteral("Title")).first().text, QStringLiteral("Cash Receipts Ledger"));
    EXPECT_FALSE(texts.contains(QStringLiteral("SUBSIDIARY LEDGER")));
    EXPECT_EQ(m.named(QStringLiteral("MonthDebit")).first().text, QStringLiteral("200.00"));
    // The month credit was never set, and it prints as 0.00 and not as a blank.
    EXPECT_EQ(m.named(QStringLiteral("MonthCredit")).first().text, QStringLiteral("0.00"));

    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    const Level2Ledger l = LoadLevel2Ledger(database(), w.tr(), selection(), QStringLiteral("X1"));
    w.commit();
    // The level-2 print has a heading type of its own, filled by position: heading line,
    // selection, level-2 code, its name, and an empty print time.
    const report::PageModel lm = LayoutLevel2Ledger(l, {QStringLiteral("PROVINCE OF VESTRA"),
                                                        selection(),
                                                        QStringLiteral("X1"),
                                                        QStringLiteral("Stall fees"),
                                                        {}});
    EXPECT_NEAR(lm.setup.paperSize().height(), fromInch(11), 1);
    const QStringList lt = lm.texts(0);
    for (const char* t : {"PROVINCE OF VESTRA", "LEVEL 2 SUBSIDIARY LEDGER", "FUND: 100", "CY: 2026",
                          "Nature of Account", "Cash in Bank", "10102010", "Market bank", "B03", "Stall fees",
                          "X1", "GL", "SL", "SL2", "V21", "150.00"})
        EXPECT_TRUE(lt.contains(QLatin1String(t))) << t;
    EXPECT_TRUE(lm.named(QStringLiteral("Title")).first().font.underline());
    // Lines are numbered from 1 without gaps, and the three numbers also fix how many rows the
    // fixture gives for X1.
    EXPECT_EQ(textsOf(lm.named(QStringLiteral("LineNo"))), (QStringList{"1", "2", "3"}));
}

TEST_F(LedgerPrintsTest, VoucherReferencePart) {
    // The part is the text after the last hyphen, without outer spaces and at most eight
    // characters long. So "100-2026-X-123456789" gives "12345678" and "100- 42" gives "42". A
    // number with no hyphen is used from its start, and an empty one stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"100-2026-01-00017", "00017"},       {"V01", "V01"}, {"ABCDEFGHIJK", "ABCDEFGH"},
        {"100-2026-X-123456789", "12345678"}, {"", ""},       {"100- 42", "42"}};
    for (const auto& [number, part] : cases)
        EXPECT_EQ(VoucherRefPart(QLatin1String(number)), QLatin1String(part)) << number;
}

TEST_F(LedgerPrintsTest, GeneralAndSubsidiaryLedgersInPdfShowTheFiguresOfTheYear) {
    const QString g = pdf(LayoutGeneralLedger(gl.Rows, h, LedgerPaper::A4, 0), QStringLiteral("gl"));
    // Each figure string is one printed row read from left to right. In the totals, debit less
    // credit must give the balance: 1,510 - 150 = 1,360 and, at the end, 1,580 - 190 = 1,390.
    // These are running figures, as the second pair continues from the first.
    for (const char* t : {"GENERAL LEDGER", "ACCOUNT TITLE: Cash in Bank", "ACCOUNT CODE: 10102010",
                          "Beginning Balance 1,000.00 1,000.00", "Fund transfer V01 300.00 1,300.00",
                          "CkDJ Total CkDJ 150.00 1,360.00", "Total this month 1,510.00 150.00 1,360.00",
                          "Total this month 1,580.00 190.00 1,390.00", "Page : 1"})
        EXPECT_TRUE(g.contains(QLatin1String(t))) << t << "\n" << g.toStdString();
    const QString sp = pdf(LayoutSubsidiaryLedger(sl.Rows, h, LedgerPaper::Short, 0), QStringLiteral("sl"));
    for (const char* t : {"SUBSIDIARY LEDGER", "Cash in Bank/Proper bank", "SL B01", "Payment V03 150.00"})
        EXPECT_TRUE(sp.contains(QLatin1String(t))) << t << "\n" << sp.toStdString();
}

TEST_F(LedgerPrintsTest, LongParticularsWrapWholeInTheirColumnAndNegativesShowInParentheses) {
    const QString particulars = QStringLiteral(
        "Payment to Alpha Trading Corporation for office supplies and printing of forms for the Treasury, "
        "Invoice 8812");
    // A credit of 1,000 takes the balance to -1,000, and a debit of 250 brings it to -750. The
    // short second row serves as a marker for where the first one ends.
    QList<LedgerRow> rows{LedgerRow{QDate(2026, 1, 5),
                                    QStringLiteral("100-2026-01-00001"),
                                    particulars,
                                    {},
                                    {},
                                    Currency::fromPesos(1000),
                                    Currency::fromPesos(-1000)},
                          LedgerRow{QDate(2026, 1, 6),
                                    QStringLiteral("100-2026-01-00002"),
                                    QStringLiteral("Refund"),
                                    {},
                                    Currency::fromPesos(250),
                                    {},
                                    Currency::fromPesos(-750)}};
    QList<SubsidiaryLedgerRow> lines;
    // The same values are copied into the other row type, so the three prints can be held to the
    // same checks.
    for (const LedgerRow& r : rows) {
        SubsidiaryLedgerRow l;
        l.Date = r.Date;
        l.JEVNum = r.JEVNum;
        l.Particulars = r.Particulars;
        l.Debit = r.Debit;
        l.Credit = r.Credit;
        l.Balance = r.Balance;
        lines << l;
    }
    JournalLedger jl;
    jl.Title = QStringLiteral("Cash Disbursement Ledger");
    jl.Rows = lines;
    const std::pair<const char*, report::PageModel> prints[] = {
        {"gl", LayoutGeneralLedger(rows, h, LedgerPaper::A4, 0)},
        {"sl", LayoutSubsidiaryLedger(lines, h, LedgerPaper::Short, 0)},
        {"journal", LayoutJournalLedger(jl, h)},
    };
    const QStringList words = particulars.split(u' ');
    for (const auto& [name, pages] : prints) {
        SCOPED_TRACE(name);
        const QString path = dir.file(QLatin1String(name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(report::writePdf(pages, path));
        const test::PdfLayout layout = test::pdfWords(path);
        // The checks below compare positions without regard to the page, which only makes sense
        // when everything is on one.
        ASSERT_EQ(layout.pages.size(), 1);
        // Every word of the particulars is printed, in order, left of the next column's heading.
        const QString text = layout.text();
        // The text is looked for as one unbroken string, so a lost, repeated or misplaced word in
        // the wrapped lines makes this fail.
        EXPECT_TRUE(text.contains(particulars)) << text.toStdString();
        // Finds the left edge of the column after the particulars. It starts at the page width and
        // moves left to the nearest "Ref" or "Debit", so it also works for a print that has just
        // one of these headings.
        qreal next = layout.pages.first().width();
        for (const test::PdfWord& w : layout.words)
            if (w.text == QLatin1String("Ref") || w.text == QLatin1String("Debit"))
                next = std::min(next, w.box.left());
        for (const test::PdfWord& w : layout.words) {
            EXPECT_LE(w.box.right(), layout.pages.first().width()) << w.text.toStdString();
            // Words are matched by their text alone, so the same word elsewhere on the page is
            // held to this limit too. "for" is exempt.
            if (words.contains(w.text) && w.text != QLatin1String("for")) {
                EXPECT_LT(w.box.right(), next) << w.text.toStdString();
            }
        }
        // The particulars took more than one line: the second voucher's row sits below their last line.
        qreal lastParticulars = 0, refund = 0;
        for (const test::PdfWord& w : layout.words) {
            if (w.text == QLatin1String("8812")) lastParticulars = w.box.top();
            if (w.text == QLatin1String("Refund")) refund = w.box.top();
        }
        EXPECT_GT(refund, lastParticulars);
        // A negative balance prints as the screen shows it.
        if (QLatin1String(name) != QLatin1String("journal")) {
            EXPECT_TRUE(text.contains(QStringLiteral("(1,000.00)"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("(750.00)")));
            // The minus form must be absent as well, so the amount is not shown both ways.
            EXPECT_FALSE(text.contains(QStringLiteral("-1,000.00")));
        }
    }
}

} // namespace

TEST_F(LedgerPrintsTest, LongTextsAndLargeAmountsStayInTheirColumns) {
    // A year of a big province: particulars as long as a voucher holds, names that fill their columns,
    // amounts in the billions.
    const QString particulars = QStringLiteral(
        "Payment of salaries and wages of the casual employees of the Provincial Engineering Office for the "
        "period January 1-15, 2026 per payroll no. 2026-01-0457");
    // The amount counts centavos and is far beyond 32 bits, hence the LL suffix.
    const Currency big = Currency::fromCentavos(2197530836691LL); // 21,975,308,366.91
    QList<LedgerRow> rows;
    // The second row is a month total, which prints in bold. Bold digits can need more room than
    // plain ones, so the large amount is tried in both.
    for (const QString& p : {particulars, QStringLiteral("Total this month")})
        rows << LedgerRow{QDate(2026, 1, 31), QStringLiteral("100-2026-01-00001"), p, {}, big, big, big};
    QList<SubsidiaryLedgerRow> lines;
    for (const LedgerRow& r : rows) {
        SubsidiaryLedgerRow l;
        l.Date = r.Date;
        l.JEVNum = r.JEVNum;
        l.Particulars = r.Particulars;
        l.Debit = l.Credit = big;
        l.Balance = big;
        lines << l;
    }
    // The long names go into a copy of the heading, used by every print below except the level-2
    // one, which has its own type.
    LedgerPrintHeading longNames = h;
    longNames.AcctName = QStringLiteral(
        "Salaries and Wages - Regular, Casual, Contractual and Job Order Personnel of the Province");
    longNames.SubName = QStringLiteral("DELA CRUZ, JUAN MIGUEL SANTOS-REYES OF THE ENGINEERING OFFICE");
    SubsidiarySummary summary;
    summary.Rows = lines;
    JournalLedger jl;
    jl.Title = QStringLiteral("Check Disbursement Ledger");
    jl.Rows = lines;
    jl.MonthDebit = jl.MonthCredit = big;
    QList<SubsidiaryRow> subs{{}};
    subs[0].SubAcctCode = QStringLiteral("EMP-000123");
    subs[0].AcctName = longNames.SubName + QStringLiteral(" AND THE PROVINCIAL ACCOUNTING OFFICE ANNEX");
    subs[0].EndDebit = big;
    Level2Ledger l2;
    l2.Rows << Level2LedgerRow{QDate(2026, 1, 31), particulars, big, big, QStringLiteral("V1"), big};
    // The selection is left empty here and filled field by field below with the same long names,
    // so this heading is as crowded as the others.
    Level2PrintHeading l2h{longNames.Heading1, {}, QStringLiteral("X1"), longNames.SubName, h.Printed};
    l2h.Selection.FundCode = QStringLiteral("100");
    l2h.Selection.AcctName = longNames.AcctName;
    l2h.Selection.SubName = longNames.SubName;
    l2h.Selection.StartDate = QDate(2026, 1, 1);

    // The layouts run while the list is being built, so the rows, totals and headings above must
    // be complete by this point. The first entry is used again after the loop.
    const std::pair<const char*, report::PageModel> prints[] = {
        {"rptGL", LayoutGeneralLedger(rows, longNames, LedgerPaper::A4, 0)},
        {"rptGL2", LayoutGeneralLedgerCard(rows, longNames, LedgerPaper::Short)},
        {"rptSL", LayoutSubsidiaryLedger(lines, longNames, LedgerPaper::Short, 0)},
        {"rptSubsSummary", LayoutSubsidiarySummary(summary, longNames)},
        {"rptGLSub", LayoutJournalLedger(jl, longNames)},
        {"rptSubsList",
         LayoutSubsidiaryList(subs, longNames, {QStringLiteral("21,975,308,366.91"), {}, {}, {}, {}, {}})},
        {"rptSchedule", LayoutSchedule(ScheduleRows(subs, true, false), longNames,
                                       QStringLiteral("21,975,308,366.91"), {}, {})},
        {"level 2", LayoutLevel2Ledger(l2, l2h)},
    };
    for (const auto& [name, m] : prints) {
        SCOPED_TRACE(name);
        // With a single page, going through the first page's items covers the whole print.
        ASSERT_EQ(m.pageCount(), 1);
        for (const report::PageItem& i : m.pages.first().items) {
            // Only items with text have a width to compare. Rules and empty fields are passed
            // over.
            if (i.kind != report::ItemKind::Text || i.text.isEmpty()) continue;
            // The text is measured in the item's own font, so bold totals count at their real
            // width. Half a unit is allowed for rounding.
            EXPECT_LE(report::textWidth(i.font, i.text), i.rect.width() + 0.5)
                << i.name.toStdString() << ": " << i.text.toStdString();
        }
    }
    // The particulars keep their first words, the amounts every digit.
    const report::PageModel gl = prints[0].second;
    // The first item may hold just the beginning of the long text. An empty item would pass this
    // check too, so the next one also asks for its opening words.
    EXPECT_TRUE(particulars.startsWith(gl.named(QStringLiteral("Particulars")).first().text));
    EXPECT_TRUE(
        gl.named(QStringLiteral("Particulars")).first().text.startsWith(QStringLiteral("Payment of")));
    // The last balance belongs to the month total, so the full figure is checked in bold, where it
    // is widest.
    EXPECT_EQ(gl.named(QStringLiteral("Balance")).last().text, QStringLiteral("21,975,308,366.91"));
}
