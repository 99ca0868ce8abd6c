/*
 * Splits one voucher line into subsidiary accounts, their level-2 rows and responsibility centers.
 * Open fills working tables with the full lists and lays the line's saved amounts over them; OK
 * writes the rows with amounts back into the record. The level-2 panel works on Sub2, a separate
 * copy of the rows nested in the current subsidiary (S2), which Level2OK carries back with their
 * totals. Open must come first: it keeps a pointer to the record, which therefore has to outlive
 * the work.
 */
#include "jev/JEVSubsLogic.h"

#include "core/ColumnWidths.h"
#include "core/SharedRoutines.h"
#include "core/TableNames.h"
#include "jev/CashOverdraft.h"
#include "jev/ErrorMessage.h"
#include "jev/JEVEditLock.h"
#include "jev/JEVRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSet>

namespace vantor {

using data::FieldType;
using data::MemTable;
using data::TableState;

namespace {

const QString kSubAcctCode = QStringLiteral("SubAcctCode");
const QString kAcctName = QStringLiteral("AcctName");
const QString kCode = QStringLiteral("Code");
const QString kName = QStringLiteral("Name");
const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");
const QString kSub2 = QStringLiteral("Sub2");
const QString kAdvanceJEV = QStringLiteral("AdvanceJEV");
const QString kAdvanceJEVNum = QStringLiteral("AdvanceJEVNum");
// Set on a row the voucher carries but the chart or center list no longer offers.
const QString kMissing = QStringLiteral("Missing");
const QString kOBRNum = QStringLiteral("OBRNum");
const QString kYes = QStringLiteral("Y");

// Amounts are kept to the centavo, so a line's total is the sum of what its rows show.
void roundAmounts(MemTable& t) {
    // A null amount is left null, so a cell nobody filled stays blank instead of turning into
    // 0.00.
    for (const QString& f : {kDebit, kCredit})
        if (!t.isNull(f)) t.setValue(f, RoundCentavos(t.asCurrency(f)));
}

// Appends without clearing the target, so a caller that replaces rows empties it first. The same
// field names are read and written on both sides, so S2, Sub2 and the record's level-2 table have
// to agree on them.
void copyLevel2Row(const data::Record& from, MemTable& to) {
    to.append();
    to.setValue(kCode, from.asString(kCode));
    to.setValue(kAcctName, from.asString(kAcctName));
    to.setValue(kDebit, from.asCurrency(kDebit));
    to.setValue(kCredit, from.asCurrency(kCredit));
    to.setValue(kAdvanceJEVNum, from.asString(kAdvanceJEVNum));
    to.post();
}

} // namespace

// S2 refers to a table nested inside Sub, so Sub has to be constructed before it. Its content
// follows Sub's current row: moving Sub's cursor changes what S2 shows.
JEVSubsLogic::JEVSubsLogic(db::Database& db) : S2(Sub.addNestedField(QStringLiteral("S2"))), db_(db) {
    // Code and name come first because the loaders append rows by position with just these two
    // values. The same holds for Sub2 and TmpCC.
    Sub.addField(kSubAcctCode, FieldType::Text, 25);
    Sub.addField(kAcctName, FieldType::Text, 70);
    Sub.addField(kDebit, FieldType::Currency);
    Sub.addField(kCredit, FieldType::Currency);
    Sub.addField(kSub2, FieldType::Text, 1);
    Sub.addField(kAdvanceJEV, FieldType::Text,
                 ColumnWidth(QStringLiteral("JEVSUBS"), QStringLiteral("ADVANCEJEVNUM")));
    Sub.addField(kMissing, FieldType::Boolean);
    Sub.addSumAggregate(QStringLiteral("TotalDebit"), kDebit);
    Sub.addSumAggregate(QStringLiteral("TotalCredit"), kCredit);
    // The hook captures this object, so the object must not be copied or moved once it is built.
    Sub.beforePost = [this] { roundAmounts(Sub); };

    // No rounding hook is needed here: the rows come from the saved voucher or from Sub2, which
    // rounds on posting.
    S2.addField(kCode, FieldType::Text, 20);
    S2.addField(kAcctName, FieldType::Text, 70);
    S2.addField(kDebit, FieldType::Currency);
    S2.addField(kCredit, FieldType::Currency);
    S2.addField(kAdvanceJEVNum, FieldType::Text,
                ColumnWidth(QStringLiteral("JEVSUBS2"), QStringLiteral("ADVANCEJEVNUM")));

    // The panel's own copy, with totals and the Missing mark that S2 lacks. What is typed here
    // reaches the subsidiary only through Level2OK.
    Sub2.addField(kCode, FieldType::Text, 20);
    Sub2.addField(kAcctName, FieldType::Text, 70);
    Sub2.addField(kDebit, FieldType::Currency);
    Sub2.addField(kCredit, FieldType::Currency);
    Sub2.addField(kAdvanceJEVNum, FieldType::Text,
                  ColumnWidth(QStringLiteral("JEVSUBS2"), QStringLiteral("ADVANCEJEVNUM")));
    Sub2.addField(kMissing, FieldType::Boolean);
    Sub2.addSumAggregate(QStringLiteral("TotalDebit"), kDebit);
    Sub2.addSumAggregate(QStringLiteral("TotalCredit"), kCredit);
    Sub2.beforePost = [this] { roundAmounts(Sub2); };

    TmpCC.addField(kCode, FieldType::Text,
                   ColumnWidth(QStringLiteral("JEVCC"), QStringLiteral("CENTERCODE")));
    TmpCC.addField(kName, FieldType::Text, 60);
    TmpCC.addField(kDebit, FieldType::Currency);
    TmpCC.addField(kCredit, FieldType::Currency);
    TmpCC.addField(kOBRNum, FieldType::Text, ColumnWidth(QStringLiteral("JEVCC"), QStringLiteral("OBRNUM")));
    TmpCC.addField(kMissing, FieldType::Boolean);
    TmpCC.addSumAggregate(QStringLiteral("Totaldebit"), kDebit);
    TmpCC.addSumAggregate(QStringLiteral("TotalCredit"), kCredit);
    TmpCC.beforePost = [this] { roundAmounts(TmpCC); };
}

// ---- Opening ----------------------------------------------------------------------------------------------

bool JEVSubsLogic::Open(JEVRecord& record, const JEVSubsVoucher& voucher) {
    // The working tables and codes are cleared before the account is tested, so a refused opening
    // does not show the previous line's subsidiaries or centers.
    record_ = &record;
    Voucher = voucher;
    Voucher.FundCode = voucher.FundCode.trimmed();
    BankSubs.clear();
    Sub.emptyTable();
    TmpCC.emptyTable();
    AcctClass.clear();
    EconUnitCode.clear();
    SubsidiaryTable = SubsidiaryTableName(Voucher.FundCode);

    const MemTable& tmp = record.Tmp;
    AcctCode = tmp.isEmpty() ? QString() : tmp.asString(QStringLiteral("AcctCode")).trimmed();
    AcctName = tmp.isEmpty() ? QString() : tmp.asString(QStringLiteral("Acct")).trimmed();
    // OK tests the same AcctCode, so after a refused opening it returns false and writes nothing.
    if (AcctCode.isEmpty()) return false;

    loadCenters(record);
    loadSubsidiaries(record);
    return true;
}

void JEVSubsLogic::loadCenters(JEVRecord& record) {
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, work.tr());
    q.setSql(QStringLiteral("SELECT CLASS FROM CHART WHERE ACCTCODE = :ACCT"));
    q.bind(QStringLiteral("ACCT"), AcctCode);
    q.open();
    // Kept for the budget codes that writeCenters builds; it stays empty when the chart lacks the
    // account.
    if (!q.eof()) AcctClass = q.field(QStringLiteral("CLASS")).asString().trimmed();
    q.close();

