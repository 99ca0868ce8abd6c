#pragma once
// The database work of the chart-of-accounts window: the account list (with the normal balance guessed and
// stored for accounts that lack one), an account's record and its subsidiaries in the fund's subsidiary
// chart, the level-2 subsidiaries, and the saves. Each call runs in a short transaction of its own on the
// given connection and either commits everything or nothing; errors come out as db::DbError (the database's
// refusal) or ChartAcctError (input refused before any statement ran).
#include "masters/ChartAcctTypes.h"

#include <QList>
#include <QString>
#include <stdexcept>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db

namespace vantor::masters {

// Input the chart refuses before writing, with the message the user sees.
class ChartAcctError : public std::runtime_error {
public:
    explicit ChartAcctError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// The normal balance of an account without one, from its code compared as text: below "300" debit, from
// "300" up to (not including) "684" credit, from "684" on debit. "D" or "C".
QString GuessNormalBalance(const QString& acctCode);

// The enterprises offered on the accounts page: "01" and every code from "1" on (as text), in code order,
// names upper-cased. "00" (consolidated) and the other codes beginning with "0" are left out.
QList<EconUnit> ReadEnterpriseUnits(db::Database& db, db::Transaction& tr);

class ChartAcctLogic {
public:
    explicit ChartAcctLogic(db::Database& db) : db_(db) {}

    // The whole chart ordered by code, values trimmed. An account whose DC is empty gets the guessed normal
    // balance, stored in the same transaction. Also returns the enterprise list.
    ChartLoad loadChart();

    // Class, RC flag and the subsidiaries of the account in the scope's table (of the scope's unit in the
    // General Fund), in the order the database returns them.
    AccountDetails loadAccount(const QString& acctCode, const FundScope& scope);

    // A new account and its subsidiaries. Refuses an empty code or one already in the chart; both saves
    // refuse a subsidiary row without a code, naming the row, before anything is written.
    void insertAccount(const AccountRecord& account, const FundScope& scope,
                       const QList<SubsidiaryRow>& subsidiaries);
    // Name, normal balance, class and RC flag of an existing account; its subsidiary list in the scope is
    // replaced by `subsidiaries` (an empty list deletes them). Refuses an account no longer in the chart.
    // With `opened` (what loadAccount read when the account was opened) the CHART row and the subsidiary list
    // must still be as read: another workstation's change since is refused in plain words, nothing written.
    void updateAccount(const AccountRecord& account, const FundScope& scope,
                       const QList<SubsidiaryRow>& subsidiaries, const AccountDetails* opened = nullptr);
    // The account and all its subsidiaries in the scope's table (every enterprise). With `opened`, refused
    // in the same way when another workstation changed the account since it was opened.
    void deleteAccount(const QString& acctCode, const FundScope& scope,
                       const AccountDetails* opened = nullptr);
    // "Show in Trial Balance even if zero": "Y" when on, a single blank when off.
    void setShowInTrialBalance(const QString& acctCode, bool on);

    // Level-2 subsidiaries under one subsidiary of the scope (and unit, in the General Fund), by code.
    QList<Level2Row> loadLevel2(const FundScope& scope, const QString& acctCode, const QString& subAcctCode);
    // Replaces them by `rows`. With `opened` (what loadLevel2 read when they were opened) they must still be
    // as read and the account still in the chart: another workstation's change or delete since is refused in
    // plain words, nothing written.
    void saveLevel2(const FundScope& scope, const QString& acctCode, const QString& subAcctCode,
                    const QList<Level2Row>& rows, const QList<Level2Row>* opened = nullptr);

private:
    void replaceSubsidiaries(db::Transaction& tr, const QString& acctCode, const FundScope& scope,
                             const QList<SubsidiaryRow>& subsidiaries);
    QList<SubsidiaryRow> readSubsidiaries(db::Transaction& tr, const QString& acctCode,
                                          const FundScope& scope);
    QList<Level2Row> readLevel2(db::Transaction& tr, const FundScope& scope, const QString& acctCode,
                                const QString& subAcctCode);
    // Throws ChartAcctError when the account's CHART row or subsidiaries are no longer as `opened` read them.
    void refuseChangedSince(db::Transaction& tr, const QString& acctCode, const FundScope& scope,
                            const AccountDetails& opened);

    db::Database& db_;
};

} // namespace vantor::masters
