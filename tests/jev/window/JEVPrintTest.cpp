// The voucher prints: the half-page and full-page vouchers of each journal type in PDF, the QR code of the
// number, the subsidiary breakdown rules, and that printing leaves the voucher as it was.
#include "jev/JEVPrintData.h"
#include "jev/JEVPrintLayouts.h"
#include "platform/report/ReportOutput.h"
#include "tests/jev/window/JEVSaveFixture.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QFontInfo>
#include <QRegularExpression>

using namespace vantor;
using report::fromMm;
using test::centavosOfPesos;

namespace {

// Fixture that takes a voucher from printVoucher through data() to a layout. Tests then check the
// items of the PageModel directly, or the text of a written PDF through pdf().
class JEVPrintTest : public test::JEVSaveTest {
protected:
    void SetUp() override {
        JEVSaveTest::SetUp();
        // A2 gets a name here so that its absence from the breakdown can only be due to its zero
        // amount; ZZ stays unnamed for the opposite case.
        exec(
            QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                           " VALUES ('100', '10102010', '001', 'A2', 'Trust receipts account', '01')"));
    }

    // Two lines: supplies debited with a center, cash in bank credited with two subsidiaries (one of them
    // zero) and level-2 rows: A1 (named), A2 (named, zero), ZZ (no name).
    void printVoucher(JEVRecord& v, const QString& type, const QString& number) {
        startVoucher(v, type);
        v.Header.JEVNum = number;
        v.Header.Particulars = QStringLiteral("Purchase of office supplies\nfor the first quarter");
        v.Header.CKD.Payee = QStringLiteral("ACME TRADING");
        v.Header.CKD.CheckNum = QStringLiteral("000123");
        v.Header.CKD.CheckDate = QDate(2024, 3, 16);
        v.Header.CKD.DVNum = QStringLiteral("DV-77");
        v.Header.CSD.Officer = QStringLiteral("JUAN DELA CRUZ");
        line(v, QStringLiteral("50201010"), centavosOfPesos(1500), 0, QStringLiteral("1011"));
        line(v, QStringLiteral("10102010"), 0, centavosOfPesos(1500));
        // Call order builds the tree: a subsidiary belongs to the line added before it, and a
        // level-2 row to the subsidiary before it. Moving the "002" call up would hang A1, A2 and
        // ZZ under the wrong subsidiary.
        sub(v, QStringLiteral("001"), 0, centavosOfPesos(1500));
        // Amounts are in centavos, so 123456 prints as 1,234.56. The level-2 rows add up to
        // 1,239.56 and need not match the subsidiary's 1,500.00.
        sub2(v, QStringLiteral("A1"), 0, 123456);
        sub2(v, QStringLiteral("A2"), 0, 0);
        sub2(v, QStringLiteral("ZZ"), 0, 500);
        sub(v, QStringLiteral("002"), 0, 0);
    }

    JEVPrintData data(JEVRecord& v, const QString& fund, bool otherData = false) {
        JEVPrintSettings s;
        s.FundCode = fund;
        s.Headings.Head2 = QStringLiteral("PROVINCE OF VESTRA");
        s.OtherData = otherData;
        return JEVPrintDataOf(v, s);
    }

