// Pictures of the trust-fund statement window for review (only when VANTOR_SCREENSHOTS names a folder).
#include "tests/support/gui/Screenshot.h"
#include "tests/trust/TrustFixture.h"
#include "platform/ui/MonthList.h"
#include "trust/window/SORD.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTableView>

namespace vantor::test {
namespace {

using namespace vantor::trust;

class SORDScreenshot : public TrustFixture {
protected:
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        TrustFixture::SetUp();
    }
};

TEST_F(SORDScreenshot, SelectionAndStatement) {
    TfrmSORD w;
    w.show();
    w.RadioButton2->click();
    w.lbYear->setCurrentItem(w.lbYear->findItems("2024", Qt::MatchExactly).value(0));
    w.ListBox12->selectIndex(2);
    saveScreenshot(w, "sord-selection");
    w.DBGrid2->selectRow(0);
    w.DBGrid2DblClick();
    saveScreenshot(w, "sord-statement");
}

} // namespace
} // namespace vantor::test
