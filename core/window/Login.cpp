/*
 * Runs the login dialog, which has two pages: user ID and password, and a page for correcting the
 * database name. Each time it is shown, the name in the INI file is checked and decides which page
 * appears. OK hands the entries to LoginToDatabase and closes the dialog only after a connection
 * is made. The dialog filters the events of its own controls to handle Enter, focus colours, the
 * Caps Lock warning and a double click on the picture. The database name is kept in the INI file,
 * which is where the picture's menu, the file dialog and the second page all write it.
 */
#include "core/window/Login.h"

#include "core/AppVersion.h"
#include "core/CapsLock.h"
#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/LoginSteps.h"
#include "core/SharedState.h"
#include "core/window/ColumnLimits.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

namespace vantor {

using ini::IniFile;

namespace {

const QString kDatabaseSection = QStringLiteral("DATABASE");
const QString kCapsLockWarning = QStringLiteral("Password is case-sensitive. CAPS LOCK is on.");
// The two phases of the blinking Caps Lock warning, in milliseconds; one full cycle takes 1000 +
// 200 = 1200.
constexpr int kWarningShownMs = 1000;
constexpr int kWarningHiddenMs = 200;

// The password shows one "*" per character.
class AsteriskPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only the password character is replaced; the other hints go on to the underlying style,
        // so the entry otherwise looks as usual.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLabel* namedLabel(const QString& name, const QString& text = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

QLineEdit* namedEdit(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

// A heading line drawn twice, the shadow one pixel down and to the right behind the text.
QWidget* shadowedHeading(QLabel* text, QLabel* shadow, int pointSize) {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    for (QLabel* l : {shadow, text}) {
        QFont f = l->font();
        f.setPointSize(pointSize);
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
    }
    shadow->setStyleSheet(QStringLiteral("color: gray;"));
    // The opposite margins shift the two centred texts half a pixel each way, which puts them one
    // pixel apart in both directions.
    shadow->setContentsMargins(1, 1, 0, 0);
    text->setContentsMargins(0, 0, 1, 1);
    // Both labels share one grid cell. The shadow is added first so that the text lies on top of
    // it.
    grid->addWidget(shadow, 0, 0);
    grid->addWidget(text, 0, 0);
    return box;
}

// The heading lines are "#" until the first connect reads them; the login shows nothing for them then.
QString headingText(const QString& line) {
    return line == QLatin1String("#") ? QString() : line;
}

// The page's picture: a database drum.
QPixmap databasePicture() {
    QPixmap picture(96, 124);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 60, 110), 2));
    const QColor body(70, 120, 190);
    // Drawn from the bottom up, with tops at 70, 42 and 14, so that each disc covers the upper
    // edge of the one below it.
    for (int disc = 2; disc >= 0; --disc) {
        const int top = 14 + disc * 28;
        p.setBrush(body);
        p.drawRect(QRectF(8, top + 10, 80, 28));
        p.setPen(Qt::NoPen);
        // Paints over the top and bottom edges of the outlined rectangle but starts inside its
        // side lines, so only the sides of the drum stay outlined.
        p.drawRect(QRectF(9, top + 9, 78, 30));
        p.setPen(QPen(QColor(30, 60, 110), 2));
        p.drawEllipse(QRectF(8, top + 28, 80, 20));
        p.setBrush(body.lighter(140));
        p.drawEllipse(QRectF(8, top, 80, 20));
    }
    return picture;
}

} // namespace

TdlgLogin::TdlgLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgLogin"));
    setWindowTitle(QStringLiteral("Login "));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    PageControl1 = new QStackedWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    buildLoginPage();
    buildDatabaseNamePage();

    StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    statusPanel_ = namedLabel(QStringLiteral("StatusBar1Panel0"));
    StatusBar1->addWidget(statusPanel_, 1);
    StatusBar1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Adding the pages to this layout makes them and their controls descendants of the dialog. The
    // loop below that installs the event filter finds only descendants, so it has to run after
    // this.
    layout->addWidget(PageControl1);
    layout->addWidget(StatusBar1);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(kWarningShownMs);
    connect(Timer2, &QTimer::timeout, this, &TdlgLogin::Timer2Timer);

    // Key preview: the dialog sees every key and focus change of its controls first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    PageControl1->setCurrentWidget(tsLogin);
    Label12->clear();
    lblAppName->hide();
    lblShadow->hide();
}

