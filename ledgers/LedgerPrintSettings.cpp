/*
 * Keeps the ledger prints' remembered choices in two stores. The name and position under "Prepared
 * by:" are two CONFIG rows, read and written through the transaction the caller passes in. The
 * paper and the export layout are words in one INI section. The reader and writer of a value share
 * its key constant, and the INI pairs must also agree on the stored word, since a reader tests for
 * one word and takes anything else as the default.
 */
#include "ledgers/LedgerPrintSettings.h"

#include "core/DataModule.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"

namespace vantor {

namespace {
const QString kSettings = QStringLiteral("SETTINGS");
const QString kPageLength = QStringLiteral("SLPAGELEN");
const QString kExportFormat = QStringLiteral("SLXFORMAT");
const QString kPreparedBy = QStringLiteral("SLPREPAREDBY");
const QString kPreparedPosition = QStringLiteral("SLPREPAREDPOSN");
} // namespace

PreparedBy ReadPreparedBy(db::Database& db, db::Transaction& tr) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT PARAMNAME, PARAMVALUE FROM CONFIG WHERE PARAMNAME IN (:NAME, :POSN)"));
    q.bind(QStringLiteral("NAME"), kPreparedBy);
    q.bind(QStringLiteral("POSN"), kPreparedPosition);
    PreparedBy p;
    // The WHERE clause admits just two names, so a row that is not the name's row must be the
    // position's; a third key in the query would land in Position. The rows may come in either
    // order.
    for (q.open(); !q.eof(); q.next())
        (q.field(0).asString().trimmed() == kPreparedBy ? p.Name : p.Position) =
            q.field(1).asString().trimmed();
    return p;
}

void SavePreparedBy(db::Transaction& tr, const PreparedBy& p) {
    SetConfigParam(tr, kPreparedBy, p.Name);
    SetConfigParam(tr, kPreparedPosition, p.Position);
}

LedgerPaper StoredSubsidiaryLedgerPaper() {
    return ini::IniFile::program().readString(kSettings, kPageLength, QStringLiteral("SHORT")) ==
                   QLatin1String("LONG")
               ? LedgerPaper::Long
               : LedgerPaper::Short;
}

void StoreSubsidiaryLedgerPaper(LedgerPaper paper) {
    // The reader can return just Long or Short, and the choice below would write A4 as "SHORT";
    // leaving early keeps the word stored before.
    if (paper == LedgerPaper::A4) return;
    ini::IniFile::program().writeString(kSettings, kPageLength,
                                        paper == LedgerPaper::Long ? QStringLiteral("LONG")
                                                                   : QStringLiteral("SHORT"));
}

bool StoredTavroFormat() {
    return ini::IniFile::program().readString(kSettings, kExportFormat, QStringLiteral("DEFAULT")) ==
           QLatin1String("TAVRO");
}

void StoreTavroFormat(bool tavro) {
    ini::IniFile::program().writeString(kSettings, kExportFormat,
                                        tavro ? QStringLiteral("TAVRO") : QStringLiteral("DEFAULT"));
}

} // namespace vantor
