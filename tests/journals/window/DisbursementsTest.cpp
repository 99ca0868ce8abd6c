// The disbursements report: the span's check and cash disbursements with their amounts paid out of cash,
// the total, the print read back through pdftotext, and the window driven like a user.
#include "JournalsFixture.h"

#include "jev/window/JEV.h"
#include "journals/DisbursementsReport.h"
#include "journals/window/Disbursements.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/PrintJobs.h"
#include "platform/ui/ReportPrinting.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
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

// Lists a span's disbursements from a small set of known vouchers and follows them into the table,
// the total, the PDF and the window. SetUp() stores three vouchers that belong to March 2024 in
// fund 100 and four that must stay out. A test first gives the shared table t its fields with
// DefineDisbursements, then calls fill(), and after that reads t through listed() or sends it to
// paper through printed(). The window test works on the same vouchers but leaves t alone.
// TearDown() removes the windows and restores the global heading.
class DisbursementsTest : public JournalsTest {
protected:
    void SetUp() override {
        JournalsTest::SetUp();
        // Fixes the year at 2024 and gives each voucher a text made from its number, so a call
        // states just what sets one voucher apart from the next.
        auto add = [&](const char* number, int month, int day, const char* type, const char* fund) {
            addVoucher(QString::fromLatin1(number), QDate(2024, month, day), QString::fromLatin1(type),
                       QString::fromLatin1(fund), QStringLiteral("01"));
            exec(QStringLiteral("UPDATE JEVH SET PARTICULARS = ? WHERE JEVNUM = ?"),
                 {QStringLiteral("Payment ") + QString::fromLatin1(number), QString::fromLatin1(number)});
        };
        add("K1", 3, 5, "CKD", "100");
        // K1 is the one check voucher with a row in JEVDATACKD. It supplies the DV number, check
        // number and payee that the list shows.
        exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, DVNUM, PAYEE) VALUES ('K1', '1001', "
                            "'DV-1', 'ACME')"));
        addLine(QStringLiteral("K1"), 1, QStringLiteral("50203010"), QStringLiteral("1000"),
                QStringLiteral("0"));
        // Two credits to the same cash account must be added into one amount: 700 + 300 =
        // 1,000.00. The debit of 1000 to 50203010 plays no part in that sum.
        addLine(QStringLiteral("K1"), 2, QStringLiteral("10102010"), QStringLiteral("0"),
                QStringLiteral("700"));
        addLine(QStringLiteral("K1"), 3, QStringLiteral("10102010"), QStringLiteral("0"),
                QStringLiteral("300"));
        // K2 has no JEVDATACKD row and credits 10102020 instead of 10102010. It must still be
        // listed, with empty details and no amount, so its 400 never reaches the total.
        add("K2", 3, 6, "CKD", "100");
        addLine(QStringLiteral("K2"), 1, QStringLiteral("10102020"), QStringLiteral("0"),
                QStringLiteral("400"));
        // S1 falls on the last day of the span. Its credits to 10101010 and 10305020 count, 200 +
        // 50 = 250.00, while the 80 credited to 20101010 does not.
        add("S1", 3, 31, "CSD", "100");
        exec(QStringLiteral("INSERT INTO JEVDATACSD (JEVNUM, OFFICER) VALUES ('S1', 'ANA REYES')"));
        addLine(QStringLiteral("S1"), 1, QStringLiteral("10101010"), QStringLiteral("0"),
                QStringLiteral("200"));
        addLine(QStringLiteral("S1"), 2, QStringLiteral("10305020"), QStringLiteral("0"),
                QStringLiteral("50"));
        addLine(QStringLiteral("S1"), 3, QStringLiteral("20101010"), QStringLiteral("0"),
                QStringLiteral("80"));
        // Decoys: another journal type, another fund, another month.
        add("C1", 3, 7, "COL", "100");
        // Each decoy credits 90 to the account that counts for K1, so a single one slipping
        // through would turn the total of 1,250.00 into 1,340.00.
        addLine(QStringLiteral("C1"), 1, QStringLiteral("10102010"), QStringLiteral("0"),
                QStringLiteral("90"));
        add("O1", 3, 7, "OTH", "100");
        addLine(QStringLiteral("O1"), 1, QStringLiteral("10102010"), QStringLiteral("0"),
                QStringLiteral("90"));
        add("K3", 3, 7, "CKD", "200");
        addLine(QStringLiteral("K3"), 1, QStringLiteral("10102010"), QStringLiteral("0"),
                QStringLiteral("90"));
        // One day after the span ends, the counterpart of S1 on its last day.
        add("K4", 4, 1, "CKD", "100");
        addLine(QStringLiteral("K4"), 1, QStringLiteral("10102010"), QStringLiteral("0"),
                QStringLiteral("90"));
        HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
    }
    // The windows go before the base fixture takes down what they were opened on. Deleting a null
    // pointer is harmless, so tests that open no window can share this. The heading is a global
    // and would otherwise carry over into later tests.
    void TearDown() override {
        delete frmJEV;
        delete frmDisbursements;
        HeadingLine1 = QStringLiteral("#");
        JournalsTest::TearDown();
    }

    // Fills t within its own transaction and commits it. The rows are then read from memory, so
    // listed() and printed() need no transaction.
    Currency fill(const QDate& from, const QDate& to) {
        db::Transaction tr(database());
        tr.start();
        const Currency total = journals::FillDisbursements(tr, {QStringLiteral("100"), from, to}, t);
        tr.commit();
        return total;
    }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < t.recordCount(); ++i) {
            const data::Record r = t.record(i);
            QStringList f;
            for (const char* name : {"JevNum", "DVNum", "CheckNum", "Payee"})
                f << r.asString(QString::fromLatin1(name));
            // A null amount becomes a dash, which keeps it apart from a real 0.00. K2 therefore
            // reads K2||||-, with three empty fields between its number and the dash.
            f << (r.isNull(QStringLiteral("Amount")) ? QStringLiteral("-")
                                                     : r.asCurrency(QStringLiteral("Amount")).format());
            out << f.join(u'|');
        }
        return out;
    }
    QString printed(const Currency& total, const QDate& from, const QDate& to) {
        // The job collector has to exist before printReport() runs, and it must live until its
        // files have been read at the end.
        ui::PdfPrintJobs jobs(dir.file(QStringLiteral("jobs")));
        EXPECT_TRUE(report::printReport(journals::LayoutDisbursements(t, {HeadingLine1, from, to, total}),
                                        QStringLiteral("Disbursements"), nullptr));
        EXPECT_EQ(jobs.jobs().size(), 1);
        // An EXPECT does not stop the function, and front() on an empty list is not allowed, so a
        // failed print returns an empty text instead.
        if (jobs.jobs().isEmpty()) return {};
        // Legal paper, landscape: 14 by 8.5 inches.
        const PdfLayout layout = pdfWords(jobs.jobs().front().path);
        // Page sizes are in points, 72 to the inch: 14 x 72 = 1008 and 8.5 x 72 = 612, with two
        // points of tolerance.
        for (const QSizeF& page : layout.pages) {
            EXPECT_NEAR(page.width(), 1008, 2);
            EXPECT_NEAR(page.height(), 612, 2);
        }
        // Without this a PDF with no pages would pass, because the loop above would have nothing
        // to check.
        EXPECT_FALSE(layout.pages.isEmpty());
        return pdfText(jobs.jobs().front().path);
    }

    // Has no fields until DefineDisbursements() is called on it, so that call comes first in each
    // test that uses fill().
    data::MemTable t;
};

} // namespace

