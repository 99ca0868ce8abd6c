// The band layout: pagination, groups and sums, start at line, stretching memos, paper and hooks.
#include "platform/data/DisplayFormat.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"
#include "tests/platform/report/ReportFixture.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace vantor::report::test {

namespace {

// Returns the texts in the order the model holds them, so one comparison with an expected list
// checks count, order and wording together. A name that is absent from the page gives an empty
// list.
QStringList textsNamed(const PageModel& m, int page, const QString& name) {
    QStringList out;
    for (const PageItem& i : m.named(page, name))
        out.append(i.text);
    return out;
}

} // namespace

// Works out the page geometry from the paper size by plain arithmetic and holds the layout to it.
// The three papers share one table and one row source, so a layout has to start again at the first
// row each time: expectedLine goes back to 1 for each paper.
TEST(ReportLayout, FiveHundredRowsPaginateOnEachPaper) {
    struct Case {
        PaperKind paper;
        QSizeF size;
    };
    const Case cases[] = {
        {PaperKind::A4, {fromMm(210), fromMm(297)}},
        {PaperKind::Letter, {fromInch(8.5), fromInch(11)}},
        {PaperKind::Folio, {fromInch(8.5), fromInch(13)}},
    };
    data::MemTable t;
    fillLedger(t, 500);
    MemTableRows rows(t);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.paper));
        Report r = ledgerReport(c.paper);
        // The report gets just the address of the row source, so the source has to outlive the
        // layout call; here it is declared before the loop.
        r.rows = &rows;
        const PageModel m = r.layout();
        EXPECT_EQ(m.setup.paperSize(), c.size);
        // Half an inch of margin, 30 for the page header and 20 for the column heads. At 96 units
        // to the inch the rows start at 48 + 30 + 20 = 98.
        const qreal bodyTop = fromInch(0.5) + 30 + 20;
        // Measured up from the paper's lower edge: margin, then a footer of 20. Letter is 1056
        // high, so its rows must end by 988, which leaves 890 for them.
        const qreal footerTop = c.size.height() - fromInch(0.5) - 20;
        // The cast drops the fraction, because a line that fits just in part belongs to the next
        // page.
        const int perPage = static_cast<int>((footerTop - bodyTop) / kLine);
        // Division rounded up. If a page held 50 lines, (500 + 49) / 50 gives 10 pages; with 49
        // lines, 548 / 49 gives 11, the last one partly filled.
        const int pages = (500 + perPage - 1) / perPage;
        ASSERT_GE(m.pageCount(), pages);
        ASSERT_LE(m.pageCount(), pages + 1); // the summary may need a page of its own

        int expectedLine = 1;
        for (int p = 0; p < m.pageCount(); ++p) {
            EXPECT_EQ(textsNamed(m, p, QStringLiteral("heading")),
                      QStringList{QStringLiteral("GENERAL LEDGER")});
            // The page count is already printed on page 1, so it has to be filled in from the
            // finished layout and not from the pages made so far.
            EXPECT_EQ(textsNamed(m, p, QStringLiteral("pageno")),
                      QStringList{QStringLiteral("Page %1 of %2").arg(p + 1).arg(m.pageCount())});
            // Every row once, in order, inside the body of its page.
            for (const PageItem& i : m.named(p, QStringLiteral("Line"))) {
                EXPECT_EQ(i.text, QString::number(expectedLine++));
                EXPECT_GE(i.rect.top(), bodyTop - 0.01);
                // The check uses the top plus a full line height, not the item's own rectangle,
                // because the band takes up kLine whatever the height of the text. The 0.01
                // absorbs floating-point error.
                EXPECT_LE(i.rect.top() + kLine, footerTop + 0.01);
            }
        }
        // The counter ends one past the last row. Together with the check inside the loop this
        // proves that no row was lost or repeated at a page break.
        EXPECT_EQ(expectedLine, 501);
        // Full pages hold as many lines as fit.
        EXPECT_EQ(m.named(0, QStringLiteral("Line")).size(), perPage);
        // The summary ends the last page with the total of every row: 1 + 2 + ... + 500 = 125,250.
        const QList<PageItem> total = m.named(QStringLiteral("total"));
        ASSERT_EQ(total.size(), 1);
        EXPECT_EQ(total[0].text, QStringLiteral("125,250.00"));
        // The total was found once in the whole model above; finding it here as well pins it to
        // the last page.
        EXPECT_EQ(m.named(m.pageCount() - 1, QStringLiteral("total")).size(), 1);
    }
}

