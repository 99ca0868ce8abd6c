/*
 * Exports the trial balance to a workbook made from the fund's template, and opens that template
 * for editing. ExportTrialBalance finds or creates the template, opens it under the month's file
 * name, has FillTrialBalanceWorkbook write headings and accounts, and then finishes the file. The
 * accounts go either into rows the template already lists by code or, in the automatic layout, one
 * below another. Failures met here are shown to the user and end in an empty path or false.
 */
#include "statements/TrialBalanceWorkbook.h"

#include "journals/JournalError.h"
#include "journals/JournalTemplates.h"
#include "platform/data/MemTable.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

namespace vantor::statements {

namespace {

const QString kTemplateName = QStringLiteral("Trial Balance.xls");
const QString kSheet = QStringLiteral("Sheet1");
// The template layout examines rows 9 to 500, both included; the automatic one starts writing at
// row 11.
constexpr int kTemplateFirstRow = 9;
constexpr int kTemplateLastRow = 500;
constexpr int kAutoFirstRow = 11;
constexpr int kName = 1, kCode = 7, kDebit = 8, kCredit = 9; // A, G, H, I

struct Account {
    QString code, name, dispCode;
    Currency debit, credit;
};

// Copies the rows by record number, so the table can stay const and its current row is not moved.
// The field positions are looked up once, before the loop.
std::vector<Account> accounts(const data::MemTable& table) {
    std::vector<Account> out;
    out.reserve(table.recordCount());
    const int code = table.fieldIndex(QStringLiteral("AcctCode")), name = table.fieldIndex(QStringLiteral("AcctName")),
              disp = table.fieldIndex(QStringLiteral("DispCode")), debit = table.fieldIndex(QStringLiteral("EndDebit")),
              credit = table.fieldIndex(QStringLiteral("EndCredit"));
    for (int r = 0; r < table.recordCount(); ++r) {
        const data::Record rec = table.record(r);
        out.push_back({data::valueToString(rec.raw(code)), data::valueToString(rec.raw(name)),
                       data::valueToString(rec.raw(disp)), data::valueToCurrency(rec.raw(debit)),
                       data::valueToCurrency(rec.raw(credit))});
    }
    return out;
}

// A zero amount is not written, so the cell keeps whatever the template holds there.
void writeAmounts(xlsx::Worksheet& sheet, int row, const Account& a) {
    if (!a.debit.isZero()) sheet.setNumber({row, kDebit}, a.debit);
    if (!a.credit.isZero()) sheet.setNumber({row, kCredit}, a.credit);
}

void templateLayout(xlsx::Worksheet& sheet, const std::vector<Account>& rows) {
    // Holds pointers into rows, which must not be changed or destroyed while the map is in use.
    QHash<QString, const Account*> byCode;
    for (const Account& a : rows)
        byCode.insert(a.code, &a);
    for (int row = kTemplateFirstRow; row <= kTemplateLastRow; ++row) {
        const QString code = sheet.text({row, kCode});
        // A code cell with this mark ends the template's account list before the last row is
        // reached.
        if (code == QLatin1String("/*")) return;
        const Account* a = byCode.value(code);
        if (!a) continue; // the template's own row stays
        // Only the name and the amounts are filled in; the code cell that led to the account is
        // left alone.
        sheet.setText({row, kName}, a->name);
        writeAmounts(sheet, row, *a);
    }
}

void autoLayout(xlsx::Worksheet& sheet, const std::vector<Account>& rows, const TrialBalanceExport& e) {
    // The accounts that may follow an asset: those of class 3, unless "Depreciation" turns the pairing off.
    QHash<QString, const Account*> depreciation;
    if (!e.Depreciation)
        for (const Account& a : rows)
            if (a.code.startsWith(QLatin1Char('3'))) depreciation.insert(a.code, &a);
    int row = kAutoFirstRow;
    for (const Account& a : rows) {
        // The row number advances only after a write, so hidden accounts leave no gaps.
        if (e.HideZeroBalances && a.debit.isZero() && a.credit.isZero()) continue;
        sheet.setText({row, kName}, a.name);
        sheet.setText({row, kCode}, a.dispCode);
        writeAmounts(sheet, row, a);
        ++row;
        if (!a.code.startsWith(QLatin1Char('2'))) continue;
        const Account* d = depreciation.value(QLatin1Char('3') + a.code.mid(1, 2));
        if (!d || !(d->debit > Currency() || d->credit > Currency())) continue;
        sheet.setText({row, kName}, d->name);
        sheet.setText({row, kCode}, d->code);
        writeAmounts(sheet, row, *d);
        ++row;
    }
}

// The fund's template, made from the General Fund's when the fund has none (after saying so). Empty after a
// message when it cannot be had.
QString fundTemplate(QWidget* parent, const QString& fundCode) {
    QString folder;
    try {
        // Fails with JournalError when no folder name can be given for the fund; the message is
        // shown here, so callers only have to test for an empty path.
        folder = journals::TemplateFolderName(fundCode);
    } catch (const journals::JournalError& e) {
        ui::prompts().error(parent, e.message());
        return {};
    }
    const QString path = xlsx::SpreadsheetApp::templatePath(folder, kTemplateName);
    if (QFileInfo(path).isFile()) return path;
    const QString folderPath = QFileInfo(path).absolutePath();
    ui::prompts().information(parent, QStringLiteral("template does not exist in ") +
                                          QDir::toNativeSeparators(folderPath));
    const QString fallback = xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates 100"), kTemplateName);
    // The folder has to exist before the copy, and a failed mkpath skips it. A missing General
    // Fund template ends in the same message, since the copy then fails.
    if (!QDir().mkpath(folderPath) || !QFile::copy(fallback, path)) {
        ui::prompts().error(parent, QStringLiteral("Error copying template"));
        return {};
    }
    return path;
}

} // namespace

// Month names are English whatever the user's locale, so March 2024 always gives "2024 March Trial
// Balance.xls".
QString TrialBalanceWorkbookName(int year, int month) {
    return QString::number(year) + QLatin1Char(' ') + QLocale(QLocale::English).monthName(month) +
           QStringLiteral(" Trial Balance.xls");
}

QString AsOfHeading(const QDate& date) {
    // The English locale is fixed here as well: 31 March 2024 reads "As of March 31, 2024".
    return QStringLiteral("As of ") + QLocale(QLocale::English).toString(date, QStringLiteral("MMMM d, yyyy"));
}

void FillTrialBalanceWorkbook(xlsx::Workbook& book, const data::MemTable& table, const TrialBalanceExport& e) {
    // The headings go to the sheet that is active on opening, so it has to be fetched before
    // Sheet1 is made active below. The two may be the same sheet.
    xlsx::Worksheet& first = book.activeSheet();
    first.setText({1, 1}, e.Heading);
    first.setText({3, 1}, AsOfHeading(e.PeriodEnd));
    first.setText({5, 1}, e.FundCaption);
    xlsx::Worksheet& sheet = book.sheet(kSheet);
    book.setActiveSheet(sheet);
    const std::vector<Account> rows = accounts(table);
    if (e.Auto)
        autoLayout(sheet, rows, e);
    else
        templateLayout(sheet, rows);
    // Protection is applied after the last cell is written, and a missing password leaves the
    // sheet unprotected; ExportTrialBalance reports that case through its notice.
    if (e.Protect && !e.Password.isEmpty()) sheet.protect(e.Password);
}

QString ExportTrialBalance(QWidget* parent, const data::MemTable& table, const TrialBalanceExport& e,
                           QString* notice) {
    const QString templatePath = fundTemplate(parent, e.FundCode);
    // The user has already seen the reason, so nothing more is said.
    if (templatePath.isEmpty()) return {};
    xlsx::SpreadsheetApp app(parent);
    if (!app.openTemplate(templatePath, TrialBalanceWorkbookName(e.Year, e.Month))) return {};
    try {
        FillTrialBalanceWorkbook(app.workbook(), table, e);
    } catch (const xlsx::XlsxError& err) {
        // Leaving here skips finish(), so a workbook that was only partly filled is not completed.
        ui::prompts().error(parent, err.message());
        return {};
    }
    // The caller may pass null. Otherwise the text is always set, and emptied when there is
    // nothing to tell, so an earlier notice does not linger. This happens before finish(), so it
    // is set even if that fails.
    if (notice)
        *notice = e.Protect && e.Password.isEmpty()
                      ? QStringLiteral("The sheet is not protected: no sheet-protection password is set "
                                       "([DEPLOYMENT] SheetProtectionPassword).")
                      : QString();
    if (!app.finish()) return {};
    return app.outputPath();
}

bool EditTrialBalanceTemplate(QWidget* parent, const QString& fundCode) {
    try {
        // Either call can be left through a JournalError before anything is returned, which is
        // shown and reported as false.
        return xlsx::SpreadsheetApp::editTemplate(parent, journals::EditableTemplate(fundCode, {}, kTemplateName));
    } catch (const journals::JournalError& e) {
        ui::prompts().error(parent, e.message());
        return false;
    }
}

} // namespace vantor::statements
