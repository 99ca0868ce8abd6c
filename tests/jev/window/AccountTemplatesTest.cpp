// Account templates: saving a voucher's accounts as a template, starting a new voucher from one, the pick
// list and the maintenance dialog.
#include "jev/AccountTemplates.h"
#include "core/window/Lookup.h"
#include "jev/window/JEV.h"
#include "jev/window/LookupTemplates.h"
#include "jev/window/TemplateMgmt.h"
#include "platform/data/TableModel.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/GridHelpers.h"
#include "tests/jev/window/JEVSaveFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <thread>

using namespace vantor;

namespace {

// Works on the database and sample vouchers of JEVSaveTest. The helpers turn a voucher or a
// template into plain text lines, so that a test can compare accounts, subsidiaries and level-2
// rows in one step.
class AccountTemplatesTest : public test::JEVSaveTest {
protected:
    void SetUp() override {
        JEVSaveTest::SetUp();
        // The voucher window takes its unit from this index; 0 selects PROPER, the unit the tests
        // expect to see.
        ini::IniFile::program().writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVEconUnit"), 0);
    }

    // A new voucher of the General Fund, unit PROPER.
    void startInFund100(JEVRecord& v) {
        startVoucher(v, kJournalCOL);
        v.Fund.Code = QStringLiteral("100");
    }

    // A template saved from the full check voucher of the fixture: 50201010, then 10102010.
    QString saveFromVoucher(const QString& name) {
        // The voucher exists only in memory and is never saved; the template takes its type,
        // particulars and account codes. The result is the number given to the template.
        JEVRecord v;
        fullVoucher(v, kJournalCKD);
        return SaveAccountTemplate(db(), {name, v.Header.JEVType, v.Header.Particulars, VoucherAcctCodes(v)});
    }

    // Lines as "code|name|withSubs|subsidiaries (code:name[level-2 codes])".
    static QStringList lines(JEVRecord& v) {
        // Walks three nested tables. Subs follows the current row of Tmp, and Sub2 that of Subs,
        // so each inner loop has to start again with first(). The cursors really move: afterwards
        // Tmp stands behind its last line, so call Tmp.first() before using the current line
        // again.
        QStringList out;
        for (v.Tmp.first(); !v.Tmp.eof(); v.Tmp.next()) {
            QStringList subs;
            for (v.Subs.first(); !v.Subs.eof(); v.Subs.next()) {
                QStringList level2;
                for (v.Sub2.first(); !v.Sub2.eof(); v.Sub2.next())
                    level2 << v.Sub2.asString(QStringLiteral("Code")) + QLatin1Char('=') +
                                  v.Sub2.asString(QStringLiteral("AcctName"));
                // A subsidiary row from a template must come without amounts; one with an amount
                // fails here, whichever test called lines().
                EXPECT_TRUE(v.Subs.asCurrency(QStringLiteral("Debit")).isZero());
                EXPECT_TRUE(v.Subs.asCurrency(QStringLiteral("Credit")).isZero());
                subs << v.Subs.asString(QStringLiteral("SubAcctCode")) + QLatin1Char(':') +
                            v.Subs.asString(QStringLiteral("AcctName")) + QLatin1Char('[') +
                            level2.join(QLatin1Char(',')) + QLatin1Char(']');
            }
            // For example, an account without subsidiaries becomes "50201010|Office Supplies
            // Expenses|-|": the last part is empty but its bar stays.
            out << QStringList{v.Tmp.asString(QStringLiteral("AcctCode")),
                               v.Tmp.asString(QStringLiteral("Acct")),
                               v.Tmp.asBool(QStringLiteral("WithSubs")) ? QStringLiteral("subs")
                                                                        : QStringLiteral("-"),
                               subs.join(QLatin1Char(' '))}
                       .join(QLatin1Char('|'));
        }
        return out;
    }

    // A template keeps account codes only; the names returned here are looked up when it is read.
    QStringList templateRows(const QString& id) {
        QStringList rows;
        for (const TemplateAccount& a : ReadTemplateAccounts(db(), id))
            rows << a.AcctCode + QLatin1Char('|') + a.AcctName;
        return rows;
    }

