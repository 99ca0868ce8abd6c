/*
 * Keeps account templates, a TMPLH header with numbered TMPLD lines, and turns them into voucher
 * lines. Saving takes the next free number, loading appends the accounts and their subsidiaries to
 * a JEVRecord, and updating first checks that the stored template still equals the one the user
 * opened. Reads run in short read-only transactions. Writes go through db::WriteWithRetries, whose
 * callback may run more than once, so whatever depends on stored rows is worked out again inside
 * it. The two lookup functions at the end only describe a query and its fields.
 */
#include "jev/AccountTemplates.h"

#include "core/ColumnWidths.h"
#include "core/TableNames.h"
#include "jev/JEVEditLock.h"
#include "jev/JEVRecord.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowAsRead.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace vantor {

namespace {

// SaveAccountTemplate recognises a number already taken by this key name, so it must match the
// name used in the database.
const QString kNumberKey = QStringLiteral("UQ_TMPLH_IDNUM");

QString trimmed(db::Query& q, const char* field) {
    return q.field(QString::fromLatin1(field)).asString().trimmed();
}

// Lines separated by CR LF, as the particulars of vouchers are stored.
QString storedText(const QString& text) {
    QString s = text;
    // Reducing everything to LF first keeps an existing CR LF from turning into CR CR LF:
    // "A\r\nB\nC" becomes "A\r\nB\r\nC".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

// The greatest whole template number on file plus one; the first number when there is none.
int nextTemplateNumber(db::Database& db, db::Transaction& tr) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT IDNUM FROM TMPLH"));
    // Starting one below the first number makes an empty table yield exactly kFirstTemplateNumber.
    int greatest = kFirstTemplateNumber - 1;
    for (q.open(); !q.eof(); q.next()) {
        bool ok = false;
        // The numbers are read as text and compared as integers, so 99 and 100 lead to 101, where
        // a text comparison would rank "99" higher. Text that is not a whole number is passed
        // over.
        const int n = trimmed(q, "IDNUM").toInt(&ok);
        if (ok) greatest = std::max(greatest, n);
    }
    q.close();
    return greatest + 1;
}

void deleteTemplateRows(db::Database& db, db::Transaction& tr, const QString& idNum) {
    db::Query q(db, tr);
    // The lines go before their header, so neither statement leaves lines without one. Both run in
    // the caller's transaction and take effect together.
    for (const QString& table : {QStringLiteral("TMPLD"), QStringLiteral("TMPLH")}) {
        q.setSql(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE IDNUM = :ID"));
        q.bind(QStringLiteral("ID"), idNum);
        q.exec();
    }
}

void insertAccounts(db::Database& db, db::Transaction& tr, const QString& idNum, const QStringList& codes) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("INSERT INTO TMPLD (IDNUM, LINENUM, ACCTCODE) VALUES (:ID, :LINE, :CODE)"));
    int line = 0;
    for (const QString& code : codes) {
        q.bind(QStringLiteral("ID"), idNum);
        // Lines count from 1 in list order, and readAccounts sorts by this number to restore that
        // order. An empty code is written and takes a number too.
        q.bind(QStringLiteral("LINE"), static_cast<int64_t>(++line));
        q.bind(QStringLiteral("CODE"), code.trimmed());
        q.exec();
    }
}

QList<TemplateAccount> readAccounts(db::Database& db, db::Transaction& tr, const QString& idNum) {
    db::Query q(db, tr);
    // The left join keeps a line whose account is no longer in CHART; an inner join would drop it
    // silently. CHARTCODE is null for such a line, which sets InChart to false.
    q.setSql(QStringLiteral("SELECT TMPLD.ACCTCODE, CHART.ACCTNAME, CHART.ACCTCODE AS CHARTCODE FROM TMPLD"
                            " LEFT JOIN CHART ON CHART.ACCTCODE = TMPLD.ACCTCODE"
                            " WHERE TMPLD.IDNUM = :ID ORDER BY TMPLD.LINENUM"));
    q.bind(QStringLiteral("ID"), idNum);
    QList<TemplateAccount> accounts;
    for (q.open(); !q.eof(); q.next())
        accounts << TemplateAccount{trimmed(q, "ACCTCODE"), trimmed(q, "ACCTNAME"),
                                    !q.field(QStringLiteral("CHARTCODE")).isNull()};
    q.close();
    return accounts;
}

