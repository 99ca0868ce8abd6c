// The development fund's posting and trial balance: the month's "62" rows of SLSUMMARY recomputed from the
// month's subsidiary postings, unit by unit, in one transaction; the trial balance read back from them and
// written into its workbook.
#include "tests/journals/window/CommDevFixture.h"

#include "platform/db/DbError.h"

namespace vantor::test {

namespace {

using xlsx::CellRef;

// Reads the cell as displayed text, so assertions on headings and codes compare strings; an empty
// cell counts here as an empty string.
QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
}
// Reads the formula held in the cell and not its result, which shows where a carried-forward total
// points without recalculating the workbook.
QString formula(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell))).formula;
}

class CommDevPostingTest : public CommDevTest {
protected:
    // The March 2009 book of the posting: openings 110/01 Dr 1,000.00 and 746/01 Cr 4,000.00, and three
    // vouchers with development-fund postings in units 01 and 03.
    void addPostingBook() {
        // Each account and unit pair has its own ledger row, and addLedgerRow starts it with zero
        // totals and with ends equal to the openings. The unit 03 rows open at zero, so whatever
        // they show after posting comes from V3 alone.
        addLedgerRow(QStringLiteral("110"), QStringLiteral("01"), QStringLiteral("1000"),
                     QStringLiteral("0"));
        addLedgerRow(QStringLiteral("110"), QStringLiteral("03"), QStringLiteral("0"), QStringLiteral("0"));
        addLedgerRow(QStringLiteral("746"), QStringLiteral("01"), QStringLiteral("0"),
                     QStringLiteral("4000"));
        addLedgerRow(QStringLiteral("746"), QStringLiteral("03"), QStringLiteral("0"), QStringLiteral("0"));
        // V1 moves 2,000.00 in unit 01: a debit to 110 and a credit to 746.
        addVoucher20(QStringLiteral("V1"), 3, QStringLiteral("COL"),
                     {{"110", "2000", "0", "62"}, {"746", "0", "2000", "62"}});
        // V2 credits 110 by 500.00, which offsets part of V1's debit. Its 878 line names no
        // subsidiary, so addVoucher20 writes no posting for it and 878 stays out of the fund's
        // books.
        addVoucher20(QStringLiteral("V2"), 9, QStringLiteral("CKD"),
                     {{"110", "0", "500", "62"}, {"878", "500", "0"}});
        addVoucher20(QStringLiteral("V3"), 20, QStringLiteral("COL"),
                     {{"110", "300", "0", "62"}, {"746", "0", "300", "62"}}, QStringLiteral("03"));
        // Not the month's, not the fund's, not the development fund's: none of them counts.
        addVoucher(QStringLiteral("APR"), QDate(2009, 4, 1), QStringLiteral("COL"), QStringLiteral("100"),
                   QStringLiteral("01"));
        // The voucher is dated 1 April, the first day past the month, so it tests the upper date
        // bound. Were it counted, the 110/01 debit total would be 1,570.00 and not 1,500.00.
        addSub(QStringLiteral("APR"), 1, QStringLiteral("110"), QStringLiteral("62"), QStringLiteral("70"),
               QStringLiteral("0"));
        // Same account, unit and subsidiary as the counted postings but fund 200, so only the fund
        // filter keeps the 80.00 out.
        addVoucher20(QStringLiteral("SEF"), 5, QStringLiteral("COL"), {{"110", "80", "0", "62"}},
                     QStringLiteral("01"), QStringLiteral("200"));
        // Right fund, month and account, but subsidiary "05", so only the subsidiary filter keeps
        // the 90.00 out.
        addVoucher20(QStringLiteral("OTHER"), 6, QStringLiteral("COL"), {{"110", "90", "0", "05"}});
    }
    // The fixed order by account and unit lets two snapshots be compared as plain lists. The
    // opening columns are not part of the snapshot.
    QStringList allRows() {
        return rows(QStringLiteral("SELECT ACCTCODE, ECONUNIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT"
                                   " FROM SLSUMMARY ORDER BY ACCTCODE, ECONUNIT"));
    }
};

