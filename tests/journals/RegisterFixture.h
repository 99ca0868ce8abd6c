#pragma once
// A database with vouchers written straight into the voucher tables, for the cash-in-bank register and the
// transactions report (their engine and window tests alike).
#include "platform/db/Currency.h"
#include "tests/support/schema/ProgramFixture.h"

#include <optional>

namespace vantor::test {

// An amount as the tests compare it: "-" for NULL, else the plain decimal ("1000", "2100.5").
inline QString Shown(const std::optional<Currency>& c) {
    return c ? c->toPlainString() : QStringLiteral("-");
}

class RegisterFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
    }

    void voucher(const QString& number, const QString& date, const QString& type,
                 const QString& fund = QStringLiteral("100"), const QString& unit = QStringLiteral("01")) {
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {number, date, type, QStringLiteral("Particulars of ") + number, fund, unit});
    }
    // A voucher line; an empty amount is NULL.
    void line(const QString& number, int n, const QString& acct, const QString& debit,
              const QString& credit) {
        exec(QStringLiteral(
                 "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, %1, ?, %2, %3)")
                 .arg(n)
                 .arg(orNull(debit), orNull(credit)),
             {number, acct});
    }
    void sub(const QString& number, int n, const QString& acct, const QString& code, const QString& debit,
             const QString& credit) {
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES (?, %1, ?, ?, %2, %3)")
                 .arg(n)
                 .arg(orNull(debit), orNull(credit)),
             {number, acct, code});
    }
    void checkData(const QString& number, const QString& mode, const QString& payee = {},
                   const QString& po = {}) {
        exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, MODE, PAYEE, PONUM, CHECKNUM, CHECKDATE)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {number, mode, payee, po, QStringLiteral("CHK-") + number.right(3),
              QStringLiteral("2024-03-05")});
    }
    void config(const QString& name, const QString& value) {
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?)"), {name, value});
    }
    void account(const QString& code, const QString& name) {
        exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME) VALUES (?, ?)"), {code, name});
    }

private:
    static QString orNull(const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : v; }
};

// The register's book: March 2024, bank account 10102010.
//   P1 (PS, ANA REYES, PO-1) credit 1,000.00; M1 (MOOE) credits 2,000.00 and 100.00; C1 (CO) 5,000.00;
//   T1 (TF) 300.00; decoys: S1, a fund 200 PS voucher (700.00); N1 without check data; E1 with an empty
//   mode; CS1 a cash disbursement on the bank; A1 dated 1 April.
class CashInBankBook : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        config(QStringLiteral("BANKACCTCODE"), QStringLiteral("10102010"));
        ckd(QStringLiteral("100-2024-03-0001"), "2024-03-04", QStringLiteral("PS"), {"1000.00"},
            QStringLiteral("ANA REYES"), QStringLiteral("PO-1"));
        ckd(QStringLiteral("100-2024-03-0002"), "2024-03-05", QStringLiteral("MOOE"), {"2000.00", "100.00"});
        ckd(QStringLiteral("100-2024-03-0003"), "2024-03-06", QStringLiteral("CO"), {"5000.00"});
        ckd(QStringLiteral("100-2024-03-0004"), "2024-03-31 23:30:00", QStringLiteral("TF"), {"300.00"});
        ckd(QStringLiteral("200-2024-03-0001"), "2024-03-07", QStringLiteral("PS"), {"700.00"}, {}, {},
            QStringLiteral("200"));
        ckd(QStringLiteral("100-2024-03-0005"), "2024-03-08", QString(), {"40.00"}); // no mode
        voucher(QStringLiteral("100-2024-03-0006"), "2024-03-09", QStringLiteral("CKD"));
        line(QStringLiteral("100-2024-03-0006"), 1, QStringLiteral("10102010"), {}, QStringLiteral("50.00"));
        voucher(QStringLiteral("100-2024-03-0007"), "2024-03-10", QStringLiteral("CSD"));
        line(QStringLiteral("100-2024-03-0007"), 1, QStringLiteral("10102010"), {}, QStringLiteral("60.00"));
        checkData(QStringLiteral("100-2024-03-0007"), QStringLiteral("PS"));
        ckd(QStringLiteral("100-2024-04-0001"), "2024-04-01", QStringLiteral("PS"), {"80.00"});
    }

    void ckd(const QString& number, const char* date, const QString& mode, const QStringList& credits,
             const QString& payee = {}, const QString& po = {}, const QString& fund = QStringLiteral("100")) {
        voucher(number, QString::fromLatin1(date), QStringLiteral("CKD"), fund);
        Currency sum;
        int n = 1;
        for (const QString& c : credits) {
            line(number, ++n, QStringLiteral("10102010"), {}, c);
            sum += *Currency::parse(c);
        }
        line(number, 1, QStringLiteral("50203010"), sum.toPlainString(), {});
        checkData(number, mode, payee, po);
    }
};

} // namespace vantor::test
