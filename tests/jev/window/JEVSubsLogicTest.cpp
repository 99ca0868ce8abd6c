/*
 * Runs the dialog's logic without its window: a test opens a voucher line, edits the working
 * tables Sub, Sub2 or TmpCC as a user would, and calls OK to write them back to the record.
 * Questions that would show a message or the advance picker go to callbacks that count or log them
 * and give a preset answer. Open fills the working tables from the chart and from what the line
 * already holds, so chart changes and header values must be in place before it. Reopening the same
 * line shows what the previous OK saved.
 */
#include "jev/JEVSubsLogic.h"
#include "jev/CashOverdraft.h"
#include "tests/jev/window/JEVSubsFixture.h"

using namespace vantor;
using test::pesos;

namespace {

// googletest builds a new object for each test, so the record, the counters and the logs start
// empty every time.
class JEVSubsLogicTest : public test::JEVSubsFixture {
protected:
    void SetUp() override {
        // The base SetUp opens the connection that both book() and the logic's constructor need,
        // so it runs first.
        JEVSubsFixture::SetUp();
        book();
        logic = std::make_unique<JEVSubsLogic>(database());
        // Reads continueOverdraft when asked, so a test can change the answer between two calls of
        // OK.
        ask.ContinueOverdraft = [this] {
            ++overdraftQuestions;
            return continueOverdraft;
        };
        // Logs the account, subsidiary and level-2 code as one text; with no level-2 code it ends
        // in a slash, as in "20101010/SUP01/". The empty optional means that no advance was
        // chosen.
        ask.PickAdvance = [this](const QString& acct, const QString& sub, const QString& sub2) {
            picks << QStringList{acct, sub, sub2}.join(QLatin1Char('/'));
            return std::optional<QString>();
        };
        ask.Error = [this](const QString& m) { errors << m; };
    }

    // Adds a line only when there is none or the current one is on another account. A second call
    // with the same account therefore reopens the same line with its saved rows, and the name is
    // then ignored, which is why many calls pass {}. The fund and advanceNum are read at this
    // moment.
    bool open(const QString& acct, const QString& name, const QString& unit = QStringLiteral("PROPER")) {
        if (record.Tmp.isEmpty() || record.Tmp.asString(QStringLiteral("AcctCode")) != acct)
            addLine(record, acct, name);
        return logic->Open(record, {CurrentFundCode, unit, QDate(2024, 6, 14), advanceNum});
    }
    // Replaces both amounts of the row, so passing {} clears that side. A failed ASSERT_TRUE
    // leaves this helper only; the calling test goes on, already marked as failed.
    void setAmounts(const QString& sub, Currency debit, Currency credit) {
        ASSERT_TRUE(logic->Sub.locate(QStringLiteral("SubAcctCode"), sub)) << sub.toStdString();
        logic->Sub.edit();
        logic->Sub.setValue(QStringLiteral("Debit"), debit);
        logic->Sub.setValue(QStringLiteral("Credit"), credit);
        logic->Sub.post();
    }
    // The rows of a table as "code|debit|credit|extra".
    static test::Texts rowsOf(const data::MemTable& t, const QString& code, const QString& extra) {
        // Rows are fetched by index and not by moving the table's current row. Amounts are
        // compared as plain text, where zero reads "0" and 1200 pesos "1200".
        QStringList out;
        for (int r = 0; r < t.recordCount(); ++r) {
            const data::Record rec = t.record(r);
            out << QStringList{rec.asString(code), rec.asCurrency(QStringLiteral("Debit")).toPlainString(),
                               rec.asCurrency(QStringLiteral("Credit")).toPlainString(), rec.asString(extra)}
                       .join(QLatin1Char('|'));
        }
        return test::texts(out);
    }
    // Reads the current voucher line, not the subsidiary rows below it.
    Currency line(const QString& field) { return record.Tmp.asCurrency(field); }

