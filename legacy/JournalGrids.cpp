/*
 * Builds the month's journals as grid tables: the statements are composed first, readVouchers runs
 * them and gathers each voucher in memory, and the block code spreads its lines over grid rows. An
 * amount goes to its account's own column when the code lists have one, otherwise to the sundry
 * fields. A grid must be defined with the same code lists it is later loaded with, because the
 * column codes are the field names. The general journal and the lines listing have fixed columns
 * and lay out their rows themselves.
 */
#include "legacy/JournalGrids.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QFontMetrics>
#include <QSet>
#include <QTextLayout>
#include <algorithm>
#include <map>

namespace vantor::legacy {

using data::FieldType;
using journals::JournalSelection;

namespace {

// Both the width of the number fields and the length numbers are cut to before they are stored, so
// the two cannot drift apart.
constexpr int kNumberWidth = 30;

// Returns the first row that passes the test, or a new empty row at the end. Adding a row can move
// the vector's storage, so use the returned reference before the next call and do not keep it.
template <class Free> LegacyRow& firstFree(std::vector<LegacyRow>& rows, Free free) {
    for (LegacyRow& row : rows)
        if (free(row)) return row;
    return rows.emplace_back();
}

// A voucher of the month as the loaders gather it.
struct Voucher {
    QDate Date;
    QString Number;
    QString Particulars;
    QStringList Party; // the side row's texts, in the grid's party column order
    // Tells a voucher whose side row was read from one that has none, so that a second side row
    // does not append its texts to Party.
    bool PartyRead = false;
    struct Line {
        int LineNum;
        QString AcctCode;
        Currency Debit;
        Currency Credit;
    };
    std::vector<Line> Lines;
    struct Sub {
        QString Acct;
        QString Sub;
        Currency Debit;
        Currency Credit;
    };
    std::vector<Sub> Subs;
};

Currency amount(const db::Query& q, int i) {
    // A null amount counts as zero, so sums and comparisons need no null checks further on.
    return q.field(i).isNull() ? Currency() : q.field(i).asCurrency();
}

// A side table's or lines table's rows of the month's vouchers: the vouchers drive, the rest is reached by
// number.
QString byNumber(const JournalSelection& s, const QString& columns, const QString& table,
                 const QString& alias, const QString& index) {
    // The first column asked for must be the voucher number, because readVouchers finds the
    // voucher by field 0. The text breaks off at WHERE, so JournalVoucherConditions has to supply
    // the condition that follows. The plan names the indexes outright: renaming or dropping one
    // makes the statement fail.
    return QStringLiteral("SELECT %1 FROM JEVH H JOIN %2 %3 ON %3.JEVNUM = H.JEVNUM WHERE")
               .arg(columns, table, alias) +
           journals::JournalVoucherConditions(s) +
           QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), %1 INDEX (%2))").arg(alias, index);
}

QString voucherSql(const JournalSelection& s, const QString& columns, const QString& more, bool byNumberOnly,
                   bool byDate = true) {
    // byNumberOnly overrides byDate. Within a date the number decides, so the order is the same on
    // each run.
    QString order;
    if (byNumberOnly)
        order = QStringLiteral(" ORDER BY H.JEVNUM");
    else
        order =
            byDate ? QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM") : QStringLiteral(" ORDER BY H.JEVNUM");
    // The optional conditions go between the selection's conditions and the plan, and so must
    // start with " AND". Firebird expects PLAN after WHERE and before ORDER BY, which is why the
    // order is appended last.
    return QStringLiteral("SELECT %1 FROM JEVH H WHERE").arg(columns) +
           journals::JournalVoucherConditions(s) + more +
           QStringLiteral(" PLAN SORT (H INDEX (JEVH_FUND_DATE))") + order;
}

// The vouchers in order with their side row's columns in the same read (a voucher without a side row comes
// once with empty columns, one with several comes once per row and the reader keeps the first).
QString voucherWithSideSql(const JournalSelection& s, const QString& columns, const QString& more,
                           bool byNumberOnly, bool byDate, const QString& sideTable,
                           const QString& sideIndex) {
    // Number order applies when either flag asks for it; date order needs byNumberOnly off and
    // byDate on.
    const QString order = byNumberOnly || !byDate ? QStringLiteral(" ORDER BY H.JEVNUM")
                                                  : QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM");
    return QStringLiteral("SELECT %1 FROM JEVH H LEFT JOIN %2 X ON X.JEVNUM = H.JEVNUM WHERE")
               .arg(columns, sideTable) +
           journals::JournalVoucherConditions(s) + more +
           QStringLiteral(" PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), X INDEX (%1)))").arg(sideIndex) +
           order;
}

