/*
 * Decides whether a voucher would credit a bank subsidiary with more than it holds.
 * FindCashOverdraft walks the credits and asks BankSubsidiaryBalance for each one above zero; that
 * runs the two selects built here and adds the year's postings to the opening. The selects are
 * text plus parameters, so a placeholder and its value have to be added under the same condition.
 */
#include "jev/CashOverdraft.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace vantor {

namespace {

// Decides both whether a select names :UNIT and whether a value is supplied for it, so the two
// cannot drift apart.
bool isGeneralFund(const CashOverdraftScope& scope) {
    return scope.FundCode == QStringLiteral("100");
}

// Joins the two selects: a voucher of 15 March 2024 gives 1 January 2024, which picks the opening
// row by equality and is also the first day of postings counted.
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
    // The subsidiary's postings of the year so far, through the index of subsidiary and date. Each posting
    // carries its approved header's date, fund and unit (kept by the triggers of core/schema/derived.sql, in
    // the transaction that writes, approves or deletes the voucher), so no header is read. The plan is named
    // so that it holds whatever the index statistics say. The voucher date's whole day counts, whatever time
    // the headers carry.
    LookupRequest r;
    r.Sql = QStringLiteral("SELECT SUM(S.DEBIT) AS DEBITS, SUM(S.CREDIT) AS CREDITS FROM JEVSUBS S"
                           " WHERE S.ACCTCODE = :ACCT AND S.SUBACCTCODE = :SUB"
                           " AND S.JEVDATE >= :START AND S.JEVDATE < :UNTIL AND S.FUNDCODE = :FUND") +
            (isGeneralFund(scope) ? QStringLiteral(" AND S.ECONUNIT = :UNIT") : QString()) +
            QStringLiteral(" PLAN (S INDEX (JEVSUBS_ACCT_SUB_DATE))");
    // UNTIL is exclusive: for a voucher of 15 March it is 16 March at 0:00, so a posting stamped
    // 15 March 17:30 still counts.
    r.Params = {{QStringLiteral("FUND"), scope.FundCode},
                {QStringLiteral("START"), QDateTime(yearStart(scope), QTime(0, 0))},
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
    // An opening of 1,000 with debits of 500 and credits of 1,800 comes to -300 and is returned as
    // zero.
    return balance.isNegative() ? Currency() : balance;
}

std::optional<QString> FindCashOverdraft(db::Database& db, const CashOverdraftScope& scope,
                                         const QList<std::pair<QString, Currency>>& subsidiaryCredits) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    std::optional<QString> overdrawn;
    for (const auto& [sub, credit] : subsidiaryCredits) {
        // Skipping these changes no answer, since the balance is at least zero and such a credit
        // cannot take it lower; it saves the two selects.
        if (credit <= Currency()) continue;
        // A credit equal to the balance passes: 200 against 200 leaves zero. Each pair is measured
        // against the full balance by itself; two pairs for one subsidiary are not added together.
        if (BankSubsidiaryBalance(db, work.tr(), scope, sub) - credit < Currency()) {
            overdrawn = sub;
            break;
        }
    }
    work.commit();
    return overdrawn;
}

} // namespace vantor
