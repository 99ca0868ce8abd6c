// The bank accounts journal: the vouchers of one bank sub-account's month, a column account's lines added up
// in the voucher's first row and the others as sundry rows, the sheets of 42 and 41 rows, the recapitulation,
// and the window as its user drives it.
#include "journals/BanksJournal.h"
#include "journals/JournalError.h"
#include "journals/window/BanksJournal.h"
#include "platform/ui/GridHelpers.h"
#include "tests/journals/window/CommDevFixture.h"

#include <QTableView>

namespace vantor::test {

namespace {

// Checks the bank journal by two routes that share the vouchers written by addBankBook or by the
// test itself. exportBank drives the workbook export directly and leaves the rows in grid, the
// account sums in recap and the file's path in output; the last test presses the window's own
// buttons instead. Both work on March 2009, where the book for sub-account 001 holds B1 and B2,
// three rows in all. The two subsidiaries added in SetUp are the accounts the window lists.
class BanksJournalTest : public CommDevTest {
protected:
    void SetUp() override {
        CommDevTest::SetUp();
        addSubsidiary(QStringLiteral("10102010"), QStringLiteral("001"), QStringLiteral("LANDBANK CURRENT"),
                      QStringLiteral("01"));
        addSubsidiary(QStringLiteral("10102010"), QStringLiteral("002"), QStringLiteral("DBP SAVINGS"),
                      QStringLiteral("01"));
    }
    // The window goes first, while the database and settings of the base fixture still stand.
    // Deleting a null pointer does nothing, so tests that open no window can share this.
    void TearDown() override {
        delete frmBanksJournal;
        CommDevTest::TearDown();
    }
    // B1 debits one account twice, 400 and 100, so its lines must be added up to 500 in a single
    // row. B2 debits two accounts that have no column, 200 and 300, so it needs two rows. Each
    // credits 500 to sub-account 001, which makes 1,000 for the month.
    void addBankBook() {
        addVoucher20(QStringLiteral("B1"), 5, QStringLiteral("CKD"),
                     {{"878", "400", "0"}, {"878", "100", "0"}, {"110", "0", "500", "001"}});
        addCheckData(QStringLiteral("B1"), QStringLiteral("3001"), QStringLiteral("ANA REYES"));
        addVoucher20(QStringLiteral("B2"), 6, QStringLiteral("CKD"),
                     {{"431", "200", "0"}, {"746", "300", "0"}, {"110", "0", "500", "001"}});
        // Another sub-account's, another fund's: left out.
        addVoucher20(QStringLiteral("B3"), 7, QStringLiteral("CKD"),
                     {{"878", "70", "0"}, {"110", "0", "70", "002"}});
        addVoucher20(QStringLiteral("B4"), 8, QStringLiteral("CKD"),
                     {{"878", "80", "0"}, {"110", "0", "80", "001"}}, QStringLiteral("00"),
                     QStringLiteral("200"));
    }
    // Returns what Export returned; output is set either way, so a failed export can still be
    // looked into. NoExcel is passed on for tests that look at the grid alone.
    bool exportBank(bool noExcel = false) {
        db::Transaction tr(database());
        const journals::JournalSelection s = march2009();
        // The layout is given recap before anything has filled it. The callback below fills it
        // during Export, and the Recap sheet shows those later figures.
        journals::JournalWorkbook book(journals::BankJournalLayout(s, QStringLiteral("001"), recap), tr);
        journals::JournalExport request;
        request.Selection = s;
        request.Heading = HeadingLine1;
        request.NoExcel = noExcel;
        request.LimitPages = LimitPages != 0;
        // Export asks for recapitulation tables, but this journal's sums travel through recap in
        // the layout, so an empty set is handed over.
        journals::RecapTables unused;
        // The columns are known once Export has read them, so the grid is defined and filled from
        // inside the callback. Rolling back and starting anew puts the whole fill in one fresh
        // transaction; the grid must be defined from the same columns before it is filled.
        const bool ok = book.Export(request, grid, unused, [&](const journals::JournalColumns& cols) {
            tr.rollback();
            tr.start();
            journals::DefineBankJournal(grid, cols);
            journals::FillBankJournal(tr, s, QStringLiteral("001"), cols, grid, recap);
            tr.commit();
            return true;
        });
        output = book.OutputPath();
        return ok;
    }
    QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        return wb.sheet(sheet).text(xlsx::CellRef::parse(QString::fromLatin1(cell)));
    }
    QString formula(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        return wb.sheet(sheet).value(xlsx::CellRef::parse(QString::fromLatin1(cell))).formula;
    }
};

TEST_F(BanksJournalTest, AddsAColumnAccountsLinesAndListsTheRestAsSundries) {
    addBankBook();
    ASSERT_TRUE(exportBank()) << shown();
    // B2's first sundry, 431, shares the row with the bank credit; the second, 746, takes a row of
    // its own without a voucher number.
    EXPECT_EQ(gridRows(), (QStringList{"B1 D878=500.00 C110=500.00", "B2 Debit=200.00 C110=500.00 code=431",
                                       " Debit=300.00 code=746"}));
    EXPECT_EQ(grid.record(0).asString(QStringLiteral("CheckNum")), QStringLiteral("3001"));
    EXPECT_EQ(recapText(recap.Accounts),
              QStringLiteral("110 0.00 1,000.00; 431 200.00 0.00; 746 300.00 0.00; 878 500.00 0.00"));

    EXPECT_EQ(output, program + QStringLiteral("/reports/2009 MarchBankJ-001.xlsx"));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    const QString s1 = QStringLiteral("Sheet1");
    EXPECT_EQ(wb.sheetNames(), (QStringList{s1, "Recap"}));
    EXPECT_EQ(text(wb, s1, "A4"), QStringLiteral("FOR THE MONTH OF MARCH, 2009"));
    EXPECT_EQ(text(wb, s1, "T5"), QStringLiteral("Sheet No. 1"));
    EXPECT_EQ(text(wb, s1, "C9"), QStringLiteral("3001"));
    EXPECT_EQ(text(wb, s1, "E9"), QStringLiteral("ANA REYES"));
    EXPECT_EQ(text(wb, s1, "H10"), QStringLiteral("431"));
    // The rows begin at row 9, so three of them fill 9 to 11 and the grand total falls on row 12,
    // with sums over G9:G11.
    EXPECT_EQ(text(wb, s1, "B12"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, s1, "G12"), QStringLiteral("=SUM(G9:G11)"));
    EXPECT_EQ(text(wb, "Recap", "A1"), QStringLiteral("CkDJ Recapitulation"));
    EXPECT_EQ(text(wb, "Recap", "A4"), QStringLiteral("110"));
    // Four accounts fill rows 4 to 7, and the total on row 9 sums down to row 8. Its debits are
    // 500 + 200 + 300 = 1,000.
    EXPECT_EQ(text(wb, "Recap", "A9"), QStringLiteral("TOTAL"));
    EXPECT_EQ(formula(wb, "Recap", "B9"), QStringLiteral("=SUM(B4:B8)"));

    // The checks above read formulas as text; their results need a program that calculates. Where
    // that is not installed the test is skipped here, after the other checks have run.
    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
    const auto csv = libreOfficeCsv(output);
    EXPECT_EQ(csvCell(csv.value(s1), QStringLiteral("G12")), QStringLiteral("1000"));
    EXPECT_EQ(csvCell(csv.value("Recap"), QStringLiteral("B9")), QStringLiteral("1000"));
}

TEST_F(BanksJournalTest, FortyTwoRowsFillTheFirstSheetAndManySundriesGrowTheBlock) {
    // Numbers run from B100 to B141, all of three digits, and the day stays within 1 to 28: i = 27
    // gives the 28th and i = 28 the 1st again.
    for (int i = 0; i < 42; ++i)
        addVoucher20(QStringLiteral("B%1").arg(i + 100), 1 + i % 28, QStringLiteral("CKD"),
                     {{"878", "10", "0"}, {"110", "0", "10", "001"}});
    ASSERT_TRUE(exportBank()) << shown();
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(wb.sheetNames(), (QStringList{"Sheet1", "Sheet2", "Recap"}));
    // Row 50 is the 42nd row counted from row 9, the last the first sheet holds. The carried total
    // goes under it on row 51, and Sheet2 opens with that total on row 9. No voucher is left over,
    // so the grand total follows at once on row 10.
    EXPECT_FALSE(text(wb, "Sheet1", "D50").isEmpty());
    EXPECT_EQ(text(wb, "Sheet1", "B51"), QStringLiteral("total brought forward"));
    EXPECT_EQ(formula(wb, "Sheet1", "F51"), QStringLiteral("=SUM(F9:F50)"));
    EXPECT_EQ(text(wb, "Sheet2", "Q5"), QStringLiteral("Sheet No. 2"));
    EXPECT_EQ(formula(wb, "Sheet2", "F9"), QStringLiteral("=Sheet1!F51"));
    EXPECT_EQ(text(wb, "Sheet2", "B10"), QStringLiteral("GRAND TOTAL"));

    // Clears the 42 vouchers, details before headers, so that the next export finds BIG alone.
    exec(QStringLiteral("DELETE FROM JEVSUBS"));
    exec(QStringLiteral("DELETE FROM JEVD"));
    exec(QStringLiteral("DELETE FROM JEVH"));
    addVoucher(QStringLiteral("BIG"), QDate(2009, 3, 3), QStringLiteral("CKD"), QStringLiteral("100"),
               QStringLiteral("01"));
    for (int i = 0; i < 35; ++i)
        addLine(QStringLiteral("BIG"), i + 1, QString::number(300 + i), QStringLiteral("1"),
                QStringLiteral("0"));
    addLine(QStringLiteral("BIG"), 36, QStringLiteral("110"), QStringLiteral("0"), QStringLiteral("35"));
    // The subsidiary row is what ties the voucher to sub-account 001; it must carry the line
    // number of the 110 credit, 36.
    addSub(QStringLiteral("BIG"), 36, QStringLiteral("110"), QStringLiteral("001"), QStringLiteral("0"),
           QStringLiteral("35"));
    ASSERT_TRUE(exportBank(true)) << shown();
    // There are 36 lines but 35 rows, because the bank credit shares the first row with the first
    // sundry.
    EXPECT_EQ(grid.recordCount(), 35);
}

TEST_F(BanksJournalTest, AColumnAccountMissingFromTheChartWritesNothing) {
    addBankBook();
    exec(QStringLiteral("DELETE FROM CHART WHERE ACCTCODE = '878'"));
    EXPECT_FALSE(exportBank());
    // An assertion that stops the test, since the next line reads the first prompt.
    ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error)[0].startsWith(
        QStringLiteral("878 is not a valid Account Code.")));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/reports/2009 MarchBankJ-001.xlsx")));
    // The sub-account code becomes part of a file name, so a code that holds a path is refused
    // with an exception.
    EXPECT_THROW(journals::BankJournalTemplateName(QStringLiteral("../x")), journals::JournalError);
}

