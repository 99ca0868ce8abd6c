/*
 * Looks up a voucher by its number among the approved and pending headers and rebuilds it in a
 * JEVRecord from the header, side, list, line, subsidiary and cash-flow tables. RetrieveJEV is the
 * entry with prompts: it asks FindJEV which header table holds the number, has LoadJEV read the
 * voucher, and only after success changes the program-wide fund and control mode. LoadJEV runs one
 * Loader inside a single snapshot transaction. The Loader's steps share state through its fields,
 * so the header must be read first: its fund, journal type and unit decide which tables and rows
 * the later steps read. A load that throws leaves the record cleared instead of half filled.
 */
#include "jev/JEVRetrieve.h"

#include "core/ColumnWidths.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "jev/JEVAccess.h"
#include "jev/JEVRecord.h"
#include "jev/JEVTables.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"

#include <QHash>
#include <QList>
#include <array>
#include <utility>

namespace vantor {

namespace {

// The parameter name without its colon; the SQL texts that look up by voucher number must spell it
// :NUM to match.
const QString kNum = QStringLiteral("NUM");

// Trims both ends, so blanks padding a stored code cannot spoil comparisons such as the journal
// type or "Y" tests. Columns whose leading blanks matter must be read without this helper, as the
// account title is in readLines.
QString text(const db::Query& q, const char* field) {
    return q.field(QString::fromLatin1(field)).asString().trimmed();
}

// Sets a currency field unless the column is NULL.
void setAmount(data::MemTable& t, const QString& field, const db::Query& q, const char* column) {
    const db::Field f = q.field(QString::fromLatin1(column));
    if (!f.isNull()) t.setValue(field, f.asCurrency());
}

// One JEVCC row held until its line is appended. The amounts are optional so that a NULL column
// stays an unset field in the record and does not become 0.00. Rows are built by position in
// readCenters, so the member order must match the braces there.
struct CenterRow {
    QString acctCode, code, obrNum;
    std::optional<Currency> debit, credit;
};

// One JEVSUBS2 row, also built by position: three texts, then debit and credit. Swapping two
// members of the same type would compile and mix up the values.
struct Level2Row {
    QString code, name, advance;
    Currency debit, credit;
};

// One JEVSUBS row with the level-2 rows that belong under it. It starts with an empty level2 list,
// which the second query of readSubsidiaries fills.
struct SubsidiaryRow {
    QString code, name, advance;
    Currency debit, credit;
    QList<Level2Row> level2;
};

// Keeps NULL apart from a stored zero for rows that are collected first and written to the record
// later; setAmount does the same for rows written directly.
std::optional<Currency> optionalAmount(const db::Query& q, const char* column) {
    const db::Field f = q.field(QString::fromLatin1(column));
    if (f.isNull()) return std::nullopt;
    return f.asCurrency();
}

// Reads one voucher and is used for a single run. Header values gather in h_ and reach the record
// together at the end, whereas lists, lines and cash-flow rows are appended straight to the
// record's tables as they are read.
class Loader {
public:
    Loader(db::Database& db, db::Transaction& tr, JEVRecord& r, const QString& number, bool pending,
           const QString& userId)
        : db_(db), tr_(tr), r_(r), number_(number), pending_(pending), userId_(userId) {}

    // The order matters. readHeader supplies the fund, subsidiary table, journal type and unit
    // code; readSideRow needs the type and sets the flags that readLists tests; readLines needs
    // the fund, table and unit. Gives nullopt when the header table has no such number.
    std::optional<JEVLoadInfo> run() {
        if (!readHeader()) return std::nullopt;
        // Done only once the header is known to exist, so a number that is not found leaves the
        // voucher already in the record as it was. It must also precede the readers below, which
        // append and would otherwise add to the former voucher's rows.
        r_.EmptyLines();
        readTrustFund();
        readSideRow();
        readLists();
        readEconUnit();
        readLines();
        readCashFlow();
        readApproval();
        // Replaces the whole header. As h_ began with default values, entries this voucher does
        // not use cannot keep text from the one shown before.
        r_.Header = h_;
        r_.LoadedJEVNum = number_;
        r_.LoadedTranDate = savedAt_;
        r_.JEVStatus = pending_ ? QStringLiteral("PENDING") : QString();
        r_.JEVEditMode = QStringLiteral("UPDATE");
        return info_;
    }

private:
    // For statements whose only parameter is :NUM. Statements with further parameters bind and
    // open by themselves, because every value must be bound before the query opens.
    db::Query& open(db::Query& q, const QString& sql) {
        q.setSql(sql);
        q.bind(kNum, number_);
        q.open();
        return q;
    }

