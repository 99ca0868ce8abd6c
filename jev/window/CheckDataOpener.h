#pragma once
// Opening the check-data dialog ("Update JEV", TdlgupdateJEVData) for a saved check voucher, as the voucher
// window does for the voucher it shows and the accountant's advice does for a check it lists or searches:
//
//     ShowCheckDataDialog(this, "100-2024-03-00017", CheckPreset{"0004512", date});   // a listed check
//     OpenCheckDataFor(this, db, typed, picker, today);   // a JEV number, else a search by payee
#include "jev/JEVLookup.h"

#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace vantor {

namespace db {
class Database;
}

// A check number and date the dialog starts from (the stored ones replace them when the voucher has check
// data).
struct CheckPreset {
    QString CheckNum;
    QDate CheckDate;
};

// Puts the number (and the preset, or an empty check number and today's date) into the dialog, created on
// first use when the program has none, and shows it modally.
void ShowCheckDataDialog(QWidget* parent, const QString& jevNum,
                         const std::optional<CheckPreset>& preset = {});

// The check vouchers still without a check number, dated from 30 days before `today` through the day after
// it, whose payee contains the text (any case): JEVNUM and PAYEE, returning JEVNUM.
LookupRequest UnnumberedChecksLookup(const QString& payeeText, const QDate& today);

// A text that is the number of a voucher in JEVH opens the dialog for it; any other text is searched among
// the payees of the check vouchers still without a check number, and the voucher picked opens the dialog with
// an empty check number and today's date. Throws db::DbError.
void OpenCheckDataFor(QWidget* parent, db::Database& db, const QString& text, const LookupPicker& picker,
                      const QDate& today);

} // namespace vantor
