/*
 * Builds the main window and drives a session through it: menus, tool bar and status bar follow
 * login, logout and closing. Static tables describe the menus. A click on a work item or button
 * ends in openWindow(), which runs the opener that setOpener() registered under the window's class
 * name; until then the items and buttons tied to that window stay disabled. The INI file carries
 * the fund, the picture and the tool bar's look from one run to the next. DataModule1 must exist
 * before the window is constructed, and the window registers itself there.
 */
#include "app/Main.h"

#include "app/About.h"
#include "app/ChartRule.h"
#include "app/MainIcons.h"
#include "app/UpdateSignature.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Deployment.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/window/Login.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/Brushes.h"
#include "platform/ui/UnsavedChanges.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ini::IniFile;

// Status panel 0: the connection mark and, 20 pixels to its right, the database name.
class ConnectionPanel : public QWidget {
public:
    explicit ConnectionPanel(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("StatusPanel0"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(2, 0, 2, 0);
        // The mark is 16 pixels wide and the spacing is 4, so the name starts 16 + 4 = 20 pixels
        // to the right of the mark's left edge.
        layout->setSpacing(4);
        mark_ = new QLabel(this);
        name_ = new QLabel(this);
        mark_->setFixedWidth(16);
        layout->addWidget(mark_);
        layout->addWidget(name_, 1);
        // Gives the mark its disconnected picture at once; buildStatusBar() fills in the database
        // name afterwards.
        setState(false, QString(), QString());
    }
    // Sets mark, name and text together. The text is not drawn by the panel: it is kept for
    // text(), which TfrmMain::StatusPanelText(0) returns. The tool tip repeats the name in case
    // the label is too narrow for it.
    void setState(bool connected, const QString& databaseName, const QString& text) {
        connected_ = connected;
        text_ = text;
        mark_->setPixmap(connectionMark(connected));
        name_->setText(databaseName);
        name_->setToolTip(databaseName);
    }
    // Changes the mark alone: the name is read back from its label and the stored text is passed
    // through, so both stay as the last setState() left them.
    void setConnected(bool connected) { setState(connected, name_->text(), text_); }
    bool connected() const { return connected_; }
    QString text() const { return text_; }

private:
    QLabel* mark_;
    QLabel* name_;
    bool connected_ = false;
    QString text_;
};

namespace {

// The INI section that applyToolBarLook() reads and saveToolBarLook() writes. Both must use the
// same name, or a chosen look would be lost at the next start.
const QString kMainToolBar = QStringLiteral("MainToolBar");

// Colours are stored as one number each: red in the low byte, then green, then blue.
QColor colorFromSetting(int value) {
    // Each shift brings one colour into the low byte and the mask cuts off the rest. 12639424 is
    // 0xC0DCC0: red 0xC0 = 192, green 0xDC = 220, blue 0xC0 = 192. Bits above the third byte are
    // ignored.
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}
int colorToSetting(const QColor& c) {
    // The inverse of colorFromSetting(): (255, 255, 225) gives 255 + 65280 + 14745600 = 14811135.
    // Alpha is not stored, so a colour comes back opaque.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The tool bar paints its own background, so that a wash, a colour or a tiled picture all show whatever the
// widget style would draw: its own wash from the info-tip colour to money green until the user picks a colour
// or a picture from its pop-up menu.
class MainToolBar : public QToolBar {
public:
    explicit MainToolBar(QWidget* parent) : QToolBar(parent) {}
    // Dropping the picture is what lets the colour show, as paintEvent() tries the picture first.
    void useColor(const QColor& color) {
        picture_ = QPixmap();
        color_ = color;
        ui::applyBackgroundColor(this, color);
        update();
    }
    // A null picture would bring the wash back, since the colour is dropped as well; the callers
    // in this file test the picture before they pass it.
    void usePicture(const QPixmap& picture) {
        picture_ = picture;
        color_ = QColor();
        update();
    }

protected:
    // One background is drawn, tried in the order picture, colour, wash. The wash is built anew at
    // each paint because it runs over the current height. The base class's paintEvent() is not
    // called, so the style's own background does not appear. The line along the bottom edge comes
    // last, or the background would cover it.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!picture_.isNull()) {
            p.drawTiledPixmap(rect(), picture_);
        } else if (color_.isValid()) {
            p.fillRect(rect(), color_);
        } else {
            QLinearGradient wash(0, 0, 0, height());
            wash.setColorAt(0, QColor(255, 255, 225));
            wash.setColorAt(1, QColor(192, 220, 192));
            p.fillRect(rect(), wash);
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().bottomLeft(), rect().bottomRight());
    }

private:
    // A null picture and an invalid colour, as at construction, stand for the wash.
    QPixmap picture_;
    QColor color_;
};

MainToolBar* mainToolBar(QToolBar* toolBar) {
    // The cast is unchecked. It is valid because buildToolBar() creates ToolBar1 as a MainToolBar;
    // with another kind of tool bar there, the calls made through this pointer would be undefined
    // behaviour.
    return static_cast<MainToolBar*>(toolBar);
}

// One line of a menu. The name becomes the action's object name and its key in items_, and the
// window is the name setOpener() must be given to enable the line. A separator has a name too,
// because it is entered in items_ like the others. The window must not be null, since buildMenus()
// reads its first character.
struct ItemDef {
    const char* caption; // nullptr: a separator
    const char* name;
    const char* window; // the window it opens, by class name; empty for items that are always usable
    // Null for a separator, for which buildMenus() skips the connect.
    void (TfrmMain::*slot)();
    bool hidden = false;
};

struct MenuDef {
    const char* caption;
    const char* name;
    std::vector<ItemDef> items;
};

// The logged-in menu, in order.
const std::vector<MenuDef>& loggedInMenus() {
    using M = TfrmMain;
    // Used by both buildMenus() and windowOfItem(), so the menus and the lookup cannot drift
    // apart. Item names must be unique over both menu tables, as a repeated name would replace the
    // earlier action in items_. Two lines may share a window: Supplier1 and SupplierLedger1 both
    // name TfrmSupplierLedger, and one setOpener() call enables both.
    static const std::vector<MenuDef> menus = {
        {"File",
         "File1",
         {
             {"Chart of Accounts", "ChartofAccounts1", "TfrmChartAcct", &M::ChartofAccounts1Click},
             {"Budget", "Budget1", "TfrmBudget2", &M::Budget1Click},
             {"Responsibility Centers", "ResponsibilityCenters1", "TfrmCostCenters",
              &M::ResponsibilityCenters1Click},
             {"Suppliers", "Suppliers1", "TfrmSuppliers", &M::Suppliers1Click},
             {"Customers", "Customers1", "TfrmCustomers", &M::Customers1Click},
             {"Personnel", "Personnel1", "TfrmPersonnel", &M::Personnel1Click},
             {"Trust Funds", "TrustFunds1", "TfrmTrustFundList", &M::TrustFunds1Click},
             {"Enterprise Units", "EnterpriseUnits1", "TfrmEconUnits", &M::EnterpriseUnits1Click},
             {"Banks", "Banks1", "TfrmBanks", &M::Banks1Click},
             {nullptr, "N1", "", nullptr},
             {"Reset JEV Number Generator", "ResetJEVNumberGenerator1", "TdlgResetJEVNum",
              &M::ResetJEVNumberGenerator1Click},
             {"Reset Advice Number Generator", "ResetAdviceNumberGenerator1", "TdlgResetAdviceNum",
              &M::ResetAdviceNumberGenerator1Click},
             {"Change Lock Password", "ChangeLockPassword1", "TdlgChangeTreasPass",
              &M::ChangeLockPassword1Click},
             {"User Admin", "UserAdmin1", "TfrmUserAdmin", &M::UserAdmin1Click},
             {"Configuration", "Configuration1", "TfrmConfig", &M::Configuration1Click},
             {"Database Backup", "DatabaseBackup1", "TfrmBackup", &M::DatabaseBackup1Click},
             {"Database Restore", "DatabaseRestore1", "TfrmRestore", &M::DatabaseRestore1Click},
             {nullptr, "N2", "", nullptr},
             {"E&xit", "Exit1", "", &M::Exit1Click},
         }},
        {"Transactions",
         "Transactions1",
         {
             {"JEV", "JEV1", "TfrmJEV", &M::JEV1Click},
             {"Supplemental", "Supplemental1", "TfrmSupplemental", &M::Supplemental1Click},
             {"Setup", "Setup1", "TForm1", &M::Setup1Click},
             {"Multi", "Multi1", "TfrmMultiPayee", &M::Multi1Click},
         }},
        {"Ledgers",
         "Ledgers1",
         {
             {"Supplier", "Supplier1", "TfrmSupplierLedger", &M::Supplier1Click},
             {"Account Ledgers", "AccountLedgers1", "TfrmSL", &M::AccountLedgers1Click},
         }},
        {"Reports",
         "Reports1",
         {
             {"Responsibility Center Balances", "ResponsibilityCenterBalances1", "TfrmCCBalances",
              &M::ResponsibilityCenterBalances1Click},
             {"Budget Balances", "BudgetBalances1", "TfrmBudgetBalances", &M::BudgetBalances1Click},
             {"Cash In Bank", "CashInBank1", "TfrmCashInBank", &M::CashInBank1Click},
             {"Schedules", "Schedules1", "TfrmSchedules2", &M::Schedules1Click},
             {"Transactions", "Transactions2", "TfrmTrans", &M::Transactions2Click},
             {"Transmittal", "Transmittal1", "TfrmTransmittal", &M::Transmittal1Click},
             {"Ad Hoc Queries", "AdHocQueries1", "", &M::AdHocQueries1Click, true},
             {"Report of Checks Issued", "ReportofChecksIssued1", "TfrmRCI", &M::ReportofChecksIssued1Click},
             {"Supplier Ledger", "SupplierLedger1", "TfrmSupplierLedger", &M::SupplierLedger1Click},
             {"Report of Revenues and Receipts", "ReportofRevenuesandReceipts1", "TfrmRRR",
              &M::ReportofRevenuesandReceipts1Click},
             {"Unliquidated Advances", "UnliquidatedAdvances1", "TfrmUnliquidated",
              &M::UnliquidatedAdvances1Click},
             {"Test", "Test1", "TfrmTest", &M::Test1Click, true},
             {"Checker", "Checker1", "TfrmChecker", &M::Checker1Click},
             {"Forward", "Forward1", "TfrmForward", &M::Forward1Click},
             {"Assets Report", "AssetsReport1", "TfrmAssetsReport", &M::AssetsReport1Click},
             {"Disbursements Report", "DisbursementsReport1", "TfrmDisbursements",
              &M::DisbursementsReport1Click},
             {"Accountants Advice", "AccountantsAdvice1", "TfrmAdvice", &M::AccountantsAdvice1Click},
             {"Budget vs. Actual", "BudgetvsActual1", "TfrmBudgetvsActual", &M::BudgetvsActual1Click},
             {"Budget Checker", "BudgetChecker1", "TfrmBudgetChecker", &M::BudgetChecker1Click},
             {"SORD", "SORD1", "TfrmSORD", &M::SORD1Click},
         }},
        {"Tools",
         "Tools1",
         {
             {"Templates Management", "TemplatesManagement1", "TfrmTemplatesMgmt",
              &M::TemplatesManagement1Click},
             {"Check Books", "CheckBooks1", "TfrmBooksCheck", &M::CheckBooks1Click},
         }},
        {"Help", "Help1", {{"About", "About1", "", &M::About1Click}}},
    };
    return menus;
}

// The logged-out menu.
const std::vector<MenuDef>& loggedOutMenus() {
    using M = TfrmMain;
    // The items have an empty window, so they work before a login and need no opener. They reuse
    // the slots of the logged-in menu under other object names (Exit2 beside Exit1), which keeps
    // the keys of items_ apart.
    static const std::vector<MenuDef> menus = {
        {"File", "File2", {{"Exit", "Exit2", "", &M::Exit1Click}}},
        {"Help", "Help2", {{"About", "About2", "", &M::About1Click}}},
    };
    return menus;
}

} // namespace

