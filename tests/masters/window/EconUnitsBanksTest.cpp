// The economic-unit and bank windows beyond the pattern: the standard units, the codes kept for them, and a
// bank's account numbers.
#include "core/EconUnits.h"
#include "masters/window/Banks.h"
#include "masters/window/EconUnits.h"
#include "tests/masters/window/MasterFileFixture.h"

using namespace vantor;
using namespace vantor::masters;
using ui::PromptKind;

namespace {

class EconUnitsBanksTest : public test::MasterFileFixture {
protected:
    // Reads the table itself, not the window's list, so a test can tell what is stored from what
    // is shown. Each row comes back as "code|name".
    QStringList units() { return rows("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"); }
};

TEST_F(EconUnitsBanksTest, TheFirstShowingAddsTheStandardUnitsWhichTheNextListsOnce) {
    exec("DELETE FROM ECONUNITS");
    exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('10', 'Slaughterhouse')");
    open<TfrmEconUnits>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Enterprises"));
    // The list is loaded before the missing standard units are added: the table already holds four
    // rows here, but this showing lists one. The other three appear at the reshow below.
    EXPECT_EQ(listed("Code"), QStringList{"10"});
    // The grid shows the name in capitals, while the table keeps it as it was inserted. The check
    // of units() next relies on that difference.
    EXPECT_EQ(window->DBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("SLAUGHTERHOUSE"));
    EXPECT_EQ(units(), (QStringList{"00|CONSOLIDATED", "01|PROPER", "02|ENTERPRISE", "10|Slaughterhouse"}));
    reshow();
    EXPECT_EQ(listed("Code"), (QStringList{"00", "01", "02", "10"}));
    EXPECT_EQ(units().size(), 4);

    // A deleted standard unit comes back at the next showing, under its standard name.
    doubleClickRow("Code", "02");
    prompts.answerConfirm(true);
    window->tbDelete->click();
    // Deleting a standard unit is allowed and takes its row at once. The refusal of codes
    // beginning with 0 covers adding and changing, not deleting.
    EXPECT_EQ(units().size(), 3);
    reshow();
    EXPECT_EQ(units(), (QStringList{"00|CONSOLIDATED", "01|PROPER", "02|ENTERPRISE", "10|Slaughterhouse"}));
    // With all the standard units present there is nothing to add, and the returned list is empty.
    EXPECT_EQ(AddMissingEconUnits(database()), QList<QString>{});
}

TEST_F(EconUnitsBanksTest, CodesBeginningWithZeroAreNeitherAddedNorChanged) {
    open<TfrmEconUnits>();
    // The second showing is needed because the first may add the standard units without listing
    // them, and the test double-clicks "01" further down.
    reshow();
    const QStringList before = units();

    window->tbAdd->click();
    type({"01", "second proper"});
    window->tbSave->click();
    EXPECT_EQ(prompts.texts(PromptKind::Error), QStringList{"Code cannot start with 0."});
    EXPECT_TRUE(onRecordPage());
    EXPECT_EQ(editTexts(), (QStringList{"01", "SECOND PROPER"}));

    // The refused save left the typed record on the page as unsaved, so Back asks before dropping
    // it. The answer has to be queued before the click.
    prompts.answerConfirm(true); // dropping the typed unit
    window->tbBack->click();
    doubleClickRow("Code", "01");
    EXPECT_FALSE(window->edit("edtCode")->isEnabled());
    type({QString(), "proper renamed"});
    window->tbSave->click();
    // The prompts are not cleared between the two saves, so the count is one refusal for adding
    // "01" and one for changing it.
    EXPECT_EQ(prompts.texts(PromptKind::Error).size(), 2);
    EXPECT_EQ(units(), before);

    // Enter does not open a unit: double-click only.
    prompts.answerConfirm(true);
    window->tbBack->click();
    QTest::keyClick(window->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(onRecordPage());
}

TEST_F(EconUnitsBanksTest, ABankShowsItsAccountsAndAChangedCodeLeavesThemUnderTheOldOne) {
    exec(
        "INSERT INTO BANKS (CODE, NAME, ADDRESS, ACCTNUM) VALUES ('DBP', 'Development Bank', 'Tagum', '77')");
    exec("INSERT INTO BANKS (CODE, NAME) VALUES ('PNB', 'Philippine National Bank')");
    const QString account = QStringLiteral("INSERT INTO BANKACCOUNTS (BANKCODE, ACCTNUM) VALUES (?, ?)");
    exec(account, {"DBP", "0001-0002-03"});
    exec(account, {"DBP", "0001-0002-01"});
    open<TfrmBanks>();
    auto& banks = static_cast<TfrmBanks&>(*window);
    doubleClickRow("Code", "DBP");
    ASSERT_TRUE(onRecordPage());
    EXPECT_EQ(editTexts(), (QStringList{"DBP", "Development Bank", "Tagum", "77"}));
    ASSERT_EQ(banks.Accts.recordCount(), 2);
    // The account ending in 01 was inserted second but comes first: the accounts are listed by
    // number, not in the order they were stored.
    EXPECT_EQ(banks.Accts.record(0).asString(QStringLiteral("AcctNum")), QStringLiteral("0001-0002-01"));

    // Accounts are tied to a bank by the text of its code. Renaming DBP to DBP-T changes the BANKS
    // row alone, so both account rows keep DBP and the renamed bank opens with none.
    type({"DBP-T", QString(), QString(), QString()});
    window->tbSave->click();
    EXPECT_EQ(rows("SELECT CODE FROM BANKS ORDER BY CODE"), (QStringList{"DBP-T", "PNB"}));
    EXPECT_EQ(rows("SELECT BANKCODE FROM BANKACCOUNTS"), (QStringList{"DBP", "DBP"}));
    EXPECT_EQ(listed("Code"), (QStringList{"DBP-T", "PNB"}));

    // A bank without accounts shows none, and so does a new one.
    doubleClickRow("Code", "DBP-T");
    EXPECT_EQ(banks.Accts.recordCount(), 0);
    window->tbBack->click();
    doubleClickRow("Code", "PNB");
    EXPECT_EQ(banks.Accts.recordCount(), 0);
    window->tbBack->click();
    window->tbAdd->click();
    EXPECT_EQ(banks.Accts.recordCount(), 0);
    EXPECT_EQ(editTexts(), (QStringList{"", "", "", ""}));
}

} // namespace