LegacyGridStatements gridSql(const JournalSelection& s, const QString& vouchers, const QString& sideColumns,
                             const QString& sideTable, const QString& sideIndex) {
    // The column orders here are a contract with readVouchers, which reads by position: account,
    // subsidiary, debit and credit at 1 to 4 for postings; line number, account, debit and credit
    // at 1 to 4 for lines. An empty side statement tells it that the side columns already come
    // with the voucher read.
    return {vouchers,
            sideColumns.isEmpty() ? QString()
                                  : byNumber(s, sideColumns, sideTable, QStringLiteral("X"), sideIndex),
            byNumber(s, QStringLiteral("S.JEVNUM, S.ACCTCODE, S.SUBACCTCODE, S.DEBIT, S.CREDIT"),
                     QStringLiteral("JEVSUBS"), QStringLiteral("S"), QStringLiteral("JEVSUBS_JEVNUM")),
            byNumber(s, QStringLiteral("D.JEVNUM, D.LINENUM, D.ACCTCODE, D.DEBIT, D.CREDIT"),
                     QStringLiteral("JEVD"), QStringLiteral("D"), QStringLiteral("JEVD_JEVNUM"))};
}

// The month's vouchers with their side rows, subsidiary rows (only when a column breaks an account down)
// and lines, each statement once.
std::vector<Voucher> readVouchers(db::Transaction& tr, const JournalSelection& s, const QString& journalType,
                                  const LegacyGridStatements& sql,
                                  const std::function<void(db::Query&)>& bind, bool withParticulars,
                                  int partyColumns, bool withSubs) {
    std::vector<Voucher> vouchers;
    // Maps a number to a position and not to a pointer, since the vector moves its elements while
    // it grows.
    QHash<QString, std::size_t> index;
    const auto run = [&](const QString& text, const std::function<void(db::Query&)>& row, bool options) {
        db::Query q(tr.database(), tr);
        q.setSql(text);
        journals::BindJournalVoucherConditions(q, s, journalType);
        // The extra parameters occur in the voucher statement alone. The other statements carry
        // just the selection's conditions, so binding them there would name parameters that their
        // text does not have.
        if (options && bind) bind(q);
        for (q.open(); !q.eof(); q.next())
            row(q);
    };
    // Without a statement of its own, the side row's columns follow the voucher's in its read.
    const bool sideInVouchers = sql.Side.isEmpty();
    // The side columns start after date and number (0 and 1), and after the particulars when these
    // are read too: at 2 without them, at 3 with them.
    const int sideFrom = withParticulars ? 3 : 2;
    run(
        sql.Vouchers,
        [&](db::Query& q) {
            Voucher v;
            v.Date = q.field(0).asDate();
            v.Number = q.field(1).asString().trimmed();
            // The join repeats a voucher for each of its side rows; without this test its block
            // would appear in the grid once per row.
            if (sideInVouchers && index.contains(v.Number)) return; // a further side row of the voucher
            if (withParticulars) v.Particulars = q.field(2).asString().trimmed();
            if (sideInVouchers && partyColumns > 0) {
                v.PartyRead = true;
                for (int i = 0; i < partyColumns; ++i)
                    v.Party << q.field(sideFrom + i).asString().trimmed();
            }
            if (!index.contains(v.Number)) index.insert(v.Number, vouchers.size());
            vouchers.push_back(std::move(v));
        },
        true);
    // The voucher statement has to run first, and vouchers must not grow afterwards, or the
    // returned pointer would dangle. The statements that follow ignore the optional conditions, so
    // they also bring rows of vouchers that were filtered out; those find nothing here and are
    // dropped.
    const auto find = [&](const db::Query& q) -> Voucher* {
        const auto it = index.constFind(q.field(0).asString().trimmed());
        return it == index.cend() ? nullptr : &vouchers[it.value()];
    };
    if (partyColumns > 0 && !sideInVouchers)
        run(
            sql.Side,
            [&](db::Query& q) {
                Voucher* v = find(q);
                if (!v || v->PartyRead) return; // the first side row of a voucher counts
                v->PartyRead = true;
                // Field 0 is the voucher number, so the party texts start at 1.
                for (int i = 0; i < partyColumns; ++i)
                    v->Party << q.field(1 + i).asString().trimmed();
            },
            false);
    if (withSubs)
        run(
            sql.Subsidiaries,
            [&](db::Query& q) {
                if (Voucher* v = find(q))
                    v->Subs.push_back({q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                                       amount(q, 3), amount(q, 4)});
            },
            false);
    run(
        sql.Lines,
        [&](db::Query& q) {
            if (Voucher* v = find(q))
                v->Lines.push_back(
                    {q.field(1).asInt(), q.field(2).asString().trimmed(), amount(q, 3), amount(q, 4)});
        },
        false);
    return vouchers;
}

