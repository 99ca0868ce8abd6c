// The ledger window's "Export" and "Export SL" buttons, pressed as a user would.
#include "core/SharedState.h"
#include "ledgers/window/SL.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/xlsx/Workbook.h"
#include "tests/ledgers/LedgerExportFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace vantor::test {
namespace {

using ledgers::TfrmSL;

class LedgerWindowExportsTest : public LedgerExportFixture {
protected:
    void SetUp() override {
        LedgerExportFixture::SetUp();
        useLedgerWindowSettings();
        w = std::make_unique<TfrmSL>(database());
        w->show();
    }
    void TearDown() override {
        w.reset();
        LedgerExportFixture::TearDown();
    }
    static void click(QAbstractButton* b) {
        QCoreApplication::processEvents();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    std::unique_ptr<TfrmSL> w;
    ui::ScriptedPrompts prompts;
};

TEST_F(LedgerWindowExportsTest, AccountsPageExportsEveryListedAccount) {
    EXPECT_TRUE(w->ToolButton4->isEnabled());
    click(w->rbProper);
    // "Month" chosen for Export SL: the all-accounts sheets still open with the year's balance, as their
    // lines run from 1 January.
    w->rbExportMonth->setChecked(true);
    click(w->ToolButton4);
    auto book = xlsx::Workbook::open(report("GF SL 2026 March.xlsx"));
    EXPECT_EQ(book.sheetNames(), (QStringList{"Template", "10102010", "20101010"}));
    EXPECT_EQ(book.sheet(2).text(at("C6")), QStringLiteral("GENERAL FUND - PROPER"));
    EXPECT_EQ(book.sheet(2).value(at("F14")).currency(), Currency::fromPesos(1000));
    EXPECT_EQ(book.sheet(2).value(at("F22")).currency(), Currency::fromPesos(1390));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(LedgerWindowExportsTest, ManyAccountsShowAProgressThatCancelsWithoutAWorkbook) {
    w.reset();
    for (int i = 1; i <= 8; ++i)
        exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, 'D', 8)"),
             {QStringLiteral("5020%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Expense %1").arg(i)});
    w = std::make_unique<TfrmSL>(database());
    w->show();
    QString seen;
    // The user presses Cancel as soon as the dialog shows (the events keep turning while the sheets are
    // written).
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = w->findChild<QProgressDialog*>(QStringLiteral("LedgerExportProgress"));
        if (!progress || !progress->isVisible()) return;
        seen = progress->labelText();
        progress->cancel();
        watch.stop();
    });
    watch.start(0);
    click(w->ToolButton4);
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(report("GF SL 2026 March.xlsx")));
    EXPECT_TRUE(desktop->opened().isEmpty());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(LedgerWindowExportsTest, ExportSlOfTheMonthWritesTheCurrentAccount) {
    click(w->rbProper);
    w->Accts.last(); // 20101010
    w->showPage(w->tsRecord);
    w->rbExportMonth->setChecked(true);
    click(w->BitBtn3);
    auto book = xlsx::Workbook::open(report("GF SL 2026 March.xlsx"));
    EXPECT_EQ(book.sheetNames(), (QStringList{"Template", "20101010"}));
    EXPECT_TRUE(book.sheet(2).value(at("A14")).isEmpty());
    EXPECT_TRUE(book.sheet(2).value(at("C15")).isEmpty()); // the payable had no March line
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(LedgerWindowExportsTest, ExportSlKeepsTheFundOfTheLedgerShownWhenAnotherFundIsMadeCurrent) {
    click(w->rbProper);
    w->Accts.first(); // 10102010
    w->DBGrid1DblClick();
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    // Another window makes the Special Education Fund current meanwhile.
    CurrentFundCode = QStringLiteral("200");
    w->rbExportFromBeginning->setChecked(true);
    click(w->BitBtn3);
    auto book = xlsx::Workbook::open(report("GF SL 2026 March.xlsx"));
    EXPECT_EQ(book.sheet(2).text(at("C6")), QStringLiteral("GENERAL FUND - PROPER"));
    EXPECT_EQ(book.sheet(2).value(at("F14")).currency(), Currency::fromPesos(1000));
    EXPECT_EQ(book.sheet(2).value(at("F22")).currency(), Currency::fromPesos(1390));
    // The page still describes the ledger it shows, for its own exports and prints.
    EXPECT_EQ(w->state().FundCode, QStringLiteral("100"));
    EXPECT_EQ(w->state().Choice, EconUnitChoice::Proper);
    EXPECT_TRUE(prompts.shown().empty());
}

// The heading of an exported grid names the fund and year its rows were loaded for, even after another
// window made another fund current and this window took that choice for another view.
TEST_F(LedgerWindowExportsTest, AShownGridsExportNamesTheFundItsRowsWereLoadedFor) {
    w->takeChoices();
    w->ledgerRowsLoaded(); // the subsidiary ledger of the General Fund, 2026
    w->showPage(w->tsSL);
    w->S.emptyTable();
    w->S.appendRecord({QDate(2026, 1, 15), "100-2026-01-00017", "Payment", QVariant::fromValue(Currency()),
                       QVariant::fromValue(Currency::fromPesos(150)), "CKD", QVariant(), "DV-3", "JUAN",
                       "CK-77"});
    CurrentFundCode = QStringLiteral("200");
    w->takeChoices();
    click(w->ToolButton4);
    auto book = xlsx::Workbook::open(report("SL.xlsx"));
    EXPECT_EQ(book.sheet(1).text(at("D3")), QStringLiteral("100"));
    EXPECT_EQ(book.sheet(1).text(at("H3")), QStringLiteral("2026"));
}

TEST_F(LedgerWindowExportsTest, SubsidiaryLedgerPageExportsInTheChosenLayout) {
    w->takeChoices(); // as a load of the ledger leaves them
    w->ledgerRowsLoaded();
    w->showPage(w->tsSL);
    w->S.emptyTable();
    w->S.appendRecord({QDate(2026, 1, 15), "100-2026-01-00017", "Payment", QVariant::fromValue(Currency()),
                       QVariant::fromValue(Currency::fromPesos(150)), "CKD", QVariant(), "DV-3", "JUAN",
                       "CK-77"});
    w->CheckBox2->setChecked(true); // "Tavro"
    click(w->ToolButton4);
    auto book = xlsx::Workbook::open(report("SL.xlsx"));
    EXPECT_EQ(RowText(book.sheet(1), 7, 2, 10),
              QStringLiteral("46037|100-2026-01-00017|DV-3|JUAN|Payment|CK-77||150|"));
    EXPECT_EQ(book.sheet(1).text(at("J3")), QStringLiteral("2026"));

    // The journal-type view has no export.
    w->showPage(w->tsSLType);
    EXPECT_FALSE(w->ToolButton4->isEnabled());
    w->showPage(w->tsRecord);
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    EXPECT_TRUE(w->ToolButton4->isEnabled());
}

TEST_F(LedgerWindowExportsTest, LoadedLedgersExportWhatTheirPagesShow) {
    click(w->rbProper);
    w->Accts.first(); // 10102010
    w->DBGrid1DblClick();
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsRecord);
    ASSERT_EQ(w->PageControl2->currentWidget(), w->TabSheet1);

    // "GL": the general ledger's rows, generated numbers as their serials, the last balance the ledger's.
    click(w->ToolButton4);
    auto gl = xlsx::Workbook::open(report("GL.xlsx"));
    const int last = 6 + w->G.recordCount();
    EXPECT_EQ(gl.sheet(1).text(at("D4")), QStringLiteral("Cash in Bank"));
    EXPECT_EQ(gl.sheet(1).text(at("H4")), QStringLiteral("10102010"));
    EXPECT_EQ(gl.sheet(1).text(at("D7")), QStringLiteral("Beginning Balance"));
    EXPECT_EQ(gl.sheet(1).value(xlsx::CellRef{last, 8}).currency(), Currency::fromPesos(1390));
    EXPECT_TRUE(gl.sheet(1).value(xlsx::CellRef{last + 1, 4}).isEmpty());

    // "Subsidiaries": the schedule with its sums.
    w->PageControl2->setCurrentWidget(w->TabSheet2);
    click(w->ToolButton4);
    auto schedule = xlsx::Workbook::open(report("SL Schedule.xlsx"));
    EXPECT_EQ(schedule.sheet(1).text(at("A3")), QStringLiteral("As of March 31, 2026"));
    EXPECT_EQ(schedule.sheet(1).text(at("A4")), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(schedule.sheet(1).text(at("A7")), QStringLiteral("B01"));
    EXPECT_EQ(schedule.sheet(1).value(at("C8")).formula, QStringLiteral("=SUM(C7:C7)"));

    // The subsidiary ledger of B01 in the "Korvanel" layout: the voucher rows with their check data.
    w->Subs.first();
    w->DBGrid2KeyPress();
    ASSERT_EQ(w->PageControl1->currentWidget(), w->tsSL);
    w->CheckBox2->setChecked(false);
    w->CheckBox3->setChecked(true);
    click(w->ToolButton4);
    auto wide = xlsx::Workbook::open(report("NewSL.xlsx"));
    EXPECT_EQ(wide.sheet(1).text(at("D5")), QStringLiteral("Proper bank"));
    bool check = false;
    for (int r = 7; r <= wide.sheet(1).lastRow(); ++r)
        if (wide.sheet(1).text(xlsx::CellRef{r, 3}) == QLatin1String("V03")) {
            check = true;
            EXPECT_EQ(RowText(wide.sheet(1), r, 3, 6), QStringLiteral("V03|JUAN|CK-77|DV-3"));
        }
    EXPECT_TRUE(check);
    EXPECT_TRUE(prompts.shown().empty());
}

} // namespace
} // namespace vantor::test
