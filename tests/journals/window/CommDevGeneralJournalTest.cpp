// The development fund's general journal: the particulars wrapped to the same lines everywhere, the two
// styles of placing them, the recapitulation of the vouchers listed, the sheets and the window's page.
#include "tests/journals/window/CommDevFixture.h"

namespace vantor::test {

namespace {

// A line takes at most 41 characters: the first line of the March text has 34, and a blank plus
// "project" would make 42. Runs of blanks shrink to one, a newline ends the line, and a text of
// blanks gives no lines. A longer word starts on its own line and is cut there, so the 50 digits
// after x become 41 and 9.
TEST(CommDevParticulars, WrapAtBlanksAndCutLongWords) {
    struct Case {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"Adjustment of the development fund project accounts for the month of March",
         {"Adjustment of the development fund", "project accounts for the month of March"}},
        {"", {}},
        {"   ", {}},
        {"Short", {"Short"}},
        {"A\nB  C", {"A", "B C"}},
        {"x 12345678901234567890123456789012345678901234567890",
         {"x", "12345678901234567890123456789012345678901", "234567890"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(journals::WrapParticulars(QString::fromLatin1(c.text)), c.lines) << c.text;
    // The count may exceed the sheets that get rows: 42 rows fill two, as the test of forty-two
    // rows shows, yet 3 is expected here.
    EXPECT_EQ(journals::CommDevGeneralSheets(42), 3);
    EXPECT_EQ(journals::CommDevGeneralSheets(20), 1);
}

class CommDevGeneralTest : public CommDevTest {
protected:
    // The second argument is the day of March, and a line reads account, debit, credit and, if
    // given, the subsidiary code. The 62 posting under 110 makes G1 a voucher of the fund; G2 has
    // an 05 posting instead.
    void addG1() {
        addVoucher20(QStringLiteral("G1"), 10, QStringLiteral("OTH"),
                     {{"878", "700", "0"}, {"110", "0", "700", "62"}});
        exec(QStringLiteral("UPDATE JEVH SET PARTICULARS = ? WHERE JEVNUM = 'G1'"),
             {QStringLiteral("Adjustment of the development fund project accounts for the month of March")});
        // Not the development fund's: left out of the journal and its recapitulation.
        addVoucher20(QStringLiteral("G2"), 11, QStringLiteral("OTH"),
                     {{"431", "90", "0"}, {"101", "0", "90", "05"}});
    }
    // Defines the table and then fills it from the database, so a second call within a test leaves
    // just the rows of its own style. Both general and recap are results, and exportGeneral hands
    // them on as they stand, so this has to run first.
    void fill(const QString& style) {
        db::Work w(database());
        journals::DefineCommDevGeneral(general);
        journals::FillCommDevGeneral(w.tr(), march2009(), CommDevSubPrefix, style, general, recap);
        w.commit();
    }
    // JEVNum|Particulars|AcctCode|Debit|Credit, amounts only when not zero.
    QStringList generalRows() const {
        QStringList out;
        for (int i = 0; i < general.recordCount(); ++i) {
            const data::Record r = general.record(i);
            const auto amount = [&](const char* f) {
                const Currency c = r.asCurrency(QLatin1String(f));
                return c.isZero() ? QString() : c.format();
            };
            out << QStringList{r.asString(QStringLiteral("JEVNum")),
                               r.asString(QStringLiteral("Particulars")),
                               r.asString(QStringLiteral("AcctCode")), amount("Debit"), amount("Credit")}
                       .join(u'|');
        }
        return out;
    }
    bool exportGeneral() {
        journals::CommDevGeneralExport request;
        request.Selection = march2009();
        request.Heading3 = QStringLiteral("PROVINCIAL ACCOUNTING OFFICE");
        request.LimitPages = LimitPages != 0;
        return journals::ExportCommDevGeneral(general, recap, request, nullptr, &output);
    }
    QString text(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        return wb.sheet(sheet).text(xlsx::CellRef::parse(QString::fromLatin1(cell)));
    }
    // Gives the formula's text, not its result, so the tests can check which rows a total covers
    // without calculating the sheet.
    QString formula(xlsx::Workbook& wb, const QString& sheet, const char* cell) {
        return wb.sheet(sheet).value(xlsx::CellRef::parse(QString::fromLatin1(cell))).formula;
    }
    data::MemTable general;
};

// With LGU the wrapped particulars run down beside the account lines; here two lines meet two
// accounts. With an empty style that column carries the account names, and the particulars follow
// after the closing row. Both styles end in a row whose particulars are a single blank, hence "|
// |||" and not "||||".
TEST_F(CommDevGeneralTest, TheStylePutsTheParticularsBesideOrUnderTheLines) {
    addG1();
    fill(QStringLiteral("LGU"));
    EXPECT_EQ(generalRows(),
              (QStringList{"G1|Adjustment of the development fund|878|700.00|",
                           "|project accounts for the month of March|110||700.00", "||||", "| |||"}));
    EXPECT_FALSE(general.record(0).asString(QStringLiteral("Date")).isEmpty());
    // G2 is dated in the same month, yet its accounts 431 and 101 are missing here: the
    // recapitulation covers the vouchers listed and no others.
    EXPECT_EQ(recapText(recap.Accounts), QStringLiteral("110 0.00 700.00; 878 700.00 0.00"));
    EXPECT_EQ(recapText(recap.Subsidiaries), QStringLiteral("110-62 0.00 700.00"));

    fill(QString());
    EXPECT_EQ(generalRows(), (QStringList{"G1|Development Projects|878|700.00|", "|Cash in Bank|110||700.00",
                                          "||||", "|Adjustment of the development fund|||",
                                          "|project accounts for the month of March|||", "| |||"}));
}

TEST_F(CommDevGeneralTest, ALineWithANegativeDebitIsListedAmongTheOthers) {
    addVoucher20(QStringLiteral("G3"), 12, QStringLiteral("OTH"),
                 {{"878", "-50", "0"}, {"746", "50", "0", "62"}});
    fill(QStringLiteral("LGU"));
    // 878 is entered first but comes out after 746, with both amounts blank; its -50.00 shows in
    // the recapitulation instead.
    EXPECT_EQ(generalRows(), (QStringList{"G3| |746|50.00|", "| |878||", "||||", "| |||"}));
    EXPECT_EQ(recapText(recap.Accounts), QStringLiteral("746 50.00 0.00; 878 -50.00 0.00"));
}

TEST_F(CommDevGeneralTest, TheWorkbookPagesItsRowsAndRecaps) {
    addG1();
    fill(QStringLiteral("LGU"));
    ASSERT_TRUE(exportGeneral()) << shown();
    EXPECT_EQ(output, program + QStringLiteral("/reports/2009 March journal-gen20.xlsx"));
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    const QString s1 = QStringLiteral("Sheet1");
    EXPECT_EQ(wb.sheetNames(), (QStringList{s1, "Recap"}));
    EXPECT_EQ(text(wb, s1, "A3"), QStringLiteral("PROVINCIAL ACCOUNTING OFFICE"));
    EXPECT_EQ(text(wb, s1, "A4"), QStringLiteral("MONTH: MARCH, 2009"));
    EXPECT_EQ(text(wb, s1, "G5"), QStringLiteral("Sheet No. 1"));
    EXPECT_EQ(text(wb, s1, "B9"), QStringLiteral("G1"));
    EXPECT_EQ(text(wb, s1, "C9"), QStringLiteral("Adjustment of the development fund"));
    EXPECT_EQ(text(wb, s1, "D10"), QStringLiteral("110"));
    EXPECT_EQ(wb.sheet(s1).value(xlsx::CellRef::parse(u"G10")).currency(), Currency::fromPesos(700));
    // G1 takes four rows, 9 to 12: two accounts, the closing row and the blank one. The total
    // follows on 13 and its sum spans all four.
    EXPECT_EQ(text(wb, s1, "A13"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, s1, "F13"), QStringLiteral("=SUM(F9:F12)"));
    EXPECT_EQ(text(wb, "Recap", "A1"), QStringLiteral("GJ Recapitulation"));
    EXPECT_EQ(text(wb, "Recap", "A4"), QStringLiteral("110"));
    EXPECT_EQ(text(wb, "Recap", "A5"), QStringLiteral("878"));
    EXPECT_EQ(text(wb, "Recap", "E4"), QStringLiteral("110-62"));
}

// Sheet1 holds 40 rows, from 9 to 48, with its total on row 49. Sheet2 opens with the carried
// total on row 9, takes the remaining two rows on 10 and 11, and closes on 12.
TEST_F(CommDevGeneralTest, FortyTwoRowsMakeTwoCopiesAndFillTwoSheets) {
    for (int i = 0; i < 14; ++i) // three rows each: the line, the closing row, the blank row
        addVoucher20(QStringLiteral("G%1").arg(i + 10), 1 + i, QStringLiteral("OTH"),
                     {{"878", "10", "0", "62"}});
    fill(QStringLiteral("LGU"));
    ASSERT_EQ(general.recordCount(), 42);
    ASSERT_TRUE(exportGeneral()) << shown();
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(wb.sheetNames(), (QStringList{"Sheet1", "Sheet2", "Sheet3", "Recap"}));
    EXPECT_EQ(text(wb, "Sheet1", "A49"), QStringLiteral("total brought forward"));
    EXPECT_EQ(formula(wb, "Sheet1", "F49"), QStringLiteral("=SUM(F9:F48)"));
    EXPECT_EQ(text(wb, "Sheet2", "G5"), QStringLiteral("Sheet No. 2"));
    EXPECT_EQ(text(wb, "Sheet2", "A9"), QStringLiteral("total carried forward"));
    EXPECT_EQ(formula(wb, "Sheet2", "F9"), QStringLiteral("=Sheet1!F49"));
    EXPECT_EQ(text(wb, "Sheet2", "A12"), QStringLiteral("GRAND TOTAL"));
    // The third sheet is a copy that got no rows: G5 has the number 1 and A9 is empty.
    EXPECT_EQ(text(wb, "Sheet3", "G5"), QStringLiteral("Sheet No. 1"));
    EXPECT_TRUE(text(wb, "Sheet3", "A9").isEmpty());
}

// With no rows the total goes to row 10 instead of 9, so its sum can span the empty row 9 without
// including its own cell. The recapitulation does the same with rows 4 and 5.
TEST_F(CommDevGeneralTest, AnEmptyMonthGivesItsGrandTotalOnRow10) {
    fill(QString());
    ASSERT_TRUE(exportGeneral()) << shown();
    xlsx::Workbook wb = xlsx::Workbook::open(output);
    EXPECT_EQ(text(wb, "Sheet1", "A10"), QStringLiteral("GRAND TOTAL"));
    EXPECT_EQ(formula(wb, "Sheet1", "G10"), QStringLiteral("=SUM(G9:G9)"));
    EXPECT_EQ(formula(wb, "Recap", "B5"), QStringLiteral("=SUM(B4:B4)"));
}

TEST_F(CommDevGeneralTest, TheWindowsPageChecksTheCodesLeftAndTimesTheSelection) {
    addG1();
    CommDevReports1Click();
    TfrmCommDevReports& w = *frmCommDevReports;
    w.ListBox11->setCurrentRow(8);
    w.ListBox12->selectIndex(2);
    w.BitBtn14->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGEN);
    w.CheckBox4->setChecked(true);
    w.Button8->click();
    // Six rows mean the particulars went under the lines: two accounts, the closing row, two lines
    // of particulars and the blank row. Beside the lines, G1 would give four.
    EXPECT_EQ(w.General.recordCount(), 6) << shown();
    EXPECT_FALSE(QDir(program + QStringLiteral("/reports")).exists());

    // A cash receipts template read before leaves its codes; one that names no account stops the journal.
    w.BitBtn10->click();
    w.CheckBox3->setChecked(true);
    w.Button6->click();
    ASSERT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{}) << shown();
    // G1 has no line on 101, so the error below can't come from the voucher, only from the codes
    // kept from the receipts template.
    exec(QStringLiteral("DELETE FROM CHART WHERE ACCTCODE = '101'"));
    w.Button8->click();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"101 is not a valid Account Code."});

    // The title becomes the measured time; its value differs from run to run, so the test asks
    // merely that it parses as a number. General is empty afterwards.
    w.Button12->click();
    bool number = false;
    w.windowTitle().toDouble(&number);
    EXPECT_TRUE(number) << w.windowTitle().toStdString();
    EXPECT_EQ(w.General.recordCount(), 0);
    w.Button11->click();
    EXPECT_EQ(desktop.opened().last(), program + QStringLiteral("/templates 100/journal-gen20.xlsx"));
}

} // namespace

} // namespace vantor::test
