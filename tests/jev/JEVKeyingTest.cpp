// The voucher window as a clerk meets it: the fund a voucher belongs to, amounts keyed to the centavo, the
// line grid's own row keys, and a voucher keyed and saved from the keyboard alone.
#include "core/Funds.h"
#include "core/SharedState.h"
#include "jev/JEV.h"
#include "jev/JEVLineDialogs.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/jev/JEVTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using ini::IniFile;
using test::enterCell;
using ui::PromptKind;

namespace {

const QString kSave = QStringLiteral("SAVE");

class JEVKeyingTest : public test::JEVTest {
protected:
    TfrmJEV& open() { return test::showJEVWithoutLineDialogs(); }
    static IniFile ini() { return IniFile::program(); }

    void chart() {
        addEconUnit(QStringLiteral("01"), QStringLiteral("Proper"));
        ini().writeInteger(kSave, QStringLiteral("JEVEconUnit"), 0);
        addAccount(QStringLiteral("10101010"), QStringLiteral("Cash in Local Treasury"));
        addAccount(QStringLiteral("40101010"), QStringLiteral("Real Property Tax"));
        addAccount(QStringLiteral("50203010"), QStringLiteral("Office Supplies Expenses"));
    }

    // The first column of the first row of a query, trimmed ("<none>" without a row).
    QString stored(const QString& sql) {
        db::Transaction tr(db(), db::Transaction::Mode::ReadOnly);
        tr.start();
        db::Query q(db(), tr);
        q.setSql(sql);
        q.open();
        const QString value = q.eof() ? QStringLiteral("<none>") : q.field(0).asString().trimmed();
        q.close();
        tr.commit();
        return value;
    }

    static QStringList listed(TfrmJEV& w) {
        QStringList out;
        for (int r = 0; r < w.JEVList.recordCount(); ++r)
            out << w.JEVList.record(r).asString(QStringLiteral("JevNum"));
        return out;
    }
};

} // namespace

// ---- The current fund and the voucher's own fund
// ------------------------------------------------------------

TEST_F(JEVKeyingTest, CaptionAndMonthListFollowAFundChosenInAnotherWindow) {
    addVoucher(QStringLiteral("100-2024-03-00001"), QDate(2024, 3, 4), QStringLiteral("COL"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("200-2024-03-00002"), QDate(2024, 3, 9), QStringLiteral("COL"),
               QStringLiteral("200"));
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
    ini().writeInteger(kSave, QStringLiteral("JEVYear"), 4);
    ini().writeInteger(kSave, QStringLiteral("JEVMM"), 2);
    TfrmJEV& w = open();
    w.Button6->click();
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("100-2024-03-00001")});

    // The chart's "SEF" button (or any other window's) makes the fund current: the caption and the listed
    // month follow it.
    UseFundButton(nullptr, kSpecialEducationFund);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("SPECIAL EDUCATION FUND"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("200-2024-03-00002")});
    w.Button3->click();
    EXPECT_EQ(w.Label7->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("100-2024-03-00001")});
}
