// The cash receipts page driven like a user: Retrieve with and without "No Excel", Edit Template for an
// enterprise, and the "Last row" editors.
#include "tests/journals/window/JournalWorkbookFixture.h"

#include "core/window/Lookup.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/support/gui/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using namespace vantor;
using namespace vantor::test;

namespace {

// Opens the cash receipts page for January 2024, clicks its buttons and compares the grid, the
// saved workbook, the templates and the CONFIG table. cashReceipts() brings the window to the
// page, for an enterprise unit if asked, and config() reads a setting back from the database
// rather than from the window. Settings and subsidiaries are stored before cashReceipts() runs,
// since the window has loaded some of them by the time it returns. desktop.opened() gathers the
// openings of a whole test.
class COLPageTest : public JournalWorkbookTest {
protected:
    // The window on the cash receipts page of January 2024.
    TfrmJournals& cashReceipts(bool enterprise03 = false) {
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
        // The unit is inserted before window() creates the form, because findText() below gives -1
        // for a name the combo box lacks, and that would leave the box without a choice.
        if (enterprise03) addEconUnit(QStringLiteral("03"), QStringLiteral("PUBLIC MARKET"));
        TfrmJournals& w = window();
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2024));
        w.ListBox12->selectIndex(0);
        if (enterprise03) {
            w.rbEnterprise->click();
            w.cbEconUnit->setCurrentIndex(w.cbEconUnit->findText(QStringLiteral("PUBLIC MARKET")));
        }
        QTest::mouseClick(w.BitBtn10, Qt::LeftButton);
        EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCOL);
        return w;
    }
    QString config(const QString& key) {
        const QStringList r =
            rows(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = ?"), {key});
        // A missing row gives a marker text, and duplicate rows give a joined text such as 40,33,
        // so a save that added a second row instead of changing the first would fail the
        // comparison.
        return r.isEmpty() ? QStringLiteral("<none>") : r.join(u',');
    }
};

} // namespace

TEST_F(COLPageTest, NoExcelFillsTheGridAndRetrieveSavesTheWorkbook) {
    addSimpleCollections(3);
    // Both debits go to the same account and so compete for its one debit column; the second
    // spills into a continuation row.
    addCollection(QStringLiteral("2024-01-0100"), QDate(2024, 1, 20),
                  {{"10101010", "100", "0"}, {"10101010", "50", "0"}, {"40201010", "0", "150"}});
    TfrmJournals& w = cashReceipts();
    EXPECT_FALSE(w.Button1->isVisible());
    w.CheckBox4->setChecked(true);
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    QAbstractItemModel* m = w.DBGrid2->model();
    ASSERT_EQ(m->rowCount(), 5); // the two-debit collection takes two rows
    EXPECT_TRUE(w.CashReceipts.hasField(QStringLiteral("DC10101010")));
    // Every column is titled in words, none with a field's run-together name.
    QStringList titles;
    for (int c = 0; c < m->columnCount(); ++c)
        titles << m->headerData(c, Qt::Horizontal).toString();
    // These are field names of the record set and must not reach the headers, where DC10101010
    // reads Debit 1-01-01-010.
    for (const char* raw : {"JEVNum", "REFNum", "DC10101010", "DAcctCode", "CDEBIT"})
        EXPECT_FALSE(titles.contains(QLatin1String(raw))) << raw;
    for (const char* t : {"Date", "JEV No.", "Reference No.", "Payor", "Debit 1-01-01-010", "Sundry Dr Code",
                          "Sundry Cr Credit"})
        EXPECT_TRUE(titles.contains(QLatin1String(t))) << t << " in " << titles.join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(output()));
    EXPECT_TRUE(desktop.opened().isEmpty());
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();

    // A continuation row carries a blank number: double-clicking it opens nothing.
    w.DBGrid2->setCurrentIndex(m->index(4, 0));
    w.DBGrid2DblClick();

    w.CheckBox4->setChecked(false);
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    EXPECT_EQ(desktop.opened(), QStringList{output()});
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    // The template's field row is 10, so the five rows take 10 to 14 and the total stands in row
    // 15.
    EXPECT_EQ(wb.sheet(QStringLiteral("Sheet1")).text({15, 2}), QStringLiteral("GRAND TOTAL"));
    // The total is 300 from the three simple collections plus 100 and 50 from the split one.
    EXPECT_EQ(w.lblTotalDebit->text().trimmed(), QStringLiteral("450.00"));
}