// Lays out the same report twice, first with the groups running on and then with a page for each
// group, so the second part relies on the first layout leaving the report reusable. The 100 rows
// carry amounts 1 to 100 and change account after rows 40 and 80.
TEST(ReportLayout, GroupFootersCarryTheirSumsAndHeadersFollowTheKey) {
    Ledger ledger(100, PaperKind::Letter);
    Report& r = ledger.report;
    Group& g = r.addGroup(QStringLiteral("Acct"));
    g.header.height = 20;
    g.header.field(QStringLiteral("Acct"), {0, 0, 100, 16}).named(QStringLiteral("acct"));
    g.footer.height = 20;
    g.footer.sum(QStringLiteral("Amount"), {500, 0, 120, 16}).named(QStringLiteral("groupsum"));
    // Counts rows where the sum beside it adds amounts, so the first group gives 40 here and
    // 820.00 there.
    g.footer.sum(QStringLiteral("Amount"), {360, 0, 60, 16}, {}, Aggregate::Count)
        .named(QStringLiteral("count"));
    g.footer.field(QStringLiteral("Acct"), {0, 0, 100, 16}).named(QStringLiteral("footerAcct"));
    // A running sum includes the row it is printed on and does not start again with a new group.
    // Row 3 shows 1 + 2 + 3 = 6.00, and row 100, in the third group, shows 5,050.00.
    r.detail.sum(QStringLiteral("Amount"), {640, 0, 70, 16}, {}, Aggregate::Running)
        .named(QStringLiteral("running"));
    const PageModel m = r.layout();

    QStringList heads, sums, counts;
    for (const PageItem& i : m.named(QStringLiteral("acct")))
        heads.append(i.text);
    for (const PageItem& i : m.named(QStringLiteral("groupsum")))
        sums.append(i.text);
    for (const PageItem& i : m.named(QStringLiteral("count")))
        counts.append(i.text);
    EXPECT_EQ(heads, (QStringList{"A001", "A002", "A003"}));
    // 1..40 = 820; 41..80 = 2,420; 81..100 = 1,810.
    EXPECT_EQ(sums, (QStringList{"820.00", "2,420.00", "1,810.00"}));
    EXPECT_EQ(counts, (QStringList{"40", "40", "20"}));
    // A footer reads its own group's row, not the row that starts the next group.
    QStringList footerKeys;
    for (const PageItem& i : m.named(QStringLiteral("footerAcct")))
        footerKeys.append(i.text);
    EXPECT_EQ(footerKeys, (QStringList{"A001", "A002", "A003"}));
    const QList<PageItem> running = m.named(QStringLiteral("running"));
    ASSERT_EQ(running.size(), 100);
    EXPECT_EQ(running[2].text, QStringLiteral("6.00"));
    EXPECT_EQ(running[99].text, QStringLiteral("5,050.00"));
    // A footer follows the last row of its group.
    const PageItem lastOfFirst = m.named(QStringLiteral("Line")).at(39);
    const PageItem firstFooter = m.named(QStringLiteral("groupsum")).at(0);
    // A footer that moved to the next page would stand higher up than row 40, and the distance
    // between them would mean nothing. It is compared just when the footer lies lower on the page.
    if (firstFooter.rect.top() > lastOfFirst.rect.top()) {
        EXPECT_NEAR(firstFooter.rect.top(), lastOfFirst.rect.top() + kLine, 0.01);
    }

    // Each group on a page of its own: its header heads the page, right under the column heads.
    r.groups[0].header.newPageBefore = true;
    const PageModel paged = r.layout();
    // Three groups give three pages, not four: a break before the first group must not leave an
    // empty page in front of it.
    ASSERT_EQ(paged.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const QList<PageItem> head = paged.named(p, QStringLiteral("acct"));
        ASSERT_EQ(head.size(), 1);
        EXPECT_EQ(head[0].text, QStringLiteral("A00%1").arg(p + 1));
        // The margin of 48 plus 50 for the page header and column heads: the group header starts
        // at 98, where a row would otherwise begin.
        EXPECT_NEAR(head[0].rect.top(), fromInch(0.5) + 50, 0.01);
        EXPECT_EQ(paged.named(p, QStringLiteral("groupsum")).size(), 1);
    }
}

