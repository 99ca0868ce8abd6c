/*
 * Drives the chart of accounts window as a user would, with typed keys, clicks, clipboard text and
 * answers to its dialogs, and then checks the list, the record page and the rows in the test
 * database. The dialogs are modal, so their answers are queued in prompts before the action that
 * opens them, in the order they will appear. The current fund is shared state outside the window:
 * it picks the CHARTSUB table, and in the General Fund the chosen enterprise narrows the
 * subsidiaries further. Tests normally open an account from the list page, edit it on the record
 * page, and compare the stored rows before and after.
 */
#include "masters/window/ChartAcct.h"
#include "masters/ChartAcctLogic.h"
#include "masters/window/ChartToolsWindow.h"

#include "core/ColumnWidths.h"
#include "core/Funds.h"
#include "core/window/Lookup.h"
#include "core/window/TrustFund.h"
#include "platform/data/TableModel.h"
#include "platform/ui/GridHelpers.h"
#include "tests/masters/ChartAcctFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vantor;
using namespace vantor::masters;
using ui::PromptKind;

namespace {

// The fixture owns the window through a unique_ptr, while the lookup and trust fund dialogs are
// reached through globals that SetUp fills and TearDown deletes.
class ChartAcctTest : public test::ChartFixture {
protected:
    // The base goes first because both dialogs are built on its database. The global frmChartAcct
    // is set by hand, since the window is made here and not by ShowChartAcct.
    void SetUp() override {
        ChartFixture::SetUp();
        frmLookup = new TfrmLookup(database());
        dlgTrustFund = new TdlgTrustFund(database());
        window = std::make_unique<TfrmChartAcct>();
        frmChartAcct = window.get();
    }
    // Takes things down in the reverse order: the window, then the dialogs, and the base with its
    // database last.
    void TearDown() override {
        window.reset();
        delete frmLookup;
        delete dlgTrustFund;
        ChartFixture::TearDown();
    }

    // Handles the pending events before returning, so the checks that follow see the window as
    // shown.
    void show() {
        window->show();
        QCoreApplication::processEvents();
    }

    // Reads by row number from a const table, so the current record, which currentCode() reports,
    // stays where it is.
    static QStringList column(const data::MemTable& table, const QString& field) {
        QStringList out;
        for (int row = 0; row < table.recordCount(); ++row)
            out << table.record(row).asString(field);
        return out;
    }
    QStringList listedCodes() const { return column(window->Accts, QStringLiteral("AcctCode")); }
    QStringList subCodes() const { return column(window->Subs, QStringLiteral("SubAcctCode")); }
    QString currentCode() const { return window->Accts.asString(QStringLiteral("AcctCode")); }
    bool onRecordPage() const { return window->PageControl1->currentWidget() == window->tsRecord; }

    // Types a search into Edit1 and presses Enter, as the user does.
    void search(const QString& text) {
        window->Edit1->setText(text);
        QTest::keyClick(window->Edit1, Qt::Key_Return);
    }
    // Selects the account through the search box and opens it with Enter in the list.
    void openAccount(const QString& code) {
        // Searching for a full code selects its row without opening it, so a second Enter, in the
        // grid, is needed. A failed ASSERT here leaves this helper but not the test that called
        // it.
        search(code);
        ASSERT_EQ(currentCode(), code);
        QTest::keyClick(window->DBGrid1, Qt::Key_Return);
        ASSERT_TRUE(onRecordPage());
    }
    void chooseEnterprise(const QString& name) {
        // findText gives -1 for a name that is not offered; without the check the box would be set
        // to no enterprise and later checks would fail for an unclear reason.
        const int index = window->cbEconUnit->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        window->cbEconUnit->setCurrentIndex(index);
    }

