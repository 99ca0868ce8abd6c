// Pictures of the voucher prints for review: the half-page and full-page vouchers of a check disbursement
// with "Other Data" on, and the subsidiary breakdown, written as PDF files that scripts/screenshots.sh turns
// into PNG; and the preview window the "Full" button shows.
#include "jev/JEVPrintData.h"
#include "jev/JEVPrintLayouts.h"
#include "platform/ui/ReportPrinting.h"
#include "tests/jev/window/JEVSaveFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QDialog>
#include <QDir>

using namespace vantor;

namespace {

class JEVPrintScreenshots : public test::JEVSaveTest {
protected:
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        JEVSaveTest::SetUp();
    }
};

TEST_F(JEVPrintScreenshots, HalfFullAndBreakdown) {
    JEVRecord v;
    fullVoucher(v, kJournalCKD, QStringLiteral("100-2024-03-00017"));
    v.Header.CKD.Payee = QStringLiteral("ACME TRADING");
    v.Header.CKD.CheckNum = QStringLiteral("000123");
    v.Header.CKD.CheckDate = QDate(2024, 3, 16);
    v.Header.CKD.DVNum = QStringLiteral("DV-77");
    JEVPrintSettings s;
    s.FundCode = QStringLiteral("100");
    s.Headings.Head2 = QStringLiteral("PROVINCE OF VESTRA");
    s.OtherData = true;
    const JEVPrintData d = JEVPrintDataOf(v, s);
    const JEVLevel2Names names = ReadLevel2Names(db(), d);
    const QDir out(test::screenshotFolder());
    QDir().mkpath(out.path());
    ASSERT_TRUE(report::writePdf(LayoutHalfVoucher(d), out.filePath(QStringLiteral("jev-print-half.pdf"))));
    ASSERT_TRUE(report::writePdf(LayoutFullVoucher(d, FullParticulars(d, names)),
                                 out.filePath(QStringLiteral("jev-print-full.pdf"))));
    ASSERT_TRUE(report::writePdf(LayoutSLBreakdown(d.JEVNum, FullBreakdown(d, names)),
                                 out.filePath(QStringLiteral("jev-print-breakdown.pdf"))));
    // The preview window as the "Full" button shows it: maximised, the page fitted to its width.
    prompts.answerModal([](QDialog& dialog) {
        test::saveScreenshot(dialog, QStringLiteral("jev-print-preview"));
        return QDialog::Rejected;
    });
    report::previewReport(LayoutFullVoucher(d, FullParticulars(d, names)), QStringLiteral("JEV ") + d.JEVNum,
                          nullptr);
}

} // namespace
