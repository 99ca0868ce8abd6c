#pragma once
// The fund buttons of the voucher window: each makes a fund current (CurrentFundCode, CurrentFundName and
// SubsidiaryTable together) and remembers it in the INI ([SAVE] JEVFUNDCODE and JEVFUNDNAME).
#include <QString>

namespace vantor {

struct FundChoice {
    QString Code;
    QString Name;
};

inline const FundChoice kGeneralFund{QStringLiteral("100"), QStringLiteral("GENERAL FUND")};
inline const FundChoice kSpecialEducationFund{QStringLiteral("200"),
                                              QStringLiteral("SPECIAL EDUCATION FUND")};
inline const FundChoice kSpecialHealthFund{QStringLiteral("400"), QStringLiteral("SPECIAL HEALTH FUND")};

// Sets the three shared values together; the subsidiary table comes from the one table-name check, so a code
// that cannot name a fund throws InvalidTableName and changes nothing.
void MakeFundCurrent(const FundChoice& fund);

// Writes the current fund to [SAVE] JEVFUNDCODE and JEVFUNDNAME. Throws ini::IniError.
void RememberJEVFund();

} // namespace vantor