// The blank lines stand in for the report's own first rows; they are not added in front of them.
// With a start of 5, rows 1 to 4 go blank, 26 of the 30 rows print, and row 5 sits four line
// heights below the top of the body. Starts of 0 and 1 both leave nothing blank.
TEST(ReportLayout, StartAtLineLeavesBlankLinesAtFullHeight) {
    data::MemTable t;
    fillLedger(t, 30);
    MemTableRows rows(t);
    for (int start : {0, 1, 5}) {
        SCOPED_TRACE(start);
        Report r = ledgerReport(PaperKind::A4);
        r.rows = &rows;
        r.startAtLine = start;
        int blanksSeen = 0;
        // The hook is called for blank rows as well, with blankRow set, so a hook that reads field
        // values has a way to tell them apart.
        r.detail.beforePrint = [&](BandContext& ctx) { blanksSeen += ctx.blankRow ? 1 : 0; };
        const PageModel m = r.layout();
        const QList<PageItem> lines = m.named(QStringLiteral("Line"));
        const int blanks = start > 1 ? start - 1 : 0;
        EXPECT_EQ(blanksSeen, blanks);
        ASSERT_EQ(lines.size(), 30 - blanks);
        // Rows from N on keep their own numbers, placed below N - 1 empty lines.
        EXPECT_EQ(lines.first().text, QString::number(blanks + 1));
        EXPECT_NEAR(lines.first().rect.top(), fromInch(0.5) + 50 + blanks * kLine, 0.01);
    }
}

TEST(ReportLayout, StartAtLineHeadingOnlyOnPagesThatStartAtLineN) {
    // A ledger card continued part-way down: the heading prints only on a page that starts at row N or later.
    Ledger ledger(120, PaperKind::A4);
    Report& r = ledger.report;
    r.startAtLine = 20;
    QList<int> pageStarts;
    r.pageHeader->beforePrint = [&](BandContext& ctx) {
        pageStarts.append(ctx.pageFirstRow);
        if (ctx.pageFirstRow < 19) ctx.skip(true);
    };
    const PageModel m = r.layout();
    ASSERT_EQ(m.pageCount(), 3);
    // Page 1 keeps the heading's height empty, so every page holds as many lines (blank ones included).
    const int perPage = static_cast<int>(m.named(0, QStringLiteral("Line")).size()) + 19;
    // Comparing the whole list also shows that the hook ran once for each page. A second pass over
    // the pages that called the hook again would add entries.
    EXPECT_EQ(pageStarts, (QList<int>{0, perPage, 2 * perPage}));
    EXPECT_TRUE(m.named(0, QStringLiteral("heading")).isEmpty());
    EXPECT_EQ(m.named(1, QStringLiteral("heading")).size(), 1);
    // The printed numbers count from 1 and row indexes from 0, hence the subtraction.
    EXPECT_EQ(m.named(1, QStringLiteral("Line")).first().text.toInt() - 1, perPage);
}

