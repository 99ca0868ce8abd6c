// The property register driven as a user would: a new asset computed and saved, wrong lives, a renumbering,
// a save that fails half-way, delete, the assignments and the load from a paste.
#include "property/window/Assets.h"
#include "property/window/GenDepr.h"
#include "platform/ui/CurrencyEdit.h"
#include "tests/property/PropertyFixture.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

using namespace vantor::property;

// Drives a shown TfrmAssets with real clicks and key presses, then checks the window's own state,
// the messages collected in prompts and the rows left in the database. Each test gets a fresh
// window over the fixture's database. Assets come in by typing on the record page, by SaveAsset
// and a double-click in the grid, or from the clipboard. Back, Delete and Paste ask a question, so
// a test sets the answer with prompts.answerConfirm before it presses the button or triggers the
// action.
class AssetsWindowTest : public PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        w = std::make_unique<TfrmAssets>();
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The dialog is reached through a global pointer, so it is deleted here before the window
        // and the fixture go; delete does nothing on a null pointer.
        delete dlgGenDepr;
        w.reset();
        PropertyFixture::TearDown();
    }
    // Selecting everything first makes the keys replace the old content, so retyping the number of
    // an opened asset works as well as filling an empty edit. Key events also pass through the
    // edit's own input handling, which setText would partly bypass.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // A new asset typed on the record page: 1,000.00 less 100.00 over three years from 15 March 2020.
    void typeNewAsset(const QString& number, const QString& life = QStringLiteral("3")) {
        w->ToolButton4->click();
        type(w->edtAssetNum, number);
        type(w->edtName, "Photocopier");
        w->dAcquired->setDate(QDate(2020, 3, 15));
        type(w->edtCost, "1,000");
        type(w->edtLife, life);
        type(w->edtAssetAcct, "10705020");
        type(w->edtAccumAcct, "10705021");
        type(w->edtExpenseAcct, "50501050");
        w->edtName->setFocus(); // the amount edits settle when they lose the focus
    }
    // A Qt item view takes mouse events on its viewport, and visualRect answers in viewport
    // coordinates, so the clicks are sent there. Pending events run first so that rows just loaded
    // have their place on the screen.
    void doubleClick(QTableView* grid, int row) {
        QCoreApplication::processEvents();
        const QModelIndex index = grid->model()->index(row, 1);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    std::unique_ptr<TfrmAssets> w;
};

TEST_F(AssetsWindowTest, ANewAssetIsComputedSavedAndListed) {
    EXPECT_FALSE(w->ToolButton3->isEnabled());
    typeNewAsset("000101");
    EXPECT_EQ(w->edtAssetNum->text(), "000101");
    EXPECT_EQ(w->edtSalvageValue->value(), cur("100")); // a tenth of the cost proposed
    w->Button1->click();
    // Three years of twelve months give 36 lines. Asserted, because the next line reads row 35.
    ASSERT_EQ(w->D.recordCount(), 36);
    // The last line ends on the salvage value: (1,000.00 - 100.00) / 36 is 25.00 a month, and
    // 1,000.00 less 36 times 25.00 leaves 100.00.
    EXPECT_EQ(w->DBGrid2->model()->index(35, 4).data().toString(), "100.00");
    w->ToolButton3->click();
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPRECIATIONS WHERE ASSETNUMBER = '000101'"), "36");
    ASSERT_EQ(w->Assets.recordCount(), 1);
    EXPECT_EQ(w->Label3->text().trimmed(), "1,000.00");
    EXPECT_EQ(w->Label14->text().trimmed(), "1,000.00");
}

TEST_F(AssetsWindowTest, ALifeOfZeroOrAFractionIsRefusedWithAMessage) {
    const struct {
        const char* life;
        const char* message;
    } cases[] = {{"0", "Useful life must be at least one year."}, {"2.5", "Useful life must be a whole number of years."}};
    for (const auto& c : cases) {
        // Back asks its own question at the end of a round, so the list is emptied before the next
        // exact comparison.
        prompts.clearShown();
        typeNewAsset("000101", c.life);
        w->Button1->click();
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
        EXPECT_EQ(w->D.recordCount(), 0);
        prompts.answerConfirm(true); // Back: throw the typing away
        w->ToolButton2->click();
    }
    prompts.clearShown();
    // Button1 is not pressed this time, so the refusal has to come from the save itself.
    typeNewAsset("000101", "2.5");
    w->ToolButton3->click(); // nor is it stored
    EXPECT_EQ(prompts.texts(), QStringList{"Useful life must be a whole number of years."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETS"), "0");
}

TEST_F(AssetsWindowTest, AMissingAccountIsNamedBeforeAnythingIsStored) {
    typeNewAsset("000101");
    w->edtAccumAcct->clear();
    w->ToolButton3->click();
    EXPECT_EQ(prompts.texts(), QStringList{"Please enter Accumulated Depreciation Account Code"});
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETS"), "0");
}

TEST_F(AssetsWindowTest, RenumberingAnOpenedAssetMovesItsScheduleAndAssignments) {
    const AssetRecord r = record("000101");
    SaveAsset(database(), nullptr, r, schedule(r));
    assignment("000101", "2020-04-01", "Treasury");
    assignment("000101", "2022-01-10", "Assessor");
    // SaveAsset wrote straight to the database, so the grid is loaded here before a row can be
    // double-clicked.
    w->Button2->click();
    doubleClick(w->DBGrid1, 0);
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_EQ(w->D.recordCount(), 36);
    EXPECT_EQ(w->Ledger.recordCount(), 2);
    EXPECT_TRUE(w->ToolButton5->isEnabled());
    // The new number replaces the key of a stored asset. An insert in place of a renumbering would
    // leave 000101 beside 000199, and the exact row list below would show it.
    type(w->edtAssetNum, "000199");
    w->ToolButton3->click();
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT ASSETNUMBER FROM ASSETS"), QStringList{"000199"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPRECIATIONS WHERE ASSETNUMBER = '000199'"), "36");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETLEDGER WHERE ASSETNUMBER = '000199'"), "2");
}

