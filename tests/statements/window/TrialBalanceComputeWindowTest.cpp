// The trial balance window with its own computation, used as the accountant would: a fund button, the year
// and month, "Open Trial Balance", the hidden pre- and post-closing reruns, and "Lock" behind the lock
// password.
#include "admin/window/EditPassword.h"
#include "core/Funds.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "statements/window/TrialBalance.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/statements/TrialBalanceBook.h"
#include "tests/support/UnwritableFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

// Drives one trial balance window over a small set of books and checks three places at once: the
// table and captions on screen, the messages raised, and the rows stored in the database. window()
// creates the window once with March 2024 chosen, open() presses the button that computes and
// stores the month, and field() reads a figure back from the shown table. Modal password dialogs
// run inside the click that raises them, so answerPassword() has to be called before each such
// command. The current fund, the window and the lock date are shared globals, which SetUp(),
// TearDown() and the tests reset.
class TrialBalanceComputeWindow : public TrialBalanceBook {
protected:
    void SetUp() override {
        TrialBalanceBook::SetUp();
        // Written before the window is created, so that its year list starts at 2015 and contains
        // 2024.
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
        MakeFundCurrent(kSpecialEducationFund);
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('LOCKPASS', 's3cret')"));
    }
    void TearDown() override {
        // The windows go before the base TearDown(), while the database they work on still exists.
        // The password dialog's pointer is cleared as well, so that the next test does not find a
        // deleted dialog.
        delete frmTrialBalance;
        delete admin::dlgEditPassword;
        admin::dlgEditPassword = nullptr;
        TrialBalanceBook::TearDown();
    }

    // The window shown with March 2024 chosen.
    TfrmTrialBalance& window() {
        // Year and month are chosen at creation and not on later calls. open() and field() come
        // through here each time, and a test that has moved to December must not be put back to
        // March.
        if (!frmTrialBalance) {
            frmTrialBalance = new TfrmTrialBalance;
            frmTrialBalance->show();
            QApplication::processEvents();
            frmTrialBalance->ListBox11->selectYear(2024);
            frmTrialBalance->ListBox12->selectIndex(2);
        }
        return *frmTrialBalance;
    }
    void open() { QTest::mouseClick(window().Button3, Qt::LeftButton); }

    // Tells three cases apart: "absent" when no row has the account, "-" when the field is null,
    // and otherwise the plain amount, so a real zero reads "0". Amounts come without trailing
    // decimals, as in "1050".
    QString field(const char* code, const char* name) {
        data::MemTable& t = window().TrialBalance;
        for (int r = 0; r < t.recordCount(); ++r)
            if (t.record(r).asString(QStringLiteral("AcctCode")) == QLatin1String(code)) {
                const QVariant v = t.record(r).value(QString::fromLatin1(name));
                return v.isNull() ? QStringLiteral("-") : v.value<Currency>().toPlainString();
            }
        return QStringLiteral("absent");
    }
    static bool red(QLabel* label) { return label->palette().color(QPalette::WindowText) == QColor(Qt::red); }

