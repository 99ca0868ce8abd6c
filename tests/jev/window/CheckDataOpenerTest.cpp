// Opening "Update JEV" (the check-data dialog): from the voucher window for the saved check voucher it
// shows, and by a JEV number or a payee search as the accountant's advice opens it.
#include "jev/window/CheckDataOpener.h"
#include "jev/JEVRetrieve.h"
#include "jev/window/JEV.h"
#include "jev/window/JEVSaveAction.h"
#include "jev/window/UpdateJEVData.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace vantor;

namespace {

// Fixture that stores check vouchers with a chosen date, check number and payee, and runs a
// lookup's SQL directly, so the rows it offers can be tested without a search window.
class CheckDataOpenerTest : public test::JEVSaveTest {
protected:
    // A saved check voucher dated `date`, its check listed in advice "ADV-1"; `checkNum` replaces its check
    // number.
    void savedCheck(const QString& number, const QDate& date, const QString& checkNum, const QString& payee) {
        JEVRecord v;
        fullVoucher(v, kJournalCKD, number);
        v.Header.JEVDate = date;
        v.Header.CKD.CheckNum = checkNum;
        v.Header.CKD.Payee = payee;
        v.Header.CKD.PONum.clear(); // a PO number names one voucher
        // The purchase order rows go together with the PO number cleared above, so several
        // vouchers can be saved from the same full example.
        v.PO.emptyTable();
        saveNew(v);
        // The advice number is written straight to the table after the save, as a check already
        // listed in an advice would have it.
        exec(QStringLiteral("UPDATE JEVDATACKD SET ADVICENUM = 'ADV-1' WHERE JEVNUM = ?"), {number});
    }

    // Holds the query plan of the latest lookupRows() call; each call overwrites it.
    QString plan;
    QStringList lookupRows(const LookupRequest& r) {
        db::Work work(db(), db::Transaction::Mode::ReadOnly);
        db::Query q(db(), work.tr());
        q.setSql(r.Sql);
        BindLookupParams(q, r);
        // Taken once the SQL and its parameters are set and before the query is opened.
        plan = q.plan();
        QStringList rows;
        for (q.open(); !q.eof(); q.next())
            rows << q.field(QStringLiteral("JEVNUM")).asString().trimmed();
        q.close();
        work.commit();
        return rows;
    }
};

TEST_F(CheckDataOpenerTest, TheVoucherWindowUpdatesTheCheckOfTheSavedVoucherItShows) {
    savedCheck(QStringLiteral("CKD-1"), QDate(2024, 3, 15), QStringLiteral("0004512"),
               QStringLiteral("ACME"));
    ini::IniFile::program().writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVEconUnit"), 0);
    TfrmJEV& w = test::showJEVWithoutLineDialogs();

    // A new voucher has no stored check yet.
    w.ToolButton4->click();
    QTest::mouseClick(w.btnUpdateJEVData, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Save the voucher first; then its check can be updated.")});
    prompts.clearShown();

    w.sJEVNum->setText(QStringLiteral("CKD-1"));
    w.SpeedButton3->click();
    // The test stops here if the voucher was not retrieved, since the button would then have no
    // saved check to open.
    ASSERT_EQ(w.Voucher.JEVEditMode, QStringLiteral("UPDATE"));
    // Queued before the click and run while the dialog is open. The cast to a reference throws if
    // some other dialog comes up, so a wrong dialog cannot pass unnoticed.
    prompts.answerModal([](QDialog& d) {
        auto& dialog = dynamic_cast<TdlgupdateJEVData&>(d);
        EXPECT_EQ(dialog.lblJEVNum->text(), QStringLiteral("CKD-1"));
        EXPECT_EQ(dialog.edtCheckNum->text(), QStringLiteral("0004512"));
        dialog.edtCheckNum->setText(QStringLiteral("0005001"));
        dialog.pCheckDate->setDate(QDate(2024, 3, 20));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        return QDialog::Accepted;
    });
    QTest::mouseClick(w.btnUpdateJEVData, Qt::LeftButton);
    // The window behind the dialog takes over the new number and date. Were it to keep the old
    // ones, the save further down would write them back over the update.
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("0005001"));
    EXPECT_EQ(w.DPicker4->date(), QDate(2024, 3, 20));
    // The dialog has already stored the change, so it must not count as an unsaved edit of the
    // voucher.
    EXPECT_FALSE(w.RecordChanges.changed());

    // Saving the voucher afterwards keeps the new check and its release from the advice.
    w.ToolButton3->click();
    // Joining text with NULL gives NULL in SQL, hence the COALESCE around the advice number.
    // Nothing after the last bar means that ADV-1 is gone from the check.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(CHECKNUM) || '|' || CHECKDATE || '|' ||"
                                    " COALESCE(TRIM(ADVICENUM), '') FROM JEVDATACKD WHERE JEVNUM = 'CKD-1'")),
              QStringLiteral("0005001|2024-03-20|"));
}