// The subsidiaries of an account in the voucher's fund, each with its level-2 subsidiaries, appended to
// the current line without amounts. True when the account has any.
class SubsidiaryLister {
public:
    // table_ is initialised from fund_, so fund_ must stay declared before it. The unit name may
    // need a query, so the transaction has to be active already. Only in fund 100 do the two
    // selects filter by ECONUNIT; listInto must bind UNIT under that same condition, or parameters
    // and SQL no longer match.
    SubsidiaryLister(db::Database& db, db::Transaction& tr, const QString& fundCode, const QString& unitName)
        : fund_(fundCode.trimmed()), table_(SubsidiaryTableName(fund_)), subs_(db, tr), level2_(db, tr) {
        generalFund_ = fund_ == QStringLiteral("100");
        if (generalFund_)
            unit_ = unitName.toUpper() == QStringLiteral("PROPER")
                        ? QStringLiteral("01")
                        : EconUnitCodeOfName(db, tr, unitName.toUpper());
        subs_.setSql(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM ") + table_ +
                     QStringLiteral(" WHERE ACCTCODE = :ACCT") +
                     (generalFund_ ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()) +
                     QStringLiteral(" ORDER BY SUBACCTCODE"));
        level2_.setSql(QStringLiteral("SELECT SUB2CODE, NAME FROM CHARTSUB2 WHERE FUNDCODE = :FUND"
                                      " AND ACCTCODE = :ACCT AND SUBACCTCODE = :SUB") +
                       (generalFund_ ? QStringLiteral(" AND ECONUNIT = :UNIT") : QString()) +
                       QStringLiteral(" ORDER BY SUB2CODE"));
    }

    // Both queries are prepared once and rebound for each account. The line that receives the
    // subsidiaries must be posted and current in record.Tmp before the call.
    bool listInto(JEVRecord& record, const QString& acctCode) {
        struct Row {
            QString code, name;
        };
        QList<Row> rows;
        subs_.bind(QStringLiteral("ACCT"), acctCode);
        if (generalFund_) subs_.bind(QStringLiteral("UNIT"), unit_);
        for (subs_.open(); !subs_.eof(); subs_.next())
            rows.push_back({subs_.field(QStringLiteral("SUBACCTCODE")).asString().trimmed(),
                            subs_.field(QStringLiteral("ACCTNAME")).asString().trimmed()});
        // The subsidiaries are collected and the query closed before the record is touched or the
        // level-2 query is opened.
        subs_.close();
        for (const Row& row : rows) {
            record.Subs.append();
            record.Subs.setValue(QStringLiteral("SubAcctCode"), row.code);
            record.Subs.setValue(QStringLiteral("AcctName"), row.name);
            // Posted before its level-2 rows are added, because those belong to the subsidiary
            // that is current at that moment. An account with subsidiaries A, having two level-2
            // rows, and B, having none, adds two rows to Subs and two to Sub2.
            record.Subs.post();
            level2_.bind(QStringLiteral("FUND"), fund_);
            level2_.bind(QStringLiteral("ACCT"), acctCode);
            level2_.bind(QStringLiteral("SUB"), row.code);
            if (generalFund_) level2_.bind(QStringLiteral("UNIT"), unit_);
            for (level2_.open(); !level2_.eof(); level2_.next()) {
                record.Sub2.append();
                record.Sub2.setValue(QStringLiteral("Code"),
                                     level2_.field(QStringLiteral("SUB2CODE")).asString().trimmed());
                record.Sub2.setValue(QStringLiteral("AcctName"),
                                     level2_.field(QStringLiteral("NAME")).asString().trimmed());
                record.Sub2.post();
            }
            level2_.close();
            record.Sub2.first();
        }
        record.Subs.first();
        // The caller stores this answer as the line's WithSubs.
        return !rows.isEmpty();
    }

private:
    QString fund_;
    QString table_;
    bool generalFund_ = false;
    QString unit_;
    db::Query subs_;
    db::Query level2_;
};

} // namespace

