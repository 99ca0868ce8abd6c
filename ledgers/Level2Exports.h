#pragma once
// The exports of the level-2 subsidiary ledger window: the ledger of one level-2 account into the template
// "SL2 template.xls" (heading cells D3 to H6, rows from 8 bordered), and the list of a subsidiary's level-2
// accounts into a new workbook (labels and values in rows 1 to 4, titles in row 5, rows from 6).
#include "ledgers/Level2Ledger.h"

#include <QList>
#include <QString>

namespace vantor::xlsx {
class Worksheet;
}

namespace vantor {

inline const QString kLevel2Template = QStringLiteral("SL2 template.xls");
inline const QString kLevel2Output = QStringLiteral("SL2.xls");
inline const QString kLevel2ListOutput = QStringLiteral("SL2 List.xls");

struct Level2ExportHeading {
    Level2Selection Selection;  // fund, main account, subsidiary, unit
    QString Sub2Code, Sub2Name; // the ledger's level-2 account
    QString EconUnitName;       // the list's unit line
};

// Returns the last row written (7 when the ledger is empty).
int ExportLevel2Ledger(xlsx::Worksheet& sheet, const Level2ExportHeading& heading,
                       const QList<Level2LedgerRow>& rows);
// Returns the last row written (5 when the list is empty).
int ExportLevel2List(xlsx::Worksheet& sheet, const Level2ExportHeading& heading,
                     const QList<Level2Account>& rows);

} // namespace vantor
