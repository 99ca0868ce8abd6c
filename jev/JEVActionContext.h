#pragma once
// What a voucher action (validate, save, approve, delete, retrieve) takes from outside the record. The window
// fills it from the shared state once, when the action starts, and the action carries these values to its
// end, so a fund button pressed elsewhere meanwhile does not change a save half-way.
//
//     JEVActionContext ctx{this, CurrentFundCode, CurrentUserID, ControlMode};
//     if (SaveJEV(db, Voucher, ctx) == JEVSaveResult::Saved) ...
#include <QString>

class QWidget;

namespace vantor {

struct JEVActionContext {
    QWidget* Parent = nullptr; // owner of the message boxes
    QString FundCode;          // CurrentFundCode
    QString UserID;            // CurrentUserID
    QString ControlMode;       // "Y": a new voucher waits for approval in TMPJEVH
};

// Where the window puts the input focus after a refusal.
enum class JEVFocus { None, JEVNum, EconUnit, LineGrid };

} // namespace vantor
