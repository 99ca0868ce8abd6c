/*
 * Defines the trial balance's memory table, appends and sorts its rows, and turns them into
 * clipboard text. The shared list of amount fields drives both the definition and the copy, so a
 * change to that list alters both.
 */
#include "statements/TrialBalanceTable.h"

#include "core/SharedRoutines.h"
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"

#include <QLocale>

namespace vantor::statements {

namespace {

const QString kAcctCode = QStringLiteral("AcctCode");

// A plain number: the shortest decimal text of the amount, with the locale's decimal separator.
QString plainAmount(const data::MemTable& table, const QString& field) {
    // Rows appended below have no amounts until something sets them, so an empty field has to read
    // as zero.
    if (table.isNull(field)) return QStringLiteral("0");
    QString text = table.asCurrency(field).toPlainString();
    const QString point = QLocale().decimalPoint();
    // The plain text uses a point, which is swapped only where the locale writes something else:
    // 1234.5 becomes 1234,5 with a decimal comma.
    if (point != QLatin1String(".")) text.replace(QLatin1Char('.'), point);
    return text;
}

} // namespace

void DefineTrialBalanceFields(data::MemTable& table) {
    table.addField(kAcctCode, data::FieldType::Text, 12);
    table.addField(QStringLiteral("AcctName"), data::FieldType::Text, 120);
    for (const QString& field : kTrialBalanceAmountFields)
        table.addField(field, data::FieldType::Currency);
    table.addField(QStringLiteral("DC"), data::FieldType::Text, 1);
    table.addField(QStringLiteral("DispCode"), data::FieldType::Text, 20);
}

void SortTrialBalance(data::MemTable& table) {
    table.sortBy(kAcctCode);
    table.first();
}

void AppendTrialBalanceAccount(data::MemTable& table, const QString& acctCode, const QString& acctName,
                               const QString& dc) {
    const QString code = acctCode.trimmed();
    // The values set from here on belong to the new row, which post() completes.
    table.append();
    table.setValue(kAcctCode, code);
    table.setValue(QStringLiteral("AcctName"), acctName.trimmed());
    table.setValue(QStringLiteral("DC"), dc.trimmed());
    table.setValue(QStringLiteral("DispCode"), FormatAcctCode(code));
    table.post();
}

QString TrialBalanceCopyText(data::MemTable& table) {
    QString text;
    // Moves the table's own current row, which is why the table is not taken as const.
    for (table.first(); !table.isEmpty() && !table.eof(); table.next()) {
        QStringList cells{table.asString(kAcctCode), table.asString(QStringLiteral("AcctName"))};
        for (const QString& field : kTrialBalanceAmountFields)
            cells << plainAmount(table, field);
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace vantor::statements
