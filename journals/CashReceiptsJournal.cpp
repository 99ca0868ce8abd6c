/*
 * Turns the month's collection vouchers into rows of the columnar cash receipts journal.
 * FillCashReceipts runs four statements over one selection, the vouchers first, because side rows
 * and lines are attached to the collections already read. Lines of broken-down accounts are
 * replaced by their subsidiary rows, and PlaceCollection spreads the result over as many rows as
 * the columns need. The table's fields are named after the column codes, so DefineCashReceipts
 * must have run with the same JournalColumns before the fill. CashReceiptsLayout gives the
 * workbook procedure the template's settings and the writer of the fixed cells.
 */
#include "journals/CashReceiptsJournal.h"

#include "journals/Recap.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QLocale>
#include <algorithm>
#include <map>

namespace vantor::journals {

using data::FieldType;

namespace {

const QString kCashInBank = QStringLiteral("10102010");

// The first row of `rows` that `free` accepts, appending one when none does.
template <class Free> ReceiptRow& firstFree(std::vector<ReceiptRow>& rows, Free free) {
    for (ReceiptRow& row : rows)
        if (free(row)) return row;
    // The new row is returned without being tested. The reference is good only until the next
    // append, which may move the vector's rows, so callers write through it at once.
    return rows.emplace_back();
}

// A collection's header and its lines as read.
struct Collection {
    QDate Date;
    QString Number;
    QString Payor;
    QString RefNum;
    std::vector<ReceiptLine> Lines; // in ACCTCODE, LINENUM order
};

// Acct is kept although the rows are grouped by voucher and line number, because a line is split
// only by rows of its own account.
struct SubLine {
    int LineNum;
    QString Acct;
    QString Sub;
    Currency Debit;
    Currency Credit;
};

// Each row of a statement over the selection's collections, through `row`.
template <class Row>
void forEachRow(db::Transaction& tr, const JournalSelection& s, const QString& sql, Row row) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    // The parameters are bound after the text is set and before the query opens. The four
    // statements share the same voucher conditions, so one call serves them all.
    BindJournalVoucherConditions(q, s, QStringLiteral("COL"));
    for (q.open(); !q.eof(); q.next())
        row(q);
}

// A side table's rows of the selection's vouchers: the month's vouchers drive, the side table is reached by
// number.
QString sideRows(const JournalSelection& s, const QString& columns, const QString& table,
                 const QString& alias, const QString& index) {
    // The conditions are joined on between the two formatted pieces, so their text is never
    // searched for place markers. For alias C and index JEVDATACOL_JEVNUM the end reads "PLAN JOIN
    // (H INDEX (JEVH_FUND_DATE), C INDEX (JEVDATACOL_JEVNUM))".
    return QStringLiteral("SELECT %1 FROM JEVH H JOIN %2 %3 ON %3.JEVNUM = H.JEVNUM WHERE")
               .arg(columns, table, alias) +
           JournalVoucherConditions(s) +
           QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), %1 INDEX (%2))").arg(alias, index);
}

} // namespace

