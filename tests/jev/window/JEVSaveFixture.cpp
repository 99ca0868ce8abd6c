/*
 * Builds vouchers in memory against a small chart in the test database, and turns vouchers and
 * stored rows into text that tests can compare. SetUp fills the chart first, because the row
 * helpers look account names up there through scalar. Those helpers share the cursors of the
 * voucher's data sets: startVoucher comes first, then line, and sub, sub2 and center work on the
 * row that is current at that moment. fullVoucher chains them into one balanced voucher and
 * saveNew passes it to SaveJEV. Afterwards stored and count read the tables, while describe reads
 * the record in memory.
 */
#include "tests/jev/window/JEVSaveFixture.h"

#include "jev/JEVTables.h"
#include "jev/window/JEVSaveAction.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <array>

namespace vantor::test {

namespace {

Currency cents(int64_t c) {
    return Currency::fromCentavos(c);
}

// Amounts enter a description as formatted text, so two of them compare as equal when they print
// alike.
QString amount(const data::MemTable& t, const char* field) {
    return t.asCurrency(QString::fromLatin1(field)).format();
}

} // namespace

// The base SetUp has to run first, since the inserts below go to the database it prepares. Account
// 10102010 is the one that gets subsidiaries, 001 and 002, and 001 alone gets a level-2 row, which
// is the shape fullVoucher relies on.
void JEVSaveTest::SetUp() {
    JEVTest::SetUp();
    addEconUnit(QStringLiteral("01"), QStringLiteral("PROPER"));
    addAccount(QStringLiteral("10101010"), QStringLiteral("Cash - Local Treasury"));
    addAccount(QStringLiteral("10102010"), QStringLiteral("Cash in Bank - Local Currency, Current Account"));
    addAccount(QStringLiteral("10301010"), QStringLiteral("Accounts Receivable"));
    addAccount(QStringLiteral("10301050"), QStringLiteral("Interests Receivable"));
    addAccount(QStringLiteral("10305010"), QStringLiteral("Advances for Operating Expenses"));
    addAccount(QStringLiteral("20101010"), QStringLiteral("Accounts Payable"));
    addAccount(QStringLiteral("20102030"), QStringLiteral("Due to Officers"));
    addAccount(QStringLiteral("40101010"), QStringLiteral("Real Property Tax"));
    addAccount(QStringLiteral("50201010"), QStringLiteral("Office Supplies Expenses"));
    addSubsidiary(QStringLiteral("CHARTSUB100"), QStringLiteral("10102010"), QStringLiteral("001"),
                  QStringLiteral("LBP Current Account"), QStringLiteral("01"));
    addSubsidiary(QStringLiteral("CHARTSUB100"), QStringLiteral("10102010"), QStringLiteral("002"),
                  QStringLiteral("DBP Current Account"), QStringLiteral("01"));
    // The row repeats fund 100, account 10102010 and sub-account 001, which ties A1 to the first
    // of the two subsidiaries above.
    exec(QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                        " VALUES ('100', '10102010', '001', 'A1', 'Payroll account', '01')"));
}

JEVActionContext JEVSaveTest::context(const QString& fund) const {
    return JEVActionContext{nullptr, fund, QStringLiteral("SYSDBA"), {}};
}

// Prepares the record through Add, as a new voucher would be, with fixed names for the
// signatories. The record still has no lines afterwards, so a test has to append them before it
// saves.
void JEVSaveTest::startVoucher(JEVRecord& v, const QString& type, const QDate& date) {
    JEVAddDefaults d;
    d.Today = date;
    d.UserID = QStringLiteral("SYSDBA");
    d.EconUnitIndex = 0;
    d.EconUnitName = QStringLiteral("PROPER");
    d.PreparedBy = QStringLiteral("ANA CRUZ");
    d.ApprovedBy = QStringLiteral("BEN REYES");
    d.PreparedPosition = QStringLiteral("Bookkeeper");
    d.ApprovedPosition = QStringLiteral("Accountant");
    v.EconUnitNames = {QStringLiteral("PROPER")};
    // A save leaves its voucher's date in this field, so it is cleared here in case the test uses
    // the same record again.
    v.LastNewJEVDate = QDate();
    v.Add(d);
    // Type and date are set after Add, so they hold whatever Add itself put into the header.
    v.Header.JEVType = type;
    v.Header.JEVDate = date;
}