// Two sums of the same field stand in the page footer: the Page kind starts again on each page,
// while the default kind carries on from page to page. The expected values are added up from the
// amounts printed on the page, so the test doesn't depend on how many rows a page holds.
TEST(ReportLayout, PageSumsAndCarriedTotalsInThePageFooter) {
    Ledger ledger(120, PaperKind::Letter);
    Report& r = ledger.report;
    r.pageFooter->sum(QStringLiteral("Amount"), {0, 2, 120, 16}, {}, Aggregate::Page)
        .named(QStringLiteral("page"));
    r.pageFooter->sum(QStringLiteral("Amount"), {150, 2, 120, 16}).named(QStringLiteral("carried"));
    const PageModel m = r.layout();
    ASSERT_EQ(m.pageCount(), 3);
    Currency carried;
    for (int p = 0; p < m.pageCount(); ++p) {
        Currency onPage;
        for (const PageItem& i : m.named(p, QStringLiteral("Amount")))
            onPage += *Currency::parse(i.text);
        carried += onPage;
        EXPECT_EQ(m.named(p, QStringLiteral("page")).first().text,
                  data::formatNumber(data::kAmountFormat, onPage));
        EXPECT_EQ(m.named(p, QStringLiteral("carried")).first().text,
                  data::formatNumber(data::kAmountFormat, carried));
    }
    // 120 * 121 / 2 = 7,260, which shows that the pages together hold all the amounts.
    EXPECT_EQ(carried, Currency::fromPesos(7260));
}

TEST(ReportLayout, SummaryAtThePageFootSitsAboveTheFooterOfTheLastPage) {
    // Both helpers get from an element back to the edge of its band, because the model is asked
    // here for items and not for bands. They repeat the offsets of the fixture's elements and the
    // summary's height of 24, and must change along with them.
    const auto footTop = [](const PageModel& m, int page) {
        return m.named(page, QStringLiteral("pageno")).first().rect.top() - 2; // the footer's own offset
    };
    const auto totalBottom = [](const PageModel& m, int page) {
        const PageItem t = m.named(page, QStringLiteral("total")).first();
        return t.rect.top() - 4 + 24; // the band's bottom
    };
    Ledger few(3, PaperKind::Letter);
    few.report.summary->atPageFoot = true;
    PageModel m = few.report.layout();
    ASSERT_EQ(m.pageCount(), 1);
    // With three rows most of the body is empty, so a summary that simply followed the last row
    // would end far above the footer.
    EXPECT_NEAR(totalBottom(m, 0), footTop(m, 0), 0.5);
    EXPECT_EQ(m.named(0, QStringLiteral("total")).first().text, QStringLiteral("6.00"));

    // A page filled by the lines: the summary goes to the foot of a page of its own.
    Ledger probe(200, PaperKind::Letter);
    // Measures the capacity of a page instead of calculating it. 200 rows are more than one Letter
    // page holds, so the number of lines on the first page is the full page.
    const int perPage = static_cast<int>(probe.report.layout().named(0, QStringLiteral("Line")).size());
    Ledger full(perPage, PaperKind::Letter);
    full.report.summary->atPageFoot = true;
    m = full.report.layout();
    ASSERT_EQ(m.pageCount(), 2);
    EXPECT_TRUE(m.named(0, QStringLiteral("total")).isEmpty());
    EXPECT_NEAR(totalBottom(m, 1), footTop(m, 1), 0.5);
}

// The title band is 40 high and its memo starts 10 below the band's top, with lines of 16. Three
// lines end at 10 + 3 * 16 = 58, past the band's own height, so the band must grow and the summary
// must move down with it.
TEST(ReportLayout, StretchingMemoPushesTheBandsBelow) {
    Report r;
    r.page = PageSetup::paper(PaperKind::Letter);
    Band& title = r.titleBand.emplace(40);
    title
        .memo(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"),
              {0, 10, 120, 16})
        .named(QStringLiteral("memo"))
        .lineHeight = 16;
    r.summary.emplace(20).label(QStringLiteral("after"), {0, 0, 100, 16}).named(QStringLiteral("after"));
    const PageModel m = r.layout();
    const QList<PageItem> memo = m.named(QStringLiteral("memo"));
    // More than two lines are needed, both to outgrow the band clearly and to leave something for
    // the cut further down to remove.
    ASSERT_GT(memo.size(), 2);
    QStringList words;
    for (const PageItem& i : memo) {
        // A wrapped line may keep the blank it was broken at, so the width is measured without it;
        // joining the trimmed lines then gives back the original sentence.
        EXPECT_LE(textWidth(i.font, i.text.trimmed()), 120);
        words.append(i.text.trimmed());
    }
    EXPECT_EQ(words.join(QLatin1Char(' ')),
              QStringLiteral("one two three four five six seven eight nine ten eleven twelve"));
    // The band grew to the memo's last line; the summary starts below it.
    const qreal memoBottom = memo.last().rect.bottom();
    EXPECT_NEAR(memoBottom, r.page.margins.top + 10 + memo.size() * 16, 0.01);
    EXPECT_NEAR(m.named(QStringLiteral("after")).first().rect.top(), memoBottom, 0.01);

    // A cut memo stops at its limit and does not stretch past it.
    r.titleBand->elements.first().maxBottom = 42;
    const PageModel cut = r.layout();
    EXPECT_EQ(cut.named(QStringLiteral("memo")).size(), 2);
    EXPECT_NEAR(cut.named(QStringLiteral("after")).first().rect.top(), r.page.margins.top + 42, 0.01);
}

