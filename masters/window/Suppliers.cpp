/*
 * Describes the PAYEE table to the shared master window and defines the type-ahead test that the
 * personnel window uses too. The constructor passes the description to the base class, and the
 * destructor clears the global pointer to the window.
 */
#include "masters/window/Suppliers.h"

namespace vantor::masters {
namespace {

MasterWindowDefinition suppliersDefinition() {
    // The list carries NAME alone, while the record page has an edit for each of the five columns.
    // The edits must keep the order of the columns, as they are matched by position.
    return {
        .objectName = QStringLiteral("frmSuppliers"),
        .caption = QStringLiteral("Suppliers"),
        .size = {560, 440},
        .table = {.table = QStringLiteral("PAYEE"),
                  .columns = {QStringLiteral("NAME"), QStringLiteral("ADDRESS"), QStringLiteral("CONTACTNUM"),
                              QStringLiteral("VATCODE"), QStringLiteral("TIN")},
                  .recordName = QStringLiteral("Supplier"),
                  .keyCaption = QStringLiteral("name")},
        .list = {{.field = QStringLiteral("Name"),
                  .column = QStringLiteral("NAME"),
                  .title = QStringLiteral("Name"),
                  .pixels = 460}},
        .edits = {{.objectName = QStringLiteral("edtName"), .caption = QStringLiteral("Payee")},
                  {.objectName = QStringLiteral("edtAddress"), .caption = QStringLiteral("Address")},
                  {.objectName = QStringLiteral("edtContactNum"), .caption = QStringLiteral("Contact No.")},
                  {.objectName = QStringLiteral("edtVATCode"), .caption = QStringLiteral("VAT/Non-VAT")},
                  {.objectName = QStringLiteral("edtTIN"), .caption = QStringLiteral("TIN")}},
        .keyEditableOnUpdate = true,
        .blankKeyMessage = QStringLiteral("Name cannot be blank."),
        .deleteQuestion = QStringLiteral("Are you sure you want to delete this Supplier?"),
        .typeAheadClass = IsNameTypeAheadKey,
        .typeAheadField = QStringLiteral("Name"),
    };
}

} // namespace

bool IsNameTypeAheadKey(QChar c) {
    // Compares character codes, 48 to 122: "A" (65) and "_" (95) pass, while a space (32) and "-"
    // (45) do not extend the search.
    return c >= QLatin1Char('0') && c <= QLatin1Char('z');
}

TfrmSuppliers::TfrmSuppliers(QWidget* parent) : TMasterFileWindow(suppliersDefinition(), parent) {}

TfrmSuppliers::~TfrmSuppliers() {
    // A pointer that already names another window is left as it is.
    if (frmSuppliers == this) frmSuppliers = nullptr;
}

} // namespace vantor::masters