    // What the saved template must give back for the unit PROPER. The second account has two
    // subsidiaries: 001 with one level-2 row, A1, and 002 with none, hence the empty brackets.
    const QStringList fullVoucherLines{
        QStringLiteral("50201010|Office Supplies Expenses|-|"),
        QStringLiteral("10102010|Cash in Bank - Local Currency, Current Account|subs|"
                       "001:LBP Current Account[A1=Payroll account] 002:DBP Current Account[]")};
};

TEST_F(AccountTemplatesTest, SavedTemplatesAreNumberedFrom10001AndKeepTheAccountsInLineOrder) {
    // The first template in an empty table gets 10001, and each later one the next number.
    EXPECT_EQ(saveFromVoucher(QStringLiteral("Office supplies")), QStringLiteral("10001"));
    EXPECT_EQ(saveFromVoucher(QStringLiteral("Supplies again")), QStringLiteral("10002"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT TRIM(NAME) || '|' || TRIM(JEVTYPE) FROM TMPLH WHERE IDNUM = '10001'")),
        QStringLiteral("Office supplies|CKD"));
    // Line breaks are stored as carriage return and line feed; loading turns them back into plain
    // line feeds.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARTICULARS FROM TMPLH WHERE IDNUM = '10002'")),
              QStringLiteral("Purchase of office supplies\r\nfor the first quarter"));
    EXPECT_EQ(templateRows(QStringLiteral("10001")),
              (QStringList{QStringLiteral("50201010|Office Supplies Expenses"),
                           QStringLiteral("10102010|Cash in Bank - Local Currency, Current Account")}));

    // A voucher without lines gives a template without accounts; a template number that is not a whole
    // number does not stop the numbering.
    exec(QStringLiteral("INSERT INTO TMPLH (IDNUM, NAME) VALUES ('OLD-1', 'Imported')"));
    // The highest whole number in use is 10002, so this one is 10003. Empty particulars and an
    // empty account list are accepted.
    EXPECT_EQ(SaveAccountTemplate(db(), {QStringLiteral("Empty"), kJournalOTH, {}, {}}),
              QStringLiteral("10003"));
    EXPECT_TRUE(templateRows(QStringLiteral("10003")).isEmpty());

    // The number names one template: the database refuses a second row with it.
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO TMPLH (IDNUM, NAME) VALUES ('10001', 'Twin')")),
                 db::DbError);
}

