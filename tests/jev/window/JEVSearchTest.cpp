// The voucher window's searches and look-ups: each search against a small book of two funds, literal
// matching of what the user types, the name look-ups, the next check number and the trust-fund project; and
// the window's boxes and buttons driven through the shared lookup dialog.
#include "jev/JEVSearch.h"
#include "core/SharedState.h"
#include "core/window/Lookup.h"
#include "jev/window/JEV.h"
#include "jev/window/JEVSaveAction.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/GridHelpers.h"
#include "tests/jev/window/JEVSaveFixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using test::centavosOfPesos;

namespace {

// Adds a book of two funds to the chart of the save tests. The data comes in near pairs, so a
// search that matches too much returns an extra voucher instead of passing unnoticed.
class JEVSearchTest : public test::JEVSaveTest {
protected:
    // The base SetUp comes first because it creates the chart and the connection used here. The
    // vouchers must exist before particulars is called, since that only updates rows. The side
    // rows are inserted directly and do not go through a save.
    void SetUp() override {
        JEVSaveTest::SetUp();
        // Fund 100: a collection, a check, a cash disbursement, general-journal vouchers with obligation
        // requests, and particulars that only a wildcard would confuse.
        addVoucher(QStringLiteral("100-COL"), QDate(2024, 3, 1), kJournalCOL, QStringLiteral("100"));
        addVoucher(QStringLiteral("100-CKD"), QDate(2024, 3, 2), kJournalCKD, QStringLiteral("100"));
        addVoucher(QStringLiteral("100-CSD"), QDate(2024, 3, 3), kJournalCSD, QStringLiteral("100"));
        addVoucher(QStringLiteral("100-OBR"), QDate(2024, 3, 4), kJournalOTH, QStringLiteral("100"));
        addVoucher(QStringLiteral("100-OBR2"), QDate(2024, 3, 5), kJournalOTH, QStringLiteral("100"));
        addVoucher(QStringLiteral("100-PCT"), QDate(2024, 3, 6), kJournalOTH, QStringLiteral("100"));
        addVoucher(QStringLiteral("100-500"), QDate(2024, 3, 7), kJournalOTH, QStringLiteral("100"));
        // Fund 200: the same kinds of numbers.
        addVoucher(QStringLiteral("200-COL"), QDate(2024, 3, 1), kJournalCOL, QStringLiteral("200"));
        addVoucher(QStringLiteral("200-CKD"), QDate(2024, 3, 2), kJournalCKD, QStringLiteral("200"));

        particulars(QStringLiteral("100-COL"), QStringLiteral("Sale of RICE to the market vendors"));
        particulars(QStringLiteral("200-COL"), QStringLiteral("Rice subsidy"));
        // A typed "50%" has to find this text and not the next one. If the percent sign worked as
        // a wildcard, "Paid 500 pesos" would match as well.
        particulars(QStringLiteral("100-PCT"), QStringLiteral("Paid 50% of the contract"));
        particulars(QStringLiteral("100-500"), QStringLiteral("Paid 500 pesos"));

        exec(QStringLiteral("INSERT INTO JEVDATACOL (JEVNUM, ORNUM) VALUES (?, ?)"),
             {QStringLiteral("100-COL"), QStringLiteral("12-001")});
        exec(QStringLiteral("INSERT INTO JEVDATACOL (JEVNUM, ORNUM) VALUES (?, ?)"),
             {QStringLiteral("200-COL"), QStringLiteral("12-002")});
        // A_1 and AB1 differ just where the underscore stands, which as a wildcard would match
        // both. The two rows belong to general-journal vouchers, so a search by receipt number
        // must go by this table and not by the voucher's type.
        exec(QStringLiteral("INSERT INTO JEVDATACOL (JEVNUM, ORNUM) VALUES (?, ?)"),
             {QStringLiteral("100-PCT"), QStringLiteral("A_1")});
        exec(QStringLiteral("INSERT INTO JEVDATACOL (JEVNUM, ORNUM) VALUES (?, ?)"),
             {QStringLiteral("100-500"), QStringLiteral("AB1")});
        // The two check numbers share the beginning 00012 but lie in different funds, which shows
        // whether a search crosses funds. The payees share "acme" in different case.
        check(QStringLiteral("100-CKD"), QStringLiteral("000123"), QStringLiteral("DV-100"),
              QStringLiteral("ACME 50% SUPPLY"));
        check(QStringLiteral("200-CKD"), QStringLiteral("000124"), QStringLiteral("DV-200"),
              QStringLiteral("Acme Trading"));
        exec(QStringLiteral("INSERT INTO JEVDATACSD (JEVNUM, OFFICER) VALUES ('100-CSD', 'JUAN PAYEE')"));
        exec(QStringLiteral("INSERT INTO INVOICE (JEVNUM, INVNUM) VALUES ('100-CKD', 'INV-77')"));
        exec(QStringLiteral("INSERT INTO INVOICE (JEVNUM, INVNUM) VALUES ('200-CKD', 'INV-78')"));
        exec(QStringLiteral("INSERT INTO PO (JEVNUM, PONUM) VALUES ('100-CKD', 'PO-55')"));
        exec(QStringLiteral("INSERT INTO PO (JEVNUM, PONUM) VALUES ('200-CKD', 'PO-66')"));
        // Two center rows of one voucher with the same request, and a request that only begins alike.
        for (const char* line : {"1", "2"})
            exec(QStringLiteral(
                     "INSERT INTO JEVCC (JEVNUM, LINENUM, OBRNUM) VALUES ('100-OBR', ?, '2024-01')"),
                 {QString::fromLatin1(line)});
        exec(
            QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, OBRNUM) VALUES ('100-OBR2', 1, '2024-011')"));
    }

