// A voucher's lines copied to the clipboard and pasted back: the round trip, the rows a spreadsheet gives
// (dashed codes, the deduction sheets' codes, short rows, three decimals), a bad amount, and the line grid's
// "Copy" and "Paste" in the window.
#include "jev/JEVClipboard.h"
#include "core/SharedState.h"
#include "jev/window/JEV.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using test::centavosOfPesos;

namespace {

class JEVClipboardTest : public test::JEVSaveTest {
protected:
    AccountNamesReader chart() {
        return [this](const QStringList& codes) { return ChartAccountNames(db(), codes); };
    }

    JEVLinesPaste paste(JEVRecord& v, const QString& text, int width = 400) {
        return PasteJEVLines(v, text, chart(), width);
    }

    // The lines with their subsidiary and level-2 rows, as text.
    static QStringList lines(JEVRecord& v) {
        QStringList d;
        for (int i = 0; i < v.Tmp.recordCount(); ++i) {
            v.Tmp.moveTo(i);
            d << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(v.Tmp.asString(QStringLiteral("Center")), v.Tmp.asString(QStringLiteral("Acct")),
                          v.Tmp.asString(QStringLiteral("AcctCode")),
                          v.Tmp.asCurrency(QStringLiteral("Debit")).format(),
                          v.Tmp.asCurrency(QStringLiteral("Credit")).format(),
                          v.Tmp.asBool(QStringLiteral("WithSubs")) ? QStringLiteral("subs") : QString());
            for (int j = 0; j < v.Subs.recordCount(); ++j) {
                v.Subs.moveTo(j);
                d << QStringLiteral("  %1|%2|%3")
                         .arg(v.Subs.asString(QStringLiteral("SubAcctCode")),
                              v.Subs.asCurrency(QStringLiteral("Debit")).format(),
                              v.Subs.asCurrency(QStringLiteral("Credit")).format());
                for (int k = 0; k < v.Sub2.recordCount(); ++k) {
                    const data::Record r = v.Sub2.record(k);
                    d << QStringLiteral("    %1|%2|%3")
                             .arg(r.asString(QStringLiteral("Code")),
                                  r.asCurrency(QStringLiteral("Debit")).format(),
                                  r.asCurrency(QStringLiteral("Credit")).format());
                }
            }
        }
        return d;
    }
};

} // namespace

TEST_F(JEVClipboardTest, CopyThenPasteRebuildsTheLinesSubsidiariesLevel2RowsAndParticulars) {
    JEVRecord original;
    fullVoucher(original, kJournalOTH);
    original.Tmp.moveTo(1); // the cash-in-bank line, its first subsidiary
    original.Subs.first();
    sub2(original, QStringLiteral("A2"), 0, 0); // a zero level-2 row travels too
    const QString text = CopyJEVLines(original, original.Header.Particulars);
    // A line with subsidiaries is copied as its subsidiary rows, a subsidiary with level 2 as those rows.
    EXPECT_EQ(text,
              QStringLiteral("0101\tOffice Supplies Expenses\t50201010\t1500\t0\r\n"
                             "\tCash in Bank - Local Currency, Current Account\t10102010-001\t0\t1000\tA1\r\n"
                             "\tCash in Bank - Local Currency, Current Account\t10102010-001\t0\t0\tA2\r\n"
                             "\tCash in Bank - Local Currency, Current Account\t10102010-002\t0\t500\r\n"
                             "<PARTICULARS>Purchase of office supplies\r\n"
                             "for the first quarter\r\n"));

    JEVRecord copy;
    startVoucher(copy, kJournalOTH);
    const JEVLinesPaste p = paste(copy, text);
    EXPECT_EQ(p.Error, QString());
    EXPECT_EQ(lines(copy), lines(original));
    EXPECT_EQ(p.Particulars, original.Header.Particulars);
    EXPECT_EQ(copy.TotalDebit(), original.TotalDebit());
    EXPECT_EQ(copy.TotalCredit(), original.TotalCredit());

    // A line marked with subsidiaries that has none is copied as a plain line.
    JEVRecord bare;
    startVoucher(bare, kJournalOTH);
    line(bare, QStringLiteral("10102010"), centavosOfPesos(20) + 50, 0);
    bare.Tmp.edit();
    bare.Tmp.setValue(QStringLiteral("WithSubs"), true);
    bare.Tmp.post();
    EXPECT_EQ(
        CopyJEVLines(bare, {}),
        QStringLiteral(
            "\tCash in Bank - Local Currency, Current Account\t10102010\t20.5\t0\r\n<PARTICULARS>\r\n"));
}