std::vector<ReceiptRow> PlaceCollection(std::vector<ReceiptLine> lines, const JournalColumns& cols) {
    // The kind depends on what came earlier in the voucher, so the lines must be in line order
    // here, while the fill passes them by account. The sort is stable because the subsidiaries of
    // one line share its number and must keep their order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ReceiptLine& a, const ReceiptLine& b) { return a.LineNum < b.LineNum; });
    // Starting with one row lets a voucher without lines still show its date, number and payor.
    std::vector<ReceiptRow> rows(1);
    QChar kind = u'C';
    for (const ReceiptLine& line : lines) {
        // The switch comes before the codes are built, so the cash-in-bank line is itself of kind
        // D, and it is never undone. A debit to 10101010 goes to "DC10101010" before that line and
        // to "DD10101010" after it.
        if (line.AcctCode == kCashInBank) kind = u'D';
        const bool kindD = kind == u'D';
        bool debitPlaced = false;
        bool creditPlaced = false;
        const QString debitCode = QStringLiteral("D") + kind + line.AcctCode;
        if (line.Debit > Currency() && cols.HasDebitColumn(debitCode)) {
            // A column missing from Amounts reads as zero and so counts as free. Two debits of 300
            // and 200 for the same column therefore land on the first and second row instead of
            // overwriting each other or being added up.
            firstFree(rows, [&](const ReceiptRow& r) {
                return r.Amounts.value(debitCode).isZero();
            }).Amounts[debitCode] = line.Debit;
            debitPlaced = true;
        }
        const QString creditCode = QStringLiteral("C") + kind + line.AcctCode;
        if (line.Credit > Currency() && cols.HasCreditColumn(creditCode)) {
            firstFree(rows, [&](const ReceiptRow& r) {
                return r.Amounts.value(creditCode).isZero();
            }).Amounts[creditCode] = line.Credit;
            creditPlaced = true;
        }
        // Takes an amount that has no column of its own. A row counts as taken once its account
        // code for this kind is set, so a line with both a debit and a credit here uses two rows,
        // while one row can hold a kind-C and a kind-D entry side by side.
        auto sundry = [&](Currency amount, bool debit) {
            ReceiptRow& r = firstFree(
                rows, [&](const ReceiptRow& x) { return (kindD ? x.DAcctCode : x.CAcctCode).isEmpty(); });
            (kindD ? r.DAcctCode : r.CAcctCode) = line.AcctCode;
            (kindD ? r.DAcctName : r.CAcctName) = line.AcctName;
            if (debit)
                (kindD ? r.DDebit : r.CDebit) = amount;
            else
                (kindD ? r.DCredit : r.CCredit) = amount;
        };
        if (line.Debit > Currency() && !debitPlaced) sundry(line.Debit, true);
        if (line.Credit > Currency() && !creditPlaced) sundry(line.Credit, false);
    }
    return rows;
}

JournalLayout CashReceiptsLayout() {
    JournalLayout l;
    l.TemplateName = QStringLiteral("journal-col.xls");
    l.JournalType = QStringLiteral("COL");
    l.LastRowKey = QStringLiteral("COLLASTLINE");
    l.DefineRows = DefineCashReceipts;
    l.WriteFixedColumns = [](xlsx::Worksheet& sheet, int row, const data::Record& r, const JournalColumns&,
                             const QString&) {
        const QDate date = r.asDate(QStringLiteral("Date"));
        if (date.isValid()) sheet.setText({row, 2}, QLocale().toString(date, QLocale::ShortFormat));
        const QString texts[] = {QStringLiteral("JEVNum"), QStringLiteral("REFNum"), QStringLiteral("Payor")};
        // JEVNum, REFNum and Payor go to columns 3, 4 and 5. Blank texts are not written, which
        // covers the single spaces the fill puts into continuation rows.
        for (int i = 0; i < 3; ++i) {
            const QString text = r.asString(texts[i]);
            if (!text.trimmed().isEmpty()) sheet.setText({row, 3 + i}, text);
        }
    };
    return l;
}

void DefineCashReceipts(data::MemTable& rows, const JournalColumns& cols) {
    rows.clearFields();
    rows.addField(QStringLiteral("Date"), FieldType::Date);
    rows.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    rows.addField(QStringLiteral("REFNum"), FieldType::Text, 20);
    rows.addField(QStringLiteral("Payor"), FieldType::Text, 100);
    // For kind "D" this adds DAcctCode, DAcctName, DDEBIT and DCREDIT. The fill looks up the same
    // names, so the two must change together; the order of the fields does not matter to it.
    auto sundry = [&](const QString& kind) {
        rows.addField(kind + QStringLiteral("AcctCode"), FieldType::Text, 50);
        rows.addField(kind + QStringLiteral("AcctName"), FieldType::Text, 100);
        rows.addField(kind + QStringLiteral("DEBIT"), FieldType::Currency);
        rows.addField(kind + QStringLiteral("CREDIT"), FieldType::Currency);
    };
    for (const QString& code : cols.DebitColumns)
        rows.addField(code, FieldType::Currency);
    sundry(QStringLiteral("D"));
    for (const QString& code : cols.CreditColumns)
        rows.addField(code, FieldType::Currency);
    sundry(QStringLiteral("C"));
}

