/*
 * Gives the journal tests one shared form and short inserts for settings, units, accounts and
 * vouchers. SetUp() connects before it selects the fund, window() creates the global form on first
 * use, and TearDown() deletes it before the base fixture goes down. A voucher is built from a
 * header, its lines and optional subsidiary rows, tied together by voucher number and line number;
 * the helpers check neither these links nor that debits equal credits.
 */
#pragma once
// The journals tests' fixture: a fresh database logged in as SYSDBA, the General Fund current, and helpers
// that put vouchers, charts and settings into it.
#include "core/Funds.h"
#include "journals/window/Journals.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QDate>

namespace vantor::test {

class JournalsTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        MakeFundCurrent(kGeneralFund);
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so a test that never called window() may end here
        // too.
        delete frmJournals;
        ProgramFixture::TearDown();
    }

    TfrmJournals& window() {
        // The form is created late so that a test can store ini values and CONFIG rows first;
        // later calls return the same form.
        if (!frmJournals) frmJournals = new TfrmJournals;
        return *frmJournals;
    }

    void setConfig(const QString& name, const QString& value) {
        // A plain INSERT: it adds a row and does not replace one, so it suits a name that is not
        // yet set.
        exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?)"), {name, value});
    }
    void addEconUnit(const QString& code, const QString& name) {
        // MATCHING (CODE) renames a unit that already has this code instead of adding a second
        // one.
        exec(QStringLiteral("UPDATE OR INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?) MATCHING (CODE)"),
             {code, name});
    }
    void addAccount(const QString& code, const QString& name) {
        exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, 'D', 8)"),
             {code, name});
    }
    void addSubsidiary(const QString& acct, const QString& sub, const QString& name, const QString& unit) {
        exec(QStringLiteral(
                 "INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES (?, ?, ?, ?)"),
             {acct, sub, name, unit});
    }
    // A voucher header in JEVH (or TMPJEVH), dated at 15:30 of `date`.
    void addVoucher(const QString& number, const QDate& date, const QString& type, const QString& fund,
                    const QString& unit, const QString& table = QStringLiteral("JEVH")) {
        // The table name goes in through arg() because a placeholder can stand only for a value.
        // The afternoon time matters at month ends: a range that stops at midnight at the start of
        // the last day would miss that day's voucher.
        exec(QStringLiteral(
                 "INSERT INTO %1 (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT) VALUES (?, ?, ?, ?, ?)")
                 .arg(table),
             {number, QDateTime(date, QTime(15, 30)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), type,
              fund, unit});
    }
    void addLine(const QString& number, int line, const QString& acct, const QString& debit,
                 const QString& credit) {
        exec(QStringLiteral(
                 "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"),
             {number, QString::number(line), acct, debit, credit});
    }
    void addSub(const QString& number, int line, const QString& acct, const QString& sub,
                const QString& debit, const QString& credit) {
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {number, QString::number(line), acct, sub, debit, credit});
    }
    void addSub2(const QString& number, int line, const QString& acct, const QString& sub,
                 const QString& sub2, const QString& debit, const QString& credit) {
        exec(QStringLiteral(
                 "INSERT INTO JEVSUBS2 (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, SUB2CODE, DEBIT, CREDIT)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {number, QString::number(line), acct, sub, sub2, debit, credit});
    }
};

} // namespace vantor::test
