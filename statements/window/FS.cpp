/*
 * Builds the window that chooses a fund, year and month and runs the old statements from them. The
 * constructor lays out the parts and installs the follow-up steps before any command can run.
 * Showing the window restores the list rows and the check box from the INI file, and list clicks
 * and closing write them back. The fund is shared state (CurrentFundCode and CurrentFundName),
 * while Label28 holds the caption that travels with it into the run. Generate collects these
 * through Choice(), passes them with the window's transaction to GenerateOldStatements, and keeps
 * the returned path when something was saved.
 */
#include "statements/window/FS.h"

#include "core/DataModule.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/WindowWork.h"
#include "core/window/FundButtons.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using ui::named;

namespace {

// TfrmFS2 uses the same section and the same FSYear and FSMM keys, so the row saved by one window
// is the row the other one starts on.
const QString kSave = QStringLiteral("Save");
// FSYear stores a row, not a year, so its meaning hangs on this first year: row 0 is 2006, row 3
// is 2009 and row 11 is 2017. Changing the range shifts what saved rows stand for.
constexpr int kFirstYear = 2006;
constexpr int kLastYear = 2017;

// Keeps the arrow cursor away while a command works.
class WaitCursor {
public:
    // Qt stacks override cursors, so each set needs exactly one restore. Tying the pair to a scope
    // keeps that balance on early returns and exceptions too; a copy of this object would restore
    // twice.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The instance gets no parent, so no other widget deletes it. It is a widget, so call this on the
// GUI thread and after DataModule1 exists.
TfrmFS& EnsureFS() {
    if (!frmFS) frmFS = new TfrmFS;
    return *frmFS;
}

// Dereferences DataModule1 at once, so the data module must be created before this constructor
// runs.
TfrmFS::TfrmFS(QWidget* parent) : TfrmFS(DataModule1->IBDatabase1, parent) {}

// Qt::Window keeps this a separate top-level window even when a parent is given. The database is
// held by reference and must outlive the window. IBTransaction1 takes the parameter rather than
// db_ because it is declared earlier and is therefore initialised before db_.
TfrmFS::TfrmFS(db::Database& database, QWidget* parent)
    : QWidget(parent, Qt::Window), IBTransaction1(database), db_(database) {
    setObjectName(QStringLiteral("frmFS"));
    setWindowTitle(QStringLiteral("Financial Statements"));
    resize(640, 460);

    ToolBar1 = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = ui::textToolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmFS::ToolButton1Click);

    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsSelect = buildSelectPage();
    PageControl1->addWidget(tsSelect);

    auto* status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    StatusPanel0 = named(new QLabel, QStringLiteral("StatusPanel0"));
    StatusPanel1 = named(new QLabel, QStringLiteral("StatusPanel1"));
    StatusPanel0->setMinimumWidth(200);
    StatusPanel1->setMinimumWidth(50);
    status->addWidget(StatusPanel0);
    status->addWidget(StatusPanel1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(status);
    // Fills GenerateFollowUp, which BitBtn16Click hands to the generator; without it Generate
    // would run with an empty follow-up.
    wireCashFlowSteps();
    // Last, because it needs both PageControl1 and tsSelect in place.
    FormCreate();
}

// Clears the shared pointer so that the next EnsureFS() makes a new window instead of returning a
// dangling one. The test leaves frmFS alone when some other instance is destroyed.
TfrmFS::~TfrmFS() {
    if (frmFS == this) frmFS = nullptr;
}

// Widgets and inner layouts are created here without a parent. They get one when their layout is
// attached to the page's layout at the end, so a widget left out of every layout would have no
// owner and never show up on the page.
QWidget* TfrmFS::buildSelectPage() {
    auto* page = named(new QWidget, QStringLiteral("tsSelect"));

    Label45 = named(new QLabel(QStringLiteral("Financial Statements")), QStringLiteral("Label45"));
    QFont title = Label45->font();
    title.setPointSize(14);
    title.setBold(true);
    Label45->setFont(title);
    Label28 = named(new QLabel(QStringLiteral("Label7")), QStringLiteral("Label28"));
    QFont big = Label28->font();
    big.setPointSize(16);
    big.setBold(true);
    Label28->setFont(big);
    Label28->setStyleSheet(QStringLiteral("color: navy"));
    Label44 = named(new QLabel, QStringLiteral("Label44"));
    Label44->hide();

    ListBox11 = named(new ui::YearList, QStringLiteral("ListBox11"));
    ListBox11->setFixedYears(kFirstYear, kLastYear);
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);
    // itemClicked comes from the mouse, not from selecting a row in code, so FormShow can restore
    // rows without saving them again. Rows chosen with the keyboard are saved on closing.
    connect(ListBox11, &QListWidget::itemClicked, this, &TfrmFS::ListBox11Click);
    connect(ListBox12, &QListWidget::itemClicked, this, &TfrmFS::ListBox12Click);

