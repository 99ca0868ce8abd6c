// The development-fund books window used as its user would: the remembered year and month, the fund label,
// the tool bar's states, the hidden trial balance and its print, the journal pages' "Retrieve", "No Excel"
// and "Edit Template".
#include "tests/journals/window/CommDevFixture.h"

#include "core/Funds.h"
#include "platform/data/TableModel.h"
#include "platform/ui/GridHelpers.h"

#include <QTableView>

namespace vantor::test {

namespace {

// Opens the books window through its menu handler, works its lists and buttons, then checks the
// labels, tables and files that result. open() takes the window from the global the handler leaves
// it in, and openOnMarch2009() adds the choice the reports need. Written workbooks are looked up
// on disk through reports(), while the fixture's prompts and desktop objects record messages and
// files handed over for opening. Settings, the current fund and ledger rows have to be in place
// before the step that reads them.
class CommDevWindowTest : public CommDevTest {
protected:
    TfrmCommDevReports& open() {
        CommDevReports1Click();
        return *frmCommDevReports;
    }
    // March 2009 chosen on the selection page.
    TfrmCommDevReports& openOnMarch2009() {
        TfrmCommDevReports& w = open();
        // Both lists are addressed by zero-based position: row 8 of the nine years is 2009, and
        // index 2 is March.
        w.ListBox11->setCurrentRow(8);
        w.ListBox12->selectIndex(2);
        return w;
    }
    // entryList() gives an empty list when the folder does not exist, so this also serves before
    // the first report is written.
    QStringList reports() const { return QDir(program + QStringLiteral("/reports")).entryList(QDir::Files); }
};

TEST_F(CommDevWindowTest, RestoresAndStoresTheYearAndMonthAndReadsThePrefix) {
    // The settings hold list positions, not a year and a month number: 8 must come back as 2009,
    // and 2 as the month that selectedMonth() counts as 3.
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("CommDevRptYear"), 8);
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("CommDevRptMM"), 2);
    // A leftover value shows that opening the window replaces the prefix instead of keeping what
    // an earlier window read.
    CommDevSubPrefix = QStringLiteral("stale");
    TfrmCommDevReports& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("CommDev Reports"));
    EXPECT_EQ(w.ListBox11->count(), 9);
    EXPECT_EQ(w.ListBox11->currentItem()->text(), QStringLiteral("2009"));
    EXPECT_EQ(w.ListBox12->selectedMonth(), 3);
    EXPECT_EQ(CommDevSubPrefix, QStringLiteral("62")); // CONFIG COMMDEVCODE, trimmed
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_FALSE(w.BitBtn5->isVisible());
    EXPECT_FALSE(w.Button23->isVisible());
    EXPECT_TRUE(w.BitBtn11->isVisible());

    w.ListBox11->setCurrentRow(2);
    w.ListBox12->selectIndex(10);
    w.close();
    // Closing must replace the 8 and 2 written at the start. The default of -1 is no list
    // position, so a missing key cannot pass for a stored choice.
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("CommDevRptYear"), -1), 2);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("CommDevRptMM"), -1), 10);

    // An index beyond the list leaves it without a choice; without the setting the prefix is empty.
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("CommDevRptYear"), 20);
    exec(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = 'COMMDEVCODE'"));
    open();
    // w was bound at the first open(), so these checks rely on the reopened window being the same
    // object.
    EXPECT_EQ(w.ListBox11->selectedItems().size(), 0);
    EXPECT_TRUE(CommDevSubPrefix.isEmpty());
    prompts.clearShown();
    // click() also works on a button that is not shown, as BitBtn5 is here. The month stored at
    // closing was 10, a valid position, so the missing year alone is enough for the refusal.
    w.BitBtn5->click();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"Choose a year and a month first."});
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
}