TEST_F(AssetsWindowTest, ASaveFailingAtTheTwentiethMonthChangesNothingAndShowsOneErrorBox) {
    // The exception must exist before the trigger that names it. The trigger counts the rows
    // already stored before each insert: with 19 present it stops the twentieth, so the failure
    // comes when part of the 36 months has been written.
    exec("CREATE EXCEPTION TWENTIETH 'No twentieth month'");
    exec("CREATE TRIGGER FAIL_20 FOR DEPRECIATIONS BEFORE INSERT AS BEGIN"
         " IF ((SELECT COUNT(*) FROM DEPRECIATIONS WHERE ASSETNUMBER = NEW.ASSETNUMBER) >= 19)"
         " THEN EXCEPTION TWENTIETH; END");
    typeNewAsset("000101");
    w->Button1->click();
    w->ToolButton3->click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ui::PromptKind::Error);
    EXPECT_TRUE(prompts.texts().first().contains("No twentieth month"));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    // The computed lines stay in the window although none of them was stored.
    EXPECT_EQ(w->D.recordCount(), 36);
    // Both tables are empty only if the asset and the 19 months already inserted are undone
    // together.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETS"), "0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPRECIATIONS"), "0");
}

TEST_F(AssetsWindowTest, DeleteAsksThenRemovesTheAssetWithItsScheduleAndAssignments) {
    const AssetRecord r = record("000101");
    SaveAsset(database(), nullptr, r, schedule(r));
    assignment("000101", "2020-04-01", "Treasury");
    w->Button2->click();
    doubleClick(w->DBGrid1, 0);
    // Refused first: the asset stays stored and open, so the same button can be pressed again for
    // the accepted case.
    prompts.answerConfirm(false);
    w->ToolButton5->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETS"), "1");
    prompts.answerConfirm(true);
    w->ToolButton5->click();
    EXPECT_EQ(prompts.texts(), (QStringList{"Are you sure you want to delete this asset?",
                                            "Are you sure you want to delete this asset?"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETS"), "0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPRECIATIONS"), "0");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETLEDGER"), "0");
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
}

TEST_F(AssetsWindowTest, AssignmentsAreSavedForTheStoredAssetOnly) {
    // An empty schedule is enough, since only assignments are looked at here.
    SaveAsset(database(), nullptr, record("000101"), {});
    typeNewAsset("000102");
    w->PageControl2->setCurrentIndex(1);
    // The record holds date, status, office and person but no asset number; the window has to
    // supply that from the asset it has open, and 000102 is not stored yet.
    w->Ledger.appendRecord({QDate(2024, 1, 5), "In use", "Treasury", "J. Cruz"});
    w->Button3->click();
    EXPECT_EQ(prompts.texts(), QStringList{"Please save the asset before its assignments."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETLEDGER"), "0");
    prompts.answerConfirm(true);
    w->ToolButton2->click();

    prompts.clearShown();
    doubleClick(w->DBGrid1, 0);
    w->Ledger.appendRecord({QDate(2024, 1, 5), "In use", "Treasury", "J. Cruz"});
    w->Button3->click();
    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT ASSETNUMBER, ASSIGNDATE, OFFICEASSIGN, MRTO, STATUS FROM ASSETLEDGER"),
              QStringList{"000101|2024-01-05|Treasury|J. Cruz|In use"});
}

TEST_F(AssetsWindowTest, APasteReplacesTheRegisterAfterTheQuestionAndABadLineStoresNothing) {
    // The first line is good and only the second has an impossible date. The empty table shows
    // that one bad line keeps the good one out too, and the single message that the question is
    // not even asked.
    QApplication::clipboard()->setText("Desktop computer\t10705020\tx\t01/15/2015\t45,000.00\t9,000.00\t\t5\n"
                                       "Printer\t10705020\tx\t02/30/2015\t12000\t2400\t\t5\n");
    w->Paste1->trigger();
    EXPECT_EQ(prompts.texts(), QStringList{"Line 2: the date acquired \"02/30/2015\" is not a date."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETS"), "0");

    prompts.clearShown();
    QApplication::clipboard()->setText("Desktop computer\t10705020\tx\t01/15/2015\t45,000.00\t9,000.00\t\t5\n"
                                       "Printer\t10705020\tx\t06/30/2015\t12000\t2400\t\t5\n"
                                       "Vehicle\t10706010\tx\t03/01/2014\t1,250,000\t250,000\t\t10\n");
    prompts.answerConfirm(false);
    w->Paste1->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETS"), "0");
    prompts.answerConfirm(true);
    w->Paste1->trigger();
    EXPECT_EQ(prompts.texts(), (QStringList{"Replace the whole register with 3 assets?",
                                            "Replace the whole register with 3 assets?"}));
    // The pasted lines carry no asset number, so the load numbers them from 000001.
    EXPECT_EQ(rows("SELECT ASSETNUMBER FROM ASSETS ORDER BY 1"), (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(w->Assets.recordCount(), 3);
    // 45,000 + 12,000 + 1,250,000 = 1,307,000.
    EXPECT_EQ(w->Label3->text().trimmed(), "1,307,000.00");
}

TEST_F(AssetsWindowTest, DeprAdjustmentShowsTheDialog) {
    w->ToolButton6->click();
    ASSERT_NE(dlgGenDepr, nullptr);
    EXPECT_TRUE(dlgGenDepr->isVisible());
}

} // namespace
} // namespace vantor::test
