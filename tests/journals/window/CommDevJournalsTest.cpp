// The development fund's check and cash disbursement journals: which vouchers they take, how a voucher's
// amounts spread over the template's columns, the recapitulation over every fund, and the workbook.
#include "tests/journals/window/CommDevFixture.h"

namespace vantor::test {

namespace {

using journals::CommDevJournal;
using xlsx::CellRef;

const QString S1 = QStringLiteral("Sheet1");

QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).text(CellRef::parse(QString::fromLatin1(cell)));
}
QString formula(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell))).formula;
}
// An optional without a value never equals a Currency, so a cell that yields no amount fails the
// comparison instead of passing for zero.
std::optional<Currency> amount(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
    return wb.sheet(sheet).value(CellRef::parse(QString::fromLatin1(cell))).currency();
}

class CommDevCheckTest : public CommDevTest {
protected:
    // Four cases of a check voucher. K1 has a 62 posting and a column for both sides; K2 has an 05
    // posting; K3 credits 110-62 twice and debits 431, which has no column; K200 belongs to
    // another fund. With the prefix set, the journal lists K1 and K3, and the recapitulation adds
    // K200.
    void addCheckBook() {
        addVoucher20(QStringLiteral("K1"), 4, QStringLiteral("CKD"),
                     {{"878", "500", "0"}, {"110", "0", "500", "62"}});
        addCheckData(QStringLiteral("K1"), QStringLiteral("2001"), QStringLiteral("BRGY. SAN JOSE"));
        addVoucher20(QStringLiteral("K2"), 5, QStringLiteral("CKD"),
                     {{"878", "100", "0"}, {"110", "0", "100", "05"}});
        addVoucher20(QStringLiteral("K3"), 6, QStringLiteral("CKD"),
                     {{"110", "0", "300", "62"}, {"110", "0", "200", "62"}, {"431", "500", "0"}});
        addVoucher20(QStringLiteral("K200"), 7, QStringLiteral("CKD"),
                     {{"878", "50", "0"}, {"110", "0", "50", "62"}}, QStringLiteral("00"),
                     QStringLiteral("200"));
    }
    // `count` one-row checks of the fund.
    void addSimpleChecks(int count) {
        // The day is 1 + i % 28, so any count stays within March, and from the 29th voucher on the
        // days repeat. The number is padded to three digits, C001, C002, so that text order
        // matches number order.
        for (int i = 0; i < count; ++i)
            addVoucher20(QStringLiteral("C%1").arg(i + 1, 3, 10, QLatin1Char('0')), 1 + i % 28,
                         QStringLiteral("CKD"), {{"878", "10", "0"}, {"110", "0", "10", "62"}});
    }
};

