/*
 * Replaces the opening balances of one date with those of an older database, and sets the normal
 * side of accumulated accounts in the chart. The menu object on the page starts either command and
 * owns the second connection. A load runs through RunOldLoad with one transaction on each
 * database: the current rows of the date are deleted from the balance tables, then copyTable reads
 * each old table, translates the account codes and adds the amounts into the current one. Codes
 * without a translation are gathered in a report, which the user is asked about.
 */
#include "ledgers/window/OldBeginning.h"

#include "admin/window/EditPassword.h"
#include "core/DataModule.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace vantor::ledgers {

namespace {

// One balance table: the key columns besides the fund, date, account and unit, and whether it has the month
// totals an opening row starts at 0.
struct BalanceTable {
    QString table;
    QStringList subKeys;
    bool hasTotals;
};

// The delete and the copy both walk this one list, so a table added here is cleared before it is
// filled.
const QList<BalanceTable>& balanceTables() {
    static const QList<BalanceTable> tables = {
        {QStringLiteral("GLSUMMARY"), {}, true},
        {QStringLiteral("SLSUMMARY"), {QStringLiteral("SUBACCTCODE")}, true},
        {QStringLiteral("SL2SUMMARY"), {QStringLiteral("SUBACCTCODE"), QStringLiteral("SUB2CODE")}, false},
    };
    return tables;
}

// Reads from the old database and writes only to the current one. The SQL is built from the
// table's key columns, so one routine serves tables with different keys.
void copyTable(db::Database& current, db::Transaction& trCurrent, db::Database& old, db::Transaction& trOld,
               ConversionMap& map, const BalanceTable& t, const QDate& date, OldLoadReport& report) {
    const QStringList keys =
        QStringList{QStringLiteral("FUNDCODE"), QStringLiteral("ACCTCODE"), QStringLiteral("ECONUNIT")} +
        t.subKeys;
    db::Query read(old, trOld);
    read.setSql(QStringLiteral("SELECT ") + keys.join(QStringLiteral(", ")) +
                QStringLiteral(", BEGINDEBIT, BEGINCREDIT FROM ") + t.table +
                QStringLiteral(" WHERE STARTDATE = :D"));
    read.bind(QStringLiteral("D"), date);

    // The update matches on the date and the full key, the same columns the insert fills, so it
    // finds exactly the row an earlier insert made for that key.
    QString where = QStringLiteral(" WHERE STARTDATE = :STARTDATE");
    for (const QString& k : keys)
        where += QStringLiteral(" AND %1 = :%1").arg(k);
    db::Query update(current, trCurrent);
    // Adds to the amounts instead of setting them, because several old codes can lead to one
    // revised code. COALESCE keeps a null amount from turning the sum into null.
    update.setSql(QStringLiteral("UPDATE ") + t.table +
                  QStringLiteral(" SET BEGINDEBIT = COALESCE(BEGINDEBIT, 0) + :BEGINDEBIT, "
                                 "BEGINCREDIT = COALESCE(BEGINCREDIT, 0) + :BEGINCREDIT") +
                  where);
    const QStringList totals = t.hasTotals
                                   ? QStringList{QStringLiteral("TOTALDEBIT"), QStringLiteral("TOTALCREDIT"),
                                                 QStringLiteral("ENDDEBIT"), QStringLiteral("ENDCREDIT")}
                                   : QStringList{};
    const QStringList columns = keys + QStringList{QStringLiteral("STARTDATE"), QStringLiteral("BEGINDEBIT"),
                                                   QStringLiteral("BEGINCREDIT")};
    QStringList values;
    for (const QString& c : columns)
        values << QLatin1Char(':') + c;
    // The zeros stand last, matching the totals appended after the other columns. GLSUMMARY has 3
    // keys, the date, 2 amounts and 4 zeros, so 10 columns and 10 values; SL2SUMMARY has 5 keys
    // and no totals, so 8 of each.
    for (int i = 0; i < totals.size(); ++i)
        values << QStringLiteral("0");
    db::Query insert(current, trCurrent);
    insert.setSql(QStringLiteral("INSERT INTO ") + t.table + QStringLiteral(" (") +
                  (columns + totals).join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  values.join(QStringLiteral(", ")) + QStringLiteral(")"));

    for (read.open(); !read.eof(); read.next()) {
        const QString oldCode = read.field(QStringLiteral("ACCTCODE")).asString().trimmed();
        // Checked before the code is translated, so a missing amount stops the load even for a
        // code that would have been left out.
        if (read.field(QStringLiteral("BEGINDEBIT")).isNull() ||
            read.field(QStringLiteral("BEGINCREDIT")).isNull())
            throw OldBeginningError(
                QStringLiteral("An opening row of %1 under %2 has no amount: nothing was loaded.")
                    .arg(t.table, oldCode));
        const Currency debit = read.field(QStringLiteral("BEGINDEBIT")).asCurrency();
        const Currency credit = read.field(QStringLiteral("BEGINCREDIT")).asCurrency();
        const std::optional<QString> code = map.revised(oldCode);
        // The row is skipped but its amounts go into the report, so the user can see what the new
        // balances will lack.
        if (!code) {
            report.unmapped(t.table, oldCode, debit, credit);
            continue;
        }
        // Both statements are bound for each row, since it is known only after the update whether
        // the insert is needed.
        for (db::Query* q : {&update, &insert}) {
            for (const QString& k : keys)
                q->bind(k, k == QStringLiteral("ACCTCODE") ? *code : read.field(k).asString().trimmed());
            q->bind(QStringLiteral("STARTDATE"), date);
            q->bind(QStringLiteral("BEGINDEBIT"), debit);
            q->bind(QStringLiteral("BEGINCREDIT"), credit);
        }
        // If two old codes with debits of 100 and 50 map to one revised code, the first row is
        // inserted with 100 and the second updates it to 150.
        db::UpdateElseInsert(update, insert);
        report.copied();
    }
}

db::Database* database() {
    return DataModule1 ? &DataModule1->IBDatabase1 : nullptr;
}

} // namespace

