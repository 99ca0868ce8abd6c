/*
 * Drives the dialog that changes the check number and date of a saved voucher, and compares the
 * stored check row before and after. The fixture saves a check voucher through the regular save
 * path and then puts its check in an advice. The dialog gets its database and voucher number
 * before it is shown, since showing it is what loads the voucher. The tests cover OK, Cancel,
 * vouchers it can't load, and a bank picked by hand.
 */
#include "jev/window/UpdateJEVData.h"
#include "core/window/Lookup.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vantor;

namespace {

class UpdateJEVData : public test::JEVSaveTest {
protected:
    // A saved check voucher whose check is listed in advice "ADV-1".
    QString savedCheck(const QString& number) {
        // The advice number is set by a direct update after the save, so the later release from
        // the advice has something to clear.
        JEVRecord v;
        fullVoucher(v, kJournalCKD, number);
        saveNew(v);
        exec(QStringLiteral("UPDATE JEVDATACKD SET ADVICENUM = 'ADV-1' WHERE JEVNUM = '%1'").arg(number));
        return number;
    }
    // The preset check number and the 2020 date are values no test voucher has. If either is still
    // there after the dialog is shown, the load didn't replace it.
    void show(TdlgupdateJEVData& dialog, const QString& number) {
        dialog.setDatabase(&db());
        dialog.lblJEVNum->setText(number);
        dialog.edtCheckNum->setText(QStringLiteral("PRESET"));
        dialog.pCheckDate->setDate(QDate(2020, 1, 1));
        dialog.show();
    }
    // Folds the check into "number|date|advice". A NULL date or advice becomes empty text, since
    // one NULL operand would otherwise make the whole joined result NULL.
    QString checkRow(const QString& number) {
        return scalar(
            QStringLiteral("SELECT TRIM(CHECKNUM) || '|' || COALESCE(CAST(CHECKDATE AS VARCHAR(10)),"
                           " '') || '|' || COALESCE(TRIM(ADVICENUM), '') FROM JEVDATACKD"
                           " WHERE JEVNUM = ?"),
            {number});
    }
};

} // namespace

TEST_F(UpdateJEVData, ShowsTheVoucherAndOKWritesTheCheckAndReleasesItFromItsAdvice) {
    const QString number = savedCheck(QStringLiteral("100-2024-03-00001"));
    const QString before = checkRow(number);
    TdlgupdateJEVData dialog;
    show(dialog, number);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update JEV"));
    EXPECT_EQ(dialog.lblFund->text(), QStringLiteral("100-01"));
    EXPECT_EQ(dialog.lblJEVDate->text(), QStringLiteral("03/15/2024"));
    EXPECT_EQ(dialog.lblBankCode->text(), QStringLiteral("001"));
    EXPECT_EQ(dialog.lblBankName->text(), QStringLiteral("LBP Current Account"));
    EXPECT_FALSE(dialog.lblPayee->text().isEmpty());
    // ADV-1 is appended by hand because the dialog's two fields cover only the first two parts of
    // the stored row.
    EXPECT_EQ(dialog.edtCheckNum->text() + QLatin1Char('|') +
                  dialog.pCheckDate->date().toString(Qt::ISODate) + QStringLiteral("|ADV-1"),
              before); // the stored check replaced the caller's preset

    // Cancel stores nothing.
    dialog.edtCheckNum->setText(QStringLiteral("0009999"));
    // The typed 0009999 must be dropped, and the check must also stay in ADV-1.
    QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    EXPECT_EQ(checkRow(number), before);

    // Confirming without a change still releases the check from its advice.
    show(dialog, number);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Cuts the old row just after its last bar, so "number|date|ADV-1" is expected as
    // "number|date|": same check, empty advice.
    EXPECT_EQ(checkRow(number), before.left(before.lastIndexOf(QLatin1Char('|')) + 1));

    show(dialog, number);
    // The field holds the loaded number, and typed keys would be added to it, so it is emptied
    // first.
    dialog.edtCheckNum->clear();
    QTest::keyClicks(dialog.edtCheckNum, QStringLiteral("0005001"));
    dialog.pCheckDate->setDate(QDate(2024, 3, 20));
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    EXPECT_EQ(checkRow(number), QStringLiteral("0005001|2024-03-20|"));
    // Neither the cancel nor the two confirmations may raise a message.
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(" | ").toStdString();
}

