/*
 * Holds the one shared SessionEvents object, built on first use.
 */
#include "core/SessionEvents.h"

namespace vantor {

SessionEvents& SessionEvents::instance() {
    static SessionEvents events;
    return events;
}

} // namespace vantor
