#pragma once
// The fund buttons of every window: a fund made current (core/Funds.h), or the shared trust-fund dialog.
//
//     void TfrmX::SEFClick() { UseFundButton(this, kSpecialEducationFund); }
//     void TfrmX::TrustFundClick() { ChooseTrustFund(this); }       // Cancel changes nothing
#include "core/Funds.h"

class QWidget;

namespace vantor {

// A fund button: makes the fund current; a code that cannot name a fund is shown in an error box instead.
// True when the fund is current afterwards.
bool UseFundButton(QWidget* parent, const FundChoice& fund);

// The trust-fund button: the shared trust-fund dialog (made when the start-up has not made it); OK makes the
// chosen trust fund current and answers true. Cancel, or a line that names no fund (an error box says so),
// changes nothing.
bool ChooseTrustFund(QWidget* parent);

} // namespace vantor