    JEVRecord record;
    std::unique_ptr<JEVSubsLogic> logic;
    JEVSubsAsk ask;
    // The header's advance number handed to Open; it must be set before open() is called to have
    // an effect.
    QString advanceNum;
    bool continueOverdraft = true;
    // Counts over the whole test, so later checks expect the running total and not the questions
    // of the last OK.
    int overdraftQuestions = 0;
    QStringList picks;
    QStringList errors;
};

} // namespace

TEST_F(JEVSubsLogicTest, SubsidiariesEnteredSetTheLinesAmountsToTheirTotals) {
    // The account has no subsidiaries yet. T1 and T2 are added afterwards and appear because the
    // second open reads the chart again.
    ASSERT_TRUE(open(QStringLiteral("50201010"), QStringLiteral("Traveling Expenses - Local")));
    addSubsidiary(QStringLiteral("50201010"), QStringLiteral("T1"), QStringLiteral("Trip 1"));
    addSubsidiary(QStringLiteral("50201010"), QStringLiteral("T2"), QStringLiteral("Trip 2"));
    ASSERT_TRUE(open(QStringLiteral("50201010"), QStringLiteral("Traveling Expenses - Local")));
    EXPECT_EQ(rowsOf(logic->Sub, QStringLiteral("SubAcctCode"), QStringLiteral("AcctName")),
              (test::Texts{"T1|0|0|Trip 1", "T2|0|0|Trip 2"}));
    setAmounts(QStringLiteral("T1"), pesos(1200), {});
    setAmounts(QStringLiteral("T2"), *Currency::parse(u"300.125"), {}); // kept to the centavo
    ASSERT_TRUE(logic->OK(JEVSubsPage::Subsidiaries, ask));

    EXPECT_EQ(rowsOf(record.Subs, QStringLiteral("SubAcctCode"), QStringLiteral("AcctName")),
              (test::Texts{"T1|1200|0|Trip 1", "T2|300.13|0|Trip 2"}));
    // The total is that of the rounded rows: 300.125 is kept as 300.13, and 1200 + 300.13 =
    // 1500.13.
    EXPECT_EQ(line(QStringLiteral("Debit")), *Currency::parse(u"1500.13"));
    EXPECT_EQ(line(QStringLiteral("Credit")), Currency());
    // OK must leave the line posted; a table still in edit state would hold a change that is not
    // finished.
    EXPECT_EQ(record.Tmp.state(), data::TableState::Browse);
    EXPECT_TRUE(picks.isEmpty());

    // Reopened, the line's amounts are shown; OK with none entered empties the line.
    ASSERT_TRUE(open(QStringLiteral("50201010"), {}));
    EXPECT_EQ(logic->Sub.sum(QStringLiteral("Debit")), *Currency::parse(u"1500.13"));
    // Rows without an amount are not written back, so clearing both leaves the line with no
    // subsidiaries and a debit of zero.
    setAmounts(QStringLiteral("T1"), {}, {});
    setAmounts(QStringLiteral("T2"), {}, {});
    ASSERT_TRUE(logic->OK(JEVSubsPage::Subsidiaries, ask));
    EXPECT_TRUE(record.Subs.isEmpty());
    EXPECT_EQ(line(QStringLiteral("Debit")), Currency());
}

TEST_F(JEVSubsLogicTest, ASubsidiaryThatLeftTheChartIsKeptThroughOK) {
    addLine(record, QStringLiteral("10305010"), QStringLiteral("Advances"));
    addSavedSub(record, QStringLiteral("EMP02"), QStringLiteral("Ben Reyes"), {}, pesos(300),
                QStringLiteral("A-1"));
    // EMP09 is not in the chart that book() sets up, which is what makes its row come back marked
    // as missing. EMP01 is the opposite case: in the chart, but not saved on the line.
    addSavedSub(record, QStringLiteral("EMP09"), QStringLiteral("Former Employee"), {}, pesos(50));
    ASSERT_TRUE(open(QStringLiteral("10305010"), {}));
    EXPECT_EQ(rowsOf(logic->Sub, QStringLiteral("SubAcctCode"), QStringLiteral("Missing")),
              (test::Texts{"EMP01|0|0|", "EMP02|0|300|", "EMP09|0|50|True"}));

    ASSERT_TRUE(logic->OK(JEVSubsPage::Subsidiaries, ask));
    // EMP01 has no amount and is dropped. The missing EMP09 still counts in the line's credit: 300
    // + 50 = 350.
    EXPECT_EQ(rowsOf(record.Subs, QStringLiteral("SubAcctCode"), QStringLiteral("AcctName")),
              (test::Texts{"EMP02|0|300|Ben Reyes", "EMP09|0|50|Former Employee"}));
    EXPECT_EQ(line(QStringLiteral("Credit")), pesos(350));
    // The subsidiary's own link became the voucher's, so the picker was not needed.
    EXPECT_EQ(logic->Voucher.AdvanceJEVNum, QStringLiteral("A-1"));
    EXPECT_TRUE(picks.isEmpty());
}

