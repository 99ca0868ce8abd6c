// The user window against a Firebird server, which keeps the users and checks every login. Run only when a
// test server is named in VANTOR_TEST_SERVER (e.g. "localhost") with the SYSDBA password in
// VANTOR_TEST_SERVER_PASSWORD (scripts/start-test-server.sh; CI starts it). The window finds the server in
// the database name, "server:path", as it does in an office.
#include "admin/window/UserAdmin.h"
#include "core/ColumnWidths.h"
#include "platform/crypto/Random.h"
#include "platform/db/DbError.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace vantor::admin {
namespace {

using ui::PromptKind;

QString testServer() {
    return qEnvironmentVariable("VANTOR_TEST_SERVER");
}
QString testServerPassword() {
    return qEnvironmentVariable("VANTOR_TEST_SERVER_PASSWORD");
}

class UserAdminTest : public test::AdminFixture {
protected:
    void SetUp() override {
        if (testServer().isEmpty() || testServerPassword().isEmpty())
            GTEST_SKIP()
                << "no Firebird server to administer: VANTOR_TEST_SERVER and VANTOR_TEST_SERVER_PASSWORD "
                   "are not set (scripts/start-test-server.sh sets them)";
        AdminFixture::SetUp();
        // Only the server part of the name matters to the window.
        module->IBDatabase1.setDatabaseName(testServer() + QStringLiteral(":/srv/vantor/books.fdb"));
        user = QStringLiteral("VTEST") + QString::fromLatin1(crypto::Random::bytes(4).toHex()).toUpper();
        window = std::make_unique<TfrmUserAdmin>();
        window->show();
    }
    void TearDown() override {
        if (window) {
            window.reset();
            try {
                db::deleteUser(sysdba(), user);
            } catch (const db::DbError&) {
                // deleted by the test already
            }
        }
        AdminFixture::TearDown();
    }
    db::ServiceLogin sysdba() const { return {testServer(), QStringLiteral("SYSDBA"), testServerPassword()}; }

    void type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    void login(const QString& name, const QString& password) {
        type(window->edtUser, name);
        type(window->edtPassword, password);
        QTest::keyClick(window->edtPassword, Qt::Key_Return);
    }
    void perform(QRadioButton* what, const QString& name, const QString& password, const QString& confirm) {
        what->setChecked(true);
        if (window->edtUsername->isEnabled()) type(window->edtUsername, name);
        type(window->edtNewPassword, password);
        type(window->edtConfirm, confirm);
        window->btnPerform->click();
    }
    QWidget* page() const { return window->PageControl1->currentWidget(); }

    QString user;
    std::unique_ptr<TfrmUserAdmin> window;
};

TEST_F(UserAdminTest, SysdbaAddsAUserWhoChangesOnlyHisOwnPasswordAndSysdbaDeletesHim) {
    EXPECT_EQ(window->Session.server(), testServer());
    login(QStringLiteral("sysdba"), testServerPassword()); // typed in upper case
    ASSERT_EQ(page(), window->change) << prompts.texts().join('\n').toStdString();
    EXPECT_TRUE(window->edtUsername->isEnabled());
    EXPECT_TRUE(window->rbAdd->isEnabled());
    EXPECT_TRUE(window->rbChangePassword->isChecked());

    perform(window->rbAdd, user.toLower(), QStringLiteral("first pw"), QStringLiteral("first pw"));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
    EXPECT_EQ(page(), window->change);

    // Every show starts again at the login page.
    window->hide();
    window->show();
    EXPECT_EQ(page(), window->tsLogin);
    EXPECT_TRUE(window->edtUser->text().isEmpty());
    login(user, QStringLiteral("first pw"));
    ASSERT_EQ(page(), window->change) << prompts.texts().join('\n').toStdString();
    EXPECT_FALSE(window->edtUsername->isEnabled());
    EXPECT_EQ(window->edtUsername->text(), user);
    EXPECT_FALSE(window->rbAdd->isEnabled());
    EXPECT_FALSE(window->rbDelete->isEnabled());

    perform(window->rbChangePassword, {}, QStringLiteral("second pw"), QStringLiteral("second pX"));
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              QStringList{"The new and confirm passwords do not match. Please retype them again."});
    EXPECT_TRUE(window->edtNewPassword->text().isEmpty());
    EXPECT_EQ(page(), window->change);
    perform(window->rbChangePassword, {}, QStringLiteral("second pw"), QStringLiteral("second pw"));
    EXPECT_EQ(page(), window->tsLogin);

    // The server refuses him what only SYSDBA may do, whatever the window lets through.
    const db::ServiceLogin him{testServer(), user, QStringLiteral("second pw")};
    EXPECT_THROW(db::addUser(him, user + QStringLiteral("X"), QStringLiteral("x")), db::DbError);
    EXPECT_THROW(db::deleteUser(him, QStringLiteral("SYSDBA")), db::DbError);
    UserAdminSession session(testServer());
    session.login(user, QStringLiteral("second pw"));
    EXPECT_THROW(session.addUser(user + QStringLiteral("X"), QStringLiteral("x")), AdminError);
    EXPECT_THROW(session.deleteUser(QStringLiteral("SYSDBA")), AdminError);
    EXPECT_THROW(session.changePassword(QStringLiteral("SYSDBA"), QStringLiteral("x")), AdminError);

