/*
 * Saves complete vouchers through the fixture and checks what reaches the tables, the number
 * sequence and the program's settings. Vouchers saved within one test share a database, so the
 * order of the saves matters: each builds on the sequence value and the last check numbers left by
 * the one before.
 */
#include "core/SharedState.h"
#include "jev/window/JEVSaveAction.h"
#include "platform/ini/IniFile.h"
#include "tests/jev/window/JEVSaveFixture.h"

using namespace vantor;
using vantor::test::centavosOfPesos;

namespace {

using JEVSave = test::JEVSaveTest;

} // namespace

// The number is made of the fund, the voucher's year and month, and the sequence value in five
// digits: 100, 2024-03 and 17 give 100-2024-03-00017.
TEST_F(JEVSave, ABlankNumberGetsTheNextNumberOfTheSequenceAndEveryTableItsRows) {
    setSequence(16);
    JEVRecord v;
    fullVoucher(v, kJournalCKD);
    saveNew(v);

    const QString number = QStringLiteral("100-2024-03-00017");
    EXPECT_EQ(v.Header.JEVNum, number);
    // An increment of 0 reads the sequence without moving it, so the second voucher below still
    // gets 18.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(JEVNUM_GENR, 0) FROM RDB$DATABASE")),
              QStringLiteral("17"));
    EXPECT_EQ(count(QStringLiteral("JEVH"), number), 1);
    EXPECT_EQ(count(QStringLiteral("TMPJEVH"), number), 0);
    EXPECT_EQ(count(QStringLiteral("JEVD"), number), 2);
    EXPECT_EQ(count(QStringLiteral("JEVSUBS"), number), 2);
    EXPECT_EQ(count(QStringLiteral("JEVSUBS2"), number), 1);
    EXPECT_EQ(count(QStringLiteral("JEVCC"), number), 1);
    EXPECT_EQ(count(QStringLiteral("JEVDATACKD"), number), 1);
    EXPECT_EQ(count(QStringLiteral("JEVDMULTICHK"), number), 2);
    EXPECT_EQ(count(QStringLiteral("INVOICE"), number), 2); // a check voucher's invoices are kept too
    EXPECT_EQ(count(QStringLiteral("PO"), number), 1);
    EXPECT_EQ(count(QStringLiteral("JEVDATACF"), number), 1);

    // There is no WHERE, so this must run while the first voucher is the only one in JEVH.
    // COALESCE is needed because joining a null would turn the whole text into null.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT FUNDCODE || '|' || JEVTYPE || '|' || AMOUNT || '|' || CASHFLOWJEV"
                              " || '|' || TRIM(COSTCENTER) || '|' || TRIM(ECONUNIT) || '|' || TRIM(USERID)"
                              " || '|' || SIDE || '|' || COALESCE(APPROVER, '<null>') FROM JEVH")),
        QStringLiteral("100            |CKD|1500.00|Y|0101|01|SYSDBA|D|<null>"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARTICULARS FROM JEVH")),
              QStringLiteral("Purchase of office supplies\r\nfor the first quarter"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ACCTCODE || '|' || CENTERCODE || '|' || DEBIT || '|' || OBRNUM"
                                    " FROM JEVCC")),
              QStringLiteral("50201010            |0101           |1500.00|OBR-2024-001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADVANCEJEVNUM FROM JEVSUBS2")),
              QStringLiteral("100-2024-01-00002"));
    // Subsidiary 002 gets the header's check number, 0004512, although the voucher's second check
    // is 0004513.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHECKNUM FROM LASTCHECKNUM WHERE FUNDCODE = '100'"
                                    " AND SUBACCTCODE = '002'")),
              QStringLiteral("0004512"));
    // This setting does not follow the sequence: it reads 0001 after voucher 17 and 2 after
    // voucher 18.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'")),
              QStringLiteral("0001"));
    EXPECT_EQ(v.LastNewJEVDate, QDate(2024, 3, 15));
    EXPECT_EQ(ini::IniFile::program().readString(QStringLiteral("Personnel"), QStringLiteral("PreparedBy")),
              QStringLiteral("ANA CRUZ"));

    JEVRecord second;
    fullVoucher(second, kJournalCOL);
    saveNew(second);
    EXPECT_EQ(second.Header.JEVNum, QStringLiteral("100-2024-03-00018"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = 'LASTJEVNUM'")),
              QStringLiteral("2"));
}

TEST_F(JEVSave, OnlyANewCheckVoucherWithACheckNumberRecordsItPerBankSubsidiary) {
    const QString lastCheck =
        QStringLiteral("SELECT CHECKNUM FROM LASTCHECKNUM WHERE FUNDCODE = '100' AND SUBACCTCODE = '001'");
    JEVRecord first;
    fullVoucher(first, kJournalCKD);
    saveNew(first);
    EXPECT_EQ(scalar(lastCheck), QStringLiteral("0004512"));

    // A voucher of another type touching the bank, and a check voucher without a number, leave it.
    JEVRecord collection;
    fullVoucher(collection, kJournalCOL);
    // A number of its own, so that it would show up in LASTCHECKNUM if a collection voucher were
    // recorded there.
    collection.Header.CKD.CheckNum = QStringLiteral("7777777");
    saveNew(collection);
    JEVRecord blank;
    fullVoucher(blank, kJournalCKD);
    blank.Header.CKD.CheckNum.clear();
    // The first voucher already holds order PO-CKD, so the later check vouchers are saved without
    // one.
    blank.PO.emptyTable();
    saveNew(blank);
    EXPECT_EQ(scalar(lastCheck), QStringLiteral("0004512"));

    JEVRecord next;
    fullVoucher(next, kJournalCKD);
    next.Header.CKD.CheckNum = QStringLiteral("0004600");
    next.PO.emptyTable();
    saveNew(next);
    EXPECT_EQ(scalar(lastCheck), QStringLiteral("0004600"));
    // Still one row for each of the subsidiaries 001 and 002: a later check replaces the number
    // and adds no row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LASTCHECKNUM")), QStringLiteral("2"));
}
