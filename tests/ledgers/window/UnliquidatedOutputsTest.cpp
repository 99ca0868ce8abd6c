// The unliquidated-advances window's prints and workbooks as its user reaches them: "Print" on each page
// (printed from the preview to a PDF file), "Export" by page, "FDP Form 12" and "Payroll Fund" from the
// individual aging, the "Edit Template" items, and exports without a template or stopped by an error.
#include "jev/window/JEV.h"
#include "ledgers/AdvanceWorkbooks.h"
#include "ledgers/window/Unliquidated.h"
#include "platform/report/PageModel.h"
#include "tests/ledgers/AdvanceFixture.h"
#include "tests/ledgers/LedgerExportFixture.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using ledgers::TfrmUnliquidated;
using test::at;

namespace {

// Checks what the unliquidated-advances window hands out: printed pages, workbooks and template
// files. SetUp writes the signatories, prepares a program folder, opens the window and loads the
// list, so each test begins on the selection page with data. From there Button3, Button4 and
// Button5 open the aging, individual and monthly pages and ToolButton2 leads back, and the page
// shown decides what "Print" and "Export" produce. Prints are read back as PDF text and workbooks
// are reopened from the report folder, while the folder's desktop object records the files that
// were to be opened.
class UnliquidatedOutputsTest : public test::AdvanceFixture {
protected:
    void SetUp() override {
        AdvanceFixture::SetUp();
        // These names must reach the print and the workbook: "Municipal Accountant" is looked for
        // in the printed list and "CARLA DIAZ" in cell C14 of its export.
        for (const auto& [name, value] :
             {std::pair{"SLPREPAREDBY", "CARLA DIAZ"}, std::pair{"SLPREPAREDPOSN", "Bookkeeper"},
              std::pair{"ACCOUNTANT", "DANTE LIM"}, std::pair{"ACCOUNTANTPOSITION", "Municipal Accountant"}})
            exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?)"),
                 {QString::fromLatin1(name), QString::fromLatin1(value)});
        // Made before the window and released after it, so the program folder is in place for as
        // long as the window can export.
        folder = std::make_unique<test::ExportProgramFolder>(dir.file(QStringLiteral("program")));
        w = std::make_unique<TfrmUnliquidated>(&database());
        w->show();
        // A failed ASSERT in SetUp makes googletest skip the test body, but TearDown still runs,
        // so it has to cope with a half-built fixture.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        w->cbFundCode->setCurrentText("GENERAL FUND");
        w->cbEconUnit->setCurrentText("PROPER");
        w->sDate->setDate(asOf());
        w->cbAcctCode->setCurrentText(kAcct);
        // Refresh comes last, because it reads the four selections made above.
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    }
    void TearDown() override {
        w.reset();
        delete frmJEV;
        folder.reset();
        AdvanceFixture::TearDown();
    }

    // "Print", printed from the preview to a PDF file; the PDF's text.
    QString printFromPreview(const QString& name) {
        const QString pdf = dir.file(name + QStringLiteral(".pdf"));
        // The handler runs inside the click further down, while the preview is open. It takes the
        // path by value, so it does not depend on this function's locals.
        prompts.answerModal([pdf](QDialog& d) {
            EXPECT_EQ(d.objectName(), "ReportPreview");
            QPrinter* printer = static_cast<QPrintPreviewDialog&>(d).printer();
            // Sends the output to a file, so the test needs no real printer. Both settings have to
            // be made before print is called.
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            d.findChild<QPrintPreviewWidget*>()->print();
            return QDialog::Accepted;
        });
        QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
        // The click returns only after the modal preview has closed, so the PDF has been written
        // by now.
        return test::pdfText(pdf);
    }
    static QString report(const QString& name) { return test::ExportProgramFolder::report(name); }
    // Asks for the program folder at each call instead of keeping a path, so the result follows
    // the folder that is set at that moment.
    static QString templateFile(const QString& name) {
        return xlsx::SpreadsheetApp::programFolder() + QStringLiteral("/templates/") + name;
    }

    std::unique_ptr<test::ExportProgramFolder> folder;
    std::unique_ptr<TfrmUnliquidated> w;
};

