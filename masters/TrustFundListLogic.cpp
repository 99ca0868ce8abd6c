/*
 * Reads, checks and replaces the list of trust funds, and makes a subsidiary chart for a fund that
 * has none. A save validates the whole list first, because each code becomes part of a table name,
 * and then does the delete, the new tables and the inserts in one transaction. A table that cannot
 * be made is undone to a savepoint and reported to the caller, while other database errors leave
 * by exception before the commit. When the caller hands in the list as it was opened, it is
 * compared under lock before the delete.
 */
#include "masters/TrustFundListLogic.h"

#include "core/Deployment.h"
#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowAsRead.h"
#include "platform/db/Transaction.h"

#include <QHash>

namespace vantor::masters {
namespace {

// The subsidiary chart of a trust fund: its accounts' sub-accounts. Only the table name varies, and it comes
// from SubsidiaryTableName, which lets nothing but "300" plus two letters or digits through.
QString subsidiaryTable(const QString& code) {
    return SubsidiaryTableName(QStringLiteral("300") + code);
}

// Asks Firebird's catalogue. The comparison is exact and Firebird stores unquoted names in upper
// case, so the name must arrive in upper case.
bool tableExists(db::Query& q, const QString& table) {
    q.setSql(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NAME"));
    q.bind(QStringLiteral("NAME"), table);
    q.open();
    const bool found = !q.eof();
    // Closed here because the caller goes on to use the same query for its next statement.
    q.close();
    return found;
}

// Creates the table and grants it; the grantees passed IsPlainIdentifier (deployment::newTableGrantees).
void createSubsidiaryTable(db::Query& q, const QString& table, const QStringList& grantees) {
    q.setSql(QStringLiteral("CREATE TABLE %1 (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL, "
                            "ACCTNAME CHAR(50), CONTROL CHAR(1), PRIMARY KEY (ACCTCODE, SUBACCTCODE))")
                 .arg(table));
    q.exec();
    for (const QString& grantee : grantees) {
        // Table and user names cannot be bound as parameters, so they are put into the text; this
        // is why both must be checked identifiers.
        q.setSql(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2").arg(table, grantee));
        q.exec();
    }
}

} // namespace

void TrustFundListLogic::load(const std::function<void(const TrustFund&)>& onRow) {
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, work.tr());
    q.setSql(QStringLiteral("SELECT CODE, NAME FROM TRUSTFUNDLIST ORDER BY CODE"));
    for (q.open(); !q.eof(); q.next())
        onRow(TrustFund{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    q.close();
    work.commit();
}

QList<TrustFund> TrustFundListLogic::load() {
    QList<TrustFund> funds;
    load([&](const TrustFund& f) { funds << f; });
    return funds;
}

std::optional<TrustFundProblem> TrustFundListLogic::check(const QList<TrustFund>& funds) {
    QHash<QString, int> firstRowOfCode; // upper-cased code -> 1-based row
    for (int i = 0; i < funds.size(); ++i) {
        const int row = i + 1;
        const QString code = funds[i].code.trimmed();
        if (code.isEmpty())
            return TrustFundProblem{row, QStringLiteral("Row %1 has no trust-fund code.").arg(row)};
        // The validator takes a whole fund code, so the prefix is added first: "A1" is tested as
        // "300A1".
        if (!IsValidFundCode(QStringLiteral("300") + code))
            return TrustFundProblem{
                row, QStringLiteral("Row %1: the trust-fund code \"%2\" must be two letters or digits.")
                         .arg(QString::number(row), code)};
        // Rows "a1", "B2" and "A1" give the keys "A1", "B2" and "A1", so row 3 is reported as
        // already used in row 1.
        const QString key = code.toUpper();
        if (const auto it = firstRowOfCode.constFind(key); it != firstRowOfCode.cend())
            return TrustFundProblem{
                row, QStringLiteral("Row %1: the trust-fund code \"%2\" is already used in row %3.")
                         .arg(QString::number(row), code, QString::number(*it))};
        firstRowOfCode.insert(key, row);
    }
    return std::nullopt;
}

namespace {

// Locks the list and deletes it when it is still as it was read: a row another workstation changed, deleted
// or added since refuses the save (thrown) before anything is written.
void removeAsRead(db::Database& db, db::Transaction& tr, const QList<TrustFund>& opened) {
    // Made ahead of the try because two handlers throw it. Row 0 says that the fault lies in no
    // row of the grid.
    const TrustFundListError changed(TrustFundProblem{
        0, QStringLiteral("The trust-fund list was changed on another workstation since it was opened; "
                          "nothing was saved. Open it again to see the changes.")});
    QList<QStringList> rows;
    for (const TrustFund& f : opened)
        rows << QStringList{f.code, f.name};
    try {
        db::LockListAsRead(tr, QStringLiteral("TRUSTFUNDLIST"),
                           {QStringLiteral("CODE"), QStringLiteral("NAME")}, rows);
    } catch (const db::RowChanged&) {
        throw changed;
    } catch (const db::DbError& e) {
        // A write conflict means another transaction got to the rows first, which is the same news
        // to the user; other database errors go up unchanged.
        if (db::IsWriteConflict(e)) throw changed;
        throw;
    }
    db::Query q(db, tr);
    q.setSql(QStringLiteral("DELETE FROM TRUSTFUNDLIST"));
    q.exec();
}

} // namespace

QList<TrustFundTableFailure> TrustFundListLogic::save(const QList<TrustFund>& funds,
                                                      const QList<TrustFund>* opened) {
    if (const auto problem = check(funds)) throw TrustFundListError(*problem);
    // Read before the transaction starts, so a malformed setting stops the save with nothing
    // written.
    const QStringList grantees = deployment::newTableGrantees();

    QList<TrustFundTableFailure> failures;
    db::Work work(db_);
    db::Query q(db_, work.tr());
    if (opened) {
        removeAsRead(db_, work.tr(), *opened);
    } else {
        // Without the opened list nothing is compared: whatever is stored by now is replaced.
        q.setSql(QStringLiteral("DELETE FROM TRUSTFUNDLIST"));
        q.exec();
    }
    for (const TrustFund& f : funds) {
        const QString code = f.code.trimmed();
        const QString table = subsidiaryTable(code);
        // Looked up first, so that only an existing table is passed over and every other failure is told.
        if (!tableExists(q, table)) {
            // Covers the CREATE and its GRANTs together: if the second grant fails, the table goes
            // too. Firebird lets the name be used again, so the next fund simply sets it anew.
            q.setSql(QStringLiteral("SAVEPOINT NEW_TRUST_FUND_TABLE"));
            q.exec();
            try {
                createSubsidiaryTable(q, table, grantees);
            } catch (const db::DbError& e) {
                q.setSql(QStringLiteral("ROLLBACK TO SAVEPOINT NEW_TRUST_FUND_TABLE"));
                q.exec();
                failures << TrustFundTableFailure{code, e.message()};
                // Skips the INSERT, so the list does not name a fund without a table.
                continue;
            }
        }
        q.setSql(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES (:CODE, :NAME)"));
        q.bind(QStringLiteral("CODE"), code);
        q.bind(QStringLiteral("NAME"), f.name.trimmed());
        q.exec();
    }
    work.commit();
    return failures;
}

// Joins the entries with a blank line between them; no failures give an empty text.
QString TrustFundTableFailuresMessage(const QList<TrustFundTableFailure>& failures) {
    QStringList lines;
    for (const TrustFundTableFailure& f : failures)
        lines << QStringLiteral(
                     "The subsidiary table of trust fund \"%1\" could not be created, so the fund was "
                     "not kept in the list:\n%2")
                     .arg(f.code, f.message);
    return lines.join(QStringLiteral("\n\n"));
}

} // namespace vantor::masters