    // An update of a number that does not exist changes nothing and reports nothing, so the
    // voucher must have been added before.
    void particulars(const QString& number, const QString& text) {
        exec(QStringLiteral("UPDATE JEVH SET PARTICULARS = ? WHERE JEVNUM = ?"), {text, number});
    }
    void check(const QString& number, const QString& checkNum, const QString& dv, const QString& payee) {
        exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, DVNUM, PAYEE, CHECKDATE)"
                            " VALUES (?, ?, ?, ?, '2024-03-02')"),
             {number, checkNum, dv, payee});
    }

    // The rows a lookup lists, as the values of one field, in its order.
    QStringList listed(const LookupRequest& r, const QString& field = QStringLiteral("JEVNUM")) {
        db::Work work(db(), db::Transaction::Mode::ReadOnly);
        db::Query q(db(), work.tr());
        q.setSql(r.Sql);
        // The parameters depend on the request, so they are bound after the statement is set and
        // before it is opened.
        BindLookupParams(q, r);
        QStringList values;
        for (q.open(); !q.eof(); q.next())
            values << q.field(field).asString().trimmed();
        q.close();
        work.commit();
        return values;
    }
};

} // namespace

// Each case builds a request, runs it and compares the full list, order included. An empty list is
// a real expectation here: the search must run without an error and find nothing.
TEST_F(JEVSearchTest, EachSearchFindsItsVouchersInTheFundOrInEveryFund) {
    struct Case {
        JEVSearch search;
        const char* fund;
        const char* text;
        QStringList found;
    };
    // Number searches match from the beginning, so "INV-7" finds both INV-77 and INV-78, while
    // "2024-0" finds no obligation request because those must match in full. For "paid", 100-PCT
    // comes before 100-500 because the numbers are sorted downwards as text and P sorts after 5;
    // by date the order would be the other way round.
    const Case cases[] = {
        // Numbers: every fund, by the number searched.
        {JEVSearch::OR, "100", "12", {"100-COL", "200-COL"}},
        {JEVSearch::OR, "200", "12-002", {"200-COL"}},
        {JEVSearch::Invoice, "100", "INV-7", {"100-CKD", "200-CKD"}},
        {JEVSearch::PO, "100", "PO-6", {"200-CKD"}},
        {JEVSearch::Check, "100", "00012", {"100-CKD", "200-CKD"}},
        {JEVSearch::DV, "100", "DV-2", {"200-CKD"}},
        // An obligation request is matched whole, and listed once per voucher.
        {JEVSearch::OBR, "100", "2024-01", {"100-OBR"}},
        {JEVSearch::OBR, "100", "2024-0", {}},
        // Particulars and payees: the current fund only, any case, newest number first.
        {JEVSearch::Particulars, "100", "rice", {"100-COL"}},
        {JEVSearch::Particulars, "200", "RICE", {"200-COL"}},
        {JEVSearch::Particulars, "100", "paid", {"100-PCT", "100-500"}},
        {JEVSearch::CheckPayee, "100", "acme", {"100-CKD"}},
        {JEVSearch::CheckPayee, "200", "ACME", {"200-CKD"}},
        {JEVSearch::CashPayee, "100", "payee", {"100-CSD"}},
        {JEVSearch::CashPayee, "200", "payee", {}},
        // What the user types is matched as it is: no wildcard, no SQL.
        {JEVSearch::Particulars, "100", "50%", {"100-PCT"}},
        {JEVSearch::CheckPayee, "100", "50%", {"100-CKD"}},
        {JEVSearch::OR, "100", "A_", {"100-PCT"}},
        {JEVSearch::OR, "100", "%", {}},
        {JEVSearch::OR, "100", "' OR 1=1 --", {}},
        {JEVSearch::Particulars, "100", "' OR 1=1 --", {}},
        {JEVSearch::OBR, "100", "' OR '1'='1", {}},
        // Longer than any number: nothing, and no error.
        {JEVSearch::Check, "100", "000123000123000123000123000123000123", {}},
    };
    for (const Case& c : cases) {
        // Adds the text and the fund to a failure message, since all the cases share the same
        // assertions.
        SCOPED_TRACE(std::string(c.text) + " in fund " + c.fund);
        const LookupRequest r =
            JEVSearchLookup(c.search, QString::fromLatin1(c.fund), QString::fromUtf8(c.text));
        EXPECT_EQ(listed(r), c.found);
        // The chosen row gives the voucher's number to retrieve, whatever the list is searched by.
        EXPECT_EQ(r.ReturnField, QStringLiteral("JEVNUM"));
    }
    // These two requests are built but not run, so the empty search text does not matter.
    EXPECT_EQ(JEVSearchLookup(JEVSearch::DV, QStringLiteral("100"), {}).SearchField, QStringLiteral("DVNUM"));
    EXPECT_EQ(JEVSearchLookup(JEVSearch::OBR, QStringLiteral("100"), {}).SearchField,
              QStringLiteral("OBRNUM"));
}