    // Fills h_, info_ and the fields that steer the later steps, without touching the record.
    // Returns false when the number has no row in the chosen header table.
    bool readHeader() {
        db::Query q(db_, tr_);
        open(q, QStringLiteral("SELECT ") + JEVHeaderColumns() + QStringLiteral(" FROM ") +
                    HeaderTableName(pending_) + QStringLiteral(" WHERE JEVNUM = :NUM"));
        if (q.eof()) return false;
        fund_ = text(q, "FUNDCODE");
        subsidiaryTable_ = SubsidiaryTableName(fund_); // refuses a fund code that names no chart
        info_.Fund.Code = fund_;
        // The general fund is matched by prefix, so a code such as "1001" also takes its name,
        // while the two special funds need an exact match. Any other code serves as its own name
        // for now; readTrustFund may replace it for codes beginning with "300".
        if (fund_.startsWith(QStringLiteral("100")))
            info_.Fund.Name = kGeneralFund.Name;
        else if (fund_ == kSpecialEducationFund.Code)
            info_.Fund.Name = kSpecialEducationFund.Name;
        else if (fund_ == kSpecialHealthFund.Code)
            info_.Fund.Name = kSpecialHealthFund.Name;
        else
            info_.Fund.Name = fund_;

        h_.JEVNum = text(q, "JEVNUM");
        h_.JEVDate = q.field(QStringLiteral("JEVDATE")).asDate();
        // Pages of the other journal types propose the voucher's date.
        for (QDate* d : std::array<QDate*, 10>{&h_.InvDate, &h_.PODate, &h_.CKD.InvoiceDate, &h_.CKD.PODate,
                                               &h_.CKD.ORDate, &h_.CKD.CheckDate, &h_.COL.ORDate,
                                               &h_.CSD.DatePaid, &h_.GEN.InvoiceDate, &h_.GEN.PODate})
            *d = h_.JEVDate;
        // Picks the side table in readSideRow and, through it, whether the invoice, purchase-order
        // and check lists are loaded.
        h_.JEVType = text(q, "JEVTYPE");
        h_.Particulars = q.field(QStringLiteral("PARTICULARS")).asString().trimmed();
        // Brings stored line ends to a single newline, so "a\r\nb" is held as "a\nb".
        h_.Particulars.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        h_.PreparedBy = text(q, "PREPAREDBY");
        h_.ApprovedBy = text(q, "APPROVEDBY");
        h_.PreparedPosition = text(q, "XTRA1");
        h_.ApprovedPosition = text(q, "XTRA2");
        // Kept as a code because the subsidiary look-ups for fund "100" filter by it; the header
        // itself holds only the unit's index and name, which readEconUnit finds.
        econUnit_ = text(q, "ECONUNIT");
        h_.UserID = text(q, "USERID");
        const QDateTime saved = q.field(QStringLiteral("TRANDATE")).asDateTime();
        // The full time stamp goes to LoadedTranDate, whereas the text below shows only the date
        // and stays empty when the column holds no valid time.
        savedAt_ = saved;
        if (saved.isValid())
            h_.LastSavedText =
                QStringLiteral(" (") + saved.date().toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(')');
        h_.Closing = text(q, "CLOSINGJEV") == QStringLiteral("Y");
        h_.AdvanceJEVNum = text(q, "ADVANCEJEV");
        projCode_ = text(q, "TFPROJ");
        const QString side = text(q, "SIDE");
        // Only "D" and "C" are accepted; any other stored value counts as no side chosen.
        h_.Side = side == QStringLiteral("D") || side == QStringLiteral("C") ? side : QString();
        h_.Approver = text(q, "APPROVER");
        // Needs both conditions: a fund code beginning with "300" and a general journal voucher.
        info_.SidePanel = fund_.startsWith(QStringLiteral("300")) && h_.JEVType == kJournalOTH;
        return true;
    }

