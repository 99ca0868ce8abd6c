/*
 * Reads and saves a chart of accounts, the subsidiary rows under an account and the second-level
 * rows under a subsidiary. A FundScope picks the subsidiary table and says whether ECONUNIT takes
 * part, and the small helpers at the top carry that choice into the statements. What a load
 * returns can be handed back as `opened` with a later save, which then locks the CHART row, reads
 * again and refuses if the data differ. Lists are saved by deleting the stored rows and inserting
 * the given ones in one transaction, so the commit must stay the last step.
 */
#include "masters/ChartAcctLogic.h"

#include "core/TableNames.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowAsRead.h"
#include "platform/db/Transaction.h"

#include <QSet>

namespace vantor::masters {

using db::Query;
using db::Work;

namespace {

// Trimming here lets the comparisons with "Y", "01" or an empty string ignore padding, and makes a
// column holding only blanks read as empty.
QString text(const Query& q, const char* field) {
    return q.field(QString::fromLatin1(field)).asString().trimmed();
}

// " AND ECONUNIT = :ECONUNIT" for the General Fund's chart, nothing elsewhere.
QString unitCondition(const FundScope& scope) {
    return scope.byUnit() ? QStringLiteral(" AND ECONUNIT = :ECONUNIT") : QString();
}

// Goes with unitCondition: both ask byUnit(), so the :ECONUNIT parameter is bound exactly when the
// condition put it in the SQL. A statement that uses one needs the other.
void bindUnit(Query& q, const FundScope& scope) {
    if (scope.byUnit()) q.bind(QStringLiteral("ECONUNIT"), scope.econUnit);
}

// COUNT(*) yields one row even when nothing matches, so the first field is read without an eof
// check. The code is compared as passed; the callers trim it first.
bool accountExists(db::Database& db, db::Transaction& tr, const QString& acctCode) {
    Query q(db, tr);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM CHART WHERE ACCTCODE = :CODE"));
    q.bind(QStringLiteral("CODE"), acctCode);
    q.open();
    return q.field(0).asInt() > 0;
}

} // namespace

// The base class gets a UTF-8 copy for what(), while message_ keeps the QString for display
// without converting back.
ChartAcctError::ChartAcctError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// The unit counts only where the fund is kept by unit; otherwise, or when it is blank, it becomes
// "00". So " 01 " gives "01" in a fund kept by unit and "00" in another.
FundScope FundScope::of(const QString& fundCode, const QString& econUnit) {
    FundScope scope;
    scope.fundCode = fundCode.trimmed();
    scope.table = SubsidiaryTableName(scope.fundCode);
    const QString unit = econUnit.trimmed();
    // Asked only after fundCode and table are filled in, so byUnit() sees a scope that already
    // names its fund.
    scope.econUnit = scope.byUnit() && !unit.isEmpty() ? unit : QStringLiteral("00");
    return scope;
}

// The comparison goes character by character, not by number: "1000" sorts before "300" and gives
// "D", "68399" sorts before "684" and gives "C", and "684" itself gives "D". An empty code sorts
// first and gives "D".
QString GuessNormalBalance(const QString& acctCode) {
    if (acctCode < QLatin1String("300")) return QStringLiteral("D");
    if (acctCode < QLatin1String("684")) return QStringLiteral("C");
    return QStringLiteral("D");
}

// Runs in the caller's transaction. With codes "00", "01", "02" and "10" it returns "01" and "10":
// "02" sorts below "1" as text and is not the one exception.
QList<EconUnit> ReadEnterpriseUnits(db::Database& db, db::Transaction& tr) {
    Query q(db, tr);
    q.setSql(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));
    QList<EconUnit> units;
    for (q.open(); !q.eof(); q.next()) {
        const QString code = text(q, "CODE");
        if (code == QLatin1String("01") || code >= QLatin1String("1"))
            units.append({code, text(q, "NAME").toUpper()});
    }
    return units;
}

