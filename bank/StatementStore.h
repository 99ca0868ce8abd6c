#pragma once
// A bank account's stored statements: the statement text of a month in BANKSTATEMENT (under the statement
// fund key), its lines in BANKTRANS (under fund, unit, account, year and month), and the outstanding checks
// imported into OUTSTANDINGCHECKS, which the next month's book side carries.
//
//     LoadedStatement st = LoadStatement(db, tr, month);          // text, lines, beginning, stray flags
//     SaveStatement(db, month, beginning, lines, st.StoredText);  // both tables in one transaction
#include "bank/BookLines.h"
#include "bank/StatementText.h"

#include <QList>
#include <QString>
#include <optional>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::bank {

// Another workstation saved the same account and month after it was opened here.
inline const QString kStatementChanged =
    QStringLiteral("The statement of this account and month was saved on another workstation since it was "
                   "opened here. Open it again to see it; nothing was saved.");

// "100" + unit for the General Fund, else the fund code.
QString StatementKey(const BankAccountMonth& month);

struct LoadedStatement {
    std::optional<QString> StoredText; // the month's stored text as read; none when nothing is stored
    std::optional<Currency> Beginning; // the "BB" line's; else the previous month's stored ending; else none
    QList<StatementLine> Lines;
    QList<bool> Stray; // per line: no check data carries its check number
};

// The stored text of the month, or none. Throws db::DbError.
std::optional<QString> ReadStoredStatement(db::Database& db, db::Transaction& tr,
                                           const BankAccountMonth& month);

// The month's statement on `tr`: its lines (each date checked against the month), its beginning balance and
// the stray flags. A month without a stored statement starts from the bank ending of the month before as
// stored. Throws StatementError for a line that cannot be read, db::DbError.
LoadedStatement LoadStatement(db::Database& db, db::Transaction& tr, const BankAccountMonth& month);

// Stores the statement: the month's BANKSTATEMENT row and BANKTRANS rows replaced in one transaction, values
// bound. `asRead` is the text the window opened (none when nothing was stored); when the stored text is no
// longer that, nothing is written and StatementError(kStatementChanged) is thrown. Throws db::DbError (all
// rolled back).
void SaveStatement(db::Database& db, const BankAccountMonth& month, Currency beginning,
                   const QList<StatementLine>& lines, const std::optional<QString>& asRead);

struct OutstandingCheck {
    QString Payee;
    QString CheckNum;
    QDate CheckDate;
    Currency Amount;
};

// Pasted outstanding checks (payee, check number, check date, amount; TAB-separated, a missing TAB shifting
// the rest toward the amount), all or none: a line whose date or amount cannot be read throws StatementError
// ("Line 1: 'next week' is not a valid date."). Amounts may carry thousands separators; they are rounded to
// centavos. Blank lines are skipped.
QList<OutstandingCheck> ParseOutstandingChecks(const QString& text);

// Replaces the month's outstanding checks of the account with `checks`, in one transaction. Throws
// db::DbError (nothing stored).
void StoreOutstandingChecks(db::Database& db, const BankAccountMonth& month,
                            const QList<OutstandingCheck>& checks);

} // namespace vantor::bank
