#pragma once
// The program-wide state every window reads: who is logged in, the current fund and its subsidiary chart, the
// report heading lines and a few switches. One instance for the process, on the user-interface thread only.
// The current fund changes only as a whole (code, name and subsidiary table together) through setCurrentFund.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>

namespace vantor {

inline QString CurrentUserID;
inline QString CurrentFundCode;
inline QString CurrentFundName;
inline QString SubsidiaryTable;
inline QString HeadingLine1 = QStringLiteral("#");
inline QString HeadingLine2 = QStringLiteral("#");
inline bool ExcelProtect = false;
inline uint8_t LimitPages = 0;
inline QString ControlMode; // "Y" or empty: new vouchers wait for approval
inline QDate EditLockDate;  // vouchers dated on or before it may not be saved or deleted (invalid: no lock)
inline QString JEVNumberStyle;
inline QByteArray CipherKey; // 32 bytes from the deployment settings; empty when the installation has none
inline QString CommDevSubPrefix;

} // namespace vantor
