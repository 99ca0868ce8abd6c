#pragma once
// The field definitions of an in-memory table: name, type, size. Names are looked up without regard to case.
#include <QHash>
#include <QString>
#include <vector>

namespace vantor::data {

enum class FieldType {
    Text,     // QString, at most `size` characters when size > 0 (longer values are cut)
    Integer,  // 64-bit integer
    Currency, // vantor::Currency: amounts
    Float,    // double: never for money
    Date,     // QDate
    DateTime, // QDateTime
    Boolean,  // bool
    Bytes,    // QByteArray
    Nested,   // a table of detail rows per row (see MemTable::addNestedField)
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;            // Text: maximum characters, 0 for no limit
    bool calculated = false; // filled by the table's calculation callback, not by setValue
};

bool isNumeric(FieldType t);
QString typeName(FieldType t);

class FieldDefs {
public:
    // Adds a definition; throws DataError for an empty or duplicate name.
    int add(const FieldDef& def);
    void clear();

    int size() const { return static_cast<int>(defs_.size()); }
    bool isEmpty() const { return defs_.empty(); }
    const FieldDef& at(int index) const { return defs_[static_cast<size_t>(index)]; }
    // -1 when there is no such field.
    int indexOf(const QString& name) const;
    // The field's index; throws DataError naming the field when there is none.
    int require(const QString& name) const;

    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

private:
    std::vector<FieldDef> defs_;
    QHash<QString, int> byName_; // case-folded name -> index
};

} // namespace vantor::data
