#pragma once
// "Save" of the voucher window, after the window has posted the cell being edited and copied its controls
// into the record:
//
//   1. the line being edited is posted and the empty current line (debit and credit 0) is dropped; a voucher
//      left with no line is refused (NoLinesMessage) before anything else, so no number is spent on it;
//   2. the number is trimmed;
//   3. the period lock: "Already closed up to mm/dd/yyyy." and nothing is written;
//   4. in a transaction of its own, the validation (ValidateJEV; CONFIG IGNORERESPCENTER, when the row
//      exists, overrides the responsibility-center requirement from the start), committed when it passes;
//   5. the write: SaveNewJEV for a new voucher (mode "ADD"), SaveChangedJEV for a retrieved one;
//   6. on success the signatories go to the INI ([Personnel] PreparedBy, ApprovedBy, PreparedPosition,
//      ApprovedPosition) with [SAVE] JEVEconUnit (a re-save also [SAVE] EconUnit), and the record remembers
//      the date of the last new voucher or the number of the last updated one.
// Every refusal and error is shown through ui::prompts(); the record stays as it is then (a blank number
// stays blank: it is generated inside the write and given to the record only when the write committed).
//
//     const JEVSaveOutcome out = SaveJEV(db, Voucher, {this, CurrentFundCode, CurrentUserID, ControlMode});
//     if (out.Result == JEVSaveResult::Saved) { sJEVNum->setText(Voucher.Header.JEVNum); ShowSaved(); }
//     else if (out.Focus == JEVFocus::LineGrid) DBGrid2->setFocus();
#include "jev/JEVActionContext.h"

namespace vantor {

namespace db {
class Database;
}

class JEVRecord;

enum class JEVSaveResult {
    Saved,   // written and committed
    Refused, // a rule or the lock refused it; its message was shown
    Failed,  // the database refused it; its message was shown, nothing was written
};

struct JEVSaveOutcome {
    JEVSaveResult Result = JEVSaveResult::Refused;
    JEVFocus Focus = JEVFocus::None;
};

// The line being edited is posted as typed; then, when the current line's debit and credit are both zero, it
// is dropped. Other empty lines stay. Throws data::DataError when the line cannot be posted.
void DropEmptyCurrentLine(JEVRecord& record);

// "This JEV has no lines. ..."
QString NoLinesMessage();

JEVSaveOutcome SaveJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context);

} // namespace vantor
