/*
 * Lists candidate vouchers in a modal grid and hands one back to the caller. The constructor
 * builds the grid over the memory table L; the rows are loaded on showing, from the account,
 * subsidiary and date the caller has set by then. OK, Cancel or activating a row ends the dialog,
 * and chosen() then reads L's current row, so the caller must read it before L is loaded or moved
 * again.
 */
#include "ledgers/window/MatchLiq.h"

#include "core/DataModule.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor::ledgers {

TfrmMatchLiq::TfrmMatchLiq(db::Database* database, QWidget* parent) : QDialog(parent), database_(database) {
    setObjectName(QStringLiteral("frmMatchLiq"));
    setWindowTitle(QStringLiteral("Match Liquidation"));
    resize(640, 360);
    // L gets its columns before the model is made over it, since the model's columns refer to L's
    // fields by name.
    DefineMatchTable(L);
    model_ = new data::TableModel(L, this);
    model_->addColumn(QStringLiteral("JevNum"), QStringLiteral("JEV No."), {}, 140);
    model_->addColumn(QStringLiteral("JevDate"), QStringLiteral("Date"), QStringLiteral("mm/dd/yyyy"), 80);
    model_->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 280);
    model_->addColumn(QStringLiteral("Amount"), QStringLiteral("Amount"), data::kAmountFormat, 100);
    DBGrid1 = ui::named(new QTableView(this), QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, model_);
    connect(DBGrid1, &QTableView::activated, this, [this] { DBGrid1DblClick(); });
    BitBtn2 = ui::namedButton(QStringLiteral("BitBtn2"), QStringLiteral("Cancel"), this);
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
}

void TfrmMatchLiq::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmMatchLiq::FormShow() {
    DefineMatchTable(L);
    // A connection given to the constructor wins over the shared one; with neither, the list is
    // not loaded.
    db::Database* db = database_ ? database_ : (DataModule1 ? &DataModule1->IBDatabase1 : nullptr);
    if (!db) return;
    try {
        for (const MatchCandidate& c : LoadMatchCandidates(*db, AcctCode, SubAcctCode, JEVDate))
            L.appendRecord({c.JevNum, c.JevDate, c.Particulars, QVariant::fromValue(c.Amount)});
    } catch (const db::DbError& e) {
        // A failed load is reported and the dialog stays open, so the user can still cancel.
        ui::prompts().error(this, e.message());
    }
    // Appending moves through the table, so the first line is made current again as the starting
    // choice.
    L.first();
}

// With no rows there is nothing to pick, so activation counts as Cancel.
void TfrmMatchLiq::DBGrid1DblClick() {
    if (L.isEmpty())
        reject();
    else
        accept();
}

// An empty list gives a default candidate, so the caller should check for a blank JevNum.
MatchCandidate TfrmMatchLiq::chosen() const {
    if (L.isEmpty()) return {};
    return MatchCandidate{L.asString(QStringLiteral("JevNum")), L.asDate(QStringLiteral("JevDate")),
                          L.asString(QStringLiteral("Particulars")), L.asCurrency(QStringLiteral("Amount"))};
}

} // namespace vantor::ledgers