    std::unique_ptr<TfrmChartAcct> window;
};

TEST_F(ChartAcctTest, FirstShowLoadsTheListOnceStoresGuessedBalancesAndOffersTheEnterprises) {
    // The window already exists, so finding this value later shows that it is read on show and not
    // on construction. It is a position in the box: 1 is the second entry, SLAUGHTERHOUSE.
    ini::IniFile::program().writeInteger(QStringLiteral("Save"), QStringLiteral("EconUnit"), 1);
    show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Chart of Accounts"));
    EXPECT_EQ(listedCodes(), (QStringList{"10101010", "10102010", "20101010", "40101010", "50101010"}));
    EXPECT_EQ(column(window->Accts, QStringLiteral("DC")), (QStringList{"D", "D", "C", "C", "C"}));
    // Reads the two guessed balances from CHART itself, because they must be stored and not just
    // shown in the list.
    EXPECT_EQ(rows(QStringLiteral("SELECT DC FROM CHART WHERE ACCTCODE IN ('40101010', '50101010')")),
              (QStringList{"C", "C"}));
    ASSERT_EQ(window->cbEconUnit->count(), 2);
    EXPECT_EQ(window->cbEconUnit->itemText(0), QStringLiteral("PROPER"));
    EXPECT_EQ(window->cbEconUnit->currentText(), QStringLiteral("SLAUGHTERHOUSE"));
    EXPECT_EQ(window->lblFund->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_FALSE(onRecordPage());
    EXPECT_FALSE(window->tbSave->isEnabled());
    EXPECT_TRUE(window->tbAdd->isEnabled());
    EXPECT_FALSE(window->tbDelete->isVisible());

    // Choosing an enterprise is remembered; a later show does not read the chart again.
    chooseEnterprise(QStringLiteral("PROPER"));
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(ini::IniFile::program().readInteger(QStringLiteral("Save"), QStringLiteral("EconUnit"), -1), 0);
    // Added behind the window's back: a second reading of the chart would list six accounts, so
    // five after the next show means that it was not read again.
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES ('10103010', 'Other', 'D')"));
    window->hide();
    show();
    EXPECT_EQ(listedCodes().size(), 5);
}

TEST_F(ChartAcctTest, FundButtonsSetTheSharedFund) {
    show();
    // Funds 400 appear twice and differ by name alone, so both code and name are checked. The
    // General Fund stands last so that the trust fund steps below start from 100 with the
    // enterprises showing.
    const struct {
        QPushButton* button;
        const char* code;
        const char* name;
        bool enterprises;
    } cases[] = {
        {window->btnSEF, "200", "SPECIAL EDUCATION FUND", false},
        {window->btnSHF, "400", "SPECIAL HEALTH FUND", false},
        {window->btnProvidentFund, "400", "PROVIDENT FUND", false},
        {window->btnGeneralFund, "100", "GENERAL FUND", true},
    };
    for (const auto& c : cases) {
        // click() works on a hidden button as long as it is enabled, which is how the Provident
        // Fund button, checked to be hidden below, can be tried here.
        c.button->click();
        EXPECT_EQ(CurrentFundCode, QString::fromLatin1(c.code));
        EXPECT_EQ(CurrentFundName, QString::fromLatin1(c.name));
        EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB") + QString::fromLatin1(c.code));
        EXPECT_EQ(window->lblFund->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(window->cbEconUnit->isVisible(), c.enterprises) << c.name;
    }
    EXPECT_TRUE(window->btnProvidentFund->isHidden());

    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'Calamity Fund')"));
    // A cancelled choice must leave the fund as it was, here 100 from the last case above.
    prompts.answerModal(QDialog::Rejected);
    window->btnTrustFund->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));

