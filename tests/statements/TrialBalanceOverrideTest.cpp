// The trial balance's summary totals, the month-end override and the adjusting voucher, on the book of the
// live trial balance (the Special Education Fund's March 2024).
#include "statements/TrialBalanceOverride.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "statements/TrialBalanceSummary.h"
#include "statements/TrialBalanceTable.h"
#include "tests/statements/TrialBalanceBook.h"

#include <QElapsedTimer>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace vantor::test {
namespace {

using statements::TrialBalanceScope;

// Checks the summary totals of a trial balance held in memory, and the commands that store it as
// an override, remove that override or turn it into an adjusting voucher. A test computes a
// selection through shown(), which fills the table and returns the target. The command then gets
// the database, target and table, and the test reads the outcome back by SQL as text rows joined
// by '|'. Target and table must belong to the same shown() call, because the next call refills the
// shared table. Computing already writes GLSUMMARY, so a snapshot proving that a command wrote
// nothing is taken after it.
class TrialBalanceOverrideTest : public TrialBalanceBook {
protected:
    // The base class goes first. The table then gets its fields here, not in shown(), because
    // SummaryCases appends rows without calling shown() and needs them too.
    void SetUp() override {
        TrialBalanceBook::SetUp();
        statements::DefineTrialBalanceFields(table);
    }
    // Computes the selection and fills the table as the window does; the target of the three commands.
    statements::OverrideTarget shown(const statements::TrialBalanceSelection& s) {
        // The unit comes from the result and not from the selection: it is "00" for fund 200 and
        // "01" for the General Fund's proper, and the commands store their rows under it.
        const statements::TrialBalanceResult r = compute(s);
        statements::FillTrialBalance(table, r);
        return {s, r.ScopeEconUnit};
    }
    // One entry per override mark, as fund, first day of the month and unit. The amounts are not
    // part of it, because removing a mark leaves them in GLSUMMARY.
    QStringList marks() {
        return rows(QStringLiteral("SELECT FUNDCODE, STARTDATE, ECONUNIT FROM TBOVERRIDE ORDER BY 1, 2, 3"));
    }
    // The header comes first and the lines follow in LINENUM order, so mid(1) gives the lines
    // alone. A voucher that does not exist gives an empty list.
    QStringList storedVoucher(const QString& number) {
        return rows(QStringLiteral(
                        "SELECT JEVTYPE, JEVDATE, FUNDCODE, ECONUNIT, PARTICULARS, PREPAREDBY, AMOUNT, "
                        "CASHFLOWJEV FROM JEVH WHERE JEVNUM = ?"),
                    {number}) +
               rows(
                   QStringLiteral(
                       "SELECT LINENUM, ACCTCODE, DEBIT, CREDIT FROM JEVD WHERE JEVNUM = ? ORDER BY LINENUM"),
                   {number});
    }
    // The table's shown amounts: "ACCT|EndDebit|EndCredit".
    QStringList shownAmounts() {
        // Built in table order and compared with rows sorted by ACCTCODE, so the comparison also
        // needs the table to be in account order. Thousands separators are removed to match the
        // plain form of the stored amounts, such as 1050.00.
        QStringList out;
        for (int i = 0; i < table.recordCount(); ++i) {
            const data::Record r = table.record(i);
            out << QStringLiteral("%1|%2|%3")
                       .arg(r.asString(QStringLiteral("AcctCode")),
                            r.asCurrency(QStringLiteral("EndDebit")).format().remove(u','),
                            r.asCurrency(QStringLiteral("EndCredit")).format().remove(u','));
        }
        return out;
    }
    // The month is fixed at March 2024. The default unit "00" fits fund 200; the General Fund's
    // units have their own codes.
    QStringList storedAmounts(const char* fund, const char* unit = "00") {
        return rows(
            QStringLiteral("SELECT ACCTCODE, ENDDEBIT, ENDCREDIT FROM GLSUMMARY WHERE FUNDCODE = ? AND "
                           "STARTDATE = '2024-03-01' AND ECONUNIT = ? ORDER BY ACCTCODE"),
            {QString::fromLatin1(fund), QString::fromLatin1(unit)});
    }

