/*
 * Lays trial balance rows out on a worksheet in one of two modes that share the cell writers. In
 * automatic mode the list is built here from row 9 down; otherwise the template's column G says
 * which account belongs on which row, and the rows are looked up by code. Amounts are copied as
 * they come, with no netting, sorting or totals.
 */
#include "legacy/LegacyTrialBalanceWorkbook.h"

#include "platform/xlsx/Workbook.h"

#include <QLocale>

namespace vantor::legacy {

namespace {

constexpr int kFirstRow = 9;
constexpr int kLastTemplateRow = 500;
constexpr int kName = 1, kCode = 7, kDebit = 8, kCredit = 9; // A, G, H, I

QString monthName(int month) {
    return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat);
}

void writeEnds(xlsx::Worksheet& s, int row, const LegacyTrialBalanceRow& r) {
    // A zero side is skipped and leaves whatever the template holds in that cell, so a row with
    // only a debit changes H and not I.
    if (!r.EndDebit.isZero()) s.setNumber({row, kDebit}, r.EndDebit);
    if (!r.EndCredit.isZero()) s.setNumber({row, kCredit}, r.EndCredit);
}

void writeRow(xlsx::Worksheet& s, int row, const LegacyTrialBalanceRow& r) {
    s.setText({row, kName}, r.AcctName);
    s.setText({row, kCode}, r.AcctCode);
    writeEnds(s, row, r);
}

} // namespace

QString LegacyTrialBalanceOutputName(int year, int month) {
    return QStringLiteral("%1 %2 Trial Balance.xls").arg(year).arg(monthName(month));
}

void WriteLegacyTrialBalanceSheet(xlsx::Worksheet& s, const QList<LegacyTrialBalanceRow>& rows, bool automatic,
                                  const QString& headingLine1, int year, int month) {
    s.setText({1, 1}, headingLine1);
    s.setText({3, 1}, QStringLiteral("MONTH: %1, %2").arg(monthName(month).toUpper()).arg(year));
    if (automatic) {
        // Accumulated depreciation (3xx) follows its asset (2xx) and appears nowhere else.
        const auto partner = [&](const QString& code) -> const LegacyTrialBalanceRow* {
            // Only the second and third characters are carried over, so both 215 and 2151 look for
            // 315.
            const QString wanted = u'3' + code.mid(1, 2);
            for (const LegacyTrialBalanceRow& r : rows)
                if (r.AcctCode == wanted) return &r;
            return nullptr;
        };
        int row = kFirstRow;
        for (const LegacyTrialBalanceRow& r : rows) {
            if (r.AcctCode.startsWith(u'3')) continue;
            // The counter moves only when something is written, so skipped accounts and absent
            // partners leave no gap: 215 in row 9 puts 315 in row 10.
            writeRow(s, row++, r);
            if (r.AcctCode.startsWith(u'2'))
                if (const LegacyTrialBalanceRow* p = partner(r.AcctCode)) writeRow(s, row++, *p);
        }
        return;
    }
    for (int row = kFirstRow; row <= kLastTemplateRow; ++row) {
        const QString code = s.text({row, kCode}).trimmed();
        if (code == QLatin1String("/*")) break;
        // A listed code without a matching row keeps its template cells.
        for (const LegacyTrialBalanceRow& r : rows)
            if (r.AcctCode == code) {
                s.setText({row, kName}, r.AcctName);
                writeEnds(s, row, r);
                break;
            }
    }
}

void WriteLegacyTrialBalanceWorkbook(xlsx::Workbook& wb, const QList<LegacyTrialBalanceRow>& rows,
                                     bool automatic, const QString& headingLine1, int year, int month) {
    const QString own = QStringLiteral("Sheet1");
    for (const QString& name : wb.sheetNames())
        if (name != own) wb.deleteSheet(wb.sheet(name));
    WriteLegacyTrialBalanceSheet(wb.sheet(own), rows, automatic, headingLine1, year, month);
}

} // namespace vantor::legacy
