#pragma once
// The live trial balance of a month: every chart account with its opening balance at 1 January, the approved
// vouchers' movements from 1 January to the period end and its ending balance, for one scope (a fund, all
// trust funds together, the General Fund consolidated, proper or one enterprise, or every fund). A scope that
// stands for one set of books also keeps its month-end balances in GLSUMMARY (the rows at the first day of
// the month), which the statements read back.
//
//     statements::TrialBalanceCompute compute(db, selection);
//     const statements::TrialBalanceResult r = compute.run(/*leaveOutClosing=*/true);
//     statements::FillTrialBalance(window.TrialBalance, r);
//
// The figures stored are the balances before the screen's negative transfer and "Post Closing" roll-up.
#include "platform/db/Currency.h"
#include "statements/TrialBalanceSelection.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vantor::db {
class Database;
}
namespace vantor::data {
class MemTable;
}

namespace vantor::statements {

// A selection that cannot be computed (no period, an "As of" date outside the month, an unknown fund, the
// General Fund without a scope). Nothing was read or written; message() says why in plain words.
class TrialBalanceInputError : public std::runtime_error {
public:
    explicit TrialBalanceInputError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Why `s` cannot be computed, or an empty text when it can.
QString TrialBalanceSelectionProblem(const TrialBalanceSelection& s);

// One account as the screen shows it. An opening or period amount that has no source stays empty.
struct TrialBalanceRow {
    QString AcctCode;
    QString AcctName;
    QString DC;
    std::optional<Currency> BeginDebit, BeginCredit, TotalDebit, TotalCredit;
    Currency EndDebit, EndCredit;
};

struct TrialBalanceResult {
    std::vector<TrialBalanceRow> Rows; // in account-code order
    QString ScopeEconUnit;             // "00", "01" or an enterprise's code
    Currency DebitTotal, CreditTotal;  // of the ending balances after the negative transfer
    // The month-end rows written: their fund ("30000" for all trust funds) and unit, and how many accounts;
    // an empty fund when the scope stores nothing (the consolidated General Fund, every fund).
    QString StoredFund;
    int StoredRows = 0;

    bool balanced() const { return DebitTotal == CreditTotal; }
};

class TrialBalanceCompute {
public:
    TrialBalanceCompute(db::Database& db, TrialBalanceSelection selection);

    // Reads and, for a stored scope, writes the month-end rows, all in one transaction (run again whole when
    // it meets another workstation's write of the same rows). leaveOutClosing leaves out the vouchers whose
    // CLOSINGJEV is "Y". Throws TrialBalanceInputError before anything is read, db::DbError when the database
    // refuses (nothing is written then).
    TrialBalanceResult run(bool leaveOutClosing) const;

    // The statements this computation runs, each with a name, for plan checks: the openings, the movements,
    // the zeroing and the upsert of the month-end rows.
    struct Statement {
        QString name;
        QString sql;
    };
    std::vector<Statement> statements(bool leaveOutClosing) const;

private:
    db::Database& db_;
    TrialBalanceSelection s_;
};

// The two statements that store a month's ending balances, shared by the computation and the override: the
// scope's rows at the month start lose their ending amounts (:FUND, :START and, for one unit of the General
// Fund, :UNIT), then each account's row is updated, or inserted when missing (:FUND, :START, :ACCT, :UNIT,
// :ENDDEBIT, :ENDCREDIT).
QString MonthEndZeroSql(bool oneUnit);
QString MonthEndUpsertSql();

// Replaces the table's rows with the result's, in code order; the first row becomes current. The table has
// the fields of DefineTrialBalanceFields.
void FillTrialBalance(data::MemTable& table, const TrialBalanceResult& result);

} // namespace vantor::statements
