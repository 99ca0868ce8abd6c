#pragma once
// The cash-in-bank register: one fund's check-disbursement lines on the bank account over a period, grouped
// by the voucher's disbursement mode ("PS", "MOOE", "CO", "TF"), each group closed by its total, the first
// three groups by the fund's grand total and all four by "GRAND TOTAL"; and its print ("rptCashInBank").
//
//     const CashInBankRegister reg = RetrieveCashInBank(db, CurrentFund().Code, from, to);
//     FillCashInBankTable(JEV, reg);
//     previewReport(LayoutCashInBank(JEV, {HeadingLine1, from, to}), "Cash in Bank", this);
#include "core/Clock.h"
#include "platform/db/Currency.h"
#include "platform/report/PageModel.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor::db {
class Database;
class Transaction;
} // namespace vantor::db
namespace vantor::data {
class MemTable;
}

namespace vantor::journals {

// The bank account when CONFIG has no BANKACCTCODE row.
inline const QString kCashInBankDefaultAccount = QStringLiteral("110");
inline const QStringList kCashInBankModes{QStringLiteral("PS"), QStringLiteral("MOOE"), QStringLiteral("CO"),
                                          QStringLiteral("TF")};

struct CashInBankRow {
    QString JevType; // the voucher's mode; empty on total rows
    QString JEVNUM;  // the voucher number, or the total's label
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
    QString Payee;
    QString PONum;
    bool Total = false;
};

struct CashInBankRegister {
    QString BankAcctCode;
    QList<CashInBankRow> Rows;
};

// The bank account of the register: the trimmed BANKACCTCODE of CONFIG, "110" when the row is missing.
QString ReadBankAcctCode(db::Database& db, db::Transaction& tr);

// The lines of the register's period: parameters :FUND, :BANK, :FROM and :AFTER (the day after the last one);
// columns MODE, JEVNUM, DEBIT, CREDIT, PAYEE, PONUM, LINENUM, in date order (the program orders each group by
// voucher and line). The bank account's lines of the period drive (account and date, the line's own fund
// tested); headers and check data are reached by voucher number.
QString CashInBankSql();

// The label of the total of the first three groups: "GF GRAND TOTAL" for the General Fund, else the fund's
// short name ("SEF", "SHF", "TF") before " GRAND TOTAL".
QString FundGrandTotalLabel(const QString& fundCode);

// The register of `fundCode` from `from` to `to` (both days included), in a read-only transaction of its own.
// Throws db::DbError.
CashInBankRegister RetrieveCashInBank(db::Database& db, const QString& fundCode, const QDate& from,
                                      const QDate& to);

// The memory table JEV: JevType, JEVNUM, Debit, Credit, Payee, PONum.
void DefineCashInBankFields(data::MemTable& JEV);
// JEV emptied and refilled with the register's rows (an amount that was NULL stays empty).
void FillCashInBankTable(data::MemTable& JEV, const CashInBankRegister& reg);

struct CashInBankHeading {
    QString Heading1; // HeadingLine1
    QDate From, To;
    QDateTime Printed = Now();
};

// "rptCashInBank": Folio portrait, 12.7 mm margins, the heading and column titles on every page, the rows of
// JEV, and the print's date and time at the end. Printed even when empty.
report::PageModel LayoutCashInBank(const data::MemTable& JEV, const CashInBankHeading& heading);

} // namespace vantor::journals
