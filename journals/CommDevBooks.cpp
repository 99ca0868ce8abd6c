/*
 * Posts one subsidiary's monthly journal postings into the SLSUMMARY ledger rows, builds a trial
 * balance of one fund from those rows, and writes it into a spreadsheet template. The steps share
 * no memory, only the table: PostCommDevLedgers stores the ending balances, and
 * BuildCommDevTrialBalance reads them back as stored, so a month has to be posted before its trial
 * balance can show its postings. ExportCommDevTrialBalance then works from the built rows alone,
 * without the database. The two database steps take their SQL from CommDevLedgerSql and the
 * subsidiary from kCommDevSubsidiary.
 */
#include "journals/CommDevBooks.h"

#include "core/TableNames.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/LastRow.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/XlsxError.h"

#include <QDate>
#include <QHash>
#include <QLocale>

namespace vantor::journals {

using data::FieldType;
using xlsx::CellRef;

namespace {

constexpr int kFirstSheetRows = 35;   // rows 10 to 44
// One row fewer than the first sheet, because row 10 of a further sheet holds the forwarded total.
constexpr int kFurtherSheetRows = 34; // rows 11 to 44
// Tied to the two counts above: 10 + 35 - 1 and 11 + 34 - 1 both give 44. Change all three
// together, or the sheet count and the fill loop of the export disagree.
constexpr int kLastAccountRow = 44;
// The export writes nothing in this row but refers to its D and E cells from the next sheet, so
// the totals must come from the template.
constexpr int kTotalRow = 45;

const QString kTrialBalanceTemplate = QStringLiteral("Trial Balance CommDev.xls");

// The locale is fixed to English so that file names and the month heading don't change with the
// user's system language.
QString monthName(int month) {
    return QLocale(QLocale::English).monthName(month);
}

} // namespace

QString ReadCommDevCode(db::Transaction& tr) {
    return ConfigText(tr, QStringLiteral("COMMDEVCODE"));
}

// Only the first three characters of the code decide, so "300-05" gives "TRUST FUND - " and the
// fund's name. A code of any other kind keeps the label passed in as previous.
QString CommDevFundLabel(const QString& fundCode, const QString& fundName, const QString& previous) {
    const QString kind = fundCode.left(3);
    if (kind == QLatin1String("100")) return QStringLiteral("GENERAL FUND");
    if (kind == QLatin1String("300")) return QStringLiteral("TRUST FUND - ") + fundName;
    if (kind == QLatin1String("200")) return QStringLiteral("SPECIAL EDUCATIONAL FUND");
    return previous;
}

QString CommDevMonthText(int year, int month) {
    return monthName(month).toUpper() + QStringLiteral(", ") + QString::number(year);
}

std::array<QString, 5> LoadReportHeadings(db::Transaction& tr) {
    std::array<QString, 5> h;
    for (int i = 0; i < 5; ++i)
        h[static_cast<size_t>(i)] = ConfigText(tr, QStringLiteral("HEADING%1").arg(i + 1));
    return h;
}

// Compares as text, not as numbers, and leaves out both bounds: "401" is a credit account, while
// "300" and "800" themselves are not. A longer code such as "300-1" sorts after "300" and so
// counts as credit. PostCommDevLedgers uses this to choose the side that carries the net amount.
bool IsCommDevCreditAccount(const QString& acctCode) {
    const QString code = acctCode.trimmed();
    return code > QLatin1String("300") && code < QLatin1String("800");
}

// BuildCommDevTrialBalance appends its values by position, so the order of these fields must match
// the order there.
CommDevTrialBalance::CommDevTrialBalance() {
    Rows.addField(QStringLiteral("AcctCode"), FieldType::Text, 20);
    Rows.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 10);
    Rows.addField(QStringLiteral("Debit"), FieldType::Currency);
    Rows.addField(QStringLiteral("Credit"), FieldType::Currency);
    Rows.addField(QStringLiteral("AcctName"), FieldType::Text, 50);
}

QString CommDevTrialBalance::TotalDebitText() const {
    return report::printfAmount(QStringLiteral("%12.2n"), TotalDebit);
}