    void readTrustFund() {
        // For other funds the project code is not copied to the header either, so ProjCode and
        // ProjName stay empty.
        if (!fund_.startsWith(QStringLiteral("300"))) return;
        db::Query q(db_, tr_);
        q.setSql(QStringLiteral("SELECT NAME FROM TRUSTFUNDLIST WHERE CODE = :CODE"));
        // The part after the "300" prefix is the trust fund's code in the list: fund "300ABC"
        // looks up "ABC". Without a match the fund keeps its code as its name and TrustFundName
        // stays unset.
        q.bind(QStringLiteral("CODE"), fund_.mid(3));
        q.open();
        if (!q.eof()) {
            info_.TrustFundName = text(q, "NAME");
            info_.Fund.Name = *info_.TrustFundName;
        }
        // The same query object is given another statement with other parameters below, so the
        // first result is closed here.
        q.close();

        h_.ProjCode = projCode_;
        if (projCode_.isEmpty()) return;
        // The project's account follows the project code's first two characters, as the picker forms them.
        const QString kind = projCode_.left(2);
        // Worked through: project "50XYZ" is looked up as subsidiary "XYZ" of account 20201050,
        // and "10XYZ" as "XYZ" of 20301010. Any other start, such as "20XYZ", falls to 20201070.
        const QString account = kind == QStringLiteral("50")   ? QStringLiteral("20201050")
                                : kind == QStringLiteral("10") ? QStringLiteral("20301010")
                                                               : QStringLiteral("20201070");
        q.setSql(QStringLiteral("SELECT ACCTNAME FROM ") + subsidiaryTable_ +
                 QStringLiteral(" WHERE ACCTCODE = :ACCT AND SUBACCTCODE = :SUB"));
        q.bind(QStringLiteral("ACCT"), account);
        // Drops the two-character kind and takes at most the next 30 characters.
        q.bind(QStringLiteral("SUB"), projCode_.mid(2, 30));
        q.open();
        if (!q.eof()) h_.ProjName = text(q, "ACCTNAME");
    }

    // Reads the one page that belongs to the journal type. Without a side row the page keeps its
    // empty texts and the voucher's date that readHeader put in its date fields; a row that is
    // found replaces them.
    void readSideRow() {
        db::Query q(db_, tr_);
        open(q, QStringLiteral("SELECT * FROM ") + SideTableName(h_.JEVType) +
                    QStringLiteral(" WHERE JEVNUM = :NUM"));
        const bool found = !q.eof();
        const QString type = h_.JEVType;
        if (type == kJournalCKD) {
            if (found) {
                JEVCheckData& d = h_.CKD;
                d.InvoiceNum = text(q, "INVOICENUM");
                d.InvoiceDate = q.field(QStringLiteral("INVOICEDATE")).asDate();
                d.PONum = text(q, "PONUM");
                d.PODate = q.field(QStringLiteral("PODATE")).asDate();
                d.ORNum = text(q, "ORNUM");
                d.ORDate = q.field(QStringLiteral("ORDATE")).asDate();
                d.CheckNum = text(q, "CHECKNUM");
                d.CheckDate = q.field(QStringLiteral("CHECKDATE")).asDate();
                d.Payee = text(q, "PAYEE");
                d.RCINum = text(q, "RCINUM");
                d.DVNum = text(q, "DVNUM");
            }
            // Called even when there is no side row, with an empty mode, so CheckListsShown alone
            // decides whether a check voucher's invoice and purchase-order lists are read.
            loadLists_ = CheckListsShown(found ? text(q, "MODE") : QString());
            // Only check disbursements load several checks. Cash receipts and cash disbursements
            // set neither flag, so readLists does nothing for them.
            loadChecks_ = true;
        } else if (type == kJournalCOL) {
            if (found) {
                h_.COL.ORNum = text(q, "ORNUM");
                h_.COL.ORDate = q.field(QStringLiteral("ORDATE")).asDate();
                h_.COL.Payor = text(q, "PAYOR");
                h_.COL.RefNum = text(q, "REFNUM");
            }
        } else if (type == kJournalCSD) {
            if (found) {
                JEVCashData& d = h_.CSD;
                d.RefNum = text(q, "REFNUM");
                d.Officer = text(q, "OFFICER");
                d.Accountable = text(q, "ACCOUNTABLE");
                d.SDONum = text(q, "SDONUM");
                d.DatePaid = q.field(QStringLiteral("DATEPAID")).asDate();
                const QString mode = text(q, "MODE");
                static const QStringList kinds{QStringLiteral("PS"), QStringLiteral("MOOE"),
                                               QStringLiteral("CO"), QStringLiteral("TF")};
                // A mode outside these four values is dropped to empty, which keeps the header to
                // the values JEVCashData allows.
                d.Mode = kinds.contains(mode) ? mode : QString();
            }
        } else if (type == kJournalOTH) {
            if (found) {
                JEVGeneralData& d = h_.GEN;
                d.InvoiceNum = text(q, "INVOICENUM");
                d.InvoiceDate = q.field(QStringLiteral("INVOICEDATE")).asDate();
                d.PONum = text(q, "PONUM");
                d.PODate = q.field(QStringLiteral("PODATE")).asDate();
                d.Payee = text(q, "PAYEE");
                d.CheckNum = text(q, "CHECKNUM");
            }
            // A general journal voucher reads both lists whether or not it has a side row.
            loadLists_ = true;
        }
    }