TEST_F(COLPageTest, EditTemplateForAnEnterpriseCopiesTheGeneralFundTemplate) {
    TfrmJournals& w = cashReceipts(true);
    const QString enterprise = templatePath(QStringLiteral("templates 10003"));
    ASSERT_FALSE(QFileInfo::exists(enterprise));
    QTest::mouseClick(w.Button6, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(enterprise));
    EXPECT_EQ(desktop.opened(), QStringList{enterprise});

    // Convert rewrites that template and opens it again.
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('40201010', '40201040')"));
    w.Convert1->trigger();
    // Here the code follows a two-letter prefix, which survives: CC40201010 becomes CC40201040.
    // The General Fund's template, the source of the copy, keeps the old code.
    EXPECT_EQ(xlsx::Workbook::open(enterprise).sheet(1).text({10, 8}), QStringLiteral("CC40201040"));
    EXPECT_EQ(xlsx::Workbook::open(templatePath()).sheet(1).text({10, 8}), QStringLiteral("CC40201010"));
    EXPECT_EQ(desktop.opened().size(), 2);
}

TEST_F(COLPageTest, LastRowsAreCheckedBeforeTheyAreStored) {
    setConfig(QStringLiteral("COLLASTLINE"), QStringLiteral("40"));
    TfrmJournals& w = cashReceipts();
    EXPECT_EQ(w.edtcollastline->text(), QStringLiteral("40"));
    // 5 is a number but too low, abc is no number at all; each must give one error and leave the
    // stored 40 alone.
    for (const char* bad : {"5", "abc"}) {
        // Clearing the shown prompts makes the count of 1 below apply to this value alone.
        prompts.clearShown();
        w.edtcollastline->setText(QString::fromLatin1(bad));
        QTest::mouseClick(w.SpeedButton23, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1) << bad;
        EXPECT_EQ(config(QStringLiteral("COLLASTLINE")), QStringLiteral("40")) << bad;
    }
    w.edtcollastline->setText(QStringLiteral("33"));
    QTest::mouseClick(w.SpeedButton23, Qt::LeftButton);
    EXPECT_EQ(config(QStringLiteral("COLLASTLINE")), QStringLiteral("33"));

    // The general journal's editor treats 0 differently: it is no error but becomes 30, both in
    // the table and in the box.
    w.edtGJlastline->setText(QStringLiteral("0"));
    QTest::mouseClick(w.SpeedButton25, Qt::LeftButton);
    EXPECT_EQ(config(QStringLiteral("GJLASTLINE")), QStringLiteral("30"));
    EXPECT_EQ(w.edtGJlastline->text(), QStringLiteral("30"));
    w.edtckdlastline->setText(QStringLiteral("45"));
    QTest::mouseClick(w.SpeedButton24, Qt::LeftButton);
    EXPECT_EQ(config(QStringLiteral("CKDLASTLINE")), QStringLiteral("45"));
}

TEST_F(COLPageTest, TheBankPickerListsTheBankSubsidiariesOfTheUnit) {
    setConfig(QStringLiteral("BANKACCTCODE"), QStringLiteral("10102010"));
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("002"), QStringLiteral("LBP Current"),
                  QStringLiteral("00"));
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("001"), QStringLiteral("DBP Savings"),
                  QStringLiteral("00"));
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("003"), QStringLiteral("Market bank"),
                  QStringLiteral("03"));
    // The unit choice is left as the window starts with it, and the lookup then lists the two
    // banks of unit 00 and drops the one of unit 03.
    TfrmJournals& w = cashReceipts();
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        QStringList codes;
        for (int r = 0; r < lookup.rows().recordCount(); ++r)
            codes << lookup.rows().record(r).asString(QStringLiteral("SUBACCTCODE")).trimmed();
        EXPECT_EQ(codes, (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
        // Row 1 is the second entry, 002, so a picker that returned the first row regardless would
        // be caught.
        ui::selectRow(lookup.DBGrid1, 1);
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(w.edtCOLBankCode->text(), QStringLiteral("002"));
    EXPECT_EQ(w.JournalBankAcctCode, QStringLiteral("10102010"));
}

// The cash receipts page with its grid filled, columns titled in words (scripts/screenshots.sh).
TEST_F(COLPageTest, Screenshot) {
    // The check comes first so that a run without screenshots skips the data and the window.
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    addSimpleCollections(3);
    TfrmJournals& w = cashReceipts();
    w.resize(1200, 600);
    w.CheckBox4->setChecked(true);
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    test::saveScreenshot(w, QStringLiteral("journals-cash-receipts-grid"));
}
