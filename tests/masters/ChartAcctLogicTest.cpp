/*
 * Checks how the chart of accounts is loaded, saved, deleted and searched, mostly against a real
 * database. A FundScope tells each call which subsidiary table and enterprise it works on, and the
 * results are usually read back with plain SQL, so a mistake in the loading code cannot hide one
 * in the saving code. A save or delete can also be given the details loaded earlier; the last
 * tests change the stored rows through a second connection in between and expect a refusal that
 * writes nothing. The first few tests need no database.
 */
#include "masters/ChartAcctLogic.h"
#include "core/TableNames.h"
#include "masters/ChartClipboard.h"
#include "masters/ChartSearch.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/masters/ChartAcctFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace vantor;
using namespace vantor::masters;

namespace {

// The pairs sit on both sides of the limits. As text "29999999" comes before "300" although it is
// the larger number, so the first is D and the second C; in the same way "68399999" is still C and
// "684" is D. An empty code gives D.
TEST(ChartNormalBalance, GuessedFromTheCodeAsText) {
    const struct {
        const char* code;
        const char* dc;
    } cases[] = {
        {"10101010", "D"}, {"29999999", "D"}, {"299", "D"}, {"300", "C"},      {"30101010", "C"},
        {"40101010", "C"}, {"50101010", "C"}, {"683", "C"}, {"68399999", "C"}, {"684", "D"},
        {"68400000", "D"}, {"70101010", "D"}, {"", "D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuessNormalBalance(QString::fromLatin1(c.code)), QString::fromLatin1(c.dc)) << c.code;
}

// After trimming, eight digits mean an account code and three digits an old code; the rest is
// searched as a name. "-1010101" and "1010101a" also have eight characters, so length alone does
// not decide, and neither would a conversion to a number.
TEST(ChartSearch, TheTextDecidesWhatIsSearched) {
    const struct {
        const char* text;
        ChartSearchKind kind;
    } cases[] = {
        {"10101010", ChartSearchKind::AccountCode},
        {" 10101010 ", ChartSearchKind::AccountCode},
        {"101", ChartSearchKind::OldCode},
        {"1010101", ChartSearchKind::Name},
        {"1010101a", ChartSearchKind::Name},
        {"-1010101", ChartSearchKind::Name},
        {"cash", ChartSearchKind::Name},
        {"", ChartSearchKind::Name},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyChartSearch(QString::fromLatin1(c.text)), c.kind) << c.text;
}

// The part before the first tab is the code and the rest the name, both trimmed, so a second tab
// stays inside the name. A line without a tab becomes a name with an empty code, and blank lines
// are dropped.
TEST(ChartClipboard, LinesSplitAtTheFirstTab) {
    const QList<CodeNameLine> rows = ParseClipboardText(
        QStringLiteral(" LBP \tLand Bank\tMain\r\nno tab here\r\n\r\nDBP\t Dev Bank \r\n"));
    const QList<CodeNameLine> expected = {{QStringLiteral("LBP"), QStringLiteral("Land Bank\tMain")},
                                          {QString(), QStringLiteral("no tab here")},
                                          {QStringLiteral("DBP"), QStringLiteral("Dev Bank")}};
    EXPECT_EQ(rows, expected);
    // A row without a code is written with its leading tab, and no line end follows the last row.
    // That is why reading the text back gives the same rows.
    EXPECT_EQ(ClipboardText(expected), QStringLiteral("LBP\tLand Bank\tMain\n\tno tab here\nDBP\tDev Bank"));
    EXPECT_EQ(ParseClipboardText(ClipboardText(expected)), expected);
    EXPECT_TRUE(ParseClipboardText(QString()).isEmpty());
}

// The enterprise counts for fund 100 only, with "00" when none is given. For another fund it is
// replaced by "00", even when the caller passes "10".
TEST(ChartFundScope, OnlyTheGeneralFundKeepsTheEnterprise) {
    const FundScope general = FundScope::of(QStringLiteral("100"), QStringLiteral("10"));
    EXPECT_EQ(general.table, QStringLiteral("CHARTSUB100"));
    EXPECT_TRUE(general.byUnit());
    EXPECT_EQ(general.econUnit, QStringLiteral("10"));
    EXPECT_EQ(FundScope::of(QStringLiteral("100")).econUnit, QStringLiteral("00"));

    const FundScope sef = FundScope::of(QStringLiteral("200"), QStringLiteral("10"));
    EXPECT_EQ(sef.table, QStringLiteral("CHARTSUB200"));
    EXPECT_FALSE(sef.byUnit());
    EXPECT_EQ(sef.econUnit, QStringLiteral("00"));
    EXPECT_EQ(FundScope::of(QStringLiteral("300AB")).table, QStringLiteral("CHARTSUB300AB"));

    // The fund code becomes part of a table name, which SQL cannot take as a parameter, so a code
    // of the wrong form is refused with an exception. "300AB" above passes with two characters
    // after 300, while "3001" with one does not.
    for (const char* bad : {"", "500", "300;DROP", "CHARTSUB100", "3001"})
        EXPECT_THROW(FundScope::of(QString::fromLatin1(bad)), InvalidTableName) << bad;
}

// Each call to logicOf() gives a new object, so what one call leaves for the next can only be in
// the database.
class ChartAcctLogicTest : public test::ChartFixture {
protected:
    // Built on first use: the connection exists only after SetUp.
    ChartAcctLogic logicOf() { return ChartAcctLogic(database()); }
    // The scopes are plain values that need no connection, so they can be members built before
    // SetUp runs.
    const FundScope proper = FundScope::of(QStringLiteral("100"), QStringLiteral("01"));
    const FundScope sef = FundScope::of(QStringLiteral("200"));

    // Keeps the order in which the rows were loaded; it does not sort them.
    static QStringList codes(const QList<SubsidiaryRow>& subs) {
        QStringList out;
        for (const SubsidiaryRow& s : subs)
            out << s.code;
        return out;
    }
};

TEST_F(ChartAcctLogicTest, LoadGuessesMissingNormalBalancesAndStoresThem) {
    // Loading also writes: the guessed balances are stored in CHART, which the query at the end
    // confirms.
    const ChartLoad load = logicOf().loadChart();
    QStringList list;
    for (const ChartAccount& a : load.accounts)
        list << a.code + QLatin1Char('=') + a.dc;
    // Only missing balances are guessed. 20101010 keeps its stored C, though it lies below
    // 29999999, where the guess is D.
    EXPECT_EQ(list, (QStringList{"10101010=D", "10102010=D", "20101010=C", "40101010=C", "50101010=C"}));
    EXPECT_EQ(load.accounts.at(0).name, QStringLiteral("Cash - Local Treasury"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, DC FROM CHART ORDER BY ACCTCODE")),
              (QStringList{"10101010|D", "10102010|D", "20101010|C", "40101010|C", "50101010|C"}));
}

// The list takes 01 and the codes beginning with 1, in text order, with the names in capitals.
// Codes 00 and 02 from the fixture are left out.
TEST_F(ChartAcctLogicTest, EnterprisesAreProperAndTheCodesFromOne) {
    // A code of a single character, to show that it is listed too and sorts between 01 and 10.
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('1', 'Water System')"));
    const ChartLoad load = logicOf().loadChart();
    QStringList list;
    for (const EconUnit& u : load.units)
        list << u.code + QLatin1Char('=') + u.name;
    EXPECT_EQ(list, (QStringList{"01=PROPER", "1=WATER SYSTEM", "10=SLAUGHTERHOUSE"}));
}

TEST_F(ChartAcctLogicTest, SubsidiariesOfTheGeneralFundAreReadByEnterprise) {
    const AccountDetails details = logicOf().loadAccount(QStringLiteral("10102010"), proper);
    // The number and the members are checked but not their order, so the test does not depend on
    // how the two rows are sorted.
    EXPECT_EQ(codes(details.subsidiaries).size(), 2);
    EXPECT_TRUE(codes(details.subsidiaries).contains(QStringLiteral("LBP")));
    EXPECT_TRUE(codes(details.subsidiaries).contains(QStringLiteral("DBP")));
    EXPECT_EQ(
        codes(logicOf().loadAccount(QStringLiteral("10102010"), FundScope::of("100", "10")).subsidiaries),
        QStringList{QStringLiteral("PNB")});
    // The SEF has one list of subsidiaries for the account, without any enterprise to choose by.
    EXPECT_EQ(codes(logicOf().loadAccount(QStringLiteral("10102010"), sef).subsidiaries),
              QStringList{QStringLiteral("LBP-SEF")});
    // An account without subsidiaries gives an empty list and no error.
    EXPECT_TRUE(logicOf().loadAccount(QStringLiteral("10101010"), sef).subsidiaries.isEmpty());
}

TEST_F(ChartAcctLogicTest, UpdateWritesTheRecordAndReplacesTheSubsidiaries) {
    // The columns get values that differ from what the save writes, so a column the update forgot
    // would show.
    exec(QStringLiteral(
        "UPDATE CHART SET CLASS = 'OLD', RCREQUIRED = 'Y', LVL = 3 WHERE ACCTCODE = '10102010'"));
    EXPECT_EQ(logicOf().loadAccount(QStringLiteral("10102010"), proper).acctClass, QStringLiteral("OLD"));
    EXPECT_TRUE(logicOf().loadAccount(QStringLiteral("10102010"), proper).rcRequired);

    // The list passed is the complete new set for this fund and enterprise, not a list of changes:
    // DBP is missing from it and so disappears, LBP gets its new name and BPI is added.
    logicOf().updateAccount(
        {QStringLiteral("10102010"), QStringLiteral("Cash in Bank"), QStringLiteral("CIB"), false,
         QStringLiteral("C")},
        proper,
        {{QStringLiteral("LBP"), QStringLiteral("Land Bank of the Philippines"), QString()},
         {QStringLiteral(" BPI "), QStringLiteral("Bank of the Philippine Islands"), QString()}});
    // An account that does not require it is stored with an empty RCREQUIRED, not "N", and the
    // level goes from 3 back to 8.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT ACCTNAME, DC, CLASS, RCREQUIRED, LVL FROM CHART WHERE ACCTCODE = ?"),
             {QStringLiteral("10102010")}),
        QStringList{QStringLiteral("Cash in Bank|C|CIB||8")});
    // The code " BPI " was trimmed, the new rows carry the scope's enterprise 01, and PNB of
    // enterprise 10 is untouched.
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME, ECONUNIT FROM CHARTSUB100 "
                                  "WHERE ACCTCODE = '10102010' ORDER BY SUBACCTCODE")),
              (QStringList{"BPI|Bank of the Philippine Islands|01", "LBP|Land Bank of the Philippines|01",
                           "PNB|National Bank|10"}));
}