    // Relies on the flags from readSideRow and on tables already emptied by run. One query object
    // serves the statements in turn, each loop reading to the end before the next text is set.
    void readLists() {
        db::Query q(db_, tr_);
        if (loadLists_) {
            // Rows in the order they were written.
            for (open(q, QStringLiteral("SELECT INVNUM, INVDATE FROM INVOICE WHERE JEVNUM = :NUM"
                                        " ORDER BY RDB$DB_KEY"));
                 !q.eof(); q.next())
                r_.Invoices.appendRecord({text(q, "INVNUM"), q.field(QStringLiteral("INVDATE")).asDate()});
            for (open(q,
                      QStringLiteral("SELECT PONUM, PODATE FROM PO WHERE JEVNUM = :NUM ORDER BY RDB$DB_KEY"));
                 !q.eof(); q.next())
                r_.PO.appendRecord({text(q, "PONUM"), q.field(QStringLiteral("PODATE")).asDate()});
        }
        if (loadChecks_) {
            for (open(q, QStringLiteral("SELECT CHECKNUM, PAYEE, AMOUNT FROM JEVDMULTICHK WHERE JEVNUM = :NUM"
                                        " ORDER BY LINENUM"));
                 !q.eof(); q.next()) {
                data::MemTable& m = r_.Multi;
                m.append();
                m.setValue(QStringLiteral("CheckNum"), text(q, "CHECKNUM"));
                m.setValue(QStringLiteral("Payee"), text(q, "PAYEE"));
                setAmount(m, QStringLiteral("Amount"), q, "AMOUNT");
                m.post();
            }
        }
    }

    // Turns the stored unit code into a position in the record's EconUnitNames. That list holds
    // names only, so the code is first translated to a name, which is then compared without regard
    // to case. EconUnitNames must be loaded beforehand; an unknown code or an unlisted name leaves
    // index -1 and an empty name.
    void readEconUnit() {
        db::Query q(db_, tr_);
        q.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS WHERE CODE = :CODE"));
        q.bind(QStringLiteral("CODE"), econUnit_);
        q.open();
        h_.EconUnitIndex = -1;
        if (q.eof()) return;
        const QString name = text(q, "NAME");
        for (int i = 0; i < r_.EconUnitNames.size(); ++i) {
            if (r_.EconUnitNames[i].compare(name, Qt::CaseInsensitive) == 0) {
                h_.EconUnitIndex = i;
                // Takes the list's spelling, not the table's, so that index and name agree.
                h_.EconUnitName = r_.EconUnitNames[i];
                return;
            }
        }
    }

    // ---- Lines -----------------------------------------------------------------------------------------

