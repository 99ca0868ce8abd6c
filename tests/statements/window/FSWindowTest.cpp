// The earlier statements window, made by EnsureFS() as nothing in the main window opens it, and driven as its
// user drives it: the remembered year, month and "Detailed", the fund buttons and captions, "Template" and
// "Generate" with the workbook it saves, and its picture.
#include "core/Funds.h"
#include "core/window/TrustFund.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/window/FS.h"
#include "tests/statements/OldChartBook.h"
#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

// Drives the earlier statements window by clicks and keys, and checks its labels, the ini file,
// the fund globals and the saved workbook. SetUp stores the remembered period and the current fund
// before shown() has EnsureFS() make the window. The window takes its caption from the current
// fund at each show, while its buttons change the fund globals directly. Closing only hides it, so
// tests close and show the same object again. GenerateFollowUp is a hook that tests replace to see
// whether, and in what state, a run reaches its last step.
class FSWindowTest : public OldChartBook {
protected:
    void SetUp() override {
        OldChartBook::SetUp();
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("FSYear"), 11); // 2017
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("FSMM"), 11);   // December
        MakeFundCurrent(kSpecialEducationFund);
    }
    void TearDown() override {
        // The windows are deleted here because close() leaves them alive, and they go before the
        // base fixture is torn down.
        delete frmFS;
        delete dlgTrustFund;
        OldChartBook::TearDown();
    }
    TfrmFS& shown() {
        TfrmFS& w = EnsureFS();
        w.show();
        QApplication::processEvents();
        return w;
    }
    // Item rectangles are in viewport coordinates, so the viewport gets the click. The row has to
    // exist, since a missing item would be a null pointer.
    static void clickItem(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Reads the workbook from disk, so the check covers what was saved and not what the window
    // holds.
    static QString written(const QString& path, const QString& sheet, const char* cell) {
        xlsx::Workbook wb = xlsx::Workbook::open(path);
        return wb.sheet(sheet).text(xlsx::CellRef::parse(QString::fromLatin1(cell)));
    }

    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(FSWindowTest, MadeOnceWithItsControlsAndTheRememberedChoice) {
    // The setting is written before the first shown(), as the window takes it up when it is made
    // and shown.
    ini().writeString(QStringLiteral("Save"), QStringLiteral("FSDetailed"), QStringLiteral("Y"));
    TfrmFS& w = shown();
    EXPECT_EQ(&EnsureFS(), &w);
    EXPECT_EQ(w.windowTitle(), "Financial Statements");
    EXPECT_EQ(w.ListBox11->years().first(), 2006);
    // The list runs from 2006 to 2017, so the stored index 11 is its last entry: 2006 + 11 = 2017.
    EXPECT_EQ(w.ListBox11->years().last(), 2017);
    EXPECT_EQ(w.ListBox11->selectedYear(), 2017);
    EXPECT_EQ(w.ListBox12->selectedMonth(), 12);
    EXPECT_TRUE(w.CheckBox1->isChecked());
    EXPECT_EQ(w.Label28->text(), "SPECIAL EDUCATION FUND");
    EXPECT_TRUE(w.Label44->isHidden());
    // isHidden() is true for a control that was itself hidden, even if its parent is visible;
    // isVisible() below also needs the window to be on screen.
    for (QPushButton* hidden : {w.Button2, w.Button3, w.Button4, w.Button5, w.Button6})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_EQ(w.Button3->text(), "Mark Cash Flow JEVs");
    EXPECT_EQ(w.Button5->text(), "Setup");
    for (QWidget* shownControl : std::initializer_list<QWidget*>{
             w.Button11, w.Button33, w.Button34, w.Button1, w.BitBtn16, w.BitBtn1, w.SpeedButton21})
        EXPECT_TRUE(shownControl->isVisible()) << shownControl->objectName().toStdString();
}

TEST_F(FSWindowTest, TheCaptionFollowsTheCurrentFundWhenShown) {
    struct Case {
        FundChoice fund;
        const char* caption;
    } cases[] = {
        {kGeneralFund, "GENERAL FUND"},
        {kSpecialHealthFund, "PROVIDENT FUND"}, // fund 400 is shown as the provident fund
        {{QStringLiteral("300AB"), QStringLiteral("BARANGAY TRUST")}, "TRUST FUND - BARANGAY TRUST"},
        {kSpecialEducationFund, "SPECIAL EDUCATION FUND"},
    };
    // The window is closed and shown again for each fund, because the caption is set at the show.
    // The Special Education Fund comes last, and its caption is the one that the unknown code
    // below has to leave in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        MakeFundCurrent(c.fund);
        TfrmFS& w = shown();
        EXPECT_EQ(w.Label28->text(), c.caption);
        w.close();
    }
    // A code of none of those funds leaves the caption as it was.
    CurrentFundCode = QStringLiteral("999");
    EXPECT_EQ(shown().Label28->text(), "SPECIAL EDUCATION FUND");
}