TEST_F(ChartAcctLogicTest, AnEmptyGridDeletesOnlyThatFundsAndEnterprisesSubsidiaries) {
    const AccountRecord record{QStringLiteral("10102010"), QStringLiteral("Cash in Bank - Local Currency"),
                               QString(), false, QStringLiteral("D")};
    // An empty list means that no subsidiary is left; it does not mean "unchanged". LBP and DBP
    // go, while PNB belongs to another enterprise and S001 to another account.
    logicOf().updateAccount(record, proper, {});
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE FROM CHARTSUB100 ORDER BY 1, 2")),
              (QStringList{"10102010|PNB", "20101010|S001"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB200")), QStringList{"LBP-SEF"});

    // The same save for the SEF empties only CHARTSUB200 for this account.
    logicOf().updateAccount(record, sef, {});
    EXPECT_TRUE(rows(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB200")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB100 ORDER BY 1")),
              (QStringList{"PNB", "S001"}));
}

TEST_F(ChartAcctLogicTest, SubsidiariesOfOtherFundsAreWrittenWithoutAnEnterprise) {
    // The table has no ECONUNIT column, so an insert that named the enterprise would fail here.
    exec(QStringLiteral(
        "CREATE TABLE CHARTSUB30001 (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL, "
        "ACCTNAME CHAR(50), CONTROL CHAR(1), PRIMARY KEY (ACCTCODE, SUBACCTCODE))"));
    // The enterprise "10" is given although the fund has none; the scope drops it, and the save
    // must work all the same.
    const FundScope trust = FundScope::of(QStringLiteral("30001"), QStringLiteral("10"));
    logicOf().updateAccount({QStringLiteral("20101010"), QStringLiteral("Accounts Payable"), QString(), false,
                             QStringLiteral("C")},
                            trust,
                            {{QStringLiteral("T1"), QStringLiteral("Trust Payee"), QStringLiteral("Y")}});
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME, CONTROL FROM CHARTSUB30001")),
              QStringList{QStringLiteral("20101010|T1|Trust Payee|Y")});
    // The control mark is read back as well, which the fixture's own rows, all with an empty one,
    // could not show.
    EXPECT_EQ(
        logicOf().loadAccount(QStringLiteral("20101010"), trust).subsidiaries,
        (QList<SubsidiaryRow>{{QStringLiteral("T1"), QStringLiteral("Trust Payee"), QStringLiteral("Y")}}));
}

