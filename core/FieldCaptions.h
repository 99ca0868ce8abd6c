#pragma once
// Column titles in words for grids whose columns come from a query or a layout made at run time (the lookup
// dialog, a journal's grid): the usual columns of the books get their titles ("JEVNUM" "JEV No.",
// "SUBACCTCODE" "Sub Code"); any other name is split into its words ("EndDebit" "End Debit").
#include <QString>

namespace vantor {

QString FieldCaption(const QString& fieldName);

} // namespace vantor