// A voucher's work lines: its lines by account code; an excluded account's lines become its subsidiary
// postings, by subsidiary code, listed once for the account however many lines it has (a line of an excluded
// account without postings stays whole, so no amount is lost).
std::vector<LegacyLine> workLines(Voucher& v, const LegacyCodeLists& lists) {
    std::stable_sort(v.Lines.begin(), v.Lines.end(), [](const Voucher::Line& a, const Voucher::Line& b) {
        return a.AcctCode != b.AcctCode ? a.AcctCode < b.AcctCode : a.LineNum < b.LineNum;
    });
    // Sorted by subsidiary code alone; the loop below picks out one account at a time, so postings
    // of different accounts may lie mixed here.
    std::stable_sort(v.Subs.begin(), v.Subs.end(),
                     [](const Voucher::Sub& a, const Voucher::Sub& b) { return a.Sub < b.Sub; });
    std::vector<LegacyLine> work;
    QSet<QString> listed;
    for (const Voucher::Line& line : v.Lines) {
        if (lists.IsExcluded(line.AcctCode)) {
            // Postings belong to the account and not to a line. With account 101 excluded, two
            // lines on it and postings A 60 and B 40, the first line yields 101-A 60 and 101-B 40,
            // and the second is skipped; listing them again would double the 100.
            if (listed.contains(line.AcctCode)) continue;
            bool any = false;
            for (const Voucher::Sub& sub : v.Subs)
                if (sub.Acct == line.AcctCode) {
                    work.push_back({line.AcctCode + u'-' + sub.Sub, sub.Debit, sub.Credit});
                    any = true;
                }
            if (any) {
                listed.insert(line.AcctCode);
                continue;
            }
        }
        work.push_back({line.AcctCode, line.Debit, line.Credit});
    }
    return work;
}

void addAmountColumns(data::MemTable& rows, const QStringList& codes) {
    // The column code itself, such as D101, becomes the field name; blockFields finds the field
    // again by the same code.
    for (const QString& code : codes)
        rows.addField(code, FieldType::Currency);
}

// Where a block's values go in the grid table, looked up once per load: the fixed fields, the party fields
// (the last one takes a blank on the continuation rows), the amount columns and the sundry fields.
struct BlockFields {
    // An index of -1 means that the table has no such field. appendBlock tests this for the sundry
    // credit alone, so the other fields must exist in the grid.
    int count = 0;
    int date = -1, number = -1, code = -1, debit = -1, credit = -1;
    std::vector<int> party;
    std::vector<std::pair<int, QString>> amounts;
};

BlockFields blockFields(const data::MemTable& rows, const QStringList& partyFields,
                        const LegacyCodeLists& lists, const QString& sundryCode, const QString& sundryDebit,
                        const QString& sundryCredit) {
    BlockFields f;
    f.count = rows.fields().size();
    f.date = rows.fieldIndex(QStringLiteral("Date"));
    f.number = rows.fieldIndex(QStringLiteral("JEVNum"));
    f.code = rows.fieldIndex(sundryCode);
    f.debit = rows.fieldIndex(sundryDebit);
    f.credit = rows.fieldIndex(sundryCredit);
    for (const QString& p : partyFields)
        f.party.push_back(rows.fieldIndex(p));
    // Goes through the same two lists that addAmountColumns used for the grid. Lists changed
    // between defining and loading would give -1 for a code without a field.
    for (const QStringList* side : {&lists.DebitColumns(), &lists.CreditColumns()})
        for (const QString& code : *side)
            f.amounts.emplace_back(rows.fieldIndex(code), code);
    return f;
}

// Appends a voucher's block to the grid table: the first row with the date, number and party, the others
// with a blank number and party.
void appendBlock(data::MemTable& rows, const Voucher& v, const std::vector<LegacyRow>& block,
                 const BlockFields& f) {
    for (std::size_t r = 0; r < block.size(); ++r) {
        // Starts with null in each field, so whatever is not set below, such as the date of a
        // continuation row, stays empty.
        QVariantList values(f.count);
        // With CheckNum and Payee as party fields, row 0 gets both texts, and a continuation row
        // gets an empty CheckNum and a blank Payee. A voucher without a side row has an empty
        // Party, and value() then yields an empty text instead of failing.
        for (std::size_t i = 0; i < f.party.size(); ++i)
            values[f.party[i]] = r == 0 ? v.Party.value(static_cast<qsizetype>(i))
                                        : (i + 1 == f.party.size() ? QStringLiteral(" ") : QString());
        if (r == 0) {
            values[f.date] = v.Date;
            values[f.number] = v.Number.left(kNumberWidth);
        } else {
            values[f.number] = QStringLiteral(" ");
        }
        // Every amount column is written in each row; a column the row does not use gets a zero
        // amount, not a null.
        for (const auto& [index, code] : f.amounts)
            values[index] = QVariant::fromValue(block[r].Amounts.value(code));
        values[f.code] = block[r].AcctCode;
        values[f.debit] = QVariant::fromValue(block[r].Debit);
        if (f.credit >= 0) values[f.credit] = QVariant::fromValue(block[r].Credit);
        rows.appendRecord(values);
    }
}

} // namespace