// A row has one cell for a column, so K3's second 110-62 credit, of 200, opens a further row
// without number or date. Its debit of 431 has no column and goes to DEBIT with the key beside it
// in code.
TEST_F(CommDevCheckTest, PlacesPostingsByTheirKeysAndLeavesOutVouchersWithoutTheFund) {
    addCheckBook();
    ASSERT_TRUE(exportJournal(CommDevJournal::Check)) << shown();
    EXPECT_EQ(gridRows(), (QStringList{"K1 D878=500.00 C110-62=500.00",
                                       "K3 DEBIT=500.00 C110-62=300.00 code=431", " C110-62=200.00"}));
    EXPECT_EQ(grid.record(0).asString(QStringLiteral("CheckNum")), QStringLiteral("2001"));
    EXPECT_EQ(grid.record(0).asString(QStringLiteral("Payee")), QStringLiteral("BRGY. SAN JOSE"));
    EXPECT_EQ(grid.record(0).asDate(QStringLiteral("Date")), QDate(2009, 3, 4));
    EXPECT_TRUE(grid.record(2).isNull(QStringLiteral("Date")));
    // The recapitulation takes every fund's postings under the prefix.
    EXPECT_EQ(recapText(recap.Accounts), QStringLiteral("110 0.00 1,050.00"));
    // The sum is 500 from K1, 300 and 200 from K3 and 50 from K200, which isn't in the grid. K2's
    // 05 posting is left out, and 878 and 431 don't appear because their lines have no posting
    // under the prefix.
    EXPECT_EQ(recapText(recap.Subsidiaries), QStringLiteral("110-62 0.00 1,050.00"));

    EXPECT_EQ(output, program + QStringLiteral("/reports/2009 March journal-ckd20.xlsx"));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, "Recap"}));
    EXPECT_EQ(text(wb, S1, "A3"), QStringLiteral("PROVINCE OF TESTING"));
    EXPECT_EQ(text(wb, S1, "A4"), QStringLiteral("FOR THE MONTH OF MARCH, 2009"));
    EXPECT_EQ(text(wb, S1, "Q5"), QStringLiteral("Sheet No. 1"));
    EXPECT_EQ(text(wb, S1, "B9"), QStringLiteral("03/04/2009"));
    EXPECT_EQ(text(wb, S1, "C9"), QStringLiteral("2001"));
    EXPECT_EQ(text(wb, S1, "D9"), QStringLiteral("K1"));
    EXPECT_EQ(text(wb, S1, "E9"), QStringLiteral("BRGY. SAN JOSE"));
    EXPECT_EQ(amount(wb, S1, "F9"), Currency::fromPesos(500));
    EXPECT_EQ(amount(wb, S1, "G9"), Currency::fromPesos(500));
    EXPECT_EQ(text(wb, S1, "H10"), QStringLiteral("431")); // the sundry key as it stands
    EXPECT_EQ(amount(wb, S1, "I10"), Currency::fromPesos(500));
    EXPECT_EQ(amount(wb, S1, "F11"), Currency::fromPesos(200));
    EXPECT_EQ(text(wb, S1, "B12"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, S1, "F12"), QStringLiteral("=SUM(F9:F11)"));
    // Row 9 of the template holds the column keys, and the first voucher is written over them. K1
    // has no amount for column K, so a key left behind would show here.
    EXPECT_TRUE(text(wb, S1, "K9").isEmpty()); // the marker is emptied
    EXPECT_EQ(text(wb, "Recap", "A1"), QStringLiteral("CkDJ Recapitulation"));
    EXPECT_EQ(text(wb, "Recap", "A4"), QStringLiteral("110"));
    EXPECT_EQ(amount(wb, "Recap", "C4"), Currency::fromPesos(1050));
    EXPECT_EQ(text(wb, "Recap", "A6"), QStringLiteral("TOTAL"));
    EXPECT_EQ(formula(wb, "Recap", "C6"), QStringLiteral("=SUM(C4:C5)"));
    EXPECT_EQ(text(wb, "Recap", "E4"), QStringLiteral("110-62"));
    EXPECT_EQ(amount(wb, "Recap", "G4"), Currency::fromPesos(1050));

    // These checks come last because GTEST_SKIP leaves the test at once; whatever stands above has
    // run even where the readers are absent.
    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
    const QJsonObject py = openpyxlRead(output);
    EXPECT_EQ(cellValue(py, S1, QStringLiteral("Q5")), QStringLiteral("Sheet No. 1"));
    EXPECT_EQ(cellValue(py, S1, QStringLiteral("F12")), QStringLiteral("=SUM(F9:F11)"));
    // openpyxl gives back the formula as stored, while LibreOffice calculates it: 500 + 300 + 200
    // = 1000.
    const auto csv = libreOfficeCsv(output);
    EXPECT_EQ(csvCell(csv.value(S1), QStringLiteral("F12")), QStringLiteral("1000"));
}

