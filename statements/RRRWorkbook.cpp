/*
 * Fills and maintains the Excel workbooks of revenues and receipts. Editing and pasting work on a
 * scope's own yearly template, copied from the master when missing; the two scope reports open
 * that template as a new output, gather the account codes typed in it, load their collections in
 * one transaction and write the amounts back beside the codes. The trial balance variant skips
 * scopes and collections and looks its codes up in a table already in memory. Exceptions end in a
 * message and an empty or false result.
 */
#include "statements/RRRWorkbook.h"

#include "core/TableNames.h"
#include "platform/data/MemTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "statements/RRRCollections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace vantor::statements {

using xlsx::CellRef;

namespace {

// The scan for codes covers rows 9 to 350 inclusive, and blank rows between accounts are skipped
// rather than ending it.
constexpr int kFirstRow = 9;
constexpr int kLastRow = 350;
constexpr int kEstimateWidth = 30;
const QString kDataSheet = QStringLiteral("Sheet 1");
const QString kErrorCopying = QStringLiteral("Error copying template");

// The two known exception types carry their text as a QString, so it is taken directly; other
// exceptions offer what(), read as UTF-8.
QString messageOf(const std::exception& e) {
    if (const auto* db = dynamic_cast<const db::DbError*>(&e)) return db->message();
    if (const auto* name = dynamic_cast<const InvalidTableName*>(&e)) return name->message();
    return QString::fromUtf8(e.what());
}

void showError(QWidget* parent, const QString& text) {
    ui::prompts().error(parent, text);
}

// The year's copy of the scope, made from `source` when missing (its folder created first). The copy's
// failure, with the system's reason; empty when the copy exists now.
QString makeYearCopy(const QString& path, const QString& source) {
    // An existing copy is left alone, because it holds the accounts and estimates the user has
    // entered.
    if (QFileInfo::exists(path)) return {};
    // QFile::copy does not create folders, so a scope's first copy would fail without this.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile from(source);
    if (from.copy(path)) return {};
    return from.errorString();
}

// The C locale keeps the month name in English whatever the workstation's settings: 31 March 2024
// gives "As of March 31, 2024".
QString asOf(const QDate& end) {
    return QStringLiteral("As of ") + QLocale::c().toString(end, QStringLiteral("MMMM dd, yyyy"));
}

// The collections of the codes, read in `tr` (rolled back when active, started, committed). False after
// the database's message.
bool loadCollections(QWidget* parent, db::Transaction& tr, RRRCollections& c) {
    try {
        // Work left over in the window's transaction is dropped first, so that the collections are
        // read in a newly started one.
        if (tr.active()) tr.rollback();
        tr.start();
        c.load(tr);
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        // A failure in load or commit can leave the transaction active; it is ended here before
        // the message waits for the user.
        if (tr.active()) tr.rollback();
        showError(parent, messageOf(e));
        return false;
    }
}

// An absent amount is written as the kRRRNotFound text, which keeps it apart from a collection of
// zero.
void writeCollection(xlsx::Worksheet& s, int row, const std::optional<Currency>& amount) {
    if (amount)
        s.setNumber(CellRef{row, 5}, *amount);
    else
        s.setText(CellRef{row, 5}, kRRRNotFound);
}

// The year's template of the scope, taken from "templates 100" when the scope has none yet; empty after
// "Error copying template".
QString yearTemplateForOutput(QWidget* parent, const QString& folderCode, int year) {
    // The folder name is put together without a check here, so callers must run scope.folder()
    // first. For folder code "100" the path and the fallback are the same file, so when it is
    // missing there is nothing to copy and the call ends in the error message.
    const QString path =
        QDir(xlsx::SpreadsheetApp::programFolder())
            .filePath(QStringLiteral("templates ") + folderCode + QLatin1Char('/') + RRRYearFileName(year));
    const QString fallback = QDir(xlsx::SpreadsheetApp::programFolder())
                                 .filePath(QStringLiteral("templates 100/") + RRRYearFileName(year));
    makeYearCopy(path, fallback); // a failure shows as the missing template below
    if (!QFileInfo::exists(path)) {
        showError(parent, kErrorCopying);
        return {};
    }
    return path;
}

} // namespace

QString RRRYearFileName(int year) {
    return QString::number(year) + QStringLiteral(" RRR.xlsx");
}

QString RRRMasterTemplatePath() {
    return xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates"), QStringLiteral("RRR.xlsx"));
}

QString RRRYearTemplatePath(const RRRScope& scope, int year) {
    return xlsx::SpreadsheetApp::templatePath(scope.folder(), RRRYearFileName(year));
}