// Spreads a voucher's work lines over as few rows as their columns allow. Each column fills from
// the top on its own, so amounts of different accounts share a row. With a D101 column, debits of
// 50 and 30 on 101 go to rows 0 and 1, and a credit of 80 in a C401 column goes beside the 50 in
// row 0.
std::vector<LegacyRow> PlaceLegacyBlock(const std::vector<LegacyLine>& lines, const LegacyCodeLists& lists,
                                        const QString& section) {
    // Starting with one row gives a voucher without lines its row too, so its date and number
    // still show.
    std::vector<LegacyRow> rows(1);
    for (const LegacyLine& line : lines) {
        bool debitPlaced = false;
        bool creditPlaced = false;
        // The key is side, section and account: with section "D", account 101 looks for DD101 on
        // the debit side and CD101 on the credit side. Without a section the keys are D101 and
        // C101.
        const QString debitColumn = u'D' + section + line.AcctCode;
        if (line.Debit > Currency() && lists.HasDebitColumn(debitColumn)) {
            // A row is free for this amount as long as this very column is zero in it; the other
            // columns do not matter.
            firstFree(rows, [&](const LegacyRow& r) {
                return r.Amounts.value(debitColumn).isZero();
            }).Amounts[debitColumn] = line.Debit;
            debitPlaced = true;
        }
        const QString creditColumn = u'C' + section + line.AcctCode;
        if (line.Credit > Currency() && lists.HasCreditColumn(creditColumn)) {
            firstFree(rows, [&](const LegacyRow& r) {
                return r.Amounts.value(creditColumn).isZero();
            }).Amounts[creditColumn] = line.Credit;
            creditPlaced = true;
        }
        const auto sundry = [&](Currency value, bool debit) {
            // A row takes one sundry amount, because its account field can name one account. A
            // line whose debit and credit both lack a column therefore uses two sundry rows.
            LegacyRow& r = firstFree(rows, [](const LegacyRow& x) { return x.AcctCode.isEmpty(); });
            r.AcctCode = line.AcctCode;
            (debit ? r.Debit : r.Credit) = value;
        };
        if (line.Debit > Currency() && !debitPlaced) sundry(line.Debit, true);
        if (line.Credit > Currency() && !creditPlaced) sundry(line.Credit, false);
    }
    return rows;
}

// Two sections side by side: the debit columns with the D sundry fields, then the credit columns
// with the C ones. LoadCashReceipts picks the sundry fields by putting the section letter before
// AcctCode, DEBIT and CREDIT, so these names have to keep that form.
void DefineCashReceiptsGrid(data::MemTable& rows, const LegacyCodeLists& lists) {
    rows.clearFields();
    rows.addField(QStringLiteral("Date"), FieldType::Date);
    rows.addField(QStringLiteral("JEVNum"), FieldType::Text, kNumberWidth);
    rows.addField(QStringLiteral("Payor"), FieldType::Text, 30);
    addAmountColumns(rows, lists.DebitColumns());
    rows.addField(QStringLiteral("DAcctCode"), FieldType::Text, 15);
    rows.addField(QStringLiteral("DDEBIT"), FieldType::Currency);
    rows.addField(QStringLiteral("DCREDIT"), FieldType::Currency);
    addAmountColumns(rows, lists.CreditColumns());
    rows.addField(QStringLiteral("CAcctCode"), FieldType::Text, 15);
    rows.addField(QStringLiteral("CDEBIT"), FieldType::Currency);
    rows.addField(QStringLiteral("CCREDIT"), FieldType::Currency);
}

namespace {
void defineDisbursements(data::MemTable& rows, const LegacyCodeLists& lists, const QString& first,
                         int firstWidth, const QString& second) {
    // Clears the earlier fields first, since the account columns change with the code lists. The
    // sundry account and debit follow the debit columns, and the sundry credit comes last, after
    // the credit columns. The grids are loaded by field name, so this order affects the display
    // alone.
    rows.clearFields();
    rows.addField(QStringLiteral("Date"), FieldType::Date);
    rows.addField(QStringLiteral("JEVNum"), FieldType::Text, kNumberWidth);
    rows.addField(first, FieldType::Text, firstWidth);
    rows.addField(second, FieldType::Text, 30);
    addAmountColumns(rows, lists.DebitColumns());
    rows.addField(QStringLiteral("AcctCode"), FieldType::Text, 15);
    rows.addField(QStringLiteral("DEBIT"), FieldType::Currency);
    addAmountColumns(rows, lists.CreditColumns());
    rows.addField(QStringLiteral("CREDIT"), FieldType::Currency);
}
} // namespace

