#pragma once
// What the ledger window has chosen and what its last load found out, in one object: the general ledger, the
// subsidiary ledger, the level-2 opener, the beginning balances, the summaries, the prints and the exports
// all read the same fields instead of each working them out again.
#include <QDate>
#include <QString>

namespace vantor {

enum class EconUnitChoice { None, Proper, Enterprise, Consolidated };

struct LedgerState {
    // The choice, taken once when a load starts (the fund is program-wide and may change meanwhile).
    QString FundCode;        // CurrentFundCode
    QString SubsidiaryTable; // "CHARTSUB" + the fund code
    int Year = 0;
    int Month = 1; // 1 = January
    EconUnitChoice Choice = EconUnitChoice::None;
    QString EnterpriseCode; // the ECONUNITS code chosen in the enterprise list; empty when none

    // Set by each load (BeginLoad).
    QString LedgerEconUnit = QStringLiteral("00");
    QString AccountantName;
    QString AccountantPosition;

    bool generalFund() const { return FundCode.trimmed() == QStringLiteral("100"); }
    QDate yearStart() const { return QDate(Year, 1, 1); }
    QDate monthStart(int month) const { return QDate(Year, month, 1); }
    QDate monthEnd(int month) const { return monthStart(month).addMonths(1).addDays(-1); }
    // The first day after the chosen month: the open end of every ledger period.
    QDate until() const { return monthStart(Month).addMonths(1); }

    // LedgerEconUnit for the current choice: "00"; "01" with Proper; the enterprise's code with Enterprise
    // ("00" when none is chosen); "00" for every fund but the General Fund.
    QString econUnitOfChoice() const;
    // Starts a load: LedgerEconUnit from the choice. Throws InvalidTableName for a fund code that cannot name
    // a subsidiary chart, and std::invalid_argument for a year or month out of range.
    void beginLoad();
};

namespace ledgers {

// An account of the Accounts page (the current Accts row).
struct LedgerAccount {
    QString AcctCode;
    QString AcctName;
    bool DebitNormal = false; // DC "D"
    bool empty() const { return AcctCode.isEmpty(); }
};

} // namespace ledgers

} // namespace vantor
