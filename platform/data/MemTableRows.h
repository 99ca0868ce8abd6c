#pragma once
// The storage behind MemTable: rows owned by a store, each row with its values and, per nested field, a store
// of detail rows. Private to the table's implementation files.
#include "platform/data/MemTable.h"

#include <memory>
#include <vector>

namespace vantor::data {

struct MemTable::Row {
    quint64 id = 0; // identity for bookmarks and the scroll check; never reused
    std::vector<Value> values;
    std::vector<std::shared_ptr<RowStore>> details; // one store per nested field
    bool pending = false;                           // appended or inserted, not posted yet
};

struct MemTable::RowStore {
    std::vector<std::unique_ptr<Row>> rows;
};

quint64 nextRowId();
// A copy of the row with copies of its detail rows, at every depth.
std::unique_ptr<MemTable::Row> deepCopy(const MemTable::Row& row);

} // namespace vantor::data
