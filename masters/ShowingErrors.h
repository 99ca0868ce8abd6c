#pragma once
// A change of a master table run from a window: a refusal of the table's own rules (Refused, with message())
// or a database error is shown in an error box and answers false; the window stays as it was.
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"

#include <functional>

class QWidget;

namespace vantor::masters {

template <class Refused> bool RunShowingErrors(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const Refused& e) {
        ui::prompts().error(parent, e.message());
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    }
    return false;
}

} // namespace vantor::masters