TEST_F(UpdateJEVData, APendingOrUnknownVoucherShowsEmptyLabelsAndChangesNothing) {
    const QString approved = savedCheck(QStringLiteral("100-2024-03-00001"));
    // A pending voucher: its header waits in TMPJEVH, its check row is on file.
    execAsOldData(QStringLiteral("INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, USERID) VALUES"
                                 " ('PEND-1', '2024-03-01', 'CKD', '100', 'SYSDBA')"));
    // This row gives OK something it could wrongly overwrite: the check is on file although the
    // header is only in the pending table.
    exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, CHECKDATE, ADVICENUM)"
                        " VALUES ('PEND-1', '77', '2024-03-01', 'ADV-2')"));
    const QString approvedBefore = checkRow(approved);
    // PEND-1 has a check row but no saved header; NO-SUCH-1 has neither. Both must look the same
    // to the user.
    for (const QString& number : {QStringLiteral("PEND-1"), QStringLiteral("NO-SUCH-1")}) {
        TdlgupdateJEVData dialog;
        show(dialog, number);
        for (QLabel* label :
             {dialog.lblFund, dialog.lblJEVDate, dialog.lblPayee, dialog.lblBankCode, dialog.lblBankName})
            EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
        EXPECT_TRUE(dialog.edtCheckNum->text().isEmpty());
        // The 2020 preset gives way to today's date, so a voucher that isn't found resets the
        // fields instead of leaving the caller's values.
        EXPECT_EQ(dialog.pCheckDate->date(), QDate::currentDate());
        QTest::keyClicks(dialog.edtCheckNum, QStringLiteral("123"));
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }
    // OK closed the dialog with 123 typed in, yet check 77 and its advice ADV-2 remain.
    EXPECT_EQ(checkRow(QStringLiteral("PEND-1")), QStringLiteral("77|2024-03-01|ADV-2"));
    // A saved voucher beside them guards against an update that reaches rows of other vouchers.
    EXPECT_EQ(checkRow(approved), approvedBefore);
}

TEST_F(UpdateJEVData, AVoucherWithoutACashInBankPostingShowsNoBankAndSelectPicksOneForTheDisplay) {
    const QString number = savedCheck(QStringLiteral("100-2024-03-00001"));
    // The bank shown comes from the voucher's subsidiary postings, so deleting them leaves the
    // header and check in place but no bank to display.
    exec(QStringLiteral("DELETE FROM JEVSUBS WHERE JEVNUM = '%1'").arg(number));
    const QString before = checkRow(number);
    TdlgupdateJEVData dialog;
    show(dialog, number);
    EXPECT_TRUE(dialog.lblBankCode->text().isEmpty());
    EXPECT_TRUE(dialog.lblBankName->text().isEmpty());

    // The answer is set up before the click because the lookup is modal: the click doesn't return
    // until the handler has worked the lookup and closed it.
    prompts.answerModal([](QDialog& d) {
        auto& lookup = static_cast<TfrmLookup&>(d);
        EXPECT_EQ(lookup.rows().recordCount(), 2); // the unit's cash-in-bank subsidiaries
        // Typing the start of a name moves the lookup to DBP, the second bank, so the result can't
        // come from simply taking the first row.
        lookup.TypeAhead(QStringLiteral("DBP"));
        lookup.BitBtn1->click();
        return QDialog::Accepted;
    });
    QTest::mouseClick(dialog.btnSelect, Qt::LeftButton);
    EXPECT_EQ(dialog.lblBankCode->text(), QStringLiteral("002"));
    EXPECT_EQ(dialog.lblBankName->text(), QStringLiteral("DBP Current Account"));
    EXPECT_EQ(checkRow(number), before); // the display only
}
