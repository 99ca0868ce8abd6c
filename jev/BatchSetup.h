#pragma once
// The batch of opening check vouchers made from a list of payees with what is owed to them: the list kept in
// SETJEV (pasted from a spreadsheet, completed by hand, saved), and "Run", which writes one approved check
// voucher of the General Fund per row, dated 31 December 2016 and numbered "100-CA-" + four digits: line 1
// debits "Cost of Sales" with the row's total, line 2 credits "Accounts Payable" with the payable, line 3
// "Due to Officers and Employees" with the due-to, each credit with the row's subsidiary.
//
// A run replaces the batch a previous run made (the vouchers of the batch's number form, date, type and fund,
// listed first so the user can decline), in one transaction with the new one, and writes each voucher through
// the voucher save's own writer. Only an accountant (CONFIG ACCTUSERID) may run it.
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace vantor::db {
class Database;
}

namespace vantor {

// One row of the list. An amount is empty when the column holds none.
struct SetupRow {
    QString name;
    QString particulars;
    std::optional<Currency> payable;
    std::optional<Currency> dueTo;
    QString subAcctCode;
    bool operator==(const SetupRow&) const = default;
};

// Input refused before anything was written, with the message the user sees.
class BatchSetupError : public std::runtime_error {
public:
    explicit BatchSetupError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// The number of the counter-th voucher of the batch: "100-CA-0001" for 1.
QString BatchJEVNum(int counter);

// SETJEV in LINENUM order, texts trimmed.
QList<SetupRow> ReadSetupRows(db::Database& db);
// SETJEV replaced by the rows, numbered from 1 in their order; an empty amount is stored as 0.
void SaveSetupRows(db::Database& db, const QList<SetupRow>& rows);

// The clipboard's lines, each cut at tabs into subsidiary code, name, particulars, payable and due-to (the
// rest of the line). Amounts lose their thousands separators and are rounded to centavos; an empty amount is
// 0. Texts are cut to the widths SETJEV keeps. Empty lines are skipped. A amount that is not a number refuses
// the whole text (BatchSetupError naming the line).
QList<SetupRow> ParseSetupPaste(const QString& text);

// The vouchers a previous run made: numbers "100-CA-" + four digits of approved check vouchers of the General
// Fund dated 31 December 2016, in number order.
QStringList PreviousBatch(db::Database& db);

// Replaces the previous batch by one voucher per row with an amount above 0 (rows with both amounts 0 are
// skipped and use no number). `confirmReplace` is asked with the previous batch when there is one; false
// changes nothing. Refuses (BatchSetupError, nothing written) a user who is not the accountant and a row with
// an amount but none above 0; a number another voucher holds refuses the run (JEVWriteRefused). Returns the
// numbers written, or nothing when the user declined.
std::optional<QStringList>
RunBatchSetup(db::Database& db, const QList<SetupRow>& rows, const QString& userId,
              const std::function<bool(const QStringList& previous)>& confirmReplace);

} // namespace vantor
