#pragma once
// The project statement written into a copy of the workbook "sord" of the folder "templates": the project's
// name, the period, the opening balance, then the receipts and the disbursements, a sheet row inserted under
// each one written so the template's totals below move down with their formulas.
#include "trust/TrustStatement.h"

#include <QDate>
#include <QString>

class QWidget;

namespace vantor::xlsx {
class Worksheet;
}

namespace vantor::trust {

extern const QString kTemplateNotFound; // "Template not found."

// Fills the template's sheet. Receipts from row 24, disbursements from row 29 plus the receipts written.
void FillTrustStatementSheet(xlsx::Worksheet& sheet, const TrustStatement& statement, const QString& projectName,
                             const QDate& lastDay);

// The whole export: the template copied under "reports", filled, saved and handed to the desktop. False,
// after a message, when the template is missing or the output cannot be written; `written` gets the file.
bool ExportTrustStatement(const TrustStatement& statement, const QString& projectName, const QDate& lastDay,
                          QWidget* parent, QString* written = nullptr);

} // namespace vantor::trust