    q.setSql(QStringLiteral("SELECT CENTERCODE, NAME FROM COSTCENTER ORDER BY CENTERCODE"));
    TmpCC.disableControls();
    for (q.open(); !q.eof(); q.next())
        TmpCC.appendRecord({q.field(QStringLiteral("CENTERCODE")).asString().trimmed(),
                            q.field(QStringLiteral("NAME")).asString().trimmed()});
    q.close();
    work.commit();

    // The line's centers give their rows the amounts; a center that has left the list is kept after it.
    MemTable& cc = record.CC;
    bool anyAmount = false;
    for (int i = 0; i < cc.recordCount(); ++i) {
        const data::Record saved = cc.record(i);
        const QString code = saved.asString(kCode).trimmed();
        // A successful locate also moves the cursor to the row found, so the edit below changes
        // that center's row.
        if (TmpCC.locate(kCode, code)) {
            TmpCC.edit();
        } else {
            TmpCC.append();
            TmpCC.setValue(kCode, code);
            TmpCC.setValue(kName, saved.asString(kName));
            TmpCC.setValue(kMissing, true);
        }
        TmpCC.setValue(kOBRNum, saved.asString(QStringLiteral("ObRNum")));
        TmpCC.setValue(kDebit, saved.asCurrency(kDebit));
        TmpCC.setValue(kCredit, saved.asCurrency(kCredit));
        TmpCC.post();
        // One saved center with a debit or credit is enough to rule out the fallback below.
        anyAmount = anyAmount || !saved.asCurrency(kDebit).isZero() || !saved.asCurrency(kCredit).isZero();
    }
    // Without amounts, the single center typed on the line carries what its own dialog set.
    const MemTable& tmp = record.Tmp;
    // A line with center 1011, an ObrAmount of 500.00 and no center amounts opens with 500.00 as
    // the debit of row 1011. When the list has no such center, nothing is filled in.
    if (!anyAmount && TmpCC.locate(kCode, tmp.asString(QStringLiteral("Center")).trimmed())) {
        TmpCC.edit();
        TmpCC.setValue(kOBRNum, tmp.asString(QStringLiteral("ObRNum")));
        TmpCC.setValue(kDebit, tmp.asCurrency(QStringLiteral("ObrAmount")));
        TmpCC.post();
    }
    TmpCC.first();
    TmpCC.enableControls();
}

