// The older-chart journal grids, recapitulations and prints over the March 2005 fixture.
#include "journals/RecapPrint.h"
#include "legacy/JournalGrids.h"
#include "legacy/JournalPrint.h"
#include "legacy/LegacyRecap.h"
#include "platform/db/DbError.h"
#include "platform/db/PlanCheck.h"
#include "platform/db/Query.h"
#include "platform/report/ReportOutput.h"
#include "tests/legacy/window/LegacyFixture.h"
#include "tests/support/report/ReportTestSupport.h"

using namespace vantor;
using namespace vantor::test;
using legacy::LegacyJournal;

namespace {

class LegacyGrids : public LegacyTest {
protected:
    // Runs `work` in a read-only transaction.
    template <class Work> void read(Work work) {
        // The commit is reached only when the work returns normally; an exception leaves this
        // function before it.
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        work(w.tr());
        w.commit();
    }
    // Renders each row as code, debit and credit. Unlike gridRows it keeps zero amounts, so 921
    // with a debit of 160 reads "921|160.00|0.00", and the list also fixes the order of the rows.
    QStringList recapRows(const data::MemTable& t) {
        QStringList out;
        for (int i = 0; i < t.recordCount(); ++i) {
            const data::Record r = t.record(i);
            out << r.asString(QStringLiteral("AcctCode")) + u'|' +
                       r.asCurrency(QStringLiteral("Debit")).format() + u'|' +
                       r.asCurrency(QStringLiteral("Credit")).format();
        }
        return out;
    }
    // Builds the recapitulation of one journal into t, by default without filters and for fund 100
    // in March 2005. The caller owns the tables and reads the rows and the total texts from them
    // afterwards.
    void recap(journals::RecapTables& t, LegacyJournal journal, const legacy::LegacyRecapFilters& f = {},
               const journals::JournalSelection& s = march2005()) {
        read([&](db::Transaction& tr) { legacy::BuildLegacyRecap(tr, s, journal, f, t); });
    }
    // Check vouchers: K1 paid through bank 110/01, K2 through 110/02, K0 saved without lines; cash
    // disbursements C1 (SDO "S1") and C2 (SDO "S2").
    void addDisbursements() {
        voucher(QStringLiteral("100-2005-03-00020"), 12, QStringLiteral("CKD"), QStringLiteral("Repairs"));
        line(QStringLiteral("100-2005-03-00020"), 1, QStringLiteral("921"), QStringLiteral("100"),
             QStringLiteral("0"));
        line(QStringLiteral("100-2005-03-00020"), 2, QStringLiteral("110"), QStringLiteral("0"),
             QStringLiteral("100"));
        sub(QStringLiteral("100-2005-03-00020"), 2, QStringLiteral("110"), QStringLiteral("01"),
            QStringLiteral("0"), QStringLiteral("100"));
        voucher(QStringLiteral("100-2005-03-00021"), 13, QStringLiteral("CKD"), QStringLiteral("Repairs"));
        line(QStringLiteral("100-2005-03-00021"), 1, QStringLiteral("921"), QStringLiteral("60"),
             QStringLiteral("0"));
        line(QStringLiteral("100-2005-03-00021"), 2, QStringLiteral("110"), QStringLiteral("0"),
             QStringLiteral("60"));
        // Subaccount 02 has no row in CHARTSUB100, so this voucher also shows that an entry
        // without a title is still listed and summed.
        sub(QStringLiteral("100-2005-03-00021"), 2, QStringLiteral("110"), QStringLiteral("02"),
            QStringLiteral("0"), QStringLiteral("60"));
        // Only a header: the grid lists it with its date and number, while the recapitulation has
        // nothing to add up for it.
        voucher(QStringLiteral("100-2005-03-00022"), 14, QStringLiteral("CKD"), QStringLiteral("Cancelled"));
        for (const auto& [number, amount, sdo] :
             {std::tuple{"100-2005-03-00030", "10", "S1"}, std::tuple{"100-2005-03-00031", "20", "S2"}}) {
            const QString n = QString::fromLatin1(number);
            voucher(n, 15, QStringLiteral("CSD"), QStringLiteral("Petty expenses"));
            line(n, 1, QStringLiteral("921"), QString::fromLatin1(amount), QStringLiteral("0"));
            line(n, 2, QStringLiteral("101"), QStringLiteral("0"), QString::fromLatin1(amount));
            // The officer, SDO number and kind that the filters of the cash disbursements compare
            // are in this side row, not in the voucher header.
            exec(QStringLiteral("INSERT INTO JEVDATACSD (JEVNUM, REFNUM, OFFICER, SDONUM, KIND) VALUES (?, "
                                "'R', 'PEDRO', ?, 'W')"),
                 {n, QString::fromLatin1(sdo)});
        }
    }
};

// Follows the three vouchers into the template's columns. Voucher 3 shows both special cases:
// account 150 has no column of its own and goes to the sundry columns with its code, and the
// second debit to 101 finds DC101 taken by 300.00, so its 200.00 opens another row. That row
// carries a single space as number and payor and no date.
TEST_F(LegacyGrids, CashReceiptsPlaceEachCollectionInItsColumnsAndSection) {
    data::MemTable rows;
    const legacy::LegacyCodeLists codes = cashReceiptsCodes();
    legacy::DefineCashReceiptsGrid(rows, codes);
    read([&](db::Transaction& tr) {
        legacy::LoadCashReceipts(tr, march2005(), codes, legacy::LegacyOrder::Date, rows);
    });
    EXPECT_EQ(
        gridRows(rows),
        QStringList({"Date=2005-03-05, JEVNum=100-2005-03-00001, Payor=JUAN, DC101=1,000.00, CC431=1,000.00",
                     "Date=2005-03-10, JEVNum=100-2005-03-00002, DD110-01=1,000.00, CD101=1,000.00",
                     "Date=2005-03-20, JEVNum=100-2005-03-00003, DC101=300.00, CC431=550.00, CAcctCode=150, "
                     "CDEBIT=50.00",
                     "JEVNum= , Payor= , DC101=200.00"}));
    // The grid does not keep the template's order. Date, JEVNum, Payor and the two debit columns
    // take 0 to 4, which puts DAcctCode at 5; its two amounts and the two credit columns follow,
    // which puts CAcctCode at 10.
    EXPECT_EQ(rows.fieldIndex(QStringLiteral("DAcctCode")), 5); // after the debit columns
    EXPECT_EQ(rows.fieldIndex(QStringLiteral("CAcctCode")), 10);

    // Number order; without a template every line goes to the sundry columns of its section.
    const legacy::LegacyCodeLists none;
    // Defining the grid again replaces the template's columns, and the rows of the first load do
    // not count in the checks below.
    legacy::DefineCashReceiptsGrid(rows, none);
    read([&](db::Transaction& tr) {
        legacy::LoadCashReceipts(tr, march2005(), none, legacy::LegacyOrder::Number, rows);
    });
    // Every voucher line now needs a row of its own: 2 + 2 + 4 lines of the three collections. The
    // first two rows belong to voucher 1, so voucher 2 starts at index 2.
    ASSERT_EQ(rows.recordCount(), 8);
    EXPECT_EQ(gridRows(rows)[2],
              QStringLiteral("Date=2005-03-10, JEVNum=100-2005-03-00002, DAcctCode=101, DCREDIT=1,000.00"));
    EXPECT_EQ(gridRows(rows)[3], QStringLiteral("JEVNum= , Payor= , DAcctCode=110, DDEBIT=1,000.00"));
}

TEST_F(LegacyGrids, CashReceiptsRecapitulation) {
    journals::RecapTables t;
    recap(t, LegacyJournal::CashReceipts);
    // Debits and credits of an account are summed apart and not netted: 101 has debits of 1,000 +
    // 300 + 200 and a credit of 1,000. Fund 200's 40.00 is left out.
    EXPECT_EQ(recapRows(t.RecapDisp), QStringList({"101|1,500.00|1,000.00", "110|1,000.00|0.00",
                                                   "150|50.00|0.00", "431|0.00|1,550.00"}));
    EXPECT_EQ(recapRows(t.SubsRecapDisp), QStringList({"110-01|1,000.00|0.00"}));
    // The total covers the main accounts only, 1,500 + 1,000 + 50; the 1,000 of 110-01 is already
    // part of 110. The text is padded on the left to twelve characters.
    EXPECT_EQ(t.TotalDebitText(), QStringLiteral("    2,550.00"));
    EXPECT_EQ(t.TotalCreditText(), QStringLiteral("    2,550.00"));
    EXPECT_EQ(t.RecapDisp.record(0).asString(QStringLiteral("Acct")), QStringLiteral("Cash in Vault"));
    EXPECT_EQ(t.SubsRecapDisp.record(0).asString(QStringLiteral("Acct")), QStringLiteral("LANDBANK"));
}

// Runs each journal with one filter at a time over the same vouchers. A filter chooses whole
// vouchers: per bank 01 also keeps the 921 line of the voucher that was paid through 01, not just
// the bank's line. The spaces around the typed " 01 " do not keep it from matching.
TEST_F(LegacyGrids, RecapitulationsKeepToTheirJournalAndFilters) {
    addDisbursements();
    // Builds a filter set from a lambda that changes only the fields it names, so a case can be
    // written inside the table and the other fields keep their defaults.
    const auto filters = [](auto set) {
        legacy::LegacyRecapFilters f;
        set(f);
        return f;
    };
    const struct {
        const char* name;
        LegacyJournal journal;
        legacy::LegacyRecapFilters filters;
        // Month 4 is the empty case, because all vouchers here are dated in March.
        int month;
        // Expected rows of the main accounts and, below, of the subsidiaries, both in the form of
        // recapRows.
        QStringList main;
        QStringList subs;
    } cases[] = {
        {"empty month", LegacyJournal::CashReceipts, {}, 4, {}, {}},
        {"every check voucher; one without lines adds no row",
         LegacyJournal::CheckDisbursement,
         {},
         3,
         {"921|160.00|0.00", "110|0.00|160.00"},
         {"110-01|0.00|100.00", "110-02|0.00|60.00"}},
        {"per bank",
         LegacyJournal::CheckDisbursement,
         filters([](auto& f) { f.PerBank = true, f.BankSub = QStringLiteral(" 01 "); }),
         3,
         {"921|100.00|0.00", "110|0.00|100.00"},
         {"110-01|0.00|100.00"}},
        {"per bank with an unused code",
         LegacyJournal::CheckDisbursement,
         filters([](auto& f) { f.PerBank = true, f.BankSub = QStringLiteral("09"); }),
         3,
         {},
         {}},
        {"JEV range",
         LegacyJournal::CashDisbursement,
         filters([](auto& f) {
             // The lower bound is itself a voucher and is included, so 00031 counts and 00030 does
             // not. The upper bound need not exist.
             f.JevRange = true, f.From = QStringLiteral("100-2005-03-00031"),
             f.To = QStringLiteral("100-2005-03-00099");
         }),
         3,
         {"921|20.00|0.00", "101|0.00|20.00"},
         {}},
        {"SDO",
         LegacyJournal::CashDisbursement,
         filters([](auto& f) { f.SelectSDO = true, f.SDO = QStringLiteral("S1"); }),
         3,
         {"921|10.00|0.00", "101|0.00|10.00"},
         {}},
        {"a quote in a typed text is only a text",
         LegacyJournal::CashDisbursement,
         filters([](auto& f) { f.SelectSDO = true, f.SDO = QStringLiteral("S1' OR '1'='1"); }),
         3,
         {},
         {}},
        {"general journal of a month with none", LegacyJournal::General, {}, 3, {}, {}},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        // New tables for every case, so no rows or totals of the case before can show up in this
        // one.
        journals::RecapTables t;
        recap(t, c.journal, c.filters, march2005(QStringLiteral("100"), c.month));
        EXPECT_EQ(recapRows(t.RecapDisp), c.main);
        EXPECT_EQ(recapRows(t.SubsRecapDisp), c.subs);
        // An empty recapitulation still has a total text: zero, padded to the same width as other
        // totals.
        if (c.main.isEmpty()) {
            EXPECT_EQ(t.TotalDebitText(), QStringLiteral("        0.00"));
        }
    }
}

// Loads the two disbursement grids with changing options into one table. In the first grid voucher
// 00020 fits the template's columns, the credit of 00021 to 110-02 goes to the sundry columns, and
// 00022 without lines still gets a row with its date and number.
TEST_F(LegacyGrids, DisbursementGridsFollowTheirOptions) {
    addDisbursements();
    const legacy::LegacyCodeLists codes =
        legacy::LegacyCodeLists::FromColumns({QStringLiteral("D921")}, {QStringLiteral("C110-01")}, 1, 10);
    data::MemTable rows;
    legacy::DefineCheckDisGrid(rows, codes);
    legacy::CheckDisbursementOptions o;
    read([&](db::Transaction& tr) { legacy::LoadCheckDisbursements(tr, march2005(), codes, o, rows); });
    EXPECT_EQ(
        gridRows(rows),
        QStringList({"Date=2005-03-12, JEVNum=100-2005-03-00020, D921=100.00, C110-01=100.00",
                     "Date=2005-03-13, JEVNum=100-2005-03-00021, D921=60.00, AcctCode=110-02, CREDIT=60.00",
                     "Date=2005-03-14, JEVNum=100-2005-03-00022"}));
    o.PerBank = true;
    o.BankSub = QStringLiteral("01");
    // The grid is not defined again between these loads. The counts of 1 and then 0 hold only
    // because a load replaces the rows already in the table; appending would give 4 here.
    read([&](db::Transaction& tr) { legacy::LoadCheckDisbursements(tr, march2005(), codes, o, rows); });
    ASSERT_EQ(rows.recordCount(), 1);
    o.BankSub = QStringLiteral("09");
    read([&](db::Transaction& tr) { legacy::LoadCheckDisbursements(tr, march2005(), codes, o, rows); });
    EXPECT_EQ(rows.recordCount(), 0);

    // With no columns for accounts each line takes a row of its own, so the two vouchers below
    // give four rows.
    legacy::DefineCashDisGrid(rows, legacy::LegacyCodeLists());
    legacy::CashDisbursementOptions c;
    c.Order = legacy::LegacyOrder::Date;
    c.JevRange = true; // number order whatever the order says
    c.From = QStringLiteral("100-2005-03-00030");
    // Both ends of the range are included, so 00030 and 00031 are both listed.
    c.To = QStringLiteral("100-2005-03-00031");
    c.Kind = u'W';
    read([&](db::Transaction& tr) {
        legacy::LoadCashDisbursements(tr, march2005(), legacy::LegacyCodeLists(), c, rows);
    });
    EXPECT_EQ(
        gridRows(rows),
        QStringList(
            {"Date=2005-03-15, JEVNum=100-2005-03-00030, Ref=R, Officer=PEDRO, AcctCode=101, CREDIT=10.00",
             "JEVNum= , Officer= , AcctCode=921, DEBIT=10.00",
             "Date=2005-03-15, JEVNum=100-2005-03-00031, Ref=R, Officer=PEDRO, AcctCode=101, CREDIT=20.00",
             "JEVNum= , Officer= , AcctCode=921, DEBIT=20.00"}));
    // Both side rows have the kind W, so another kind leaves the grid empty although the range
    // still matches.
    c.Kind = u'S';
    read([&](db::Transaction& tr) {
        legacy::LoadCashDisbursements(tr, march2005(), legacy::LegacyCodeLists(), c, rows);
    });
    EXPECT_EQ(rows.recordCount(), 0);
}

// The check number and payee come in the vouchers' own read: a voucher without check data is listed with
// empty columns, one with two check rows still once.
TEST_F(LegacyGrids, CheckDataComesWithItsVoucherOnce) {
    addDisbursements();
    // Two check rows for one voucher: a plain join would return the voucher twice and double its
    // lines in the grid.
    for (const char* check : {"1001", "1002"})
        exec(QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, PAYEE) VALUES "
                            "('100-2005-03-00020', ?, 'ACME')"),
             {QString::fromLatin1(check)});
    data::MemTable rows;
    legacy::DefineCheckDisGrid(rows, legacy::LegacyCodeLists());
    read([&](db::Transaction& tr) {
        legacy::LoadCheckDisbursements(tr, march2005(), legacy::LegacyCodeLists(), {}, rows);
    });
    const QStringList all = gridRows(rows);
    // Only the first row of a voucher shows its number, so this counts how often the voucher is
    // listed and not how many lines it has. It is an assertion because all[0] is read next.
    ASSERT_EQ(all.filter(QStringLiteral("JEVNum=100-2005-03-00020")).size(), 1)
        << all.join(u'\n').toStdString();
    EXPECT_TRUE(all[0].contains(QStringLiteral("Payee=ACME"))) << all[0].toStdString();
    // The text "CheckNum=100" fits both 1001 and 1002, so the test does not depend on which of the
    // two checks is taken.
    EXPECT_TRUE(all[0].contains(QStringLiteral("CheckNum=100"))) << all[0].toStdString();
    EXPECT_EQ(all.filter(QStringLiteral("JEVNum=100-2005-03-00021")).size(), 1);
    // A payee carried over from the row before would raise this count.
    EXPECT_EQ(all.filter(QStringLiteral("Payee=ACME")).size(), 1); // the later vouchers have no check data
}