QString CommDevTrialBalance::TotalCreditText() const {
    return report::printfAmount(QStringLiteral("%12.2n"), TotalCredit);
}

CommDevLedgerStatements CommDevLedgerSql() {
    CommDevLedgerStatements s;
    // The chart table differs by fund. A table name can't be a bound parameter, so the caller puts
    // it in for %1.
    s.ChartAccounts =
        QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM %1 WHERE SUBACCTCODE = :SUB ORDER BY ACCTCODE");
    s.EndingSums = QStringLiteral("SELECT ACCTCODE, SUM(ENDDEBIT), SUM(ENDCREDIT) FROM SLSUMMARY"
                                  " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND SUBACCTCODE = :SUB"
                                  " GROUP BY ACCTCODE");
    s.Zero = QStringLiteral("UPDATE SLSUMMARY SET TOTALDEBIT = 0, TOTALCREDIT = 0"
                            " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND SUBACCTCODE = :SUB");
    // The month's headers of the fund drive; their postings are reached by voucher number only.
    s.PostingSums =
        QStringLiteral("SELECT S.ACCTCODE, H.ECONUNIT, SUM(S.DEBIT), SUM(S.CREDIT)"
                       " FROM JEVH H JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM"
                       " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY"
                       " AND S.SUBACCTCODE STARTING WITH :SUB"
                       " GROUP BY S.ACCTCODE, H.ECONUNIT"
                       " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), S INDEX (JEVSUBS_JEVNUM)))");
    // IS NOT DISTINCT FROM lets a null unit match a null ECONUNIT, which a plain equals sign would
    // never do. Being an UPDATE, it adds no row for an account and unit that SLSUMMARY lacks.
    s.SetTotals = QStringLiteral("UPDATE SLSUMMARY SET TOTALDEBIT = :TD, TOTALCREDIT = :TC"
                                 " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND SUBACCTCODE = :SUB"
                                 " AND ACCTCODE = :ACCT AND ECONUNIT IS NOT DISTINCT FROM :UNIT");
    // Works from the totals already stored in the row, so it must run after Zero and SetTotals. A
    // null counts as 0: a null beginning debit with a total of 250 ends at 250.
    s.SetEnds =
        QStringLiteral("UPDATE SLSUMMARY SET ENDDEBIT = COALESCE(BEGINDEBIT, 0) + COALESCE(TOTALDEBIT, 0),"
                       " ENDCREDIT = COALESCE(BEGINCREDIT, 0) + COALESCE(TOTALCREDIT, 0)"
                       " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND SUBACCTCODE = :SUB");
    return s;
}

// Lists the chart's accounts, not the ledger's. An account without a summary row appears with
// zeros, and a summary row whose account is not in the chart reaches neither the rows nor the
// totals. Earlier contents of tb are cleared first, so it can be reused.
void BuildCommDevTrialBalance(db::Transaction& tr, const QString& fundCode, int year, int month,
                              CommDevTrialBalance& tb) {
    tb.Rows.emptyTable();
    tb.TotalDebit = Currency();
    tb.TotalCredit = Currency();
    const CommDevLedgerStatements sql = CommDevLedgerSql();
    const QDate start(year, month, 1);

    // The month's ending balances of every account, summed over the units, read once.
    QHash<QString, std::pair<Currency, Currency>> ends;
    db::Query sums(tr.database(), tr);
    sums.setSql(sql.EndingSums);
    sums.bind(QStringLiteral("FUND"), fundCode.trimmed());
    sums.bind(QStringLiteral("START"), start);
    sums.bind(QStringLiteral("SUB"), kCommDevSubsidiary);
    for (sums.open(); !sums.eof(); sums.next())
        ends.insert(sums.field(0).asString().trimmed(),
                    {sums.field(1).asCurrency(), sums.field(2).asCurrency()});
    sums.close();

    db::Query chart(tr.database(), tr);
    chart.setSql(sql.ChartAccounts.arg(SubsidiaryTableName(fundCode.trimmed())));
    chart.bind(QStringLiteral("SUB"), kCommDevSubsidiary);
    for (chart.open(); !chart.eof(); chart.next()) {
        const QString code = chart.field(0).asString().trimmed();
        const auto amounts = ends.value(code);
        tb.Rows.appendRecord({code, QVariant(), QVariant::fromValue(amounts.first),
                              QVariant::fromValue(amounts.second), chart.field(1).asString().trimmed()});
        tb.TotalDebit += amounts.first;
        tb.TotalCredit += amounts.second;
    }
    chart.close();
    tb.Rows.first();
}

