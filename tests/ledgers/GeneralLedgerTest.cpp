// The general ledger of an account against tables written by hand from the fixture's vouchers.
#include "ledgers/GeneralLedger.h"
#include "core/TableNames.h"
#include "ledgers/LoadProgress.h"
#include "tests/ledgers/LedgerFixture.h"

#include "platform/db/Transaction.h"

using namespace vantor;

namespace {

// date | voucher | particulars | ref | debit | credit | balance
QStringList shown(const GeneralLedger& gl) {
    QStringList out;
    // Debit and credit go through ShownAmount, which leaves a zero blank, while the balance is
    // printed as it is, so an empty opening reads "01/01||Beginning Balance||||0". A row without a
    // date gives an empty first column.
    for (const LedgerRow& r : gl.Rows)
        out << QStringList{r.Date.toString(QStringLiteral("MM/dd")),
                           r.JEVNum,
                           r.Particulars,
                           r.Ref,
                           test::ShownAmount(r.Debit),
                           test::ShownAmount(r.Credit),
                           r.Balance.toPlainString()}
                   .join(QLatin1Char('|'));
    return out;
}

// code | unit | begin | debit | credit | end | sub | count
QStringList shown(const QList<SubsidiaryRow>& subs) {
    QStringList out;
    // Begin and end are netted as debit minus credit whatever the account's normal side, so a
    // credit balance of 300 prints as -300.
    for (const SubsidiaryRow& r : subs)
        out << QStringList{r.SubAcctCode,
                           r.EconUnit,
                           (r.BeginDebit - r.BeginCredit).toPlainString(),
                           r.Debit.toPlainString(),
                           r.Credit.toPlainString(),
                           (r.EndDebit - r.EndCredit).toPlainString(),
                           r.Sub,
                           QString::number(r.TransCount)}
                   .join(QLatin1Char('|'));
    return out;
}

class GeneralLedgerTest : public test::LedgerFixture {
protected:
    // The state is taken by value, so the caller's own is untouched; the copy, as the load leaves
    // it, is kept in lastState for tests to check. If the load throws, lastState keeps its earlier
    // value.
    GeneralLedger load(LedgerState s, const QString& acct = QStringLiteral("10102010")) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        GeneralLedger gl = LoadGeneralLedger(database(), w.tr(), s, acct);
        w.commit();
        lastState = s;
        return gl;
    }
    // Overwritten by each load, so check it before loading again.
    LedgerState lastState;
};

TEST_F(GeneralLedgerTest, ProperLedgerOfThreeMonths) {
    const GeneralLedger gl = load(state(EconUnitChoice::Proper));
    EXPECT_TRUE(gl.DebitNormal);
    // The extra parentheses around the list are needed: the preprocessor does not treat braces as
    // grouping and would split the macro's arguments at the commas. The monthly totals are
    // cumulative and include the opening: January's debit is 1000 + 300 + 10 + 200 = 1510, and
    // February, with no entries, repeats it.
    EXPECT_EQ(shown(gl), (QStringList{
                             "01/01||Beginning Balance||1000||1000",
                             "01/05|V01|Fund transfer|GJ|300||1300",
                             "||PAYEE: ACME||||1300",
                             "||PO No.: PO-1    PO DATE: 01/04/2026||||1300",
                             "01/31|V05|Late entry|GJ|10||1310",
                             "01/31||CRJ Total|CRJ|200||1510",
                             "01/31||CkDJ Total|CkDJ||150|1360",
                             "01/31||Total this month||1510|150|1360",
                             "02/28||Total this month||1510|150|1360",
                             "03/15|V13|Unlisted sub|GJ|25||1385",
                             "03/31||CRJ Total|CRJ|40|40|1385",
                             // the unknown type's 5 shows only here
                             "03/31||Total this month||1580|190|1390",
                         }));
    // March adds 25, 40 and 5 to the debit, 1510 + 70 = 1580, and 40 to the credit, 150 + 40 =
    // 190, leaving 1390.
    EXPECT_EQ(gl.TotalDebit, Currency::fromPesos(1580));
    EXPECT_EQ(gl.TotalCredit, Currency::fromPesos(190));
    EXPECT_EQ(gl.Balance, Currency::fromPesos(1390));
    EXPECT_EQ(lastState.LedgerEconUnit, QStringLiteral("01"));
    EXPECT_EQ(lastState.AccountantName, QStringLiteral("MARIA CRUZ"));
    EXPECT_EQ(lastState.AccountantPosition, QString());

    // B01 only (Proper); V03's credit has a NULL debit and is not counted; the zero posting is.
    EXPECT_EQ(shown(gl.Subs), QStringList{"B01|01|1000|555|190|1365||7"});
    // The posting to ZZZ, which the chart lacks, is in the ledger and not in the list.
    EXPECT_EQ(gl.SubsNet, Currency::fromPesos(1365));
    // The ledger's 1390 and the subsidiaries' 1365 are 25 apart, exactly the posting to ZZZ.
    EXPECT_EQ(gl.Marker, Agreement::Differs);
}

