#pragma once
// "Generate" of the financial statements: the statements workbook of one run (fund, scope, year and month),
// made from the template templates/fs.xlsx and saved as reports/<year> <Month> fs.xlsx. Every sheet is read
// from one read-only snapshot of the database, so all of them show the same balances; the sheets are filled
// in this order: the detailed performance and position, "Financial Performance", "Financial Position",
// "Sheet1", "Statement of Comparison", "Changes in Net Assets", then the cash flows of the ticked method.
//
//     statements::StatementBalances used;
//     if (statements::GenerateStatements(window, db, run, headings, &used)) ... show `used` for review ...
//
// All or nothing: the workbook is saved only when every step succeeded. A missing or damaged template, a
// database error, a sheet the statements need that the template lacks, or a cash-flow writer that fails is
// one error box, and no file is written (an earlier output of the same name stays as it was). A template
// without the detailed sheets is still filled: those two are skipped.
#include "statements/StatementBalances.h"
#include "statements/StatementRun.h"
#include "statements/StatementSheets.h"

#include <QString>
#include <functional>

class QWidget;

namespace vantor::db {
class Database;
}

namespace vantor::statements {

// templates/fs.xlsx beside the program.
QString StatementsTemplatePath();
// "2024 March fs.xlsx".
QString StatementsOutputName(const StatementRun& run);

// Told before each step, with the step's name, so a window can show progress and stay alive.
using GenerateProgress = std::function<void(const QString& step)>;

// Builds, saves and hands the workbook to the desktop. True when it was saved; `used` then receives the
// balances the sheets were built from (it is left alone otherwise). Messages go through platform/prompts.
bool GenerateStatements(QWidget* parent, db::Database& db, const StatementRun& run,
                        const StatementHeadings& h, StatementBalances* used = nullptr,
                        const GenerateProgress& progress = {});

// "Template": the template itself handed to the desktop for editing; a missing one is a message.
bool EditStatementsTemplate(QWidget* parent);

} // namespace vantor::statements
