/*
 * Fills a test database with the books the ledger tests read, and turns loaded ledger rows into
 * text that can be compared. SetUp goes from the base fixture and the connection to the chart, the
 * opening amounts and then the vouchers, each header before its lines, postings and side data. An
 * amount reaches the general ledger and the account sheets through JEVD, and the subsidiary
 * ledgers through JEVSUBS, so a voucher meant for both views needs both rows. Tests state totals
 * worked out from these amounts, so changing one here changes what they must expect.
 */
#include "tests/ledgers/LedgerFixture.h"

namespace vantor::test {

namespace {
// The result is spliced into the SQL text and not bound, so an amount has to be a plain number
// such as 150. An empty amount becomes the bare word NULL, which keeps a missing amount apart from
// a stored zero: V03 has a NULL debit, V02 a credit of 0.
QString valueOrNull(const QString& v) {
    return v.isEmpty() ? QStringLiteral("NULL") : v;
}
} // namespace

// Columns keep their place when they are empty, so a zero amount still leaves its bars, as in
// "01/10|V02|Collections|200||COL". The year is not part of the text.
QStringList ShownRows(const QList<SubsidiaryLedgerRow>& rows, bool withBalance) {
    QStringList out;
    for (const SubsidiaryLedgerRow& r : rows) {
        // An invalid date formats as an empty string, which is why the detail rows under a voucher
        // begin with a bar, as in "||PAYEE: ACME|||".
        QStringList cols{r.Date.toString(QStringLiteral("MM/dd")),
                         r.JEVNum,
                         r.Particulars,
                         ShownAmount(r.Debit),
                         ShownAmount(r.Credit),
                         r.JEVType};
        // A row may have no balance at all; the dash keeps that apart from a balance of zero.
        if (withBalance) cols << (r.Balance ? r.Balance->toPlainString() : QStringLiteral("-"));
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

// Values are bound in the order of the column list, which differs from the parameters: the unit is
// the fourth argument but the last column. The date may carry a time, as it does for V05.
void LedgerFixture::addVoucher(const QString& number, const QString& date, const QString& type,
                               const QString& unit, const QString& particulars, const QString& fund) {
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PARTICULARS, FUNDCODE, ECONUNIT)"
                        " VALUES (?, ?, ?, ?, ?, ?)"),
         {number, date, type, particulars, fund, unit});
}

// The first arg call fills %1 and the second fills %2 and %3 together, so the debit has to stay
// before the credit. Voucher and account are bound instead.
void LedgerFixture::addLine(const QString& number, int line, const QString& acct, const QString& debit,
                            const QString& credit) {
    exec(QStringLiteral(
             "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES (?, %1, ?, %2, %3)")
             .arg(line)
             .arg(valueOrNull(debit), valueOrNull(credit)),
         {number, acct});
}

// Voucher and line number are what tie a posting to its JEVD line. Neither has to exist for the
// other here: V14 is a posting without a line, V09 a line without a posting.
void LedgerFixture::addPosting(const QString& number, int line, const QString& acct, const QString& sub,
                               const QString& debit, const QString& credit) {
    exec(QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                        " VALUES (?, %1, ?, ?, %2, %3)")
             .arg(line)
             .arg(valueOrNull(debit), valueOrNull(credit)),
         {number, acct, sub});
}

// The saved year and month are positions counted from zero: 2020 + 6 gives 2026, and 2 is the
// third month.
void LedgerFixture::useLedgerWindowSettings() {
    ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
    ini().writeInteger("Save", "SLYear", 6); // 2026
    ini().writeInteger("Save", "SLMM", 2);   // March
    CurrentFundCode = QStringLiteral("100");
    CurrentFundName = QStringLiteral("GENERAL FUND");
    SubsidiaryTable = QStringLiteral("CHARTSUB100");
}

