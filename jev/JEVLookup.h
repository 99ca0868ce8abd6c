#pragma once
// The pick lists of the voucher window go through the shared lookup dialog. A request names the select, its
// parameters (always bound, never spliced into the text), the field searched by typing and the field
// returned; the answer is the chosen row, every field as trimmed text. The dialog itself is
// jev/window/JEVLookupDialog.h.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace vantor {

namespace db {
class Query;
}

struct LookupRequest {
    QString Sql;
    QList<std::pair<QString, QVariant>> Params; // ":NAME" -> value (text, date or integer)
    QString SearchField;
    QString ReturnField;
};

// The chosen row: field name (upper case, as the database names it) -> trimmed text.
using LookupRow = QHash<QString, QString>;

// Shows a request and returns the chosen row, or nothing on Cancel.
using LookupPicker = std::function<std::optional<LookupRow>(QWidget* parent, const LookupRequest& request)>;

// Binds the request's parameters to a query holding its select, each by its type (text, date, timestamp or
// integer).
void BindLookupParams(db::Query& q, const LookupRequest& request);

} // namespace vantor