TEST_F(UnliquidatedOutputsTest, PrintPreviewsThePrintOfEachPageButTheMonthlyView) {
    QString text = printFromPreview("list");
    EXPECT_TRUE(text.contains("UNLIQUIDATED CASH ADVANCES"));
    EXPECT_TRUE(text.contains("As of March 31, 2024"));
    EXPECT_TRUE(text.contains("63,700.00"));
    EXPECT_TRUE(text.contains("Municipal Accountant"));

    // Each further page is opened from the selection page, hence the ToolButton2 click after each
    // print.
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    text = printFromPreview("aging");
    EXPECT_TRUE(text.contains("UNLIQUIDATED CASH ADVANCES (AGING SCHEDULE)"));
    EXPECT_TRUE(text.contains("63,700.00"));
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);

    QTest::mouseClick(w->Button4, Qt::LeftButton);
    text = printFromPreview("status");
    EXPECT_TRUE(text.contains("STATUS OF CASH ADVANCES"));
    EXPECT_TRUE(text.contains("60,700.00"));
    // Reads the file that printFromPreview("status") has just written, this time for the page
    // size: one page, wider than it is high.
    const test::PdfLayout layout = test::pdfWords(dir.file("status.pdf"));
    ASSERT_EQ(layout.pages.size(), 1);
    EXPECT_GT(layout.pages.first().width(), layout.pages.first().height()); // landscape
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);

    // The monthly view has no print.
    QTest::mouseClick(w->Button5, Qt::LeftButton);
    // Three previews have already been recorded, so the test compares the count before and after
    // the click instead of expecting an empty list.
    const size_t before = prompts.shown().size();
    QTest::mouseClick(w->ToolButton3, Qt::LeftButton);
    EXPECT_EQ(prompts.shown().size(), before);
    EXPECT_FALSE(w->printOfShownPage().has_value());
}

