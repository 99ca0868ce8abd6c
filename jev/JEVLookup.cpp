#include "jev/JEVLookup.h"

#include "core/Lookup.h"
#include "platform/ui/Prompts.h"

#include <QDate>

namespace vantor {

std::optional<LookupRow> PickFromLookup(QWidget* /*parent*/, const LookupRequest& request) {
    if (!frmLookup) frmLookup = new TfrmLookup();
    TfrmLookup& lookup = *frmLookup;
    lookup.IBQuery1.close();
    lookup.IBQuery1.setSql(request.Sql);
    for (const auto& [name, value] : request.Params) {
        switch (value.metaType().id()) {
        case QMetaType::QDate:
            lookup.IBQuery1.bind(name, value.toDate());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            lookup.IBQuery1.bind(name, static_cast<int64_t>(value.toLongLong()));
            break;
        default:
            lookup.IBQuery1.bind(name, value.toString());
            break;
        }
    }
    lookup.SearchString = request.SearchField;
    lookup.ReturnField = request.ReturnField;
    if (ui::prompts().exec(lookup) != QDialog::Accepted) return std::nullopt;
    // A double-click on an empty list, or on a row without the value asked for, picks nothing.
    if (lookup.currentString(request.ReturnField).trimmed().isEmpty()) return std::nullopt;
    LookupRow row;
    for (const data::FieldDef& def : lookup.rows().fields())
        row.insert(def.name.toUpper(), lookup.currentString(def.name).trimmed());
    return row;
}

} // namespace vantor
