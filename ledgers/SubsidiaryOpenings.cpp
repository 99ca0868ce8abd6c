/*
 * Loads opening amounts into two in-memory tables, takes edits and pastes there, and writes them
 * back only if the database still holds what was loaded. `load` sets the scope and account that
 * later loads and saves use; `loadLevel2` then works on the current row of Subs, and `saveLevel2`
 * on the subsidiary it remembered. Each load keeps a snapshot of summed openings, which the
 * matching save compares inside its write transaction and then renews. A level-2 save changes the
 * subsidiary's amounts in Subs only, so `save` must follow for them to reach SLSUMMARY.
 */
#include "ledgers/SubsidiaryOpenings.h"

#include "core/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <vector>

namespace vantor {

namespace {

const QString kSubAcctCode = QStringLiteral("SubAcctCode");
const QString kCode = QStringLiteral("Code");
const QString kAcctName = QStringLiteral("AcctName");
const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");
const QString kSub2 = QStringLiteral("Sub2");

// " AND <column> = :UNIT" under the General Fund: the subsidiary charts of the other funds have no unit.
QString chartUnit(const BegBalScope& scope, const QString& column) {
    // The result starts with AND, so it must be placed after an existing WHERE condition.
    return scope.generalFund() ? QStringLiteral(" AND %1 = :UNIT").arg(column) : QString();
}

// Uses the same test as chartUnit, so :UNIT is bound exactly when the SQL contains it. Change both
// together.
void bindChartUnit(db::Query& q, const BegBalScope& scope) {
    if (scope.generalFund()) q.bind(QStringLiteral("UNIT"), scope.EconUnit);
}

// The account's subsidiary opening rows of the scope's unit as they stand: code -> "debit/credit".
QHash<QString, QString> storedOpenings(db::Database& db, db::Transaction& tr, const BegBalScope& scope,
                                       const QString& acct) {
    // Repeated rows of one subsidiary are summed into one entry: debits of 100 and 50 count as
    // 150. The unit is part of the condition for every fund here, unlike in the chart queries.
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT SUBACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM SLSUMMARY"
                            " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT"
                            " AND ECONUNIT = :UNIT GROUP BY SUBACCTCODE"));
    q.bind(QStringLiteral("FUND"), scope.FundCode);
    q.bind(QStringLiteral("START"), scope.date());
    q.bind(QStringLiteral("ACCT"), acct);
    q.bind(QStringLiteral("UNIT"), scope.EconUnit);
    return OpeningSnapshot(q);
}

// The level-2 opening rows of one subsidiary as they stand: code -> "debit/credit".
QHash<QString, QString> storedLevel2(db::Database& db, db::Transaction& tr, const BegBalScope& scope,
                                     const QString& acct, const QString& sub) {
    // Same form as storedOpenings, one level down. The load and the save both use this query, so
    // their snapshots can be compared directly.
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT SUB2CODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM SL2SUMMARY"
                            " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT"
                            " AND SUBACCTCODE = :SUB AND ECONUNIT = :UNIT GROUP BY SUB2CODE"));
    q.bind(QStringLiteral("FUND"), scope.FundCode);
    q.bind(QStringLiteral("START"), scope.date());
    q.bind(QStringLiteral("ACCT"), acct);
    q.bind(QStringLiteral("SUB"), sub);
    q.bind(QStringLiteral("UNIT"), scope.EconUnit);
    return OpeningSnapshot(q);
}

// Only builds the exception. The callers throw it from inside the write, before their first change
// to the database.
BegBalRefused changedElsewhere(const QString& what) {
    return BegBalRefused(QStringLiteral("Another workstation changed the beginning balances of %1 since they "
                                        "were loaded here. Nothing was saved.\nOpen them again and enter "
                                        "your changes there.")
                             .arg(what));
}

} // namespace

SubsidiaryOpenings::SubsidiaryOpenings(db::Database& db) : db_(db) {
    // The value lists built in `load` follow this field order, and those in `loadLevel2` follow
    // the order of Sub2 below. A field added or moved here needs the same change there.
    Subs.addField(kSubAcctCode, data::FieldType::Text, 20);
    Subs.addField(kAcctName, data::FieldType::Text, 50);
    Subs.addField(QStringLiteral("Control"), data::FieldType::Text, 1);
    Subs.addField(kDebit, data::FieldType::Currency);
    Subs.addField(kCredit, data::FieldType::Currency);
    Subs.addField(kSub2, data::FieldType::Text, 1);
    RoundAmountsOnPost(Subs);

    Sub2.addField(kCode, data::FieldType::Text, 20);
    Sub2.addField(kAcctName, data::FieldType::Text, 70);
    Sub2.addField(kDebit, data::FieldType::Currency);
    Sub2.addField(kCredit, data::FieldType::Currency);
    Sub2.addSumAggregate(QStringLiteral("TotalDebit"), kDebit);
    Sub2.addSumAggregate(QStringLiteral("TotalCredit"), kCredit);
    RoundAmountsOnPost(Sub2);
}

