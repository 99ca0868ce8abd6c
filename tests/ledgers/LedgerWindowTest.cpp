/*
 * Drives the subsidiary ledger window as a user would, by showing it, clicking its buttons and
 * closing it, then checks its controls, the global fund variables and the saved settings. Each
 * test fills the settings it needs and calls open(), which builds the window on the fixture's
 * database. What the window keeps passes through the "Save" section of the ini file, so closing
 * and reopening is how the tests see it restored. Fund clicks also change shared globals that
 * outlive a window.
 */
#include "core/SharedState.h"
#include "ledgers/SL.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/ledgers/LedgerFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace vantor::test {

using ledgers::TfrmSL;

class LedgerWindowTest : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'Proper')"));
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('02', 'Enterprises')"));
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('03', 'Public market')"));
        useLedgerWindowSettings();
    }
    void TearDown() override {
        // The window works on the fixture's database, so it must go before the base class takes
        // that down. Left to the destructor, it would outlive the database, because gtest destroys
        // the test object after TearDown.
        w.reset();
        LedgerFixture::TearDown();
    }
    void open() {
        w = std::make_unique<TfrmSL>(database());
        w->show();
    }
    // Lets a layout that showed or hid controls settle first, as the event loop does between a user's clicks.
    static void click(QAbstractButton* b) {
        QCoreApplication::processEvents();
        // A radio button answers on its circle and caption only, not anywhere on its width.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    std::unique_ptr<TfrmSL> w;
};

TEST_F(LedgerWindowTest, ShowRestoresThePeriodAndTheUnitAndListsTheChartOnce) {
    ini().writeString("Save", "ENTERPRISE", "ENTERPRISE");
    // This is a position in the combo box, not a unit code. Unit 01 is not offered, so the list
    // holds 02 and 03, and index 1 picks 03, shown in capitals.
    ini().writeInteger("Save", "EconUnit", 1);
    open();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsGrid);
    EXPECT_EQ(w->ListBox11->selectedYear(), 2026);
    EXPECT_EQ(w->ListBox12->selectedMonth(), 3);
    EXPECT_EQ(w->Label39->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_TRUE(w->rbEnterprise->isChecked());
    EXPECT_TRUE(w->cbEconUnit->isVisible());
    EXPECT_EQ(w->cbEconUnit->count(), 2);
    EXPECT_EQ(w->cbEconUnit->currentText(), QStringLiteral("PUBLIC MARKET"));
    EXPECT_TRUE(w->Button1->isVisible());
    EXPECT_FALSE(w->Button14->isVisible());
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    ASSERT_EQ(w->Accts.recordCount(), 2);
    EXPECT_EQ(w->Accts.asString("AcctCode"), QStringLiteral("10102010"));

    // Read once per run: an account added later shows after a restart only.
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10101010', 'Cash', 'D', 8)"));
    w->ListBox12->selectIndex(0);
    w->close();
    // The month is saved on close as its zero-based list position, so the first entry gives 0. The
    // default of -1 would show that nothing was written.
    EXPECT_EQ(ini().readInteger("Save", "SLMM", -1), 0);
    w->show();
    EXPECT_EQ(w->Accts.recordCount(), 2);
}

TEST_F(LedgerWindowTest, FundButtonsAndUnitChoicesKeepTheirSettings) {
    open();
    click(w->Button19);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("400"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("SPECIAL HEALTH FUND"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB400"));
    EXPECT_EQ(w->Label39->text(), QStringLiteral("SPECIAL HEALTH FUND"));
    EXPECT_FALSE(w->rbProper->isVisible());
    click(w->Button13);
    // Two funds share code 400, so the name has to be set with the code and cannot be derived from
    // it.
    EXPECT_EQ(CurrentFundCode, QStringLiteral("400"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("PROVIDENT FUND"));
    EXPECT_EQ(w->Label39->text(), QStringLiteral("PROVIDENT FUND"));
    click(w->Button11);
    EXPECT_EQ(w->Label39->text(), QStringLiteral("SPECIAL EDUCATION FUND"));
    click(w->Button10);
    EXPECT_TRUE(w->rbProper->isVisible());

    click(w->rbEnterprise);
    EXPECT_TRUE(w->cbEconUnit->isVisible());
    EXPECT_EQ(ini().readString("Save", "ENTERPRISE"), QStringLiteral("ENTERPRISE"));
    w->cbEconUnit->setCurrentIndex(1);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand to reach the code that saves the unit.
    emit w->cbEconUnit->activated(1);
    EXPECT_EQ(ini().readInteger("Save", "EconUnit", -1), 1);
    click(w->rbProper);
    EXPECT_FALSE(w->cbEconUnit->isVisible());
    EXPECT_EQ(ini().readString("Save", "ENTERPRISE"), QStringLiteral("PROPER"));
    // Consolidated writes a key of its own; the window reopens with the last Proper or Enterprise choice.
    click(w->rbConsolidated);
    EXPECT_EQ(ini().readString("Save", "GLFUND"), QStringLiteral("GFCONS"));
    EXPECT_EQ(ini().readString("Save", "ENTERPRISE"), QStringLiteral("PROPER"));
    w->close();
    // Destroyed first because open() alone would construct the new window while the old one still
    // exists.
    w.reset();
    open();
    EXPECT_TRUE(w->rbProper->isChecked());
}

} // namespace vantor::test