// Works from the left for title and code and from the right for the estimate, so extra columns
// between them are dropped. "A, B, C, (empty), 101, x, 5000" separated by tabs gives title "A B
// C", code "101" and estimate "5000".
RRRPasteLine SplitRRRPasteLine(const QString& line) {
    QString rest = line;
    // The text before the next tab, taken off the line; nothing when no tab follows.
    const auto field = [&rest]() -> QString {
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
        // The line stays untouched when no tab is left, so the last text of a short line ends up
        // as the estimate: "A", tab, "B" gives title "A" with two trailing blanks, no code and
        // estimate "B".
        if (tab < 0) return {};
        const QString f = rest.left(tab);
        rest = rest.mid(tab + 1);
        return f;
    };
    RRRPasteLine out;
    const QString f1 = field();
    const QString f2 = field();
    const QString f3 = field();
    out.Title = f1 + QLatin1Char(' ') + f2 + QLatin1Char(' ') + f3;
    out.Code = field();
    // Empty columns before the code are stepped over, at most two of them.
    if (out.Code.isEmpty()) out.Code = field();
    if (out.Code.isEmpty()) out.Code = field();
    // A line that ends in a tab gives an empty estimate, since nothing follows its last tab.
    const qsizetype lastTab = rest.lastIndexOf(QLatin1Char('\t'));
    out.Estimate = (lastTab < 0 ? rest : rest.mid(lastTab + 1)).left(kEstimateWidth);
    return out;
}

QStringList RRRClipboardLines(const QString& text) {
    if (text.isEmpty()) return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting leaves one empty piece after a final line break. Just that piece goes, so "a",
    // break, break still yields "a" and one blank line.
    if (text.endsWith(QLatin1Char('\n'))) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return lines;
}

bool RRRTemplate(QWidget* parent, const RRRScope& scope, int year) {
    try {
        const QString path = RRRYearTemplatePath(scope, year);
        const QString failure = makeYearCopy(path, RRRMasterTemplatePath());
        // A failed copy does not end the call by itself. The test below decides, so a file that
        // has appeared in the meantime is still opened.
        if (!failure.isEmpty())
            ui::prompts().information(parent, QStringLiteral("Error executing copyFile %1").arg(failure));
        if (!QFileInfo::exists(path)) return false;
        return xlsx::SpreadsheetApp::editTemplate(parent, path);
    } catch (const std::exception& e) {
        showError(parent, messageOf(e));
        return false;
    }
}

bool RRRPaste(QWidget* parent, const RRRScope& scope, int year, const QString& clipboardText) {
    const QStringList lines = RRRClipboardLines(clipboardText);
    // Tested before the path is worked out, so an empty clipboard creates neither folder nor copy.
    if (lines.isEmpty()) {
        showError(parent, QStringLiteral("The clipboard holds no text to paste."));
        return false;
    }
    QString path;
    try {
        path = RRRYearTemplatePath(scope, year);
        const QString failure = makeYearCopy(path, RRRMasterTemplatePath());
        if (!failure.isEmpty()) {
            ui::prompts().information(parent, QStringLiteral("Error executing copyFile %1").arg(failure));
            return false;
        }
        // Asked before the workbook is read, so the user hears of the conflict before any change
        // is prepared.
        if (xlsx::SpreadsheetApp::isOpenElsewhere(path)) {
            showError(parent, QStringLiteral("The template %1 is open in another program. Close it there and "
                                             "paste again; nothing was pasted.")
                                  .arg(QDir::toNativeSeparators(path)));
            return false;
        }
        // The changes below are made in memory and reach the file in save(), so a refusal or
        // exception before that leaves the template as it was.
        xlsx::Workbook wb = xlsx::Workbook::open(path);
        xlsx::Worksheet* s = wb.findSheet(kDataSheet);
        if (!s) {
            showError(parent, QStringLiteral("The template %1 has no sheet \"%2\"; nothing was pasted.")
                                  .arg(QDir::toNativeSeparators(path), kDataSheet));
            return false;
        }
        int row = kFirstRow;
        for (const QString& line : lines) {
            const RRRPasteLine p = SplitRRRPasteLine(line);
            s->setText(CellRef{row, 2}, p.Title);
            // An empty code or estimate clears its cell, otherwise the value of an earlier paste
            // would stay beside the new title. Rows below the last pasted line are not touched.
            const auto put = [&](int column, const QString& text) {
                if (text.isEmpty())
                    s->clearContents(xlsx::Range(CellRef{row, column}));
                else
                    s->setText(CellRef{row, column}, text);
            };
            put(3, p.Code);
            put(4, p.Estimate);
            ++row;
        }
        wb.save(path);
    } catch (const std::exception& e) {
        showError(parent, messageOf(e));
        return false;
    }
    ui::showStatus(
        parent,
        QStringLiteral("%1 line(s) pasted into %2").arg(lines.size()).arg(QDir::toNativeSeparators(path)));
    return true;
}

