/*
 * Runs a long piece of work in the background while the calling thread keeps a progress dialog and
 * drops the user's input. A timer shows the dialog only once the work has lasted showAfterMs, and
 * step names from the work are routed to the dialog's own thread. The input filter is in place
 * just while the work runs.
 */
#include "platform/ui/LongWorkDialog.h"

#include "platform/ui/BackgroundWork.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTimer>

namespace vantor::ui {

namespace {

// Input to any window but the progress dialog is dropped while the work runs.
class InputBlocker : public QObject {
public:
    // Installed on the application, so it sees events before the objects they are meant for.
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
            // True swallows the event. Painting and timers take the default branch, so windows
            // still redraw.
            return watched != allowed_;
        default:
            return false;
        }
    }

private:
    QWidget* allowed_;
};

} // namespace

void runLongWorkWithDialog(const QString& title, const LongWork& work, int showAfterMs) {
    // Widgets need a QApplication. Without one the work runs directly on the calling thread and
    // its step names are ignored.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        work([](const QString&) {});
        return;
    }
    // The range 0 to 0 gives a busy bar without a percentage, as the length of the work is
    // unknown.
    QProgressDialog progress(title, QString(), 0, 0);
    progress.setObjectName(QStringLiteral("LongWorkProgress"));
    progress.setWindowTitle(title);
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
    // Widgets may be touched only on their own thread, so the label is not set directly from the
    // work.
    const auto step = onThreadOf(&progress, [&progress, title](const QString& name) {
        progress.setLabelText(QStringLiteral("%1: %2").arg(title, name));
    });
    {
        // The scope ends the blocking even when an exception leaves it.
        const InputBlocker blocker(&progress);
        runInBackground([&] { work(step); });
    }
    // Stopped before events are processed, or a timer just due would flash the dialog up as it
    // closes.
    showLater.stop();
    QCoreApplication::processEvents(); // the last step's name reaches the dialog before it closes
    progress.close();
}

} // namespace vantor::ui
