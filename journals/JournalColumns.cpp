/*
 * Interprets the column codes of a journal template and derives headings from them.
 * ParseJournalColumns sorts the codes into debit and credit columns, using IsAccountColumnCode to
 * leave out the rest, and builds the space-delimited lists that HasDebitColumn and HasCreditColumn
 * search. JournalColumnTitle applies the same test to choose a heading.
 */
#include "journals/JournalColumns.h"

#include "core/FieldCaptions.h"
#include "core/SharedRoutines.h"

#include <QHash>
#include <algorithm>

namespace vantor::journals {

QString JournalColumns::Code(int column) const {
    return column >= 0 && column < static_cast<int>(Codes.size()) ? Codes[column] : QString();
}

// The spaces on both sides make only whole codes match, so 1010 is not found within " 10102010 ".
// Listed codes were cut to listWidth when parsed, so the code passed in has to be cut alike.
bool JournalColumns::HasDebitColumn(const QString& code) const {
    return !code.isEmpty() && DebitList.contains(u' ' + code + u' ');
}

bool JournalColumns::HasCreditColumn(const QString& code) const {
    return !code.isEmpty() && CreditList.contains(u' ' + code + u' ');
}

bool IsAccountColumnCode(const QString& raw) {
    const QString code = raw.trimmed().toUpper();
    // Headings such as "DEBIT" and "CREDIT" also begin with D or C and have to be ruled out before
    // the first letter is tested.
    if (code.isEmpty() || code.contains(QLatin1String("DEBIT")) || code.contains(QLatin1String("CREDIT")) ||
        code.contains(QLatin1String("ACCT")))
        return false;
    const QChar side = raw.at(0).toUpper();
    return side == u'D' || side == u'C';
}

JournalColumns ParseJournalColumns(const xlsx::CodeRow& row, int prefixLength, int listWidth) {
    JournalColumns cols;
    cols.FirstColumn = row.firstColumn;
    cols.MarkerColumn = row.markerColumn;
    cols.LastColumn = row.lastColumn();
    cols.PrefixLength = prefixLength;
    // Sized so that a sheet column number can be used directly as the index, up to and including
    // the marker column.
    cols.Codes.resize(row.markerColumn + 1);
    for (int c = row.firstColumn; c <= cols.LastColumn; ++c) {
        const QString raw = row.raw(c);
        const QString code = row.code(c);
        cols.Codes[c] = code;
        if (!IsAccountColumnCode(raw)) continue;
        const bool debit = raw.at(0).toUpper() == u'D';
        QStringList& list = debit ? cols.DebitColumns : cols.CreditColumns;
        if (!list.contains(code)) list << code;
        (debit ? cols.DebitList : cols.CreditList) += u' ' + code.left(listWidth) + u' ';
        // A dash marks a subdivided account; its main account is recorded once, however many
        // subdivisions have columns.
        if (code.contains(u'-')) {
            const QString main = cols.MainAccount(code);
            if (!cols.Breakdown.contains(main)) cols.Breakdown << main;
        }
    }
    return cols;
}

QString JournalColumnTitle(const QString& field) {
    const QString side = field.startsWith(u'D') ? QStringLiteral("Dr") : QStringLiteral("Cr");
    const bool hasDigit = std::any_of(field.begin(), field.end(), [](QChar c) { return c.isDigit(); });
    if (IsAccountColumnCode(field) && hasDigit) {
        qsizetype digit = 0;
        while (digit < field.size() && !field.at(digit).isDigit())
            ++digit;
        // For "D10102010-01" the account is "10102010-01", split into main 10102010 and sub 01;
        // only the main part is formatted. Later dashes stay in the sub part.
        const QString account = field.mid(digit);
        const QString main = account.section(u'-', 0, 0);
        const QString sub = account.section(u'-', 1);
        return (side == QLatin1String("Dr") ? QStringLiteral("Debit ") : QStringLiteral("Credit ")) +
               FormatAcctCode(main) + (sub.isEmpty() ? QString() : u'-' + sub);
    }
    static const QHash<QString, QString> sundries{{QStringLiteral("ACCTCODE"), QStringLiteral("Code")},
                                                  {QStringLiteral("ACCTNAME"), QStringLiteral("Account")},
                                                  {QStringLiteral("DEBIT"), QStringLiteral("Debit")},
                                                  {QStringLiteral("CREDIT"), QStringLiteral("Credit")}};
    // The side letter is dropped before the lookup: "DACCTCODE" becomes "Sundry Dr Code". A plain
    // "DEBIT" leaves "EBIT", finds nothing and gets its ordinary caption.
    if (field.size() > 1 && (field.startsWith(u'D') || field.startsWith(u'C'))) {
        const auto part = sundries.constFind(field.mid(1).toUpper());
        if (part != sundries.constEnd()) return QStringLiteral("Sundry ") + side + u' ' + *part;
    }
    return FieldCaption(field);
}

} // namespace vantor::journals
