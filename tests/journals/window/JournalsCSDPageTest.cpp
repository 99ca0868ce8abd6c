// The cash disbursement page driven like a user: the filters and the order, "No Excel", "Retrieve", "Wages",
// "Recap", the kind templates and "Edit Template" for an enterprise.
#include "tests/journals/window/CashDisbursementFixture.h"

#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;

namespace {

// Drives the cash disbursement page of March 2024 and checks which vouchers reach the grid, which
// workbooks are saved and which templates are opened or copied. cashDisbursements() leads the
// window to the page, and shown() reduces the record set to its voucher numbers, so that a filter
// can be judged by a short list. Filters stay set between retrievals on the same window, so a test
// clears one before it tries the next. Settings such as SHOWKIND are stored before the window is
// created.
class CSDPageTest : public CashDisbursementTest {
protected:
    // The window on the cash disbursement page of March 2024.
    TfrmJournals& cashDisbursements(bool enterprise03 = false) {
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
        TfrmJournals& w = window();
        w.show();
        EXPECT_TRUE(w.ListBox11->selectYear(2024));
        w.ListBox12->selectIndex(2);
        if (enterprise03) {
            w.rbEnterprise->click();
            w.cbEconUnit->setCurrentIndex(w.cbEconUnit->findText(QStringLiteral("PUBLIC MARKET")));
        }
        QTest::mouseClick(w.BitBtn12, Qt::LeftButton);
        EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCSD);
        return w;
    }
    // The voucher numbers the grid shows, continuation rows left out.
    static QStringList shown(TfrmJournals& w) {
        QStringList out;
        for (int i = 0; i < w.CashDisbursements.recordCount(); ++i) {
            // Continuation rows carry a blank number, so trimming it to empty is what drops them.
            const QString n = w.CashDisbursements.record(i).asString(QStringLiteral("JEVNum")).trimmed();
            if (!n.isEmpty()) out << n;
        }
        // The names come from the records, not from the grid; this ties the two together by
        // requiring as many grid rows as records, continuation rows included.
        EXPECT_EQ(w.DBGrid3->model()->rowCount(), w.CashDisbursements.recordCount());
        return out;
    }
    QString reports() const { return program + QStringLiteral("/reports"); }
};

} // namespace

TEST_F(CSDPageTest, NoExcelFillsTheGridOnlyAndTheFiltersNarrowIt) {
    addMarch();
    TfrmJournals& w = cashDisbursements();
    EXPECT_FALSE(w.Button2->isVisible());
    EXPECT_TRUE(w.rbCSDOrderDate->isChecked());
    w.CheckBox3->setChecked(true);
    QTest::mouseClick(w.Button8, Qt::LeftButton);
    EXPECT_EQ(shown(w), (QStringList{"C1", "C2", "C3"}));
    // Three vouchers but four rows: the extra one is a continuation row, which shown() leaves out.
    EXPECT_EQ(w.DBGrid3->model()->rowCount(), 4);
    // A missing folder and an empty one both pass, since neither holds a workbook.
    EXPECT_TRUE(!QDir(reports()).exists() || QDir(reports()).isEmpty());
    EXPECT_TRUE(desktop.opened().isEmpty());
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(w.lblTotalDebit->text().trimmed(), QStringLiteral("3,900.00"));

    // The type and the order are two choices: choosing an order keeps the type.
    w.CheckBox12->setChecked(true);
    QTest::mouseClick(w.cbCSDMOOE, Qt::LeftButton);
    QTest::mouseClick(w.rbCSDOrderNum, Qt::LeftButton);
    QTest::mouseClick(w.rbCSDOrderDate, Qt::LeftButton);
    EXPECT_TRUE(w.cbCSDMOOE->isChecked());
    EXPECT_TRUE(w.rbCSDOrderDate->isChecked());
    QTest::mouseClick(w.Button8, Qt::LeftButton);
    EXPECT_EQ(shown(w), (QStringList{"C2", "C3"}));
    // Cleared so that the next filter is judged alone; with the type filter still on, C1 would be
    // missing from the next list.
    w.CheckBox12->setChecked(false);

    w.CheckBox8->setChecked(true);
    QTest::keyClicks(w.sSDO, QStringLiteral("S-01"));
    QTest::mouseClick(w.Button8, Qt::LeftButton);
    EXPECT_EQ(shown(w), (QStringList{"C1", "C3"}));
    w.CheckBox8->setChecked(false);

    w.CheckBox5->setChecked(true);
    // The range takes in both ends: C1 to C2 leaves out C3 alone.
    w.Edit1->setText(QStringLiteral("C1"));
    w.Edit2->setText(QStringLiteral("C2"));
    QTest::mouseClick(w.Button8, Qt::LeftButton);
    EXPECT_EQ(shown(w), (QStringList{"C1", "C2"}));

    // "Recap" summarises the same filters on the recapitulation page; "Back" returns here.
    QTest::mouseClick(w.Button24, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecap);
    EXPECT_EQ(w.lblRecapTitle->text(), QStringLiteral("Cash Disbursement Recapitulation"));
    // The number range is still on, so the recap sums C1 and C2: 3,900.00 for the month less the
    // 400.00 of C3.
    EXPECT_EQ(w.lblTotalDebit->text().trimmed(), QStringLiteral("3,500.00"));
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsCSD);
}

