#pragma once
// The two bulk changes of the ledger window, each in one transaction the caller gives (all or nothing):
//
//   TransferAccount  moves every voucher line, subsidiary and level-2 line and every balance row of one
//                    account code to another, for all funds, units and dates; the target's own balance rows
//                    are dropped first. The chart, the subsidiary charts and the responsibility-center lines
//                    keep the old code.
//   ResetVouchers    deletes every approved voucher with its lines and side tables, and the CONFIG row
//                    LASTJEVNUM. Pending headers, level-2 lines, invoices, POs, multiple checks, the balance
//                    tables and the master files stay.
//
// Both check again on the transaction what the window checked before asking: the codes, or the user's right.
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::ledgers {

// A maintenance action refused before it changed anything; message() says why, in the user's words.
class MaintenanceRefused : public std::runtime_error {
public:
    explicit MaintenanceRefused(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// The tables each action rewrites, in the order it does.
extern const QStringList kTransferLineTables;    // JEVD, JEVSUBS, JEVSUBS2
extern const QStringList kTransferBalanceTables; // GLSUMMARY, SLSUMMARY, SL2SUMMARY
extern const QStringList kResetTables;           // JEVH ... JEVDPC

// Refuses (MaintenanceRefused) an empty target, a target equal to the source, and a target the chart does
// not have. Throws db::DbError. Workstations save vouchers meanwhile: run on a snapshot transaction
// (TransferOnSnapshot), every table is moved as of one moment, so a voucher saved while it runs is moved
// whole or not at all, never split between the two codes; a save that changes rows it moves meets a write
// conflict and one of the two runs again. betweenStatements, for tests, runs after each statement with its
// table.
void TransferAccount(db::Transaction& tr, const QString& source, const QString& target,
                     const std::function<void(const QString& table)>& betweenStatements = {});
// TransferAccount in a snapshot transaction of its own, retried briefly on a write conflict (or another
// workstation's balance row meeting the balance tables' keys); the last error propagates.
void TransferOnSnapshot(db::Database& db, const QString& source, const QString& target,
                        const std::function<void(const QString& table)>& betweenStatements = {});

// Whether the user may reset: SYSDBA, or a user named by CONFIG ACCTUSERID (whole names). Throws db::DbError.
bool MayResetVouchers(db::Transaction& tr, const QString& userId);

// Refuses (MaintenanceRefused) a user who is neither SYSDBA nor an accountant user of CONFIG ACCTUSERID.
// Throws db::DbError.
void ResetVouchers(db::Transaction& tr, const QString& userId);

} // namespace vantor::ledgers