TEST_F(UnliquidatedOutputsTest, ExportWritesTheWorkbookOfThePageShown) {
    QTest::mouseClick(w->ToolButton4, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(report("Unliquidated CA.xlsx")));
    EXPECT_EQ(folder->desktop.opened().last(), report("Unliquidated CA.xlsx"));
    {
        // The inner block ends the workbook's life before the next export. That matters for "CA
        // Status.xlsx", which the aging page and the individual page both write, the second
        // replacing the first.
        xlsx::Workbook book = xlsx::Workbook::open(report("Unliquidated CA.xlsx"));
        EXPECT_EQ(book.sheet(1).text(at("B11")), "A2");
        EXPECT_EQ(book.sheet(1).text(at("C14")), "CARLA DIAZ");
    }

    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QTest::mouseClick(w->ToolButton4, Qt::LeftButton);
    {
        xlsx::Workbook book = xlsx::Workbook::open(report("CA Status.xlsx"));
        EXPECT_EQ(book.sheet(1).text(at("A9")), "E01");
        EXPECT_EQ(book.sheet(1).text(at("A10")), "E02");
    }
    EXPECT_FALSE(w->ToolButton5->isEnabled());
    EXPECT_FALSE(w->ToolButton6->isEnabled());
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);

    QTest::mouseClick(w->Button4, Qt::LeftButton);
    QTest::mouseClick(w->ToolButton4, Qt::LeftButton);
    {
        xlsx::Workbook book = xlsx::Workbook::open(report("CA Status.xlsx"));
        // Seen after the second export to the same name, so it shows that the individual page's
        // content has taken the place of the aging page's.
        EXPECT_EQ(book.sheet(1).text(at("D13")), "GRAND TOTAL");
    }
    ASSERT_TRUE(w->ToolButton5->isEnabled());
    QTest::mouseClick(w->ToolButton5, Qt::LeftButton);
    {
        xlsx::Workbook book = xlsx::Workbook::open(report("Form12.xlsx"));
        EXPECT_EQ(book.sheet(1).value(at("E15")).formula, "=SUM(E9:E14)");
    }
    ASSERT_TRUE(w->ToolButton6->isEnabled());
    QTest::mouseClick(w->ToolButton6, Qt::LeftButton);
    {
        xlsx::Workbook book = xlsx::Workbook::open(report("PayrollForm.xlsx"));
        // The cell holds the plain figure without separators. It is the same 60,700.00 that the
        // printed status of cash advances shows.
        EXPECT_EQ(book.sheet(1).text(at("L16")), "60700");
    }
    // One for the list, one each for the aging and individual pages, then Form 12 and the payroll
    // form: five files in all.
    EXPECT_EQ(folder->desktop.opened().size(), 5);
    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);

    // Nothing on the monthly view; the forms only from the individual aging.
    QTest::mouseClick(w->Button5, Qt::LeftButton);
    QTest::mouseClick(w->ToolButton4, Qt::LeftButton);
    // The handlers are called directly, because a click on a disabled button would never reach
    // them. This tests the check inside the handlers and not just the state of the buttons.
    w->ToolButton5Click();
    w->ToolButton6Click();
    EXPECT_EQ(folder->desktop.opened().size(), 5);
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(UnliquidatedOutputsTest, EditTemplateItemsHandTheirTemplateToTheDesktop) {
    EXPECT_EQ(w->EditTemplate1->text(), "Edit Template");
    EXPECT_EQ(w->ToolButton4->menu()->actions(), QList<QAction*>{w->EditTemplate1});
    w->EditTemplate1->trigger();
    w->EditTemplate2->trigger();
    w->EditTemplates1->trigger();
    // Opened in the order the items were triggered, so this also ties each item to its own
    // template: the status, Form 12, then the payroll form.
    EXPECT_EQ(folder->desktop.opened(),
              (QStringList{templateFile(kCashAdvanceStatusTemplate), templateFile(kForm12Template),
                           templateFile(kPayrollFormTemplate)}));
    ASSERT_TRUE(QFile::remove(templateFile(kForm12Template)));
    w->EditTemplate2->trigger();
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().kind, ui::PromptKind::Error);
    EXPECT_TRUE(prompts.shown().back().text.contains("Form12.xlsx"));
    // Still three: the failed item reports its error and passes no path to the desktop.
    EXPECT_EQ(folder->desktop.opened().size(), 3);
}

TEST_F(UnliquidatedOutputsTest, AMissingTemplateGivesANewWorkbookAndAnErrorWritesNothing) {
    ASSERT_TRUE(QFile::remove(templateFile(kUnliquidatedListTemplate)));
    QTest::mouseClick(w->ToolButton4, Qt::LeftButton);
    {
        xlsx::Workbook book = xlsx::Workbook::open(report("Unliquidated CA.xlsx"));
        EXPECT_EQ(book.sheet(1).text(at("A3")), "Advances to Officers and Employees");
        // The total is a formula that spans the rows written, here 9 to 11 with the sum in row 12,
        // so it has to follow the number of rows even without a template.
        EXPECT_EQ(book.sheet(1).value(at("F12")).formula, "=SUM(F9:F11)");
    }
    EXPECT_TRUE(prompts.shown().empty());

    // A payroll template whose footer rows cannot move up: the message, and no workbook under "reports".
    xlsx::Workbook bad = xlsx::Workbook::create();
    bad.sheet(1).merge(xlsx::Range::parse(QStringLiteral("L14:M14")));
    // Saved over the good template, so the export finds a file that opens normally and fails only
    // while it is being filled in.
    bad.save(templateFile(kPayrollFormTemplate));
    QTest::mouseClick(w->Button4, Qt::LeftButton);
    QTest::mouseClick(w->ToolButton6, Qt::LeftButton);
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().kind, ui::PromptKind::Error);
    // The file is checked as well as the message, since an error raised after saving would leave a
    // half-made form behind.
    EXPECT_FALSE(QFile::exists(report("PayrollForm.xlsx")));
}

} // namespace
