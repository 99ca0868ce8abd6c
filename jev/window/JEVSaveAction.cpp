/*
 * Runs one save of a voucher, from the first checks to the database write, and reports how it
 * ended. SaveJEV drives it: each step lets the next one run or returns early with the outcome
 * filled so far, so the write is reached only after the lines, the period lock and validate() have
 * passed. The outcome starts as Refused; database errors and invalid table names turn it into
 * Failed. The steps share one record and change it on the way, so posting and trimming must come
 * before the checks that read it.
 */
#include "jev/window/JEVSaveAction.h"

#include "core/TableNames.h"
#include "jev/ErrorMessage.h"
#include "jev/JEVAccess.h"
#include "jev/JEVLockCheck.h"
#include "jev/JEVRecord.h"
#include "jev/JEVSave.h"
#include "jev/window/JEVValidate.h"
#include "jev/window/RespCenterMessage.h"
#include "platform/data/DataError.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"

namespace vantor {

namespace {

// Tells two kinds of failure apart through out.Result: a broken rule leaves it at its default,
// Refused, while a caught exception falls through to the bottom and sets Failed. Either way false
// stops SaveJEV before the write.
bool validate(db::Database& db, JEVRecord& record, const JEVActionContext& context, JEVSaveOutcome& out) {
    JEVValidation state;
    db::Transaction tr(db);
    try {
        tr.start();
        // Only whether a value comes back counts; what it says is not looked at.
        state.Ignore = ReadConfigValue(db, tr, QStringLiteral("IGNORERESPCENTER")).has_value();
        // The dialog object may not exist yet; when it does, it gets the same setting as this
        // validation.
        if (dlgRespCenterMessage) dlgRespCenterMessage->Ignore = state.Ignore;
        const bool ok = ValidateJEV(db, tr, record, context, state);
        out.Focus = state.Focus;
        if (!ok) {
            tr.rollback();
            return false;
        }
        tr.commit();
        return true;
    } catch (const db::DbError& e) {
        tr.rollback();
        ui::prompts().error(context.Parent, e.message());
    } catch (const InvalidTableName& e) {
        tr.rollback();
        ui::prompts().error(context.Parent, e.message());
    }
    out.Result = JEVSaveResult::Failed;
    return false;
}

// Runs after the voucher is written, so an INI failure is shown but does not change the saved
// outcome. The first failing write ends the function, and the keys after it are not written.
void rememberSignatories(const JEVRecord& record, QWidget* parent) try {
    ini::IniFile ini = ini::IniFile::program();
    const JEVHeader& h = record.Header;
    ini.writeString(QStringLiteral("Personnel"), QStringLiteral("PreparedBy"), h.PreparedBy);
    ini.writeString(QStringLiteral("Personnel"), QStringLiteral("ApprovedBy"), h.ApprovedBy);
    ini.writeString(QStringLiteral("Personnel"), QStringLiteral("PreparedPosition"), h.PreparedPosition);
    ini.writeString(QStringLiteral("Personnel"), QStringLiteral("ApprovedPosition"), h.ApprovedPosition);
    ini.writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVEconUnit"), h.EconUnitIndex);
} catch (const ini::IniError& e) {
    ui::prompts().error(parent, QString::fromUtf8(e.what()));
}

} // namespace

void DropEmptyCurrentLine(JEVRecord& record) {
    data::MemTable& tmp = record.Tmp;
    // What was typed counts: a zero typed over an amount is a zero, not the old amount back.
    tmp.checkBrowseMode();
    if (tmp.isEmpty()) return;
    if (!tmp.asCurrency(QStringLiteral("Debit")).isZero() ||
        !tmp.asCurrency(QStringLiteral("Credit")).isZero())
        return;
    tmp.remove();
}

QString NoLinesMessage() {
    return QStringLiteral("This JEV has no lines. Enter its debit and credit lines before saving it.");
}

JEVSaveOutcome SaveJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context) {
    JEVSaveOutcome out;
    const bool adding = record.JEVEditMode == QStringLiteral("ADD");
    if (!adding && record.JEVEditMode != QStringLiteral("UPDATE")) {
        // Nothing was added or retrieved (or a retrieve failed half-way): there is no voucher to write.
        ui::prompts().error(context.Parent, QStringLiteral("There is no JEV to save."));
        return out;
    }
    try {
        DropEmptyCurrentLine(record);
    } catch (const data::DataError& e) { // the line being edited cannot be posted as it stands
        ui::prompts().error(context.Parent, e.message());
        out.Focus = JEVFocus::LineGrid;
        return out;
    }
    if (record.Tmp.isEmpty()) {
        ui::prompts().error(context.Parent, NoLinesMessage());
        out.Focus = JEVFocus::LineGrid;
        return out;
    }
    // Trimmed before the lock check, so that the lock, the validation and the write see the same
    // number.
    record.Header.JEVNum = record.Header.JEVNum.trimmed();

    try {
        if (const auto lock = JEVLockRefusing(db, record, context.FundCode)) {
            ui::prompts().error(context.Parent, AlreadyClosedMessage(*lock));
            return out;
        }
    } catch (const db::DbError& e) {
        ui::prompts().error(context.Parent, e.message());
        out.Result = JEVSaveResult::Failed;
        return out;
    }

    if (!validate(db, record, context, out)) return out;

    try {
        if (adding) {
            SaveNewJEV(db, record, context);
        } else {
            try {
                // This write has its own catch, so a failing INI file is reported and the changed
                // voucher is still saved.
                ini::IniFile::program().writeInteger(QStringLiteral("SAVE"), QStringLiteral("EconUnit"),
                                                     record.Header.EconUnitIndex);
            } catch (const ini::IniError& e) {
                ui::prompts().error(context.Parent, QString::fromUtf8(e.what()));
            }
            SaveChangedJEV(db, record, context);
        }
    } catch (const JEVWriteRefused& e) {
        ui::prompts().error(context.Parent, e.message());
        return out;
    } catch (const db::DbError& e) {
        ui::prompts().error(context.Parent, ErrorMessage(e));
        out.Result = JEVSaveResult::Failed;
        return out;
    } catch (const InvalidTableName& e) {
        ui::prompts().error(context.Parent, e.message());
        out.Result = JEVSaveResult::Failed;
        return out;
    }

    if (adding) {
        record.LastNewJEVDate = record.Header.JEVDate;
    } else {
        record.LastUpdatedJEVNum = record.Header.JEVNum;
        record.LoadedJEVNum = record.Header.JEVNum; // a changed number now names the stored voucher
    }
    rememberSignatories(record, context.Parent);
    out.Result = JEVSaveResult::Saved;
    // validate() copied its focus even when the rules passed, so it is cleared here and the window
    // is not sent to a control after a successful save.
    out.Focus = JEVFocus::None;
    return out;
}

} // namespace vantor
