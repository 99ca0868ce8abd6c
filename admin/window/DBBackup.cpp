/*
 * Collects the target file and the administrator's password first and only then runs the backup,
 * so giving up at either prompt starts nothing. The engine's progress goes to the log; a failure
 * goes to a message box.
 */
#include "admin/window/DBBackup.h"

#include "admin/BackupRestore.h"
#include "core/Clock.h"
#include "platform/prompts/Prompts.h"

#include <QFileInfo>
#include <QPushButton>

namespace vantor::admin {

TfrmBackup::TfrmBackup(QWidget* parent)
    : TServiceWindow(QStringLiteral("frmBackup"), QStringLiteral("Backup"), parent) {
    connect(btnStart, &QPushButton::clicked, this, &TfrmBackup::btnStartClick);
}

TfrmBackup::~TfrmBackup() {
    if (frmBackup == this) frmBackup = nullptr;
}

void TfrmBackup::btnStartClick() {
    if (!mayRun()) return;
    const QString database = databaseName();
    std::optional<QString> file =
        ui::prompts().saveFile(this, QStringLiteral("Backup"), QStringLiteral("Firebird Backup (*.fbk)"),
                               OfferedBackupName(database, today.value_or(Today())));
    if (!file || file->isEmpty()) return;
    // Only a name without any suffix is extended: "books" becomes "books.fbk", while "books.old"
    // stays as typed.
    if (QFileInfo(*file).suffix().isEmpty()) *file += QStringLiteral(".fbk");
    const std::optional<QString> password = adminPassword();
    if (!password) return;

    const QString failure =
        runLogged([&](const auto& progress) { BackupToFile(database, *password, *file, progress); });
    // An empty string from runLogged means success; any other text is the error to show.
    if (!failure.isEmpty()) {
        ui::prompts().error(this, failure);
        return;
    }
    log(QStringLiteral("Done."));
    log(QStringLiteral("Backup file ") + *file + QStringLiteral(" created."));
}

} // namespace vantor::admin