// The code arrives with spaces around it and is stored without them, for the account and for its
// subsidiary. The required mark becomes "Y" and the level 8.
TEST_F(ChartAcctLogicTest, InsertAddsTheAccountWithItsSubsidiaries) {
    logicOf().insertAccount({QStringLiteral(" 10104010 "), QStringLiteral("Petty Cash"), QStringLiteral("PC"),
                             true, QStringLiteral("D")},
                            proper,
                            {{QStringLiteral("PCF1"), QStringLiteral("Petty Cash Fund 1"), QString()}});
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC, CLASS, RCREQUIRED, LVL FROM CHART "
                                  "WHERE ACCTCODE = '10104010'")),
              QStringList{QStringLiteral("10104010|Petty Cash|D|PC|Y|8")});
    EXPECT_EQ(rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ECONUNIT FROM CHARTSUB100 "
                                  "WHERE SUBACCTCODE = 'PCF1'")),
              QStringList{QStringLiteral("10104010|PCF1|01")});
}

// One picture is taken at the start and compared at the end, so none of the refused calls in
// between may leave a trace.
TEST_F(ChartAcctLogicTest, RefusedSavesChangeNothing) {
    const QStringList before = chartState();
    const QString tooLong = QStringLiteral("SUBCODE-LONGER-THAN-TEN");
    // Every field differs from the stored account, so a write that was not undone would show up in
    // the comparison.
    const AccountRecord existing{QStringLiteral("10102010"), QStringLiteral("Renamed"), QStringLiteral("X"),
                                 true, QStringLiteral("C")};

    // Input the chart refuses before writing.
    EXPECT_THROW(logicOf().insertAccount({QStringLiteral("  "), QStringLiteral("No code")}, proper, {}),
                 ChartAcctError);
    // The code is already in the chart, so an insert is refused and does not turn into an update.
    EXPECT_THROW(logicOf().insertAccount(existing, proper, {}), ChartAcctError);
    // The reverse case: an update does not create an account that is missing.
    EXPECT_THROW(logicOf().updateAccount({QStringLiteral("99999999"), QStringLiteral("Gone")}, proper, {}),
                 ChartAcctError);
    // The database refuses a subsidiary after the account and the delete already ran: all is undone.
    EXPECT_THROW(logicOf().updateAccount(existing, proper,
                                         {{QStringLiteral("LBP"), QStringLiteral("A"), QString()},
                                          {QStringLiteral("LBP"), QStringLiteral("B"), QString()}}),
                 db::DbError);
    // The account itself is new and valid, but its subsidiary code of 23 characters does not fit
    // the column. Neither of the two may remain.
    EXPECT_THROW(logicOf().insertAccount({QStringLiteral("10104010"), QStringLiteral("Petty Cash")}, proper,
                                         {{tooLong, QStringLiteral("Too long"), QString()}}),
                 db::DbError);
    // The second A breaks the key of the level 2 table, so the first A must not stay behind
    // either.
    EXPECT_THROW(logicOf().saveLevel2(proper, QStringLiteral("10102010"), QStringLiteral("LBP"),
                                      {{QStringLiteral("A"), QStringLiteral("One")},
                                       {QStringLiteral("A"), QStringLiteral("Twice")}}),
                 db::DbError);
    EXPECT_EQ(chartState(), before);
}