void DefineCheckDisGrid(data::MemTable& rows, const LegacyCodeLists& lists) {
    defineDisbursements(rows, lists, QStringLiteral("CheckNum"), 20, QStringLiteral("Payee"));
}

void DefineCashDisGrid(data::MemTable& rows, const LegacyCodeLists& lists) {
    defineDisbursements(rows, lists, QStringLiteral("Ref"), 30, QStringLiteral("Officer"));
}

LegacyGridStatements CashReceiptsGridSql(const JournalSelection& s, LegacyOrder order) {
    // The particulars are read because LoadCashReceipts decides between deposit and collection by
    // them. They push any joined side columns to position 3, but here the payor comes from a
    // statement of its own.
    return gridSql(s,
                   voucherSql(s, QStringLiteral("H.JEVDATE, H.JEVNUM, H.PARTICULARS"), {}, false,
                              order == LegacyOrder::Date),
                   QStringLiteral("X.JEVNUM, X.PAYOR"), QStringLiteral("JEVDATACOL"),
                   QStringLiteral("JEVDATACOL_JEVNUM"));
}

LegacyGridStatements CheckDisGridSql(const JournalSelection& s, const CheckDisbursementOptions& o) {
    QString more;
    // Asks with EXISTS whether some check row of the voucher has the number. The joined row X
    // stays unfiltered, so the party texts come from the first side row read, whichever row
    // matched.
    if (o.SelectRCI)
        more += QStringLiteral(" AND EXISTS (SELECT 1 FROM JEVDATACKD K WHERE K.JEVNUM = H.JEVNUM"
                               " AND K.RCINUM = :RCI PLAN (K INDEX (JEVDATACKD_JEVNUM)))");
    // Account and subsidiary must match in the same posting; a voucher with the bank's account in
    // one posting and its code in another does not qualify.
    if (o.PerBank)
        more += QStringLiteral(" AND EXISTS (SELECT 1 FROM JEVSUBS B WHERE B.JEVNUM = H.JEVNUM"
                               " AND B.ACCTCODE = :BANKACCT AND B.SUBACCTCODE = :BANKSUB"
                               " PLAN (B INDEX (JEVSUBS_JEVNUM)))");
    // The empty side arguments leave LegacyGridStatements without a side statement, so
    // readVouchers takes CHECKNUM and PAYEE from fields 2 and 3 of the voucher read.
    return gridSql(s,
                   voucherWithSideSql(s, QStringLiteral("H.JEVDATE, H.JEVNUM, X.CHECKNUM, X.PAYEE"), more,
                                      false, o.Order == LegacyOrder::Date, QStringLiteral("JEVDATACKD"),
                                      QStringLiteral("JEVDATACKD_JEVNUM")),
                   {}, {}, {});
}

LegacyGridStatements CashDisGridSql(const JournalSelection& s, const CashDisbursementOptions& o) {
    QString more;
    // Both ends of the range are included. A range also forces number order further down, whatever
    // order the options ask for.
    if (o.JevRange) more += QStringLiteral(" AND H.JEVNUM >= :JEVFROM AND H.JEVNUM <= :JEVTO");
    // Kind 'A' stands for no condition on the kind. Kind and SDONUM are tested in one EXISTS, so a
    // single side row has to meet both; two separate tests would also accept a voucher that meets
    // them in different rows.
    if (o.Kind != u'A' || o.SelectSDO)
        more += QStringLiteral(" AND EXISTS (SELECT 1 FROM JEVDATACSD K WHERE K.JEVNUM = H.JEVNUM") +
                (o.Kind != u'A' ? QStringLiteral(" AND K.KIND = :KIND") : QString()) +
                (o.SelectSDO ? QStringLiteral(" AND K.SDONUM = :SDO") : QString()) +
                QStringLiteral(" PLAN (K INDEX (JEVDATACSD_JEVNUM)))");
    return gridSql(s,
                   voucherWithSideSql(s, QStringLiteral("H.JEVDATE, H.JEVNUM, X.REFNUM, X.OFFICER"), more,
                                      o.JevRange, o.Order == LegacyOrder::Date, QStringLiteral("JEVDATACSD"),
                                      QStringLiteral("JEVDATACSD_JEVNUM")),
                   {}, {}, {});
}

