/*
 * Shows the program's name, headings, version and build, and holds two commands that are not
 * visible at first. A double click on the picture uploads the running program to the database; one
 * on Label5 reveals the button that clears the database after a password. The constructor builds
 * the fixed parts and FormShow fills in the rest before each show. Mouse events on labels go
 * through eventFilter, while a release on the bare box reaches mouseReleaseEvent and closes it.
 * Both commands work on IBTransaction1, the box's own transaction.
 */
#include "app/About.h"

#include "app/ClearDatabase.h"
#include "app/MainIcons.h"
#include "core/DataModule.h"
#include "core/Deployment.h"
#include "core/SharedState.h"
#include "core/window/Login.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor {
namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// "#" is a heading line's value until a login has read the installation's.
QString headingText(const QString& line) {
    return line.trimmed() == QLatin1String("#") ? QString() : line;
}

// A missing data module counts as not connected, so the commands can ask this without testing the
// pointer first.
bool connected() {
    return DataModule1 && DataModule1->IBDatabase1.connected();
}

} // namespace

// The transaction is bound to DataModule1's database while the members are built, so the data
// module must exist before this box. The window flags give a title bar without a close button;
// BitBtn1 or a click closes the box.
TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      IBTransaction1(DataModule1->IBDatabase1), Program(ProgramFile::running()) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));

    Image3 = label(this, "Image3");
    Image3->setPixmap(mainIcon(MainIcon::Statements).pixmap(96, 96));
    Image3->setFixedSize(112, 112);
    Image3->setAlignment(Qt::AlignCenter);

    Label1 = label(this, "Label1");
    Label3 = label(this, "Label3");
    QFont heading = Label1->font();
    heading.setBold(true);
    Label1->setFont(heading);
    lblVersion = label(this, "lblVersion");
    lblBuild = label(this, "lblBuild");
    auto* numbers = new QGridLayout;
    numbers->setHorizontalSpacing(6);
    numbers->addWidget(label(this, "Label6", QStringLiteral("Version")), 0, 0);
    numbers->addWidget(label(this, "Label7", QStringLiteral(":")), 0, 1);
    numbers->addWidget(lblVersion, 0, 2);
    numbers->addWidget(label(this, "Label8", QStringLiteral("Build")), 1, 0);
    numbers->addWidget(label(this, "Label9", QStringLiteral(":")), 1, 1);
    numbers->addWidget(lblBuild, 1, 2);
    numbers->setColumnStretch(3, 1);

    auto* text = new QVBoxLayout;
    text->addWidget(buildTitle());
    text->addWidget(Label1);
    text->addWidget(Label3);
    text->addSpacing(10);
    text->addLayout(numbers);
    text->addStretch(1);

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(Image3, 0, Qt::AlignTop);
    top->addLayout(text, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    // An installation without a PublisherName setting gets a general description here, so the line
    // is not blank.
    Label2 = label(this, "Label2",
                   deployment::setting(QStringLiteral("PublisherName")).isEmpty()
                       ? QStringLiteral("Accounting for local government units")
                       : deployment::setting(QStringLiteral("PublisherName")));
    Label4 = label(this, "Label4", deployment::setting(QStringLiteral("PublisherYears")));
    Label5 = label(this, "Label5", deployment::setting(QStringLiteral("PublisherAddress")));
    // Keeps the label one text line high even when the address is empty, so there is still
    // something to double-click for Label5DblClick.
    Label5->setMinimumHeight(Label5->fontMetrics().height());
    for (QLabel* l : {Label2, Label4, Label5})
        l->setStyleSheet(QStringLiteral("color: #555;"));

    SpeedButton1 = ui::namedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Clear Database"), this);
    // Keeps Enter for the Close button, which is the default, even while this button is visible.
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->hide();
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmAbout::SpeedButton1Click);
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("Close"), this);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // This box is never shown. It carries the table names, one per line, and SpeedButton1Click
    // splits the text at the same line breaks to get the list back.
    Memo1->setPlainText(ClearDatabaseTables().join(QLatin1Char('\n')));
    Memo1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(line);
    layout->addWidget(Label2);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    // This has to come after the last label is made, because findChildren returns only those that
    // exist now. It searches nested widgets too, so the two labels inside the title are included.
    for (QLabel* l : findChildren<QLabel*>())
        l->installEventFilter(this);
}

TfrmAbout::~TfrmAbout() = default;

