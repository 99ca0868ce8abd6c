/*
 * Holds the opening balances of one fund, year and unit in a grid table and replaces the matching
 * GLSUMMARY rows when they are saved. Loading keeps the scope and a snapshot of the stored
 * openings; saving needs that scope and, within its write transaction, goes ahead only if the
 * database still matches the snapshot. Pasted text is checked as a whole before the grid changes,
 * and amounts are rounded to the centavo whenever a row is posted. The helpers for pasting,
 * copying, rounding and snapshots take the table, field name or query as an argument and keep no
 * state of their own.
 */
#include "ledgers/BeginningBalances.h"

#include "core/SharedRoutines.h"
#include "core/TableNames.h"
#include "jev/JEVAccess.h"
#include "jev/JEVRecord.h"
#include "jev/JEVSubsPaste.h"
#include "ledgers/SubsidiaryOpenings.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

namespace vantor {

const QString kBegBalConsolidatedRefusal =
    QStringLiteral("You cannot set beginning balance for \"consolidated\".");
const QString kNormalBalanceNotSet = QStringLiteral("Unexpected Error. Normal balance not set.");

namespace {

const QString kAcctCode = QStringLiteral("AcctCode");
const QString kAcctName = QStringLiteral("AcctName");
const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");
const QString kDC = QStringLiteral("DC");
// D and C are fields of the grid with the amounts as last loaded or saved, beside the Debit and
// Credit that the user edits.
const QString kD = QStringLiteral("D");
const QString kC = QStringLiteral("C");
constexpr int kCodeWidth = 8;
// The name and the " *" that marks an account with subsidiaries.
constexpr int kNameWidth = 52;
const QString kHasSubsidiaries = QStringLiteral(" *");

// One account row before it goes into BegBal.
struct AccountRow {
    // An amount without a value becomes a null cell, which keeps an account with no opening apart
    // from one whose opening is zero.
    QString code, name, dc;
    std::optional<Currency> debit, credit;
};

// The values must stand in the order in which the constructor adds the fields. The amounts go in
// twice, so that D and C start equal to Debit and Credit and no row shows as changed.
void fill(data::MemTable& table, const std::vector<AccountRow>& rows) {
    QList<QVariantList> values;
    for (const AccountRow& r : rows)
        values << QVariantList{r.code,
                               r.name,
                               AmountOrNull(r.debit),
                               AmountOrNull(r.credit),
                               r.dc,
                               AmountOrNull(r.debit),
                               AmountOrNull(r.credit)};
    ReplaceRows(table, values);
}

// A missing setting reads as an empty text: negatives are then not transferred and no account is
// exempt. The switch is on only for the exact text TRUE.
TransferRule readTransferRule(db::Database& db, db::Transaction& tr) {
    TransferRule rule;
    rule.TransferNegative =
        ReadConfigValue(db, tr, QStringLiteral("TRANSFER_NEGATIVE")).value_or(QString()) ==
        QLatin1String("TRUE");
    rule.NoTransferAccts = ReadConfigValue(db, tr, QStringLiteral("NOTRANSFERACCTS")).value_or(QString());
    return rule;
}

// The number of subsidiary accounts of every account in the scope's subsidiary chart (of its unit under the
// General Fund).
QHash<QString, int> subsidiaryCounts(db::Database& db, db::Transaction& tr, const BegBalScope& scope) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT ACCTCODE, COUNT(SUBACCTCODE) FROM %1%2 GROUP BY ACCTCODE")
                 .arg(scope.SubsidiaryTable,
                      scope.generalFund() ? QStringLiteral(" WHERE ECONUNIT = :UNIT") : QString()));
    // The parameter is in the statement only under the General Fund, so it is bound under the same
    // condition.
    if (scope.generalFund()) q.bind(QStringLiteral("UNIT"), scope.EconUnit);
    QHash<QString, int> counts;
    // Codes are trimmed after the grouping, so groups that differ only in blanks come together;
    // adding keeps both counts.
    for (q.open(); !q.eof(); q.next())
        counts[q.field(0).asString().trimmed()] += q.field(1).asInt();
    return counts;
}