void LoadCashReceipts(db::Transaction& tr, const JournalSelection& s, const LegacyCodeLists& lists,
                      LegacyOrder order, data::MemTable& rows) {
    // Subsidiary postings are read when the exclusion list has entries; without any, workLines
    // would not use them and the read is spared.
    std::vector<Voucher> vouchers = readVouchers(tr, s, QStringLiteral("COL"), CashReceiptsGridSql(s, order),
                                                 {}, true, 1, !lists.Exclusion().isEmpty());
    // Emptied after the read has succeeded, so a database error leaves the earlier rows in the
    // grid. The fields must already be defined for these lists.
    rows.emptyTable();
    const auto sectionFields = [&](const QString& section) {
        return blockFields(rows, {QStringLiteral("Payor")}, lists, section + QStringLiteral("AcctCode"),
                           section + QStringLiteral("DEBIT"), section + QStringLiteral("CREDIT"));
    };
    // Both sections are looked up before the loop, so the field names are resolved twice per load
    // and not once per voucher.
    const BlockFields deposits = sectionFields(QStringLiteral("D"));
    const BlockFields collections = sectionFields(QStringLiteral("C"));
    for (Voucher& v : vouchers) {
        // The word may stand anywhere and in any case: "Deposit of collections" goes to the D
        // section, "Collection for the day" to the C section. The section picks the column codes
        // and the sundry fields together; mixing the two would put amounts under the wrong
        // heading.
        const bool deposit = v.Particulars.toUpper().contains(QLatin1String("DEPOSIT"));
        const QString section = deposit ? QStringLiteral("D") : QStringLiteral("C");
        appendBlock(rows, v, PlaceLegacyBlock(workLines(v, lists), lists, section),
                    deposit ? deposits : collections);
    }
    rows.first();
}

void LoadCheckDisbursements(db::Transaction& tr, const JournalSelection& s, const LegacyCodeLists& lists,
                            const CheckDisbursementOptions& o, data::MemTable& rows) {
    // The conditions must mirror those in CheckDisGridSql: a parameter is in the text just when
    // its option is set, and each one there needs its value.
    const auto bind = [&](db::Query& q) {
        if (o.SelectRCI) q.bind(QStringLiteral("RCI"), o.RCI.trimmed());
        if (o.PerBank) {
            q.bind(QStringLiteral("BANKACCT"), o.BankAccount.trimmed());
            q.bind(QStringLiteral("BANKSUB"), o.BankSub.trimmed());
        }
    };
    // The 2 is the number of party columns in the voucher read, and it has to agree with the two
    // party fields given to blockFields below, in the same order: check number, then payee.
    std::vector<Voucher> vouchers = readVouchers(tr, s, QStringLiteral("CKD"), CheckDisGridSql(s, o), bind,
                                                 false, 2, !lists.Exclusion().isEmpty());
    rows.emptyTable();
    const BlockFields fields =
        blockFields(rows, {QStringLiteral("CheckNum"), QStringLiteral("Payee")}, lists,
                    QStringLiteral("AcctCode"), QStringLiteral("DEBIT"), QStringLiteral("CREDIT"));
    for (Voucher& v : vouchers)
        appendBlock(rows, v, PlaceLegacyBlock(workLines(v, lists), lists), fields);
    rows.first();
}

void LoadCashDisbursements(db::Transaction& tr, const JournalSelection& s, const LegacyCodeLists& lists,
                           const CashDisbursementOptions& o, data::MemTable& rows) {
    // Mirrors the options of CashDisGridSql; a new condition there needs its binding here under
    // the same test.
    const auto bind = [&](db::Query& q) {
        if (o.JevRange) {
            q.bind(QStringLiteral("JEVFROM"), o.From.trimmed());
            q.bind(QStringLiteral("JEVTO"), o.To.trimmed());
        }
        if (o.Kind != u'A') q.bind(QStringLiteral("KIND"), QString(o.Kind));
        if (o.SelectSDO) q.bind(QStringLiteral("SDO"), o.SDO.trimmed());
    };
    std::vector<Voucher> vouchers = readVouchers(tr, s, QStringLiteral("CSD"), CashDisGridSql(s, o), bind,
                                                 false, 2, !lists.Exclusion().isEmpty());
    rows.emptyTable();
    // Ref and Officer stand in the order in which REFNUM and OFFICER are selected, since party
    // texts are matched to fields by position.
    const BlockFields fields =
        blockFields(rows, {QStringLiteral("Ref"), QStringLiteral("Officer")}, lists,
                    QStringLiteral("AcctCode"), QStringLiteral("DEBIT"), QStringLiteral("CREDIT"));
    // workLines sorts the voucher's own lines and postings in place, which is why the loop takes
    // vouchers by non-const reference.
    for (Voucher& v : vouchers)
        appendBlock(rows, v, PlaceLegacyBlock(workLines(v, lists), lists), fields);
    rows.first();
}

// ---- General journal

