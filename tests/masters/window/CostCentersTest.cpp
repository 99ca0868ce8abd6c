// The responsibility-center window beyond the pattern: the budget groups saved as a whole, a center's group
// chosen from the list and saved at once, the copy of the list, the sort by a column title.
#include "masters/window/CostCenters.h"

#include "core/window/Lookup.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/UnsavedChanges.h"
#include "platform/ui/YearList.h"
#include "tests/masters/window/MasterFileFixture.h"
#include "tests/support/gui/GridTyping.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <functional>

using namespace vantor;
using namespace vantor::masters;
using ui::PromptKind;

namespace {

class CostCentersTest : public test::MasterFileFixture {
protected:
    void SetUp() override {
        MasterFileFixture::SetUp();
        frmLookup = new TfrmLookup(database());
        const QString center =
            QStringLiteral("INSERT INTO COSTCENTER (CENTERCODE, NAME, BUDGETGROUP) VALUES (?, ?, ?)");
        exec(center, {"1011", "Office of the Mayor", "01"});
        exec(center, {"4411", "Municipal Health Office", "03"});
        exec(center, {"1021", "Sangguniang Bayan", ""});
        const QString group = QStringLiteral("INSERT INTO OFFICEGROUPS (GROUPCODE, GROUPNAME) VALUES (?, ?)");
        exec(group, {"01", "General Public Services"});
        exec(group, {"03", "Health"});
    }
    void TearDown() override {
        window.reset();
        delete frmLookup;
        frmLookup = nullptr;
        MasterFileFixture::TearDown();
    }
    TfrmCostCenters& centers() { return static_cast<TfrmCostCenters&>(*window); }
    QStringList groups() { return rows("SELECT GROUPCODE, GROUPNAME FROM OFFICEGROUPS ORDER BY GROUPCODE"); }
    // The lookup answered by choosing the row whose code is `code`.
    void chooseInLookup(const QString& code) {
        prompts.answerModal([code](QDialog& d) {
            auto& lookup = static_cast<TfrmLookup&>(d);
            for (int row = 0; row < lookup.rows().recordCount(); ++row)
                if (lookup.rows().record(row).asString(QStringLiteral("GROUPCODE")) == code)
                    ui::selectRow(lookup.DBGrid1, row);
            lookup.BitBtn1->click();
            return QDialog::Accepted;
        });
    }
};

TEST_F(CostCentersTest, ShowsTheCentersByCodeAndTheGroups) {
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("TBYear"), 4);
    open<TfrmCostCenters>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Responsibility Centers"));
    EXPECT_EQ(listed("Code"), (QStringList{"1011", "1021", "4411"}));
    EXPECT_EQ(listed("Function"), (QStringList{"01", "", "03"}));
    EXPECT_EQ(centers().G.recordCount(), 2);
    EXPECT_EQ(centers().ListBox1->firstYear(), 2020);
    EXPECT_EQ(centers().ListBox1->selectedYear(), 2024);

    // A click on a column title sorts by it.
    window->DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(listed("Code"), (QStringList{"4411", "1011", "1021"}));
}

TEST_F(CostCentersTest, AutoTwiceThenSaveStoresBothCopiesAndAFailingSaveKeepsTheOldGroups) {
    open<TfrmCostCenters>();
    centers().actAuto->trigger();
    centers().actAuto->trigger();
    EXPECT_EQ(centers().G.recordCount(), 2 + 48);
    centers().btnSaveGroups->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty());
    const QStringList stored = groups();
    EXPECT_EQ(stored.size(), 50);
    EXPECT_EQ(stored.count(QStringLiteral("24|Continuing Appropriations")), 2);
    EXPECT_EQ(stored.count(QStringLiteral("03|Health, Nutrition and Population Control")), 2);

    // A save the database refuses halfway keeps every group it had.
    exec("CREATE EXCEPTION GROUP_REFUSED 'group 13 refused'");
    exec("CREATE TRIGGER OFFICEGROUPS_REFUSE FOR OFFICEGROUPS BEFORE INSERT AS BEGIN "
         "IF (NEW.GROUPCODE = '13') THEN EXCEPTION GROUP_REFUSED; END");
    reshow();
    EXPECT_EQ(centers().G.recordCount(), 50);
    ui::selectRow(centers().DBGrid3, 0);
    prompts.answerConfirm(true);
    QTest::keyClick(centers().DBGrid3, Qt::Key_Delete, Qt::ControlModifier);
    centers().btnSaveGroups->click();
    ASSERT_EQ(prompts.texts(PromptKind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(PromptKind::Error)[0].contains(QStringLiteral("group 13 refused")));
    EXPECT_EQ(groups(), stored);
    EXPECT_EQ(centers().G.recordCount(), 49);

    // An empty grid saved leaves no groups.
    exec("DROP TRIGGER OFFICEGROUPS_REFUSE");
    centers().G.emptyTable();
    centers().btnSaveGroups->click();
    EXPECT_TRUE(groups().isEmpty());
}