// IBTransaction1 lives on the connection of DataModule1, so the data module has to be there first.
// The order in the body matters: the menu bars and the work buttons must exist before
// setLoggedIn(false) switches them, and the window is handed to DataModule1 last, when its panels
// are in place for showConnected() and showDisconnected().
TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent), IBTransaction1(DataModule1->IBDatabase1), Program(ProgramFile::running()) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vantor"));
    setWindowIcon(mainIcon(MainIcon::Statements));
    resize(1200, 760);
    // The cipher of the stored backup password is the installation's.
    CipherKey = deployment::cipherKey();

    buildMenus();
    buildToolBar();
    buildStatusBar();
    // The status bar's fund follows the current fund, whichever window or login changed it.
    connect(&FundEvents::instance(), &FundEvents::currentFundChanged, this, [this] {
        // Without a connection the panel is left alone, so a fund does not reappear after
        // showDisconnected() has cleared it.
        if (DataModule1 && DataModule1->IBDatabase1.connected())
            panel(3)->setText(QStringLiteral("FUND: ") + CurrentFundCode);
    });

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    QPalette palette = client->palette();
    QLinearGradient wash(0, 0, 0, 1);
    // In this mode the coordinates run from 0 to 1 over the painted object, so the wash follows
    // the window's size without being rebuilt.
    wash.setCoordinateMode(QGradient::ObjectMode);
    wash.setColorAt(0, QColor(236, 240, 246));
    wash.setColorAt(1, QColor(206, 216, 230));
    palette.setBrush(QPalette::Window, QBrush(wash));
    client->setPalette(palette);
    // A child widget does not fill itself with its palette's Window brush unless told to; without
    // this the wash would not show.
    client->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(client);
    Image3 = new QLabel(client);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setAlignment(Qt::AlignCenter);
    layout->addWidget(Image3, 0, Qt::AlignCenter);
    setCentralWidget(client);

    setLoggedIn(false);
    DataModule1->setMainWindow(this);
}