void JEVSubsLogic::loadSubsidiaries(JEVRecord& record) {
    const bool generalFund = IsGeneralFund();
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    // Only the general fund's chart is divided by economic unit. For other funds the code stays
    // empty, and the queries below leave out both the unit condition and its parameter; the two
    // must always go together.
    if (generalFund)
        EconUnitCode = Voucher.EconUnitStr.toUpper() == QStringLiteral("PROPER")
                           ? QStringLiteral("01")
                           : EconUnitCodeOfName(db_, work.tr(), Voucher.EconUnitStr.toUpper());

    db::Query q(db_, work.tr());
    q.setSql(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM ") + SubsidiaryTable +
             QStringLiteral(" WHERE ACCTCODE = :ACCT") +
             (generalFund ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()) +
             QStringLiteral(" ORDER BY SUBACCTCODE"));
    q.bind(QStringLiteral("ACCT"), AcctCode);
    if (generalFund) q.bind(QStringLiteral("UNIT"), EconUnitCode);
    Sub.disableControls();
    for (q.open(); !q.eof(); q.next())
        Sub.appendRecord({q.field(QStringLiteral("SUBACCTCODE")).asString().trimmed(),
                          q.field(QStringLiteral("ACCTNAME")).asString().trimmed()});
    q.close();

    // One query collects the subsidiaries that have level-2 accounts, which saves asking for each
    // row. The codes are trimmed on both sides so that they match.
    QSet<QString> withLevel2;
    q.setSql(QStringLiteral("SELECT DISTINCT SUBACCTCODE FROM CHARTSUB2 WHERE FUNDCODE = :FUND"
                            " AND ACCTCODE = :ACCT") +
             (generalFund ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
    q.bind(QStringLiteral("FUND"), Voucher.FundCode);
    q.bind(QStringLiteral("ACCT"), AcctCode);
    if (generalFund) q.bind(QStringLiteral("UNIT"), EconUnitCode);
    for (q.open(); !q.eof(); q.next())
        withLevel2.insert(q.field(QStringLiteral("SUBACCTCODE")).asString().trimmed());
    q.close();
    work.commit();

    for (int i = 0; i < Sub.recordCount(); ++i) {
        Sub.moveTo(i);
        if (withLevel2.contains(Sub.asString(kSubAcctCode))) {
            Sub.edit();
            Sub.setValue(kSub2, kYes);
            Sub.post();
        }
    }

    // The line's subsidiaries give their rows the amounts, the advance link and the level-2 rows; one that
    // has left the chart is kept after the chart's rows.
    MemTable& subs = record.Subs;
    for (int i = 0; i < subs.recordCount(); ++i) {
        // The record's level-2 table follows its current subsidiary row, so the cursor has to move
        // before record.Sub2 is read below.
        subs.moveTo(i);
        const QString code = subs.asString(kSubAcctCode).trimmed();
        if (Sub.locate(kSubAcctCode, code)) {
            Sub.edit();
        } else {
            Sub.append();
            Sub.setValue(kSubAcctCode, code);
            Sub.setValue(kAcctName, subs.asString(kAcctName));
            Sub.setValue(kMissing, true);
            if (withLevel2.contains(code)) Sub.setValue(kSub2, kYes);
        }
        // A zero is not copied, so the cell stays blank as it is on rows without an amount.
        if (!subs.asCurrency(kDebit).isZero()) Sub.setValue(kDebit, subs.asCurrency(kDebit));
        if (!subs.asCurrency(kCredit).isZero()) Sub.setValue(kCredit, subs.asCurrency(kCredit));
        Sub.setValue(kAdvanceJEV, subs.asString(kAdvanceJEV));
        // S2 belongs to the row of Sub now being edited, so it is refilled before that row is
        // posted.
        S2.emptyTable();
        const MemTable& level2 = record.Sub2;
        for (int j = 0; j < level2.recordCount(); ++j)
            copyLevel2Row(level2.record(j), S2);
        // Saved level-2 rows keep the subsidiary's amounts with its level-2 panel.
        if (!level2.isEmpty()) Sub.setValue(kSub2, kYes);
        Sub.post();
    }
    // The loop above moved the record's own cursor; it is left on the first subsidiary.
    if (!subs.isEmpty()) subs.first();
    Sub.first();
    Sub.enableControls();
}

// ---- Subsidiaries page ------------------------------------------------------------------------------------

bool JEVSubsLogic::CurrentHasLevel2() const {
    // The mark comes from the level-2 chart or from level-2 rows saved with the voucher, so it can
    // be set even when the chart has none left.
    return !Sub.isEmpty() && Sub.asString(kSub2) == kYes;
}

// An advance of 1,000.00 with credits of 400.00 and 500.00 naming it has 100.00 left and is
// listed; a further credit of 100.00 brings it to zero and takes it off the list. With no credit
// at all the sum is null, which COALESCE turns into zero, so an untouched advance is listed too.
LookupRequest JEVSubsLogic::AdvanceLookup() const {
    LookupRequest r;
    // Advances (debits) of this subsidiary that the credits naming them have not used up. The subsidiary's
    // postings drive; the plans are named so that no statistics can AND the account index into the lookups.
    r.Sql = QStringLiteral("SELECT A.JEVNUM, JEVH.JEVDATE, JEVH.PARTICULARS, A.DEBIT FROM JEVSUBS A"
                           " LEFT JOIN JEVH ON A.JEVNUM = JEVH.JEVNUM"
                           " WHERE A.ACCTCODE = :ACCT AND A.SUBACCTCODE = :SUB AND A.DEBIT > 0"
                           " AND A.DEBIT - COALESCE((SELECT SUM(B.CREDIT) FROM JEVSUBS B WHERE"
                           " B.ADVANCEJEVNUM = A.JEVNUM PLAN (B INDEX (JEVSUBS_ADV_IX))), 0) > 0"
                           " PLAN SORT (JOIN (A INDEX (JEVSUBS_ACCT_SUB), JEVH INDEX (JEVH_JEVNUM)))"
                           " ORDER BY A.JEVNUM");
    r.Params = {{QStringLiteral("ACCT"), AcctCode},
                {QStringLiteral("SUB"), Sub.isEmpty() ? QString() : Sub.asString(kSubAcctCode)}};
    r.SearchField = QStringLiteral("JEVNUM");
    r.ReturnField = QStringLiteral("JEVNUM");
    return r;
}

// Searches the same table, account and unit that Sub was filled from, so a chosen code can then be
// found with LocateSubsidiary. The text is upper-cased here to match the upper-cased names.
LookupRequest JEVSubsLogic::SearchLookup(const QString& text) const {
    LookupRequest r;
    const bool generalFund = IsGeneralFund();
    r.Sql = QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM ") + SubsidiaryTable +
            QStringLiteral(" WHERE ACCTCODE = :ACCT") +
            (generalFund ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()) +
            QStringLiteral(" AND UPPER(ACCTNAME) CONTAINING :TEXT ORDER BY ACCTNAME");
    r.Params = {{QStringLiteral("ACCT"), AcctCode}, {QStringLiteral("TEXT"), text.toUpper()}};
    if (generalFund) r.Params.append({QStringLiteral("UNIT"), EconUnitCode});
    r.SearchField = QStringLiteral("SUBACCTCODE");
    r.ReturnField = QStringLiteral("SUBACCTCODE");
    return r;
}

bool JEVSubsLogic::LocateSubsidiary(const QString& subAcctCode) {
    // An edit in progress is settled before the cursor leaves its row.
    Sub.checkBrowseMode();
    return Sub.locate(kSubAcctCode, subAcctCode.trimmed());
}

QString JEVSubsLogic::Level2PasteField() const {
    // The first digit decides: a 1 account takes the credit column and a 5 account the debit
    // column. An account such as 20201050 gets neither, and the caller receives an empty name.
    if (AcctCode.startsWith(QLatin1Char('1'))) return kCredit;
    if (AcctCode.startsWith(QLatin1Char('5'))) return kDebit;
    return {};
}

// ---- Level-2 panel ----------------------------------------------------------------------------------------

void JEVSubsLogic::OpenLevel2() {
    if (Sub.isEmpty()) return;
    Sub.checkBrowseMode();
    // Remembered so that Level2OK writes to this subsidiary even if Sub's cursor has moved while
    // the panel was open.
    level2Row_ = Sub.bookmark();
    level2Code_ = Sub.asString(kSubAcctCode);
    level2Name_ = Sub.asString(kAcctName);
    Sub2.emptyTable();

    const bool generalFund = IsGeneralFund();
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, work.tr());
    q.setSql(QStringLiteral("SELECT SUB2CODE, NAME FROM CHARTSUB2 WHERE FUNDCODE = :FUND AND ACCTCODE = :ACCT"
                            " AND SUBACCTCODE = :SUB") +
             (generalFund ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()) +
             QStringLiteral(" ORDER BY SUB2CODE"));
    q.bind(QStringLiteral("FUND"), Voucher.FundCode);
    q.bind(QStringLiteral("ACCT"), AcctCode);
    q.bind(QStringLiteral("SUB"), level2Code_);
    if (generalFund) q.bind(QStringLiteral("UNIT"), EconUnitCode);
    Sub2.disableControls();
    for (q.open(); !q.eof(); q.next())
        Sub2.appendRecord({q.field(QStringLiteral("SUB2CODE")).asString().trimmed(),
                           q.field(QStringLiteral("NAME")).asString().trimmed()});
    q.close();
    work.commit();

    // S2 still shows the rows of the subsidiary being opened, because Sub's cursor has not moved
    // since the bookmark. The saved rows are laid over the chart's rows, so the chart has to be
    // loaded first.
    for (int i = 0; i < S2.recordCount(); ++i) {
        const data::Record saved = S2.record(i);
        if (Sub2.locate(kCode, saved.asString(kCode))) {
            Sub2.edit();
        } else {
            Sub2.append();
            Sub2.setValue(kCode, saved.asString(kCode));
            Sub2.setValue(kAcctName, saved.asString(kAcctName));
            Sub2.setValue(kMissing, true);
        }
        Sub2.setValue(kDebit, saved.asCurrency(kDebit));
        Sub2.setValue(kCredit, saved.asCurrency(kCredit));
        Sub2.setValue(kAdvanceJEVNum, saved.asString(kAdvanceJEVNum));
        Sub2.post();
    }
    Sub2.first();
    Sub2.enableControls();
}

void JEVSubsLogic::Level2OK() {
    // Settles the row being typed, so that its rounded amounts are in the copy and the totals
    // below.
    Sub2.checkBrowseMode();
    // If the subsidiary's row cannot be found again, nothing is written to another row in its
    // place.
    if (!Sub.gotoBookmark(level2Row_)) return;
    Sub.edit();
    // The nested rows are replaced as a whole, including those without amounts.
    S2.emptyTable();
    QString firstLink;
    for (int i = 0; i < Sub2.recordCount(); ++i) {
        const data::Record row = Sub2.record(i);
        copyLevel2Row(row, S2);
        if (firstLink.isEmpty()) firstLink = row.asString(kAdvanceJEVNum).trimmed();
    }
    // A link already on the subsidiary wins; the first level-2 row with a link only fills a blank
    // one.
    if (Sub.asString(kAdvanceJEV).trimmed().isEmpty() && !firstLink.isEmpty())
        Sub.setValue(kAdvanceJEV, firstLink);
    // The totals replace whatever amounts the subsidiary had: level-2 debits of 300.00 and 200.50
    // make its debit 500.50. With no level-2 amounts the earlier figures are not kept.
    Sub.setValue(kDebit, Sub2.sum(kDebit));
    Sub.setValue(kCredit, Sub2.sum(kCredit));
    Sub.post();
}

// ---- Responsibility centers -------------------------------------------------------------------------------

std::optional<QString> JEVSubsLogic::CenterName(const QString& code) {
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, work.tr());
    q.setSql(QStringLiteral("SELECT NAME FROM COSTCENTER WHERE CENTERCODE = :CODE"));
    q.bind(QStringLiteral("CODE"), code.trimmed());
    q.open();
    // Stays without a value for an unknown code, which the caller can tell apart from a center
    // whose name is blank.
    std::optional<QString> name;
    if (!q.eof()) name = q.field(QStringLiteral("NAME")).asString().trimmed();
    q.close();
    work.commit();
    return name;
}

