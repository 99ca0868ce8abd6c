#pragma once
// What the voucher window reads from the database when it is shown and when its pages change: the voucher
// headings, the economic units offered on the record page, the approval mode and the trust-fund caption.
// Each call runs in a short transaction of its own and throws db::DbError.
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor {

namespace db {
class Database;
}

struct JEVHeadings {
    QString Head1 = QStringLiteral("JOURNAL ENTRY VOUCHER"); // CONFIG JEVHEAD1: the title of the prints
    QString Head2;                                           // CONFIG JEVHEAD2: the LGU line
    QString Head3 = QStringLiteral("LGU");                   // CONFIG JEVHEAD3: the LGU caption
};

struct JEVStartupData {
    JEVHeadings Headings;
    QStringList EconUnitNames;
    bool ControlMode = false; // CONFIG CONTROLMODE is "Y": "Pending Approval" shows
};

// The economic units a voucher can be booked to, by code: the upper-cased names of the units whose trimmed
// code is "01" or not less than "1" in text order ("00" and "02" to "09" are left out).
bool IsVoucherEconUnitCode(const QString& code);

// Headings (JEVHEAD2 defaults to headingLine1), units and approval mode in one transaction.
JEVStartupData LoadJEVStartup(db::Database& db, const QString& headingLine1);

// CONFIG CONTROLMODE trimmed: "Y" when it is "Y", else empty.
QString ReadControlMode(db::Database& db);

// The trimmed NAME of the trust fund a fund code names ("300" + code), or nothing when TRUSTFUNDLIST has no
// such row or the code is not a trust fund's.
std::optional<QString> TrustFundName(db::Database& db, const QString& fundCode);

// The browse page's fund caption for a fund code; nullopt for a code that keeps the caption as it is.
std::optional<QString> FundCaption(const QString& fundCode, const QString& fundName);

} // namespace vantor
