#pragma once
// Supplemental budgets and realignments (SUPPH, SUPPD): a document of a reference number and a date whose
// lines move amounts out of a source (an office or an income line of the budget form) or into a
// destination (an office or a non-office line). Each line carries its account and a budget code of the
// office's budget group and the account's class ("1000-MOOE"; "-MOOE" for a budget-form line).
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::budget {

struct SuppLine {
    QString From;
    QString To;
    QString AcctCode;
    std::optional<Currency> Amount;
    QString BudgetCode;
};

struct SuppDocument {
    QString RefNum;
    QDate Date;
    QList<SuppLine> Lines;
};

// The document of that reference with its lines in line order, or none. Throws db::DbError.
std::optional<SuppDocument> LoadSupplemental(db::Database& db, db::Transaction& tr, const QString& refNum);

// Writes a new document whole in one transaction (a reference on file fails on the table's key: db::DbError,
// nothing written).
void InsertSupplemental(db::Database& db, const SuppDocument& doc);

// Replaces the loaded document (`loadedRef` with `loadedLines` lines when it was loaded) by `doc`, which may
// carry another reference, in one transaction. When the stored document is no longer as loaded, nothing is
// written and BudgetError(kBudgetChanged) is thrown. Throws db::DbError.
void UpdateSupplemental(db::Database& db, const QString& loadedRef, int loadedLines, const SuppDocument& doc);

// Deletes the loaded document and its lines in one transaction, on the same condition.
void DeleteSupplemental(db::Database& db, const QString& loadedRef, int loadedLines);

// The office's budget group (To when filled, else From; empty for a budget-form marker), "-", the
// account's class (empty when the account is not in the chart).
QString ComputeBudgetCode(db::Database& db, db::Transaction& tr, const SuppLine& line);

// The lookups of the line grid: sources (offices, then income lines), destinations (offices, then non-office
// lines), each returning CENTERCODE; and the revised codes of a former code (:CODE), returning RCACODE.
QString SourceLookupSql();
QString DestinationLookupSql();
QString ConversionLookupSql();

} // namespace vantor::budget
