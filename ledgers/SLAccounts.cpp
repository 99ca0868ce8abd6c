// The Accounts page of the ledger window: fund and economic-unit choice.
#include "core/Funds.h"
#include "core/SharedState.h"
#include "ledgers/SL.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace vantor::ledgers {

namespace {
const QString kSave = QStringLiteral("Save");
} // namespace

// The radio buttons use clicked and the combo box activated, signals that follow the user's
// action. Setting a button's checked state or the combo's index from code therefore runs no
// handler and writes no setting.
void TfrmSL::connectHandlers() {
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmSL::ToolButton2Click);
    connect(Button10, &QPushButton::clicked, this, &TfrmSL::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TfrmSL::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TfrmSL::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &TfrmSL::Button13Click);
    connect(Button19, &QPushButton::clicked, this, &TfrmSL::Button19Click);
    connect(rbProper, &QRadioButton::clicked, this, &TfrmSL::rbProperClick);
    connect(rbEnterprise, &QRadioButton::clicked, this, &TfrmSL::rbEnterpriseClick);
    connect(rbConsolidated, &QRadioButton::clicked, this, &TfrmSL::RadioButton1Click);
    connect(cbEconUnit, &QComboBox::activated, this, &TfrmSL::cbEconUnitSelect);
}

// ---- Fund choice: the next load uses the new fund; the page shown is not reloaded.

void TfrmSL::useFund(const FundChoice& fund) {
    // When UseFundButton returns false, the labels and unit controls stay as they were.
    if (!UseFundButton(this, fund)) return;
    // Label40 holds the code of a trust fund chosen earlier, which does not apply to the funds
    // that come through here.
    Label40->hide();
    Label39->setText(fund.Name);
    showUnitControls();
}

void TfrmSL::Button10Click() {
    useFund(kGeneralFund);
}

void TfrmSL::Button11Click() {
    useFund(kSpecialEducationFund);
}

void TfrmSL::Button13Click() {
    useFund(kProvidentFund);
}

void TfrmSL::Button19Click() {
    useFund(kSpecialHealthFund);
}

void TfrmSL::Button12Click() {
    if (!ChooseTrustFund(this)) return;
    // CurrentFundCode and CurrentFundName are read only once ChooseTrustFund has returned true.
    // mid(3) drops the first three characters: "30000" shows as "00".
    Label40->setText(CurrentFundCode.mid(3));
    Label40->show();
    Label39->setText(QStringLiteral("TRUST FUND - ") + CurrentFundName);
    showUnitControls();
}

// ---- Economic unit

void TfrmSL::rbProperClick() {
    // The combo box matters for an enterprise alone, so it is hidden here and shown again by
    // rbEnterpriseClick.
    cbEconUnit->hide();
    writeSetting(kSave, QStringLiteral("ENTERPRISE"), QStringLiteral("PROPER"));
    Button1->show();
}

void TfrmSL::rbEnterpriseClick() {
    cbEconUnit->show();
    writeSetting(kSave, QStringLiteral("ENTERPRISE"), QStringLiteral("ENTERPRISE"));
    Button1->show();
}

// Consolidated leaves ENTERPRISE alone, so the window opens again with the last Proper or Enterprise choice.
void TfrmSL::RadioButton1Click() {
    cbEconUnit->hide();
    writeSetting(kSave, QStringLiteral("GLFUND"), QStringLiteral("GFCONS"));
}

void TfrmSL::cbEconUnitSelect() {
    // Stores the position in the list, not the unit's code: the second entry is saved as "1".
    // Changing the order of the entries changes what a saved setting points to.
    writeSetting(kSave, QStringLiteral("EconUnit"), QString::number(cbEconUnit->currentIndex()));
}

} // namespace vantor::ledgers