    QHash<int, QList<CenterRow>> readCenters() {
        // Grouped by line number in one pass, so that readLines can fetch a line's centers from
        // memory without a query per line. Within a line the query's order is kept, and the first
        // row matters there as the fallback center.
        QHash<int, QList<CenterRow>> rows;
        db::Query q(db_, tr_);
        for (open(q, QStringLiteral("SELECT LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT, OBRNUM FROM JEVCC"
                                    " WHERE JEVNUM = :NUM ORDER BY LINENUM, RDB$DB_KEY"));
             !q.eof(); q.next())
            rows[q.field(QStringLiteral("LINENUM")).asInt()].append(
                {text(q, "ACCTCODE"), text(q, "CENTERCODE"), text(q, "OBRNUM"), optionalAmount(q, "DEBIT"),
                 optionalAmount(q, "CREDIT")});
        return rows;
    }

    // Works in two passes: the first collects subsidiary rows by line number, the second hangs the
    // level-2 rows under them. Account names come from the charts through subqueries, so a row
    // whose code is no longer in the chart is still returned.
    QHash<int, QList<SubsidiaryRow>> readSubsidiaries() {
        // An exact match, unlike the prefix test that names the fund in readHeader: only code
        // "100" has its subsidiary chart filtered by economic unit.
        const bool generalFund = fund_ == QStringLiteral("100");
        QHash<int, QList<SubsidiaryRow>> rows;
        db::Query q(db_, tr_);
        // FIRST 1 holds the name subquery to a single value, since a scalar subquery that returns
        // several rows is an error in Firebird.
        q.setSql(QStringLiteral("SELECT S.LINENUM, S.SUBACCTCODE, S.DEBIT, S.CREDIT, S.ADVANCEJEVNUM,"
                                " (SELECT FIRST 1 C.ACCTNAME FROM ") +
                 subsidiaryTable_ +
                 QStringLiteral(" C WHERE C.ACCTCODE = S.ACCTCODE AND C.SUBACCTCODE = S.SUBACCTCODE") +
                 (generalFund ? QStringLiteral(" AND C.ECONUNIT = :UNIT") : QString()) +
                 QStringLiteral(") AS ACCTNAME FROM JEVSUBS S WHERE S.JEVNUM = :NUM"
                                " ORDER BY S.LINENUM, S.SUBACCTCODE"));
        q.bind(kNum, number_);
        // Bound under the same condition that put :UNIT into the statement; the two must change
        // together.
        if (generalFund) q.bind(QStringLiteral("UNIT"), econUnit_);
        for (q.open(); !q.eof(); q.next())
            rows[q.field(QStringLiteral("LINENUM")).asInt()].append(
                {text(q, "SUBACCTCODE"),
                 text(q, "ACCTNAME"),
                 text(q, "ADVANCEJEVNUM"),
                 q.field(QStringLiteral("DEBIT")).asCurrency(),
                 q.field(QStringLiteral("CREDIT")).asCurrency(),
                 {}});

        q.setSql(QStringLiteral("SELECT S.LINENUM, S.SUBACCTCODE, S.SUB2CODE, S.DEBIT, S.CREDIT,"
                                " S.ADVANCEJEVNUM, (SELECT FIRST 1 C.NAME FROM CHARTSUB2 C"
                                " WHERE C.FUNDCODE = :FUND AND C.ACCTCODE = S.ACCTCODE"
                                " AND C.SUBACCTCODE = S.SUBACCTCODE AND C.SUB2CODE = S.SUB2CODE) AS NAME"
                                " FROM JEVSUBS2 S WHERE S.JEVNUM = :NUM ORDER BY S.LINENUM, S.SUBACCTCODE,"
                                " S.SUB2CODE"));
        q.bind(kNum, number_);
        q.bind(QStringLiteral("FUND"), fund_);
        for (q.open(); !q.eof(); q.next()) {
            auto it = rows.find(q.field(QStringLiteral("LINENUM")).asInt());
            // Level-2 rows are attached only to lines that have subsidiary rows; for other lines
            // they are passed over.
            if (it == rows.end()) continue;
            const QString sub = text(q, "SUBACCTCODE");
            // By reference, so that the append below changes the row stored in the hash and not a
            // copy. With subsidiaries A, A and B on a line, a level-2 row of A goes under the
            // first A and the search stops there.
            for (SubsidiaryRow& s : *it) {
                if (s.code != sub) continue;
                // Level-2 rows belong to the first subsidiary row of their code.
                s.level2.append({text(q, "SUB2CODE"), text(q, "NAME"), text(q, "ADVANCEJEVNUM"),
                                 q.field(QStringLiteral("DEBIT")).asCurrency(),
                                 q.field(QStringLiteral("CREDIT")).asCurrency()});
                break;
            }
        }
        return rows;
    }