// Recomputes the month from scratch: clear the totals, sum the postings, store the net per account
// and unit, then derive the ending balances. Since totals are set and not added to, posting the
// same month again doesn't double them. The result adds up what the SetTotals updates return.
int PostCommDevLedgers(db::Database& db, const QString& fundCode, int year, int month) {
    const CommDevLedgerStatements sql = CommDevLedgerSql();
    const QDate start(year, month, 1);
    const QString fund = fundCode.trimmed();
    int posted = 0;
    db::WriteWithRetries(db, db::Transaction::Mode::Snapshot, [&](db::Transaction& tr) {
        // The work may be run again after a failed try, so the count restarts here instead of
        // including the earlier attempt.
        posted = 0;
        auto keyed = [&](db::Query& q) {
            q.bind(QStringLiteral("FUND"), fund);
            q.bind(QStringLiteral("START"), start);
            q.bind(QStringLiteral("SUB"), kCommDevSubsidiary);
        };
        // Rows with no postings this month get no SetTotals, so without this step they would keep
        // totals from an earlier run.
        db::Query zero(db, tr);
        zero.setSql(sql.Zero);
        keyed(zero);
        zero.exec();

        struct Sum {
            QString Acct;
            QString Unit;
            bool NullUnit = false;
            Currency Debit;
            Currency Credit;
        };
        std::vector<Sum> list;
        db::Query sums(db, tr);
        sums.setSql(sql.PostingSums);
        sums.bind(QStringLiteral("FUND"), fund);
        sums.bind(QStringLiteral("FIRSTDAY"), QDateTime(start, QTime(0, 0)));
        // The upper bound is the first moment of the next month and is itself excluded, so a
        // voucher with a time of day on the last day still counts. For December it falls on
        // January 1 of the next year.
        sums.bind(QStringLiteral("AFTERDAY"), QDateTime(start.addMonths(1), QTime(0, 0)));
        sums.bind(QStringLiteral("SUB"), kCommDevSubsidiary);
        for (sums.open(); !sums.eof(); sums.next())
            list.push_back({sums.field(0).asString().trimmed(), sums.field(1).asString(),
                            sums.field(1).isNull(), sums.field(2).asCurrency(), sums.field(3).asCurrency()});
        sums.close();

        db::Query set(db, tr);
        set.setSql(sql.SetTotals);
        for (const Sum& s : list) {
            const bool credit = IsCommDevCreditAccount(s.Acct);
            keyed(set);
            // One side takes the whole net and the other is zero. Debits of 100 and credits of 250
            // give a credit account TC 150, but a debit account TD -150; the negative stays on its
            // own side.
            set.bind(QStringLiteral("TD"), credit ? Currency() : s.Debit - s.Credit);
            set.bind(QStringLiteral("TC"), credit ? s.Credit - s.Debit : Currency());
            set.bind(QStringLiteral("ACCT"), s.Acct);
            // An empty string and a null are different units to the statement, so the null read
            // from the voucher has to be bound as a null.
            if (s.NullUnit)
                set.bindNull(QStringLiteral("UNIT"));
            else
                set.bind(QStringLiteral("UNIT"), s.Unit);
            posted += static_cast<int>(set.exec());
        }

        db::Query ends(db, tr);
        ends.setSql(sql.SetEnds);
        keyed(ends);
        ends.exec();
        return true;
    });
    return posted;
}

