#include "platform/data/TableModel.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "tests/statements/window/TrialBalanceFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QWheelEvent>

namespace vantor::test {
namespace {

class TrialBalanceWindowTest : public TrialBalanceWindowFixture {
protected:
    // The grid's row number is used directly as the record number, so both must be in the same
    // order. With no current row the result is an empty string rather than a read of record -1.
    QString currentCode() {
        TfrmTrialBalance& w = window();
        const int row = ui::currentRow(w.DBGrid7);
        return row < 0 ? QString() : w.TrialBalance.record(row).asString(QStringLiteral("AcctCode"));
    }
    // Setting the text alone does not search; the Return key starts it. A search that opens the
    // lookup blocks here until the queued answer closes it.
    void search(const QString& text) {
        TfrmTrialBalance& w = window();
        w.Edit1->setText(text);
        QTest::keyClick(w.Edit1, Qt::Key_Return);
    }
    // QTest has no wheel helper, so the event is built by hand. The delta goes in as the angle,
    // where 120 is one notch and a negative value turns towards later rows.
    void wheel(int delta) {
        QWidget* viewport = window().DBGrid7->viewport();
        const QPointF at = viewport->rect().center();
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &e);
    }
};

TEST_F(TrialBalanceWindowTest, TheWindowCarriesItsControlsWithTheHiddenOnesHidden) {
    TfrmTrialBalance& w = shown();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Trial Balance"));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    // isHidden() asks for each control's own flag. A control on a page that is not current would
    // also count as not visible, so isVisible() would prove nothing here.
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.Button1, w.BitBtn5, w.BitBtn15, w.Button29,
                                                           w.Panel22, w.Button2, w.Button6})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_TRUE(w.rbPost->isChecked());
    EXPECT_EQ(w.StatusPanel0->width(), 200);
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());
    EXPECT_EQ(w.dAsOf->date(), QDate::currentDate());
    QStringList titles;
    // The titles are read from the model in column order, so a moved or renamed column fails here
    // before it upsets the copy test.
    for (int c = 0; c < w.DBGrid7->model()->columnCount(); ++c)
        titles << w.DBGrid7->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Code", "AcctName", "BeginDebit", "BeginCredit", "TotalDebit",
                                   "TotalCredit", "EndDebit", "EndCredit"}));
    // Four units are in the table, but 00 and 01 stay out of the list. The names come out in
    // capitals: "Public Market" is shown as "PUBLIC MARKET".
    EXPECT_EQ(w.cbEconUnit->count(), 2); // "ENTERPRISE" (02) and "PUBLIC MARKET" (03)
    EXPECT_EQ(w.cbEconUnit->itemText(1), QStringLiteral("PUBLIC MARKET"));

    // "Close" hides the window; the main window's opener shows the same one again.
    QTest::mouseClick(w.ToolButton1, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    // Compares addresses, so a second form built in place of the hidden one would fail.
    EXPECT_EQ(&shown(), &w);
}