// Sheet1 has 31 rows, 9 to 39, and its total row is 40. With 30 checks the grand total still fits
// on row 39, though a second sheet is made; with 31 the sheet is full and the grand total moves to
// Sheet2, row 10, below the total carried forward. With LimitPages set, 70 checks give three
// sheets, and the third has the grand total directly under the carried one.
TEST_F(CommDevCheckTest, SheetsFollowTheRows) {
    struct Case {
        int vouchers;
        bool limitPages;
        QStringList sheets;
        const char* grandTotalSheet;
        const char* grandTotalCell;
    };
    const Case cases[] = {{31, false, {"Sheet1", "Sheet2", "Recap"}, "Sheet2", "B10"},
                          {30, false, {"Sheet1", "Sheet2", "Recap"}, "Sheet1", "B39"},
                          {70, true, {"Sheet1", "Sheet2", "Sheet3", "Recap"}, "Sheet3", "B10"}};
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vouchers);
        // Clears the case before, since addSimpleChecks reuses the numbers from C001. The postings
        // go first, then the lines, then the vouchers, so no row is left pointing at one already
        // deleted.
        exec(QStringLiteral("DELETE FROM JEVSUBS"));
        exec(QStringLiteral("DELETE FROM JEVD"));
        exec(QStringLiteral("DELETE FROM JEVH"));
        addSimpleChecks(c.vouchers);
        added = c.vouchers;
        LimitPages = c.limitPages ? 1 : 0;
        ASSERT_TRUE(exportJournal(CommDevJournal::Check)) << shown();
        // LimitPages acts on the workbook alone: the grid keeps all 70 rows.
        EXPECT_EQ(grid.recordCount(), added);
        xlsx::Workbook wb = xlsx::Workbook::open(output);
        EXPECT_EQ(wb.sheetNames(), c.sheets);
        EXPECT_EQ(text(wb, QString::fromLatin1(c.grandTotalSheet), c.grandTotalCell),
                  QStringLiteral("GRAND TOTAL"));
        // Holds for 31 and 70, where Sheet1 is full. The sum ends at row 39, and Sheet2 picks it
        // up by reference rather than repeating the amount.
        if (c.vouchers >= 31) {
            EXPECT_EQ(text(wb, S1, "B40"), QStringLiteral("total brought forward"));
            EXPECT_EQ(formula(wb, S1, "F40"), QStringLiteral("=SUM(F9:F39)"));
            EXPECT_EQ(text(wb, "Sheet2", "B9"), QStringLiteral("total carried forward"));
            EXPECT_EQ(formula(wb, "Sheet2", "F9"), QStringLiteral("=Sheet1!F40"));
            EXPECT_EQ(text(wb, "Sheet2", "Q5"), QStringLiteral("Sheet No. 2"));
        }
        if (c.limitPages) {
            EXPECT_EQ(formula(wb, "Sheet3", "F9"), QStringLiteral("=Sheet2!F40"));
            EXPECT_EQ(formula(wb, "Sheet3", "F10"), QStringLiteral("=SUM(F9:F9)"));
        }
    }
}

// All 35 credits fall in the column C110-62, and a row takes one of them, so the voucher needs 35
// rows, more than a sheet's 31. The amounts run from 1 to 35, so finding 35 in the last row shows
// that the growth reached the last posting and kept the order.
TEST_F(CommDevCheckTest, AVoucherOfManyPostingsGrowsItsRows) {
    std::vector<Line> lines;
    QStringList amounts;
    for (int i = 1; i <= 35; ++i)
        amounts << QString::number(i);
    addVoucher(QStringLiteral("BIG"), QDate(2009, 3, 2), QStringLiteral("CKD"), QStringLiteral("100"),
               QStringLiteral("01"));
    for (int i = 0; i < amounts.size(); ++i) {
        addLine(QStringLiteral("BIG"), i + 1, QStringLiteral("110"), QStringLiteral("0"), amounts[i]);
        addSub(QStringLiteral("BIG"), i + 1, QStringLiteral("110"), QStringLiteral("62"), QStringLiteral("0"),
               amounts[i]);
    }
    ASSERT_TRUE(exportJournal(CommDevJournal::Check, true)) << shown();
    ASSERT_EQ(grid.recordCount(), 35);
    EXPECT_EQ(grid.record(34).asCurrency(QStringLiteral("C110-62")), Currency::fromPesos(35));
}