TEST_F(FSWindowTest, AFirstShowOfAnUnknownFundKeepsTheDesignCaption) {
    // The code is set before the window is first shown, so no known fund has replaced the label's
    // design text yet.
    CurrentFundCode = QStringLiteral("999");
    EXPECT_EQ(shown().Label28->text(), "Label7");
}

TEST_F(FSWindowTest, FundButtons) {
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('07', 'BUILDING FUND')"));
    TfrmFS& w = shown();
    // A marker text tells a button that leaves the status bar alone from one that writes to it.
    w.StatusPanel0->setText(QStringLiteral("before"));

    QTest::mouseClick(w.Button11, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, "100");
    EXPECT_EQ(SubsidiaryTable, "CHARTSUB100");
    EXPECT_EQ(w.Label28->text(), "GENERAL FUND");
    EXPECT_EQ(w.StatusPanel0->text(), "before"); // the General Fund leaves the status bar

    QTest::mouseClick(w.Button33, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, "200");
    EXPECT_EQ(w.StatusPanel0->text(), "SPECIAL EDUCATION FUND");

    prompts.answerModal(int(QDialog::Rejected)); // Cancel: nothing changes
    QTest::mouseClick(w.Button34, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, "200");
    EXPECT_TRUE(w.Label44->isHidden());

    // The choice is made by the click on BitBtn1 inside the dialog. The handler itself returns
    // Rejected, and the fund still has to change.
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TdlgTrustFund&>(d);
        dlg.ListBox1->setCurrentRow(0);
        dlg.BitBtn1->click();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w.Button34, Qt::LeftButton);
    // A trust fund's code is 300 followed by its code in the list: 300 and 07 give 30007, and the
    // subsidiary table takes the same ending. Label44 shows the list code alone.
    EXPECT_EQ(CurrentFundCode, "30007");
    EXPECT_EQ(SubsidiaryTable, "CHARTSUB30007");
    EXPECT_EQ(w.Label28->text(), "TRUST FUND - BUILDING FUND");
    EXPECT_EQ(w.StatusPanel0->text(), "TRUST FUND - BUILDING FUND");
    EXPECT_FALSE(w.Label44->isHidden());
    EXPECT_EQ(w.Label44->text(), "07");

    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, "400");
    EXPECT_EQ(CurrentFundName, "PROVIDENT FUND");
    EXPECT_EQ(SubsidiaryTable, "CHARTSUB400");
    EXPECT_EQ(w.Label28->text(), "PROVIDENT FUND");
    EXPECT_TRUE(w.Label44->isHidden());
    // This button, like the one for the General Fund, does not write the status bar, so the trust
    // fund's text is still there.
    EXPECT_EQ(w.StatusPanel0->text(), "TRUST FUND - BUILDING FUND");
}

TEST_F(FSWindowTest, ListClicksAndClosingRememberTheChoice) {
    TfrmFS& w = shown();
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    EXPECT_EQ(ini().readString("Save", "FSDetailed"), ""); // the box alone writes nothing
    // A click in either list stores year, month and the box together, so the tick made before is
    // saved now, and the month is written with its old index 11.
    clickItem(w.ListBox11, 3);
    EXPECT_EQ(ini().readInteger("Save", "FSYear", -1), 3);
    EXPECT_EQ(ini().readInteger("Save", "FSMM", -1), 11);
    EXPECT_EQ(ini().readString("Save", "FSDetailed"), "Y");
    clickItem(w.ListBox12, 0);
    EXPECT_EQ(ini().readInteger("Save", "FSMM", -1), 0);
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    // The month moves from index 0 to 1, and the box was just cleared; closing has to store both.
    QTest::keyClick(w.ListBox12, Qt::Key_Down); // the keyboard moves the month; closing keeps it
    w.close();
    EXPECT_EQ(ini().readInteger("Save", "FSMM", -1), 1);
    EXPECT_EQ(ini().readString("Save", "FSDetailed"), "N");
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(frmFS, &w); // hidden, not destroyed
}

