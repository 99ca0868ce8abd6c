/*
 * Checks which postings are offered as open advances or payables, and how the picker hands back
 * the one chosen. Vouchers and postings are written to the database, and LoadOpenAdvances then
 * lists them by account, subsidiary code and an optional second-level code. An item is closed by a
 * link in a voucher header, not by its balance. The picker shows such a list and leaves the choice
 * in JevNum and Amount, which have to be read together with the result of Execute.
 */
#include "jev/OpenAdvances.h"
#include "jev/window/SelectFromAdvance.h"
#include "tests/jev/window/JEVSubsFixture.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace vantor;
using test::pesos;

namespace {

class OpenAdvancesTest : public test::JEVSubsFixture {
protected:
    void SetUp() override {
        // The test framework calls just this override, so the base set-up has to be called from
        // here.
        JEVSubsFixture::SetUp();
        book();
    }
    // Rows keep the order in which they were loaded, so the tests fix the order as well as the
    // content. With `sub2` left empty, the first-level postings are listed.
    QStringList listed(const QString& acct, const QString& sub, const QString& sub2 = {}) {
        QStringList rows;
        for (const OpenAdvance& a : LoadOpenAdvances(database(), acct, sub, sub2))
            rows << a.JevNum + QLatin1Char('|') + a.Amount.format();
        return rows;
    }
    // The side that opens an item depends on the account: advances are posted below as debits,
    // payables as credits. addPosting takes the debit first and then the credit.
    const QString advance = QStringLiteral("10305010");
    const QString payable = QStringLiteral("20101010");
};

} // namespace

TEST_F(OpenAdvancesTest, AnAdvanceNamedByAnyVoucherHeaderIsNoLongerListed) {
    for (const char* n : {"A-1", "A-2", "A-3"})
        addVoucher(QString::fromLatin1(n), QDate(2024, 1, 10));
    addPosting(QStringLiteral("A-1"), advance, QStringLiteral("EMP01"), pesos(5000), {});
    addPosting(QStringLiteral("A-2"), advance, QStringLiteral("EMP01"), pesos(3000), {});
    addPosting(QStringLiteral("A-3"), advance, QStringLiteral("EMP01"), pesos(1000), {});
    EXPECT_EQ(listed(advance, QStringLiteral("EMP01")),
              (QStringList{"A-1|5,000.00", "A-2|3,000.00", "A-3|1,000.00"}));

    // A liquidation of only part of A-1 closes it; the "X" mark of an advance taken off the list is a link
    // of its own voucher.
    addVoucher(QStringLiteral("L-1"), QDate(2024, 2, 1), QStringLiteral("A-1"));
    // The credit of 100.00 would leave 4,900.00 of A-1 unpaid, yet A-1 is gone from the list,
    // because the link in the header of L-1 decides and amounts are not netted.
    addPosting(QStringLiteral("L-1"), advance, QStringLiteral("EMP01"), {}, pesos(100),
               QStringLiteral("A-1"));
    exec(QStringLiteral("UPDATE JEVH SET ADVANCEJEV = 'X' WHERE JEVNUM = 'A-3'"));
    EXPECT_EQ(listed(advance, QStringLiteral("EMP01")), QStringList{"A-2|3,000.00"});
    EXPECT_TRUE(listed(advance, QStringLiteral("EMP02")).isEmpty());
}

TEST_F(OpenAdvancesTest, APostingWhoseOwnVoucherLinksAnotherIsNeverListed) {
    addVoucher(QStringLiteral("P-1"), QDate(2024, 1, 5));
    // No voucher OLD-9 is added in this test. The link in the header of P-2 is enough to keep its
    // own posting out, whether or not it leads anywhere.
    addVoucher(QStringLiteral("P-2"), QDate(2024, 1, 6), QStringLiteral("OLD-9"));
    addPosting(QStringLiteral("P-1"), payable, QStringLiteral("SUP01"), {}, pesos(800));
    addPosting(QStringLiteral("P-2"), payable, QStringLiteral("SUP01"), {}, pesos(900));
    // A debit on a payable is a payment, not a payable; a voucher waiting for approval is not offered.
    addVoucher(QStringLiteral("P-3"), QDate(2024, 1, 7));
    addPosting(QStringLiteral("P-3"), payable, QStringLiteral("SUP01"), pesos(50), {});
    exec(QStringLiteral(
        "INSERT INTO TMPJEVH (JEVNUM, JEVDATE, FUNDCODE) VALUES ('P-4', '2024-01-08', '100')"));
    addPosting(QStringLiteral("P-4"), payable, QStringLiteral("SUP01"), {}, pesos(70));
    // P-2, P-3 and P-4 each break one rule: a link in the header, the wrong side, and a header in
    // TMPJEVH in place of JEVH. A failure here shows by its extra row which rule was lost.
    EXPECT_EQ(listed(payable, QStringLiteral("SUP01")), QStringList{"P-1|800.00"});
}