// Works in two passes: first the whole list is read into memory, then the gaps in DC are filled
// both in that list and in the table. Because of the second pass this load needs a writing
// transaction, unlike the other loads.
ChartLoad ChartAcctLogic::loadChart() {
    Work w(db_);
    ChartLoad load;
    {
        Query q(db_, w.tr());
        q.setSql(
            QStringLiteral("SELECT ACCTCODE, ACCTNAME, CONTROL, TRIAL, DC FROM CHART ORDER BY ACCTCODE"));
        for (q.open(); !q.eof(); q.next())
            load.accounts.append({text(q, "ACCTCODE"), text(q, "ACCTNAME"), text(q, "CONTROL"),
                                  text(q, "TRIAL"), text(q, "DC")});
    }
    Query update(db_, w.tr());
    // Only a balance still missing is guessed: one another workstation stored meanwhile stays.
    update.setSql(
        QStringLiteral("UPDATE CHART SET DC = :DC WHERE ACCTCODE = :CODE AND TRIM(COALESCE(DC, '')) = ''"));
    // The UPDATE matches by code, so one run covers every row with that code. A repeated code
    // still gets its guess in the returned list, but the statement is not run again for it.
    QSet<QString> stored;
    for (ChartAccount& account : load.accounts) {
        if (!account.dc.isEmpty()) continue;
        account.dc = GuessNormalBalance(account.code);
        if (stored.contains(account.code)) continue;
        update.bind(QStringLiteral("DC"), account.dc);
        update.bind(QStringLiteral("CODE"), account.code);
        update.exec();
        stored.insert(account.code);
    }
    load.units = ReadEnterpriseUnits(db_, w.tr());
    w.commit();
    return load;
}

// An account that is not in the chart is no error here: class, flag and chartAsRead keep their
// defaults, and the subsidiary rows are still read.
AccountDetails ChartAcctLogic::loadAccount(const QString& acctCode, const FundScope& scope) {
    Work w(db_, db::Transaction::Mode::ReadOnly);
    AccountDetails details;
    Query q(db_, w.tr());
    q.setSql(QStringLiteral("SELECT ACCTNAME, DC, CLASS, RCREQUIRED FROM CHART WHERE ACCTCODE = :CODE"));
    q.bind(QStringLiteral("CODE"), acctCode.trimmed());
    q.open();
    if (!q.eof()) {
        details.acctClass = text(q, "CLASS");
        details.rcRequired = text(q, "RCREQUIRED") == QLatin1String("Y");
        // The order is fixed: refuseChangedSince takes name, DC, class and RC flag from positions
        // 0 to 3. A column added or moved here must change there too.
        details.chartAsRead = {text(q, "ACCTNAME"), text(q, "DC"), text(q, "CLASS"), text(q, "RCREQUIRED")};
    }
    q.close();
    details.subsidiaries = readSubsidiaries(w.tr(), acctCode.trimmed(), scope);
    w.commit();
    return details;
}

// Shared by loadAccount and refuseChangedSince, so the list read at opening and the one read at
// saving come from the same query and the same trimming and can be compared directly.
QList<SubsidiaryRow> ChartAcctLogic::readSubsidiaries(db::Transaction& tr, const QString& acctCode,
                                                      const FundScope& scope) {
    Query q(db_, tr);
    // A table name cannot be a bound parameter, so it is put into the text from the scope; the
    // values are bound.
    q.setSql(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME, CONTROL FROM %1 WHERE ACCTCODE = :CODE")
                 .arg(scope.table) +
             unitCondition(scope));
    q.bind(QStringLiteral("CODE"), acctCode);
    bindUnit(q, scope);
    QList<SubsidiaryRow> rows;
    for (q.open(); !q.eof(); q.next())
        rows.append({text(q, "SUBACCTCODE"), text(q, "ACCTNAME"), text(q, "CONTROL")});
    return rows;
}

// Must run before the caller's own writes, since after them the CHART row would hold the new
// values and no longer match what was read. It returns quietly when nothing changed, with the row
// still locked.
void ChartAcctLogic::refuseChangedSince(db::Transaction& tr, const QString& acctCode, const FundScope& scope,
                                        const AccountDetails& opened) {
    const QString changed =
        QStringLiteral("Account code %1 was changed on another workstation since it was opened; nothing was "
                       "saved. Open it again to see the changes.")
            .arg(acctCode);
    // The chart row, locked for the rest of the save: another workstation's save of it waits for this one.
    const QStringList& read = opened.chartAsRead;
    // value() gives an empty string for a missing position, so an `opened` that found no account
    // compares against empty texts instead of reading past the end of the list.
    db::RowAsRead row(QStringLiteral("CHART"));
    row.key(QStringLiteral("ACCTCODE"), acctCode)
        .wasText(QStringLiteral("ACCTNAME"), read.value(0))
        .wasText(QStringLiteral("DC"), read.value(1))
        .wasText(QStringLiteral("CLASS"), read.value(2))
        .wasText(QStringLiteral("RCREQUIRED"), read.value(3));
    try {
        row.lock(tr);
    } catch (const db::RowChanged&) {
        // RowChanged is raised for a missing row as well as for an altered one; counting the rows
        // of the key tells the two apart, so the user gets the right message.
        if (row.rowsOfKey(tr) == 0)
            throw ChartAcctError(QStringLiteral("Account code %1 is no longer in the chart.").arg(acctCode));
        throw ChartAcctError(changed);
    }
    // Compared only once the CHART row is locked. The subsidiary rows are not locked themselves,
    // so that lock is what keeps another checked save of this account from replacing them between
    // this comparison and the commit.
    if (readSubsidiaries(tr, acctCode, scope) != opened.subsidiaries) throw ChartAcctError(changed);
}

