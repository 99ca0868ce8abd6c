/*
 * Copies a wages template, reads from its code row which field belongs in which column, and writes
 * the journal's rows, totals and recapitulation into the copy. Export drives everything: the
 * parsed columns in cols_ define the table's fields, the caller's fill supplies the data, and only
 * then are the sheets written. Each full sheet ends in a totals row that the next sheet picks up
 * by formula, so the last sheet's grand total covers the whole month in the carried columns. The
 * output path is set only after the workbook is finished.
 */
#include "journals/WagesWorkbook.h"

#include "core/SharedRoutines.h"
#include "core/TableNames.h"
#include "journals/CashDisbursementJournal.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/Recap.h"
#include "platform/data/DataError.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/CodeRow.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QLocale>

namespace vantor::journals {

using xlsx::CellRef;
using xlsx::Range;
using xlsx::Worksheet;

namespace {

const QString kTemplate = QStringLiteral("journal-csdW.xls");
// The page totals' columns, whatever the code row holds: F, G, I to P and R.
constexpr int kTotalColumns[] = {6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 18};
// The same row as kLastRow + 1, where a full sheet has its page totals.
constexpr int kBordersDownTo = 39;

// A code of at most six characters names an amount column of the rows, a longer one a text column.
bool namesAmount(const QString& code) {
    // "D701", "DEBIT" and "CREDIT" are amounts by this rule, "ACCTCODE" with its eight characters
    // is text.
    return code.size() <= 6;
}

QString column(int c) {
    return xlsx::columnName(c);
}

} // namespace

QString WagesPeriodText(int year, int month) {
    return QStringLiteral("FOR THE MONTH OF ") + QLocale(QLocale::English).monthName(month).toUpper() +
           QStringLiteral(", ") + QString::number(year);
}

// Codes is indexed by sheet column and keeps every code, while the debit and credit lists take
// only the four-character ones. "DEBIT" therefore stays a plain field code although it begins with
// "D", and so does "d701", because the side letter is matched in upper case. With PrefixLength 1
// the account part of "D701" is "701".
JournalColumns ParseWagesColumns(const xlsx::CodeRow& row) {
    JournalColumns cols;
    cols.FirstColumn = row.firstColumn;
    cols.MarkerColumn = row.markerColumn;
    cols.LastColumn = row.lastColumn();
    cols.PrefixLength = 1;
    cols.Codes.resize(row.markerColumn + 1);
    for (int c = row.firstColumn; c <= cols.LastColumn; ++c) {
        const QString code = row.raw(c).trimmed();
        cols.Codes[c] = code;
        if (code.size() != 4) continue;
        const bool debit = code.startsWith(u'D');
        if (!debit && !code.startsWith(u'C')) continue;
        QStringList& list = debit ? cols.DebitColumns : cols.CreditColumns;
        // A code repeated in the row enters the list once, but the string below once for each
        // column.
        if (!list.contains(code)) list << code;
        (debit ? cols.DebitList : cols.CreditList) += u' ' + code + u' ';
    }
    return cols;
}

WagesWorkbook::WagesWorkbook(db::Transaction& tr, QWidget* parent) : tr_(tr), parent_(parent) {}

bool WagesWorkbook::Export(const JournalExport& request, data::MemTable& rows, RecapTables& recap,
                           const JournalWorkbook::GridFill& fill) {
    output_.clear();
    const JournalSelection& s = request.Selection;
    try {
        // The fund's own folder only: wages templates are not kept per unit.
        const TemplateChoice t = ChooseTemplate(s.FundCode.trimmed(), QString(), kTemplate);
        if (!t.Exists) {
            ui::prompts().error(parent_, t.NotFoundMessage());
            return false;
        }
        xlsx::SpreadsheetApp app(parent_);
        if (!app.openTemplate(t.Path, JournalOutputName(s.Year, s.Month, kTemplate))) return false;
        xlsx::Workbook& wb = app.workbook();
        Worksheet& first = wb.sheet(QStringLiteral("Sheet1"));
        first.setText(CellRef::parse(u"A3"), request.Heading);
        first.setText(CellRef::parse(u"A4"), WagesPeriodText(s.Year, s.Month));
        first.setText(CellRef::parse(u"B5"), s.FundTitle);

        cols_ = ParseWagesColumns(xlsx::readCodeRow(first, kCodeRow, 6, 69));
        if (cols_.LastColumn > 26)
            throw JournalError(QStringLiteral("The template's code row %1 runs to column %2; its last code "
                                              "column must lie within Z.")
                                   .arg(kCodeRow)
                                   .arg(column(cols_.LastColumn)));
        // The order matters: the fields are built from the parsed columns, and checkCodes compares
        // the codes with those fields.
        DefineCashDisbursements(rows, cols_);
        checkCodes(rows);

        // Ends whatever transaction was open, so that the account check reads in a fresh one,
        // which is closed again before fill runs.
        tr_.rollback();
        tr_.start();
        checkAccounts();
        tr_.commit();

        // From here on the rows must hold the month's data, and recap too unless the caller filled
        // it earlier; nothing in this class loads either.
        if (!fill(cols_)) return false;
        // Success without a workbook: the rows are filled, but OutputPath() stays empty.
        if (request.NoExcel) return true;

        WriteSheets(wb, rows);
        WriteRecap(wb, recap);
        first.selectCell(CellRef::parse(u"D23"));
        wb.setActiveSheet(first);
        if (!app.finish()) return false;
        output_ = app.outputPath();
        return true;
    } catch (const JournalError& e) {
        tr_.rollback();
        ui::prompts().error(parent_, e.message());
    } catch (const xlsx::XlsxError& e) {
        tr_.rollback();
        ui::prompts().error(parent_, e.message());
    } catch (const db::DbError& e) {
        tr_.rollback();
        ui::prompts().error(parent_, e.message());
    } catch (const InvalidTableName& e) {
        tr_.rollback();
        ui::prompts().error(parent_, e.message());
    } catch (const data::DataError& e) {
        tr_.rollback();
        ui::prompts().error(parent_, QString::fromUtf8(e.what()));
    }
    return false;
}

void WagesWorkbook::checkCodes(const data::MemTable& rows) const {
    // Every code names a column of the rows: an amount column for a short code, a text column for a long
    // one. A code that names none is refused before anything is written.
    QStringList bad;
    for (int c = 6; c <= cols_.LastColumn; ++c) {
        const QString code = cols_.Code(c);
        if (code.isEmpty()) continue;
        const int i = rows.fieldIndex(code);
        // The field's type must agree with the code's length as well, since writeRow chooses
        // between number and text by length alone.
        const bool ok =
            i >= 0 && (rows.fields().at(i).type == data::FieldType::Currency) == namesAmount(code);
        if (!ok) bad << QStringLiteral("\"%1\" (column %2)").arg(code, column(c));
    }
    if (!bad.isEmpty())
        throw JournalError(QStringLiteral("The codes %1 of the wages template's code row %2 name no column "
                                          "of the journal. An account column is \"D\" or \"C\" and a "
                                          "three-character account code, such as D701.")
                               .arg(bad.join(QStringLiteral(", ")))
                               .arg(kCodeRow));
}

// An unknown account is only reported, one message per code, and the export goes on; checkCodes,
// in contrast, stops it. "D701" is looked up as "701", and an account with both a debit and a
// credit column is looked up twice.
void WagesWorkbook::checkAccounts() {
    db::Query chart(tr_.database(), tr_);
    chart.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CHART WHERE ACCTCODE = ?"));
    for (const QStringList* side : {&cols_.DebitColumns, &cols_.CreditColumns})
        for (const QString& code : *side) {
            const QString acct = code.mid(1, 5).trimmed();
            chart.bind(0, acct);
            chart.open();
            const bool found = !chart.eof();
            chart.close();
            if (!found) ui::prompts().error(parent_, acct + QStringLiteral(" is not a valid Account Code."));
        }
}

void WagesWorkbook::WriteSheets(xlsx::Workbook& wb, const data::MemTable& rows) {
    Worksheet& first = wb.sheet(QStringLiteral("Sheet1"));
    std::vector<Worksheet*> sheets{&first};
    auto addSheet = [&] {
        Worksheet& copy = wb.copySheet(first, *sheets.back());
        copy.setName(QStringLiteral("Sheet%1").arg(sheets.size() + 1));
        sheets.push_back(&copy);
    };
    // The copies are taken before any row is written, while Sheet1 holds just the template and its
    // headings. Thirty rows give 30 / 29 + 1 = 2 sheets: they fill Sheet1 from row 9 to 38, and
    // the grand total needs the second.
    while (static_cast<int>(sheets.size()) < SheetCount(rows.recordCount()))
        addSheet();
    int k = 1;
    // With no rows the grand total goes to row 10 and sums row 9. On row 9 its SUM would run from
    // row 9 to 8 and include its own cell.
    int row = rows.isEmpty() ? kCodeRow + 1 : kCodeRow;
    for (int i = 0; i < rows.recordCount(); ++i) {
        writeRow(*sheets[k - 1], row, rows.record(i));
        // Here row is 39, the line for the page totals. The next sheet's row 9 takes the carried
        // totals, so its data starts at row 10.
        if (++row > kLastRow) {
            closeSheet(*sheets[k - 1], row);
            if (k == static_cast<int>(sheets.size())) addSheet();
            ++k;
            openSheet(*sheets[k - 1], k);
            row = kCodeRow + 1;
        }
    }
    grandTotal(*sheets[k - 1], row);
}

// Date, Ref, JEVNum and Officer have the fixed columns B to E; from F on the code row decides.
// Blank texts and amounts that are not positive are skipped, which leaves the cell as the template
// has it. The date is written as text in the default locale's short format.
void WagesWorkbook::writeRow(Worksheet& sheet, int row, const data::Record& r) {
    const QDate date = r.asDate(QStringLiteral("Date"));
    if (date.isValid()) sheet.setText({row, 2}, QLocale().toString(date, QLocale::ShortFormat));
    const QString texts[] = {QStringLiteral("Ref"), QStringLiteral("JEVNum"), QStringLiteral("Officer")};
    for (int i = 0; i < 3; ++i) {
        const QString text = r.asString(texts[i]);
        if (!text.trimmed().isEmpty()) sheet.setText({row, 3 + i}, text);
    }
    for (int c = 6; c <= cols_.LastColumn; ++c) {
        const QString code = cols_.Code(c);
        if (code.isEmpty()) continue;
        if (namesAmount(code)) {
            const Currency amount = r.asCurrency(code);
            if (amount > Currency()) sheet.setNumber({row, c}, amount);
        } else {
            const QString text = r.asString(code);
            if (!text.trimmed().isEmpty()) sheet.setText({row, c}, text);
        }
    }
}

// Resets the borders under a total on row t, from column B to the last code column: the row
// directly below gets its own setting, the rows after it down to kBordersDownTo another. For a
// total on row 20 these are row 21 and rows 22 to 39.
void WagesWorkbook::clearBelow(Worksheet& sheet, int t) {
    const int last = cols_.LastColumn;
    JournalBorders(sheet, Range(t + 1, 2, t + 1, last), {1, 2}, 0);
    JournalBorders(sheet, Range(t + 1, 2, t + 1, last), {3}, 9);
    JournalBorders(sheet, Range(t + 2, 2, kBordersDownTo, last), {1, 2, 3, 4, 5, 6, 7, 8}, 0);
}

void WagesWorkbook::closeSheet(Worksheet& sheet, int t) {
    sheet.merge(Range(t, 2, t, 4));
    sheet.setText({t, 2}, QStringLiteral("total brought forward"));
    if (cols_.LastColumn >= 5)
        sheet.setNumberFormat(Range(t, 5, t, cols_.LastColumn), xlsx::numfmt::Accounting0);
    // On a later sheet row 9 holds the amount carried over, so this sum is cumulative. If Sheet1
    // ends with 1,000 in F39 and Sheet2 adds 250, then F39 of Sheet2 shows 1,250.
    for (const int c : kTotalColumns)
        sheet.setFormula({t, c}, QStringLiteral("=SUM(%1%2:%1%3)").arg(column(c)).arg(kCodeRow).arg(t - 1));
    clearBelow(sheet, t);
}

// The formulas find the previous sheet by its name, so the sheets must be called "Sheet1",
// "Sheet2" and so on, as WriteSheets names its copies. For sheet 2, F9 becomes =Sheet1!F39, the
// cell closeSheet filled.
void WagesWorkbook::openSheet(Worksheet& sheet, int number) {
    sheet.merge(Range(kCodeRow, 2, kCodeRow, 4));
    sheet.setText({kCodeRow, 2}, QStringLiteral("total carried forward"));
    for (const int c : kTotalColumns)
        sheet.setFormula({kCodeRow, c},
                         QStringLiteral("=Sheet%1!%2%3").arg(number - 1).arg(column(c)).arg(kLastRow + 1));
    // H and Q are the two columns between F and R that carry no total; whatever the copied sheet
    // has there in row 9 is removed.
    sheet.clearContents(Range(kCodeRow, 8, kCodeRow, 8));
    sheet.clearContents(Range(kCodeRow, 17, kCodeRow, 17));
    if (cols_.LastColumn >= 5)
        sheet.setNumberFormat(Range(kCodeRow, 5, kCodeRow, cols_.LastColumn), xlsx::numfmt::Accounting2);
}

// Unlike the page totals, this goes by the code row: each column with an amount code gets a sum
// from row 9 to the row above, which includes a carried total.
void WagesWorkbook::grandTotal(Worksheet& sheet, int g) {
    sheet.merge(Range(g, 2, g, 4));
    sheet.setText({g, 2}, QStringLiteral("GRAND TOTAL"));
    for (int c = 6; c <= cols_.LastColumn; ++c) {
        const QString code = cols_.Code(c);
        if (code.isEmpty()) continue;
        if (!namesAmount(code)) {
            // A text column has no sum; its cells on this last sheet, from row 9 through the total
            // row, are set to the text format instead.
            sheet.setNumberFormat(Range(kCodeRow, c, g, c), xlsx::numfmt::Text);
        } else {
            sheet.setFormula({g, c},
                             QStringLiteral("=SUM(%1%2:%1%3)").arg(column(c)).arg(kCodeRow).arg(g - 1));
            sheet.setNumberFormat(Range(g, c, g, c), xlsx::numfmt::Accounting2);
        }
    }
    clearBelow(sheet, g);
}

void WagesWorkbook::WriteRecap(xlsx::Workbook& wb, RecapTables& recap) {
    // Ends on the last sheet whose name begins with "Sheet", so the recap follows the journal
    // pages even if the template has other sheets. Without such a name the first sheet serves.
    Worksheet* last = &wb.sheet(1);
    for (int i = 1; i <= wb.sheetCount(); ++i)
        if (wb.sheet(i).name().startsWith(QLatin1String("Sheet"))) last = &wb.sheet(i);
    Worksheet& sheet = wb.addSheet(QStringLiteral("Recap"), last);
    sheet.merge(Range::parse(u"A7:C7"));
    sheet.setText(CellRef::parse(u"A7"), QStringLiteral("Recapitulation"));
    sheet.setText(CellRef::parse(u"D7"), QStringLiteral("Code"));
    sheet.setText(CellRef::parse(u"E7"), QStringLiteral("Debit"));
    sheet.setText(CellRef::parse(u"F7"), QStringLiteral("Credit"));
    JournalBorders(sheet, Range::parse(u"D8:F8"), {8}, 1);
    int row = 9;
    const data::MemTable& accounts = recap.Recap;
    for (int i = 0; i < accounts.recordCount(); ++i, ++row) {
        const data::Record r = accounts.record(i);
        sheet.setText({row, 4}, r.asString(QStringLiteral("AcctCode")));
        const Currency debit = r.asCurrency(QStringLiteral("Debit"));
        const Currency credit = r.asCurrency(QStringLiteral("Credit"));
        if (debit > Currency()) sheet.setNumber({row, 5}, debit);
        if (credit > Currency()) sheet.setNumber({row, 6}, credit);
    }
    // The first row after the accounts stays blank and is included in the sums. Three accounts
    // fill rows 9 to 11, so e is 12 and row 13 holds =SUM(E9:E12); with no accounts e is 9 and the
    // total in row 10 sums the blank row 9.
    const int e = row;
    JournalBorders(sheet, Range(e, 4, e, 6), {3}, 1);
    sheet.setText({e + 1, 4}, QStringLiteral("TOTAL"));
    sheet.setFormula({e + 1, 5}, QStringLiteral("=SUM(E9:E%1)").arg(e));
    sheet.setFormula({e + 1, 6}, QStringLiteral("=SUM(F9:F%1)").arg(e));
    sheet.setNumberFormat(Range(9, 5, e + 1, 6), xlsx::numfmt::Accounting2);
    sheet.setBold(Range(e + 1, 5, e + 1, 6));
    JournalBorders(sheet, Range(e + 2, 5, e + 2, 6), {3}, 9);
    sheet.setColumnWidth(Range::parse(u"D:D"), 10);
    sheet.setColumnWidth(Range::parse(u"E:F"), 16);
}

} // namespace vantor::journals
