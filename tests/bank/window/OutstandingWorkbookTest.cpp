// The outstanding checks' workbook: exported from the list as it stands, from the fund's template folder
// with no fallback, and read back by openpyxl and LibreOffice.
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/bank/window/BankWindowFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QListWidget>

namespace vantor::test {

// Every test gets its own program folder with a copy of the template, so one can delete the
// template without touching the original. SetUp leaves two checks in the list, 1002 and 1003.
class OutstandingWorkbookTest : public BankWindowFixture {
protected:
    void SetUp() override {
        BankWindowFixture::SetUp();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates 100"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/outstanding checks.xlsx"),
                                program + QStringLiteral("/templates 100/outstanding checks.xlsx")));
        // The program folder and the heading belong to the whole process, not to the window, so
        // TearDown has to put them back for later tests.
        xlsx::SpreadsheetApp::setProgramFolder(program);
        HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
        open();
        w->cbEconUnit->setCurrentIndex(w->cbEconUnit->findText("PROPER"));
        emit w->cbEconUnit->activated(w->cbEconUnit->currentIndex());
        w->ListBox11->selectYear(2024);
        w->ListBox12->selectIndex(2);
        w->ListBox1->setCurrentRow(0);
        // Fills the list for the unit, account and month selected above, which therefore have to
        // be chosen first.
        w->BitBtn2->click();
        // The list as the user left it: 1001 taken off, a check of last December first.
        w->Checks.first();
        // After the removal 1002 is row 0 and 1003 is row 1, which the two date changes below rely
        // on.
        w->Checks.remove();
        setDate(0, QDate(2023, 12, 28));
        setDate(1, QDate(2024, 3, 5));
    }
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        HeadingLine1 = QStringLiteral("#");
        BankWindowFixture::TearDown();
    }
    // A value can be set once the record is in edit mode, and post() completes the change; the row
    // is made current first.
    void setDate(int row, const QDate& d) {
        w->Checks.moveTo(row);
        w->Checks.edit();
        w->Checks.setValue("CheckDate", d);
        w->Checks.post();
    }
    QString output() const { return program + QStringLiteral("/reports/2024 March outstanding checks.xlsx"); }

    QString program;
    // Records the files handed to the desktop, so tests can check them with opened().
    xlsx::ScopedDesktopOpener desktop;
};

TEST_F(OutstandingWorkbookTest, TheScheduleIsWrittenWithAYearRowBeforeEachYear) {
    ASSERT_EQ(w->Checks.recordCount(), 2);
    w->BitBtn3->click();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("; ").toStdString();
    ASSERT_TRUE(QFile::exists(output()));
    // The finished workbook is opened once, from the reports folder under the program folder.
    EXPECT_EQ(desktop.opened(), QStringList{output()});

    const QString missing = missingOutsideReaders();
    // The export itself has been checked by now; only the reading by outside programs is skipped
    // when these are not installed.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    const QJsonObject cells =
        openpyxlRead(output())["sheet"].toObject()["Sheet1"].toObject()["cells"].toObject();
    // A cell that is absent gives an empty string, so a missing value fails the comparison and
    // does not crash.
    auto value = [&](const char* a) {
        return cells[QLatin1String(a)].toObject()["value"].toVariant().toString();
    };
    EXPECT_EQ(value("A3"), "PROVINCE OF TESTING");
    EXPECT_EQ(value("A7"), "GENERAL FUND");
    EXPECT_EQ(value("A8"), "For the Month Ended March 31, 2024");
    // A row with the year comes before the first check of that year: 2023 in row 11 with its check
    // in row 12, then 2024 in row 13 with its check in row 14. The two dates set in SetUp fall in
    // different years to bring this about.
    EXPECT_EQ(value("B11"), "2023");
    EXPECT_EQ(value("A12"), "December");
    EXPECT_EQ(value("C12"), "28");
    EXPECT_EQ(value("D12"), "1002");
    EXPECT_EQ(value("E12"), "BETA");
    // Compared as a number, so the way the amount is written in the file does not matter.
    EXPECT_EQ(value("F12").toDouble(), 1200.0);
    EXPECT_EQ(value("B13"), "2024");
    EXPECT_EQ(value("A14"), "March");
    EXPECT_EQ(value("D14"), "1003");
    EXPECT_EQ(value("F14").toDouble(), 750.0);

    // A second, unrelated reader guards against a file that just one program accepts.
    const Csv sheet = libreOfficeCsv(output()).value(QStringLiteral("Sheet1"));
    EXPECT_EQ(csvCell(sheet, "A12"), "December");
    EXPECT_EQ(csvCell(sheet, "B13"), "2024");
    EXPECT_EQ(csvCell(sheet, "E14"), "GAMMA");
}

TEST_F(OutstandingWorkbookTest, AMissingTemplateIsAMessageAndWritesNothing) {
    // The window is already open and the list filled, so the template is looked for at export
    // time.
    QFile::remove(program + QStringLiteral("/templates 100/outstanding checks.xlsx"));
    w->BitBtn3->click();
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].contains("outstanding checks.xlsx")) << prompts.texts()[0].toStdString();
    // The failure must leave no partial workbook behind, and nothing may be opened.
    EXPECT_FALSE(QFile::exists(output()));
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(OutstandingWorkbookTest, EditTemplateHandsTheFundsTemplateToTheDesktop) {
    // Opens the template itself from the fund's folder; no export is needed beforehand.
    w->BitBtn4->click();
    EXPECT_EQ(desktop.opened(),
              QStringList{program + QStringLiteral("/templates 100/outstanding checks.xlsx")});
}

} // namespace vantor::test
