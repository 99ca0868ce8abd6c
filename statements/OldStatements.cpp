/*
 * Builds a month's five old-chart statements by replacing markers in a copy of the fund's template
 * with figures. GenerateOldStatements turns the choice into an OldStatementRun, opens the
 * workbook, reads the settings, loads OldChartBalances, fills the sheets, runs the follow-up,
 * commits, and then finishes the workbook. The settings and the balances must be in place before
 * any sheet is filled, because the side of an amount and the amount itself come from them. Three
 * income and balance sheets with comparatives and the condensed balance sheet share one marker
 * walk, in which a row's account list is taken out of its cell, checked and summed in memory.
 * Errors travel as exceptions up to GenerateOldStatements, which rolls back and shows one message.
 */
#include "statements/OldStatements.h"

#include "core/SharedRoutines.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "statements/FundCodes.h"
#include "statements/OldChartRanges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace vantor::statements {

using xlsx::CellRef;

namespace {

const QString kIncomeDetailed = QStringLiteral("Income Statement Detailed");
const QString kEquity = QStringLiteral("statement of government equity");
const QString kIncomeCondensed = QStringLiteral("Income Statement Condensed");
const QString kBalanceDetailed = QStringLiteral("Balance Sheet Detailed");
const QString kBalanceCondensed = QStringLiteral("Balance Sheet Condensed");
const QString kTemplateName = QStringLiteral("fs.xlsx");

// The walk stops at row 350, so a template row added below it is not filled until kLastRow grows.
// Columns count from 1 for A, the same numbering that CellRef gets.
constexpr int kFirstRow = 7;
constexpr int kLastRow = 350;
constexpr int colA = 1, colB = 2, colE = 5, colF = 6, colJ = 10, colK = 11;

// The C locale keeps the month names in English whatever the user's system is set to.
QString longDate(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("MMMM d, yyyy"));
}

// "December 31,2017": the balance sheets' form, no blank after the comma.
QString balanceSheetDate(const QDate& d) {
    return QLocale::c().toString(d, QStringLiteral("MMMM dd,yyyy"));
}

QString rowPlace(const QString& sheet, int row) {
    return QStringLiteral("Row %1 of \"%2\"").arg(row).arg(sheet);
}

// Throws instead of returning null, so the fill functions can use the sheet at once. It also makes
// the sheet active, so "Balance Sheet Condensed", filled last, is the active one when the five
// fills are done.
xlsx::Worksheet& sheetOf(xlsx::Workbook& wb, const QString& name) {
    xlsx::Worksheet* s = wb.findSheet(name);
    if (!s) throw OldStatementError(QStringLiteral("The template has no sheet \"%1\".").arg(name));
    wb.setActiveSheet(*s);
    return *s;
}

// The marker cell's value as text. An error value is a fault of the template (except where the sheet treats
// it as empty): it is named rather than taken for a marker.
QString markerText(const xlsx::Worksheet& s, int row, int column, bool errorIsEmpty) {
    const xlsx::CellValue v = s.value(CellRef{row, column});
    if (v.type == xlsx::CellValue::Type::Error) {
        if (errorIsEmpty) return {};
        throw OldStatementError(QStringLiteral("Cell %1 of \"%2\" holds the error %3.")
                                    .arg(CellRef{row, column}.address(), s.name(), v.text));
    }
    return v.text;
}

// The row's list, taken out of its cell (the copy keeps no lists).
QString takeList(xlsx::Worksheet& s, int row, int column) {
    const QString list = s.text(CellRef{row, column});
    s.clearContents(xlsx::Range(CellRef{row, column}));
    return list;
}