    // One table serves the whole test. After a second shown() it holds the new selection's
    // amounts, and a target kept from the first no longer describes it.
    data::MemTable table;
};

// The assets are 1,050.00 of 10101010 and 1,200.00 of 10102010. Revenue less expenses, 700.00 -
// 450.00, gives the surplus of 250.00, which joins the credit side: 0.00 + 2,000.00 + 250.00 =
// 2,250.00, equal to the debit side.
TEST_F(TrialBalanceOverrideTest, SummaryOfTheMonth) {
    shown(march("200"));
    const statements::TrialBalanceSummary s = statements::SummarizeTrialBalance(table);
    EXPECT_EQ(s.AssetsText.trimmed(), QStringLiteral("2,250.00"));
    EXPECT_EQ(s.LiabilitiesText.trimmed(), QStringLiteral("0.00"));
    EXPECT_EQ(s.EquityText.trimmed(), QStringLiteral("2,000.00"));
    EXPECT_EQ(s.RevenueText.trimmed(), QStringLiteral("700.00")); // the payable's 400.00 among them
    EXPECT_EQ(s.ExpensesText.trimmed(), QStringLiteral("450.00"));
    EXPECT_EQ(s.SurplusText.trimmed(), QStringLiteral("250.00"));
    // Surplus and deficit exclude each other: the one that does not apply is an empty text, not
    // 0.00.
    EXPECT_TRUE(s.DeficitText.isEmpty());
    EXPECT_EQ(s.BalanceDebitText.trimmed(), QStringLiteral("2,250.00"));
    EXPECT_EQ(s.BalanceCreditText.trimmed(), QStringLiteral("2,250.00"));
    // The texts are padded to a fixed width: "2,250.00" has 8 characters and the field 12. This is
    // why the other checks trim them first.
    EXPECT_EQ(s.AssetsText.size(), 12);
}

// The cases fix the borders of the summary. With revenue equal to expenses, or no rows at all, the
// deficit shows 0.00 and the surplus stays empty. A credit on an asset account counts with the
// liabilities instead of reducing the assets: 500 stays 500, and 50 + 450 makes the credit side
// 500. A deficit joins the debit side: 100 + 40 = 140.
TEST_F(TrialBalanceOverrideTest, SummaryCases) {
    const struct {
        const char* name;
        std::vector<std::array<const char*, 3>> rows; // code, EndDebit, EndCredit
        const char* expected;                         // A L E R X | deficit surplus | debit side credit side
    } cases[] = {
        {"empty", {}, "0.00 0.00 0.00 0.00 0.00|0.00 |0.00 0.00"},
        {"revenue equal to expenses",
         {{"10101010", "100", "0"},
          {"40201010", "0", "60"},
          {"50201010", "60", "0"},
          {"30101010", "0", "100"}},
         "100.00 0.00 100.00 60.00 60.00|0.00 |100.00 100.00"},
        {"a contra-asset credit",
         {{"10101010", "500", "0"}, {"10705011", "0", "50"}, {"30101020", "0", "450"}},
         "500.00 50.00 450.00 0.00 0.00|0.00 |500.00 500.00"},
        {"a deficit",
         {{"10101010", "100", "0"}, {"50201010", "40", "0"}, {"30101010", "0", "140"}},
         "100.00 0.00 140.00 0.00 40.00|40.00 |140.00 140.00"},
    };
    for (const auto& c : cases) {
        // The table outlives the loop, so rows left from the case before would be added into this
        // one's totals.
        table.emptyTable();
        for (const auto& r : c.rows) {
            // Every account is appended with the side "D", the equity and revenue ones too. The
            // expected totals therefore follow from the account code and the two end amounts, not
            // from this argument.
            statements::AppendTrialBalanceAccount(table, QString::fromLatin1(r[0]), QString(),
                                                  QStringLiteral("D"));
            // The cursor is put on the newly appended row before it is edited, so that the amounts
            // land on that row and not on an earlier one.
            table.last();
            table.edit();
            table.setValue(QStringLiteral("EndDebit"), *Currency::parse(QString::fromLatin1(r[1])));
            table.setValue(QStringLiteral("EndCredit"), *Currency::parse(QString::fromLatin1(r[2])));
            table.post();
        }
        const statements::TrialBalanceSummary s = statements::SummarizeTrialBalance(table);
        // Joined into one string so that a failure shows all nine texts at once. An empty deficit
        // or surplus leaves just its separator, which is why "0.00 |" in the expected text ends in
        // a space.
        const QString got =
            QStringList{s.AssetsText.trimmed(), s.LiabilitiesText.trimmed(), s.EquityText.trimmed(),
                        s.RevenueText.trimmed(), s.ExpensesText.trimmed()}
                .join(u' ') +
            u'|' + s.DeficitText.trimmed() + u' ' + s.SurplusText.trimmed() + u'|' +
            s.BalanceDebitText.trimmed() + u' ' + s.BalanceCreditText.trimmed();
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.name;
    }
}

// Saving twice must leave one mark and the same amounts: the second save replaces the first and
// neither fails on the existing mark nor adds to it.
TEST_F(TrialBalanceOverrideTest, OverrideStoresTheAmountsShownOnce) {
    const auto t = shown(march("200"));
    statements::SaveAsOverride(database(), t, table);
    statements::SaveAsOverride(database(), t, table);
    EXPECT_EQ(marks(), QStringList{"200|2024-03-01|00"});
    QStringList stored = storedAmounts("200");
    for (QString& s : stored)
        s.remove(u',');
    EXPECT_EQ(stored, shownAmounts());
    // The return value tells whether there was a mark to remove, so the first call gives true and
    // the second false. Neither throws.
    EXPECT_TRUE(statements::RemoveOverride(database(), t));
    EXPECT_TRUE(marks().isEmpty());
    EXPECT_FALSE(statements::RemoveOverride(database(), t));     // no mark: nothing, and no message
    EXPECT_EQ(storedAmounts("200").size(), table.recordCount()); // the amounts stay
}

// The voucher takes 100 out of an account with no balance, which makes it -100 on the debit side.
// TRANSFER_NEGATIVE shows this as 100.00 in the credit column. The override stores the columns as
// shown, and ENDDEBIT - ENDCREDIT must give -100.00 both before and after it.
TEST_F(TrialBalanceOverrideTest, AMovedNegativeBalanceKeepsItsSignedBalance) {
    // Set before shown(), so that the computation filling the table already moves the negative
    // balance to the other side.
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('TRANSFER_NEGATIVE', 'TRUE')"));
    voucher("200-AR", "200", "00", QDate(2024, 3, 2), {},
            {{"10101010", "100", "0"}, {"10301010", "0", "100"}});
    const auto t = shown(march("200"));
    const QString signedSql = QStringLiteral(
        "SELECT ENDDEBIT - ENDCREDIT FROM GLSUMMARY WHERE FUNDCODE = '200' AND STARTDATE = '2024-03-01'"
        " AND ACCTCODE = '10301010' AND ECONUNIT = '00'");
    const QStringList computed = rows(signedSql);
    EXPECT_EQ(computed, QStringList{"-100.00"});
    statements::SaveAsOverride(database(), t, table);
    EXPECT_EQ(storedAmounts("200").filter(QStringLiteral("10301010")), QStringList{"10301010|0.00|100.00"});
    EXPECT_EQ(rows(signedSql), computed);
}

// Closing rolls the revenue of 300.00 and the expenses of 450.00 into 30101010: 2000.00 - 150.00 =
// 1850.00. The two closed accounts must still get their rows with 0.00, or the month would keep
// their amounts from before the closing.
TEST_F(TrialBalanceOverrideTest, AfterPostClosingTheRolledUpAccountsAreStoredAsNothing) {
    statements::TrialBalanceSelection s = march("200");
    s.PostClosing = true;
    const auto t = shown(s);
    statements::SaveAsOverride(database(), t, table);
    const QStringList stored = storedAmounts("200");
    EXPECT_TRUE(stored.contains(QStringLiteral("30101010|0.00|1850.00"))) << stored.join(u' ').toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("40201010|0.00|0.00")));
    EXPECT_TRUE(stored.contains(QStringLiteral("50201010|0.00|0.00")));
}