TEST_F(JEVSubsLogicTest, ThePickerIsAskedForSettlingPostingsUntilTheHeaderHasANumber) {
    // A debit on the payable account settles something, so each such posting may ask for the
    // advance until one answer supplies a number.
    addLine(record, QStringLiteral("20101010"), QStringLiteral("Accounts Payable"));
    addSubsidiary(QStringLiteral("20101010"), QStringLiteral("SUP03"), QStringLiteral("Coast Hardware"));
    ASSERT_TRUE(open(QStringLiteral("20101010"), {}));
    setAmounts(QStringLiteral("SUP01"), pesos(100), {});
    setAmounts(QStringLiteral("SUP03"), pesos(200), {});
    // "No JEV" on the first posting: the next one asks again.
    ask.PickAdvance = [this](const QString& acct, const QString& sub,
                             const QString& sub2) -> std::optional<QString> {
        picks << QStringList{acct, sub, sub2}.join(QLatin1Char('/'));
        // The current call is already in the log, so size 1 means the first question. SUP01 gets
        // no number, and SUP03 is asked next and gets P-7.
        if (picks.size() == 1) return std::nullopt;
        return QStringLiteral("P-7");
    };
    ASSERT_TRUE(logic->OK(JEVSubsPage::Subsidiaries, ask));
    // SUP02 has no amount and is not asked about.
    EXPECT_EQ(test::texts(picks), (test::Texts{"20101010/SUP01/", "20101010/SUP03/"}));
    EXPECT_EQ(logic->Voucher.AdvanceJEVNum, QStringLiteral("P-7"));

    // A credit on a payable settles nothing; a number already in the header is kept.
    picks.clear();
    // open() passes advanceNum, which is still empty, so the header brings no number of its own
    // for this credit.
    ASSERT_TRUE(open(QStringLiteral("20101010"), {}));
    setAmounts(QStringLiteral("SUP01"), {}, pesos(100));
    setAmounts(QStringLiteral("SUP03"), {}, {});
    ASSERT_TRUE(logic->OK(JEVSubsPage::Subsidiaries, ask));
    EXPECT_TRUE(picks.isEmpty());
    // Set before open(), which copies it into the header values. The debit on SUP01 would
    // otherwise ask, as it did above.
    advanceNum = QStringLiteral("P-1");
    ASSERT_TRUE(open(QStringLiteral("20101010"), {}));
    setAmounts(QStringLiteral("SUP01"), pesos(100), {});
    ASSERT_TRUE(logic->OK(JEVSubsPage::Subsidiaries, ask));
    EXPECT_TRUE(picks.isEmpty());
    EXPECT_EQ(logic->Voucher.AdvanceJEVNum, QStringLiteral("P-1"));
}