// The scope's opening rows as they stand in the database: code -> "debit/credit", summed per account
// (outside the General Fund every unit's rows, as the save replaces them all).
QHash<QString, QString> storedOpenings(db::Database& db, db::Transaction& tr, const BegBalScope& scope) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT ACCTCODE, SUM(BEGINDEBIT), SUM(BEGINCREDIT) FROM GLSUMMARY"
                            " WHERE FUNDCODE = :FUND AND STARTDATE = :START%1 GROUP BY ACCTCODE")
                 .arg(scope.generalFund() ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
    q.bind(QStringLiteral("FUND"), scope.FundCode);
    q.bind(QStringLiteral("START"), scope.date());
    if (scope.generalFund()) q.bind(QStringLiteral("UNIT"), scope.EconUnit);
    return OpeningSnapshot(q);
}

// An empty code, or one of more than 8 characters, has no place in the code field.
bool fitsGrid(const QString& code) {
    return !code.isEmpty() && code.size() <= kCodeWidth;
}

} // namespace

BegBalScope BegBalScopeOf(const LedgerState& state) {
    const QString fund = state.FundCode.trimmed();
    // Consolidated is refused before anything is derived from the fund; save makes the same test
    // again on the scope it holds.
    if (fund == QStringLiteral("30000")) throw BegBalRefused(kBegBalConsolidatedRefusal);
    if (state.Year < 1900 || state.Year > 9998)
        throw std::invalid_argument("The year of the beginning balances is out of range.");
    BegBalScope scope;
    scope.FundCode = fund;
    scope.SubsidiaryTable = SubsidiaryTableName(fund);
    scope.Year = state.Year;
    scope.Choice = state.Choice;
    // The unit is asked of a copy that carries the trimmed fund code, and the caller's state stays
    // as it was.
    LedgerState s = state;
    s.FundCode = fund;
    scope.EconUnit = s.econUnitOfChoice();
    return scope;
}

NettedOpening NetOpening(const QString& dc, Currency debit, Currency credit, const TransferRule& rule,
                         const QString& acctCode) {
    // The opening goes to one side, the account's normal one; any DC other than D, an empty one
    // included, counts as credit. With D, a debit of 500 and a credit of 700 the result is a debit
    // of -200, and when the rule transfers negatives it becomes a credit of 200 with a debit of 0.
    NettedOpening n;
    if (dc.trimmed() == QLatin1String("D"))
        n.Debit = debit - credit;
    else
        n.Credit = credit - debit;
    // The exempt accounts are one text, and a code is exempt when it occurs anywhere in it.
    const QString code = acctCode.trimmed();
    if (rule.TransferNegative && !code.isEmpty() && !rule.NoTransferAccts.contains(code)) {
        if (n.Debit.isNegative()) {
            n.Credit = -n.Debit;
            n.Debit = Currency();
        }
        // A transfer in the step above leaves a positive credit, so this second test cannot send
        // the amount back.
        if (n.Credit.isNegative()) {
            n.Debit = -n.Credit;
            n.Credit = Currency();
        }
    }
    return n;
}

QList<PastedLine> PastedLines(const QString& text) {
    QList<PastedLine> lines;
    for (const QStringList& fields : ClipboardRows(text)) {
        PastedLine l;
        l.Code = fields.value(0);
        // Two columns are read as code and credit. From three on, the second is the debit and the
        // rest is joined into the credit text, so that further columns are not dropped unnoticed.
        if (fields.size() == 2) {
            l.Credit = fields[1];
        } else if (fields.size() > 2) {
            l.Debit = fields[1];
            l.Credit = fields.mid(2).join(QLatin1Char('\t'));
        }
        lines << l;
    }
    return lines;
}

