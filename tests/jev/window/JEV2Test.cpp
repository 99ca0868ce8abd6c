#include "jev/window/JEV2.h"

#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vantor;

namespace {

class JEV2Test : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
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
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("JEVYear"), 4);
        ini().writeInteger(QStringLiteral("Save"), QStringLiteral("JEVMM"), 2);
    }
};

TEST_F(JEV2Test, TheFundListAndTheFundOfEachEntry) {
    const QStringList entries = JEV2FundEntries(database());
    EXPECT_EQ(entries, (QStringList{"GENERAL FUND PROPER", "GENERAL FUND MARKET",
                                    "SEF - SPECIAL EDUCATION FUND", "TRUST FUND ROAD FUND"}));
    const auto fund = [&](const QString& entry) {
        const JEV2Fund f = JEV2FundOfEntry(database(), entry);
        return f.fundCode + QLatin1Char('/') + f.econUnit;
    };
    EXPECT_EQ(fund(entries[1]), QStringLiteral("100/10"));
    EXPECT_EQ(fund(QStringLiteral("GENERAL FUND NOWHERE")), QStringLiteral("100/00"));
    EXPECT_EQ(fund(entries[2]), QStringLiteral("200/00"));
    EXPECT_EQ(fund(entries[3]), QStringLiteral("300AB/00"));
    EXPECT_EQ(fund(QString()), QStringLiteral("/00"));
}

TEST_F(JEV2Test, ListsAndLookupsFindTheChosenFundsVouchersAndNothingWithoutAFund) {
    QList<LookupRequest> requests;
    TfrmJEV2 w(nullptr, [&](QWidget*, const LookupRequest& r) -> std::optional<LookupRow> {
        requests << r;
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
    EXPECT_TRUE(requests.isEmpty());

    w.cbFund->setCurrentIndex(0);
    w.Button6->click();
    ASSERT_EQ(w.lstJEV->count(), 2);
    EXPECT_EQ(w.lstJEV->item(0)->text(), QStringLiteral("100-2024-03-00002"));
    w.Button8->click();
    EXPECT_EQ(w.Label42->text(), QStringLiteral("100-2024-03-00002"));

    w.JEVStatus = QStringLiteral("PENDING");
    w.sParticulars->setText(QStringLiteral("rice"));
    w.Button2->click();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(w.sJEVNum->text(), QStringLiteral("100-2024-03-00001"));
    EXPECT_EQ(w.JEVStatus, QStringLiteral("PENDING")); // "Search" leaves it
    w.SpeedButton2->click();
    EXPECT_EQ(w.JEVStatus, QString());

    w.ToolButton4->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.Mode, QStringLiteral("ADD"));
    EXPECT_EQ(w.lblFund->text(), QStringLiteral("GENERAL FUND PROPER"));
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    w.ToolButton2->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
}

} // namespace
