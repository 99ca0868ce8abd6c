/*
 * Sets up the shared master-file window for the economic units and adds two steps to it. After
 * fillList has read the list, listFilled adds the missing standard units to the table; before a
 * save writes, checkRecord refuses keys that begin with 0.
 */
#include "masters/window/EconUnits.h"

#include "core/EconUnits.h"

namespace vantor::masters {
namespace {

// With enterOpens off, a record is opened by double click and not by Return. No type-ahead class
// is set, so printable keys are swallowed without a search.
MasterWindowDefinition econUnitsDefinition() {
    return {
        .objectName = QStringLiteral("frmEconUnits"),
        .caption = QStringLiteral("Enterprises"),
        .table = {.table = QStringLiteral("ECONUNITS"),
                  .columns = {QStringLiteral("CODE"), QStringLiteral("NAME")},
                  // Every code sorting after "0%": the standard units and the enterprises.
                  .listWhere = QStringLiteral("CODE > '0%'"),
                  .recordName = QStringLiteral("Economic unit"),
                  .keyCaption = QStringLiteral("code")},
        .list = {{.field = QStringLiteral("Code"),
                  .column = QStringLiteral("CODE"),
                  .title = QStringLiteral("Code"),
                  .pixels = 80},
                 {.field = QStringLiteral("Name"),
                  .column = QStringLiteral("NAME"),
                  .title = QStringLiteral("Name"),
                  .pixels = 380}},
        .edits =
            {{.objectName = QStringLiteral("edtCode"), .caption = QStringLiteral("Code"), .upperCase = true},
             {.objectName = QStringLiteral("edtName"), .caption = QStringLiteral("Name"), .upperCase = true}},
        .listInCapitals = true,
        .blankKeyMessage = QStringLiteral("Code cannot be blank."),
        .deleteQuestion = QStringLiteral("Are you sure you want to delete this Economic Unit?"),
        .enterOpens = false,
    };
}

} // namespace

TfrmEconUnits::TfrmEconUnits(QWidget* parent) : TMasterFileWindow(econUnitsDefinition(), parent) {}

TfrmEconUnits::~TfrmEconUnits() {
    if (frmEconUnits == this) frmEconUnits = nullptr;
}

void TfrmEconUnits::listFilled() {
    if (!database()) return;
    runShowingErrors([this] { AddMissingEconUnits(*database()); });
}

// Runs after the blank-key check and on updates too, so an opened "01" cannot be saved even though
// its key edit is locked, while "10" passes.
std::optional<QString> TfrmEconUnits::checkRecord(const MasterRecord& record) const {
    if (record.first().startsWith(QLatin1Char('0'))) return QStringLiteral("Code cannot start with 0.");
    return std::nullopt;
}

} // namespace vantor::masters
