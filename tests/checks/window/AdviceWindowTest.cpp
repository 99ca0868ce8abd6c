// The accountant's advice window driven as a user drives it: refresh, a bank account's checks, ticking,
// printing (stored, then previewed; a failed store keeps every line and previews nothing), retrieving a
// stored advice by number or payee, the check-data dialog, and the pictures.
#include "checks/window/Advice.h"
#include "core/SharedState.h"
#include "core/window/Lookup.h"
#include "jev/window/UpdateJEVData.h"
#include "platform/ui/GridHelpers.h"
#include "tests/checks/AdviceFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {
namespace {

class AdviceWindowTest : public AdviceFixture {
protected:
    // The windows go before the fixture they were opened on. Deleting a null pointer does nothing,
    // so a test need not have opened all three.
    void TearDown() override {
        delete frmAdvice;
        delete frmLookup;
        delete dlgupdateJEVData;
        AdviceFixture::TearDown();
    }
    // Makes a new window on each call and overwrites the global pointer, so a test that opens a
    // second one must delete the first itself. Pending events are handled before the click, and
    // Button1 then loads the lists.
    TfrmAdvice& opened() {
        frmAdvice = new TfrmAdvice;
        frmAdvice->show();
        QApplication::processEvents();
        QTest::mouseClick(frmAdvice->Button1, Qt::LeftButton);
        return *frmAdvice;
    }
    // The first bank account's record page.
    TfrmAdvice& account() {
        TfrmAdvice& w = opened();
        // The handler is called directly, without a real double click, so the row it works on has
        // to be selected first.
        ui::selectRow(w.DBGrid3, 0);
        w.DBGrid3DblClick();
        return w;
    }
    // Clicks the middle of the mark column, number 6. The position is in viewport coordinates, so
    // the click goes to the viewport and not to the grid. Clicking a ticked row takes the tick
    // off.
    static void tick(TfrmAdvice& w, int row) {
        const QModelIndex cell = w.DBGrid1->model()->index(row, 6);
        QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, w.DBGrid1->visualRect(cell).center());
    }
    // Gives "number|mark" for each row. The number comes from the table and the mark from the
    // grid's model by the same row index, so the two must be in the same order.
    static QStringList lines(const TfrmAdvice& w) {
        QStringList out;
        for (int i = 0; i < w.Chk.recordCount(); ++i)
            out << w.Chk.record(i).asString(QStringLiteral("CheckNum")) + QLatin1Char('|') +
                       w.DBGrid1->model()->index(i, 6).data().toString();
        return out;
    }
    QString previewed;
    // Must be called before the click that prints: the preview is modal, so its answer has to be
    // waiting when it opens. The dialog's name is kept to prove which one came up.
    void expectPreview() {
        prompts.answerModal([this](QDialog& d) {
            previewed = d.objectName();
            return 0;
        });
    }
};

TEST_F(AdviceWindowTest, RefreshListsBankAccountsAndTheirChecks) {
    TfrmAdvice& w = opened();
    EXPECT_EQ(w.BankAcct.recordCount(), 2);
    EXPECT_EQ(w.L.recordCount(), 4);
    // Printing is possible only from the record page and refreshing only from the selection page;
    // the two buttons swap when an account is opened.
    EXPECT_FALSE(w.ToolButton4->isEnabled());
    EXPECT_TRUE(w.ToolButton3->isEnabled());
    ui::selectRow(w.DBGrid3, 0);
    w.DBGrid3DblClick();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.edtBankCode->text(), "10001001");
    EXPECT_EQ(w.edtBankName->text(), "LAND BANK");
    EXPECT_EQ(w.edtAccountNum->text(), "0012-3456-78");
    EXPECT_EQ(w.edtAdviceDate->date(), QDate(2024, 3, 15));
    EXPECT_EQ(lines(w), (QStringList{"2001|", "2002|", "2003|"}));
    EXPECT_TRUE(w.ToolButton4->isEnabled());
    EXPECT_FALSE(w.ToolButton3->isEnabled());

    ui::selectRow(w.DBGrid3, 1); // the other unit's account lists its own check only
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    // Going back refreshed the lists, so the row is selected again.
    ui::selectRow(w.DBGrid3, 1);
    w.DBGrid3DblClick();
    EXPECT_EQ(lines(w), QStringList{"2008|"});
}