TEST_F(JEVSubsLogicTest, LevelTwoRowsGiveTheirSubsidiaryItsAmountsAndLinks) {
    addLine(record, QStringLiteral("20101010"), QStringLiteral("Accounts Payable"));
    ASSERT_TRUE(open(QStringLiteral("20101010"), {}));
    // Level 2 works on the current row of Sub, so SUP02 has to be located before CurrentHasLevel2
    // and OpenLevel2 are called.
    ASSERT_TRUE(logic->Sub.locate(QStringLiteral("SubAcctCode"), QStringLiteral("SUP02")));
    EXPECT_TRUE(logic->CurrentHasLevel2());
    logic->OpenLevel2();
    EXPECT_EQ(logic->Level2SubAcctCode(), QStringLiteral("SUP02"));
    EXPECT_EQ(rowsOf(logic->Sub2, QStringLiteral("Code"), QStringLiteral("AcctName")),
              (test::Texts{"PO-1|0|0|Order 1", "PO-2|0|0|Order 2"}));
    // Rows count from 0, so this is PO-2; PO-1 keeps its zero amounts.
    logic->Sub2.moveTo(1);
    logic->Sub2.edit();
    logic->Sub2.setValue(QStringLiteral("Debit"), pesos(400));
    logic->Sub2.setValue(QStringLiteral("AdvanceJEVNum"), QStringLiteral("P-5"));
    logic->Sub2.post();
    // Level2OK carries the panel's result up to the subsidiary's row: the debits 0 + 400 give 400,
    // and PO-2's link becomes the row's AdvanceJEV. The record itself is written later, by OK.
    logic->Level2OK();
    EXPECT_EQ(logic->Sub.asCurrency(QStringLiteral("Debit")), pesos(400));
    EXPECT_EQ(logic->Sub.asString(QStringLiteral("AdvanceJEV")), QStringLiteral("P-5"));

    ASSERT_TRUE(logic->OK(JEVSubsPage::Subsidiaries, ask));
    // Makes SUP02 the current row first, since the level-2 rows read next belong to a subsidiary.
    ASSERT_TRUE(record.Subs.locate(QStringLiteral("SubAcctCode"), QStringLiteral("SUP02")));
    // Every level-2 row is kept, the zero one too, with its link.
    EXPECT_EQ(rowsOf(record.Sub2, QStringLiteral("Code"), QStringLiteral("AdvanceJEVNum")),
              (test::Texts{"PO-1|0|0|", "PO-2|400|0|P-5"}));
    EXPECT_EQ(line(QStringLiteral("Debit")), pesos(400));
    // The link has travelled from the level-2 row through the subsidiary to the voucher, so the
    // debit needed no question to the picker.
    EXPECT_EQ(logic->Voucher.AdvanceJEVNum, QStringLiteral("P-5"));
    EXPECT_TRUE(picks.isEmpty());

    // A level-2 subsidiary that left the chart is kept in the panel and on the line.
    exec(QStringLiteral("DELETE FROM CHARTSUB2 WHERE SUB2CODE = 'PO-2'"));
    ASSERT_TRUE(open(QStringLiteral("20101010"), {}));
    // Reopening fills Sub again, so SUP02 has to be made current once more before its panel is
    // opened.
    ASSERT_TRUE(logic->Sub.locate(QStringLiteral("SubAcctCode"), QStringLiteral("SUP02")));
    logic->OpenLevel2();
    EXPECT_EQ(rowsOf(logic->Sub2, QStringLiteral("Code"), QStringLiteral("Missing")),
              (test::Texts{"PO-1|0|0|", "PO-2|400|0|True"}));
    logic->Level2OK();
    ASSERT_TRUE(logic->OK(JEVSubsPage::Subsidiaries, ask));
    ASSERT_TRUE(record.Subs.locate(QStringLiteral("SubAcctCode"), QStringLiteral("SUP02")));
    // Both rows survive a second round: PO-1 with its zero amounts and PO-2, which is no longer in
    // the chart.
    EXPECT_EQ(record.Sub2.recordCount(), 2);
}

