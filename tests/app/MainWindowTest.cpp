// The main window: logged-out and logged-in states, login and logout, the menus, the show and the close.
#include "admin/window/Config.h"
#include "admin/window/DBBackup.h"
#include "admin/window/DBRestore.h"
#include "admin/window/TemplatesMgmt.h"
#include "admin/window/UserAdmin.h"
#include "bank/window/BankStatement.h"
#include "app/About.h"
#include "app/Main.h"
#include "core/Funds.h"
#include "jev/window/BooksCheckWindow.h"
#include "jev/window/JEV.h"
#include "journals/window/Journals.h"
#include "ledgers/window/SL.h"
#include "masters/window/Banks.h"
#include "masters/window/ChartAcct.h"
#include "masters/window/CostCenters.h"
#include "masters/window/Customers.h"
#include "masters/window/EconUnits.h"
#include "masters/window/Personnel.h"
#include "masters/window/Suppliers.h"
#include "masters/window/TrustFundList.h"
#include "property/window/Assets.h"
#include "property/window/AssetsReport.h"
#include "statements/window/CCBalances.h"
#include "statements/window/FS2.h"
#include "statements/window/TrialBalance.h"
#include "tests/app/AppFixture.h"
#include "tests/app/Ed25519TestKey.h"
#include "tests/support/UnwritableFolder.h"
#include "trust/window/SORD.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace vantor;
using namespace vantor::test;