TfrmMain::~TfrmMain() {
    // Takes back the pointer the constructor handed out, so that the data module is not left with
    // a destroyed window. The data module may itself be gone by now, hence the test.
    if (DataModule1) DataModule1->setMainWindow(nullptr);
}

// A main window has room for one menu widget, so both bars are stacked in a holder that takes that
// place. setLoggedIn() then shows one bar and hides the other.
void TfrmMain::buildMenus() {
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Creates one bar from a table: the menus, and in each its lines in table order. Each line is
    // entered in items_ under its object name, which is how item(), setOpener() and
    // ApplyChartRule() find it later.
    const auto build = [&](const char* name, const std::vector<MenuDef>& menus) {
        auto* bar = new QMenuBar(holder);
        bar->setObjectName(QString::fromLatin1(name));
        for (const MenuDef& def : menus) {
            QMenu* menu = bar->addMenu(QString::fromUtf8(def.caption));
            menu->setObjectName(QString::fromLatin1(def.name));
            for (const ItemDef& it : def.items) {
                QAction* action =
                    it.caption ? menu->addAction(QString::fromUtf8(it.caption)) : menu->addSeparator();
                action->setObjectName(QString::fromLatin1(it.name));
                items_.insert(action->objectName(), action);
                // Separators end here: they have no slot to connect and no state to set.
                if (!it.caption) continue;
                connect(action, &QAction::triggered, this, it.slot);
                // An empty window name means usable at once: Exit1 starts enabled, while Budget1
                // waits for setOpener() with "TfrmBudget2". Enabled and visible are separate
                // states, so a hidden item stays out of sight even when it gets enabled.
                action->setEnabled(*it.window == '\0');
                action->setVisible(!it.hidden);
            }
        }
        layout->addWidget(bar);
        return bar;
    };
    MainMenu1 = build("MainMenu1", loggedInMenus());
    MainMenu2 = build("MainMenu2", loggedOutMenus());
    setMenuWidget(holder);
}

