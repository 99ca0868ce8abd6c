/*
 * Sets up the shared master-file window for the customers, whose one stored column, the name, is
 * also the key. The behaviour comes from TMasterFileWindow, steered by the definition built here.
 */
#include "masters/window/Customers.h"

#include "masters/window/Suppliers.h"

namespace vantor::masters {
namespace {

// The name stays editable when a customer is opened, so a save can rename it; the list row is then
// found by the old name. Code has no title, so it stays out of the grid.
MasterWindowDefinition customersDefinition() {
    return {
        .objectName = QStringLiteral("frmCustomers"),
        .caption = QStringLiteral("Customers"),
        .table = {.table = QStringLiteral("PAYOR"),
                  .columns = {QStringLiteral("NAME")},
                  .recordName = QStringLiteral("Customer"),
                  .keyCaption = QStringLiteral("name")},
        // Code is never filled: the table keeps names only.
        .list = {{.field = QStringLiteral("Code"), .width = 15},
                 {.field = QStringLiteral("Name"),
                  .column = QStringLiteral("NAME"),
                  .title = QStringLiteral("Name"),
                  .pixels = 460}},
        .edits = {{.objectName = QStringLiteral("edtName"), .caption = QStringLiteral("Name")}},
        .keyEditableOnUpdate = true,
        .blankKeyMessage = QStringLiteral("Name cannot be blank."),
        .deleteQuestion = QStringLiteral("Are you sure you want to delete this Customer?"),
        .typeAheadClass = IsNameTypeAheadKey,
        .typeAheadField = QStringLiteral("Name"),
    };
}

} // namespace

TfrmCustomers::TfrmCustomers(QWidget* parent) : TMasterFileWindow(customersDefinition(), parent) {}

TfrmCustomers::~TfrmCustomers() {
    if (frmCustomers == this) frmCustomers = nullptr;
}

} // namespace vantor::masters
