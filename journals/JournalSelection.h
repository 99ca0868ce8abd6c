#pragma once
// What a journal button takes from the selection page of the journals window, once: the period, the fund and,
// for the General Fund, the economic unit. That page's grid, recapitulation and print use this value, so a
// fund button pressed in another window meanwhile changes nothing there until the next journal button.
//
//     JournalSelection s = ...;                       // year, month, fund, unit choice
//     s.EconUnit = EconUnitOfSelection(tr, s.FundCode, s.Unit, enterpriseName);
//     SqlCondition c = EconUnitCondition(s, "H.ECONUNIT");   // " AND H.ECONUNIT = :UNIT" with "01", or
//     nothing
#include <QDate>
#include <QString>

namespace vantor::db {
class Query;
class Transaction;
} // namespace vantor::db

namespace vantor::journals {

enum class UnitChoice { Consolidated, Proper, Enterprise };

struct JournalSelection {
    int Year = 0;
    int Month = 0;           // 1 to 12
    QString FundCode;        // trimmed
    QString FundTitle;       // as the selection page showed it
    QString SubsidiaryTable; // the fund's subsidiary chart
    UnitChoice Unit = UnitChoice::Consolidated;
    QString EconUnit = QStringLiteral("00"); // JournalEconUnit
    // Only vouchers whose particulars contain this word, in any letter case (the general journal's
    // filters "LIQUIDAT", "ADJUST", "TO TAKE UP"); empty for all.
    QString ParticularsContaining;

    // The month as a half-open range: JEVDATE >= PeriodStart() AND JEVDATE < PeriodEnd() (JEVDATE is a
    // TIMESTAMP, so a voucher of the last day at any hour counts).
    QDate PeriodStart() const { return QDate(Year, Month, 1); }
    QDate PeriodEnd() const { return PeriodStart().addMonths(1); }
    bool IsGeneralFund() const { return FundCode.trimmed() == QLatin1String("100"); }
};

// A condition to append to a WHERE clause: SQL text with the parameter :UNIT (empty for none) and its value.
struct SqlCondition {
    QString Sql;
    QString Unit;
};

// The economic-unit code of a selection: "00" unless the fund is "100"; then Consolidated "00", Proper "01",
// Enterprise the trimmed CODE of the ECONUNITS row named `enterpriseName` ("00" when none is). Runs on `tr`
// (active). Throws db::DbError.
QString EconUnitOfSelection(db::Transaction& tr, const QString& fundCode, UnitChoice unit,
                            const QString& enterpriseName);

// The economic-unit condition on `column` for the fund "100" only: Proper "= '01'", Enterprise "= code",
// except the enterprise code "02", which gathers every enterprise (EnterpriseUnitCondition, the rule of every
// book); nothing otherwise.
SqlCondition EconUnitCondition(const JournalSelection& selection, const QString& column);

// The conditions every query over a journal's vouchers shares, on the header H: the fund, the month as a
// half-open range of the TIMESTAMP JEVDATE, the journal type, the economic unit and the particulars word
// (parameters :FUND, :FIRSTDAY, :AFTERDAY, :JEVTYPE, and :UNIT and :WORD where needed), and their binding.
QString JournalVoucherConditions(const JournalSelection& selection);
void BindJournalVoucherConditions(db::Query& q, const JournalSelection& selection,
                                  const QString& journalType);

} // namespace vantor::journals