TEST_F(OpenAdvancesTest, LevelTwoCodesListTheirOwnPostings) {
    addVoucher(QStringLiteral("P-5"), QDate(2024, 3, 1));
    addVoucher(QStringLiteral("P-6"), QDate(2024, 3, 2));
    // The 1,500.00 of P-5 is split below into 1,000.00 for PO-1 and 500.00 for PO-2, while the
    // 250.00 of P-6 goes wholly to PO-2.
    addPosting(QStringLiteral("P-5"), payable, QStringLiteral("SUP02"), {}, pesos(1500));
    addLevel2Posting(QStringLiteral("P-5"), 1, payable, QStringLiteral("SUP02"), QStringLiteral("PO-1"), {},
                     pesos(1000));
    addLevel2Posting(QStringLiteral("P-5"), 1, payable, QStringLiteral("SUP02"), QStringLiteral("PO-2"), {},
                     pesos(500));
    addPosting(QStringLiteral("P-6"), payable, QStringLiteral("SUP02"), {}, pesos(250));
    addLevel2Posting(QStringLiteral("P-6"), 1, payable, QStringLiteral("SUP02"), QStringLiteral("PO-2"), {},
                     pesos(250));

    EXPECT_EQ(listed(payable, QStringLiteral("SUP02"), QStringLiteral("PO-1")), QStringList{"P-5|1,000.00"});
    EXPECT_EQ(listed(payable, QStringLiteral("SUP02"), QStringLiteral("PO-2")),
              (QStringList{"P-5|500.00", "P-6|250.00"}));
    // Without a second-level code the first-level amount is listed once. Adding the split postings
    // to it would show 3,000.00 for P-5.
    EXPECT_EQ(listed(payable, QStringLiteral("SUP02")), (QStringList{"P-5|1,500.00", "P-6|250.00"}));
}

TEST_F(OpenAdvancesTest, PickerReturnsTheChosenRowNoJEVOrNothing) {
    addVoucher(QStringLiteral("A-7"), QDate(2024, 4, 2));
    addVoucher(QStringLiteral("A-8"), QDate(2024, 4, 3));
    addPosting(QStringLiteral("A-7"), advance, QStringLiteral("EMP01"), pesos(700), {});
    addPosting(QStringLiteral("A-8"), advance, QStringLiteral("EMP01"), pesos(800), {});
    frmSelectFromAdvance = new TfrmSelectFromAdvance;
    TfrmSelectFromAdvance& picker = *frmSelectFromAdvance;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Select from Cash Advance/ Payable Transaction"));

    // The function clicks OK and still returns Rejected. Execute has to report Accepted, so the
    // result set by the click wins over the value returned here.
    prompts.answerModal([](QDialog& d) {
        auto& p = static_cast<TfrmSelectFromAdvance&>(d);
        EXPECT_EQ(p.S.recordCount(), 2);
        // Rows count from 0, so this picks the second one, A-8. Picking the first would not show
        // that the choice is followed.
        p.S.moveTo(1);
        p.OKBtn->click();
        return QDialog::Rejected;
    });
    EXPECT_EQ(picker.Execute(advance, QStringLiteral("EMP01"), {}), QDialog::Accepted);
    EXPECT_EQ(picker.JevNum, QStringLiteral("A-8"));
    EXPECT_EQ(picker.Amount, pesos(800));

    prompts.answerModal([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("btnNoJEV"))->click();
        return QDialog::Rejected;
    });
    // This result tells "no voucher" apart from a cancelled dialog. JevNum is emptied, so the A-8
    // of the earlier choice does not linger.
    EXPECT_EQ(picker.Execute(advance, QStringLiteral("EMP01"), {}), TfrmSelectFromAdvance::mrNo);
    EXPECT_TRUE(picker.JevNum.isEmpty());

    // Closing otherwise leaves the number as it was; OK on an empty list returns an empty one.
    picker.JevNum = QStringLiteral("KEPT");
    prompts.answerModal(QDialog::Rejected);
    EXPECT_EQ(picker.Execute(advance, QStringLiteral("EMP01"), {}), QDialog::Rejected);
    EXPECT_EQ(picker.JevNum, QStringLiteral("KEPT"));
    prompts.answerModal([](QDialog& d) {
        auto& p = static_cast<TfrmSelectFromAdvance&>(d);
        EXPECT_EQ(p.lblSub2AcctCode->text(), QStringLiteral("NONE"));
        EXPECT_TRUE(p.S.isEmpty());
        p.OKBtn->click();
        return QDialog::Rejected;
    });
    // No posting has the code NONE, so the list is empty, yet OK still gives Accepted. A caller
    // therefore has to check JevNum as well as the result before using the choice.
    EXPECT_EQ(picker.Execute(advance, QStringLiteral("EMP01"), QStringLiteral("NONE")), QDialog::Accepted);
    EXPECT_TRUE(picker.JevNum.isEmpty());
    EXPECT_TRUE(picker.Amount.isZero());
}
