/*
 * Tests the reads and shared fund settings behind the voucher window, without opening one. The
 * edit-lock, startup and month-list tests insert rows into the fixture's database, call the query
 * function directly and compare what it returns, including the defaults used when rows are absent.
 * The fund test works on shared state instead: MakeFundCurrent sets the current code, name and
 * subsidiary table, and RememberJEVFund then writes the current fund to the program's ini file, so
 * the order of those two calls matters.
 */
#include "core/SharedState.h"
#include "jev/JEVBrowse.h"
#include "jev/JEVEditLock.h"
#include "jev/JEVFunds.h"
#include "jev/JEVStartup.h"
#include "platform/ini/IniFile.h"
#include "tests/jev/window/JEVTestSupport.h"

#include <QDate>

using namespace vantor;

namespace {

class JEVQueriesTest : public test::JEVTest {
protected:
    // The unit is given by its code, not its name. The date is a QVariant so that a test can store
    // NULL by passing an empty one.
    void lock(const QString& fund, const QString& unit, const QVariant& date) {
        exec(QStringLiteral("INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES (?, ?, ?)"),
             {fund, unit, date});
    }
};

} // namespace

TEST_F(JEVQueriesTest, EditLockWithoutARowLocksNothing) {
    // A date far in the past stands for "no lock", so callers can compare dates without a special
    // case. A unit name that is not in the table ends the same way when there is no row to fall
    // back on.
    EXPECT_EQ(LoadEditLockDate(db(), QStringLiteral("200"), {}), QDate(1900, 12, 31));
    EXPECT_EQ(LoadEditLockDate(db(), QStringLiteral("100"), QStringLiteral("PROPER")), QDate(1900, 12, 31));
    EXPECT_FALSE(IsLockedDate(QDate(2024, 1, 1), NoEditLockDate()));
}

