/*
 * Describes one master table to the shared window class and adds no behaviour of its own. The
 * constructor hands the description to TMasterFileWindow, which builds its pages from it, and the
 * destructor withdraws the window from the global frmPersonnel.
 */
#include "masters/window/Personnel.h"

#include "masters/window/Suppliers.h"

namespace vantor::masters {
namespace {

MasterWindowDefinition personnelDefinition() {
    // Edits match the table columns by position, edtEmpCode to EMPCODE and edtName to NAME, so a
    // change of order must be made in both lists. keyEditableOnUpdate is not set and stays false.
    return {
        .objectName = QStringLiteral("frmPersonnel"),
        .caption = QStringLiteral("Personnel"),
        .table = {.table = QStringLiteral("PERSONNEL"),
                  .columns = {QStringLiteral("EMPCODE"), QStringLiteral("NAME")},
                  .recordName = QStringLiteral("Personnel"),
                  .keyCaption = QStringLiteral("code")},
        .list = {{.field = QStringLiteral("EmpCode"),
                  .column = QStringLiteral("EMPCODE"),
                  .title = QStringLiteral("Code"),
                  .pixels = 70},
                 {.field = QStringLiteral("Name"),
                  .column = QStringLiteral("NAME"),
                  .title = QStringLiteral("Name"),
                  .pixels = 390}},
        .edits = {{.objectName = QStringLiteral("edtEmpCode"),
                   .caption = QStringLiteral("Code"),
                   .maxLength = 3},
                  {.objectName = QStringLiteral("edtName"), .caption = QStringLiteral("Name")}},
        .blankKeyMessage = QStringLiteral("Code cannot be blank."),
        .deleteQuestion = QStringLiteral("Are you sure you want to delete this PersonnelCenter?"),
        .typeAheadClass = IsNameTypeAheadKey,
        .typeAheadField = QStringLiteral("Name"),
    };
}

} // namespace

TfrmPersonnel::TfrmPersonnel(QWidget* parent) : TMasterFileWindow(personnelDefinition(), parent) {}

TfrmPersonnel::~TfrmPersonnel() {
    // Only the window that the pointer names clears it; destroying another instance leaves it
    // alone.
    if (frmPersonnel == this) frmPersonnel = nullptr;
}

} // namespace vantor::masters