    // The password dialog answered by a user who types `typed` and presses OK (then gives up if refused), or
    // presses Cancel when typed is empty.
    void answerPassword(const QString& typed) {
        // The text is captured by value, because the handler runs later, when the dialog opens and
        // this method has returned.
        prompts.answerModal([typed](QDialog& d) {
            if (typed.isEmpty()) return int(QDialog::Rejected);
            QTest::keyClicks(d.findChild<QLineEdit*>("edtPassword"), typed);
            d.findChild<QPushButton*>("OKBtn")->click();
            // With the right password the OK click has already accepted the dialog and set its
            // result. A refused one leaves the result unaccepted, and Rejected then closes the
            // dialog as a user giving up would.
            return d.result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
    QStringList locks() { return rows(QStringLiteral("SELECT FUNDCODE, ECONUNIT, LOCKDATE FROM EDITLOCKS")); }
};

TEST_F(TrialBalanceComputeWindow, OpenTrialBalanceShowsTheMonthWithItsTotals) {
    TfrmTrialBalance& w = window();
    QTest::mouseClick(w.Button33, Qt::LeftButton); // "SEF"
    open();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsTB);
    EXPECT_EQ(w.Label25->text(), "March, 2024");
    EXPECT_EQ(w.TrialBalance.recordCount(), 9);
    EXPECT_EQ(field("10101010", "BeginDebit"), "800");
    EXPECT_EQ(field("10101010", "EndDebit"), "1050");
    // An account without debits in the month has a null here, not a zero.
    EXPECT_EQ(field("10301010", "TotalDebit"), "-");
    EXPECT_EQ(w.TrialBalance.record(0).asString(QStringLiteral("DispCode")), "1-01--");
    // The captions are padded on the left to twelve characters: four spaces and the eight of
    // "2,700.00".
    EXPECT_EQ(w.Label27->text(), "    2,700.00");
    EXPECT_EQ(w.Label26->text(), "    2,700.00");
    EXPECT_FALSE(red(w.Label27));
    EXPECT_FALSE(red(w.Label26));
    EXPECT_EQ(w.ScopeEconUnit, "00");
    // Opening the trial balance also stores the month end. The text is account, unit, ending debit
    // and ending credit, and the 1050.00 agrees with the EndDebit shown.
    EXPECT_TRUE(monthEnd("200").contains("10101010|00|1050.00|0.00"));
    EXPECT_TRUE(prompts.shown().empty());

    // Off by a centavo: both captions turn red.
    opening("200", "00", "10301010", "0.01", "0");
    // Goes back to the choices first, since open() presses a button there.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton); // "Back"
    open();
    EXPECT_EQ(w.Label27->text(), "    2,700.01");
    EXPECT_TRUE(red(w.Label27));
    EXPECT_TRUE(red(w.Label26));

    // "Post Closing" ends the view at the equity account.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    w.CheckBox3->setChecked(true);
    open();
    EXPECT_EQ(w.TrialBalance.record(w.TrialBalance.recordCount() - 1).asString(QStringLiteral("AcctCode")),
              "30101010");
    EXPECT_EQ(field("30101010", "EndCredit"), "1850");
}

TEST_F(TrialBalanceComputeWindow, HiddenPostAndPreClosingRerunTheShownPeriod) {
    TfrmTrialBalance& w = window();
    open();
    w.rbPostClick(); // the panel is never shown; its handler is called as the radio would
    // Closing empties the income account, which held a credit of 300, and leaves 1850 on the
    // equity account. The debit total drops by 450.00, from 2,700.00 to 2,250.00.
    EXPECT_EQ(field("40201010", "EndCredit"), "0");
    EXPECT_EQ(field("30101010", "EndCredit"), "1850");
    EXPECT_EQ(w.Label27->text(), "    2,250.00");
    EXPECT_TRUE(monthEnd("200").contains("40201010|00|0.00|0.00")); // stored with the closing voucher
    // The stored rows follow whichever run came last, so the pre-closing rerun has to bring back
    // the 300.00 in the database as well as on screen.
    w.rbPreClick();
    EXPECT_EQ(field("40201010", "EndCredit"), "300");
    EXPECT_EQ(w.Label27->text(), "    2,700.00");
    EXPECT_TRUE(monthEnd("200").contains("40201010|00|0.00|300.00"));
}

TEST_F(TrialBalanceComputeWindow, BadSelectionsAndFailuresLeaveTheShownRowsAndTheStoredOnes) {
    TfrmTrialBalance& w = window();
    open();
    // Taken after a good run, as the state that both failures below must leave untouched.
    const QStringList stored = allGlSummary();
    const QString debit = w.Label27->text();

    // An "As of" date outside the month: a message, back to the choices, nothing read or stored.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    w.cbAsOf->setChecked(true);
    // The first day after March, the nearest date that has to be refused.
    w.dAsOf->setDate(QDate(2024, 4, 1));
    open();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"The \"As of\" date must lie in March, 2024."});
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    EXPECT_EQ(allGlSummary(), stored);
    EXPECT_EQ(field("10101010", "EndDebit"), "1050");
    // Cleared so that the next run gets past the date check and reaches the database.
    w.cbAsOf->setChecked(false);

