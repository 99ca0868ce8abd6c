/*
 * Runs the schema upgrade through the long-work runner and gathers the failures it answers, then
 * shows them together in one error box, one line for each failed step.
 */
#include "core/SchemaUpgradeProgress.h"

#include "core/SchemaUpgrade.h"
#include "platform/prompts/Prompts.h"

#include <QStringList>

namespace vantor {

void UpgradeSchemaWithProgress(db::Query& sql, db::Transaction& tr, int showAfterMs) {
    // Filled by the work through a reference, so it is read only after runLongWork has returned.
    QList<UpgradeFailure> failures;
    ui::runLongWork(
        QStringLiteral("Updating the database"),
        [&](const ui::StepReporter& step) { failures = UpgradeSchema(sql, tr, step); }, showAfterMs);
    if (failures.isEmpty()) return;
    QStringList lines;
    for (const UpgradeFailure& f : failures)
        lines << QStringLiteral("%1: %2").arg(f.step, f.message);
    ui::prompts().error(
        nullptr, QStringLiteral("The database could not be brought up to date. It stays as it was, and "
                                "the next login tries again.\n\n") +
                     lines.join(QLatin1Char('\n')));
}

} // namespace vantor