    // Tells whether the chart has at least one subsidiary for the account. Answers, including
    // negative ones, are cached by account code alone, which suffices because fund and unit are
    // fixed for the whole load. The query passed in must be the one prepared in readLines, whose
    // parameters are bound here.
    bool hasSubsidiaries(db::Query& q, const QString& acctCode) {
        const auto cached = withSubs_.constFind(acctCode);
        if (cached != withSubs_.constEnd()) return *cached;
        q.bind(QStringLiteral("CODE"), acctCode);
        if (fund_ == QStringLiteral("100")) q.bind(QStringLiteral("UNIT"), econUnit_);
        q.open();
        const bool found = !q.eof();
        // Closed so that the same statement can be bound and opened again for the next account.
        q.close();
        withSubs_.insert(acctCode, found);
        return found;
    }

    // Appends each line and, while it is the current one, its centers, its subsidiaries and their
    // level-2 rows. CC, Subs and Sub2 always stand for the current parent row, so the nesting of
    // these loops is what places each row under the right parent.
    void readLines() {
        const QHash<int, QList<CenterRow>> centers = readCenters();
        const QHash<int, QList<SubsidiaryRow>> subsidiaries = readSubsidiaries();
        db::Query chart(db_, tr_);
        // One row is enough to prove that subsidiaries exist. The unit condition must match the
        // test in hasSubsidiaries that binds :UNIT.
        chart.setSql(QStringLiteral("SELECT FIRST 1 SUBACCTCODE FROM ") + subsidiaryTable_ +
                     (fund_ == QStringLiteral("100")
                          ? QStringLiteral(" WHERE ACCTCODE = :CODE AND ECONUNIT = :UNIT")
                          : QStringLiteral(" WHERE ACCTCODE = :CODE")));

        data::MemTable& tmp = r_.Tmp;
        data::MemTable& cc = r_.CC;
        data::MemTable& subs = r_.Subs;
        data::MemTable& sub2 = r_.Sub2;
        db::Query q(db_, tr_);
        tmp.disableControls();
        for (open(q, QStringLiteral("SELECT LINENUM, RESPCENTER, ACCOUNT, ACCTCODE, DEBIT, CREDIT FROM JEVD"
                                    " WHERE JEVNUM = :NUM ORDER BY LINENUM"));
             !q.eof(); q.next()) {
            const int line = q.field(QStringLiteral("LINENUM")).asInt();
            const QString acctCode = text(q, "ACCTCODE");
            // A line without centers gives an empty list, so the fallback and the loop below need
            // no separate check.
            const QList<CenterRow> lineCenters = centers.value(line);
            QString center = text(q, "RESPCENTER");
            // A line stored without a center shows its first responsibility center: with rows "A1"
            // and "B2" the line gets "A1".
            if (center.isEmpty() && !lineCenters.isEmpty()) center = lineCenters.first().code;

            tmp.append();
            tmp.setValue(QStringLiteral("LineNum"), line);
            tmp.setValue(QStringLiteral("Center"), center);
            // Read untrimmed, because a line's title may carry leading blanks. The post hook
            // indents or trims it for one-sided lines, but a line with both amounts, or with
            // neither, keeps the title as stored.
            tmp.setValue(QStringLiteral("Acct"), q.field(QStringLiteral("ACCOUNT")).asString());
            tmp.setValue(QStringLiteral("AcctCode"), acctCode);
            tmp.setValue(QStringLiteral("Debit"), q.field(QStringLiteral("DEBIT")).asCurrency());
            tmp.setValue(QStringLiteral("Credit"), q.field(QStringLiteral("CREDIT")).asCurrency());
            tmp.setValue(QStringLiteral("WithSubs"), hasSubsidiaries(chart, acctCode));
            // Posting runs the line's hook, which needs the debit, credit and title already set:
            // it rounds the amounts and settles the indentation.
            tmp.post();

            for (const CenterRow& c : lineCenters) {
                cc.append();
                cc.setValue(QStringLiteral("AcctCode"), c.acctCode);
                cc.setValue(QStringLiteral("Code"), c.code);
                // Left unset when the column was NULL, so the record can still tell no amount from
                // zero.
                if (c.debit) cc.setValue(QStringLiteral("Debit"), *c.debit);
                if (c.credit) cc.setValue(QStringLiteral("Credit"), *c.credit);
                cc.setValue(QStringLiteral("ObRNum"), c.obrNum);
                cc.post();
            }
            for (const SubsidiaryRow& s : subsidiaries.value(line)) {
                subs.append();
                subs.setValue(QStringLiteral("SubAcctCode"), s.code);
                subs.setValue(QStringLiteral("AcctName"), s.name);
                subs.setValue(QStringLiteral("AdvanceJEV"), s.advance);
                subs.setValue(QStringLiteral("Debit"), s.debit);
                subs.setValue(QStringLiteral("Credit"), s.credit);
                // Posted before its level-2 rows are appended; they attach to this row as long as
                // it stays current.
                subs.post();
                for (const Level2Row& l : s.level2) {
                    sub2.append();
                    sub2.setValue(QStringLiteral("Code"), l.code);
                    sub2.setValue(QStringLiteral("AcctName"), l.name);
                    sub2.setValue(QStringLiteral("Debit"), l.debit);
                    sub2.setValue(QStringLiteral("Credit"), l.credit);
                    sub2.setValue(QStringLiteral("AdvanceJEVNum"), l.advance);
                    sub2.post();
                }
                // Moves back to the first level-2 row while its parent is still current; after the
                // next subs.append, Sub2 would stand for another row's list.
                sub2.first();
            }
            // Likewise rewinds this line's nested tables before the outer loop appends the next
            // line.
            subs.first();
            cc.first();
        }
        tmp.first();
        tmp.enableControls();
    }