namespace {

// The captions of a menu bar's menus and their items: "File: Exit", separators as "-".
QStringList menuOutline(QMenuBar* bar) {
    // Titles stand unindented and items get two blanks, so a File menu holding Exit gives "File",
    // "  Exit". Hidden items are listed as well. Each top entry must own a menu, since its menu is
    // used unchecked.
    QStringList outline;
    for (QAction* top : bar->actions()) {
        outline << top->text();
        for (QAction* a : top->menu()->actions())
            outline << QStringLiteral("  ") + (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return outline;
}

QStringList toolBarCaptions() {
    // Goes by the bar's actions to get the captions in display order. Separators are no
    // QToolButton and drop out at the cast; a hidden button would still be listed, as visibility
    // is not looked at.
    QStringList captions;
    for (QAction* a : frmMain->ToolBar1->actions())
        if (auto* b = qobject_cast<QToolButton*>(frmMain->ToolBar1->widgetForAction(a)))
            captions << b->text();
    return captions;
}

// The buttons that need a login: vouchers, journals, ledgers, trial balance, financial statements
// and bank reconciliation. ToolButton1 and ToolButton7 are left out because they also work while
// logged out, ToolButton6 because it is not shown.
QList<QToolButton*> workButtons() {
    return {frmMain->ToolButton2, frmMain->ToolButton4, frmMain->ToolButton9,
            frmMain->ToolButton8, frmMain->ToolButton3, frmMain->ToolButton5};
}

class MainWindowTest : public WindowTest {};

TEST_F(MainWindowTest, StartsLoggedOutWithOnlyExitAndLoginUsable) {
    frmMain->show();

    // The window has two complete menu bars, and the login state decides which one is active; the
    // other is hidden and not rebuilt.
    EXPECT_EQ(frmMain->activeMenu(), frmMain->MainMenu2);
    EXPECT_TRUE(frmMain->MainMenu1->isHidden());
    EXPECT_EQ(menuOutline(frmMain->MainMenu2), (QStringList{"File", "  Exit", "Help", "  About"}));
    EXPECT_EQ(toolBarCaptions(), (QStringList{"E&xit", "Login", "JEV", "Journals", "GL/SL", "Trial Balance",
                                              "FS", "Reports", "Bank Recon"}));
    EXPECT_TRUE(frmMain->ToolButton1->isEnabled());
    EXPECT_TRUE(frmMain->ToolButton7->isEnabled());
    for (QToolButton* b : workButtons())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(frmMain->ToolButton6->isVisibleTo(frmMain));
    EXPECT_EQ(frmMain->ToolBar1->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    EXPECT_FALSE(module->IBDatabase1.connected()); // nothing opens the database before Login
    EXPECT_FALSE(frmMain->ConnectedMarkShown());
    EXPECT_EQ(frmMain->windowTitle(), QStringLiteral("Vantor: "));
    // The month name is English whatever the machine's locale, so the expected text is made with
    // an explicit English locale as well.
    EXPECT_EQ(frmMain->StatusPanelText(2),
              QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("MMMM d, yyyy")));
    EXPECT_EQ(frmMain->StatusPanelText(4), module->AppVersion1.Version() + QLatin1Char(' ') +
                                               QString::number(module->AppVersion1.Build()));
}

TEST_F(MainWindowTest, TheLoggedInMenuHoldsEveryItemInOrder) {
    // Needs neither show nor login: MainMenu1 is already filled when the window is made, and a
    // login only brings it up.
    EXPECT_EQ(menuOutline(frmMain->MainMenu1), (QStringList{"File",
                                                            "  Chart of Accounts",
                                                            "  Budget",
                                                            "  Responsibility Centers",
                                                            "  Suppliers",
                                                            "  Customers",
                                                            "  Personnel",
                                                            "  Trust Funds",
                                                            "  Enterprise Units",
                                                            "  Banks",
                                                            "  -",
                                                            "  Reset JEV Number Generator",
                                                            "  Reset Advice Number Generator",
                                                            "  Change Lock Password",
                                                            "  User Admin",
                                                            "  Configuration",
                                                            "  Database Backup",
                                                            "  Database Restore",
                                                            "  -",
                                                            "  E&xit",
                                                            "Transactions",
                                                            "  JEV",
                                                            "  Supplemental",
                                                            "  Setup",
                                                            "  Multi",
                                                            "Ledgers",
                                                            "  Supplier",
                                                            "  Account Ledgers",
                                                            "Reports",
                                                            "  Responsibility Center Balances",
                                                            "  Budget Balances",
                                                            "  Cash In Bank",
                                                            "  Schedules",
                                                            "  Transactions",
                                                            "  Transmittal",
                                                            "  Ad Hoc Queries",
                                                            "  Report of Checks Issued",
                                                            "  Supplier Ledger",
                                                            "  Report of Revenues and Receipts",
                                                            "  Unliquidated Advances",
                                                            "  Test",
                                                            "  Checker",
                                                            "  Forward",
                                                            "  Assets Report",
                                                            "  Disbursements Report",
                                                            "  Accountants Advice",
                                                            "  Budget vs. Actual",
                                                            "  Budget Checker",
                                                            "  SORD",
                                                            "Tools",
                                                            "  Templates Management",
                                                            "  Check Books",
                                                            "Help",
                                                            "  About"}));
    // These two appear in the outline above because an invisible action stays in its menu; hiding
    // an item must not remove it.
    EXPECT_FALSE(frmMain->item(QStringLiteral("AdHocQueries1"))->isVisible());
    EXPECT_FALSE(frmMain->item(QStringLiteral("Test1"))->isVisible());
    // Items whose windows are not wired yet are there, disabled.
    EXPECT_TRUE(frmMain->item(QStringLiteral("Budget1"))->isEnabled()); // the budget windows are built
    for (const char* item : {"Supplemental1", "BudgetBalances1", "BudgetvsActual1", "BudgetChecker1"})
        EXPECT_TRUE(frmMain->item(QString::fromLatin1(item))->isEnabled()) << item;
    EXPECT_TRUE(frmMain->item(QStringLiteral("AssetsReport1"))->isEnabled());
    EXPECT_TRUE(frmMain->item(QStringLiteral("SupplierLedger1"))->isEnabled());
    EXPECT_TRUE(frmMain->item(QStringLiteral("Suppliers1"))->isEnabled());
    EXPECT_TRUE(frmMain->item(QStringLiteral("Exit1"))->isEnabled());
    EXPECT_TRUE(frmMain->item(QStringLiteral("About1"))->isEnabled());
}

TEST_F(MainWindowTest, AWiredWindowEnablesItsItemsAndOpensFromMenuAndToolButton) {
    // The openers below keep a reference to this local list, so none of them may run once the test
    // body has ended.
    QStringList opened;
    // Openers are registered by window class, not by menu item. One registration therefore serves
    // every item and button leading to that window, here both Supplier1 and SupplierLedger1.
    frmMain->setOpener(QStringLiteral("TfrmSupplierLedger"), [&] { opened << QStringLiteral("ledger"); });
    frmMain->setOpener(QStringLiteral("TfrmJEV"), [&] { opened << QStringLiteral("jev"); });
    EXPECT_TRUE(frmMain->item(QStringLiteral("Supplier1"))->isEnabled());
    EXPECT_TRUE(frmMain->item(QStringLiteral("SupplierLedger1"))->isEnabled());
    EXPECT_TRUE(frmMain->item(QStringLiteral("JEV1"))->isEnabled());
    EXPECT_TRUE(frmMain->item(QStringLiteral("AccountLedgers1"))->isEnabled());
    // The table from item to window class can be asked without a window object and without opening
    // anything.
    EXPECT_EQ(TfrmMain::windowOfItem(QStringLiteral("ChangeLockPassword1")),
              QStringLiteral("TdlgChangeTreasPass"));

    login();
    frmMain->item(QStringLiteral("Supplier1"))->trigger();
    frmMain->item(QStringLiteral("SupplierLedger1"))->trigger();
    // Shares the TfrmJEV opener with the JEV1 item, which is why it adds "jev" to the list.
    frmMain->ToolButton2->click();
    // Every menu window is wired by now; a new opener replaces the one wired at start-up.
    frmMain->setOpener(QStringLiteral("TfrmBudget2"), [&] { opened << QStringLiteral("budget"); });
    EXPECT_TRUE(frmMain->item(QStringLiteral("Budget1"))->isEnabled());
    frmMain->item(QStringLiteral("Budget1"))->trigger();
    frmMain->setOpener(QStringLiteral("TfrmFS2"), [&] { opened << QStringLiteral("fs"); });
    frmMain->ToolButton3->click(); // a tool button follows its window's opener
    // One entry for each trigger, in order: two menu items for the ledger, a tool button for the
    // voucher, then the replaced budget opener and the replaced statements opener.
    EXPECT_EQ(opened, (QStringList{"ledger", "ledger", "jev", "budget", "fs"}));
}

TEST_F(MainWindowTest, TheMenusAndToolBarOpenTheWindowsBuiltSoFar) {
    login();
    frmMain->ToolButton2->click();
    // Several of these globals stay null until their window is first opened, so each is asserted
    // before it is used; a failed opener then ends the test without a crash.
    ASSERT_NE(frmJEV, nullptr);
    EXPECT_TRUE(frmJEV->isVisible());
    frmMain->ToolButton9->click();
    ASSERT_NE(ledgers::frmSL, nullptr);
    EXPECT_TRUE(ledgers::frmSL->isVisible());
    frmMain->item(QStringLiteral("ChartofAccounts1"))->trigger();
    ASSERT_NE(masters::frmChartAcct, nullptr);
    EXPECT_TRUE(masters::frmChartAcct->isVisible());
    frmMain->item(QStringLiteral("TrustFunds1"))->trigger();
    EXPECT_TRUE(masters::frmTrustFundList->isVisible());
    frmMain->item(QStringLiteral("Configuration1"))->trigger();
    ASSERT_NE(admin::frmConfig, nullptr);
    EXPECT_TRUE(admin::frmConfig->isVisible());
    // The master files: four made when first opened, the enterprises and banks at start-up.
    ASSERT_NE(masters::frmEconUnits, nullptr);
    ASSERT_NE(masters::frmBanks, nullptr);
    // Holds functions and not the pointers themselves, because four of the pointers are still null
    // when the list is built. Each one has to be read after its item was triggered.
    const QList<std::pair<const char*, std::function<QWidget*()>>> masterFiles = {
        {"ResponsibilityCenters1", [] { return masters::frmCostCenters; }},
        {"Suppliers1", [] { return masters::frmSuppliers; }},
        {"Customers1", [] { return masters::frmCustomers; }},
        {"Personnel1", [] { return masters::frmPersonnel; }},
        {"EnterpriseUnits1", [] { return masters::frmEconUnits; }},
        {"Banks1", [] { return masters::frmBanks; }},
    };
    for (const auto& [item, window] : masterFiles) {
        SCOPED_TRACE(item);
        frmMain->item(QString::fromLatin1(item))->trigger();
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(window()->isVisible());
    }
    // The modal dialog runs inside trigger(), so its answer has to be queued beforehand.
    prompts.answerModal(QDialog::Rejected);
    frmMain->item(QStringLiteral("ChangeLockPassword1"))->trigger();
    ASSERT_FALSE(prompts.shown().empty());
    // The login dialog is the first prompt on record, so the lock password's dialog is looked for
    // at the end.
    EXPECT_EQ(prompts.shown().back().kind, ui::PromptKind::Modal);
    frmMain->item(QStringLiteral("UserAdmin1"))->trigger();
    ASSERT_NE(admin::frmUserAdmin, nullptr);
    EXPECT_TRUE(admin::frmUserAdmin->isVisible());
    frmMain->item(QStringLiteral("DatabaseBackup1"))->trigger();
    ASSERT_NE(admin::frmBackup, nullptr);
    EXPECT_TRUE(admin::frmBackup->isVisible());
    frmMain->item(QStringLiteral("DatabaseRestore1"))->trigger();
    ASSERT_NE(admin::frmRestore, nullptr);
    EXPECT_TRUE(admin::frmRestore->isVisible());
    frmMain->item(QStringLiteral("TemplatesManagement1"))->trigger();
    ASSERT_NE(admin::frmTemplatesMgmt, nullptr);
    EXPECT_TRUE(admin::frmTemplatesMgmt->isVisible());
    admin::frmTemplatesMgmt->L.first();
    EXPECT_EQ(admin::frmTemplatesMgmt->L.asString(QStringLiteral("FundName")), QStringLiteral("ALL"));
}

TEST_F(MainWindowTest, ThePropertyAndTrustWindowsOpenAsTheirEntryPointsSay) {
    login();
    frmMain->item(QStringLiteral("AssetsReport1"))->trigger();
    ASSERT_NE(property::frmAssetsReport, nullptr);
    EXPECT_TRUE(property::frmAssetsReport->isVisible());
    property::frmAssetsReport->close();
    frmMain->item(QStringLiteral("SORD1"))->trigger();
    ASSERT_NE(trust::frmSORD, nullptr);
    EXPECT_TRUE(trust::frmSORD->isVisible());
    trust::frmSORD->close();
    // The register has no menu item or button; its handler makes it on first use.
    EXPECT_EQ(property::frmAssets, nullptr);
    // frmAssets was null just before, so the window found afterwards can only come from this
    // handler.
    frmMain->Assets1Click();
    ASSERT_NE(property::frmAssets, nullptr);
    EXPECT_TRUE(property::frmAssets->isVisible());
    property::frmAssets->close();
}

TEST_F(MainWindowTest, LoginSwitchesToTheFullMenuAndLogoutReturns) {
    login();

    // The detail of a modal prompt names the dialog's class, which shows that the button opened
    // the login dialog and not some other box.
    EXPECT_EQ(prompts.shown().at(0).detail, QStringLiteral("vantor::TdlgLogin"));
    ASSERT_TRUE(module->IBDatabase1.connected());
    EXPECT_EQ(frmMain->activeMenu(), frmMain->MainMenu1);
    EXPECT_EQ(frmMain->ToolButton7->text(), QStringLiteral("Logout"));
    // The tool buttons work while logged in, those of windows not built yet stay off like their items.
    EXPECT_TRUE(frmMain->ToolButton2->isEnabled());
    EXPECT_TRUE(frmMain->ToolButton4->isEnabled());
    frmMain->ToolButton4->click();
    ASSERT_NE(frmJournals, nullptr);
    EXPECT_TRUE(frmJournals->isVisible());
    frmJournals->close();
    EXPECT_TRUE(frmMain->ToolButton9->isEnabled()); // the ledgers
    EXPECT_TRUE(frmMain->ToolButton8->isEnabled()); // the trial balance, made on first use
    frmMain->ToolButton8->click();
    ASSERT_NE(frmTrialBalance, nullptr);
    EXPECT_TRUE(frmTrialBalance->isVisible());
    // Clicked while the window is still open: the title must come out the same as after a first
    // opening.
    frmMain->ToolButton8->click();
    EXPECT_EQ(frmTrialBalance->windowTitle(), QStringLiteral("Trial Balance"));
    frmTrialBalance->close();
    EXPECT_TRUE(frmMain->ToolButton5->isEnabled()); // the bank reconciliation, made on first use
    frmMain->ToolButton5->click();
    ASSERT_NE(frmBankStatement, nullptr);
    EXPECT_TRUE(frmBankStatement->isVisible());
    frmBankStatement->close();
    EXPECT_TRUE(frmMain->ToolButton3->isEnabled()); // the financial statements, made at start-up
    frmMain->ToolButton3->click();
    ASSERT_NE(frmFS2, nullptr);
    EXPECT_TRUE(frmFS2->isVisible());
    frmFS2->close();
    EXPECT_TRUE(frmMain->item(QStringLiteral("ChartofAccounts1"))->isVisible()); // no RESTRICTCHART
    EXPECT_EQ(frmMain->StatusPanelText(0), QStringLiteral("Connected to ") + dbPath);
    // The ID was typed as "sysdba"; the login shows it in upper case.
    EXPECT_EQ(frmMain->StatusPanelText(1), QStringLiteral("User : SYSDBA"));
    EXPECT_EQ(frmMain->StatusPanelText(3), QStringLiteral("FUND: 100"));
    EXPECT_TRUE(frmMain->ConnectedMarkShown());

    // A fund button of any window: the status bar follows it.
    MakeFundCurrent({QStringLiteral("30001"), QStringLiteral("CALAMITY FUND")});
    EXPECT_EQ(frmMain->StatusPanelText(3), QStringLiteral("FUND: 30001"));
    frmMain->ToolButton7->click();
    // Logged out: no user and no fund are shown any more.
    EXPECT_EQ(frmMain->StatusPanelText(1), QString());
    EXPECT_EQ(frmMain->StatusPanelText(3), QString());

    EXPECT_FALSE(module->IBDatabase1.connected());
    EXPECT_EQ(frmMain->activeMenu(), frmMain->MainMenu2);
    EXPECT_EQ(frmMain->ToolButton7->text(), QStringLiteral("Login"));
    // The buttons were enabled one by one above; logging out has to switch them all off again.
    for (QToolButton* b : workButtons())
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(frmMain->ConnectedMarkShown());
    // The logout saves the fund in force. The next login still starts at 100, so the saved 30001
    // must not find its way back into CurrentFundCode.
    EXPECT_EQ(ini().readString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE")), QStringLiteral("30001"));

    // Logged in again on the same button.
    login();
    EXPECT_EQ(frmMain->activeMenu(), frmMain->MainMenu1);
    // Every login makes the General Fund current, and the status bar says so (not the INI's fund).
    EXPECT_EQ(frmMain->StatusPanelText(3), QStringLiteral("FUND: 100"));
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
}

TEST_F(MainWindowTest, LoginLogoutAndCloseGoOnWhenTheSettingsCannotBeWritten) {
    // The INI file in a program folder the user cannot write.
    const QString folder = dir.file(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString iniPath = folder + QStringLiteral("/vantor.ini");
    // The copy keeps the settings the fixture wrote, so the login still finds its database. It has
    // to be made before the folder is locked, as nothing can be written there afterwards.
    ASSERT_TRUE(QFile::copy(ini().path(), iniPath));
    // From here on the program reads and writes the copy in the locked folder in place of the
    // fixture's file.
    ini::IniFile::setProgramIniPath(iniPath);
    UnwritableFolder locked(folder);
    if (!locked.ok()) GTEST_SKIP() << "this machine lets the test's user write any folder";
    // Returns the settings errors shown since the last call and then forgets all prompts, so each
    // check below covers just the step before it. Other error texts are left out of the result.
    const auto settingsErrors = [&] {
        QStringList found;
        for (const QString& text : prompts.texts(ui::PromptKind::Error))
            if (text.contains(QStringLiteral("Cannot write the settings file"))) found << text;
        prompts.clearShown();
        return found;
    };

    login();
    // The state is checked before the errors: a failed write must be reported, but it may not stop
    // the connection, the menu switch or the button's new caption.
    EXPECT_TRUE(module->IBDatabase1.connected());
    EXPECT_EQ(frmMain->activeMenu(), frmMain->MainMenu1);
    EXPECT_EQ(frmMain->ToolButton7->text(), QStringLiteral("Logout"));
    EXPECT_FALSE(settingsErrors().isEmpty());

    frmMain->ToolButton7->click();
    EXPECT_FALSE(module->IBDatabase1.connected());
    EXPECT_EQ(frmMain->activeMenu(), frmMain->MainMenu2);
    EXPECT_EQ(frmMain->ToolButton7->text(), QStringLiteral("Login"));
    EXPECT_FALSE(settingsErrors().isEmpty());

    login();
    EXPECT_TRUE(module->IBDatabase1.connected());
    // Called for its clearing alone. Without it the errors of this login would satisfy the check
    // after the close, even if the close reported nothing.
    settingsErrors();
    frmMain->close();
    EXPECT_FALSE(module->IBDatabase1.connected());
    EXPECT_FALSE(settingsErrors().isEmpty());
}

TEST_F(MainWindowTest, ALoginAfterAnUncleanEndChecksTheBooksAndToolsChecksThemOnDemand) {
    // The last session was killed in a save: its marker is still there, and rows without a header.
    writeFile(QFileInfo(dbPath).fileName() + QStringLiteral(".session"), "12345\n");
    // A line of voucher LOST-1 without a JEVH row. It goes in over a separate connection because
    // the data module must still be disconnected when the login starts.
    execElsewhere(QStringLiteral("INSERT INTO JEVDATACF (JEVNUM, LINENUM, AMOUNT) VALUES ('LOST-1', 1, 10)"));
    login();
    ASSERT_NE(frmBooksCheck, nullptr);
    EXPECT_TRUE(frmBooksCheck->isVisible());
    // The reason label appears only when the program began the check by itself; the same window
    // opened from Tools hides it, as checked further down.
    EXPECT_TRUE(frmBooksCheck->lblReason->isVisible());
    EXPECT_EQ(frmBooksCheck->lstFindings->count(), 1);
    frmBooksCheck->close();

    // A clean logout and login: nothing is checked by itself.
    frmMain->ToolButton7->click();
    login();
    EXPECT_FALSE(frmBooksCheck->isVisible());
    frmMain->item(QStringLiteral("CheckBooks1"))->trigger();
    EXPECT_TRUE(frmBooksCheck->isVisible());
    EXPECT_FALSE(frmBooksCheck->lblReason->isVisible());
    EXPECT_EQ(frmBooksCheck->lstFindings->count(), 1);
}

TEST_F(MainWindowTest, ACancelledLoginLeavesTheProgramLoggedOut) {
    frmMain->show();
    // Presses the dialog's own Cancel button. answerLogin also returns Rejected and still logs in
    // after clicking OK, so it is the button, not the returned value, that decides the outcome.
    prompts.answerModal([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        return QDialog::Rejected;
    });
    frmMain->ToolButton7->click();

    EXPECT_FALSE(module->IBDatabase1.connected());
    EXPECT_EQ(frmMain->activeMenu(), frmMain->MainMenu2);
    EXPECT_EQ(frmMain->ToolButton7->text(), QStringLiteral("Login"));
    for (QToolButton* b : workButtons())
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(MainWindowTest, ShowReadsTheSettingsAndTakesTheBackgroundBesideTheProgram) {
    // The show is what loads these settings, so they have to be in the INI file before it.
    ini().writeString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE"), QStringLiteral("200"));
    ini().writeString(QStringLiteral("SAVE"), QStringLiteral("FUNDNAME"),
                      QStringLiteral("SPECIAL EDUCATION FUND"));
    ini().writeInteger(QStringLiteral("Picture"), QStringLiteral("Orientation"), 1);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // No setting names this file. It is found by its fixed name in the folder of the program file,
    // which the fixture has placed in the test's folder.
    const QString background = dir.file(QStringLiteral("bkgrnd.jpg"));
    ASSERT_TRUE(picture.save(background, "JPG"));
    // Set before the show as well, because the window title is checked right after it.
    HeadingLine1 = QStringLiteral("PROVINCE OF SAMPLE");

    frmMain->show();

    EXPECT_EQ(frmMain->RRRFundCode, QStringLiteral("200"));
    EXPECT_EQ(CurrentFundName, QStringLiteral("SPECIAL EDUCATION FUND"));
    EXPECT_EQ(frmMain->PictureOrientation, 1);
    EXPECT_EQ(frmMain->PictureFileName, background);
    EXPECT_FALSE(frmMain->Image3->pixmap().isNull());
    EXPECT_EQ(frmMain->windowTitle(), QStringLiteral("Vantor: PROVINCE OF SAMPLE"));
    // The heading is a global that outlives the window; setting it back keeps this province out of
    // whatever runs next.
    HeadingLine1 = QStringLiteral("#");
}

TEST_F(MainWindowTest, ClosingWhileLoggedOutWritesTheSettingsAndSkipsTheUpdate) {
    Ed25519TestKey key;
    // The key and a row with a higher build number give an update something to look at, yet a
    // close while logged out must leave the program file alone and show no message.
    ini().writeString(QStringLiteral("DEPLOYMENT"), QStringLiteral("UpdatePublicKey"), key.publicKeyBase64());
    execElsewhere(QStringLiteral("INSERT INTO PROGRAM (NAME, BIN, FILEDATE) VALUES ('VANTOR', ?, ?)"),
                  QByteArray("newer"), module->AppVersion1.Build() + 1);
    frmMain->show();
    // Assigned after the show, which loads the same values from the INI file and would overwrite
    // them.
    frmMain->RRRFundCode = QStringLiteral("300");
    frmMain->PictureFileName = QStringLiteral("/pictures/town.jpg");
    CurrentFundName = QStringLiteral("TRUST FUND");

    frmMain->close();

    // While logged out the saved code comes from RRRFundCode. With a connection open, the
    // disconnect writes CurrentFundCode over it, as the next test shows.
    EXPECT_EQ(ini().readString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE")), QStringLiteral("300"));
    EXPECT_EQ(ini().readString(QStringLiteral("SAVE"), QStringLiteral("FUNDNAME")),
              QStringLiteral("TRUST FUND"));
    EXPECT_EQ(ini().readString(QStringLiteral("Picture"), QStringLiteral("FileName")),
              QStringLiteral("/pictures/town.jpg"));
    // Nothing has changed the orientation, so the close writes its initial 0.
    EXPECT_EQ(ini().readString(QStringLiteral("Picture"), QStringLiteral("Orientation")),
              QStringLiteral("0"));
    EXPECT_EQ(readFile(programPath), QByteArray("running build"));
    EXPECT_TRUE(prompts.shown().empty());
}

// The path of a successful update: the close reads the PROGRAM row, finds a higher build than its
// own, checks the signature against the configured key and swaps the program file, then
// disconnects.
TEST_F(MainWindowTest, ClosingWhileLoggedInInstallsASignedNewerBuildAndDisconnects) {
    Ed25519TestKey key;
    // The key is set here in its DER form, so the update has to accept that as well as the raw
    // key.
    ini().writeString(QStringLiteral("DEPLOYMENT"), QStringLiteral("UpdatePublicKey"),
                      key.publicKeyDerBase64());
    login();
    const QByteArray image("the next build");
    // Goes through the data module's connection and so needs the login above. The build is one
    // higher than the running one, and the signature covers exactly the bytes stored in BIN.
    exec(QStringLiteral("INSERT INTO PROGRAM (NAME, BIN, FILEDATE, SIG) VALUES ('VANTOR', ?, ?, ?)"), image,
         module->AppVersion1.Build() + 1, key.sign(image));
    // Differs from the fund the login set, so that the check at the end can tell which of the two
    // writes to the INI file came last.
    CurrentFundCode = QStringLiteral("200");
    // Drops the login dialog from the record, leaving the update message as the only text to
    // compare.
    prompts.clearShown();

    frmMain->close();

    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Application has been updated")});
    EXPECT_EQ(readFile(programPath), image);
    // The replaced program is kept beside the new one, under its path with the old build number
    // added: for build 12, "vantor" would be kept as "vantor12".
    EXPECT_EQ(readFile(programPath + QString::number(module->AppVersion1.Build())),
              QByteArray("running build"));
    EXPECT_FALSE(module->IBDatabase1.connected());
    // The disconnect saves the fund in force over what the close wrote.
    EXPECT_EQ(ini().readString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE")), QStringLiteral("200"));
}

TEST_F(MainWindowTest, TheToolBarPopupStoresTheChosenColourOrBitmap) {
    frmMain->show();
    prompts.answerColor(QColor(10, 20, 30));
    // The popup's actions belong to neither menu bar, so they are looked up by object name among
    // the window's children.
    frmMain->findChild<QAction*>(QStringLiteral("Color1"))->trigger();
    EXPECT_EQ(ini().readString(QStringLiteral("MainToolBar"), QStringLiteral("BACKGROUND")),
              QStringLiteral("COLOR"));
    // Red is in the lowest byte, then green, then blue: 10 + 20 * 256 + 30 * 65536 = 1971210.
    // Swapping red and blue would exchange the two colours in settings already saved.
    EXPECT_EQ(ini().readInteger(QStringLiteral("MainToolBar"), QStringLiteral("COLOR"), 0),
              10 | 20 << 8 | 30 << 16);
    EXPECT_EQ(frmMain->ToolBar1->palette().color(QPalette::Window), QColor(10, 20, 30));

    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::yellow);
    const QString bitmap = dir.file(QStringLiteral("tile.png"));
    ASSERT_TRUE(tile.save(bitmap));
    prompts.answerOpenFile(bitmap);
    frmMain->findChild<QAction*>(QStringLiteral("Bitmap1"))->trigger();
    // One key records which kind of background is in force, so choosing a bitmap has to turn COLOR
    // into BITMAP as well as store the path.
    EXPECT_EQ(ini().readString(QStringLiteral("MainToolBar"), QStringLiteral("BACKGROUND")),
              QStringLiteral("BITMAP"));
    EXPECT_EQ(ini().readString(QStringLiteral("MainToolBar"), QStringLiteral("BITMAP")), bitmap);

    // A file that is no picture: an error box, the look and the settings stay.
    const QString broken = writeFile(QStringLiteral("broken.png"), QByteArray("not a picture"));
    prompts.answerOpenFile(broken);
    frmMain->findChild<QAction*>(QStringLiteral("Bitmap1"))->trigger();
    // Filtered by kind, because the colour and file dialogs answered earlier are on record too.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("Cannot load the picture %1.").arg(broken)});
    // Still the earlier path, so the picture has to be loaded successfully before its name is
    // written to the settings.
    EXPECT_EQ(ini().readString(QStringLiteral("MainToolBar"), QStringLiteral("BITMAP")), bitmap);
}

TEST_F(MainWindowTest, TheSavedColourIsAppliedAtTheFirstShow) {
    ini().writeString(QStringLiteral("MainToolBar"), QStringLiteral("BACKGROUND"), QStringLiteral("COLOR"));
    // With red in the lowest byte this gives QColor(255, 0, 0); read in the usual RGB order the
    // same number would be blue.
    ini().writeInteger(QStringLiteral("MainToolBar"), QStringLiteral("COLOR"), 0x0000ff); // red
    frmMain->show();
    EXPECT_EQ(frmMain->ToolBar1->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(MainWindowTest, AboutShowsTheVersionFromEitherMenu) {
    frmMain->show();
    // Set by hand without a login, so Label3 has a text to show while Label1 is still empty.
    HeadingLine2 = QStringLiteral("Capitol Site");
    // The script runs while the box is open. It captures nothing and therefore reaches the version
    // through the global DataModule1 and not through the fixture's module.
    prompts.answerModal([](QDialog& d) {
        auto& about = static_cast<TfrmAbout&>(d);
        EXPECT_EQ(about.lblVersion->text(), DataModule1->AppVersion1.Version());
        EXPECT_EQ(about.lblBuild->text(), QString::number(DataModule1->AppVersion1.Build()));
        EXPECT_EQ(about.lblAppName->text(), QStringLiteral("Vantor"));
        EXPECT_EQ(about.Label1->text(), QString()); // no heading before a login
        EXPECT_EQ(about.Label3->text(), QStringLiteral("Capitol Site"));
        // The click goes to the box itself near its corner, not to one of its labels or buttons.
        QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(5, 5)); // a click on the box closes it
        EXPECT_FALSE(about.isVisible());
        return QDialog::Rejected;
    });
    frmMain->item(QStringLiteral("About2"))->trigger();
    EXPECT_EQ(prompts.shown().at(0).title, QStringLiteral("About"));
    HeadingLine2 = QStringLiteral("#");

    login();
    prompts.answerModal(QDialog::Rejected);
    frmMain->item(QStringLiteral("About1"))->trigger();
    // Read after the modal run has ended, so the box must still exist once it is closed. Logged
    // in, its first label shows the first heading line.
    EXPECT_EQ(frmAbout->Label1->text(), HeadingLine1);
}

TEST_F(MainWindowTest, DoubleClickOnTheAboutPictureUploadsTheProgramWhileConnected) {
    frmMain->show();
    frmAbout = new TfrmAbout;
    // Without the main window's program file the box would not know which file to upload; this one
    // is the small file the fixture wrote.
    frmAbout->Program = frmMain->Program;
    frmAbout->show();
    QTest::mouseDClick(frmAbout->Image3, Qt::LeftButton);
    EXPECT_TRUE(prompts.shown().empty()); // logged out: nothing

    // Opens the database without the login dialog: the upload depends on the connection, not on
    // the main window's logged-in state.
    connect();
    QTest::mouseDClick(frmAbout->Image3, Qt::LeftButton);
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Program uploaded to database.")});
    // Despite its name, FILEDATE holds the build number, the value that a stored program needs in
    // order to be told from an older one.
    EXPECT_EQ(column(QStringLiteral("SELECT FILEDATE FROM PROGRAM WHERE NAME = 'VANTOR'")),
              QStringList{QString::number(module->AppVersion1.Build())});
    EXPECT_TRUE(frmAbout->BitBtn1->isEnabled());
    // A single click on the box closes it, so a double click on the picture has to be kept from
    // doing the same.
    EXPECT_TRUE(frmAbout->isVisible());
}

} // namespace

TEST_F(MainWindowTest, QuittingAsksBeforeAVoucherBeingKeyedIsThrownAway) {
    login();
    frmMain->ToolButton2->click();
    ASSERT_NE(frmJEV, nullptr);
    // This is the voucher window's own ToolButton4, not the main window's. The click and the typed
    // text leave input that has not been saved, which is what makes the close ask.
    frmJEV->ToolButton4->click();
    QTest::keyClicks(frmJEV->Memo1, QStringLiteral("To record the collection"));

    prompts.answerConfirm(false);
    // A "no" has to stop the whole close before any of it takes effect: both windows stay open and
    // the database stays connected, so typing can go on.
    EXPECT_FALSE(frmMain->close());
    EXPECT_TRUE(frmMain->isVisible());
    EXPECT_TRUE(frmJEV->isVisible());
    EXPECT_TRUE(module->IBDatabase1.connected());

    // The same input is still there, so the question comes a second time; a "yes" closes the
    // voucher window along with the main one.
    prompts.answerConfirm(true);
    EXPECT_TRUE(frmMain->close());
    EXPECT_FALSE(frmJEV->isVisible());
}

TEST_F(MainWindowTest, ReportsOpensTheResponsibilityCenterBalancesMadeOnFirstUse) {
    login();
    // Null after the login too, so the window is not made until its item is triggered.
    EXPECT_EQ(frmCCBalances, nullptr);
    frmMain->item(QStringLiteral("ResponsibilityCenterBalances1"))->trigger();
    ASSERT_NE(frmCCBalances, nullptr);
    EXPECT_TRUE(frmCCBalances->isVisible());
    EXPECT_EQ(frmCCBalances->windowTitle(), QStringLiteral("Responsibility Center Balances"));
    // Kept to show that closing hides the window without deleting it: the second trigger must
    // bring back this same object, not make another.
    TfrmCCBalances* first = frmCCBalances;
    frmCCBalances->close();
    frmMain->item(QStringLiteral("ResponsibilityCenterBalances1"))->trigger();
    EXPECT_EQ(frmCCBalances, first);
    EXPECT_TRUE(frmCCBalances->isVisible());
}