    Button11 = ui::namedButton(QStringLiteral("Button11"), QStringLiteral("General Fund"));
    Button33 = ui::namedButton(QStringLiteral("Button33"), QStringLiteral("SEF"));
    Button34 = ui::namedButton(QStringLiteral("Button34"), QStringLiteral("Trust Fund"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Provident Fund"));
    connect(Button11, &QPushButton::clicked, this, &TfrmFS::Button11Click);
    connect(Button33, &QPushButton::clicked, this, &TfrmFS::Button33Click);
    connect(Button34, &QPushButton::clicked, this, &TfrmFS::Button34Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmFS::Button1Click);
    auto* funds = named(new QGroupBox(QStringLiteral("Fund")), QStringLiteral("GroupBox1"));
    auto* fundLayout = new QVBoxLayout(funds);
    for (QPushButton* b : {Button11, Button33, Button34, Button1})
        fundLayout->addWidget(b);
    fundLayout->addStretch(1);

    CheckBox1 = named(new QCheckBox(QStringLiteral("Detailed")), QStringLiteral("CheckBox1"));
    BitBtn16 = ui::namedButton(QStringLiteral("BitBtn16"), QStringLiteral("Generate"));
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("Template"));
    connect(BitBtn16, &QPushButton::clicked, this, &TfrmFS::BitBtn16Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmFS::BitBtn16Click);
    SpeedButton21 = named(new QToolButton, QStringLiteral("SpeedButton21"));
    SpeedButton21->setText(QStringLiteral("Template"));
    SpeedButton21->setToolTip(QStringLiteral("Open the fund's template for editing"));
    BitBtn1->setToolTip(QStringLiteral("Generate the statements"));
    connect(SpeedButton21, &QToolButton::clicked, this, &TfrmFS::SpeedButton21Click);

    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Button2"));
    Button3 = ui::namedButton(QStringLiteral("Button3"), QStringLiteral("Mark Cash Flow JEVs"));
    Button4 = ui::namedButton(QStringLiteral("Button4"), QStringLiteral("Button4"));
    Button5 = ui::namedButton(QStringLiteral("Button5"), QStringLiteral("Setup"));
    Button6 = ui::namedButton(QStringLiteral("Button6"), QStringLiteral("Button6"));
    connect(Button2, &QPushButton::clicked, this, &TfrmFS::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmFS::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmFS::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmFS::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmFS::Button6Click);
    // An explicit hide survives the showing of the parent, so these stay out of sight when the
    // page appears. The layout gives hidden widgets no room.
    for (QPushButton* b : {Button2, Button3, Button4, Button5, Button6})
        b->hide();

    auto* lists = new QHBoxLayout;
    lists->addWidget(ListBox11);
    lists->addWidget(ListBox12);
    auto* fundColumn = new QVBoxLayout;
    fundColumn->addWidget(funds, 1);
    fundColumn->addWidget(SpeedButton21, 0, Qt::AlignLeft);
    lists->addLayout(fundColumn);
    lists->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->addWidget(CheckBox1);
    actions->addStretch(1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn16, BitBtn1, Button2, Button3, Button4, Button5, Button6})
        actions->addWidget(w);

    auto* heading = new QHBoxLayout;
    heading->addWidget(Label28);
    heading->addWidget(Label44);
    heading->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label45);
    layout->addLayout(heading);
    layout->addLayout(lists, 1);
    layout->addLayout(actions);
    return page;
}

// Spontaneous show events come from the window system, as when a minimised window is restored.
// Skipping them keeps the choices on screen from being overwritten by the stored ones.
void TfrmFS::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmFS::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

// ---- Show and close
// ------------------------------------------------------------------------------------------

void TfrmFS::FormCreate() {
    PageControl1->setCurrentWidget(tsSelect);
}