SubsidiaryOpenings::Loaded SubsidiaryOpenings::load(const BegBalScope& scope, const QString& acctCode) {
    const QString acct = acctCode.trimmed();
    Loaded loaded;
    bool debitNormal = false;
    // Everything is collected in locals first and handed to the members only after the transaction
    // ends, so a failed query leaves the tables, scope and snapshot of the previous account
    // together.
    QList<QVariantList> rows;
    QHash<QString, QString> stored;
    {
        db::Work work(db_, db::Transaction::Mode::ReadOnly);
        db::Transaction& tr = work.tr();
        db::Query q(db_, tr);
        if (scope.generalFund()) {
            q.setSql(QStringLiteral("SELECT FIRST 1 NAME FROM ECONUNITS WHERE CODE = :UNIT"));
            q.bind(QStringLiteral("UNIT"), scope.EconUnit);
            q.open();
            if (!q.eof()) loaded.UnitName = q.field(0).asString().trimmed();
        }
        q.setSql(QStringLiteral("SELECT FIRST 1 DC FROM CHART WHERE ACCTCODE = :ACCT"));
        q.bind(QStringLiteral("ACCT"), acct);
        q.open();
        loaded.NormalBalanceSet = !q.eof();
        // Anything but "D" makes the account credit-normal, including an account missing from the
        // chart.
        debitNormal = loaded.NormalBalanceSet && q.field(0).asString().trimmed() == QLatin1String("D");

        // The openings come from sub-selects rather than a join, so repeated SLSUMMARY rows add up
        // instead of listing the subsidiary twice. COALESCE turns a NULL amount into 0, which
        // leaves the sum NULL only when there is no opening row at all.
        q.setSql(
            QStringLiteral(
                "SELECT S.SUBACCTCODE, S.ACCTNAME, S.CONTROL,"
                " (SELECT SUM(COALESCE(O.BEGINDEBIT, 0)) FROM SLSUMMARY O WHERE O.FUNDCODE = :FUND"
                "  AND O.STARTDATE = :START AND O.ACCTCODE = S.ACCTCODE AND O.SUBACCTCODE = S.SUBACCTCODE"
                "  AND O.ECONUNIT = :OUNIT),"
                " (SELECT SUM(COALESCE(O.BEGINCREDIT, 0)) FROM SLSUMMARY O WHERE O.FUNDCODE = :FUND"
                "  AND O.STARTDATE = :START AND O.ACCTCODE = S.ACCTCODE AND O.SUBACCTCODE = S.SUBACCTCODE"
                "  AND O.ECONUNIT = :OUNIT),"
                " (SELECT COUNT(*) FROM CHARTSUB2 L WHERE L.FUNDCODE = :FUND AND L.ACCTCODE = S.ACCTCODE"
                "  AND L.SUBACCTCODE = S.SUBACCTCODE%3)"
                " FROM %1 S WHERE S.ACCTCODE = :ACCT%2 ORDER BY S.SUBACCTCODE")
                .arg(scope.SubsidiaryTable, chartUnit(scope, QStringLiteral("S.ECONUNIT")),
                     chartUnit(scope, QStringLiteral("L.ECONUNIT"))));
        q.bind(QStringLiteral("FUND"), scope.FundCode);
        q.bind(QStringLiteral("START"), scope.date());
        q.bind(QStringLiteral("ACCT"), acct);
        // :OUNIT is separate from :UNIT because the opening rows are matched by unit under every
        // fund, while the charts are matched by unit only under the General Fund.
        q.bind(QStringLiteral("OUNIT"), scope.EconUnit);
        bindChartUnit(q, scope);
        for (q.open(); !q.eof(); q.next()) {
            std::optional<Currency> debit, credit;
            // Testing the debit sum is enough for both sides: the two sub-selects read the same
            // rows, so they are NULL together.
            if (!q.field(3).isNull()) {
                const Currency d = q.field(3).asCurrency();
                const Currency c = q.field(4).asCurrency();
                // Debits of 500 and credits of 120 show as 380 in Debit for a debit-normal
                // account. For a credit-normal one they show as -380 in Credit: the sign is kept
                // and the amount does not move to the other side.
                if (debitNormal)
                    debit = d - c;
                else
                    credit = c - d;
            }
            rows << QVariantList{q.field(0).asString().trimmed(),
                                 q.field(1).asString().trimmed(),
                                 q.field(2).asString().trimmed(),
                                 AmountOrNull(debit),
                                 AmountOrNull(credit),
                                 q.field(5).asInt() > 0 ? QStringLiteral("Y") : QString()};
        }
        q.close();
        // The snapshot holds the gross sums, not the netted amounts shown, so a change to either
        // stored side is noticed even if the net stays the same.
        stored = storedOpenings(db_, tr, scope, acct);
        work.commit();
    }
    ReplaceRows(Subs, rows);
    // The level-2 rows belonged to the account shown before. The remembered subsidiary is cleared
    // below for the same reason, and loadLevel2 has to run again before a level-2 save.
    Sub2.emptyTable();
    scope_ = scope;
    acct_ = acct;
    stored_ = stored;
    level2Sub_.clear();
    return loaded;
}

