// What the layer puts on paper: QR pictures, the printf formats of the fixed-pitch blocks, PDF files, print
// jobs and the preview.
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/PrintJobs.h"
#include "platform/ui/ReportPrinting.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QDialog>
#include <QFile>
#include <QPrintPreviewWidget>
#include <gtest/gtest.h>

namespace vantor::report::test {

// Goes all the way round: the text is laid out as a picture, and the picture is decoded back to
// text. The third text has a letter outside ASCII, so the character encoding is tested too.
TEST(ReportQr, PictureDecodesToItsTextAtTwoReportPixelsPerModule) {
    const QString texts[] = {QStringLiteral("100-2024-03-00017"),
                             QStringLiteral("30001-2024-12-00001-ADJUSTMENT"), QStringLiteral("Ñ-001")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        Report r;
        r.page = PageSetup::paper(PaperKind::Letter);
        r.titleBand.emplace(150).qr(text, {600, 10, 0, 0}).named(QStringLiteral("qr"));
        const PageModel m = r.layout();
        const QList<PageItem> qr = m.named(QStringLiteral("qr"));
        ASSERT_EQ(qr.size(), 1);
        const QImage modules = qr[0].image;
        // The image holds one pixel for each module, quiet zone included, and the layout doubles
        // it: an image 25 pixels wide would take up 50 units.
        EXPECT_EQ(qr[0].rect.width(), modules.width() * 2);
        EXPECT_EQ(qr[0].rect.height(), modules.height() * 2);
        // Quiet zone of two light modules, then the finder pattern's dark corner.
        EXPECT_EQ(modules.pixelColor(1, 1), QColor(Qt::white));
        EXPECT_EQ(modules.pixelColor(2, 2), QColor(Qt::black));
        const vantor::test::DecodedQr decoded = vantor::test::decodeQr(modules);
        EXPECT_EQ(decoded.text, text);
        EXPECT_EQ(decoded.level, QStringLiteral("L"));
    }
    EXPECT_EQ(texts[1].size(), 30);
}

// Pins down the rules the fixed-pitch blocks depend on. A width is a minimum and never cuts, so a
// payee of 27 characters passes through "%-15s" whole and would shift the columns after it; a
// caller who needs a limit cuts the text first or gives a precision, as in "%.5s". For amounts, n
// groups the thousands and f does not.
TEST(ReportPrintf, FixedPitchFormats) {
    struct Case {
        QString got;
        QString want;
    };
    const Case cases[] = {
        {printfText("%-15s", "ACME"), "ACME           "},
        {printfText("%-15s", "A payee longer than fifteen"), "A payee longer than fifteen"},
        {printfText("%-30s", QString("x").repeated(40).left(30)), QString("x").repeated(30)},
        {printfText("%.5s", "abcdefgh"), "abcde"},
        {printfText("%8s", "ab"), "      ab"},
        {printfAmount("%14.2n", Currency::fromCentavos(123456)), "      1,234.56"},
        {printfAmount("%12.2n", Currency()), "        0.00"},
        {printfAmount("%12.2n", Currency::fromCentavos(-5000050)), "  -50,000.50"},
        {printfAmount("%14.2n", Currency::fromPesos(1234567890)), "1,234,567,890.00"},
        {printfAmount("%-10.2f", Currency::fromCentavos(123456)), "1234.56   "},
        {printfNumber("%5d", 42), "   42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
    // An unknown conversion throws instead of printing something wrong.
    EXPECT_THROW(printfText("%q", "x"), std::invalid_argument);
}

TEST(ReportOutput, PdfHoldsTheTextsOfEveryPage) {
    vantor::test::TempDir dir;
    Ledger ledger(110, PaperKind::Folio);
    Report& r = ledger.report;
    // The font is changed before the layout because page items carry their own font; changing the
    // report afterwards would not reach the model.
    r.detail.find(QStringLiteral("Name"))->family(QStringLiteral("Courier New"));
    const PageModel m = r.layout();
    ASSERT_EQ(m.pageCount(), 2);
    const QString pdf = dir.file("ledger.pdf");
    ASSERT_TRUE(writePdf(m, pdf, r.title));
    const QString text = vantor::test::pdfText(pdf);
    EXPECT_TRUE(text.contains("GENERAL LEDGER"));
    // The blank after the 1 keeps this from matching Row 10 or Row 110.
    EXPECT_TRUE(text.contains("Row 1 "));
    EXPECT_TRUE(text.contains("Row 110"));
    EXPECT_TRUE(text.contains("Page 2 of 2"));
    // The total of all rows: 110 * 111 / 2 = 6,105.
    EXPECT_TRUE(text.contains("6,105.00"));
    EXPECT_EQ(text.count(QChar('\f')), 2); // one form feed per page
    // Rendered at 48 dots to the inch, so 13 inches of paper should come out 624 pixels high, give
    // or take one for rounding.
    const QStringList pngs = vantor::test::pdfToPng(pdf, dir.file("page"), 48);
    ASSERT_EQ(pngs.size(), 2);
    const QImage first(pngs[0]);
    EXPECT_NEAR(first.height(), 13 * 48, 1); // Folio: 13 inches
    // A folder that doesn't exist is reported through the return value, not by an exception.
    EXPECT_FALSE(writePdf(m, dir.file("missing-folder/x.pdf")));
}

TEST(ReportOutput, PrintGoesToThePrintJobsWithoutAPreview) {
    vantor::test::TempDir dir;
    ui::ScriptedPrompts script; // any preview or message would fail the test
    // The jobs object is not passed to printReport, yet it collects what is printed, so it has to
    // exist before the first call.
    ui::PdfPrintJobs jobs(dir.path());
    Report r = ledgerReport(PaperKind::A4);
    const PageModel m = r.layout();
    EXPECT_TRUE(printReport(m, QStringLiteral("Ledger A"), nullptr));
    EXPECT_TRUE(printReport(m, QStringLiteral("Ledger B"), nullptr));
    ASSERT_EQ(jobs.jobs().size(), 2);
    EXPECT_EQ(jobs.jobs()[1].name, QStringLiteral("Ledger B"));
    // The report has no rows, but its page heading still reaches the paper.
    EXPECT_TRUE(vantor::test::pdfText(jobs.jobs()[0].path).contains("GENERAL LEDGER"));
    EXPECT_TRUE(script.shown().empty());
}

TEST(ReportOutput, PreviewIsAModalWindowZoomedToThePageWidth) {
    ui::ScriptedPrompts script;
    // Starts at -1 so that the page count comparison at the end fails if the dialog holds no
    // preview widget.
    int pagesShown = -1;
    bool maximised = false;
    // The callback runs while the modal window is open. What it sees is copied to locals, because
    // the dialog is not available once previewReport returns, and the result it returns closes the
    // window.
    script.answerModal([&](QDialog& d) {
        maximised = d.windowState().testFlag(Qt::WindowMaximized);
        if (auto* view = d.findChild<QPrintPreviewWidget*>()) {
            // The widget builds its pages when the preview is updated, so the count is read after
            // that.
            view->updatePreview();
            pagesShown = view->pageCount();
            EXPECT_EQ(view->zoomMode(), QPrintPreviewWidget::FitToWidth);
        }
        return QDialog::Rejected;
    });
    Ledger ledger(120, PaperKind::Letter);
    Report& r = ledger.report;
    const PageModel m = r.layout();
    previewReport(m, QStringLiteral("Ledger"), nullptr);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("ReportPreview"));
    EXPECT_TRUE(maximised);
    EXPECT_EQ(pagesShown, m.pageCount());
}

} // namespace vantor::report::test