TEST_F(CheckDataOpenerTest, AVoucherRetrievedBeforeTheCheckWasUpdatedElsewhereIsNotSavedOverIt) {
    savedCheck(QStringLiteral("CKD-1"), QDate(2024, 3, 15), QStringLiteral("0004512"),
               QStringLiteral("ACME"));
    JEVRecord stale;
    stale.EconUnitNames = {QStringLiteral("PROPER")};
    ASSERT_EQ(RetrieveJEV(db(), stale, QStringLiteral("CKD-1"), context()).Result, JEVRetrieveResult::Loaded);
    // Changes the stored check behind the back of the record loaded above, as another workstation
    // would. The result of 1 is the one updated check.
    EXPECT_EQ(UpdateCheckData(db(), QStringLiteral("CKD-1"), QStringLiteral("0005001"), QDate(2024, 3, 20)),
              1);
    prompts.allowUnanswered();
    // Any result but Saved will do; the test does not fix which refusal is given. What matters is
    // that the stored number remains 0005001.
    EXPECT_NE(SaveJEV(db(), stale, context()).Result, JEVSaveResult::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHECKNUM FROM JEVDATACKD WHERE JEVNUM = 'CKD-1'")),
              QStringLiteral("0005001"));
}

TEST_F(CheckDataOpenerTest, AJEVNumberOnFileOpensTheDialogAndOtherTextSearchesUnnumberedChecksByPayee) {
    // A fixed day is passed in, so the result does not depend on the clock. The vouchers lie
    // around the edges of the search: 31 days back (February 29) is out, 30 days back (March 1) is
    // in, one day ahead is in, two days ahead is out.
    const QDate today(2024, 3, 31);
    savedCheck(QStringLiteral("CKD-OLD"), today.addDays(-31), QString(), QStringLiteral("ACME OLD"));
    savedCheck(QStringLiteral("CKD-NEW"), today.addDays(-30), QString(), QStringLiteral("Acme New"));
    // A check number of one blank counts as no number, just like an empty one.
    savedCheck(QStringLiteral("CKD-TMRW"), today.addDays(1), QStringLiteral(" "),
               QStringLiteral("ACME 100%"));
    savedCheck(QStringLiteral("CKD-NUM"), today, QStringLiteral("0001"), QStringLiteral("ACME NUMBERED"));
    savedCheck(QStringLiteral("CKD-LATE"), today.addDays(2), QString(), QStringLiteral("ACME LATE"));
    // Capitals make no difference: "acme" finds both "Acme New" and "ACME 100%". CKD-NUM is within
    // the dates but already has a check number.
    EXPECT_EQ(lookupRows(UnnumberedChecksLookup(QStringLiteral("acme"), today)),
              (QStringList{QStringLiteral("CKD-NEW"), QStringLiteral("CKD-TMRW")}));
    // The quote and the dashes are searched for as part of a payee's name. No payee has them, so
    // nothing is listed.
    EXPECT_EQ(lookupRows(UnnumberedChecksLookup(QStringLiteral("' OR 1=1 --"), today)), QStringList{});
    EXPECT_EQ(lookupRows(UnnumberedChecksLookup(QStringLiteral("0%"), today)),
              QStringList{QStringLiteral("CKD-TMRW")});
    // Driven by the few checks without a number, never by walking every header.
    EXPECT_TRUE(plan.contains(QStringLiteral("D INDEX (JEVDATACKD_CHECKNUM"))) << plan.toStdString();

    int picks = 0;
    // Takes the place of the search window. It counts how often it is asked and picks CKD-NEW
    // whatever was typed.
    const LookupPicker picker = [&](QWidget*, const LookupRequest& r) -> std::optional<LookupRow> {
        ++picks;
        EXPECT_EQ(r.ReturnField, QStringLiteral("JEVNUM"));
        return LookupRow{{QStringLiteral("JEVNUM"), QStringLiteral("CKD-NEW")}};
    };
    // Queues the expectations for the next dialog. The inner function copies both texts, because
    // it runs after this one has returned. Rejected closes the dialog without saving.
    const auto shows = [&](const QString& number, const QString& checkNum) {
        prompts.answerModal([number, checkNum](QDialog& d) {
            auto& dialog = dynamic_cast<TdlgupdateJEVData&>(d);
            EXPECT_EQ(dialog.lblJEVNum->text(), number);
            EXPECT_EQ(dialog.edtCheckNum->text(), checkNum);
            return QDialog::Rejected;
        });
    };
    shows(QStringLiteral("CKD-NUM"), QStringLiteral("0001"));
    // The blanks around the number are ignored. It is on file, so the dialog opens at once and the
    // picker is not asked.
    OpenCheckDataFor(nullptr, db(), QStringLiteral(" CKD-NUM "), picker, today);
    EXPECT_EQ(picks, 0);
    shows(QStringLiteral("CKD-NEW"), QString());
    // No voucher has the number "acme", so it is taken as a payee search and the voucher picked
    // there is opened.
    OpenCheckDataFor(nullptr, db(), QStringLiteral("acme"), picker, today);
    EXPECT_EQ(picks, 1);
    // The dialog was opened without a parent widget that would delete it, so the test does so
    // itself.
    delete dlgupdateJEVData;
}

} // namespace