TEST_F(AccountTemplatesTest, TwoWorkstationsSavingAtOnceGetTwoNumbersAndKeepBothTemplates) {
    // Another workstation is saving template 10001 and commits a moment after this one has read the numbers.
    db::Database other;
    // A second connection to the same database plays the other workstation, with a transaction of
    // its own.
    other.setDatabaseName(db().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    db::Transaction tr(other);
    tr.start();
    db::Query q(other, tr);
    q.setSql(QStringLiteral("INSERT INTO TMPLH (IDNUM, NAME) VALUES ('10001', 'Theirs')"));
    // Not committed yet, so the save below cannot see this row and can arrive at 10001 too. It
    // must then end up with another number instead of failing or overwriting.
    q.exec();
    q.setSql(QStringLiteral("INSERT INTO TMPLD (IDNUM, LINENUM, ACCTCODE) VALUES ('10001', 1, '40101010')"));
    q.exec();
    // The commit runs on a second thread because the main thread is busy inside the save at that
    // moment. The pause of 300 ms gives the save time to read the numbers first.
    std::thread commitLater([&tr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tr.commit();
    });
    const QString mine = saveFromVoucher(QStringLiteral("Mine"));
    // The thread uses tr by reference, so it must have ended before tr is destroyed and before the
    // results are compared.
    commitLater.join();
    EXPECT_EQ(mine, QStringLiteral("10002"));
    // Their template keeps its one account and this one its two; lines of both under one number
    // would show here.
    EXPECT_EQ(templateRows(QStringLiteral("10001")),
              QStringList{QStringLiteral("40101010|Real Property Tax")});
    EXPECT_EQ(templateRows(QStringLiteral("10002")).size(), 2);
}

TEST_F(AccountTemplatesTest, ANewVoucherFromATemplateHasItsLinesSubsidiariesAndLevel2Rows) {
    const QString id = saveFromVoucher(QStringLiteral("Office supplies"));
    JEVRecord v;
    startInFund100(v);
    // A number typed beforehand, to show that loading a template clears it.
    v.Header.JEVNum = QStringLiteral("TYPED");
    const TemplateLoad load = LoadAccountTemplate(db(), v, id, QStringLiteral("PROPER"));
    EXPECT_TRUE(load.Found);
    EXPECT_TRUE(load.MissingAccounts.isEmpty());
    // The template stored only the two account codes. The subsidiaries and level-2 rows are looked
    // up for the fund and the unit at the moment of loading.
    EXPECT_EQ(lines(v), fullVoucherLines);
    EXPECT_TRUE(v.Header.JEVNum.isEmpty());
    EXPECT_EQ(v.Header.Particulars, QStringLiteral("Purchase of office supplies\nfor the first quarter"));
    EXPECT_EQ(v.Header.JEVType, kJournalCOL); // the template's type is not applied

    // Another unit of the General Fund has none of PROPER's subsidiaries.
    addEconUnit(QStringLiteral("02"), QStringLiteral("MARKET"));
    JEVRecord market;
    startInFund100(market);
    LoadAccountTemplate(db(), market, id, QStringLiteral("MARKET"));
    // The account line still loads, but it is marked as having no subsidiaries.
    EXPECT_EQ(lines(market).last(),
              QStringLiteral("10102010|Cash in Bank - Local Currency, Current Account|-|"));
}

TEST_F(AccountTemplatesTest, AnAccountThatLeftTheChartIsNamedAndTheOtherLinesLoad) {
    const QString id = saveFromVoucher(QStringLiteral("Office supplies"));
    // The template itself still holds the code, so the account is missing only at the moment of
    // loading.
    exec(QStringLiteral("DELETE FROM CHART WHERE ACCTCODE = '50201010'"));
    JEVRecord v;
    startInFund100(v);
    const TemplateLoad load = LoadAccountTemplate(db(), v, id, QStringLiteral("PROPER"));
    EXPECT_EQ(load.MissingAccounts, QStringList{QStringLiteral("50201010")});
    // The missing account leaves no blank line behind: the voucher has one line, the bank account.
    EXPECT_EQ(lines(v), QStringList{fullVoucherLines.last()});

    // Particulars longer than a voucher takes are cut to what it takes.
    exec(QStringLiteral("UPDATE TMPLH SET PARTICULARS = ? WHERE IDNUM = ?"),
         {QString(450, QLatin1Char('x')), id});
    JEVRecord longer;
    startInFund100(longer);
    LoadAccountTemplate(db(), longer, id, QStringLiteral("PROPER"));
    EXPECT_EQ(longer.Header.Particulars.size(), 400);

    JEVRecord none;
    startInFund100(none);
    // A marker: when the template is not found, the load must return before it changes the
    // voucher.
    none.Header.Particulars = QStringLiteral("kept");
    EXPECT_FALSE(LoadAccountTemplate(db(), none, QStringLiteral("99999"), QStringLiteral("PROPER")).Found);
    EXPECT_EQ(none.Header.Particulars, QStringLiteral("kept"));
    EXPECT_TRUE(none.Tmp.isEmpty());
}

TEST_F(AccountTemplatesTest, MaintenanceRenamesReplacesAndDeletesUnlessAnotherWorkstationChangedIt) {
    const QString id = saveFromVoucher(QStringLiteral("Office supplies"));
    // The accounts as they were when the template was opened. UpdateAccountTemplate gets them
    // together with the old name and refuses to write if the stored template no longer matches.
    const QList<TemplateAccount> loaded = ReadTemplateAccounts(db(), id);
    // The empty code in the middle is dropped: three codes go in and two rows are stored.
    UpdateAccountTemplate(db(), id, QStringLiteral("Office supplies"), loaded, QStringLiteral("Supplies"),
                          {QStringLiteral("10101010"), {}, QStringLiteral("20101010")});
    EXPECT_EQ(templateRows(id), (QStringList{QStringLiteral("10101010|Cash - Local Treasury"),
                                             QStringLiteral("20101010|Accounts Payable")}));
    ASSERT_EQ(ListAccountTemplates(db()).size(), 1);
    EXPECT_EQ(ListAccountTemplates(db()).first().Name, QStringLiteral("Supplies"));

    // What was opened before that change is refused, and nothing is written.
    EXPECT_THROW(UpdateAccountTemplate(db(), id, QStringLiteral("Office supplies"), loaded,
                                       QStringLiteral("Mine"), {QStringLiteral("40101010")}),
                 AccountTemplateRefused);
    // The refused update carried one account, so two rows prove that it did not replace the list.
    EXPECT_EQ(templateRows(id).size(), 2);

    DeleteAccountTemplate(db(), id);
    // Deleting takes the header and its account rows together.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TMPLH")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TMPLD")), QStringLiteral("0"));
    // A template deleted meanwhile is not written again as lines without a header.
    EXPECT_THROW(UpdateAccountTemplate(db(), id, QStringLiteral("Supplies"), ReadTemplateAccounts(db(), id),
                                       QStringLiteral("Supplies"), {QStringLiteral("40101010")}),
                 AccountTemplateRefused);
    // The accounts were read again after the deletion, so that list cannot be out of date; the
    // missing header is what makes the update refuse.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TMPLD")), QStringLiteral("0"));
}

TEST_F(AccountTemplatesTest, PickListNarrowsByTypedNameAndTakesSearchTextLiterally) {
    saveFromVoucher(QStringLiteral("Office supplies"));
    // The two names differ only in their last character, % against 0, which is what the search
    // below depends on.
    saveFromVoucher(QStringLiteral("Salaries 50%"));
    saveFromVoucher(QStringLiteral("Salaries 500"));
    TfrmLookupTemplates lookup(db());
    const LookupRequest all = TemplatesLookup();
    // The query and the field names have to be set before show(), which runs the search with them.
    lookup.IBQuery1.setSql(all.Sql);
    lookup.SearchString = all.SearchField;
    lookup.ReturnField = all.ReturnField;
    lookup.show();
    // Keys sent to a window that is not yet on screen could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lookup));
    EXPECT_EQ(lookup.rows().recordCount(), 3);
    // Keys typed on the grid collect in Label1 as the search text. Upper and lower case are not
    // told apart: sal finds both Salaries templates.
    QTest::keyClicks(lookup.DBGrid1, QStringLiteral("sal"));
    EXPECT_EQ(lookup.Label1->text(), QStringLiteral("sal"));
    EXPECT_EQ(lookup.rows().recordCount(), 2);
    // The search text is now "salaries 50%". Taken as an SQL wildcard, the percent sign would also
    // match "Salaries 500"; taken literally, it leaves one row.
    QTest::keyClicks(lookup.DBGrid1, QStringLiteral("aries 50%"));
    ASSERT_EQ(lookup.rows().recordCount(), 1);
    EXPECT_EQ(lookup.currentString(QStringLiteral("NAME")).trimmed(), QStringLiteral("Salaries 50%"));
    // Without the percent sign the text is "salaries 50", and both templates match again.
    QTest::keyClick(lookup.DBGrid1, Qt::Key_Backspace);
    EXPECT_EQ(lookup.rows().recordCount(), 2);
    // No name contains "salaries 50x", so the list is empty and OK has no row to return.
    QTest::keyClicks(lookup.DBGrid1, QStringLiteral("x"));
    EXPECT_EQ(lookup.rows().recordCount(), 0);
    QTest::mouseClick(lookup.BitBtn1, Qt::LeftButton); // OK on nothing counts as Cancel
    EXPECT_EQ(lookup.result(), QDialog::Rejected);
}

TEST_F(AccountTemplatesTest, VoucherWindowSavesTheLinesAsATemplateAndStartsANewVoucherFromIt) {
    TfrmJEV& w = test::showJEVWithoutLineDialogs();
    w.ToolButton4->click();
    JEVRecord full;
    fullVoucher(full, kJournalCKD);
    // Codes and names are copied without amounts or subsidiaries. The subsidiaries found after the
    // retrieve can therefore only have come from loading the template.
    for (full.Tmp.first(); !full.Tmp.eof(); full.Tmp.next())
        w.Voucher.AppendLine(full.Tmp.asString(QStringLiteral("AcctCode")),
                             full.Tmp.asString(QStringLiteral("Acct")), {}, {});
    w.Memo1->setPlainText(QStringLiteral("Monthly supplies"));
    // This button decides the journal type stored with the template, CKD.
    w.cbCheckDisbursement->setChecked(true);

    // Answers are queued before the click that asks for them, since the click returns only after
    // the question is answered.
    prompts.answerInput(std::nullopt); // Cancel stores nothing
    w.btnTemplateSave->click();
    prompts.answerInput(QStringLiteral("Supplies"));
    w.btnTemplateSave->click();
    // Two clicks but one template: the cancelled one stored nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TMPLH")), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(JEVTYPE) || '|' || PARTICULARS FROM TMPLH")),
              QStringLiteral("CKD|Monthly supplies"));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord); // the voucher itself is not saved
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVH")), QStringLiteral("0"));

    // A new voucher from it: the date, journal type and unit shown stay; the lines come from the template.
    w.dpJEVDate->setDate(QDate(2024, 5, 2));
    // A journal type other than the template's CKD, so that the check below shows the window keeps
    // its own.
    w.cbCashDisbursement->setChecked(true);
    w.edtJEVNum->setText(QStringLiteral("100-2024-05-00001"));
    // The lookup runs as a modal dialog inside the click on btnTemplateRetrieve, so this handler
    // does the typing and the picking.
    prompts.answerModal([](QDialog& d) {
        auto& lookup = dynamic_cast<TfrmLookupTemplates&>(d);
        QTest::keyClicks(lookup.DBGrid1, QStringLiteral("sup"));
        EXPECT_EQ(lookup.rows().recordCount(), 1);
        QTest::mouseClick(lookup.BitBtn1, Qt::LeftButton);
        return QDialog::Accepted;
    });
    prompts.answerConfirm(true); // the lines typed are thrown away
    w.btnTemplateRetrieve->click();
    // The typed lines have been replaced, not added to: the voucher holds just the template's two
    // accounts.
    EXPECT_EQ(lines(w.Voucher), fullVoucherLines);
    EXPECT_EQ(w.Voucher.JEVEditMode, QStringLiteral("ADD"));
    // The typed number is cleared, since the result is a new voucher still in ADD mode.
    EXPECT_TRUE(w.edtJEVNum->text().isEmpty());
    EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Monthly supplies"));
    EXPECT_EQ(w.dpJEVDate->date(), QDate(2024, 5, 2));
    EXPECT_TRUE(w.cbCashDisbursement->isChecked());
    EXPECT_EQ(w.cbEconUnit->currentText(), QStringLiteral("PROPER"));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
}