TEST_F(GeneralLedgerTest, WithoutVoucherDataAndForOneMonthTheLedgerStopsThere) {
    // Has to run before the load. With this setting V01 loses its PAYEE and PO lines, while the
    // amounts stay those of the three-month ledger's January.
    exec(QStringLiteral("UPDATE CONFIG SET PARAMVALUE = 'true' WHERE PARAMNAME = 'LEDGERJEVDATA'"));
    const GeneralLedger gl = load(state(EconUnitChoice::Proper, {}, QStringLiteral("100"), 1));
    EXPECT_EQ(shown(gl), (QStringList{
                             "01/01||Beginning Balance||1000||1000",
                             "01/05|V01|Fund transfer|GJ|300||1300",
                             "01/31|V05|Late entry|GJ|10||1310",
                             "01/31||CRJ Total|CRJ|200||1510",
                             "01/31||CkDJ Total|CkDJ||150|1360",
                             "01/31||Total this month||1510|150|1360",
                         }));
}

TEST_F(GeneralLedgerTest, TheLoadWritesItsStepLinesWithADotEveryTwentyLines) {
    // 45 more lines in February: two dots on that month's line before it is done.
    for (int i = 1; i <= 45; ++i) {
        // Padded to two digits, F01 to F45, so the numbers are unique and sort in the order they
        // were added.
        const QString number = QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
        addVoucher(number, QStringLiteral("2026-02-10"), QStringLiteral("OTH"), QStringLiteral("01"),
                   QStringLiteral("Batch"));
        addLine(number, 1, QStringLiteral("10102010"), QStringLiteral("1"), QStringLiteral("0"));
    }
    // Declared before progress because the callback writes into it, so it must outlive progress.
    // Each call adds a snapshot of all the lines so far.
    QList<QStringList> seen;
    LoadProgress progress([&](const QStringList& lines) { seen << lines; });
    LedgerState s = state(EconUnitChoice::Proper);
    // Calls the loader directly, since the load helper has no way to pass a progress object;
    // lastState is therefore not set here.
    db::Work w(database(), db::Transaction::Mode::ReadOnly);
    LoadGeneralLedger(database(), w.tr(), s, QStringLiteral("10102010"), &progress);
    w.commit();
    // Finished lines carry no extra dots: each month's line ends in OK and the month's number, so
    // the dots can be seen only in the snapshots.
    EXPECT_EQ(progress.lines(),
              (QStringList{"Loading subsidiaries...  OK.", "Loading beginning balance ...  OK.",
                           "Loading JEV entries ...  OK.1", "Loading JEV entries ...  OK.2",
                           "Loading JEV entries ...  OK.3"}));
    // The 45 lines give a dot at 20 and another at 40. Added to the three dots of the text itself,
    // that makes the five expected here.
    EXPECT_TRUE(
        seen.contains(QStringList{"Loading subsidiaries...  OK.", "Loading beginning balance ...  OK.",
                                  "Loading JEV entries ...  OK.1", "Loading JEV entries ....."}));
    EXPECT_EQ(seen.first(), QStringList{"Loading subsidiaries..."});
}

