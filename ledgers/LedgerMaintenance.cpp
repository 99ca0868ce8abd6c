/*
 * Carries out two bulk changes by running fixed SQL statements over lists of tables, on a
 * transaction that the caller ends. Each action makes its checks first and throws
 * MaintenanceRefused before the first write, so a refusal leaves nothing to undo.
 * TransferOnSnapshot wraps the transfer in its own snapshot transaction and may run it more than
 * once, while ResetVouchers relies on the caller's transaction throughout.
 */
#include "ledgers/LedgerMaintenance.h"

#include "jev/JEVAccess.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor::ledgers {

// These lists are spliced into SQL as table names. A table added here must have an ACCTCODE
// column, since the transfer statements filter on it.
const QStringList kTransferLineTables{QStringLiteral("JEVD"), QStringLiteral("JEVSUBS"),
                                      QStringLiteral("JEVSUBS2")};
const QStringList kTransferBalanceTables{QStringLiteral("GLSUMMARY"), QStringLiteral("SLSUMMARY"),
                                         QStringLiteral("SL2SUMMARY")};
const QStringList kResetTables{
    QStringLiteral("JEVH"),       QStringLiteral("JEVD"),       QStringLiteral("JEVSUBS"),
    QStringLiteral("JEVCC"),      QStringLiteral("JEVDATACF"),  QStringLiteral("JEVDATACKD"),
    QStringLiteral("JEVDATACOL"), QStringLiteral("JEVDATACSD"), QStringLiteral("JEVDATAGEN"),
    QStringLiteral("JEVDATAPAY"), QStringLiteral("JEVDPC")};

namespace {

// Runs one statement on the transaction with the named parameters given as text.
void run(db::Transaction& tr, const QString& sql, const QList<std::pair<QString, QString>>& params = {}) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    for (const auto& [name, value] : params)
        q.bind(name, value);
    q.exec();
}

// Compares the code as given, so the caller trims it first.
bool chartHas(db::Transaction& tr, const QString& code) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT 1 FROM CHART WHERE ACCTCODE = :CODE"));
    q.bind(QStringLiteral("CODE"), code);
    q.open();
    return !q.eof();
}

} // namespace

// The table names come from the fixed lists above, never from input; the codes travel as parameters.
void TransferAccount(db::Transaction& tr, const QString& source, const QString& target,
                     const std::function<void(const QString& table)>& betweenStatements) {
    // Trimming comes before the checks, so " 101" and "101" count as the same account and are
    // refused as such.
    const QString from = source.trimmed();
    const QString to = target.trimmed();
    if (to.isEmpty()) throw MaintenanceRefused(QStringLiteral("Enter the target Account Code."));
    if (to == from)
        throw MaintenanceRefused(QStringLiteral("The target Account Code is the account itself."));
    // Reads on the same transaction as the updates that follow.
    if (!chartHas(tr, to))
        throw MaintenanceRefused(QStringLiteral("Account Code %1 is not in the chart.").arg(to));
    const QList<std::pair<QString, QString>> codes{{QStringLiteral("SOURCE"), from},
                                                   {QStringLiteral("TARGET"), to}};
    const auto done = [&](const QString& table) {
        // The callback is optional, and calling an empty std::function would throw.
        if (betweenStatements) betweenStatements(table);
    };
    for (const QString& table : kTransferLineTables) {
        run(tr, QStringLiteral("UPDATE %1 SET ACCTCODE = :TARGET WHERE ACCTCODE = :SOURCE").arg(table),
            codes);
        done(table);
    }
    // The target's balance rows go before the source's take over its code, as rows of both
    // accounts could otherwise meet on the same key. Moving 101 to 102 thus leaves 102 with the
    // balances of 101, not with a sum of the two.
    for (const QString& table : kTransferBalanceTables) {
        run(tr, QStringLiteral("DELETE FROM %1 WHERE ACCTCODE = :TARGET").arg(table),
            {{QStringLiteral("TARGET"), to}});
        done(table);
    }
    for (const QString& table : kTransferBalanceTables) {
        run(tr, QStringLiteral("UPDATE %1 SET ACCTCODE = :TARGET WHERE ACCTCODE = :SOURCE").arg(table),
            codes);
        done(table);
    }
}

void TransferOnSnapshot(db::Database& db, const QString& source, const QString& target,
                        const std::function<void(const QString& table)>& betweenStatements) {
    db::WriteWithRetries(
        db, db::Transaction::Mode::Snapshot,
        [&](db::Transaction& tr) {
            // A retry runs the whole transfer again, checks included, so betweenStatements can be
            // called more than once for the same table and statement.
            TransferAccount(tr, source, target, betweenStatements);
            return true;
        },
        [](const db::DbError& e) { return db::IsKeyViolation(e); });
}

bool MayResetVouchers(db::Transaction& tr, const QString& userId) {
    const QString user = userId.trimmed();
    // SYSDBA matches in any letter case and is accepted without reading CONFIG.
    return user.compare(QLatin1String("SYSDBA"), Qt::CaseInsensitive) == 0 ||
           IsAccountantUser(ReadAcctUserID(tr.database(), tr), user);
}

void ResetVouchers(db::Transaction& tr, const QString& userId) {
    // The right is tested again here because the deletes below have no WHERE clause and empty each
    // table.
    if (!MayResetVouchers(tr, userId))
        throw MaintenanceRefused(QStringLiteral("Only the accountant may delete every voucher."));
    for (const QString& table : kResetTables)
        run(tr, QStringLiteral("DELETE FROM %1").arg(table));
    // Goes with the vouchers in the same transaction, so a rollback brings back both the vouchers
    // and this row.
    run(tr, QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'"));
}

} // namespace vantor::ledgers