// The account's name is read from CHART rather than passed in, so the code must be one that SetUp
// added; an unknown code gives an empty name and no error. The new line stays current after the
// post, and that is what lets sub and center follow without naming their line.
void JEVSaveTest::line(JEVRecord& v, const QString& code, int64_t debit, int64_t credit,
                       const QString& center) {
    v.Tmp.append();
    v.Tmp.setValue(QStringLiteral("AcctCode"), code);
    v.Tmp.setValue(QStringLiteral("Acct"),
                   scalar(QStringLiteral("SELECT ACCTNAME FROM CHART WHERE ACCTCODE = ?"), {code}));
    v.Tmp.setValue(QStringLiteral("Debit"), cents(debit));
    v.Tmp.setValue(QStringLiteral("Credit"), cents(credit));
    v.Tmp.setValue(QStringLiteral("Center"), center);
    // A line starts without subsidiaries; sub switches this on when it adds the first one.
    v.Tmp.setValue(QStringLiteral("WithSubs"), false);
    v.Tmp.post();
}

// Needs a current line, because it edits that line before it appends the subsidiary row. Calling
// it twice gives the line two rows, and setting WithSubs again does no harm. The caller has to
// make the subsidiary amounts add up to the line's amount, as nothing here checks it.
void JEVSaveTest::sub(JEVRecord& v, const QString& subCode, int64_t debit, int64_t credit,
                      const QString& advance) {
    v.Tmp.edit();
    v.Tmp.setValue(QStringLiteral("WithSubs"), true);
    v.Tmp.post();
    v.Subs.append();
    v.Subs.setValue(QStringLiteral("SubAcctCode"), subCode);
    // The name is looked up by account and sub-account together, the account coming from the
    // current line. The table is fixed to CHARTSUB100, so names are those of fund 100 whatever
    // fund the voucher is saved in.
    v.Subs.setValue(
        QStringLiteral("AcctName"),
        scalar(QStringLiteral("SELECT ACCTNAME FROM CHARTSUB100 WHERE ACCTCODE = ? AND SUBACCTCODE = ?"),
               {v.Tmp.asString(QStringLiteral("AcctCode")), subCode}));
    v.Subs.setValue(QStringLiteral("Debit"), cents(debit));
    v.Subs.setValue(QStringLiteral("Credit"), cents(credit));
    v.Subs.setValue(QStringLiteral("AdvanceJEV"), advance);
    v.Subs.post();
}

// Belongs after a call to sub, whose row is then the current one. The name is looked up by the
// level-2 code alone, which is enough while the chart holds a single A1; with a second A1 under
// another subsidiary, scalar would return whichever row came first.
void JEVSaveTest::sub2(JEVRecord& v, const QString& code, int64_t debit, int64_t credit,
                       const QString& advance) {
    v.Sub2.append();
    v.Sub2.setValue(QStringLiteral("Code"), code);
    v.Sub2.setValue(QStringLiteral("AcctName"),
                    scalar(QStringLiteral("SELECT NAME FROM CHARTSUB2 WHERE SUB2CODE = ?"), {code}));
    v.Sub2.setValue(QStringLiteral("Debit"), cents(debit));
    v.Sub2.setValue(QStringLiteral("Credit"), cents(credit));
    v.Sub2.setValue(QStringLiteral("AdvanceJEVNum"), advance);
    v.Sub2.post();
}

void JEVSaveTest::center(JEVRecord& v, const QString& code, int64_t debit, int64_t credit,
                         const QString& obr) {
    v.CC.append();
    // The center row carries its own copy of the line's account code, taken from the current line,
    // so center must be called before the next line is appended. In fullVoucher that order gives
    // the row account 50201010.
    v.CC.setValue(QStringLiteral("AcctCode"), v.Tmp.asString(QStringLiteral("AcctCode")));
    v.CC.setValue(QStringLiteral("Code"), code);
    v.CC.setValue(QStringLiteral("Debit"), cents(debit));
    v.CC.setValue(QStringLiteral("Credit"), cents(credit));
    v.CC.setValue(QStringLiteral("ObRNum"), obr);
    v.CC.post();
}