TEST_F(ChartAcctLogicTest, DeleteRemovesTheAccountAndItsSubsidiariesOfTheFund) {
    // A delete reaches further than a save: the scope names enterprise 01, yet PNB of enterprise
    // 10 goes too, because the account itself is gone from the chart.
    logicOf().deleteAccount(QStringLiteral("10102010"), proper);
    EXPECT_TRUE(rows(QStringLiteral("SELECT ACCTCODE FROM CHART WHERE ACCTCODE = '10102010'")).isEmpty());
    // Every enterprise of the General Fund; the SEF's subsidiaries stay.
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB100")),
              QStringList{QStringLiteral("S001")});
    EXPECT_EQ(rows(QStringLiteral("SELECT SUBACCTCODE FROM CHARTSUB200")),
              QStringList{QStringLiteral("LBP-SEF")});
}

TEST_F(ChartAcctLogicTest, LevelTwoRowsAreKeptPerFundAccountSubsidiaryAndEnterprise) {
    // The rows are given in the order B2, B1, so that the sorted result of the load differs from
    // the order of the save.
    const QList<Level2Row> rowsProper = {{QStringLiteral("B2"), QStringLiteral("Branch Two")},
                                         {QStringLiteral("B1"), QStringLiteral("Branch One")}};
    logicOf().saveLevel2(proper, QStringLiteral("10102010"), QStringLiteral("LBP"), rowsProper);
    // The fund is part of the key and the SEF has no enterprise, so this row is stored under 200
    // with "00".
    logicOf().saveLevel2(sef, QStringLiteral("10102010"), QStringLiteral("LBP-SEF"),
                         {{QStringLiteral("S1"), QStringLiteral("SEF Branch")}});
    EXPECT_EQ(rows(QStringLiteral("SELECT FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, NAME "
                                  "FROM CHARTSUB2 ORDER BY 1, 4")),
              (QStringList{"100|10102010|LBP|B1|01|Branch One", "100|10102010|LBP|B2|01|Branch Two",
                           "200|10102010|LBP-SEF|S1|00|SEF Branch"}));
    const QList<Level2Row> expected = {rowsProper.at(1), rowsProper.at(0)};
    EXPECT_EQ(logicOf().loadLevel2(proper, QStringLiteral("10102010"), QStringLiteral("LBP")), expected);
    // The same fund, account and subsidiary under enterprise 10 has no rows, so the enterprise is
    // part of the filter too.
    EXPECT_TRUE(logicOf().loadLevel2(FundScope::of("100", "10"), "10102010", "LBP").isEmpty());

    // An empty list deletes the level 2 rows of this one subsidiary; the SEF's S1 remains.
    logicOf().saveLevel2(proper, QStringLiteral("10102010"), QStringLiteral("LBP"), {});
    EXPECT_EQ(rows(QStringLiteral("SELECT SUB2CODE FROM CHARTSUB2")), QStringList{QStringLiteral("S1")});
}

