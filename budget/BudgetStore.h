#pragma once
// Appropriations (ANNUALBUDGET, per budget fund key, year and responsibility center) and revenue estimates
// (ANNUALREVENUE, per key and year): read in account-code order, pasted in from the clipboard, and saved as
// a whole set in one transaction.
//
//     QList<BudgetLine> lines = LoadAppropriations(db, tr, "10001", 2025, "1011");
//     lines = PasteBudgetLines(lines, clipboardText, nameOf);          // all or nothing
//     SaveAppropriations(db, "10001", 2025, "1011", lines, loadedRows);
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::budget {

// A paste or a save that cannot go through: the message a user sees.
class BudgetError : public std::runtime_error {
public:
    explicit BudgetError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Another workstation saved the same set after it was shown here.
inline const QString kBudgetChanged =
    QStringLiteral("This budget was saved on another workstation since it was shown here. Show it again; "
                   "nothing was saved.");

struct BudgetLine {
    QString Code;
    QString Name;
    std::optional<Currency> Original;
    std::optional<Currency> Final;
    std::optional<int> LineNum; // the estimates' line number as loaded
};

// The digits of the text in their order ("5-01-01-010" gives "50101010").
QString DigitsOnly(const QString& text);

// The account's name in the chart, or none.
std::optional<QString> AccountName(db::Database& db, db::Transaction& tr, const QString& code);

QList<BudgetLine> LoadAppropriations(db::Database& db, db::Transaction& tr, const QString& key, int year,
                                     const QString& center);
QList<BudgetLine> LoadEstimates(db::Database& db, db::Transaction& tr, const QString& key, int year);

// Pasted lines (account code TAB amount), all or none: the code keeps its first 8 digits; the amount loses
// its commas; an empty amount, "-" or "0.00" skips the line; an amount already in the grid under the same
// code is added to its Original, a new code appends a line named by `nameOf`. An amount that is not a number
// throws BudgetError("Line 3: 'abc' is not a valid amount.") and nothing is pasted. Amounts are rounded to
// centavos.
QList<BudgetLine> PasteBudgetLines(const QList<BudgetLine>& lines, const QString& text,
                                   const std::function<QString(const QString& code)>& nameOf);

// Replaces the set with `lines` in one transaction; `loadedRows` is how many rows the set held when it was
// shown (a different count now: BudgetError(kBudgetChanged), nothing written). A repeated code fails on the
// table's key (db::DbError), nothing written.
void SaveAppropriations(db::Database& db, const QString& key, int year, const QString& center,
                        const QList<BudgetLine>& lines, int loadedRows);
// The same for the estimates; each line keeps the line number it was loaded with.
void SaveEstimates(db::Database& db, const QString& key, int year, const QList<BudgetLine>& lines,
                   int loadedRows);

// The account lookup by name: LVL 8 accounts whose name contains `typed` (any case; "%" and "_" taken as
// themselves), in name order. Parameter :NAME.
QString AccountLookupSql();
QString AccountLookupPattern(const QString& typed);

} // namespace vantor::budget