// A list whose items all have their codes: an empty item between two ";" or a range without one of its codes
// would silently sum nothing (or everything up to a bound), so the row is named instead.
void checkList(const QString& list, const QString& sheet, int row) {
    // NextCodeRange shortens the list it is given, so the check works on a copy and the caller's
    // list stays whole for the summing. The item's text is cut out beforehand because only its
    // bounds are left afterwards. A single code passes only if both bounds come back filled.
    // "211;;213" stops at its second item, before any amount of the row is written.
    QString rest = list;
    while (!rest.isEmpty()) {
        const qsizetype semi = rest.indexOf(QLatin1Char(';'));
        const QString item = semi < 0 ? rest : rest.left(semi);
        QString from, to;
        NextCodeRange(rest, from, to);
        if (from.trimmed().isEmpty() || to.trimmed().isEmpty())
            throw OldStatementError(
                QStringLiteral("%1: the account list \"%2\" has an item without an account code (\"%3\"). "
                               "Correct the template; nothing was saved.")
                    .arg(rowPlace(sheet, row), list, item));
    }
}

// Codes are compared as text, character by character, not as numbers: "1000" is below "300", and
// "684" is below "6841".
bool below(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

// Credit-normal when the code is not below the first credit code and below the code that ends them.
bool creditNormal(const QString& code, const OldStatementRun& run) {
    // With the defaults 300 and 700, "300" and "699" are credit-normal, while "299" and "700" are
    // debit-normal.
    return !below(code, run.CreditStartCode) && below(code, run.CreditEndCode);
}

// A single code becomes a range whose two bounds are equal, which is why Single stays false.
// Blanks around the bounds are removed here because NextCodeRange's results are also used
// untrimmed by callers.
AccountRanges oneRange(const QString& low, const QString& high) {
    AccountRanges r(1);
    r[0].Low = low.trimmed();
    r[0].High = high.trimmed();
    r[0].Single = false;
    return r;
}

// Visits every marker cell of a sheet, rows 7 to 350, its three columns left to right.
template <class Visit>
void walkMarkers(xlsx::Worksheet& s, int firstColumn, bool errorIsEmpty, const OldStatementRun& run,
                 Visit visit) {
    // With firstColumn at F, the columns F, G and H are read. A visitor may write to the right of
    // or below its cell, and the walk then meets the new value instead of the marker: a
    // comparative figure put in column c + 1 replaces an "xxx" there before it is visited.
    // Changing the direction of the walk would change which marker of a row takes the list.
    for (int r = kFirstRow; r <= kLastRow; ++r) {
        for (int c = firstColumn; c < firstColumn + 3; ++c) {
            const QString text = markerText(s, r, c, errorIsEmpty);
            if (text.isEmpty()) continue;
            // The accountant marker is recognised in upper or lower case, whereas the visitors
            // accept "xxx" only in exactly that form.
            if (text.toUpper() == QLatin1String("ACCOUNTANTNAME"))
                s.setText(CellRef{r, c}, run.AccountantName);
            else
                visit(r, c, text);
        }
    }
}

void fillIncomeDetailed(xlsx::Workbook& wb, const OldChartBalances& b, const OldStatementRun& run) {
    xlsx::Worksheet& s = sheetOf(wb, kIncomeDetailed);
    s.setText(CellRef{1, colA}, HeadingLine1);
    s.setText(CellRef{4, colA}, QStringLiteral("For the Period Ended ") + longDate(run.MonthEnd));
    s.setText(CellRef{5, colA}, QStringLiteral("With Comparative Figures for CY ") +
                                    QString::number(run.ComparativeMonth.year()));
    bool first = true;
    walkMarkers(s, colF, false, run, [&](int r, int c, const QString& text) {
        if (text != QLatin1String("xxx")) return;
        // The column of the first "xxx" decides where the two years stand in row 7. This happens
        // before the list is looked at, so a marker in a row without a list places them too.
        if (first) {
            s.setNumber(CellRef{7, c}, static_cast<double>(run.StatementMonth.year()));
            s.setNumber(CellRef{7, c + 1}, static_cast<double>(run.ComparativeMonth.year()));
            first = false;
        }
        QString list = takeList(s, r, colJ);
        if (list.isEmpty()) return;
        checkList(list, kIncomeDetailed, r);
        // Each item is turned into an amount by its own side and then added, so an expense adds to
        // the row instead of reducing it. For "650;701", with 650 at debit 10 and credit 500 and
        // 701 at debit 80, the row shows 490 + 80 = 570. The lower code sets the side for its
        // whole range, and an account covered by two items counts twice.
        Currency current, comparative;
        while (!list.isEmpty()) {
            QString low, high;
            NextCodeRange(list, low, high);
            const AccountRanges range = oneRange(low, high);
            const QString code = low.trimmed();
            // Revenue and equity accounts ("300" to "684") are credit-normal; 684 itself follows the chart
            // in the month and is an expense in the comparative column.
            bool debit = below(code, QStringLiteral("300")) || below(QStringLiteral("684"), code);
            // An empty NormalBalance684, left when the chart has no such account, counts as
            // credit. With "C", debit 100 and credit 250 in both months, the current figure is 150
            // and the comparative one is -150.
            if (code == QLatin1String("684")) debit = run.NormalBalance684 == QLatin1String("D");
            const bool comparativeDebit =
                below(code, QStringLiteral("300")) || !below(code, QStringLiteral("684"));
            current += b.monthEnd(range, run.StatementMonth).amount(debit);
            comparative += b.monthEnd(range, run.ComparativeMonth).amount(comparativeDebit);
        }
        s.setNumber(CellRef{r, c}, current);
        s.setNumber(CellRef{r, c + 1}, comparative);
    });
}

void fillEquity(xlsx::Workbook& wb, const OldStatementRun& run) {
    // Only headings are written; the rows are not walked, so markers on this sheet stay as they
    // are in this pass.
    xlsx::Worksheet& s = sheetOf(wb, kEquity);
    s.setText(CellRef{1, colA}, HeadingLine1);
    s.setText(CellRef{11, colA}, QStringLiteral("As of ") + longDate(run.MonthEnd));
}

void fillIncomeCondensed(xlsx::Workbook& wb, const OldChartBalances& b, const OldStatementRun& run) {
    xlsx::Worksheet& s = sheetOf(wb, kIncomeCondensed);
    s.setText(CellRef{1, colA}, HeadingLine1);
    s.setText(CellRef{7, colA}, QStringLiteral("For the Period Ended ") + longDate(run.MonthEnd));
    s.setText(CellRef{8, colA}, QStringLiteral("With Comparative Figures for CY ") +
                                    QString::number(run.ComparativeMonth.year()));
    walkMarkers(s, colF, false, run, [&](int r, int c, const QString& text) {
        if (text != QLatin1String("xxx")) return;
        const QString list = takeList(s, r, colJ);
        if (list.isEmpty()) return;
        checkList(list, kIncomeCondensed, r);
        // The list is summed as one set, so an account covered by two items counts once:
        // "401-405;403" takes 403 a single time. The first three characters of the list give the
        // side for the entire row and for both years, with no special case for 684.
        const AccountRanges set = AcctRangesToSQL(list);
        const bool debit = !creditNormal(list.left(3), run);
        s.setNumber(CellRef{r, c}, b.monthEnd(set, run.StatementMonth).amount(debit));
        s.setNumber(CellRef{r, c + 1}, b.monthEnd(set, run.ComparativeMonth).amount(debit));
    });
}

void fillBalanceDetailed(xlsx::Workbook& wb, const OldChartBalances& b, const OldStatementRun& run) {
    xlsx::Worksheet& s = sheetOf(wb, kBalanceDetailed);
    s.setText(CellRef{1, colA}, HeadingLine1);
    s.setText(CellRef{4, colA}, QStringLiteral("As of ") + balanceSheetDate(run.MonthEnd));
    s.setText(CellRef{5, colA}, QStringLiteral("With Comparative Figures for CY ") +
                                    QString::number(run.ComparativeMonth.year()));
    const QString equity501 = QStringLiteral("501");
    const AccountRanges account501 = oneRange(equity501, equity501);
    bool first = true;
    bool positiveRowNext = true; // the first of the two sign rows shows a surplus, the second a deficit
    // This is the one sheet where error values in the marker columns are skipped instead of ending
    // the run.
    walkMarkers(s, colF, true, run, [&](int r, int c, const QString& text) {
        if (text == QLatin1String("<ending>")) {
            s.clearContents(xlsx::Range(CellRef{r, c}));
            s.setText(CellRef{r, colB}, QStringLiteral("Government Equity - ") + longDate(run.MonthEnd));
            return;
        }
        if (text != QLatin1String("xxx")) return;
        if (first) {
            s.setNumber(CellRef{8, c}, static_cast<double>(run.StatementMonth.year()));
            s.setNumber(CellRef{8, c + 1}, static_cast<double>(run.ComparativeMonth.year()));
            first = false;
        }
        QString list = takeList(s, r, colK).trimmed();
        // The list must be exactly "501" to fill the pair of rows; "501;684" goes on to the sign
        // rows below. With an opening of 1,000 and a month-end balance of 1,250, this row shows
        // 1,000 and the next one 250. The next row is written from here, so the template must keep
        // it free for the change.
        if (list == equity501) {
            // The equity at the start of the year, then what the year has added to it.
            const Currency start = b.opening(equity501, run.YearStart).amount(false);
            const Currency previousStart = b.opening(equity501, run.PreviousYearStart).amount(false);
            s.setNumber(CellRef{r, c}, start);
            s.setNumber(CellRef{r, c + 1}, previousStart);
            s.setNumber(CellRef{r + 1, c}, b.monthEnd(account501, run.StatementMonth).amount(false) - start);
            s.setNumber(CellRef{r + 1, c + 1},
                        b.monthEnd(account501, run.ComparativeMonth).amount(false) - previousStart);
            return;
        }
        if (list.isEmpty()) return;
        checkList(list, kBalanceDetailed, r);
        QString low, high;
        // After this call the list holds only what follows the first item. For "501;684" the range
        // is 501 and the remainder "684" marks a sign row, so the test on the list further down
        // must come after this step.
        NextCodeRange(list, low, high); // only the first item counts; the rest tells a sign row
        const bool debit = !creditNormal(low, run);
        const AccountRanges range = oneRange(low, high);
        const bool netted = !run.Detailed && low.startsWith(QLatin1Char('2'));
        // Worked out for every row but added only when netted is true. "211-219" gives the contra
        // range 311 to 319.
        const AccountRanges contra = oneRange(ContraAcctCode(low), ContraAcctCode(high));
        // Debits and credits of both ranges are joined before the side is applied, so the contra
        // account reduces the amount. With 221 at debit 500 and 321 at credit 120, the
        // debit-normal result is 380. Both dates go through the same steps, which keeps the two
        // columns comparable.
        const auto sumsAt = [&](const QDate& date) {
            DebitCredit sums = b.monthEnd(range, date);
            if (netted) sums += b.monthEnd(contra, date);
            return sums.amount(debit);
        };
        const Currency current = sumsAt(run.StatementMonth);
        const Currency comparative = sumsAt(run.ComparativeMonth);
        if (list == QLatin1String("684")) {
            // The order of the sign rows in the template matters, since the flag turns at the
            // first one whether or not it shows a figure. A current amount of -40 puts nothing in
            // the first row and 40 in the second.
            if (positiveRowNext) {
                positiveRowNext = false;
                if (current > Currency()) s.setNumber(CellRef{r, c}, current);
            } else if (current < Currency()) {
                s.setNumber(CellRef{r, c}, -current);
            }
        } else {
            s.setNumber(CellRef{r, c}, current);
        }
        s.setNumber(CellRef{r, c + 1}, comparative);
    });
}

void fillBalanceCondensed(xlsx::Workbook& wb, const OldChartBalances& b, const OldStatementRun& run) {
    xlsx::Worksheet& s = sheetOf(wb, kBalanceCondensed);
    s.setText(CellRef{1, colA}, HeadingLine1);
    s.setText(CellRef{7, colA}, QStringLiteral("As of ") + balanceSheetDate(run.MonthEnd));
    s.setText(CellRef{10, colA}, run.FundCaption + QLatin1Char(' ') + run.FundCode);
    walkMarkers(s, colE, false, run, [&](int r, int c, const QString& text) {
        if (text != QLatin1String("xxx")) return;
        const QString list = takeList(s, r, colK);
        if (list.isEmpty()) return;
        checkList(list, kBalanceCondensed, r);
        AccountRanges contra;
        // The contra ranges are built even when Detailed is set, so a list they cannot be made
        // from ends the run in either mode. The range error knows only its item, so the sheet and
        // the row are added here.
        try {
            contra = ContraRangesToSQL(list);
        } catch (const OldChartRangeError& e) {
            throw OldStatementError(rowPlace(kBalanceCondensed, r) + QStringLiteral(": ") + e.message());
        }
        // The first character of the list decides whether the row is netted, while contra holds a
        // range for each "2" item. "221;131;222" adds 321 and 322; "131;221" adds no contra
        // account.
        DebitCredit sums = b.monthEnd(AcctRangesToSQL(list), run.StatementMonth);
        if (!run.Detailed && list.startsWith(QLatin1Char('2')))
            sums += b.monthEnd(contra, run.StatementMonth);
        const QString code = list.left(3);
        // The starting value serves the codes the branches below do not catch, those from
        // CreditEndCode upward: with the default 700, "701" is debit-normal. Account 684 is tested
        // first because it would otherwise fall among the credit codes.
        bool debit = true;
        if (code == QLatin1String("684"))
            debit = run.NormalBalance684 == QLatin1String("D");
        else if (below(code, run.CreditStartCode))
            debit = true;
        else if (below(code, run.CreditEndCode))
            debit = false;
        s.setNumber(CellRef{r, c}, sums.amount(debit));
    });
}

std::optional<QString> configValue(db::Transaction& tr, const QString& name) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = ?"));
    q.bind(0, name);
    q.open();
    // A missing row and a blank value differ: only the missing row gives nullopt and so the
    // caller's default. A row holding just blanks gives an empty text, which replaces the default.
    if (q.eof()) return std::nullopt;
    return q.field(QStringLiteral("PARAMVALUE")).asString().trimmed();
}

