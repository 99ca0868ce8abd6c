/*
 * Opens the check-data dialog for a saved voucher, found either by its number or by a search among
 * payees. OpenCheckDataFor first looks for the typed text as a voucher number. When none matches,
 * it hands the query from UnnumberedChecksLookup to the caller's picker. Both ways end in
 * ShowCheckDataDialog, which fills the dialog and blocks until the user closes it.
 */
#include "jev/window/CheckDataOpener.h"

#include "core/Clock.h"
#include "jev/window/UpdateJEVData.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace vantor {

void ShowCheckDataDialog(QWidget* parent, const QString& jevNum, const std::optional<CheckPreset>& preset) {
    std::unique_ptr<TdlgupdateJEVData> own;
    TdlgupdateJEVData& dialog = ui::sharedOrOwn(dlgupdateJEVData, own, parent);
    dialog.lblJEVNum->setText(jevNum.trimmed());
    dialog.edtCheckNum->setText(preset ? preset->CheckNum : QString());
    // A preset with an invalid date counts as having none, so the box still starts from today.
    dialog.pCheckDate->setDate(preset && preset->CheckDate.isValid() ? preset->CheckDate
                                                                     : Today());
    ui::prompts().exec(dialog);
}

// The date range is half open: with today at 15 June it runs from 16 May up to, but not including,
// 17 June.
LookupRequest UnnumberedChecksLookup(const QString& payeeText, const QDate& today) {
    LookupRequest r;
    // Driven by the check-number index: few checks wait for a number, while the headers are many.
    r.Sql = QStringLiteral("SELECT H.JEVNUM, D.PAYEE FROM JEVDATACKD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM"
                           " WHERE (D.CHECKNUM = '' OR D.CHECKNUM IS NULL) AND H.JEVTYPE = 'CKD'"
                           " AND H.JEVDATE >= :FROMDATE AND H.JEVDATE < :AFTERDATE"
                           " AND UPPER(D.PAYEE) CONTAINING :TEXT"
                           " PLAN SORT (JOIN (D INDEX (JEVDATACKD_CHECKNUM, JEVDATACKD_CHECKNUM),"
                           " H INDEX (JEVH_JEVNUM))) ORDER BY H.JEVNUM");
    // Through the whole of tomorrow.
    r.Params = {{QStringLiteral("FROMDATE"), today.addDays(-30)},
                {QStringLiteral("AFTERDATE"), today.addDays(2)},
                {QStringLiteral("TEXT"), payeeText.toUpper()}};
    r.SearchField = QStringLiteral("JEVNUM");
    r.ReturnField = QStringLiteral("JEVNUM");
    return r;
}

void OpenCheckDataFor(QWidget* parent, db::Database& db, const QString& text, const LookupPicker& picker,
                      const QDate& today) {
    const QString typed = text.trimmed();
    bool onFile = false;
    {
        // The block ends the read-only transaction before a dialog or the picker opens, so none
        // stays open while the user thinks.
        db::Work work(db, db::Transaction::Mode::ReadOnly);
        db::Query q(db, work.tr());
        q.setSql(QStringLiteral("SELECT FIRST 1 JEVNUM FROM JEVH WHERE JEVNUM = :NUM"));
        q.bind(QStringLiteral("NUM"), typed);
        q.open();
        // An empty text never counts as a number and goes on to the payee search.
        onFile = !typed.isEmpty() && !q.eof();
        q.close();
        work.commit();
    }
    if (onFile) {
        ShowCheckDataDialog(parent, typed, std::nullopt);
        return;
    }
    const auto row = picker(parent, UnnumberedChecksLookup(typed, today));
    // Nothing picked: no dialog opens.
    if (!row) return;
    ShowCheckDataDialog(parent, row->value(QStringLiteral("JEVNUM")), CheckPreset{QString(), today});
}

} // namespace vantor