TEST_F(TrialBalanceWindowTest, TheYearListFollowsStartYearAndScrollsFromItsEnds) {
    // The order of the cases matters, as "-1" keeps the list from the showing before: after 2015
    // it still starts at 2015, and after the missing key, which gives 2006, it stays at 2006.
    const struct {
        const char* startYear; // nullptr: no key
        int first;
    } shows[] = {{nullptr, 2006}, {"2015", 2015}, {"-1", 2015}, {nullptr, 2006}, {"-1", 2006}};
    for (const auto& c : shows) {
        if (c.startYear)
            ini().writeString(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"),
                              QString::fromLatin1(c.startYear));
        else
            ini().deleteKey(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"));
        TfrmTrialBalance& w = shown();
        EXPECT_EQ(w.ListBox11->years().first(), c.first) << (c.startYear ? c.startYear : "missing");
        EXPECT_EQ(w.ListBox11->years().size(), 12);
        // The start year is read when the form is shown, so each case closes it to make the next
        // shown() a real showing.
        w.close();
    }

    ini().deleteKey(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"));
    TfrmTrialBalance& w = shown();
    doubleClickRow(w.ListBox11, 5); // a middle year changes nothing
    EXPECT_EQ(w.ListBox11->years().first(), 2006);
    EXPECT_FALSE(ini().valueExists(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR")));
    // The first row moves the list back by one year: 2006 to 2017 becomes 2005 to 2016. The new
    // first year is selected and stored, so the next showing starts there too.
    doubleClickRow(w.ListBox11, 0);
    EXPECT_EQ(w.ListBox11->years().first(), 2005);
    EXPECT_EQ(w.ListBox11->years().last(), 2016);
    EXPECT_EQ(w.ListBox11->selectedYear(), 2005);
    EXPECT_EQ(ini().readInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 0), 2005);
}

TEST_F(TrialBalanceWindowTest, ListPositionsAreRestoredAtShowAndWrittenAtClose) {
    // The stored numbers are positions in the lists counted from zero, not a year or a month
    // number. Both differ from the positions chosen later, so a value that was never written back
    // would show.
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("TBYear"), 3);
    ini().writeInteger(QStringLiteral("Save"), QStringLiteral("TBMM"), 5);
    TfrmTrialBalance& w = shown();
    EXPECT_EQ(w.ListBox11->selectedIndex(), 3);
    EXPECT_EQ(w.ListBox12->selectedIndex(), 5);
    w.ListBox11->selectIndex(7);
    w.ListBox12->selectIndex(10);
    QTest::mouseClick(w.ToolButton1, Qt::LeftButton);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("TBYear"), 0), 7);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("TBMM"), 0), 10);
}