    // A database failure while storing: one error box with the database's message; table and totals stay.
    prompts.clearShown();
    // This voucher would change the result: the debit of 1 would take 10101010 from 1050 to 1051.
    // Finding 1050 afterwards therefore shows that the failed run did not reach the table.
    voucher("200-LATE", "200", "00", QDate(2024, 3, 28), {}, {{"10101010", "1", "0"}, {"20101010", "0", "1"}});
    exec(QStringLiteral("CREATE EXCEPTION TB_REFUSED 'refused by the test'"));
    {
        db::Work tx(database());
        db::Query q(database(), tx.tr());
        // Parameter scanning is off so that the trigger text reaches the database as written.
        q.setParamCheck(false);
        // Refuses one account and lets the others through, so rows may already have been written
        // when the error comes. The stored rows can match the earlier ones only if the whole run
        // is undone.
        q.setSql(QStringLiteral("CREATE TRIGGER TB_FAIL FOR GLSUMMARY BEFORE UPDATE OR INSERT AS BEGIN "
                                "IF (NEW.ACCTCODE = '20101010' AND NEW.ENDCREDIT <> 0) THEN "
                                "EXCEPTION TB_REFUSED; END"));
        q.exec();
        // The trigger has to be committed before the window computes, as the window's work does
        // not run in this transaction.
        tx.commit();
    }
    open();
    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("refused by the test")) << errors[0].toStdString();
    EXPECT_EQ(field("10101010", "EndDebit"), "1050");
    EXPECT_EQ(w.Label27->text(), debit);
    EXPECT_EQ(allGlSummary(), stored);
}

TEST_F(TrialBalanceComputeWindow, LockSetsTheMonthEndBehindTheLockPassword) {
    TfrmTrialBalance& w = window();
    // The lock date is a global, so a value left by an earlier test could pass for one set here.
    EditLockDate = QDate();

    // Each answer serves the next dialog, so it is set again before every press. Neither a cancel
    // nor a wrong password may write a lock, report success or change the date in memory.
    answerPassword({}); // Cancel
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    answerPassword(QStringLiteral("wrong"));
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    EXPECT_TRUE(locks().isEmpty());
    EXPECT_FALSE(prompts.texts(ui::PromptKind::Information).contains("OK."));
    EXPECT_FALSE(EditLockDate.isValid());

    answerPassword(QStringLiteral("s3cret"));
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    // The lock falls on the last day of the chosen month, here 31 March, for fund 200 with unit
    // 00.
    EXPECT_EQ(locks(), QStringList{"200|00|2024-03-31"});
    EXPECT_EQ(prompts.texts(ui::PromptKind::Information), QStringList{"OK."});
    EXPECT_EQ(EditLockDate, QDate(2024, 3, 31));

    // The General Fund consolidated is no one unit's books: a message, and no password asked.
    prompts.clearShown();
    w.Button11->click(); // "General Fund"
    w.rbConsolidated->click();
    // No answer is prepared here, because the refusal must come before the password is asked.
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{"Choose Proper or an enterprise to lock the General Fund."});
    EXPECT_EQ(locks(), QStringList{"200|00|2024-03-31"});

    w.rbProper->click();
    answerPassword(QStringLiteral("s3cret"));
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    // Proper is stored as unit 01 of fund 100, and the lock of fund 200 stays beside it.
    EXPECT_EQ(locks(), (QStringList{"200|00|2024-03-31", "100|01|2024-03-31"}));
}

