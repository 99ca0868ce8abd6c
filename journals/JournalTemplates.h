#pragma once
// The journal templates beside the program: "templates " + fund code, or + fund code and economic-unit code
// for an enterprise ("templates 10003"), each holding the journals' workbooks ("journal-col.xlsx"). The
// folder names come from codes, so each code is checked before it becomes part of a path: the fund code is
// a fund's (IsValidFundCode), a unit code is 1 to 15 letters or digits, and the folder stays inside the
// program folder.
//
//     const TemplateChoice t = ChooseTemplate("100", "03", "journal-col.xls");   // unit folder if it has it
//     if (!t.Exists) show(t.NotFoundMessage());
//     const QString path = EditableTemplate("100", "03", "journal-col.xls");   // copied from templates 100
#include <QString>

namespace vantor::db {
class Transaction;
}

namespace vantor::journals {

// "templates " + fund + unit (no blank between the codes). Throws JournalError for a code that cannot name a
// folder.
QString TemplateFolderName(const QString& fundCode, const QString& unitCode = {});

struct TemplateChoice {
    QString Folder; // "templates 100", relative to the program folder
    QString Name;   // "journal-col.xlsx"
    QString Path;   // the full path
    bool Exists = false;
    // "Template templates 100/journal-col.xlsx not found"
    QString NotFoundMessage() const;
};

// An export's template: with `unitCode` the unit's folder when it holds the file, otherwise the fund's.
// Throws JournalError for a code that cannot name a folder.
TemplateChoice ChooseTemplate(const QString& fundCode, const QString& unitCode, const QString& templateName);

// "Edit Template": the template of the folder for `fundCode` (+ `unitCode` when given), no fallback between
// the two. When that folder lacks it, the folder is created and the file copied there from "templates 100"
// (from `sourceName` there when given: a bank's own template starts as the journal's common one). Returns
// the template's path. Throws JournalError when neither is there or the copy fails.
QString EditableTemplate(const QString& fundCode, const QString& unitCode, const QString& templateName,
                         const QString& sourceName = {});

// Template code conversion: the code row `codeRow` of the first sheet, columns 1 to 60 up to "*", each cell
// split into its prefix (`prefixLength` characters) and code. A code that CONVERSIONMAP maps (NGASCODE, the
// first RCACODE in order) becomes prefix + new code, and the column's heading cell in `headingRow` the new
// code alone; other cells stay. The template file itself is rewritten. Runs on `tr` (active). Returns the
// number of columns converted. Throws JournalError, xlsx::XlsxError, db::DbError (nothing written).
int ConvertTemplateCodes(db::Transaction& tr, const QString& templatePath, int codeRow, int headingRow,
                         int prefixLength);

} // namespace vantor::journals