LookupRequest JEVSubsLogic::CenterCodeLookup(const QString& text) const {
    LookupRequest r;
    r.Sql = QStringLiteral("SELECT CENTERCODE, NAME FROM COSTCENTER WHERE CENTERCODE STARTING WITH :TEXT"
                           " ORDER BY CENTERCODE");
    r.Params = {{QStringLiteral("TEXT"), text.trimmed()}};
    r.SearchField = QStringLiteral("CENTERCODE");
    r.ReturnField = QStringLiteral("CENTERCODE");
    return r;
}

LookupRequest JEVSubsLogic::CenterNameLookup(const QString& text) const {
    LookupRequest r;
    r.Sql = QStringLiteral("SELECT CENTERCODE, NAME FROM COSTCENTER WHERE UPPER(NAME) STARTING WITH :TEXT"
                           " ORDER BY NAME");
    // STARTING WITH does not fold case by itself, so the text is upper-cased like the column. The
    // list is searched by name but returns the center's code.
    r.Params = {{QStringLiteral("TEXT"), text.trimmed().toUpper()}};
    r.SearchField = QStringLiteral("CENTERCODE");
    r.ReturnField = QStringLiteral("CENTERCODE");
    return r;
}

// ---- OK ---------------------------------------------------------------------------------------------------