TEST_F(TrialBalanceOverrideTest, RefusedScopesAndLockedMonthsWriteNothing) {
    // Taken before anything is computed. The last check of the test compares it with the later
    // snapshot to show that the computation writes GLSUMMARY, which makes the later one the right
    // baseline for the lock.
    const QStringList before = allGlSummary();
    const struct {
        statements::TrialBalanceSelection s;
        const char* message;
    } cases[] = {
        {march("100", TrialBalanceScope::Consolidated), "consolidated"},
        {march("200", TrialBalanceScope::AllFunds), "consolidated"},
        {statements::TrialBalanceSelection{}, "Open a trial balance first."},
    };
    for (const auto& c : cases) {
        // The target is made by hand because these selections are refused for what they are,
        // before the amounts matter. The table has no rows at this point.
        const statements::OverrideTarget t{c.s, QStringLiteral("00")};
        // Each of the three selections goes through all three commands, nine refusals in total.
        // Removing an override is refused for them just as saving is.
        for (const auto& command : std::vector<std::function<void()>>{
                 [&] { statements::SaveAsOverride(database(), t, table); },
                 [&] { statements::RemoveOverride(database(), t); },
                 [&] { statements::SaveAdjustingVoucher(database(), t, table, QStringLiteral("SYSDBA")); }}) {
            try {
                command();
                ADD_FAILURE() << c.message << ": not refused";
            } catch (const statements::TrialBalanceOverrideRefused& e) {
                // The text is checked as well as the type, since the same exception class also
                // reports locked months and unbalanced vouchers.
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.message)))
                    << e.message().toStdString();
            }
        }
    }
    // A lock through the month's last day.
    const auto t = shown(march("200"));
    // Taken after shown() has stored March and before the lock exists, so that any later
    // difference can come only from the two refused commands.
    const QStringList computed = allGlSummary();
    exec(QStringLiteral(
        "INSERT INTO EDITLOCKS (FUNDCODE, ECONUNIT, LOCKDATE) VALUES ('200', '00', '2024-03-31')"));
    EXPECT_THROW(statements::SaveAsOverride(database(), t, table), statements::TrialBalanceOverrideRefused);
    EXPECT_THROW(statements::SaveAdjustingVoucher(database(), t, table, QStringLiteral("SYSDBA")),
                 statements::TrialBalanceOverrideRefused);
    EXPECT_TRUE(marks().isEmpty());
    EXPECT_EQ(allGlSummary(), computed);
    EXPECT_TRUE(rows(QStringLiteral("SELECT JEVNUM FROM JEVH WHERE JEVNUM LIKE '%ADJ%'")).isEmpty());
    EXPECT_NE(before, computed); // the computation itself stored its month
}

