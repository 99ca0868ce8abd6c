/*
 * Moves amounts between tab-separated clipboard text and the rows of a MemTable. The pastes share
 * one path: ClipboardRows cuts the text into fields, PastedAmount turns a field into a rounded
 * amount, and writeAmount posts it into a row. They differ in how they find that row, by code or
 * by counting down from the current one. Text that cannot be placed goes into the PasteReport and
 * the paste carries on with the next line. CopyColumn goes the other way and produces text that
 * PasteColumn can read back.
 */
#include "jev/JEVSubsPaste.h"

#include "core/SharedRoutines.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/MemTable.h"

namespace vantor {

using data::MemTable;

namespace {

const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");

// Keeps the table's current row where it was while a paste walks the rows.
class KeepRow {
public:
    // An empty table has no row to mark, so had_ stays false and the destructor moves nothing.
    explicit KeepRow(MemTable& t) : t_(t), mark_(t.isEmpty() ? 0 : t.bookmark()), had_(!t.isEmpty()) {}
    ~KeepRow() {
        if (had_) t_.gotoBookmark(mark_);
    }

private:
    MemTable& t_;
    quint64 mark_;
    bool had_;
};

void writeAmount(MemTable& t, int row, const QString& field, Currency amount) {
    t.moveTo(row);
    t.edit();
    t.setValue(field, amount);
    t.post();
}

} // namespace

QString PasteReport::message() const {
    QStringList parts;
    if (LeftOver > 0)
        parts
            << QStringLiteral("The paste stopped at the last row: %1 value(s) were left over.").arg(LeftOver);
    if (!Unknown.isEmpty())
        parts << QStringLiteral("Not in the list, skipped: %1").arg(Unknown.join(QStringLiteral(", ")));
    if (!NotAmount.isEmpty())
        parts << QStringLiteral("Not amounts, skipped: %1").arg(NotAmount.join(QStringLiteral(", ")));
    return parts.join(QLatin1Char('\n'));
}

QList<QStringList> ClipboardRows(const QString& text) {
    QString t = text;
    // CR LF must be replaced before the lone CR, or each CR LF would become two line breaks and
    // put a blank row between the real ones.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // Only one trailing empty line is dropped: "5\n" is one row, but "5\n\n" is two, the second
    // blank. Empty text gives no rows.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

std::optional<Currency> PastedAmount(const QString& text) {
    const QString plain = RemoveCommas(text);
    if (plain.isEmpty()) return Currency();
    const auto amount = Currency::parse(plain);
    if (!amount) return std::nullopt;
    // For example, "1,234.567" becomes 1234.57.
    return RoundCentavos(*amount);
}

PasteReport PasteSubsidiaryRows(MemTable& sub, const QString& text) {
    PasteReport report;
    KeepRow keep(sub);
    sub.checkBrowseMode();
    for (const QStringList& fields : ClipboardRows(text)) {
        const QString code = fields.value(0).trimmed();
        if (code.isEmpty()) continue;
        const int row = sub.findRow({QStringLiteral("SubAcctCode")}, {code});
        if (row < 0) {
            report.Unknown << code;
            continue;
        }
        const auto debit = PastedAmount(fields.value(1));
        const auto credit = PastedAmount(fields.value(2));
        if (!debit) report.NotAmount << fields.value(1).trimmed();
        if (!credit) report.NotAmount << fields.value(2).trimmed();
        // A missing field counts as blank and so as zero, which is not written: "EMP01", tab,
        // "100" sets Debit to 100 and leaves Credit alone. Pasted counts values, so one line can
        // add two.
        if (debit && *debit > Currency()) {
            writeAmount(sub, row, kDebit, *debit);
            ++report.Pasted;
        }
        if (credit && *credit > Currency()) {
            writeAmount(sub, row, kCredit, *credit);
            ++report.Pasted;
        }
    }
    return report;
}

PasteReport PasteColumn(MemTable& table, const QString& field, const QString& text) {
    PasteReport report;
    if (table.isEmpty()) {
        report.LeftOver = static_cast<int>(ClipboardRows(text).size());
        return report;
    }
    KeepRow keep(table);
    table.checkBrowseMode();
    // The target row is counted here because writeAmount moves the table's own position. With the
    // current row 1 of 3 (counted from 0), four lines fill rows 1 and 2 and leave 2 over.
    int row = table.currentRow();
    for (const QStringList& fields : ClipboardRows(text)) {
        if (row >= table.recordCount()) {
            ++report.LeftOver;
            continue;
        }
        const auto amount = PastedAmount(fields.value(0));
        if (amount) {
            writeAmount(table, row, field, *amount);
            ++report.Pasted;
        } else {
            report.NotAmount << fields.value(0).trimmed(); // the row keeps its amount
        }
        // A text that is not an amount still uses up its row, so the lines after it stay level
        // with their rows.
        ++row;
    }
    return report;
}

QString CopyColumn(const MemTable& table, const QString& field) {
    QStringList lines;
    for (int row = 0; row < table.recordCount(); ++row)
        lines << data::formatNumber(QStringLiteral("0.00"), table.record(row).asCurrency(field));
    return lines.join(QStringLiteral("\r\n"));
}

PasteReport PasteCodeAmounts(MemTable& table, const QString& codeField, const QString& amountField,
                             const QString& text) {
    PasteReport report;
    KeepRow keep(table);
    table.checkBrowseMode();
    for (const QStringList& fields : ClipboardRows(text)) {
        const QString code = fields.value(0).trimmed();
        if (code.isEmpty()) continue;
        const int row = table.findRow({codeField}, {code});
        if (row < 0) {
            report.Unknown << code;
            continue;
        }
        // A blank or absent third field is zero and is written, unlike in PasteSubsidiaryRows, so
        // it clears the row's amount.
        const auto amount = PastedAmount(fields.value(2));
        if (!amount) {
            report.NotAmount << fields.value(2).trimmed();
            continue;
        }
        writeAmount(table, row, amountField, *amount);
        ++report.Pasted;
    }
    return report;
}

} // namespace vantor