// Four payors cover case and wildcards: "mari" must match in any case and leave out PERSONNEL, and
// "50%" must not match "500". An empty text lists everyone, as the personnel case shows.
TEST_F(JEVSearchTest, NameLookupsListTheNamesContainingTheText) {
    for (const char* name : {"PERSONNEL", "Maria Santos", "MARIO 50% CORP", "Mario 500 Corp"})
        exec(QStringLiteral("INSERT INTO PAYOR (NAME) VALUES (?)"), {QString::fromLatin1(name)});
    exec(QStringLiteral("INSERT INTO PERSONNEL (EMPCODE, NAME) VALUES ('1', 'Santos, Ana')"));
    exec(QStringLiteral("INSERT INTO PERSONNEL (EMPCODE, NAME) VALUES ('2', 'Cruz, Ben')"));
    exec(QStringLiteral("INSERT INTO PAYEE (NAME) VALUES ('Acme Office Supply')"));

    // Matching ignores case but sorting does not: capitals come before small letters, so "MARIO
    // 50% CORP" stands ahead of "Maria Santos".
    EXPECT_EQ(listed(JEVNameLookup(JEVNameList::Payor, QStringLiteral("mari")), QStringLiteral("NAME")),
              (QStringList{"MARIO 50% CORP", "Maria Santos", "Mario 500 Corp"}));
    EXPECT_EQ(listed(JEVNameLookup(JEVNameList::Payor, QStringLiteral("50%")), QStringLiteral("NAME")),
              QStringList{"MARIO 50% CORP"});
    EXPECT_EQ(listed(JEVNameLookup(JEVNameList::Personnel, {}), QStringLiteral("NAME")),
              (QStringList{"Cruz, Ben", "Santos, Ana"}));
    EXPECT_EQ(listed(JEVNameLookup(JEVNameList::Payee, QStringLiteral("OFFICE")), QStringLiteral("NAME")),
              QStringList{"Acme Office Supply"});
    // Earlier payees of the fund's checks, newest first; the payee is what comes back.
    const LookupRequest history = CheckPayeeHistoryLookup(QStringLiteral("100"), QStringLiteral("acme"));
    EXPECT_EQ(listed(history, QStringLiteral("PAYEE")), QStringList{"ACME 50% SUPPLY"});
    EXPECT_EQ(history.ReturnField, QStringLiteral("PAYEE"));
}

