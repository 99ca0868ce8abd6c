/*
 * Runs work on a separate thread while a local event loop keeps the caller's thread responsive,
 * and carries results back across threads: an exception through a shared exception_ptr, text lines
 * through queued calls.
 */
#include "platform/ui/BackgroundWork.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace vantor::ui {

void runInBackground(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued, so a thread that finishes before exec() starts still ends the loop.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec();
    // finished is emitted shortly before the thread has really ended, and a running QThread must
    // not be destroyed.
    thread->wait();
    if (failure) std::rethrow_exception(failure);
}

std::function<void(const QString&)> onThreadOf(QObject* receiver, std::function<void(const QString&)> show) {
    QPointer<QObject> target(receiver);
    return [target, show = std::move(show)](const QString& line) {
        if (!target) return;
        QMetaObject::invokeMethod(
            target.data(),
            [target, show, line] {
                if (target) show(line);
            },
            Qt::QueuedConnection);
    };
}

} // namespace vantor::ui
