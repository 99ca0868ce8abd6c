/*
 * Fills two worksheets from one template: a center's ledger from rows already in memory, and the
 * charges per account and office read from the database. The two export functions at the end drive
 * the rest: they open the template, have "Sheet1" written and answer with the result of finish().
 * The write functions touch only the sheet they are given, and the database is read in full before
 * an accumulated sheet is begun. Both sheets keep their column heads in row 9 but start their
 * amount columns at different letters.
 */
#include "statements/CCWorkbooks.h"

#include "core/TableNames.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/CellRef.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace vantor::statements {

using xlsx::CellRef;

namespace {

const QString kSheet = QStringLiteral("Sheet1");
constexpr int kHeaderRow = 9;
constexpr int kFirstAccountColumn = 6; // F: the ledger's accounts
constexpr int kFirstOfficeColumn = 4;  // D: the accumulated workbook's offices
constexpr int kSumsFromRow = 10;       // the column sums start at the free row above the first account

// A credit larger than the debit gives a negative net: debit 100 and credit 250 is -150.
Currency netOf(const data::Record& r) {
    return r.asCurrency(QStringLiteral("Debit")) - r.asCurrency(QStringLiteral("Credit"));
}

// The template of the fund's folder opened for `period`'s output; false after a message.
bool openCostCenterTemplate(xlsx::SpreadsheetApp& app, QWidget* parent, const QString& fundCode,
                            const CenterPeriod& period) {
    const QString fund = fundCode.trimmed();
    // The check comes before the path is built, so a code that fails it never becomes part of a
    // folder name.
    if (!IsValidFundCode(fund)) {
        ui::prompts().error(parent, QStringLiteral("The fund code \"%1\" has no template folder.").arg(fund));
        return false;
    }
    return app.openTemplate(
        xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates ") + fund, kCostCenterTemplate),
        CostCenterOutputName(period));
}

} // namespace

QString CostCenterOutputName(const CenterPeriod& period) {
    // The locale is fixed to English so that the file name does not follow the language of the
    // machine.
    return QStringLiteral("%1 %2 costcenter.xls")
        .arg(period.Year)
        .arg(QLocale(QLocale::English).monthName(period.Month));
}

void WriteCenterLedgerSheet(xlsx::Worksheet& sheet, const data::MemTable& Trans, const QStringList& accounts,
                            const QString& centerLabel, const CenterPeriod& period) {
    sheet.setText(CellRef{3, 1}, centerLabel);
    sheet.setText(CellRef{4, 1}, CenterPeriodHeading(period));
    for (int i = 0; i < accounts.size(); ++i)
        sheet.setText(CellRef{kHeaderRow, kFirstAccountColumn + i}, accounts[i]);

    // While row still equals the header row, no voucher has been started; after that it is the row
    // of the voucher being collected.
    int row = kHeaderRow;
    QString previous;
    QMap<int, Currency> amounts; // the current voucher's account columns
    // Writes the collected sums into the current row, so it must run before row moves on and once
    // more after the loop for the last voucher. On the first voucher the map is empty and the
    // header row stays untouched.
    const auto flush = [&] {
        for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
            sheet.setNumber(CellRef{row, it.key()}, it.value());
        amounts.clear();
    };
    for (int i = 0; i < Trans.recordCount(); ++i) {
        const data::Record r = Trans.record(i);
        const QString number = r.asString(QStringLiteral("JEVNum"));
        // The test on row lets the first voucher start even when its number is empty and so equals
        // the initial previous. Only neighbouring lines are joined: a number that returns after
        // another one gets a second row.
        if (row == kHeaderRow || number != previous) {
            flush();
            ++row;
            const QDate date = r.asDate(QStringLiteral("Date"));
            if (date.isValid()) sheet.setDate(CellRef{row, 2}, date, QStringLiteral("mm/dd/yy"));
            sheet.setText(CellRef{row, 3}, number);
            // Date, payee and particulars are taken from the first line of the voucher; its later
            // lines add amounts only.
            sheet.setText(CellRef{row, 4}, r.asString(QStringLiteral("Payee")));
            sheet.setText(CellRef{row, 5}, r.asString(QStringLiteral("Particulars")));
            previous = number;
        }
        const int at = static_cast<int>(accounts.indexOf(r.asString(QStringLiteral("AcctCode"))));
        if (at < 0) continue; // a line of no listed account has no column
        // A new entry starts at zero. Lines that cancel out still leave an entry, so the cell
        // shows 0, while an account without lines gets no cell at all.
        amounts[kFirstAccountColumn + at] += netOf(r);
    }
    flush();
    // Without a voucher or an account the range would end before it starts: with no accounts its
    // last column would be 5, left of column 6.
    if (row > kHeaderRow && !accounts.isEmpty())
        sheet.setNumberFormat(
            xlsx::Range(CellRef{kHeaderRow + 1, kFirstAccountColumn},
                        CellRef{row, kFirstAccountColumn + static_cast<int>(accounts.size()) - 1}),
            xlsx::numfmt::Accounting2);
}

