#pragma once
// The column codes of an older-chart journal template as the grid loaders take them: the debit and the credit
// amount columns in template order ("DC101", "DD110-01" in the cash receipts journal, "D101" in the others),
// the main accounts whose lines are listed per subsidiary (those a column names with a "-"), and the matching
// texts the loaders test a line's column code against.
//
//     const LegacyCodeLists lists = LegacyCodeLists::FromColumns({"DC101", "DD110-01"}, {"CC431"}, 2, 9);
//     lists.HasDebitColumn("DC101");     // true
//     lists.HasDebitColumn("DC10");      // false: only a whole code matches
//     lists.IsExcluded("110");           // true: its lines are listed as "110-01" ...
#include "journals/JournalColumns.h"

#include <QString>
#include <QStringList>

namespace vantor::legacy {

class LegacyCodeLists {
public:
    // No amount columns: every line goes to the sundry columns.
    LegacyCodeLists() = default;

    // `prefixLength` letters stand before the account code of a column ("DC" in the cash receipts journal,
    // "D" in the others); the first `listWidth` characters of each code are kept in the matching texts, so a
    // longer code never matches and its lines go to the sundry columns. Codes are trimmed and upper-cased,
    // each kept once.
    static LegacyCodeLists FromColumns(const QStringList& debit, const QStringList& credit, int prefixLength,
                                       int listWidth);

    const QStringList& DebitColumns() const { return matching_.DebitColumns; }
    const QStringList& CreditColumns() const { return matching_.CreditColumns; }
    const QStringList& Exclusion() const { return matching_.Breakdown; }
    // " DC101 DD110-01 ": each code cut to the list width between blanks.
    const QString& DebitCodes() const { return matching_.DebitList; }
    const QString& CreditCodes() const { return matching_.CreditList; }

    // True when `column` is a whole code of the side's matching text.
    bool HasDebitColumn(const QString& column) const { return matching_.HasDebitColumn(column); }
    bool HasCreditColumn(const QString& column) const { return matching_.HasCreditColumn(column); }
    bool IsExcluded(const QString& account) const { return matching_.Breakdown.contains(account); }

private:
    journals::JournalColumns matching_;
};

} // namespace vantor::legacy