namespace {

// A subsidiary without a code could never be posted to nor told apart: the save is refused, naming the row.
void checkSubsidiaryCodes(const QList<SubsidiaryRow>& subsidiaries) {
    // Stops at the first row whose code is empty or only blanks. Rows are counted from 1 for the
    // user: index 1 with the name "Petty cash" is reported as "Subsidiary row 2 (Petty cash)", and
    // without a name the brackets are left out.
    for (qsizetype i = 0; i < subsidiaries.size(); ++i) {
        const SubsidiaryRow& row = subsidiaries.at(i);
        if (!row.code.trimmed().isEmpty()) continue;
        const QString name = row.name.trimmed();
        throw ChartAcctError(
            QStringLiteral("Subsidiary row %1%2 has no Sub Code. Type its code or delete the row.")
                .arg(i + 1)
                .arg(name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name)));
    }
}

} // namespace

// Leaves committing to the caller, so the list and the CHART row are saved together. The delete
// has to come first, because its condition would also match the rows just inserted.
void ChartAcctLogic::replaceSubsidiaries(db::Transaction& tr, const QString& acctCode, const FundScope& scope,
                                         const QList<SubsidiaryRow>& subsidiaries) {
    Query q(db_, tr);
    q.setSql(QStringLiteral("DELETE FROM %1 WHERE ACCTCODE = :CODE").arg(scope.table) + unitCondition(scope));
    q.bind(QStringLiteral("CODE"), acctCode);
    bindUnit(q, scope);
    q.exec();

    // ECONUNIT is written only for a scope kept by unit, matching the condition of the delete
    // above, so the other units' rows in the same table stay untouched.
    q.setSql(scope.byUnit()
                 ? QStringLiteral("INSERT INTO %1 (ACCTCODE, SUBACCTCODE, ACCTNAME, CONTROL, ECONUNIT) "
                                  "VALUES (:CODE, :SUBCODE, :NAME, :CONTROL, :ECONUNIT)")
                       .arg(scope.table)
                 : QStringLiteral("INSERT INTO %1 (ACCTCODE, SUBACCTCODE, ACCTNAME, CONTROL) "
                                  "VALUES (:CODE, :SUBCODE, :NAME, :CONTROL)")
                       .arg(scope.table));
    for (const SubsidiaryRow& row : subsidiaries) {
        q.bind(QStringLiteral("CODE"), acctCode);
        q.bind(QStringLiteral("SUBCODE"), row.code.trimmed());
        q.bind(QStringLiteral("NAME"), row.name);
        q.bind(QStringLiteral("CONTROL"), row.control);
        bindUnit(q, scope);
        q.exec();
    }
}

