#pragma once
// The opening amounts at 1 January of the subsidiary accounts of one account (SLSUMMARY), and of the level-2
// accounts of one subsidiary (SL2SUMMARY): what the subsidiary beginning-balance dialog loads and writes.
//
//     SubsidiaryOpenings s(db);
//     s.load(scope, "10102010");      // Subs: the account's subsidiaries with their openings
//     s.loadLevel2();                 // Sub2: the level-2 accounts of the current subsidiary
//     s.saveLevel2();                 // writes them at once; the subsidiary takes their totals
//     s.save();                       // writes the subsidiaries' rows; totalDebit()/totalCredit() go to the
//     page
//
// Every row is keyed by fund, 1 January, account, subsidiary (and level-2 code) and the scope's unit, read
// and written alike, so what is loaded is what a save replaces. Each write is one transaction: on an error
// nothing of it is in the database and the error is thrown.
#include "ledgers/BeginningBalances.h"
#include "platform/data/MemTable.h"

#include <QHash>
#include <QString>

namespace vantor {

class SubsidiaryOpenings {
public:
    explicit SubsidiaryOpenings(db::Database& db);

    // SubAcctCode (20), AcctName (50), Control (1), Debit, Credit, Sub2 ("Y": it has level-2 accounts).
    data::MemTable Subs;
    // Code (20), AcctName (70), Debit, Credit; aggregates TotalDebit and TotalCredit.
    data::MemTable Sub2;

    struct Loaded {
        bool NormalBalanceSet = true; // false: the account is not in the chart (it counts as credit-normal)
        QString UnitName;             // the General Fund's unit name from ECONUNITS; empty otherwise
    };
    // The account's subsidiaries of the scope's subsidiary chart (of its unit under the General Fund), in
    // code order, each with its opening netted to the account's normal side on that side only (a NULL side
    // counts as 0; no opening row leaves both empty). One read transaction; on an error Subs is left as it
    // was.
    Loaded load(const BegBalScope& scope, const QString& acctCode);

    // The level-2 accounts of the current subsidiary with their stored openings, both sides as stored.
    // Remembers the subsidiary for saveLevel2.
    void loadLevel2();
    // Replaces the subsidiary's level-2 opening rows by Sub2 (every row, zeros included; amounts rounded to
    // centavos) in one transaction; then sets the subsidiary's Debit and Credit to the level-2 totals.
    // Throws BegBalRefused, writing nothing, when another workstation changed them since loadLevel2.
    void saveLevel2();
    // The subsidiary whose level-2 accounts Sub2 holds.
    QString level2Subsidiary() const { return level2Sub_; }

    // Writes every subsidiary's opening row (update, else insert), both sides, amounts rounded to centavos,
    // in one transaction. Throws BegBalRefused, writing nothing, when another workstation changed the
    // account's subsidiary openings since they were loaded or saved here.
    void save();

    // The sums of the rows' Debit and Credit.
    Currency totalDebit() const;
    Currency totalCredit() const;

    const BegBalScope& scope() const { return scope_; }
    QString acctCode() const { return acct_; }

    // Clipboard. A paste checks every line before it changes anything: an amount that is not a number refuses
    // it whole. Lines of codes not listed are skipped. Into Subs a non-empty amount replaces the row's; into
    // Sub2 both amounts are set, an empty text clearing one.
    QString copySubs() const;
    QString copySub2() const;
    OpeningPaste pasteSubs(const QString& text);
    OpeningPaste pasteSub2(const QString& text);

private:
    OpeningPaste paste(data::MemTable& table, const QString& codeField, const QString& text, bool level2);

    db::Database& db_;
    BegBalScope scope_;
    QString acct_;
    QString level2Sub_;
    // The account's subsidiary opening rows as last loaded or saved here: code -> "debit/credit" sums.
    QHash<QString, QString> stored_;
    // The level-2 opening rows of level2Sub_ as last loaded or saved here.
    QHash<QString, QString> storedLevel2_;
};

} // namespace vantor