    // Sets only the line number and amount. The Text field is not filled here, and a NULL amount
    // stays unset.
    void readCashFlow() {
        db::Query q(db_, tr_);
        data::MemTable& cf = r_.CF;
        for (open(q, QStringLiteral(
                         "SELECT LINENUM, AMOUNT FROM JEVDATACF WHERE JEVNUM = :NUM ORDER BY LINENUM"));
             !q.eof(); q.next()) {
            cf.append();
            cf.setValue(QStringLiteral("LineNum"), q.field(QStringLiteral("LINENUM")).asInt());
            setAmount(cf, QStringLiteral("Amount"), q, "AMOUNT");
            cf.post();
        }
        cf.first();
    }

    void readApproval() {
        // Reduced to "Y" or empty, so a missing setting and any other stored value read the same.
        info_.ControlMode = ReadConfigValue(db_, tr_, QStringLiteral("CONTROLMODE")).value_or(QString()) ==
                                    QStringLiteral("Y")
                                ? QStringLiteral("Y")
                                : QString();
        // Approval is offered only for a pending voucher opened by the accountant user. For an
        // approved voucher the accountant's ID is not even read.
        info_.ApproveEnabled = pending_ && IsAccountantUser(ReadAcctUserID(db_, tr_), userId_);
    }

    // The database, transaction and record are borrowed and must outlive the loader; LoadJEV uses
    // it as a temporary within one statement.
    db::Database& db_;
    db::Transaction& tr_;
    JEVRecord& r_;
    // A copy, so the number stays fixed even if the caller passes the record's own LoadedJEVNum,
    // which run overwrites.
    const QString number_;
    const bool pending_;
    const QString userId_;

