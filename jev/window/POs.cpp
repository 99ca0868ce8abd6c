/*
 * Edits a voucher's purchase orders in the shared number-and-date dialog. The given number and
 * date go into record.PO first, the dialog then works on that list itself, and the first numbered
 * entry is handed back.
 */
#include "jev/window/POs.h"

#include "jev/JEVRecord.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <memory>

namespace vantor {

namespace {
const QString kNum = QStringLiteral("Num");
const QString kDate = QStringLiteral("Date");
} // namespace

TdlgPOs::TdlgPOs(QWidget* parent)
    : TNumberDateListDialog(QStringLiteral("POs"), kNum, QStringLiteral("PO No."), kDate, parent) {
    setObjectName(QStringLiteral("dlgPOs"));
}

TdlgPOs::~TdlgPOs() {
    if (dlgPOs == this) dlgPOs = nullptr;
}

bool EditPOList(QWidget* parent, JEVRecord& record, QString& poNum, QDate& poDate) {
    PutFieldIntoList(record.PO, kNum, kDate, poNum, poDate);
    std::unique_ptr<TdlgPOs> own;
    TdlgPOs& dialog = ui::sharedOrOwn(dlgPOs, own, parent);
    dialog.setList(&record.PO);
    ui::prompts().exec(dialog);
    // A shared dialog outlives this call, so it must not keep pointing at this record's list.
    dialog.setList(nullptr);
    return TakeFieldFromList(record.PO, kNum, kDate, poNum, poDate);
}

} // namespace vantor
