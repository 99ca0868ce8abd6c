/*
 * Puts a last catch around Qt's own event delivery and picks the text that its error box shows.
 */
#include "app/Application.h"

#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"

namespace vantor {

QString ExceptionText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const db::DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

bool VantorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ui::prompts().error(nullptr, ExceptionText(e));
    } catch (...) {
        ui::prompts().error(nullptr, QStringLiteral("An unexpected error occurred."));
    }
    // The event counts as not handled, since its handler did not finish.
    return false;
}

} // namespace vantor
