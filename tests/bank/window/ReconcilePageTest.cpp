// The reconcile page and the summary dialog, driven as a user would: "Reconcile" after the matching,
// explanations typed into the book adjustments, "Generate", the dialog's pages and its Save, the copies.
#include "bank/window/BankReconDlg.h"
#include "tests/bank/window/BankWindowFixture.h"

#include <QDialog>

namespace vantor::test {

class ReconcilePageTest : public BankWindowFixture {
protected:
    void SetUp() override {
        BankWindowFixture::SetUp();
        // Stored before the window opens, this is the earlier month's charge that the March
        // summary has to carry: -25 here and -50 typed later make the dialog's -75.00.
        exec("INSERT INTO BANKRECON (FUNDCODE, ECONUNIT, SUBACCTCODE, YYYY, MM, EXPLANATION, AMOUNT)"
             " VALUES ('100', '01', '001', 2024, 2, 'BANK CHARGES FEB', -25)");
        open();
        openMarchAndSave();
        QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
        doubleClick(w->DBGrid4, 0); // opened again: matched
        QTest::mouseClick(w->Button10, Qt::LeftButton);
    }
    // Gives one line per record, in table order, with the asked fields joined by '|'. An empty
    // field keeps its place, so an open check without a credit ends in a bare '|', as in
    // 03/20/2024|GAMMA|1003|750|.
    QStringList adjustments(const data::MemTable& t, const QStringList& fields) const {
        QStringList out;
        for (int r = 0; r < t.recordCount(); ++r) {
            QStringList cols;
            for (const QString& f : fields)
                cols << t.record(r).asString(f);
            out << cols.join('|');
        }
        return out;
    }
    // Row 0 is the credit of 50 and row 1 the debit of 12.5. The column is found by its title, so
    // moving columns in the grid doesn't upset the typing.
    void explain() {
        const int col = ui::columnNamed(w->DBGrid8->model(), "Explanation");
        typeCell(w->DBGrid8, 0, col, "SERVICE CHARGE");
        typeCell(w->DBGrid8, 1, col, "DM");
    }
    // Generate, then `drive` the dialog; returns what the dialog showed.
    QStringList generate(const std::function<void(TdlgBankRecon&)>& drive) {
        QStringList shown;
        // The answer is registered before the click, because the click runs the dialog and the
        // handler has to be waiting for it. The handler fills locals of this method by reference,
        // so it must not be run after the method returns.
        prompts.answerModal([&](QDialog& d) {
            auto& dlg = dynamic_cast<TdlgBankRecon&>(d);
            shown << dlg.lblTitle->text();
            for (QLabel* l : dlg.lblSummary)
                shown << l->text();
            shown << adjustments(dlg.L, {"Explanation", "Amount"});
            shown << adjustments(dlg.B, {"Payee", "CheckNum", "CheckDate", "Amount"});
            // Runs after the texts are gathered, so the returned list shows the dialog as it
            // opened, whatever a Save in here changes.
            drive(dlg);
            return QDialog::Rejected;
        });
        QTest::mouseClick(w->Button13, Qt::LeftButton);
        return shown;
    }
    QStringList errors() const {
        QStringList out;
        for (const auto& p : prompts.shown())
            if (p.kind == ui::PromptKind::Error) out << p.text;
        return out;
    }
    // Column 2 is the amount, so the lowest comes first: -50.00 stands before -25.00.
    const QString marchRows =
        "SELECT EXPLANATION, AMOUNT FROM BANKRECON WHERE YYYY = 2024 AND MM = 3 ORDER BY 2";
};

// Both sides must meet: the bank's 13,262.50 less the open check of 750.00 gives 12,512.50, and
// the book's 12,550.00 less 50 plus 12.50 gives the same.
TEST_F(ReconcilePageTest, TheOpenLinesBecomeAdjustmentsAndTheBalancesAgree) {
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsReconcile);
    EXPECT_EQ(adjustments(w->RT, {"Date", "Explanation", "CheckNum", "Debit", "Credit"}),
              QStringList{"03/20/2024|GAMMA|1003|750|"});
    EXPECT_EQ(adjustments(w->RJ, {"Date", "Debit", "Credit"}),
              (QStringList{"03/28/2024|0|50", "03/31/2024|12.5|0"}));
    EXPECT_EQ(w->lblReconBankBalance->text(), "13,262.50");
    EXPECT_EQ(w->lblReconBankLess->text(), "750.00");
    EXPECT_EQ(w->lblAdjustedBank->text(), "12,512.50");
    EXPECT_EQ(w->lblReconBookBalance->text(), "12,550.00");
    EXPECT_EQ(w->lblAdjustedBook->text(), "12,512.50");
    EXPECT_EQ(w->lblReconMonthYear->text(), "March 2024");

