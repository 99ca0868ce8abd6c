// Pictures of the voucher's small dialogs for reviewers: runs only when VANTOR_SCREENSHOTS names a folder,
// e.g.
//     VANTOR_SCREENSHOTS=build/screenshots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//         build/bin/test_jev --gtest_filter='JEVDialogScreenshots.*'
// (one command line) and writes jev-invoices.png, jev-pos.png, jev-respcenter.png and
// jev-respcenter-message.png there.
#include "jev/JEVRecord.h"
#include "jev/window/Invoices.h"
#include "jev/window/POs.h"
#include "jev/window/RespCenter.h"
#include "jev/window/RespCenterMessage.h"
#include "tests/support/gui/Screenshot.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

class JEVDialogScreenshots : public ::testing::Test {
protected:
    void SetUp() override { VANTOR_SKIP_WITHOUT_SCREENSHOTS(); }
    static void save(QWidget& window, const QString& name) {
        window.show();
        test::saveScreenshot(window, name);
        window.hide();
    }
};

} // namespace

TEST_F(JEVDialogScreenshots, ListsCenterAndMessage) {
    JEVRecord v;
    v.Invoices.appendRecord({QStringLiteral("SI-000451"), QDate(2024, 3, 1)});
    v.Invoices.appendRecord({QStringLiteral("SI-000478"), QDate(2024, 3, 6)});
    v.PO.appendRecord({QStringLiteral("PO-2024-031"), QDate(2024, 2, 20)});

    TdlgInvoices invoices;
    invoices.setList(&v.Invoices);
    save(invoices, QStringLiteral("jev-invoices"));
    TdlgPOs pos;
    pos.setList(&v.PO);
    save(pos, QStringLiteral("jev-pos"));

    TdlgRespCenter center;
    center.setEntry(
        {QStringLiteral("0101"), QStringLiteral("OBR-2024-03-0012"), Currency::fromPesos(1500), {}});
    save(center, QStringLiteral("jev-respcenter"));

    TdlgRespCenterMessage message;
    save(message, QStringLiteral("jev-respcenter-message"));
}