    // Picks the first fund in the real dialog and presses its button, so the dialog itself records
    // the choice before the window reads it.
    prompts.answerModal([](QDialog& d) {
        auto& dialog = static_cast<TdlgTrustFund&>(d);
        dialog.ListBox1->setCurrentRow(0);
        dialog.BitBtn1->click();
        return QDialog::Accepted;
    });
    window->btnTrustFund->click();
    // The code of a trust fund is 300 followed by its code in the list: 01 gives 30001, and so the
    // table CHARTSUB30001.
    EXPECT_EQ(CurrentFundCode, QStringLiteral("30001"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB30001"));
    EXPECT_EQ(window->lblFund->text(), QStringLiteral("TRUST FUND - Calamity Fund"));
    EXPECT_EQ(window->lblTrustCode->text(), QStringLiteral("01"));
    EXPECT_FALSE(window->cbEconUnit->isVisible());

    // A fund chosen in another window shows here at once.
    MakeFundCurrent(kSpecialEducationFund);
    // Nothing in the window was clicked and no events were run in between: the label follows the
    // shared fund directly.
    EXPECT_EQ(window->lblFund->text(), QStringLiteral("SPECIAL EDUCATION FUND"));
    EXPECT_EQ(window->lblTrustCode->text(), QString());
}

TEST_F(ChartAcctTest, TheGeneralFundListsSubsidiariesByEnterpriseAndTheSefDoesNot) {
    show();
    openAccount(QStringLiteral("10102010"));
    EXPECT_EQ(window->EditMode(), QStringLiteral("UPDATE"));
    EXPECT_EQ(window->edtAcctName->text(), QStringLiteral("Cash in Bank - Local Currency"));
    EXPECT_FALSE(window->edtAcctCode->isEnabled());
    EXPECT_TRUE(window->rbDebit->isChecked());
    EXPECT_EQ(window->lblFundCode->text(), QStringLiteral("100"));
    // The scope carries the code of the enterprise, 01 for PROPER, and not its position in the
    // box, which is 0.
    EXPECT_EQ(window->RecordScope().econUnit, QStringLiteral("01"));
    QStringList proper = subCodes();
    // Sorted because the order of the rows in the grid is not what this test is about.
    proper.sort();
    EXPECT_EQ(proper, (QStringList{"DBP", "LBP"}));

    window->tbBack->click();
    // The enterprise is changed on the accounts page, and the account opened again, since the
    // subsidiaries are read for the enterprise chosen at that time.
    chooseEnterprise(QStringLiteral("SLAUGHTERHOUSE"));
    openAccount(QStringLiteral("10102010"));
    EXPECT_EQ(subCodes(), QStringList{QStringLiteral("PNB")});

    window->tbBack->click();
    window->btnSEF->click();
    openAccount(QStringLiteral("10102010"));
    EXPECT_EQ(window->lblFundCode->text(), QStringLiteral("200"));
    // The same account in fund 200 comes from CHARTSUB200, and no enterprise was chosen for it.
    EXPECT_EQ(subCodes(), QStringList{QStringLiteral("LBP-SEF")});
}

TEST_F(ChartAcctTest, SavingAnEmptyGridDeletesOnlyThisFundsAndEnterprisesSubsidiaries) {
    show();
    openAccount(QStringLiteral("10102010"));
    // Empties the grid but not the table; the stored rows go when the record is saved.
    window->Subs.emptyTable();
    window->edtAcctName->setText(QStringLiteral("Cash in Bank"));
    window->rbCredit->setChecked(true);
    window->tbSave->click();

    EXPECT_FALSE(onRecordPage());
    // DBP and LBP, listed under PROPER, are gone. PNB stays because it belongs to SLAUGHTERHOUSE,
    // and S001 because it belongs to another account; a delete by account code alone would have
    // taken PNB too.
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE FROM CHARTSUB100 ORDER BY 1, 2")),
              (QStringList{"10102010|PNB", "20101010|S001"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB200")), QStringList{"LBP-SEF"});
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTNAME, DC, LVL FROM CHART WHERE ACCTCODE = '10102010'")),
              QStringList{"Cash in Bank|C|8"});
    EXPECT_EQ(currentCode(), QStringLiteral("10102010"));
    // The list has to take over the saved values, or it would go on showing the old name and
    // balance.
    EXPECT_EQ(window->Accts.asString(QStringLiteral("AcctName")), QStringLiteral("Cash in Bank"));
    EXPECT_EQ(window->Accts.asString(QStringLiteral("DC")), QStringLiteral("C"));
}

TEST_F(ChartAcctTest, ANewAccountJoinsTheListOnlyOnceItIsSaved) {
    show();
    window->tbAdd->click();
    ASSERT_TRUE(onRecordPage());
    EXPECT_EQ(window->EditMode(), QStringLiteral("ADD"));
    EXPECT_TRUE(window->edtAcctCode->isEnabled());
    EXPECT_FALSE(window->tbAdd->isEnabled());

    // A code already in the chart is refused; nothing is added anywhere.
    QTest::keyClicks(window->edtAcctCode, QStringLiteral("10101010"));
    QTest::keyClicks(window->edtAcctName, QStringLiteral("Duplicate"));
    // Taken after typing and before Save, so the comparison covers whatever the refused save might
    // have written.
    const QStringList before = chartState();
    window->tbSave->click();
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              QStringList{QStringLiteral("Account code 10101010 is already in the chart.")});
    EXPECT_TRUE(onRecordPage());
    // The refused account must not appear in the list either, which still holds the five it
    // started with.
    EXPECT_EQ(listedCodes().size(), 5);
    EXPECT_EQ(chartState(), before);

    window->edtAcctCode->setText(QStringLiteral("10104010"));
    window->edtAcctName->setText(QStringLiteral("Petty Cash Fund"));
    // Typed key by key in lower case, to see that the class is turned into capitals as it is
    // entered.
    QTest::keyClicks(window->edtClass, QStringLiteral("pc"));
    EXPECT_EQ(window->edtClass->text(), QStringLiteral("PC"));
    window->cbRCRequired->setChecked(true);
    // One subsidiary to a line, code and name parted by a tab, with the line ending a spreadsheet
    // puts on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("PCF1\tPetty Cash - Treasurer\r\n"));
    window->actSubsPaste->trigger();
    window->tbSave->click();

    EXPECT_FALSE(onRecordPage());
    // The new account takes its place by code, between 10102010 and 20101010, and not at the end.
    EXPECT_EQ(listedCodes(),
              (QStringList{"10101010", "10102010", "10104010", "20101010", "40101010", "50101010"}));
    EXPECT_EQ(currentCode(), QStringLiteral("10104010"));
    // No balance side was chosen in this test, so the D is what the window supplies for a new
    // account.
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTNAME, DC, CLASS, RCREQUIRED, LVL FROM CHART "
                                  "WHERE ACCTCODE = '10104010'")),
              QStringList{"Petty Cash Fund|D|PC|Y|8"});
    // The subsidiary is stored under 01, the enterprise in force, although the pasted text says
    // nothing about one.
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME, ECONUNIT FROM CHARTSUB100 "
                                  "WHERE ACCTCODE = '10104010'")),
              QStringList{"PCF1|Petty Cash - Treasurer|01"});
}

TEST_F(ChartAcctTest, AFailedSaveLeavesTheTablesAndThePageAsTheyWere) {
    show();
    openAccount(QStringLiteral("10102010"));
    const QStringList before = chartState();
    window->edtAcctName->setText(QStringLiteral("Renamed"));
    // The pasted LBP repeats a code already in the grid. A text that is too long does not by
    // itself stop a save, since such texts are cut to fit, as a later test shows.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("LBP\tLand Bank again\nTHIS-CODE-IS-TOO-LONG\tToo long"));
    window->actSubsPaste->trigger();
    window->tbSave->click();

    ASSERT_EQ(prompts.texts(PromptKind::Error).size(), 1);
    // The name was changed as well as the rows, so this shows that a failure in the subsidiaries
    // also leaves the account's own row alone.
    EXPECT_EQ(chartState(), before);
    EXPECT_TRUE(onRecordPage());
    // The two stored rows and the two pasted ones are all still there for the user to correct.
    EXPECT_EQ(subCodes().size(), 4);
    EXPECT_EQ(window->edtAcctName->text(), QStringLiteral("Renamed"));
    // The list keeps the stored name while the edit box keeps the typed one: the list changes
    // after a successful save and not before.
    EXPECT_EQ(window->Accts.asString(QStringLiteral("AcctName")),
              QStringLiteral("Cash in Bank - Local Currency"));
}

