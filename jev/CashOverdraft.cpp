#include "jev/CashOverdraft.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace vantor {

namespace {

bool isGeneralFund(const CashOverdraftScope& scope) {
    return scope.FundCode == QStringLiteral("100");
}

QDate yearStart(const CashOverdraftScope& scope) {
    return QDate(scope.JEVDate.year(), 1, 1);
}

} // namespace

LookupRequest BankSubsidiaryOpeningSelect(const CashOverdraftScope& scope, const QString& subAcctCode) {
    LookupRequest r;
    r.Sql = QStringLiteral("SELECT SUM(BEGINDEBIT) AS OPENING FROM SLSUMMARY"
                           " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT"
                           " AND SUBACCTCODE = :SUB") +
            (isGeneralFund(scope) ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString());
    r.Params = {{QStringLiteral("FUND"), scope.FundCode},
                {QStringLiteral("START"), yearStart(scope)},
                {QStringLiteral("ACCT"), scope.AcctCode},
                {QStringLiteral("SUB"), subAcctCode}};
    if (isGeneralFund(scope)) r.Params.append({QStringLiteral("UNIT"), scope.EconUnit});
    return r;
}

LookupRequest BankSubsidiaryPostingsSelect(const CashOverdraftScope& scope, const QString& subAcctCode) {
    // The subsidiary's movements of the year so far without reading a header: the months before the voucher's
    // month from their kept totals (JEVSUBS_MONTHS, a few rows a month), and that month's postings up to the
    // voucher date through the index of subsidiary and date. Both are kept by the triggers of
    // core/schema/derived.sql in the transaction that writes, approves or deletes the voucher. The plans are
    // named so that they hold whatever the index statistics say. The voucher date's whole day counts, whatever
    // time the headers carry.
    const QString unit = isGeneralFund(scope) ? QStringLiteral(" AND %1.ECONUNIT = :UNIT") : QString();
    LookupRequest r;
    r.Sql = QStringLiteral("SELECT SUM(T.DEBIT) AS DEBITS, SUM(T.CREDIT) AS CREDITS FROM ("
                           "SELECT M.DEBIT, M.CREDIT FROM JEVSUBS_MONTHS M"
                           " WHERE M.ACCTCODE = :ACCT AND M.SUBACCTCODE = :SUB AND M.FUNDCODE = :FUND"
                           " AND M.MONTHSTART >= :START AND M.MONTHSTART < :THISMONTH") +
            unit.arg(QLatin1Char('M')) +
            QStringLiteral(" PLAN (M INDEX (JEVSUBS_MONTHS_GROUP))"
                           " UNION ALL"
                           " SELECT S.DEBIT, S.CREDIT FROM JEVSUBS S"
                           " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB"
                           " AND S.JEVDATE >= :MONTH AND S.JEVDATE < :UNTIL AND S.FUNDCODE = :FUND") +
            unit.arg(QLatin1Char('S')) + QStringLiteral(" PLAN (S INDEX (JEVSUBS_ACCT_SUB_DATE))) T");
    const QDate monthStart(scope.JEVDate.year(), scope.JEVDate.month(), 1);
    r.Params = {{QStringLiteral("FUND"), scope.FundCode},
                {QStringLiteral("START"), yearStart(scope)},
                {QStringLiteral("THISMONTH"), monthStart},
                {QStringLiteral("MONTH"), QDateTime(monthStart, QTime(0, 0))},
                {QStringLiteral("UNTIL"), QDateTime(scope.JEVDate.addDays(1), QTime(0, 0))},
                {QStringLiteral("ACCT"), scope.AcctCode},
                {QStringLiteral("SUB"), subAcctCode}};
    if (isGeneralFund(scope)) r.Params.append({QStringLiteral("UNIT"), scope.EconUnit});
    return r;
}

Currency BankSubsidiaryBalance(db::Database& db, db::Transaction& tr, const CashOverdraftScope& scope,
                               const QString& subAcctCode) {
    db::Query opening(db, tr);
    const LookupRequest openingSelect = BankSubsidiaryOpeningSelect(scope, subAcctCode);
    opening.setSql(openingSelect.Sql);
    BindLookupParams(opening, openingSelect);
    opening.open();
    Currency balance = opening.eof() ? Currency() : opening.field(QStringLiteral("OPENING")).asCurrency();
    opening.close();

    db::Query postings(db, tr);
    const LookupRequest postingsSelect = BankSubsidiaryPostingsSelect(scope, subAcctCode);
    postings.setSql(postingsSelect.Sql);
    BindLookupParams(postings, postingsSelect);
    postings.open();
    if (!postings.eof())
        balance += postings.field(QStringLiteral("DEBITS")).asCurrency() -
                   postings.field(QStringLiteral("CREDITS")).asCurrency();
    postings.close();
    return balance.isNegative() ? Currency() : balance;
}

std::optional<QString> FindCashOverdraft(db::Database& db, const CashOverdraftScope& scope,
                                         const QList<std::pair<QString, Currency>>& subsidiaryCredits) {
    // One snapshot: a save, or a fold of month totals, that another workstation commits while the check reads
    // is either wholly seen or not at all.
    db::Work work(db, db::Transaction::Mode::Snapshot);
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