void TfrmMain::buildToolBar() {
    ToolBar1 = new MainToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // Makes one button and returns it together with the action the tool bar wraps around it. The
    // action matters to a caller that wants to hide the button, as for ToolButton6 below.
    const auto button = [this](const char* name, const QString& caption, MainIcon icon,
                               void (TfrmMain::*handler)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setIcon(mainIcon(icon));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setMinimumWidth(72);
        connect(b, &QToolButton::clicked, this, handler);
        QAction* slot = ToolBar1->addWidget(b);
        return std::pair{b, slot};
    };
    ToolButton1 =
        button("ToolButton1", QStringLiteral("E&xit"), MainIcon::Exit, &TfrmMain::ToolButton1Click).first;
    ToolButton7 =
        button("ToolButton7", QStringLiteral("Login"), MainIcon::Login, &TfrmMain::ToolButton7Click).first;
    ToolBar1->addSeparator();
    ToolButton2 =
        button("ToolButton2", QStringLiteral("JEV"), MainIcon::Voucher, &TfrmMain::ToolButton2Click).first;
    ToolButton4 =
        button("ToolButton4", QStringLiteral("Journals"), MainIcon::Journals, &TfrmMain::ToolButton4Click)
            .first;
    ToolButton9 =
        button("ToolButton9", QStringLiteral("GL/SL"), MainIcon::Ledgers, &TfrmMain::ToolButton9Click).first;
    ToolButton8 = button("ToolButton8", QStringLiteral("Trial Balance"), MainIcon::TrialBalance,
                         &TfrmMain::ToolButton8Click)
                      .first;
    ToolButton3 =
        button("ToolButton3", QStringLiteral("FS"), MainIcon::Statements, &TfrmMain::ToolButton3Click).first;
    auto reports =
        button("ToolButton6", QStringLiteral("Reports"), MainIcon::Reports, &TfrmMain::ToolButton6Click);
    ToolButton6 = reports.first;
    reportsButtonAction_ = reports.second;
    // A tool bar shows and hides an added widget through its action; hiding the button itself
    // would not work. ToolButton6 is not in workButtons_ either, so a login does not enable it.
    reportsButtonAction_->setVisible(false);
    ToolButton6->setEnabled(false);
    ToolButton5 =
        button("ToolButton5", QStringLiteral("Bank Recon"), MainIcon::Bank, &TfrmMain::ToolButton5Click)
            .first;
    // Each works once its window is built: the start-up's setOpener for that window enables it.
    workButtons_ = {
        {ToolButton2, QStringLiteral("TfrmJEV")}, {ToolButton4, QStringLiteral("TfrmJournals")},
        {ToolButton9, QStringLiteral("TfrmSL")},  {ToolButton8, QStringLiteral("TfrmTrialBalance")},
        {ToolButton3, QStringLiteral("TfrmFS2")}, {ToolButton5, QStringLiteral("TfrmBankStatement")}};

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* color = PopupMenu1->addAction(QStringLiteral("Color"));
    color->setObjectName(QStringLiteral("Color1"));
    connect(color, &QAction::triggered, this, &TfrmMain::Color1Click);
    QAction* bitmap = PopupMenu1->addAction(QStringLiteral("Bitmap"));
    bitmap->setObjectName(QStringLiteral("Bitmap1"));
    connect(bitmap, &QAction::triggered, this, &TfrmMain::Bitmap1Click);
    // This policy turns a right click into the signal connected below. The point arrives in the
    // tool bar's own coordinates and popup() takes screen coordinates, hence mapToGlobal().
    ToolBar1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ToolBar1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ToolBar1->mapToGlobal(at)); });
}

// Panel 0 is a ConnectionPanel and stays outside panels_. Panels 1 to 4 are plain labels for the
// user, the date, the fund and the version with its build. Panel i takes its width from widths[i -
// 1], so panel 1 gets at least 150 pixels and panel 4 at least 50.
void TfrmMain::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);
    panel0_ = new ConnectionPanel(bar);
    panel0_->setMinimumWidth(500);
    bar->addWidget(panel0_, 0);
    const int widths[] = {150, 150, 50, 50};
    for (int i = 1; i <= 4; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setMinimumWidth(widths[i - 1]);
        panel->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(panel, 0);
        panels_ << panel;
    }
    // The database name is shown before a login as well, with the disconnected mark beside it.
    panel0_->setState(false, DataModule1->IBDatabase1.databaseName(), QString());
}

// --- state
// ---------------------------------------------------------------------------------------------------

QMenuBar* TfrmMain::activeMenu() const {
    // isHidden() follows the bar's own setVisible() call, so the answer is right even before the
    // window is shown, when isVisible() would be false for both bars.
    return MainMenu1->isHidden() ? MainMenu2 : MainMenu1;
}

// Takes the object name from the menu tables, such as "Budget1", not the caption. A name found in
// neither table gives a null pointer.
QAction* TfrmMain::item(const QString& objectName) const {
    return items_.value(objectName);
}

// Index 0 gives the panel's stored text, such as "Connected to " with the database name, not the
// name its label shows. Indexes 1 to 4 read the labels; any other gives an empty string instead of
// reaching outside panels_.
QString TfrmMain::StatusPanelText(int index) const {
    if (index == 0) return panel0_->text();
    if (index < 1 || index > panels_.size()) return {};
    return panel(index)->text();
}

bool TfrmMain::ConnectedMarkShown() const {
    return panel0_->connected();
}

