/*
 * Fills a journal's template workbook with rows, continues them over as many sheets as they need
 * and closes with a recapitulation sheet. Export runs the whole sequence: headings, code row,
 * checks, the caller's fill, then WriteSheets and WriteRecap. The columns (cols_) and the last
 * usable row (lastRow_) steer the later steps, so both must be set before SheetCount or
 * WriteSheets is used. Full sheets are closed with a total that the next sheet picks up by
 * formula, which makes the sum on the last sheet the total of all rows written. The layout
 * supplies cells, formats and hooks that replace single steps.
 */
#include "journals/JournalWorkbook.h"

#include "core/SharedRoutines.h"
#include "core/TableNames.h"
#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "journals/LastRow.h"
#include "journals/Recap.h"
#include "platform/data/DataError.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/CodeRow.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QDir>
#include <QFileInfo>

#include <QLocale>
#include <algorithm>

namespace vantor::journals {

using xlsx::BorderIndex;
using xlsx::CellRef;
using xlsx::LineStyle;
using xlsx::Range;
using xlsx::Worksheet;

namespace {

const QString kCodeWord = QStringLiteral("CODE");

void border(Worksheet& sheet, const Range& range, std::initializer_list<int> indexes, int style) {
    JournalBorders(sheet, range, indexes, style);
}

QString column(int c) {
    return xlsx::columnName(c);
}

// Zero and negative amounts leave the cell untouched, so it keeps whatever the template holds
// there instead of showing 0.00.
void amountIfPositive(Worksheet& sheet, CellRef cell, Currency amount) {
    if (amount > Currency()) sheet.setNumber(cell, amount);
}

bool exists(db::Query& q) {
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

} // namespace

QString JournalPeriodText(int year, int month) {
    // Stepping to the next month's first day and back one gives the month's length in any year:
    // 2024 and 2 end as "February 1-29, 2024".
    const QDate last = QDate(year, month, 1).addMonths(1).addDays(-1);
    return QLocale(QLocale::English).monthName(month) + QStringLiteral(" 1-%1, %2").arg(last.day()).arg(year);
}

// With 2024, 3 and "journal.xlsx" the name is "2024 March journal.xlsx"; without `blank` the month
// and the template name run together as "2024 Marchjournal.xlsx".
QString JournalOutputName(int year, int month, const QString& templateName, bool blank) {
    return QString::number(year) + u' ' + QLocale(QLocale::English).monthName(month) +
           (blank ? QStringLiteral(" ") : QString()) + templateName;
}

void JournalBorders(Worksheet& sheet, const Range& range, std::initializer_list<int> indexes, int style) {
    // Callers pass ranges from below a total row down to a fixed row of the layout. On a long
    // sheet the total lies at or below that row and the range is upside down, which means there is
    // nothing to draw.
    if (range.top > range.bottom || range.left > range.right) return;
    // No line at any of the indexes 1 to 6 leaves none at all (the edges and the inside lines are among
    // them): one pass over the cells.
    const auto has = [&](int i) { return std::find(indexes.begin(), indexes.end(), i) != indexes.end(); };
    if (xlsx::lineStyleFromExcel(style) == LineStyle::None && has(1) && has(2) && has(3) && has(4) &&
        has(5) && has(6)) {
        sheet.clearBorders(range);
        return;
    }
    for (const int index : indexes)
        sheet.setBorder(range, xlsx::borderIndexFromExcel(index), xlsx::lineStyleFromExcel(style));
}

bool WritesAccountNames(const QString& heading) {
    const QString h = heading.toUpper();
    return h.contains(QLatin1String("DUSTAMERON")) || h.contains(QLatin1String("PORVESTILA"));
}

// A heading with this word gets the level 2 part of the recapitulation even when the JOURNAL2LEVEL
// setting is not "Y".
bool ForcesLevel2(const QString& heading) {
    return heading.toUpper().contains(QLatin1String("MORVATH"));
}

JournalWorkbook::JournalWorkbook(JournalLayout layout, db::Transaction& tr, QWidget* parent)
    : layout_(std::move(layout)), tr_(tr), parent_(parent) {}

// Whole-number division plus one: if the divisor is 40, 0 to 39 rows give 1 sheet and 40 give 2.
// lastRow_ must already be set and differ from sheetRowsBase(). The result only prepares sheets;
// WriteSheets adds another when it runs out.
int JournalWorkbook::SheetCount(int rowCount) const {
    return rowCount / (lastRow_ - sheetRowsBase()) + 1;
}

// Returns true when the workbook is finished, or when NoExcel is set and the tables are filled;
// output_ is set only in the first case. The error types caught below are shown to the user and
// turned into false, while other exceptions pass through.
bool JournalWorkbook::Export(const JournalExport& request, data::MemTable& rows, RecapTables& recap,
                             const GridFill& fill) {
    notice_.clear();
    output_.clear();
    const JournalSelection& s = request.Selection;
    try {
        // UnitFolderAlways tries the unit's folder for every choice of unit, so a consolidated
        // General Fund export with the code "00" looks in "templates 10000" first and then in
        // "templates 100". UnitFolder alone does so for enterprises only.
        const bool unitFolder =
            s.IsGeneralFund() &&
            (layout_.UnitFolderAlways || (layout_.UnitFolder && s.Unit == UnitChoice::Enterprise));
        const TemplateChoice t =
            ChooseTemplate(s.FundCode.trimmed(), unitFolder ? s.EconUnit : QString(), layout_.TemplateName);
        if (!t.Exists) {
            ui::prompts().error(parent_, t.NotFoundMessage());
            return false;
        }
        xlsx::SpreadsheetApp app(parent_);
        if (!app.openTemplate(
                t.Path, JournalOutputName(s.Year, s.Month, QFileInfo(layout_.TemplateName).fileName(),
                                          layout_.OutputNameBlank)))
            return false;
        xlsx::Workbook& wb = app.workbook();
        Worksheet& first = wb.sheet(QStringLiteral("Sheet1"));
        const QString period = layout_.PeriodText ? layout_.PeriodText(s.Year, s.Month)
                                                  : JournalPeriodText(s.Year, s.Month);
        if (!layout_.HeadingCell.isEmpty())
            first.setText(CellRef::parse(layout_.HeadingCell), request.Heading);
        if (!layout_.PeriodCell.isEmpty()) first.setText(CellRef::parse(layout_.PeriodCell), period);
        if (!layout_.FundCell.isEmpty()) first.setText(CellRef::parse(layout_.FundCell), s.FundTitle);
        for (const auto& [cell, text] : layout_.HeaderCells)
            first.setText(CellRef::parse(cell), text);

        cols_ = layout_.FixedColumns.LastColumn > 0
                    ? layout_.FixedColumns
                    : readColumns(xlsx::readCodeRow(first, layout_.CodeRow, layout_.CodeFirstColumn,
                                                    layout_.CodeMaxColumn));
        if (layout_.ClearAboveEndMark && layout_.FixedColumns.LastColumn == 0 && layout_.CodeRow > 1)
            first.setText({layout_.CodeRow - 1, cols_.MarkerColumn}, QString());
        if (layout_.MaxLastColumn > 0 && cols_.LastColumn > layout_.MaxLastColumn)
            throw JournalError(
                QStringLiteral("The template's code row %1 runs to column %2; its last code column "
                               "must lie within %3.")
                    .arg(layout_.CodeRow)
                    .arg(column(cols_.LastColumn), column(layout_.MaxLastColumn)));
        if (layout_.CheckColumns) layout_.CheckColumns(cols_);
        // The row table is redefined for each export, because its fields follow the columns of
        // this template. That must precede both the check below and fill.
        rows.clearFields();
        layout_.DefineRows(rows, cols_);
        // The check starts at the leftmost column that data or totals use, so a code without a
        // field stops the export here, before fill is called.
        const int firstCoded = std::min({layout_.FirstDataColumn, firstColumn(layout_.PageTotalsFrom),
                                         firstColumn(layout_.GrandTotalsFrom)});
        for (int c = firstCoded; c <= cols_.LastColumn; ++c)
            if (!cols_.Code(c).isEmpty() && !rows.hasField(cols_.Code(c)))
                throw JournalError(
                    QStringLiteral("The code \"%1\" of column %2 in the template's code row %3 "
                                   "names no column of the journal.")
                        .arg(cols_.Code(c), column(c))
                        .arg(layout_.CodeRow));

        bool level2 = ForcesLevel2(request.Heading);
        // Uncommitted work on tr_ is discarded here. The checks and settings below are read in a
        // transaction of their own, which is committed before fill runs.
        tr_.rollback();
        tr_.start();
        if (checkAccounts(s, t.Path) > 0 && layout_.StopOnBadCodes) {
            tr_.rollback();
            return false;
        }
        lastRow_ = layout_.FixedLastRow > 0 ? layout_.FixedLastRow
                                            : ReadLastRow(tr_, layout_.LastRowKey, sheetRowsBase());
        level2 = level2 || ConfigText(tr_, QStringLiteral("JOURNAL2LEVEL")) == QLatin1String("Y");
        tr_.commit();

        if (!fill(cols_)) return false;
        if (request.NoExcel) return true;

        password_ = request.Password;
        const bool protecting = request.Protect && !password_.isEmpty();
        if (request.Protect && password_.isEmpty())
            notice_ = QStringLiteral("The sheets are not protected: no sheet-protection password is set "
                                     "([DEPLOYMENT] SheetProtectionPassword).");
        if (layout_.AddRecapSheet && !wb.findSheet(QStringLiteral("Recap")))
            wb.addSheet(QStringLiteral("Recap"), &wb.sheet(wb.sheetCount()));
        WriteSheets(wb, rows, request);
        WriteRecap(wb, recap, period, level2, protecting, password_);
        wb.setActiveSheet(first);
        if (!app.finish()) return false;
        output_ = app.outputPath();
        return true;
    } catch (const JournalError& e) {
        // An error can strike between start and commit, so each handler ends the transaction
        // before it shows the message.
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

// Looks up the complete code of each account column: without a dash in CHART, with one as account
// and subsidiary in the fund's table. For the General Fund the unit is compared in each case,
// Consolidated's "00" included, whereas the default check in checkAccounts leaves it out for a
// consolidated selection.
void JournalWorkbook::checkWholeCodes(const JournalSelection& s,
                                      const std::function<void(const QString&, const QString&)>& report) {
    db::Query chart(tr_.database(), tr_);
    chart.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CHART WHERE ACCTCODE = ?"));
    const bool general = s.IsGeneralFund();
    db::Query sub(tr_.database(), tr_);
    sub.setSql(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :SUB%2")
                   .arg(SubsidiaryTableName(s.FundCode.trimmed()),
                        general ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
    for (const QStringList* side : {&cols_.DebitColumns, &cols_.CreditColumns})
        for (const QString& name : *side) {
            const QString code = cols_.AccountPart(name);
            const int dash = code.indexOf(u'-');
            db::Query& q = dash < 0 ? chart : sub;
            if (dash < 0) {
                chart.bind(0, code);
            } else {
                sub.bind(QStringLiteral("ACCT"), code.left(dash));
                // Only the first dash splits: "10301010-005-01" becomes account "10301010" and
                // subsidiary "005-01", the latter cut to 40 characters.
                sub.bind(QStringLiteral("SUB"), code.mid(dash + 1).left(40));
                if (general) sub.bind(QStringLiteral("UNIT"), s.EconUnit);
            }
            if (!exists(q)) report(name, code + QStringLiteral(" is not a valid Account Code."));
        }
}

// Returns how many codes were reported. One of three rule sets applies: the layout's CheckCodes
// hook, else the whole-code check, else the default at the end, which tests main accounts first
// and subsidiary pairs after them.
int JournalWorkbook::checkAccounts(const JournalSelection& s, const QString& templatePath) {
    int reported = 0;
    db::Query chart(tr_.database(), tr_);
    chart.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CHART WHERE ACCTCODE = ?"));
    const SqlCondition unit = EconUnitCondition(s, QStringLiteral("ECONUNIT"));
    db::Query sub(tr_.database(), tr_);
    sub.setSql(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :SUB")
                   .arg(SubsidiaryTableName(s.FundCode.trimmed())) +
               unit.Sql);
    // The codes come from the template, not from the user: the message says where to mend them.
    const QFileInfo file(templatePath);
    const QString templateName = file.dir().dirName() + u'/' + file.fileName();
    auto report = [&](const QString& code, const QString& text) {
        ++reported;
        QString where;
        for (int c = cols_.FirstColumn; c <= cols_.LastColumn; ++c)
            if (cols_.Code(c) == code) {
                where = column(c);
                break;
            }
        ui::prompts().error(parent_,
                            text + QStringLiteral("\n\nThe code \"%1\" is in the template \"%2\", column %3 "
                                                  "of the code row %4.")
                                       .arg(code, templateName, where)
                                       .arg(layout_.CodeRow));
    };
    if (layout_.CheckCodes) {
        layout_.CheckCodes(tr_, cols_, report);
        return reported;
    }
    if (layout_.CheckWholeCodes) {
        checkWholeCodes(s, report);
        return reported;
    }
    for (const QString& code : cols_.DebitColumns) {
        // For a debit column the eight-digit main account is tested even if a subsidiary follows:
        // "DC10301010-005" with a prefix of 2 asks for "10301010".
        chart.bind(0, cols_.MainAccount(code));
        if (!exists(chart))
            report(code, cols_.MainAccount(code) + QStringLiteral(" is not a valid Main Account Code."));
    }
    for (const QString& code : cols_.CreditColumns) {
        // Subsidiary columns of the credit side are left to the pair lookup below.
        if (code.contains(u'-')) continue;
        chart.bind(0, cols_.AccountPart(code));
        if (!exists(chart))
            report(code, cols_.AccountPart(code) + QStringLiteral(" is not a valid Account Code."));
    }
    // Subsidiary columns are looked up in the fund's subsidiary chart under the selection's unit.
    for (const QStringList* side : {&cols_.DebitColumns, &cols_.CreditColumns})
        for (const QString& code : *side) {
            if (!code.contains(u'-')) continue;
            const QString part = cols_.AccountPart(code);
            sub.bind(QStringLiteral("ACCT"), part.section(u'-', 0, 0));
            sub.bind(QStringLiteral("SUB"), part.section(u'-', 1).left(12));
            // The parameter exists only if a unit condition was appended; a consolidated selection
            // accepts the subsidiary under any unit.
            if (!unit.Sql.isEmpty()) sub.bind(QStringLiteral("UNIT"), unit.Unit);
            if (!exists(sub)) report(code, part + QStringLiteral(" is not a valid Account Code."));
        }
    return reported;
}

int JournalWorkbook::WriteSheets(xlsx::Workbook& wb, const data::MemTable& rows,
                                 const JournalExport& request) {
    const int r0 = layout_.CodeRow;
    const bool protecting = request.Protect && !request.Password.isEmpty();
    password_ = request.Password;
    Worksheet& first = wb.sheet(QStringLiteral("Sheet1"));
    std::vector<Worksheet*> sheets{&first};
    auto addSheet = [&] {
        Worksheet& copy = wb.copySheet(first, *sheets.back());
        // The names must run on without gaps, because openSheet builds its formulas from them:
        // with one sheet present the copy becomes "Sheet2".
        copy.setName(QStringLiteral("Sheet%1").arg(sheets.size() + 1));
        sheets.push_back(&copy);
    };
    const int count = SheetCount(rows.recordCount());
    while (static_cast<int>(sheets.size()) < count)
        addSheet();
    if (Worksheet* recap = wb.findSheet(QStringLiteral("Recap"))) wb.moveSheet(*recap, *sheets.back());

    planRows(rows.fields(), WritesAccountNames(request.Heading));
    // Places are tried in turn: the cell for further sheets, the common cell, then two columns
    // left of the end marker, so a marker in column 16 puts the number in 14. A marker in column 1
    // or 2 leaves no room and no number is written.
    auto sheetNo = [&](Worksheet& sheet, int n) {
        if (!layout_.SheetNumbers) return;
        const QString text = QStringLiteral("Sheet No. %1").arg(n);
        if (n > 1 && !layout_.FurtherSheetNoCell.isEmpty())
            sheet.setText(CellRef::parse(layout_.FurtherSheetNoCell), text);
        else if (!layout_.SheetNoCell.isEmpty())
            sheet.setText(CellRef::parse(layout_.SheetNoCell), text);
        else if (cols_.MarkerColumn > 2)
            sheet.setText({layout_.SheetNoRow, cols_.MarkerColumn - 2}, text);
    };
    int k = 1;
    // The first row goes on the code row itself. With no rows the grand total moves one down, so
    // that for code row 10 it stands on row 11 and sums row 10 alone; on row 10 its formula would
    // take in its own cell.
    int row = rows.isEmpty() ? r0 + 1 : r0;
    int written = 0;
    sheetNo(first, 1);
    for (int i = 0; i < rows.recordCount(); ++i) {
        // The limit takes effect once the next sheet is open: with a limit of 2 and rows left
        // over, writing stops on sheet 3, which then holds the carried total and the grand total
        // but no rows.
        if (request.LimitPages && k > layout_.LimitPagesSheets) break;
        writeRow(*sheets[k - 1], row, rows.record(i), request.Heading);
        ++written;
        // With code row 10 and lastRow_ 50 the first sheet takes rows 10 to 50 and its total goes
        // on row 51. Later sheets start with the carried total on row 10 and take rows 11 to 50.
        // If the data ends exactly on row 50, the new sheet holds just the two totals.
        if (++row > lastRow_) {
            closeSheet(*sheets[k - 1], row, protecting);
            if (k == static_cast<int>(sheets.size())) {
                addSheet();
                if (Worksheet* recap = wb.findSheet(QStringLiteral("Recap")))
                    wb.moveSheet(*recap, *sheets.back());
            }
            ++k;
            sheetNo(*sheets[k - 1], k);
            // `row` is still the total row of the sheet just closed, which openSheet needs for its
            // formulas; it may be reset only afterwards.
            openSheet(*sheets[k - 1], k, row);
            row = r0 + 1;
        }
    }
    grandTotal(*sheets[k - 1], row, protecting);
    return written;
}

JournalColumns JournalWorkbook::readColumns(const xlsx::CodeRow& row) const {
    return layout_.ParseColumns ? layout_.ParseColumns(row)
                                : ParseJournalColumns(row, layout_.PrefixLength, layout_.ListWidth);
}

void JournalWorkbook::planRows(const data::FieldDefs& fields, bool accountNames) {
    // What each coded column writes, worked out once: the rows are many, the columns few.
    plan_.clear();
    for (int c = layout_.FirstDataColumn; c <= cols_.LastColumn; ++c) {
        const QString& code = cols_.Codes[c];
        if (code.isEmpty()) continue;
        ColumnPlan p;
        p.Column = c;
        p.Field = fields.indexOf(code); // a missing field fails at the first row written, as it always did
        p.AccountCode = code.contains(layout_.AccountCodeWord);
        if (p.AccountCode && accountNames) {
            // Without a field set by the layout the side letter picks it: "CACCTCODE" takes its
            // names from "CACCTNAME". If the row table lacks that field, writeRow leaves the names
            // out.
            const QString nameField = layout_.AccountNameField.isEmpty()
                                          ? code.left(1) + QStringLiteral("ACCTNAME")
                                          : layout_.AccountNameField;
            p.NameField = fields.indexOf(nameField);
        }
        plan_.push_back(p);
    }
}

void JournalWorkbook::writeRow(Worksheet& sheet, int row, const data::Record& r, const QString& heading) {
    layout_.WriteFixedColumns(sheet, row, r, cols_, heading);
    for (const ColumnPlan& p : plan_) {
        if (p.Field < 0) r.fieldIndex(cols_.Codes[p.Column]); // throws: the row table lacks the column
        if (p.AccountCode) {
            const QString acct = data::valueToString(r.raw(p.Field)).trimmed();
            if (!acct.isEmpty())
                sheet.setText({row, p.Column}, layout_.FormatAccountCodes ? FormatAcctCode(acct) : acct);
            if (p.NameField >= 0) {
                const QString name = data::valueToString(r.raw(p.NameField)).trimmed();
                // The name goes one column to the right of the account code. The plan runs from
                // left to right, so a code in that column would be written later and could replace
                // the name.
                if (!name.isEmpty()) sheet.setText({row, p.Column + 1}, name);
            }
        } else {
            amountIfPositive(sheet, {row, p.Column}, data::valueToCurrency(r.raw(p.Field)));
        }
    }
}

void JournalWorkbook::closeSheet(Worksheet& sheet, int t, bool protecting) {
    const int r0 = layout_.CodeRow;
    const int b = layout_.LabelFirstColumn;
    const int last = cols_.LastColumn;
    sheet.merge(Range(t, b, t, layout_.LabelLastColumn));
    sheet.setText({t, b}, QStringLiteral("total brought forward"));
    const int formatFrom =
        layout_.PageTotalRowFormatFrom > 0 ? layout_.PageTotalRowFormatFrom : layout_.LabelLastColumn + 1;
    sheet.setNumberFormat(Range(t, formatFrom, t, last), layout_.PageTotalRowFormat);
    if (layout_.PageTotalColumns.empty()) {
        writeTotals(sheet, t, firstColumn(layout_.PageTotalsFrom), layout_.PageTotalCodeFormat);
    } else {
        // For column E, code row 10 and total row 51 this is =SUM(E10:E50). On later sheets row 10
        // holds the carried total, so each page total is a running one.
        for (const int c : layout_.PageTotalColumns)
            sheet.setFormula({t, c}, QStringLiteral("=SUM(%1%2:%1%3)").arg(column(c)).arg(r0).arg(t - 1));
    }
    if (layout_.PageTotalBorders) {
        layout_.PageTotalBorders(sheet, t, last);
    } else {
        border(sheet, Range(r0, b, t, last), {1, 2, 3}, 1);
        // The wide range is handled before the row just below the total, since the two overlap; in
        // the reverse order style 0 would replace the style 9 line.
        border(sheet, Range(t + 1, b, layout_.PageTotalBordersDownTo, last), {1, 2, 3, 4}, 0);
        border(sheet, Range(t + 1, b, t + 1, last), {1, 2}, 0);
        border(sheet, Range(t + 1, b, t + 1, last), {3}, 9);
    }
    protect(sheet, protecting && layout_.ProtectFullSheets);
}

// Sorts the coded columns from `from` on into three kinds: account codes get `codeFormat` and no
// sum, other codes containing "CODE" get the amount format and no sum, the rest get both. The
// formats reach from the code row down to the total row.
void JournalWorkbook::writeTotals(Worksheet& sheet, int t, int from, const QString& codeFormat) {
    const int r0 = layout_.CodeRow;
    for (int c = from; c <= cols_.LastColumn; ++c) {
        const QString code = cols_.Code(c);
        if (code.isEmpty()) continue;
        if (code.contains(layout_.AccountCodeWord)) {
            sheet.setNumberFormat(Range(r0, c, t, c), codeFormat);
            if (layout_.CenterAccountCodes) sheet.setHorizontalAlignment(Range(r0, c, t, c), xlsx::HAlign::Center);
        } else {
            // A code naming some other code column (not an account's) keeps its cells but has no sum.
            if (!code.contains(kCodeWord))
                sheet.setFormula({t, c}, QStringLiteral("=SUM(%1%2:%1%3)").arg(column(c)).arg(r0).arg(t - 1));
            sheet.setNumberFormat(Range(r0, c, t, c), xlsx::numfmt::Accounting2);
        }
    }
}

// Starts sheet `number` with the total of the sheet before it. The link is a formula,
// "=Sheet1!E51" on sheet 2 when the first total stands on row 51, so a corrected amount on an
// earlier sheet runs through to the grand total.
void JournalWorkbook::openSheet(Worksheet& sheet, int number, int previousTotalRow) {
    const int r0 = layout_.CodeRow;
    const int b = layout_.LabelFirstColumn;
    sheet.merge(Range(r0, b, r0, layout_.LabelLastColumn));
    sheet.setText({r0, b}, QStringLiteral("total carried forward"));
    if (!layout_.PageTotalColumns.empty()) {
        for (const int c : layout_.PageTotalColumns)
            sheet.setFormula({r0, c},
                             QStringLiteral("=Sheet%1!%2%3").arg(number - 1).arg(column(c)).arg(previousTotalRow));
        for (const int c : layout_.CarryClearedColumns)
            sheet.setText({r0, c}, QString());
        sheet.setNumberFormat(Range(r0, layout_.LabelLastColumn + 1, r0, cols_.LastColumn),
                              xlsx::numfmt::Accounting2);
        return;
    }
    for (int c = firstColumn(layout_.PageTotalsFrom); c <= cols_.LastColumn; ++c) {
        const QString code = cols_.Code(c);
        // Unless the layout restricts it, a column without a code also gets the carrying formula.
        if (layout_.CarryCodedColumnsOnly && code.isEmpty()) continue;
        if (code.contains(layout_.AccountCodeWord)) {
            if (layout_.CarryCodedColumnsOnly)
                sheet.setNumberFormat(Range(r0, c, r0, c), layout_.PageTotalCodeFormat);
            continue;
        }
        sheet.setFormula(
            {r0, c}, QStringLiteral("=Sheet%1!%2%3").arg(number - 1).arg(column(c)).arg(previousTotalRow));
        // The range ends at the previous sheet's total row because a full sheet has its own total
        // on the same row.
        if (layout_.CarryFormats)
            sheet.setNumberFormat(Range(r0, c, previousTotalRow, c), xlsx::numfmt::Accounting2);
    }
    if (layout_.CarryErasesBorders)
        border(sheet, Range(previousTotalRow + 1, b, layout_.PageTotalBordersDownTo, cols_.LastColumn),
               {1, 2, 3, 4}, 0);
}

// The top row of a further sheet carries the total of the sheets before, so summing this sheet
// alone covers all rows written: with data on 11 to 15 the total goes on row 16 as =SUM(E10:E15).
// PageTotalColumns plays no part here.
void JournalWorkbook::grandTotal(Worksheet& sheet, int g, bool protecting) {
    const int r0 = layout_.CodeRow;
    const int b = layout_.LabelFirstColumn;
    const int last = cols_.LastColumn;
    sheet.merge(Range(g, b, g, layout_.LabelLastColumn));
    sheet.setText({g, b}, QStringLiteral("GRAND TOTAL"));
    writeTotals(sheet, g, firstColumn(layout_.GrandTotalsFrom), xlsx::numfmt::Text);
    if (layout_.GrandTotalBorders) {
        layout_.GrandTotalBorders(sheet, g, last);
    } else {
        border(sheet, Range(r0, b, g, last), {1, 2, 3}, 1);
        border(sheet, Range(g + 1, b, layout_.GrandTotalBordersDownTo, last), {1, 2, 3, 4}, 0);
        border(sheet, Range(g + 1, b, g + 1, last), {1, 2}, 0);
        border(sheet, Range(g + 1, b, g + 1, last), {3}, 9);
    }
    protect(sheet, protecting && layout_.ProtectLastSheet);
}

void JournalWorkbook::protect(Worksheet& sheet, bool on) {
    if (on) sheet.protect(password_);
}

// Writes the account summary, the subsidiary list and, with `level2`, the nested breakdown one
// below the other. A WriteRecapSheet hook replaces all of it, protection included.
void JournalWorkbook::WriteRecap(xlsx::Workbook& wb, RecapTables& recapTables, const QString& periodText,
                                 bool level2, bool protecting, const QString& password) {
    Worksheet* found = wb.findSheet(QStringLiteral("Recap"));
    if (!found) throw JournalError(QStringLiteral("The template has no sheet \"Recap\"."));
    Worksheet& sheet = *found;
    if (layout_.WriteRecapSheet) {
        layout_.WriteRecapSheet(sheet, recapTables, periodText, protecting, password);
        return;
    }
    sheet.setText(CellRef::parse(u"A3"), periodText);
    auto amounts = [&](int row, int debitColumn, const data::Record& r,
                       const QString& debit = QStringLiteral("Debit"),
                       const QString& credit = QStringLiteral("Credit")) {
        amountIfPositive(sheet, {row, debitColumn}, r.asCurrency(debit));
        amountIfPositive(sheet, {row, debitColumn + 1}, r.asCurrency(credit));
    };
    int row = 9;
    const data::MemTable& disp = recapTables.RecapDisp;
    for (int i = 0; i < disp.recordCount(); ++i, ++row) {
        const data::Record r = disp.record(i);
        sheet.setText({row, 1}, r.asString(QStringLiteral("Acct")));
        sheet.setText({row, 2}, r.asString(QStringLiteral("AcctCode")));
        amounts(row, 3, r);
    }
    // `e` is the row after the last account. Three accounts fill rows 9 to 11, so `e` is 12, the
    // total goes on 13 as =SUM(C4:C12) and the subsidiary list starts on 16. A number the template
    // holds in C4 to C8 would be added in as well.
    const int e = row;
    border(sheet, Range(e, 2, e, 4), {3}, 1);
    sheet.setText({e + 1, 2}, QStringLiteral("TOTAL"));
    sheet.setFormula({e + 1, 3}, QStringLiteral("=SUM(C4:C%1)").arg(e));
    sheet.setFormula({e + 1, 4}, QStringLiteral("=SUM(D4:D%1)").arg(e));
    if (layout_.RecapTotalBold) sheet.setBold(Range(e + 1, 3, e + 1, 4));
    border(sheet, Range(e + 2, 3, e + 2, 4), {3}, 9);

    row = e + 4;
    const data::MemTable& subs = recapTables.SubsRecapDisp;
    for (int i = 0; i < subs.recordCount(); ++i, ++row) {
        const data::Record r = subs.record(i);
        sheet.setText({row, 1}, r.asString(QStringLiteral("Acct")));
        sheet.setText({row, 2}, r.asString(QStringLiteral("AcctCode")));
        amounts(row, 3, r);
    }
    if (!level2) {
        // Without the level 2 part the sheet is protected only if the layout asks for it; with
        // that part, `protecting` alone decides at the end.
        if (protecting && layout_.ProtectRecapAlways) sheet.protect(password);
        return;
    }

    row += 2;
    const auto heading = [&](int first, const QString& text) {
        sheet.merge(Range(row, first, row, first + 1));
        sheet.setText({row, first}, text);
        sheet.setHorizontalAlignment(Range(row, first, row, first + 1), xlsx::HAlign::Center);
    };
    heading(3, QStringLiteral("LEVEL 2"));
    heading(5, QStringLiteral("SL"));
    heading(7, QStringLiteral("GL"));
    sheet.setBorder(Range(row, 3, row, 8), BorderIndex::Bottom, LineStyle::Continuous);
    ++row;
    // Odd columns are debits and even ones credits: 3 and 4 for level 2, 5 and 6 for SL, 7 and 8
    // for GL.
    for (int c = 3; c <= 8; ++c)
        sheet.setText({row, c}, c % 2 ? QStringLiteral("DR") : QStringLiteral("CR"));
    sheet.setHorizontalAlignment(Range(row, 3, row, 8), xlsx::HAlign::Center);
    sheet.setBorder(Range(row, 3, row, 8), BorderIndex::Bottom, LineStyle::Continuous);
    ++row;

    // The nested tables follow their master's current row: the walk moves the cursors and puts the main
    // table's back where it was.
    data::MemTable& main = recapTables.Recap;
    data::MemTable& sl = main.nested(QStringLiteral("SL"));
    data::MemTable& sl2 = sl.nested(QStringLiteral("SL2"));
    const int mainRow = main.currentRow();
    for (int i = 0; i < main.recordCount(); ++i) {
        // Moving the main cursor has to come before `sl` is counted or read, as its rows belong to
        // the current main row; `sl` does the same for `sl2`.
        main.moveTo(i);
        const data::Record a = main.current();
        sheet.setText({row, 1}, a.asString(QStringLiteral("Acct")));
        sheet.setText({row, 2}, a.asString(QStringLiteral("AcctCode")));
        sheet.setBold(Range(row, 1, row, 2));
        amounts(row, 7, a);
        ++row;
        for (int j = 0; j < sl.recordCount(); ++j) {
            sl.moveTo(j);
            const data::Record s = sl.current();
            sheet.setText({row, 1}, QStringLiteral("   ") + s.asString(QStringLiteral("Name")));
            sheet.setText({row, 2}, u'-' + s.asString(QStringLiteral("SubAcctCode")));
            amounts(row, 5, s);
            ++row;
            for (int m = 0; m < sl2.recordCount(); ++m) {
                const data::Record s2 = sl2.record(m);
                sheet.setText({row, 1}, QStringLiteral("     ") + s2.asString(QStringLiteral("Name")));
                sheet.setText({row, 2}, QStringLiteral("--") + s2.asString(QStringLiteral("Sub2Code")));
                amounts(row, 3, s2);
                ++row;
            }
        }
    }
    // A negative row means there was no current record to return to.
    if (mainRow >= 0) main.moveTo(mainRow);
    if (protecting) sheet.protect(password);
}

} // namespace vantor::journals