// Loads one depreciation voucher in two layouts. With LGU the wrapped particulars run down beside
// the account rows, and the third text line gets a row without an account. In the other layout the
// account titles fill that column and the particulars follow below them.
TEST_F(LegacyGrids, GeneralJournalStyles) {
    const QString g1 = QStringLiteral("100-2005-03-00040");
    // Dated on the last day of the month, in the afternoon, so it also shows that the month's
    // reading takes in the whole of the 31st.
    voucher(g1, 31, QStringLiteral("OTH"),
            QStringLiteral("To record depreciation of office equipment for March"));
    // The credit is saved first on purpose of the check below: the grid lists the debit to 921
    // ahead of it in both layouts.
    line(g1, 1, QStringLiteral("321"), QStringLiteral("0"), QStringLiteral("100"));
    line(g1, 2, QStringLiteral("921"), QStringLiteral("100"), QStringLiteral("0"));
    // A box 22 characters wide: three lines.
    const legacy::WrapParticulars wrap = [](const QString& text) {
        QStringList lines;
        QString current;
        for (const QString& word : text.split(u' ')) {
            // A word moves to the next line only when the joined text would exceed 22: "To record
            // depreciation" is exactly 22 and stays, while "of office equipment" with "for" would
            // be 23 and breaks. The comma keeps both steps under the if, and the line is stored
            // before it is cleared.
            if (!current.isEmpty() && current.size() + 1 + word.size() > 22)
                lines << current, current.clear();
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // The last line is still in current when the words run out, so it is added here.
        return lines << current;
    };
    ASSERT_EQ(wrap(QStringLiteral("To record depreciation of office equipment for March")).size(), 3);
    data::MemTable rows;
    legacy::DefineGeneralGrid(rows);
    read([&](db::Transaction& tr) {
        legacy::LoadGeneralJournal(tr, march2005(), QStringLiteral("LGU"), wrap, rows);
    });
    // The rows after the text, with a space as number or as particulars, are part of the layout
    // and count as records.
    EXPECT_EQ(gridRows(rows),
              QStringList({"Date=03/31/2005, JEVNum=100-2005-03-00040, Particulars=To record depreciation, "
                           "AcctCode=921, Debit=100.00",
                           "Particulars=of office equipment, AcctCode=321, Credit=100.00",
                           "Particulars=for March", "JEVNum= ", "Particulars= "}));
    read([&](db::Transaction& tr) { legacy::LoadGeneralJournal(tr, march2005(), QString(), wrap, rows); });
    EXPECT_EQ(gridRows(rows),
              QStringList({"Date=03/31/2005, JEVNum=100-2005-03-00040, Particulars=Depreciation Expense, "
                           "AcctCode=921, Debit=100.00",
                           "Particulars=Accumulated Depreciation, AcctCode=321, Credit=100.00",
                           "JEVNum= ", "Particulars=To record depreciation",
                           "Particulars=of office equipment", "Particulars=for March", "Particulars= "}));
}

TEST_F(LegacyGrids, JournalListingCoversEveryFundAndPrints) {
    data::MemTable journal;
    legacy::DefineJournalListing(journal);
    read([&](db::Transaction& tr) {
        legacy::LoadJournalListing(tr, QDate(2005, 3, 1), QDate(2005, 3, 31), QStringLiteral("COL"), journal);
    });
    // The listing takes dates and a journal type but no fund, so the eight lines of fund 100 are
    // joined by the two of fund 200.
    ASSERT_EQ(journal.recordCount(), 10);
    // This voucher is dated 7 March, between the first two of fund 100, yet comes last: the
    // listing is not in plain date order.
    EXPECT_EQ(journal.record(9).asString(QStringLiteral("JevNum")), QStringLiteral("200-2005-03-00001"));
    EXPECT_EQ(journal.record(0).asString(QStringLiteral("Account")), QStringLiteral("Cash in Vault"));
    // 2,550.00 of fund 100 and 40.00 of fund 200.
    EXPECT_EQ(journal.sum(QStringLiteral("Debit")).format(), QStringLiteral("2,590.00"));

    const QString pdf = dir.file(QStringLiteral("journal.pdf"));
    // Asserted because the checks below read the text back from this file.
    ASSERT_TRUE(report::writePdf(
        legacy::LayoutJournalListing(
            journal, {QStringLiteral("PROVINCE OF X"), legacy::JournalListingName(QStringLiteral("COL"))}),
        pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("CASH RECEIPTS JOURNAL"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("OFFICE OF THE MUNICIPAL ACCOUNTANT")));
    // The width of the gap between columns in the extracted text is left open; only the order of
    // label, debit total and credit total is fixed.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTALS\\s+2,590.00\\s+2,590.00"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString(88, u'-')));

    // No journal type: nothing listed, and the print is the recapitulation's.
    read([&](db::Transaction& tr) {
        legacy::LoadJournalListing(tr, QDate(2005, 3, 1), QDate(2005, 3, 31), QString(), journal);
    });
    // The ten rows of the earlier load are gone, so this load also empties the table when it finds
    // nothing.
    EXPECT_EQ(journal.recordCount(), 0);
    EXPECT_EQ(legacy::JournalListingName(QString()), QStringLiteral("RECAPITULATION"));
}

// Checks how the database would reach the rows, not the rows themselves: it collects the
// statements of all four recapitulations and of three journal grids and looks at the plan of each.
// A changed condition or join can leave every result right and still fail here.
TEST_F(LegacyGrids, ReadsDriveFromTheFundAndDateIndex) {
    addDisbursements();
    legacy::CheckDisbursementOptions ckd;
    // The filters are switched on together, so that the conditions they add are part of the
    // statements whose plans are checked.
    ckd.PerBank = ckd.SelectRCI = true;
    legacy::CashDisbursementOptions csd;
    csd.JevRange = csd.SelectSDO = true;
    csd.Kind = u'W';
    legacy::LegacyRecapFilters f;
    f.PerBank = f.JevRange = f.SelectSDO = true;
    QStringList statements;
    for (const auto& g :
         {legacy::CashReceiptsGridSql(march2005(), legacy::LegacyOrder::Number),
          legacy::CheckDisGridSql(march2005(), ckd), legacy::CashDisGridSql(march2005(), csd)})
        statements << g.Vouchers << g.Side << g.Subsidiaries << g.Lines;
    // An empty entry is no statement and has no plan to ask for, so it must go before the loop.
    statements.removeAll(QString()); // the disbursement journals read their side rows with the vouchers
    for (LegacyJournal j : {LegacyJournal::CashReceipts, LegacyJournal::CheckDisbursement,
                            LegacyJournal::CashDisbursement, LegacyJournal::General}) {
        const journals::RecapStatements r = legacy::LegacyRecapSql(march2005(), j, f);
        statements << r.Accounts << r.Subsidiaries;
    }
    read([&](db::Transaction& tr) {
        for (const QString& sql : statements) {
            db::Query q(database(), tr);
            q.setSql(sql);
            const QString plan = q.plan();
            // Each plan must name the index on the voucher headers, which narrows the reading to
            // one fund and its dates.
            EXPECT_TRUE(plan.contains(QStringLiteral("JEVH_FUND_DATE"))) << plan.toStdString();
            // NATURAL is Firebird's word for reading a table from end to end, and it may not
            // appear for any table of the statement.
            EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << plan.toStdString();
            // A plan that names this index could start from the subsidiary entries instead of the
            // fund's vouchers of the month.
            EXPECT_FALSE(plan.contains(QStringLiteral("JEVSUBS_ACCT_SUB"))) << plan.toStdString();
        }
    });
}

} // namespace