// Switches the window's look only; it neither connects nor disconnects. loggedIn_ has to be set
// before enableWorkButtons(), which reads it. The logged-in menu's items keep their enabled state,
// as their whole bar disappears at logout.
void TfrmMain::setLoggedIn(bool loggedIn) {
    loggedIn_ = loggedIn;
    MainMenu1->setVisible(loggedIn);
    MainMenu2->setVisible(!loggedIn);
    enableWorkButtons();
}

// A work button needs both a login and an opener, so this runs when either may have changed: from
// setLoggedIn() and from setOpener().
void TfrmMain::enableWorkButtons() {
    for (const auto& [button, window] : workButtons_)
        button->setEnabled(loggedIn_ && hasOpener(window));
}

// A second call with the same name replaces the first opener. With "TfrmSL", the menu line
// AccountLedgers1 is enabled at once, while ToolButton9 is enabled now only if someone is logged
// in, and otherwise at the next login.
void TfrmMain::setOpener(const QString& windowName, std::function<void()> open) {
    openers_.insert(windowName, std::move(open));
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        if (windowOfItem(it.key()) == windowName) it.value()->setEnabled(true);
    enableWorkButtons();
}

// Tells only that the name is registered: an empty function counts here, though openWindow() would
// not run it.
bool TfrmMain::hasOpener(const QString& windowName) const {
    return openers_.contains(windowName);
}

// Searches the logged-in table alone. An unknown name, a separator, an item of the logged-out menu
// or one without a window gives an empty string, so setOpener() passes it over when it is given a
// window's name.
QString TfrmMain::windowOfItem(const QString& itemName) {
    for (const MenuDef& menu : loggedInMenus())
        for (const ItemDef& it : menu.items)
            if (itemName == QLatin1String(it.name)) return QString::fromLatin1(it.window);
    return {};
}

// The menu and button slots reach their windows through here. A name without an opener, or with an
// empty function, does nothing, so a slot may run before its window is registered.
void TfrmMain::openWindow(const QString& windowName) {
    const auto it = openers_.constFind(windowName);
    if (it != openers_.cend() && *it) (*it)();
}

// --- show and close
// ------------------------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show event also comes when a minimised window is restored. Without the flag, FormShow()
    // would read the INI file again and overwrite what has changed since the start. The flag is
    // set before the call, so a show event arriving during FormShow() does not start it twice.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

// Fills the window at its first show. Where the INI file lacks a value the defaults apply: fund
// "100", "GENERAL FUND" and orientation 0. FormClose() writes the same four keys back, so a key
// renamed here has to be renamed there.
void TfrmMain::FormShow() {
    const IniFile ini = IniFile::program();
    RRRFundCode = ini.readString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE"), QStringLiteral("100"));
    CurrentFundName =
        ini.readString(QStringLiteral("SAVE"), QStringLiteral("FUNDNAME"), QStringLiteral("GENERAL FUND"));
    PictureFileName = ini.readString(QStringLiteral("Picture"), QStringLiteral("FileName"));
    PictureOrientation = ini.readInteger(QStringLiteral("Picture"), QStringLiteral("Orientation"), 0);

    applyToolBarLook();

    // The English locale keeps the month's name in English whatever language the system uses.
    panel(2)->setText(
        QLocale(QLocale::English).toString(Today(), QStringLiteral("MMMM d, yyyy")));
    panel(4)->setText(DataModule1->AppVersion1.Version() + QLatin1Char(' ') +
                      QString::number(DataModule1->AppVersion1.Build()));

    // "#" is the heading's value until a login has read the installation's.
    const QString heading = HeadingLine1.trimmed() == QLatin1String("#") ? QString() : HeadingLine1.trimmed();
    setWindowTitle(QStringLiteral("Vantor: ") + heading);

    // Without a saved picture, bkgrnd.jpg beside the program file is taken if it exists. Its path
    // goes into PictureFileName, which FormClose() saves, so the next start finds it as the saved
    // picture.
    if (PictureFileName.isEmpty()) {
        const QString background = QFileInfo(Program.path).dir().filePath(QStringLiteral("bkgrnd.jpg"));
        if (QFileInfo::exists(background)) PictureFileName = background;
    }
    // A missing or unreadable file gives a null pixmap; the emblem then takes its place and no
    // error is shown.
    const QPixmap picture = PictureFileName.isEmpty() ? QPixmap() : QPixmap(PictureFileName);
    Image3->setPixmap(picture.isNull() ? backgroundEmblem() : picture);

    ToolButton7->setEnabled(true);
}

// Closing can be refused only before FormClose(), which saves, updates and disconnects; that is
// why the question to the other windows comes first. closed() is emitted last, when all of this is
// done.
void TfrmMain::closeEvent(QCloseEvent* event) {
    // Quitting closes the other windows first: one that holds unsaved changes asks, and may keep the
    // program running.
    if (!ui::CloseOtherWindows(this)) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    emit closed();
}