// Goes from the plain calculation to the stored number of a fund and subsidiary, and then to
// finding that subsidiary in a voucher. A number that cannot be counted on gives no proposal,
// which is not the same as an empty one.
TEST_F(JEVSearchTest, NextCheckNumberFollowsTheLastOneOfTheFundsBankSubsidiary) {
    struct Case {
        const char* last;
        std::optional<QString> next;
    };
    // Leading zeros keep the width, so 000123 becomes 000124, but 999 may grow to 1000. Spaces
    // around the number are dropped, while a space inside it, a letter or a sign rules it out. The
    // last case uses full-width digits, which Unicode counts as digits but which must be refused
    // here.
    const Case cases[] = {
        {"000123", QStringLiteral("000124")},
        {"123", QStringLiteral("124")},
        {" 41 ", QStringLiteral("42")},
        {"0999", QStringLiteral("1000")},
        {"999", QStringLiteral("1000")},
        {"A-12", std::nullopt},
        {"12A", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"1 2", std::nullopt},
        {"１２", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNumberAfter(QString::fromUtf8(c.last)), c.next) << c.last;

    exec(QStringLiteral(
        "INSERT INTO LASTCHECKNUM (FUNDCODE, SUBACCTCODE, CHECKNUM) VALUES ('100', '001', '000123')"));
    exec(QStringLiteral(
        "INSERT INTO LASTCHECKNUM (FUNDCODE, SUBACCTCODE, CHECKNUM) VALUES ('100', '002', 'A-12')"));
    // Subsidiary 001 exists in both funds with different numbers, so a look-up that ignored the
    // fund would propose the wrong one of 000124 and 8.
    exec(QStringLiteral(
        "INSERT INTO LASTCHECKNUM (FUNDCODE, SUBACCTCODE, CHECKNUM) VALUES ('200', '001', '7')"));
    EXPECT_EQ(ProposeCheckNumber(db(), QStringLiteral("100"), QStringLiteral("001")),
              QStringLiteral("000124"));
    EXPECT_EQ(ProposeCheckNumber(db(), QStringLiteral("100"), QStringLiteral("002")), std::nullopt);
    EXPECT_EQ(ProposeCheckNumber(db(), QStringLiteral("200"), QStringLiteral("001")), QStringLiteral("8"));
    // Subsidiary 003 has no stored number, and the answer is the same as for the unusable A-12.
    EXPECT_EQ(ProposeCheckNumber(db(), QStringLiteral("100"), QStringLiteral("003")), std::nullopt);

    // The bank subsidiary is the one the voucher pays from.
    JEVRecord v;
    startVoucher(v, kJournalCKD);
    EXPECT_EQ(BankSubsidiaryOf(v), QString());
    line(v, QStringLiteral("50201010"), centavosOfPesos(900), 0);
    line(v, QStringLiteral("10102010"), 0, centavosOfPesos(900));
    // Subsidiary 001 has no amount and is passed over although it comes first; 002, with the
    // credit of 900, is the one paid from.
    sub(v, QStringLiteral("001"), 0, 0);
    sub(v, QStringLiteral("002"), 0, centavosOfPesos(900));
    // Moves away from the bank line, so the call has to look through the other lines and then put
    // the cursor back on row 0.
    v.Tmp.first();
    EXPECT_EQ(BankSubsidiaryOf(v), QStringLiteral("002"));
    EXPECT_EQ(v.Tmp.currentRow(), 0); // the current line stays
}

// The table is created here because the fixture's chart has none for this fund.
TEST_F(JEVSearchTest, TheProjectPickerListsTheFirstTrustFundsProjects) {
    exec(QStringLiteral(
        "CREATE TABLE CHARTSUB30001 (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL,"
        " ACCTNAME CHAR(50), CONTROL CHAR(1), PRIMARY KEY (ACCTCODE, SUBACCTCODE))"));
    // The rows are inserted out of order to show that the list sorts them. The bank account is
    // among them so that the result can show it being left out.
    for (const char* row : {"20301010,0003,School building", "20201050,0001,Feeding program",
                            "10102010,001,Bank", "20201070,0002,Scholarship"}) {
        const QStringList f = QString::fromLatin1(row).split(QLatin1Char(','));
        exec(QStringLiteral("INSERT INTO CHARTSUB30001 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES (?, ?, ?)"),
             {f[0], f[1], f[2]});
    }
    EXPECT_EQ(listed(TrustProjectLookup(), QStringLiteral("SUBACCTCODE")),
              (QStringList{"0001", "0002", "0003"}));
    const TrustProject p = TrustProjectOf({{QStringLiteral("ACCTCODE"), QStringLiteral("20301010")},
                                           {QStringLiteral("SUBACCTCODE"), QStringLiteral("0003")},
                                           {QStringLiteral("ACCTNAME"), QStringLiteral("School building")}});
    // The code takes the seventh and eighth digits of the account and adds the sub-account:
    // 20301010 gives 10, and with 0003 that makes 100003.
    EXPECT_EQ(p.Code, QStringLiteral("100003"));
    EXPECT_EQ(p.Name, QStringLiteral("School building"));
}

// ---- The window
// --------------------------------------------------------------------------------------------

namespace {

// Drives the real window over the same book of vouchers. Modal lookups are answered by handlers
// that must be queued before the click or key that opens them, because that call does not return
// until the dialog is closed.
class JEVSearchWindowTest : public JEVSearchTest {
protected:
    // Uses EXPECT and not ASSERT because the function returns a reference, and a fatal assertion
    // can only stand in a function that returns nothing.
    TfrmJEV& open() {
        ShowJEV();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frmJEV));
        return *frmJEV;
    }

    // A complete check voucher saved in a fund, with its check, DV and payee.
    void savedCheck(const QString& number, const QString& fund, const QString& dv, const QString& payee) {
        JEVRecord v;
        startVoucher(v, kJournalCKD);
        v.Header.JEVNum = number;
        v.Header.CKD.DVNum = dv;
        v.Header.CKD.Payee = payee;
        // Begins with 5, so the later search for checks beginning with 0 does not list it.
        v.Header.CKD.CheckNum = QStringLiteral("555");
        line(v, QStringLiteral("10101010"), centavosOfPesos(500), 0);
        line(v, QStringLiteral("40101010"), 0, centavosOfPesos(500));
        ASSERT_EQ(SaveJEV(db(), v, context(fund)).Result, JEVSaveResult::Saved)
            << prompts.texts().join(" | ").toStdString();
    }

    // The next lookup: checks what it lists (one field), then picks the row at `pick` (-1: Cancel).
    void answerLookup(const QString& field, const QStringList& expected, int pick) {
        // The values are captured by copy, as the handler runs after this function has returned.
        prompts.answerModal([field, expected, pick](QDialog& d) {
            // The cast is unchecked, so the next modal dialog has to be a lookup; another kind of
            // dialog must not come up while this answer is waiting.
            auto& lookup = static_cast<TfrmLookup&>(d);
            QStringList values;
            for (int r = 0; r < lookup.rows().recordCount(); ++r)
                values << lookup.rows().record(r).asString(field).trimmed();
            EXPECT_EQ(values, expected);
            if (pick < 0) {
                lookup.BitBtn2->click();
                return QDialog::Rejected;
            }
            // The row is selected before the click, since the button accepts whichever row is
            // current.
            ui::selectRow(lookup.DBGrid1, pick);
            lookup.BitBtn1->click();
            return QDialog::Accepted;
        });
    }
};

} // namespace