TEST_F(ChartAcctLogicTest, LookupsFindAccountsByNameAndByOldCode) {
    // Runs either lookup the same way: the function passed in prepares the query, and the first
    // two columns are joined per row. The query is declared after the transaction it uses, so it
    // is destroyed first.
    const auto lookup = [this](auto prepare, const QString& text) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        db::Query q(database(), w.tr());
        prepare(q, text);
        QStringList out;
        for (q.open(); !q.eof(); q.next())
            out << q.field(0).asString() + QLatin1Char('|') + q.field(1).asString();
        return out;
    };
    // Upper and lower case make no difference. This lookup returns the name first and then the
    // code.
    EXPECT_EQ(lookup(PrepareNameLookup, QStringLiteral("cash")),
              (QStringList{"Cash - Local Treasury|10101010", "Cash in Bank - Local Currency|10102010"}));
    // The quote is searched for as an ordinary character and matches no name.
    EXPECT_EQ(lookup(PrepareNameLookup, QStringLiteral("' OR 1=1 --")), QStringList{});
    // An empty text matches the whole chart, all five accounts of the fixture.
    EXPECT_EQ(lookup(PrepareNameLookup, QString()).size(), 5);
    // The columns are the other way round here, the code before the name, so a caller that reads
    // them by position must know which lookup it ran.
    EXPECT_EQ(lookup(PrepareOldCodeLookup, QStringLiteral("101")),
              (QStringList{"10101010|Cash - Local Treasury", "10102010|Cash in Bank - Local Currency"}));
    EXPECT_TRUE(lookup(PrepareOldCodeLookup, QStringLiteral("999")).isEmpty());
}

} // namespace

