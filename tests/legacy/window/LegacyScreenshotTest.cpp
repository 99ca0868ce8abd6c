// Pictures of the report window's pages, the ad hoc queries and the calculator for reviewers (only with
// VANTOR_SCREENSHOTS set).
#include "legacy/window/AdHoc.h"
#include "legacy/window/Calculator.h"
#include "legacy/window/Reports.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;

namespace {

// Walks one test through the report window, the ad hoc query window and the calculator, saving a
// picture after each stage. March 2005 is chosen first because the journal pages take their rows
// from the month selected on the main page. The windows live in global pointers, created in the
// test and deleted when it ends.
class LegacyScreenshot : public LegacyTest {
protected:
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        LegacyTest::SetUp();
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so a run that stopped before creating these
        // windows can end here too.
        delete frmAdHoc;
        delete frmCalculator;
        LegacyTest::TearDown();
    }
};

TEST_F(LegacyScreenshot, ReportWindowAdHocAndCalculator) {
    setConfig(QStringLiteral("SHOWKIND"), QStringLiteral("Y"));
    frmReports = new TfrmReports;
    TfrmReports& w = *frmReports;
    w.show();
    ASSERT_TRUE(w.ListBox11->selectYear(2005));
    w.ListBox12->selectIndex(2);
    saveScreenshot(w, QStringLiteral("legacy-reports-main"));
    // The column codes are handed over directly, before Button1 is pressed, so this picture needs
    // no template folder.
    w.COLCodes = cashReceiptsCodes();
    w.BitBtn10->click();
    w.Button1->click();
    saveScreenshot(w, QStringLiteral("legacy-reports-cash-receipts"));
    w.Button26->click();
    saveScreenshot(w, QStringLiteral("legacy-reports-recap"));

    frmAdHoc = new TfrmAdHoc;
    frmAdHoc->show();
    frmAdHoc->Memo1->setPlainText(
        QStringLiteral("SELECT JEVNUM, JEVDATE, JEVTYPE, FUNDCODE FROM JEVH ORDER BY JEVNUM"));
    saveScreenshot(*frmAdHoc, QStringLiteral("legacy-adhoc-text"));
    frmAdHoc->ToolButton3->click();
    saveScreenshot(*frmAdHoc, QStringLiteral("legacy-adhoc-rows"));

    frmCalculator = new TfrmCalculator;
    frmCalculator->show();
    // Each amount is typed key by key and entered with Return, with the focus put back first, so
    // the keys land in the amount box on every round.
    for (const char* amount : {"1250", "300.75", "-50", "12000"}) {
        frmCalculator->edtAmount->setFocus();
        QTest::keyClicks(frmCalculator->edtAmount, QString::fromLatin1(amount));
        QTest::keyClick(frmCalculator->edtAmount, Qt::Key_Return);
    }
    saveScreenshot(*frmCalculator, QStringLiteral("legacy-calculator"));
}

} // namespace