// The page is 528 high. Two margins of 48 and the two bands of 30 leave 372, which is 18 lines of
// 20, so 60 lines need four pages: three full ones and one with 6 lines. The report has no rows;
// the summary band alone has to break across pages.
TEST(ReportLayout, MemoLongerThanAPageGoesOnOverTheNextPages) {
    Report r;
    r.page = PageSetup::custom(fromInch(8.5), fromInch(5.5));
    r.page.margins = Margins::all(fromMm(12.7));
    r.pageHeader.emplace(30).label(QStringLiteral("HEAD"), {0, 0, 100, 16}).named(QStringLiteral("head"));
    r.pageFooter.emplace(30).label(QStringLiteral("FOOT"), {0, 0, 100, 16}).named(QStringLiteral("foot"));
    QStringList text;
    for (int i = 1; i <= 60; ++i)
        text.append(QStringLiteral("line %1").arg(i));
    r.summary.emplace(20)
        .memo(text.join(QLatin1Char('\n')), {0, 0, 300, 20})
        .named(QStringLiteral("memo"))
        .lineHeight = 20;
    const PageModel m = r.layout();
    ASSERT_GE(m.pageCount(), 4);
    QStringList all;
    for (int p = 0; p < m.pageCount(); ++p) {
        EXPECT_EQ(m.named(p, QStringLiteral("head")).size(), 1);
        EXPECT_EQ(m.named(p, QStringLiteral("foot")).size(), 1);
        const qreal footTop = m.named(p, QStringLiteral("foot")).first().rect.top();
        for (const PageItem& i : m.named(p, QStringLiteral("memo"))) {
            EXPECT_LE(i.rect.bottom(), footTop + 0.01);
            all.append(i.text);
        }
    }
    // The lines gathered from page to page must equal the input, so a break neither drops a line
    // nor prints it on both pages.
    EXPECT_EQ(all, text);
}

// Sizes are checked in two units: the report's own, 96 to the inch, and the points of QPageLayout,
// 72 to the inch. A height of 139.7 mm is 5.5 inches, which gives 528 and 396.
TEST(ReportLayout, LandscapeSwapsThePageAndCustomPaperKeepsItsSize) {
    const PageSetup a4 = PageSetup::paper(PaperKind::A4, Orientation::Landscape);
    EXPECT_EQ(a4.paperSize(), QSizeF(fromMm(297), fromMm(210)));
    EXPECT_EQ(a4.pageLayout().orientation(), QPageLayout::Landscape);
    const PageSetup legal = PageSetup::paper(PaperKind::Legal, Orientation::Landscape);
    EXPECT_EQ(legal.paperSize(), QSizeF(fromInch(14), fromInch(8.5)));
    const PageSetup half = PageSetup::custom(fromMm(215.9), fromMm(139.7));
    EXPECT_NEAR(half.paperSize().width(), 816, 0.01);
    EXPECT_NEAR(half.paperSize().height(), 528, 0.01);
    // fullRectPoints() returns whole points, so the tolerance here is half a point instead of the
    // 0.01 used above.
    EXPECT_NEAR(half.pageLayout().fullRectPoints().height(), 396, 0.5);
    const PageSetup folio = PageSetup::paper(PaperKind::Folio);
    EXPECT_NEAR(folio.pageLayout().fullRectPoints().height(), 13 * 72, 0.5);

    Ledger ledger(200, PaperKind::A4);
    Report& r = ledger.report;
    const int portraitPages = r.layout().pageCount();
    r.page.orientation = Orientation::Landscape;
    const PageModel m = r.layout();
    EXPECT_EQ(m.setup.paperSize(), QSizeF(fromMm(297), fromMm(210)));
    EXPECT_GT(m.pageCount(), portraitPages);
    // The footer has to be placed from the turned height. Placed from the portrait height of 297
    // mm it would fall off the sheet.
    EXPECT_LT(m.named(0, QStringLiteral("pageno")).first().rect.top(), fromMm(210));
}