// Covers both results of the posting: the rows it updates in SLSUMMARY, and the trial balance then
// built from those rows.
TEST_F(CommDevPostingTest, EachUnitsRowTakesItsOwnSumsAndEndsFollowTheOpenings) {
    addPostingBook();
    // Four is the number of account and unit pairs with March postings: 110 and 746, each in units
    // 01 and 03.
    EXPECT_EQ(journals::PostCommDevLedgers(database(), QStringLiteral("100"), 2009, 3), 4);
    // Totals are netted to one side: 2,000.00 debit less 500.00 credit gives 1,500.00 debit and no
    // credit. The end is the opening plus that net, 1,000.00 + 1,500.00 = 2,500.00.
    EXPECT_EQ(ledgerRow(QStringLiteral("110"), QStringLiteral("01")),
              QStringLiteral("1500.00|0.00|2500.00|0.00"));
    EXPECT_EQ(ledgerRow(QStringLiteral("110"), QStringLiteral("03")),
              QStringLiteral("300.00|0.00|300.00|0.00"));
    // On the credit side the same rule gives 4,000.00 + 2,000.00 = 6,000.00.
    EXPECT_EQ(ledgerRow(QStringLiteral("746"), QStringLiteral("01")),
              QStringLiteral("0.00|2000.00|0.00|6000.00"));
    EXPECT_EQ(ledgerRow(QStringLiteral("746"), QStringLiteral("03")),
              QStringLiteral("0.00|300.00|0.00|300.00"));

    // The trial balance reads them back, summed over the units.
    db::Work w(database());
    journals::CommDevTrialBalance tb;
    journals::BuildCommDevTrialBalance(w.tr(), QStringLiteral("100"), 2009, 3, tb);
    w.commit();
    // One row comes back per "62" subsidiary in the fixture's chart, including the four accounts
    // that have no SLSUMMARY row; those show zeros.
    ASSERT_EQ(tb.Rows.recordCount(), 6);
    QStringList lines;
    for (int i = 0; i < tb.Rows.recordCount(); ++i) {
        const data::Record r = tb.Rows.record(i);
        lines << r.asString(QStringLiteral("AcctCode")) + u' ' +
                     r.asCurrency(QStringLiteral("Debit")).format() + u' ' +
                     r.asCurrency(QStringLiteral("Credit")).format();
    }
    // 110 is 2,500.00 + 300.00 over its two units and 746 is 6,000.00 + 300.00. The two sides
    // differ because this book is partial, so equal totals are not expected here.
    EXPECT_EQ(lines, (QStringList{"101 0.00 0.00", "110 2,800.00 0.00", "431 0.00 0.00", "639 0.00 0.00",
                                  "746 0.00 6,300.00", "878 0.00 0.00"}));
    EXPECT_EQ(tb.TotalDebitText().trimmed(), QStringLiteral("2,800.00"));
    EXPECT_EQ(tb.TotalCreditText().trimmed(), QStringLiteral("6,300.00"));
    // The total is padded to a fixed width of 12: "2,800.00" has 8 characters, the other 4 are
    // blanks. That is why the comparisons above trim it.
    EXPECT_EQ(tb.TotalDebitText().size(), 12);
}

TEST_F(CommDevPostingTest, AMonthWithoutPostingsGetsZeroTotalsAndItsOpeningsAsEnds) {
    addLedgerRow(QStringLiteral("110"), QStringLiteral("01"), QStringLiteral("1000"), QStringLiteral("0"));
    addLedgerRow(QStringLiteral("746"), QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("4000"));
    // Stale figures go into both rows first; without them a posting that skipped accounts without
    // vouchers would pass unnoticed.
    exec(QStringLiteral(
        "UPDATE SLSUMMARY SET TOTALDEBIT = 55, TOTALCREDIT = 66, ENDDEBIT = 1, ENDCREDIT = 2"));
    // The result is 0 although both rows are rewritten, so it counts pairs with postings and not
    // rows touched.
    EXPECT_EQ(journals::PostCommDevLedgers(database(), QStringLiteral("100"), 2009, 3), 0);
    EXPECT_EQ(ledgerRow(QStringLiteral("110"), QStringLiteral("01")),
              QStringLiteral("0.00|0.00|1000.00|0.00"));
    EXPECT_EQ(ledgerRow(QStringLiteral("746"), QStringLiteral("01")),
              QStringLiteral("0.00|0.00|0.00|4000.00"));
}

TEST_F(CommDevPostingTest, AFailingLastUpdateLeavesEveryRowAsItWas) {
    addPostingBook();
    const QStringList before = allRows();
    exec(QStringLiteral("CREATE EXCEPTION CD_REFUSED 'ends refused'"));
    // The trigger lets through an update that changes only the totals and raises once ENDDEBIT
    // changes. Posting must take 110/01 from 1,000.00 to 2,500.00, so the refusal is certain to
    // happen, and any totals written before it must be rolled back too.
    exec(QStringLiteral("CREATE TRIGGER CD_REFUSE FOR SLSUMMARY ACTIVE BEFORE UPDATE AS BEGIN"
                        " IF (NEW.ENDDEBIT IS DISTINCT FROM OLD.ENDDEBIT) THEN EXCEPTION CD_REFUSED; END"));
    EXPECT_THROW(journals::PostCommDevLedgers(database(), QStringLiteral("100"), 2009, 3), db::DbError);
    EXPECT_EQ(allRows(), before);
}