// The voucher lies in fund 200 while the window starts in fund 100. Picking it must load it and
// switch the current fund, and the fund must then survive a search that is cancelled.
TEST_F(JEVSearchWindowTest, ASearchOverEveryFundRetrievesTheVoucherPickedAndMakesItsFundCurrent) {
    savedCheck(QStringLiteral("200-2024-03-00001"), QStringLiteral("200"), QStringLiteral("DV-9001"),
               QStringLiteral("Northwind Traders"));
    TfrmJEV& w = open();
    ASSERT_EQ(CurrentFundCode, QStringLiteral("100"));

    // Enter in the DV box: the list is searched by DV number, the voucher's number is retrieved.
    QTest::keyClicks(w.sDVNum, QStringLiteral("DV-9"));
    answerLookup(QStringLiteral("DVNUM"), {QStringLiteral("DV-9001")}, 0);
    QTest::keyClick(w.sDVNum, Qt::Key_Return);
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord) << prompts.texts().join(" | ").toStdString();
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("200-2024-03-00001"));
    EXPECT_EQ(w.edtDVNum->text(), QStringLiteral("DV-9001"));
    EXPECT_EQ(CurrentFundCode, QStringLiteral("200"));
    // Leaves the record page, so the cancelled search below starts from the grid and must end
    // there.
    w.ToolButton2->click();

    // Cancel leaves the window as it was.
    answerLookup(QStringLiteral("CHECKNUM"), {QStringLiteral("000123"), QStringLiteral("000124")}, -1);
    w.Edit13->setText(QStringLiteral("0"));
    w.findChild<QPushButton*>(QStringLiteral("btnCheckSearch"))->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    EXPECT_EQ(CurrentFundCode, QStringLiteral("200"));
}

