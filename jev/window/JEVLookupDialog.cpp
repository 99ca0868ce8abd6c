#include "jev/window/JEVLookupDialog.h"

#include "core/window/Lookup.h"
#include "platform/prompts/Prompts.h"

#include <QDialog>

namespace vantor {

std::optional<LookupRow> PickFromLookup(QWidget* /*parent*/, const LookupRequest& request) {
    if (!frmLookup) frmLookup = new TfrmLookup();
    TfrmLookup& lookup = *frmLookup;
    lookup.IBQuery1.close();
    lookup.IBQuery1.setSql(request.Sql);
    BindLookupParams(lookup.IBQuery1, request);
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
