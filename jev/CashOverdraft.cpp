#include "jev/CashOverdraft.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace vantor {

Currency BankSubsidiaryBalance(db::Database& db, db::Transaction& tr, const CashOverdraftScope& scope,
                               const QString& subAcctCode) {
    const bool generalFund = scope.FundCode == QStringLiteral("100");
    const QDate yearStart(scope.JEVDate.year(), 1, 1);

    db::Query opening(db, tr);
    opening.setSql(QStringLiteral("SELECT SUM(BEGINDEBIT) AS OPENING FROM SLSUMMARY"
                                  " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT"
                                  " AND SUBACCTCODE = :SUB") +
                   (generalFund ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
    opening.bind(QStringLiteral("FUND"), scope.FundCode);
    opening.bind(QStringLiteral("START"), yearStart);
    opening.bind(QStringLiteral("ACCT"), scope.AcctCode);
    opening.bind(QStringLiteral("SUB"), subAcctCode);
    if (generalFund) opening.bind(QStringLiteral("UNIT"), scope.EconUnit);
    opening.open();
    Currency balance = opening.eof() ? Currency() : opening.field(QStringLiteral("OPENING")).asCurrency();
    opening.close();

    // The voucher date's whole day counts, whatever time the headers carry.
    db::Query postings(db, tr);
    postings.setSql(QStringLiteral("SELECT SUM(S.DEBIT) AS DEBITS, SUM(S.CREDIT) AS CREDITS"
                                   " FROM JEVSUBS S JOIN JEVH H ON H.JEVNUM = S.JEVNUM"
                                   " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
                                   " AND S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB") +
                    (generalFund ? QStringLiteral(" AND H.ECONUNIT = :UNIT") : QString()));
    postings.bind(QStringLiteral("FUND"), scope.FundCode);
    postings.bind(QStringLiteral("START"), QDateTime(yearStart, QTime(0, 0)));
    postings.bind(QStringLiteral("UNTIL"), QDateTime(scope.JEVDate.addDays(1), QTime(0, 0)));
    postings.bind(QStringLiteral("ACCT"), scope.AcctCode);
    postings.bind(QStringLiteral("SUB"), subAcctCode);
    if (generalFund) postings.bind(QStringLiteral("UNIT"), scope.EconUnit);
    postings.open();
    if (!postings.eof())
        balance += postings.field(QStringLiteral("DEBITS")).asCurrency() -
                   postings.field(QStringLiteral("CREDITS")).asCurrency();
    postings.close();
    return balance.isNegative() ? Currency() : balance;
}

std::optional<QString> FindCashOverdraft(db::Database& db, const CashOverdraftScope& scope,
                                         const QList<std::pair<QString, Currency>>& subsidiaryCredits) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    std::optional<QString> overdrawn;
    for (const auto& [sub, credit] : subsidiaryCredits) {
        if (credit <= Currency()) continue;
        if (BankSubsidiaryBalance(db, work.tr(), scope, sub) - credit < Currency()) {
            overdrawn = sub;
            break;
        }
    }
    work.commit();
    return overdrawn;
}

} // namespace vantor
