/*
 * Prepares the database, the current fund and the in-memory voucher record that dialog tests start
 * from. Rows reach the database through exec, which commits each statement on its own, so code
 * under test that opens a later transaction can read them. Values pass through bindAll, which
 * picks the binding by the variant's type. The record helpers touch no table of the database; they
 * fill a JEVRecord the way a loaded voucher would look. SetUp has to run before any of the insert
 * helpers, because they need its connection.
 */
#include "tests/jev/window/JEVSubsFixture.h"

#include "core/window/Lookup.h"
#include "jev/window/JEVSubs.h"
#include "jev/window/SelectFromAdvance.h"

namespace vantor::test {

// The fund values are assigned again for each test, so one that switches CurrentFundCode to "200"
// does not affect the next.
void JEVSubsFixture::SetUp() {
    ProgramFixture::SetUp();
    connect();
    CurrentFundCode = QStringLiteral("100");
    CurrentFundName = QStringLiteral("GENERAL FUND");
    SubsidiaryTable = QStringLiteral("CHARTSUB100");
}

// The forms are deleted before the base fixture is torn down, while what it set up still exists.
// Deleting a null pointer does nothing, so a form that was not created needs no check.
void JEVSubsFixture::TearDown() {
    delete frmJEVSubs;
    delete frmSelectFromAdvance;
    delete frmLookup;
    ProgramFixture::TearDown();
}

namespace {

// Binds by position from 0, so the list must follow the order of the question marks. Types without
// a branch of their own go in as text.
void bindAll(db::Query& q, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // The null test comes first because an empty QVariant matches none of the types below and
        // would end up bound as empty text instead of NULL.
        if (v.isNull())
            q.bindNull(i);
        else if (v.metaType().id() == QMetaType::QDate)
            q.bind(i, v.toDate());
        else if (v.metaType() == QMetaType::fromType<Currency>())
            q.bind(i, v.value<Currency>());
        else if (v.metaType().id() == QMetaType::Int)
            q.bind(i, v.toInt());
        else
            q.bind(i, v.toString());
    }
}

// Wraps the amount so that its meta type is Currency, which is what bindAll compares against to
// bind it as money and not as text.
QVariant money(Currency c) {
    return QVariant::fromValue(c);
}

} // namespace

void JEVSubsFixture::exec(const QString& sql, const QVariantList& values) {
    db::Work work(database());
    db::Query q(database(), work.tr());
    q.setSql(sql);
    bindAll(q, values);
    q.exec();
    work.commit();
}

// No row gives an empty string, the same as a blank column, so a caller cannot tell the two apart.
// Trimming removes the padding of fixed-width columns.
QString JEVSubsFixture::scalar(const QString& sql, const QVariantList& values) {
    db::Work work(database(), db::Transaction::Mode::ReadOnly);
    db::Query q(database(), work.tr());
    q.setSql(sql);
    bindAll(q, values);
    q.open();
    const QString v = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return v;
}

// An omitted cls is an empty QString, not an empty QVariant, so bindAll stores empty text and not
// NULL.
void JEVSubsFixture::addAccount(const QString& code, const QString& name, const QString& cls) {
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, CLASS, LVL) VALUES (?, ?, ?, 8)"),
         {code, name, cls});
}

// The fund is part of the table name, and a table name cannot be a bound parameter, hence the
// arg() call. The unit is written for fund "100" alone; for another fund the argument is ignored,
// because that insert names no ECONUNIT column.
void JEVSubsFixture::addSubsidiary(const QString& acctCode, const QString& subCode, const QString& name,
                                   const QString& unit, const QString& fund) {
    if (fund == QStringLiteral("100"))
        exec(QStringLiteral(
                 "INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES (?, ?, ?, ?)"),
             {acctCode, subCode, name, unit});
    else
        exec(QStringLiteral("INSERT INTO CHARTSUB%1 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES (?, ?, ?)")
                 .arg(fund),
             {acctCode, subCode, name});
}

// The fund is fixed at '100' here, whatever CurrentFundCode holds.
void JEVSubsFixture::addLevel2(const QString& acctCode, const QString& subCode, const QString& sub2Code,
                               const QString& name, const QString& unit) {
    exec(QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                        " VALUES ('100', ?, ?, ?, ?, ?)"),
         {acctCode, subCode, sub2Code, name, unit});
}

// The budget group becomes the first half of a center's budget code: group FIN on an account of
// class MOOE gives FIN-MOOE.
void JEVSubsFixture::addCenter(const QString& code, const QString& name, const QString& budgetGroup) {
    exec(QStringLiteral("INSERT INTO COSTCENTER (CENTERCODE, NAME, BUDGETGROUP) VALUES (?, ?, ?)"),
         {code, name, budgetGroup});
}

