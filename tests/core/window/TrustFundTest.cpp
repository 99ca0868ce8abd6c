/*
 * Drives the trust fund dialog through ChooseTrustFund and checks what it lists and what it leaves
 * in the shared CurrentFundCode, CurrentFundName and SubsidiaryTable. Each dialog test first
 * queues a handler with prompts.answerModal, then calls ChooseTrustFund, which shows the dialog
 * and lets the handler act as the user. The handlers that click a button return the opposite
 * result, so the outcome can only come from the button. The last test needs no database and checks
 * how one list line is split into code and name.
 */
#include "core/window/TrustFund.h"
#include "core/TableNames.h"
#include "core/window/FundButtons.h"
#include "tests/core/LoginFixture.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace vantor;
using ui::PromptKind;

namespace {

class TrustFundTest : public test::ConnectedFixture {
protected:
    void SetUp() override {
        ConnectedFixture::SetUp();
        // Inserted with 02 before 01, so a list in insertion order would fail the check for order
        // by code.
        exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('02', 'DEVELOPMENT FUND')"));
        exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'X')"));
        dialog = std::make_unique<TdlgTrustFund>();
        // The fixture keeps ownership; dlgTrustFund is a plain pointer to the same dialog.
        dlgTrustFund = dialog.get();
        // A known starting fund, so that expectGeneralFund can tell an untouched state from a
        // changed one.
        CurrentFundCode = QStringLiteral("100");
        CurrentFundName = QStringLiteral("GENERAL FUND");
        SubsidiaryTable = QStringLiteral("CHARTSUB100");
    }
    void TearDown() override {
        // The dialog goes before the base fixture takes down what it set up, the reverse of the
        // order in SetUp.
        dialog.reset();
        ConnectedFixture::TearDown();
    }
    void expectGeneralFund() {
        EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
        EXPECT_EQ(CurrentFundName, QStringLiteral("GENERAL FUND"));
        EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB100"));
    }
    // Static, so the handlers can call it without capturing the fixture.
    static QStringList lines(const TdlgTrustFund& d) {
        QStringList out;
        for (int i = 0; i < d.ListBox1->count(); ++i)
            out << d.ListBox1->item(i)->text();
        return out;
    }

    std::unique_ptr<TdlgTrustFund> dialog;
};

TEST_F(TrustFundTest, ListsTheTrustFundsByCodeAfreshAtEveryShow) {
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Trust Fund"));
        EXPECT_EQ(lines(static_cast<TdlgTrustFund&>(d)),
                  (QStringList{QStringLiteral("01 X"), QStringLiteral("02 DEVELOPMENT FUND")}));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ChooseTrustFund(nullptr));
    // Reading the list must not leave its transaction open once the dialog is closed.
    EXPECT_FALSE(dialog->IBTransaction1.active());

    // The same dialog object is shown a second time. Code 00 sorts first, and a count of 3 rather
    // than 5 shows that the old lines were cleared before the refill.
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('00', 'NEW')"));
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(lines(static_cast<TdlgTrustFund&>(d)).value(0), QStringLiteral("00 NEW"));
        EXPECT_EQ(lines(static_cast<TdlgTrustFund&>(d)).size(), 3);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ChooseTrustFund(nullptr));
}

TEST_F(TrustFundTest, OkMakesTheChosenTrustFundCurrent) {
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TdlgTrustFund&>(d);
        dlg.ListBox1->setCurrentRow(0);
        dlg.BitBtn1->click();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(ChooseTrustFund(nullptr));
    // The fund code is 300 followed by the two-character code of the line: 01 gives 30001, which
    // also ends the name of the subsidiary table.
    EXPECT_EQ(CurrentFundCode, QStringLiteral("30001"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("X"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB30001"));
}

TEST_F(TrustFundTest, DoubleClickOnALineIsOk) {
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TdlgTrustFund&>(d);
        // visualItemRect answers in viewport coordinates, so the mouse events below go to the
        // viewport and not to the list box itself.
        const QPoint at = dlg.ListBox1->visualItemRect(dlg.ListBox1->item(1)).center();
        QTest::mouseClick(dlg.ListBox1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dlg.ListBox1->viewport(), Qt::LeftButton, {}, at);
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(ChooseTrustFund(nullptr));
    EXPECT_EQ(CurrentFundCode, QStringLiteral("30002"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("DEVELOPMENT FUND"));
}

TEST_F(TrustFundTest, CancelOrOkWithoutALineChangesNothing) {
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TdlgTrustFund&>(d);
        // A line is selected before Cancel, which shows that selecting alone does not change the
        // fund.
        dlg.ListBox1->setCurrentRow(1);
        dlg.BitBtn2->click();
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(ChooseTrustFund(nullptr));
    expectGeneralFund();

    prompts.answerModal([](QDialog& d) {
        static_cast<TdlgTrustFund&>(d).BitBtn1->click(); // nothing selected
        return int(QDialog::Accepted);
    });
    EXPECT_FALSE(ChooseTrustFund(nullptr));
    expectGeneralFund();
}

TEST_F(TrustFundTest, AFailingListShowsTheErrorAndLeavesTheListEmpty) {
    // Disconnected before the show, so it is the reading of the list that fails.
    module->IBDatabase1.disconnect();
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(static_cast<TdlgTrustFund&>(d).ListBox1->count(), 0);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ChooseTrustFund(nullptr));
    EXPECT_EQ(prompts.texts(PromptKind::Error).size(), 1);
    expectGeneralFund();
}

TEST(TrustFundLines, CodeIsTheFirstTwoCharactersAndTheNameTheNextForty) {
    const FundChoice x = TrustFundFromLine(QStringLiteral("01 X"));
    EXPECT_EQ(x.Code, QStringLiteral("30001"));
    EXPECT_EQ(x.Name, QStringLiteral("X"));

    // The name field is 41 characters, and with "AB " before it the line has 44. Characters 3 to
    // 42 hold the blank and the 39 A's, so B and C are cut off.
    const QString longName = QStringLiteral("A").repeated(39) + QStringLiteral("BC");
    const FundChoice cut = TrustFundFromLine(QStringLiteral("AB ") + longName);
    EXPECT_EQ(cut.Code, QStringLiteral("300AB"));
    EXPECT_EQ(cut.Name, QStringLiteral("A").repeated(39)); // characters 3 to 42: the blank and 39 more

    // The code becomes part of a table name, so a blank, a dollar sign, a quote or a missing code
    // is refused with an exception. Letters pass, as AB does above.
    for (const char* bad : {"1 ONE", "$$ BAD", "", "0' DROP"})
        EXPECT_THROW(TrustFundFromLine(QString::fromLatin1(bad)), InvalidTableName) << bad;
}

} // namespace