// The voucher number is made of fund, year, month and "-ADJ", so a fund has one such voucher a
// month and saving again replaces it. Each line is an account's end less its beginning, side by
// side: 10101010 began with 800.00 and ends at 1050.00, which gives 250.00.
TEST_F(TrialBalanceOverrideTest, TheAdjustingVoucherOfTheFundAndMonth) {
    const auto t = shown(march("200"));
    ASSERT_EQ(statements::SaveAdjustingVoucher(database(), t, table, QStringLiteral("ANA")),
              QStringLiteral("200-2024-03-ADJ"));
    // Accounts that did not move get a line too, so the line number equals the position in the
    // table. The debits 250.00 + 450.00 equal the credits 400.00 + 300.00, while the header's
    // AMOUNT stays 0.00.
    const QStringList expected{"OTH|2024-03-01 00:00:00|200|00|adjusting|ANA|0.00|Y",
                               "1|101|0.00|0.00",
                               "2|10101010|250.00|0.00",
                               "3|10102010|0.00|0.00",
                               "4|10301010|0.00|0.00",
                               "5|20101010|0.00|400.00",
                               "6|30101010|0.00|0.00",
                               "7|30101020|0.00|0.00",
                               "8|40201010|0.00|300.00",
                               "9|50201010|450.00|0.00"};
    EXPECT_EQ(storedVoucher(QStringLiteral("200-2024-03-ADJ")), expected);

    // Again after another voucher of March: one voucher, whose lines are the second run's movements (the
    // first adjusting voucher, an approved voucher of the month, among them).
    voucher("200-OTH-2", "200", "00", QDate(2024, 3, 25), {},
            {{"50201010", "10", "0"}, {"10101010", "0", "10"}});
    // Computed again because the voucher lines come from the table, which still holds the amounts
    // from before the new voucher.
    const auto again = shown(march("200"));
    statements::SaveAdjustingVoucher(database(), again, table, QStringLiteral("ANA"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM JEVH WHERE JEVNUM = '200-2024-03-ADJ'")),
              QStringList{"1"});
    QStringList movements;
    // The expected lines are derived from the refilled table. For 10101010 that is 250.00 from the
    // first run, 250.00 more from the adjusting voucher itself and 10.00 less from the new
    // voucher: 490.00.
    for (int i = 0; i < table.recordCount(); ++i) {
        const data::Record r = table.record(i);
        const auto side = [&](const char* end, const char* begin) {
            return (r.asCurrency(QString::fromLatin1(end)) - r.asCurrency(QString::fromLatin1(begin)))
                .format()
                .remove(u',');
        };
        movements << QStringLiteral("%1|%2|%3|%4")
                         .arg(i + 1)
                         .arg(r.asString(QStringLiteral("AcctCode")), side("EndDebit", "BeginDebit"),
                              side("EndCredit", "BeginCredit"));
    }
    EXPECT_EQ(storedVoucher(QStringLiteral("200-2024-03-ADJ")).mid(1), movements);
    EXPECT_TRUE(movements.contains(QStringLiteral("2|10101010|490.00|0.00")));

    // The General Fund's proper has its own voucher; the fund 200 one stays.
    const auto proper = shown(march("100", TrialBalanceScope::Proper));
    ASSERT_EQ(statements::SaveAdjustingVoucher(database(), proper, table, QStringLiteral("ANA")),
              QStringLiteral("100-2024-03-ADJ"));
    EXPECT_EQ(rows(QStringLiteral("SELECT JEVNUM, ECONUNIT FROM JEVH WHERE JEVNUM LIKE '%-ADJ%' ORDER BY 1")),
              (QStringList{"100-2024-03-ADJ|01", "200-2024-03-ADJ|00"}));
}

// A one-sided 0.01 in February is enough to refuse March, because the movements run from the
// beginning of the year and not just over the month. No header may be left behind either.
TEST_F(TrialBalanceOverrideTest, AnUnbalancedYearGivesNoAdjustingVoucher) {
    voucher("200-ODD", "200", "00", QDate(2024, 2, 5), {}, {{"10101010", "0.01", "0"}});
    const auto t = shown(march("200"));
    try {
        statements::SaveAdjustingVoucher(database(), t, table, QStringLiteral("ANA"));
        ADD_FAILURE() << "not refused";
    } catch (const statements::TrialBalanceOverrideRefused& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("difference of 0.01"))) << e.message().toStdString();
    }
    EXPECT_TRUE(storedVoucher(QStringLiteral("200-2024-03-ADJ")).isEmpty());
}

