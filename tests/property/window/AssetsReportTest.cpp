// The physical count window driven as a user would: the accounts, an account's assets and the print from
// the preview.
#include "core/Clock.h"
#include "core/SharedState.h"
#include "property/window/AssetsReport.h"
#include "tests/property/PropertyFixture.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

using namespace vantor::property;

// Both assets cost 10,000.00 and differ in age, so one meets the cap on the estimate and the other
// does not. The useful life of 5 years has no influence on either figure.
class AssetsReportTest : public PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        // The report's heading lines are shared program state, so they are set before the window
        // exists.
        HeadingLine1 = QStringLiteral("PROVINCE OF VESTRA");
        HeadingLine2 = QStringLiteral("Capital Town");
        chart("10705020", "Office Equipment");
        chart("10705021", "Accumulated Depreciation - Office Equipment");
        chart("10601010", "Land"); // below "107": not offered
        chart("10701010", "Land Improvements");
        exec("INSERT INTO ASSETS (ASSETNUMBER, ASSETNAME, ASSETACCTCODE, PURCHASECOST, PURCHASEDATE, USEFULLIFE)"
             " VALUES ('000001', 'Typewriter', '10705020', 10000, '1999-01-10', 5)");
        exec("INSERT INTO ASSETS (ASSETNUMBER, ASSETNAME, ASSETACCTCODE, PURCHASECOST, PURCHASEDATE, USEFULLIFE)"
             " VALUES ('000002', 'Desktop computer', '10705020', 10000, '2019-03-14', 5)");
    }
    void TearDown() override {
        // The window goes before the base class tears down. Left to the member's destructor, it
        // would outlive TearDown and with it the database its data sets work on.
        w.reset();
        PropertyFixture::TearDown();
    }
    // Pending events are handled first so that the grid is laid out and visualRect gives a real
    // position. The click before the double click follows the sequence a mouse produces.
    void doubleClick(QTableView* grid, int row) {
        QCoreApplication::processEvents();
        const QModelIndex index = grid->model()->index(row, 1);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    std::unique_ptr<TfrmAssetsReport> w;
};

TEST_F(AssetsReportTest, AnAccountsAssetsWithTheEstimateAndTheirPrint) {
    // The estimate depends on today's date. The fixed clock is in place before the window is built
    // and lasts until the test ends, so the used years stay 25 and 5 whenever the test runs.
    ScopedClock clock(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    w = std::make_unique<TfrmAssetsReport>();
    w->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->Accts.recordCount(), 2); // 10701010 and 10705020; 10705021 has a 1 as eighth character
    EXPECT_FALSE(w->ToolButton2->isEnabled());
    EXPECT_FALSE(w->ToolButton6->isEnabled());

    // Accounts are listed by code, so row 1 is 10705020. The double click moves to the record
    // page, and printing becomes available only there.
    doubleClick(w->DBGrid1, 1);
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    EXPECT_TRUE(w->ToolButton6->isEnabled());
    QAbstractItemModel* m = w->DBGrid2->model();
    // Rows come by asset number. The first asset is 25 years old and capped at 9,000.00; the
    // second has 5 x 450.00 = 2,250.00.
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 3).data().toString(), "9,000.00");
    EXPECT_EQ(m->index(0, 4).data().toString(), "1,000.00");
    EXPECT_EQ(m->index(1, 3).data().toString(), "2,250.00");
    EXPECT_EQ(m->index(1, 4).data().toString(), "7,750.00");
    EXPECT_EQ(m->index(1, 5).data().toString(), "2019");
    EXPECT_EQ(m->index(1, 7).data().toString(), "5");

    const QString pdf = dir.file("count.pdf");
    // The answer is registered before the click, because the preview is modal and the click does
    // not return until it closes. The file name is captured by value for that later call.
    prompts.answerModal([pdf](QDialog& d) {
        EXPECT_EQ(d.objectName(), "ReportPreview");
        QPrinter* printer = static_cast<QPrintPreviewDialog&>(d).printer();
        // Redirects the preview's own printer to a PDF file, so the test needs no real printer and
        // can read the result back.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        d.findChild<QPrintPreviewWidget*>()->print();
        return QDialog::Accepted;
    });
    w->ToolButton6->click();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("REPORT ON THE PHYSICAL COUNT OF PROPERTY, PLANT AND EQUIPMENT")) << text.toStdString();
    EXPECT_TRUE(text.contains("PROVINCE OF VESTRA"));
    EXPECT_TRUE(text.contains("8,750.00")); // the total of the net book values

    // Going back to the account list must also switch printing off again, as when the window
    // opened.
    w->ToolButton2->click();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsSelect);
    EXPECT_FALSE(w->ToolButton6->isEnabled());
}

} // namespace
} // namespace vantor::test
