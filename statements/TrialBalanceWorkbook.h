#pragma once
// "Print" of the trial balance: the rows of the window's table TrialBalance written into a copy of the fund's
// template "Trial Balance.xlsx" ("templates <fund>" beside the program), saved as
// "reports/<yyyy> <Month> Trial Balance.xlsx" and handed to the desktop.
//
// The template decides where each account goes: column G lists the account codes from row 9 ("/*" ends the
// list, row 500 at the latest), and each code found gets its name in A and its ending balances in H and I.
// With "Auto" the accounts are laid out from row 11 instead, one per row (name, dashed code, balances),
// leaving out accounts without a balance when asked, and following an asset of a three-character chart with
// its accumulated depreciation ("211" then "311"). Amounts are numbers; a zero leaves the template's cell.
//
//     statements::TrialBalanceExport e{...};
//     statements::ExportTrialBalance(window, window->TrialBalance, e);
#include <QDate>
#include <QString>

class QWidget;

namespace vantor::data {
class MemTable;
}
namespace vantor::xlsx {
class Workbook;
}

namespace vantor::statements {

struct TrialBalanceExport {
    QString FundCode;    // the current fund, checked before it names a folder
    int Year = 0;        // the period the rows were computed for
    int Month = 0;       // 1 = January
    QDate PeriodEnd;     // the month's last day, or the "As of" date used
    QString Heading;     // HeadingLine1, into A1
    QString FundCaption; // the selection page's fund caption, into A5
    bool Auto = false;   // "Auto": the program's own layout
    bool HideZeroBalances = false;
    bool Depreciation = false; // "Depreciation" ticked: no asset/depreciation pairing
    bool Protect = false;      // ExcelProtect
    QString Password;          // [DEPLOYMENT] SheetProtectionPassword; empty: the sheet stays unprotected
};

// "2024 March Trial Balance.xls" (saved with ".xlsx").
QString TrialBalanceWorkbookName(int year, int month);
// "As of March 31, 2024".
QString AsOfHeading(const QDate& date);

// Fills an opened template: A1, A3, A5 on the sheet active when it opened, then the account rows on "Sheet1",
// which becomes the active sheet; protected when asked and a password is given. Throws xlsx::XlsxError (a
// template without "Sheet1").
void FillTrialBalanceWorkbook(xlsx::Workbook& book, const data::MemTable& table, const TrialBalanceExport& e);

// The whole "Print": the fund's template (made from "templates 100" after the message "template does not
// exist in <folder>" when the fund has none), filled and saved, then handed to the desktop. Messages go
// through platform/prompts; answers the saved file's path, empty when nothing was written. `notice` receives
// a word for the status bar (the sheet left unprotected for want of a password), or stays empty.
QString ExportTrialBalance(QWidget* parent, const data::MemTable& table, const TrialBalanceExport& e,
                           QString* notice = nullptr);

// "Edit Template": the fund's template handed to the desktop (made from "templates 100" when the fund has
// none). Messages through platform/prompts; false when nothing was opened.
bool EditTrialBalanceTemplate(QWidget* parent, const QString& fundCode);

} // namespace vantor::statements