TEST_F(BanksJournalTest, TheWindowChoosesTheSubAccountAndRemembersTheMonth) {
    addBankBook();
    // The settings hold positions in the two lists, counted from 0, not the year and month
    // themselves: position 8 is 2009 and position 2 is March.
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("BankJYear"), 8);
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("BankJMM"), 2);
    BankAccountsJournal1Click();
    // The reference can be taken only after the menu handler has run, since that is what opens the
    // window.
    TfrmBanksJournal& w = *frmBanksJournal;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bank Accounts Journal"));
    EXPECT_EQ(w.ListBox1->currentItem()->text(), QStringLiteral("2009"));
    EXPECT_EQ(w.ListBox2->selectedMonth(), 3);
    ASSERT_EQ(w.Accounts.recordCount(), 2);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsAccounts);
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.Button2->isVisible());

    ui::selectRow(w.DBGrid1, 0);
    w.DBGrid1DblClick();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSubsidiary);
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    w.Button1->click();
    EXPECT_EQ(w.Journal.recordCount(), 3) << shown();
    EXPECT_EQ(w.LastOutput, program + QStringLiteral("/reports/2009 MarchBankJ-001.xlsx"));
    w.Button3->click();
    EXPECT_EQ(desktop.opened().last(), program + QStringLiteral("/templates 100/BankJ-001.xlsx"));

    // The other sub-account has no template of its own.
    w.ToolButton2->click();
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    ui::selectRow(w.DBGrid1, 1);
    w.DBGrid1DblClick();
    // Earlier prompts are dropped so that the comparison below sees those of this export alone.
    prompts.clearShown();
    w.Button1->click();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{"Template file BankJ-002.xlsx cannot be found."});

    w.ListBox1->setCurrentRow(3);
    w.ListBox2->selectIndex(7);
    w.close();
    // Read back after the close, again as positions. The default of -1 makes a key that was not
    // written fail the check.
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("BankJYear"), -1), 3);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("BankJMM"), -1), 7);
}

} // namespace

} // namespace vantor::test