TdlgLogin::~TdlgLogin() {
    // Clears the global pointer only when it refers to this dialog, so that it is not left
    // dangling and another instance's pointer is not lost.
    if (dlgLogin == this) dlgLogin = nullptr;
}

void TdlgLogin::buildLoginPage() {
    tsLogin = new QWidget;
    tsLogin->setObjectName(QStringLiteral("tsLogin"));

    Image3 = namedLabel(QStringLiteral("Image3"));
    Image3->setPixmap(databasePicture());
    Image3->setAlignment(Qt::AlignCenter);
    Image3->setMinimumWidth(120);
    // With this policy a right click emits customContextMenuRequested, which opens the menu that
    // switches between the local and the server database.
    Image3->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* local = PopupMenu1->addAction(QStringLiteral("Local Database"));
    local->setObjectName(QStringLiteral("LocalDatabase1"));
    connect(local, &QAction::triggered, this, &TdlgLogin::LocalDatabase1Click);
    QAction* server = PopupMenu1->addAction(QStringLiteral("Server"));
    server->setObjectName(QStringLiteral("Server1"));
    connect(server, &QAction::triggered, this, &TdlgLogin::Server1Click);
    connect(Image3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Image3->mapToGlobal(pos)); });

    lblAppName = namedLabel(QStringLiteral("lblAppName"), QStringLiteral("Vantor"));
    lblShadow = namedLabel(QStringLiteral("lblShadow"), QStringLiteral("Vantor"));
    Label16 = namedLabel(QStringLiteral("Label16"));
    Label21 = namedLabel(QStringLiteral("Label21"));
    Label19 = namedLabel(QStringLiteral("Label19"));
    Label20 = namedLabel(QStringLiteral("Label20"));

    edtUserID = namedEdit(QStringLiteral("edtUserID"));
    ui::typeInCapitals(edtUserID);
    // The user ID is saved with every voucher the user keeps.
    LimitToColumn(edtUserID, QStringLiteral("JEVH"), QStringLiteral("USERID"));
    edtPassword = namedEdit(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    auto* asterisks = new AsteriskPasswordStyle;
    // setStyle does not take ownership, so the style is given to the entry as a child and is
    // deleted along with it.
    asterisks->setParent(edtPassword);
    edtPassword->setStyle(asterisks);
    for (QLineEdit* e : {edtUserID, edtPassword})
        paintFocus(e, false);

    Label12 = namedLabel(QStringLiteral("Label12"));
    Label12->setStyleSheet(QStringLiteral("color: red;"));
    // Reserves one line of height while the label is empty, so that the form does not move when
    // the warning text first appears.
    Label12->setMinimumHeight(Label12->fontMetrics().height());

    OKBtn = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"));
    CancelBtn = ui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"));
    connect(OKBtn, &QPushButton::clicked, this, &TdlgLogin::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    lblVersion = namedLabel(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignRight);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User ID"), edtUserID);
    fields->addRow(QStringLiteral("Password"), edtPassword);

    auto* right = new QVBoxLayout;
    right->addWidget(lblAppName);
    right->addWidget(lblShadow);
    right->addWidget(shadowedHeading(Label16, Label21, 12));
    right->addWidget(shadowedHeading(Label19, Label20, 10));
    right->addSpacing(12);
    right->addLayout(fields);
    right->addWidget(Label12);
    right->addLayout(ui::buttonRow({OKBtn, CancelBtn}));
    right->addStretch();
    right->addWidget(lblVersion);

    auto* page = new QHBoxLayout(tsLogin);
    page->addWidget(Image3);
    page->addLayout(right, 1);
    tsLogin->setMinimumWidth(440);
    PageControl1->addWidget(tsLogin);
}

void TdlgLogin::buildDatabaseNamePage() {
    tsDBName = new QWidget;
    tsDBName->setObjectName(QStringLiteral("tsDBName"));
    Label4 = namedLabel(QStringLiteral("Label4"),
                        QStringLiteral("The program cannot continue because the database name"));
    Label3 = namedLabel(QStringLiteral("Label3"),
                        QStringLiteral("is incorrect. Enter the database name and click OK."));
    edtDBName = namedEdit(QStringLiteral("edtDBName"));
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("OK"));
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Cancel"));
    connect(Button1, &QPushButton::clicked, this, &TdlgLogin::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto* page = new QVBoxLayout(tsDBName);
    page->addWidget(Label4);
    page->addWidget(Label3);
    page->addWidget(edtDBName);
    page->addLayout(ui::buttonRow({Button1, Button2}));
    page->addStretch();
    PageControl1->addWidget(tsDBName);
}

QString TdlgLogin::StatusText() const {
    return statusPanel_->text();
}

void TdlgLogin::setStatusText(const QString& text) {
    statusPanel_->setText(text);
}

void TdlgLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimized window
    // is restored. It must not run FormShow, which would clear a password already being typed.
    if (!event->spontaneous()) FormShow();
}

