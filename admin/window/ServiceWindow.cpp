/*
 * Builds the window, guards the start, finds the password and runs the long work away from the
 * interface thread. The steps depend on their order: mayRun comes first and leaves the typed lock
 * password in lockPassword_, then adminPassword takes it out and turns it into the SYSDBA
 * password, then runLogged does the work. An empty lockPassword_ is how adminPassword recognises a
 * SYSDBA session. While runLogged works, busy_ makes closeEvent refuse to close the window.
 */
#include "admin/window/ServiceWindow.h"

#include "admin/DatabaseLocation.h"
#include "admin/window/EditPassword.h"
#include "core/BackupPassword.h"
#include "core/DataModule.h"
#include "core/SharedRoutines.h"
#include "core/SharedState.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/BackgroundWork.h"
#include "platform/ui/DialogParts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace vantor::admin {

TServiceWindow::TServiceWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(objectName);
    setWindowTitle(caption);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(520, 320);
    btnStart = ui::namedButton(QStringLiteral("btnStart"), QStringLiteral("Start"), this);
    btnClose = ui::namedButton(QStringLiteral("btnClose"), QStringLiteral("Close"), this);
    connect(btnClose, &QPushButton::clicked, this, &TServiceWindow::btnCloseClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(ui::buttonRow({btnStart, btnClose}));
}

void TServiceWindow::btnCloseClick() {
    close();
}

void TServiceWindow::closeEvent(QCloseEvent* event) {
    if (busy_) {
        event->ignore(); // the service runs on; the window reports its end
        return;
    }
    QWidget::closeEvent(event);
}

bool TServiceWindow::mayRun() {
    // Drops what an earlier attempt left behind, so that a SYSDBA session reaches adminPassword
    // with nothing here.
    lockPassword_.reset();
    if (CurrentUserID.trimmed() == QLatin1String("SYSDBA")) return true;
    lockPassword_ = AskLockPasswordText(this, QStringLiteral("Lock Password"));
    return lockPassword_.has_value();
}

QString TServiceWindow::databaseName() const {
    return DataModule1 ? DataModule1->IBDatabase1.databaseName() : QString();
}

// An empty string and nothing mean different things to the caller: the empty string says go on
// without a password, nothing says stop.
std::optional<QString> TServiceWindow::adminPassword() {
    if (!DataModule1) return std::nullopt;
    // Moves the lock password out, so the window does not hold it after this call. Call mayRun
    // again before the next adminPassword.
    const std::optional<QString> lockPassword = std::exchange(lockPassword_, std::nullopt);
    db::Transaction& tr = DataModule1->xIBTransaction1;
    try {
        if (!lockPassword) { // a SYSDBA session: its own password, stored for the others as its login does
            const QString password = DataModule1->IBDatabase1.loginPassword();
            // A transaction still active is rolled back first, so the commit below covers the
            // stored password alone; unsaved work on the shared transaction is lost here.
            if (tr.active()) tr.rollback();
            tr.start();
            try {
                StoreBackupPassword(tr, password);
                tr.commit();
            } catch (...) {
                // Ends the failed transaction before the error goes on to the outer handlers,
                // which show it and return nothing.
                tr.rollback();
                throw;
            }
            return password;
        }
        // When no password has been stored, this falls through to the question at the end instead
        // of failing.
        if (std::optional<QString> stored = ReadBackupPassword(tr, *lockPassword)) return stored;
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return std::nullopt;
    } catch (const BackupPasswordError& e) {
        ui::prompts().error(this, e.message());
        return std::nullopt;
    } catch (const std::exception& e) { // SharedRoutineError, crypto::CryptoError
        ui::prompts().error(this, QStringLiteral("The stored SYSDBA password cannot be read: ") +
                                      QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    if (!LocateDatabase(databaseName()).onServer()) return QString();
    return ui::prompts().password(this, windowTitle(), QStringLiteral("SYSDBA password"));
}

void TServiceWindow::log(const QString& line) {
    Memo1->appendPlainText(line);
}

QString TServiceWindow::runLogged(const std::function<void(const std::function<void(const QString&)>&)>& work,
                                  bool exclusive) {
    // Holds just the windows disabled here, so one that was already disabled stays so afterwards.
    // QPointer turns null when its window is deleted during the work, and the loop that enables
    // them again skips it.
    QList<QPointer<QWidget>> disabled;
    if (exclusive)
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->isEnabled()) {
                window->setEnabled(false);
                disabled.append(window);
            }
    Memo1->setFocus();
    btnStart->setEnabled(false);
    btnClose->setEnabled(false);
    busy_ = true;
    QString failure;
    try {
        // The lambda borrows work by reference, so this call must last until the work has ended.
        // Lines come from the other thread and are handed over to this window's thread, because
        // Memo1 may be touched only there.
        ui::runInBackground([&] { work(ui::onThreadOf(this, [this](const QString& line) { log(line); })); });
    } catch (const std::exception& e) { // the engine's message, or the step that failed
        failure = QString::fromUtf8(e.what());
    }
    QCoreApplication::sendPostedEvents(this); // the last lines of the engine before what follows them
    busy_ = false;
    for (const QPointer<QWidget>& window : disabled)
        if (window) window->setEnabled(true);
    btnStart->setEnabled(true);
    btnClose->setEnabled(true);
    return failure;
}

} // namespace vantor::admin
