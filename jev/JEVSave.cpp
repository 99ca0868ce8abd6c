/*
 * Writes a voucher record to the database as a new voucher, as a replacement for a stored one, or
 * as an approved one inside the caller's transaction. SaveNewJEV and SaveChangedJEV run a fresh
 * Writer for each attempt through write(), which turns conflicts and taken numbers into
 * JEVWriteRefused; WriteApprovedJEV uses a Writer directly. The Writer settles the number first,
 * then clears old rows where there are any, stores the header and finally the side row, lists,
 * lines and cash flow. The record receives its new number and save time after the write has
 * succeeded, and that time is what a later change is checked against.
 */
#include "jev/JEVSave.h"

#include "core/SharedRoutines.h"
#include "core/TableNames.h"
#include "jev/ErrorMessage.h"
#include "jev/JEVAccess.h"
#include "jev/JEVEditLock.h"
#include "jev/JEVNumbering.h"
#include "jev/JEVRecord.h"
#include "jev/JEVTables.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <map>
#include <memory>
#include <optional>

namespace vantor {

namespace {

// These are both the field names of the amount columns in the in-memory tables and the keys that
// nonZero and the line writers share.
const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");
// Compared with the trimmed account code of a line: subsidiaries under this account are the ones
// whose check number a new check voucher leaves in LASTCHECKNUM.
const QString kCashInBank = QStringLiteral("10102010");
constexpr int kLastCheckNumWidth = 15; // LASTCHECKNUM.CHECKNUM

// Every amount bound for storage passes through here, and writeHeader adds up the rounded values,
// so the header total agrees with the stored lines.
Currency centavos(Currency c) {
    return RoundCentavos(c);
}

// A row counts as soon as one side has an amount. Rows with neither are skipped by the subsidiary,
// level-2 and center writers, while lines, checks and cash-flow rows are written without this
// test.
bool nonZero(const data::MemTable& t) {
    return !t.asCurrency(kDebit).isZero() || !t.asCurrency(kCredit).isZero();
}

// Lines separated by CR LF, as the particulars have always been stored.
QString storedParticulars(const QString& text) {
    QString s = text;
    // Existing CR LF pairs are reduced to LF first. Without this step the next replacement would
    // turn "a\r\nb" into "a\r\r\nb", and a voucher saved repeatedly would gain a CR per line each
    // time.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

// What others set on a saved check voucher's JEVDATACKD row.
struct StoredCheckData {
    // Stays false for a new voucher and for one without a JEVDATACKD row. ADVICENUM and PURPOSE
    // are then stored as null rather than as empty text.
    bool exists = false;
    QString mode;
    QDate encashed;
    QString adviceNum;
    QString purpose;
};

// Holds the state of one write attempt: the number, the replaced header's approver and save time,
// and the prepared statements. Call either writeNew or writeChanged, once, and read number() and
// savedAt() afterwards. The database, transaction, record and context are kept by reference and
// must outlive the object.
class Writer {
public:
    Writer(db::Database& db, db::Transaction& tr, JEVRecord& r, const JEVActionContext& c, bool newVoucher)
        : db_(db), tr_(tr), r_(r), c_(c), new_(newVoucher) {}

    // The number in the record when it was typed; otherwise the next generated number that no header holds
    // (a number typed earlier may be ahead of the sequence).
    void writeNew() {
        // Blanks around a typed number are dropped, and a number of blanks alone counts as not
        // typed. SaveNewJEV makes the same test, so both agree on whether the number is generated.
        const QString typed = r_.Header.JEVNum.trimmed();
        number_ = typed.isEmpty() ? freeGeneratedNumber() : typed;
        if (!typed.isEmpty()) {
            // Another workstation may have saved the number since the validation looked.
            const StoredNumber onFile = storedNumber(number_);
            refuseHeaderOnFile(onFile);
            // Detail rows without a header would otherwise mix with the new voucher's rows under
            // the same number. The lists are cleared too, as no header owns them.
            if (onFile == StoredNumber::DetailsOnly) deleteDetails(number_, true);
        }
        // The header first: each subsidiary posting takes its date from the approved header as it is written.
        writeHeader(c_.ControlMode == QStringLiteral("Y"));
        writeBody();
        CountNewJEV(db_, tr_);
        // A typed number bypasses the generator, so the sequence is told about it here. A
        // generated number needs no such step.
        if (!typed.isEmpty()) KeepJEVNumSequenceAhead(db_, tr_, number_);
    }

    // Replaces the stored voucher by deleting its rows and inserting the record's rows, possibly
    // under another number. The header is locked and checked before anything is deleted, and the
    // stored check data is read before its row goes.
    void writeChanged() {
        const QString loaded = r_.LoadedJEVNum.trimmed();
        if (loaded.isEmpty()) throw JEVWriteRefused(deletedMessage());
        number_ = r_.Header.JEVNum.trimmed();
        // The table the voucher was retrieved from decides where it is written back. The current
        // ControlMode is not consulted here, so changing a pending voucher keeps it pending and
        // changing an approved one keeps it approved.
        pending_ = lockStoredHeader(loaded);
        // An unchanged number is naturally on file, as the voucher's own, so the look-up is made
        // just for a changed one. Renumbering from A to B is refused when B has a header in either
        // table.
        if (number_ != loaded) refuseHeaderOnFile(storedNumber(number_));
        // Must come before deleteDetails, which removes the side row these values are read from.
        readStoredCheckData(loaded);
        // The lists of a check voucher the window did not show stay as they are, under the voucher's number.
        keepStoredLists_ = stored_.exists && !CheckListsShown(stored_.mode);

        // The details first: the header's delete then has no postings left whose date it would clear.
        deleteDetails(loaded, !keepStoredLists_);
        exec(QStringLiteral("DELETE FROM ") + HeaderTableName(pending_) +
                 QStringLiteral(" WHERE JEVNUM = :NUM"),
             loaded);
        // Rows that deleteDetails left in INVOICE and PO still carry the old number. They are
        // moved to the new one here, or they would stay behind under a number whose header has
        // just been deleted.
        if (keepStoredLists_ && number_ != loaded) {
            for (const QString& table : {QStringLiteral("INVOICE"), QStringLiteral("PO")}) {
                db::Query& q = stmt(QStringLiteral("UPDATE ") + table +
                                    QStringLiteral(" SET JEVNUM = :NEW WHERE JEVNUM = :OLD"));
                q.bind(QStringLiteral("NEW"), number_);
                q.bind(QStringLiteral("OLD"), loaded);
                q.exec();
            }
        }
        writeHeader(pending_);
        writeBody();
        if (number_ != loaded) KeepJEVNumSequenceAhead(db_, tr_, number_);
    }

    QString number() const { return number_; }
    QDateTime savedAt() const { return savedAt_; }
    bool pending() const { return pending_; }

private:
    // The statement of that text, prepared once per write.
    db::Query& stmt(const QString& sql) {
        // A text not seen before gets an empty pointer here and its query just below. Because the
        // map holds pointers, a reference returned earlier stays valid when further statements are
        // added, which recordCheckNumber relies on.
        auto& q = statements_[sql];
        if (!q) {
            q = std::make_unique<db::Query>(db_, tr_);
            q->setSql(sql);
        }
        return *q;
    }

    // For statements whose only parameter is :NUM.
    void exec(const QString& sql, const QString& number) {
        db::Query& q = stmt(sql);
        q.bind(QStringLiteral("NUM"), number);
        q.exec();
    }

    // The order is tied to the SQL in storedNumber, whose result is cast to this type: 0 Free, 1
    // Pending, 2 Approved, 3 DetailsOnly. Reordering the values without changing the query would
    // misread every answer.
    enum class StoredNumber { Free, Pending, Approved, DetailsOnly };

    // What the database holds under a number, in one statement: a header waiting for approval, an approved
    // one, only detail rows (left by an older version's failed write), or nothing.
    StoredNumber storedNumber(const QString& number) {
        // Built on the first call and reused, since the list of detail tables goes into the text.
        // Each table adds one EXISTS joined by OR. The headers are tested first, so a number with
        // both a pending header and detail rows gives 1, not 3.
        static const QString sql = [] {
            QString details;
            for (const QString& table : JEVDetailTables())
                details += (details.isEmpty() ? QString() : QStringLiteral(" OR ")) +
                           QStringLiteral("EXISTS (SELECT 1 FROM ") + table +
                           QStringLiteral(" WHERE JEVNUM = :NUM)");
            // RDB$DATABASE has exactly one row, so the query returns one STATE and no end-of-data
            // test is needed. The single bind of :NUM serves all its occurrences.
            return QStringLiteral("SELECT IIF(EXISTS (SELECT 1 FROM TMPJEVH WHERE JEVNUM = :NUM), 1,"
                                  " IIF(EXISTS (SELECT 1 FROM JEVH WHERE JEVNUM = :NUM), 2, IIF(") +
                   details + QStringLiteral(", 3, 0))) AS STATE FROM RDB$DATABASE");
        }();
        db::Query& q = stmt(sql);
        q.bind(QStringLiteral("NUM"), number);
        q.open();
        const int state = q.field(QStringLiteral("STATE")).asInt();
        q.close();
        return static_cast<StoredNumber>(state);
    }

    // Free and DetailsOnly pass without an exception; the caller decides what to do with leftover
    // detail rows.
    static void refuseHeaderOnFile(StoredNumber onFile) {
        if (onFile == StoredNumber::Pending) throw JEVWriteRefused(ExistingNumberMessage(true));
        if (onFile == StoredNumber::Approved) throw JEVWriteRefused(ExistingNumberMessage(false));
    }

    // Asks the generator until it gives a number without a header. If the first three numbers are
    // on file and the fourth is not, the fourth is returned. It depends on GenerateJEVNum moving
    // on from one call to the next, and the limit of 1000 tries ends the loop with a message for
    // the user.
    QString freeGeneratedNumber() {
        constexpr int kMostSkipped = 1000;
        for (int skipped = 0; skipped < kMostSkipped; ++skipped) {
            const QString number = GenerateJEVNum(db_, tr_, c_.FundCode, r_.Header.JEVDate);
            const StoredNumber onFile = storedNumber(number);
            if (onFile == StoredNumber::Pending || onFile == StoredNumber::Approved) continue;
            // A generated number with nothing but leftover detail rows is usable once those rows
            // are gone, so it is cleared rather than skipped.
            if (onFile == StoredNumber::DetailsOnly) deleteDetails(number, true);
            return number;
        }
        throw JEVWriteRefused(QStringLiteral("No free JEV number was found: type the number."));
    }

    // Finds the retrieved voucher's header in the table it was retrieved from and locks it for this write, so
    // that another workstation's save of the same voucher waits for this one (and then finds it changed).
    // Refuses when another workstation changed, approved or deleted it since it was retrieved (the stored
    // TRANDATE, the time of its last save, is no longer the one retrieved), and checks the right to change
    // it against the stored author. Keeps the stored approver. Returns whether it waits for approval.
    bool lockStoredHeader(const QString& loaded) {
        // Any status other than "PENDING" is looked up as approved, in JEVH.
        const bool pending = r_.JEVStatus == QStringLiteral("PENDING");
        db::Query& q = stmt(QStringLiteral("SELECT USERID, APPROVER, TRANDATE FROM ") +
                            HeaderTableName(pending) + QStringLiteral(" WHERE JEVNUM = :NUM WITH LOCK"));
        q.bind(QStringLiteral("NUM"), loaded);
        q.open();
        if (q.eof()) {
            q.close();
            // The row retrieved is gone. Another save replaces the header with a new row (the lock waited for
            // it and then found the old row deleted); an approval moves it to JEVH; a delete removes it.
            const StoredNumber now = storedNumber(loaded);
            // Just a voucher retrieved as pending can have been approved since. One retrieved as
            // approved and now found in either table was replaced, and gets the general message
            // below.
            if (pending && now == StoredNumber::Approved)
                throw JEVWriteRefused(QStringLiteral(
                    "This JEV was approved on another workstation since you retrieved it. Nothing was saved; "
                    "retrieve it again to change it."));
            if (now == StoredNumber::Pending || now == StoredNumber::Approved)
                throw JEVWriteRefused(changedMessage());
            throw JEVWriteRefused(deletedMessage());
        }
        const QString author = q.field(QStringLiteral("USERID")).asString().trimmed();
        approver_ = q.field(QStringLiteral("APPROVER")).asString().trimmed();
        const QDateTime savedAt = q.field(QStringLiteral("TRANDATE")).asDateTime();
        q.close();
        // Compared before the right to change is checked, so a user with an outdated copy is told
        // to retrieve it again first. The match must be exact, which works because writeHeader
        // gives each replacement a later TRANDATE than the one before.
        if (savedAt != r_.LoadedTranDate) throw JEVWriteRefused(changedMessage());
        if (!MayChangeJEV(ReadAcctUserID(db_, tr_), c_.UserID, author))
            throw JEVWriteRefused(QStringLiteral("You cannot edit this JEV."));
        // Handed to writeHeader as PREVSAVE, the time the new header's TRANDATE has to exceed.
        previousSave_ = savedAt;
        return pending;
    }

    static QString changedMessage() {
        return QStringLiteral(
            "This JEV was changed on another workstation since you retrieved it. Nothing was "
            "saved; retrieve it again to see the changes.");
    }

    static QString deletedMessage() {
        return QStringLiteral(
            "This JEV was deleted on another workstation since you retrieved it. Nothing was saved.");
    }

    // Without a row, as for the other journal types, stored_ keeps its defaults: no mode, no dates
    // and exists false.
    void readStoredCheckData(const QString& loaded) {
        db::Query& q = stmt(QStringLiteral("SELECT MODE, ENCASHED, ADVICENUM, PURPOSE FROM ") +
                            SideTableName(kJournalCKD) + QStringLiteral(" WHERE JEVNUM = :NUM"));
        q.bind(QStringLiteral("NUM"), loaded);
        q.open();
        if (!q.eof()) {
            stored_.exists = true;
            stored_.mode = q.field(QStringLiteral("MODE")).asString().trimmed();
            stored_.encashed = q.field(QStringLiteral("ENCASHED")).asDate();
            stored_.adviceNum = q.field(QStringLiteral("ADVICENUM")).asString().trimmed();
            stored_.purpose = q.field(QStringLiteral("PURPOSE")).asString().trimmed();
        }
        q.close();
    }

    // Removes the voucher's rows from the detail tables but not its header. With lists false,
    // INVOICE and PO are left out.
    void deleteDetails(const QString& number, bool lists) {
        for (const QString& table : JEVDetailTables()) {
            if (!lists && (table == QStringLiteral("INVOICE") || table == QStringLiteral("PO"))) continue;
            exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE JEVNUM = :NUM"), number);
        }
    }

    // Runs after number_ is settled and the header is written, as each row below is stored under
    // that number.
    void writeBody() {
        writeJournalRows();
        writeLines();
        writeCashFlow();
    }

    // ---- The side row and the lists of the journal type ---------------------------------------------------

    void writeJournalRows() {
        // The record's type picks both the side table and the columns, so a voucher whose type was
        // changed gets a row in the new type's table; deleteDetails has removed the old rows by
        // then.
        const QString type = r_.Header.JEVType;
        const QString table = SideTableName(type);
        const JEVHeader& h = r_.Header;
        if (type == kJournalCKD) {
            const JEVCheckData& d = h.CKD;
            db::Query& q = stmt(
                QStringLiteral("INSERT INTO ") + table +
                QStringLiteral(" (JEVNUM, INVOICENUM, INVOICEDATE, PONUM, PODATE, ORNUM, ORDATE, MODE,"
                               " CHECKNUM, CHECKDATE, PAYEE, RCINUM, DVNUM, ECONUNIT, ENCASHED, ADVICENUM,"
                               " PURPOSE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            // The parameters are positional: the binds must follow the column list above one for
            // one, 17 in all. A column added in the middle shifts the binds after it.
            int i = 0;
            q.bind(i++, number_);
            q.bind(i++, d.InvoiceNum);
            q.bind(i++, d.InvoiceDate);
            q.bind(i++, d.PONum);
            q.bind(i++, d.PODate);
            q.bind(i++, d.ORNum);
            q.bind(i++, d.ORDate);
            // MODE, ENCASHED, ADVICENUM and PURPOSE come from the stored row and not from the
            // record. The delete and insert of a changed voucher would otherwise wipe what was set
            // there outside this window.
            q.bind(i++, stored_.mode);
            q.bind(i++, d.CheckNum);
            q.bind(i++, d.CheckDate);
            q.bind(i++, d.Payee);
            q.bind(i++, d.RCINum);
            q.bind(i++, d.DVNum);
            q.bind(i++, QString());
            q.bind(i++, stored_.encashed);
            bindOptionalText(q, i++, stored_.exists, stored_.adviceNum);
            bindOptionalText(q, i++, stored_.exists, stored_.purpose);
            q.exec();
            writePurchaseOrders();
            writeInvoices();
            writeChecks();
        } else if (type == kJournalCOL) {
            const JEVCollectionData& d = h.COL;
            db::Query& q =
                stmt(QStringLiteral("INSERT INTO ") + table +
                     QStringLiteral(
                         " (JEVNUM, ORNUM, ORDATE, PAYOR, ECONUNIT, REFNUM) VALUES (?, ?, ?, ?, ?, ?)"));
            q.bind(0, number_);
            q.bind(1, d.ORNum);
            q.bind(2, d.ORDate);
            q.bind(3, d.Payor);
            q.bind(4, QString());
            q.bind(5, d.RefNum);
            q.exec();
        } else if (type == kJournalCSD) {
            const JEVCashData& d = h.CSD;
            db::Query& q = stmt(
                QStringLiteral("INSERT INTO ") + table +
                QStringLiteral(" (JEVNUM, REFNUM, OFFICER, ACCOUNTABLE, SDONUM, MODE, ECONUNIT, DATEPAID)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
            q.bind(0, number_);
            q.bind(1, d.RefNum);
            q.bind(2, d.Officer);
            q.bind(3, d.Accountable);
            q.bind(4, d.SDONum);
            q.bind(5, d.Mode);
            q.bind(6, QStringLiteral("00")); // the cash-disbursement page is the one shown
            q.bind(7, d.DatePaid);
            q.exec();
        } else if (type == kJournalOTH) {
            const JEVGeneralData& d = h.GEN;
            db::Query& q =
                stmt(QStringLiteral("INSERT INTO ") + table +
                     QStringLiteral(" (JEVNUM, INVOICENUM, INVOICEDATE, PONUM, PODATE, PAYEE, CHECKNUM)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?)"));
            q.bind(0, number_);
            q.bind(1, d.InvoiceNum);
            q.bind(2, d.InvoiceDate);
            q.bind(3, d.PONum);
            q.bind(4, d.PODate);
            q.bind(5, d.Payee);
            q.bind(6, d.CheckNum);
            q.exec();
            writeInvoices();
            writePurchaseOrders();
        } else {
            // The header has already been inserted at this point, so the exception must lead to a
            // rollback of the transaction.
            throw InvalidTableName(QStringLiteral("Unknown journal type: ") + type);
        }
    }

    // Keeps null apart from empty text: a row that existed with an empty value gets empty text
    // back, while a voucher without an earlier row gets null.
    static void bindOptionalText(db::Query& q, int index, bool present, const QString& text) {
        if (present)
            q.bind(index, text);
        else
            q.bindNull(index);
    }

    // Rows without a number are the empty row a list grid leaves at its end.
    void writeList(data::MemTable& list, const QString& numField, const QString& dateField,
                   const QString& sql) {
        // The walk below moves the list's cursor, so the current row is remembered and restored at
        // the end. An empty list has no row to bookmark.
        const std::optional<quint64> current =
            list.isEmpty() ? std::nullopt : std::optional<quint64>(list.bookmark());
        for (list.first(); !list.eof(); list.next()) {
            const QString num = list.asString(numField).trimmed();
            if (num.isEmpty()) continue;
            db::Query& q = stmt(sql);
            q.bind(0, number_);
            q.bind(1, num);
            q.bind(2, list.asDate(dateField));
            q.exec();
        }
        if (current) list.gotoBookmark(*current);
    }

    void writeInvoices() {
        writeList(r_.Invoices, QStringLiteral("InvNum"), QStringLiteral("InvDate"),
                  QStringLiteral("INSERT INTO INVOICE (JEVNUM, INVNUM, INVDATE) VALUES (?, ?, ?)"));
    }

    void writePurchaseOrders() {
        writeList(r_.PO, QStringLiteral("Num"), QStringLiteral("Date"),
                  QStringLiteral("INSERT INTO PO (JEVNUM, PONUM, PODATE) VALUES (?, ?, ?)"));
    }

    void writeChecks() {
        data::MemTable& multi = r_.Multi;
        // Checks are numbered afresh from 1 in table order, so a check removed from the middle
        // leaves no gap.
        int line = 0;
        for (multi.first(); !multi.eof(); multi.next()) {
            db::Query& q =
                stmt(QStringLiteral("INSERT INTO JEVDMULTICHK (JEVNUM, LINENUM, CHECKNUM, PAYEE, AMOUNT)"
                                    " VALUES (?, ?, ?, ?, ?)"));
            q.bind(0, number_);
            q.bind(1, ++line);
            q.bind(2, multi.asString(QStringLiteral("CheckNum")));
            q.bind(3, multi.asString(QStringLiteral("Payee")));
            q.bind(4, centavos(multi.asCurrency(QStringLiteral("Amount"))));
            q.exec();
        }
    }

    // ---- Lines -----------------------------------------------------------------------------------------

    void writeLines() {
        data::MemTable& tmp = r_.Tmp;
        // The cursor of Tmp really moves during the write, as the detail writers depend on it.
        // Controls are disabled for that time, and the user's row is restored before they are
        // enabled again.
        const std::optional<quint64> current =
            tmp.isEmpty() ? std::nullopt : std::optional<quint64>(tmp.bookmark());
        tmp.disableControls();
        int line = 0;
        for (tmp.first(); !tmp.eof(); tmp.next()) {
            ++line;
            const QString acctCode = tmp.asString(QStringLiteral("AcctCode"));
            db::Query& q = stmt(QStringLiteral(
                "INSERT INTO JEVD (JEVNUM, LINENUM, RESPCENTER, ACCOUNT, ACCTCODE, DEBIT, CREDIT)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)"));
            q.bind(0, number_);
            q.bind(1, line);
            q.bind(2, tmp.asString(QStringLiteral("Center")));
            q.bind(3, tmp.asString(QStringLiteral("Acct")));
            q.bind(4, acctCode);
            q.bind(5, centavos(tmp.asCurrency(kDebit)));
            q.bind(6, centavos(tmp.asCurrency(kCredit)));
            q.exec();
            writeSubsidiaries(line, acctCode);
            writeCenters(line, acctCode);
        }
        if (current) tmp.gotoBookmark(*current);
        tmp.enableControls();
    }

    // No row is matched to the line here, so Subs has to show just the rows of the line Tmp stands
    // on. This is why writeLines walks Tmp by its cursor and not by index.
    void writeSubsidiaries(int line, const QString& acctCode) {
        data::MemTable& subs = r_.Subs;
        for (subs.first(); !subs.eof(); subs.next()) {
            // Skips the row's level-2 rows as well, since writeLevel2 is called further down for
            // the rows that get this far.
            if (!nonZero(subs)) continue;
            const QString subCode = subs.asString(QStringLiteral("SubAcctCode"));
            db::Query& q =
                stmt(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT,"
                                    " ADVANCEJEVNUM, LINENUM) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            q.bind(0, number_);
            q.bind(1, acctCode);
            q.bind(2, subCode);
            q.bind(3, centavos(subs.asCurrency(kDebit)));
            q.bind(4, centavos(subs.asCurrency(kCredit)));
            q.bind(5, subs.asString(QStringLiteral("AdvanceJEV")));
            q.bind(6, line);
            q.exec();
            // Changing a stored voucher leaves LASTCHECKNUM alone, so correcting an old check
            // voucher does not set the next-check proposal back.
            if (new_ && acctCode.trimmed() == kCashInBank) recordCheckNumber(subCode);
            writeLevel2(line, acctCode, subCode);
        }
    }

    // Called while Subs stands on the parent row. Like Subs, Sub2 is not filtered here and has to
    // show just the rows that belong to that parent.
    void writeLevel2(int line, const QString& acctCode, const QString& subCode) {
        data::MemTable& sub2 = r_.Sub2;
        for (sub2.first(); !sub2.eof(); sub2.next()) {
            if (!nonZero(sub2)) continue;
            db::Query& q =
                stmt(QStringLiteral("INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE,"
                                    " DEBIT, CREDIT, ADVANCEJEVNUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
            q.bind(0, number_);
            q.bind(1, line);
            q.bind(2, acctCode);
            q.bind(3, subCode);
            q.bind(4, sub2.asString(QStringLiteral("Code")));
            q.bind(5, centavos(sub2.asCurrency(kDebit)));
            q.bind(6, centavos(sub2.asCurrency(kCredit)));
            q.bind(7, sub2.asString(QStringLiteral("AdvanceJEVNum")));
            q.exec();
        }
    }

    // Centers hang on the line directly, beside the subsidiaries and not below them. CC must show
    // the rows of Tmp's current line.
    void writeCenters(int line, const QString& acctCode) {
        data::MemTable& cc = r_.CC;
        for (cc.first(); !cc.eof(); cc.next()) {
            if (!nonZero(cc)) continue;
            db::Query& q =
                stmt(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT,"
                                    " OBRNUM) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            q.bind(0, number_);
            q.bind(1, line);
            q.bind(2, acctCode);
            q.bind(3, cc.asString(QStringLiteral("Code")));
            q.bind(4, centavos(cc.asCurrency(kDebit)));
            q.bind(5, centavos(cc.asCurrency(kCredit)));
            q.bind(6, cc.asString(QStringLiteral("ObRNum")));
            q.exec();
        }
    }

    // The check number of a new check voucher, remembered per bank subsidiary for the next-check proposal.
    // Vouchers of other types, an empty check box and a number wider than the column record nothing.
    void recordCheckNumber(const QString& subCode) {
        // The width is tested after trimming: 15 characters are recorded, 16 are not. A number
        // that is too wide is passed over and not cut, and the voucher itself is still saved.
        const QString check = r_.Header.CKD.CheckNum.trimmed();
        if (r_.Header.JEVType != kJournalCKD || check.isEmpty() || check.size() > kLastCheckNumWidth) return;
        db::Query& update = stmt(
            QStringLiteral("UPDATE LASTCHECKNUM SET CHECKNUM = ? WHERE FUNDCODE = ? AND SUBACCTCODE = ?"));
        update.bind(0, check);
        update.bind(1, c_.FundCode);
        update.bind(2, subCode);
        // Both statements are bound before either runs, with the same three values in the same
        // order, so that whichever one takes effect stores the same row for the fund and
        // subsidiary.
        db::Query& insert = stmt(
            QStringLiteral("INSERT INTO LASTCHECKNUM (CHECKNUM, FUNDCODE, SUBACCTCODE) VALUES (?, ?, ?)"));
        insert.bind(0, check);
        insert.bind(1, c_.FundCode);
        insert.bind(2, subCode);
        db::UpdateElseInsert(update, insert);
    }

    // LINENUM is the record's own LineNum here, not a running count, so the rows need not be
    // consecutive. Rows with a zero amount are written too.
    void writeCashFlow() {
        data::MemTable& cf = r_.CF;
        for (cf.first(); !cf.eof(); cf.next()) {
            db::Query& q =
                stmt(QStringLiteral("INSERT INTO JEVDATACF (JEVNUM, LINENUM, AMOUNT) VALUES (?, ?, ?)"));
            q.bind(0, number_);
            q.bind(1, cf.asInt(QStringLiteral("LineNum")));
            q.bind(2, centavos(cf.asCurrency(QStringLiteral("Amount"))));
            q.exec();
        }
    }

    // ---- Header ----------------------------------------------------------------------------------------

    void writeHeader(bool pending) {
        const JEVHeader& h = r_.Header;
        // Economic units apply to fund "100" alone. Other funds, and a unit name for which no code
        // is found, are stored as "00".
        QString econUnit = QStringLiteral("00");
        if (c_.FundCode == QStringLiteral("100")) {
            const QString code = EconUnitCodeOfName(db_, tr_, h.EconUnitName);
            if (!code.isEmpty()) econUnit = code;
        }
        QString costCenter;
        bool cashFlow = false;
        Currency amount;
        // Reads the lines by index, which leaves Tmp's cursor and the detail tables that depend on
        // it where they are.
        for (int row = 0; row < r_.Tmp.recordCount(); ++row) {
            const data::Record line = r_.Tmp.record(row);
            const QString center = line.asString(QStringLiteral("Center")).trimmed();
            // Takes the first center that is not blank: lines with "", "A" and "B" give "A".
            if (costCenter.isEmpty()) costCenter = center;
            // This compares text, not numbers. "10102010" sorts before "120" because its second
            // character is smaller, so it marks the voucher, while "12001010" and "20101010" do
            // not. One such line is enough.
            if (line.asString(QStringLiteral("AcctCode")) < QStringLiteral("120")) cashFlow = true;
            // Each debit is rounded before it is added, as writeLines rounds it. With rounding to
            // the nearest centavo, two debits of 10.004 are stored as 10.00 each and give 20.00,
            // where rounding the sum 20.008 would give 20.01.
            amount += centavos(line.asCurrency(kDebit));
        }

        // The values must stay in the order of JEVHeaderColumns(), with the save time between
        // XTRA2 and ECONUNIT. If the server clock reads 10:00:00.000 and the replaced header has
        // 10:00:05.000, the new TRANDATE is 10:00:05.001.
        db::Query& q = stmt(
            QStringLiteral("INSERT INTO ") + HeaderTableName(pending) + QStringLiteral(" (") +
            JEVHeaderColumns() +
            QStringLiteral(") VALUES (:JEVNUM, :JEVDATE, :JEVTYPE, :PREPAREDBY, :APPROVEDBY, :PARTICULARS,"
                           " :FUNDCODE, :AMOUNT, :CASHFLOWJEV, :COSTCENTER, :XTRA1, :XTRA2,"
                           // The time of this save, always later than the one it replaces: a workstation
                           // that retrieved the voucher before tells it from this one by it.
                           " COALESCE(MAXVALUE(CURRENT_TIMESTAMP,"
                           " DATEADD(1 MILLISECOND TO CAST(:PREVSAVE AS TIMESTAMP))), CURRENT_TIMESTAMP),"
                           " :ECONUNIT, :ADVANCEJEV, :USERID, :TFPROJ, :SIDE, :CLOSINGJEV, :APPROVER)"
                           " RETURNING TRANDATE"));
        q.bind(QStringLiteral("JEVNUM"), number_);
        q.bind(QStringLiteral("JEVDATE"), h.JEVDate);
        q.bind(QStringLiteral("JEVTYPE"), h.JEVType);
        q.bind(QStringLiteral("PREPAREDBY"), h.PreparedBy);
        q.bind(QStringLiteral("APPROVEDBY"), h.ApprovedBy);
        q.bind(QStringLiteral("PARTICULARS"), storedParticulars(h.Particulars));
        q.bind(QStringLiteral("FUNDCODE"), c_.FundCode);
        q.bind(QStringLiteral("AMOUNT"), amount);
        q.bind(QStringLiteral("CASHFLOWJEV"), cashFlow ? QStringLiteral("Y") : QString());
        q.bind(QStringLiteral("COSTCENTER"), costCenter);
        q.bind(QStringLiteral("XTRA1"), h.PreparedPosition);
        q.bind(QStringLiteral("XTRA2"), h.ApprovedPosition);
        q.bind(QStringLiteral("ECONUNIT"), econUnit);
        q.bind(QStringLiteral("ADVANCEJEV"), h.AdvanceJEVNum);
        // The user saving now becomes the stored author, and this is the USERID that the next
        // change is checked against.
        q.bind(QStringLiteral("USERID"), c_.UserID);
        q.bind(QStringLiteral("TFPROJ"), h.ProjCode);
        q.bind(QStringLiteral("SIDE"), h.Side);
        q.bind(QStringLiteral("CLOSINGJEV"), h.Closing ? QStringLiteral("Y") : QString());
        // A new voucher has no approver yet and gets null. A changed one gets back the approver
        // that lockStoredHeader read, because its old header row has been deleted.
        if (approver_.isEmpty())
            q.bindNull(QStringLiteral("APPROVER"));
        else
            q.bind(QStringLiteral("APPROVER"), approver_);
        // When this is null, DATEADD and MAXVALUE give null as well, and COALESCE falls back to
        // the current time. That covers a first save, which replaces nothing.
        q.bind(QStringLiteral("PREVSAVE"), previousSave_);
        q.exec();
        // Taken from the database and not from this workstation's clock, because lockStoredHeader
        // compares it for equality with the stored value.
        savedAt_ = q.field(QStringLiteral("TRANDATE")).asDateTime();
    }

    db::Database& db_;
    db::Transaction& tr_;
    JEVRecord& r_;
    const JEVActionContext& c_;
    // True for a new and for an approved voucher, false for a change. It decides whether the check
    // number is remembered.
    const bool new_;
    std::map<QString, std::unique_ptr<db::Query>> statements_;
    QString number_;
    bool pending_ = false;
    QString approver_;
    QDateTime previousSave_; // TRANDATE of the header this write replaces
    QDateTime savedAt_;      // TRANDATE of the header this write stored
    StoredCheckData stored_;
    bool keepStoredLists_ = false;
};

// Another header holds the number, or took it at the same moment (the number's key refused this one).
bool numberTaken(const db::DbError& e) {
    // The check goes by the constraint's name, so key violations in the detail tables are not
    // mistaken for a taken number. Renaming the constraint in the database would break this.
    return db::IsKeyViolation(e, QStringLiteral("PK_JEVNUMS"));
}

// The message for a number on file, looked up after the key refused it: the other header has
// committed by then.
QString takenNumberMessage(db::Database& db, const QString& number) {
    // Uses a transaction of its own, since the write that failed cannot be used for reading any
    // more. Only TMPJEVH is searched: a number not found there is reported as approved.
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM TMPJEVH WHERE JEVNUM = :NUM"));
    q.bind(QStringLiteral("NUM"), number);
    q.open();
    const bool pending = !q.eof();
    q.close();
    work.commit();
    return ExistingNumberMessage(pending);
}

// One transaction per attempt, retried when it meets another workstation's write (the voucher counter, a
// check number, the header being replaced) or, for a generated number, when another workstation saved that
// number typed at the same moment (the next attempt generates another). What still fails is refused in plain
// words; nothing was written.
template <class F> void write(db::Database& db, JEVRecord& record, bool generated, F&& attempt) {
    // The attempt may run several times, so it must build its state anew on each run and leave the
    // record's number and save time alone until this function returns.
    try {
        db::WriteWithRetries(
            db,
            [&](db::Transaction& tr) {
                attempt(tr);
                return true;
            },
            [&](const db::DbError& e) { return generated && numberTaken(e); });
    } catch (const db::DbError& e) {
        // Reached when the retries did not get past the conflict. Database errors other than this
        // and a taken typed number are passed on unchanged.
        if (db::IsWriteConflict(e)) throw JEVWriteRefused(WriteConflictMessage());
        if (!generated && numberTaken(e))
            throw JEVWriteRefused(takenNumberMessage(db, record.Header.JEVNum.trimmed()));
        throw;
    }
}

} // namespace

// The base class carries the text as UTF-8 for what(), while message_ keeps the QString for
// display.
JEVWriteRefused::JEVWriteRefused(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString ExistingNumberMessage(bool pending) {
    return pending ? QStringLiteral("Existing unapproved JEV number.")
                   : QStringLiteral("Existing approved JEV number.");
}

void SaveNewJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context) {
    // Decided once, before the first attempt. As the record's number stays empty until the write
    // has succeeded, each retry generates a number again.
    const bool generated = record.Header.JEVNum.trimmed().isEmpty();
    QString number;
    QDateTime savedAt;
    write(db, record, generated, [&](db::Transaction& tr) {
        Writer writer(db, tr, record, context, true);
        writer.writeNew();
        number = writer.number();
        savedAt = writer.savedAt();
    });
    // Only a committed write gives the record its number: a refused one leaves the box as the user left it.
    record.Header.JEVNum = number;
    record.LoadedTranDate = savedAt;
}

void SaveChangedJEV(db::Database& db, JEVRecord& record, const JEVActionContext& context) {
    QDateTime savedAt;
    // Passes false for a generated number: when the voucher's new number is taken, another attempt
    // would meet the same number, so it is refused with a message instead.
    write(db, record, false, [&](db::Transaction& tr) {
        Writer writer(db, tr, record, context, false);
        writer.writeChanged();
        savedAt = writer.savedAt();
    });
    // Without this, the next save from the same window would compare the old time with the stored
    // one and be refused as changed on another workstation.
    record.LoadedTranDate = savedAt;
}

// Works in the caller's transaction, without retries or translation of database errors, and the
// caller commits. If the voucher keeps its number, its pending header must be gone beforehand, or
// writeNew refuses the number as being on file.
void WriteApprovedJEV(db::Database& db, db::Transaction& tr, JEVRecord& record,
                      const JEVActionContext& context) {
    // A copy, so that the caller's context keeps its ControlMode. With "N" the header goes to JEVH
    // even where control mode is on. The Writer holds a reference to this copy, so it has to be
    // declared first.
    JEVActionContext approved = context;
    approved.ControlMode = QStringLiteral("N");
    Writer writer(db, tr, record, approved, true);
    writer.writeNew();
    // Set before the caller's commit. If the caller rolls back, the record still holds this number
    // and time, so the caller has to deal with them.
    record.Header.JEVNum = writer.number();
    record.LoadedTranDate = writer.savedAt();
}

} // namespace vantor
