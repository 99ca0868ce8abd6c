#pragma once
// What a view (the Qt model of a grid) hears from an in-memory table. Rows are visible positions, 0-based.
// Structural changes come in pairs (about to / done) so that a model can bracket them; each change is
// reported once, never once per field.
namespace vantor::data {

enum class TableState { Browse, Insert, Edit };

class TableObserver {
public:
    virtual ~TableObserver() = default;
    // Rows replaced wholesale: load, empty, sort, filter, a detail following its master to another row.
    virtual void tableAboutToReset() {}
    virtual void tableReset() {}
    virtual void rowsAboutToBeInserted(int /*first*/, int /*last*/) {}
    virtual void rowsInserted(int /*first*/, int /*last*/) {}
    virtual void rowsAboutToBeRemoved(int /*first*/, int /*last*/) {}
    virtual void rowsRemoved(int /*first*/, int /*last*/) {}
    // Values of a row changed: a post, a cancelled edit. Once per change.
    virtual void rowChanged(int /*row*/) {}
    // A value was set on the row being edited (field -1: several, when calculated fields followed), so that a
    // grid shows it before the row is posted.
    virtual void fieldChanged(int /*row*/, int /*field*/) {}
    // The cursor moved; -1 when the table has no rows.
    virtual void currentRowChanged(int /*row*/) {}
    virtual void stateChanged(TableState /*state*/) {}
    // The table is being destroyed; forget it.
    virtual void tableDestroyed() {}
};

} // namespace vantor::data
