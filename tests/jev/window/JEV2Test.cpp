/*
 * Tests the second voucher window, from the choice of a fund to the record page. Fund entries are
 * read from the unit and trust fund tables and turned back into a fund code and unit, which then
 * limit the lists and lookups. Lookups go through a picker function handed to the window, so the
 * tests can record a request, answer it or run its SQL. The approval button follows a row in
 * CONFIG that is read whenever the window is shown, so those tests hide and show the window after
 * changing it.
 */
#include "jev/window/JEV2.h"

#include "core/ColumnWidths.h"
#include "core/SharedState.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vantor;

namespace {

// Fixture with a small set of units, one trust fund and three approved vouchers, all dated March
// 2024: two of fund 100 and one of fund 300AB.
class JEV2Test : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        // Units 00 and 02 are there to be left out: the fund list offers General Fund entries for
        // 01 and 10 only.
        for (const char* unit :
             {"('00', 'Consolidated')", "('01', 'Proper')", "('02', 'Skipped')", "('10', 'Market')"})
            exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ") + QString::fromLatin1(unit));
        exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('AB', 'Road Fund')"));
        const QString jev =
            QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, PARTICULARS) "
                           "VALUES (?, ?, ?, ?, ?)");
        exec(jev, {QStringLiteral("100-2024-03-00001"), QStringLiteral("2024-03-02"), QStringLiteral("CKD"),
                   QStringLiteral("100"), QStringLiteral("Rice subsidy")});
        exec(jev, {QStringLiteral("100-2024-03-00002"), QStringLiteral("2024-03-09"), QStringLiteral("COL"),
                   QStringLiteral("100"), QStringLiteral("Market fees")});
        exec(jev, {QStringLiteral("300AB-2024-03-00003"), QStringLiteral("2024-03-09"), QStringLiteral("COL"),
                   QStringLiteral("300AB"), QStringLiteral("Road")});
        // The saved year is a position in a list that starts at STARTYEAR, so 4 stands for 2020 +
        // 4 = 2024. Counted from zero in the same way, month 2 is March, when the vouchers are
        // dated. Both must be stored before a test builds the window.
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("JEVYear"), 4);
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("JEVMM"), 2);
    }
};

TEST_F(JEV2Test, TheFundListAndTheFundOfEachEntry) {
    const QStringList entries = JEV2FundEntries(database());
    // The order matters, because the tests below choose a fund by its position: 0 is the General
    // Fund's Proper unit and 1 is Market.
    EXPECT_EQ(entries, (QStringList{"GENERAL FUND PROPER", "GENERAL FUND MARKET",
                                    "SEF - SPECIAL EDUCATION FUND", "TRUST FUND ROAD FUND"}));
    // Joins fund code and unit with a slash, so that one comparison covers both.
    const auto fund = [&](const QString& entry) {
        const JEV2Fund f = JEV2FundOfEntry(database(), entry);
        return f.fundCode + QLatin1Char('/') + f.econUnit;
    };
    EXPECT_EQ(fund(entries[1]), QStringLiteral("100/10"));
    // A unit name that is not on file still gives fund 100, with unit 00 in place of a real one.
    EXPECT_EQ(fund(QStringLiteral("GENERAL FUND NOWHERE")), QStringLiteral("100/00"));
    EXPECT_EQ(fund(entries[2]), QStringLiteral("200/00"));
    // The trust fund's code AB is added to 300, which gives the fund code stored in the voucher
    // headers.
    EXPECT_EQ(fund(entries[3]), QStringLiteral("300AB/00"));
    // Without an entry the fund code is empty, though the unit is still 00. Whether a fund was
    // chosen therefore shows in the fund code, not in the unit.
    EXPECT_EQ(fund(QString()), QStringLiteral("/00"));
}