// The amounts balance at each level: 1500 pesos of expense against 1500 from the bank, split into
// 1000 for subsidiary 001 and 500 for 002, with level-2 row A1 covering the whole 1000. Changing
// one figure means changing the others with it. A blank number is left for the save to fill from
// the sequence.
void JEVSaveTest::fullVoucher(JEVRecord& v, const QString& type, const QString& number) {
    startVoucher(v, type);
    JEVHeader& h = v.Header;
    h.JEVNum = number;
    // The line break is deliberate: the save test expects it to be stored as a carriage return and
    // a line feed.
    h.Particulars = QStringLiteral("Purchase of office supplies\nfor the first quarter");
    h.AdvanceJEVNum = QStringLiteral("100-2024-01-00003");
    h.Closing = type == kJournalOTH;
    h.Side = QStringLiteral("D");
    // The side data of all four journal types is filled whatever the type is, so a test can tell
    // whether a save or a description picks the block that belongs to the type.
    h.COL = {QStringLiteral("JUAN DELA CRUZ"), QStringLiteral("OR-7781"), QDate(2024, 3, 14),
             QStringLiteral("REF-1")};
    h.CKD = {QStringLiteral("ACME OFFICE SUPPLY"),
             QStringLiteral("0004512"),
             QDate(2024, 3, 15),
             QStringLiteral("INV-1"),
             QDate(2024, 3, 1),
             QStringLiteral("PO-9"),
             QDate(2024, 2, 20),
             QStringLiteral("OR-2"),
             QDate(2024, 3, 16),
             QStringLiteral("RCI-3"),
             QStringLiteral("DV-4")};
    h.CSD = {QStringLiteral("RD-11"),
             QStringLiteral("PEDRO SANTOS"),
             QStringLiteral("MARIA LOPEZ"),
             QStringLiteral("SDO-5"),
             QDate(2024, 3, 18),
             QStringLiteral("MOOE")};
    h.GEN = {QStringLiteral("ACME"), QStringLiteral("INV-7"), QDate(2024, 3, 2),
             QStringLiteral("PO-8"), QDate(2024, 3, 3),       QStringLiteral("CHK-9")};

    line(v, QStringLiteral("50201010"), centavosOfPesos(1500), 0, QStringLiteral("0101"));
    center(v, QStringLiteral("0101"), centavosOfPesos(1500), 0, QStringLiteral("OBR-2024-001"));
    line(v, QStringLiteral("10102010"), 0, centavosOfPesos(1500));
    sub(v, QStringLiteral("001"), 0, centavosOfPesos(1000));
    sub2(v, QStringLiteral("A1"), 0, centavosOfPesos(1000), QStringLiteral("100-2024-01-00002"));
    sub(v, QStringLiteral("002"), 0, centavosOfPesos(500));

    // Records are appended by position, so the values must follow the field order of the set. The
    // amount is negative, -1500 pesos, matching the money that leaves the bank on the second line.
    v.CF.appendRecord({3, QString(), QVariant::fromValue(cents(-centavosOfPesos(1500)))});
    if (type == kJournalCKD) {
        // The two checks, 1000 and 500 pesos, add up to the bank line's 1500, and the first has
        // the same number as the header's check.
        v.Multi.appendRecord({QStringLiteral("0004512"), QVariant::fromValue(cents(centavosOfPesos(1000))),
                              QStringLiteral("ACME OFFICE SUPPLY")});
        v.Multi.appendRecord({QStringLiteral("0004513"), QVariant::fromValue(cents(centavosOfPesos(500))),
                              QStringLiteral("ACME BRANCH")});
    }
    if (type == kJournalCKD || type == kJournalOTH) {
        v.Invoices.appendRecord({QStringLiteral("INV-1"), QDate(2024, 3, 1)});
        v.Invoices.appendRecord({QStringLiteral("INV-2"), QDate(2024, 3, 5)});
        // The number is built from the type, for example PO-CKD or PO-OTH. Two vouchers of one
        // type therefore carry the same order, and a test that saves several of them empties PO on
        // the later ones.
        v.PO.appendRecord({QStringLiteral("PO-") + type, QDate(2024, 2, 20)}); // each type its own order
    }
    // Goes back to the expense line, so a test that calls sub or center after this adds to that
    // line and not to the bank line.
    v.Tmp.first();
}