// With the prefix cleared, K2 comes in through its 05 posting, while K200 stays out: the empty
// prefix widens the choice of postings, not of funds.
TEST_F(CommDevCheckTest, AnEmptyPrefixTakesEveryVoucherWithAPosting) {
    addCheckBook();
    CommDevSubPrefix.clear();
    ASSERT_TRUE(exportJournal(CommDevJournal::Check, true)) << shown();
    // K2's posting 110-05 has no column: a sundry entry under its key.
    EXPECT_EQ(gridRows(),
              (QStringList{"K1 D878=500.00 C110-62=500.00", "K2 D878=100.00 CREDIT=100.00 code=110-05",
                           "K3 DEBIT=500.00 C110-62=300.00 code=431", " C110-62=200.00"}));
    EXPECT_EQ(grid.record(1).asCurrency(QStringLiteral("CREDIT")), Currency::fromPesos(100));
}

// Removing the subsidiaries of 110 leaves the template's column C110-62 without an account. The
// export then returns false, shows one error and leaves no file behind.
TEST_F(CommDevCheckTest, ACodeNamingNoAccountStopsTheExport) {
    addCheckBook();
    exec(QStringLiteral("DELETE FROM CHARTSUB100 WHERE ACCTCODE = '110'"));
    EXPECT_FALSE(exportJournal(CommDevJournal::Check));
    ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1) << shown();
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error)[0].startsWith(
        QStringLiteral("110-62 is not a valid Account Code.")));
    EXPECT_FALSE(QFile::exists(program + QStringLiteral("/reports/2009 March journal-ckd20.xlsx")));
}

// The lists are strings with a blank on both sides of an entry, so a code searched with its blanks
// can't match part of another: 78 isn't found in 878, nor 62 in 110-62. The entry 110-62 also puts
// its account 110 into ExcludeList. That is why 110 counts as an entry, yet InDebitColumnList
// refuses it.
TEST(CommDevColumnLists, EntriesAreFoundWholeOnly) {
    journals::JournalColumns cols;
    cols.DebitColumns = QStringList{"D878", "D110-62", "D110"};
    cols.CreditColumns = QStringList{"C101"};
    const journals::CommDevColumns c = journals::ReadCommDevColumns(cols);
    EXPECT_EQ(c.DebitColumnList, QStringLiteral(" 878  110-62  110 "));
    EXPECT_EQ(c.ExcludeList, QStringList{"110"});
    struct Case {
        const char* code;
        bool found;
        bool entry;
    };
    const Case cases[] = {{"878", true, true},  {"110-62", true, true}, {"78", false, false},
                          {"110", false, true}, {"62", false, false},   {"", false, false}};
    // An empty code is a case of its own: between two blanks it would match the double blank that
    // separates entries, and still both functions have to return false.
    for (const Case& k : cases) {
        EXPECT_EQ(journals::InDebitColumnList(c, QString::fromLatin1(k.code)), k.found) << k.code;
        EXPECT_EQ(journals::IsDebitColumnEntry(c, QString::fromLatin1(k.code)), k.entry) << k.code;
    }
    EXPECT_TRUE(journals::InCreditColumnList(c, QStringLiteral("101")));
    EXPECT_FALSE(journals::InCreditColumnList(c, QStringLiteral("878")));
}

class CommDevCashTest : public CommDevTest {
protected:
    // S1 has a 62 posting and is the fund's; S2 has no posting at all; S200 has one but lies in
    // another fund. So the grid gets S1 alone, while the recapitulation counts all three.
    void addCashBook() {
        addVoucher20(QStringLiteral("S1"), 8, QStringLiteral("CSD"),
                     {{"878", "250", "0", "62"}, {"101", "0", "250"}});
        addCashData(QStringLiteral("S1"), QStringLiteral("RD-9"), QStringLiteral("ANA REYES"));
        addVoucher20(QStringLiteral("S2"), 9, QStringLiteral("CSD"),
                     {{"431", "100", "0"}, {"101", "0", "100"}});
        addVoucher20(QStringLiteral("S200"), 10, QStringLiteral("CSD"),
                     {{"878", "40", "0", "62"}, {"101", "0", "40"}}, QStringLiteral("00"),
                     QStringLiteral("200"));
    }
    // The cash template with G9 renamed.
    void setCashColumn(const QString& code) {
        // Rewrites the template on disk, so it has to run before exportJournal reads the column
        // keys from it.
        const QString path = program + QStringLiteral("/templates 100/journal-csd20.xlsx");
        xlsx::Workbook wb = xlsx::Workbook::open(path);
        wb.sheet(S1).setText(CellRef::parse(u"G9"), code);
        wb.save(path);
    }
};

