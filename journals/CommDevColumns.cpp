/*
 * Turns a template's debit and credit column codes into blank-delimited search texts and looks
 * account codes up in them. ReadCommDevColumns builds the struct once; the lookups only read it.
 * They come in a strict form (inList) and a plain one (isEntry), which can disagree on the same
 * list.
 */
#include "journals/CommDevColumns.h"

#include <algorithm>

namespace vantor::journals {

namespace {

bool inList(const QString& list, const QString& code) {
    if (code.isEmpty()) return false;
    // Only the first occurrence counts: in " 110-62  110 " the code "110" meets "110-62" first and
    // gives false, where isEntry gives true.
    const qsizetype at = list.indexOf(code);
    if (at < 0) return false;
    // An occurrence inside the tail of a longer entry ("10" in " 110 ") names no column.
    if (at > 0 && list.at(at - 1) != u' ') return false;
    QString entry = list.mid(at, 20);
    const qsizetype blank = entry.indexOf(u' ');
    if (blank >= 0) entry.truncate(blank);
    return entry == code;
}

bool isEntry(const QString& list, const QString& code) {
    return !code.isEmpty() && list.contains(u' ' + code + u' ');
}

} // namespace

CommDevColumns ReadCommDevColumns(const JournalColumns& cols) {
    CommDevColumns c;
    auto add = [&](const QStringList& codes, QStringList& into, QString& list) {
        for (const QString& code : codes) {
            into << code;
            // The blank on both sides is what isEntry matches on: "C110-62" adds " 110-62 ".
            list += u' ' + code.mid(1, 9) + u' ';
            if (code.contains(u'-')) {
                const QString account = code.mid(1, 3);
                if (!c.ExcludeList.contains(account)) c.ExcludeList << account;
            }
        }
    };
    add(cols.DebitColumns, c.DebitCodes, c.DebitColumnList);
    add(cols.CreditColumns, c.CreditCodes, c.CreditColumnList);
    std::sort(c.ExcludeList.begin(), c.ExcludeList.end());
    return c;
}

bool InDebitColumnList(const CommDevColumns& c, const QString& code) {
    return inList(c.DebitColumnList, code);
}

bool InCreditColumnList(const CommDevColumns& c, const QString& code) {
    return inList(c.CreditColumnList, code);
}

bool IsDebitColumnEntry(const CommDevColumns& c, const QString& code) {
    return isEntry(c.DebitColumnList, code);
}

bool IsCreditColumnEntry(const CommDevColumns& c, const QString& code) {
    return isEntry(c.CreditColumnList, code);
}

} // namespace vantor::journals
