#pragma once
// Account templates: a named list of account codes, with a journal type and particulars, from which a new
// voucher is started. TMPLH holds one row per template (IDNUM "10001", "10002", ...), TMPLD its accounts in
// line order (LINENUM 1, 2, ...). Templates hold no amounts and no subsidiaries.
//
//     const QString number = SaveAccountTemplate(db, {"Salaries", kJournalCKD, particulars, codes});
//     const TemplateLoad load = LoadAccountTemplate(db, voucher, number, econUnitName);
//     if (!load.MissingAccounts.isEmpty()) ... tell the user which accounts were left out
//
// Every function runs in a transaction of its own and throws db::DbError (nothing written) or
// AccountTemplateRefused.
#include "jev/JEVLookup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace vantor {

namespace db {
class Database;
}

class JEVRecord;

// The template number the first template gets; each later one is the greatest number on file plus one.
inline constexpr int kFirstTemplateNumber = 10001;

// A write refused before anything was written; message() is the text for the error box.
class AccountTemplateRefused : public std::runtime_error {
public:
    explicit AccountTemplateRefused(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

struct AccountTemplate {
    QString Name;
    QString JEVType; // "COL", "CKD", "CSD", "OTH" or empty
    QString Particulars;
    QStringList AcctCodes; // in line order; a line without a code gives an empty code
};

struct TemplateAccount {
    QString AcctCode;
    QString AcctName;     // empty when the account has left the chart
    bool InChart = false; // CHART holds the code

    bool operator==(const TemplateAccount&) const = default;
};

// Why a template may not take the name (empty, or wider than its column); empty when it may.
QString TemplateNameRefusal(const QString& name);

// The account codes of the voucher's lines, in order.
QStringList VoucherAcctCodes(const JEVRecord& record);

// Saves a new template and returns its number. Two workstations saving at once get two numbers (the key on
// IDNUM refuses the second, which takes the next number).
QString SaveAccountTemplate(db::Database& db, const AccountTemplate& tmpl);

struct TemplateLoad {
    bool Found = false;          // TMPLH holds the template
    QStringList MissingAccounts; // codes of the template that are no longer in the chart (left out)
};

// Loads a template into a voucher that was just reset as new (JEVRecord::Add): the number is cleared, the
// particulars are the template's, and each of its accounts becomes a line (code, chart name, the
// subsidiary flag) with every subsidiary of the account in the voucher's fund listed without amounts (for
// fund "100" those of the economic unit named `econUnitName`), each with its level-2 subsidiaries. The
// template's journal type is not applied. An account no longer in the chart gives no line and is named in
// MissingAccounts. Reads in one transaction; on an error the lines read so far stay.
TemplateLoad LoadAccountTemplate(db::Database& db, JEVRecord& record, const QString& idNum,
                                 const QString& econUnitName);

// ---- Maintenance ------------------------------------------------------------------------------------------

struct TemplateSummary {
    QString IDNum;
    QString Name;
};

// Whether TMPLH still holds the template.
bool AccountTemplateExists(db::Database& db, const QString& idNum);

// Every template, ordered by name.
QList<TemplateSummary> ListAccountTemplates(db::Database& db);

// A template's accounts in line order, with their chart names.
QList<TemplateAccount> ReadTemplateAccounts(db::Database& db, const QString& idNum);

// Renames a template and replaces its accounts (numbered 1, 2, ... in the order given; rows without a code
// are left out). `loadedName` and `loadedAccounts` are what the user started from: when the stored template
// is no longer that (another workstation changed or deleted it), nothing is written and
// AccountTemplateRefused says so.
void UpdateAccountTemplate(db::Database& db, const QString& idNum, const QString& loadedName,
                           const QList<TemplateAccount>& loadedAccounts, const QString& name,
                           const QStringList& acctCodes);

// Deletes a template with its accounts.
void DeleteAccountTemplate(db::Database& db, const QString& idNum);

// The pick list of templates: "SELECT IDNUM,NAME FROM TMPLH" (whose name contains the text, when one is
// given) ordered by NAME; searched by NAME, returning IDNUM.
LookupRequest TemplatesLookup(const QString& nameContains = {});

// The chart's accounts whose name contains the text, ordered by code; returning ACCTCODE.
LookupRequest TemplateAccountLookup(const QString& nameContains);

} // namespace vantor