// Draws the name twice for a shadow effect. The labels have no layout, so they can overlap; the
// shadow is created first and therefore lies underneath, moved 2 pixels right and down.
QWidget* TfrmAbout::buildTitle() {
    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("Title"));
    lblShadow = label(title, "lblShadow");
    lblAppName = label(title, "lblAppName");
    QFont font = lblAppName->font();
    font.setPointSize(font.pointSize() + 10);
    font.setBold(true);
    for (QLabel* l : {lblShadow, lblAppName})
        l->setFont(font);
    lblShadow->setStyleSheet(QStringLiteral("color: #b8c0cc;"));
    lblAppName->setStyleSheet(QStringLiteral("color: #1f3c78;"));
    lblShadow->move(2, 2);
    return title;
}

void TfrmAbout::showEvent(QShowEvent* event) {
    // The texts are set before the base class handles the show, so the box does not appear with
    // old or empty labels.
    FormShow();
    QDialog::showEvent(event);
}

void TfrmAbout::FormShow() {
    Label1->setText(headingText(HeadingLine1));
    Label3->setText(headingText(HeadingLine2));
    QString title = QStringLiteral("Vantor");
    // Uses the name shown on the login window when there is one, so both windows agree; otherwise
    // the built-in name stays.
    if (dlgLogin && dlgLogin->lblAppName && !dlgLogin->lblAppName->text().isEmpty())
        title = dlgLogin->lblAppName->text();
    lblAppName->setText(title);
    lblShadow->setText(title);
    lblAppName->adjustSize();
    lblShadow->adjustSize();
    // No layout sizes the title, so it is done by hand, with 2 pixels added for the shadow's
    // offset: a name of 180 by 30 needs a title of 182 by 32.
    lblAppName->parentWidget()->setFixedSize(lblAppName->width() + 2, lblAppName->height() + 2);
    lblVersion->setText(DataModule1->AppVersion1.Version());
    lblBuild->setText(QString::number(DataModule1->AppVersion1.Build()));
    // The button may have been revealed during an earlier show; each new show hides it again.
    SpeedButton1->hide();
    BitBtn1->setEnabled(true);
}

void TfrmAbout::mouseReleaseEvent(QMouseEvent* event) {
    QDialog::mouseReleaseEvent(event);
    reject();
}

// Qt reports a double click as press, release, double click, release. If the first release on
// Image3 or Label5 got through to the dialog, mouseReleaseEvent would close the box before the
// double click arrived. Events other than these three mouse events go on as usual.
bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(watched, event);
    if (type == QEvent::MouseButtonDblClick) {
        if (watched == Image3) Image3DblClick();
        if (watched == Label5) Label5DblClick();
    } else if (type == QEvent::MouseButtonRelease && (watched == lblAppName || watched == lblShadow)) {
        reject(); // the title closes the box like the box itself
    }
    return true; // the other labels keep their clicks: a double click must not close the box on its way
}

void TfrmAbout::Image3DblClick() {
    if (!connected()) return;
    // Close is disabled while the upload runs. The handlers below do not return, so it is enabled
    // again after a reported failure too.
    BitBtn1->setEnabled(false);
    try {
        // When UploadProgram returns false, no message appears.
        if (UploadProgram(IBTransaction1, Program))
            ui::prompts().information(this, QStringLiteral("Program uploaded to database."));
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
    BitBtn1->setEnabled(true);
}

void TfrmAbout::Label5DblClick() {
    // Off for an installation without a password for it.
    if (connected() && ClearDatabaseEnabled()) SpeedButton1->show();
}

void TfrmAbout::SpeedButton1Click() {
    const auto typed =
        ui::prompts().password(this, QStringLiteral("Password"), QStringLiteral("Clear Database"));
    // A cancelled question ends quietly; an empty entry is still a typed one and goes on to the
    // password check.
    if (!typed) return;
    if (!ClearDatabasePasswordMatches(*typed)) {
        ui::prompts().error(this, QStringLiteral("Incorrect password."));
        return;
    }
    // The connection was tested when the button was revealed, but it may have ended since then, so
    // it is tested again right before the work.
    if (!connected()) return;
    BitBtn1->setEnabled(false);
    try {
        // The list comes from the hidden Memo1, so its text decides which names are passed on: two
        // lines give a list of two. The success message follows only if the call did not throw.
        ClearDatabase(IBTransaction1, Memo1->toPlainText().split(QLatin1Char('\n')));
        ui::prompts().information(this, QStringLiteral("Database cleared."));
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
    BitBtn1->setEnabled(true);
}

} // namespace vantor
