// The ledger window's prints as its user reaches them: "Print" on each page with a print, "Print All" over a
// range of accounts, "Print Schedule", the subsidiary summary page, the prepared-by names, the
// subsidiary-ledger page's stored paper and layout, and the level-2 window opened for a subsidiary.
#include "ledgers/window/LedgerWindowPrints.h"
#include "core/SharedState.h"
#include "ledgers/window/SL.h"
#include "ledgers/window/Subs2.h"
#include "platform/ini/ProgramFolder.h"
#include "platform/ui/PrintJobs.h"
#include "tests/ledgers/window/Level2Fixture.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using ledgers::TfrmSL;

namespace {

// Runs each test on a real ledger window over the fixture's database. SetUp stores the choices and
// shared fund values before building the window; showCashLedger then fills its tables directly
// where a test needs a loaded ledger. The tests either read the page model of the page on screen
// through pages(), or click a button after queuing the answers its dialogs will ask for.
class LedgerWindowPrintsTest : public test::Level2Fixture {
protected:
    void SetUp() override {
        Level2Fixture::SetUp();
        // A third account, sorting before 10102010, so the "Print All" tests have one that can lie
        // at the start of a range or just outside it.
        exec(QStringLiteral(
            "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10101010', 'Cash in Vault', 'D', 8)"));
        ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
        // The stored choices are list positions counted from zero: 2020 + 6 gives 2026, and
        // position 2 is the third month.
        ini().writeInteger("Save", "SLYear", 6); // 2026
        ini().writeInteger("Save", "SLMM", 2);   // March
        ini().writeString("Save", "ENTERPRISE", "PROPER");
        CurrentFundCode = QStringLiteral("100");
        CurrentFundName = QStringLiteral("GENERAL FUND");
        SubsidiaryTable = QStringLiteral("CHARTSUB100");
        HeadingLine1 = QStringLiteral("PROVINCE OF VESTRA");
        w = std::make_unique<TfrmSL>(database());
        w->show();
    }
    void TearDown() override {
        // Both windows go before the base fixture tears down the database they work on. The
        // level-2 window hangs on a global, so one left open would carry over into the next test.
        w.reset();
        if (ledgers::frmSubs2) delete ledgers::frmSubs2;
        Level2Fixture::TearDown();
    }

    // The window as a load of cash in bank (Proper, up to March) leaves it: G, Subs and the labels.
    void showCashLedger() {
        // A failed ASSERT returns from this helper only, so the calling test still runs on with
        // whatever the window holds then.
        ASSERT_TRUE(w->Accts.locate(QStringLiteral("AcctCode"), QStringLiteral("10102010")));
        // The choices are taken first because the load below is given state().
        w->takeChoices();
        db::Work work(database(), db::Transaction::Mode::ReadOnly);
        gl = LoadGeneralLedger(database(), work.tr(), w->state(), QStringLiteral("10102010"));
        work.commit();
        // The rows are already in gl, so the transaction can end before the tables are filled.
        // Emptying first lets a second call replace the rows instead of doubling them.
        w->G.emptyTable();
        // A row without a valid date gets an empty QVariant, so its date cell holds no value. The
        // values must follow the column order of G, as appendRecord takes them by position.
        for (const LedgerRow& r : gl.Rows)
            w->G.appendRecord({r.Date.isValid() ? QVariant(r.Date) : QVariant(), r.Particulars, r.Ref,
                               QVariant::fromValue(r.Debit), QVariant::fromValue(r.Credit), r.JEVNum,
                               QVariant::fromValue(r.Balance)});
        w->Subs.emptyTable();
        for (const SubsidiaryRow& s : gl.Subs)
            w->Subs.appendRecord({s.SubAcctCode, s.AcctName, s.Control, QVariant::fromValue(s.BeginDebit),
                                  QVariant::fromValue(s.BeginCredit), QVariant::fromValue(s.Debit),
                                  QVariant::fromValue(s.Credit), QVariant::fromValue(s.EndDebit),
                                  QVariant::fromValue(s.EndCredit), s.Sub, s.EconUnit, s.TransCount});
        w->Subs.first();
        // These texts are fixed and not computed from gl, so a change to the fixture's amounts has
        // to be made here too.
        w->Label1->setText(QStringLiteral("10102010 Cash in Bank"));
        w->Label44->setText(QStringLiteral("1,365.00"));
        w->Label45->setText(QStringLiteral("1,365.00"));
        w->Label46->setText(QStringLiteral("0.00"));
        w->showPage(w->tsRecord);
        w->PageControl2->setCurrentWidget(w->TabSheet1);
    }