TEST_F(TrialBalanceComputeWindow, HiddenPostingCommandsAskTheLockPasswordAndSayWhatTheyDid) {
    TfrmTrialBalance& w = window();
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.BitBtn5, w.BitBtn15, w.Button29})
        EXPECT_TRUE(hidden->isHidden());
    const QStringList before = allGlSummary();
    answerPassword({}); // Cancel
    // The buttons are hidden and cannot be clicked, so their handlers are called directly. All
    // three commands are tried with a cancel or a wrong password, and the stored rows must not
    // move.
    w.BitBtn15Click();
    answerPassword(QStringLiteral("wrong"));
    w.Button29Click();
    answerPassword({});
    w.BitBtn5Click();
    EXPECT_EQ(allGlSummary(), before);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Information).isEmpty());

    // The password is asked anew for each command, even right after one that was accepted.
    answerPassword(QStringLiteral("s3cret"));
    w.BitBtn15Click(); // Post March
    answerPassword(QStringLiteral("s3cret"));
    w.Button29Click(); // Close March
    EXPECT_EQ(prompts.texts(ui::PromptKind::Information), (QStringList{"Balances Updated.", "Balance Forwarded."}));
    EXPECT_NE(allGlSummary(), before);

    prompts.clearShown();
    answerPassword(QStringLiteral("s3cret"));
    // Shows rows from the database instead of computing them, so it comes after the commands that
    // stored them.
    w.BitBtn5Click(); // the stored March
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsTB);
    EXPECT_EQ(w.Label25->text(), "March, 2024");
    EXPECT_EQ(field("50201010", "TotalCredit"), "450");
    EXPECT_FALSE(red(w.Label27));

    prompts.clearShown();
    // Month places count from 0, so 11 is December. Closing it gives the explanation below in
    // place of "Balance Forwarded.".
    w.ListBox12->selectIndex(11); // December
    answerPassword(QStringLiteral("s3cret"));
    w.Button29Click();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Information),
              QStringList{"December Balances are not forwarded to Next year. You must set up beginning balance."});
}

TEST_F(TrialBalanceComputeWindow, AFailedPostShowsTheDatabaseMessageAndStoresNothing) {
    voucher("200-DEC", "200", "00", QDate(2024, 12, 10), {}, {{"10101010", "10", "0"}, {"40201010", "0", "10"}});
    exec(QStringLiteral("UPDATE JEVH SET PARTICULARS = 'Collection' WHERE JEVNUM = '200-DEC'"));
    // Gives the cash line a subsidiary, so that posting December has a row to insert into
    // SLSUMMARY, where the trigger below refuses it.
    exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, LINENUM) "
                        "VALUES ('200-DEC', '10101010', '001', 10, 0, 1)"));
    exec(QStringLiteral("CREATE EXCEPTION SL_REFUSED 'refused by the test'"));
    {
        db::Work w(database());
        db::Query q(database(), w.tr());
        q.setParamCheck(false);
        q.setSql(QStringLiteral("CREATE TRIGGER SL_FAIL FOR SLSUMMARY BEFORE INSERT AS BEGIN EXCEPTION SL_REFUSED; END"));
        q.exec();
        w.commit();
    }
    // Reads all three tables a post may touch, since a refusal in SLSUMMARY must also undo what
    // was written to the others. The ORDER BY columns fix the row order, so the lists can be
    // compared directly.
    const auto stored = [this] {
        return allGlSummary() + rows(QStringLiteral("SELECT * FROM SLSUMMARY ORDER BY 1, 2, 3, 4")) +
               rows(QStringLiteral("SELECT * FROM PRECLOSINGTB ORDER BY 1, 2, 3"));
    };
    const QStringList before = stored();

    TfrmTrialBalance& w = window();
    w.ListBox12->selectIndex(11); // December
    // The correct password is given, so the command gets as far as the database and the error
    // comes from there.
    answerPassword(QStringLiteral("s3cret"));
    w.BitBtn15Click();
    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("refused by the test")) << errors.first().toStdString();
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Information).isEmpty());
    EXPECT_EQ(stored(), before);
}