// The input checks come before the transaction is opened. Any subsidiary rows already stored under
// this code in the scope are replaced too, since the list goes through the same delete and insert
// as an update.
void ChartAcctLogic::insertAccount(const AccountRecord& account, const FundScope& scope,
                                   const QList<SubsidiaryRow>& subsidiaries) {
    const QString code = account.code.trimmed();
    if (code.isEmpty()) throw ChartAcctError(QStringLiteral("Enter the account code."));
    checkSubsidiaryCodes(subsidiaries);
    const QString duplicate = QStringLiteral("Account code %1 is already in the chart.").arg(code);
    Work w(db_);
    // Gives the plain message in the usual case; the key violation caught below covers a code
    // added between this check and the insert.
    if (accountExists(db_, w.tr(), code)) throw ChartAcctError(duplicate);
    Query q(db_, w.tr());
    q.setSql(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, CLASS, RCREQUIRED, LVL) "
                            "VALUES (:CODE, :NAME, :DC, :CLASS, :RC, 8)"));
    q.bind(QStringLiteral("CODE"), code);
    q.bind(QStringLiteral("NAME"), account.name);
    q.bind(QStringLiteral("DC"), account.dc);
    q.bind(QStringLiteral("CLASS"), account.acctClass);
    q.bind(QStringLiteral("RC"), account.rcRequired ? QStringLiteral("Y") : QString());
    try {
        q.exec();
    } catch (const db::DbError& e) {
        // Another workstation added the same code at the same moment: the chart's key refused this one.
        if (db::IsKeyViolation(e, QStringLiteral("UQ_CHART_ACCTCODE"))) throw ChartAcctError(duplicate);
        // Any other database error goes on unchanged, so that it is not reported as a duplicate
        // code.
        throw;
    }
    replaceSubsidiaries(w.tr(), code, scope, subsidiaries);
    w.commit();
}

void ChartAcctLogic::updateAccount(const AccountRecord& account, const FundScope& scope,
                                   const QList<SubsidiaryRow>& subsidiaries, const AccountDetails* opened) {
    const QString code = account.code.trimmed();
    checkSubsidiaryCodes(subsidiaries);
    Work w(db_);
    if (opened) refuseChangedSince(w.tr(), code, scope, *opened);
    Query q(db_, w.tr());
    q.setSql(QStringLiteral("UPDATE CHART SET ACCTNAME = :NAME, DC = :DC, CLASS = :CLASS, RCREQUIRED = :RC, "
                            "LVL = 8 WHERE ACCTCODE = :CODE"));
    q.bind(QStringLiteral("NAME"), account.name);
    q.bind(QStringLiteral("DC"), account.dc);
    q.bind(QStringLiteral("CLASS"), account.acctClass);
    q.bind(QStringLiteral("RC"), account.rcRequired ? QStringLiteral("Y") : QString());
    q.bind(QStringLiteral("CODE"), code);
    // exec() returns the number of rows updated. When no `opened` was given, this is the only test
    // that the account still exists, and it stops the subsidiaries from being saved without one.
    if (q.exec() == 0)
        throw ChartAcctError(QStringLiteral("Account code %1 is no longer in the chart.").arg(code));
    replaceSubsidiaries(w.tr(), code, scope, subsidiaries);
    w.commit();
}

// Deleting an account that is already gone succeeds: the row count is not looked at, and the
// subsidiary rows are still cleared.
void ChartAcctLogic::deleteAccount(const QString& acctCode, const FundScope& scope,
                                   const AccountDetails* opened) {
    const QString code = acctCode.trimmed();
    Work w(db_);
    if (opened) {
        try {
            refuseChangedSince(w.tr(), code, scope, *opened);
        } catch (const ChartAcctError&) {
            // Already gone: what the user asked for holds; anything else changed is refused.
            if (accountExists(db_, w.tr(), code)) throw;
        }
    }
    Query q(db_, w.tr());
    q.setSql(QStringLiteral("DELETE FROM CHART WHERE ACCTCODE = :CODE"));
    q.bind(QStringLiteral("CODE"), code);
    q.exec();
    // Leaves out unitCondition on purpose of the whole-account delete: the CHART row is shared by
    // all units, so the rows of each unit go with it.
    q.setSql(QStringLiteral("DELETE FROM %1 WHERE ACCTCODE = :CODE").arg(scope.table));
    q.bind(QStringLiteral("CODE"), code);
    q.exec();
    w.commit();
}

void ChartAcctLogic::setShowInTrialBalance(const QString& acctCode, bool on) {
    Work w(db_);
    Query q(db_, w.tr());
    q.setSql(QStringLiteral("UPDATE CHART SET TRIAL = :TRIAL WHERE ACCTCODE = :CODE"));
    // The blank reads back as an empty string through text(), so loadChart returns "Y" or an empty
    // value. A code not in the chart changes nothing and raises no error.
    q.bind(QStringLiteral("TRIAL"), on ? QStringLiteral("Y") : QStringLiteral(" "));
    q.bind(QStringLiteral("CODE"), acctCode.trimmed());
    q.exec();
    w.commit();
}