TEST_F(AdviceWindowTest, PrintStoresTheTickedChecksThenPreviews) {
    // Set to a fund other than the account's, so that an advice numbered from this global would
    // begin with 200 and fail the check below.
    CurrentFundCode = QStringLiteral("200");
    TfrmAdvice& w = account();
    // With nothing ticked, printing stops at an error and the three lines stay.
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"No check/s selected."});
    EXPECT_EQ(lines(w).size(), 3);

    tick(w, 0);
    tick(w, 1);
    tick(w, 2);
    tick(w, 2); // and off again
    EXPECT_EQ(lines(w), (QStringList{"2001|\u2713", "2002|\u2713", "2003|"}));
    w.cbRepresentative->setEditText(QStringLiteral("JUAN DELA CRUZ"));
    expectPreview();
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
    EXPECT_EQ(previewed, "ReportPreview");
    // The number joins the fund, the year and month and a four-digit counter; this is the first
    // advice, hence 0001.
    EXPECT_EQ(w.edtAdviceNum->text(), "100-2024-03-0001");
    // Once stored, the page keeps just the checks on the advice, so the unticked 2003 is gone from
    // it.
    EXPECT_EQ(lines(w), (QStringList{"2001|\u2713", "2002|\u2713"}));
    EXPECT_EQ(rows("SELECT JEVNUM FROM JEVDATACKD WHERE ADVICENUM = '100-2024-03-0001' ORDER BY JEVNUM"),
              (QStringList{"V-2001", "V-2002"}));
    EXPECT_EQ(rows("SELECT REPRESENTATIVE FROM ADVICEH"), QStringList{"JUAN DELA CRUZ"});
    EXPECT_EQ(CurrentFundCode, "200"); // numbered in the account's fund; the program's fund is not changed

    // Printing again only previews.
    previewed.clear();
    // The name was cleared above, so finding it again proves that a second preview opened. The
    // count of ADVICEH stays at 1 because a stored advice is not stored twice.
    expectPreview();
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
    EXPECT_EQ(previewed, "ReportPreview");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ADVICEH"), QStringList{"1"});

    // Back refreshes: 2003 still waits.
    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    // Of the four pending checks two are now on an advice, which leaves 2003 and the other unit's
    // 2008.
    EXPECT_EQ(w.L.recordCount(), 2);
}

TEST_F(AdviceWindowTest, AFailedStoreKeepsEveryLineAndPreviewsNothing) {
    exec(QStringLiteral("CREATE EXCEPTION ADVICE_TEST_REFUSED 'refused by the test'"));
    exec(QStringLiteral("CREATE TRIGGER ADVICE_TEST_REFUSE FOR ADVICED BEFORE INSERT AS BEGIN"
                        " IF (NEW.LINENUM = 2) THEN EXCEPTION ADVICE_TEST_REFUSED; END"));
    TfrmAdvice& w = account();
    for (int row = 0; row < 3; ++row)
        tick(w, row);
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton); // no preview is answered: none may open
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_EQ(lines(w), (QStringList{"2001|\u2713", "2002|\u2713", "2003|\u2713"}));
    // No number may show for an advice that was not stored, and the ticks stay so that the user
    // can print again.
    EXPECT_TRUE(w.edtAdviceNum->text().isEmpty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ADVICEH"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM JEVDATACKD WHERE ADVICENUM STARTING '100-'"), QStringList{"0"});
}

TEST_F(AdviceWindowTest, RetrievesAStoredAdviceByNumberOrPayee) {
    {
        TfrmAdvice& w = account();
        tick(w, 0);
        tick(w, 1);
        expectPreview();
        QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
        // The window is deleted so that what the next one shows must come from the database.
        delete frmAdvice;
    }
    TfrmAdvice& w = opened();
    QTest::keyClick(w.sAdviceNum, Qt::Key_Return);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"Please enter advice number."});

    w.sAdviceNum->setText(QStringLiteral("100-2024-03-0001"));
    QTest::keyClick(w.sAdviceNum, Qt::Key_Return);
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    // A retrieved advice opens as an existing record, with its checks already ticked.
    EXPECT_EQ(w.RecordMode, "UPDATE");
    EXPECT_EQ(w.edtBankName->text(), "LAND BANK");
    EXPECT_EQ(lines(w), (QStringList{"2001|\u2713", "2002|\u2713"}));

    QTest::mouseClick(w.ToolButton2, Qt::LeftButton);
    // Emptied so that the two lines counted at the end can come only from the search by payee.
    w.Chk.emptyTable();
    QStringList offered;
    // The cast is not checked, so the next modal dialog has to be the lookup. Its rows are copied
    // before one is chosen, because the dialog is gone once the click below returns.
    prompts.answerModal([&offered](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        for (int row = 0; row < lookup.rows().recordCount(); ++row)
            offered << lookup.rows().record(row).asString(QStringLiteral("PAYEE"));
        ui::selectRow(lookup.DBGrid1, 0);
        lookup.BitBtn1->click();
        return int(QDialog::Accepted);
    });
    w.sAdviceNum->setText(QStringLiteral("acme"));
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    // The advice holds two checks, but just the payee that matches is offered, in any case of
    // letters. Choosing it still loads both lines.
    EXPECT_EQ(offered, QStringList{"ACME SUPPLY"});
    EXPECT_EQ(w.sAdviceNum->text(), "100-2024-03-0001");
    EXPECT_EQ(lines(w).size(), 2);
}