TEST_F(AccountTemplatesTest, ATemplateDeletedElsewhereAfterItWasPickedLeavesTheVoucherShownAsItWas) {
    const QString id = saveFromVoucher(QStringLiteral("Supplies"));
    TfrmJEV& w = test::showJEVWithoutLineDialogs();
    w.ToolButton4->click();
    // The account is one the template has too, but under another name, so a template loaded by
    // mistake would be noticed.
    w.Voucher.AppendLine(QStringLiteral("50201010"), QStringLiteral("Typed line"), {}, {});
    // Taken before the retrieve, to compare the voucher with itself afterwards.
    const QStringList typed = lines(w.Voucher);
    prompts.answerModal([&](QDialog& d) {
        auto& lookup = dynamic_cast<TfrmLookupTemplates&>(d);
        QTest::keyClicks(lookup.DBGrid1, QStringLiteral("sup"));
        // The row is still in the open list, so OK returns a template that no longer exists. The
        // window has to find that out when it loads the template.
        DeleteAccountTemplate(db(), id); // another workstation, while the list is open
        QTest::mouseClick(lookup.BitBtn1, Qt::LeftButton);
        return QDialog::Accepted;
    });
    prompts.answerConfirm(true); // were the typed lines asked about, they would be thrown away
    w.btnTemplateRetrieve->click();
    // Drops the confirmation if nobody asked for it, so that it is not left waiting in the queue.
    prompts.clearAnswers();
    EXPECT_EQ(lines(w.Voucher), typed);
    // ASSERT, because the next line reads the first error and needs it to exist.
    ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).first().contains(QStringLiteral("deleted")));
}