// Rounds the accounts beyond the first 35 up to whole sheets of 34: 35 accounts need 1 sheet, 36
// and 69 need 2, and 70 need 3. No accounts still give one sheet.
int CommDevTrialBalanceSheets(int accounts) {
    if (accounts <= kFirstSheetRows) return 1;
    return 1 + (accounts - kFirstSheetRows + kFurtherSheetRows - 1) / kFurtherSheetRows;
}

// Returns true only when the workbook was finished, and sets outputPath only then. Journal and
// spreadsheet errors are shown to the user and give false; other exceptions pass to the caller.
bool ExportCommDevTrialBalance(const CommDevTrialBalance& tb, const CommDevTrialBalanceExport& request,
                               QWidget* parent, QString* outputPath) {
    try {
        const TemplateChoice t = ChooseTemplate(request.FundCode.trimmed(), QString(), kTrialBalanceTemplate);
        if (!t.Exists) {
            ui::prompts().error(parent, t.NotFoundMessage());
            return false;
        }
        xlsx::SpreadsheetApp app(parent);
        if (!app.openTemplate(t.Path, QString::number(request.Year) + u' ' + monthName(request.Month) + u' ' +
                                          kTrialBalanceTemplate))
            return false;
        xlsx::Workbook& wb = app.workbook();
        xlsx::Worksheet& first = wb.sheet(1);
        for (int i = 0; i < 4; ++i)
            first.setText({i + 1, 2}, request.Headings[static_cast<size_t>(i)]);
        first.setText({5, 2}, request.FundLabel);
        first.setText({7, 2}, QStringLiteral("MONTH: ") + CommDevMonthText(request.Year, request.Month));

        // The copies are made after the headings are written and before any account is, so each
        // sheet carries the headings but no account rows.
        std::vector<xlsx::Worksheet*> sheets{&first};
        const int count = CommDevTrialBalanceSheets(tb.Rows.recordCount());
        while (static_cast<int>(sheets.size()) < count) {
            xlsx::Worksheet& copy = wb.copySheet(*sheets.back(), *sheets.back());
            // The forwarding formulas refer to sheets by these names. The first sheet is not
            // renamed here, so the template must already call it "Sheet1".
            copy.setName(QStringLiteral("Sheet%1").arg(sheets.size() + 1));
            sheets.push_back(&copy);
        }
        size_t k = 0;
        int row = 10;
        for (int i = 0; i < tb.Rows.recordCount(); ++i) {
            // Tested before a row is written, so exactly 35 accounts don't open a second sheet.
            // This must agree with CommDevTrialBalanceSheets, or k would run past the sheets made.
            if (row > kLastAccountRow) {
                ++k;
                xlsx::Worksheet& next = *sheets[k];
                next.setText({10, 2}, QStringLiteral("Total Forwarded"));
                // After the increment, the zero-based k equals the one-based number of the sheet
                // before: on the second sheet k is 1 and the formula is "=Sheet1!D45". Each total
                // includes the one forwarded to it if the template's sum covers row 10.
                next.setFormula({10, 4}, QStringLiteral("=Sheet%1!D%2").arg(k).arg(kTotalRow));
                next.setFormula({10, 5}, QStringLiteral("=Sheet%1!E%2").arg(k).arg(kTotalRow));
                row = 11;
            }
            const data::Record r = tb.Rows.record(i);
            xlsx::Worksheet& sheet = *sheets[k];
            sheet.setText({row, 2}, r.asString(QStringLiteral("AcctName")));
            sheet.setText({row, 3}, r.asString(QStringLiteral("AcctCode")));
            const Currency debit = r.asCurrency(QStringLiteral("Debit"));
            const Currency credit = r.asCurrency(QStringLiteral("Credit"));
            // Zero amounts leave the template's cell untouched instead of printing a 0.
            if (!debit.isZero()) sheet.setNumber({row, 4}, debit);
            if (!credit.isZero()) sheet.setNumber({row, 5}, credit);
            ++row;
        }
        wb.setActiveSheet(first);
        if (!app.finish()) return false;
        if (outputPath) *outputPath = app.outputPath();
        return true;
    } catch (const JournalError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const xlsx::XlsxError& e) {
        ui::prompts().error(parent, e.message());
    }
    return false;
}

} // namespace vantor::journals
