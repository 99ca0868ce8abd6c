#pragma once
// The statement of receipts and disbursements of one project of trust fund 01 ("30001"): its opening at
// 1 January from SLSUMMARY, then every line of the vouchers tagged with the project (JEVH.TFPROJ) from
// 1 January to the end of the chosen month, classified by journal type and side, with a running balance.
//
//     const QList<TrustProject> projects = TrustProjects(db, ProjectKind::LGU);
//     const TrustStatement s = ComputeTrustStatement(db, ProjectKind::LGU, "003", 2024, 3);
//     s.Beginning, s.Receipts, s.Disbursements, s.Balance()
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vantor::db {
class Database;
}

namespace vantor::trust {

extern const QString kTrustFundCode; // "30001"

// The three trust liability accounts a project can sit under.
enum class ProjectKind { NGA, LGU, OtherFunds };
QString TrustAccount(ProjectKind kind);                     // 20201050, 20201070, 20301010
QString ProjectTag(ProjectKind kind, const QString& code);  // the account's last two digits and the code

struct TrustProject {
    QString Code;
    QString Name;
};
// The projects of a kind: the sub-accounts of its account in the trust fund's subsidiary chart.
QList<TrustProject> TrustProjects(db::Database& db, ProjectKind kind);

// The first project from `from` on whose name contains `text` (any case); -1 when none.
int FindProject(const QList<TrustProject>& projects, const QString& text, int from = 0);

// One line of a tagged voucher as the statement reads it.
struct TrustVoucherLine {
    QString JEVNum;
    QDate Date;
    QString Particulars;
    Currency Debit;
    Currency Credit;
    QString JEVType; // COL, CKD, CSD, OTH
    QString Side;    // D or C for a general-journal voucher
    QString CheckNum;
};

struct TrustStatementRow {
    QString JEVNum; // empty for the beginning balance
    QDate Date;
    QString Particulars;
    Currency Debit;
    Currency Credit;
    Currency Balance;
    QString CheckNum;
};

extern const QString kBeginningBalance; // "Beginning Balance"

struct TrustStatement {
    QList<TrustStatementRow> Rows;
    Currency Beginning;
    Currency Receipts;
    Currency Disbursements;
    Currency Balance() const { return Beginning + Receipts - Disbursements; }
};

// The opening row of the project, when stored.
struct TrustOpening {
    Currency Debit;
    Currency Credit;
};

// The statement from an opening and the period's lines in date and number order: a disbursement is a debit
// of a CKD or CSD voucher or of an OTH voucher on side "D"; a receipt is a credit of a COL voucher or of an OTH
// voucher on side "C"; any other line is left out. The running balance adds credits and takes debits, the
// opening row included.
TrustStatement ClassifyTrustStatement(const std::optional<TrustOpening>& opening, const QDate& firstDay,
                                      const QList<TrustVoucherLine>& lines);

// The period's lines of the vouchers tagged with a project (fund, first day, the day after the last, tag).
QString TrustStatementLinesSql();

// The statement of a project for 1 January to the end of `month` of `year`.
TrustStatement ComputeTrustStatement(db::Database& db, ProjectKind kind, const QString& code, int year,
                                     int month);

} // namespace vantor::trust