// The base class keeps a std::string for what(), while message_ keeps the original QString for
// display without converting it back.
AccountTemplateRefused::AccountTemplateRefused(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// Goes through the lines by index, so the cursor of record.Tmp stays where it is. Lines without a
// code yield empty entries, which keeps the positions of the others.
QStringList VoucherAcctCodes(const JEVRecord& record) {
    QStringList codes;
    const data::MemTable& tmp = record.Tmp;
    for (int i = 0; i < tmp.recordCount(); ++i)
        codes << tmp.record(i).asString(QStringLiteral("AcctCode")).trimmed();
    return codes;
}

// Returns the number the template was stored under. If two workstations both find 7 as the
// greatest, both try 8; the one refused by the key runs the callback again, finds 8 on file and
// takes 9. The variable number sits outside the callback, so it ends up with the value of the last
// attempt.
QString SaveAccountTemplate(db::Database& db, const AccountTemplate& tmpl) {
    QString number;
    db::WriteWithRetries(
        db,
        [&](db::Transaction& tr) {
            number = QString::number(nextTemplateNumber(db, tr));
            // Lines left under the number without their template. A template another workstation has
            // just saved under it stays: the key then refuses this one, which takes the next number.
            db::Query orphans(db, tr);
            // Such leftover lines would otherwise show up among the new template's accounts, since
            // readAccounts selects by IDNUM alone.
            orphans.setSql(QStringLiteral("DELETE FROM TMPLD WHERE IDNUM = :ID"
                                          " AND NOT EXISTS (SELECT 1 FROM TMPLH WHERE IDNUM = :ID2)"));
            orphans.bind(QStringLiteral("ID"), number);
            orphans.bind(QStringLiteral("ID2"), number);
            orphans.exec();
            db::Query q(db, tr);
            q.setSql(QStringLiteral("INSERT INTO TMPLH (IDNUM, NAME, JEVTYPE, PARTICULARS)"
                                    " VALUES (:ID, :NAME, :TYPE, :PARTICULARS)"));
            q.bind(QStringLiteral("ID"), number);
            q.bind(QStringLiteral("NAME"), tmpl.Name);
            q.bind(QStringLiteral("TYPE"), tmpl.JEVType);
            q.bind(QStringLiteral("PARTICULARS"), storedText(tmpl.Particulars));
            q.exec();
            insertAccounts(db, tr, number, tmpl.AcctCodes);
            return true;
        },
        // Another workstation took the number at the same moment: the next attempt takes the one after it.
        [](const db::DbError& e) { return db::IsKeyViolation(e, kNumberKey); });
    return number;
}

// Fills the voucher from a template. record.Fund must be set before the call, because it decides
// where subsidiaries are looked up. Lines are appended to record.Tmp, so rows already there
// remain. When no header has this number, Found is not set and the voucher's header fields are
// left alone.
TemplateLoad LoadAccountTemplate(db::Database& db, JEVRecord& record, const QString& idNum,
                                 const QString& econUnitName) {
    TemplateLoad load;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT PARTICULARS FROM TMPLH WHERE IDNUM = :ID"));
    q.bind(QStringLiteral("ID"), idNum.trimmed());
    q.open();
    if (!q.eof()) {
        load.Found = true;
        record.Header.JEVNum.clear();
        QString particulars = trimmed(q, "PARTICULARS");
        // Undoes storedText: in memory the particulars use plain LF.
        particulars.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // A template may hold more than a voucher's particulars take.
        const int width = ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("PARTICULARS"));
        // Text is cut from its end, one character at a time, and measured again by
        // StoredMemoLength after each cut, not by size().
        while (StoredMemoLength(particulars) > width)
            particulars.chop(1);
        record.Header.Particulars = particulars;
    }
    q.close();

    SubsidiaryLister lister(db, work.tr(), record.Fund.Code, econUnitName);
    data::MemTable& tmp = record.Tmp;
    for (const TemplateAccount& account : readAccounts(db, work.tr(), idNum.trimmed())) {
        // A code that has left the chart is reported in MissingAccounts and gets no line, so the
        // voucher may end up with fewer lines than the template. A line with an empty code is kept
        // as an empty line.
        if (!account.InChart && !account.AcctCode.isEmpty()) {
            load.MissingAccounts << account.AcctCode;
            continue;
        }
        tmp.append();
        tmp.setValue(QStringLiteral("AcctCode"), account.AcctCode);
        tmp.setValue(QStringLiteral("Acct"), account.AcctName);
        // Posted here so that the line exists before listInto adds subsidiaries to it. Whether
        // there are any is known only afterwards, which is why the line is then edited a second
        // time.
        tmp.post();
        const bool withSubs = !account.AcctCode.isEmpty() && lister.listInto(record, account.AcctCode);
        tmp.edit();
        tmp.setValue(QStringLiteral("WithSubs"), withSubs);
        tmp.post();
    }
    tmp.first();
    // The commit comes last because the lister's queries run in this same transaction.
    work.commit();
    return load;
}