void SubsidiaryOpenings::loadLevel2() {
    Subs.checkBrowseMode();
    // With no subsidiaries there is no current row to read, and the query runs with an empty code.
    const QString sub = Subs.isEmpty() ? QString() : Subs.asString(kSubAcctCode).trimmed();
    QList<QVariantList> rows;
    QHash<QString, QString> stored;
    {
        db::Work work(db_, db::Transaction::Mode::ReadOnly);
        db::Query q(db_, work.tr());
        // The left join keeps level-2 accounts that have no opening row yet. Their amounts come
        // back NULL and are shown empty rather than as zero.
        q.setSql(QStringLiteral("SELECT L.SUB2CODE, L.NAME, O.BEGINDEBIT, O.BEGINCREDIT FROM CHARTSUB2 L"
                                " LEFT JOIN SL2SUMMARY O ON O.FUNDCODE = L.FUNDCODE AND O.STARTDATE = :START"
                                " AND O.ACCTCODE = L.ACCTCODE AND O.SUBACCTCODE = L.SUBACCTCODE"
                                " AND O.SUB2CODE = L.SUB2CODE AND O.ECONUNIT = :OUNIT"
                                " WHERE L.FUNDCODE = :FUND AND L.ACCTCODE = :ACCT AND L.SUBACCTCODE = :SUB%1"
                                " ORDER BY L.SUB2CODE")
                     .arg(chartUnit(scope_, QStringLiteral("L.ECONUNIT"))));
        q.bind(QStringLiteral("START"), scope_.date());
        q.bind(QStringLiteral("OUNIT"), scope_.EconUnit);
        q.bind(QStringLiteral("FUND"), scope_.FundCode);
        q.bind(QStringLiteral("ACCT"), acct_);
        q.bind(QStringLiteral("SUB"), sub);
        bindChartUnit(q, scope_);
        for (q.open(); !q.eof(); q.next()) {
            // Taken as stored: the level-2 rows keep both sides as they were typed.
            rows << QVariantList{
                q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                q.field(2).isNull() ? QVariant() : QVariant::fromValue(q.field(2).asCurrency()),
                q.field(3).isNull() ? QVariant() : QVariant::fromValue(q.field(3).asCurrency())};
        }
        q.close();
        // The snapshot is taken in the same transaction as the rows, so that it describes what
        // Sub2 is about to show.
        stored = storedLevel2(db_, work.tr(), scope_, acct_, sub);
        work.commit();
    }
    ReplaceRows(Sub2, rows);
    // These three change together: saveLevel2 writes the rows of Sub2 under this code and checks
    // them against this snapshot.
    level2Sub_ = sub;
    storedLevel2_ = stored;
}

