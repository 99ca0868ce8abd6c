#pragma once
// Small tables the data tests share: voucher-like lines with amounts in centavos.
#include "platform/data/MemTable.h"

#include <QString>

namespace vantor::data::test {

inline Currency c(qint64 centavos) {
    return Currency::fromCentavos(centavos);
}

inline void defineLines(MemTable& t) {
    t.addField("LineNum", FieldType::Integer);
    t.addField("Acct", FieldType::Text, 100);
    t.addField("AcctCode", FieldType::Text, 12);
    t.addField("Debit", FieldType::Currency);
    t.addField("Credit", FieldType::Currency);
    t.addField("WithSubs", FieldType::Boolean);
}

inline void addLine(MemTable& t, const QString& code, qint64 debit, qint64 credit,
                    const QString& title = {}) {
    t.append();
    t.setValue("AcctCode", code);
    t.setValue("Acct", title.isEmpty() ? QStringLiteral("Account ") + code : title);
    t.setValue("Debit", c(debit));
    t.setValue("Credit", c(credit));
    t.post();
}

// The codes of the visible rows, in order, joined by blanks.
inline QString codes(const MemTable& t, const QString& field = QStringLiteral("AcctCode")) {
    QStringList out;
    for (int r = 0; r < t.recordCount(); ++r)
        out << t.record(r).asString(field);
    return out.join(u' ');
}

} // namespace vantor::data::test
