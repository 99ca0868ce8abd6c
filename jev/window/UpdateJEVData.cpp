/*
 * Shows the check data of one voucher and writes back a new check number and date. The caller puts
 * the voucher's number into lblJEVNum before the show; showEvent then runs FormShow, which reads
 * the voucher into shown_ and fills the labels and inputs. shown_.Found decides what follows:
 * without it btnSelectClick does nothing and OKBtnClick writes nothing. OKBtnClick takes the
 * voucher number from lblJEVNum again, so that label must not change while the dialog is open.
 */
#include "jev/window/UpdateJEVData.h"

#include "core/Clock.h"
#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/window/ColumnLimits.h"
#include "jev/window/JEVLookupDialog.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor {
namespace {

QLabel* namedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// Builds the form without reading data. lblJEVNum is empty until the caller fills it.
TdlgupdateJEVData::TdlgupdateJEVData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgupdateJEVData"));
    setWindowTitle(QStringLiteral("Update JEV"));
    lblFund = namedLabel(QStringLiteral("lblFund"), this);
    lblJEVNum = namedLabel(QStringLiteral("lblJEVNum"), this);
    lblJEVDate = namedLabel(QStringLiteral("lblJEVDate"), this);
    lblPayee = namedLabel(QStringLiteral("lblPayee"), this);
    lblBankCode = namedLabel(QStringLiteral("lblBankCode"), this);
    lblBankName = namedLabel(QStringLiteral("lblBankName"), this);
    edtCheckNum = new QLineEdit(this);
    edtCheckNum->setObjectName(QStringLiteral("edtCheckNum"));
    // The input is limited by column CHECKNUM of JEVDATACKD, the column the number is kept in.
    LimitToColumn(edtCheckNum, QStringLiteral("JEVDATACKD"), QStringLiteral("CHECKNUM"));
    pCheckDate = new QDateEdit(Today(), this);
    pCheckDate->setObjectName(QStringLiteral("pCheckDate"));
    pCheckDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    pCheckDate->setCalendarPopup(true);
    btnSelect = ui::namedButton(QStringLiteral("btnSelect"), QStringLiteral("Select"), this);

    auto* bank = new QHBoxLayout;
    bank->addWidget(lblBankCode);
    bank->addWidget(lblBankName, 1);
    bank->addWidget(btnSelect);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("FUND"), lblFund);
    form->addRow(QStringLiteral("JEV No."), lblJEVNum);
    form->addRow(QStringLiteral("JEV Date"), lblJEVDate);
    form->addRow(QStringLiteral("Payee"), lblPayee);
    form->addRow(QStringLiteral("BANK CODE"), bank);
    form->addRow(QStringLiteral("Check No."), edtCheckNum);
    form->addRow(QStringLiteral("Check Date"), pCheckDate);

    OKBtn = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
    // As the default button, OK is what Enter in the check number box presses.
    OKBtn->setDefault(true);
    CancelBtn = ui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this);
    connect(btnSelect, &QPushButton::clicked, this, &TdlgupdateJEVData::btnSelectClick);
    connect(OKBtn, &QPushButton::clicked, this, &TdlgupdateJEVData::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::buttonRow({OKBtn, CancelBtn}));
}

TdlgupdateJEVData::~TdlgupdateJEVData() {
    if (dlgupdateJEVData == this) dlgupdateJEVData = nullptr;
}

// A database given through setDatabase goes before the data module's. The result can be null,
// which the callers test.
db::Database* TdlgupdateJEVData::database() {
    if (database_) return database_;
    return DataModule1 ? &DataModule1->IBDatabase1 : nullptr;
}

// The dialog object is used again for one voucher after another, so the data is read at the show
// and not in the constructor.
void TdlgupdateJEVData::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Empties what belongs to a voucher, but leaves lblJEVNum out of the list because that text is the
// caller's.
void TdlgupdateJEVData::clearShown() {
    shown_ = {};
    for (QLabel* label : {lblFund, lblJEVDate, lblPayee, lblBankCode, lblBankName})
        label->clear();
    edtCheckNum->clear();
    pCheckDate->setDate(Today());
}

void TdlgupdateJEVData::FormShow() {
    // Reset before anything can fail: with no database or a failed read, Found stays unset and OK
    // cannot write on the strength of the voucher shown before.
    shown_ = {};
    db::Database* db = database();
    if (!db) return;
    CheckDataOnFile v;
    try {
        v = ReadCheckData(*db, lblJEVNum->text().trimmed());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // An unknown number also clears a check number and date that the caller preset, unlike a
    // voucher found without a check row, which keeps them.
    if (!v.Found) {
        clearShown();
        return;
    }
    shown_ = v;
    lblFund->setText(v.FundLabel);
    lblJEVDate->setText(v.JEVDate.toString(QStringLiteral("MM/dd/yyyy")));
    lblBankCode->setText(v.BankCode);
    lblBankName->setText(v.BankName);
    if (!v.HasCheckRow) return; // the caller's number and date stay
    lblPayee->setText(v.Payee);
    edtCheckNum->setText(v.CheckNum);
    // The stored date counts only together with a check number. A row with an empty number and the
    // date 03/05/2013 shows today's date, and so does a row with a number but no valid date.
    pCheckDate->setDate(v.CheckNum.isEmpty() || !v.CheckDate.isValid() ? Today() : v.CheckDate);
}

// Only the two bank labels change. shown_ keeps the bank read from the database, and OKBtnClick
// passes no bank on.
void TdlgupdateJEVData::btnSelectClick() {
    if (!shown_.Found) return;
    try {
        // Building the lookup can throw as well as running it, so both are inside the try block. A
        // cancelled pick leaves the labels as they are.
        const auto row = PickFromLookup(this, BankSubsidiariesLookup(shown_));
        if (!row) return;
        lblBankCode->setText(row->value(QStringLiteral("SUBACCTCODE")));
        lblBankName->setText(row->value(QStringLiteral("ACCTNAME")));
    } catch (const db::DbError& e) {
        // DbError has its own message text and is handled ahead of the general case, which has
        // only what().
        ui::prompts().error(this, e.message());
    } catch (const std::exception& e) { // a fund without a subsidiary chart
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TdlgupdateJEVData::OKBtnClick() {
    db::Database* db = database();
    // A number JEVH does not hold (pending, unknown) changes nothing.
    if (db && shown_.Found) {
        try {
            // The date is sent even when the check number is empty, since a QDateEdit always holds
            // a date.
            UpdateCheckData(*db, lblJEVNum->text().trimmed(), edtCheckNum->text().trimmed(),
                            pCheckDate->date());
        } catch (const db::DbError& e) {
            ui::prompts().error(this, e.message());
        }
    }
    accept();
}

} // namespace vantor