// The settings are saved before the connection is tested, so they are kept without a login too.
// The update needs the connection and therefore runs before the disconnect. A failed save is shown
// and a failed disconnect is passed over; neither keeps the window from closing.
void TfrmMain::FormClose() {
    try {
        IniFile ini = IniFile::program();
        ini.writeString(QStringLiteral("Picture"), QStringLiteral("FileName"), PictureFileName);
        ini.writeInteger(QStringLiteral("Picture"), QStringLiteral("Orientation"), PictureOrientation);
        ini.writeString(QStringLiteral("SAVE"), QStringLiteral("FUNDCODE"), RRRFundCode);
        ini.writeString(QStringLiteral("SAVE"), QStringLiteral("FUNDNAME"), CurrentFundName);
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
    if (!DataModule1 || !DataModule1->IBDatabase1.connected()) return;
    RunUpdateStep();
    try {
        DataModule1->IBDatabase1.disconnect(); // the disconnect handler saves the fund code
    } catch (const std::exception&) {
        // Closing goes on whatever the connection says.
    }
}

// Hands the program file and the public key to RunProgramUpdate() and reports two of its outcomes,
// the installed update and the failed replacement. Other outcomes pass in silence, so a close
// without either shows no box. The connection is tested here again, so the step can also be called
// on its own.
void TfrmMain::RunUpdateStep() {
    if (!DataModule1 || !DataModule1->IBDatabase1.connected()) return;
    try {
        switch (RunProgramUpdate(IBTransaction1, Program, UpdatePublicKey())) {
        case UpdateOutcome::Installed:
            ui::prompts().information(this, QStringLiteral("Application has been updated"));
            break;
        case UpdateOutcome::ReplaceFailed:
            ui::prompts().information(this, QStringLiteral("Error replacing executable file."));
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // A failed update leaves the running program in place; closing goes on.
    }
}

// --- login and logout
// ----------------------------------------------------------------------------------------

void TfrmMain::ToolButton7Click() {
    // The caption is the state: "Logout" means that a session is open. It is set by
    // showConnected(), not by the login branch below, so a new caption has to be changed in both
    // places; otherwise this test would fail and a click during a session would open the login
    // again.
    if (ToolButton7->text() == QLatin1String("Logout")) {
        // As quitting does: each window with unsaved changes asks, and the windows close before the
        // connection they show does; a window that keeps its changes keeps the session open.
        if (!ui::CloseOtherWindows(this)) return;
        try {
            DataModule1->IBDatabase1.disconnect(); // the disconnect handler saves the fund code
        } catch (const db::DbError& e) {
            ui::prompts().error(this, e.message());
            // An error that leaves the connection standing keeps the session as it was. If the
            // connection is gone in spite of the error, the window goes on to its logged-out
            // state.
            if (DataModule1->IBDatabase1.connected()) return;
        }
        ToolButton7->setText(QStringLiteral("Login"));
        ToolButton7->setIcon(mainIcon(MainIcon::Login));
        setLoggedIn(false);
        return;
    }
    // A missing or cancelled dialog leaves the window as it was.
    if (!dlgLogin || ui::prompts().exec(*dlgLogin) != QDialog::Accepted) return;
    setLoggedIn(true);
    ApplyChartRule();
    statusBar()->update();
    // Runs last, with the window already in its logged-in state. The check is optional: with none
    // registered, an unclean end of the last session passes without action.
    if (DataModule1->LastSessionEndedUncleanly && uncleanEndCheck_) uncleanEndCheck_();
}

// Starts from hidden, so a failed lookup shows the error and hides the item. It runs after each
// login, because the next user may be another one. "ChartofAccounts1" has to stay in
// loggedInMenus(): for a missing key value() gives a null pointer, which would be dereferenced
// here.
void TfrmMain::ApplyChartRule() {
    bool visible = false;
    try {
        visible = ChartOfAccountsVisible(IBTransaction1, CurrentUserID);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
    items_.value(QStringLiteral("ChartofAccounts1"))->setVisible(visible);
}

// Setting the caption to "Logout" makes the next click on ToolButton7 end the session. The menus
// and work buttons are not touched here: ToolButton7Click() switches them once the dialog is
// accepted.
void TfrmMain::showConnected(const QString& databaseName, const QString& userId, const QString& fundCode) {
    ToolButton7->setText(QStringLiteral("Logout"));
    ToolButton7->setIcon(mainIcon(MainIcon::Logout));
    panel0_->setState(true, databaseName, QStringLiteral("Connected to ") + databaseName);
    panel(1)->setText(QStringLiteral("User : ") + userId);
    panel(3)->setText(QStringLiteral("FUND: ") + fundCode);
    // FormShow() built the title at the first show, when HeadingLine1 could still be "#"; by now
    // it may hold the installation's heading, so the title is built again.
    const QString heading = HeadingLine1.trimmed() == QLatin1String("#") ? QString() : HeadingLine1.trimmed();
    setWindowTitle(QStringLiteral("Vantor: ") + heading);
    // Adds the maximised flag and keeps the window's other state flags.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Clears what belongs to the session in the status bar. Panel 0 keeps the database name, and the
// date and version stay. The button's caption and the menus are switched by ToolButton7Click()
// after its disconnect.
void TfrmMain::showDisconnected() {
    panel0_->setConnected(false);
    // Nobody is logged in any more: no user, no fund.
    panel(1)->clear();
    panel(3)->clear();
    statusBar()->update();
}

// --- the tool bar's look
// -------------------------------------------------------------------------------------

void TfrmMain::applyToolBarLook() {
    const IniFile ini = IniFile::program();
    const QString background =
        ini.readString(kMainToolBar, QStringLiteral("BACKGROUND"), QStringLiteral("COLOR"));
    // The case of the word does not matter, and a value other than COLOR leads to the bitmap
    // branch below. The fallback colour 16777215 is 0xFFFFFF, which colorFromSetting() turns into
    // white (255, 255, 255).
    if (background.compare(QLatin1String("COLOR"), Qt::CaseInsensitive) == 0) {
        // Until a colour is chosen the tool bar keeps its own wash.
        if (ini.valueExists(kMainToolBar, QStringLiteral("COLOR")))
            mainToolBar(ToolBar1)->useColor(
                colorFromSetting(ini.readInteger(kMainToolBar, QStringLiteral("COLOR"), 16777215)));
        return;
    }
    const QString bitmap = ini.readString(kMainToolBar, QStringLiteral("BITMAP"), QStringLiteral("x"));
    // "x" is the default of the read above and stands for no picture stored.
    if (bitmap == QLatin1String("x")) return;
    const QPixmap picture(bitmap);
    // A picture that cannot be loaded is reported, and the tool bar keeps the background it had,
    // which at the start is the wash.
    if (picture.isNull())
        ui::prompts().error(this, QStringLiteral("Cannot load the picture %1.").arg(bitmap));
    else
        mainToolBar(ToolBar1)->usePicture(picture);
}

// Stores which kind of look is in force and, under `key`, its value. The other kind's value stays
// in the file but has no effect, as applyToolBarLook() goes by BACKGROUND. A failed write is
// shown, and the look already applied stays for this run.
void TfrmMain::saveToolBarLook(const QString& background, const QString& key, const QString& value) {
    try {
        IniFile ini = IniFile::program();
        ini.writeString(kMainToolBar, QStringLiteral("BACKGROUND"), background);
        ini.writeString(kMainToolBar, key, value);
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

// A cancelled choice changes nothing. The colour is stored as a decimal number in the form
// applyToolBarLook() reads back: pure red becomes 255 and pure blue 255 * 65536 = 16711680.
void TfrmMain::Color1Click() {
    const auto color = ui::prompts().chooseColor(this, ToolBar1->palette().color(QPalette::Window));
    if (!color || !color->isValid()) return;
    mainToolBar(ToolBar1)->useColor(*color);
    saveToolBarLook(QStringLiteral("COLOR"), QStringLiteral("COLOR"),
                    QString::number(colorToSetting(*color)));
}

// The picture is loaded before anything changes, so an unreadable file is neither used nor saved.
// What is saved is the path, not the picture, so the file has to stay in its place for the next
// start.
void TfrmMain::Bitmap1Click() {
    const auto file =
        ui::prompts().openFile(this, QStringLiteral("Open"),
                               QStringLiteral("Pictures (*.bmp *.png *.jpg *.jpeg *.gif);;All files (*)"));
    if (!file) return;
    const QPixmap picture(*file);
    if (picture.isNull()) {
        ui::prompts().error(this, QStringLiteral("Cannot load the picture %1.").arg(*file));
        return;
    }
    mainToolBar(ToolBar1)->usePicture(picture);
    saveToolBarLook(QStringLiteral("BITMAP"), QStringLiteral("BITMAP"), *file);
}

// --- tool buttons
// --------------------------------------------------------------------------------------------

void TfrmMain::ToolButton1Click() {
    // close() leads to closeEvent(), so leaving by this button asks about unsaved changes just as
    // closing the window does.
    close();
}
// The name has to match the one beside this button in workButtons_: that one decides when the
// button is enabled, this one what it opens. The same holds for the other work buttons below.
void TfrmMain::ToolButton2Click() {
    openWindow(QStringLiteral("TfrmJEV"));
}
void TfrmMain::ToolButton4Click() {
    openWindow(QStringLiteral("TfrmJournals"));
}
// Opens the same window as the menu item AccountLedgers1, so both depend on one opener.
void TfrmMain::ToolButton9Click() {
    openWindow(QStringLiteral("TfrmSL"));
}
void TfrmMain::ToolButton8Click() {
    openWindow(QStringLiteral("TfrmTrialBalance"));
}
void TfrmMain::ToolButton3Click() {
    openWindow(QStringLiteral("TfrmFS2"));
}
void TfrmMain::ToolButton5Click() {
    openWindow(QStringLiteral("TfrmBankStatement"));
}

// --- menu items
// ----------------------------------------------------------------------------------------------

void TfrmMain::ChartofAccounts1Click() {
    openWindow(QStringLiteral("TfrmChartAcct"));
}
// In the menu slots, the name passed on must equal the item's window in loggedInMenus(). If they
// differed, one window's opener would enable the item while its click asked for another window.
void TfrmMain::Budget1Click() {
    openWindow(QStringLiteral("TfrmBudget2"));
}
void TfrmMain::ResponsibilityCenters1Click() {
    openWindow(QStringLiteral("TfrmCostCenters"));
}
void TfrmMain::Suppliers1Click() {
    openWindow(QStringLiteral("TfrmSuppliers"));
}
void TfrmMain::Customers1Click() {
    openWindow(QStringLiteral("TfrmCustomers"));
}
void TfrmMain::Personnel1Click() {
    openWindow(QStringLiteral("TfrmPersonnel"));
}
void TfrmMain::TrustFunds1Click() {
    openWindow(QStringLiteral("TfrmTrustFundList"));
}
void TfrmMain::EnterpriseUnits1Click() {
    openWindow(QStringLiteral("TfrmEconUnits"));
}
void TfrmMain::Banks1Click() {
    openWindow(QStringLiteral("TfrmBanks"));
}
void TfrmMain::ResetJEVNumberGenerator1Click() {
    openWindow(QStringLiteral("TdlgResetJEVNum"));
}
void TfrmMain::ResetAdviceNumberGenerator1Click() {
    openWindow(QStringLiteral("TdlgResetAdviceNum"));
}
void TfrmMain::ChangeLockPassword1Click() {
    openWindow(QStringLiteral("TdlgChangeTreasPass"));
}
void TfrmMain::UserAdmin1Click() {
    openWindow(QStringLiteral("TfrmUserAdmin"));
}
void TfrmMain::Configuration1Click() {
    openWindow(QStringLiteral("TfrmConfig"));
}
void TfrmMain::DatabaseBackup1Click() {
    openWindow(QStringLiteral("TfrmBackup"));
}
void TfrmMain::DatabaseRestore1Click() {
    openWindow(QStringLiteral("TfrmRestore"));
}
// Serves both Exit1 and Exit2, so it works with and without a login, and it passes through
// closeEvent() like the tool button.
void TfrmMain::Exit1Click() {
    close();
}
void TfrmMain::JEV1Click() {
    openWindow(QStringLiteral("TfrmJEV"));
}
void TfrmMain::Supplemental1Click() {
    openWindow(QStringLiteral("TfrmSupplemental"));
}
// The opener has to be registered under "TForm1"; the item's caption plays no part in the lookup.
void TfrmMain::Setup1Click() {
    openWindow(QStringLiteral("TForm1"));
}
void TfrmMain::Multi1Click() {
    openWindow(QStringLiteral("TfrmMultiPayee"));
}
// The same window can be reached from the Reports menu through SupplierLedger1Click().
void TfrmMain::Supplier1Click() {
    openWindow(QStringLiteral("TfrmSupplierLedger"));
}
void TfrmMain::AccountLedgers1Click() {
    openWindow(QStringLiteral("TfrmSL"));
}
void TfrmMain::ResponsibilityCenterBalances1Click() {
    openWindow(QStringLiteral("TfrmCCBalances"));
}
void TfrmMain::BudgetBalances1Click() {
    openWindow(QStringLiteral("TfrmBudgetBalances"));
}
void TfrmMain::CashInBank1Click() {
    openWindow(QStringLiteral("TfrmCashInBank"));
}
void TfrmMain::CommDevReports1Click() {
    openWindow(QStringLiteral("TfrmCommDevReports"));
}
void TfrmMain::BankAccountsJournal1Click() {
    openWindow(QStringLiteral("TfrmBanksJournal"));
}
void TfrmMain::Schedules1Click() {
    openWindow(QStringLiteral("TfrmSchedules2"));
}
void TfrmMain::Transactions2Click() {
    openWindow(QStringLiteral("TfrmTrans"));
}
void TfrmMain::Transmittal1Click() {
    openWindow(QStringLiteral("TfrmTransmittal"));
}
// The item's table entry has an empty window, so setOpener() does not govern its enabled state.
// Without an opener registered as "TfrmAdHoc" the call does nothing.
void TfrmMain::AdHocQueries1Click() { // the item is hidden
    openWindow(QStringLiteral("TfrmAdHoc"));
}

void TfrmMain::ToolButton6Click() {
    openWindow(QStringLiteral("TfrmReports"));
}
void TfrmMain::ReportofChecksIssued1Click() {
    openWindow(QStringLiteral("TfrmRCI"));
}
void TfrmMain::SupplierLedger1Click() {
    openWindow(QStringLiteral("TfrmSupplierLedger"));
}
void TfrmMain::ReportofRevenuesandReceipts1Click() {
    openWindow(QStringLiteral("TfrmRRR"));
}
void TfrmMain::UnliquidatedAdvances1Click() {
    openWindow(QStringLiteral("TfrmUnliquidated"));
}
void TfrmMain::Test1Click() {
    openWindow(QStringLiteral("TfrmTest"));
}
void TfrmMain::Checker1Click() {
    openWindow(QStringLiteral("TfrmChecker"));
}
void TfrmMain::Forward1Click() {
    openWindow(QStringLiteral("TfrmForward"));
}
void TfrmMain::AssetsReport1Click() {
    openWindow(QStringLiteral("TfrmAssetsReport"));
}
void TfrmMain::DisbursementsReport1Click() {
    openWindow(QStringLiteral("TfrmDisbursements"));
}
void TfrmMain::AccountantsAdvice1Click() {
    openWindow(QStringLiteral("TfrmAdvice"));
}
void TfrmMain::BudgetvsActual1Click() {
    openWindow(QStringLiteral("TfrmBudgetvsActual"));
}
void TfrmMain::BudgetChecker1Click() {
    openWindow(QStringLiteral("TfrmBudgetChecker"));
}
void TfrmMain::SORD1Click() {
    openWindow(QStringLiteral("TfrmSORD"));
}
void TfrmMain::Assets1Click() {
    openWindow(QStringLiteral("TfrmAssets"));
}
void TfrmMain::TemplatesManagement1Click() {
    openWindow(QStringLiteral("TfrmTemplatesMgmt"));
}
void TfrmMain::CheckBooks1Click() {
    openWindow(QStringLiteral("TfrmBooksCheck"));
}

// The box is created at the first call and reused later. The program file is copied into it at
// each opening, so that its upload reads the same file that RunUpdateStep() works on. Both menus
// connect to this slot, so the box opens without a login too.
void TfrmMain::About1Click() {
    if (!frmAbout) frmAbout = new TfrmAbout;
    frmAbout->Program = Program;
    ui::prompts().exec(*frmAbout);
}

} // namespace vantor