TEST_F(CommDevCashTest, PlacesLinesByTheirAccountsAndRecapsEveryFund) {
    addCashBook();
    ASSERT_TRUE(exportJournal(CommDevJournal::Cash)) << shown();
    EXPECT_EQ(gridRows(), QStringList{"S1 D878=250.00 C101=250.00"});
    EXPECT_EQ(grid.record(0).asString(QStringLiteral("Ref")), QStringLiteral("RD-9"));
    EXPECT_EQ(grid.record(0).asString(QStringLiteral("Officer")), QStringLiteral("ANA REYES"));
    // 101 has 250 from S1, 100 from S2 and 40 from S200, and 878 has 250 + 40. Unlike the check
    // journal's, this recapitulation takes lines without a posting under the prefix, as 431 shows.
    EXPECT_EQ(recapText(recap.Accounts), QStringLiteral("101 0.00 390.00; 431 100.00 0.00; 878 290.00 0.00"));
    EXPECT_EQ(recapText(recap.Subsidiaries), QStringLiteral("878-62 290.00 0.00"));

    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(wb.sheetNames(), (QStringList{S1, "Recap"}));
    EXPECT_EQ(text(wb, S1, "B5"), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(text(wb, S1, "C9"), QStringLiteral("RD-9"));
    EXPECT_EQ(text(wb, S1, "D9"), QStringLiteral("S1"));
    EXPECT_EQ(text(wb, S1, "E9"), QStringLiteral("ANA REYES"));
    EXPECT_EQ(text(wb, S1, "B10"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, S1, "G10"), QStringLiteral("=SUM(G9:G9)"));
    EXPECT_EQ(text(wb, "Recap", "A1"), QStringLiteral("CsDJ Recapitulation"));
    EXPECT_EQ(amount(wb, "Recap", "C4"), Currency::fromPesos(390));
}

// Cash disbursements are placed by the account of the line, not by its posting. S1's debit is 878
// with posting 62, but 878 isn't the entry 878-62, so the 250 goes to the sundry DEBIT with code
// 878.
TEST_F(CommDevCashTest, ALineGoesToItsColumnOnlyWhenItsCodeIsAnEntry) {
    addCashBook();
    setCashColumn(QStringLiteral("D878-62"));
    ASSERT_TRUE(exportJournal(CommDevJournal::Cash, true)) << shown();
    EXPECT_EQ(gridRows(), QStringList{"S1 DEBIT=250.00 C101=250.00 code=878"});
}

// The total keeps clear of row 9, which stays empty, so the sum F9:F9 leaves out the total's own
// cell.
TEST_F(CommDevCashTest, WithoutTheMonthsVouchersTheGrandTotalStandsInRow10) {
    ASSERT_TRUE(exportJournal(CommDevJournal::Cash)) << shown();
    EXPECT_EQ(grid.recordCount(), 0);
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(text(wb, S1, "B10"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, S1, "F10"), QStringLiteral("=SUM(F9:F9)"));
}

} // namespace

} // namespace vantor::test