TEST_F(TrialBalanceWindowTest, FundButtonsSetTheFundCaptionsAndScopeControls) {
    // The picker needs at least one trust fund, and it must be there before the button opens the
    // dialog.
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('07', 'LIBRARY')"));
    TfrmTrialBalance& w = shown();
    EXPECT_FALSE(w.rbConsolidated->isHidden());
    EXPECT_TRUE(w.cbEconUnit->isHidden());
    EXPECT_TRUE(w.Label44->isHidden());

    // The picker cancelled: nothing changes.
    prompts.answerModal(int(QDialog::Rejected));
    // A real click, as the button is visible. It returns only after the queued answer has closed
    // the picker.
    QTest::mouseClick(w.Button34, Qt::LeftButton);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_FALSE(w.rbProper->isHidden());
    EXPECT_TRUE(w.Label44->isHidden());

    prompts.answerModal([](QDialog& d) {
        // The cast is right only because the trust fund picker is the one dialog this button
        // opens.
        auto& dlg = static_cast<TdlgTrustFund&>(d);
        dlg.ListBox1->setCurrentRow(0);
        dlg.BitBtn1->click();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w.Button34, Qt::LeftButton);
    // The list's code "07" follows the trust prefix 300 to give 30007, and the same code names the
    // subsidiary table. The label keeps the short "07".
    EXPECT_EQ(CurrentFundCode, QStringLiteral("30007"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB30007"));
    EXPECT_FALSE(w.Label44->isHidden());
    EXPECT_EQ(w.Label44->text(), QStringLiteral("07"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("TRUST FUND - LIBRARY"));
    EXPECT_EQ(w.StatusPanel0->text(), QStringLiteral("TRUST FUND - LIBRARY"));
    for (QWidget* scope :
         std::initializer_list<QWidget*>{w.rbConsolidated, w.rbProper, w.rbEnterprise, w.cbEconUnit})
        EXPECT_TRUE(scope->isHidden());
    // Only the all-funds choice stays, as it does not depend on which fund is current.
    EXPECT_FALSE(w.rbAllFunds->isHidden());

    // Two buttons share code 400 under different captions, so the caption cannot be derived from
    // the code alone. The General Fund stands between others so that its scope controls must come
    // back and go again.
    const struct {
        QPushButton* button;
        const char* code;
        const char* caption;
        bool general;
    } buttons[] = {{w.Button33, "200", "SPECIAL EDUCATION FUND", false},
                   {w.Button11, "100", "GENERAL FUND", true},
                   {w.Button8, "400", "SPECIAL HEALTH FUND", false},
                   {w.Button1, "400", "PROVIDENT FUND", false}};
    for (const auto& b : buttons) {
        // click() works on hidden buttons too, which Button1 needs.
        b.button->click();
        EXPECT_EQ(CurrentFundCode, QString::fromLatin1(b.code));
        EXPECT_EQ(w.Label28->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(w.StatusPanel0->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(w.rbConsolidated->isHidden(), !b.general) << b.caption;
        EXPECT_TRUE(w.Label44->isHidden());
    }

    // The unit list shows with "Enterprise" only, also when the General Fund comes back.
    w.Button11->click();
    // Enterprise comes before each of the other three, so every hiding starts from a visible list
    // and cannot pass by chance.
    const struct {
        QRadioButton* radio;
        bool listShown;
    } radios[] = {{w.rbEnterprise, true},    {w.rbProper, false},    {w.rbEnterprise, true},
                  {w.rbConsolidated, false}, {w.rbEnterprise, true}, {w.rbAllFunds, false}};
    for (const auto& r : radios) {
        (r.radio)->click();
        EXPECT_EQ(w.cbEconUnit->isHidden(), !r.listShown) << r.radio->objectName().toStdString();
    }
    (w.rbEnterprise)->click();
    // The Enterprise radio stays marked while another fund is current. That is why the list
    // returns with the General Fund without a new click on the radio.
    w.Button33->click();
    EXPECT_TRUE(w.cbEconUnit->isHidden());
    w.Button11->click();
    EXPECT_FALSE(w.cbEconUnit->isHidden());
}

TEST_F(TrialBalanceWindowTest, ATrustCodeThatCannotNameAFundIsRefused) {
    // In SQL a doubled quote stands for one, so the stored code is 7 followed by a single quote.
    // Such a code cannot become part of a plain table name.
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('7''', 'ODD FUND')"));
    TfrmTrialBalance& w = shown();
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TdlgTrustFund&>(d);
        dlg.ListBox1->setCurrentRow(0);
        dlg.BitBtn1->click();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w.Button34, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    // The fund code, the subsidiary table and the captions have to stay together. A refusal that
    // had changed only some of them would leave the form showing one fund while reading another.
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB100"));
    EXPECT_EQ(w.Label28->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_TRUE(w.Label44->isHidden());
}

TEST_F(TrialBalanceWindowTest, EachScopeRadioIsRememberedAndMarkedAtTheNextShowing) {
    // The radios are held as pointers to members because the form is deleted within each case;
    // pointers to the widgets themselves would dangle after the delete.
    const struct {
        QRadioButton* TfrmTrialBalance::*radio;
        const char* stored;
        bool listShown;
    } cases[] = {{&TfrmTrialBalance::rbConsolidated, "CONSOLIDATED", false},
                 {&TfrmTrialBalance::rbProper, "PROPER", false},
                 {&TfrmTrialBalance::rbEnterprise, "ENTERPRISE", true},
                 {&TfrmTrialBalance::rbAllFunds, "ALLFUNDS", false}};
    for (const auto& c : cases) {
        TfrmTrialBalance& w = shown();
        (w.*c.radio)->click();
        EXPECT_EQ(ini().readString(QStringLiteral("Save"), QStringLiteral("ENTERPRISE")),
                  QString::fromLatin1(c.stored));
        QTest::mouseClick(w.ToolButton1, Qt::LeftButton);
        // Hiding alone would keep the widget's own state. With a new form the mark can come only
        // from the ini.
        delete frmTrialBalance; // a new instance too reads it back
        TfrmTrialBalance& again = shown();
        EXPECT_TRUE((again.*c.radio)->isChecked()) << c.stored;
        EXPECT_EQ(again.cbEconUnit->isHidden(), !c.listShown) << c.stored;
        // Each checked radio adds one, so a sum of 1 means that restoring one mark has also
        // cleared the default one.
        int marked = 0;
        for (QRadioButton* rb : {again.rbConsolidated, again.rbProper, again.rbEnterprise, again.rbAllFunds})
            marked += rb->isChecked();
        EXPECT_EQ(marked, 1);
    }

    // The chosen unit is remembered by its place in the list.
    TfrmTrialBalance& w = window();
    w.cbEconUnit->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal
    // is sent by hand to make the form store the position.
    emit w.cbEconUnit->activated(1);
    EXPECT_EQ(ini().readInteger(QStringLiteral("Save"), QStringLiteral("EconUnit"), 0), 1);
    w.close();
    EXPECT_EQ(shown().cbEconUnit->currentText(), QStringLiteral("PUBLIC MARKET"));
}

TEST_F(TrialBalanceWindowTest, AnotherFundShowsNeitherTheGeneralFundRadiosNorTheUnitList) {
    // The fund and the scope are both set before the form exists, so its first showing must settle
    // them together.
    ini().writeString(QStringLiteral("Save"), QStringLiteral("ENTERPRISE"), QStringLiteral("ENTERPRISE"));
    MakeFundCurrent({QStringLiteral("30007"), QStringLiteral("LIBRARY")});
    TfrmTrialBalance& w = shown();
    EXPECT_EQ(w.Label28->text(), QStringLiteral("TRUST FUND - LIBRARY"));
    // Checked and hidden at once: the remembered scope is kept, only not offered, while a trust
    // fund is current.
    EXPECT_TRUE(w.rbEnterprise->isChecked());
    EXPECT_TRUE(w.rbEnterprise->isHidden());
    EXPECT_TRUE(w.cbEconUnit->isHidden());
    w.Button11->click(); // the General Fund shows both again
    EXPECT_FALSE(w.rbEnterprise->isHidden());
    EXPECT_FALSE(w.cbEconUnit->isHidden());
}

TEST_F(TrialBalanceWindowTest, OpenTrialBalanceHandsTheSelectionOverOnce) {
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
    // Only a capital "Y" ticks the box; the end of this test shows that "y" does not.
    ini().writeString(QStringLiteral("Save"), QStringLiteral("TBAuto"), QStringLiteral("Y"));
    TfrmTrialBalance& w = shown();
    w.ListBox11->selectYear(2024);
    w.ListBox12->selectIndex(2);
    (w.rbEnterprise)->click();
    w.cbEconUnit->setCurrentIndex(1);
    w.cbAsOf->setChecked(true);
    w.dAsOf->setDate(QDate(2024, 3, 15));
    w.CheckBox3->setChecked(true);
    // The trailing blank is deliberate: the selection has to carry the code without it, as "100".
    CurrentFundCode = QStringLiteral("100 ");
    // The lambda below writes to this local by reference, so the computation must not run after
    // the test has ended.
    statements::TrialBalanceSelection handed;
    w.Computation = [&](TfrmTrialBalance& tb, const statements::TrialBalanceSelection& s) {
        handed = s;
        // The form turns to the result page before it calls the computation, not after.
        EXPECT_EQ(tb.PageControl1->currentWidget(), tb.tsTB);
        // Changes the global fund in the middle of the computation. ShownSelection() must still
        // answer 100 afterwards, which proves that the form keeps its own copy and does not read
        // the global again.
        MakeFundCurrent(kSpecialEducationFund); // another window's fund button meanwhile
    };
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    EXPECT_EQ(handed.Year, 2024);
    // Position 2 in the month list becomes month 3.
    EXPECT_EQ(handed.Month, 3);
    EXPECT_EQ(handed.FundCode, QStringLiteral("100"));
    EXPECT_EQ(handed.Scope, statements::TrialBalanceScope::Enterprise);
    EXPECT_EQ(handed.EconUnitName, QStringLiteral("PUBLIC MARKET"));
    EXPECT_EQ(handed.AsOf, QDate(2024, 3, 15));
    EXPECT_TRUE(handed.PostClosing);
    EXPECT_EQ(w.ShownSelection().FundCode, QStringLiteral("100"));
    EXPECT_TRUE(w.ToolButton2->isEnabled());
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    EXPECT_TRUE(w.CheckBox6->isChecked()); // TBAuto "Y"

    // "Back" returns to the selection; from the summary page it returns to the result page.
    w.Button2Click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSummary);
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsTB);
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
    EXPECT_FALSE(w.ToolButton2->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());

    ini().writeString(QStringLiteral("Save"), QStringLiteral("TBAuto"), QStringLiteral("y"));
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    EXPECT_FALSE(w.CheckBox6->isChecked());
}

TEST_F(TrialBalanceWindowTest, WithoutAYearOrMonthOpenTrialBalanceShowsAMessageAndReadsNothing) {
    // A position of -1 clears the choice. Each case lacks only one of the two, so both checks are
    // reached.
    const struct {
        int year;
        int month;
    } cases[] = {{-1, 2}, {3, -1}};
    for (const auto& c : cases) {
        TfrmTrialBalance& w = shown();
        w.ListBox11->selectIndex(c.year);
        w.ListBox12->selectIndex(c.month);
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
                  QStringList{QStringLiteral("Select a year and a month.")});
        EXPECT_EQ(computations, 0);
        EXPECT_EQ(w.PageControl1->currentWidget(), w.tsSelect);
        // The form stays open between the cases, so the message is cleared to let the next case
        // expect exactly one again.
        prompts.clearShown();
    }
}

TEST_F(TrialBalanceWindowTest, ADatabaseErrorWhileFillingTheUnitListShowsOnceAndTheWindowShows) {
    // Dropped before the form is created, so the failure falls into its very first showing.
    exec(QStringLiteral("DROP TABLE ECONUNITS"));
    prompts.allowUnanswered();
    TfrmTrialBalance& w = shown();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_EQ(w.cbEconUnit->count(), 0);
    // The caption shows that the rest of the form is still set up after the unit list has failed.
    EXPECT_EQ(w.Label28->text(), QStringLiteral("GENERAL FUND"));
}

TEST_F(TrialBalanceWindowTest, TheSearchFindsAccountsByCodeOldCodeAndName) {
    TfrmTrialBalance& w = computed();
    ASSERT_EQ(w.TrialBalance.recordCount(), 7);

    // A code with its own row and no mapping moves straight to that row; no answer is queued, so a
    // dialog here would be unexpected.
    search(QStringLiteral("10102010"));
    EXPECT_EQ(currentCode(), QStringLiteral("10102010"));
    search(QStringLiteral("99999999")); // no such row: the current row stays, nothing is shown
    EXPECT_EQ(currentCode(), QStringLiteral("10102010"));
    EXPECT_TRUE(prompts.shown().empty());

    // An old code lists the codes it maps to, also one the chart lacks.
    QStringList offered;
    prompts.answerModal([&offered](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        for (int row = 0; row < lookup.rows().recordCount(); ++row)
            offered << lookup.rows().record(row).asString(QStringLiteral("RCACODE"));
        // Selects by row in the lookup's grid, so the choice depends on the order that the offered
        // list checks.
        ui::selectRow(lookup.DBGrid1, 0);
        lookup.BitBtn1->click();
        return int(QDialog::Accepted);
    });
    // "101" is also a row of the result, the summary account "Cash". The mapping is asked first
    // all the same, so the search ends on 10101010 and not on 101.
    search(QStringLiteral("101"));
    EXPECT_EQ(offered, (QStringList{"10101010", "19999999"}));
    EXPECT_EQ(currentCode(), QStringLiteral("10101010"));
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        ui::selectRow(lookup.DBGrid1, 1);
        lookup.BitBtn1->click();
        return int(QDialog::Accepted);
    });
    // The text is still "101", so the button repeats the same search. This time the second row is
    // chosen, which is 19999999.
    QTest::mouseClick(w.BitBtn2, Qt::LeftButton); // the mapped code without a row: nothing moves
    EXPECT_EQ(currentCode(), QStringLiteral("10101010"));

    // Words list the posting accounts whose names hold them, in any case.
    prompts.answerModal([&offered](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        // The list still holds the codes of the earlier search and would otherwise mix with the
        // new ones.
        offered.clear();
        for (int row = 0; row < lookup.rows().recordCount(); ++row)
            offered << lookup.rows().record(row).asString(QStringLiteral("ACCTCODE"));
        ui::selectRow(lookup.DBGrid1, 0);
        lookup.BitBtn1->click();
        return int(QDialog::Accepted);
    });
    search(QStringLiteral("cash"));
    EXPECT_EQ(offered, (QStringList{"10102010", "10101010"})); // by name; the summary "Cash" is not level 8
    EXPECT_EQ(currentCode(), QStringLiteral("10102010"));

    // A quote finds nothing and raises nothing; Cancel moves nothing.
    prompts.answerModal([&offered](QDialog& d) {
        offered.clear();
        offered << QString::number(static_cast<TfrmLookup&>(d).rows().recordCount());
        return int(QDialog::Rejected);
    });
    // The quote reaches the query as plain text. The lookup still opens, with no rows, and no
    // database error comes up.
    search(QStringLiteral("o'neil"));
    EXPECT_EQ(offered, QStringList{QStringLiteral("0")});
    EXPECT_EQ(currentCode(), QStringLiteral("10102010"));
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());
}

TEST_F(TrialBalanceWindowTest, CopyPutsTheTableOnTheClipboard) {
    TfrmTrialBalance& w = computed();
    w.cOPY1->trigger();
    // The last row also ends in CR LF, so splitting gives one empty piece after the seven rows.
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8); // seven rows, each ended by CR LF
    EXPECT_EQ(lines[0], QStringLiteral("101\tCash\t0\t0\t0\t0\t0\t0"));
    // The six amounts follow the grid's column order. They are plain numbers without grouping or
    // padded decimals: 1234.5, not 1,234.50, and a field without an amount is 0.
    EXPECT_EQ(lines[1], QStringLiteral("10101010\tCash in Vault\t1234.5\t0\t500\t-0.25\t1734.75\t0"));
    EXPECT_EQ(lines[7], QString());
    EXPECT_EQ(ui::currentRow(w.DBGrid7), 6); // the walk leaves the last row current

    // With no rows the copy still replaces the clipboard, so the earlier text does not stay
    // behind.
    w.TrialBalance.emptyTable();
    w.cOPY1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(TrialBalanceWindowTest, TheWheelMovesARowPerNotch) {
    TfrmTrialBalance& w = computed();
    // Only whole notches count, cut towards zero: -359 is two rows down, from 3 to 5, and 60 is
    // none. Ten notches down stop at the last row, 6. No rest is carried over: with 119 left from
    // -359, the following 360 would move two rows up and end at 1, but 0 is expected.
    const struct {
        int delta;
        int rowAfter; // from row 3
    } cases[] = {{-120, 4}, {120, 2}, {60, 3}, {-60, 3}, {-240, 5}, {-359, 5}, {360, 0}, {-1200, 6}};
    for (const auto& c : cases) {
        ui::selectRow(w.DBGrid7, 3);
        const int scrolled = w.DBGrid7->verticalScrollBar()->value();
        wheel(c.delta);
        EXPECT_EQ(ui::currentRow(w.DBGrid7), c.rowAfter) << c.delta;
        // The table's own current row must follow the grid, as the drill-down and the copy work on
        // the table.
        EXPECT_EQ(w.TrialBalance.currentRow(), c.rowAfter) << c.delta;
        // The scroll bar must stay put, or one notch would move the row and scroll the grid as
        // well.
        EXPECT_EQ(w.DBGrid7->verticalScrollBar()->value(), scrolled) << c.delta;
    }
}

TEST_F(TrialBalanceWindowTest, TheDrillDownOpensTheLedgerOfTheShownYearAndMonth) {
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
    // The ledger form has to be open before the start year changes, so that its year list and this
    // form's list differ by one place.
    ledgers::EnsureSL().show(); // open already, and stays open: its years start at 2015
    QApplication::processEvents();
    ledgers::TfrmSL& sl = *ledgers::frmSL;

    TfrmTrialBalance& w = shown();
    // 2024 is now at position 10 here and at position 9 in the ledger's list. Passing the position
    // instead of the year would select 2025 there.
    doubleClickRow(w.ListBox11, 0); // now 2014 to 2025: the same place holds 2025 in the ledger's list
    ASSERT_EQ(sl.ListBox11->years().first(), 2015);
    w.ListBox11->selectYear(2024);
    w.ListBox12->selectIndex(2);
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    ASSERT_EQ(shownPeriod, QDate(2024, 3, 1));
    // The rows were computed for March 2024, so the drill-down must take its period from the shown
    // selection and not from the lists.
    w.ListBox11->selectYear(2019); // a later change of the lists does not change what the rows are

    ASSERT_TRUE(w.TrialBalance.locate(QStringLiteral("AcctCode"), QStringLiteral("10101010")));
    // Any column of the row would do; the row number comes from the table's current record.
    const QModelIndex cell = w.DBGrid7->model()->index(w.TrialBalance.currentRow(), 1);
    const QPoint at = w.DBGrid7->visualRect(cell).center();
    QTest::mouseClick(w.DBGrid7->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.DBGrid7->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(sl.isVisible());
    EXPECT_EQ(sl.ListBox11->selectedYear(), 2024);
    EXPECT_EQ(sl.ListBox12->selectedIndex(), 2);
    EXPECT_EQ(sl.PageControl1->currentWidget(), sl.tsRecord);
    EXPECT_EQ(sl.currentAccount().AcctCode, QStringLiteral("10101010"));
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());

    // A summary account: the ledger window selects it and opens no ledger.
    sl.PageControl1->setCurrentWidget(sl.tsGrid);
    w.TrialBalance.locate(QStringLiteral("AcctCode"), QStringLiteral("101"));
    // The handler works on the table's current row, so locate() followed by a direct call stands
    // for a double click on that row.
    w.DBGrid7DblClick();
    EXPECT_EQ(sl.PageControl1->currentWidget(), sl.tsGrid);
    EXPECT_EQ(sl.currentAccount().AcctCode, QStringLiteral("101"));

    // An account the ledger window's list lacks: its message, and no ledger.
    w.TrialBalance.locate(QStringLiteral("AcctCode"), QStringLiteral("20101010"));
    // The code is changed in the result table only. "2010" is not in CHART, so the ledger form
    // cannot find it.
    w.TrialBalance.edit();
    w.TrialBalance.setValue(QStringLiteral("AcctCode"), QStringLiteral("2010"));
    w.TrialBalance.post();
    w.DBGrid7DblClick();
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{QStringLiteral("Account Code not found.")});
    EXPECT_EQ(sl.PageControl1->currentWidget(), sl.tsGrid);
}