TEST_F(CommDevWindowTest, TheFundLabelFollowsTheCurrentFund) {
    struct Case {
        FundChoice fund;
        const char* label;
    };
    // The order of the cases matters: the third expects the label the second one left behind, so
    // it must directly follow the trust fund. That also needs the label text to outlive close()
    // and the next open().
    const Case cases[] = {
        {kSpecialEducationFund, "SPECIAL EDUCATIONAL FUND"},
        {{QStringLiteral("300AB"), QStringLiteral("MUNICIPAL TRUST")}, "TRUST FUND - MUNICIPAL TRUST"},
        {kSpecialHealthFund, "TRUST FUND - MUNICIPAL TRUST"}, // another fund keeps the label
        {kGeneralFund, "GENERAL FUND"}};
    for (const Case& c : cases) {
        MakeFundCurrent(c.fund);
        TfrmCommDevReports& w = open();
        EXPECT_EQ(w.Label28->text(), QString::fromLatin1(c.label)) << c.fund.Code.toStdString();
        w.close();
    }
}

TEST_F(CommDevWindowTest, PrintWorksOnTheTrialBalanceOnlyAndBackReturns) {
    addLedgerRow(QStringLiteral("110"), QStringLiteral("01"), QStringLiteral("1234.5"), QStringLiteral("0"));
    TfrmCommDevReports& w = openOnMarch2009();
    // ToolButton2 goes back and ToolButton3 prints, so neither has anything to do on the selection
    // page.
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());

    w.BitBtn5->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsTrialBalance);
    EXPECT_EQ(w.Label25->text(), QStringLiteral("March, 2009"));
    // The totals are padded on the left to twelve characters: 1,234.50 takes eight and gets four
    // spaces, 0.00 takes four and gets eight. The comparison is exact, so a change of width fails
    // here.
    EXPECT_EQ(w.Label27->text(), QStringLiteral("    1,234.50"));
    EXPECT_EQ(w.Label26->text(), QStringLiteral("        0.00"));
    EXPECT_EQ(w.TrialBalance.Rows.recordCount(), 6);
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    ASSERT_TRUE(w.ToolButton3->isEnabled());
    w.ToolButton3->click();
    EXPECT_EQ(reports(), QStringList{"2009 March Trial Balance CommDev.xlsx"}) << shown();

    w.ToolButton2->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    w.BitBtn11->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCheckDisbursement);
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    // The handler is called directly because click() on a disabled button does nothing and would
    // leave the handler's own page check untested.
    w.ToolButton3Click(); // on another page it does nothing
    EXPECT_EQ(reports().size(), 1);
    for (QPushButton* b : {w.BitBtn10, w.BitBtn12, w.BitBtn14}) {
        // Each page is left through the back button first, so every page button is pressed from
        // the selection page, as a user would have to.
        w.ToolButton2->click();
        b->click();
    }
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGEN);
}

TEST_F(CommDevWindowTest, EditTemplateHandsTheFundsTemplateToTheDesktop) {
    TfrmCommDevReports& w = open();
    w.Button13->click();
    w.Button4->click();
    w.Button15->click();
    // The list keeps the order of the clicks. No year or month was chosen, so editing a template
    // must not depend on one.
    EXPECT_EQ(desktop.opened(),
              (QStringList{program + QStringLiteral("/templates 100/journal-ckd20.xlsx"),
                           program + QStringLiteral("/templates 100/journal-csd20.xlsx"),
                           program + QStringLiteral("/templates 100/Trial Balance CommDev.xlsx")}));
}