TEST_F(AccountTemplatesTest, MaintenanceDialogRefusesAnEmptyNameAndKeepsTheTemplate) {
    const QString id = saveFromVoucher(QStringLiteral("Office supplies"));
    TdlgTemplateMgmt dialog;
    // The dialog gets a pointer and does not own the database, which belongs to the fixture and
    // outlives it.
    dialog.setDatabase(&db());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Opens the current row on the record page, here the single template in the list.
    dialog.DBGrid1DblClick();
    // Blanks alone count as no name, so the check must look at the trimmed text.
    dialog.edtName->setText(QStringLiteral("   "));
    QTest::mouseClick(dialog.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    // After the refusal the record page stays open, so that the user can correct the name.
    EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.tsRecord);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM TMPLH WHERE IDNUM = ?"), {id}),
              QStringLiteral("Office supplies"));
}

TEST_F(AccountTemplatesTest, MaintenanceDialogEditsAndDeletesATemplateLikeAUser) {
    const QString id = saveFromVoucher(QStringLiteral("Office supplies"));
    saveFromVoucher(QStringLiteral("Another"));
    TdlgTemplateMgmt dialog;
    dialog.setDatabase(&db());
    // Replaces the real lookup window, which would otherwise wait for a user. The picker receives
    // the request built from the typed text and returns the chosen row by column name.
    dialog.setLookupPicker([](QWidget*, const LookupRequest& r) -> std::optional<LookupRow> {
        // The text typed in the cell arrives as the value of the first query parameter.
        EXPECT_EQ(r.Params.first().second.toString(), QStringLiteral("payable"));
        return LookupRow{{QStringLiteral("ACCTCODE"), QStringLiteral("20101010")},
                         {QStringLiteral("ACCTNAME"), QStringLiteral("Accounts Payable")}};
    });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.T.recordCount(), 2);
    // "Another" was saved second but comes first.
    EXPECT_EQ(dialog.T.record(0).asString(QStringLiteral("Name")), QStringLiteral("Another")); // by name
    // Saving is possible only on the record page, not while the list is shown.
    EXPECT_FALSE(dialog.ToolButton2->isEnabled());

    // The list is ordered by name, so the template to edit is not the first row and has to be
    // located.
    dialog.T.locate(QStringLiteral("IDNum"), id);
    dialog.DBGrid1DblClick();
    EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.tsRecord);
    EXPECT_EQ(dialog.edtName->text(), QStringLiteral("Office supplies"));
    ASSERT_EQ(dialog.D.recordCount(), 2);

    // Rename, and replace the second account by one picked by name with Enter.
    dialog.edtName->setText(QStringLiteral("Supplies payable"));
    // Rows count from 0, so row 1 is the second account. Enter in the cell calls the picker set
    // above.
    test::typeCell(dialog.DBGrid2, 1, 1, QStringLiteral("payable"));
    EXPECT_EQ(dialog.D.asString(QStringLiteral("AcctCode")), QStringLiteral("20101010"));
    QTest::mouseClick(dialog.ToolButton2, Qt::LeftButton);
    EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.tsList);
    // Only the second account changes; the first keeps its place and its code.
    EXPECT_EQ(templateRows(id), (QStringList{QStringLiteral("50201010|Office Supplies Expenses"),
                                             QStringLiteral("20101010|Accounts Payable")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM TMPLH WHERE IDNUM = ?"), {id}),
              QStringLiteral("Supplies payable"));

    // Delete asks first; No keeps it, Yes removes the template with its accounts.
    dialog.T.locate(QStringLiteral("IDNum"), id);
    dialog.DBGrid1DblClick();
    // The refusal comes first, so the same open template can then be deleted with the second
    // answer.
    prompts.answerConfirm(false);
    QTest::mouseClick(dialog.ToolButton3, Qt::LeftButton);
    EXPECT_EQ(templateRows(id).size(), 2);
    prompts.answerConfirm(true);
    QTest::mouseClick(dialog.ToolButton3, Qt::LeftButton);
    // One template is left, the one named Another: deleting must not touch its neighbours.
    EXPECT_EQ(dialog.T.recordCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TMPLD WHERE IDNUM = ?"), {id}),
              QStringLiteral("0"));
    // The whole list of prompts is compared, so an extra message during the edit or the save would
    // fail here too.
    EXPECT_EQ(prompts.texts(), (QStringList{QStringLiteral("Are you sure you want to delete this record?"),
                                            QStringLiteral("Are you sure you want to delete this record?")}));
}

} // namespace

// Pictures for reviewers (only when VANTOR_SCREENSHOTS names a folder): the maintenance dialog's record page
// and the pick list.
TEST_F(AccountTemplatesTest, Screenshot) {
    // Comes before any data or window is made, so a normal run ends the test here at little cost.
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    saveFromVoucher(QStringLiteral("Office supplies"));
    saveFromVoucher(QStringLiteral("Salaries and wages"));
    TdlgTemplateMgmt dialog;
    dialog.setDatabase(&db());
    dialog.show();
    test::saveScreenshot(dialog, QStringLiteral("jev-templates-list"));
    // Switches to the record page, so the second picture shows an opened template and not the list
    // again.
    dialog.DBGrid1DblClick();
    test::saveScreenshot(dialog, QStringLiteral("jev-templates-record"));
}
