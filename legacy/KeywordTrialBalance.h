#pragma once
// The trial balance workbook whose layout the template sets: column F of each sheet names, row by row, the
// section (TRIAL BALANCE, BANK, FIXED ASSETS), the date placeholders, "BALANCE" and the account codes; the
// fill puts the month's stored end balances (GLSUMMARY, SLSUMMARY of the fund, dated the month's first day)
// beside them and clears the keyword cells it read. Old codes walk Sheet1 to Sheet15; new-chart codes walk
// Sheet1 to Sheet10 and convert each code to the old accounts whose CHART.NEW names it.
//
//     legacy::KeywordTrialBalance fill(db, {"100", 2005, 3}, legacy::KeywordTrialBalance::Codes::Old);
//     if (const QString message = fill.run(workbook); !message.isEmpty()) { error(message); return; }
//     workbook.save(output);   // only a finished fill is written
#include "legacy/LegacyPosting.h"
#include "platform/db/Currency.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace vantor::db {
class Database;
}
namespace vantor::xlsx {
class Workbook;
class Worksheet;
} // namespace vantor::xlsx

namespace vantor::legacy {

// "Trial BalanceN.xls" (kept as ".xlsx") in the fund's "old chart" folder; the old codes use
// kTrialBalanceTemplate.
inline const QString kTrialBalanceNewTemplate = QStringLiteral("Trial BalanceN.xls");

class KeywordTrialBalance {
public:
    enum class Codes { Old, New };

    KeywordTrialBalance(db::Database& db, const LegacyPeriod& period, Codes codes)
        : db_(db), period_(period), codes_(codes) {}

    // Fills the workbook's sheets in order, stopping quietly at the first sheet name the workbook lacks.
    // Returns the message that ended the fill early (then the workbook is to be dropped), or empty when done.
    // Throws LegacyPeriodError, db::DbError.
    QString run(xlsx::Workbook& workbook);

private:
    enum class Section { None, TrialBalance, Bank, FixedAssets };
    struct Balance {
        QString name;
        Currency debit, credit;
    };

    QString sheet(xlsx::Worksheet& s);
    QString codeStep(xlsx::Worksheet& s, int& row, const QString& code);
    QString newCodeStep(xlsx::Worksheet& s, int& row, const QString& code);
    void newFixedAssets(xlsx::Worksheet& s, int& row, const QString& code, const Currency& balance);
    void fixedAssets(xlsx::Worksheet& s, int& row, const QString& code, const Currency& balance);
    void place(xlsx::Worksheet& s, int row, const QString& code, const QString& name,
               const Currency& balance);

    void readNewChart();
    Balance account(const QStringList& codes);
    Balance subAccount(const QString& acct, const QString& sub);

    db::Database& db_;
    LegacyPeriod period_;
    Codes codes_;
    Section section_ = Section::None;
    // CHART's accounts by their trimmed NEW code, in code order, and NEWCHARTDESC's names: read at the first
    // new code of a fill.
    bool newChartRead_ = false;
    QHash<QString, QStringList> oldAccounts_;
    QHash<QString, QString> newNames_;
};

// The balance of a code on its natural side: debit − credit for a debit-natural code, credit − debit else.
Currency NaturalBalance(const QString& code, const Currency& debit, const Currency& credit);

// True for a code read from a template that may be looked up: letters and digits, at most 20, optionally one
// "-" followed by a sub-account of letters and digits.
bool LooksLikeCode(const QString& code);

} // namespace vantor::legacy