    // A page without a print becomes a failed expectation and an empty model, so an empty optional
    // is never dereferenced. A test that expects no print has to call PagesOfShownLedger itself.
    report::PageModel pages() {
        std::optional<report::PageModel> p = ledgers::PagesOfShownLedger(*w);
        EXPECT_TRUE(p.has_value());
        return p ? *p : report::PageModel();
    }

    std::unique_ptr<TfrmSL> w;
    GeneralLedger gl;
};

// Each pages() call builds the print anew from the controls as they stand, so a setting made for
// one check lasts until it is changed: the long paper is still chosen when "Use Form" is ticked.
TEST_F(LedgerWindowPrintsTest, PrintShowsThePrintOfThePageOnScreen) {
    showCashLedger();
    // The general ledger, from line 5 on the card.
    w->edtStartLine->setText(QStringLiteral("5"));
    w->rbGLA4->setChecked(true);
    report::PageModel m = pages();
    EXPECT_TRUE(m.inBand(0, report::BandKind::PageHeader).isEmpty());
    EXPECT_EQ(m.named(QStringLiteral("Particulars")).first().row, 4);
    EXPECT_NEAR(m.setup.paperSize().height(), report::fromMm(297), 1);
    w->edtStartLine->clear();
    w->rbGLLong->setChecked(true);
    m = pages();
    EXPECT_TRUE(m.texts(0).contains(QStringLiteral("ACCOUNT CODE: 10102010")));
    EXPECT_NEAR(m.setup.paperSize().height(), report::fromInch(14), 1);
    // "Use Form": the card, values only.
    auto* useForm = w->TabSheet1->findChild<QCheckBox*>(QStringLiteral("cbUseForm"));
    ASSERT_TRUE(useForm);
    EXPECT_EQ(useForm->text(), QStringLiteral("Use Form"));
    useForm->setChecked(true);
    EXPECT_FALSE(pages().texts(0).contains(QStringLiteral("GENERAL LEDGER")));

    // Clicking "Print" previews.
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
        return QDialog::Rejected;
    });
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);

    // The subsidiary list with the tab's totals and the names under it.
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    w->edtPreparedBy->setText(QStringLiteral("ANA REYES"));
    m = pages();
    EXPECT_TRUE(m.texts(0).contains(QStringLiteral("SUBSIDIARY SCHEDULE")));
    EXPECT_TRUE(m.texts(0).contains(QStringLiteral("ANA REYES")));
    EXPECT_TRUE(m.texts(0).contains(QStringLiteral("MARIA CRUZ")));
    // The Proper choice leaves out subsidiaries of other economic units, such as B03 of unit 03.
    EXPECT_EQ(m.named(QStringLiteral("SubAcctCode")).size(), 1); // B01 (Proper)

    // Nothing to print on the Accounts page.
    w->showPage(w->tsGrid);
    EXPECT_FALSE(ledgers::PagesOfShownLedger(*w).has_value());
}

TEST_F(LedgerWindowPrintsTest, PrintAllSendsOneJobPerAccountOfTheRange) {
    ui::PdfPrintJobs jobs(dir.file(QStringLiteral("jobs")));
    prompts.answerInput(QStringLiteral("10101010"));
    prompts.answerInput(QStringLiteral("20101010"));
    QTest::mouseClick(w->Button18, Qt::LeftButton);
    // One job each for 10101010, 10102010 and 20101010, in that order, so job 1 is cash in bank
    // and job 2 the payable. Both ends of the range are included.
    ASSERT_EQ(jobs.jobs().size(), 3);
    EXPECT_TRUE(test::pdfText(jobs.jobs().at(1).path).contains(QStringLiteral("1,390.00")));
    EXPECT_TRUE(test::pdfText(jobs.jobs().at(2).path).contains(QStringLiteral("Accounts Payable")));

    // Cancel on either box prints nothing.
    prompts.answerInput(std::nullopt);
    QTest::mouseClick(w->Button18, Qt::LeftButton);
    prompts.answerInput(QStringLiteral("10101010"));
    prompts.answerInput(std::nullopt);
    QTest::mouseClick(w->Button18, Qt::LeftButton);
    EXPECT_EQ(jobs.jobs().size(), 3);
}