TEST_F(ChartAcctLogicTest, TwoWorkstationsAddingTheSameCodeStoreItOnce) {
    // The other workstation's insert is not committed yet when this one looks: the chart's key decides.
    db::Database other;
    // A second connection to the same database plays the other workstation, since two transactions
    // have to be open side by side.
    other.setDatabaseName(database().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    // This transaction stays open until the commit further down, which is what makes the other
    // insert wait.
    db::Work theirs(other);
    db::Query q(other, theirs.tr());
    q.setSql(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, LVL) VALUES ('10104020', 'Theirs', 8)"));
    q.exec();

    QString message;
    // The insert blocks until the other transaction ends, so it needs its own thread; on this one
    // the commit below would never be reached.
    std::thread mine([&] {
        // The exception has to be caught inside the thread, because one that leaves a
        // std::thread's function terminates the whole program.
        try {
            logicOf().insertAccount({QStringLiteral("10104020"), QStringLiteral("Mine")}, proper, {});
        } catch (const ChartAcctError& e) {
            message = e.message();
        }
    });
    // The pause gives the thread time to reach its insert and to be waiting there when the commit
    // comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // this one waits on theirs
    theirs.commit();
    // The message is written by the other thread, so it may only be read after the join.
    mine.join();
    // The user gets the chart's own message and not the database's key error.
    EXPECT_EQ(message, QStringLiteral("Account code 10104020 is already in the chart."));
    EXPECT_EQ(rows(QStringLiteral("SELECT TRIM(ACCTNAME) FROM CHART WHERE ACCTCODE = '10104020'")),
              QStringList{QStringLiteral("Theirs")});
    other.disconnect();
}

// Workstation A opened an account; B, on its own connection, changes it since (its name, or a subsidiary) or
// deletes it. A's save and delete write nothing over B's work and say why in plain words.
TEST_F(ChartAcctLogicTest, ASaveOrDeleteOfAnAccountChangedElsewhereSinceItWasOpenedIsRefused) {
    db::Database other;
    other.setDatabaseName(database().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    // Each statement is committed at once, so the next read on the fixture's connection can see
    // it.
    const auto elsewhere = [&](const QString& sql) {
        db::Work w(other);
        db::Query q(other, w.tr());
        q.setSql(sql);
        q.exec();
        w.commit();
    };
    const AccountRecord mine{QStringLiteral("10102010"), QStringLiteral("Cash in Bank (mine)"), QString(),
                             false, QStringLiteral("D")};
    const QString changed =
        QStringLiteral("Account code 10102010 was changed on another workstation since it "
                       "was opened; nothing was saved. Open it again to see the changes.");
    // The order matters: the first two cases leave the account in the chart for the next round,
    // while the last one removes it.
    struct Case {
        const char* change;
        const char* message; // nullptr: `changed`
    } cases[] = {
        {"UPDATE CHART SET ACCTNAME = 'Cash in Bank (theirs)' WHERE ACCTCODE = '10102010'", nullptr},
        {"UPDATE CHARTSUB100 SET ACCTNAME = 'Land Bank (theirs)' WHERE SUBACCTCODE = 'LBP'", nullptr},
        {"DELETE FROM CHART WHERE ACCTCODE = '10102010'", "Account code 10102010 is no longer in the chart."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Opened anew in each round, so the change made by this case is the only difference from
        // what is stored.
        const AccountDetails opened = logicOf().loadAccount(QStringLiteral("10102010"), proper);
        elsewhere(QString::fromLatin1(c.change));
        // Taken after the other workstation's change, so the comparison below concerns only what
        // the refused save and delete might have written.
        const QStringList before = chartState();
        try {
            // The subsidiaries are passed back as they were opened. The last argument is the state
            // to compare with the database; a difference there is what refuses the save.
            logicOf().updateAccount(mine, proper, opened.subsidiaries, &opened);
            // Reached only when the save did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "saved";
        } catch (const ChartAcctError& e) {
            EXPECT_EQ(e.message(), c.message ? QString::fromLatin1(c.message) : changed);
        }
        EXPECT_EQ(chartState(), before);
        // The account is gone in this case, and deleting a missing account is not an error, as the
        // part after the loop shows.
        if (c.message) continue;
        EXPECT_THROW(logicOf().deleteAccount(QStringLiteral("10102010"), proper, &opened), ChartAcctError);
        EXPECT_EQ(chartState(), before);
    }
    // An account another workstation deleted is deleted without a word; opened again, an account saves.
    const AccountDetails opened = logicOf().loadAccount(QStringLiteral("20101010"), proper);
    // The row disappears between the opening and the delete. The result is what the user wanted
    // anyway, so nothing is thrown.
    elsewhere(QStringLiteral("DELETE FROM CHART WHERE ACCTCODE = '20101010'"));
    EXPECT_NO_THROW(logicOf().deleteAccount(QStringLiteral("20101010"), proper, &opened));
    // (The account was deleted by the last case above; another workstation adds it back.)
    elsewhere(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL)"
                             " VALUES ('10102010', 'Cash in Bank (theirs)', 'D', 8)"));
    // The refusal is not lasting: with freshly opened details the same record that was refused
    // above is saved.
    const AccountDetails again = logicOf().loadAccount(QStringLiteral("10102010"), proper);
    EXPECT_NO_THROW(logicOf().updateAccount(mine, proper, again.subsidiaries, &again));
    EXPECT_EQ(rows(QStringLiteral("SELECT TRIM(ACCTNAME) FROM CHART WHERE ACCTCODE = '10102010'")),
              QStringList{mine.name});
    other.disconnect();
}

// The level-2 rows of LBP were opened; another workstation, on its own connection, then changes one, adds
// one, deletes them, or deletes the account. The save writes nothing over that and says why in plain words.
TEST_F(ChartAcctLogicTest, ALevelTwoSaveAfterAnotherWorkstationChangedTheRowsIsRefused) {
    db::Database other;
    other.setDatabaseName(database().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    // Commits at once, so the change is in place before the save that follows it.
    const auto elsewhere = [&](const QString& sql) {
        db::Work w(other);
        db::Query q(other, w.tr());
        q.setSql(sql);
        q.exec();
        w.commit();
    };
    const QString account = QStringLiteral("10102010");
    const QString lbp = QStringLiteral("LBP");
    // This message names the subsidiary, since the level 2 rows are what changed; the account's
    // code appears only when the account itself is missing.
    const QString changed = QStringLiteral(
        "The level 2 subsidiaries of LBP were changed on another workstation since they were opened; nothing "
        "was saved. Open them again to see the changes.");
    // The cases are a changed row, an added row, removed rows and a missing account. The last one
    // must stay last, because the rounds begin with a save that needs the account.
    struct Case {
        const char* change;
        const char* message; // nullptr: `changed`
    } cases[] = {
        {"UPDATE CHARTSUB2 SET NAME = 'Branch One (theirs)' WHERE SUB2CODE = 'B1'", nullptr},
        {"INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, NAME)"
         " VALUES ('100', '10102010', 'LBP', 'B9', '01', 'Theirs')",
         nullptr},
        {"DELETE FROM CHARTSUB2", nullptr},
        {"DELETE FROM CHART WHERE ACCTCODE = '10102010'", "Account code 10102010 is no longer in the chart."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Each round starts again from the single row B1, whatever the case before it left behind.
        elsewhere(QStringLiteral("DELETE FROM CHARTSUB2"));
        // This save passes no opened rows, so there is no earlier state to compare with; it only
        // prepares the round.
        logicOf().saveLevel2(proper, account, lbp, {{QStringLiteral("B1"), QStringLiteral("Branch One")}});
        const QList<Level2Row> opened = logicOf().loadLevel2(proper, account, lbp);
        elsewhere(QString::fromLatin1(c.change));
        // Taken after the outside change, so it already contains the other workstation's work,
        // which the refused save has to leave as it is.
        const QStringList before = chartState();
        try {
            // B2 would replace the stored rows, so even a save that was only partly undone would
            // change the picture compared below.
            logicOf().saveLevel2(proper, account, lbp, {{QStringLiteral("B2"), QStringLiteral("Mine")}},
                                 &opened);
            ADD_FAILURE() << "saved";
        } catch (const ChartAcctError& e) {
            EXPECT_EQ(e.message(), c.message ? QString::fromLatin1(c.message) : changed);
        }
        EXPECT_EQ(chartState(), before);
    }
    // Opened again (the account back in the chart), the rows save.
    elsewhere(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL)"
                             " VALUES ('10102010', 'Cash in Bank', 'D', 8)"));
    // The rows are loaded again after the last change, so the state handed to the save matches the
    // database and the save is accepted.
    const QList<Level2Row> opened = logicOf().loadLevel2(proper, account, lbp);
    const QList<Level2Row> mine = {{QStringLiteral("B2"), QStringLiteral("Mine")}};
    EXPECT_NO_THROW(logicOf().saveLevel2(proper, account, lbp, mine, &opened));
    // The stored set is now exactly the new one: B2 is there and the B1 of the last round is gone.
    EXPECT_EQ(logicOf().loadLevel2(proper, account, lbp), mine);
    other.disconnect();
}
