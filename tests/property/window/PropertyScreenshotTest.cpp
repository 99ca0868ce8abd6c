// Pictures of the property windows for review (only when VANTOR_SCREENSHOTS names a folder): the register's
// list and record pages, the depreciation dialog and the physical count with its print.
#include "core/Clock.h"
#include "core/SharedState.h"
#include "platform/report/ReportOutput.h"
#include "property/window/Assets.h"
#include "property/window/AssetsReport.h"
#include "property/window/GenDepr.h"
#include "tests/property/PropertyFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace vantor::test {
namespace {

using namespace vantor::property;

// Fills the register with four assets of different age and cost, then opens the register, the
// depreciation dialog and the count window in turn and saves a picture of each page. The last step
// writes the count as a PDF, and its success is the one check made here; the pictures themselves
// are for the eye.
class PropertyScreenshot : public PropertyFixture {
protected:
    void SetUp() override {
        // Comes before the fixture's own set-up, so a run without the folder does not prepare a
        // database for nothing.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        PropertyFixture::SetUp();
        HeadingLine1 = QStringLiteral("PROVINCE OF VESTRA");
        HeadingLine2 = QStringLiteral("Capital Town");
        chart("10705020", "Office Equipment");
        chart("10705021", "Accumulated Depreciation - Office Equipment");
        chart("50501050", "Depreciation - Office Equipment");
        chart("10605021", "Accumulated Depreciation - Buildings");
        const char* names[] = {"Photocopier", "Desktop computer", "Air conditioner", "Typewriter"};
        const char* dates[] = {"2020-03-15", "2019-03-14", "2021-07-01", "1999-01-10"};
        for (int i = 0; i < 4; ++i) {
            // The third asset alone gets 10605021, so the register holds two accumulated accounts
            // for the dialog to credit.
            AssetRecord r = record(QStringLiteral("00010%1").arg(i + 1), "50501050",
                                   i == 2 ? "10605021" : "10705021");
            r.Name = names[i];
            r.Acquired = QDate::fromString(dates[i], Qt::ISODate);
            // The costs run 3,000, 6,000, 9,000 and 12,000 pesos.
            r.Cost = Currency::fromPesos(1000 * (i + 1) * 3);
            r.Salvage = ProposedSalvage(r.Cost);
            r.Life = 5;
            SaveAsset(database(), nullptr, r,
                      ComputeDepreciationSchedule(r.Cost, r.Salvage, Currency::fromPesos(5), r.Acquired).Rows);
        }
        assignment("000101", "2020-04-01", "Treasury");
        assignment("000101", "2022-01-10", "Assessor");
    }
};

TEST_F(PropertyScreenshot, RegisterDialogAndCount) {
    // A fixed day keeps whatever is taken from the clock the same from run to run.
    ScopedClock clock(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    TfrmAssets a;
    a.show();
    a.Button2Click();
    saveScreenshot(a, "property-register-list");
    // The double-click handler is called directly, without a mouse, so the row to open is selected
    // first.
    a.DBGrid1->selectRow(0);
    a.DBGrid1DblClick();
    saveScreenshot(a, "property-register-record");
    a.PageControl2->setCurrentIndex(1);
    saveScreenshot(a, "property-register-assignments");

    TdlgGenDepr d;
    d.show();
    // By December 2021 the asset of 1999 is past its five years, while the other three are still
    // within theirs.
    d.dSelect->setDate(QDate(2021, 12, 31));
    d.Button1->click();
    saveScreenshot(d, "property-depreciation-dialog");
    d.DBGrid1->selectRow(0);
    d.DBGrid1DblClick();
    saveScreenshot(d, "property-depreciation-assets");

    TfrmAssetsReport r;
    r.show();
    saveScreenshot(r, "property-count-accounts");
    r.DBGrid1->selectRow(0);
    r.DBGrid1DblClick();
    saveScreenshot(r, "property-count-assets");
    const PhysicalCountReport p = r.rptList();
    ASSERT_TRUE(report::writePdf(p.Report.layout(), screenshotFolder() + "/property-count-print.pdf"));
}

} // namespace
} // namespace vantor::test