// A name typed or pasted without its code (a line without a tab pastes as a name alone) would be saved as a
// subsidiary nobody can post to: the save is refused, naming the row, and writes nothing.
TEST_F(ChartAcctTest, ASubsidiaryWithoutASubCodeIsRefusedNamingItsRowAndNothingIsWritten) {
    show();
    openAccount(QStringLiteral("10102010"));
    const QStringList before = chartState();
    QGuiApplication::clipboard()->setText(QStringLiteral("PNB2\tPhilippine National Bank\nLand Bank Makati"));
    window->actSubsPaste->trigger();
    // Pasted rows go to the end, so the faulty one is the last and its number, counted from 1,
    // equals the number of rows: two stored and two pasted make it row 4.
    const int row = subCodes().size();
    ASSERT_TRUE(subCodes().last().isEmpty());
    window->tbSave->click();
    EXPECT_EQ(
        prompts.texts(PromptKind::Error),
        QStringList{QStringLiteral("Subsidiary row %1 (Land Bank Makati) has no Sub Code. Type its code or "
                                   "delete the row.")
                        .arg(row)});
    EXPECT_EQ(chartState(), before);
    EXPECT_TRUE(onRecordPage());
    EXPECT_EQ(subCodes().size(), row) << "the rows stay to be mended";

    // A new account is refused the same way, before it joins the chart; a row with no name says only its
    // number.
    const QList<SubsidiaryRow> rows{{QStringLiteral("PCF1"), QStringLiteral("Petty Cash"), QString()},
                                    {QStringLiteral("  "), QString(), QString()}};
    try {
        // Calls the logic directly, without the window, so the refusal is shown to rest there. The
        // code of the second row is two blanks, which counts as no code.
        ChartAcctLogic(database())
            .insertAccount({QStringLiteral("10104010"), QStringLiteral("Petty Cash Fund"), QString(), false,
                            QStringLiteral("D")},
                           window->RecordScope(), rows);
        ADD_FAILURE() << "saved";
    } catch (const ChartAcctError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Subsidiary row 2 has no Sub Code. Type its code or delete the row."));
    }
    // The first row was valid, so an unchanged chart shows that the rows are checked before
    // anything is written.
    EXPECT_EQ(chartState(), before);
}

