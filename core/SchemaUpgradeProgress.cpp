#include "core/SchemaUpgradeProgress.h"

#include "core/SchemaUpgrade.h"
#include "platform/ui/BackgroundWork.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>

namespace vantor {

namespace {

// While the upgrade runs the event loop turns (windows repaint, timers fire), but no window takes the user's
// input: a second click on the login's OK must not connect again from inside this connect.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* allowed) : allowed_(allowed) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close:
            return watched != allowed_;
        default:
            return false;
        }
    }

private:
    QWidget* allowed_;
};

} // namespace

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
        {
            const InputBlocker blocker(&progress);
            ui::runInBackground([&] { failures = UpgradeSchema(sql, tr, step); });
        }
        showLater.stop();
        QCoreApplication::processEvents(); // the last step's name reaches the dialog before it closes
        progress.close();
    }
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