TEST_F(JEVClipboardTest, PastedRowsFromASpreadsheet) {
    addAccount(QStringLiteral("20201020"), QStringLiteral("Due to GSIS"));
    struct Case {
        const char* row;
        QStringList lines;
    };
    const Case cases[] = {
        // Dashes of the printed code: the account ends at its eighth digit, the subsidiary follows.
        {"\tanything\t1-01-02-010-001\t100\t",
         {"|Cash in Bank - Local Currency, Current Account|10102010|100.00|0.00|subs", "  001|100.00|0.00"}},
        {"\t\t1-01-01-010\t50\t", {"|Cash - Local Treasury|10101010|50.00|0.00|"}},
        {"\t\t1 0101 010\t50\t", {"|Cash - Local Treasury|10101010|50.00|0.00|"}},
        // The deduction sheets' codes.
        {"\t\t20201020-PS\t\t250", {"|  Due to GSIS|20201020|0.00|250.00|subs", "  1|0.00|250.00"}},
        {"\t\t20201020-EDUC_ASST\t\t10", {"|  Due to GSIS|20201020|0.00|10.00|subs", "  14|0.00|10.00"}},
        // Three tabs: the last text is the credit.
        {"C1\tTitle\t10101010\t75", {"C1|  Cash - Local Treasury|10101010|0.00|75.00|"}},
        // Amounts are rounded to centavos as they enter; a subsidiary's line grows by the rounded amount.
        {"\t\t10101010\t1234.567\t", {"|Cash - Local Treasury|10101010|1,234.57|0.00|"}},
        {"\t\t10102010-002\t10.005\t",
         {"|Cash in Bank - Local Currency, Current Account|10102010|10.01|0.00|subs", "  002|10.01|0.00"}},
        // A code the chart lacks keeps an empty title; the validation refuses it at save.
        {"\t\t99999999\t1\t", {"||99999999|1.00|0.00|"}},
        // Nor is a code longer than any in the chart (a title pasted after it).
        {"\t\t10101010 Cash Local Treasury\t1\t", {"||10101010Cash|1.00|0.00|"}},
        {"\t\t10101010\t1,500\t", {"|Cash - Local Treasury|10101010|1,500.00|0.00|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        JEVRecord v;
        startVoucher(v, kJournalOTH);
        const JEVLinesPaste p = paste(v, QString::fromLatin1(c.row) + QStringLiteral("\r\n"));
        EXPECT_EQ(p.Error, QString());
        EXPECT_EQ(p.Particulars, std::nullopt);
        EXPECT_EQ(lines(v), c.lines);
    }
}

TEST_F(JEVClipboardTest, SubsidiaryRowsGoUnderTheFirstLineOfTheirAccount) {
    JEVRecord v;
    startVoucher(v, kJournalOTH);
    line(v, QStringLiteral("50201010"), centavosOfPesos(300), 0);
    line(v, QStringLiteral("10102010"), 0, 0, QStringLiteral("C9"));
    const JEVLinesPaste p = paste(
        v,
        QStringLiteral("X\t\t10102010-001\t\t100\n\t\t10102010-001\t\t200\r\n\t\t10102010-002\t\t0.004\r"));
    EXPECT_EQ(p.Error, QString());
    EXPECT_EQ(p.Rows, 3);
    EXPECT_EQ(lines(v),
              (QStringList{"|Office Supplies Expenses|50201010|300.00|0.00|",
                           "C9|  Cash in Bank - Local Currency, Current Account|10102010|0.00|300.00|subs",
                           "  001|0.00|100.00", "  001|0.00|200.00", "  002|0.00|0.00"}));
}

TEST_F(JEVClipboardTest, ParticularsRowsAndABadAmount) {
    JEVRecord v;
    startVoucher(v, kJournalOTH);
    line(v, QStringLiteral("50201010"), centavosOfPesos(300), 0);
    const QStringList before = lines(v);

    JEVLinesPaste p = paste(v, QStringLiteral("<PARTICULARS>Payment of salaries\r\nfor March\r\n"));
    EXPECT_EQ(p.Particulars, QStringLiteral("Payment of salaries\nfor March"));
    EXPECT_EQ(lines(v), before);
    // Cut where the stored text (lines with CR LF) would pass the column.
    EXPECT_FALSE(p.ParticularsCut);
    p = paste(v, QStringLiteral("<PARTICULARS>abcdef\r\nghij\r\n"), 9);
    EXPECT_EQ(p.Particulars, QStringLiteral("abcdef\ng"));
    EXPECT_TRUE(p.ParticularsCut);

    // A bad amount anywhere: a message naming its row, and nothing of the paste is kept.
    for (const char* text : {"\t\t10101010\t5\t\r\n\t\t10102010-001\t12a\t\r\n<PARTICULARS>New\r\n",
                             "\t\t10101010\t5\t\r\n\t\t10101010\t\t99999999999999999999\r\n"}) {
        SCOPED_TRACE(text);
        p = paste(v, QString::fromLatin1(text));
        EXPECT_TRUE(p.Error.startsWith(QStringLiteral("Row 2 of the clipboard: "))) << p.Error.toStdString();
        EXPECT_EQ(p.Particulars, std::nullopt);
        EXPECT_EQ(lines(v), before);
    }
    p = paste(v, QStringLiteral("\t\t10101010\t5\t\tA1\r\n"));
    EXPECT_TRUE(p.Error.startsWith(QStringLiteral("Row 1 of the clipboard: a level-2 code")));
    EXPECT_EQ(lines(v), before);
}

TEST_F(JEVClipboardTest, TheLineGridsCopyAndPasteInTheWindow) {
    TfrmJEV& w = test::showJEVWithoutLineDialogs();
    w.ToolButton4->click();
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    line(w.Voucher, QStringLiteral("10101010"), centavosOfPesos(700), 0);
    line(w.Voucher, QStringLiteral("40101010"), 0, centavosOfPesos(700));
    w.Memo1->setPlainText(QStringLiteral("Collection of taxes"));
    auto action = [&w](const char* name) {
        return w.PopupMenu1->findChild<QAction*>(QString::fromLatin1(name));
    };
    ASSERT_NE(action("Copy1"), nullptr);
    action("Copy1")->trigger();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.endsWith(QStringLiteral("<PARTICULARS>Collection of taxes\r\n")));

    // Into a new voucher: the lines appended, the particulars replaced, the totals shown.
    prompts.answerConfirm(true); // the unsaved voucher may go
    w.ToolButton2->click();
    w.ToolButton4->click();
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    w.Memo1->setPlainText(QStringLiteral("typed"));
    action("Paste1")->trigger();
    EXPECT_EQ(w.Tmp.recordCount(), 2);
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Collection of taxes"));
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("700.00"));
    EXPECT_EQ(w.DBText2->text(), QStringLiteral("700.00"));

    // A bad amount: the message, and the voucher as it was.
    prompts.clearShown();
    QApplication::clipboard()->setText(QStringLiteral("\t\t10101010\tten\t\r\n"));
    action("Paste1")->trigger();
    EXPECT_EQ(prompts.texts(),
              QStringList{"Row 1 of the clipboard: \"ten\" is not an amount. Nothing was pasted."});
    EXPECT_EQ(w.Tmp.recordCount(), 2);
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("700.00"));

    // Nothing to paste: said so.
    prompts.clearShown();
    QApplication::clipboard()->setText(QStringLiteral("\r\n\t\t\r\n"));
    action("Paste1")->trigger();
    EXPECT_EQ(prompts.texts(), QStringList{"The clipboard holds no voucher lines."});
    EXPECT_EQ(w.Tmp.recordCount(), 2);
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Collection of taxes"));

    // Particulars longer than a voucher takes: cut, and said so.
    prompts.clearShown();
    QApplication::clipboard()->setText(QStringLiteral("<PARTICULARS>") + QStringLiteral("P").repeated(450) +
                                       QStringLiteral("\r\n"));
    action("Paste1")->trigger();
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("P").repeated(400));
    EXPECT_EQ(prompts.texts(), QStringList{ParticularsCutMessage(400)});
}