QString messageOf(const std::exception& e) {
    // The program's own errors carry their text as a QString and are tried first. For the rest,
    // what() is read as UTF-8, the encoding toStdString writes.
    if (const auto* s = dynamic_cast<const OldStatementError*>(&e)) return s->message();
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) return d->message();
    if (const auto* n = dynamic_cast<const InvalidTableName*>(&e)) return n->message();
    return QString::fromUtf8(e.what());
}

// The fund's template, copied from "templates 100" when its folder has none. A copy that fails shows as the
// missing template when it is opened.
QString fundTemplate(const QString& fundCode) {
    // The code becomes part of a folder name, so it is checked before any path is built from it.
    // The copy made below stays in the fund's folder, so later runs use it and do not pick up
    // changes to the "templates 100" file.
    if (!IsValidFundCode(fundCode, true))
        throw InvalidTableName(QStringLiteral("\"%1\" is not a fund code.").arg(fundCode));
    const QString folder = QStringLiteral("templates ") + fundCode;
    const QString path = xlsx::SpreadsheetApp::templatePath(folder, kTemplateName);
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::copy(xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates 100"), kTemplateName), path);
    }
    return path;
}

} // namespace

OldStatementError::OldStatementError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

bool OldStatementRun::allTrustFunds() const {
    return FundCode == kAllTrustFundsCode;
}

