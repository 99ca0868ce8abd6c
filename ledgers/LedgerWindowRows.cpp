/*
 * Copies the records of the ledger window's in-memory tables into lists of plain row structs,
 * reading each field by its name. The three functions share one pattern: walk the records from
 * first to last, convert, append. Order is therefore the table's own, and a table without records
 * gives an empty list.
 */
#include "ledgers/LedgerWindowRows.h"

#include "platform/data/MemTable.h"

#include <optional>

namespace vantor::ledgers {

namespace {
// Keeps "no balance" apart from a balance of zero: a null field gives nullopt, a stored 0.00 gives
// a value of zero.
std::optional<Currency> optionalAmount(const data::Record& r, const QString& field) {
    if (r.isNull(field)) return std::nullopt;
    return r.asCurrency(field);
}
} // namespace

QList<LedgerRow> GeneralLedgerRowsOf(const data::MemTable& g) {
    QList<LedgerRow> rows;
    for (int i = 0; i < g.recordCount(); ++i) {
        const data::Record r = g.record(i);
        // Filled by position, so these reads must follow the member order of LedgerRow. Debit,
        // Credit and Balance share one type, and swapping two of them would still compile.
        rows << LedgerRow{r.asDate(QStringLiteral("Date")),          r.asString(QStringLiteral("JEVNum")),
                          r.asString(QStringLiteral("Particulars")), r.asString(QStringLiteral("Ref")),
                          r.asCurrency(QStringLiteral("Debit")),     r.asCurrency(QStringLiteral("Credit")),
                          r.asCurrency(QStringLiteral("Balance"))};
    }
    return rows;
}

// Only the rows of the journal type while the journal-type page filters S.
QList<SubsidiaryLedgerRow> SubsidiaryLedgerRowsOf(const data::MemTable& s) {
    QList<SubsidiaryLedgerRow> rows;
    for (int i = 0; i < s.recordCount(); ++i) {
        const data::Record r = s.record(i);
        SubsidiaryLedgerRow row;
        row.Date = r.asDate(QStringLiteral("Date"));
        row.JEVNum = r.asString(QStringLiteral("JEVNum"));
        row.Particulars = r.asString(QStringLiteral("Particulars"));
        row.Debit = r.asCurrency(QStringLiteral("Debit"));
        row.Credit = r.asCurrency(QStringLiteral("Credit"));
        row.JEVType = r.asString(QStringLiteral("JEVType"));
        // The one amount here that may be absent; Debit and Credit are read as plain amounts.
        row.Balance = optionalAmount(r, QStringLiteral("Balance"));
        row.DVNum = r.asString(QStringLiteral("DVNum"));
        row.Payee = r.asString(QStringLiteral("Payee"));
        row.CheckNum = r.asString(QStringLiteral("CheckNum"));
        rows << row;
    }
    return rows;
}

QList<SubsidiaryRow> SubsidiaryRowsOf(const data::MemTable& subs) {
    QList<SubsidiaryRow> rows;
    for (int i = 0; i < subs.recordCount(); ++i) {
        const data::Record r = subs.record(i);
        SubsidiaryRow row;
        row.SubAcctCode = r.asString(QStringLiteral("SubAcctCode"));
        row.AcctName = r.asString(QStringLiteral("AcctName"));
        row.EndDebit = r.asCurrency(QStringLiteral("EndDebit"));
        row.EndCredit = r.asCurrency(QStringLiteral("EndCredit"));
        row.TransCount = r.asInt(QStringLiteral("TransCount"));
        rows << row;
    }
    return rows;
}

} // namespace vantor::ledgers