QString RRRGenerate(QWidget* parent, db::Transaction& tr, const RRRScope& scope, int year, int month) {
    try {
        scope.folder(); // the code is checked before it names a folder
        const QString path = yearTemplateForOutput(parent, scope.folderCode(), year);
        if (path.isEmpty()) return {};
        xlsx::SpreadsheetApp app(parent);
        if (!app.openTemplate(path, RRRYearFileName(year))) return {};
        xlsx::Worksheet* s = app.workbook().findSheet(kDataSheet);
        if (!s) {
            showError(parent, QStringLiteral("The template %1 has no sheet \"%2\".")
                                  .arg(QDir::toNativeSeparators(path), kDataSheet));
            return {};
        }
        // The order matters: the codes are added first, load() then reads their collections, and
        // actual() is asked afterwards.
        RRRCollections c(scope, year, month);
        QList<std::pair<int, QString>> codes;
        for (int row = kFirstRow; row <= kLastRow; ++row) {
            const QString typed = s->text(CellRef{row, 3});
            if (typed.trimmed().isEmpty()) continue;
            // The row number travels with its code because blank rows are skipped. The normalized
            // form is used both for add() and for actual(), so the lookup matches what was
            // requested.
            codes.append({row, NormalizeAcctCode(typed)});
            c.add(codes.last().second);
        }
        // Loading comes before the first write and before finish(), so a database failure ends the
        // call with no report delivered.
        if (!loadCollections(parent, tr, c)) return {};
        s->setText(CellRef::parse(QStringLiteral("A5")), asOf(c.periodEnd()));
        for (const auto& [row, code] : codes) {
            writeCollection(*s, row, c.actual(code));
            // Written as a formula, so the balance follows later edits in the sheet: row 9 gets
            // "=D9-E9", and an estimate of 1000 with 250 collected shows 750.
            s->setFormula(CellRef{row, 6}, QStringLiteral("=D%1-E%1").arg(row));
        }
        if (!app.finish()) return {};
        return app.outputPath();
    } catch (const std::exception& e) {
        showError(parent, messageOf(e));
        return {};
    }
}

QString RRRIncome(QWidget* parent, db::Transaction& tr, const RRRScope& scope, int year, int month) {
    try {
        scope.folder(); // the code is checked before it names a folder
        const QString path = yearTemplateForOutput(parent, scope.folderCode(), year);
        if (path.isEmpty()) return {};
        xlsx::SpreadsheetApp app(parent);
        if (!app.openTemplate(path, RRRYearFileName(year))) return {};
        // The name has no space here, unlike kDataSheet.
        xlsx::Worksheet& s = app.workbook().sheet(QStringLiteral("Sheet1"));
        RRRCollections c(scope, year, month);
        QList<std::pair<int, QString>> codes;
        for (int row = kFirstRow; row <= kLastRow; ++row) {
            const QString typed = s.text(CellRef{row + 6, 4}); // D15 for row 9
            if (typed.trimmed().isEmpty()) continue;
            // The code is stored under the output row, six above the one it was read from, and the
            // second loop writes to that stored row.
            codes.append({row, NormalizeAcctCode(typed)});
            c.add(codes.last().second);
        }
        if (!loadCollections(parent, tr, c)) return {};
        s.setText(CellRef::parse(QStringLiteral("A5")), asOf(c.periodEnd()));
        for (const auto& [row, code] : codes) {
            writeCollection(s, row, c.actual(code));
            s.setFormula(CellRef{row, 6}, QStringLiteral("=E%1-D%1").arg(row));
        }
        if (!app.finish()) return {};
        return app.outputPath();
    } catch (const std::exception& e) {
        showError(parent, messageOf(e));
        return {};
    }
}

QString TrialBalanceRRR(QWidget* parent, data::MemTable& trialBalance, int year, int month) {
    try {
        const QString master = RRRMasterTemplatePath();
        if (!QFileInfo::exists(master)) {
            showError(parent, kErrorCopying);
            return {};
        }
        // English month names, so the output is called "2024 March RRR.xlsx" on any workstation.
        const QString monthName = QLocale::c().monthName(month, QLocale::LongFormat);
        xlsx::SpreadsheetApp app(parent);
        if (!app.openTemplate(master, QStringLiteral("%1 %2 RRR.xlsx").arg(year).arg(monthName))) return {};
        xlsx::Worksheet& s = app.workbook().activeSheet();
        const QStringList fields{QStringLiteral("AcctCode")};
        for (int row = 10; row <= 100; ++row) {
            // The code is looked up as typed, without the NormalizeAcctCode step of the other
            // reports.
            const QString code = s.text(CellRef{row, 3});
            if (code.isEmpty()) continue;
            const int found = trialBalance.findRow(fields, {code});
            // An account missing from the trial balance leaves G as the template has it, rather
            // than writing a zero.
            if (found < 0) continue;
            s.setNumber(CellRef{row, 7}, trialBalance.record(found).asCurrency(QStringLiteral("EndCredit")));
        }
        if (!app.finish()) return {};
        return app.outputPath();
    } catch (const std::exception& e) {
        showError(parent, messageOf(e));
        return {};
    }
}

} // namespace vantor::statements
