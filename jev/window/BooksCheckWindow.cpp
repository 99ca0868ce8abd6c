/*
 * Checks the books, lists what is found and offers a repair behind a password. The last check's
 * result is kept in findings_, which fills the list, enables the Repair button and is what the
 * repair acts on. There are two ways in: ShowBooksCheck opens the window and checks at once, while
 * CheckBooksAfterUncleanEnd sweeps the database, checks, and shows the window only if something
 * was found. Both share the one window held in frmBooksCheck.
 */
#include "jev/window/BooksCheckWindow.h"

#include "admin/window/EditPassword.h"
#include "core/DataModule.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/BackgroundWork.h"
#include "platform/ui/DialogParts.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor {

TfrmBooksCheck::TfrmBooksCheck(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmBooksCheck"));
    setWindowTitle(QStringLiteral("Check Books"));
    resize(640, 360);

    lblReason = new QLabel(QStringLiteral("The last session on this database did not end cleanly. "
                                          "The database was swept and the books were checked:"),
                           this);
    lblReason->setObjectName(QStringLiteral("lblReason"));
    lblReason->setWordWrap(true);
    // Stays hidden until checkAfterUncleanEnd has findings to explain.
    lblReason->hide();
    lstFindings = new QListWidget(this);
    lstFindings->setObjectName(QStringLiteral("lstFindings"));

    btnCheck = ui::namedButton(QStringLiteral("btnCheck"), QStringLiteral("Check"), this);
    btnRepair = ui::namedButton(QStringLiteral("btnRepair"), QStringLiteral("Repair"), this);
    btnClose = ui::namedButton(QStringLiteral("btnClose"), QStringLiteral("Close"), this);
    // Nothing can be repaired before a check has found something repairable.
    btnRepair->setEnabled(false);
    connect(btnCheck, &QPushButton::clicked, this, &TfrmBooksCheck::btnCheckClick);
    connect(btnRepair, &QPushButton::clicked, this, &TfrmBooksCheck::btnRepairClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblReason);
    layout->addWidget(lstFindings, 1);
    layout->addLayout(ui::buttonRow({btnCheck, btnRepair, btnClose}));
}

// Clearing the shared pointer lets booksCheckWindow make a new window instead of using a destroyed
// one.
TfrmBooksCheck::~TfrmBooksCheck() {
    if (frmBooksCheck == this) frmBooksCheck = nullptr;
}

// Returns false when there is no connection or the check throws a DbError; the earlier findings,
// list and button state then stay as they were.
bool TfrmBooksCheck::runCheck() {
    if (!DataModule1 || !DataModule1->IBDatabase1.connected()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        findings_ = BooksCheck(DataModule1->IBDatabase1).check();
    } catch (const db::DbError& e) {
        // Restored before the prompt, so that the message does not appear under the wait cursor.
        // Override cursors stack, so each way out must undo the one set above.
        QApplication::restoreOverrideCursor();
        ui::prompts().error(this, e.message());
        return false;
    }
    QApplication::restoreOverrideCursor();
    lstFindings->clear();
    lstFindings->addItems(findings_.describe());
    btnRepair->setEnabled(findings_.repairable());
    return true;
}

// A check started by hand drops the explanation about the unclean end.
void TfrmBooksCheck::btnCheckClick() {
    lblReason->hide();
    runCheck();
}

void TfrmBooksCheck::btnRepairClick() {
    if (!findings_.repairable() || !DataModule1) return;
    if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    BooksRepair done;
    try {
        done = BooksCheck(DataModule1->IBDatabase1).repair(findings_);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message()); // rolled back: nothing was removed
        return;
    }
    // Checking again replaces findings_ and the list with what is left, so the window is already
    // up to date when the message reports what was done.
    runCheck();
    ui::prompts().information(this, done.describe());
}

bool TfrmBooksCheck::sweepAfterUncleanEnd() {
    if (!DataModule1 || !DataModule1->IBDatabase1.connected()) return false;
    const QString database = DataModule1->IBDatabase1.databaseName();
    // A range of 0 to 0 gives a busy indicator without a percentage. The box belongs to this
    // window's parent, since this window may not be shown yet.
    QProgressDialog progress(QStringLiteral("The last session on this database did not end cleanly. "
                                            "Sweeping the database before the books are checked..."),
                             QString(), 0, 0, parentWidget());
    progress.setObjectName(QStringLiteral("SweepProgress"));
    progress.setWindowTitle(QStringLiteral("Check Books"));
    progress.setMinimumDuration(0);
    progress.setCancelButton(nullptr);
    progress.show();
    try {
        // Only the database name is handed to the background work, not the connection in
        // IBDatabase1.
        ui::runInBackground([&database] { SweepDatabase(database); });
    } catch (const db::DbError& e) {
        progress.close();
        ui::prompts().error(this, QStringLiteral("The database could not be swept: ") + e.message());
        return false;
    }
    progress.close();
    return true;
}

bool TfrmBooksCheck::checkAfterUncleanEnd() {
    // The sweep first: what the ended session's unfinished save left is only visible to the check after it.
    sweepAfterUncleanEnd();
    // A check that could not run and one that found nothing both give false, so in either case the
    // window is not brought up.
    if (!runCheck() || findings_.clean()) return false;
    lblReason->show();
    return true;
}

namespace {

// Made on first use and without a parent, so it is a window of its own.
TfrmBooksCheck& booksCheckWindow() {
    if (!frmBooksCheck) frmBooksCheck = new TfrmBooksCheck;
    return *frmBooksCheck;
}

// Showing alone would not bring forward a window that is already open behind others, hence the
// raise and the activation.
void bringUp(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

// Shown before the check starts, so an error message from it appears over a visible window.
void ShowBooksCheck() {
    TfrmBooksCheck& w = booksCheckWindow();
    bringUp(w);
    w.btnCheckClick();
}

void CheckBooksAfterUncleanEnd() {
    TfrmBooksCheck& w = booksCheckWindow();
    if (w.checkAfterUncleanEnd()) bringUp(w);
}

} // namespace vantor