bool AccountTemplateExists(db::Database& db, const QString& idNum) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    // The constant spares reading any column: whether a row comes back is the whole answer.
    q.setSql(QStringLiteral("SELECT 1 FROM TMPLH WHERE IDNUM = :ID"));
    q.bind(QStringLiteral("ID"), idNum.trimmed());
    q.open();
    const bool found = !q.eof();
    q.close();
    work.commit();
    return found;
}

QList<TemplateSummary> ListAccountTemplates(db::Database& db) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT IDNUM, NAME FROM TMPLH ORDER BY NAME"));
    QList<TemplateSummary> list;
    for (q.open(); !q.eof(); q.next())
        list << TemplateSummary{trimmed(q, "IDNUM"), trimmed(q, "NAME")};
    q.close();
    work.commit();
    return list;
}

// The accounts come in LINENUM order, the order in which UpdateAccountTemplate compares them.
QList<TemplateAccount> ReadTemplateAccounts(db::Database& db, const QString& idNum) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    QList<TemplateAccount> accounts = readAccounts(db, work.tr(), idNum.trimmed());
    work.commit();
    return accounts;
}

// An empty result means the name is acceptable. Surrounding blanks do not count: with a width of
// 30, a name of 30 letters and a trailing space passes, while 31 letters or blanks alone are
// refused.
QString TemplateNameRefusal(const QString& name) {
    const int width = ColumnWidth(QStringLiteral("TMPLH"), QStringLiteral("NAME"));
    const QString trimmedName = name.trimmed();
    if (!trimmedName.isEmpty() && trimmedName.size() <= width) return {};
    return QStringLiteral("Enter a name of at most %1 characters for the template.").arg(width);
}