TEST_F(LedgerWindowPrintsTest, PrintAllWithoutAPrinterRunsToTheLastAccountIntoPDFsAndSaysWhere) {
    ini::setProgramFolder(dir.path());
    ui::NoPrinter none;
    QStringList codes;
    // The expected files are worked out from the window's own list, so the test does not depend on
    // how many accounts the fixture has. Trimming keeps padding out of the comparison and the file
    // names.
    for (int i = 0; i < w->Accts.recordCount(); ++i)
        codes << w->Accts.record(i).asString(QStringLiteral("AcctCode")).trimmed();
    const qsizetype from = codes.indexOf(QStringLiteral("10102010"));
    // indexOf gives -1 for a missing code, and the loop below would then start at an index outside
    // the list.
    ASSERT_GE(from, 0);
    // A blank end code: from the start code to the last account of the list.
    prompts.answerInput(QStringLiteral("10102010"));
    prompts.answerInput(QString());
    QTest::mouseClick(w->Button18, Qt::LeftButton);
    const QString reports = dir.file(QStringLiteral("reports"));
    QStringList written;
    for (qsizetype i = from; i < codes.size(); ++i) {
        const QString pdf = reports + QStringLiteral("/GL ") + codes.at(i) + QStringLiteral(".pdf");
        EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        written << pdf;
    }
    EXPECT_FALSE(QFile::exists(reports + QStringLiteral("/GL 10101010.pdf"))); // before the start
    EXPECT_TRUE(test::pdfText(written.first()).contains(QStringLiteral("1,390.00")));
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());
    // The message names the file itself when there is one, and the count and folder when there are
    // several. As 20101010 follows 10102010 in the list, the second form applies here.
    const QString where =
        written.size() == 1 ? QStringLiteral("No printer is installed. The print was saved as \"%1\".")
                                  .arg(QDir::toNativeSeparators(written.first()))
                            : QStringLiteral("No printer is installed. The %1 prints were saved as PDF files "
                                             "in \"%2\".")
                                  .arg(written.size())
                                  .arg(QDir::toNativeSeparators(reports));
    EXPECT_EQ(prompts.texts(ui::PromptKind::Information), QStringList{where});

    // An end below the start prints nothing and says so.
    prompts.clearShown();
    prompts.answerInput(QStringLiteral("20101010"));
    prompts.answerInput(QStringLiteral("10101010"));
    QTest::mouseClick(w->Button18, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Information),
              QStringList{QStringLiteral("No account of the list lies from \"20101010\" to \"10101010\".")});
    // The program folder is a process-wide setting, so it is put back for the tests that follow.
    ini::setProgramFolder(QString());
}

TEST_F(LedgerWindowPrintsTest, ScheduleSummaryAndPreparedBy) {
    showCashLedger();
    // Stored after the window was built and before the tab is turned to, so the name can appear
    // only if turning to the tab reads it from CONFIG.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('SLPREPAREDBY', 'BEN CRUZ')"));
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    EXPECT_EQ(w->edtPreparedBy->text(), QStringLiteral("BEN CRUZ"));
    EXPECT_EQ(w->edtPreparedPosn->text(), QString());
    w->edtPreparedPosn->setText(QStringLiteral("Bookkeeper"));
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'SLPREPAREDPOSN'")),
              QStringList{"Bookkeeper"});

    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("ReportPreview"));
        return QDialog::Rejected;
    });
    QTest::mouseClick(w->Button17, Qt::LeftButton);

    // "Subsidiary Summary": its page with the summary of the account.
    QTest::mouseClick(w->Button8, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsSubsSummary);
    auto* caption = w->findChild<QLabel*>(QStringLiteral("Label25"));
    auto* balance = w->findChild<QLabel*>(QStringLiteral("Label27"));
    auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGrid9"));
    ASSERT_TRUE(caption && balance && grid);
    EXPECT_EQ(caption->text(), QStringLiteral("10102010 Cash in Bank"));
    // The amount is padded on the left to 12 characters and compared untrimmed. It differs from
    // the 1,365.00 put on the labels by hand, so the summary does not merely repeat them.
    EXPECT_EQ(balance->text(), QStringLiteral("    1,390.00"));
    EXPECT_EQ(grid->model()->rowCount(), 12);
    // Rows count from zero, so row 11 is the last of the 12 and the list closes with a month's
    // total.
    EXPECT_EQ(grid->model()->index(11, 2).data().toString(), QStringLiteral("Total this month"));
    const report::PageModel m = pages();
    EXPECT_EQ(m.named(QStringLiteral("TotalRule")).size(), 3);
}