void TdlgLogin::FormShow() {
    edtPassword->clear();
    const IniFile ini = IniFile::program();
    edtUserID->setText(ini.readString(QStringLiteral("LASTUSER"), QStringLiteral("USERID")));
    const QString dbname = ini.readString(kDatabaseSection, QStringLiteral("dbname"));
    // An empty answer means that the name can be used; otherwise the answer is the text for the
    // status bar. In that case the login page is not filled in until Button1Click accepts a name.
    const QString problem = DatabaseNameProblem(dbname);
    if (!problem.isEmpty()) {
        showDatabaseNameProblem(problem);
        return;
    }
    showLoginPage(dbname);
}

void TdlgLogin::showDatabaseNameProblem(const QString& problem) {
    StatusBar1->show();
    setStatusText(problem);
    edtDBName->setText(IniFile::program().readString(kDatabaseSection, QStringLiteral("dbname")));
    PageControl1->setCurrentWidget(tsDBName);
    edtDBName->setFocus();
}

// Fills in and shows the login page. The headings are read from the shared state on each call, so
// lines loaded after the dialog was made appear the next time. Both labels of a heading must get
// the same text, since one is the shadow of the other.
void TdlgLogin::showLoginPage(const QString& dbname) {
    Image3->setToolTip(dbname);
    Label16->setText(headingText(HeadingLine1));
    Label21->setText(headingText(HeadingLine1));
    Label19->setText(headingText(HeadingLine2));
    Label20->setText(headingText(HeadingLine2));
    const TAppVersion version;
    lblVersion->setText(QStringLiteral("Version %1 %2").arg(version.Version()).arg(version.Build()));
    PageControl1->setCurrentWidget(tsLogin);
    // The password when the last user is already filled in, else the user ID.
    (edtUserID->text().isEmpty() ? edtUserID : edtPassword)->setFocus();
    // Caps Lock may already be on when the page appears, and the event filter checks it only after
    // a key is released.
    UpdateCapsLockWarning();
}

void TdlgLogin::OKBtnClick() {
    if (!DataModule1) return;
    const LoginOutcome outcome = LoginToDatabase(*DataModule1, edtUserID->text(), edtPassword->text());
    // A failed connection leaves both entries as typed, so the user can correct one and press OK
    // again.
    if (!outcome.connected) {
        ui::prompts().error(this, outcome.connectError);
        return; // the dialog stays open for another try
    }
    // A settings error does not undo the login: the connection stands, so the message is shown and
    // the dialog still closes as accepted.
    if (!outcome.settingsError.isEmpty()) ui::prompts().error(this, outcome.settingsError);
    // The dialog object can outlive the login, so the password is not left in its entry.
    edtPassword->clear();
    accept();
}

void TdlgLogin::Button1Click() {
    const QString name = edtDBName->text().trimmed();
    // The name is written before it is checked, so the INI file holds the last name entered even
    // when the check below refuses it.
    setDatabaseName(name);
    setStatusText({});
    if (DatabaseNameProblem(name).isEmpty()) {
        showLoginPage(name);
        // showLoginPage puts the focus on the password when a user ID is filled in; after a change
        // of database the user starts at the user ID instead.
        edtUserID->setFocus();
        return;
    }
    ui::prompts().error(this, QStringLiteral("Database does not exist."));
    setStatusText(QStringLiteral("Incorrect database name."));
    edtDBName->setFocus();
}