TEST_F(JEV2Test, ListsAndLookupsFindTheChosenFundsVouchersAndNothingWithoutAFund) {
    // Declared before the window, so the list outlives the picker that writes to it.
    QList<LookupRequest> requests;
    TfrmJEV2 w(nullptr, [&](QWidget*, const LookupRequest& r) -> std::optional<LookupRow> {
        requests << r;
        // The number ends in a blank, as a fixed-width column would return it. The window has to
        // trim it before showing it in sJEVNum.
        return LookupRow{{QStringLiteral("JEVNUM"), QStringLiteral("100-2024-03-00001 ")}};
    });
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("JEV"));
    EXPECT_EQ(w.cbFund->currentIndex(), -1);
    EXPECT_EQ(w.ListBox11->selectedYear(), 2024);
    EXPECT_FALSE(w.Button1->isVisible()); // no control mode

    w.Button6->click(); // no fund chosen: nothing listed
    EXPECT_EQ(w.lstJEV->count(), 0);
    w.Button2->click();
    // Without a fund the search stops before the picker is asked, so no request was recorded.
    EXPECT_TRUE(requests.isEmpty());

    w.cbFund->setCurrentIndex(0);
    w.Button6->click();
    // Both vouchers of fund 100 are listed and the one of 300AB is not. The later one, of March 9,
    // comes first.
    ASSERT_EQ(w.lstJEV->count(), 2);
    EXPECT_EQ(w.lstJEV->item(0)->text(), QStringLiteral("100-2024-03-00002"));
    // No row is clicked beforehand, yet Label42 ends up with the number at the top of the list.
    w.Button8->click();
    EXPECT_EQ(w.Label42->text(), QStringLiteral("100-2024-03-00002"));

    // Set by hand to see which buttons keep it: a search with Button2 does, SpeedButton2 clears
    // it.
    w.JEVStatus = QStringLiteral("PENDING");
    w.sParticulars->setText(QStringLiteral("rice"));
    w.Button2->click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(w.sJEVNum->text(), QStringLiteral("100-2024-03-00001"));
    EXPECT_EQ(w.JEVStatus, QStringLiteral("PENDING")); // "Search" leaves it
    w.SpeedButton2->click();
    EXPECT_EQ(w.JEVStatus, QString());

    // Opens the record page for a new voucher. The chosen fund goes along and is shown there as
    // text, and ToolButton2 leads back to the selection page.
    w.ToolButton4->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.Mode, QStringLiteral("ADD"));
    EXPECT_EQ(w.lblFund->text(), QStringLiteral("GENERAL FUND PROPER"));
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    w.ToolButton2->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
}

TEST_F(JEV2Test, TheRecordPageShowsTheJournalsDataPageAndTheLineGrid) {
    // This picker returns nothing, as if the user had closed the search without choosing.
    TfrmJEV2 w(nullptr, [](QWidget*, const LookupRequest&) { return std::optional<LookupRow>(); });
    w.show();
    w.cbFund->setCurrentIndex(1);
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton); // Add
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.lblFund->text(), QStringLiteral("GENERAL FUND MARKET"));
    // The collection page is the one shown first, before any journal type is clicked.
    EXPECT_EQ(w.PageControl2->currentWidget(), w.tsCOL);
    // The two journal types with a click of their own show their pages; the others do nothing here.
    QTest::mouseClick(w.cbCheckDisbursement, Qt::LeftButton);
    EXPECT_EQ(w.PageControl2->currentWidget(), w.tsCKD);
    // The fields are looked up below their page, so this also shows that they were placed on the
    // right one.
    EXPECT_TRUE(w.tsCKD->findChild<QLineEdit*>(QStringLiteral("Edit6")));
    EXPECT_TRUE(w.tsCKD->findChild<QLineEdit*>(QStringLiteral("edtDVNum")));
    QTest::mouseClick(w.cbCollection, Qt::LeftButton);
    EXPECT_EQ(w.PageControl2->currentWidget(), w.tsCOL);
    EXPECT_TRUE(w.tsCOL->findChild<QLineEdit*>(QStringLiteral("Edit1")));
    EXPECT_FALSE(w.cbCashDisbursement->isEnabled());
    EXPECT_FALSE(w.cbOthers->isEnabled());
    // The pages of the disabled journal types cannot be reached by a click here, but their fields
    // exist all the same.
    EXPECT_TRUE(w.tsCSD->findChild<QLineEdit*>(QStringLiteral("Edit16")));
    EXPECT_TRUE(w.tsGen->findChild<QLineEdit*>(QStringLiteral("edtPayeeGEN")));
    // An entry takes at most the width of the column it belongs to.
    EXPECT_EQ(w.tsCOL->findChild<QLineEdit*>(QStringLiteral("Edit2"))->maxLength(),
              ColumnWidth(QStringLiteral("JEVDATACOL"), QStringLiteral("ORNUM")));

    // The grid over the flat line table, titled in words.
    QStringList titles;
    for (int c = 0; c < w.DBGrid2->model()->columnCount(); ++c)
        titles << w.DBGrid2->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Center", "Accounts and Explanation", "Acct Code", "Debit", "Credit"}));
    EXPECT_EQ(w.DBGrid2->model()->rowCount(), 0);
    // The record has six values and the grid five columns: the leading number is not shown, so the
    // debit, fifth in the record, stands in column 3.
    w.D.appendRecord({1, QStringLiteral("A"), QStringLiteral("Cash"), QStringLiteral("10101010"),
                      QVariant::fromValue(Currency::fromPesos(1500)), QVariant()});
    // The row appears without any refresh, so the grid follows the line table directly.
    ASSERT_EQ(w.DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(w.DBGrid2->model()->index(0, 3).data().toString(), QStringLiteral("1,500.00"));
}