TEST_F(DisbursementsTest, ChecksAndCashDisbursementsWithTheirCashAmounts) {
    journals::DefineDisbursements(t);
    // The expected total is 1,000.00 for K1 plus 250.00 for S1. K2 adds a row but no money.
    const Currency total = fill(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(listed(), (QStringList{"K1|DV-1|1001|ACME|1,000.00", "K2||||-", "S1|||ANA REYES|250.00"}));
    EXPECT_EQ(total.format(), QStringLiteral("1,250.00"));
    EXPECT_EQ(t.record(2).asDate(QStringLiteral("JEVDate")), QDate(2024, 3, 31)); // the last day counts

    const QString text = printed(total, QDate(2024, 3, 1), QDate(2024, 3, 31));
    for (const char* s : {"PROVINCE OF TESTING", "DISBURSEMENTS REPORT", "03/01/2024 - 03/31/2024", "TOTAL",
                          "1,250.00", "ACME", "ANA REYES", "DV-1"})
        EXPECT_TRUE(text.contains(QLatin1String(s))) << s << "\n" << text.toStdString();
}

TEST_F(DisbursementsTest, FromAfterToListsNothingAndPrintsTheTitleAndZero) {
    journals::DefineDisbursements(t);
    // A reversed span is not an error at this level: the table stays empty, the total is zero, and
    // printed() still insists on at least one page.
    const Currency total = fill(QDate(2024, 3, 31), QDate(2024, 3, 1));
    EXPECT_TRUE(listed().isEmpty());
    const QString text = printed(total, QDate(2024, 3, 31), QDate(2024, 3, 1));
    EXPECT_TRUE(text.contains(QLatin1String("DISBURSEMENTS REPORT")));
    EXPECT_TRUE(text.contains(QLatin1String("0.00")));
    EXPECT_FALSE(text.contains(QLatin1String("ACME")));
}

TEST_F(DisbursementsTest, TheWindowLikeAUser) {
    addEconUnit(QStringLiteral("01"), QStringLiteral("Proper"));
    addEconUnit(QStringLiteral("03"), QStringLiteral("Public Market"));
    frmDisbursements = new TfrmDisbursements;
    TfrmDisbursements& w = *frmDisbursements;
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.dFrom->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    // Two units were added but one is offered: 01 is left out, and the name of 03 appears in
    // capitals.
    EXPECT_EQ(w.cbEconUnit->count(), 1);
    EXPECT_EQ(w.cbEconUnit->itemText(0), QStringLiteral("PUBLIC MARKET"));
    EXPECT_FALSE(w.ToolButton2->isEnabled());

    // Fund buttons and their captions.
    w.Button11->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("200"));
    EXPECT_EQ(w.Label39->text(), QStringLiteral("SPECIAL EDUCATION FUND"));
    // Going back to fund 100 also prepares the retrieval below, whose three expected vouchers are
    // stored under that fund.
    w.Button10->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(w.Label39->text(), QStringLiteral("GENERAL FUND"));

    // The unit radios write the journals window's choice.
    w.rbEnterprise->click();
    // isHidden() asks for the widget's own hidden state, so the result does not depend on whether
    // its page is the one on show.
    EXPECT_FALSE(w.cbEconUnit->isHidden());
    EXPECT_EQ(ini().readString(QStringLiteral("SAVE"), QStringLiteral("ENTERPRISE")),
              QStringLiteral("ENTERPRISE"));
    w.rbProper->click();
    EXPECT_TRUE(w.cbEconUnit->isHidden());
    EXPECT_EQ(ini().readString(QStringLiteral("SAVE"), QStringLiteral("ENTERPRISE")),
              QStringLiteral("PROPER"));

    w.dFrom->setDate(QDate(2024, 3, 1));
    w.dTo->setDate(QDate(2024, 3, 31));
    // A real mouse press and release at the button, unlike click(), which calls the button
    // directly.
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    EXPECT_EQ(w.lblDate->text(), QStringLiteral("03/01/2024 - 03/31/2024"));
    EXPECT_EQ(w.lblTotal->text().trimmed(), QStringLiteral("1,250.00"));
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);

    // The answer has to be queued before the click, since a modal preview would otherwise wait for
    // a user and hold up the test.
    prompts.answerModal(int(QDialog::Rejected)); // the preview
    w.ToolButton3->click();
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown().back().text, QStringLiteral("ReportPreview"));

    // Row 2 counts from zero and is S1, the third row after K1 and K2. Choosing a row other than
    // the first shows that the voucher opened is the selected one.
    ui::selectRow(w.DBGrid1, 2);
    w.DBGrid1DblClick();
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_EQ(frmJEV->sJEVNum->text(), QStringLiteral("S1"));

    // From after To: a message, nothing listed.
    w.ToolButton2->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    // The end date is still March 31, so moving the start to April 1 is enough to reverse the
    // span.
    w.dFrom->setDate(QDate(2024, 4, 1));
    // Prompts have already been recorded, the preview among them, so the message is counted from
    // here and not from zero.
    const int before = prompts.texts().size();
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(prompts.texts().size(), before + 1);
    // The three rows of the earlier retrieval must be gone, not left standing beside the message.
    EXPECT_EQ(w.DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(w.lblTotal->text().trimmed(), QStringLiteral("0.00"));
}