QDate OldBeginningDate() {
    return QDate(2016, 1, 1);
}

// The message is kept as a QString too, so it can be shown without converting back from the
// exception's byte string.
OldBeginningError::OldBeginningError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

bool LoadOldBeginning(db::Database& current, db::Database& old, const QDate& date, OldLoadReport& report,
                      const std::function<bool(const OldLoadReport&)>& goOn) {
    return RunOldLoad(
        current, old, report,
        [&](db::Transaction& trCurrent, db::Transaction& trOld) {
            // The deletes must come before the copy, because the copy adds to rows it finds.
            // Without them, a second run over a balance of 150 would leave 300.
            for (const BalanceTable& t : balanceTables()) {
                db::Query del(current, trCurrent);
                del.setSql(QStringLiteral("DELETE FROM ") + t.table +
                           QStringLiteral(" WHERE STARTDATE = :D"));
                del.bind(QStringLiteral("D"), date);
                del.exec();
            }
            // One map, read through the current database's transaction, serves all the tables, so
            // a code is translated alike in each.
            ConversionMap map(current, trCurrent);
            for (const BalanceTable& t : balanceTables())
                copyTable(current, trCurrent, old, trOld, map, t, date, report);
        },
        goOn);
}

int FixAccum(db::Database& db) {
    int changed = 0;
    // The work may run more than once, so the count is assigned, not added up, and holds the last
    // attempt's figure.
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        db::Query q(db, tr);
        // CONTAINING matches the text anywhere in the name. Accounts already at 'C' match too, so
        // running this again leaves the chart the same.
        q.setSql(QStringLiteral("UPDATE CHART SET DC = 'C' WHERE UPPER(ACCTNAME) CONTAINING 'ACCUMU'"));
        changed = static_cast<int>(q.exec());
        return true;
    });
    return changed;
}

// The file is chosen first and the password asked next, so cancelling either one ends the command
// before the old database is opened.
void LoadOldBeginningCommand(QWidget* parent, db::Database& oldConnection) {
    db::Database* db = database();
    if (!db) return;
    const std::optional<QString> file =
        ui::prompts().openFile(parent, QStringLiteral("Open"), QStringLiteral("FireBird Databases (*.fdb)"),
                               QCoreApplication::applicationDirPath());
    if (!file || file->isEmpty()) return;
    // The opening rows of every fund are replaced.
    if (!admin::AskLockPassword(parent, QStringLiteral("Lock Password"))) return;
    try {
        OpenOldDatabase(oldConnection, *db, *file);
        OldLoadReport report;
        // "Done." appears only when the rows were committed; if the user declines the report's
        // question, the command ends without a message.
        if (LoadOldBeginning(
                *db, oldConnection, OldBeginningDate(), report,
                [parent](const OldLoadReport& r) { return ui::prompts().confirm(parent, r.question()); }))
            ui::prompts().information(parent, QStringLiteral("Done."));
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const OldBeginningError& e) {
        ui::prompts().error(parent, e.message());
    }
}

void FixAccumCommand(QWidget* parent) {
    db::Database* db = database();
    // The password is asked only when there is a database to work on.
    if (!db || !admin::AskLockPassword(parent, QStringLiteral("Lock Password"))) return;
    try {
        FixAccum(*db);
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    }
}

namespace {

// The menu and the second connection of one page.
class OldBeginningMenu : public QObject {
public:
    // The page is the parent, so this object, its connections and the old database's connection go
    // when the page does.
    explicit OldBeginningMenu(QWidget* page) : QObject(page), page_(page) {
        // InstallOldBeginningMenu finds an existing menu by this name, so the two must stay the
        // same.
        setObjectName(QStringLiteral("OldBeginningMenu"));
        menu_ = new QMenu(page);
        menu_->setObjectName(QStringLiteral("PopupMenu2"));
        QAction* load = menu_->addAction(QStringLiteral("Load Old Beginning Main"));
        load->setObjectName(QStringLiteral("LoadOldBeginning1"));
        QAction* fix = menu_->addAction(QStringLiteral("Fix Accum"));
        fix->setObjectName(QStringLiteral("LoadOldBeginningSubs1"));
        QObject::connect(load, &QAction::triggered, this, [this] { LoadOldBeginningCommand(page_, old_); });
        QObject::connect(fix, &QAction::triggered, this, [this] { FixAccumCommand(page_); });
        // Qt sends customContextMenuRequested only under this policy. The point it gives is
        // relative to the page, while popup() wants screen coordinates, hence the mapping.
        page->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(page, &QWidget::customContextMenuRequested, this,
                         [this](const QPoint& at) { menu_->popup(page_->mapToGlobal(at)); });
    }

private:
    QWidget* page_;
    QMenu* menu_ = nullptr;
    // Kept as a member, not made for each run, because the load command takes it by reference and
    // leaves it to its owner.
    db::Database old_;
};

} // namespace

// Calling this again for the same page does nothing, so a page never gets two menus answering one
// right click. Only direct children are searched, so a menu on a nested page does not count.
void InstallOldBeginningMenu(QWidget* page) {
    if (!page->findChild<QObject*>(QStringLiteral("OldBeginningMenu"), Qt::FindDirectChildrenOnly))
        new OldBeginningMenu(page);
}

} // namespace vantor::ledgers
