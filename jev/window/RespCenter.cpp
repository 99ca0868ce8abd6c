/*
 * Lets the user edit one responsibility center entry in a small modal form. AskRespCenter is the
 * way in: it picks the shared dialog or a temporary one, loads the prefill through setEntry, runs
 * the dialog and reads the edits back with entry() once OK was chosen. The dialog keeps no copy of
 * the entry, so the edits themselves are the state between those steps.
 */
#include "jev/window/RespCenter.h"

#include "core/ColumnWidths.h"
#include "core/window/ColumnLimits.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DialogParts.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace vantor {

TdlgRespCenter::TdlgRespCenter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgRespCenter"));
    setWindowTitle(QStringLiteral("Responsibility Center"));

    edtRespCenter = new QLineEdit(this);
    edtRespCenter->setObjectName(QStringLiteral("edtRespCenter"));
    edtObRNum = new QLineEdit(this);
    edtObRNum->setObjectName(QStringLiteral("edtObRNum"));
    // Both are saved to the line's center row (JEVCC).
    LimitToColumn(edtRespCenter, QStringLiteral("JEVCC"), QStringLiteral("CENTERCODE"));
    LimitToColumn(edtObRNum, QStringLiteral("JEVCC"), QStringLiteral("OBRNUM"));
    edtDebit = new ui::CurrencyEdit(this);
    edtDebit->setObjectName(QStringLiteral("edtDebit"));
    edtCredit = new ui::CurrencyEdit(this);
    edtCredit->setObjectName(QStringLiteral("edtCredit"));
    // The part after the semicolon is for negative amounts: -1234.5 shows as (1,234.50).
    for (ui::CurrencyEdit* e : {edtDebit, edtCredit})
        e->setDisplayFormat(QStringLiteral(",0.00;(,0.00)"));

    OKBtn = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = ui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this);
    connect(OKBtn, &QPushButton::clicked, this, &TdlgRespCenter::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Resp Center"), edtRespCenter);
    form->addRow(QStringLiteral("ObR No."), edtObRNum);
    form->addRow(QStringLiteral("Debit"), edtDebit);
    form->addRow(QStringLiteral("Credit"), edtCredit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::buttonRow({OKBtn, CancelBtn}));
}

TdlgRespCenter::~TdlgRespCenter() {
    if (dlgRespCenter == this) dlgRespCenter = nullptr;
}

void TdlgRespCenter::setEntry(const RespCenterEntry& entry) {
    edtRespCenter->setText(entry.Code);
    edtObRNum->setText(entry.ObRNum);
    edtDebit->setValue(entry.Debit);
    edtCredit->setValue(entry.Credit);
}

RespCenterEntry TdlgRespCenter::entry() const {
    return {edtRespCenter->text().trimmed(), edtObRNum->text().trimmed(), edtDebit->value(),
            edtCredit->value()};
}

// The shared dialog is reused, so the focus is set again at each show instead of staying where the
// last use left it.
void TdlgRespCenter::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtObRNum->setFocus();
}

void TdlgRespCenter::OKBtnClick() {
    // Leaving the edit settles an amount being typed before it is read.
    focusNextChild();
    // Nothing is checked here: an empty code or a zero amount is accepted and is left for the
    // caller to judge.
    accept();
}

std::optional<RespCenterEntry> AskRespCenter(QWidget* parent, const RespCenterEntry& prefill) {
    // Declared ahead of the reference because it owns the dialog when there is no shared one; it
    // must live until entry() has read the edits.
    std::unique_ptr<TdlgRespCenter> own;
    TdlgRespCenter& dialog = ui::sharedOrOwn(dlgRespCenter, own, parent);
    dialog.setEntry(prefill);
    // Any result but Accepted gives no entry, so a caller can tell a cancel from an entry whose
    // edits were emptied.
    if (ui::prompts().exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.entry();
}

} // namespace vantor
