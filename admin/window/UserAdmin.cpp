/*
 * Logs in to the server's user service and then changes a password or adds or deletes a user, on
 * two pages of one tab widget. Showing the window runs FormShow, which tells a server from a local
 * file and opens the login page. A successful login leads to showChangePage, which sets the fields
 * by the rights of the session, and btnPerformClick hands the chosen action to Session. Session is
 * the state the pages share: the change page needs it logged in, and showLoginPage logs it out.
 * Depending on the action and its result, the window then stays on the change page or returns to
 * the login.
 */
#include "admin/window/UserAdmin.h"

#include "admin/DatabaseLocation.h"
#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/window/ColumnLimits.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vantor::admin {
namespace {

// Both user name boxes ask for capitals; the password boxes do not, so a password keeps its case
// as typed.
QLineEdit* namedBox(QWidget* parent, const QString& name, bool masked, bool upperCase = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(200);
    if (masked) box->setEchoMode(QLineEdit::Password);
    if (upperCase) ui::typeInCapitals(box);
    return box;
}

constexpr int kWholeText = 32767; // a line entry's own default: no limit of ours

// A user's name is saved with every voucher the user keeps: a longer one could never save.
void limitToUserIdColumn(QLineEdit* box) {
    LimitToColumn(box, QStringLiteral("JEVH"), QStringLiteral("USERID"));
}

QRadioButton* namedRadio(QWidget* parent, const QString& name, const QString& caption) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    return radio;
}

QLabel* heading(QWidget* parent, const QString& text, int pointSize) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

const QString kBlankUser = QStringLiteral("Username cannot be blank.");
const QString kMismatch =
    QStringLiteral("The new and confirm passwords do not match. Please retype them again.");

} // namespace

QString UsersOfALocalFileText() {
    return QStringLiteral(
        "Database users are kept by the database server. This database is a local file opened without a "
        "server, so it has no users to manage here.");
}

