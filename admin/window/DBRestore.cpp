/*
 * Replaces the connected database from a backup file, with file, confirmation and password all
 * settled before the connection is touched. From the disconnect on, the code runs through to
 * reconnect() whether the restore worked or not.
 */
#include "admin/window/DBRestore.h"

#include "admin/BackupRestore.h"
#include "core/DataModule.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"

#include <QPushButton>
#include <QShowEvent>

namespace vantor::admin {

TfrmRestore::TfrmRestore(QWidget* parent)
    : TServiceWindow(QStringLiteral("frmRestore"), QStringLiteral("Database Resotre"), parent) {
    connect(btnStart, &QPushButton::clicked, this, &TfrmRestore::btnStartClick);
    btnClose->hide();
}

TfrmRestore::~TfrmRestore() {
    if (frmRestore == this) frmRestore = nullptr;
}

void TfrmRestore::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window also sends a show event; without this test it would hide
    // "Close" again after a finished restore.
    if (!event->spontaneous()) FormShow();
}

void TfrmRestore::FormShow() {
    btnStart->setEnabled(true);
    btnClose->hide();
}

void TfrmRestore::btnStartClick() {
    if (!mayRun() || !DataModule1) return;
    const std::optional<QString> file =
        ui::prompts().openFile(this, QStringLiteral("Restore"), QStringLiteral("Firebird Backup (*.fbk)"));
    if (!file || file->isEmpty()) return;
    // The open books are replaced: nothing happens before the user has seen which books and which backup.
    if (!ui::prompts().confirm(this, RestoreQuestion(databaseName(), *file))) return;
    const std::optional<QString> password = adminPassword();
    if (!password) return;

    const QString database = databaseName();
    // This program's own connection must be closed before the database is replaced. The early
    // returns all lie above this line, so none of them leaves it disconnected.
    DataModule1->IBDatabase1.disconnect();
    const QString failure =
        runLogged([&](const auto& progress) { RestoreFromFile(database, *password, *file, progress); }, true);
    if (!failure.isEmpty()) {
        log(failure);
        ui::prompts().error(this, failure);
    } else {
        log(QStringLiteral("Done."));
        btnClose->show();
    }
    reconnect();
}

void TfrmRestore::reconnect() {
    try {
        DataModule1->IBDatabase1.connect();
    } catch (const db::DbError& e) {
        // Shown in its own box, apart from the restore's result.
        ui::prompts().error(this, e.message());
    }
}

} // namespace vantor::admin