// The same payee has a check in each fund, and only the one of fund 100 may be listed. The search
// also has to leave the check button selected, so the user can see which kind was searched.
TEST_F(JEVSearchWindowTest, APayeeSearchWithNeitherKindCheckedSearchesTheFundsChecks) {
    savedCheck(QStringLiteral("100-2024-03-00001"), QStringLiteral("100"), QStringLiteral("DV-1"),
               QStringLiteral("Northwind Traders"));
    savedCheck(QStringLiteral("200-2024-03-00001"), QStringLiteral("200"), QStringLiteral("DV-2"),
               QStringLiteral("Northwind Traders"));
    TfrmJEV& w = open();
    EXPECT_FALSE(w.rbPayeeCheck->isChecked());
    EXPECT_FALSE(w.rbPayeeCash->isChecked());
    QTest::keyClicks(w.sPayee, QStringLiteral("northwind"));
    answerLookup(QStringLiteral("JEVNUM"), {QStringLiteral("100-2024-03-00001")}, 0);
    w.btnPayeeSearch->click();
    EXPECT_TRUE(w.rbPayeeCheck->isChecked());
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_EQ(w.edtJEVNum->text(), QStringLiteral("100-2024-03-00001"));
    EXPECT_EQ(w.Edit6->text(), QStringLiteral("Northwind Traders"));
}

// One window is used from start to end, so each step begins with what the step before left in the
// voucher. The count of dialogs at the end covers them all.
TEST_F(JEVSearchWindowTest, RecordPageLookupsFillTheirBoxesAndCancelKeepsThem) {
    exec(QStringLiteral("INSERT INTO PAYOR (NAME) VALUES ('PERSONNEL')"));
    exec(QStringLiteral("INSERT INTO PAYOR (NAME) VALUES ('Market vendors')"));
    exec(QStringLiteral("INSERT INTO PERSONNEL (EMPCODE, NAME) VALUES ('1', 'Santos, Ana')"));
    exec(QStringLiteral("INSERT INTO PERSONNEL (EMPCODE, NAME) VALUES ('2', 'Cruz, Ben')"));
    exec(QStringLiteral(
        "INSERT INTO LASTCHECKNUM (FUNDCODE, SUBACCTCODE, CHECKNUM) VALUES ('100', '001', '000123')"));
    TfrmJEV& w = open();
    w.ToolButton4->click();
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);

    // "PERSONNEL" among the payors opens the personnel list; cancelling it keeps "PERSONNEL".
    w.cbCollection->setChecked(true);
    QTest::keyClicks(w.Edit1, QStringLiteral("PERS"));
    // Both answers are queued before the single Return, because picking "PERSONNEL" in the first
    // list opens the second while that key press is still being handled.
    answerLookup(QStringLiteral("NAME"), {QStringLiteral("PERSONNEL")}, 0);
    answerLookup(QStringLiteral("NAME"), {QStringLiteral("Cruz, Ben"), QStringLiteral("Santos, Ana")}, -1);
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("PERSONNEL"));
    w.Edit1->setText(QStringLiteral("san"));
    answerLookup(QStringLiteral("NAME"), {QStringLiteral("Santos, Ana")}, 0);
    // This button goes straight to the personnel list, filtered by what the box holds: "san" finds
    // "Santos, Ana", whom the payors do not include.
    w.SpeedButton12->click();
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("Santos, Ana"));

    // Next check number for the bank subsidiary the voucher pays from; a voucher without one keeps the box.
    w.cbCheckDisbursement->setChecked(true);
    // A text that could not be a proposal, so the check after the click shows that the box was
    // left alone.
    w.Edit5->setText(QStringLiteral("typed"));
    w.SpeedButton20->click();
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("typed"));
    // The lines go straight into the window's own voucher. With subsidiary 001 now credited, the
    // same button finds the stored 000123 and proposes 000124.
    line(w.Voucher, QStringLiteral("10102010"), 0, centavosOfPesos(100));
    sub(w.Voucher, QStringLiteral("001"), 0, centavosOfPesos(100));
    w.SpeedButton20->click();
    EXPECT_EQ(w.Edit5->text(), QStringLiteral("000124"));

    // Earlier payees of the fund's checks.
    QTest::keyClicks(w.Edit6, QStringLiteral("acme"));
    answerLookup(QStringLiteral("PAYEE"), {QStringLiteral("ACME 50% SUPPLY")}, 0);
    QTest::keyClick(w.Edit6, Qt::Key_Return);
    EXPECT_EQ(w.Edit6->text(), QStringLiteral("ACME 50% SUPPLY"));

    // The trust-fund project: the account's seventh and eighth digits, then the sub-account.
    exec(QStringLiteral(
        "CREATE TABLE CHARTSUB30001 (ACCTCODE CHAR(20) NOT NULL, SUBACCTCODE CHAR(10) NOT NULL,"
        " ACCTNAME CHAR(50), CONTROL CHAR(1), PRIMARY KEY (ACCTCODE, SUBACCTCODE))"));
    exec(QStringLiteral("INSERT INTO CHARTSUB30001 (ACCTCODE, SUBACCTCODE, ACCTNAME)"
                        " VALUES ('20301010', '0003', 'School building')"));
    answerLookup(QStringLiteral("SUBACCTCODE"), {QStringLiteral("0003")}, 0);
    w.SpeedButton23->click();
    EXPECT_EQ(w.lblProjCode->text(), QStringLiteral("100003"));
    EXPECT_EQ(w.lblProjName->text(), QStringLiteral("School building"));
    // The five are the payor list, the cancelled personnel list, the filtered personnel list, the
    // payee history and the project list. The clicks for the next check number must open no
    // dialog, not even when there is nothing to propose.
    EXPECT_EQ(prompts.shown().size(), 5u) << prompts.texts().join(" | ").toStdString(); // the lookups only
}

