#pragma once
// The trust funds: the sub-funds of fund "300", each with a two-character code and a name, listed in
// TRUSTFUNDLIST. Each keeps its subsidiary accounts in a table of its own ("CHARTSUB300" + code), which the
// save creates for a fund that has none yet. Removing a fund from the list keeps its table and everything
// posted under its code.
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Database;
}

namespace vantor::masters {

struct TrustFund {
    QString code;
    QString name;
    bool operator==(const TrustFund&) const = default;
};

// Why a list cannot be saved, and the row (1-based, as the grid counts) that holds the fault.
struct TrustFundProblem {
    int row = 0;
    QString message;
};

// A fund whose subsidiary table could not be made; its row was left out of the saved list.
struct TrustFundTableFailure {
    QString code;
    QString message; // the database's
};

// What the window says of the funds save() left out: each fund's code and the database's message.
QString TrustFundTableFailuresMessage(const QList<TrustFundTableFailure>& failures);

// Thrown by save() for a list that check() refuses; nothing was written.
class TrustFundListError : public std::runtime_error {
public:
    explicit TrustFundListError(TrustFundProblem problem)
        : std::runtime_error(problem.message.toStdString()), problem_(std::move(problem)) {}
    const TrustFundProblem& problem() const { return problem_; }
    QString message() const { return problem_.message; }

private:
    TrustFundProblem problem_;
};

class TrustFundListLogic {
public:
    explicit TrustFundListLogic(db::Database& db) : db_(db) {}

    // The list ordered by code, texts trimmed, each fund handed to onRow as it is read. Throws db::DbError;
    // the funds handed over before the error stay with the caller.
    void load(const std::function<void(const TrustFund&)>& onRow);
    QList<TrustFund> load();

    // The first fault of a list, or nothing when it can be saved. A code becomes part of a table name, so it
    // must be exactly two ASCII letters or digits (blanks around it do not count), and no two rows may share
    // one: codes that differ only in case would name the same table. Names may be empty.
    static std::optional<TrustFundProblem> check(const QList<TrustFund>& funds);

    // Replaces the whole list in one transaction: deletes every row, then for each fund in order makes sure
    // its subsidiary table exists and inserts its row (code and name trimmed). A table that exists already
    // is kept as it is; a new one is created and granted (select, insert, update, delete) to the users and
    // roles of the deployment (deployment::newTableGrantees). When the table cannot be created or granted,
    // that is undone, the fund's row is left out of the list and the failure is returned; the rest of the
    // save goes on. Throws TrustFundListError before writing anything when check() refuses the list,
    // deployment::DeploymentError when the grantee setting is malformed, and db::DbError (with everything
    // rolled back, new tables included) when the database refuses the save. With `opened` (the list as
    // load() read it) every row must still be as read and none added: another workstation's change since is
    // refused with TrustFundListError (row 0), nothing written.
    QList<TrustFundTableFailure> save(const QList<TrustFund>& funds,
                                      const QList<TrustFund>* opened = nullptr);

private:
    db::Database& db_;
};

} // namespace vantor::masters
