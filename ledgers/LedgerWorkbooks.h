#pragma once
// The workbooks of one sheet per account, made from the template "SLTemplate.xlsx" (sheet "Template"): the
// all-accounts workbook of the Accounts page (every listed account, 1 January to the end of the chosen
// month, each sheet opening with the account's balance at 1 January) and "Export SL" (the current account,
// from the beginning of the year or for the chosen month alone). Each sheet is a copy of "Template" named by
// the account code, with the title in C6, the account's name and code in C7 and the ledger from row 14
// (WriteLedgerSheet).
#include "ledgers/LedgerState.h"

#include <QList>
#include <QString>
#include <functional>

namespace vantor::db {
class Database;
}
namespace vantor::xlsx {
class Workbook;
}

namespace vantor {

using ledgers::LedgerAccount;

// Told after each account's sheet (done of total); answering false stops the export.
using LedgerExportProgress = std::function<bool(int done, int total)>;

// "GF SL " + year + " " + the month's English name + ".xls" ("GF SL 2024 March.xls").
QString AccountLedgersWorkbookName(int year, int month);

// The template's sheet every account sheet copies.
extern const QString kLedgerTemplateSheet; // "Template"

// Fills `book` (the template, opened) with one sheet per account, in the order given, for the state's fund,
// unit choice, year and month (1 January to the end of the month, the opening always written). Reads in one
// read-only transaction of its own. False when progress stopped it (the workbook is then half filled: the
// caller does not save it). Throws db::DbError, xlsx::XlsxError (a sheet name the workbook refuses names
// the account).
bool FillAccountLedgersWorkbook(db::Database& db, xlsx::Workbook& book, const LedgerState& state,
                                const QList<LedgerAccount>& accounts,
                                const LedgerExportProgress& progress = {});

// "Export SL": one sheet for `account`; with fromBeginning the period is 1 January to the end of the month
// with the opening, else the month alone without it.
void FillLedgerSheetWorkbook(db::Database& db, xlsx::Workbook& book, const LedgerState& state,
                             const LedgerAccount& account, bool fromBeginning);

} // namespace vantor