OldStatementRun OldStatementRun::of(const OldStatementChoice& choice) {
    OldStatementRun run;
    run.FundCode = choice.FundCode.trimmed();
    run.FundCaption = choice.FundCaption;
    run.Detailed = choice.Detailed;
    // The first of the month is the date the month-end rows are looked up by, so it must stay day
    // 1. February 2020 gives a MonthEnd of 29 February 2020, a ComparativeMonth of 1 February 2019
    // and a PreviousYearStart of 1 January 2019. Year and month must already be valid here.
    run.StatementMonth = QDate(choice.Year, choice.Month, 1);
    run.MonthEnd = LastDayOfMonth(run.StatementMonth);
    run.YearStart = QDate(choice.Year, 1, 1);
    run.ComparativeMonth = run.StatementMonth.addYears(-1);
    run.PreviousYearStart = QDate(choice.Year - 1, 1, 1);
    return run;
}

// ---- Balances
// ------------------------------------------------------------------------------------------------

QString OldChartBalancesSql() {
    // load reads these columns by position, so a new one belongs at the end. The fixed PLAN ties
    // the statement to the index PK_GLSUMMARY by name; renaming or dropping that index makes the
    // read fail.
    return QStringLiteral("SELECT G.ACCTCODE, G.BEGINDEBIT AS BD, G.BEGINCREDIT AS BC, G.ENDDEBIT AS ED, "
                          "G.ENDCREDIT AS EC FROM GLSUMMARY G WHERE G.FUNDCODE = ? AND G.STARTDATE = ? "
                          "PLAN (G INDEX (PK_GLSUMMARY))");
}