void TfrmFS::FormShow() {
    const ini::IniFile ini = ini::IniFile::program();
    // A missing key gives row 0, the first year and the first month in the lists. For the check
    // box anything but "Y", including a missing key, means unchecked.
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("FSYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("FSMM"), 0));
    CheckBox1->setChecked(ini.readString(kSave, QStringLiteral("FSDetailed")) == QLatin1String("Y"));

    // The first three characters name the kind of fund: "30012" is a trust fund because it begins
    // with "300". A code with none of the four prefixes leaves the caption as it was.
    const QString code = CurrentFundCode.left(3);
    if (code == QLatin1String("100"))
        Label28->setText(QStringLiteral("GENERAL FUND"));
    else if (code == QLatin1String("200"))
        Label28->setText(QStringLiteral("SPECIAL EDUCATION FUND"));
    else if (code == QLatin1String("300"))
        Label28->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    else if (code == QLatin1String("400"))
        Label28->setText(QStringLiteral("PROVIDENT FUND"));
}

// A failed write ends in a message here. The method runs from event handlers and slots, and Qt
// does not support exceptions passing through its event loop.
void TfrmFS::saveSelection() {
    try {
        ini::IniFile ini = ini::IniFile::program();
        ini.writeInteger(kSave, QStringLiteral("FSYear"), ListBox11->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("FSMM"), ListBox12->selectedIndex());
        ini.writeString(kSave, QStringLiteral("FSDetailed"),
                        CheckBox1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmFS::FormClose() {
    saveSelection();
}

void TfrmFS::ToolButton1Click() {
    close();
}

void TfrmFS::ListBox11Click() {
    saveSelection();
}

void TfrmFS::ListBox12Click() {
    saveSelection();
}

// ---- Funds
// ---------------------------------------------------------------------------------------------------

void TfrmFS::Button11Click() {
    // When the fund is not taken, the method returns before touching the labels, so the caption
    // keeps matching the earlier fund. The other fund handlers follow the same order.
    if (!UseFundButton(this, kGeneralFund)) return;
    Label44->hide();
    Label28->setText(kGeneralFund.Name);
}

void TfrmFS::Button33Click() {
    if (!UseFundButton(this, kSpecialEducationFund)) return;
    Label44->hide();
    Label28->setText(kSpecialEducationFund.Name);
    StatusPanel0->setText(Label28->text());
}

void TfrmFS::Button34Click() {
    if (!ChooseTrustFund(this)) return;
    // The part after the "300" prefix identifies the trust fund: "30012" shows "12". It must be
    // read after ChooseTrustFund has succeeded.
    Label44->setText(CurrentFundCode.mid(3));
    Label44->show();
    Label28->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    StatusPanel0->setText(Label28->text());
}

void TfrmFS::Button1Click() {
    if (!UseFundButton(this, kProvidentFund)) return;
    Label44->hide();
    Label28->setText(kProvidentFund.Name);
}

// ---- Template and Generate
// ---------------------------------------------------------------------------------------

void TfrmFS::SpeedButton21Click() {
    // The code becomes part of the template folder's name, so it is checked before a path is
    // built. Fund "100" leads to fs.xls under "templates 100".
    const QString fund = CurrentFundCode.trimmed();
    if (!IsValidFundCode(fund, true)) {
        ui::prompts().error(this, QStringLiteral("Choose a fund first."));
        return;
    }
    xlsx::SpreadsheetApp::editTemplate(
        this,
        xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates ") + fund, QStringLiteral("fs.xls")));
}

std::optional<statements::OldStatementChoice> TfrmFS::Choice(bool tell) {
    const std::optional<int> year = ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    if (!year || month < 1) {
        if (tell) ui::prompts().error(this, QStringLiteral("Select a year and a month."));
        return std::nullopt;
    }
    // Copies the choices into one value, so the run depends on this snapshot and not on the
    // widgets. The caption is whatever Label28 shows at this moment.
    statements::OldStatementChoice c;
    c.Year = *year;
    c.Month = month;
    c.FundCode = CurrentFundCode.trimmed();
    c.FundCaption = Label28->text();
    c.Detailed = CheckBox1->isChecked();
    return c;
}

void TfrmFS::BitBtn16Click() {
    const std::optional<statements::OldStatementChoice> choice = Choice();
    if (!choice) return;
    QString output;
    {
        // The inner block ends the wait cursor before the result is handled and the status is
        // shown.
        const WaitCursor wait;
        output = statements::GenerateOldStatements(this, IBTransaction1, *choice, AccountantName,
                                                   GenerateFollowUp);
    }
    // An empty path means nothing was saved; LastOutput then still names the previous successful
    // output.
    if (output.isEmpty()) return;
    LastOutput = output;
    ui::showStatus(this, QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(output)));
}

} // namespace vantor