// Both commands are stopped by a trigger part of the way through their rows. Each must undo what
// it had already written, including the removal of the earlier voucher it was replacing.
TEST_F(TrialBalanceOverrideTest, AFailureHalfWayLeavesEverythingAsItWas) {
    const auto t = shown(march("200"));
    statements::SaveAdjustingVoucher(database(), t, table, QStringLiteral("ANA"));
    const QStringList voucherBefore = storedVoucher(QStringLiteral("200-2024-03-ADJ"));
    const QStringList monthBefore = allGlSummary();
    exec(QStringLiteral("CREATE EXCEPTION E_REFUSED 'refused by the test'"));
    exec(QStringLiteral(
        "CREATE TRIGGER T_LINE FOR JEVD BEFORE INSERT AS BEGIN"
        " IF (NEW.JEVNUM = '200-2024-03-ADJ' AND NEW.LINENUM = 5) THEN EXCEPTION E_REFUSED; END"));
    exec(QStringLiteral(
        "CREATE TRIGGER T_ROW FOR GLSUMMARY BEFORE INSERT OR UPDATE AS BEGIN"
        " IF (NEW.ACCTCODE = '10102010' AND NEW.STARTDATE = '2024-03-01' AND NEW.ENDDEBIT <> 0)"
        " THEN EXCEPTION E_REFUSED; END"));
    voucher("200-OTH-2", "200", "00", QDate(2024, 3, 25), {},
            {{"50201010", "10", "0"}, {"10101010", "0", "10"}});
    table.first();
    EXPECT_THROW(statements::SaveAdjustingVoucher(database(), t, table, QStringLiteral("ANA")), db::DbError);
    EXPECT_EQ(storedVoucher(QStringLiteral("200-2024-03-ADJ")), voucherBefore);
    EXPECT_THROW(statements::SaveAsOverride(database(), t, table), db::DbError);
    EXPECT_TRUE(marks().isEmpty());
    EXPECT_EQ(allGlSummary(), monthBefore);
}

