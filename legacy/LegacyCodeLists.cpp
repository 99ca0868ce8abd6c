/*
 * Turns a template's column codes into column lists and the matching texts that a line's column
 * code is tested against, with one routine serving both sides.
 */
#include "legacy/LegacyCodeLists.h"

namespace vantor::legacy {

LegacyCodeLists LegacyCodeLists::FromColumns(const QStringList& debit, const QStringList& credit,
                                             int prefixLength, int listWidth) {
    LegacyCodeLists lists;
    journals::JournalColumns& m = lists.matching_;
    m.PrefixLength = prefixLength;
    const auto add = [&](const QStringList& codes, QStringList& columns, QString& text) {
        for (const QString& raw : codes) {
            const QString code = raw.trimmed().toUpper();
            if (code.isEmpty() || columns.contains(code)) continue;
            columns << code;
            text += u' ' + code.left(listWidth) + u' ';
            const qsizetype dash = code.indexOf(u'-');
            // A dash right after the prefix would leave no main account. With prefix length 2,
            // "DD110-01" has its dash at 5, so "110" is taken, once for both sides.
            if (dash > prefixLength) {
                const QString main = code.mid(prefixLength, dash - prefixLength);
                if (!m.Breakdown.contains(main)) m.Breakdown << main;
            }
        }
    };
    add(debit, m.DebitColumns, m.DebitList);
    add(credit, m.CreditColumns, m.CreditList);
    return lists;
}

} // namespace vantor::legacy