TEST_F(ChartAcctTest, ChangeSubAcctCodeCancelledAtTheLockPasswordChangesNothing) {
    InstallChartTools(*window);
    show();
    openAccount(QStringLiteral("10102010"));
    // Makes DBP the current row, because the tool works on the subsidiary the grid stands on.
    ASSERT_TRUE(window->Subs.locate(QStringLiteral("SubAcctCode"), QStringLiteral("DBP")));
    const QString sql =
        QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB100 WHERE ACCTCODE = '10102010' ORDER BY 1");
    const QStringList stored = rows(sql);
    // Three answers are queued, in the order the tool asks: the new code, the confirmation, the
    // lock password.
    prompts.answerModal([](QDialog& d) {
        auto& dialog = dynamic_cast<TdlgChangeSubCode&>(d);
        QTest::keyClicks(dialog.edtTo, QStringLiteral("DBX"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        // Returns the result the OK button produced, so a dialog that refused the typed code would
        // not be taken as accepted.
        return d.result();
    });
    prompts.answerButton(ui::Button::Yes);
    prompts.answerModal(QDialog::Rejected); // the lock password: Cancel
    window->actChangeSubAcctCode->trigger();
    // With no answer left over, all three prompts were reached, so it was the password and not an
    // earlier step that stopped the change.
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_EQ(rows(sql), stored);
    EXPECT_EQ(window->Subs.asString(QStringLiteral("SubAcctCode")), QStringLiteral("DBP"));
    // A cancelled tool must not mark the record as edited, or leaving the page would ask about
    // changes nobody made.
    EXPECT_FALSE(window->RecordChanges.changed());
}

TEST_F(ChartAcctTest, SearchByCodeByOldCodeAndByName) {
    show();
    search(QStringLiteral("20101010"));
    EXPECT_EQ(currentCode(), QStringLiteral("20101010"));
    EXPECT_FALSE(onRecordPage());

    // An unknown code gives a notice and leaves the selection on the account found before.
    search(QStringLiteral("99999999"));
    EXPECT_EQ(prompts.texts(PromptKind::Information),
              QStringList{QStringLiteral("Account code 99999999 is not in the chart.")});
    EXPECT_EQ(currentCode(), QStringLiteral("20101010"));

    // Three digits: the codes the old code maps to; the chosen one is selected, not opened.
    QStringList offered;
    // The answer runs inside the search call, while the lookup is open; it copies the offered
    // codes out because they are checked after the dialog has closed.
    prompts.answerModal([&offered](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        for (int row = 0; row < lookup.rows().recordCount(); ++row)
            offered << lookup.rows().record(row).asString(QStringLiteral("RCACODE"));
        // Takes the second row, so the result differs from what the lookup would give with no
        // selection made.
        ui::selectRow(lookup.DBGrid1, 1);
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    search(QStringLiteral("101"));
    EXPECT_EQ(offered, (QStringList{"10101010", "10102010"}));
    EXPECT_EQ(currentCode(), QStringLiteral("10102010"));
    EXPECT_FALSE(onRecordPage());

    // A word: the accounts whose name holds it; the chosen one is opened.
    offered.clear();
    prompts.answerModal([&offered](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        for (int row = 0; row < lookup.rows().recordCount(); ++row)
            offered << lookup.rows().record(row).asString(QStringLiteral("ACCTCODE"));
        // No row is picked here: the button takes the row the lookup starts on.
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    search(QStringLiteral("payable"));
    EXPECT_EQ(offered, QStringList{QStringLiteral("20101010")});
    EXPECT_TRUE(onRecordPage());
    EXPECT_EQ(window->edtAcctCode->text(), QStringLiteral("20101010"));
    EXPECT_EQ(subCodes(), QStringList{QStringLiteral("S001")});
}

TEST_F(ChartAcctTest, TypeAheadMovesByTheDigitsTyped) {
    show();
    window->DBGrid1->setFocus();
    // One digit is enough to move: 40101010 is the first and only code that begins with 4.
    QTest::keyClicks(window->DBGrid1, QStringLiteral("4"));
    EXPECT_EQ(currentCode(), QStringLiteral("40101010"));
    // The letter is dropped and the digit kept, so the text grows from 4 to 42.
    QTest::keyClicks(window->DBGrid1, QStringLiteral("x2"));
    EXPECT_EQ(window->TypeAheadText(), QStringLiteral("42"));
    EXPECT_EQ(window->Label3->text(), QStringLiteral("42"));
    EXPECT_EQ(currentCode(), QStringLiteral("40101010")); // nothing begins with 42
    // Two Backspaces empty the text; otherwise the next digits would be added to 42 and match
    // nothing.
    QTest::keyClick(window->DBGrid1, Qt::Key_Backspace);
    QTest::keyClick(window->DBGrid1, Qt::Key_Backspace);
    // Seven digits are needed to pass 10101010 and reach 10102010, as the two codes share their
    // first four.
    QTest::keyClicks(window->DBGrid1, QStringLiteral("1010201"));
    EXPECT_EQ(currentCode(), QStringLiteral("10102010"));
    QTest::keyClick(window->DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(onRecordPage());
    EXPECT_EQ(window->edtAcctCode->text(), QStringLiteral("10102010"));

    window->tbBack->click();
    window->hide();
    show();
    // What was typed does not last from one show to the next, so a new search starts from nothing.
    EXPECT_TRUE(window->TypeAheadText().isEmpty());
}

TEST_F(ChartAcctTest, PasteThenCopyRoundTrips) {
    show();
    openAccount(QStringLiteral("10101010"));
    // What the copy should give: blanks around a name trimmed, plain line feeds, no line end after
    // the last row, and a tab in front of the name that has no code.
    const QString text = QStringLiteral("A1\tAlpha Supplier\nB2\tBeta Supplier\n\tNo code");
    QGuiApplication::clipboard()->setText(
        QStringLiteral("A1\tAlpha Supplier\r\nB2\t Beta Supplier \r\nNo code\r\n"));
    window->actSubsPaste->trigger();
    EXPECT_EQ(subCodes(), (QStringList{"A1", "B2", ""}));
    // Cleared so that the text checked next can come from the copy and not from the paste before
    // it.
    QGuiApplication::clipboard()->clear();
    window->actSubsCopy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    ui::selectRow(window->DBGrid2, 0);
    window->DBGrid2DblClick(0);
    ASSERT_TRUE(window->pnlLevel2->isVisible());
    // The clipboard still holds the text copied from the first grid, so this also shows that a
    // line starting with a tab is read back as a name without a code.
    window->actSub2Paste->trigger();
    EXPECT_EQ(column(window->Sub2, QStringLiteral("Code")), (QStringList{"A1", "B2", ""}));
    QGuiApplication::clipboard()->clear();
    window->actSub2Copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST_F(ChartAcctTest, LevelTwoRowsAreSavedUnderTheChosenSubsidiary) {
    show();
    openAccount(QStringLiteral("10102010"));
    // Looks the row up by code, because the order in which the subsidiaries were read is not fixed
    // here.
    const int lbp = subCodes().indexOf(QStringLiteral("LBP"));
    ui::selectRow(window->DBGrid2, lbp);
    // Column 0 opens the level 2 panel; the bank data test uses column 2 for its dialog.
    window->DBGrid2DblClick(0);
    ASSERT_TRUE(window->pnlLevel2->isVisible());
    EXPECT_EQ(window->Level2SubAcctCode(), QStringLiteral("LBP"));
    EXPECT_TRUE(window->Sub2.isEmpty());

    // Pasted with BR2 first, so the order seen when the panel is opened again shows that the rows
    // are read sorted by code.
    QGuiApplication::clipboard()->setText(QStringLiteral("BR2\tBranch Two\nBR1\tBranch One"));
    window->actSub2Paste->trigger();
    window->btnLevel2Save->click();
    EXPECT_FALSE(window->pnlLevel2->isVisible());
    // The stored key holds the fund, the account, the subsidiary and the enterprise as well as the
    // row's own code, which keeps equal codes in other places apart.
    EXPECT_EQ(rows(QStringLiteral("SELECT FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, NAME "
                                  "FROM CHARTSUB2 ORDER BY SUB2CODE")),
              (QStringList{"100|10102010|LBP|BR1|01|Branch One", "100|10102010|LBP|BR2|01|Branch Two"}));

    // Cancel drops the edits; opening again reads what was saved, by code.
    window->DBGrid2DblClick(0);
    EXPECT_EQ(column(window->Sub2, QStringLiteral("Code")), (QStringList{"BR1", "BR2"}));
    // Empties the panel and cancels: the count of 2 below shows that the edits were in memory and
    // that leaving this way writes nothing.
    window->Sub2.emptyTable();
    window->btnLevel2Cancel->click();
    EXPECT_FALSE(window->pnlLevel2->isVisible());
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM CHARTSUB2")), QStringList{"2"});

    // Another fund keeps its own rows, with enterprise "00".
    window->tbBack->click();
    window->btnSEF->click();
    openAccount(QStringLiteral("10102010"));
    // No row is selected first, since LBP-SEF is the one subsidiary this account has in fund 200.
    window->DBGrid2DblClick(0);
    EXPECT_TRUE(window->Sub2.isEmpty());
    QGuiApplication::clipboard()->setText(QStringLiteral("S1\tSEF Branch"));
    window->actSub2Paste->trigger();
    window->btnLevel2Save->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT FUNDCODE, SUBACCTCODE, SUB2CODE, ECONUNIT FROM CHARTSUB2 "
                                  "WHERE FUNDCODE = '200'")),
              QStringList{"200|LBP-SEF|S1|00"});
}

// The level-2 panel was opened; another workstation, on its own connection, then adds a row under the same
// subsidiary. Save says so in plain words, writes nothing and keeps the panel with the user's rows.
TEST_F(ChartAcctTest, ALevelTwoSaveAfterAnotherWorkstationsChangeIsRefusedInPlainWords) {
    show();
    openAccount(QStringLiteral("10102010"));
    ui::selectRow(window->DBGrid2, subCodes().indexOf(QStringLiteral("LBP")));
    window->DBGrid2DblClick(0);
    ASSERT_TRUE(window->pnlLevel2->isVisible());
    // The user's own row, not yet saved. The panel was opened when nothing was stored, and that is
    // the state the save compares with.
    QGuiApplication::clipboard()->setText(QStringLiteral("BR1\tBranch One"));
    window->actSub2Paste->trigger();

    db::Database other;
    other.setDatabaseName(database().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    {
        // The inner block ends the query and the transaction before the connection they use is
        // closed.
        db::Work w(other);
        db::Query q(other, w.tr());
        q.setSql(QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, "
                                "NAME) VALUES ('100', '10102010', 'LBP', 'BR9', '01', 'Theirs')"));
        q.exec();
        w.commit();
    }
    other.disconnect();
    window->btnLevel2Save->click();
    EXPECT_EQ(
        prompts.texts(PromptKind::Error),
        QStringList{"The level 2 subsidiaries of LBP were changed on another workstation since they were "
                    "opened; nothing was saved. Open them again to see the changes."});
    // The panel stays open with BR1 and the table holds just BR9, so neither side's work is lost
    // or mixed with the other's.
    EXPECT_TRUE(window->pnlLevel2->isVisible());
    EXPECT_EQ(column(window->Sub2, QStringLiteral("Code")), QStringList{"BR1"});
    EXPECT_EQ(rows(QStringLiteral("SELECT SUB2CODE FROM CHARTSUB2")), QStringList{"BR9"});
}

TEST_F(ChartAcctTest, TheHiddenDeleteRemovesTheAccountAfterConfirmation) {
    show();
    openAccount(QStringLiteral("20101010"));
    prompts.answerConfirm(false);
    // Called directly because the Delete button is not visible and the user cannot click it.
    window->DeleteClick();
    EXPECT_EQ(listedCodes().size(), 5);

    prompts.answerConfirm(true);
    window->DeleteClick();
    // Looks at the last question, as the one answered with No above is recorded too.
    EXPECT_EQ(prompts.texts(PromptKind::Confirm).last(),
              QStringLiteral("Are you sure you want to delete this Account?"));
    EXPECT_FALSE(listedCodes().contains(QStringLiteral("20101010")));
    EXPECT_TRUE(rows(QStringLiteral("SELECT ACCTCODE FROM CHART WHERE ACCTCODE = '20101010'")).isEmpty());
    // The subsidiaries must go with the account; S001 would otherwise stay behind under a code
    // that is no longer in the chart.
    EXPECT_TRUE(
        rows(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB100 WHERE ACCTCODE = '20101010'")).isEmpty());
    EXPECT_FALSE(onRecordPage());
}

TEST_F(ChartAcctTest, ShowInTrialBalanceIsWrittenAtOnce) {
    // The flag is a one-character text ("Y" or a blank), as the trial balance reads it.
    show();
    openAccount(QStringLiteral("40101010"));
    EXPECT_FALSE(window->cbTrial->isChecked());
    // The click alone writes the flag; Save is not pressed anywhere in this test.
    window->cbTrial->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT TRIAL FROM CHART WHERE ACCTCODE = '40101010'")), QStringList{"Y"});
    // The list's copy has to follow, since the table was changed without a save of the record.
    EXPECT_EQ(window->Accts.asString(QStringLiteral("Trial")), QStringLiteral("Y"));
    window->tbBack->click();
    openAccount(QStringLiteral("40101010"));
    EXPECT_TRUE(window->cbTrial->isChecked());
    window->cbTrial->click();
    // The brackets make a stored blank visible and tell it from NULL, which would turn the whole
    // joined text into NULL.
    EXPECT_EQ(rows(QStringLiteral("SELECT '[' || TRIAL || ']' FROM CHART WHERE ACCTCODE = '40101010'")),
              QStringList{"[ ]"});
    EXPECT_TRUE(window->Accts.asString(QStringLiteral("Trial")).isEmpty());

    // A new account has nothing to write to until it is saved.
    window->tbBack->click();
    window->tbAdd->click();
    EXPECT_FALSE(window->cbTrial->isEnabled());
}

TEST_F(ChartAcctTest, ShowChartAcctMakesOneWindow) {
    // The fixture's own window must go first, so that ShowChartAcct has to make one.
    window.reset();
    ShowChartAcct();
    TfrmChartAcct* first = frmChartAcct;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->ChartLoaded());
    // Close hides the window and keeps the object, which is why the next call can return the same
    // pointer.
    first->tbClose->click();
    EXPECT_FALSE(first->isVisible());
    ShowChartAcct();
    EXPECT_EQ(frmChartAcct, first);
    // The fixture does not own this window, so the test deletes it; the window then clears the
    // global, and a later ShowChartAcct would not find a dead pointer.
    delete first;
    EXPECT_EQ(frmChartAcct, nullptr);
}

// Pictures of the window for reviewers, taken only when VANTOR_SCREENSHOTS names a folder:
//   cd build; export VANTOR_SCREENSHOTS=$PWD/screenshots QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x800x24" ./bin/test_masters --gtest_filter='ChartAcctTest.Screenshot'
// gives chart.png (the accounts page) and chart-record.png (an account with its subsidiaries and level 2).
TEST_F(ChartAcctTest, Screenshot) {
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    const QString chart = QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES (?, ?, ?)");
    // Further accounts to fill the list for the picture; they are stored before the window is
    // shown because the chart is read on the first show.
    const char* more[][3] = {
        {"10103010", "Cash in Bank - Foreign Currency", "D"},
        {"10104010", "Petty Cash", "D"},
        {"10301010", "Accounts Receivable", "D"},
        {"10402010", "Office Supplies Inventory", "D"},
        {"10705020", "Office Equipment", "D"},
        {"20201010", "Due to BIR", "C"},
        {"30101010", "Government Equity", "C"},
        {"40102040", "Business Tax", "C"},
        {"50102010", "Personnel Economic Relief Allowance", "D"},
        {"50203010", "Office Supplies Expenses", "D"},
        {"50204020", "Electricity Expenses", "D"},
        {"50299990", "Other Maintenance and Operating Expenses", "D"},
    };
    for (const auto& a : more)
        exec(chart, {QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2])});
    exec(QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, NAME) "
                        "VALUES ('100', '10102010', 'LBP', 'MAIN', '01', 'Main Branch - Current Account')"));
    exec(QStringLiteral(
        "INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, NAME) "
        "VALUES ('100', '10102010', 'LBP', 'PAYROLL', '01', 'Main Branch - Payroll Account')"));

    // A fixed size set before showing keeps the pictures alike from run to run.
    window->resize(1000, 620);
    show();
    test::saveScreenshot(*window, QStringLiteral("chart"));

    openAccount(QStringLiteral("10102010"));
    // Fills the box for the picture alone; the record is not saved.
    window->edtClass->setText(QStringLiteral("CASH"));
    ui::selectRow(window->DBGrid2, subCodes().indexOf(QStringLiteral("LBP")));
    window->DBGrid2DblClick(0);
    test::saveScreenshot(*window, QStringLiteral("chart-record"));
}

} // namespace

TEST_F(ChartAcctTest, TheGeneralFundStoresNoSubsidiaryWithoutAnEnterprise) {
    // The enterprises are removed before the first show, which fills the box, so the General Fund
    // has none to choose from.
    exec(QStringLiteral("DELETE FROM ECONUNITS"));
    show();
    window->tbAdd->click();
    window->edtAcctCode->setText(QStringLiteral("10104010"));
    window->edtAcctName->setText(QStringLiteral("Petty Cash Fund"));
    QGuiApplication::clipboard()->setText(QStringLiteral("PCF1\tPetty Cash - Treasurer\r\n"));
    window->actSubsPaste->trigger();
    const QStringList before = chartState();
    window->tbSave->click();
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              QStringList{QStringLiteral("Please select Proper/Economic Unit first.")});
    EXPECT_TRUE(onRecordPage());
    EXPECT_EQ(chartState(), before);

    // Back and Close ask before the typed account is thrown away; No keeps it.
    prompts.clearShown();
    prompts.answerConfirm(false);
    window->tbBack->click();
    prompts.answerConfirm(false);
    window->tbClose->click();
    // Back and Close each ask the same question once, and the No to the first does not silence the
    // second.
    EXPECT_EQ(prompts.texts(), QStringList(2, ui::DiscardChangesQuestion()));
    EXPECT_TRUE(onRecordPage());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->edtAcctName->text(), QStringLiteral("Petty Cash Fund"));

    // Another fund has no enterprises: its subsidiaries are saved as they are.
    prompts.answerConfirm(true);
    window->tbBack->click();
    window->btnSEF->click();
    window->tbAdd->click();
    window->edtAcctCode->setText(QStringLiteral("10104010"));
    window->edtAcctName->setText(QStringLiteral("Petty Cash Fund"));
    // The clipboard still holds the same PCF1 line, so the fund is what makes this save succeed
    // where the first was refused.
    window->actSubsPaste->trigger();
    window->tbSave->click();
    EXPECT_FALSE(onRecordPage());
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB200 WHERE ACCTCODE = '10104010'")),
              QStringList{QStringLiteral("PCF1")});
}

