// Pictures of the line subsidiary dialog and the advance picker for reviewers: runs only when
// VANTOR_SCREENSHOTS names a folder, e.g.
//     VANTOR_SCREENSHOTS=build/screenshots QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24"
//         build/bin/test_jev --gtest_filter='JEVSubsScreenshots.*'
// (one command line) and writes jev-subs.png (subsidiaries with the level-2 panel open), jev-subs-cc.png
// (responsibility centers) and jev-advance-picker.png there.
#include "jev/window/JEVSubs.h"
#include "jev/window/SelectFromAdvance.h"
#include "tests/jev/window/JEVSubsFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QDialog>
#include <QFrame>

using namespace vantor;
using test::pesos;

namespace {

class JEVSubsScreenshots : public test::JEVSubsFixture {
protected:
    // The skip check stands ahead of the fixture's set-up and book(), so that a run without a
    // screenshot folder leaves before that work.
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        JEVSubsFixture::SetUp();
        book();
    }
    // Leaves the table's cursor on the given row. Both amounts are overwritten, so an omitted one
    // is written as an empty Currency. OBRNum is written only when a number is passed, which lets
    // the subsidiary and level-2 tables share this helper with the centers.
    void amounts(data::MemTable& t, int row, Currency debit, Currency credit, const QString& obr = {}) {
        t.moveTo(row);
        t.edit();
        t.setValue(QStringLiteral("Debit"), debit);
        t.setValue(QStringLiteral("Credit"), credit);
        if (!obr.isEmpty()) t.setValue(QStringLiteral("OBRNum"), obr);
        t.post();
    }
};

} // namespace

TEST_F(JEVSubsScreenshots, SubsidiariesCentersAndPicker) {
    // The number is padded to two digits, so i = 3 gives SUP03 and the loop ends at SUP09, filling
    // the grid for the picture.
    for (int i = 3; i <= 9; ++i)
        addSubsidiary(QStringLiteral("20101010"), QStringLiteral("SUP%1").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("Supplier number %1").arg(i));
    addVoucher(QStringLiteral("100-2024-05-0031"), QDate(2024, 5, 20));
    addPosting(QStringLiteral("100-2024-05-0031"), QStringLiteral("20101010"), QStringLiteral("SUP02"), {},
               pesos(300));
    // Repeats the 300 credit one level down, under PO-1. The picker at the end asks for the same
    // account, subsidiary and purchase order.
    addLevel2Posting(QStringLiteral("100-2024-05-0031"), 1, QStringLiteral("20101010"),
                     QStringLiteral("SUP02"), QStringLiteral("PO-1"), {}, pesos(300));
    JEVRecord voucher;
    voucher.AppendLine(QStringLiteral("20101010"), QStringLiteral("Accounts Payable"), {}, {});
    frmJEVSubs = new TfrmJEVSubs;
    TfrmJEVSubs& dlg = *frmJEVSubs;

    JEVSubsVoucher v{QStringLiteral("100"), QStringLiteral("PROPER"), QDate(2024, 6, 14), {}};
    // Queued before Execute, because Execute blocks until the dialog closes and the handler runs
    // while it is open.
    prompts.answerModal([&](QDialog&) {
        amounts(dlg.Logic.Sub, 0, {}, pesos(1250));
        // OpenLevel2Panel takes no row, so the cursor is put on the second subsidiary first.
        dlg.Logic.Sub.moveTo(1);
        dlg.OpenLevel2Panel();
        amounts(dlg.Logic.Sub2, 0, {}, pesos(300));
        amounts(dlg.Logic.Sub2, 1, {}, pesos(100));
        test::saveScreenshot(dlg, QStringLiteral("jev-subs"));
        return QDialog::Rejected;
    });
    dlg.Execute(JEVSubsPage::Subsidiaries, voucher, v);

    prompts.answerModal([&](QDialog&) {
        // The amount goes to the second center, as a debit this time, with an OBR number so that
        // the column is not blank in the picture.
        amounts(dlg.Logic.TmpCC, 1, pesos(1250), {}, QStringLiteral("OBR-2024-06-117"));
        test::saveScreenshot(dlg, QStringLiteral("jev-subs-cc"));
        return QDialog::Rejected;
    });
    dlg.Execute(JEVSubsPage::CostCenters, voucher, v);

    frmSelectFromAdvance = new TfrmSelectFromAdvance;
    prompts.answerModal([&](QDialog& d) {
        test::saveScreenshot(d, QStringLiteral("jev-advance-picker"));
        return QDialog::Rejected;
    });
    frmSelectFromAdvance->Execute(QStringLiteral("20101010"), QStringLiteral("SUP02"),
                                  QStringLiteral("PO-1"));
}