namespace vantor::test {

namespace {

using journals::CommDevJournal;

class CommDevReceiptsTest : public CommDevTest {
protected:
    // V1 credits 431-62, which has a column of its own. V2 credits 639-62, which has none and ends
    // among the sundries. V3 has an 05 posting and stays out of both the grid and the
    // recapitulation.
    void addReceiptsBook() {
        addVoucher20(QStringLiteral("V1"), 2, QStringLiteral("COL"),
                     {{"101", "1000", "0"}, {"431", "0", "1000", "62"}});
        addReceiptData(QStringLiteral("V1"), QStringLiteral("BRGY. SAN JOSE"));
        addVoucher20(QStringLiteral("V2"), 3, QStringLiteral("COL"),
                     {{"101", "500", "0"}, {"639", "0", "500", "62"}});
        addVoucher20(QStringLiteral("V3"), 4, QStringLiteral("COL"),
                     {{"101", "70", "0"}, {"639", "0", "70", "05"}});
    }
    void addSimpleReceipts(int count) {
        // Days are given out as in addSimpleChecks, so R029 shares 1 March with R001; the order
        // checked in the sheet test rests on this.
        for (int i = 0; i < count; ++i)
            addVoucher20(QStringLiteral("R%1").arg(i + 1, 3, 10, QLatin1Char('0')), 1 + i % 28,
                         QStringLiteral("COL"), {{"101", "10", "0"}, {"431", "0", "10", "62"}});
    }
    QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        return wb.sheet(sheet).text(xlsx::CellRef::parse(QString::fromLatin1(cell)));
    }
    QString formula(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        return wb.sheet(sheet).value(xlsx::CellRef::parse(QString::fromLatin1(cell))).formula;
    }
};

TEST_F(CommDevReceiptsTest, SpreadsTheFundsCollectionsAndRecapsThemInTheSamePass) {
    addReceiptsBook();
    ASSERT_TRUE(exportJournal(CommDevJournal::Receipts)) << shown();
    EXPECT_EQ(gridRows(),
              (QStringList{"V1 D101=1,000.00 C431-62=1,000.00", "V2 D101=500.00 CREDIT=500.00 ccode=639"}));
    EXPECT_EQ(grid.record(0).asString(QStringLiteral("Payor")), QStringLiteral("BRGY. SAN JOSE"));
    // 101 is V1's 1,000 plus V2's 500. V3's 70 is missing, for this recapitulation is summed from
    // the listed vouchers, not from the wider choice the disbursement journals take.
    EXPECT_EQ(recapText(recap.Accounts),
              QStringLiteral("101 1,500.00 0.00; 431 0.00 1,000.00; 639 0.00 500.00"));
    EXPECT_EQ(recapText(recap.Subsidiaries), QStringLiteral("431-62 0.00 1,000.00; 639-62 0.00 500.00"));
    EXPECT_EQ(recap.Accounts[0].AcctName, QStringLiteral("Cash in Treasury"));
    EXPECT_EQ(recap.Accounts[0].Ctr, 2);
    EXPECT_EQ(recap.Subsidiaries[0].AcctName, QStringLiteral("Other Payables 20%"));

    EXPECT_EQ(output, program + QStringLiteral("/reports/2009 March journal-col20.xlsx"));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    const QString s1 = QStringLiteral("Sheet1");
    EXPECT_EQ(wb.sheetNames(), (QStringList{s1, "Recap"}));
    EXPECT_EQ(text(wb, s1, "A4"), QStringLiteral("FOR THE MONTH OF MARCH, 2009"));
    EXPECT_EQ(text(wb, s1, "D9"), QStringLiteral("V1"));
    EXPECT_TRUE(text(wb, s1, "E9").isEmpty());
    EXPECT_EQ(wb.sheet(s1).value(xlsx::CellRef::parse(u"G9")).currency(), Currency::fromPesos(1000));
    EXPECT_EQ(text(wb, s1, "J10"), QStringLiteral("639"));
    EXPECT_EQ(wb.sheet(s1).value(xlsx::CellRef::parse(u"K10")).currency(), Currency::fromPesos(500));
    EXPECT_EQ(text(wb, s1, "B11"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, s1, "F11"), QStringLiteral("=SUM(F9:F10)"));
    EXPECT_EQ(formula(wb, s1, "G11"), QStringLiteral("=SUM(G9:G10)"));
    EXPECT_TRUE(formula(wb, s1, "H11").isEmpty()); // a code column has no sum
    EXPECT_EQ(text(wb, "Recap", "A1"), QStringLiteral("CRJ Recapitulation"));
    EXPECT_EQ(text(wb, "Recap", "A4"), QStringLiteral("Cash in Treasury"));
    EXPECT_EQ(text(wb, "Recap", "B4"), QStringLiteral("101"));
    // Three accounts on rows 4 to 6 and a blank row 7 bring the total to 8. The subsidiaries
    // follow below, from row 11, not beside the accounts as in the check journal's workbook.
    EXPECT_EQ(text(wb, "Recap", "B8"), QStringLiteral("TOTAL"));
    EXPECT_EQ(formula(wb, "Recap", "C8"), QStringLiteral("=SUM(C4:C7)"));
    EXPECT_EQ(text(wb, "Recap", "B11"), QStringLiteral("431-62"));
    EXPECT_EQ(text(wb, "Recap", "A12"), QStringLiteral("Other Income 20%"));

    const QString missing = missingOutsideReaders();
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString() << " is not installed";
    const QJsonObject py = openpyxlRead(output);
    EXPECT_EQ(cellValue(py, s1, QStringLiteral("F11")), QStringLiteral("=SUM(F9:F10)"));
    const auto csv = libreOfficeCsv(output);
    EXPECT_EQ(csvCell(csv.value(s1), QStringLiteral("G11")), QStringLiteral("1000"));
}

TEST_F(CommDevReceiptsTest, SheetsFollowTheRows) {
    struct Case {
        int vouchers;
        bool limitPages;
        QStringList sheets;
        const char* grandTotalSheet;
        const char* grandTotalCell;
    };
    const Case cases[] = {{31, false, {"Sheet1", "Sheet2", "Recap"}, "Sheet2", "B10"},
                          {30, false, {"Sheet1", "Sheet2", "Recap"}, "Sheet1", "B39"},
                          {70, true, {"Sheet1", "Sheet2", "Sheet3", "Recap"}, "Sheet3", "B10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vouchers);
        exec(QStringLiteral("DELETE FROM JEVSUBS"));
        exec(QStringLiteral("DELETE FROM JEVD"));
        exec(QStringLiteral("DELETE FROM JEVH"));
        addSimpleReceipts(c.vouchers);
        LimitPages = c.limitPages ? 1 : 0;
        ASSERT_TRUE(exportJournal(CommDevJournal::Receipts)) << shown();
        xlsx::Workbook wb = xlsx::Workbook::open(output);
        EXPECT_EQ(wb.sheetNames(), c.sheets);
        EXPECT_EQ(text(wb, QString::fromLatin1(c.grandTotalSheet), c.grandTotalCell),
                  QStringLiteral("GRAND TOTAL"));
        if (c.vouchers == 31) {
            EXPECT_EQ(formula(wb, "Sheet2", "G9"), QStringLiteral("=Sheet1!G40"));
            // R001 to R028 take the days 1 to 28, and R029 to R031 the days 1 to 3 again. By date
            // those three come early, so R028 is last, in row 9 + 30 = 39.
            EXPECT_EQ(text(wb, "Sheet1", "D39"), QStringLiteral("R028")); // the 31st row, by date
        }
        if (c.limitPages) {
            EXPECT_TRUE(text(wb, "Sheet3", "D10").isEmpty());
        }
    }
}

// The voucher's row thus shows a credit of 100 against a debit of 300. The 200 on 431 is still
// counted: the recapitulation takes the line and has 431 with 200.00.
TEST_F(CommDevReceiptsTest, ALineOfAnAccountWithASubsidiaryColumnShowsOnlyThroughItsPostings) {
    // 431's line without a "62" posting: the template's column C431-62 keeps the account out of the sundries.
    addVoucher20(QStringLiteral("V4"), 5, QStringLiteral("COL"),
                 {{"101", "300", "0"}, {"431", "0", "200"}, {"639", "0", "100", "62"}});
    ASSERT_TRUE(exportJournal(CommDevJournal::Receipts, true)) << shown();
    EXPECT_EQ(gridRows(), QStringList{"V4 D101=300.00 CREDIT=100.00 ccode=639"});
    EXPECT_EQ(recapText(recap.Accounts), QStringLiteral("101 300.00 0.00; 431 0.00 200.00; 639 0.00 100.00"));
}

} // namespace

} // namespace vantor::test
