#pragma once
// Clipboard pastes and copies of the line subsidiary dialog's grids. The clipboard holds tab-separated text,
// one row a line, as a spreadsheet copies it. Amounts may carry thousands separators; each is rounded to the
// centavo before it goes into a row, so the line's total is the sum of what the rows show.
//
//     PasteReport r = PasteSubsidiaryRows(Sub, QGuiApplication::clipboard()->text());
//     if (!r.message().isEmpty()) prompts().information(this, r.message());
#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor::data {
class MemTable;
}

namespace vantor {

// What a paste could not place.
struct PasteReport {
    int Pasted = 0;        // values written into rows
    int LeftOver = 0;      // values of a column paste past the last row
    QStringList Unknown;   // codes that name no row of the grid
    QStringList NotAmount; // texts that are not amounts
    // A message for the user, empty when everything was placed.
    QString message() const;
};

// The clipboard text as rows of tab-separated fields (CR LF or LF line ends; the empty line after the last
// line break is not a row).
QList<QStringList> ClipboardRows(const QString& text);
// A pasted amount: commas removed, blank is zero, rounded to the centavo; nothing when it is not a number.
std::optional<Currency> PastedAmount(const QString& text);

// Subsidiary rows "code, debit, credit": the row with the code takes the debit when it is positive and the
// credit when it is positive; other amounts stay as they were.
PasteReport PasteSubsidiaryRows(data::MemTable& sub, const QString& text);
// One amount a line into `field`, from the current row downward. The paste stops at the last row; the values
// left over are counted.
PasteReport PasteColumn(data::MemTable& table, const QString& field, const QString& text);
// Every row's `field`, one amount a line ("0.00", no separators), from the first row.
QString CopyColumn(const data::MemTable& table, const QString& field);
// Rows "code, (skipped), amount": the amount goes into `amountField` of the row whose `codeField` is the
// code.
PasteReport PasteCodeAmounts(data::MemTable& table, const QString& codeField, const QString& amountField,
                             const QString& text);

} // namespace vantor
