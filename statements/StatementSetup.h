#pragma once
// The setup page of the financial statements: each chart account's statement line numbers (cash inflow,
// cash outflow, performance, position), edited in memory and saved into CHART in one transaction; their
// copy and paste as tab-separated text; and the cash-flow captions CFTEMPLATE is seeded with when empty.
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Database;
}
namespace vantor::data {
class MemTable;
}

namespace vantor::statements {

struct SetupLine {
    QString AcctCode;
    QString AcctName;
    std::optional<int> LineNumIn, LineNumOut, Performance, Position; // empty: no number
};

// Every CHART account in code order with its four numbers (a NULL stays empty).
QList<SetupLine> ReadStatementSetup(db::Database& db);

// One update of CHART per line, in one transaction: the four numbers, an empty one as 0. All or nothing;
// throws db::DbError. A code CHART lacks changes nothing.
void SaveStatementSetup(db::Database& db, const QList<SetupLine>& lines);

// "Copy": one line per row, code TAB in TAB out TAB performance TAB position (an empty number as 0), each
// ending with a line break.
QString CopySetupText(const QList<SetupLine>& lines);

// A pasted line whose number field is not a whole number; what() names the line and the field.
class SetupPasteError : public std::runtime_error {
public:
    explicit SetupPasteError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// "Paste": each line's code (dashes and blanks taken out), then IN, OUT, Performance, and the rest after the
// fourth TAB, trimmed, as Position. A code already listed gets the four numbers; another is appended without
// a name. Empty lines are skipped. A field that is not a whole number throws SetupPasteError and nothing of
// the paste is applied.
void PasteSetupText(QList<SetupLine>& lines, const QString& text);

// Seeds CFTEMPLATE with the 49 captions (LINENUM 9 to 57) when it holds no row at all; true when it seeded.
// Two workstations seeding at once leave one set. Throws db::DbError.
bool SeedCashFlowTemplate(db::Database& db);

// The setup table of the page: AcctCode, AcctName, LineNumIn, LineNumOut, Performance, Position.
void DefineSetupFields(data::MemTable& t);
void FillSetupTable(data::MemTable& t, const QList<SetupLine>& lines);
QList<SetupLine> SetupLinesOf(const data::MemTable& t);

} // namespace vantor::statements