TEST_F(JEV2Test, PendingApprovalFollowsTheConfigurationAtEachShowAndListsEveryFund) {
    const QString pending = QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, USERID, "
                                           "PARTICULARS) VALUES (?, '2024-03-05', 'COL', ?, ?, 'Waiting')");
    exec(pending, {QStringLiteral("100-2024-03-00009"), QStringLiteral("100"), QStringLiteral("CLERK")});
    exec(pending, {QStringLiteral("200-2024-03-00004"), QStringLiteral("200"), QStringLiteral("CLERK")});
    exec(pending, {QStringLiteral("300AB-2024-03-00002"), QStringLiteral("300AB"), QStringLiteral("OTHER")});
    // The user is a global that outlives this test, so it is cleared again at the end. Otherwise
    // later tests would run as CLERK.
    CurrentUserID = QStringLiteral("CLERK");
    QStringList offered;
    // This picker runs the lookup's own SQL against the database and keeps what it finds, so the
    // test sees the rows a user would be offered.
    TfrmJEV2 w(nullptr, [&](QWidget*, const LookupRequest& r) -> std::optional<LookupRow> {
        db::Work work(database(), db::Transaction::Mode::ReadOnly);
        db::Query q(database(), work.tr());
        q.setSql(r.Sql);
        BindLookupParams(q, r);
        for (q.open(); !q.eof(); q.next())
            offered << q.field(QStringLiteral("JEVNUM")).asString().trimmed();
        q.close();
        work.commit();
        // Picks the second row. value() gives an empty text when there is none, so a list that is
        // too short fails the comparisons below instead of stopping the program.
        return LookupRow{{QStringLiteral("JEVNUM"), offered.value(1)}};
    });
    w.show();
    EXPECT_FALSE(w.Button1->isVisible());
    // Hidden before the setting changes, because only a new show reads it again. Showing a window
    // that is already visible would change nothing.
    w.hide();
    // Switched on since the window was last shown: it shows the button now, without a new login.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CONTROLMODE', 'Y')"));
    w.show();
    EXPECT_TRUE(w.Button1->isVisible());

    w.cbFund->setCurrentIndex(0); // the General Fund's entry: the list still holds every fund's
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // The voucher of user OTHER is missing, while those of CLERK are offered for funds 100 and 200
    // alike.
    EXPECT_EQ(offered, (QStringList{"100-2024-03-00009", "200-2024-03-00004"})); // the clerk's own
    EXPECT_EQ(w.sJEVNum->text(), QStringLiteral("200-2024-03-00004"));
    // Choosing from this list marks the voucher as pending, which an ordinary search does not do.
    EXPECT_EQ(w.JEVStatus, QStringLiteral("PENDING"));

    // Switched off again: gone at the next show.
    exec(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = 'CONTROLMODE'"));
    w.hide();
    w.show();
    EXPECT_FALSE(w.Button1->isVisible());
    CurrentUserID.clear();
}

// Pictures of the second voucher window's pages, for review (scripts/screenshots.sh).
TEST_F(JEV2Test, Screenshot) {
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    // Switched on before the window is shown, so that the approval button is in the pictures.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CONTROLMODE', 'Y')"));
    TfrmJEV2 w(nullptr, [](QWidget*, const LookupRequest&) { return std::optional<LookupRow>(); });
    // A set size keeps the pictures comparable from one run to the next.
    w.resize(1000, 620);
    w.show();
    w.cbFund->setCurrentIndex(0);
    // Fills the list, so the first picture shows vouchers rather than an empty page.
    w.Button6->click();
    test::saveScreenshot(w, QStringLiteral("jev2-browse"));
    w.ToolButton4->click();
    test::saveScreenshot(w, QStringLiteral("jev2-record-col"));
    // Changes from the collection page, shown first, to the check page for the last picture.
    QTest::mouseClick(w.cbCheckDisbursement, Qt::LeftButton);
    test::saveScreenshot(w, QStringLiteral("jev2-record-ckd"));
}

} // namespace