void OldChartBalances::load(db::Transaction& tr, const OldStatementRun& run) {
    // Rows are added to what the maps hold, so a second load without clearing would double the
    // figures.
    monthEnds_.clear();
    openings_.clear();
    // One fund's rows of one date (its units' rows are added up): the key's first two columns bound the read.
    db::Query q(tr.database(), tr);
    q.setSql(OldChartBalancesSql());
    // For January the statement month and the start of the year are the same date. Month-end and
    // opening figures therefore go into separate maps, each read taking its own pair of columns.
    const auto read = [&](const QString& fund, const QDate& date, bool ends) {
        q.bind(0, fund);
        q.bind(1, date);
        // Columns by position (ACCTCODE, BD, BC, ED, EC), and one map per date looked up once.
        QHash<QString, DebitCredit>& rows = ends ? monthEnds_[date] : openings_[date];
        const int debit = ends ? 3 : 1;
        for (q.open(); !q.eof(); q.next())
            rows[q.field(0).asString()] += DebitCredit{q.field(debit).asCurrency(), q.field(debit + 1).asCurrency()};
        // Closed so that the same query can be bound and opened again for the next fund and date.
        q.close();
    };
    // The trial balance stores the month-end rows of all trust funds together under their own code; the
    // openings lie in each trust fund's rows.
    read(run.FundCode, run.StatementMonth, true);
    read(run.FundCode, run.ComparativeMonth, true);
    const QStringList openingFunds =
        run.allTrustFunds() ? FundCodesInBooks(tr, FundRange::Trust) : QStringList{run.FundCode};
    // The funds' openings add up under the same date and account: credits of 300 and 200 on
    // account 501 in two trust funds give an opening credit of 500.
    for (const QString& fund : openingFunds) {
        read(fund, run.YearStart, false);
        read(fund, run.PreviousYearStart, false);
    }
}