// DISTINCT folds rows with the same code and name into one, but a code stored with two names still
// gives two rows. Both loadLevel2 and the check in saveLevel2 use this query, which keeps their
// lists comparable.
QList<Level2Row> ChartAcctLogic::readLevel2(db::Transaction& tr, const FundScope& scope,
                                            const QString& acctCode, const QString& subAcctCode) {
    Query q(db_, tr);
    q.setSql(QStringLiteral("SELECT DISTINCT SUB2CODE, NAME FROM CHARTSUB2 WHERE FUNDCODE = :FUND "
                            "AND ACCTCODE = :CODE AND SUBACCTCODE = :SUBCODE") +
             unitCondition(scope) + QStringLiteral(" ORDER BY SUB2CODE"));
    q.bind(QStringLiteral("FUND"), scope.fundCode);
    q.bind(QStringLiteral("CODE"), acctCode);
    q.bind(QStringLiteral("SUBCODE"), subAcctCode);
    bindUnit(q, scope);
    QList<Level2Row> rows;
    for (q.open(); !q.eof(); q.next())
        rows.append({text(q, "SUB2CODE"), text(q, "NAME")});
    return rows;
}

QList<Level2Row> ChartAcctLogic::loadLevel2(const FundScope& scope, const QString& acctCode,
                                            const QString& subAcctCode) {
    Work w(db_, db::Transaction::Mode::ReadOnly);
    QList<Level2Row> rows = readLevel2(w.tr(), scope, acctCode.trimmed(), subAcctCode.trimmed());
    w.commit();
    return rows;
}

// Without `opened` the rows are replaced with no check of the account or of the stored list.
void ChartAcctLogic::saveLevel2(const FundScope& scope, const QString& acctCode, const QString& subAcctCode,
                                const QList<Level2Row>& rows, const QList<Level2Row>* opened) {
    const QString code = acctCode.trimmed();
    const QString subCode = subAcctCode.trimmed();
    const QString changed =
        QStringLiteral("The level 2 subsidiaries of %1 were changed on another workstation since they were "
                       "opened; nothing was saved. Open them again to see the changes.")
            .arg(subCode);
    Work w(db_);
    if (opened) {
        // The account's chart row, locked for the rest of the save: another workstation's save of the same
        // level-2 rows (or of the account) waits for this one and then finds them changed.
        db::RowAsRead account(QStringLiteral("CHART"));
        // Only the key is given and no earlier values, so a changed name or class does not stop
        // the save; RowChanged here means the account's row is gone.
        account.key(QStringLiteral("ACCTCODE"), code);
        try {
            account.lock(w.tr());
        } catch (const db::RowChanged&) {
            throw ChartAcctError(QStringLiteral("Account code %1 is no longer in the chart.").arg(code));
        } catch (const db::DbError& e) {
            // A write conflict means another transaction got to the row first, so it is reported
            // as a change by another workstation and not as a raw database error.
            if (db::IsWriteConflict(e)) throw ChartAcctError(changed);
            throw;
        }
        if (readLevel2(w.tr(), scope, code, subCode) != *opened) throw ChartAcctError(changed);
    }
    Query q(db_, w.tr());
    q.setSql(QStringLiteral("DELETE FROM CHARTSUB2 WHERE FUNDCODE = :FUND AND ACCTCODE = :CODE "
                            "AND SUBACCTCODE = :SUBCODE") +
             unitCondition(scope));
    q.bind(QStringLiteral("FUND"), scope.fundCode);
    q.bind(QStringLiteral("CODE"), code);
    q.bind(QStringLiteral("SUBCODE"), subCode);
    bindUnit(q, scope);
    q.exec();

    q.setSql(
        QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, NAME) "
                       "VALUES (:FUND, :CODE, :SUBCODE, :SUB2CODE, :ECONUNIT, :NAME)"));
    for (const Level2Row& row : rows) {
        q.bind(QStringLiteral("FUND"), scope.fundCode);
        q.bind(QStringLiteral("CODE"), code);
        q.bind(QStringLiteral("SUBCODE"), subCode);
        q.bind(QStringLiteral("SUB2CODE"), row.code.trimmed());
        // Bound for every scope, unlike in replaceSubsidiaries, because this statement always
        // lists ECONUNIT; a scope built by FundScope::of for a fund not kept by unit supplies
        // "00".
        q.bind(QStringLiteral("ECONUNIT"), scope.econUnit);
        q.bind(QStringLiteral("NAME"), row.name);
        q.exec();
    }
    w.commit();
}

} // namespace vantor::masters