TEST_F(CSDPageTest, RetrieveAndWagesSaveTheirWorkbooks) {
    addMarch();
    // Stored before the window is built, since the kind buttons, among them Button19 for "Wages",
    // are visible or hidden according to it.
    setConfig(QStringLiteral("SHOWKIND"), QStringLiteral("Y"));
    TfrmJournals& w = cashDisbursements();
    EXPECT_TRUE(w.Button19->isVisible());
    QTest::mouseClick(w.Button8, Qt::LeftButton);
    const QString journal = reports() + QStringLiteral("/2024 March journal-csd.xlsx");
    EXPECT_EQ(desktop.opened(), QStringList{journal});
    // The template's field row is 9 and the four grid rows take 9 to 12, which puts the total in
    // row 13.
    EXPECT_EQ(xlsx::Workbook::open(journal).sheet(QStringLiteral("Sheet1")).text({13, 2}),
              QStringLiteral("GRAND TOTAL"));
    // The grid shows the template's columns in words.
    QStringList titles;
    for (int c = 0; c < w.DBGrid3->model()->columnCount(); ++c)
        titles << w.DBGrid3->model()->headerData(c, Qt::Horizontal).toString();
    // The title comes from the template's field D50101010: D reads Debit, and the code is split
    // into groups of 1, 2, 2 and 3 digits, 5-01-01-010.
    EXPECT_TRUE(titles.contains(QStringLiteral("Debit 5-01-01-010"))) << titles.join(u'|').toStdString();

    QTest::mouseClick(w.Button19, Qt::LeftButton);
    // "Wages" refills the grid with its own selection, so C2 and C3 drop out. Its workbook has a W
    // at the end of the name and is therefore saved beside the journal, not over it.
    EXPECT_EQ(shown(w), QStringList{"C1"});
    EXPECT_EQ(desktop.opened().last(), reports() + QStringLiteral("/2024 March journal-csdW.xlsx"));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();

    // "Salaries" and its kin do nothing.
    QTest::mouseClick(w.Button20, Qt::LeftButton);
    EXPECT_EQ(desktop.opened().size(), 2);
}

TEST_F(CSDPageTest, KindTemplatesOpenTheFundsOwnAndEditTemplateCopiesForAnEnterprise) {
    setConfig(QStringLiteral("SHOWKIND"), QStringLiteral("Y"));
    TfrmJournals& w = cashDisbursements(true);
    QTest::mouseClick(w.SpeedButton11, Qt::LeftButton);
    // Although an enterprise is chosen, the kind template is taken from the folder templates 100
    // and not from templates 10003.
    EXPECT_EQ(desktop.opened(), QStringList{program + QStringLiteral("/templates 100/journal-csdW.xlsx")});
    // A kind without its template: the message, nothing opened.
    QTest::mouseClick(w.SpeedButton12, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("Template templates 100/journal-csdS.xlsx not found")});
    EXPECT_EQ(desktop.opened().size(), 1);

    const QString enterprise = program + QStringLiteral("/templates 10003/journal-csd.xlsx");
    ASSERT_FALSE(QFileInfo::exists(enterprise));
    // Button12 behaves differently from the kind buttons: it makes the unit's own copy, in the
    // folder named from fund 100 and unit 03, and opens that.
    QTest::mouseClick(w.Button12, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(enterprise));
    EXPECT_EQ(desktop.opened().last(), enterprise);

    // Convert rewrites that template's codes (after the one-letter prefix) and headings.
    exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('50101010', '50101020')"));
    w.cONVERT3->trigger();
    xlsx::Workbook wb = xlsx::Workbook::open(enterprise);
    EXPECT_EQ(wb.sheet(1).text({9, 9}), QStringLiteral("D50101020"));
    EXPECT_EQ(wb.sheet(1).text({7, 9}), QStringLiteral("50101020"));
    // The conversion is confined to the enterprise's copy; the fund's template keeps D50101010.
    EXPECT_EQ(xlsx::Workbook::open(program + QStringLiteral("/templates 100/journal-csd.xlsx"))
                  .sheet(1)
                  .text({9, 9}),
              QStringLiteral("D50101010"));
}

TEST_F(CSDPageTest, TheKindButtonsHideWithoutShowKindAndLastRowIsChecked) {
    setConfig(QStringLiteral("CSDLASTLINE"), QStringLiteral("40"));
    TfrmJournals& w = cashDisbursements();
    for (QWidget* b : std::initializer_list<QWidget*>{w.Button19, w.Button20, w.Button21, w.Button22,
                                                      w.SpeedButton11, w.SpeedButton14})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_EQ(w.edtCSDLastline->text(), QStringLiteral("40"));
    w.edtCSDLastline->setText(QStringLiteral("10")); // not above the sheet's first data rows
    QTest::mouseClick(w.SpeedButton22, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    // The refused 10 must not reach the table, so the setting still reads 40.
    EXPECT_EQ(rows(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'CSDLASTLINE'")),
              QStringList{QStringLiteral("40")});
}