// Goes through the date's accounts and tests each against the ranges, so overlapping ranges do not
// count an account twice. A date that was not loaded gives zero sums, not an error, so callers
// must pass exactly the dates used by load.
DebitCredit OldChartBalances::monthEnd(const AccountRanges& ranges, const QDate& date) const {
    DebitCredit sums;
    const auto rows = monthEnds_.constFind(date);
    if (rows == monthEnds_.cend()) return sums;
    for (auto it = rows->cbegin(); it != rows->cend(); ++it)
        if (InAccountRanges(ranges, it.key())) sums += it.value();
    return sums;
}

// Looks up the one code exactly, without ranges; an unknown date or account gives zero sums.
DebitCredit OldChartBalances::opening(const QString& account, const QDate& date) const {
    const auto rows = openings_.constFind(date);
    if (rows == openings_.cend()) return {};
    return rows->value(account);
}

// Repeated calls for the same date and account add up, as the rows of several units do in load.
void OldChartBalances::addMonthEnd(const QDate& date, const QString& account, const DebitCredit& amounts) {
    monthEnds_[date][account] += amounts;
}

void OldChartBalances::addOpening(const QDate& date, const QString& account, const DebitCredit& amounts) {
    openings_[date][account] += amounts;
}

// ---- The run
// -------------------------------------------------------------------------------------------------

QString OldStatementsOutputName(int year, int month) {
    // The name depends on year and month alone, so runs of different funds for the same month get
    // the same one.
    return QString::number(year) + QLatin1Char(' ') + QLocale::c().monthName(month) +
           QStringLiteral(" Income.xlsx");
}