CashReceiptsStatements CashReceiptsSql(const JournalSelection& s, CollectionOrder order) {
    // The members are filled by position: Vouchers, Side, Subsidiaries, Lines. Only the vouchers
    // need an order, since the other rows are matched to them by number. Firebird expects the PLAN
    // clause before ORDER BY, so the order text comes last.
    return {QStringLiteral("SELECT H.JEVDATE, H.JEVNUM FROM JEVH H WHERE") + JournalVoucherConditions(s) +
                QStringLiteral(" PLAN SORT (H INDEX (JEVH_FUND_DATE))") +
                (order == CollectionOrder::Date ? QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM")
                                                : QStringLiteral(" ORDER BY H.JEVNUM")),
            sideRows(s, QStringLiteral("C.JEVNUM, C.PAYOR, C.REFNUM"), QStringLiteral("JEVDATACOL"),
                     QStringLiteral("C"), QStringLiteral("JEVDATACOL_JEVNUM")),
            sideRows(s, QStringLiteral("S.JEVNUM, S.LINENUM, S.ACCTCODE, S.SUBACCTCODE, S.DEBIT, S.CREDIT"),
                     QStringLiteral("JEVSUBS"), QStringLiteral("S"), QStringLiteral("JEVSUBS_JEVNUM")),
            sideRows(s, QStringLiteral("D.JEVNUM, D.LINENUM, D.ACCTCODE, D.ACCOUNT, D.DEBIT, D.CREDIT"),
                     QStringLiteral("JEVD"), QStringLiteral("D"), QStringLiteral("JEVD_JEVNUM"))};
}