// The same dialog is reached in two ways: by a double click in the pending list and by a typed
// voucher number. Each opening uses up one queued answer, so a second is queued before the second
// way is tried.
TEST_F(AdviceWindowTest, CheckDataDialogOpensForAPendingCheck) {
    TfrmAdvice& w = opened();
    QString shownNumber;
    prompts.answerModal([&shownNumber](QDialog& d) {
        shownNumber = static_cast<TdlgupdateJEVData&>(d).lblJEVNum->text();
        return int(QDialog::Rejected);
    });
    ui::selectRow(w.DBGrid2, 1);
    w.DBGrid2DblClick();
    EXPECT_EQ(shownNumber, "V-2002");
    prompts.answerModal([&shownNumber](QDialog& d) {
        shownNumber = static_cast<TdlgupdateJEVData&>(d).lblJEVNum->text();
        return int(QDialog::Rejected);
    });
    w.sJEVNum->setText(QStringLiteral("V-2003"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    EXPECT_EQ(shownNumber, "V-2003");
}

TEST_F(AdviceWindowTest, AnAccountWithoutABankIsGivenOneAndItsAccountNumber) {
    // Filed under the bank code that the first lookup returns, so the second lookup has an account
    // number to offer.
    exec(QStringLiteral("INSERT INTO BANKACCOUNTS (BANKCODE, ACCTNUM) VALUES ('10001001', '0099-0001-22')"));
    TfrmAdvice& w = opened();
    ui::selectRow(w.DBGrid3, 1); // unit 03: no bank on file
    w.DBGrid3DblClick();
    EXPECT_TRUE(w.edtAccountNum->text().isEmpty());
    ASSERT_EQ(lines(w), QStringList{"2008|"});

    const auto pickFirst = [](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        ui::selectRow(lookup.DBGrid1, 0);
        lookup.BitBtn1->click();
        return int(QDialog::Accepted);
    };
    prompts.answerModal(pickFirst);
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before setFocus.
    QApplication::setActiveWindow(&w);
    w.edtBankCode->setFocus();
    QTest::keyClick(w.edtBankCode, Qt::Key_Return);
    // An answer still waiting would mean that Enter had opened no lookup.
    EXPECT_EQ(prompts.pendingAnswers(), 0);
    EXPECT_EQ(w.edtBankCode->text(), "10001001");
    EXPECT_EQ(w.edtBankName->text(), "LAND BANK");
    EXPECT_EQ(w.edtBankAddress->text(), "Argao, Cebu");

    prompts.answerModal(pickFirst);
    w.DBGrid1->setFocus();
    // In column 0 Enter opens the account lookup, stores the choice and moves to column 1.
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(0, 0));
    QTest::keyClick(w.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(w.Chk.record(0).asString(QStringLiteral("AcctNum")), "0099-0001-22");
    EXPECT_EQ(w.DBGrid1->currentIndex().column(), 1);
    QTest::keyClick(w.DBGrid1, Qt::Key_Return); // elsewhere Enter only moves on
    EXPECT_EQ(w.DBGrid1->currentIndex().column(), 2);
}

class AdviceScreenshot : public AdviceWindowTest {
protected:
    // The skip comes first, so that a run without pictures leaves before the base fixture is set
    // up.
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        AdviceWindowTest::SetUp();
    }
};

TEST_F(AdviceScreenshot, Screenshot) {
    TfrmAdvice& w = opened();
    w.resize(1000, 560);
    saveScreenshot(w, QStringLiteral("advice-select"));
    ui::selectRow(w.DBGrid3, 0);
    w.DBGrid3DblClick();
    tick(w, 0);
    tick(w, 1);
    w.cbRepresentative->setEditText(QStringLiteral("JUAN DELA CRUZ"));
    saveScreenshot(w, QStringLiteral("advice-record"));
    // The preview is enlarged before it is saved so that more of the page is in the picture;
    // returning 0 then ends it.
    prompts.answerModal([](QDialog& d) {
        d.resize(900, 1000);
        saveScreenshot(d, QStringLiteral("advice-preview"));
        return 0;
    });
    QTest::mouseClick(w.ToolButton4, Qt::LeftButton);
}

} // namespace
} // namespace vantor::test