void ReadOldStatementSettings(db::Transaction& tr, OldStatementRun& run, const QString& previousAccountant) {
    // CREDITSTART and CREDITEND set the sides on the condensed income statement and both balance
    // sheets; the detailed income statement has its own fixed bounds, 300 and 684, and does not
    // follow them.
    run.AccountantName = configValue(tr, QStringLiteral("ACCOUNTANT")).value_or(previousAccountant);
    run.CashAcctCode = configValue(tr, QStringLiteral("CASHACCT")).value_or(QStringLiteral("000"));
    run.MdsAcctCode = configValue(tr, QStringLiteral("MDSACCT")).value_or(QStringLiteral("001"));
    run.CreditStartCode = configValue(tr, QStringLiteral("CREDITSTART")).value_or(QStringLiteral("300"));
    run.CreditEndCode = configValue(tr, QStringLiteral("CREDITEND")).value_or(QStringLiteral("700"));
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT DC FROM CHART WHERE ACCTCODE = '684'"));
    q.open();
    run.NormalBalance684 = q.eof() ? QString() : q.field(QStringLiteral("DC")).asString().trimmed();
}

void FillOldStatementSheets(xlsx::Workbook& wb, const OldChartBalances& balances,
                            const OldStatementRun& run) {
    // A workbook error names the sheet it happened on; the run's own errors name it already.
    const auto onSheet = [](const QString& sheet, const std::function<void()>& fill) {
        // Only workbook errors are caught and given the sheet's name; an OldStatementError passes
        // through unchanged. Sheets filled before a failure stay filled in memory, so the caller
        // must not save the workbook after an exception.
        try {
            fill();
        } catch (const xlsx::XlsxError& e) {
            throw OldStatementError(QStringLiteral("\"%1\": %2").arg(sheet, QString::fromUtf8(e.what())));
        }
    };
    onSheet(kIncomeDetailed, [&] { fillIncomeDetailed(wb, balances, run); });
    onSheet(kEquity, [&] { fillEquity(wb, run); });
    onSheet(kIncomeCondensed, [&] { fillIncomeCondensed(wb, balances, run); });
    onSheet(kBalanceDetailed, [&] { fillBalanceDetailed(wb, balances, run); });
    onSheet(kBalanceCondensed, [&] { fillBalanceCondensed(wb, balances, run); });
}

QString GenerateOldStatements(QWidget* parent, db::Transaction& tr, const OldStatementChoice& choice,
                              QString& accountantName, const OldStatementsFollowUp& followUp) {
    // Checked before the run is built, because its dates are made directly from these numbers.
    if (choice.Year <= 0 || choice.Month < 1 || choice.Month > 12) {
        ui::prompts().error(parent, QStringLiteral("Select a year and a month."));
        return {};
    }
    OldStatementRun run = OldStatementRun::of(choice);
    QString templatePath;
    try {
        templatePath = fundTemplate(run.FundCode);
    } catch (const std::exception& e) {
        ui::prompts().error(parent, messageOf(e));
        return {};
    }
    xlsx::SpreadsheetApp app(parent);
    if (!app.openTemplate(templatePath, OldStatementsOutputName(choice.Year, choice.Month))) return {};
    try {
        // Anything still uncommitted in the window's transaction is dropped here. The settings,
        // the balances and the follow-up then share one newly started transaction.
        if (tr.active()) tr.rollback();
        tr.start();
        ReadOldStatementSettings(tr, run, accountantName);
        OldChartBalances balances;
        balances.load(tr, run);
        FillOldStatementSheets(app.workbook(), balances, run);
        if (followUp) followUp(tr, app.workbook(), run);
        // The commit stands inside the try block, so one that fails is reported like other errors
        // and finish is not reached.
        tr.commit();
    } catch (const std::exception& e) {
        // The transaction may not be active here, for instance when start itself threw, so it is
        // tested before the rollback.
        if (tr.active()) tr.rollback();
        ui::prompts().error(parent, messageOf(e));
        return {};
    }
    // Set only after the commit, so a failed run leaves the window's accountant name as it was.
    accountantName = run.AccountantName;
    if (!app.finish()) return {};
    return app.outputPath();
}

} // namespace vantor::statements
