/*
 * Reads the account columns from the template's code row, then writes one line per voucher below
 * it. The sheet must still hold its template codes when they are read, since the lists built from
 * them shape the rows that are later written.
 */
#include "legacy/CashDisbursementExport.h"

#include "platform/data/MemTable.h"
#include "platform/xlsx/Workbook.h"

#include <QDate>

namespace vantor::legacy {

namespace {
constexpr int kCodeRow = 9;
constexpr int kFirstCode = 6;  // F
constexpr int kLastCode = 19;  // S
constexpr int kFirstRow = 10;
} // namespace

LegacyCodeLists CashDisbursementExportCodes(xlsx::Worksheet& sheet) {
    QStringList debit, credit;
    for (int c = kFirstCode; c <= kLastCode; ++c) {
        const QString text = sheet.text({kCodeRow, c});
        if (text.size() != 4) continue;
        if (text.at(0) == u'D') debit << text;
        else if (text.at(0) == u'C') credit << text;
    }
    return LegacyCodeLists::FromColumns(debit, credit, 1, 13);
}

int WriteCashDisbursementExport(xlsx::Worksheet& sheet, const data::MemTable& rows) {
    int row = kFirstRow;
    for (int i = 0; i < rows.recordCount(); ++i, ++row) {
        const data::Record r = rows.record(i);
        const QDate date = r.asDate(QStringLiteral("Date"));
        // An invalid date, like an empty text below, writes nothing, so the cell keeps what the
        // template has there.
        if (date.isValid()) sheet.setText({row, 2}, date.toString(QStringLiteral("MM/dd/yyyy")));
        const std::pair<int, const char*> texts[] = {{3, "Ref"}, {4, "Officer"}, {5, "JEVNum"}};
        for (const auto& [column, field] : texts) {
            const QString text = r.asString(QLatin1String(field)).trimmed();
            if (!text.isEmpty()) sheet.setText({row, column}, text);
        }
    }
    // Counts rows of the table, including those that had nothing to write.
    return rows.recordCount();
}

} // namespace vantor::legacy
