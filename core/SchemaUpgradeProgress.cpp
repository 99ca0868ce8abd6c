#include "core/SchemaUpgradeProgress.h"

#include "core/SchemaUpgrade.h"
#include "platform/ui/BackgroundWork.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>

namespace vantor {

void UpgradeSchemaWithProgress(db::Query& sql, db::Transaction& tr, int showAfterMs) {
    QList<UpgradeFailure> failures;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        failures = UpgradeSchema(sql, tr);
    } else {
        QProgressDialog progress(QStringLiteral("Updating the database"), QString(), 0, 0);
        progress.setObjectName(QStringLiteral("SchemaUpgradeProgress"));
        progress.setWindowTitle(QStringLiteral("Updating the database"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setCancelButton(nullptr);
        progress.setMinimumDuration(0);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        progress.hide(); // shown by the timer below, only when the work lasts
        QTimer showLater;
        showLater.setSingleShot(true);
        QObject::connect(&showLater, &QTimer::timeout, &progress, [&progress] { progress.show(); });
        showLater.start(showAfterMs);
        const auto step = ui::onThreadOf(&progress, [&progress](const QString& name) {
            progress.setLabelText(QStringLiteral("Updating the database: %1").arg(name));
        });
        ui::runInBackground([&] { failures = UpgradeSchema(sql, tr, step); });
        showLater.stop();
        QCoreApplication::processEvents(); // the last step's name reaches the dialog before it closes
        progress.close();
    }
    if (failures.isEmpty()) return;
    QStringList lines;
    for (const UpgradeFailure& f : failures)
        lines << QStringLiteral("%1: %2").arg(f.step, f.message);
    ui::prompts().error(nullptr,
                        QStringLiteral("The database could not be brought up to date. It stays as it was, and "
                                       "the next login tries again.\n\n") +
                            lines.join(QLatin1Char('\n')));
}

} // namespace vantor