TEST_F(FSWindowTest, GenerateSavesTheMonthsWorkbook) {
    TfrmFS& w = shown();
    int followed = 0;
    // Setting the hook replaces what it held before. It captures the counter by reference, so it
    // may run only while this test body is running.
    w.GenerateFollowUp = [&](db::Transaction& tr, xlsx::Workbook&, const statements::OldStatementRun& run) {
        ++followed;
        // The hook runs inside the run's transaction, which has to be closed by the time the click
        // returns.
        EXPECT_TRUE(tr.active());
        EXPECT_EQ(run.FundCaption, "SPECIAL EDUCATION FUND");
    };
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty()) << prompts.texts().join("; ").toStdString();
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(w.LastOutput, output());
    EXPECT_EQ(desktop.opened(), QStringList{output()});
    EXPECT_EQ(w.AccountantName, "MARIA SANTOS");
    EXPECT_FALSE(w.IBTransaction1.active());
    EXPECT_EQ(written(output(), "Balance Sheet Condensed", "A10"), "SPECIAL EDUCATION FUND 200");
    // Without "Detailed" this cell holds 40000; the second run, with the box ticked, writes 50000
    // to the same cell of the same file.
    EXPECT_EQ(written(output(), "Balance Sheet Detailed", "F12"), "40000");

    // "Template" beside "Generate" runs it too; "Detailed" ticked is taken.
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(followed, 2);
    EXPECT_EQ(written(output(), "Balance Sheet Detailed", "F12"), "50000");

    // The accountant's name stays when CONFIG no longer has it.
    exec(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = 'ACCOUNTANT'"));
    // The window keeps the name it read in the earlier runs and writes it to the statement
    // although the row is gone.
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    EXPECT_EQ(w.AccountantName, "MARIA SANTOS");
    EXPECT_EQ(written(output(), "Income Statement Detailed", "F25"), "MARIA SANTOS");
}

TEST_F(FSWindowTest, GenerateWithoutAYearChangesNothing) {
    // The list has twelve years, so index 20 selects none.
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("FSYear"), 20); // beyond the list
    TfrmFS& w = shown();
    bool followed = false;
    w.GenerateFollowUp = [&](db::Transaction&, xlsx::Workbook&, const statements::OldStatementRun&) {
        followed = true;
    };
    QTest::mouseClick(w.BitBtn16, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"Select a year and a month."});
    EXPECT_FALSE(followed);
    EXPECT_FALSE(QFileInfo::exists(output()));
    // The refusal comes before any file work, so the fund has not even received a copy of the
    // template.
    EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/templates 200/fs.xlsx")));
}

TEST_F(FSWindowTest, TemplateHandsTheFundsTemplateToTheDesktop) {
    TfrmFS& w = shown();
    QTest::mouseClick(w.SpeedButton21, Qt::LeftButton); // the fund has no template yet
    const QStringList errors = prompts.texts(ui::PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Template "))) << errors[0].toStdString();
    EXPECT_TRUE(desktop.opened().isEmpty());

    // The window is not shown again here: the button takes the current fund at the click, and the
    // folder name carries its code.
    MakeFundCurrent(kGeneralFund);
    QTest::mouseClick(w.SpeedButton21, Qt::LeftButton);
    EXPECT_EQ(desktop.opened(), QStringList{program + QStringLiteral("/templates 100/fs.xlsx")});
}

class FSScreenshot : public FSWindowTest {
protected:
    void SetUp() override {
        // Skips before the base SetUp, so a run without pictures builds no book.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        FSWindowTest::SetUp();
    }
};

TEST_F(FSScreenshot, Screenshot) {
    TfrmFS& w = shown();
    saveScreenshot(w, QStringLiteral("fs-old-chart"));
}

} // namespace
} // namespace vantor::test
