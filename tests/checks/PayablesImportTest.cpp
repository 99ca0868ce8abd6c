// The opening payables loaded from pasted lines: vouchers, subsidiary postings and openings, all or nothing.
#include "checks/PayablesImport.h"
#include "platform/db/DbError.h"
#include "tests/support/schema/ProgramFixture.h"

#include <gtest/gtest.h>

namespace vantor::test {
namespace {

// The two names seeded here are the ones the pasted lines use, each under a different payable
// account, so the tests can tell which account and subsidiary code a line was given.
class PayablesImportTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT)"
                            " VALUES ('20101010', 'S01', 'ACME SUPPLY', '01')"));
        exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT)"
                            " VALUES ('20101020', 'E01', 'J CRUZ', '01')"));
    }
    // One list shows all four tables, each row led by a letter for its table. UNION ALL needs
    // equal column counts, so shorter rows are padded with '' to nine. The ordering makes the
    // whole list comparable in one step.
    QStringList written() {
        return rows(QStringLiteral(
            "SELECT 'H', JEVNUM, CAST(JEVDATE AS DATE), JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT,"
            " '', '' FROM JEVH UNION ALL"
            " SELECT 'D', JEVNUM, LINENUM, RESPCENTER, ACCOUNT, ACCTCODE, DEBIT, CREDIT, ''"
            " FROM JEVD UNION ALL"
            " SELECT 'S', JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, '', '' FROM JEVSUBS"
            " UNION ALL SELECT 'O', FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
            " BEGINCREDIT, '', '' FROM SLSUMMARY ORDER BY 1, 2, 3, 4"));
    }
};

// An amount in the third column credits 20101010, one in the fourth credits 20101020; the debit
// goes to 20101010 either way. Vouchers are numbered from XXX-0 in line order, and only the credit
// line gets a subsidiary posting and an opening. The blank line between them uses up no number.
TEST_F(PayablesImportTest, EachLineBecomesAVoucherWithItsOpenings) {
    const QList<checks::OpeningPayable> p = checks::ParseOpeningPayables(
        QStringLiteral("ACME SUPPLY\tOpening\t1,500.00\t\r\n\r\nJ CRUZ\tOpening\t\t250.00\n"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(checks::ImportOpeningPayables(database(), p), 2);
    EXPECT_EQ(written().join(QLatin1Char('\n')).toStdString(),
              (QStringList{
                   "D|XXX-0|1|OTH|Accounts Payable|20101010|1500.00|0.00|",
                   "D|XXX-0|2|OTH|Accounts Payable|20101010|0.00|1500.00|",
                   "D|XXX-1|1|OTH|Accounts Payable|20101010|250.00|0.00|",
                   "D|XXX-1|2|OTH|Due to Officers and Employees|20101020|0.00|250.00|",
                   "H|XXX-0|2016-12-31|OTH|Opening|100|01||",
                   "H|XXX-1|2016-12-31|OTH|Opening|100|01||",
                   "O|100|2017-01-01|20101010|S01|01|1500.00||",
                   "O|100|2017-01-01|20101020|E01|01|250.00||",
                   "S|XXX-0|2|20101010|S01|0.00|1500.00||",
                   "S|XXX-1|2|20101020|E01|0.00|250.00||",
               })
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

TEST_F(PayablesImportTest, AnUnreadableAmountOrAVoucherOnFileStoresNothing) {
    // The exception is caught by hand because its message is checked too: it must name the pasted
    // line, counted from 1.
    try {
        checks::ParseOpeningPayables(
            QStringLiteral("ACME SUPPLY\tOpening\t1,500.00\t\nJ CRUZ\tOpening\t1,5x0\t\n"));
        ADD_FAILURE() << "no error";
    } catch (const checks::PayablesImportError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Line 2: "))) << qPrintable(e.message());
    }
    // This takes the number that the second payable would get. XXX-0 is still free, so the import
    // has to refuse or undo the first payable as well.
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVTYPE) VALUES ('XXX-1', 'OTH')"));
    const QList<checks::OpeningPayable> p = checks::ParseOpeningPayables(
        QStringLiteral("ACME SUPPLY\tOpening\t1,500.00\t\nJ CRUZ\tOpening\t\t250.00\n"));
    EXPECT_THROW(checks::ImportOpeningPayables(database(), p), checks::PayablesImportError);
    // Just the row inserted above is left; its null columns read as empty text.
    EXPECT_EQ(written(), QStringList{"H|XXX-1||OTH|||||"});
}

} // namespace
} // namespace vantor::test
