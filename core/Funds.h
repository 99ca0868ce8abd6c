#pragma once
// The current fund, in one place. A fund is its code and its name; making it current sets
// CurrentFundCode, CurrentFundName and SubsidiaryTable together (or, for a code that cannot name a fund,
// nothing), and then tells whoever shows the current fund — the main window's status bar, a window's fund
// caption, a list of the fund's vouchers — through FundEvents. A trust fund is picked in the shared
// trust-fund dialog; the buttons themselves are core/window/FundButtons.h.
//
//     MakeFundCurrent(kSpecialEducationFund);
//     connect(&FundEvents::instance(), &FundEvents::currentFundChanged, this, &TfrmX::showFundLabel);
#include <QObject>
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
inline const FundChoice kProvidentFund{QStringLiteral("400"), QStringLiteral("PROVIDENT FUND")};

// The fund current now.
FundChoice CurrentFund();

// Makes the fund current: code, name and subsidiary table together, then FundEvents::currentFundChanged.
// A code that cannot name a fund throws InvalidTableName and changes nothing.
void MakeFundCurrent(const FundChoice& fund);

// A trust-fund list line taken apart: characters 1 and 2 the trust fund's code ("300" and the code is the
// fund code), characters 3 to 42 its name, trimmed. Throws InvalidTableName when the code cannot name a fund.
FundChoice TrustFundFromLine(const QString& line);

// Tells every window that shows the current fund that it changed.
class FundEvents : public QObject {
    Q_OBJECT
public:
    static FundEvents& instance();

signals:
    void currentFundChanged();
};

} // namespace vantor