// The plan walks the headers by fund and date and then fetches their lines by number. It names
// both indexes, so the statement fails if either is dropped or renamed. The rows have no set
// order, and the reader must group them itself.
QString AccumulatedChargesSql() {
    // The rows as they come: summing them here costs less than the engine's sort of every row of a year.
    return QStringLiteral("SELECT X.CENTERCODE, X.ACCTCODE, X.DEBIT, X.CREDIT"
                          " FROM JEVH H JOIN JEVCC X ON X.JEVNUM = H.JEVNUM"
                          " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
                          " PLAN JOIN (H INDEX (JEVH_FUND_DATE), X INDEX (JEVCC_JEVNUM))");
}

// Collects in maps keyed by trimmed codes, since the rows arrive unordered. One read-only
// transaction covers the funds, the charges and the account names.
AccumulatedCharges LoadAccumulatedCharges(db::Database& db, const CenterPeriod& period) {
    AccumulatedCharges charges;
    QMap<QString, AccumulatedCharges::Account> accounts;
    QSet<QString> offices;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(AccumulatedChargesSql());
    // Every fund's vouchers: one index step finds each fund, then its headers of the period.
    for (const QString& fund : FundCodesOnFile(db, work.tr())) {
        q.bind(QStringLiteral("FUND"), fund);
        q.bind(QStringLiteral("START"), QDateTime(period.From, QTime(0, 0)));
        // The upper bound is the day after the last, excluded: a period ending March 31 takes
        // JEVDATE before April 1, 00:00, so a voucher stamped 15:00 on the last day still counts.
        q.bind(QStringLiteral("UNTIL"), QDateTime(period.To.addDays(1), QTime(0, 0)));
        for (q.open(); !q.eof(); q.next()) {
            const QString office = q.field(0).asString().trimmed();
            const QString code = q.field(1).asString().trimmed();
            // A NULL side counts as zero: debit 250 with a NULL credit gives 250.
            const Currency net = (q.field(2).isNull() ? Currency() : q.field(2).asCurrency()) -
                                 (q.field(3).isNull() ? Currency() : q.field(3).asCurrency());
            // The first row of a code creates its entry and later rows, from whichever fund, add
            // to it. Each net goes to both the office and the total, so Total stays the sum of
            // ByOffice.
            AccumulatedCharges::Account& a = accounts[code];
            a.Code = code;
            a.ByOffice[office] += net;
            a.Total += net;
            offices.insert(office);
        }
        q.close();
    }
    // A set has no order, so the codes are sorted here; their position in this list later decides
    // the office's column.
    charges.Offices = QStringList(offices.cbegin(), offices.cend());
    std::sort(charges.Offices.begin(), charges.Offices.end());
    db::Query name(db, work.tr());
    name.setSql(QStringLiteral("SELECT FIRST 1 ACCTNAME FROM CHART WHERE ACCTCODE = :ACCT"));
    // The map runs in key order, which gives Accounts its order by code. The name is filled in
    // before the entry is copied into the list.
    for (AccumulatedCharges::Account& a : accounts) {
        name.bind(QStringLiteral("ACCT"), a.Code);
        name.open();
        if (!name.eof()) {
            a.Named = true;
            a.Name = name.field(0).asString().trimmed();
        }
        name.close();
        charges.Accounts << a;
    }
    work.commit();
    return charges;
}

