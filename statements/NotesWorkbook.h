#pragma once
// "Notes": the month-end balance of every account for the General Fund (all its units), the Special
// Education Fund and the funds above "300" together (the trust funds and fund 400), their total and the total
// a year earlier, filled into a copy of "templates/notes fs.xlsx" and saved as
// "reports/<year> <Month> notes fs.xlsx".
//
//   sheet "detailed", rows 3..420: column M an account code -> B total, F General Fund, H Special Education
//                                  Fund, J the funds above "300"
//   sheet "comparative", rows 2..420: M a code -> B total, D the total a year earlier; M "YYYY" -> B, D the
//                                  two years
//
// It covers every fund and unit whatever fund the window shows. A code in column M that the chart lacks
// leaves its row as it is; an account without a month-end row writes 0.
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

namespace vantor::db {
class Database;
}
namespace vantor::xlsx {
class Workbook;
}

namespace vantor::statements {

struct NotesAmounts {
    Currency GeneralFund, SpecialEducationFund, OtherFunds, Total;
    Currency PreviousTotal;
};

struct NotesBalances {
    int Year = 0;             // of the month
    int ComparativeYear = 0;  // a year earlier
    QHash<QString, NotesAmounts> Accounts; // every chart account
    QStringList UnknownCodes;              // month-end codes the chart lacks
};

// Reads the balances of the month (1 = January) of `year` and the same month a year earlier. Throws
// db::DbError when the database fails.
NotesBalances LoadNotesBalances(db::Database& db, int year, int month);

// Writes the balances into the two sheets.
void FillNotesWorkbook(xlsx::Workbook& book, const NotesBalances& balances);

// "2024 March notes fs.xlsx"
QString NotesFileName(int year, int month);

// The whole action: "template not found." when the template is missing; the balances read (a failure is one
// error box, nothing is written); codes the chart lacks named in one message; the workbook saved and handed
// to the desktop; "done". True when the workbook was written.
bool WriteNotesWorkbook(QWidget* parent, db::Database& db, int year, int month);

} // namespace vantor::statements