void SubsidiaryOpenings::saveLevel2() {
    // Collected once, before the write, because the function below may run several times. Each
    // attempt then writes the same rows.
    const std::vector<OpeningAmounts> rows = RoundedOpenings(Sub2, kCode);
    // Taken from the last loadLevel2 and not from the current row of Subs, which may have moved to
    // another subsidiary since.
    const QString sub = level2Sub_;
    QHash<QString, QString> saved;
    db::WriteWithRetriesOnKeys(db_, [&](db::Transaction& tr) {
        // The subsidiary's level-2 rows are replaced whole: another workstation's save since they were
        // loaded would be lost without a word.
        if (storedLevel2(db_, tr, scope_, acct_, sub) != storedLevel2_)
            throw changedElsewhere(acct_ + u'-' + sub);
        db::Query q(db_, tr);
        // The delete is not limited to the codes in Sub2, so opening rows whose level-2 code is no
        // longer in the chart go too.
        q.setSql(QStringLiteral("DELETE FROM SL2SUMMARY WHERE FUNDCODE = :FUND AND STARTDATE = :START"
                                " AND ACCTCODE = :ACCT AND SUBACCTCODE = :SUB AND ECONUNIT = :UNIT"));
        q.bind(QStringLiteral("FUND"), scope_.FundCode);
        q.bind(QStringLiteral("START"), scope_.date());
        q.bind(QStringLiteral("ACCT"), acct_);
        q.bind(QStringLiteral("SUB"), sub);
        q.bind(QStringLiteral("UNIT"), scope_.EconUnit);
        q.exec();
        q.setSql(
            QStringLiteral("INSERT INTO SL2SUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, SUB2CODE,"
                           " ECONUNIT, BEGINDEBIT, BEGINCREDIT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const OpeningAmounts& r : rows) {
            // The positions follow the column list of the INSERT, counted from 0.
            q.bind(0, scope_.FundCode);
            q.bind(1, scope_.date());
            q.bind(2, acct_);
            q.bind(3, sub);
            q.bind(4, r.Code);
            q.bind(5, scope_.EconUnit);
            q.bind(6, r.Debit);
            q.bind(7, r.Credit);
            q.exec();
        }
        // Read back within the transaction, after the inserts, so the new snapshot has the same
        // form as the one the next save compares it with.
        saved = storedLevel2(db_, tr, scope_, acct_, sub);
        return true;
    });
    // Taken over only once the write has succeeded. After a failure the old snapshot stays, and a
    // later attempt is still checked against what was loaded.
    storedLevel2_ = saved;
    // Both sides are set to the plain totals without netting: level-2 rows of 300 debit and 100
    // credit give the subsidiary Debit 300 and Credit 100. If the subsidiary is no longer listed,
    // Subs is left alone.
    if (Subs.locate(kSubAcctCode, sub)) {
        Subs.edit();
        Subs.setValue(kDebit, Sub2.sum(kDebit));
        Subs.setValue(kCredit, Sub2.sum(kCredit));
        Subs.post();
    }
}

void SubsidiaryOpenings::save() {
    // As in saveLevel2, the amounts are fixed before the attempts begin, so a retry writes the
    // same values.
    const std::vector<OpeningAmounts> rows = RoundedOpenings(Subs, kSubAcctCode);
    QHash<QString, QString> saved;
    db::WriteWithRetriesOnKeys(db_, [&](db::Transaction& tr) {
        // Every listed subsidiary is written: another workstation's save since this account was loaded
        // would be lost without a word.
        if (storedOpenings(db_, tr, scope_, acct_) != stored_) throw changedElsewhere(acct_);
        db::Query update(db_, tr);
        update.setSql(QStringLiteral("UPDATE SLSUMMARY SET BEGINDEBIT = :DEBIT, BEGINCREDIT = :CREDIT"
                                     " WHERE FUNDCODE = :FUND AND STARTDATE = :START AND ACCTCODE = :ACCT"
                                     " AND SUBACCTCODE = :SUB AND ECONUNIT = :UNIT"));
        // ROWS limits how many of the matching rows are deleted. The rows are alike in key and
        // amounts by then, so it does not matter which of them remain.
        db::Query extra(db_, tr);
        extra.setSql(QStringLiteral("DELETE FROM SLSUMMARY WHERE FUNDCODE = :FUND AND STARTDATE = :START"
                                    " AND ACCTCODE = :ACCT AND SUBACCTCODE = :SUB AND ECONUNIT = :UNIT"
                                    " ROWS :EXTRA"));
        db::Query insert(db_, tr);
        insert.setSql(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE,"
                                     " BEGINDEBIT, BEGINCREDIT, ECONUNIT)"
                                     " VALUES (:FUND, :START, :ACCT, :SUB, :DEBIT, :CREDIT, :UNIT)"));
        for (const OpeningAmounts& r : rows) {
            if (r.Code.isEmpty()) continue;
            // Both statements use the same seven parameter names. The insert is bound even when
            // the update turns out to be enough, so it always carries the current row's values if
            // it is needed.
            for (db::Query* q : {&update, &insert}) {
                q->bind(QStringLiteral("FUND"), scope_.FundCode);
                q->bind(QStringLiteral("START"), scope_.date());
                q->bind(QStringLiteral("ACCT"), acct_);
                q->bind(QStringLiteral("SUB"), r.Code);
                q->bind(QStringLiteral("UNIT"), scope_.EconUnit);
                q->bind(QStringLiteral("DEBIT"), r.Debit);
                q->bind(QStringLiteral("CREDIT"), r.Credit);
            }
            // One row per key, holding the amount shown: rows an older database repeated under the key
            // (each now holding that amount) go but one.
            const int64_t updated = update.exec();
            // With three rows under one key the update reports 3, EXTRA becomes 2 and one row is
            // left. This must come after the update, which has given them all the same amounts.
            if (updated > 1) {
                extra.bind(QStringLiteral("FUND"), scope_.FundCode);
                extra.bind(QStringLiteral("START"), scope_.date());
                extra.bind(QStringLiteral("ACCT"), acct_);
                extra.bind(QStringLiteral("SUB"), r.Code);
                extra.bind(QStringLiteral("UNIT"), scope_.EconUnit);
                extra.bind(QStringLiteral("EXTRA"), updated - 1);
                extra.exec();
            } else if (updated == 0) {
                // Another workstation inserting the same key meanwhile meets the key: the retry's check
                // above then finds its row and refuses, rather than writing over it.
                insert.exec();
            }
        }
        saved = storedOpenings(db_, tr, scope_, acct_);
        return true;
    });
    // Set after the write succeeds, so a second save without reloading is compared with this
    // save's result and not with the original load.
    stored_ = saved;
}

