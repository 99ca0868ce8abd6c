/*
 * Wraps a window's database work and INI writes so that failures end in an error box instead of
 * leaving the handler as exceptions.
 */
#include "core/WindowWork.h"

#include "core/TableNames.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"

namespace vantor {

bool RunInTransaction(QWidget* parent, db::Transaction& tr, const std::function<void()>& work) {
    QString message;
    try {
        // Clears a transaction left active by earlier work, so that this commit covers only what
        // the work does.
        tr.rollback();
        tr.start();
        work();
        tr.commit();
        return true;
    } catch (const db::DbError& e) {
        message = e.message();
    } catch (const InvalidTableName& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    // Comes before the error box, so the transaction is not held open while the user reads the
    // message.
    tr.rollback();
    ui::prompts().error(parent, message);
    return false;
}

void WriteProgramSetting(QWidget* parent, const QString& section, const QString& key, const QString& value) {
    try {
        ini::IniFile::program().writeString(section, key, value);
    } catch (const ini::IniError& e) {
        ui::prompts().error(parent, QString::fromUtf8(e.what()));
    }
}

} // namespace vantor
