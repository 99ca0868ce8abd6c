#pragma once
// The revenues and receipts workbook. Each scope (statements/RRRScope.h) keeps per year its own copy of the
// master template "templates/RRR.xlsx" in its folder ("templates 10001/2024 RRR.xlsx"), where the accountant
// lists the revenue accounts: title in B, code in C, estimated revenue in D, from row 9 down. The program
// makes that copy once and afterwards only reads it, except for "Paste", which fills its B to D from the
// clipboard.
//
//   "Template"  RRRTemplate: the year's copy made when missing, then handed to the desktop for editing.
//   "Paste"     RRRPaste: the clipboard's lines into rows 9.. of the year's copy, saved all or nothing.
//   "Generate"  RRRGenerate: the year's copy filled into "reports/2024 RRR.xlsx": A5 "As of ...", E the
//               collection of each listed code (statements/RRRCollections.h), F the balance still to collect.
//
// The hidden "Income" of the same window (RRRIncome) and the trial balance window's hidden "RRR"
// (TrialBalanceRRR) fill the workbook in their own ways. Every writer shows its refusals and failures through
// the prompts and writes no output unless all of it was written.
#include "statements/RRRScope.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vantor::data {
class MemTable;
}
namespace vantor::db {
class Transaction;
}

namespace vantor::statements {

// "2024 RRR.xlsx"
QString RRRYearFileName(int year);
// <program folder>/templates/RRR.xlsx
QString RRRMasterTemplatePath();
// <program folder>/<scope's folder>/<year> RRR.xlsx. Throws InvalidTableName for a code that cannot name a
// folder.
QString RRRYearTemplatePath(const RRRScope& scope, int year);

// One clipboard line as "Paste" writes it: fields are the texts before each tab, taken from the left while a
// tab follows. Title: fields 1, 2 and 3 joined by single blanks (even empty ones); code: field 4, else 5,
// else 6; estimate: what remains after its last tab (all of it when no tab remains), at most 30 characters.
struct RRRPasteLine {
    QString Title;
    QString Code;
    QString Estimate;
};
RRRPasteLine SplitRRRPasteLine(const QString& line);
// The clipboard text's lines (CR LF or LF); a final line break ends the last line rather than starting an
// empty one; blank lines inside are kept.
QStringList RRRClipboardLines(const QString& text);

// "Template": true when the year's copy exists and was handed to the desktop. A missing master template is
// "Error executing copyFile " with the system's reason, and nothing is opened.
bool RRRTemplate(QWidget* parent, const RRRScope& scope, int year);

// "Paste": writes the lines, the first into row 9, into the sheet "Sheet 1" of the year's copy (made from the
// master when missing) and saves it. A copy open in another program, or a save that fails, writes nothing.
// True when saved.
bool RRRPaste(QWidget* parent, const RRRScope& scope, int year, const QString& clipboardText);

// "Generate": the output's path, empty after a message. `tr` is the window's transaction: rolled back when
// active, started, used for the collections and committed.
QString RRRGenerate(QWidget* parent, db::Transaction& tr, const RRRScope& scope, int year, int month);

// Hidden "Income": the workbook of `scope` (its folder from the units list alone: `consolidated` when it
// shows "[CONSOLIDATED]"), sheet "Sheet1", codes read from D15 down; row r (9..350) gets in E the collection
// of the (r - 8)-th code and in F "=Er-Dr". The output's path, empty after a message.
QString RRRIncome(QWidget* parent, db::Transaction& tr, const RRRScope& scope, int year, int month);

// The trial balance window's hidden "RRR": a fresh copy of the master template as
// "reports/<year> <month name> RRR.xlsx", its active sheet's rows 10..100 getting in G the EndCredit of the
// trial balance row whose AcctCode is the text of C, where there is one. The output's path, empty after a
// message. The table's current row stays.
QString TrialBalanceRRR(QWidget* parent, data::MemTable& trialBalance, int year, int month);

} // namespace vantor::statements
