// rptSchedule on the page model: groups, marks, summary, an empty schedule and the paper.
#include "statements/SchedulePrint.h"
#include "platform/data/MemTable.h"
#include "platform/report/PageModel.h"
#include "statements/ScheduleBuilders.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

using statements::ScheduleRow;

// Lays out schedule rows built by hand and reads the resulting page model back, with no database
// involved. Each test defines the fields of an in-memory table, fills it from a Schedule or leaves
// it without rows, and passes it with a fixed heading to LayoutSchedule. The fields must be
// defined before the table is filled or laid out. Printed items are then looked up by name, and
// their text, colour and font are compared. An account row carries its code twice, and its
// subsidiaries repeat that code as BreakCode, which ties them to its group.
ScheduleRow account(const char* code, const char* name, int balance, int glTotal) {
    ScheduleRow r;
    r.Code = r.BreakCode = QString::fromLatin1(code);
    r.Name = QString::fromLatin1(name);
    r.Balance = Currency::fromPesos(balance);
    r.GLTotal = Currency::fromPesos(glTotal);
    return r;
}

// Code, Balance and GLTotal stay unset, which sets this row apart from an account row. The two
// blanks put before the name matter as well: the bold check tells subsidiary names from account
// names by that leading blank.
ScheduleRow sub(const char* breakCode, const char* code, const char* name, int balance) {
    ScheduleRow r;
    r.BreakCode = QString::fromLatin1(breakCode);
    r.SubCode = QString::fromLatin1(code);
    r.Name = QStringLiteral("  ") + QString::fromLatin1(name);
    r.SubBalance = Currency::fromPesos(balance);
    return r;
}

// The print time is in the afternoon, so a 12-hour clock must turn 15:04:05 into 03:04:05 PM. The
// print date, April 2, differs from the schedule's date, March 31, so the two cannot be mixed up
// unnoticed.
statements::SchedulePrintHeading heading() {
    return {QStringLiteral("PROVINCE OF CEBU"),       QStringLiteral("MUNICIPALITY OF ARGAO"),
            QStringLiteral("SCHEDULE OF PAYABLES"),   QDate(2024, 3, 31),
            QStringLiteral("SPECIAL EDUCATION FUND"), QDateTime(QDate(2024, 4, 2), QTime(15, 4, 5))};
}

// The texts are not trimmed, so comparisons made through this helper also cover the blank that
// ends a printed total.
QStringList texts(const QList<report::PageItem>& items) {
    QStringList out;
    for (const report::PageItem& i : items)
        out << i.text;
    return out;
}