void FillCashReceipts(db::Transaction& tr, const JournalSelection& s, const JournalColumns& cols,
                      CollectionOrder order, data::MemTable& rows) {
    const CashReceiptsStatements sql = CashReceiptsSql(s, order);

    std::vector<Collection> collections;
    // Holds positions rather than pointers, because the vector may move its elements while it is
    // still growing. Numbers are trimmed here and in each later lookup, so padded values still
    // match.
    std::map<QString, std::size_t> byNumber;
    forEachRow(tr, s, sql.Vouchers, [&](db::Query& q) {
        Collection c;
        c.Date = q.field(0).asDateTime().date();
        c.Number = q.field(1).asString().trimmed();
        byNumber.emplace(c.Number, collections.size());
        collections.push_back(std::move(c));
    });
    auto find = [&](const QString& number) -> Collection* {
        const auto it = byNumber.find(number);
        // The pointer stays valid because no collection is added after the first statement has
        // been read.
        return it == byNumber.end() ? nullptr : &collections[it->second];
    };
    // The first side row of each voucher gives its payor and reference.
    QSet<QString> seen;
    forEachRow(tr, s, sql.Side, [&](db::Query& q) {
        const QString number = q.field(0).asString().trimmed();
        Collection* c = find(number);
        // A separate set marks the vouchers already served; testing for an empty payor would let a
        // later side row replace a first one whose payor is blank.
        if (!c || seen.contains(number)) return;
        seen.insert(number);
        c->Payor = q.field(1).asString().trimmed();
        c->RefNum = q.field(2).asString().trimmed();
    });
    std::map<std::pair<QString, int>, std::vector<SubLine>> subs; // by voucher and line number
    // Without broken-down accounts the query is spared, and the empty map makes each line below go
    // in whole.
    if (!cols.Breakdown.isEmpty()) {
        forEachRow(tr, s, sql.Subsidiaries, [&](db::Query& q) {
            const QString acct = q.field(2).asString().trimmed();
            if (!cols.IsBrokenDown(acct)) return;
            subs[{q.field(0).asString().trimmed(), q.field(1).asInt()}].push_back(
                {q.field(1).asInt(), acct, q.field(3).asString().trimmed(), q.field(4).asCurrency(),
                 q.field(5).asCurrency()});
        });
        // The statement gives no order, so the subsidiaries of a line are put in code order here.
        for (auto& [key, list] : subs)
            std::stable_sort(list.begin(), list.end(),
                             [](const SubLine& a, const SubLine& b) { return a.Sub < b.Sub; });
    }
    forEachRow(tr, s, sql.Lines, [&](db::Query& q) {
        if (Collection* c = find(q.field(0).asString().trimmed()))
            c->Lines.push_back({q.field(2).asString().trimmed(), q.field(3).asString().trimmed(),
                                q.field(4).asCurrency(), q.field(5).asCurrency(), q.field(1).asInt()});
    });

    // Field positions of the row table, for appending rows whole.
    const int fieldCount = rows.fields().size();
    auto at = [&](const QString& name) { return rows.fieldIndex(name); };
    const int iDate = at(QStringLiteral("Date")), iNum = at(QStringLiteral("JEVNum")),
              iRef = at(QStringLiteral("REFNum")), iPayor = at(QStringLiteral("Payor"));
    struct Sundry {
        int code, name, debit, credit;
    };
    const auto sundryAt = [&](const QString& k) {
        return Sundry{at(k + QStringLiteral("AcctCode")), at(k + QStringLiteral("AcctName")),
                      at(k + QStringLiteral("DEBIT")), at(k + QStringLiteral("CREDIT"))};
    };
    const Sundry kindD = sundryAt(QStringLiteral("D")), kindC = sundryAt(QStringLiteral("C"));
    // Maps each column code to its field position once, so the row loop needs no lookup by name.
    QHash<QString, int> amountAt;
    for (const QStringList* side : {&cols.DebitColumns, &cols.CreditColumns})
        for (const QString& code : *side)
            amountAt.insert(code, at(code));

    rows.emptyTable();
    for (Collection& c : collections) {
        // PlaceCollection sorts by line number again, so this order shows only between lines that
        // share a number: those come out by account.
        std::sort(c.Lines.begin(), c.Lines.end(), [](const ReceiptLine& a, const ReceiptLine& b) {
            return a.AcctCode != b.AcctCode ? a.AcctCode < b.AcctCode : a.LineNum < b.LineNum;
        });
        std::vector<ReceiptLine> work;
        for (const ReceiptLine& line : c.Lines) {
            const auto it =
                cols.IsBrokenDown(line.AcctCode) ? subs.find({c.Number, line.LineNum}) : subs.end();
            bool split = false;
            // Rows stored under the same voucher and line number but for another account are
            // passed over; if none fits, the line counts as not split.
            if (it != subs.end())
                for (const SubLine& sl : it->second)
                    if (sl.Acct == line.AcctCode) {
                        work.push_back({line.AcctCode + u'-' + sl.Sub, line.AcctName, sl.Debit, sl.Credit,
                                        line.LineNum});
                        split = true;
                    }
            // A broken-down account's line without subsidiary rows is placed whole, so the grid and the
            // workbook agree with the recapitulation.
            if (!split) work.push_back(line);
        }
        const std::vector<ReceiptRow> placed = PlaceCollection(std::move(work), cols);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const ReceiptRow& r = placed[i];
            QVariantList values(fieldCount);
            if (i == 0) {
                values[iDate] = c.Date;
                values[iNum] = c.Number;
                values[iRef] = c.RefNum;
                values[iPayor] = c.Payor;
            } else {
                // A continuation row has a single space as number and payor, and no date or
                // reference at all; only the first row identifies the voucher.
                values[iNum] = QStringLiteral(" ");
                values[iPayor] = QStringLiteral(" ");
            }
            // Each amount column gets a value, zero where this row has nothing, so none of them is
            // left NULL.
            for (auto it = amountAt.cbegin(); it != amountAt.cend(); ++it)
                values[it.value()] = QVariant::fromValue(r.Amounts.value(it.key()));
            const auto sundry = [&](const Sundry& f, const QString& code, const QString& name, Currency debit,
                                    Currency credit) {
                values[f.code] = code;
                values[f.name] = name;
                values[f.debit] = QVariant::fromValue(debit);
                values[f.credit] = QVariant::fromValue(credit);
            };
            sundry(kindD, r.DAcctCode, r.DAcctName, r.DDebit, r.DCredit);
            sundry(kindC, r.CAcctCode, r.CAcctName, r.CDebit, r.CCredit);
            rows.appendRecord(values);
        }
    }
    rows.first();
}

void FillCashReceiptsAndRecap(db::Transaction& tr, const JournalSelection& s, const JournalColumns& cols,
                              CollectionOrder order, data::MemTable& rows, RecapTables& recap) {
    // The fields must exist before the fill looks up their positions. The recapitulation does not
    // use the rows: it is built from the database, on the same transaction and selection.
    DefineCashReceipts(rows, cols);
    FillCashReceipts(tr, s, cols, order, rows);
    BuildCOLRecap(tr, s, recap);
}

} // namespace vantor::journals