// Rows 3 and 5 are both skipped but in different ways, which is why positions are checked as well
// as texts. The amount of a row equals its line number, so the total shows which rows were
// counted.
TEST(ReportLayout, HooksSkipRowsChangeFontsAndTexts) {
    Ledger ledger(10, PaperKind::A4);
    Report& r = ledger.report;
    r.detail.beforePrint = [](BandContext& ctx) {
        const int line = ctx.value(QStringLiteral("Line")).toInt();
        if (line == 3) ctx.skip();     // dropped: the next row takes its place
        if (line == 5) ctx.skip(true); // suppressed, its height kept
        if (line == 7) ctx.element(QStringLiteral("Name")).bold().withColor(Qt::red);
        if (line == 8) ctx.element(QStringLiteral("Name")).text = QStringLiteral("changed");
    };
    // The page header only from the second page on; the title only on the first.
    r.pageHeader->printOn = PrintOn::AllButFirstPage;
    r.titleBand.emplace(25).label(QStringLiteral("TITLE"), {0, 0, 100, 16}).named(QStringLiteral("title"));
    const PageModel m = r.layout();
    const QList<PageItem> lines = m.named(QStringLiteral("Line"));
    QStringList numbers;
    for (const PageItem& i : lines)
        numbers.append(i.text);
    EXPECT_EQ(numbers, (QStringList{"1", "2", "4", "6", "7", "8", "9", "10"}));
    EXPECT_NEAR(lines[3].rect.top() - lines[2].rect.top(), 2 * kLine, 0.01); // 4 → 6: the kept height of 5
    EXPECT_NEAR(lines[2].rect.top() - lines[1].rect.top(), kLine, 0.01);     // 2 → 4: 3 left no gap
    const QList<PageItem> names = m.named(QStringLiteral("Name"));
    // Skipped rows have no Name item either, so the indexes follow the printed list 1, 2, 4, 6, 7,
    // 8, 9, 10: index 4 is row 7, index 5 is row 8 and index 3 is row 6.
    EXPECT_TRUE(names[4].font.bold());
    EXPECT_EQ(names[4].color, QColor(Qt::red));
    EXPECT_FALSE(names[3].font.bold());
    EXPECT_EQ(names[5].text, QStringLiteral("changed"));
    EXPECT_TRUE(m.named(0, QStringLiteral("heading")).isEmpty());
    EXPECT_EQ(m.named(0, QStringLiteral("title")).size(), 1);
    // The total counts only what printed: 55 - 3 - 5.
    EXPECT_EQ(m.named(QStringLiteral("total")).first().text, QStringLiteral("47.00"));
}

