#pragma once
// The ledger window's exports as the user meets them: the template of the folder "templates" beside the
// program is read, filled, saved under "reports" and handed to the desktop. Each shows its own messages (a
// missing template, an output that cannot be written, a database error) and answers whether the workbook
// was written. Nothing is written before a writer has finished: an error or a cancelled export leaves no
// workbook behind.
#include "ledgers/GeneralLedger.h"
#include "ledgers/LedgerGridExports.h"
#include "ledgers/LedgerWorkbooks.h"
#include "ledgers/Level2Exports.h"
#include "ledgers/ScheduleExport.h"

#include <QList>
#include <functional>

class QWidget;

namespace vantor::db {
class Database;
}
namespace vantor::xlsx {
class Workbook;
}

namespace vantor {

// The all-accounts workbook. More than a handful of accounts show a progress dialog that can be cancelled;
// tests pass their own progress instead.
bool ExportAccountLedgersWorkbook(QWidget* parent, db::Database& db, const LedgerState& state,
                                  const QList<LedgerAccount>& accounts, LedgerExportProgress progress = {});
// "Export SL".
bool ExportLedgerSheet(QWidget* parent, db::Database& db, const LedgerState& state,
                       const LedgerAccount& account, bool fromBeginning);
bool ExportGeneralLedgerGrid(QWidget* parent, const GridExportHeading& heading, const QList<LedgerRow>& rows);
bool ExportLedgerGridFile(QWidget* parent, LedgerGrid grid, const GridExportHeading& heading,
                          const QList<SubsidiaryLedgerRow>& rows);
bool ExportSubsidiaryScheduleFile(QWidget* parent, const ScheduleHeading& heading,
                                  const QList<SubsidiaryRow>& subs);
// The level-2 ledger ("SL2 template.xls") and its list (a new workbook).
bool ExportLevel2LedgerFile(QWidget* parent, const Level2ExportHeading& heading,
                            const QList<Level2LedgerRow>& lines);
bool ExportLevel2ListFile(QWidget* parent, const Level2ExportHeading& heading,
                          const QList<Level2Account>& rows);

// Fills a workbook and saves it under "reports" as outputName (".xlsx"), then hands it to the desktop: the
// template templateName of the folder "templates" (with newWhenMissing a missing one gives a new empty
// workbook instead of its message), or a new workbook when templateName is empty. Every message is shown;
// nothing is written unless fill finished (it answers false when cancelled). True when written.
bool WriteLedgerWorkbook(QWidget* parent, const QString& templateName, const QString& outputName,
                         const std::function<bool(xlsx::Workbook&)>& fill, bool newWhenMissing = false);

// The folder of the fund-independent templates beside the program.
inline const QString kLedgerTemplatesFolder = QStringLiteral("templates");

} // namespace vantor
