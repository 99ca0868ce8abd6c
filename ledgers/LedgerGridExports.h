#pragma once
// The exports of the ledger window's grids, each into the first sheet of its template: header cells in rows
// 3 to 5, one sheet row per grid row from row 7, amounts as numbers, dates as dates, and the data rows
// bordered where the layout says so.
//
//   exporter                     template                 workbook        header (fund, name, year, code, SL)
//   general ledger (G)           "GL template.xls"        "GL.xls"        D3 D4 H3 H4
//   subsidiary summary (S)       "GL template.xls"        "GL.xls"        D3 D4 H3 H4
//   journal ledger (S)           "SLJournal template.xls" "SLJournal.xls" D3 D4 G3 G4
//   subsidiary ledger (S)        "SL template.xls"        "SL.xls"        D3 D4 H3 H4, D5 H5
//   "Korvanel" layout (S)        "NewSL template.xls"     "NewSL.xls"     D3 D4 H3 H4, D5 H5
//   "Tavro" layout (S)           "SLNew template.xls"     "SL.xls"        D3 D4 J3 J4, D5 J5
#include "ledgers/GeneralLedger.h"
#include "ledgers/SubsidiaryLedger.h"

#include <QList>
#include <QString>

namespace vantor::xlsx {
class Worksheet;
}

namespace vantor {

struct GridExportHeading {
    QString FundCode;
    QString AcctName;
    QString AcctCode;
    QString Year;
    QString SubName; // the subsidiary layouts only
    QString SubCode;
};

enum class LedgerGrid {
    GeneralLedger,
    SubsidiarySummary,
    JournalLedger,
    SubsidiaryLedger,
    SubsidiaryLedgerWide,  // "Korvanel"
    SubsidiaryLedgerWide2, // "Tavro"
};

struct LedgerGridFiles {
    QString Template; // in "templates" beside the program
    QString Output;   // under "reports"
};
LedgerGridFiles LedgerGridFilesOf(LedgerGrid grid);

// The text after a voucher number's last "-", at most 20 characters; the whole text when it has no "-". A
// generated number thus gives its five-digit serial.
QString TextAfterLastDash(const QString& text);

// The first data row of every grid export.
inline constexpr int kGridFirstRow = 7;

// Each returns the last sheet row written (kGridFirstRow - 1 when nothing was).
int ExportGeneralLedger(xlsx::Worksheet& sheet, const GridExportHeading& heading,
                        const QList<LedgerRow>& rows);
// Every other grid: the summary, journal ledger and the three subsidiary-ledger layouts read the same rows.
int ExportLedgerGrid(xlsx::Worksheet& sheet, LedgerGrid grid, const GridExportHeading& heading,
                     const QList<SubsidiaryLedgerRow>& rows);

} // namespace vantor