// A failed assertion ends this helper but not the test that called it, so later checks still run
// and may fail as well. The prompts shown so far are printed with the failure, since they may say
// why the save was refused.
void JEVSaveTest::saveNew(JEVRecord& v, const QString& fund) {
    ASSERT_EQ(SaveJEV(db(), v, context(fund)).Result, JEVSaveResult::Saved)
        << prompts.texts().join(" | ").toStdString();
}

// Opens its own read-only transaction on each call, so it is meant for data that has been
// committed. Values are bound from position 0 in list order and must match the question marks in
// the statement. An empty result can mean no row or an empty value, so use count where the
// difference matters.
QString JEVSaveTest::scalar(const QString& sql, const QStringList& values) {
    db::Work work(db(), db::Transaction::Mode::ReadOnly);
    db::Query q(db(), work.tr());
    q.setSql(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bind(i, values[i]);
    q.open();
    // Trimming removes the padding of fixed-width columns at both ends only. Padding inside a
    // value that the statement joined together stays, and expected texts have to include it.
    const QString value = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return value;
}

// A table name cannot be bound as a parameter, so it is joined into the statement and only the
// voucher number is bound.
int JEVSaveTest::count(const QString& table, const QString& number) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE JEVNUM = ?"),
                  {number})
        .toInt();
}

// Comparing two results shows whether anything about a voucher changed between them. Each row is
// prefixed with its table's name, so equal values in different tables remain distinct.
QStringList JEVSaveTest::stored(const QString& number) {
    QStringList rows;
    QStringList tables{QStringLiteral("JEVH"), QStringLiteral("TMPJEVH")};
    tables += JEVDetailTables();
    db::Work work(db(), db::Transaction::Mode::ReadOnly);
    for (const QString& table : tables) {
        db::Query q(db(), work.tr());
        // Selecting all columns means that a column added to a table later joins the comparison
        // without a change here.
        q.setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE JEVNUM = ?"));
        q.bind(0, number);
        QStringList tableRows;
        for (q.open(); !q.eof(); q.next()) {
            QStringList fields;
            for (int i = 0; i < q.fieldCount(); ++i)
                fields << q.field(i).asString();
            tableRows << table + QLatin1Char(':') + fields.join(QLatin1Char('|'));
        }
        // The select has no order of its own, so the rows are sorted within their table. The
        // tables keep the order of the list, which makes the whole result repeatable.
        tableRows.sort();
        rows += tableRows;
    }
    work.commit();
    return rows;
}

// Sets the last number used and not the next one: after 16, the next voucher saved without a
// number gets 17.
void JEVSaveTest::setSequence(int value) {
    exec(QStringLiteral("SET GENERATOR JEVNUM_GENR TO %1").arg(value));
}