TEST_F(LedgerWindowPrintsTest, ASummaryLineDrillsDownOncePerDoubleClick) {
    showCashLedger();
    QTest::mouseClick(w->Button8, Qt::LeftButton);
    auto* grid = w->findChild<QTableView*>(QStringLiteral("DBGrid9"));
    ASSERT_TRUE(grid);
    // Makes sure the line about to be double-clicked belongs to the voucher that is deleted next.
    ASSERT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("V01"));
    // Another workstation deletes the voucher meanwhile: the drill-down says so, once.
    exec(QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = 'V01'"));
    // visualRect answers in viewport coordinates, so the mouse events must go to the viewport and
    // not to the grid itself.
    const QRect cell = grid->visualRect(grid->model()->index(1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // Comparing with a list of one entry also fails when the message comes twice, as it would if
    // the double-click were handled by two connections.
    EXPECT_EQ(prompts.texts(), QStringList{"The JEV number you entered is not on file."});
}

TEST_F(LedgerWindowPrintsTest, SubsidiaryLedgerPageKeepsItsPaperAndLayout) {
    // Written while the window is already open, so showing the page has to read them afresh.
    ini().writeString("SETTINGS", "SLPAGELEN", "LONG");
    ini().writeString("SETTINGS", "SLXFORMAT", "TAVRO");
    w->showPage(w->tsSL);
    EXPECT_TRUE(w->rbLong->isChecked());
    EXPECT_TRUE(w->CheckBox2->isChecked());
    // The click lands near the left edge, on the button's indicator. The default point is the
    // widget's centre, which can miss the clickable part when the widget is wider than its text.
    // Clicking the ticked CheckBox2 clears it, which stores DEFAULT.
    QTest::mouseClick(w->rbShort, Qt::LeftButton, {}, QPoint(6, w->rbShort->height() / 2));
    QTest::mouseClick(w->CheckBox2, Qt::LeftButton, {}, QPoint(6, w->CheckBox2->height() / 2));
    EXPECT_EQ(ini().readString("SETTINGS", "SLPAGELEN"), QStringLiteral("SHORT"));
    EXPECT_EQ(ini().readString("SETTINGS", "SLXFORMAT"), QStringLiteral("DEFAULT"));
    EXPECT_NEAR(pages().setup.paperSize().height(), report::fromInch(11), 1);
}

TEST_F(LedgerWindowPrintsTest, Level2WindowOpensForTheSubsidiary) {
    ledgers::Level2LedgerRequest r;
    r.FundCode = QStringLiteral("100");
    r.EconUnit = QStringLiteral("03");
    r.NormalBalance = QStringLiteral("D");
    r.StartDate = QDate(2026, 1, 1);
    r.EndDate = QDate(2026, 3, 31);
    r.AcctCode = QStringLiteral("10102010");
    r.AcctName = QStringLiteral("Cash in Bank");
    r.SubCode = QStringLiteral("B03");
    r.SubName = QStringLiteral("Market bank");
    ledgers::OpenLevel2Ledger(*w, r);
    ASSERT_TRUE(ledgers::frmSubs2);
    EXPECT_TRUE(ledgers::frmSubs2->isVisible());
    EXPECT_EQ(ledgers::frmSubs2->Sub2.recordCount(), 2);
    EXPECT_EQ(ledgers::frmSubs2->lblDebit->text().trimmed(), QStringLiteral("75.00"));
    // Opened again for another period while shown: listed again.
    r.EndDate = QDate(2026, 1, 31);
    // The same global window is used again. January alone gives 70.00 against 75.00 up to March,
    // so a window merely brought to the front would still show the old total.
    ledgers::OpenLevel2Ledger(*w, r);
    EXPECT_EQ(ledgers::frmSubs2->lblDebit->text().trimmed(), QStringLiteral("70.00"));
}

} // namespace

namespace {

class LedgerWindowPrintsScreenshots : public LedgerWindowPrintsTest {
protected:
    void SetUp() override {
        // Checked before the base SetUp, so a run without screenshots does not build the window
        // first.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        LedgerWindowPrintsTest::SetUp();
    }
};

TEST_F(LedgerWindowPrintsScreenshots, SubsidiarySummaryPage) {
    showCashLedger();
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    QTest::mouseClick(w->Button8, Qt::LeftButton);
    test::saveScreenshot(*w, QStringLiteral("ledger-subsidiary-summary"));
}

} // namespace