// Reads the plan of each search without running it, so no parameters are bound and the small test
// tables do not affect what is checked. Renaming one of these indexes, or wrapping its column in a
// function, would make this test fail.
TEST_F(JEVSearchTest, NumberSearchesReadOnlyTheRangeOfTheirNumbersIndex) {
    // Particulars are matched anywhere in the text, which an index range cannot help with. That
    // search is narrowed by the fund instead, which is why its index is on fund and date.
    const std::pair<JEVSearch, const char*> indexed[] = {
        {JEVSearch::OR, "JEVDATACOL_ORNUM"},
        {JEVSearch::Invoice, "INVOICE_INVNUM"},
        {JEVSearch::PO, "PO_PONUM"},
        {JEVSearch::Check, "JEVDATACKD_CHECKNUM"},
        {JEVSearch::DV, "JEVDATACKD_DVNUM"},
        {JEVSearch::OBR, "JEVCC_ORBNUM"},
        {JEVSearch::Particulars, "JEVH_FUND_DATE"},
    };
    for (const auto& [search, index] : indexed) {
        db::Work w(db(), db::Transaction::Mode::ReadOnly);
        db::Query q(db(), w.tr());
        q.setSql(JEVSearchLookup(search, QStringLiteral("100"), QStringLiteral("12")).Sql);
        const QString detailed = q.plan(true);
        EXPECT_TRUE(
            detailed.contains(QStringLiteral("Index \"%1\" Range Scan").arg(QString::fromLatin1(index))))
            << detailed.toStdString();
        // The range scan alone would not be enough, since another table in the same statement
        // could still be read in full.
        EXPECT_FALSE(detailed.contains(QStringLiteral("Full Scan"))) << detailed.toStdString();
        w.commit();
    }
    // The payee searches read the side table in full (a payee may hold the words anywhere) and reach each
    // header by its number.
    for (JEVSearch search : {JEVSearch::CheckPayee, JEVSearch::CashPayee}) {
        db::Work w(db(), db::Transaction::Mode::ReadOnly);
        db::Query q(db(), w.tr());
        q.setSql(JEVSearchLookup(search, QStringLiteral("100"), QStringLiteral("x")).Sql);
        const QString plan = q.plan();
        // The plan has to end with JEVH reached through its number index, so the side table is
        // read first and each of its rows leads to its header directly.
        EXPECT_TRUE(plan.endsWith(QStringLiteral("JEVH INDEX (JEVH_JEVNUM)))"))) << plan.toStdString();
        EXPECT_TRUE(db::AndedInnerStreams(plan).isEmpty()) << plan.toStdString();
        w.commit();
    }
}