// Budget groups typed or added by "Auto" and not saved: shown again, the grid keeps them; Close asks before
// throwing them away, and No keeps the window open with them.
TEST_F(CostCentersTest, UnsavedBudgetGroupsAreAskedAboutBeforeClose) {
    struct Case {
        const char* name;
        std::function<void()> change;
        int rows;
    } cases[] = {
        {"Auto", [&] { centers().actAuto->trigger(); }, 2 + 24},
        {"typed", [&] { test::typeCell(centers().DBGrid3, 1, 1, QStringLiteral("Health Services")); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open<TfrmCostCenters>();
        c.change();
        EXPECT_EQ(centers().G.recordCount(), c.rows);
        reshow();
        EXPECT_EQ(centers().G.recordCount(), c.rows);

        prompts.clearShown();
        prompts.answerConfirm(false);
        window->tbClose->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(prompts.texts(PromptKind::Confirm), QStringList{ui::DiscardChangesQuestion()});
        EXPECT_EQ(centers().G.recordCount(), c.rows);

        prompts.answerConfirm(true);
        window->tbClose->click();
        EXPECT_FALSE(window->isVisible());
        show();
        EXPECT_EQ(centers().G.recordCount(), 2);
        EXPECT_EQ(groups(), (QStringList{"01|General Public Services", "03|Health"}));
    }
    // Saved, Close asks nothing.
    centers().actAuto->trigger();
    centers().btnSaveGroups->click();
    prompts.clearShown();
    window->tbClose->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(prompts.shown().empty());
}

// The groups were shown; another workstation, on its own connection, then renames, deletes or adds one. Save
// writes nothing over that and says so in plain words; the grid keeps the user's rows.
TEST_F(CostCentersTest, ABudgetGroupSaveAfterAnotherWorkstationsChangeIsRefused) {
    db::Database other;
    other.setDatabaseName(database().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    const auto elsewhere = [&](const char* sql) {
        db::Work w(other);
        db::Query q(other, w.tr());
        q.setSql(QString::fromLatin1(sql));
        q.exec();
        w.commit();
    };
    const char* changes[] = {
        "UPDATE OFFICEGROUPS SET GROUPNAME = 'Health (theirs)' WHERE GROUPCODE = '03'",
        "DELETE FROM OFFICEGROUPS WHERE GROUPCODE = '01'",
        "INSERT INTO OFFICEGROUPS (GROUPCODE, GROUPNAME) VALUES ('09', 'Theirs')",
    };
    open<TfrmCostCenters>();
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        prompts.clearShown();
        test::typeCell(centers().DBGrid3, 0, 1, QStringLiteral("Mine"));
        elsewhere(change);
        const QStringList before = groups();
        centers().btnSaveGroups->click();
        EXPECT_EQ(prompts.texts(PromptKind::Error),
                  QStringList{"The budget groups were changed on another workstation since they were shown; "
                              "nothing was saved. Close the window without saving and open it again to see "
                              "the changes."});
        EXPECT_EQ(groups(), before);
        EXPECT_TRUE(centers().GroupChanges.changed());
        prompts.answerConfirm(true); // closed without saving, then shown again
        window->tbClose->click();
        show();
    }
    // Shown again, the groups save, and save again.
    prompts.clearShown();
    test::typeCell(centers().DBGrid3, 0, 1, QStringLiteral("Mine"));
    centers().btnSaveGroups->click();
    test::typeCell(centers().DBGrid3, 0, 1, QStringLiteral("Mine again"));
    centers().btnSaveGroups->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty());
    EXPECT_EQ(groups(), (QStringList{"03|Mine again", "09|Theirs"}));
    other.disconnect();
}

TEST_F(CostCentersTest, AGroupChosenFromTheListIsSavedAtOnce) {
    open<TfrmCostCenters>();
    chooseInLookup("03");
    doubleClickRow("Code", "1021", 2);
    EXPECT_FALSE(onRecordPage());
    EXPECT_EQ(rows("SELECT BUDGETGROUP FROM COSTCENTER WHERE CENTERCODE = '1021'"), QStringList{"03"});
    EXPECT_EQ(current("Function"), QStringLiteral("03"));

    // Enter on the third column does the same; Cancel changes nothing.
    prompts.answerModal(QDialog::Rejected);
    QTest::keyClick(window->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(onRecordPage());
    EXPECT_EQ(rows("SELECT BUDGETGROUP FROM COSTCENTER WHERE CENTERCODE = '1021'"), QStringList{"03"});

    // Enter in the record page's group edit fills it from the lookup.
    doubleClickRow("Code", "1011", 1);
    ASSERT_TRUE(onRecordPage());
    chooseInLookup("03");
    QTest::keyClick(window->edit("edtBudgetGroup"), Qt::Key_Return);
    EXPECT_EQ(window->edit("edtBudgetGroup")->text(), QStringLiteral("03"));
    EXPECT_EQ(rows("SELECT BUDGETGROUP FROM COSTCENTER WHERE CENTERCODE = '1011'"), QStringList{"01"});
}

TEST_F(CostCentersTest, CopyPutsEveryCenterOnTheClipboardInListOrder) {
    open<TfrmCostCenters>();
    centers().actCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("1011\tOffice of the Mayor\t01\n1021\tSangguniang Bayan\t\n"
                             "4411\tMunicipal Health Office\t03"));
}

} // namespace