QHash<QString, QString> JEVSubsLogic::readBudgetGroups() {
    QHash<QString, QString> groups;
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    db::Query q(db_, work.tr());
    q.setSql(QStringLiteral("SELECT CENTERCODE, BUDGETGROUP FROM COSTCENTER"));
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.field(QStringLiteral("CENTERCODE")).asString().trimmed();
        // If two codes are equal once trimmed, the first one read keeps its group.
        if (!groups.contains(code))
            groups.insert(code, q.field(QStringLiteral("BUDGETGROUP")).asString().trimmed());
    }
    q.close();
    work.commit();
    return groups;
}

bool JEVSubsLogic::OK(JEVSubsPage page, const JEVSubsAsk& ask) {
    if (!record_ || AcctCode.isEmpty()) return false;
    // Rows still being typed are posted first, because the steps below read the tables row by row.
    Sub.checkBrowseMode();
    TmpCC.checkBrowseMode();

    QHash<QString, QString> budgetGroups;
    // Read before the record is touched, so a database error here leaves the voucher line as it
    // was.
    try {
        budgetGroups = readBudgetGroups();
    } catch (const std::exception& e) {
        ask.Error(ErrorMessage(e));
        return false;
    }
    // The centers are written before the overdraft question, so they are in the record even when
    // the user then stops. The next OK empties and rewrites them.
    writeCenters(budgetGroups);
    // Only the cash-in-bank account is tested, and before its subsidiaries are written, so
    // stopping here leaves the record's subsidiary rows unchanged.
    if (AcctCode == kCashInBankAcctCode && overdraftStops(ask)) return false;
    // From another page the record keeps its earlier subsidiary rows and the line's debit and
    // credit.
    if (page == JEVSubsPage::Subsidiaries) writeSubsidiaries(ask);
    return true;
}

