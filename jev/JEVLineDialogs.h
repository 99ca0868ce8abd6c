#pragma once
// The dialogs the line grid opens for a line: the line subsidiary dialog (its "Subsidiaries" page for the
// subsidiary rows, its "Cost Centers" page for the responsibility-center rows), the responsibility-center
// dialog and the advance and payable picker. The grid talks to them only through this interface; until those
// dialogs are built the window uses JEVLineDialogs itself, whose answers are all Cancel, so every line keeps
// what was typed.
#include "platform/db/Currency.h"

#include <QString>
#include <optional>

class QWidget;

namespace vantor {

class JEVRecord;

// What the responsibility-center dialog shows and returns.
struct RespCenterEntry {
    QString Code;    // edtRespCenter
    QString ObRNum;  // edtObRNum
    Currency Debit;  // edtDebit
    Currency Credit; // edtCredit
};

class JEVLineDialogs {
public:
    virtual ~JEVLineDialogs() = default;

    // The "Subsidiaries" page for the record's current line (caption "SUBSIDIARY ACCOUNTS"): fills the line's
    // Subs rows, and on OK its amounts. True on OK.
    virtual bool EditSubsidiaries(QWidget* parent, JEVRecord& record, const QString& econUnitName);
    // The "Cost Centers" page for the current line (caption "RESPONSIBILITY CENTER"). True on OK.
    virtual bool EditCostCenters(QWidget* parent, JEVRecord& record, const QString& econUnitName);
    // The responsibility-center dialog, prefilled; the entry on OK.
    virtual std::optional<RespCenterEntry> EditRespCenter(QWidget* parent, const RespCenterEntry& prefill);
    // The advance and payable picker for one subsidiary of an advance or payable line: the number of the
    // voucher chosen on OK.
    virtual std::optional<QString> PickAdvance(QWidget* parent, const QString& acctCode,
                                               const QString& subAcctCode);
};

} // namespace vantor
