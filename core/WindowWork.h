#pragma once
// What a window's handlers share around their database work and their settings:
//
//     if (!RunInTransaction(this, IBTransaction1, [&] { ... queries on IBTransaction1 ... })) return;
//     WriteProgramSetting(this, "Save", "ENTERPRISE", "PROPER");
//
// A failure is shown in an error box and the window stays as it was.
#include <QString>
#include <functional>

class QWidget;

namespace vantor {

namespace db {
class Transaction;
}

// Rolls `tr` back when it is active, starts it, runs `work` and commits. A database error, a table name
// that cannot be used or any other std::exception rolls back, is shown in an error box over `parent` and
// answers false.
bool RunInTransaction(QWidget* parent, db::Transaction& tr, const std::function<void()>& work);

// Writes a value to the program's INI file; a file that cannot be written is shown in an error box.
void WriteProgramSetting(QWidget* parent, const QString& section, const QString& key, const QString& value);

} // namespace vantor
