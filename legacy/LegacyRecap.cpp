/*
 * Turns the choices of a journal page into SQL conditions and passes them to the shared
 * recapitulation code. LegacyRecapSql, which returns the statements, and BuildLegacyRecap, which
 * fills the tables, both go through recapFilters, so they work from the same conditions and
 * bindings.
 */
#include "legacy/LegacyRecap.h"

#include "platform/db/Query.h"

namespace vantor::legacy {

namespace {

// Filters that do not belong to `journal` are ignored, so a PerBank left set has no effect on a
// cash disbursement recapitulation. Each condition starts with AND and refers to the voucher
// header as H, so it can only be appended to a WHERE clause that uses that alias.
journals::RecapFilters recapFilters(LegacyJournal journal, const LegacyRecapFilters& f) {
    journals::RecapFilters r;
    r.Level2 = false;
    r.DashedCodes = false;
    QString conditions;
    if (journal == LegacyJournal::CheckDisbursement) {
        r.OuterJoins = true;
        // The subsidiary rows are reached by voucher number only: the bank's account and subsidiary never
        // drive the read.
        if (f.PerBank)
            conditions += QStringLiteral(" AND EXISTS (SELECT 1 FROM JEVSUBS B WHERE B.JEVNUM = H.JEVNUM"
                                         " AND B.ACCTCODE = :BANKACCT AND B.SUBACCTCODE = :BANKSUB"
                                         " PLAN (B INDEX (JEVSUBS_JEVNUM)))");
    }
    // EXISTS tests the voucher without joining the extra table, so several matching rows there
    // cannot multiply the summed amounts.
    if (journal == LegacyJournal::CashDisbursement) {
        if (f.JevRange) conditions += QStringLiteral(" AND H.JEVNUM >= :JEVFROM AND H.JEVNUM <= :JEVTO");
        if (f.SelectSDO)
            conditions += QStringLiteral(" AND EXISTS (SELECT 1 FROM JEVDATACSD C WHERE C.JEVNUM = H.JEVNUM"
                                         " AND C.SDONUM = :SDO PLAN (C INDEX (JEVDATACSD_JEVNUM)))");
    }
    r.Accounts = conditions;
    r.Subsidiaries = conditions;
    // The filters are captured by value because the function is kept in the result and may run
    // after the caller's object is gone.
    r.Bind = [f](db::Query& q) {
        const auto bind = [&](const char* name, const QString& value) {
            // Binds only the parameters present in the statement, since the conditions vary with
            // the filters. The test is a substring search, so a new parameter name must not be the
            // beginning of another one.
            if (q.sql().contains(u':' + QLatin1String(name))) q.bind(QLatin1String(name), value);
        };
        bind("BANKACCT", f.BankAccount.trimmed());
        bind("BANKSUB", f.BankSub.trimmed());
        bind("JEVFROM", f.From.trimmed());
        bind("JEVTO", f.To.trimmed());
        bind("SDO", f.SDO.trimmed());
    };
    return r;
}

} // namespace

QString LegacyJournalType(LegacyJournal journal) {
    switch (journal) {
    case LegacyJournal::CashReceipts:
        return QStringLiteral("COL");
    case LegacyJournal::CheckDisbursement:
        return QStringLiteral("CKD");
    case LegacyJournal::CashDisbursement:
        return QStringLiteral("CSD");
    // General leaves the switch and takes the value after it; with no default label, compilers can
    // warn when a new journal is not handled.
    case LegacyJournal::General:
        break;
    }
    return QStringLiteral("OTH");
}

QString LegacyRecapTitle(LegacyJournal journal) {
    switch (journal) {
    case LegacyJournal::CashReceipts:
        return QStringLiteral("Cash Receipts Recapitulation");
    case LegacyJournal::CheckDisbursement:
        return QStringLiteral("Check Disbursement Recapitulation");
    case LegacyJournal::CashDisbursement:
        return QStringLiteral("Cash Disbursement Recapitulation");
    case LegacyJournal::General:
        break;
    }
    return QStringLiteral("General Journal Recapitulation");
}

journals::RecapStatements LegacyRecapSql(const journals::JournalSelection& selection, LegacyJournal journal,
                                         const LegacyRecapFilters& filters) {
    return journals::RecapSql(selection, recapFilters(journal, filters));
}

void BuildLegacyRecap(db::Transaction& tr, const journals::JournalSelection& selection, LegacyJournal journal,
                      const LegacyRecapFilters& filters, journals::RecapTables& tables) {
    journals::BuildJournalRecap(tr, selection, LegacyJournalType(journal), tables,
                                recapFilters(journal, filters));
}

} // namespace vantor::legacy