// An empty advanceJEV is turned into an empty QVariant so that the column becomes NULL; passing
// the string itself would store empty text. The particulars are built from the number, so each
// voucher can be told by its text: "A-1" gives "Particulars of A-1".
void JEVSubsFixture::addVoucher(const QString& number, const QDate& date, const QString& advanceJEV,
                                const QString& fund, const QString& unit) {
    exec(QStringLiteral(
             "INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, PARTICULARS, ADVANCEJEV,"
             " USERID) VALUES (?, ?, 'OTH', ?, ?, ?, ?, 'CLERK')"),
         {number, date, fund, unit, QStringLiteral("Particulars of ") + number,
          advanceJEV.isEmpty() ? QVariant() : QVariant(advanceJEV)});
}

// LINENUM is fixed at 1, so level-2 rows meant to share the posting's line number have to pass 1
// to addLevel2Posting.
void JEVSubsFixture::addPosting(const QString& number, const QString& acctCode, const QString& subCode,
                                Currency debit, Currency credit, const QString& advanceJEVNum) {
    exec(QStringLiteral(
             "INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, ADVANCEJEVNUM, LINENUM)"
             " VALUES (?, ?, ?, ?, ?, ?, 1)"),
         {number, acctCode, subCode, money(debit), money(credit),
          advanceJEVNum.isEmpty() ? QVariant() : QVariant(advanceJEVNum)});
}

void JEVSubsFixture::addLevel2Posting(const QString& number, int line, const QString& acctCode,
                                      const QString& subCode, const QString& sub2Code, Currency debit,
                                      Currency credit) {
    exec(QStringLiteral(
             "INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT, CREDIT)"
             " VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {number, line, acctCode, subCode, sub2Code, money(debit), money(credit)});
}

void JEVSubsFixture::addLine(JEVRecord& record, const QString& acctCode, const QString& name) {
    record.AppendLine(acctCode, name, {}, {});
}

// Needs a current line, so call addLine first. The values are set between append and post, which
// completes the row.
void JEVSubsFixture::addSavedSub(JEVRecord& record, const QString& subCode, const QString& name,
                                 Currency debit, Currency credit, const QString& advance) {
    record.Subs.append();
    record.Subs.setValue(QStringLiteral("SubAcctCode"), subCode);
    record.Subs.setValue(QStringLiteral("AcctName"), name);
    record.Subs.setValue(QStringLiteral("Debit"), debit);
    record.Subs.setValue(QStringLiteral("Credit"), credit);
    record.Subs.setValue(QStringLiteral("AdvanceJEV"), advance);
    record.Subs.post();
}

// Parents go in before their children: unit, accounts, subsidiaries, then level 2. Tests count on
// the gaps as well: 50201010 gets no subsidiary, and SUP02 is the one subsidiary with level-2
// rows.
void JEVSubsFixture::book() {
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'PROPER')"));
    addAccount(QStringLiteral("10102010"), QStringLiteral("Cash in Bank - Local Currency, Current Account"),
               QStringLiteral("CASH"));
    addAccount(QStringLiteral("10305010"), QStringLiteral("Advances for Operating Expenses"),
               QStringLiteral("ADV"));
    addAccount(QStringLiteral("20101010"), QStringLiteral("Accounts Payable"), QStringLiteral("LIAB"));
    addAccount(QStringLiteral("50201010"), QStringLiteral("Traveling Expenses - Local"),
               QStringLiteral("MOOE"));
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("LBP1"), QStringLiteral("LBP Main"));
    addSubsidiary(QStringLiteral("10102010"), QStringLiteral("LBP2"), QStringLiteral("LBP Branch"));
    addSubsidiary(QStringLiteral("10305010"), QStringLiteral("EMP01"), QStringLiteral("Ana Cruz"));
    addSubsidiary(QStringLiteral("10305010"), QStringLiteral("EMP02"), QStringLiteral("Ben Reyes"));
    addSubsidiary(QStringLiteral("20101010"), QStringLiteral("SUP01"), QStringLiteral("Acme Supply"));
    addSubsidiary(QStringLiteral("20101010"), QStringLiteral("SUP02"), QStringLiteral("Bay Traders"));
    addLevel2(QStringLiteral("20101010"), QStringLiteral("SUP02"), QStringLiteral("PO-1"),
              QStringLiteral("Order 1"));
    addLevel2(QStringLiteral("20101010"), QStringLiteral("SUP02"), QStringLiteral("PO-2"),
              QStringLiteral("Order 2"));
    addCenter(QStringLiteral("1011"), QStringLiteral("Mayor's Office"), QStringLiteral("GS"));
    addCenter(QStringLiteral("1021"), QStringLiteral("Treasurer's Office"), QStringLiteral("FIN"));
}

} // namespace vantor::test
