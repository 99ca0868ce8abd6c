#pragma once
// What the voucher prints read: a copy of the voucher as the window holds it (header on screen, the lines of
// Tmp with their subsidiaries and level-2 rows), taken once so that printing never moves the window's tables,
// and the fixed-pitch texts of the particulars block and of the subsidiary breakdown.
//
//     JEVPrintData d = JEVPrintDataOf(Voucher, {CurrentFundCode, Headings, CheckBox1->isChecked(), ...});
//     const JEVLevel2Names names = ReadLevel2Names(db, d);   // shows nothing; the caller shows names.Error
//     Memo3->setPlainText(FullBreakdown(d, names).join("\n"));
#include "jev/JEVStartup.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vantor {

namespace db {
class Database;
}
class JEVRecord;

struct JEVPrintLevel2 {
    QString Code;
    Currency Debit;
    Currency Credit;
};

struct JEVPrintSub {
    QString SubAcctCode;
    QString AcctName;
    Currency Debit;
    Currency Credit;
    QList<JEVPrintLevel2> Level2;
};

struct JEVPrintLine {
    QString Center;
    QString Acct;
    QString AcctCode;
    Currency Debit;
    Currency Credit;
    QList<JEVPrintSub> Subs;
};

// What the print takes from outside the voucher.
struct JEVPrintSettings {
    QString FundCode;     // CurrentFundCode
    JEVHeadings Headings; // JEVHEAD1..3 as the window read them
    bool OtherData = false;
    int MemoFontSize = 9; // [SAVE] JEVMemoFontSize
    QString LogoFile;     // "jevlogo.jpg" beside the program (may be missing)
};

struct JEVPrintData {
    JEVPrintSettings Settings;
    QString JEVNum; // as typed
    QDate JEVDate;
    QString JEVType;
    QString EconUnitName;
    QString Particulars;
    QString CheckPayee;
    QString CheckNum;
    QDate CheckDate;
    QString DVNum;
    QString CashPayee;
    QString PreparedBy;
    QString PreparedPosition;
    QString ApprovedBy;
    QString ApprovedPosition;
    QList<JEVPrintLine> Lines;
    Currency TotalDebit;
    Currency TotalCredit;
};

// The voucher as it stands; the cursors of Tmp and its nested tables are where they were afterwards.
JEVPrintData JEVPrintDataOf(JEVRecord& voucher, const JEVPrintSettings& settings);

// Names of the level-2 rows from CHARTSUB2, by line account, subsidiary and code, read in one short
// transaction. A database error stops the reading: the names found so far stay and `Error` holds the message.
struct JEVLevel2Names {
    QHash<QString, QString> Names;
    QString Error;
    QString name(const QString& acctCode, const QString& subCode, const QString& code) const;
};
JEVLevel2Names ReadLevel2Names(db::Database& db, const JEVPrintData& data);

// The fund line of the heading: "GENERAL FUND - " + unit, "SPECIAL EDUCATION FUND", "TRUST FUND" or empty.
QString VoucherFundLine(const QString& fundCode, const QString& econUnitName);

// The particulars block of the half-page voucher, line by line (with the subsidiaries when "Other Data" is
// on).
QStringList HalfParticulars(const JEVPrintData& data);
// The particulars block of the full-page voucher (with the breakdown when "Other Data" is on).
QStringList FullParticulars(const JEVPrintData& data, const JEVLevel2Names& names);
// The subsidiary breakdown the full-page print collects into Memo3 for the breakdown print.
QStringList FullBreakdown(const JEVPrintData& data, const JEVLevel2Names& names);

} // namespace vantor
