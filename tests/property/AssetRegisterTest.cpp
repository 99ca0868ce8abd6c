// The register's writes: save, renumbering, delete, assignments and the one-off load from a paste.
#include "platform/db/DbError.h"
#include "platform/db/RowAsRead.h"
#include "tests/property/PropertyFixture.h"

namespace vantor::test {
namespace {

using namespace vantor::property;

// Adds nothing to the fixture; the derived class only gives these tests a suite name of their own.
class AssetRegisterTest : public PropertyFixture {};

// A null second argument means the asset is new, with no earlier row to compare against. The
// schedule is worked out from the record: (1,000.00 - 100.00) / 36 months is 25.00 a month, from
// April 2020 to March 2023. FIRSTYEAR and LASTYEAR come from those rows, hence 2020 and 2023.
TEST_F(AssetRegisterTest, SaveWritesTheAssetAndItsScheduleWithItsYears) {
    const AssetRecord r = record("000101");
    SaveAsset(database(), nullptr, r, schedule(r));
    EXPECT_EQ(rows("SELECT ASSETNAME, PURCHASEDATE, PURCHASECOST, USEFULLIFE, SALVAGEVALUE, ASSETACCTCODE,"
                   " ACCUMACCTCODE, EXPENSEACCTCODE, FIRSTYEAR, LASTYEAR FROM ASSETS"),
              QStringList{"Asset 000101|2020-03-15|1000.00|3|100.00|10705020|10705021|50501050|2020|2023"});
    // One row of four aggregates checks the whole schedule. YY * 100 + MM turns year and month
    // into one sortable number, so April 2020 reads 202004, and 36 months of 25.00 add up to the
    // depreciable 900.00.
    EXPECT_EQ(count("SELECT COUNT(*), MIN(YY * 100 + MM), MAX(YY * 100 + MM), SUM(AMOUNT) FROM DEPRECIATIONS"
                    " WHERE ASSETNUMBER = '000101'"),
              "36|202004|202303|900.00");

    // Reading the asset back shows what survives storage. The first loaded row has Number 0,
    // whereas ComputeDepreciationSchedule numbers its rows from 1, so the number is not carried
    // through the table. The last balance is 1,000.00 less 36 times 25.00.
    const LoadedAsset back = LoadAsset(database(), "000101");
    EXPECT_EQ(back.Schedule.size(), 36);
    EXPECT_EQ(back.Schedule.first().Number, 0);
    EXPECT_EQ(back.Schedule.last().Balance, cur("100"));
    EXPECT_EQ(back.Record.Life, 3);
}

// An empty schedule is allowed on a new asset and stores 0 in both year columns, not null. The
// second save uses the same number, again as a new asset, and must meet the refusal.
TEST_F(AssetRegisterTest, ANewAssetWithoutScheduleHasYearsZeroAndATakenNumberIsRefused) {
    SaveAsset(database(), nullptr, record("000101"), {});
    EXPECT_EQ(count("SELECT FIRSTYEAR, LASTYEAR FROM ASSETS"), "0|0");
    // A try block is used rather than EXPECT_THROW because the message is checked too. FAIL()
    // leaves the test if the second save returns normally.
    try {
        SaveAsset(database(), nullptr, record("000101"), {});
        FAIL() << "a second asset under a taken number was stored";
    } catch (const AssetRefused& e) {
        EXPECT_EQ(e.message(), "Asset number 000101 is already on file.");
    }
}

// The asset number is the key that ties ASSETS, DEPRECIATIONS and ASSETLEDGER together, so
// changing it has to carry the rows of all three tables along and leave those of other numbers
// alone.
TEST_F(AssetRegisterTest, RenumberingMovesTheScheduleAndTheAssignments) {
    const AssetRecord r = record("000101");
    SaveAsset(database(), nullptr, r, schedule(r));
    assignment("000101", "2020-04-01", "Treasury");
    assignment("000101", "2022-01-10", "Assessor");
    assignment("000102", "2022-01-10", "Mayor"); // another asset's: stays

    // LoadAsset returns the editable Record together with Stored, the row as it was read. Only
    // Record gets the new number; Stored still says 000101, which is how the save can find the row
    // and the children to move.
    LoadedAsset a = LoadAsset(database(), "000101");
    a.Record.Number = "000199";
    SaveAsset(database(), &a.Stored, a.Record, a.Schedule);

    EXPECT_EQ(rows("SELECT ASSETNUMBER FROM ASSETS"), QStringList{"000199"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPRECIATIONS WHERE ASSETNUMBER = '000199'"), "36");
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPRECIATIONS WHERE ASSETNUMBER = '000101'"), "0");
    EXPECT_EQ(rows("SELECT ASSETNUMBER, OFFICEASSIGN FROM ASSETLEDGER ORDER BY ASSETNUMBER, OFFICEASSIGN"),
              (QStringList{"000102|Mayor", "000199|Assessor", "000199|Treasury"}));
}

// Replacing the asset row and its months is one transaction, so a failure part-way must undo the
// new number, the new name and the months alike.
TEST_F(AssetRegisterTest, AFailingScheduleInsertLeavesEverythingAsItWas) {
    const AssetRecord r = record("000101");
    SaveAsset(database(), nullptr, r, schedule(r));
    // The 20th insert fails: by then the asset row was rewritten and 19 months stored in the transaction.
    exec("CREATE EXCEPTION TWENTIETH 'No twentieth month'");
    // The trigger is created after the first save, since that save inserts 36 months and would
    // itself fail at the twentieth. It counts the rows already stored under the number being
    // inserted: with 19 there, the next insert raises the exception, which has to exist before the
    // trigger can name it.
    exec("CREATE TRIGGER FAIL_20 FOR DEPRECIATIONS BEFORE INSERT AS BEGIN"
         " IF ((SELECT COUNT(*) FROM DEPRECIATIONS WHERE ASSETNUMBER = NEW.ASSETNUMBER) >= 19)"
         " THEN EXCEPTION TWENTIETH; END");
    LoadedAsset a = LoadAsset(database(), "000101");
    a.Record.Number = "000199";
    a.Record.Name = "Renamed";
    // The schedule is worked out for the changed record, so its months go in under 000199. The
    // database exception must reach the caller as DbError and not be swallowed by the rollback.
    EXPECT_THROW(SaveAsset(database(), &a.Stored, a.Record, schedule(a.Record)), db::DbError);
    EXPECT_EQ(rows("SELECT ASSETNUMBER, ASSETNAME FROM ASSETS"), QStringList{"000101|Asset 000101"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPRECIATIONS WHERE ASSETNUMBER = '000101'"), "36");
}

// Saving and deleting both compare the row as read with the row now on file. Here the cost was
// read as 1,000.00 and is 2,000.00 by the time of the writes, so both end in RowChanged.
TEST_F(AssetRegisterTest, ASaveOrDeleteOverAnotherWorkstationsChangeWritesNothing) {
    const AssetRecord r = record("000101");
    SaveAsset(database(), nullptr, r, schedule(r));
    LoadedAsset a = LoadAsset(database(), "000101");
    exec("UPDATE ASSETS SET PURCHASECOST = 2000 WHERE ASSETNUMBER = '000101'"); // the other workstation
    a.Record.Name = "Mine";
    // The renamed record comes with an empty schedule. The final count of 36 therefore also shows
    // that the refused save did not clear the months before it noticed the change.
    EXPECT_THROW(SaveAsset(database(), &a.Stored, a.Record, {}), db::RowChanged);
    EXPECT_THROW(DeleteAsset(database(), a.Stored), db::RowChanged);
    // The other workstation's cost stays and the name typed here is not stored.
    EXPECT_EQ(rows("SELECT ASSETNAME, PURCHASECOST FROM ASSETS"), QStringList{"Asset 000101|2000.00"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPRECIATIONS"), "36");
}

// The second asset and its assignment are there to show that the delete goes by asset number.
// Asset 000102 has no schedule, so DEPRECIATIONS as a whole must end up empty.
TEST_F(AssetRegisterTest, DeleteRemovesTheAssetItsScheduleAndItsAssignments) {
    const AssetRecord r = record("000101");
    SaveAsset(database(), nullptr, r, schedule(r));
    SaveAsset(database(), nullptr, record("000102"), {});
    assignment("000101", "2020-04-01", "Treasury");
    assignment("000102", "2020-04-01", "Mayor");
    // The delete takes the row as read, not just a number, so that it can refuse a row changed
    // since.
    DeleteAsset(database(), LoadAsset(database(), "000101").Stored);
    EXPECT_EQ(rows("SELECT ASSETNUMBER FROM ASSETS"), QStringList{"000102"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEPRECIATIONS"), "0");
    EXPECT_EQ(rows("SELECT ASSETNUMBER FROM ASSETLEDGER"), QStringList{"000102"});
}

TEST_F(AssetRegisterTest, AssignmentsAreReplacedOnlyForAStoredAssetAsRead) {
    SaveAsset(database(), nullptr, record("000101"), {});
    assignment("000101", "2020-04-01", "Treasury");
    // Assignments are saved separately from the asset. The call gets the list as read and the list
    // wanted, and compares the first with what is stored before it replaces anything.
    const LoadedAsset a = LoadAsset(database(), "000101");
    QList<Assignment> now = a.Assignments;
    now.append({QDate(2023, 5, 2), "Assessor", "M. Santos", "In use"});
    // The first save succeeds because a.Assignments still matches the table. It leaves two rows
    // stored, which makes the same a.Assignments, holding one, out of date for the next attempt.
    SaveAssignments(database(), "000101", a.Assignments, now);
    EXPECT_EQ(rows("SELECT ASSIGNDATE, OFFICEASSIGN, MRTO FROM ASSETLEDGER ORDER BY ASSIGNDATE"),
              (QStringList{"2020-04-01|Treasury|J. Cruz", "2023-05-02|Assessor|M. Santos"}));

    // The page still holds the first read: another save since is not overwritten.
    EXPECT_THROW(SaveAssignments(database(), "000101", a.Assignments, a.Assignments), db::RowChanged);
    // An asset not (or no longer) on file takes no assignments.
    EXPECT_THROW(SaveAssignments(database(), "000777", {}, now), db::RowChanged);
    // An empty number is a different case from an unknown one: it means the asset was never saved,
    // and it raises AssetRefused instead of RowChanged.
    EXPECT_THROW(SaveAssignments(database(), "", {}, now), AssetRefused);
    // Still the two rows of the successful save: none of the three refused calls added or removed
    // one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ASSETLEDGER"), "2");
}

// The codes are derived from the asset account first and then looked up in the chart; one that is
// missing there comes back empty. From 221 come 321 and 921, and only 321 has been added.
TEST_F(AssetRegisterTest, DerivedAccountsAreOfferedOnlyWhenTheChartHasThem) {
    chart("321", "Accumulated Depreciation - Office Equipment");
    const DepreciationAccounts d = DeriveDepreciationAccounts(database(), "221");
    EXPECT_EQ(d.Accumulated, "321");
    EXPECT_EQ(d.Expense, ""); // 921 is not in the chart
    // This account gives 306 and 906. Neither is in the chart, so both come back empty without an
    // error.
    const DepreciationAccounts e = DeriveDepreciationAccounts(database(), "10605020");
    EXPECT_EQ(e.Accumulated, "");
    EXPECT_EQ(e.Expense, "");
}

// ---- The load from a paste --------------------------------------------------------------------------------

const char* kThreeAssets = "Desktop computer\t10705020\tx\t01/15/2015\t45,000.00\t9,000.00\t\t5\r\n"
                           "Printer\t10705020\tx\t2015-06-30\t12000\t2400\t\t5\r\n"
                           "Service vehicle\t10706010\tx\t3/1/2014\t1,250,000.50\t250,000.25\tz\t 10 \r\n";

// The three lines mix what a spreadsheet may deliver: month/day/year and ISO dates, amounts with
// and without thousands separators, a life padded with spaces, and CRLF line ends.
TEST_F(AssetRegisterTest, APasteOfThreeLinesBecomesTheRegisterWithSubAccountsAndOpenings) {
    exec("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
         " VALUES ('100', '2016-01-01', '10102010', '001', '01', 5000, 0)"); // another opening: untouched
    // A register row with neither schedule nor assignments does not block the load; it is
    // replaced, so OLD1 is missing from the rows read below.
    exec("INSERT INTO ASSETS (ASSETNUMBER, ASSETNAME) VALUES ('OLD1', 'Replaced')");
    const PastedRegister p = ParseRegisterPaste(QString::fromUtf8(kThreeAssets));
    ASSERT_TRUE(p.Error.isEmpty()) << p.Error.toStdString();
    LoadPastedRegister(database(), p.Assets);

    // Numbers are given in the order of the lines, padded to six digits. The book balance is the
    // cost less the sixth column: 45,000.00 - 9,000.00 = 36,000.00 for the first line.
    EXPECT_EQ(rows("SELECT ASSETNUMBER, ASSETNAME, PURCHASEDATE, PURCHASECOST, USEFULLIFE, ASSETACCTCODE,"
                   " BOOKBALANCE FROM ASSETS ORDER BY ASSETNUMBER"),
              (QStringList{"000001|Desktop computer|2015-01-15|45000.00|5|10705020|36000.00",
                           "000002|Printer|2015-06-30|12000.00|5|10705020|9600.00",
                           "000003|Service vehicle|2014-03-01|1250000.50|10|10706010|1000000.25"}));
    // Each asset also becomes a sub-account of its asset account, with the asset number as its
    // code. The brackets make the single space in CONTROL visible; a null there would turn the
    // whole expression null.
    EXPECT_EQ(rows("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME, '[' || CONTROL || ']', ECONUNIT FROM CHARTSUB100"
                   " ORDER BY SUBACCTCODE"),
              (QStringList{"10705020|000001|Desktop computer|[ ]|01", "10705020|000002|Printer|[ ]|01",
                           "10706010|000003|Service vehicle|[ ]|01"}));
    // The opening entry is the book balance on the debit side. Codes sort as text, so 000003 comes
    // before 001 and the opening that was there beforehand is listed last.
    EXPECT_EQ(rows("SELECT ACCTCODE, SUBACCTCODE, BEGINDEBIT, BEGINCREDIT, ECONUNIT FROM SLSUMMARY"
                   " WHERE FUNDCODE = '100' AND STARTDATE = '2016-01-01' ORDER BY SUBACCTCODE"),
              (QStringList{"10705020|000001|36000.00|0.00|01", "10705020|000002|9600.00|0.00|01",
                           "10706010|000003|1000000.25|0.00|01", "10102010|001|5000.00|0.00|01"}));
}

// Parsing needs no database: it returns either assets or an error text, and the caller loads only
// when the error is empty. Lines are counted from 1, and the message quotes the text that could
// not be read.
TEST_F(AssetRegisterTest, ABadLineIsNamedAndNothingIsStored) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"A\t107\tx\t01/15/2015\t100\t0\t\t5\nB\t107\tx\t13/45/2015\t100\t0\t\t5\n",
         "Line 2: the date acquired \"13/45/2015\" is not a date."},
        {"A\t107\tx\t01/15/2015\tabc\t0\t\t5\n", "Line 1: the cost \"abc\" is not an amount."},
        {"A\t107\tx\t01/15/2015\t100\t0\n", "Line 1: eight columns separated by tabs are expected."},
        {"A\t107\tx\t01/15/2015\t100\t0\t\tfive\n", "Line 1: the useful life \"five\" is not a number of years."},
        {"\t107\tx\t01/15/2015\t100\t0\t\t5\n", "Line 1: the asset has no name."},
        {"\n\n", "The clipboard holds no assets."},
    };
    for (const auto& c : cases) {
        const PastedRegister p = ParseRegisterPaste(QString::fromUtf8(c.text));
        EXPECT_EQ(p.Error, QString::fromUtf8(c.error)) << c.text;
        EXPECT_TRUE(p.Assets.isEmpty());
    }
}

// The obstacles are set up one at a time and each is removed before the next, so every refusal has
// a single cause: first schedule rows, then assignments, then a sub-account already in use.
TEST_F(AssetRegisterTest, TheLoadIsRefusedWhileSchedulesOrAssignmentsExistOrASubAccountIsTaken) {
    const PastedRegister p = ParseRegisterPaste(QString::fromUtf8(kThreeAssets));
    SaveAsset(database(), nullptr, record("000101"), schedule(record("000101")));
    EXPECT_THROW(LoadPastedRegister(database(), p.Assets), AssetRefused);
    exec("DELETE FROM DEPRECIATIONS");
    assignment("000101", "2020-04-01", "Treasury");
    EXPECT_THROW(LoadPastedRegister(database(), p.Assets), AssetRefused);
    exec("DELETE FROM ASSETLEDGER");
    // This is the pair that the third pasted line needs: account 10706010 with the number 000003.
    // The first two lines have no conflict, so the counts below also show that nothing of theirs
    // remains.
    exec("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('10706010', '000003', 'Taken')");
    EXPECT_THROW(LoadPastedRegister(database(), p.Assets), AssetRefused);
    // The old asset is still there although a load replaces the register, so the refusal must come
    // before the replacement or undo it.
    EXPECT_EQ(rows("SELECT ASSETNUMBER FROM ASSETS"), QStringList{"000101"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM CHARTSUB100"), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SLSUMMARY"), "0");
}

} // namespace
} // namespace vantor::test
