/*
 * Decides which fund codes, journal types and identifiers may become part of SQL text, and turns
 * the accepted ones into table names. The IsValid functions only answer yes or no, while the two
 * name builders trim their input first and throw InvalidTableName for what they do not know.
 * Comparisons are case-sensitive throughout.
 */
#include "core/TableNames.h"

namespace vantor {
namespace {

// Compares code units by range because QChar's own letter and digit tests also accept characters
// outside ASCII.
bool isAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

// "300" + two ASCII letters or digits, and the like for the General Fund's unit codes.
bool isPrefixPlusTwo(const QString& code, QLatin1String prefix) {
    // The size test runs first and keeps both at() calls in range: "300AB" has 3 + 2 characters,
    // while "300A" stops here.
    return code.size() == prefix.size() + 2 && code.startsWith(prefix) &&
           isAsciiAlnum(code.at(prefix.size())) && isAsciiAlnum(code.at(prefix.size() + 1));
}

} // namespace

InvalidTableName::InvalidTableName(const QString& message)
    : std::invalid_argument(message.toStdString()), message_(message) {}

bool IsPlainIdentifier(const QString& name) {
    if (name.isEmpty() || name.size() > 31) return false;
    const char16_t first = name.at(0).unicode();
    if (!((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z'))) return false;
    for (QChar c : name)
        if (!isAsciiAlnum(c) && c != u'_' && c != u'$') return false;
    return true;
}

bool IsValidFundCode(const QString& fundCode, bool allowAllTrustFunds) {
    if (fundCode == QLatin1String("100") || fundCode == QLatin1String("200") ||
        fundCode == QLatin1String("400"))
        return true;
    // "30000" also fits the "300" plus two pattern, so it has to be settled before the general
    // test.
    if (fundCode == QLatin1String("30000")) return allowAllTrustFunds;
    return isPrefixPlusTwo(fundCode, QLatin1String("300"));
}

bool IsValidUnitFundCode(const QString& fundCode) {
    return isPrefixPlusTwo(fundCode, QLatin1String("100"));
}

QString SubsidiaryTableName(const QString& fundCode) {
    const QString code = fundCode.trimmed();
    // Unit codes share the General Fund's chart: "10001" gives CHARTSUB100, not CHARTSUB10001.
    // "30000" is refused below, since the all-trust-funds switch stays off.
    if (code == QLatin1String("100") || IsValidUnitFundCode(code)) return QStringLiteral("CHARTSUB100");
    if (!IsValidFundCode(code))
        throw InvalidTableName(
            QStringLiteral("\"%1\" is not a fund code: no subsidiary chart belongs to it.").arg(fundCode));
    return QStringLiteral("CHARTSUB") + code;
}

QString SideTableName(const QString& journalType) {
    const QString type = journalType.trimmed();
    if (type == QLatin1String("COL")) return QStringLiteral("JEVDATACOL");
    if (type == QLatin1String("CKD")) return QStringLiteral("JEVDATACKD");
    if (type == QLatin1String("CSD")) return QStringLiteral("JEVDATACSD");
    if (type == QLatin1String("OTH")) return QStringLiteral("JEVDATAGEN");
    throw InvalidTableName(
        QStringLiteral("\"%1\" is not a journal type (COL, CKD, CSD or OTH): it has no side table.")
            .arg(journalType));
}

} // namespace vantor