// Replaces a template's name and accounts if nobody has changed them since they were loaded.
// loadedName and loadedAccounts must be the values read when the template was opened, not the
// edited ones. Type and particulars are not touched. A refusal is thrown as
// AccountTemplateRefused, and the name is checked before any transaction starts.
void UpdateAccountTemplate(db::Database& db, const QString& idNum, const QString& loadedName,
                           const QList<TemplateAccount>& loadedAccounts, const QString& name,
                           const QStringList& acctCodes) {
    const QString id = idNum.trimmed();
    if (const QString refusal = TemplateNameRefusal(name); !refusal.isEmpty())
        throw AccountTemplateRefused(refusal);
    QStringList codes;
    for (const QString& code : acctCodes)
        if (!code.trimmed().isEmpty()) codes << code.trimmed();
    QStringList loadedCodes;
    for (const TemplateAccount& a : loadedAccounts)
        loadedCodes << a.AcctCode;

    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // The header is locked as it was opened, so a second workstation's save of the template waits for
        // this one and then finds it changed.
        const AccountTemplateRefused changed(
            QStringLiteral("This template was changed on another workstation since "
                           "you opened it. Nothing was saved; open it again."));
        db::RowAsRead header(QStringLiteral("TMPLH"));
        header.key(QStringLiteral("IDNUM"), id).wasText(QStringLiteral("NAME"), loadedName);
        try {
            header.lock(tr);
        } catch (const db::RowChanged&) {
            // The lock fails alike for a changed and a missing header; counting the rows under the
            // key tells which message applies.
            if (header.rowsOfKey(tr) == 0)
                throw AccountTemplateRefused(
                    QStringLiteral("This template was deleted on another workstation. Nothing was saved."));
            throw changed;
        }
        QStringList storedCodes;
        for (const TemplateAccount& a : readAccounts(db, tr, id))
            storedCodes << a.AcctCode;
        // The header check compares only the name, so a change to the accounts alone is caught
        // here. Order matters too: loaded 101, 202 against stored 202, 101 is refused.
        if (storedCodes != loadedCodes) throw changed;
        db::Query q(db, tr);

        q.setSql(QStringLiteral("UPDATE TMPLH SET NAME = :NAME WHERE IDNUM = :ID"));
        q.bind(QStringLiteral("NAME"), name);
        q.bind(QStringLiteral("ID"), id);
        q.exec();
        // All lines are removed and written anew, so added, removed and reordered accounts need no
        // separate handling.
        q.setSql(QStringLiteral("DELETE FROM TMPLD WHERE IDNUM = :ID"));
        q.bind(QStringLiteral("ID"), id);
        q.exec();
        insertAccounts(db, tr, id, codes);
        return true;
    });
}

// Deleting a number that is not on file removes no rows and raises no error.
void DeleteAccountTemplate(db::Database& db, const QString& idNum) {
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        deleteTemplateRows(db, tr, idNum.trimmed());
        return true;
    });
}

// Describes a list sorted and searched by name that returns the template's number. An empty text
// drops the condition, and Params then stays empty because the SQL has no :TEXT to bind.
LookupRequest TemplatesLookup(const QString& nameContains) {
    LookupRequest r;
    if (nameContains.isEmpty()) {
        r.Sql = QStringLiteral("SELECT IDNUM,NAME FROM TMPLH ORDER BY NAME");
    } else {
        // CONTAINING takes the text literally (no wildcards) and ignores case.
        r.Sql = QStringLiteral("SELECT IDNUM,NAME FROM TMPLH WHERE NAME CONTAINING :TEXT ORDER BY NAME");
        r.Params = {{QStringLiteral("TEXT"), nameContains}};
    }
    r.SearchField = QStringLiteral("NAME");
    r.ReturnField = QStringLiteral("IDNUM");
    return r;
}

// The text filters by account name, but the rows are sorted and searched by code, and that code is
// also what is returned.
LookupRequest TemplateAccountLookup(const QString& nameContains) {
    LookupRequest r;
    r.Sql = QStringLiteral("SELECT ACCTCODE, ACCTNAME FROM CHART WHERE ACCTNAME CONTAINING :TEXT"
                           " ORDER BY ACCTCODE");
    r.Params = {{QStringLiteral("TEXT"), nameContains}};
    r.SearchField = QStringLiteral("ACCTCODE");
    r.ReturnField = QStringLiteral("ACCTCODE");
    return r;
}

} // namespace vantor
