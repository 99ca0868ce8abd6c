#include "masters/TrustFundListLogic.h"

#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>

namespace vantor::masters {
namespace {

// The subsidiary chart of a trust fund: its accounts' sub-accounts. Only the table name varies, and it comes
// from SubsidiaryTableName, which lets nothing but "300" plus two letters or digits through.
QString createSubsidiaryTableSql(const QString& code) {
    return QStringLiteral("CREATE TABLE %1 (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL, "
                          "ACCTNAME CHAR(50), CONTROL CHAR(1), PRIMARY KEY (ACCTCODE, SUBACCTCODE))")
        .arg(SubsidiaryTableName(QStringLiteral("300") + code));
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
        if (!IsValidFundCode(QStringLiteral("300") + code))
            return TrustFundProblem{
                row, QStringLiteral("Row %1: the trust-fund code \"%2\" must be two letters or digits.")
                         .arg(QString::number(row), code)};
        const QString key = code.toUpper();
        if (const auto it = firstRowOfCode.constFind(key); it != firstRowOfCode.cend())
            return TrustFundProblem{
                row, QStringLiteral("Row %1: the trust-fund code \"%2\" is already used in row %3.")
                         .arg(QString::number(row), code, QString::number(*it))};
        firstRowOfCode.insert(key, row);
    }
    return std::nullopt;
}

void TrustFundListLogic::save(const QList<TrustFund>& funds) {
    if (const auto problem = check(funds)) throw TrustFundListError(*problem);

    db::Work work(db_);
    db::Query q(db_, work.tr());
    q.setSql(QStringLiteral("DELETE FROM TRUSTFUNDLIST"));
    q.exec();
    q.setSql(QStringLiteral("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES (:CODE, :NAME)"));
    for (const TrustFund& f : funds) {
        q.bind(QStringLiteral("CODE"), f.code.trimmed());
        q.bind(QStringLiteral("NAME"), f.name.trimmed());
        q.exec();
    }
    // A failed CREATE TABLE is undone on its own and leaves the transaction usable, so a fund whose table
    // exists simply keeps it. Grants on the new tables are the deployment's business.
    for (const TrustFund& f : funds) {
        try {
            db::Query ddl(db_, work.tr());
            ddl.setSql(createSubsidiaryTableSql(f.code.trimmed()));
            ddl.exec();
        } catch (const db::DbError&) {
        }
    }
    work.commit();
}

} // namespace vantor::masters