Currency SubsidiaryOpenings::totalDebit() const {
    // Sums the table in memory, so edits, pastes and level-2 totals count before they are saved.
    return Subs.sum(kDebit);
}

Currency SubsidiaryOpenings::totalCredit() const {
    return Subs.sum(kCredit);
}

QString SubsidiaryOpenings::copySubs() const {
    return CopyOpenings(Subs, kSubAcctCode);
}

QString SubsidiaryOpenings::copySub2() const {
    return CopyOpenings(Sub2, kCode);
}

OpeningPaste SubsidiaryOpenings::pasteSubs(const QString& text) {
    // The final argument says how an empty amount is treated: here it keeps the row's value, in
    // pasteSub2 it clears it.
    return paste(Subs, kSubAcctCode, text, false);
}

OpeningPaste SubsidiaryOpenings::pasteSub2(const QString& text) {
    return paste(Sub2, kCode, text, true);
}

OpeningPaste SubsidiaryOpenings::paste(data::MemTable& table, const QString& codeField, const QString& text,
                                       bool level2) {
    // Works in two passes: the first finds the rows and parses the amounts, the second changes the
    // table. Nothing is edited until the whole text has been accepted.
    table.checkBrowseMode();
    struct Change {
        int row;
        std::optional<Currency> debit, credit;
    };
    std::vector<Change> changes;
    QStringList bad;
    for (const PastedLine& line : PastedLines(text)) {
        const QString code = line.Code.trimmed();
        if (code.isEmpty()) continue;
        const int row = table.findRow({codeField}, {code});
        // Unlisted codes are dropped before their amounts are parsed, so a heading line or a
        // foreign code with text in its amount columns does not refuse the paste.
        if (row < 0) continue;
        const PastedAmounts a = ParsePastedAmounts(line, code, bad);
        Change c{row, a.Debit, a.Credit};
        // A code pasted twice gives two changes to the same row. They are applied in order, so the
        // later line wins where both set an amount, and both count in Applied.
        changes.push_back(c);
    }
    OpeningPaste result;
    result.Refusal = NotAmountsRefusal(bad);
    if (!result.Refusal.isEmpty()) return result;
    // The second pass moves the current row, so the position is kept here and restored at the end.
    const quint64 here = table.bookmark();
    for (const Change& c : changes) {
        table.moveTo(c.row);
        table.edit();
        // For a line with debit 250 and an empty credit, a row of Subs takes the 250 and keeps its
        // old credit, while a row of Sub2 takes the 250 and has its credit emptied.
        if (level2 || c.debit) table.setValue(kDebit, AmountOrNull(c.debit));
        if (level2 || c.credit) table.setValue(kCredit, AmountOrNull(c.credit));
        table.post();
        ++result.Applied;
    }
    table.gotoBookmark(here);
    return result;
}

} // namespace vantor