TEST_F(TrialBalanceWindowTest, ADoubleClickBeforeAnyComputationOpensNothing) {
    TfrmTrialBalance& w = shown();
    w.DBGrid7DblClick();
    // The pointer is still null, so the ledger form was not even created. The result table has no
    // row to take an account from.
    EXPECT_EQ(ledgers::frmSL, nullptr);
}

class TrialBalanceScreenshot : public TrialBalanceWindowTest {
protected:
    void SetUp() override {
        // Asked before the base SetUp, so a skipped picture costs no database.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        TrialBalanceWindowTest::SetUp();
    }
};

TEST_F(TrialBalanceScreenshot, Screenshot) {
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('07', 'LIBRARY')"));
    TfrmTrialBalance& w = computed();
    w.Label25->setText(QStringLiteral("March, 2024"));
    w.Label27->setText(QStringLiteral("1,835.00"));
    w.Label26->setText(QStringLiteral("1,534.50"));
    w.Label27->setStyleSheet(QStringLiteral("color: red"));
    w.Label26->setStyleSheet(QStringLiteral("color: red"));
    w.resize(1200, 600);
    saveScreenshot(w, QStringLiteral("trial-balance-result"));
    // Goes back to the selection page, where Enterprise is then chosen so that the picture
    // includes the unit list.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    (w.rbEnterprise)->click();
    saveScreenshot(w, QStringLiteral("trial-balance-select-general-fund"));
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TdlgTrustFund&>(d);
        dlg.ListBox1->setCurrentRow(0);
        dlg.BitBtn1->click();
        return int(QDialog::Accepted);
    });
    // The same page after a trust fund is picked: the General Fund's scope controls are gone and
    // the short code is shown.
    QTest::mouseClick(w.Button34, Qt::LeftButton);
    saveScreenshot(w, QStringLiteral("trial-balance-select-trust-fund"));
}

} // namespace
} // namespace vantor::test
