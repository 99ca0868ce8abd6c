#pragma once
// The transactions report: every line of one fund's vouchers over a period, voucher by voucher in number
// order, each voucher closed by a "Total" row; a line whose subsidiary breakdown does not add up to its
// amount is marked "Y". An account code keeps only the vouchers that touch it (whole). And its print
// ("rptTrans").
//
//     const TransList list = RetrieveTransactions(db, {CurrentFund().Code, from, to, code});
//     FillTransTable(T, list);
//     SetTransColors(model);                       // odd vouchers on the info colour, "Total" rows red
//     previewReport(LayoutTrans(T, {HeadingLine1, from, to, list.DebitText(), list.CreditText()}), ...);
#include "core/Clock.h"
#include "platform/db/Currency.h"
#include "platform/report/PageModel.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace vantor::db {
class Database;
}
namespace vantor::data {
class MemTable;
class TableModel;
} // namespace vantor::data

namespace vantor::journals {

inline const QString kTransTotal = QStringLiteral("Total");
inline const QString kTransAmountFormat = QStringLiteral(",0.00;(,0.00); ");
// The background of the odd vouchers' rows (the desktop's tool-tip yellow).
inline const QColor kTransInfoBackground{0xFF, 0xFF, 0xE1};

struct TransRequest {
    QString FundCode;
    QDate From, To;     // both days included
    QString AcctFilter; // empty: every voucher; else only vouchers with a line on exactly this code
};

struct TransLine {
    QString JevNum; // the number on a block's first row, its date ("Mar 4, 2024") on the second, else empty
    QString AcctCode;
    QString Descr; // the account's name; "Total" on the total row
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
    int Ind = 0; // the voucher's ordinal in the retrieval
    QString CashFlow;
    QString Journal;
    QString Unq;     // "Y" when the line's subsidiaries do not add up to it
    QString Voucher; // the voucher's number on every row of its block but the total
    bool isTotal() const { return Descr == kTransTotal; }
};

struct TransList {
    QList<TransLine> Rows;
    Currency Debit, Credit;    // the listed lines' sums
    QString DebitText() const; // "%12.2n"
    QString CreditText() const;
};

// The period's lines (JEVNUM, JEVDATE, ACCTCODE, DEBIT, CREDIT, CASHFLOWJEV, JEVTYPE, LINENUM; a voucher
// without lines gives one row of NULLs) and its subsidiary rows (JEVNUM, ACCTCODE, DEBIT, CREDIT), both in
// the order the headers are read: the program sums and orders them itself, and takes the account names from
// CHART once. Parameters :FUND, :FROM, :AFTER. Both drive from the headers by fund and date and reach lines
// and subsidiaries by voucher number.
QString TransLinesSql();
QString TransSubsidiarySql();

// The list, in a read-only transaction of its own. Throws db::DbError.
TransList RetrieveTransactions(db::Database& db, const TransRequest& request);

// The memory table T: JevNum, AcctCode, Descr, Debit, Credit, Ind, CashFlow, Journal, Unq, Voucher.
void DefineTransFields(data::MemTable& T);
void FillTransTable(data::MemTable& T, const TransList& list);
// The grid's colours: rows of odd vouchers on kTransInfoBackground, even ones on white; "Total" rows in red,
// the others in black.
void SetTransColors(data::TableModel& model);

struct TransHeading {
    QString Heading1;
    QDate From, To;
    QString DebitText, CreditText;
    QDateTime Printed = Now();
};

// "rptTrans": Folio portrait; the title band on the first page, one line per row of T with rules around the
// "Total" rows, "TOTALS" at the end. Printed even when empty.
report::PageModel LayoutTrans(const data::MemTable& T, const TransHeading& heading);

} // namespace vantor::journals