// For the general fund the unit's name is first turned into its code, and the comparison ignores
// case: "PUBLIC MARKET" finds "Public Market", code 10, and so 31 January 2024. The other funds
// here use their row "00".
TEST_F(JEVQueriesTest, EditLockIsReadPerFundAndForTheGeneralFundPerUnit) {
    addEconUnit(QStringLiteral("01"), QStringLiteral("Proper"));
    addEconUnit(QStringLiteral("10"), QStringLiteral("Public Market"));
    lock(QStringLiteral("200"), QStringLiteral("00"), QDate(2024, 2, 29));
    lock(QStringLiteral("30001"), QStringLiteral("00"), QDate(2023, 12, 31));
    lock(QStringLiteral("100"), QStringLiteral("01"), QDate(2024, 3, 31));
    lock(QStringLiteral("100"), QStringLiteral("10"), QDate(2024, 1, 31));
    lock(QStringLiteral("100"), QStringLiteral("00"), QDate(2022, 6, 30));

    const struct {
        const char* fund;
        const char* unit;
        QDate expected;
    } cases[] = {
        {"200", "", QDate(2024, 2, 29)},
        {"30001", "", QDate(2023, 12, 31)},
        {"30002", "", QDate(1900, 12, 31)},
        {"100", "PROPER", QDate(2024, 3, 31)},
        {"100", "PUBLIC MARKET", QDate(2024, 1, 31)},
        {"100", "", QDate(2022, 6, 30)}, // no unit chosen: the row "00"
        {"100", "NO SUCH UNIT", QDate(2022, 6, 30)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadEditLockDate(db(), QString::fromLatin1(c.fund), QString::fromLatin1(c.unit)),
                  c.expected)
            << c.fund << " " << c.unit;
}

TEST_F(JEVQueriesTest, AnEmptyLockDateLocksNothingWhateverWasReadBefore) {
    lock(QStringLiteral("200"), QStringLiteral("00"), QDate(2024, 2, 29));
    lock(QStringLiteral("400"), QStringLiteral("00"), QVariant());
    // Fund 200 is read first so that its date would show up in the next result if a NULL left the
    // earlier value standing.
    EXPECT_EQ(LoadEditLockDate(db(), QStringLiteral("200"), {}), QDate(2024, 2, 29));
    EXPECT_EQ(LoadEditLockDate(db(), QStringLiteral("400"), {}), NoEditLockDate());
    // The lock date itself is still locked; the first open day is the one after it.
    EXPECT_TRUE(IsLockedDate(QDate(2024, 2, 29), QDate(2024, 2, 29)));
    EXPECT_FALSE(IsLockedDate(QDate(2024, 3, 1), QDate(2024, 2, 29)));
}

TEST_F(JEVQueriesTest, StartupReadsHeadingsUnitsAndApprovalMode) {
    // The units go in out of order. The expected list is sorted by code as text ("01", "1", "10"),
    // with names in capitals, and leaves out "00" and "02".
    for (const auto& [code, name] :
         std::initializer_list<std::pair<const char*, const char*>>{{"10", "Slaughterhouse"},
                                                                    {"00", "Consolidated"},
                                                                    {"02", "Old unit"},
                                                                    {"1", "Market"},
                                                                    {"01", "Proper"}})
        addEconUnit(QString::fromLatin1(code), QString::fromLatin1(name));

    // With no CONFIG rows the headings fall back to defaults, the second one to the name passed
    // in, and control mode is off.
    JEVStartupData data = LoadJEVStartup(db(), QStringLiteral("PROVINCE OF X"));
    EXPECT_EQ(data.Headings.Head1, QStringLiteral("JOURNAL ENTRY VOUCHER"));
    EXPECT_EQ(data.Headings.Head2, QStringLiteral("PROVINCE OF X"));
    EXPECT_EQ(data.Headings.Head3, QStringLiteral("LGU"));
    EXPECT_EQ(data.EconUnitNames, (QStringList{QStringLiteral("PROPER"), QStringLiteral("MARKET"),
                                               QStringLiteral("SLAUGHTERHOUSE")}));
    EXPECT_FALSE(data.ControlMode);
    EXPECT_EQ(ReadControlMode(db()), QString());

    // Stored values win over the defaults and over the passed name, and are trimmed: ' Y ' reads
    // as "Y" and turns control mode on.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('JEVHEAD1', ' JEV ')"));
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('JEVHEAD2', 'Town of Y')"));
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CONTROLMODE', ' Y ')"));
    data = LoadJEVStartup(db(), QStringLiteral("PROVINCE OF X"));
    EXPECT_EQ(data.Headings.Head1, QStringLiteral("JEV"));
    EXPECT_EQ(data.Headings.Head2, QStringLiteral("Town of Y"));
    EXPECT_TRUE(data.ControlMode);
    EXPECT_EQ(ReadControlMode(db()), QStringLiteral("Y"));
}

TEST_F(JEVQueriesTest, MonthListHoldsTheFundsApprovedVouchersOfTheMonthHighestFirst) {
    // The dates sit on both ends of March and on the days just outside it, 29 February and 1
    // April. The rows are not inserted in number order, so the sorting is tested too.
    addVoucher(QStringLiteral("100-2024-03-00002"), QDate(2024, 3, 1), QStringLiteral("CKD"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("100-2024-03-00010"), QDate(2024, 3, 31), QStringLiteral("CKD"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("100-2024-03-00005"), QDate(2024, 3, 15), QStringLiteral("COL"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("100-2024-04-00011"), QDate(2024, 4, 1), QStringLiteral("CKD"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("100-2024-02-00001"), QDate(2024, 2, 29), QStringLiteral("CKD"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("200-2024-03-00003"), QDate(2024, 3, 10), QStringLiteral("CKD"),
               QStringLiteral("200"));
    // An unapproved voucher that fits the fund, month and journal, and must still stay out of the
    // list.
    exec(QStringLiteral(
             "INSERT INTO TMPJEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE) VALUES (?, ?, 'CKD', '100')"),
         {QStringLiteral("100-2024-03-00020"), QDate(2024, 3, 20)});

    // The last field is the journal: 2 picks CKD, which drops the COL voucher 00005, and 0 below
    // takes all journals. The same filter is then changed one field at a time.
    JEVMonthFilter f{QStringLiteral("100"), 2024, 3, 2};
    EXPECT_EQ(MonthJEVList(db(), f),
              (QStringList{QStringLiteral("100-2024-03-00010"), QStringLiteral("100-2024-03-00002")}));
    f.JournalChoice = 0;
    EXPECT_EQ(MonthJEVList(db(), f),
              (QStringList{QStringLiteral("100-2024-03-00010"), QStringLiteral("100-2024-03-00005"),
                           QStringLiteral("100-2024-03-00002")}));
    f.FundCode = QStringLiteral("200");
    EXPECT_EQ(MonthJEVList(db(), f), QStringList{QStringLiteral("200-2024-03-00003")});
    f.Month = 12;
    EXPECT_TRUE(MonthJEVList(db(), f).isEmpty());
}

TEST_F(JEVQueriesTest, FundChoiceChangesCodeNameAndSubsidiaryTableTogether) {
    MakeFundCurrent(kSpecialHealthFund);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("400"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("SPECIAL HEALTH FUND"));
    EXPECT_EQ(SubsidiaryTable, QStringLiteral("CHARTSUB400"));
    // The code becomes part of a table name, so one that is not a plain code is refused before any
    // of the three globals changes.
    EXPECT_ANY_THROW(MakeFundCurrent({QStringLiteral("100; DROP"), QStringLiteral("X")}));
    EXPECT_EQ(CurrentFundCode, QStringLiteral("400")); // refused as a whole

    RememberJEVFund();
    const ini::IniFile ini = ini::IniFile::program();
    EXPECT_EQ(ini.readString(QStringLiteral("SAVE"), QStringLiteral("JEVFUNDCODE")), QStringLiteral("400"));
    EXPECT_EQ(ini.readString(QStringLiteral("SAVE"), QStringLiteral("JEVFUNDNAME")),
              QStringLiteral("SPECIAL HEALTH FUND"));

    EXPECT_EQ(FundCaption(QStringLiteral("30001"), QStringLiteral("CALAMITY")),
              QStringLiteral("TRUST FUND - CALAMITY"));
    EXPECT_EQ(FundCaption(QStringLiteral("200"), {}), QStringLiteral("SPECIAL EDUCATION FUND"));
    EXPECT_EQ(FundCaption(QStringLiteral("500"), {}), std::nullopt);
    // Trust fund 30001 is looked up by its last two digits, "01", and the name comes back trimmed.
    // 30002 has no row "02" and gives no name.
    exec(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', ' Calamity Fund ')"));
    EXPECT_EQ(TrustFundName(db(), QStringLiteral("30001")), QStringLiteral("Calamity Fund"));
    EXPECT_EQ(TrustFundName(db(), QStringLiteral("30002")), std::nullopt);
}