    // Writes the pages to the test's folder and reads the text back from the file. The name must
    // differ between calls that should not overwrite each other, hence the "-half" and "-full"
    // endings below.
    QString pdf(const report::PageModel& pages, const QString& name) {
        const QString path = dir.file(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(report::writePdf(pages, path));
        return test::pdfText(path);
    }
};

// Blanks of pdftotext's layout collapsed, so a test reads the words in their order.
QString words(const QString& text) {
    // Replace works in place, so it runs on a copy of the const argument. Line breaks are kept,
    // which means an expected phrase must stand on one printed line.
    return QString(text).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

TEST_F(JEVPrintTest, EachJournalTypeInBothLayoutsShowsItsVoucher) {
    // One journal type with the fund it is printed for and what the voucher must then show.
    struct Case {
        QString type;
        QString fund;
        QString fundLine; // empty: no fund line at all
        int box;          // the journal box with the "x"
        QStringList journalLines;
    };
    // printVoucher fills the check and the cash officer fields for each type, so the expected
    // lines show which of them the type picks: CKD prints ACME TRADING as payee, CSD prints the
    // officer.
    const Case cases[] = {
        {kJournalCOL, "100", "GENERAL FUND - PROPER", 0, {}},
        {kJournalCKD,
         "200",
         "SPECIAL EDUCATION FUND",
         1,
         {"Payee : ACME TRADING", "Check No. : 000123 03/16/2024", "DV No. : DV-77"}},
        {kJournalCSD, "30001", "TRUST FUND", 2, {"Payee : JUAN DELA CRUZ"}},
        {kJournalOTH, "400", "", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        JEVRecord v;
        const QString number = c.fund + QStringLiteral("-2024-03-00017");
        printVoucher(v, c.type, number);
        const JEVPrintData d = data(v, c.fund);
        const report::PageModel half = LayoutHalfVoucher(d);
        // No level-2 names are passed, since "Other Data" is off and the block lists no
        // subsidiaries.
        const report::PageModel full = LayoutFullVoucher(d, FullParticulars(d, {}));
        for (const report::PageModel* m : {&half, &full}) {
            const QString text = words(pdf(*m, c.type + (m == &half ? "-half" : "-full")));
            EXPECT_TRUE(text.contains(number));
            EXPECT_TRUE(text.contains(QStringLiteral("Mar 15, 2024")));
            EXPECT_TRUE(text.contains(QStringLiteral("PROVINCE OF VESTRA")));
            EXPECT_TRUE(text.contains(QStringLiteral("JOURNAL ENTRY VOUCHER")));
            // The chart code 50201010 is printed in groups of one, two, two and three digits.
            EXPECT_TRUE(text.contains(QStringLiteral("5-02-01-010")));
            EXPECT_TRUE(text.contains(QStringLiteral("1-01-02-010")));
            EXPECT_TRUE(text.contains(QStringLiteral("Office Supplies Expenses")));
            EXPECT_TRUE(text.contains(QStringLiteral("Purchase of office supplies")));
            EXPECT_TRUE(text.contains(QStringLiteral("for the first quarter")));
            EXPECT_TRUE(text.contains(QStringLiteral("TOTAL 1,500.00 1,500.00")));
            EXPECT_TRUE(text.contains(QStringLiteral("ANA CRUZ")));
            EXPECT_TRUE(text.contains(QStringLiteral("BEN REYES")));
            for (const QString& l : c.journalLines)
                EXPECT_TRUE(text.contains(l)) << l.toStdString();
            // Each title must appear exactly when the case expects it, so a wrong extra fund line
            // fails too; fund 400 expects none of the three.
            for (const char* fundLine : {"GENERAL FUND", "SPECIAL EDUCATION FUND", "TRUST FUND"})
                EXPECT_EQ(text.contains(QLatin1String(fundLine)),
                          c.fundLine.contains(QLatin1String(fundLine)));
            if (!c.fundLine.isEmpty()) {
                EXPECT_TRUE(text.contains(c.fundLine));
            }
            // The item is on the page even for fund 400, with empty text, so first() has something
            // to return.
            EXPECT_EQ(m->named(0, QStringLiteral("FundLine")).first().text, c.fundLine);
            // One "x", in the box of the voucher's journal type.
            const QList<report::PageItem> mark = m->named(QStringLiteral("JournalMark"));
            const QList<report::PageItem> boxes = m->named(0, QStringLiteral("JournalBox"));
            // These stop the test before the indexing below could run past the end of a list.
            ASSERT_EQ(mark.size(), 1);
            ASSERT_EQ(boxes.size(), 4);
            EXPECT_TRUE(boxes[c.box].rect.contains(mark[0].rect.center()));
        }
        // The amounts on the lines, in their columns.
        EXPECT_EQ(half.named(QStringLiteral("Debit")).first().text, QStringLiteral("1,500.00"));
        // The first line is a debit; its credit cell stays blank and does not print "0.00".
        EXPECT_EQ(half.named(QStringLiteral("Credit")).first().text, QString());
        EXPECT_EQ(full.named(QStringLiteral("Credit")).at(1).text, QStringLiteral("1,500.00"));
        // The right edge of the credit column lies 705 report pixels from the left margin of 12.7
        // mm.
        EXPECT_NEAR(full.named(QStringLiteral("Credit")).at(1).rect.right(), fromMm(12.7) + 705, 0.01);
        EXPECT_EQ(half.named(QStringLiteral("Center")).first().text, QStringLiteral("1011"));
    }
}

TEST_F(JEVPrintTest, PagesPaperAndParticularsBlockFollowTheLayouts) {
    JEVRecord v;
    printVoucher(v, kJournalCOL, QStringLiteral("100-2024-03-00017"));
    const JEVPrintData d = data(v, QStringLiteral("100"));
    const report::PageModel half = LayoutHalfVoucher(d);
    const report::PageModel full = LayoutFullVoucher(d, FullParticulars(d, {}));
    EXPECT_NEAR(half.setup.paperSize().width(), 816, 0.01);
    EXPECT_NEAR(half.setup.paperSize().height(), 528, 0.01);
    EXPECT_EQ(full.setup.paperSize(), QSizeF(816, 1056));
    // Lines under the heading; the block 10 (half) and 32 (full) report pixels below the last line.
    const qreal top = fromMm(12.7);
    // 12.7 mm is half an inch, 48 pixels at 96 per inch, so the first line starts at 48 + 166 + 1
    // = 215.
    EXPECT_NEAR(half.named(QStringLiteral("Acct")).first().rect.top(), top + 166 + 1, 0.01);
    // The half page uses 21 pixels per line: 48 + 166 + 42 + 10 = 266.
    EXPECT_NEAR(half.named(QStringLiteral("Particulars")).first().rect.top(), top + 166 + 2 * 21 + 10, 0.01);
    // The full page uses 18 pixels per line, and the 80 is the top margin of 48 plus the gap of
    // 32: 166 + 36 + 80 = 282.
    EXPECT_NEAR(full.named(QStringLiteral("Particulars")).first().rect.top(), 166 + 2 * 18 + 80, 0.01);
    EXPECT_EQ(half.named(QStringLiteral("Particulars")).first().font.pointSizeF(), 9);
    // The block lines up its columns by padding with blanks, which works only in a fixed-pitch
    // font.
    EXPECT_TRUE(QFontInfo(half.named(QStringLiteral("Particulars")).first().font).fixedPitch());
    // Column rules from the heads through the lines.
    const QList<report::PageItem> rules = half.inBand(0, report::BandKind::Rule);
    ASSERT_EQ(rules.size(), 7);
    // The rules end with the last line at 48 + 166 + 42 = 256, not at the foot of the page.
    EXPECT_NEAR(rules[0].rect.bottom(), top + 166 + 2 * 21, 0.01);

    // A voucher without lines prints its heading and "0.00" totals; a font size from the INI file.
    JEVRecord empty;
    startVoucher(empty, kJournalCOL);
    JEVPrintData e = data(empty, QStringLiteral("100"));
    // The size is set on the finished print data, so the layout must read it from there.
    e.Settings.MemoFontSize = 11;
    const report::PageModel m = LayoutHalfVoucher(e);
    EXPECT_EQ(m.named(QStringLiteral("TotalDebit")).first().text, QStringLiteral("0.00"));
    EXPECT_EQ(m.named(QStringLiteral("TotalCredit")).first().text, QStringLiteral("0.00"));
    EXPECT_EQ(m.named(QStringLiteral("Particulars")).first().font.pointSizeF(), 11);
    EXPECT_TRUE(m.named(QStringLiteral("QR")).isEmpty()); // no number yet, no code

    // A long voucher goes on over further pages with the footer on each; the full page repeats its heading.
    JEVRecord longOne;
    startVoucher(longOne, kJournalOTH);
    longOne.Header.JEVNum = QStringLiteral("400-2024-03-00001");
    for (int i = 0; i < 60; ++i)
        line(longOne, QStringLiteral("50201010"), 100, 0);
    // Sixty debits of 100 centavos make 60.00, and this one credit balances them, giving 61 lines
    // in all.
    line(longOne, QStringLiteral("10101010"), 0, 6000);
    const JEVPrintData l = data(longOne, QStringLiteral("400"));
    const report::PageModel fullLong = LayoutFullVoucher(l, FullParticulars(l, {}));
    ASSERT_GE(fullLong.pageCount(), 2);
    for (int p = 0; p < fullLong.pageCount(); ++p) {
        EXPECT_EQ(fullLong.named(p, QStringLiteral("JEVNum")).size(), 1);
        // Each page shows the total of the whole voucher, not a subtotal of its own lines.
        EXPECT_EQ(fullLong.named(p, QStringLiteral("TotalDebit")).first().text, QStringLiteral("60.00"));
    }
    EXPECT_EQ(fullLong.named(QStringLiteral("Acct")).size(), 61);
    const report::PageModel halfLong = LayoutHalfVoucher(l);
    EXPECT_EQ(halfLong.named(QStringLiteral("JEVNum")).size(), 1); // the title band prints once
    // All 61 lines are there, so none is lost or printed twice at a page break.
    EXPECT_EQ(halfLong.named(QStringLiteral("Acct")).size(), 61);
}

TEST_F(JEVPrintTest, QrCodeOfTheNumberDecodesAtTwoReportPixelsPerModule) {
    // The second number is longer and has letters; its code must still decode and stay inside the
    // margin.
    for (const QString& number :
         {QStringLiteral("100-2024-03-00017"), QStringLiteral("100-2024-03-ADJUSTMENT-0000001")}) {
        SCOPED_TRACE(number.toStdString());
        JEVRecord v;
        printVoucher(v, kJournalCOL, number);
        const JEVPrintData d = data(v, QStringLiteral("100"));
        for (const report::PageModel& m : {LayoutHalfVoucher(d), LayoutFullVoucher(d, {})}) {
            const QList<report::PageItem> qr = m.named(0, QStringLiteral("QR"));
            ASSERT_EQ(qr.size(), 1);
            // The image holds one pixel per module and is drawn at twice that size, so the printed
            // code grows with its content.
            EXPECT_EQ(qr[0].rect.width(), 2 * qr[0].image.width());
            EXPECT_EQ(qr[0].rect.height(), 2 * qr[0].image.height());
            const test::DecodedQr decoded = test::decodeQr(qr[0].image);
            EXPECT_EQ(decoded.text, number);
            EXPECT_EQ(decoded.level, QStringLiteral("L"));
            // The code must end before the right margin of 12.7 mm; the 0.01 only absorbs
            // rounding.
            EXPECT_LE(qr[0].rect.right(), m.setup.paperSize().width() - fromMm(12.7) + 0.01);
        }
    }
}

TEST_F(JEVPrintTest, SubsidiaryBreakdownRules) {
    JEVRecord v;
    printVoucher(v, kJournalCKD, QStringLiteral("100-2024-03-00017"));
    const QString lbp = QStringLiteral(" 10102010-001    LBP Current Account");

    // "Other Data" off: the half page lists no subsidiaries; the full page's breakdown list still fills.
    JEVPrintData off = data(v, QStringLiteral("100"));
    // The names are read once and used for both settings, since the voucher is the same.
    const JEVLevel2Names names = ReadLevel2Names(db(), off);
    EXPECT_TRUE(names.Error.isEmpty());
    EXPECT_FALSE(HalfParticulars(off).join('\n').contains(QStringLiteral("10102010-")));
    EXPECT_FALSE(FullParticulars(off, names).join('\n').contains(QStringLiteral("10102010-")));
    const QStringList breakdown = FullBreakdown(off, names);
    // Three rows are expected: subsidiary 001, its level-2 row A1, and subsidiary 002. A mismatch
    // prints the whole list.
    ASSERT_EQ(breakdown.size(), 3) << breakdown.join('\n').toStdString();
    // Full page: code "%-15s", name "%-50s", blanks for a zero amount, "%14.2n" otherwise.
    EXPECT_EQ(breakdown[0], QStringLiteral(" 10102010-001    ") +
                                QStringLiteral("LBP Current Account").leftJustified(50) + QString(14, ' ') +
                                QStringLiteral("      1,500.00"));
    // Level 2: only the named row with an amount ("A2" is zero, "ZZ" has no name).
    EXPECT_EQ(breakdown[1], QStringLiteral("   [A1          ]  ") +
                                QStringLiteral("Payroll account").leftJustified(30) + QString(14, ' ') +
                                QStringLiteral("      1,234.56"));
    // A subsidiary with no amount is still listed, unlike a level-2 row; its debit and credit are
    // both blank, 2 x 14 = 28 characters.
    EXPECT_EQ(breakdown[2], QStringLiteral(" 10102010-002    ") +
                                QStringLiteral("DBP Current Account").leftJustified(50) + QString(28, ' '));

    // "Other Data" on: the half page lists each subsidiary with "0.00" for zero, no level 2; the full page's
    // block takes the breakdown with 40-character names and grows past the footer's line.
    JEVPrintData on = data(v, QStringLiteral("100"), true);
    const QStringList halfBlock = HalfParticulars(on);
    // The block starts with the particulars and the check lines, so the subsidiaries are its last
    // two rows.
    EXPECT_EQ(halfBlock.mid(halfBlock.size() - 2),
              (QStringList{
                  QStringLiteral(" 10102010-001 ") + QStringLiteral("LBP Current Account").leftJustified(40) +
                      QStringLiteral("        0.00      1,500.00"),
                  QStringLiteral(" 10102010-002 ") + QStringLiteral("DBP Current Account").leftJustified(40) +
                      QStringLiteral("        0.00          0.00")}));
    const QStringList fullBlock = FullParticulars(on, names);
    EXPECT_TRUE(fullBlock.contains(QStringLiteral(" 10102010-001    ") +
                                   QStringLiteral("LBP Current Account").leftJustified(40) +
                                   QString(14, ' ') + QStringLiteral("      1,500.00")));
    // The level-2 row is the same text in both places; only the subsidiary's name narrows from 50
    // to 40 characters.
    EXPECT_TRUE(fullBlock.contains(breakdown[1]));
    // The check block of the full page, then the breakdown.
    EXPECT_EQ(fullBlock.mid(0, 7),
              (QStringList{"Purchase of office supplies", "for the first quarter", "",
                           "  Payee      : ACME TRADING   ", "  Check No.  : 000123           03/16/2024",
                           "  DV No.     : DV-77          ", " "}));
    // A blank, the code padded to 15, a blank and the 19-character name: 1 + 15 + 1 + 19 = 36.
    EXPECT_EQ(lbp.size(), 36);
}

TEST_F(JEVPrintTest, CheckDateBefore1970PrintsNoDate) {
    JEVRecord v;
    printVoucher(v, kJournalCKD, QStringLiteral("100-2024-03-00017"));
    v.Header.CKD.CheckDate = QDate(1899, 12, 30);
    const QStringList block = HalfParticulars(data(v, QStringLiteral("100")));
    // The number keeps its padding up to the date column, and nothing follows it.
    EXPECT_TRUE(block.contains(QStringLiteral("    Check No.  : 000123           ")));
}

TEST_F(JEVPrintTest, PrintingLeavesTheVoucherAsItWas) {
    JEVRecord v;
    printVoucher(v, kJournalCKD, QStringLiteral("100-2024-03-00017"));
    // Both tables are moved off their first row, so a print that walks them and forgets to restore
    // the position is noticed.
    v.Tmp.moveTo(1);
    v.Subs.moveTo(1);
    const QStringList before = describe(v);
    const QString jevh = scalar(QStringLiteral("SELECT COUNT(*) FROM JEVH"));
    const JEVPrintData d = data(v, QStringLiteral("100"), true);
    // The pages are dropped; the calls run only for the side effects they must not have.
    LayoutFullVoucher(d, FullParticulars(d, ReadLevel2Names(db(), d)));
    LayoutHalfVoucher(d);
    EXPECT_EQ(v.Tmp.currentRow(), 1);
    EXPECT_EQ(v.Subs.currentRow(), 1);
    EXPECT_EQ(describe(v), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVH")), jevh);
    EXPECT_EQ(d.Lines.size(), 2);
    EXPECT_EQ(d.Lines[1].Subs.size(), 2);
    // The print data keeps all three level-2 rows, zero and unnamed ones included; they are left
    // out later, when FullBreakdown builds its list.
    EXPECT_EQ(d.Lines[1].Subs[0].Level2.size(), 3);
}

} // namespace