void WriteAccumulatedSheet(xlsx::Worksheet& sheet, const AccumulatedCharges& charges,
                           const CenterPeriod& period) {
    sheet.setText(CellRef{4, 1}, CenterPeriodHeading(period));
    const int offices = static_cast<int>(charges.Offices.size());
    for (int i = 0; i < offices; ++i)
        sheet.setText(CellRef{kHeaderRow, kFirstOfficeColumn + i}, charges.Offices[i]);
    // With 3 offices in D to F (columns 4 to 6), G stays free and the total goes to column 8, H.
    const int totalColumn = offices + 5; // one column left free after the offices

    // The row is raised before each account is written, so the first one lands in row 11.
    int row = kHeaderRow + 1; // row 10 stays free
    for (const AccumulatedCharges::Account& a : charges.Accounts) {
        ++row;
        if (a.Named) sheet.setText(CellRef{row, 2}, a.Name);
        sheet.setText(CellRef{row, 3}, a.Code);
        // Only offices with rows on this account get a cell. Each key must also be in Offices, as
        // the loader ensures, or indexOf would answer -1 and the amount would land in column C.
        for (auto it = a.ByOffice.cbegin(); it != a.ByOffice.cend(); ++it)
            sheet.setNumber(
                CellRef{row, kFirstOfficeColumn + static_cast<int>(charges.Offices.indexOf(it.key()))},
                it.value());
        sheet.setNumber(CellRef{row, totalColumn}, a.Total);
    }
    const int last = row;
    // Three accounts fill rows 11 to 13, so the sums stand in row 16 and the first is
    // "=SUM(D10:D13)".
    const int totals = last + 3;
    for (int i = 0; i < offices; ++i) {
        const QString letters = xlsx::columnName(kFirstOfficeColumn + i);
        sheet.setFormula(CellRef{totals, kFirstOfficeColumn + i},
                         QStringLiteral("=SUM(%1%2:%1%3)").arg(letters).arg(kSumsFromRow).arg(last));
    }
    // Adds the office sums across the row, with 3 offices "=SUM(D16:F16)" in H16, not the account
    // totals above it. Without offices the last letter would be C, left of D.
    if (offices > 0)
        sheet.setFormula(CellRef{totals, totalColumn},
                         QStringLiteral("=SUM(D%1:%2%3)")
                             .arg(totals)
                             .arg(xlsx::columnName(kFirstOfficeColumn + offices - 1))
                             .arg(totals));
    // True once at least one account was written. The format then covers the amounts, the gap
    // column and the row of sums.
    if (last > kHeaderRow + 1)
        sheet.setNumberFormat(
            xlsx::Range(CellRef{kHeaderRow + 2, kFirstOfficeColumn}, CellRef{totals, totalColumn}),
            xlsx::numfmt::Accounting2);
}

bool ExportCenterLedgerWorkbook(QWidget* parent, const QString& fundCode, const data::MemTable& Trans,
                                const QStringList& accounts, const QString& centerLabel,
                                const CenterPeriod& period) {
    xlsx::SpreadsheetApp app(parent);
    if (!openCostCenterTemplate(app, parent, fundCode, period)) return false;
    WriteCenterLedgerSheet(app.workbook().sheet(kSheet), Trans, accounts, centerLabel, period);
    return app.finish();
}

bool ExportAccumulatedWorkbook(QWidget* parent, db::Database& db, const QString& fundCode,
                               const CenterPeriod& period) {
    const AccumulatedCharges charges = LoadAccumulatedCharges(db, period);
    // Empty means that no rows were found, not that they sum to zero: accounts whose debits and
    // credits cancel still give a workbook.
    if (charges.isEmpty()) {
        ui::prompts().information(parent, kNoCenterCharges);
        return false;
    }
    xlsx::SpreadsheetApp app(parent);
    if (!openCostCenterTemplate(app, parent, fundCode, period)) return false;
    WriteAccumulatedSheet(app.workbook().sheet(kSheet), charges, period);
    return app.finish();
}

} // namespace vantor::statements