void JEVSubsLogic::writeCenters(const QHash<QString, QString>& budgetGroups) {
    MemTable& tmp = record_->Tmp;
    MemTable& cc = record_->CC;
    // The list is rebuilt from scratch, so a center whose amounts were cleared in the dialog
    // disappears from the line.
    cc.emptyTable();
    QString firstCode;
    for (int i = 0; i < TmpCC.recordCount(); ++i) {
        const data::Record row = TmpCC.record(i);
        // The working table lists the whole set of centers; those with neither a debit nor a
        // credit are not saved, even if they carry an obligation number.
        if (row.asCurrency(kDebit).isZero() && row.asCurrency(kCredit).isZero()) continue;
        const QString code = row.asString(kCode).trimmed();
        cc.append();
        cc.setValue(QStringLiteral("AcctCode"), AcctCode);
        cc.setValue(kCode, code);
        cc.setValue(kName, row.asString(kName));
        cc.setValue(kDebit, row.asCurrency(kDebit));
        cc.setValue(kCredit, row.asCurrency(kCredit));
        cc.setValue(QStringLiteral("ObRNum"), row.asString(kOBRNum));
        // The budget code joins the office's budget group to the account's class.
        cc.setValue(QStringLiteral("BudgetCode"), budgetGroups.value(code) + QLatin1Char('-') + AcctClass);
        cc.post();
        if (firstCode.isEmpty()) firstCode = code;
    }
    // A center already typed on the line is kept; only a blank one takes the first center with an
    // amount.
    if (!firstCode.isEmpty() && tmp.asString(QStringLiteral("Center")).trimmed().isEmpty()) {
        tmp.edit();
        tmp.setValue(QStringLiteral("Center"), firstCode);
        tmp.post();
    }
}