TEST_F(JEVSubsLogicTest, CentersAreWrittenBackWithTheirBudgetCodes) {
    addLine(record, QStringLiteral("50201010"), QStringLiteral("Traveling Expenses - Local"));
    // A center saved on the line but absent from COSTCENTER. Its account code is left unset here;
    // the rows that OK writes carry it.
    record.CC.append();
    record.CC.setValue(QStringLiteral("Code"), QStringLiteral("9999"));
    record.CC.setValue(QStringLiteral("Name"), QStringLiteral("Abolished Office"));
    record.CC.setValue(QStringLiteral("Debit"), pesos(10));
    record.CC.post();
    // Saved with 60 while the line's own debit is zero, so the checks at the end can tell whether
    // the Cost Centers page recomputed the line.
    addSavedSub(record, QStringLiteral("T1"), QStringLiteral("Trip 1"), pesos(60), {});
    ASSERT_TRUE(open(QStringLiteral("50201010"), {}));
    EXPECT_EQ(logic->AcctClass, QStringLiteral("MOOE"));
    EXPECT_EQ(rowsOf(logic->TmpCC, QStringLiteral("Code"), QStringLiteral("Name")),
              (test::Texts{"1011|0|0|Mayor's Office", "1021|0|0|Treasurer's Office",
                           "9999|10|0|Abolished Office"}));
    // Row 1 is center 1021; the centers of the chart come first and the missing 9999 last.
    logic->TmpCC.moveTo(1);
    logic->TmpCC.edit();
    logic->TmpCC.setValue(QStringLiteral("OBRNum"), QStringLiteral("OBR-24-001"));
    logic->TmpCC.setValue(QStringLiteral("Debit"), pesos(50));
    logic->TmpCC.post();
    ASSERT_TRUE(logic->OK(JEVSubsPage::CostCenters, ask));

    QStringList cc;
    for (int r = 0; r < record.CC.recordCount(); ++r) {
        const data::Record rec = record.CC.record(r);
        cc << QStringList{rec.asString(QStringLiteral("AcctCode")), rec.asString(QStringLiteral("Code")),
                          rec.asCurrency(QStringLiteral("Debit")).toPlainString(),
                          rec.asString(QStringLiteral("ObRNum")), rec.asString(QStringLiteral("BudgetCode"))}
                  .join(QLatin1Char('|'));
    }
    // Center 1011 has no amount and is dropped. The budget code joins the center's group and the
    // account's class: FIN and MOOE give FIN-MOOE, while 9999 has no group to look up and gets
    // "-MOOE".
    EXPECT_EQ(test::texts(cc),
              (test::Texts{"50201010|1021|50|OBR-24-001|FIN-MOOE", "50201010|9999|10||-MOOE"}));
    EXPECT_EQ(record.Tmp.asString(QStringLiteral("Center")), QStringLiteral("1021"));
    // The Cost Centers page leaves the subsidiaries and the amounts as they were.
    EXPECT_EQ(record.Subs.recordCount(), 1);
    // The centers add up to 50 + 10 = 60, yet the line's debit stays zero.
    EXPECT_EQ(line(QStringLiteral("Debit")), Currency());
}

TEST_F(JEVSubsLogicTest, TheLinesOwnCenterCarriesItsObligationWhenNoCenterHasAnAmount) {
    // The line has an amount and a center of its own but no rows in record.CC, the case in which
    // Open has to fill the center's row from the line.
    record.AppendLine(QStringLiteral("50201010"), QStringLiteral("Travel"), pesos(75), {});
    record.Tmp.edit();
    record.Tmp.setValue(QStringLiteral("Center"), QStringLiteral("1011"));
    record.Tmp.setValue(QStringLiteral("ObRNum"), QStringLiteral("OBR-9"));
    record.Tmp.setValue(QStringLiteral("ObrAmount"), pesos(75));
    record.Tmp.post();
    ASSERT_TRUE(open(QStringLiteral("50201010"), {}));
    // Checked straight after Open: the row of 1011 shows the line's obligation number and its 75
    // debit without any OK.
    ASSERT_TRUE(logic->TmpCC.locate(QStringLiteral("Code"), QStringLiteral("1011")));
    EXPECT_EQ(logic->TmpCC.asString(QStringLiteral("OBRNum")), QStringLiteral("OBR-9"));
    EXPECT_EQ(logic->TmpCC.asCurrency(QStringLiteral("Debit")), pesos(75));
}