// Walks the data sets with their own cursors and leaves them at the end, which is why the record
// is not const. A test that goes on to use the current line has to move there again.
QStringList JEVSaveTest::describe(JEVRecord& v) {
    QStringList d;
    const JEVHeader& h = v.Header;
    // All values go into one arg call, which fills the markers in a single pass. A value that
    // itself contains something like %1 is therefore printed as it is.
    d << QStringLiteral("header %1 %2 %3 closing=%4 unit=%5 [%6] %7/%8 %9/%10")
             .arg(h.JEVNum, h.JEVDate.toString(Qt::ISODate), h.JEVType, QString::number(h.Closing),
                  h.EconUnitName, h.Particulars, h.PreparedBy, h.ApprovedBy, h.PreparedPosition,
                  h.ApprovedPosition);
    d << QStringLiteral("advance=%1 proj=%2 side=%3").arg(h.AdvanceJEVNum, h.ProjCode, h.Side);
    // Only the block of the voucher's own type is printed. Side data left in the other blocks, as
    // fullVoucher leaves it, does not make two descriptions differ.
    if (h.JEVType == kJournalCOL)
        d << QStringLiteral("COL %1 %2 %3 %4")
                 .arg(h.COL.Payor, h.COL.ORNum, h.COL.ORDate.toString(Qt::ISODate), h.COL.RefNum);
    if (h.JEVType == kJournalCKD) {
        const JEVCheckData& c = h.CKD;
        d << QStringLiteral("CKD %1 %2 %3 %4 %5 %6 %7 %8 %9")
                 .arg(c.Payee, c.CheckNum, c.CheckDate.toString(Qt::ISODate), c.InvoiceNum,
                      c.InvoiceDate.toString(Qt::ISODate), c.PONum, c.PODate.toString(Qt::ISODate), c.ORNum,
                      c.ORDate.toString(Qt::ISODate))
          << QStringLiteral("CKD %1 %2").arg(c.RCINum, c.DVNum);
    }
    if (h.JEVType == kJournalCSD)
        d << QStringLiteral("CSD %1 %2 %3 %4 %5 %6")
                 .arg(h.CSD.RefNum, h.CSD.Officer, h.CSD.Accountable, h.CSD.SDONum,
                      h.CSD.DatePaid.toString(Qt::ISODate), h.CSD.Mode);
    if (h.JEVType == kJournalOTH)
        d << QStringLiteral("OTH %1 %2 %3 %4 %5 %6")
                 .arg(h.GEN.Payee, h.GEN.InvoiceNum, h.GEN.InvoiceDate.toString(Qt::ISODate), h.GEN.PONum,
                      h.GEN.PODate.toString(Qt::ISODate), h.GEN.CheckNum);
    // The nested loops rely on Subs and CC showing the rows of the current line, and Sub2 those of
    // the current subsidiary. Row order counts too: the same lines in another order give another
    // description.
    for (v.Tmp.first(); !v.Tmp.eof(); v.Tmp.next()) {
        d << QStringLiteral("line %1 [%2] %3 %4 %5 subs=%6")
                 .arg(v.Tmp.asString(QStringLiteral("AcctCode")), v.Tmp.asString(QStringLiteral("Acct")),
                      v.Tmp.asString(QStringLiteral("Center")), amount(v.Tmp, "Debit"),
                      amount(v.Tmp, "Credit"), QString::number(v.Tmp.asBool(QStringLiteral("WithSubs"))));
        for (v.Subs.first(); !v.Subs.eof(); v.Subs.next()) {
            d << QStringLiteral("  sub %1 %2 %3 %4 adv=%5")
                     .arg(v.Subs.asString(QStringLiteral("SubAcctCode")),
                          v.Subs.asString(QStringLiteral("AcctName")), amount(v.Subs, "Debit"),
                          amount(v.Subs, "Credit"), v.Subs.asString(QStringLiteral("AdvanceJEV")));
            for (v.Sub2.first(); !v.Sub2.eof(); v.Sub2.next())
                d << QStringLiteral("    sub2 %1 %2 %3 %4 adv=%5")
                         .arg(v.Sub2.asString(QStringLiteral("Code")),
                              v.Sub2.asString(QStringLiteral("AcctName")), amount(v.Sub2, "Debit"),
                              amount(v.Sub2, "Credit"), v.Sub2.asString(QStringLiteral("AdvanceJEVNum")));
        }
        for (v.CC.first(); !v.CC.eof(); v.CC.next())
            d << QStringLiteral("  cc %1 %2 %3 %4")
                     .arg(v.CC.asString(QStringLiteral("Code")), amount(v.CC, "Debit"),
                          amount(v.CC, "Credit"), v.CC.asString(QStringLiteral("ObRNum")));
    }
    // Cash flow, checks, invoices and orders belong to the voucher as a whole, so they are listed
    // once, after the lines.
    for (v.CF.first(); !v.CF.eof(); v.CF.next())
        d << QStringLiteral("cf %1 %2").arg(v.CF.asString(QStringLiteral("LineNum")), amount(v.CF, "Amount"));
    for (v.Multi.first(); !v.Multi.eof(); v.Multi.next())
        d << QStringLiteral("check %1 %2 %3")
                 .arg(v.Multi.asString(QStringLiteral("CheckNum")), v.Multi.asString(QStringLiteral("Payee")),
                      amount(v.Multi, "Amount"));
    for (v.Invoices.first(); !v.Invoices.eof(); v.Invoices.next())
        d << QStringLiteral("invoice %1 %2")
                 .arg(v.Invoices.asString(QStringLiteral("InvNum")),
                      v.Invoices.asDate(QStringLiteral("InvDate")).toString(Qt::ISODate));
    for (v.PO.first(); !v.PO.eof(); v.PO.next())
        d << QStringLiteral("po %1 %2")
                 .arg(v.PO.asString(QStringLiteral("Num")),
                      v.PO.asDate(QStringLiteral("Date")).toString(Qt::ISODate));
    return d;
}

} // namespace vantor::test