TEST_F(ChartAcctTest, SubsidiaryTextsLongerThanTheirColumnsAreCutToFitAndSaved) {
    show();
    window->tbAdd->click();
    window->edtAcctCode->setText(QStringLiteral("10104010"));
    // The edit box itself limits the text to the width of the ACCTNAME column, so the cut shows
    // before anything is saved.
    window->edtAcctName->setText(QStringLiteral("N").repeated(150));
    EXPECT_EQ(window->edtAcctName->text().size(),
              ColumnWidth(QStringLiteral("CHART"), QStringLiteral("ACCTNAME")));
    window->cbEconUnit->setCurrentIndex(0);
    // A code of 16 characters and a name of 80, both wider than their columns in CHARTSUB100.
    QGuiApplication::clipboard()->setText(QStringLiteral("PCF1234567890123\t") +
                                          QStringLiteral("P").repeated(80) + QStringLiteral("\r\n"));
    window->actSubsPaste->trigger();
    window->tbSave->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty())
        << prompts.texts().join(QLatin1Char('\n')).toStdString();
    // The code is stored with 10 characters and the name with 50. TRIM takes off padding blanks,
    // which would otherwise be counted.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT CHAR_LENGTH(TRIM(SUBACCTCODE)), CHAR_LENGTH(TRIM(ACCTNAME)) FROM CHARTSUB100 "
                  "WHERE ACCTCODE = '10104010'")),
              QStringList{QStringLiteral("10|50")});
}

