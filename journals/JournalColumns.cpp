#include "journals/JournalColumns.h"

namespace vantor::journals {

QString JournalColumns::Code(int column) const {
    return column >= 0 && column < static_cast<int>(Codes.size()) ? Codes[column] : QString();
}

bool JournalColumns::HasDebitColumn(const QString& code) const {
    return !code.isEmpty() && DebitList.contains(u' ' + code + u' ');
}

bool JournalColumns::HasCreditColumn(const QString& code) const {
    return !code.isEmpty() && CreditList.contains(u' ' + code + u' ');
}

bool IsAccountColumnCode(const QString& raw) {
    const QString code = raw.trimmed().toUpper();
    if (code.isEmpty() || code.contains(QLatin1String("DEBIT")) || code.contains(QLatin1String("CREDIT")) ||
        code.contains(QLatin1String("ACCT")))
        return false;
    const QChar side = raw.at(0).toUpper();
    return side == u'D' || side == u'C';
}

JournalColumns ParseJournalColumns(const xlsx::CodeRow& row, int prefixLength, int listWidth) {
    JournalColumns cols;
    cols.FirstColumn = row.firstColumn;
    cols.MarkerColumn = row.markerColumn;
    cols.LastColumn = row.lastColumn();
    cols.PrefixLength = prefixLength;
    cols.Codes.resize(row.markerColumn + 1);
    for (int c = row.firstColumn; c <= cols.LastColumn; ++c) {
        const QString raw = row.raw(c);
        const QString code = row.code(c);
        cols.Codes[c] = code;
        if (!IsAccountColumnCode(raw)) continue;
        const bool debit = raw.at(0).toUpper() == u'D';
        QStringList& list = debit ? cols.DebitColumns : cols.CreditColumns;
        if (!list.contains(code)) list << code;
        (debit ? cols.DebitList : cols.CreditList) += u' ' + code.left(listWidth) + u' ';
        if (code.contains(u'-')) {
            const QString main = cols.MainAccount(code);
            if (!cols.Breakdown.contains(main)) cols.Breakdown << main;
        }
    }
    return cols;
}

} // namespace vantor::journals
