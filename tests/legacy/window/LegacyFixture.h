/*
 * Seeds a small set of balanced vouchers through SQL and renders loaded grid tables as text, so
 * that a test can compare a whole journal with a list of strings. SetUp runs seed after the base
 * fixture, and seed connects and fills the chart before the first voucher, because line copies
 * each account's title from it. Tests add more vouchers through voucher, line and sub, which are
 * tied together by the voucher number and the line number. march2005 then selects what to read,
 * and gridRows turns the result into strings.
 */
#pragma once
// The older-chart fixture of the report window's tests: a fresh database logged in as SYSDBA with the
// General Fund current, the three-digit chart (101, 110, 150 debit; 321, 431 credit; 921 debit) with the
// bank subsidiary 110/01, and March 2005's collections of fund 100 with a collection of fund 200 beside them.
#include "core/Funds.h"
#include "core/window/TrustFund.h"
#include "jev/window/JEV.h"
#include "journals/JournalSelection.h"
#include "legacy/LegacyCodeLists.h"
#include "legacy/window/Reports.h"
#include "platform/data/MemTable.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QDate>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace vantor::test {

// The three numbers rise with their vouchers' dates (5, 10 and 20 March), so date order and number
// order list them in the same sequence.
inline const QString kV1 = QStringLiteral("100-2005-03-00001");
inline const QString kV2 = QStringLiteral("100-2005-03-00002");
inline const QString kV3 = QStringLiteral("100-2005-03-00003");

class LegacyTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        try {
            // FAIL is a fatal failure, so an exception while seeding is reported with its text and
            // GoogleTest skips the test body; TearDown still runs.
            seed();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
    void seed() {
        // The connection comes first because every exec below needs it.
        connect();
        MakeFundCurrent(kGeneralFund);
        for (const auto& [code, name, dc] :
             {std::tuple{"101", "Cash in Vault", "D"}, std::tuple{"110", "Cash in Bank", "D"},
              std::tuple{"150", "Office Supplies", "D"}, std::tuple{"321", "Accumulated Depreciation", "C"},
              std::tuple{"431", "Business Taxes", "C"}, std::tuple{"921", "Depreciation Expense", "D"}})
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, 1)"),
                 {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(dc)});
        // The only subsidiary title in the fixture. A test that posts to another subaccount, such
        // as 110/02, has an entry without a row here.
        exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT)"
                            " VALUES ('110', '01', 'LANDBANK', '00')"));

        voucher(kV1, 5, QStringLiteral("COL"), QStringLiteral("Business taxes of JUAN"));
        // Only this voucher of the three gets collection data, so the payor column stays empty for
        // the other two.
        exec(QStringLiteral("INSERT INTO JEVDATACOL (JEVNUM, PAYOR) VALUES (?, 'JUAN')"), {kV1});
        line(kV1, 1, QStringLiteral("101"), QStringLiteral("1000"), QStringLiteral("0"));
        line(kV1, 2, QStringLiteral("431"), QStringLiteral("0"), QStringLiteral("1000"));

        voucher(kV2, 10, QStringLiteral("COL"), QStringLiteral("Deposit to bank"));
        line(kV2, 1, QStringLiteral("110"), QStringLiteral("1000"), QStringLiteral("0"));
        sub(kV2, 1, QStringLiteral("110"), QStringLiteral("01"), QStringLiteral("1000"), QStringLiteral("0"));
        line(kV2, 2, QStringLiteral("101"), QStringLiteral("0"), QStringLiteral("1000"));

        voucher(kV3, 20, QStringLiteral("COL"), QStringLiteral("Collections of the market"));
        // Two debits to the same account in one voucher: a grid with one 101 column needs a second
        // row for the 200, while a recapitulation adds them up to 500.
        line(kV3, 1, QStringLiteral("101"), QStringLiteral("300"), QStringLiteral("0"));
        line(kV3, 2, QStringLiteral("101"), QStringLiteral("200"), QStringLiteral("0"));
        line(kV3, 3, QStringLiteral("150"), QStringLiteral("50"), QStringLiteral("0"));
        line(kV3, 4, QStringLiteral("431"), QStringLiteral("0"), QStringLiteral("550"));

        // Another fund's collection of the same month.
        voucher(QStringLiteral("200-2005-03-00001"), 7, QStringLiteral("COL"),
                QStringLiteral("SEF collection"), QStringLiteral("200"));
        line(QStringLiteral("200-2005-03-00001"), 1, QStringLiteral("101"), QStringLiteral("40"),
             QStringLiteral("0"));
        line(QStringLiteral("200-2005-03-00001"), 2, QStringLiteral("431"), QStringLiteral("0"),
             QStringLiteral("40"));
    }
    void TearDown() override {
        // These go before the base fixture's own teardown. Deleting a null pointer does nothing,
        // so a test that leaves one of them null needs no check here.
        delete frmReports;
        delete frmJEV;
        delete dlgTrustFund;
        ProgramFixture::TearDown();
    }

    // A voucher header dated at 15:30 of `day` March 2005.
    void voucher(const QString& number, int day, const QString& type, const QString& particulars,
                 const QString& fund = QStringLiteral("100"), int month = 3) {
        // The time of day matters for the last day of a month: a voucher of 31 March at 15:30 is
        // later than midnight of that date, so a read with that midnight as its upper bound would
        // miss it.
        exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, PARTICULARS, ECONUNIT)"
                            " VALUES (?, ?, ?, ?, ?, '00')"),
             {number,
              QDateTime(QDate(2005, month, day), QTime(15, 30))
                  .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
              type, fund, particulars});
    }
    // Inserts the line, then fills its title in a second statement. The account must already be in
    // CHART, or the title becomes null; FIRST 1 keeps the subselect to a single row even if a code
    // occurs twice.
    void line(const QString& number, int n, const QString& acct, const QString& debit,
              const QString& credit) {
        exec(QStringLiteral(
                 "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, ?, ?, ?, ?)"),
             {number, QString::number(n), acct, debit, credit});
        // The line keeps the account's title as the voucher window stores it.
        exec(QStringLiteral("UPDATE JEVD SET ACCOUNT = (SELECT FIRST 1 ACCTNAME FROM CHART C WHERE "
                            "C.ACCTCODE = JEVD.ACCTCODE)"
                            " WHERE JEVNUM = ? AND LINENUM = ?"),
             {number, QString::number(n)});
    }
    // Adds the subsidiary part of a line already written with the same number, n and account.
    // Nothing here compares the amounts, so the caller keeps them equal to the line's.
    void sub(const QString& number, int n, const QString& acct, const QString& subCode, const QString& debit,
             const QString& credit) {
        exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                            " VALUES (?, ?, ?, ?, ?, ?)"),
             {number, QString::number(n), acct, subCode, debit, credit});
    }
    void setConfig(const QString& name, const QString& value) {
        // MATCHING finds the row by its name, so setting the same parameter again replaces its
        // value and adds no second row.
        exec(QStringLiteral(
                 "UPDATE OR INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (?, ?) MATCHING (PARAMNAME)"),
             {name, value});
    }

    // Only the year is fixed: month 4 selects April 2005, for which seed writes nothing. The
    // subsidiary table follows the fund, so fund 100 reads CHARTSUB100. Being static lets a
    // derived fixture call it in a default argument.
    static journals::JournalSelection march2005(const QString& fund = QStringLiteral("100"), int month = 3) {
        journals::JournalSelection s;
        s.Year = 2005;
        s.Month = month;
        s.FundCode = fund;
        s.SubsidiaryTable = QStringLiteral("CHARTSUB") + fund;
        return s;
    }
    // The cash receipts template's columns: DC101, CC431, CACCTCODE, CDEBIT, CCREDIT, DD110-01, CD101,
    // DACCTCODE, DDEBIT, DCREDIT.
    static legacy::LegacyCodeLists cashReceiptsCodes() {
        // Debit columns go in the first list and credit columns in the second. The rest of each
        // name tells the section and the account: a debit to 101 in a collection lands in DC101, a
        // credit to 101 in a deposit in CD101.
        return legacy::LegacyCodeLists::FromColumns({QStringLiteral("DC101"), QStringLiteral("DD110-01")},
                                                    {QStringLiteral("CC431"), QStringLiteral("CD101")}, 2, 9);
    }

    // The rows of a grid table: each row's set cells as "Field=value" (texts as stored, amounts formatted,
    // dates yyyy-MM-dd), empty texts and zero amounts left out, joined by ", ".
    static QStringList gridRows(const data::MemTable& t) {
        QStringList out;
        for (int row = 0; row < t.recordCount(); ++row) {
            const data::Record r = t.record(row);
            QStringList cells;
            for (const data::FieldDef& f : t.fields()) {
                // Nulls are dropped for every type, before the value is read.
                if (r.isNull(f.name)) continue;
                QString text;
                if (f.type == data::FieldType::Currency) {
                    if (r.asCurrency(f.name).isZero()) continue;
                    text = r.asCurrency(f.name).format();
                } else if (f.type == data::FieldType::Date) {
                    text = r.asDate(f.name).toString(QStringLiteral("yyyy-MM-dd"));
                } else {
                    text = r.asString(f.name);
                    // Only a truly empty text is dropped. A single space stays and shows as
                    // "JEVNum= ", which is how the expected rows tell a blanked cell from an unset
                    // one.
                    if (text.isEmpty()) continue;
                }
                cells << f.name + u'=' + text;
            }
            // A row with no set cells still adds an empty string, so the list has as many entries
            // as the table has records.
            out << cells.join(QStringLiteral(", "));
        }
        return out;
    }
};

} // namespace vantor::test
