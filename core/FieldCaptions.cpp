/*
 * Turns a field name into a column title in two steps. The whole name is looked up first in a
 * fixed table; a name not found there is split into words, each written out or capitalised by
 * word(), and joined with blanks. Both tables are built once and only read afterwards.
 */
#include "core/FieldCaptions.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace vantor {

namespace {

// Keys must be in upper case, since FieldCaption looks the name up that way. Names in capitals
// need an entry when they run words together: without a case change to split at, "ACCTNAME" would
// come out as "Acctname".
const QHash<QString, QString>& knownCaptions() {
    static const QHash<QString, QString> captions{
        {QStringLiteral("JEVNUM"), QStringLiteral("JEV No.")},
        {QStringLiteral("JEVDATE"), QStringLiteral("Date")},
        {QStringLiteral("JEVTYPE"), QStringLiteral("Journal")},
        {QStringLiteral("PARTICULARS"), QStringLiteral("Particulars")},
        {QStringLiteral("ACCTCODE"), QStringLiteral("Account Code")},
        {QStringLiteral("ACCTNAME"), QStringLiteral("Account Name")},
        {QStringLiteral("SUBACCTCODE"), QStringLiteral("Sub Code")},
        {QStringLiteral("SUBCODE"), QStringLiteral("Sub Code")},
        {QStringLiteral("SUB2CODE"), QStringLiteral("Level 2 Code")},
        {QStringLiteral("USERID"), QStringLiteral("User")},
        {QStringLiteral("ECONUNIT"), QStringLiteral("Economic Unit")},
        {QStringLiteral("RCREQUIRED"), QStringLiteral("RC Required")},
        {QStringLiteral("RCACODE"), QStringLiteral("Account Code")},
        {QStringLiteral("NGASCODE"), QStringLiteral("Old Account Code")},
        {QStringLiteral("CHECKNUM"), QStringLiteral("Check No.")},
        {QStringLiteral("DVNUM"), QStringLiteral("DV No.")},
        {QStringLiteral("ORNUM"), QStringLiteral("OR No.")},
        {QStringLiteral("REFNUM"), QStringLiteral("Reference No.")},
        {QStringLiteral("INVOICENUM"), QStringLiteral("Invoice No.")},
        {QStringLiteral("PONUM"), QStringLiteral("PO No.")},
        {QStringLiteral("OBRNUM"), QStringLiteral("ObR No.")},
        {QStringLiteral("RCINUM"), QStringLiteral("RCI No.")},
        {QStringLiteral("SDONUM"), QStringLiteral("SDO No.")},
        {QStringLiteral("FUNDCODE"), QStringLiteral("Fund Code")},
        {QStringLiteral("DC"), QStringLiteral("Dr/Cr")},
        {QStringLiteral("LVL"), QStringLiteral("Level")},
        {QStringLiteral("EMPCODE"), QStringLiteral("Employee Code")},
        {QStringLiteral("DUETO"), QStringLiteral("Due To")},
    };
    return captions;
}

// Short forms the field names use, written out.
QString word(const QString& token) {
    static const QHash<QString, QString> words{
        {QStringLiteral("acct"), QStringLiteral("Account")},
        {QStringLiteral("num"), QStringLiteral("No.")},
        {QStringLiteral("econ"), QStringLiteral("Economic")},
        {QStringLiteral("amt"), QStringLiteral("Amount")},
        {QStringLiteral("jev"), QStringLiteral("JEV")},
        {QStringLiteral("id"), QStringLiteral("ID")},
    };
    const auto w = words.constFind(token.toLower());
    if (w != words.constEnd()) return *w;
    // Needs both the length and the capitals: "PO" stays, "DATE" becomes "Date" and "Sub" falls
    // through unchanged. Digits pass here too, as "2" equals its own upper case.
    if (token.size() <= 3 && token == token.toUpper()) return token; // an abbreviation: "OR", "PO", "GL"
    return token.left(1).toUpper() + token.mid(1).toLower();
}

} // namespace

QString FieldCaption(const QString& fieldName) {
    const QString name = fieldName.trimmed();
    const auto known = knownCaptions().constFind(name.toUpper());
    if (known != knownCaptions().constEnd()) return *known;
    // Words at each change from lower to upper case, at digits and at underscores: "EndDebit", "Sub2",
    // "PO_DATE".
    static const QRegularExpression parts(QStringLiteral("[A-Z]+(?![a-z])|[A-Z]?[a-z]+|[0-9]+"));
    QStringList words;
    // In the pattern a run of capitals gives back its last letter when a small one follows:
    // "GLCode" splits into "GL" and "Code". "PO_DATE" gives "PO" and "DATE", hence "PO Date".
    for (auto it = parts.globalMatch(name); it.hasNext();)
        words << word(it.next().captured());
    // A name in which the pattern finds nothing, such as "_", yields no words and is shown as it
    // is, trimmed.
    return words.isEmpty() ? name : words.join(u' ');
}

} // namespace vantor
