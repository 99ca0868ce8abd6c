/*
 * Drives the configuration window through its real widgets and checks what reaches the CONFIG
 * table, the advice number sequence and the session's shared values. A test usually seeds rows
 * first, then calls open(), which shows the window and passes the password page, then types into
 * boxes and presses Save or Set. The order matters because the boxes are filled when the
 * parameters page opens, so rows seeded later would not appear. Shared values outlive a test and
 * are therefore reset on both sides of it. Messages and questions go to the fixture's prompt
 * recorder, where the tests read them or queue answers.
 */
#include "admin/window/Config.h"
#include "admin/ConfigParams.h"
#include "core/ColumnWidths.h"
#include "core/SharedState.h"
#include "platform/crypto/PasswordHash.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace vantor::admin {
namespace {

using crypto::PasswordHash;
using ui::PromptKind;

// The text is trimmed and must then consist of ASCII digits alone that fit a signed 64-bit number;
// anything else gives no value rather than a partial one.
TEST(ConfigSequenceValue, OnlyWholeNumbersReachTheSequence) {
    struct Case {
        QString text;
        std::optional<qint64> value;
    };
    // The upper limit is 9223372036854775807, and one more gives no value instead of wrapping
    // round. "007" is read as decimal 7, and "5; DROP TABLE CONFIG" is refused as a whole, not
    // read as 5.
    const QList<Case> cases = {
        {"0", 0},
        {" 42 ", 42},
        {"007", 7},
        {"9223372036854775807", 9223372036854775807LL},
        {"9223372036854775808", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"1,000", std::nullopt},
        {"1.5", std::nullopt},
        {"5; DROP TABLE CONFIG", std::nullopt},
        {"\u0661\u0662", std::nullopt}, // digits of another script
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConfigParams::parseSequenceValue(c.text), c.value) << c.text.toStdString();
}

class ConfigTest : public test::AdminFixture {
protected:
    // The headings start as "#", a text no save here writes, so a heading saved as empty can be
    // told from one that was not touched. The window is made last, when the database it works on
    // is ready.
    void SetUp() override {
        AdminFixture::SetUp();
        ControlMode.clear();
        HeadingLine1 = HeadingLine2 = QStringLiteral("#");
        window = std::make_unique<TfrmConfig>();
    }
    void TearDown() override {
        // The window goes before the base tear-down, while the database it uses still exists. The
        // shared values are then put back for whatever test runs next.
        window.reset();
        ControlMode.clear();
        HeadingLine1 = HeadingLine2 = QStringLiteral("#");
        AdminFixture::TearDown();
    }