TEST(CommDevCreditRule, AccountsBetween300And800AreCreditNormal) {
    // Both bounds are exclusive: 300 and 800 are still debit accounts, while 301 and 799 are the
    // outermost credit ones.
    const std::pair<const char*, bool> cases[] = {{"110", false}, {"300", false}, {"301", true},
                                                  {"746", true},  {"799", true},  {"800", false},
                                                  {"878", false}};
    for (const auto& [code, credit] : cases)
        EXPECT_EQ(journals::IsCommDevCreditAccount(QString::fromLatin1(code)), credit) << code;
}

// Runs the button three times: refused at the question, refused at the password, then accepted.
// The first two must leave the ledger as it was.
TEST_F(CommDevPostingTest, TheWindowAsksAndTakesTheLockPasswordBeforePosting) {
    addPostingBook();
    const QStringList before = allRows();
    CommDevReports1Click();
    TfrmCommDevReports& w = *frmCommDevReports;
    // Both lists are indexed from zero, so entry 2 of the months is March.
    w.ListBox11->setCurrentRow(8); // 2009
    w.ListBox12->selectIndex(2);   // March

    // Answers are set before each click because click() runs the handler before it returns.
    prompts.answerConfirm(false); // not now
    w.Button23->click();
    EXPECT_EQ(allRows(), before);

    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Rejected); // no password
    w.Button23->click();
    EXPECT_EQ(allRows(), before);

    // Drops the prompts of the two refused attempts; otherwise shown()[0] below would be the first
    // attempt's question.
    prompts.clearShown();
    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Accepted);
    w.Button23->click();
    EXPECT_EQ(
        prompts.shown()[0].text,
        QStringLiteral("Post the development fund's \"62\" ledger rows of GENERAL FUND for March 2009?"));
    EXPECT_EQ(prompts.texts(ui::PromptKind::Information), QStringList{"Balance Forwarded."});
    EXPECT_EQ(ledgerRow(QStringLiteral("110"), QStringLiteral("01")),
              QStringLiteral("1500.00|0.00|2500.00|0.00"));
}

class CommDevTrialBalanceTest : public CommDevTest {
protected:
    // `count` accounts with a "62" subsidiary (the fixture's six first) and a row each for March.
    void addAccounts(int count) {
        // Numbering starts at 6 because the fixture's SetUp has already added six accounts. A
        // count of 36 adds the thirty codes 206 to 235; a count below 6 adds none.
        for (int i = 6; i < count; ++i) {
            const QString code = QString::number(200 + i);
            addAccount(code, QStringLiteral("Account ") + code);
            addSubsidiary(code, QStringLiteral("62"), QStringLiteral("Account ") + code,
                          QStringLiteral("01"));
        }
        // The rows are selected from the chart, so the fixture's six accounts get theirs as well.
        // Each ends at 10 debit, which makes the expected total ten times the count.
        exec(QStringLiteral(
            "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, ENDDEBIT,"
            " ENDCREDIT) SELECT '100', '2009-03-01', ACCTCODE, '62', '01', 10, 0 FROM CHARTSUB100"
            " WHERE SUBACCTCODE = '62'"));
    }
    // Balance and headings are read in one transaction that is committed before the export, which
    // then works from tb and request. The path of the written workbook lands in output.
    bool exportTrialBalance() {
        db::Work w(database());
        journals::BuildCommDevTrialBalance(w.tr(), QStringLiteral("100"), 2009, 3, tb);
        journals::CommDevTrialBalanceExport request;
        request.Year = 2009;
        request.Month = 3;
        request.FundCode = QStringLiteral("100");
        request.FundLabel = QStringLiteral("GENERAL FUND");
        request.Headings = journals::LoadReportHeadings(w.tr());
        w.commit();
        return journals::ExportCommDevTrialBalance(tb, request, nullptr, &output);
    }
    journals::CommDevTrialBalance tb;
};

TEST_F(CommDevTrialBalanceTest, SheetsFollowTheAccounts) {
    // The first sheet holds 35 accounts, in rows 10 to 44. Each later one holds 34, as its row 10
    // carries the total forward: 35 + 34 = 69 still fits two sheets and 70 needs a third.
    const std::pair<int, int> cases[] = {{35, 1}, {36, 2}, {69, 2}, {70, 3}};
    for (const auto& [accounts, sheets] : cases)
        EXPECT_EQ(journals::CommDevTrialBalanceSheets(accounts), sheets) << accounts;
    // An empty balance still gets one sheet.
    EXPECT_EQ(journals::CommDevTrialBalanceSheets(0), 1);
}