// ---- The chart tools ------------------------------------------------------------------------------------

TEST_F(ChartAcctTest, ChangeSubAcctCodeAsksTheLockPasswordAndTheGridShowsTheNewCode) {
    InstallChartTools(*window);
    show();
    openAccount(QStringLiteral("10102010"));
    ASSERT_TRUE(window->Subs.locate(QStringLiteral("SubAcctCode"), QStringLiteral("LBP")));

    prompts.answerModal([](QDialog& d) {
        // The fields are found by object name, so renaming edtTo, edtFrom or OKBtn in the dialog
        // breaks this test at run time and not when it is built.
        auto* to = d.findChild<QLineEdit*>(QStringLiteral("edtTo"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtFrom"))->text(), QStringLiteral("LBP"));
        EXPECT_TRUE(to->text().isEmpty());
        QTest::keyClicks(to, QStringLiteral("LBP2"));
        d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        return QDialog::Accepted;
    });
    prompts.answerButton(ui::Button::Yes);
    prompts.answerModal(QDialog::Accepted); // the lock password
    window->actChangeSubAcctCode->trigger();

    EXPECT_EQ(prompts.texts(PromptKind::Confirm),
              QStringList{"Are you sure you want to change sub account code?"});
    // Finds the row by its name, since the code is the very thing that changed.
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB100 WHERE ACCTNAME = 'Land Bank'")),
              QStringList{"LBP2"});
    EXPECT_TRUE(subCodes().contains(QStringLiteral("LBP2")));
    // The tool has already stored the new code, so the reloaded grid must not count as an unsaved
    // edit.
    EXPECT_FALSE(window->RecordChanges.changed());
}

TEST_F(ChartAcctTest, BankDataShowsWhatIsStoredAndWritesUnderTheSubsidiarysCode) {
    InstallChartTools(*window);
    show();
    openAccount(QStringLiteral("10102010"));
    ASSERT_TRUE(window->Subs.locate(QStringLiteral("SubAcctCode"), QStringLiteral("DBP")));
    prompts.answerModal([](QDialog& d) {
        // The bank code joins the fund 100, the enterprise 01 and the subsidiary DBP into
        // 10001DBP, so banks of different funds or enterprises do not share a row.
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblBankCode"))->text(), QStringLiteral("10001DBP"));
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("edtName")),
                         QStringLiteral("Development Bank"));
        QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("edtAcctNum")), QStringLiteral("0001-2"));
        d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        return QDialog::Accepted;
    });
    // Column 2 opens the bank data of the current subsidiary, which locate set to DBP above.
    window->DBGrid2DblClick(2);
    EXPECT_EQ(rows(QStringLiteral("SELECT CODE, NAME, ACCTNUM FROM BANKS")),
              QStringList{"10001DBP|Development Bank|0001-2"});

    // Opened again, it shows the stored values; Cancel writes nothing.
    prompts.answerModal([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("edtName"))->text(),
                  QStringLiteral("Development Bank"));
        // Changes a field before cancelling, so the check afterwards would notice if the dialog
        // wrote its contents all the same.
        d.findChild<QLineEdit*>(QStringLiteral("edtName"))->clear();
        d.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        return QDialog::Rejected;
    });
    window->DBGrid2DblClick(2);
    EXPECT_EQ(rows(QStringLiteral("SELECT NAME FROM BANKS")), QStringList{"Development Bank"});
}