TEST(SchedulePrint, GroupsMarksAndSummary) {
    data::MemTable acct;
    statements::DefineScheduleFields(acct);
    statements::Schedule s;
    // Three cases in one schedule: receivables whose subsidiaries add up (300 + 200 = 500), cash
    // with no subsidiaries at all, and an account with a balance of 200 against a total of 50.
    s.Rows = {account("10301010", "Accounts Receivable", 500, 500),
              sub("10301010", "001", "Juan Cruz", 300),
              sub("10301010", "002", "Pedro Reyes", 200),
              account("10101010", "Cash - Local Treasury", 150, 150),
              account("20201010", "Due to BIR", 200, 50),
              sub("20201010", "001", "BIR Region 7", 50)};
    statements::FillScheduleTable(acct, s);
    const report::PageModel pages = statements::LayoutSchedule(acct, heading());

    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.setup.paperKind, report::PaperKind::Folio);
    EXPECT_EQ(pages.setup.orientation, report::Orientation::Portrait);
    EXPECT_NEAR(report::toMm(pages.setup.margins.left), 12.7, 0.01);
    EXPECT_NEAR(report::toMm(pages.setup.margins.top), 12.7, 0.01);

    const QStringList page = pages.texts(0);
    for (const char* t :
         {"PROVINCE OF CEBU", "MUNICIPALITY OF ARGAO", "SCHEDULE OF PAYABLES", "As of March 31, 2024",
          "SPECIAL EDUCATION FUND", "Acct Code", "SL", "Account Name", "Balance"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(t))) << t;

    // One footer for each account with subsidiaries, none for the cash account; red where the sum differs.
    const QList<report::PageItem> sums = pages.named(QStringLiteral("GroupSum"));
    ASSERT_EQ(sums.size(), 2);
    EXPECT_EQ(sums[0].text.trimmed(), "500.00");
    EXPECT_EQ(sums[0].color, QColor(Qt::black));
    EXPECT_EQ(sums[1].text.trimmed(), "50.00");
    EXPECT_EQ(sums[1].color, QColor(Qt::red));

    // Balances: red only where the account differs; names bold on account rows.
    const QList<report::PageItem> balances = pages.named(QStringLiteral("Balance"));
    QStringList red;
    for (const report::PageItem& b : balances)
        if (b.color == QColor(Qt::red)) red << b.text.trimmed();
    // The receivables (500 and 500) and the cash account (150 and 150) agree with their totals and
    // stay black. Only the 200 that stands against 50 turns red.
    EXPECT_EQ(red, QStringList{"200.00"});
    for (const report::PageItem& n : pages.named(QStringLiteral("Name")))
        EXPECT_EQ(n.font.bold(), !n.text.startsWith(QLatin1Char(' '))) << qPrintable(n.text);

    // The total adds account balances only: 500 + 150 + 200 = 850. Adding the subsidiaries too
    // would give 1,400.
    EXPECT_EQ(texts(pages.named(QStringLiteral("Total"))), QStringList{"850.00 "});
    EXPECT_EQ(texts(pages.named(QStringLiteral("QRLabel7"))), QStringList{"04/02/2024 03:04:05 PM"});
}

TEST(SchedulePrint, EmptySchedulePrintsItsHeaders) {
    data::MemTable acct;
    statements::DefineScheduleFields(acct);
    // The table has its fields but was never filled, so the layout has to cope with having no
    // first row to read.
    const report::PageModel pages = statements::LayoutSchedule(acct, heading());
    ASSERT_EQ(pages.pageCount(), 1);
    const QStringList page = pages.texts(0);
    EXPECT_TRUE(page.contains("SCHEDULE OF PAYABLES"));
    EXPECT_TRUE(page.contains("Acct Code"));
    EXPECT_EQ(texts(pages.named(QStringLiteral("Total"))), QStringList{"0.00 "});
    EXPECT_TRUE(pages.named(QStringLiteral("GroupSum")).isEmpty());
}

TEST(SchedulePrint, LongScheduleRunsOverPagesWithItsHeader) {
    data::MemTable acct;
    statements::DefineScheduleFields(acct);
    statements::Schedule s;
    // The codes run from 20101010 to 20101069, all different, so each pair of rows forms a group
    // of its own and 60 footers are due. The byte array is named because the pointer from
    // constData() is good only while the array lives.
    for (int i = 0; i < 60; ++i) {
        const QByteArray code = QByteArray::number(20101010 + i);
        s.Rows << account(code.constData(), "Payable", 10, 10)
               << sub(code.constData(), "001", "Supplier", 10);
    }
    statements::FillScheduleTable(acct, s);
    const report::PageModel pages = statements::LayoutSchedule(acct, heading());
    ASSERT_GT(pages.pageCount(), 1);
    for (int p = 0; p < pages.pageCount(); ++p)
        EXPECT_TRUE(pages.texts(p).contains("Acct Code")) << p;
    EXPECT_EQ(pages.named(QStringLiteral("GroupSum")).size(), 60);
    // 60 accounts of 10 each make 600. The list holds a single text, so the total prints once and
    // not on each page.
    EXPECT_EQ(texts(pages.named(QStringLiteral("Total"))), QStringList{"600.00 "});
}

} // namespace
} // namespace vantor::test