std::optional<Currency> PastedOpeningAmount(const QString& text) {
    const std::optional<Currency> c = Currency::parse(text);
    if (!c) return std::nullopt;
    // An amount too large to be rounded is reported in the same way as a text that is no number,
    // so callers have one failure to handle.
    try {
        return RoundCentavos(*c);
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

PastedAmounts ParsePastedAmounts(const PastedLine& line, const QString& code, QStringList& bad) {
    PastedAmounts a;
    // Each typed text is paired with the field that receives it, and one loop body handles both
    // sides.
    for (const auto& [typed, into] :
         {std::pair{line.Debit.trimmed(), &a.Debit}, std::pair{line.Credit.trimmed(), &a.Credit}}) {
        // A blank text leaves the amount without a value, which paste takes as leaving that side
        // of the row alone.
        if (typed.isEmpty()) continue;
        *into = PastedOpeningAmount(typed);
        // The loop goes on after a bad amount, so the refusal can name them all at once.
        if (!*into) bad << QStringLiteral("\"%1\" (%2)").arg(typed, code);
    }
    return a;
}

QString NotAmountsRefusal(const QStringList& bad) {
    // An empty result means there is nothing to refuse; callers test for that.
    if (bad.isEmpty()) return {};
    return QStringLiteral("These amounts are not numbers: %1.\nNothing was pasted.")
        .arg(bad.join(QStringLiteral(", ")));
}

// Edits and posts every row so that the hook set by RoundAmountsOnPost runs, then reads the
// amounts back. The grid and the returned list therefore hold the same rounded values. A table
// without that hook would come back unrounded.
std::vector<OpeningAmounts> RoundedOpenings(data::MemTable& table, const QString& codeField) {
    std::vector<OpeningAmounts> rows;
    table.checkBrowseMode();
    table.disableControls();
    // The loop moves the cursor through the whole table; the bookmark brings the user back to the
    // row he was on.
    const quint64 here = table.bookmark();
    try {
        for (int row = 0; row < table.recordCount(); ++row) {
            table.moveTo(row);
            table.edit();
            table.post(); // the post hook rounds
            rows.push_back(
                {table.asString(codeField).trimmed(), table.asCurrency(kDebit), table.asCurrency(kCredit)});
        }
    } catch (...) {
        // Without this an error in one row would leave the controls on the table disabled.
        table.enableControls();
        throw;
    }
    table.gotoBookmark(here);
    table.enableControls();
    return rows;
}

// Expects a query with its parameters bound and the code, debit and credit in columns 0 to 2. The
// amounts are kept as text, so two snapshots can be compared with a plain inequality.
QHash<QString, QString> OpeningSnapshot(db::Query& q) {
    QHash<QString, QString> rows;
    for (q.open(); !q.eof(); q.next()) {
        // A row without an opening is no opening: the month's balance computation adds such rows for the
        // accounts it meets, and that changes nothing a save would replace.
        const Currency debit = q.field(1).asCurrency();
        const Currency credit = q.field(2).asCurrency();
        if (debit.isZero() && credit.isZero()) continue;
        rows.insert(q.field(0).asString().trimmed(), debit.toPlainString() + u'/' + credit.toPlainString());
    }
    q.close();
    return rows;
}

// The values of a row must follow the order of the table's fields. Controls are off during the
// exchange, and the table ends on its first row.
void ReplaceRows(data::MemTable& table, const QList<QVariantList>& rows) {
    table.disableControls();
    table.emptyTable();
    for (const QVariantList& r : rows)
        table.appendRecord(r);
    table.first();
    table.enableControls();
}

// No value gives an invalid QVariant, the null of the table, and not a zero.
QVariant AmountOrNull(const std::optional<Currency>& amount) {
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

QString CopyOpenings(const data::MemTable& table, const QString& codeField) {
    QStringList lines;
    for (int row = 0; row < table.recordCount(); ++row) {
        const data::Record r = table.record(row);
        const Currency debit = r.asCurrency(kDebit);
        const Currency credit = r.asCurrency(kCredit);
        // Accounts without an opening are left out, so pasting the copied text elsewhere does not
        // touch them there.
        if (debit.isZero() && credit.isZero()) continue;
        // Code, debit and credit with tabs between them are the three columns that PastedLines
        // takes apart again.
        lines << QStringList{r.asString(codeField).trimmed(), debit.toPlainString(), credit.toPlainString()}
                     .join(QLatin1Char('\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

void RoundAmountsOnPost(data::MemTable& table) {
    // The hook keeps a reference to the table, so the table must stay where it is for as long as
    // the hook is set. Null amounts are passed over and stay null.
    table.beforePost = [&table] {
        for (const QString& field : {kDebit, kCredit})
            if (!table.isNull(field)) table.setValue(field, RoundCentavos(table.asCurrency(field)));
    };
}

BeginningBalances::BeginningBalances(db::Database& db) : db_(db) {
    // The order of these fields is the order in which fill lists its values; a field put in
    // between has to be added there too.
    BegBal.addField(kAcctCode, data::FieldType::Text, kCodeWidth);
    BegBal.addField(kAcctName, data::FieldType::Text, kNameWidth);
    BegBal.addField(kDebit, data::FieldType::Currency);
    BegBal.addField(kCredit, data::FieldType::Currency);
    BegBal.addField(kDC, data::FieldType::Text, 1);
    BegBal.addField(kD, data::FieldType::Currency);
    BegBal.addField(kC, data::FieldType::Currency);
    BegBal.addSumAggregate(QStringLiteral("TotalDebit"), kDebit);
    BegBal.addSumAggregate(QStringLiteral("TotalCredit"), kCredit);
    RoundAmountsOnPost(BegBal);

    BSL.addField(QStringLiteral("Amount"), data::FieldType::Currency);
    BSL.addSumAggregate(QStringLiteral("Total"), QStringLiteral("Amount"));
}

void BeginningBalances::load(const BegBalScope& scope) {
    std::vector<AccountRow> rows;
    // Rows and snapshot are gathered in local variables and handed over at the end, so an error
    // while reading leaves the grid, the scope and the old snapshot as they were.
    QHash<QString, QString> stored;
    {
        db::Work work(db_, db::Transaction::Mode::ReadOnly);
        db::Transaction& tr = work.tr();
        const TransferRule rule = readTransferRule(db_, tr);
        const QHash<QString, int> subs = subsidiaryCounts(db_, tr, scope);
        QSet<QString> listed;
        db::Query q(db_, tr);
        q.setSql(QStringLiteral("SELECT G.ACCTCODE, C.ACCTNAME, SUM(G.BEGINDEBIT), SUM(G.BEGINCREDIT), C.DC"
                                " FROM GLSUMMARY G LEFT JOIN CHART C ON C.ACCTCODE = G.ACCTCODE"
                                " WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :START AND G.ECONUNIT = :UNIT"
                                " GROUP BY G.ACCTCODE, C.ACCTNAME, C.DC ORDER BY G.ACCTCODE"));
        q.bind(QStringLiteral("FUND"), scope.FundCode);
        q.bind(QStringLiteral("START"), scope.date());
        // Outside the General Fund the rows shown are those of unit 00, the unit that save writes.
        q.bind(QStringLiteral("UNIT"), scope.generalFund() ? scope.EconUnit : QStringLiteral("00"));
        for (q.open(); !q.eof(); q.next()) {
            AccountRow r;
            r.code = q.field(0).asString().trimmed();
            // Cut to 50 of the 52 characters, which leaves room for the mark of an account with
            // subsidiaries.
            r.name = q.field(1).asString().trimmed().left(kNameWidth - kHasSubsidiaries.size());
            r.dc = q.field(4).asString().trimmed();
            // The netting shapes only what the grid shows. The snapshot is taken from the stored
            // sums, since that is what save compares with.
            const NettedOpening n =
                NetOpening(r.dc, q.field(2).asCurrency(), q.field(3).asCurrency(), rule, r.code);
            r.debit = n.Debit;
            r.credit = n.Credit;
            if (subs.value(r.code) > 0) r.name += kHasSubsidiaries;
            listed.insert(r.code.left(kCodeWidth));
            rows.push_back(r);
        }
        q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART"));
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.field(0).asString().trimmed();
            // Accounts of the chart that have no opening yet are added with blank amounts,
            // provided their code has exactly 8 characters and is not listed already.
            if (code.size() != kCodeWidth || listed.contains(code)) continue;
            listed.insert(code);
            rows.push_back({code, q.field(1).asString().trimmed(), {}, {}, {}});
        }
        q.close();
        stored = storedOpenings(db_, tr, scope);
        work.commit();
    }
    // The chart accounts were appended behind the rows with openings, and this puts both in one
    // order by code. Being stable, it keeps rows with the same first 8 characters in the order
    // they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const AccountRow& a, const AccountRow& b) {
        return a.code.left(8) < b.code.left(8);
    });
    fill(BegBal, rows);
    scope_ = scope;
    stored_ = stored;
}

// Replaces the rows with blank ones for the chart's accounts of up to 8 characters. Scope and
// snapshot stay untouched, so a save after this goes to the scope loaded last, and is refused if
// none was loaded.
void BeginningBalances::loadFromChart() {
    std::vector<AccountRow> rows;
    {
        db::Work work(db_, db::Transaction::Mode::ReadOnly);
        db::Query q(db_, work.tr());
        q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART ORDER BY ACCTCODE"));
        for (q.open(); !q.eof(); q.next()) {
            const QString code = q.field(0).asString().trimmed();
            if (fitsGrid(code)) rows.push_back({code, q.field(1).asString().trimmed(), {}, {}, {}});
        }
        q.close();
        work.commit();
    }
    fill(BegBal, rows);
}

void BeginningBalances::save() {
    if (!scope_.valid())
        throw BegBalRefused(
            QStringLiteral("Load the beginning balances with \"Set Beginning Balance\" first."));
    if (scope_.FundCode == QStringLiteral("30000")) throw BegBalRefused(kBegBalConsolidatedRefusal);
    BegBal.checkBrowseMode();

    // What is saved is what the rows show: each amount to the centavo.
    const std::vector<OpeningAmounts> openings = RoundedOpenings(BegBal, kAcctCode);

    // The write below works on copies taken before it starts, and the members change only once it
    // has returned.
    const BegBalScope scope = scope_;
    QHash<QString, QString> saved;
    // The body may run again after a key conflict, so it must give the same result each time: it
    // changes no grid row and no member, and the snapshot it fills is simply overwritten.
    db::WriteWithRetriesOnKeys(db_, [&](db::Transaction& tr) {
        // The save replaces every opening row of the scope: another workstation's save since this page was
        // loaded would be lost without a word.
        if (storedOpenings(db_, tr, scope) != stored_)
            throw BegBalRefused(QStringLiteral(
                "Another workstation changed these beginning balances since they were loaded here. "
                "Nothing was saved.\nLoad them again with \"Set Beginning Balance\" and enter your "
                "changes there."));
        db::Query q(db_, tr);
        // Outside the General Fund the rows of every unit are deleted, the same set that the
        // comparison above has covered.
        q.setSql(QStringLiteral("DELETE FROM GLSUMMARY WHERE FUNDCODE = :FUND AND STARTDATE = :START%1")
                     .arg(scope.generalFund() ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()));
        q.bind(QStringLiteral("FUND"), scope.FundCode);
        q.bind(QStringLiteral("START"), scope.date());
        if (scope.generalFund()) q.bind(QStringLiteral("UNIT"), scope.EconUnit);
        q.exec();
        q.setSql(
            QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, BEGINDEBIT, BEGINCREDIT,"
                           " TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT, ECONUNIT)"
                           " VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, ?)"));
        // Every grid row is inserted, those with zero amounts too; the snapshot leaves these out
        // again.
        for (const OpeningAmounts& o : openings) {
            q.bind(0, scope.FundCode);
            q.bind(1, scope.date());
            q.bind(2, o.Code);
            q.bind(3, o.Debit);
            q.bind(4, o.Credit);
            q.bind(5, scope.generalFund() ? scope.EconUnit : QStringLiteral("00"));
            q.exec();
        }
        // Read after the inserts in the same transaction, so it holds what this save wrote. The
        // next save compares with it and does not take its own rows for another workstation's.
        saved = storedOpenings(db_, tr, scope);
        return true;
    });
    stored_ = saved;

    // The amounts are now the saved ones: nothing shows as changed.
    BegBal.disableControls();
    const quint64 here = BegBal.bookmark();
    for (int row = 0; row < BegBal.recordCount(); ++row) {
        BegBal.moveTo(row);
        BegBal.edit();
        // The value is copied as it stands, so a null amount stays null in D as well.
        BegBal.setValue(kD, BegBal.value(kDebit));
        BegBal.setValue(kC, BegBal.value(kCredit));
        BegBal.post();
    }
    BegBal.gotoBookmark(here);
    BegBal.enableControls();
}

bool BeginningBalances::loadSubsidiaryAmounts(const QString& acctCode) {
    // The amounts the subsidiary dialog would show, on the account's normal side.
    SubsidiaryOpenings subs(db_);
    // Uses the scope of the last load, so that load has to come first.
    const SubsidiaryOpenings::Loaded loaded = subs.load(scope_, acctCode);
    QList<QVariantList> amounts;
    for (int row = 0; row < subs.Subs.recordCount(); ++row) {
        const data::Record r = subs.Subs.record(row);
        // The debit is taken unless it is null, then the credit; one column of amounts is enough
        // for the total in BSL.
        amounts << QVariantList{r.isNull(kDebit) ? r.value(kCredit) : r.value(kDebit)};
    }
    ReplaceRows(BSL, amounts);
    // BSL is filled in either case; false tells the caller that the account has no normal balance
    // set.
    return loaded.NormalBalanceSet;
}

QString BeginningBalances::copyText() const {
    return CopyOpenings(BegBal, kAcctCode);
}

OpeningPaste BeginningBalances::paste(const QString& text) {
    BegBal.checkBrowseMode();
    struct Change {
        QString code;
        std::optional<Currency> debit, credit;
    };
    // Changes are collected first and applied at the end, so a refusal leaves the grid as it was.
    std::vector<Change> changes;
    QStringList badAmounts;
    QStringList notListed;
    for (const PastedLine& line : PastedLines(text)) {
        // A code typed as 1-01-01-010 is looked up as 10101010. Lines left without a code are
        // passed over.
        const QString code = StripDashesAndBlanks(line.Code).trimmed();
        if (code.isEmpty()) continue;
        const PastedAmounts a = ParsePastedAmounts(line, code, badAmounts);
        Change c{code, a.Debit, a.Credit};
        // The line is kept for now even if the grid lacks its code; the chart decides below. Each
        // such code is noted once.
        if (BegBal.findRow({kAcctCode}, {code}) < 0 && !notListed.contains(code)) notListed << code;
        changes.push_back(c);
    }

    // Codes not listed must be accounts of the chart the grid can hold.
    QHash<QString, QString> chartNames;
    // The database is asked only when the grid lacks a code, so a paste onto listed accounts does
    // without it.
    if (!notListed.isEmpty()) {
        db::Work work(db_, db::Transaction::Mode::ReadOnly);
        db::Query q(db_, work.tr());
        q.setSql(QStringLiteral("SELECT FIRST 1 ACCTNAME FROM CHART WHERE ACCTCODE = :ACCT"));
        for (const QString& code : notListed) {
            q.bind(QStringLiteral("ACCT"), code);
            q.open();
            // A code too long for the grid is treated like one missing from the chart, even if the
            // chart has it.
            if (!q.eof() && fitsGrid(code)) chartNames.insert(code, q.field(0).asString().trimmed());
            q.close();
        }
        work.commit();
    }
    QStringList unknown;
    for (const QString& code : notListed)
        if (!chartNames.contains(code)) unknown << code;

    OpeningPaste result;
    if (!unknown.isEmpty())
        result.Refusal = QStringLiteral("These account codes are not in the chart of accounts: %1.\n"
                                        "Nothing was pasted.")
                             .arg(unknown.join(QStringLiteral(", ")));
    // Unknown codes and bad amounts are reported together, with a blank line between the two
    // messages.
    if (!badAmounts.isEmpty())
        result.Refusal +=
            (result.Refusal.isEmpty() ? QString() : QStringLiteral("\n\n")) + NotAmountsRefusal(badAmounts);
    if (!result.Refusal.isEmpty()) return result;

    for (const Change& c : changes) {
        // Looked up afresh for each line: if a new code comes twice, the first line appends the
        // row and the second finds it and overwrites the amounts it gives. Both count as applied.
        if (BegBal.locate(kAcctCode, c.code)) {
            BegBal.edit();
        } else {
            BegBal.append();
            BegBal.setValue(kAcctCode, c.code);
            BegBal.setValue(kAcctName, chartNames.value(c.code));
        }
        // A side without a pasted amount keeps what the row had; on a new row it stays unset.
        if (c.debit) BegBal.setValue(kDebit, *c.debit);
        if (c.credit) BegBal.setValue(kCredit, *c.credit);
        BegBal.post();
        ++result.Applied;
    }
    return result;
}

// Returns false when no row has this code. The text is only trimmed here, so unlike in paste a
// code with dashes is searched as typed.
bool BeginningBalances::locate(const QString& acctCode) {
    BegBal.checkBrowseMode();
    return BegBal.locate(kAcctCode, acctCode.trimmed());
}

} // namespace vantor