bool JEVSubsLogic::overdraftStops(const JEVSubsAsk& ask) {
    // Every listed subsidiary goes into the test with its credit, including those at zero.
    QList<std::pair<QString, Currency>> credits;
    for (int i = 0; i < Sub.recordCount(); ++i) {
        const data::Record row = Sub.record(i);
        credits.append({row.asString(kSubAcctCode), row.asCurrency(kCredit)});
    }
    std::optional<QString> overdrawn;
    try {
        overdrawn =
            FindCashOverdraft(db_, {Voucher.FundCode, EconUnitCode, Voucher.JEVDate, AcctCode}, credits);
    } catch (const std::exception& e) {
        ask.Error(ErrorMessage(e)); // the test could not run: no overdraft is claimed
        return false;
    }
    // True means stop. The user is asked only when an overdraft was found, and choosing to
    // continue lets OK go on.
    return overdrawn && !ask.ContinueOverdraft();
}

void JEVSubsLogic::writeSubsidiaries(const JEVSubsAsk& ask) {
    MemTable& tmp = record_->Tmp;
    MemTable& subs = record_->Subs;
    MemTable& level2 = record_->Sub2;
    // Earlier changes to the line are posted first, then it is opened again so that its nested
    // subsidiary rows can be replaced.
    if (tmp.state() != TableState::Browse) tmp.post();
    tmp.edit();
    record_->EmptySubs();

    const bool advance = IsAdvanceAcctCode(AcctCode);
    const bool payable = IsPayableAcctCode(AcctCode);
    QString sub2Code; // the level-2 code the picker lists, as its label carries it from row to row
    for (int i = 0; i < Sub.recordCount(); ++i) {
        // Moving the cursor, rather than reading a copy of the row, is what makes S2 show this
        // subsidiary's level-2 rows.
        Sub.moveTo(i);
        const Currency debit = Sub.asCurrency(kDebit);
        const Currency credit = Sub.asCurrency(kCredit);
        if (debit.isZero() && credit.isZero()) continue;
        const QString code = Sub.asString(kSubAcctCode);
        try {
            subs.append();
            subs.setValue(kSubAcctCode, code);
            subs.setValue(kAcctName, Sub.asString(kAcctName));
            subs.setValue(kDebit, debit);
            subs.setValue(kCredit, credit);
            subs.setValue(kAdvanceJEV, Sub.asString(kAdvanceJEV));
            // The level-2 rows are added while the new subsidiary row is still open, so they
            // belong to it once it is posted.
            for (int j = 0; j < S2.recordCount(); ++j) {
                const data::Record row = S2.record(j);
                copyLevel2Row(row, level2);
                // Only a row with a credit supplies the code, and a code already held is not
                // replaced.
                if (sub2Code.isEmpty() && row.asCurrency(kCredit) > Currency())
                    sub2Code = row.asString(kCode);
            }
            subs.post();

            const QString link = Sub.asString(kAdvanceJEV).trimmed();
            // The first link found serves the whole voucher; later ones stay on their own rows
            // only.
            if (!link.isEmpty() && Voucher.AdvanceJEVNum.trimmed().isEmpty()) Voucher.AdvanceJEVNum = link;
            // With several bank subsidiaries carrying amounts, the last one remains.
            if (AcctCode == kCashInBankAcctCode) BankSubs = code;
            if (!Sub2.isEmpty()) sub2Code.clear();
            // An advance is settled by a credit and a payable by a debit; an entry on the opposite
            // side raises one, so no earlier voucher is asked for.
            const bool settles = (advance && credit > Currency()) || (payable && debit > Currency());
            // Once a number is known the picker is not called again. If the user picks nothing,
            // the next row that settles something asks once more.
            if (Voucher.AdvanceJEVNum.trimmed().isEmpty() && Sub2.isEmpty() && settles && ask.PickAdvance)
                if (const auto number = ask.PickAdvance(AcctCode, code, sub2Code))
                    Voucher.AdvanceJEVNum = *number;
        } catch (const std::exception& e) {
            // A row that failed before it was posted is dropped, while one already posted stays.
            // Either way the loop goes on with the next subsidiary.
            if (subs.state() != TableState::Browse) subs.cancel();
            ask.Error(QStringLiteral("xxx: ") + ErrorMessage(e));
        }
    }
    Sub.first();

    if (tmp.state() == TableState::Browse) tmp.edit();
    // The line's totals are summed from the rows actually stored, so a dropped row is not counted
    // in them.
    tmp.setValue(kDebit, subs.sum(kDebit));
    tmp.setValue(kCredit, subs.sum(kCredit));
    tmp.post();
}

} // namespace vantor
