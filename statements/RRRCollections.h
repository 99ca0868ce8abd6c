#pragma once
// The collections of the report of revenues and receipts: for each code listed on the sheet, the credits
// less the debits recorded from 1 January of the year to the end of the chosen month, in the scope's fund
// (every trust fund for "30000") and, for one unit of the General Fund, that unit.
//
// A code names an account ("4-04-01-010" or "40401010"), a subsidiary account ("40401010-0001") or a level-2
// subsidiary ("40401010-0001(01)"). The codes of a sheet are gathered first and read together, one grouped
// query per kind (and per hundred codes), each through its (account, date) index, so a sheet of a few hundred
// lines costs a few statements rather than one per row.
//
//     RRRCollections c(scope, 2024, 3);
//     for (const QString& typed : codesOfTheSheet) c.add(NormalizeAcctCode(typed));
//     c.load(tr);
//     std::optional<Currency> e = c.actual(NormalizeAcctCode(typed));   // nullopt: "NOT FOUND"
#include "platform/db/Currency.h"
#include "statements/RRRScope.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor::db {
class Transaction;
}

namespace vantor::statements {

// The code as typed, made the form that is looked up: every "-" met while fewer than eight characters have
// been copied is dropped, later ones are kept ("1-01-01-010" → "10101010", "4-04-01-010-0001" →
// "40401010-0001"). Nothing is trimmed: a code typed with a leading blank finds nothing.
QString NormalizeAcctCode(const QString& code);

// A looked-up code taken apart.
struct RRRCode {
    enum class Kind { Account, Subsidiary, Level2 };
    Kind kind = Kind::Account;
    QString acct; // the whole code for an account; the trimmed text before the first "-" otherwise
    QString sub;  // the subsidiary code (trimmed, at most 20 characters)
    QString sub2; // the level-2 code (trimmed, at most 20 characters, cut at the first ")")
};
RRRCode ParseRRRCode(const QString& normalized);

// The text a collection shows: plain decimal digits without thousands separators or trailing zeros
// ("1200", "1250.5", "-3"), or "NOT FOUND".
QString RRRCollectionText(const std::optional<Currency>& amount);
inline const QString kRRRNotFound = QStringLiteral("NOT FOUND");

class RRRCollections {
public:
    RRRCollections(RRRScope scope, int year, int month);

    // The period: 1 January of the year to the last day of the month, both included.
    QDate periodStart() const { return start_; }
    QDate periodEnd() const { return end_; }

    // Adds a (normalized) code to be read; repeated codes are read once.
    void add(const QString& normalized);
    // Reads every added code in `tr`, which the caller has started. Throws db::DbError.
    void load(db::Transaction& tr);
    // The collection of a code that was added and loaded: its amount, 0 when nothing was recorded (or the
    // code cannot be a stored code), nullopt ("NOT FOUND") for a level-2 code without its CHARTSUB2 row.
    std::optional<Currency> actual(const QString& normalized) const;
    // The same as text (RRRCollectionText).
    QString ActualCollection(const QString& normalized) const {
        return RRRCollectionText(actual(normalized));
    }

    // The statements load() runs for each kind, for the plan benchmarks.
    QString accountSql() const;
    QString subsidiarySql() const;
    QString level2Sql() const;
    QString level2ChartSql() const;

private:
    QString fundCondition(const QString& column) const;
    QString unitCondition(const QString& column) const;

    RRRScope scope_;
    QDate start_;
    QDate end_;
    QStringList accounts_;
    QList<RRRCode> subsidiaries_;
    QList<RRRCode> level2s_;
    QSet<QString> seen_;
    QHash<QString, Currency> amounts_; // by normalized code
    QSet<QString> level2OnChart_;      // "acct|sub|sub2" of the CHARTSUB2 rows of the scope
};

} // namespace vantor::statements