TEST_F(JEVSubsLogicTest, AnOverdrawnBankSubsidiaryAsksBeforeTheLineIsWritten) {
    // The inserts here and in book() spell the account as '10102010', so kCashInBankAcctCode has
    // to be that same code for LBP1 to be found.
    addLine(record, kCashInBankAcctCode, QStringLiteral("Cash in Bank"));
    exec(QStringLiteral(
        "INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT, BEGINDEBIT)"
        " VALUES ('100', '2024-01-01', '10102010', 'LBP1', '01', 1000)"));
    ASSERT_TRUE(open(kCashInBankAcctCode, {}));
    // LBP1 opens the year with 1000, so a credit of 1500 overdraws it by 500.
    setAmounts(QStringLiteral("LBP1"), {}, pesos(1500));
    continueOverdraft = false;
    EXPECT_FALSE(logic->OK(JEVSubsPage::Subsidiaries, ask));
    EXPECT_EQ(overdraftQuestions, 1);
    EXPECT_TRUE(record.Subs.isEmpty()); // the dialog stays open; the line is not written

    // Within the balance nothing is asked; the last bank subsidiary with an amount is the bank's.
    setAmounts(QStringLiteral("LBP1"), pesos(200), {});
    // There is no reopening after the refusal: the same working tables are corrected, and the 200
    // debit replaces LBP1's credit of 1500.
    setAmounts(QStringLiteral("LBP2"), pesos(300), {});
    ASSERT_TRUE(logic->OK(JEVSubsPage::Subsidiaries, ask));
    EXPECT_EQ(overdraftQuestions, 1);
    EXPECT_EQ(logic->BankSubs, QStringLiteral("LBP2"));
    EXPECT_EQ(line(QStringLiteral("Debit")), pesos(500));

    // Yes goes on.
    ASSERT_TRUE(open(kCashInBankAcctCode, {}));
    // LBP2 has no opening balance, so a credit of 1 is enough to overdraw it. It replaces the 300
    // debit saved by the previous OK.
    setAmounts(QStringLiteral("LBP2"), {}, pesos(1));
    continueOverdraft = true;
    // The question is asked from the Cost Centers page too, so the overdraft check does not depend
    // on which page is showing.
    EXPECT_TRUE(logic->OK(JEVSubsPage::CostCenters, ask));
    EXPECT_EQ(overdraftQuestions, 2);
}

TEST_F(JEVSubsLogicTest, OpeningNeedsAnAccountAndReadsTheFundsOwnChart) {
    // An explanation line has text but no account code. Open refuses it, and OK afterwards must
    // refuse as well.
    record.AppendLine({}, QStringLiteral("Explanation"), {}, {});
    EXPECT_FALSE(
        logic->Open(record, {QStringLiteral("100"), QStringLiteral("PROPER"), QDate(2024, 1, 1), {}}));
    EXPECT_FALSE(logic->OK(JEVSubsPage::Subsidiaries, ask));

    // An economic unit that is not in ECONUNITS has no subsidiaries.
    record.EmptyLines();
    // The lines were emptied, so open() adds a new one on 10305010. That account has EMP01 and
    // EMP02 under unit "01", but MARKET resolves to no unit and neither is listed.
    ASSERT_TRUE(open(QStringLiteral("10305010"), {}, QStringLiteral("MARKET")));
    EXPECT_TRUE(logic->Sub.isEmpty());

    // Another fund's chart has no economic unit.
    CurrentFundCode = QStringLiteral("200");
    // The empty unit is ignored by addSubsidiary for this fund. The fund code was changed first
    // because the open() below reads it.
    addSubsidiary(QStringLiteral("10305010"), QStringLiteral("T-9"), QStringLiteral("Teacher"), {},
                  QStringLiteral("200"));
    // Same line and same unknown unit as before; the row is found this time because fund "200" is
    // not filtered by unit.
    ASSERT_TRUE(open(QStringLiteral("10305010"), {}, QStringLiteral("MARKET")));
    EXPECT_EQ(logic->SubsidiaryTable, QStringLiteral("CHARTSUB200"));
    EXPECT_EQ(rowsOf(logic->Sub, QStringLiteral("SubAcctCode"), QStringLiteral("AcctName")),
              test::Texts{"T-9|0|0|Teacher"});
}
