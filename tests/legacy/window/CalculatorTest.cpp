// The adding calculator driven from the keyboard: amounts in, lines changed and removed, the tape cleared.
#include "legacy/window/Calculator.h"
#include "platform/ui/CurrencyEdit.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantor;

namespace {

// Each test drives a shown TfrmCalculator by key events and reads the outcome back from its label
// and list box, so amounts are checked as the window displays them. The window is created anew for
// each test and deleted after it, so no tape carries over.
class Calculator : public ::testing::Test {
protected:
    void SetUp() override {
        w = new TfrmCalculator;
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override { delete w; }
    // Selecting the whole field first makes the new keys replace the old text instead of adding to
    // it; Return then submits the amount.
    void type(QLineEdit* edit, const char* text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString total() const { return w->Label19->text().trimmed(); }
    // The texts are not trimmed, unlike the total's, because the tests also check the padded line
    // numbers.
    QStringList tape() const {
        QStringList out;
        for (int i = 0; i < w->ListBox1->count(); ++i)
            out << w->ListBox1->item(i)->text();
        return out;
    }
    TfrmCalculator* w = nullptr;
};

TEST_F(Calculator, AddsChangesRemovesAndClears) {
    EXPECT_EQ(total(), QStringLiteral("0.00"));
    // The closing "0" must leave no line: four entries give three lines, and 100 + 200 + 50.50 =
    // 350.50.
    for (const char* amount : {"100", "200", "50.50", "0"})
        type(w->edtAmount, amount);
    EXPECT_EQ(tape(),
              QStringList({QStringLiteral("  1             100.00"), QStringLiteral("  2             200.00"),
                           QStringLiteral("  3              50.50")}));
    EXPECT_EQ(total(), QStringLiteral("350.50"));

    // Row 1 is the second line, so the change field must open holding 200.
    w->ListBox1Click(1, 20);
    EXPECT_TRUE(w->edtChangeAmount->isVisible());
    EXPECT_EQ(w->edtChangeAmount->value(), Currency::fromPesos(200));
    QTest::keyClick(w->edtChangeAmount, Qt::Key_Delete);
    EXPECT_FALSE(w->edtChangeAmount->isVisible());
    EXPECT_EQ(tape(), QStringList({QStringLiteral("  1             100.00"),
                                   QStringLiteral("  3              50.50")}));
    EXPECT_EQ(total(), QStringLiteral("150.50"));

    w->ListBox1Click(0, 5);
    type(w->edtChangeAmount, "125");
    EXPECT_EQ(total(), QStringLiteral("175.50"));
    w->ListBox1Click(0, 5);
    QTest::keyClick(w->edtChangeAmount, Qt::Key_Escape);
    EXPECT_EQ(total(), QStringLiteral("175.50"));

    type(w->edtAmount, "-75.50");
    EXPECT_EQ(total(), QStringLiteral("100.00"));
    EXPECT_TRUE(tape().back().endsWith(QStringLiteral("-75.50")));

    QTest::keyClick(w->edtAmount, Qt::Key_Home);
    EXPECT_TRUE(tape().isEmpty());
    EXPECT_EQ(total(), QStringLiteral("0.00"));
}

TEST_F(Calculator, LongTapesScrollAndStayChangeable) {
    for (int i = 0; i < 14; ++i)
        type(w->edtAmount, "1");
    QCoreApplication::processEvents();
    // TopLine counts from 0, so 2 means that twelve of the fourteen lines are in view.
    EXPECT_EQ(w->TopLine(), 2); // lines 3 to 14
    // These 985 lines go straight into the tape without key events; the typed 5 is then number
    // 1000.
    for (int i = 14; i < 999; ++i)
        w->Tape.add(Currency::fromPesos(1));
    type(w->edtAmount, "5");
    ASSERT_EQ(w->ListBox1->count(), 1000);
    EXPECT_TRUE(w->ListBox1->item(999)->text().startsWith(QStringLiteral("1000 ")));
    w->ListBox1Click(999, 100);
    type(w->edtChangeAmount, "7");
    EXPECT_EQ(w->Tape.amount(999), Currency::fromPesos(7));
    // 999 lines of 1 and the changed one of 7 make 1,006.
    EXPECT_EQ(total(), QStringLiteral("1,006.00"));
}

} // namespace