// A program folder of the test's own with the generated templates, so the workbooks land under its "reports"
// and nothing goes to the desktop.
class TrialBalanceWorkbookWindow : public TrialBalanceComputeWindow {
protected:
    void SetUp() override {
        TrialBalanceComputeWindow::SetUp();
        program = dir.file(QStringLiteral("program"));
        for (const char* sub : {"templates", "templates 100", "templates 200"}) {
            const QString name = QString::fromLatin1(sub);
            QDir().mkpath(program + u'/' + name);
            // Just "templates" is copied from its own source; the folders for funds 100 and 200
            // are both filled from "templates 100".
            const QDir source(QStringLiteral(VANTOR_PROGRAM_DIR "/") + (name == "templates" ? name : QStringLiteral("templates 100")));
            for (const QString& f : source.entryList({QStringLiteral("*.xlsx")}))
                QFile::copy(source.filePath(f), program + u'/' + name + u'/' + f);
        }
        // The folder is switched after the templates are in place, and TearDown() undoes both
        // settings in reverse order before the base class cleans up.
        xlsx::SpreadsheetApp::setProgramFolder(program);
        desktop = std::make_unique<xlsx::ScopedDesktopOpener>();
    }
    void TearDown() override {
        desktop.reset();
        xlsx::SpreadsheetApp::setProgramFolder({});
        TrialBalanceComputeWindow::TearDown();
    }
    QString program;
    std::unique_ptr<xlsx::ScopedDesktopOpener> desktop;
};

TEST_F(TrialBalanceWorkbookWindow, PrintAndConsolidatedWriteTheirWorkbooks) {
    TfrmTrialBalance& w = window();
    open();
    QTest::mouseClick(w.ToolButton3, Qt::LeftButton); // "Print"
    const QString printed = program + QStringLiteral("/reports/2024 March Trial Balance.xlsx");
    // Stops here if the workbook was not written, since opening it below would fail, and prints
    // the messages the window showed.
    ASSERT_TRUE(QFileInfo::exists(printed)) << prompts.texts().join(u'\n').toStdString();
    xlsx::Workbook tb = xlsx::Workbook::open(printed);
    // The same ending debit of 1050 that the window shows for 10101010.
    EXPECT_EQ(tb.sheet(QStringLiteral("Sheet1")).text({9, 8}), "1050");
    EXPECT_EQ(tb.sheet(QStringLiteral("Sheet1")).text({5, 1}), "SPECIAL EDUCATION FUND");

    QTest::mouseClick(w.ToolButton2, Qt::LeftButton); // "Back"
    QTest::mouseClick(w.Button7, Qt::LeftButton);     // "Consolidated"
    const QString conso = program + QStringLiteral("/reports/consolidated Mar 31 2024.xlsx");
    ASSERT_TRUE(QFileInfo::exists(conso)) << prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(xlsx::Workbook::open(conso).activeSheet().text({12, 7}), "1810");
    // Both workbooks are handed to the desktop, once each and in the order they were written.
    EXPECT_EQ(desktop->opened(), (QStringList{printed, conso}));
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());
}

TEST_F(TrialBalanceWorkbookWindow, AReportsFolderThatRefusesTheFileSaysWhichFile) {
    TfrmTrialBalance& w = window();
    open();
    // The folder is made beforehand, because the guard needs an existing folder to make read-only.
    QDir().mkpath(program + QStringLiteral("/reports"));
    UnwritableFolder locked(program + QStringLiteral("/reports"));
    // Some accounts can write in spite of read-only permissions, for example root on Unix. The
    // refusal cannot be provoked there, so the test is skipped rather than failed.
    if (!locked.ok()) GTEST_SKIP() << "the reports folder cannot be made read-only here";
    QTest::mouseClick(w.ToolButton3, Qt::LeftButton);
    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("2024 March Trial Balance.xlsx")) << errors[0].toStdString();
    // A workbook that could not be written must not be handed to the desktop either.
    EXPECT_TRUE(desktop->opened().isEmpty());
}

} // namespace
} // namespace vantor::test