TEST_F(CommDevWindowTest, NoExcelFillsTheGridOnly) {
    // The fourth value, 62, equals the prefix read from CONFIG. The two lines of this voucher end
    // up as one grid row, with the debit to 878 in the column D878.
    addVoucher20(QStringLiteral("K1"), 4, QStringLiteral("CKD"),
                 {{"878", "500", "0"}, {"110", "0", "500", "62"}});
    TfrmCommDevReports& w = openOnMarch2009();
    w.BitBtn11->click();
    w.CheckBox1->setChecked(true);
    w.Button9->click();
    EXPECT_EQ(w.CheckDis.recordCount(), 1) << shown();
    EXPECT_TRUE(reports().isEmpty());
    EXPECT_TRUE(desktop.opened().isEmpty());
    const QAbstractItemModel* model = w.DBGrid4->model();
    // The model must have a column for each field of the table before one is looked up by name and
    // its width checked.
    ASSERT_EQ(model->columnCount(), w.CheckDis.fields().size());
    EXPECT_EQ(w.DBGrid4->columnWidth(ui::columnNamed(model, QStringLiteral("D878"))), 70);

    // The same button with the box cleared now writes the workbook, which shows that the box alone
    // held it back before.
    w.CheckBox1->setChecked(false);
    w.Button9->click();
    EXPECT_EQ(reports(), QStringList{"2009 March journal-ckd20.xlsx"});
    EXPECT_EQ(w.LastOutput, program + QStringLiteral("/reports/2009 March journal-ckd20.xlsx"));
}

TEST_F(CommDevWindowTest, TheCashJournalNeedsItsTemplateAndShowsItsProgress) {
    addVoucher20(QStringLiteral("S1"), 8, QStringLiteral("CSD"),
                 {{"878", "250", "0", "62"}, {"101", "0", "250"}});
    TfrmCommDevReports& w = openOnMarch2009();
    w.BitBtn12->click();
    w.Button1->click();
    EXPECT_EQ(w.CashDis.recordCount(), 1) << shown();
    // Progress messages must be gone once the export has ended.
    EXPECT_TRUE(w.StatusBar1->currentMessage().isEmpty());
    xlsx::Workbook wb = xlsx::Workbook::open(w.LastOutput);
    EXPECT_EQ(wb.sheet(QStringLiteral("Sheet1")).text(xlsx::CellRef::parse(u"B5")),
              QStringLiteral("GENERAL FUND"));

    // The template is removed after a successful run, so the grid already holds a row when the
    // refusal comes.
    QFile::remove(program + QStringLiteral("/templates 100/journal-csd20.xlsx"));
    prompts.clearShown();
    w.Button1->click();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{"Template file not found. templates 100/journal-csd20.xlsx"});
    EXPECT_EQ(w.CashDis.recordCount(), 1); // the grid stays as it was
}

TEST_F(CommDevWindowTest, TheCashReceiptsPageTitlesItsColumnsByTheirCodes) {
    addVoucher20(QStringLiteral("V1"), 2, QStringLiteral("COL"),
                 {{"101", "1000", "0"}, {"431", "0", "1000", "62"}});
    TfrmCommDevReports& w = openOnMarch2009();
    w.BitBtn10->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCOL);
    w.Button6->click();
    EXPECT_EQ(w.CashReceipts.recordCount(), 1) << shown();
    EXPECT_EQ(reports(), QStringList{"2009 March journal-col20.xlsx"});
    const auto* model = qobject_cast<const data::TableModel*>(w.DBGrid2->model());
    ASSERT_NE(model, nullptr);
    const int c = model->columnOfField(QStringLiteral("C431-62"));
    // Stops the test before a negative column is passed to headerData() and columnWidth(). The
    // field name carries the side as its first letter, and the heading drops it: C431-62 is shown
    // as 431-62, while DEBIT keeps its whole name.
    ASSERT_GE(c, 0);
    EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), QStringLiteral("431-62"));
    EXPECT_EQ(model->headerData(model->columnOfField(QStringLiteral("DEBIT")), Qt::Horizontal).toString(),
              QStringLiteral("DEBIT"));
    EXPECT_EQ(w.DBGrid2->columnWidth(c), 70);
    // One entry for 101 and one for 431-62, the two accounts of the voucher.
    EXPECT_EQ(w.Recap.Accounts.size(), 2u);
    w.Button5->click();
    EXPECT_EQ(desktop.opened().last(), program + QStringLiteral("/templates 100/journal-col20.xlsx"));
}

} // namespace

} // namespace vantor::test