TfrmUserAdmin::TfrmUserAdmin(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmUserAdmin"));
    setWindowTitle(QStringLiteral("User Admin"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Without visible tabs the user cannot switch pages by hand, so the change page is reached
    // only through the code that follows a login.
    PageControl1->tabBar()->hide();

    // --- login page
    tsLogin = new QWidget;
    tsLogin->setObjectName(QStringLiteral("tsLogin"));
    edtUser = namedBox(tsLogin, QStringLiteral("edtUser"), false, true);
    edtPassword = namedBox(tsLogin, QStringLiteral("edtPassword"), true);
    btnLogin = ui::namedButton(QStringLiteral("btnLogin"), QStringLiteral("Login"), tsLogin);
    btnClose = ui::namedButton(QStringLiteral("btnClose"), QStringLiteral("Close"), tsLogin);
    lblLocalFile = new QLabel(UsersOfALocalFileText(), tsLogin);
    lblLocalFile->setObjectName(QStringLiteral("lblLocalFile"));
    lblLocalFile->setWordWrap(true);
    lblLocalFile->hide();
    connect(btnLogin, &QPushButton::clicked, this, &TfrmUserAdmin::btnLoginClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // Enter in the name box moves on to the password and does not log in yet.
    connect(edtUser, &QLineEdit::returnPressed, edtPassword, [this] { edtPassword->setFocus(); });
    // Enter in the password box logs in, unless the name is blank; then the focus goes back to the
    // name. It uses click, which does nothing while btnLogin is disabled.
    connect(edtPassword, &QLineEdit::returnPressed, this, [this] {
        if (edtUser->text().trimmed().isEmpty())
            edtUser->setFocus();
        else
            btnLogin->click();
    });
    {
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Username"), edtUser);
        form->addRow(QStringLiteral("Password"), edtPassword);
        auto* page = new QVBoxLayout(tsLogin);
        page->addWidget(heading(tsLogin, QStringLiteral("Firebird Server"), 16));
        page->addWidget(heading(tsLogin, QStringLiteral("User Admin"), 12));
        page->addSpacing(12);
        page->addWidget(lblLocalFile);
        page->addLayout(form);
        page->addStretch();
        page->addLayout(ui::buttonRow({btnLogin, btnClose}));
    }
    PageControl1->addTab(tsLogin, QStringLiteral("Login"));

    // --- change page
    change = new QWidget;
    change->setObjectName(QStringLiteral("change"));
    edtUsername = namedBox(change, QStringLiteral("edtUsername"), false, true);
    // The limit set here is not final: showChangePage sets it again after each login, according to
    // who logged in.
    limitToUserIdColumn(edtUsername);
    edtNewPassword = namedBox(change, QStringLiteral("edtNewPassword"), true);
    edtConfirm = namedBox(change, QStringLiteral("edtConfirm"), true);
    rbChangePassword =
        namedRadio(change, QStringLiteral("rbChangePassword"), QStringLiteral("Change Password"));
    rbAdd = namedRadio(change, QStringLiteral("rbAdd"), QStringLiteral("Add"));
    rbDelete = namedRadio(change, QStringLiteral("rbDelete"), QStringLiteral("Delete"));
    btnPerform = ui::namedButton(QStringLiteral("btnPerform"), QStringLiteral("Perform"), change);
    btnPerform->setDefault(true);
    btnClose2 = ui::namedButton(QStringLiteral("btnClose2"), QStringLiteral("Close"), change);
    connect(btnPerform, &QPushButton::clicked, this, &TfrmUserAdmin::btnPerformClick);
    connect(btnClose2, &QPushButton::clicked, this, &QWidget::close);
    // This window is not a dialog, and Qt lets Enter press the default button only in dialogs.
    // Each box therefore passes Enter on to btnPerform itself.
    for (QLineEdit* box : {edtUsername, edtNewPassword, edtConfirm})
        connect(box, &QLineEdit::returnPressed, btnPerform, &QPushButton::click);
    {
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("username"), edtUsername);
        form->addRow(QStringLiteral("new password"), edtNewPassword);
        form->addRow(QStringLiteral("confirm"), edtConfirm);
        auto* choice = new QGroupBox(change);
        auto* radios = new QVBoxLayout(choice);
        radios->addWidget(rbChangePassword);
        radios->addWidget(rbAdd);
        radios->addWidget(rbDelete);
        auto* page = new QVBoxLayout(change);
        page->addLayout(form);
        page->addWidget(choice);
        page->addStretch();
        page->addLayout(ui::buttonRow({btnPerform, btnClose2}));
    }
    PageControl1->addTab(change, QStringLiteral("Change"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    // Puts the window in its logged-out state at once; FormShow does the same again on each show
    // that the program causes.
    showLoginPage();
}

TfrmUserAdmin::~TfrmUserAdmin() {
    if (frmUserAdmin == this) frmUserAdmin = nullptr;
}

void TfrmUserAdmin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window is a spontaneous show and does not run FormShow, so it neither
    // ends the session nor clears what was typed.
    if (!event->spontaneous()) FormShow();
}

// The server and the kind of database are worked out anew on each call, so the window follows the
// database that is connected now and not the one from an earlier show.
void TfrmUserAdmin::FormShow() {
    const QString database = DataModule1 ? DataModule1->IBDatabase1.databaseName() : QString();
    Session.setServer(UserAdminServerName(database));
    // Without a data module this is false, so the login fields stay enabled and the server name
    // comes from an empty database name.
    localFile_ = DataModule1 && !LocateDatabase(database).onServer();
    lblLocalFile->setVisible(localFile_);
    for (QWidget* w : std::initializer_list<QWidget*>{edtUser, edtPassword, btnLogin})
        w->setEnabled(!localFile_);
    showLoginPage();
}

// Going back to this page always ends the session, so a caller that shows it after a failure or a
// change forces a new login. The typed password is cleared as well.
void TfrmUserAdmin::showLoginPage() {
    Session.logout();
    edtUser->clear();
    edtPassword->clear();
    PageControl1->setCurrentWidget(tsLogin);
    edtUser->setFocus();
}

// Call this only after a successful login, because the fields are set from Session.
void TfrmUserAdmin::showChangePage() {
    edtNewPassword->clear();
    edtConfirm->clear();
    // Resets the choice on each login. Otherwise Add or Delete, left selected by SYSDBA, would
    // still be checked for an ordinary user, for whom those buttons are disabled.
    rbChangePassword->setChecked(true);
    PageControl1->setCurrentWidget(change);
    const bool admin = Session.isSysdba();
    rbAdd->setEnabled(admin);
    rbDelete->setEnabled(admin);
    edtUsername->setEnabled(admin);
    if (admin) {
        // An ordinary user's login before this one may have raised the limit to kWholeText, so the
        // column's limit is put back before SYSDBA types a name.
        limitToUserIdColumn(edtUsername);
        edtUsername->clear();
        edtUsername->setFocus();
    } else {
        // The user's own name, never typed here, is shown and used whole, whatever its length.
        edtUsername->setMaxLength(kWholeText);
        // The limit has to be raised before the text is set, because QLineEdit cuts text to its
        // current limit. With a limit of 10, a name of 12 letters would lose its last two and
        // btnPerformClick would send a different user.
        edtUsername->setText(Session.user());
        edtNewPassword->setFocus();
    }
}

void TfrmUserAdmin::btnLoginClick() {
    if (localFile_) return; // no server to log in to
    try {
        Session.login(edtUser->text(), edtPassword->text());
    } catch (const db::DbError& e) {
        // A refused login stays on this page and keeps both entries, so the user can correct one
        // and try again.
        ui::prompts().error(this, e.message());
        return;
    }
    showChangePage();
}

// Used for adding a user and changing a password; deleting needs no password and tests the name
// itself. The passwords are compared exactly as typed, including case and spaces, while the name
// is trimmed only to see whether it is blank.
bool TfrmUserAdmin::checkEntries() {
    if (edtUsername->text().trimmed().isEmpty()) {
        ui::prompts().error(this, kBlankUser);
        return false;
    }
    if (edtNewPassword->text() != edtConfirm->text()) {
        ui::prompts().error(this, kMismatch);
        // The boxes are masked, so the user cannot see which one is wrong. Both are cleared and
        // typing starts again at the first.
        edtNewPassword->clear();
        edtConfirm->clear();
        edtNewPassword->setFocus();
        return false;
    }
    return true;
}

void TfrmUserAdmin::showFailure(const std::exception& e) {
    ui::prompts().error(this, QString::fromUtf8(e.what())); // the server's message, or the refusal
}

void TfrmUserAdmin::afterAccountChange(const QString& target) {
    // The name is trimmed and put in capitals before the comparison, so " sysdba " counts as
    // SYSDBA's own account and leads to the login page. After a change to CLERK, SYSDBA stays here
    // for the next action. An ordinary user always goes back to the login.
    if (Session.isSysdba() && target.trimmed().toUpper() != Session.user()) {
        edtNewPassword->clear();
        edtConfirm->clear();
        PageControl1->setCurrentWidget(change);
        edtUsername->setFocus();
    } else {
        showLoginPage();
    }
}

// The three choices end differently. Add stays on this page whether it worked or not; Delete and
// Change Password go to the login page on failure and let afterAccountChange decide on success.
void TfrmUserAdmin::btnPerformClick() {
    const QString target = edtUsername->text();
    if (rbAdd->isChecked()) {
        if (!checkEntries()) return;
        try {
            Session.addUser(target, edtNewPassword->text());
        } catch (const std::exception& e) {
            showFailure(e);
        }
        // The session stays open and the entries stay in their boxes, so a refused name can be
        // corrected without a new login.
        edtUsername->setFocus();
        return;
    }
    if (rbDelete->isChecked()) {
        // Only Yes goes on; another answer leaves the page and its entries as they were.
        if (ui::prompts().ask(this, ui::PromptKind::Confirm,
                              QStringLiteral("Are you sure you want to delete ") + target +
                                  QStringLiteral("?"),
                              ui::Button::Yes | ui::Button::Cancel) != ui::Button::Yes)
            return;
        if (target.trimmed().isEmpty()) {
            ui::prompts().error(this, kBlankUser);
            return;
        }
        try {
            Session.deleteUser(target);
        } catch (const std::exception& e) {
            showFailure(e);
            showLoginPage();
            return;
        }
        ui::prompts().information(this, QStringLiteral("User successfully deleted."));
        afterAccountChange(target);
        return;
    }
    // Neither Add nor Delete is checked, so this is Change Password. For an ordinary user the
    // target is the name showChangePage put in the disabled box.
    if (!checkEntries()) return;
    try {
        Session.changePassword(target, edtNewPassword->text());
    } catch (const std::exception& e) {
        showFailure(e);
        showLoginPage();
        return;
    }
    afterAccountChange(target);
}

} // namespace vantor::admin