// Stores the name for all the ways of choosing a database. A write error is shown here and not
// passed on, so callers continue as if the call had returned normally.
void TdlgLogin::setDatabaseName(const QString& name) {
    // The data module takes the new name at its next connect.
    try {
        IniFile::program().writeString(kDatabaseSection, QStringLiteral("dbname"), name);
        // Runs only after the write succeeded, so the tooltip does not show a name that was not
        // saved.
        Image3->setToolTip(name);
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TdlgLogin::Image3DblClick() {
    const QString current = IniFile::program().readString(kDatabaseSection, QStringLiteral("dbname"));
    // The file dialog starts from the current name only when that is a local file; a server name
    // is not a path it could open at. Cancelling leaves the stored name unchanged.
    const auto chosen = ui::prompts().openFile(this, QStringLiteral("Open"),
                                               QStringLiteral("Firebird database (*.gdb *.fdb)"),
                                               IsServerDatabaseName(current) ? QString() : current);
    if (chosen) setDatabaseName(*chosen);
}

void TdlgLogin::LocalDatabase1Click() {
    // The INI file keeps the local and server names under their own keys. Choosing one copies it
    // to "dbname", the key that the dialog checks when it is shown.
    const QString name = IniFile::program().readString(kDatabaseSection, QStringLiteral("localdb"));
    if (!name.isEmpty()) setDatabaseName(name); // an installation without one keeps the name in force
}

void TdlgLogin::Server1Click() {
    const QString name = IniFile::program().readString(kDatabaseSection, QStringLiteral("serverdb"));
    if (!name.isEmpty()) setDatabaseName(name);
}

// Brings the warning in line with the state of the Caps Lock key. It runs when the login page is
// shown and after each key release in the dialog's controls, so repeated calls with the same state
// must do no harm.
void TdlgLogin::UpdateCapsLockWarning() {
    if (CapsLockOn()) {
        Label12->setText(kCapsLockWarning);
        // A running timer is left alone. Restarting it on each key release would begin the
        // one-second phase again, and during quick typing the warning would not blink.
        if (!Timer2->isActive()) {
            Label12->setHidden(false);
            Timer2->start(kWarningShownMs);
        }
        return;
    }
    Timer2->stop();
    Label12->clear();
    // The timer may have stopped in the hidden phase. Showing the emptied label again keeps its
    // place in the layout.
    Label12->setHidden(false);
}

void TdlgLogin::Timer2Timer() {
    // The warning shows for a second and blinks off for a fifth of one.
    const bool show = Label12->isHidden();
    // isHidden tells whether the label itself was hidden, whatever page is in front; isVisible
    // would also be false while the other page is shown. From hidden, the label appears and the
    // next timeout comes after 1000 ms; from shown, it disappears for 200 ms.
    Label12->setHidden(!show);
    Timer2->setInterval(show ? kWarningShownMs : kWarningHiddenMs);
}

void TdlgLogin::paintFocus(QLineEdit* edit, bool focused) {
    QPalette p = edit->palette();
    // Yellow marks the entry with the focus. Without it the entry takes the dialog's window colour
    // and blends into the background; palette() here is the dialog's, not the entry's.
    p.setColor(QPalette::Base, focused ? QColor(Qt::yellow) : palette().color(QPalette::Window));
    edit->setPalette(p);
}

// Moves through the form on Enter: from the user ID to the password, and from there to OK once
// both are filled, or back to a missing user ID. It answers true for the three entries even when
// nothing happens, so that Enter does not reach the dialog's default-button handling. For other
// controls it answers false and the key takes its normal course.
bool TdlgLogin::handleEnter(QObject* watched) {
    if (watched == edtUserID) {
        edtPassword->setFocus();
    } else if (watched == edtPassword) {
        if (edtUserID->text().isEmpty())
            edtUserID->setFocus();
        else if (!edtPassword->text().isEmpty())
            OKBtn->click();
        // an empty password keeps the focus where it is
    } else if (watched == edtDBName) {
        Button1->click();
    } else {
        return false;
    }
    return true;
}

bool TdlgLogin::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the number pad; both count.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && handleEnter(watched))
            return true;
        break;
    }
    case QEvent::KeyRelease:
        // Not consumed: the control still gets the key. Releasing Caps Lock itself also comes
        // through here, so the warning follows the key at once.
        UpdateCapsLockWarning();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Only the two login entries change colour. The event goes on to the entry, which needs it
        // for its cursor and selection.
        if (watched == edtUserID || watched == edtPassword)
            paintFocus(static_cast<QLineEdit*>(watched), event->type() == QEvent::FocusIn);
        break;
    case QEvent::MouseButtonDblClick:
        // A plain label has no double-click signal, so the event is caught here and consumed.
        if (watched == Image3) {
            Image3DblClick();
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vantor
