#pragma once
// The one check every table name built at run time passes before it reaches SQL. Fund codes become part of
// the subsidiary chart's name ("CHARTSUB" + code) and journal types pick a side table; neither can be a bound
// parameter, so only the known shapes get through and anything else is refused with a clear message.
#include <QString>
#include <stdexcept>

namespace vantor {

// Thrown when a fund code or journal type cannot name a table.
class InvalidTableName : public std::invalid_argument {
public:
    explicit InvalidTableName(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// True for a name that may stand unquoted in SQL text as a table, user or role name: an ASCII letter, then
// at most 30 ASCII letters, digits, "_" or "$" (Firebird's 31 characters). The text is taken as it is.
bool IsPlainIdentifier(const QString& name);

// True for "100" (General Fund), "200" (Special Education Fund), "400", and "300" followed by exactly two
// ASCII letters or digits (a trust fund). "30000", which stands for all trust funds together in the balance
// tables, is accepted only when allowAllTrustFunds is set. The text is taken as it is: no trimming, no case
// change.
bool IsValidFundCode(const QString& fundCode, bool allowAllTrustFunds = false);

// True for a General Fund code with an economic-unit suffix: "100" followed by exactly two ASCII letters or
// digits ("10001"). Taken as it is, like IsValidFundCode.
bool IsValidUnitFundCode(const QString& fundCode);

// The subsidiary chart of a fund: "CHARTSUB" followed by the trimmed code. Every General Fund code (a code
// that begins with "100": the fund itself or the fund with an economic-unit suffix, "100" plus two ASCII
// letters or digits) uses "CHARTSUB100". Throws InvalidTableName for any other code.
QString SubsidiaryTableName(const QString& fundCode);

// The side table of a journal type: "COL" JEVDATACOL, "CKD" JEVDATACKD, "CSD" JEVDATACSD, "OTH" JEVDATAGEN.
// The type is trimmed first. Throws InvalidTableName for any other type.
QString SideTableName(const QString& journalType);

} // namespace vantor
