#pragma once
// The fund buttons of every window, in one place. A fund is its code and its name; making it current sets
// CurrentFundCode, CurrentFundName and SubsidiaryTable together (or, for a code that cannot name a fund,
// nothing), and then tells whoever shows the current fund — the main window's status bar, a window's fund
// caption, a list of the fund's vouchers — through FundEvents. A trust fund is picked in the shared
// trust-fund dialog.
//
//     void TfrmX::SEFClick() { UseFundButton(this, kSpecialEducationFund); }
//     void TfrmX::TrustFundClick() { ChooseTrustFund(this); }       // Cancel changes nothing
//     connect(&FundEvents::instance(), &FundEvents::currentFundChanged, this, &TfrmX::showFundLabel);
#include <QObject>
#include <QString>

class QWidget;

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

// A fund button: makes the fund current; a code that cannot name a fund is shown in an error box instead.
// True when the fund is current afterwards.
bool UseFundButton(QWidget* parent, const FundChoice& fund);

// The trust-fund button: the shared trust-fund dialog (made when the start-up has not made it); OK makes the
// chosen trust fund current and answers true. Cancel, or a line that names no fund (an error box says so),
// changes nothing.
bool ChooseTrustFund(QWidget* parent);

// Tells every window that shows the current fund that it changed.
class FundEvents : public QObject {
    Q_OBJECT
public:
    static FundEvents& instance();

signals:
    void currentFundChanged();
};

} // namespace vantor