TEST_F(CommDevTrialBalanceTest, TheWorkbookCarriesEachSheetsTotalForward) {
    // The blanks around the heading check that it is trimmed before it reaches B1.
    setConfig(QStringLiteral("HEADING1"), QStringLiteral(" Republic of Testing "));
    setConfig(QStringLiteral("HEADING4"), QStringLiteral("Office of the Accountant"));
    // One account more than the first sheet holds, the smallest count that forces a carry-forward.
    addAccounts(36);
    ASSERT_TRUE(exportTrialBalance()) << shown();
    EXPECT_EQ(output, program + QStringLiteral("/reports/2009 March Trial Balance CommDev.xlsx"));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(wb.sheetNames(), (QStringList{"Sheet1", "Sheet2"}));
    EXPECT_EQ(text(wb, "Sheet1", "B1"), QStringLiteral("Republic of Testing"));
    EXPECT_EQ(text(wb, "Sheet1", "B4"), QStringLiteral("Office of the Accountant"));
    EXPECT_EQ(text(wb, "Sheet1", "B5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(text(wb, "Sheet1", "B7"), QStringLiteral("MONTH: MARCH, 2009"));
    // The "20%" shows that the subsidiary's name is written and not the account's, which is plain
    // "Cash in Treasury".
    EXPECT_EQ(text(wb, "Sheet1", "B10"), QStringLiteral("Cash in Treasury 20%"));
    EXPECT_EQ(text(wb, "Sheet1", "C10"), QStringLiteral("101"));
    EXPECT_EQ(wb.sheet("Sheet1").value(CellRef::parse(u"D10")).currency(), Currency::fromPesos(10));
    EXPECT_TRUE(wb.sheet("Sheet1").value(CellRef::parse(u"E10")).isEmpty()); // zero is not written
    // Row 44 takes the 35th account, the last before the total in row 45.
    EXPECT_FALSE(text(wb, "Sheet1", "C44").isEmpty());
    EXPECT_EQ(text(wb, "Sheet2", "B10"), QStringLiteral("Total Forwarded"));
    EXPECT_EQ(formula(wb, "Sheet2", "D10"), QStringLiteral("=Sheet1!D45"));
    EXPECT_EQ(formula(wb, "Sheet2", "E10"), QStringLiteral("=Sheet1!E45"));
    // The 36th account follows the forwarded line, and nothing comes after it.
    EXPECT_FALSE(text(wb, "Sheet2", "C11").isEmpty());
    EXPECT_TRUE(text(wb, "Sheet2", "C12").isEmpty());
    EXPECT_EQ(desktop.opened(), QStringList{output});

    // The last check needs an outside program to calculate the formulas. Where it is absent the
    // test is reported as skipped, after the assertions above have run.
    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
    const auto csv = libreOfficeCsv(output);
    // 350 forwarded from Sheet1 plus 10 for the last account.
    EXPECT_EQ(csvCell(csv.value("Sheet2"), QStringLiteral("D45")), QStringLiteral("360"));
}

TEST_F(CommDevTrialBalanceTest, AFundWithoutTheSubsidiaryGivesAnEmptyBalance) {
    // With no "62" subsidiaries in the chart the balance has no rows, yet the export must still
    // succeed with a single blank sheet.
    exec(QStringLiteral("DELETE FROM CHARTSUB100"));
    ASSERT_TRUE(exportTrialBalance()) << shown();
    EXPECT_EQ(tb.Rows.recordCount(), 0);
    EXPECT_EQ(tb.TotalDebitText().trimmed(), QStringLiteral("0.00"));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(wb.sheetNames(), QStringList{"Sheet1"});
    EXPECT_TRUE(text(wb, "Sheet1", "B10").isEmpty());
}

TEST_F(CommDevTrialBalanceTest, AMissingTemplateWritesNothing) {
    QFile::remove(program + QStringLiteral("/templates 100/Trial Balance CommDev.xlsx"));
    EXPECT_FALSE(exportTrialBalance());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{"Template templates 100/Trial Balance CommDev.xlsx not found"});
    // Passes when the reports folder was never created and also when it exists but is empty.
    EXPECT_FALSE(QDir(program + QStringLiteral("/reports")).exists() &&
                 !QDir(program + QStringLiteral("/reports")).isEmpty());
}

} // namespace

} // namespace vantor::test