TEST_F(ChartAcctTest, LoadFromOldAsksForTheFileAndTheLockPasswordThenSaysDone) {
    ChartTools& tools = InstallChartTools(*window);
    // These two tools are installed but kept out of sight.
    EXPECT_FALSE(tools.actRenumberJEVs->isVisible());
    EXPECT_FALSE(tools.actSetupRCRequired->isVisible());
    const QString old = test::freshDatabase(dir, QStringLiteral("old.fdb"));

    // No password answer is queued for this round, because a cancelled file choice must end the
    // tool at once.
    prompts.answerOpenFile(std::nullopt); // cancelled: nothing more is asked
    tools.actLoadFromOld->trigger();

    prompts.answerOpenFile(old);
    prompts.answerModal(QDialog::Accepted);
    tools.actLoadFromOld->trigger();
    EXPECT_EQ(prompts.texts(PromptKind::Information), QStringList{"Done."});
    // The connection to the old database stays open after the load has finished.
    EXPECT_TRUE(tools.OldDatabase.connected());

    // A file that does not exist is noticed after the password has been given, and it ends in one
    // error message and not in an exception out of the action.
    prompts.answerOpenFile(dir.file(QStringLiteral("missing.fdb")));
    prompts.answerModal(QDialog::Accepted);
    tools.actLoadFromOld->trigger();
    EXPECT_EQ(prompts.texts(PromptKind::Error).size(), 1);
}