QStringList WrapToWidth(const QString& text, const QFont& font, int width) {
    QStringList lines;
    const QStringList paragraphs = text.split(u'\n');
    // Each line of the text is laid out by itself, so the breaks already in it are kept and text
    // never flows across them.
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // Breaks between words where it can and inside a word when that word alone is wider than
        // the line, so no text runs past the width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the line's length is read and before the next line is
            // created, because it is what decides how much text the line takes.
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

void DefineGeneralGrid(data::MemTable& general) {
    general.clearFields();
    // The date is text here, unlike in the other grids; ten characters hold MM/dd/yyyy exactly.
    // LoadGeneralJournal appends by position, so its values must keep this field order.
    general.addField(QStringLiteral("Date"), FieldType::Text, 10);
    general.addField(QStringLiteral("JEVNum"), FieldType::Text, kNumberWidth);
    general.addField(QStringLiteral("Particulars"), FieldType::Text, 120);
    general.addField(QStringLiteral("AcctCode"), FieldType::Text, 3);
    general.addField(QStringLiteral("Debit"), FieldType::Currency);
    general.addField(QStringLiteral("Credit"), FieldType::Currency);
}

void LoadGeneralJournal(db::Transaction& tr, const JournalSelection& s, const QString& style,
                        const WrapParticulars& wrap, data::MemTable& general) {
    const LegacyGridStatements sql = gridSql(
        s, voucherSql(s, QStringLiteral("H.JEVDATE, H.JEVNUM, H.PARTICULARS"), {}, false, true),
        QStringLiteral("X.JEVNUM"), QStringLiteral("JEVDATAGEN"), QStringLiteral("JEVDATAGEN_JEVNUM"));
    std::vector<Voucher> vouchers = readVouchers(tr, s, QStringLiteral("OTH"), sql, {}, true, 0, false);

    // The account names, each code looked up once.
    QHash<QString, QString> names;
    // One query serves all the lookups, with just the code bound anew. A code missing from the
    // chart is remembered with an empty name, so it is not looked up again either.
    db::Query name(tr.database(), tr);
    name.setSql(QStringLiteral("SELECT FIRST 1 ACCTNAME FROM CHART WHERE ACCTCODE = ?"));
    const auto nameOf = [&](const QString& code) {
        const auto it = names.constFind(code);
        if (it != names.cend()) return it.value();
        name.bind(0, code);
        name.open();
        const QString n = name.eof() ? QString() : name.field(0).asString().trimmed();
        name.close();
        names.insert(code, n);
        return n;
    };

    // The style decides where the particulars go: with LGU they stand beside the voucher's lines,
    // otherwise the lines show account names and the particulars follow below them.
    const bool lgu = style.trimmed() == QLatin1String("LGU");
    general.emptyTable();
    const auto append = [&](const QString& date, const QString& number, const QString& particulars,
                            const QString& code, Currency debit, Currency credit) {
        // Texts are cut to the widths set in DefineGeneralGrid.
        general.appendRecord({date, number, particulars.left(120), code.left(3), QVariant::fromValue(debit),
                              QVariant::fromValue(credit)});
    };
    for (Voucher& v : vouchers) {
        std::vector<Voucher::Line> lines;
        // Two passes: lines with a debit above zero, then lines with a zero debit, which gives the
        // usual debits-before-credits order.
        for (const bool positive : {true, false})
            for (const Voucher::Line& l : v.Lines)
                if ((l.Debit > Currency()) == positive && (positive || l.Debit.isZero())) lines.push_back(l);
        // Within each of the two groups the order is by account code and then line number, so the
        // listing does not depend on the order in which the database returns the lines.
        std::stable_sort(lines.begin(), lines.end(), [](const Voucher::Line& a, const Voucher::Line& b) {
            const bool pa = a.Debit > Currency(), pb = b.Debit > Currency();
            if (pa != pb) return pa;
            return a.AcctCode != b.AcctCode ? a.AcctCode < b.AcctCode : a.LineNum < b.LineNum;
        });
        // The cut to 150 characters comes before wrapping, so it limits the whole text and not
        // each line. Without a wrapper the text stays one line, which append then cuts to 120.
        const QStringList text = wrap ? wrap(v.Particulars.left(150)) : QStringList{v.Particulars.left(150)};

        struct Row {
            QString Particulars, Code;
            Currency Debit, Credit;
        };
        std::vector<Row> rows;
        for (const Voucher::Line& l : lines)
            rows.push_back({lgu ? QStringLiteral(" ") : nameOf(l.AcctCode).left(60), l.AcctCode,
                            l.Debit > Currency() ? l.Debit : Currency(),
                            l.Credit > Currency() ? l.Credit : Currency()});
        // Lays the wrapped text over the rows from the top. With two lines and three pieces of
        // text, the first two stand beside the accounts and the third gets a row of its own
        // without code or amounts.
        if (lgu)
            for (int i = 0; i < text.size(); ++i) {
                if (i < static_cast<int>(rows.size()))
                    rows[i].Particulars = text[i];
                else
                    rows.push_back({text[i], {}, {}, {}});
            }
        rows.push_back({}); // the voucher's empty row
        // The first row carries date and number, and the closing empty row a blank number. A
        // voucher without lines and with no text beside them has the empty row as its first, so
        // date and number still show.
        for (std::size_t i = 0; i < rows.size(); ++i)
            append(i == 0 ? v.Date.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
                   i == 0 ? v.Number.left(kNumberWidth)
                          : (i + 1 == rows.size() ? QStringLiteral(" ") : QString()),
                   rows[i].Particulars, rows[i].Code, rows[i].Debit, rows[i].Credit);
        // Here the particulars come after the voucher's empty row, one row per wrapped line, with
        // neither date nor number.
        if (!lgu)
            for (const QString& line : text)
                append({}, {}, line, {}, {}, {});
        append({}, {}, QStringLiteral(" "), {}, {}, {}); // the gap before the next voucher
    }
    general.first();
}

// ---- Journal lines listing

void DefineJournalListing(data::MemTable& journal) {
    // The field order is what LoadJournalListing appends by position; change both together.
    journal.clearFields();
    journal.addField(QStringLiteral("AcctCode"), FieldType::Text, 3);
    journal.addField(QStringLiteral("Account"), FieldType::Text, 40);
    journal.addField(QStringLiteral("Debit"), FieldType::Currency);
    journal.addField(QStringLiteral("Credit"), FieldType::Currency);
    journal.addField(QStringLiteral("JevNum"), FieldType::Text, kNumberWidth);
    journal.addField(QStringLiteral("JEVDate"), FieldType::Date);
}

void LoadJournalListing(db::Transaction& tr, const QDate& from, const QDate& to, const QString& journalType,
                        data::MemTable& journal) {
    // Emptied before the type is tested, so an empty journal type gives an empty listing and not
    // the rows of the last one.
    journal.emptyTable();
    if (journalType.isEmpty()) return;
    // Every fund: the funds that have vouchers are found by stepping through the (fund, date) index, and
    // each fund's period is read through it, so the listing costs what its period holds.
    QStringList funds;
    {
        db::Query q(tr.database(), tr);
        // Starts at the lowest fund code and keeps asking for the next higher one. With funds 100
        // and 200 it yields 100, 200 and then NULL, as MIN over no rows is null; the NULL stops
        // the recursion and the outer WHERE drops it.
        q.setSql(
            QStringLiteral("WITH RECURSIVE F (CODE) AS (SELECT MIN(FUNDCODE) FROM JEVH"
                           " UNION ALL SELECT (SELECT MIN(H.FUNDCODE) FROM JEVH H WHERE H.FUNDCODE > F.CODE)"
                           " FROM F WHERE F.CODE IS NOT NULL)"
                           " SELECT CODE FROM F WHERE CODE IS NOT NULL"));
        for (q.open(); !q.eof(); q.next())
            funds << q.field(0).asString();
    }
    struct Row {
        QString Number;
        int LineNum;
        QDate Date;
        QString Code, Account;
        Currency Debit, Credit;
    };
    std::vector<Row> rows;
    db::Query q(tr.database(), tr);
    // The day range is half open, so a voucher with a time of day on the last day still counts.
    // For 1 to 31 March the bounds are 1 March 00:00 and 1 April 00:00, the latter excluded.
    q.setSql(QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, D.ACCTCODE, D.ACCOUNT, D.DEBIT, D.CREDIT, D.LINENUM"
                            " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                            " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY"
                            " AND H.JEVTYPE = :JEVTYPE AND D.ACCTCODE > ''"
                            " PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))"));
    for (const QString& fund : funds) {
        q.bind(QStringLiteral("FUND"), fund);
        q.bind(QStringLiteral("FIRSTDAY"), QDateTime(from, QTime(0, 0)));
        q.bind(QStringLiteral("AFTERDAY"), QDateTime(to.addDays(1), QTime(0, 0)));
        q.bind(QStringLiteral("JEVTYPE"), journalType);
        for (q.open(); !q.eof(); q.next())
            rows.push_back({q.field(1).asString().trimmed(), q.field(6).isNull() ? 0 : q.field(6).asInt(),
                            q.field(0).asDate(), q.field(2).asString().trimmed(),
                            q.field(3).asString().trimmed(), amount(q, 4), amount(q, 5)});
        // Closes the cursor before the next fund's values are bound and the same statement is
        // opened again.
        q.close();
    }
    // The rows arrive fund by fund. Sorting after the loop merges the funds into one run by
    // voucher number, with each voucher's lines in line order; a null line number was read as 0
    // and comes first.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.Number != b.Number ? a.Number < b.Number : a.LineNum < b.LineNum;
    });
    // Texts are cut to their field widths here, after the sort, so the order rests on the full
    // voucher numbers.
    for (const Row& r : rows)
        journal.appendRecord({r.Code.left(3), r.Account.left(40), QVariant::fromValue(r.Debit),
                              QVariant::fromValue(r.Credit), r.Number.left(kNumberWidth), r.Date});
    journal.first();
}

} // namespace vantor::legacy
