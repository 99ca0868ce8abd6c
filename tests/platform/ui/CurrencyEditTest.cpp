/*
 * Drives a line edit for money amounts through real key presses and focus changes and compares its
 * text with its value. While it has the focus the edit shows a plain number and reads it key by
 * key; when the focus leaves, the text is rewritten from the stored amount in the display format.
 * The fixture therefore keeps a second edit to send the focus to, and most tests enter with Tab,
 * type and leave. Text and value are checked separately because the text is rounded and the value
 * is not.
 */
#include "platform/ui/CurrencyEdit.h"
#include "tests/platform/ui/Printers.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using vantor::Currency;
using vantor::ui::CurrencyEdit;

namespace {

// The parse result is used without a check, so the text passed in has to be a valid amount.
Currency amount(const char* text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// A window with the amount edit and a second edit to move the focus to.
class CurrencyEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        // The window owns both edits as their parent and deletes them; the pointers in the fixture
        // merely refer to them.
        edit = new CurrencyEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Focus events need an active window. If it doesn't become active, the failed assertion in
        // SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus(); // the window gave the edit the focus; each test gives it when it wants
        ASSERT_FALSE(edit->hasFocus());
    }

    // Tabs into the edit (which selects its text), types, and tabs out.
    QString typeAndLeave(const QString& keys) {
        // The reason matters: a line edit selects all its text when entered by Tab, so the typed
        // keys replace the old amount instead of being added to it.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, keys);
        other->setFocus(Qt::TabFocusReason);
        return edit->text();
    }

    QWidget window;
    CurrencyEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(CurrencyEditTest, TypedAmountsShowFormattedOnceTheFocusLeaves) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* value;
    };
    // Characters that can't belong to an amount are dropped one key at a time, and the rest goes
    // on: "1.2.3" becomes 1.23. Rounding touches just the display, so 0.125 shows as 0.13 and
    // stays 0.125.
    const Case cases[] = {
        {"1234.5", "1,234.50", "1234.5"},
        {"-5", "(5.00)", "-5"},
        {"(1,000)", "(1,000.00)", "-1000"},
        {"1,234,567.891", "1,234,567.89", "1234567.891"}, // four decimals kept, two shown
        {"0.125", "0.13", "0.125"},
        {"12abc", "12.00", "12"},  // letters refused
        {"1.2.3", "1.23", "1.23"}, // a second point refused
        {"--5", "(5.00)", "-5"},   // a second minus refused
        {"7 8", "78.00", "78"},    // blanks refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->setValue(Currency());
        EXPECT_EQ(typeAndLeave(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit->value(), amount(c.value));
    }
}

// A minus or an opening bracket must be accepted while typing, since an amount may begin with one.
// If the text is still unfinished when the focus leaves, the last amount that could be read
// returns: "(5" gives 12.00, not 5.
TEST_F(CurrencyEditTest, TextThatIsNoAmountFallsBackToTheLastAmount) {
    edit->setValue(amount("40"));
    EXPECT_EQ(typeAndLeave("12-"), "12.00"); // "12" was read, "12-" is no amount
    EXPECT_EQ(edit->value(), amount("12"));
    EXPECT_EQ(typeAndLeave("-"), "12.00");
    EXPECT_EQ(typeAndLeave("(5"), "12.00");
    EXPECT_EQ(edit->value(), amount("12"));
}

TEST_F(CurrencyEditTest, EmptyTextIsZero) {
    edit->setValue(amount("99.5"));
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Delete); // all selected: deleted
    other->setFocus();
    EXPECT_EQ(edit->text(), "0.00");
    EXPECT_TRUE(edit->value().isZero());
}

TEST_F(CurrencyEditTest, FocusShowsThePlainNumberForEditing) {
    edit->setValue(amount("-1234.5678"));
    EXPECT_EQ(edit->text(), "(1,234.57)");
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), "-1234.5678");
    EXPECT_EQ(edit->selectedText(), "-1234.5678");
    // Leaving without an edit formats the stored amount again, so the two hidden decimals survive
    // a visit to the field.
    other->setFocus();
    EXPECT_EQ(edit->text(), "(1,234.57)");
    EXPECT_EQ(edit->value(), amount("-1234.5678"));
}

TEST_F(CurrencyEditTest, ValueFollowsTheTypingAndSignalsEachChange) {
    QList<Currency> changes;
    QObject::connect(edit, &CurrencyEdit::valueChanged, [&](Currency v) { changes << v; });
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, "25");
    EXPECT_EQ(edit->value(), amount("25")); // readable before the focus leaves
    EXPECT_EQ(changes, (QList<Currency>{amount("2"), amount("25")}));
    other->setFocus();
    edit->setValue(amount("25")); // no change, no signal
    edit->setValue(amount("-3"));
    // The signals were for 2, 25 and -3. Neither leaving the edit nor setting 25 again added one.
    EXPECT_EQ(changes.size(), 3);
    EXPECT_EQ(changes.back(), amount("-3"));
}

TEST_F(CurrencyEditTest, EnterKeepsTheValueAndReachesTheDefaultButton) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* dlgEdit = new CurrencyEdit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    layout->addWidget(dlgEdit);
    layout->addWidget(ok);
    Currency seen;
    QObject::connect(ok, &QPushButton::clicked, [&] { seen = dlgEdit->value(); });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dlgEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(dlgEdit, "77.5");
    // Enter clicks the default button while the focus is still in the edit, so the handler gets
    // the right amount just because the value follows each key.
    QTest::keyClick(dlgEdit, Qt::Key_Return);
    EXPECT_EQ(seen, amount("77.5"));
    EXPECT_EQ(dlgEdit->value(), amount("77.5"));
}

TEST_F(CurrencyEditTest, PasteWithOtherCharactersIsRefusedWhole) {
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, "10");
    // Inserted text is accepted or refused as a whole, so not even the 5 gets in. The next insert
    // goes to the cursor after "10" and gives 105.25.
    edit->insert("5a");
    EXPECT_EQ(edit->text(), "10");
    edit->insert("5.25");
    EXPECT_EQ(edit->text(), "105.25");
}

TEST_F(CurrencyEditTest, TextSetByCodeIsReadAndShownAsAnAmount) {
    edit->setText("1500.256");
    EXPECT_EQ(edit->value(), amount("1500.256"));
    EXPECT_EQ(edit->text(), "1,500.26");
    // Text from code follows the same rule as typing: what can't be read brings back the last
    // amount.
    edit->setText("junk");
    EXPECT_EQ(edit->value(), amount("1500.256"));
    EXPECT_EQ(edit->text(), "1,500.26");
}

TEST_F(CurrencyEditTest, DisplayFormatCanBeChanged) {
    // The sections are for positive, negative and zero amounts. The edit already holds zero, so
    // its text must change at once, without a new value.
    edit->setDisplayFormat("0;-0; ");
    EXPECT_EQ(edit->text(), ""); // zero shows as nothing
    edit->setValue(amount("-12"));
    EXPECT_EQ(edit->text(), "-12");
}

} // namespace