TEST(ReportLayout, RulesRunFromTheColumnHeadsThroughTheDetail) {
    Ledger ledger(80, PaperKind::Letter);
    Report& r = ledger.report;
    // A rule gives its x position, the band and offset where it starts, and the band where it
    // ends. This one stops under the last printed row.
    r.rules.append(Rule{55, BandKind::ColumnHeader, 0, BandKind::Detail});
    // The final true makes the rule run down to the page footer even where the rows end earlier,
    // as they do on page 2.
    r.rules.append(Rule{495, BandKind::ColumnHeader, 5, BandKind::Detail, true});
    const PageModel m = r.layout();
    ASSERT_EQ(m.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const QList<PageItem> rules = m.inBand(p, BandKind::Rule);
        ASSERT_EQ(rules.size(), 2);
        const QRectF heads = m.bandArea(p, BandKind::ColumnHeader);
        const QRectF detail = m.bandArea(p, BandKind::Detail);
        EXPECT_NEAR(rules[0].rect.left(), fromInch(0.5) + 55, 0.01);
        EXPECT_NEAR(rules[0].rect.top(), fromInch(0.5) + 30, 0.01);
        EXPECT_NEAR(rules[0].rect.bottom(), detail.top() + m.named(p, QStringLiteral("Line")).size() * kLine,
                    0.01);
        EXPECT_NEAR(rules[1].rect.top(), heads.top() + 5, 0.5);
        // 1056 - 48 - 20 = 988, the top of the footer, on both pages regardless of the number of
        // rows.
        EXPECT_NEAR(rules[1].rect.bottom(), fromInch(11) - fromInch(0.5) - 20, 0.01);
    }
}

TEST(ReportLayout, SystemDataPicturesAndAnEmptyReport) {
    Report r;
    r.page = PageSetup::paper(PaperKind::A4);
    // A fixed print time keeps the expected texts independent of the clock. The day and month
    // differ, so swapping them would show, and 14:07:09 tests the twelve-hour form.
    r.printTime = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    Band& title = r.titleBand.emplace(200);
    title.system(SystemData::Date, {0, 0, 100, 16}).named(QStringLiteral("date"));
    title.system(SystemData::Time, {0, 20, 100, 16}).named(QStringLiteral("time"));
    title.system(SystemData::PageNumber, {0, 40, 100, 16}).named(QStringLiteral("page"));
    title.system(SystemData::PageCount, {0, 60, 100, 16}).named(QStringLiteral("count"));
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // A width and height of 0 ask for the picture's own size, here 30 by 20.
    title.picture(logo, {0, 80, 0, 0}).named(QStringLiteral("logo"));
    // A picture file that can't be read leaves no item in the model, and the rest of the band
    // still prints.
    title.picture(QStringLiteral("/nonexistent/jevlogo.jpg"), {100, 80, 0, 0})
        .named(QStringLiteral("missing"));
    title.box({200, 0, 50, 20}).named(QStringLiteral("box"));
    r.summary.emplace(20).label(QStringLiteral("end"), {0, 0, 50, 16}).named(QStringLiteral("end"));
    const PageModel m = r.layout(); // no rows at all: headings and summary still print
    ASSERT_EQ(m.pageCount(), 1);
    EXPECT_EQ(m.named(QStringLiteral("date")).first().text, QStringLiteral("03/05/2024"));
    EXPECT_EQ(m.named(QStringLiteral("time")).first().text, QStringLiteral("02:07:09 PM"));
    EXPECT_EQ(m.named(QStringLiteral("page")).first().text, QStringLiteral("1"));
    EXPECT_EQ(m.named(QStringLiteral("count")).first().text, QStringLiteral("1"));
    ASSERT_EQ(m.named(QStringLiteral("logo")).size(), 1);
    EXPECT_EQ(m.named(QStringLiteral("logo")).first().rect.size(), QSizeF(30, 20)); // at its own size
    EXPECT_TRUE(m.named(QStringLiteral("missing")).isEmpty());
    EXPECT_EQ(m.named(QStringLiteral("box")).first().kind, ItemKind::Box);
    EXPECT_EQ(m.named(QStringLiteral("end")).size(), 1);
}

// QFontInfo reports the face that was really found, while QFont would just repeat what was asked
// for. The test therefore needs the Liberation fonts on the machine that runs it.
TEST(ReportFonts, LayoutFontsMapToInstalledFaces) {
    const QFont courier = reportFont(QStringLiteral("Courier New"), 9);
    const QFont consolas = reportFont(QStringLiteral("Consolas"), 10);
    EXPECT_TRUE(QFontInfo(courier).fixedPitch());
    EXPECT_TRUE(QFontInfo(consolas).fixedPitch());
    EXPECT_EQ(QFontInfo(courier).family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(QFontInfo(reportFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(courier.pointSizeF(), 9);
}

} // namespace vantor::report::test
