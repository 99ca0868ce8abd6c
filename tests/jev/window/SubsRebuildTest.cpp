/*
 * Checks the comparison of subsidiary postings with their voucher lines, and the repair that
 * rewrites them, against a real database. The fixture stores five small vouchers that differ in
 * unit, date and postings, and each test reads the outcome back as joined text rows. One test
 * calls the check directly; the other drives the window, so the date range and account set in its
 * fields decide what the repair touches. The repair goes through a modal prompt, whose answer must
 * be queued before the click.
 */
#include "jev/SubsRebuild.h"

#include "jev/window/Test.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vantor;

namespace {

class SubsRebuildTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        // Each voucher covers one case on account 20101010. V1 and V3 agree with their line; V2
        // posts 50 + 10 = 60 against a line of 50; V4 lies outside January; V5 falls on its last
        // day and has no postings.
        voucher("V1", "2013-01-05", "25", "100", "0", {{"03", "100", "0"}});
        voucher("V2", "2013-01-06", "25", "0", "50", {{"01", "0", "50"}, {"03", "0", "10"}});
        voucher("V3", "2013-01-07", "01", "70", "0", {{"03", "70", "0"}});
        voucher("V4", "2013-02-01", "25", "9", "0", {{"03", "9", "0"}});
        voucher("V5", "2013-01-31", "01", "5", "0", {});
    }

    struct Posting {
        const char* sub;
        const char* debit;
        const char* credit;
    };
    // Writes one header, one line numbered 1 and the given postings under that same line, so a
    // voucher is balanced or not purely by the amounts passed in.
    void voucher(const char* num, const char* date, const char* unit, const char* debit, const char* credit,
                 const QList<Posting>& postings) {
        const QString n = QString::fromLatin1(num);
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, FUNDCODE, ECONUNIT) VALUES (?, ?, '100', ?)"),
             {n, QString::fromLatin1(date), QString::fromLatin1(unit)});
        exec(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, 1, "
                            "'20101010', ?, ?)"),
             {n, QString::fromLatin1(debit), QString::fromLatin1(credit)});
        for (const Posting& p : postings)
            exec(
                QStringLiteral(
                    "INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, LINENUM) VALUES "
                    "(?, '20101010', ?, ?, ?, 1)"),
                {n, QString::fromLatin1(p.sub), QString::fromLatin1(p.debit), QString::fromLatin1(p.credit)});
    }

    // The fixed order lets two readings be compared as whole lists, even when the repair has
    // replaced rows in between.
    QStringList postings() {
        return rows(QStringLiteral(
            "SELECT JEVNUM, SUBACCTCODE, DEBIT, CREDIT FROM JEVSUBS ORDER BY JEVNUM, SUBACCTCODE"));
    }
};

TEST_F(SubsRebuildTest, TheCheckMarksLinesWhosePostingsDiffer) {
    // V5 is dated 31 January and must appear, so the end date is inclusive; V4 of 1 February must
    // not.
    const QList<SubsCheckRow> rows =
        CheckSubsPostings(database(), QDate(2013, 1, 1), QDate(2013, 1, 31), QStringLiteral("20101010"));
    QStringList shown;
    for (const SubsCheckRow& r : rows)
        shown << r.jevNum + QLatin1Char('|') + r.mark + QLatin1Char('|') + r.econUnit;
    EXPECT_EQ(shown, (QStringList{"V1||25", "V2|XXX|25", "V3||01", "V5|XXX|01"}));
    // With no postings at all the sum is absent rather than zero.
    EXPECT_FALSE(rows[3].subsDebit.has_value());
}

TEST_F(SubsRebuildTest, TheRepairChangesOnlyUnit25sPostingsInTheRange) {
    TfrmTest w;
    w.dFrom->setDate(QDate(2013, 1, 1));
    w.dTo->setDate(QDate(2013, 1, 31));
    w.edtAcctCode->setText(QStringLiteral("20101010"));
    // Gives all vouchers the same old time of last save, so a new one written by the repair stands
    // out.
    exec(QStringLiteral("UPDATE JEVH SET TRANDATE = '2013-03-01 10:00:00'"));
    const QStringList before = postings();
    const auto saved = [&] {
        return rows(QStringLiteral("SELECT JEVNUM, TRANDATE FROM JEVH ORDER BY JEVNUM"));
    };
    const QStringList savedBefore = saved();
    prompts.answerModal(QDialog::Rejected); // no lock password: nothing
    w.Button2->click();
    EXPECT_EQ(postings(), before);

    prompts.answerModal(QDialog::Accepted);
    w.Button2->click();
    EXPECT_EQ(postings(),
              (QStringList{"V1|01|100.00|0.00", "V2|01|0.00|50.00", "V3|03|70.00|0.00", "V4|03|9.00|0.00"}));
    // The rebuilt posting stays under its line, and the vouchers repaired read as changed on a workstation
    // that still holds them; the others keep their time of last save.
    EXPECT_EQ(rows(QStringLiteral("SELECT JEVNUM, LINENUM FROM JEVSUBS WHERE SUBACCTCODE = '01' ORDER BY 1")),
              (QStringList{"V1|1", "V2|1"}));
    const QStringList savedAfter = saved();
    ASSERT_EQ(savedAfter.size(), savedBefore.size());
    // Rows come ordered by voucher number, so indexes 0 and 1 are V1 and V2, the unit 25 vouchers
    // in the range.
    for (int i = 0; i < savedAfter.size(); ++i)
        EXPECT_EQ(savedAfter[i] != savedBefore[i], i < 2) << savedAfter[i].toStdString();
    // The check run again after the repair clears V2, now 50 against 50. V5 stays marked because
    // its unit is 01 and the repair passed it by.
    w.Button1->click();
    ASSERT_EQ(w.D.recordCount(), 4);
    EXPECT_EQ(w.D.record(1).asString(QStringLiteral("AcctCode")), QString());
    EXPECT_EQ(w.D.record(3).asString(QStringLiteral("AcctCode")), QStringLiteral("XXX"));
}

} // namespace