TEST_F(GeneralLedgerTest, EnterpriseAndConsolidatedSumEveryMatchingOpeningRow) {
    // "02" is every enterprise: units 02 and 03, the opening of 02 with both sides shown as stored.
    GeneralLedger gl = load(state(EconUnitChoice::Enterprise, QStringLiteral("02")));
    EXPECT_EQ(shown(gl), (QStringList{
                             "01/01||Beginning Balance||700|100|600",
                             "01/31||CsDJ Total|CsDJ||50|550",
                             "01/31||Total this month||700|150|550",
                             "02/28||Total this month||700|150|550",
                             "03/02|V06|Market fees|GJ|70||620",
                             "03/31||Total this month||770|150|620",
                         }));
    // The subsidiaries open at 400 + 200 = 600 and end at 350 + 270 = 620, the same as the ledger,
    // hence the agreement.
    EXPECT_EQ(shown(gl.Subs), (QStringList{"B02|02|400|0|50|350||1", "B03|03|200|70|0|270|Y|1"}));
    EXPECT_EQ(gl.Marker, Agreement::Agrees);

    gl = load(state(EconUnitChoice::Consolidated));
    // The debit is 1000 from the proper ledger and 700 from the enterprises, plus 50 that neither
    // of those choices picks up. B02 shows the same 50: it opens at 450 here and at 400 above.
    EXPECT_EQ(gl.Rows.first().Debit, Currency::fromPesos(1750));
    EXPECT_EQ(gl.Rows.first().Credit, Currency::fromPesos(100));
    // 1390 proper, 620 enterprise and the extra 50 make 2060. The subsidiaries below end at 1365 +
    // 400 + 270 = 2035.
    EXPECT_EQ(gl.Balance, Currency::fromPesos(2060));
    EXPECT_EQ(shown(gl.Subs), (QStringList{"B01|01|1000|555|190|1365||7", "B02|02|450|0|50|400||1",
                                           "B03|03|200|70|0|270|Y|1"}));
    EXPECT_EQ(gl.Marker, Agreement::Differs); // ZZZ's 25
}

TEST_F(GeneralLedgerTest, CreditNormalAccountWithoutOpeningAndAnotherFund) {
    GeneralLedger gl = load(state(EconUnitChoice::Proper), QStringLiteral("20101010"));
    EXPECT_FALSE(gl.DebitNormal);
    // On a credit-normal account the balance is credit minus debit, so V01's credit of 300 raises
    // it to 300. The opening row is present even though nothing was stored for it.
    EXPECT_EQ(shown(gl), (QStringList{
                             "01/01||Beginning Balance||||0",
                             "01/05|V01|Fund transfer|GJ||300|300",
                             "||PAYEE: ACME||||300",
                             "||PO No.: PO-1    PO DATE: 01/04/2026||||300",
                             "01/31||Total this month|||300|300",
                             "02/28||Total this month|||300|300",
                             "03/31||Total this month|||300|300",
                         }));
    EXPECT_EQ(shown(gl.Subs), QStringList{"S01|01|0|0|300|-300||1"}); // netted credit side: EndCredit 300
    // The ledger says 300 and the subsidiary list -300, yet they agree: the comparison has to
    // allow for the account's normal side.
    EXPECT_EQ(gl.Marker, Agreement::Agrees);

    // The Special Education Fund has no units: the choice is ignored, and its chart has no subsidiaries.
    gl = load(state(EconUnitChoice::Proper, {}, QStringLiteral("200")));
    EXPECT_EQ(gl.Balance, Currency::fromPesos(9999 + 999));
    EXPECT_TRUE(gl.Subs.isEmpty());
    // With no subsidiaries there is nothing to compare, which is a result of its own, neither
    // Agrees nor Differs.
    EXPECT_EQ(gl.Marker, Agreement::None);
    // Proper was asked for, but the unit ends up as 00, and the chart table's name is built from
    // the fund code.
    EXPECT_EQ(lastState.LedgerEconUnit, QStringLiteral("00"));
    EXPECT_EQ(lastState.SubsidiaryTable, QStringLiteral("CHARTSUB200"));
}

TEST_F(GeneralLedgerTest, AFundCodeThatCannotNameAChartIsRefusedBeforeAnyQuery) {
    // The fund code becomes part of a table name, as 200 does in CHARTSUB200, and cannot be bound
    // as a value there. A code with other characters in it must therefore end in this exception.
    EXPECT_THROW(load(state(EconUnitChoice::None, {}, QStringLiteral("100; DROP"))), InvalidTableName);
}

} // namespace
