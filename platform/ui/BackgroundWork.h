#pragma once
// Long work that must not freeze the windows (a backup, a restore): it runs on a thread of its own while the
// event loop keeps turning, and its exception comes back to the caller.
//
//     ui::runInBackground([&] { db::backupDatabase(login, path, file, ui::onThisThread(log, append)); });
//
// The caller disables what must not be used meanwhile; the work must not touch widgets itself.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace vantor::ui {

// Runs work on another thread and returns when it has ended, rethrowing what it threw.
void runInBackground(const std::function<void()>& work);

// A line callback that may be called from any thread: each line is handed to `show` on the thread of
// `receiver` (nothing when the receiver is gone).
std::function<void(const QString&)> onThreadOf(QObject* receiver, std::function<void(const QString&)> show);

} // namespace vantor::ui