    JEVHeader h_;
    JEVLoadInfo info_;
    QString fund_;
    // Joined into the SQL text because a table name cannot be a bound parameter. It comes from
    // SubsidiaryTableName, never directly from the fund column.
    QString subsidiaryTable_;
    QString econUnit_;
    QString projCode_;
    QDateTime savedAt_;
    // Set by readSideRow and read by readLists; both stay false for journal types without lists.
    bool loadLists_ = false;
    bool loadChecks_ = false;
    QHash<QString, bool> withSubs_;
};

// Returns the record to an empty, unloaded state: no rows, a default header, and no mode, status,
// number or save time. The fund, the unit names and the details of the last saves are kept, since
// they do not describe the failed load.
void discard(JEVRecord& record) {
    record.EmptyLines();
    record.Header = JEVHeader();
    record.JEVEditMode.clear();
    record.JEVStatus.clear();
    record.LoadedJEVNum.clear();
    record.LoadedTranDate = QDateTime();
}

} // namespace

// Approved headers are searched first, so a number present in both tables is reported as approved.
JEVFound FindJEV(db::Database& db, db::Transaction& tr, const QString& number) {
    for (const bool pending : {false, true}) {
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT FIRST 1 JEVNUM FROM ") + HeaderTableName(pending) +
                 QStringLiteral(" WHERE JEVNUM = :NUM"));
        q.bind(kNum, number);
        q.open();
        if (!q.eof()) return pending ? JEVFound::Pending : JEVFound::Approved;
    }
    return JEVFound::None;
}

// Reads the voucher from the pending or approved header table, as the caller says. Gives nullopt
// when the number is not there; on an exception the record is cleared and the exception passed on,
// so callers must not expect the former voucher to survive a failed load.
std::optional<JEVLoadInfo> LoadJEV(db::Database& db, JEVRecord& record, const QString& number, bool pending,
                                   const QString& userId) {
    try {
        // A stable view: a save committed by another workstation during the load is not half seen.
        db::Work work(db, db::Transaction::Mode::Snapshot);
        auto info = Loader(db, work.tr(), record, number, pending, userId).run();
        // Inside the try, so a failing commit also clears the record, although run has filled it
        // by then.
        work.commit();
        if (info) record.Fund = info->Fund; // the voucher keeps its own fund until it is saved
        return info;
    } catch (...) {
        // Lines may already have been appended when the error came, and the header may still be
        // the former voucher's, so nothing of the mixture is kept.
        discard(record);
        throw;
    }
}

// Returns Loaded with the voucher's info, or Failed after a database or table-name error has been
// shown. When the voucher is not found, the result keeps its initial value. Exceptions of other
// types pass to the caller.
JEVRetrieveOutcome RetrieveJEV(db::Database& db, JEVRecord& record, const QString& number,
                               const JEVActionContext& context, bool approvedOnly) {
    JEVRetrieveOutcome out;
    try {
        JEVFound found = JEVFound::None;
        // A number longer than the column is on file nowhere (and would not fit the look-up's parameter).
        if (number.size() <= ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("JEVNUM"))) {
            // The look-up has its own short transaction, finished before LoadJEV opens its
            // snapshot. The voucher can therefore change in between, which is why the load's
            // result is checked again below.
            db::Work work(db, db::Transaction::Mode::ReadOnly);
            found = FindJEV(db, work.tr(), number);
            work.commit();
        }
        // With approvedOnly a pending voucher counts as not found, and the return is silent;
        // otherwise the user is told.
        if (found == JEVFound::None || (approvedOnly && found != JEVFound::Approved)) {
            if (!approvedOnly)
                ui::prompts().error(context.Parent,
                                    QStringLiteral("The JEV number you entered is not on file."));
            return out;
        }
        const auto info = LoadJEV(db, record, number, found == JEVFound::Pending, context.UserID);
        if (!info) { // deleted between the look-up and the load
            ui::prompts().error(context.Parent, QStringLiteral("The JEV number you entered is not on file."));
            return out;
        }
        // The shared fund and control mode change only here, after a complete load, so a missing
        // voucher or an error leaves them as they were.
        MakeFundCurrent(info->Fund);
        ControlMode = info->ControlMode;
        out.Result = JEVRetrieveResult::Loaded;
        out.Info = *info;
    } catch (const db::DbError& e) {
        // An error in the look-up leaves the record unchanged, while one from LoadJEV arrives
        // after the record has been cleared; the result is Failed in both cases.
        ui::prompts().error(context.Parent, e.message());
        out.Result = JEVRetrieveResult::Failed;
    } catch (const InvalidTableName& e) {
        ui::prompts().error(context.Parent, e.message());
        out.Result = JEVRetrieveResult::Failed;
    }
    return out;
}

} // namespace vantor