    w->CopyAll1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "03/20/2024\tGAMMA\t1003\t750\t\r\n");
    w->CopyOutstanding1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "03/20/2024\tGAMMA\t1003\t750\t\r\n");
    // Typed before the copy, as the explanations are part of the copied text. The 0 of the unused
    // side comes out as an empty column.
    explain();
    w->Copy1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "03/28/2024\tSERVICE CHARGE\t\t50\r\n03/31/2024\tDM\t12.5\t\r\n");

    QTest::mouseClick(w->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsReport);
}

// The February and March charges come off together: 12,550.00 - 75.00 = 12,475.00. The line
// explained as DM is expected in neither the dialog's list nor the stored rows, so this figure
// differs from the page's 12,512.50.
TEST_F(ReconcilePageTest, TheSummaryCarriesFebruaryAndASecondSaveStoresNoDuplicates) {
    explain();
    // The month opened stays the dialog's month even when the lists move on.
    w->ListBox12->selectIndex(3);
    const QStringList shown = generate([](TdlgBankRecon& d) {
        EXPECT_EQ(d.PageControl1->currentWidget(), d.tsSummary);
        EXPECT_EQ(d.lblSubAcctCode->text(), "001");
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    EXPECT_EQ(shown, (QStringList{"As of March 31, 2024", "13,262.50", "750.00", "12,512.50", "12,550.00",
                                  "-75.00", "12,475.00", "BANK CHARGES FEB|-25", "SERVICE CHARGE|-50",
                                  "GAMMA|1003|03/20/2024|750"}));
    EXPECT_TRUE(errors().isEmpty()) << errors().join("; ").toStdString();
    EXPECT_EQ(rows(marchRows), (QStringList{"SERVICE CHARGE|-50.00", "BANK CHARGES FEB|-25.00"}));

    // This run starts with both March rows already stored, so a Save that only inserted would
    // leave four rows. The query must still give two.
    generate([](TdlgBankRecon& d) { QTest::mouseClick(d.Button1, Qt::LeftButton); });
    EXPECT_EQ(rows(marchRows), (QStringList{"SERVICE CHARGE|-50.00", "BANK CHARGES FEB|-25.00"}));
}

TEST_F(ReconcilePageTest, AFailingSaveKeepsTheDialogOpenAndTheOldRows) {
    // Goes in ahead of the trigger, which would refuse this row as well.
    exec("INSERT INTO BANKRECON (FUNDCODE, ECONUNIT, SUBACCTCODE, YYYY, MM, EXPLANATION, AMOUNT)"
         " VALUES ('100', '01', '001', 2024, 3, 'OLD', 1)");
    exec("CREATE EXCEPTION BANKRECON_REFUSED 'Adjustments are refused.'");
    exec("CREATE TRIGGER BANKRECON_REFUSE FOR BANKRECON BEFORE INSERT AS BEGIN"
         " EXCEPTION BANKRECON_REFUSED; END");
    explain();
    bool stillOpen = false;
    generate([&](TdlgBankRecon& d) {
        QTest::mouseClick(d.Button1, Qt::LeftButton);
        // Read while the handler runs, because the Rejected answer ends the dialog before generate
        // returns.
        stillOpen = d.isVisible();
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].contains("Adjustments are refused.")) << errors()[0].toStdString();
    EXPECT_EQ(rows(marchRows), QStringList{"OLD|1.00"});
}

} // namespace vantor::test

namespace vantor::test {

class ReconcileScreenshot : public ReconcilePageTest {
protected:
    void SetUp() override {
        // The check comes ahead of the base SetUp, so that a skipped run need not build the book
        // and the window first.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        ReconcilePageTest::SetUp();
    }
};

TEST_F(ReconcileScreenshot, ReconcilePageAndSummary) {
    explain();
    saveScreenshot(*w, "bank-reconciliation-reconcile");
    generate([](TdlgBankRecon& d) { saveScreenshot(d, "bank-reconciliation-summary"); });
}

} // namespace vantor::test