    // Looks a widget up by its object name, so renaming one in the window breaks these tests at
    // run time, not at compile time. It uses EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value.
    template <class W> W* find(const char* name) {
        W* w = window->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QWidget* page() { return window->PageControl1->currentWidget(); }
    // Shows the window and opens the parameters page with the given password.
    void open(const QString& password) {
        // Showing the window returns it to the password page, so open() also works for a second
        // visit within one test. An empty password types nothing and simply presses OK.
        window->show();
        QTest::keyClicks(find<QLineEdit>("edtPassword"), password);
        find<QPushButton>("btnOK")->click();
    }
    void type(const char* box, const QString& text) {
        QLineEdit* edit = find<QLineEdit>(box);
        // Key clicks add to what a box holds, so the loaded value has to go first. Real key events
        // let the window's own handling, such as upper case and the length limit, act as it does
        // for a user.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void save() { find<QToolButton>("tbSave")->click(); }

    std::unique_ptr<TfrmConfig> window;
};

// Walks through a wrong password, the right one and a second showing. After each step both the
// page and the Save button are checked, since either alone could let parameters be changed without
// the password.
TEST_F(ConfigTest, TheParametersAreReachedOnlyWithTheLockPassword) {
    setConfig("LOCKPASS", PasswordHash::hash("s3cret", PasswordHash::kMinIterations));
    window->show();
    EXPECT_EQ(window->windowTitle(), "Configuration");
    // With visible tabs a click could reach the parameters past the password page.
    EXPECT_TRUE(window->PageControl1->tabBar()->isHidden());
    EXPECT_EQ(page(), find<QWidget>("tsPassword"));
    EXPECT_FALSE(find<QToolButton>("tbSave")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("edtPassword")->echoMode(), QLineEdit::Password);

    QTest::keyClicks(find<QLineEdit>("edtPassword"), "wrong");
    find<QPushButton>("btnOK")->click();
    EXPECT_EQ(prompts.texts(PromptKind::Error), QStringList{"Invalid password."});
    EXPECT_EQ(page(), find<QWidget>("tsPassword"));
    EXPECT_FALSE(find<QToolButton>("tbSave")->isEnabled());

    // Cleared here so the test does not depend on whether a refused password stays in the box;
    // leftover text would turn the next entry into "wrongs3cret".
    find<QLineEdit>("edtPassword")->clear();
    QTest::keyClicks(find<QLineEdit>("edtPassword"), "s3cret");
    QTest::keyClick(find<QLineEdit>("edtPassword"), Qt::Key_Return); // Enter works like OK
    EXPECT_EQ(page(), find<QWidget>("tsRecord"));
    EXPECT_TRUE(find<QToolButton>("tbSave")->isEnabled());
    // The accepted password does not stay in the box, where the next person at the window would
    // find it.
    EXPECT_TRUE(find<QLineEdit>("edtPassword")->text().isEmpty());

    // Every show starts again at the password page.
    window->hide();
    window->show();
    EXPECT_EQ(page(), find<QWidget>("tsPassword"));
    EXPECT_FALSE(find<QToolButton>("tbSave")->isEnabled());
}

TEST_F(ConfigTest, WithoutAStoredPasswordAnEmptyEntryOpensTheParameters) {
    // There is no LOCKPASS row in this test, and a missing row counts as an empty password.
    open("");
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(page(), find<QWidget>("tsRecord"));
}

TEST_F(ConfigTest, TheParametersPageShowsTheStoredValuesAndTheAdviceSequence) {
    // A LOCKPASS stored as clear text is accepted as well as a hash, so databases that still hold
    // one can be opened.
    setConfig("LOCKPASS", "legacy-clear");
    setConfig("CONTROLMODE", "N"); // the row counts, whatever its value
    // The spaces around the name are dropped on loading: the box shows "MARIA SANTOS".
    setConfig("ACCOUNTANT", "  MARIA SANTOS ");
    setConfig("ACCOUNTANTPOSITION", "Municipal Accountant");
    setConfig("HEADING1", "Republic of the Philippines");
    setConfig("HEADING3", "Municipality of San Isidro");
    setConfig("CREDITSTART", "300");
    setConfig("CASHACCT", "000");
    setConfig("ACCTUSERID", "MSANTOS");
    // The advice number is not a CONFIG row. Its box shows the state of this sequence, here 57.
    run("ALTER SEQUENCE ADVICENUM_GENR RESTART WITH 57");
    open("legacy-clear");
    EXPECT_TRUE(find<QCheckBox>("chkControlMode")->isChecked());
    // A missing row reads as unchecked here, and as an empty box for HEADING2 and CREDITEND below.
    EXPECT_FALSE(find<QCheckBox>("chkRestrictChart")->isChecked());
    EXPECT_EQ(find<QLineEdit>("edtAccountant")->text(), "MARIA SANTOS");
    EXPECT_EQ(find<QLineEdit>("edtPosition")->text(), "Municipal Accountant");
    EXPECT_EQ(find<QLineEdit>("edtOffice1")->text(), "Republic of the Philippines");
    EXPECT_EQ(find<QLineEdit>("edtOffice2")->text(), "");
    EXPECT_EQ(find<QLineEdit>("edtOffice3")->text(), "Municipality of San Isidro");
    EXPECT_EQ(find<QLineEdit>("edtCreditStart")->text(), "300");
    EXPECT_EQ(find<QLineEdit>("edtCreditEnd")->text(), "");
    EXPECT_EQ(find<QLineEdit>("edtCashLocal")->text(), "000");
    EXPECT_EQ(find<QLineEdit>("edtUserID")->text(), "MSANTOS");
    EXPECT_EQ(find<QLineEdit>("edtAdviceLastNumber")->text(), "57");
}

// Covers the ways a save can treat a row: HEADING1 is updated, HEADING3 is inserted, and
// RESTRICTCHART is deleted. The seeded rows are there so that the update and the delete have
// something to act on.
TEST_F(ConfigTest, SaveWritesEveryKeyAndTheSequenceThenAsksForThePasswordAgain) {
    setConfig("HEADING1", "old heading");
    setConfig("RESTRICTCHART", "Y");
    open("");
    find<QCheckBox>("chkControlMode")->setChecked(true);
    find<QCheckBox>("chkRestrictChart")->setChecked(false);
    type("edtAccountant", " JUAN DELA CRUZ ");
    type("edtPosition", "Acting Accountant");
    type("edtOffice1", "Province of Laguna");
    type("edtOffice3", "Office of the Accountant"); // no HEADING3 row yet: one is made
    type("edtCreditStart", "300");
    type("edtCreditEnd", "700");
    // The box and its key are spelled differently: edtMSDAcct is stored under MDSACCT, as the
    // expected rows show.
    type("edtMSDAcct", "001");
    type("edtCashLocal", "000");
    type("edtUserID", "jdcruz"); // typed in upper case
    type("edtAdviceLastNumber", "120");
    EXPECT_EQ(find<QLineEdit>("edtUserID")->text(), "JDCRUZ");
    save();

    EXPECT_TRUE(prompts.texts().isEmpty());
    // The whole table is compared, so a stray or missing key fails too. Boxes left empty are
    // stored as rows with an empty value, whereas an unchecked option has no row at all.
    const QMap<QString, QString> expected = {
        {"CONTROLMODE", "Y"},
        {"ACCOUNTANT", "JUAN DELA CRUZ"},
        {"ACCOUNTANTPOSITION", "Acting Accountant"},
        {"HEADING1", "Province of Laguna"},
        {"HEADING2", ""},
        {"HEADING3", "Office of the Accountant"},
        {"HEADING4", ""},
        {"HEADING5", ""},
        {"CREDITSTART", "300"},
        {"CREDITEND", "700"},
        {"MDSACCT", "001"},
        {"CASHACCT", "000"},
        {"ACCTUSERID", "JDCRUZ"},
    };
    EXPECT_EQ(config(), expected); // RESTRICTCHART unchecked: its row is gone
    EXPECT_EQ(ControlMode, "Y");
    // Prints and workbooks of this session head with the saved office at once, not after the next login.
    EXPECT_EQ(HeadingLine1, "Province of Laguna");
    // Empty instead of the "#" from the set-up: the save replaced this heading too, although
    // nothing was typed for it.
    EXPECT_EQ(HeadingLine2, "");
    EXPECT_EQ(sequence("ADVICENUM_GENR"), 120);
    EXPECT_EQ(page(), find<QWidget>("tsPassword"));
    EXPECT_FALSE(find<QToolButton>("tbSave")->isEnabled());

    // Saving again with control mode off deletes its row; restricting the chart stores "Y".
    find<QPushButton>("btnOK")->click();
    find<QCheckBox>("chkControlMode")->setChecked(false);
    find<QCheckBox>("chkRestrictChart")->setChecked(true);
    // Zero is the lowest number accepted, and it must be written as a value, not taken for an
    // empty entry.
    type("edtAdviceLastNumber", "0");
    save();
    const QMap<QString, QString> rows = config();
    EXPECT_FALSE(rows.contains("CONTROLMODE"));
    EXPECT_EQ(rows.value("RESTRICTCHART"), "Y");
    EXPECT_EQ(rows.value("ACCOUNTANT"), "JUAN DELA CRUZ");
    EXPECT_EQ(ControlMode, "");
    EXPECT_EQ(sequence("ADVICENUM_GENR"), 0);
}

TEST_F(ConfigTest, AParameterLongerThanItsColumnIsCutToTheColumnAndSaves) {
    // The limit is read from the database, so the test follows the column if its width changes.
    const int width = ColumnWidth(QStringLiteral("CONFIG"), QStringLiteral("PARAMVALUE"));
    // A width of 0 would make each expected text empty, and the comparisons would hold without
    // testing anything.
    ASSERT_GT(width, 0);
    struct Entry {
        const char* box;
        const char* key;
    };
    const Entry entries[] = {
        {"edtAccountant", "ACCOUNTANT"}, {"edtPosition", "ACCOUNTANTPOSITION"}, {"edtOffice1", "HEADING1"},
        {"edtOffice5", "HEADING5"},      {"edtCreditStart", "CREDITSTART"},     {"edtCreditEnd", "CREDITEND"},
        {"edtMSDAcct", "MDSACCT"},       {"edtCashLocal", "CASHACCT"},          {"edtUserID", "ACCTUSERID"},
    };
    open("");
    // Pasted: what passes the column is not taken.
    QApplication::clipboard()->setText(QStringLiteral("A").repeated(width + 25));
    for (const Entry& e : entries) {
        QLineEdit* edit = find<QLineEdit>(e.box);
        edit->clear();
        // Pasting by keyboard takes the route a user takes, which is where an overlong text would
        // come in.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text().size(), width) << e.box;
    }
    // Typed at the end of a full entry: nothing more is taken.
    QTest::keyClicks(find<QLineEdit>("edtAccountant"), "XYZ");
    EXPECT_EQ(find<QLineEdit>("edtAccountant")->text(), QStringLiteral("A").repeated(width));
    // Saving completes the proof: the database accepts each entry at its full width, and the rows
    // below hold it uncut.
    save();

    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty())
        << prompts.texts(PromptKind::Error).join("\n").toStdString();
    const QMap<QString, QString> rows = config();
    for (const Entry& e : entries)
        EXPECT_EQ(rows.value(e.key), QStringLiteral("A").repeated(width)) << e.key;
}

// The failure is forced inside the database, by a trigger, so the save itself runs unchanged and
// has to undo what it has already written.
TEST_F(ConfigTest, AFailingSaveLeavesConfigTheSequenceAndThePageAsTheyWere) {
    setConfig("ACCOUNTANT", "BEFORE");
    setConfig("CONTROLMODE", "Y");
    // Set by hand to match the seeded row. If the save changed the session value before its
    // commit, this would end up empty.
    ControlMode = "Y";
    run("ALTER SEQUENCE ADVICENUM_GENR RESTART WITH 9");
    // The last key of the save is refused, after everything else was written.
    run("CREATE EXCEPTION E_REFUSED 'refused by the test'");
    // The trigger fires on inserts only. No RESTRICTCHART row exists yet, so checking that option
    // makes the save insert one and run into the exception.
    run("CREATE TRIGGER CONFIG_REFUSE FOR CONFIG BEFORE INSERT AS"
        " BEGIN IF (NEW.PARAMNAME = 'RESTRICTCHART') THEN EXCEPTION E_REFUSED; END");
    const QMap<QString, QString> before = config();

    open("");
    find<QCheckBox>("chkControlMode")->setChecked(false);
    find<QCheckBox>("chkRestrictChart")->setChecked(true);
    type("edtAccountant", "AFTER");
    // The sequence is part of the same promise: 500 is typed, and 9 must still be there after the
    // failure.
    type("edtAdviceLastNumber", "500");
    save();

    const QStringList errors = prompts.texts(PromptKind::Error);
    // Asserted because the next line reads the first error. Its text proves that the trigger
    // caused the failure and not some earlier fault.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("refused by the test")) << errors[0].toStdString();
    EXPECT_EQ(config(), before);
    EXPECT_EQ(sequence("ADVICENUM_GENR"), 9);
    EXPECT_EQ(ControlMode, "Y");
    EXPECT_EQ(page(), find<QWidget>("tsRecord"));
    EXPECT_TRUE(find<QToolButton>("tbSave")->isEnabled());
    // The page stays open with the typed text, so the user can try again without entering
    // everything anew.
    EXPECT_EQ(find<QLineEdit>("edtAccountant")->text(), "AFTER");
}

// Both buttons check the number before they write anything. For Save this means a valid change in
// another box, here the accountant, is held back as well.
TEST_F(ConfigTest, AnAdviceNumberThatIsNotANumberIsRefusedBySaveAndSet) {
    setConfig("ACCOUNTANT", "BEFORE");
    run("ALTER SEQUENCE ADVICENUM_GENR RESTART WITH 3");
    const QMap<QString, QString> before = config();
    open("");
    type("edtAccountant", "AFTER");
    type("edtAdviceLastNumber", "12a");
    save();
    find<QPushButton>("btnSetAdvice")->click();
    const QString message = "\"12a\" is not a whole number. Advice LastNumber takes digits only (0 or more).";
    // One message from Save and an identical one from Set, in that order, with the rejected text
    // quoted back to the user.
    EXPECT_EQ(prompts.texts(PromptKind::Error), (QStringList{message, message}));
    EXPECT_EQ(config(), before);
    EXPECT_EQ(sequence("ADVICENUM_GENR"), 3);
    EXPECT_EQ(page(), find<QWidget>("tsRecord"));
}

TEST_F(ConfigTest, SetRestartsTheAdviceSequenceItIsShownWith) {
    // A second sequence with a value of its own shows whether Set touches more than the advice
    // numbers.
    run("ALTER SEQUENCE JEVNUM_GENR RESTART WITH 800");
    open("");
    EXPECT_EQ(find<QLineEdit>("edtAdviceLastNumber")->text(), "0");
    // The spaces are trimmed before the check, so " 41 " restarts the sequence with 41.
    type("edtAdviceLastNumber", " 41 ");
    find<QPushButton>("btnSetAdvice")->click();
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(sequence("ADVICENUM_GENR"), 41);
    EXPECT_EQ(sequence("JEVNUM_GENR"), 800); // the voucher numbers are left alone
    EXPECT_TRUE(config().isEmpty());         // Set writes no parameter

    // The next showing of the parameters reads it back.
    window->hide();
    open("");
    EXPECT_EQ(find<QLineEdit>("edtAdviceLastNumber")->text(), "41");
}

// No password is stored here, so an empty entry would normally open the parameters. A failed read
// of the password must not be taken for a missing one.
TEST_F(ConfigTest, ADatabaseErrorOnThePasswordPageIsShownAndTheParametersStayClosed) {
    window->show();
    // Disconnected after the window is shown, so the first thing to fail is the password check
    // behind OK.
    module->IBDatabase1.disconnect();
    find<QPushButton>("btnOK")->click();
    const QStringList errors = prompts.texts(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    // The user has to see the database's own error; "Invalid password." would send them looking in
    // the wrong place.
    EXPECT_NE(errors[0], "Invalid password.");
    EXPECT_EQ(page(), find<QWidget>("tsPassword"));
}

TEST_F(ConfigTest, CloseClosesTheWindow) {
    // Closed from the password page, where there are no parameters to lose.
    window->show();
    find<QToolButton>("tbClose")->click();
    EXPECT_FALSE(window->isVisible());
}

// A picture of the parameters page for reviewers, taken only when VANTOR_SCREENSHOTS names a folder:
//   cd build; export VANTOR_SCREENSHOTS=$PWD/screenshots QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x800x24" ./bin/test_admin --gtest_filter='*Screenshot*'
TEST_F(ConfigTest, Screenshot) {
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    // Invented values fill enough boxes to show the page in use. They are stored before open(),
    // which loads them into the boxes.
    setConfig("ACCOUNTANT", "MARIA SANTOS");
    setConfig("ACCOUNTANTPOSITION", "Municipal Accountant");
    setConfig("HEADING1", "Republic of the Philippines");
    setConfig("HEADING2", "Province of Laguna");
    setConfig("HEADING3", "Municipality of San Isidro");
    setConfig("ACCTUSERID", "MSANTOS");
    setConfig("CONTROLMODE", "Y");
    open("");
    vantor::test::saveScreenshot(*window, QStringLiteral("configuration"));
}

// Goes through the three outcomes in turn: unchanged closes at once, changed with No stays open,
// changed with Yes closes. Closing only hides the window, so the same object is opened again in
// between.
TEST_F(ConfigTest, CloseAsksBeforeChangedParametersAreThrownAway) {
    open(QString());
    ASSERT_EQ(page(), window->tsRecord);
    find<QToolButton>("tbClose")->click(); // nothing changed: no question
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_FALSE(window->isVisible());

    open(QString());
    type("edtAccountant", QStringLiteral("JUAN DELA CRUZ"));
    // Queued before the click because the question is asked and answered inside it.
    prompts.answerConfirm(false);
    find<QToolButton>("tbClose")->click();
    // The full list is compared, so it also confirms that the earlier close without changes added
    // no question.
    EXPECT_EQ(prompts.texts(), QStringList{ui::DiscardChangesQuestion()});
    EXPECT_TRUE(window->isVisible());
    // Answering No keeps the typed text as well as the window.
    EXPECT_EQ(find<QLineEdit>("edtAccountant")->text(), QStringLiteral("JUAN DELA CRUZ"));
    prompts.answerConfirm(true);
    find<QToolButton>("tbClose")->click();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace vantor::admin
