#pragma once
// The exports of the level-2 subsidiary ledger window: the ledger of one level-2 account into the template
// "SL2 template.xls" (heading cells D3 to H6, rows from 8 bordered), and the list of a subsidiary's level-2
// accounts into a new workbook (labels and values in rows 1 to 4, titles in row 5, rows from 6).
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vantor::xlsx {
class Worksheet;
}

namespace vantor {

inline const QString kLevel2Template = QStringLiteral("SL2 template.xls");
inline const QString kLevel2Output = QStringLiteral("SL2.xls");
inline const QString kLevel2ListOutput = QStringLiteral("SL2 List.xls");

struct Level2Heading {
    QString FundCode;
    QString AcctCode, AcctName;         // the main account
    QString SubCode, SubName;           // the subsidiary
    QString Sub2Code, Sub2Name;         // the level-2 account (the ledger only)
    QString EconUnitCode, EconUnitName; // the list only
};

struct Level2LedgerLine {
    QDate Date;
    QString JEVNum;
    QString Particulars;
    Currency Debit, Credit, Balance;
};

struct Level2ListRow {
    QString Code, Name;
    Currency Debit, Credit;
};

// Returns the last row written (7 when the ledger is empty).
int ExportLevel2Ledger(xlsx::Worksheet& sheet, const Level2Heading& heading,
                       const QList<Level2LedgerLine>& lines);
// Returns the last row written (5 when the list is empty).
int ExportLevel2List(xlsx::Worksheet& sheet, const Level2Heading& heading, const QList<Level2ListRow>& rows);

} // namespace vantor
