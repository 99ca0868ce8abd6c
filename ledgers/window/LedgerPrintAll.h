#pragma once
// "Print All": the general ledgers of a range of the account list, each printed straight to the printer as
// its own job, without a preview.
#include "ledgers/LedgerPrints.h"
#include "ledgers/LedgerState.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vantor::db {
class Database;
}

namespace vantor {

struct PrintAllAccount {
    QString Code, Name;
};

// The rows of the account list (codes in list order) "Print All" goes over: from the row of the start code,
// or from `current` when the start code is not listed, on while the code does not sort above the end code
// (as text); a blank end code runs to the last account. An end below the start gives none.
QList<int> PrintAllRows(const QStringList& codes, int current, const QString& start, const QString& end);

// Loads each account's general ledger for the state's fund, year, month and unit (a short read transaction
// each) and prints rptGL on the paper. `progress(done, total)` runs before each account; false stops the run.
// Returns the number of jobs sent; stops early when a job can be neither printed nor written (said by the
// print layer). Where no printer is installed each job is a PDF file under "reports", whose path is added to
// `savedFiles` (the caller says where once, after the run). Throws db::DbError from a load.
int PrintGeneralLedgers(db::Database& db, const LedgerState& state, const QList<PrintAllAccount>& accounts,
                        LedgerPaper paper, QWidget* parent,
                        const std::function<bool(int done, int total)>& progress = {},
                        QStringList* savedFiles = nullptr);

} // namespace vantor
