/*
 * Drives the year list through its methods and real mouse events, and the month list through its
 * methods. The fixture points the program's ini path at a file in a temporary folder, so the list
 * and the test's own IniFile objects meet in the same file: a test stores a start year, loads the
 * list, acts on it and reads the file back.
 */
#include "platform/ui/YearList.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/MonthList.h"
#include "tests/support/TempDir.h"

#include "tests/platform/ui/Printers.h"
#include <QFile>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using vantor::ini::IniFile;
using vantor::ui::MonthList;
using vantor::ui::YearList;

namespace {

// Twelve years in a row, as many as the list has rows: yearsFrom(2019) ends at 2030.
QList<int> yearsFrom(int first) {
    QList<int> out;
    for (int i = 0; i < 12; ++i)
        out << first + i;
    return out;
}

class YearListTest : public ::testing::Test {
protected:
    // The path is static state shared by the whole process, so TearDown has to reset it or later
    // tests would go on using this test's file.
    void SetUp() override { IniFile::setProgramIniPath(iniPath); }
    void TearDown() override { IniFile::setProgramIniPath({}); }

    // Opens the file afresh, so the value comes from disk and not from the list; 0 means no key.
    // The spelling differs from storeStartYear's, so the tests rely on section and key names
    // matching in any case.
    int storedStartYear() const { return IniFile(iniPath).readInteger("SETTINGS", "STARTYEAR", 0); }
    void storeStartYear(int year) { IniFile(iniPath).writeInteger("Settings", "StartYear", year); }

    // A real double-click on a row, as the user gives it.
    static void doubleClickRow(YearList& list, int row) {
        // The row is hit by position, in viewport coordinates, so the tests show the list before
        // clicking.
        const QRect r = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, r.center());
    }

    // Must stay ahead of iniPath, whose initialiser calls tmp.file(): members are initialised in
    // the order of declaration.
    vantor::test::TempDir tmp;
    QString iniPath = tmp.file("vantor.ini");
};

// The index is kept, not the year: row 3 is chosen before loading and afterwards stands for 2019 +
// 3 = 2022.
TEST_F(YearListTest, StartsAtStoredYearAndKeepsTheSelectedIndex) {
    storeStartYear(2019);
    YearList list;
    list.selectIndex(3);
    list.loadStartYear();
    EXPECT_EQ(list.years(), yearsFrom(2019));
    EXPECT_EQ(list.selectedIndex(), 3);
    EXPECT_EQ(list.selectedYear(), 2022);
}

// Without a key the list starts at 2006. A stored -1 leaves the years as they were, whether they
// came from the constructor (2012) or from setFirstYear (2030).
TEST_F(YearListTest, MissingKeyStartsAt2006AndMinusOneKeepsTheDesignYears) {
    YearList list;
    list.loadStartYear();
    EXPECT_EQ(list.years(), yearsFrom(2006));
    EXPECT_FALSE(QFile::exists(iniPath)); // reading writes nothing

    storeStartYear(-1);
    YearList designed(nullptr, 2012);
    designed.loadStartYear();
    EXPECT_EQ(designed.years(), yearsFrom(2012));
    YearList plain;
    plain.setFirstYear(2030);
    plain.loadStartYear();
    EXPECT_EQ(plain.years(), yearsFrom(2030));
}

// The selection stays on row 0, so the selected year moves along with the list. The new first year
// is both written to the file and passed on by the signal.
TEST_F(YearListTest, DoubleClickOnTheFirstYearMovesOneYearBack) {
    storeStartYear(2019);
    YearList list;
    list.loadStartYear();
    list.show();
    QSignalSpy scrolled(&list, &YearList::yearsScrolled);
    doubleClickRow(list, 0);
    EXPECT_EQ(list.years(), yearsFrom(2018));
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(list.selectedYear(), 2018);
    EXPECT_EQ(storedStartYear(), 2018);
    ASSERT_EQ(scrolled.count(), 1);
    EXPECT_EQ(scrolled[0][0].toInt(), 2018);
}

// 2015 to 2026 becomes 2016 to 2027, and row 11 stays selected.
TEST_F(YearListTest, DoubleClickOnTheLastYearMovesOneYearForward) {
    storeStartYear(2015);
    YearList list;
    list.loadStartYear();
    list.show();
    doubleClickRow(list, 11);
    EXPECT_EQ(list.years(), yearsFrom(2016));
    EXPECT_EQ(list.selectedYear(), 2027);
    EXPECT_EQ(storedStartYear(), 2016);
}

TEST_F(YearListTest, DoubleClickOnAMiddleYearChangesNothing) {
    storeStartYear(2019);
    // The file is compared byte for byte, so writing back the same year in another layout would
    // show as well.
    const QByteArray before = [&] {
        QFile f(iniPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    YearList list;
    list.loadStartYear();
    list.show();
    QSignalSpy scrolled(&list, &YearList::yearsScrolled);
    // Rows 1 to 10, leaving out the two ends that scroll.
    for (int row = 1; row < 11; ++row)
        doubleClickRow(list, row);
    EXPECT_FALSE(list.scrollAt(5));
    EXPECT_EQ(list.years(), yearsFrom(2019));
    EXPECT_EQ(scrolled.count(), 0);
    QFile f(iniPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// Row and year differ by the first year: 2024 is row 4 and row 11 is 2031. An index past the last
// row clears the selection instead of being held at 11.
TEST_F(YearListTest, SelectionByIndexAndYear) {
    YearList list;
    list.setFirstYear(2020);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.selectedYear(), std::nullopt);
    EXPECT_TRUE(list.selectYear(2024));
    EXPECT_EQ(list.selectedIndex(), 4);
    EXPECT_FALSE(list.selectYear(2040)); // not in the list: nothing selected
    EXPECT_EQ(list.selectedIndex(), -1);
    list.selectIndex(11);
    EXPECT_EQ(list.selectedYear(), 2031);
    list.selectIndex(12);
    EXPECT_EQ(list.selectedYear(), std::nullopt);
}

TEST_F(YearListTest, UnwritableSettingsFileIsReportedAndTheListStillMoves) {
    // The folder does not exist, so the list loads the default 2006 and cannot store the move.
    // scrollAt still returns true and shows 2005, and the failed write appears as one error box.
    IniFile::setProgramIniPath(tmp.file("missing-folder/vantor.ini"));
    vantor::ui::ScriptedPrompts script;
    YearList list;
    list.loadStartYear();
    list.selectIndex(0);
    EXPECT_TRUE(list.scrollAt(0));
    EXPECT_EQ(list.years(), yearsFrom(2005));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, vantor::ui::PromptKind::Error);
}

// The index counts from 0 with -1 for no selection, the month from 1 with 0 for none, so index 11
// is month 12. monthName also takes 1 to 12 and gives an empty string outside that.
TEST(MonthList, TwelveEnglishMonthsAndTheSelectedMonth) {
    MonthList list;
    ASSERT_EQ(list.count(), 12);
    EXPECT_EQ(list.item(0)->text(), "January");
    EXPECT_EQ(list.item(11)->text(), "December");
    EXPECT_EQ(list.selectedMonth(), 0);
    list.selectIndex(11);
    EXPECT_EQ(list.selectedMonth(), 12);
    list.selectIndex(-1);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(MonthList::monthName(3), "March");
    EXPECT_EQ(MonthList::monthName(13), QString());
}

} // namespace