    // The old password no longer logs in: the server's message, and the login page stays.
    prompts.clearShown();
    login(user, QStringLiteral("first pw"));
    EXPECT_EQ(page(), window->tsLogin);
    ASSERT_EQ(prompts.texts(PromptKind::Error).size(), 1);
    EXPECT_FALSE(prompts.texts(PromptKind::Error).first().contains(QStringLiteral("first pw")));

    login(QStringLiteral("SYSDBA"), testServerPassword());
    ASSERT_EQ(page(), window->change);
    prompts.clearShown();
    prompts.answerButton(ui::Button::Yes);
    perform(window->rbDelete, user, {}, {});
    EXPECT_EQ(prompts.texts(),
              (QStringList{"Are you sure you want to delete " + user + "?", "User successfully deleted."}));
    EXPECT_EQ(page(), window->change) << "SYSDBA stays after deleting another user";
    EXPECT_THROW(db::checkServiceLogin(him), db::DbError);
}

TEST_F(UserAdminTest, LocalChecksAndTheServersRefusalOfAnExistingName) {
    login(QStringLiteral("SYSDBA"), testServerPassword());
    ASSERT_EQ(page(), window->change);
    perform(window->rbAdd, QStringLiteral("  "), QStringLiteral("pw"), QStringLiteral("pw"));
    EXPECT_EQ(prompts.texts(PromptKind::Error), QStringList{"Username cannot be blank."});

    perform(window->rbAdd, user, QStringLiteral("pw"), QStringLiteral("pw"));
    prompts.clearShown();
    perform(window->rbAdd, user, QStringLiteral("pw"), QStringLiteral("pw"));
    EXPECT_EQ(prompts.texts(PromptKind::Error).size(), 1) << "the name exists already";
    EXPECT_EQ(page(), window->change);

    prompts.clearShown();
    prompts.answerButton(ui::Button::Cancel);
    perform(window->rbDelete, user, {}, {});
    EXPECT_EQ(prompts.texts().size(), 1);
    EXPECT_NO_THROW(db::checkServiceLogin({testServer(), user, QStringLiteral("pw")})) << "Cancel keeps him";
}

TEST_F(UserAdminTest, AWrongPasswordKeepsTheLoginPage) {
    login(QStringLiteral("SYSDBA"), testServerPassword() + QStringLiteral("-wrong"));
    EXPECT_EQ(page(), window->tsLogin);
    ASSERT_EQ(prompts.texts(PromptKind::Error).size(), 1);
    EXPECT_FALSE(prompts.texts(PromptKind::Error).first().contains(testServerPassword()));
    EXPECT_FALSE(window->Session.loggedIn());
}

// The window's pages for review; the change page needs the server.
class UserAdminScreenshot : public test::AdminFixture {
protected:
    void SetUp() override {
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        AdminFixture::SetUp();
    }
};

// Needs no server: the entry itself keeps a name no longer than the column every voucher stores it in.
using UserAdminEntries = test::AdminFixture;
TEST_F(UserAdminEntries, AUsernameTakesAtMostTheWidthVouchersStoreItIn) {
    const int width = ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("USERID"));
    ASSERT_GT(width, 0);
    TfrmUserAdmin window;
    QTest::keyClicks(window.edtUsername, QStringLiteral("a").repeated(width + 10));
    EXPECT_EQ(window.edtUsername->text(), QStringLiteral("A").repeated(width));
}

// A local database file is opened by the embedded engine, without a server: there are no users to keep.
TEST_F(UserAdminEntries, OnALocalFileItSaysUsersAreKeptByTheServerAndOffersNoLogin) {
    TfrmUserAdmin window;
    window.show();
    EXPECT_TRUE(window.lblLocalFile->isVisible());
    EXPECT_EQ(window.lblLocalFile->text(),
              QStringLiteral("Database users are kept by the database server. This database is a local file "
                             "opened without a server, so it has no users to manage here."));
    for (QWidget* w : std::initializer_list<QWidget*>{window.edtUser, window.edtPassword, window.btnLogin})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(window.btnClose->isEnabled());
    window.btnLoginClick(); // even when reached some other way: no attempt, no raw network error
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(window.PageControl1->currentWidget(), window.tsLogin);

    // The same window over a server's database offers its login.
    module->IBDatabase1.setDatabaseName(QStringLiteral("fbserver:/srv/vantor/books.fdb"));
    window.hide();
    window.show();
    EXPECT_FALSE(window.lblLocalFile->isVisible());
    EXPECT_TRUE(window.btnLogin->isEnabled());
    EXPECT_TRUE(window.edtUser->isEnabled());
    EXPECT_EQ(window.Session.server(), QStringLiteral("fbserver"));
}

TEST_F(UserAdminScreenshot, LoginAndChangePages) {
    TfrmUserAdmin window;
    window.resize(420, 320);
    window.show();
    QTest::keyClicks(window.edtUser, QStringLiteral("sysdba"));
    vantor::test::saveScreenshot(window, QStringLiteral("admin-user-admin-login"));
    if (testServer().isEmpty() || testServerPassword().isEmpty()) return;
    module->IBDatabase1.setDatabaseName(testServer() + QStringLiteral(":/srv/vantor/books.fdb"));
    window.hide();
    window.show();
    QTest::keyClicks(window.edtUser, QStringLiteral("SYSDBA"));
    QTest::keyClicks(window.edtPassword, testServerPassword());
    window.btnLogin->click();
    vantor::test::saveScreenshot(window, QStringLiteral("admin-user-admin-change"));
}

} // namespace
} // namespace vantor::admin