// Both sides write the same mark and the same month rows, so the second cannot finish while the
// first is uncommitted. Waiting and then storing its own rows, or being refused with the conflict
// message, are both accepted; two marks or a raw database error are not.
TEST_F(TrialBalanceOverrideTest, TwoWorkstationsOverridingTheSameMonth) {
    const auto t = shown(march("200"));
    // The other workstation, on its own connection, has stored its override and not committed yet.
    db::Database second;
    second.setDatabaseName(dbPath);
    second.setLogin(QStringLiteral("SYSDBA"), QString());
    second.connect();
    db::Transaction other(second);
    other.start();
    db::Query q(second, other);
    q.setSql(QStringLiteral(
        "INSERT INTO TBOVERRIDE (FUNDCODE, STARTDATE, ECONUNIT) VALUES ('200', '2024-03-01', '00')"));
    q.exec();
    q.setSql(QStringLiteral(
        "UPDATE GLSUMMARY SET ENDDEBIT = 1 WHERE FUNDCODE = '200' AND STARTDATE = '2024-03-01'"));
    q.exec();
    // The commit must come from another thread, because this one may be blocked inside
    // SaveAsOverride until it happens. The delay gives the save time to run into the open
    // transaction.
    std::thread commitLater([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.commit();
    });
    QString refused;
    try {
        statements::SaveAsOverride(database(), t, table);
    } catch (const statements::TrialBalanceOverrideRefused& e) {
        refused = e.message();
    }
    // Joined before anything is read, so that the other transaction is over whichever way the save
    // went. The thread also uses it by reference.
    commitLater.join();
    EXPECT_EQ(marks(), QStringList{"200|2024-03-01|00"});
    const QStringList stored = storedAmounts("200");
    QStringList ours = stored;
    for (QString& s : ours)
        s.remove(u',');
    // Either this run's rows (it waited and went on) or the other's (it was refused in plain words).
    if (refused.isEmpty())
        EXPECT_EQ(ours, shownAmounts());
    else
        EXPECT_EQ(refused, statements::OverrideConflictMessage());
}

// The extra codes run from 50290000 to 50290599 and are inserted before shown(), so that the
// computation finds them in the chart. The times are only printed, and the test passes on any
// speed.
TEST_F(TrialBalanceOverrideTest, SixHundredAccounts) {
    for (int i = 0; i < 600; ++i)
        exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, 'Extra', 'D', 8)"),
             {QStringLiteral("5029%1").arg(i, 4, 10, QLatin1Char('0'))});
    const auto t = shown(march("200"));
    QElapsedTimer clock;
    clock.start();
    statements::SaveAsOverride(database(), t, table);
    // restart() returns the elapsed time and starts again from zero, so the second figure covers
    // the voucher alone.
    const qint64 override = clock.restart();
    statements::SaveAdjustingVoucher(database(), t, table, QStringLiteral("ANA"));
    std::printf("%d accounts: override %lld ms, adjusting voucher %lld ms\n", table.recordCount(),
                static_cast<long long>(override), static_cast<long long>(clock.elapsed()));
    // The highest line number equals the number of table rows, so none of the extra accounts was
    // dropped for having no movement.
    EXPECT_EQ(rows(QStringLiteral("SELECT MAX(LINENUM) FROM JEVD WHERE JEVNUM = '200-2024-03-ADJ'")),
              QStringList{QString::number(table.recordCount())});
}

} // namespace
} // namespace vantor::test
