#pragma once
// The one-time load of the General Fund's opening payables from pasted text: one line per payee, fields
// separated by tabs: the payee's name (as its subsidiary account is named), the particulars, the accounts
// payable and the amount due to officers and employees (blank: none). Each line becomes a voucher "XXX-k" of
// 31 December 2016 with its lines and subsidiary postings, and the payee's opening balance of 2017.
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Database;
}

namespace vantor::checks {

struct OpeningPayable {
    QString Payee, Particulars;
    std::optional<Currency> Payable, DueToOfficers;
};

// A line that cannot be read: "Line 2: "1,5x0" is not an amount."
class PayablesImportError : public std::runtime_error {
public:
    explicit PayablesImportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// Every line read before anything is written; blank lines are skipped. Throws PayablesImportError.
QList<OpeningPayable> ParseOpeningPayables(const QString& text);

// Writes the vouchers XXX-0, XXX-1, ... in one transaction: all of them or, on any error (a voucher of that
// number already on file included), none. Returns how many were written. Throws PayablesImportError or
// db::DbError.
int ImportOpeningPayables(db::Database& db, const QList<OpeningPayable>& payables);

} // namespace vantor::checks
