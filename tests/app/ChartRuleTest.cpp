// Who sees File > "Chart of Accounts".
#include "app/ChartRule.h"
#include "tests/app/AppFixture.h"

#include <QAction>

using namespace vantor;
using namespace vantor::test;

namespace {

// A test connects the data module itself when it needs the database, since no login dialog runs
// here; the rule is called directly, without a main window.
class ChartRuleTest : public AppTest {
protected:
    // Each question gets a new transaction, so the answer reflects the CONFIG rows that the exec
    // calls before it have committed.
    bool visibleFor(const QString& userId) {
        db::Transaction tr(module->IBDatabase1);
        return ChartOfAccountsVisible(tr, userId);
    }
};

TEST_F(ChartRuleTest, RestrictChartLimitsTheChartToTheAccountantByWholeName) {
    struct Case {
        const char* name;
        const char* restrict;   // nullptr: no RESTRICTCHART row
        const char* accountant; // nullptr: no ACCTUSERID row
        QStringList visibleTo;
        QStringList hiddenFrom;
    };
    // Blanks around the stored ID are ignored: " ACCT " admits ACCT. The rest must match in full
    // and in case, so ACCT2, ACC and acct stay out. An ID of blanks alone counts as no accountant
    // and does not match an empty user ID either.
    const Case cases[] = {
        {"no RESTRICTCHART", nullptr, "ACCT", {"SYSDBA", "ACCT", "CLERK"}, {}},
        {"RESTRICTCHART without ACCTUSERID", "Y", nullptr, {}, {"SYSDBA", "ACCT", ""}},
        {"RESTRICTCHART with an empty ACCTUSERID", "", "  ", {}, {"SYSDBA", ""}},
        {"ACCTUSERID ACCT", "", " ACCT ", {"ACCT"}, {"ACCT2", "ACC", "acct", "SYSDBA"}},
    };
    connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // exec commits, so the rows of one case would still be there in the next without this.
        exec(QStringLiteral("DELETE FROM CONFIG"));
        if (c.restrict) setConfig(QStringLiteral("RESTRICTCHART"), QString::fromLatin1(c.restrict));
        if (c.accountant) setConfig(QStringLiteral("ACCTUSERID"), QString::fromLatin1(c.accountant));
        for (const QString& user : c.visibleTo)
            EXPECT_TRUE(visibleFor(user)) << user.toStdString();
        for (const QString& user : c.hiddenFrom)
            EXPECT_FALSE(visibleFor(user)) << user.toStdString();
    }
}

TEST_F(ChartRuleTest, ADatabaseErrorIsThrownAndLeavesNoTransactionOpen) {
    db::Transaction tr(module->IBDatabase1);
    EXPECT_ANY_THROW(ChartOfAccountsVisible(tr, QStringLiteral("SYSDBA"))); // not connected
    EXPECT_FALSE(tr.active());
}

class ChartRuleWindowTest : public WindowTest {};

// The ID is typed in lower case while ACCTUSERID holds SYSDBA. The rule tells case apart, so this
// passes because the login hands it the upper-case form.
TEST_F(ChartRuleWindowTest, TheLoginShowsTheChartOnlyToTheAccountant) {
    execElsewhere(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('RESTRICTCHART', 'Y')"));
    execElsewhere(
        QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'SYSDBA')"));

    login(QStringLiteral("sysdba"));
    EXPECT_TRUE(frmMain->item(QStringLiteral("ChartofAccounts1"))->isVisible());

    exec(QStringLiteral("UPDATE CONFIG SET PARAMVALUE = 'ACCT' WHERE PARAMNAME = 'ACCTUSERID'"));
    frmMain->ToolButton7->click(); // logout
    login(QStringLiteral("sysdba"));
    EXPECT_FALSE(frmMain->item(QStringLiteral("ChartofAccounts1"))->isVisible());
}

} // namespace