// LedgerEconUnit stays unset here; tests that write a sheet or build its SQL fill it from
// econUnitOfChoice() first.
LedgerState LedgerFixture::state(EconUnitChoice choice, const QString& enterprise, const QString& fund,
                                 int month) {
    LedgerState s;
    s.FundCode = fund;
    s.Year = 2026;
    s.Month = month;
    s.Choice = choice;
    s.EnterpriseCode = enterprise;
    return s;
}

void LedgerFixture::SetUp() {
    ProgramFixture::SetUp();
    connect();
    const QString cash = QStringLiteral("10102010");
    const QString payable = QStringLiteral("20101010");
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('10102010', 'Cash in Bank', 'D', 8)"));
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('20101010', 'Accounts Payable', 'C', 8)"));
    for (const auto& [sub, name, unit] :
         {std::tuple{"B01", "Proper bank", "01"}, std::tuple{"B02", "Enterprise bank", "02"},
          std::tuple{"B03", "Market bank", "03"}})
        exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, CONTROL, ECONUNIT)"
                            " VALUES (?, ?, ?, 'N', ?)"),
             {cash, QString::fromLatin1(sub), QString::fromLatin1(name), QString::fromLatin1(unit)});
    exec(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES (?, "
                        "'S01', 'Supplier', '01')"),
         {payable});
    exec(QStringLiteral("INSERT INTO CHARTSUB2 (FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, NAME, ECONUNIT)"
                        " VALUES ('100', ?, 'B03', 'X1', 'Stall fees', '03')"),
         {cash});

    // Opening rows: the General Fund's per unit and one of the consolidated view; an enterprise row with
    // amounts on both sides.
    const auto gl = [&](const QString& fund, const QString& unit, const QString& debit,
                        const QString& credit) {
        exec(QStringLiteral(
                 "INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT, BEGINCREDIT)"
                 " VALUES (?, '2026-01-01', ?, ?, ?, ?)"),
             {fund, cash, unit, debit, credit});
    };
    // The net openings by unit are 1000, 400, 200 and 50, in all 1650. The SLSUMMARY rows below
    // give the same net for each unit, although unit 02 is 500 less 100 here and 450 less 50
    // there. Change one set and the other has to follow.
    gl(QStringLiteral("100"), QStringLiteral("01"), QStringLiteral("1000"), QStringLiteral("0"));
    gl(QStringLiteral("100"), QStringLiteral("02"), QStringLiteral("500"), QStringLiteral("100"));
    gl(QStringLiteral("100"), QStringLiteral("03"), QStringLiteral("200"), QStringLiteral("0"));
    gl(QStringLiteral("100"), QStringLiteral("00"), QStringLiteral("50"), QStringLiteral("0"));
    // Same account and date in another fund: a query that lost its fund condition would add 9999.
    gl(QStringLiteral("200"), QStringLiteral("00"), QStringLiteral("9999"), QStringLiteral("0"));
    const auto sl = [&](const QString& sub, const QString& unit, const QString& debit,
                        const QString& credit) {
        exec(QStringLiteral(
                 "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT,"
                 " BEGINCREDIT) VALUES ('100', '2026-01-01', ?, ?, ?, ?, ?)"),
             {cash, sub, unit, debit, credit});
    };
    sl(QStringLiteral("B01"), QStringLiteral("01"), QStringLiteral("1000"), QStringLiteral("0"));
    sl(QStringLiteral("B02"), QStringLiteral("02"), QStringLiteral("450"), QStringLiteral("50"));
    sl(QStringLiteral("B02"), QStringLiteral("00"), QStringLiteral("50"), QStringLiteral("0"));
    sl(QStringLiteral("B03"), QStringLiteral("03"), QStringLiteral("200"), QStringLiteral("0"));

    addVoucher("V01", "2026-01-05", "OTH", "01", "Fund transfer");
    addLine("V01", 1, cash, "300", "0");
    addLine("V01", 2, payable, "0", "300");
    addPosting("V01", 1, cash, "B01", "300", "0");
    addPosting("V01", 2, payable, "S01", "0", "300");
    exec(QStringLiteral("INSERT INTO JEVDATAGEN (JEVNUM, PAYEE, PONUM, PODATE) VALUES ('V01', 'ACME', "
                        "'PO-1', '2026-01-04')"));

    addVoucher("V02", "2026-01-10", "COL", "01", "Collections");
    addLine("V02", 1, cash, "200", "0");
    addPosting("V02", 1, cash, "B01", "200", "0");

    addVoucher("V14", "2026-01-12", "OTH", "01", "Zero posting");
    addPosting("V14", 1, cash, "B01", "0", "0");

    addVoucher("V03", "2026-01-15", "CKD", "01", "Payment");
    addLine("V03", 1, cash, "", "150");
    addPosting("V03", 1, cash, "B01", "", "150");
    exec(QStringLiteral(
        "INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, PAYEE, DVNUM) VALUES ('V03', 'CK-77', 'JUAN', 'DV-3')"));

    addVoucher("V04", "2026-01-20", "CSD", "02", "Cash advance");
    addLine("V04", 1, cash, "0", "50");
    addPosting("V04", 1, cash, "B02", "0", "50");
    exec(QStringLiteral("INSERT INTO JEVDATACSD (JEVNUM, OFFICER) VALUES ('V04', 'PEDRO')"));

    // The time matters: a January period ending at midnight at the start of the 31st would miss
    // this voucher, so the ledgers have to take in the whole last day.
    addVoucher("V05", "2026-01-31 23:30:00", "OTH", "01", "Late entry");
    addLine("V05", 1, cash, "10", "0");
    addPosting("V05", 1, cash, "B01", "10", "0");

    addVoucher("V06", "2026-03-02", "", "03", "Market fees");
    addLine("V06", 1, cash, "70", "0");
    addPosting("V06", 1, cash, "B03", "70", "0");

    addVoucher("V07", "2026-03-05", "XXX", "01", "Odd type");
    addLine("V07", 1, cash, "5", "0");
    addPosting("V07", 1, cash, "B01", "5", "0");

    // Both lines are on the cash account, so the voucher gives two ledger rows that cancel out, 40
    // less 40.
    addVoucher("V08", "2026-03-10", "COL", "01", "Collections march");
    addLine("V08", 1, cash, "40", "0");
    addLine("V08", 2, cash, "0", "40");
    addPosting("V08", 1, cash, "B01", "40", "0");
    addPosting("V08", 2, cash, "B01", "0", "40");

    // This brings the proper's cash to 1000 + 300 + 200 - 150 + 10 + 5 + 40 - 40 + 25 = 1390. The
    // postings of B01 end 25 lower, at 1365, because this one goes to ZZZ.
    addVoucher("V13", "2026-03-15", "OTH", "01", "Unlisted sub");
    addLine("V13", 1, cash, "25", "0");
    addPosting("V13", 1, cash, "ZZZ", "25", "0");
    exec(QStringLiteral("INSERT INTO JEVDATAGEN (JEVNUM, PAYEE, PONUM) VALUES ('V13', '', 'PO-9')"));

    // Outside the ledgers of the General Fund for January to March 2026.
    addVoucher("V09", "2026-03-12", "OTH", "00", "Education fund", "200");
    addLine("V09", 1, cash, "999", "0");
    addVoucher("V10", "2026-04-01", "OTH", "01", "April");
    addLine("V10", 1, cash, "1", "0");
    addPosting("V10", 1, cash, "B01", "1", "0");
    addVoucher("V11", "2025-12-31 18:00:00", "OTH", "01", "Last year");
    addLine("V11", 1, cash, "1", "0");
    addPosting("V11", 1, cash, "B01", "1", "0");

    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('LEDGERJEVDATA', 'TRUE')"));
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCOUNTANT', 'MARIA CRUZ')"));
}

} // namespace vantor::test
