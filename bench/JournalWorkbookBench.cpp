// The cash receipts journal of a month of 2,000 collections (two to five lines each), the check
// disbursement journal of a month of 3,000 check vouchers (check data, two to four lines, a bank subsidiary
// and an obligation request each), and the cash disbursement journal of a month of 3,000 disbursements (two
// to four lines each), exported as their pages export them: the template read, the grid fill, the
// recapitulation, the sheets with their totals, the "Recap" sheet, the save. Beside each, in the same run,
// the floor: the bare selects of the same rows plus the layer's writes of as many cells into as many copied
// sheets, saved. Each export reports its ratio to its floor (goal: at most 1.3). The general journal of
// January, 3,000 vouchers of two to four lines, is measured the same way.
#include "core/SharedState.h"
#include "journals/CashDisbursementJournal.h"
#include "journals/CashReceiptsJournal.h"
#include "journals/CheckDisbursementJournal.h"
#include "journals/GeneralJournal.h"
#include "journals/Recap.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include "bench/BookGenerator.h"
#include "bench/JournalFloor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

using namespace vantor;
using xlsx::CellRef;
using xlsx::Range;
using bench::FloorCell;
using bench::FloorSheets;
using bench::floorRun;
using bench::monthRows;

namespace {

// The fills pad voucher numbers to five digits and form check numbers as 500000 plus the voucher's
// index, so a count up to 99,999 keeps them at one width. Beyond that the numbers grow a digit and
// would no longer sort as text in the order they were made.
constexpr int kCollections = 2000;
constexpr int kChecks = 3000;
constexpr int kDisbursements = 3000;
constexpr int kGeneralJournalVouchers = 3000;

// The one book and program folder that the four benchmarks share. Their vouchers sit in the same
// tables and are kept apart by type and month: COL and OTH in January 2024, CSD in February, CKD
// in March. A new fill needs a pair of its own, or it would add rows to another journal's export
// or floor.
struct Setup {
    bench::BenchBook book;
    QTemporaryDir program;
    ui::ScriptedPrompts prompts;
    xlsx::ScopedDesktopOpener desktop;
    // These four count the JEVD rows written by each fill, one per call of its `line` lambda, and
    // come out as the "lines" counter of the matching benchmark. A collection with three credits
    // adds 4: its debit and the three credits.
    int lines = 0;
    int checkLines = 0;
    int csdLines = 0;
    int gjLines = 0;
    double floorSeconds = 0;

    Setup() {
        prompts.allowUnanswered();
        // The folder must exist before the copies, since QFile::copy creates no directories.
        QDir().mkpath(program.filePath(QStringLiteral("templates 100")));
        // The exports and the floors work from copies in a temporary folder, so the floor's saved
        // workbook lands there too and goes when Setup is destroyed. A benchmark on another
        // journal needs its template added to this list.
        for (const char* name :
             {"journal-col.xlsx", "journal-ckd.xlsx", "journal-csd.xlsx", "journal-gen.xlsx"})
            QFile::copy(QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/") + QLatin1String(name),
                        program.filePath(QStringLiteral("templates 100/") + QLatin1String(name)));
        // A static setting, so it holds for the whole process and has to be made before the first
        // export. The floors take the same path from `program`, which keeps both sides on the same
        // template copies.
        xlsx::SpreadsheetApp::setProgramFolder(program.path());
        // fill() goes first because it puts most of the accounts into CHART. The general journal
        // adds only the two it lacks, and the disbursements add none.
        fill();
        fillGeneralJournal();
        fillDisbursements();
    }

    // February: cash disbursements of the proper paid from cash (10101010): one to three debits to salaries,
    // supplies or a sundry account, each voucher with its side row and an OBR number on its first line.
    void fillDisbursements() {
        // The rows are written in one transaction, through queries prepared once and bound again
        // for each voucher; they are committed together at the end.
        db::Work w(book.db);
        const QString accounts[] = {"50101010", "50203010", "50299990"}; // in the chart since fill()
        db::Query h(book.db, w.tr());
        h.setSql(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, PARTICULARS)"
                                " VALUES (?, ?, 'CSD', '100', '01', ?)"));
        db::Query c(book.db, w.tr());
        c.setSql(QStringLiteral("INSERT INTO JEVDATACSD (JEVNUM, REFNUM, OFFICER, SDONUM, MODE, KIND)"
                                " VALUES (?, ?, ?, ?, ?, '')"));
        db::Query cc(book.db, w.tr());
        cc.setSql(
            QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT, OBRNUM)"
                           " VALUES (?, 1, '', '0101', 0, 0, ?)"));
        db::Query d(book.db, w.tr());
        d.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, ACCOUNT, DEBIT, CREDIT)"
                                " VALUES (?, ?, ?, ?, ?, ?)"));
        // A fixed seed gives the same sequence on every run and platform, as the standard defines
        // mt19937's output. The results of two runs are thus taken over the same vouchers. Adding
        // or moving a draw changes the amounts of those that follow.
        std::mt19937 random(20240229);
        for (int i = 1; i <= kDisbursements; ++i) {
            const QString number = QStringLiteral("100-2024-02-%1").arg(i, 5, 10, QLatin1Char('0'));
            h.bind(0, number);
            // February 2024 has 29 days, so 1 + i % 29 stays within 1 to 29: voucher 28 falls on
            // the 29th and voucher 29 on the 1st. Another year's February would need 28 here.
            h.bind(1, QDateTime(QDate(2024, 2, 1 + i % 29), QTime(9, 0)));
            h.bind(2, QStringLiteral("Payment %1").arg(i));
            h.exec();
            c.bind(0, number);
            c.bind(1, QStringLiteral("RD-%1").arg(i));
            c.bind(2, QStringLiteral("Officer %1").arg(i % 50));
            c.bind(3, QStringLiteral("SDO-%1").arg(i / 10));
            c.bind(4, i % 2 ? QStringLiteral("MOOE") : QStringLiteral("PS"));
            c.exec();
            cc.bind(0, number);
            cc.bind(1, QStringLiteral("OBR-%1").arg(i));
            cc.exec();
            // One to three debits of one equal whole amount, 100 to 999 pesos. The single credit
            // is their product, so the voucher balances without a running sum: three debits of 250
            // are met by a credit of 750.
            const int debits = 1 + static_cast<int>(random() % 3);
            const int each = 100 + static_cast<int>(random() % 900);
            auto line = [&](int n, const QString& acct, int debit, int credit) {
                d.bind(0, number);
                d.bind(1, n);
                d.bind(2, acct);
                d.bind(3, QStringLiteral("Account ") + acct);
                d.bind(4, Currency::fromPesos(debit));
                d.bind(5, Currency::fromPesos(credit));
                d.exec();
                ++csdLines;
            };
            // Starting at i % 3 spreads the first line over the three accounts. As there are at
            // most three debits, no account comes twice in a voucher: voucher 1 with three debits
            // takes accounts 1, 2 and 0.
            for (int k = 0; k < debits; ++k)
                line(1 + k, accounts[(i + k) % 3], each, 0);
            // The credit takes the line number after the last debit, so the numbers run from 1
            // without a gap.
            line(1 + debits, QStringLiteral("10101010"), 0, each * debits);
        }
        w.commit();
    }

    // General-journal vouchers of January: two to four lines each, debits to expenses, a credit to cash or
    // a payable, with particulars of a line or two.
    void fillGeneralJournal() {
        db::Work w(book.db);
        db::Query q(book.db, w.tr());
        q.setSql(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, 'D', 8)"));
        // Only the accounts that fill() did not insert. The others used below, 50203010, 50299990
        // and 10101010, are in the chart already, and listing them here would insert them a second
        // time.
        for (const char* a : {"50201010", "20101010"}) {
            q.bind(0, QString::fromLatin1(a));
            q.bind(1, QStringLiteral("Account ") + QLatin1String(a));
            q.exec();
        }
        db::Query h(book.db, w.tr());
        h.setSql(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, PARTICULARS)"
                                " VALUES (?, ?, 'OTH', '100', '01', ?)"));
        db::Query d(book.db, w.tr());
        d.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, ACCOUNT, DEBIT, CREDIT)"
                                " VALUES (?, ?, ?, ?, ?, ?)"));
        const QString expenses[] = {"50201010", "50203010", "50299990"};
        std::mt19937 random(20240201);
        for (int i = 1; i <= kGeneralJournalVouchers; ++i) {
            // The G keeps these numbers apart from the collections of the same month: voucher 1 is
            // 100-2024-01-G00001 here and 100-2024-01-00001 in fill().
            const QString number = QStringLiteral("100-2024-01-G%1").arg(i, 5, 10, QLatin1Char('0'));
            h.bind(0, number);
            h.bind(1, QDateTime(QDate(2024, 1, 1 + i % 31), QTime(10, 0)));
            // Every third voucher has particulars with a line break in them, so the export meets
            // both one-line and two-line texts.
            h.bind(2,
                   i % 3 ? QStringLiteral("Liquidation of cash advance %1").arg(i)
                         : QStringLiteral("Adjustment of prior year entry %1\nsee the attached memo").arg(i));
            h.exec();
            const int debits = 1 + static_cast<int>(random() % 3);
            const int each = 100 + static_cast<int>(random() % 900);
            auto line = [&](int n, const QString& acct, int debit, int credit) {
                d.bind(0, number);
                d.bind(1, n);
                d.bind(2, acct);
                d.bind(3, QStringLiteral("Account ") + acct);
                d.bind(4, Currency::fromPesos(debit));
                d.bind(5, Currency::fromPesos(credit));
                d.exec();
                ++gjLines;
            };
            // Unlike the disbursements, the debits start at the first expense in every voucher:
            // two debits are always 50201010 and 50203010. With at most three debits the index
            // never wraps.
            for (int k = 0; k < debits; ++k)
                line(1 + k, expenses[k % 3], each, 0);
            // The account of the credit is a third draw for each voucher, made after the count and
            // the amount. It decides only the account; the amount is still the sum of the debits.
            line(1 + debits, random() % 2 ? QStringLiteral("10101010") : QStringLiteral("20101010"), 0,
                 each * debits);
        }
        w.commit();
    }

    // Lays down the chart, the January collections and, through fillChecks, the March checks in
    // one transaction. The checks are handed this transaction and this generator, so they are
    // committed with the collections and their draws go on from where the collections stopped.
    // Each collection draws three numbers, so a change of kCollections also changes the amounts of
    // the checks.
    void fill() {
        db::Work w(book.db);
        db::Query q(book.db, w.tr());
        // The order matters: the first two are the cash accounts of the debit line, and the next
        // three, from index 2, are the accounts the credits rotate over. The rest serve the other
        // fills, so a new account belongs at the end.
        const QString accounts[] = {"10101010", "10102010", "40201010", "20201010", "40202010",
                                    "10301010", "50203010", "50101010", "50299990"};
        q.setSql(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, 'D', 8)"));
        for (const QString& a : accounts) {
            q.bind(0, a);
            q.bind(1, QStringLiteral("Account ") + a);
            q.exec();
        }
        db::Query h(book.db, w.tr());
        h.setSql(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT)"
                                " VALUES (?, ?, 'COL', '100', '01')"));
        db::Query c(book.db, w.tr());
        c.setSql(QStringLiteral("INSERT INTO JEVDATACOL (JEVNUM, PAYOR, REFNUM) VALUES (?, ?, ?)"));
        db::Query d(book.db, w.tr());
        d.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, ACCOUNT, DEBIT, CREDIT)"
                                " VALUES (?, ?, ?, ?, ?, ?)"));
        std::mt19937 random(20240131);
        for (int i = 1; i <= kCollections; ++i) {
            const QString number = QStringLiteral("100-2024-01-%1").arg(i, 5, 10, QLatin1Char('0'));
            h.bind(0, number);
            // January has 31 days, so the remainder plus one reaches every day of it: collection
            // 30 falls on the 31st and collection 31 on the 1st.
            h.bind(1, QDateTime(QDate(2024, 1, 1 + i % 31), QTime(9, 0)));
            h.exec();
            c.bind(0, number);
            c.bind(1, QStringLiteral("Payor %1").arg(i));
            c.bind(2, QStringLiteral("OR-%1").arg(i));
            c.exec();
            // A debit to cash (in the vault, or in the bank for one in four), then one to four credits.
            const int credits = 1 + static_cast<int>(random() % 4);
            const bool bank = random() % 4 == 0;
            const int each = 100 + static_cast<int>(random() % 900);
            auto line = [&](int n, const QString& acct, int debit, int credit) {
                d.bind(0, number);
                d.bind(1, n);
                d.bind(2, acct);
                d.bind(3, QStringLiteral("Account ") + acct);
                d.bind(4, Currency::fromPesos(debit));
                d.bind(5, Currency::fromPesos(credit));
                d.exec();
                ++lines;
            };
            // The debit is written first but is already the total: with four credits of 300 it is
            // 1,200.
            line(1, bank ? QStringLiteral("10102010") : QStringLiteral("10101010"), each * credits, 0);
            // A fourth credit wraps round to the first credit account, so such a collection has
            // 40201010 on two lines, 2 and 5. The grid fill and the sums by account therefore meet
            // an account repeated within a voucher.
            for (int k = 0; k < credits; ++k)
                line(2 + k, accounts[2 + (k % 3)], 0, each);
        }
        // Must come after the chart's inserts and before the commit, as the checks use its
        // accounts and write into this transaction.
        fillChecks(w.tr(), random);
        w.commit();
    }

    // March 2024: 3,000 check disbursements, one to three expense debits, a withholding credit for one in
    // three, the check on a bank subsidiary.
    void fillChecks(db::Transaction& tr, std::mt19937& random) {
        // Opens no transaction and commits nothing: the caller owns `tr`, and the checks are kept
        // only once it commits.
        db::Query h(book.db, tr);
        h.setSql(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT, PARTICULARS)"
                                " VALUES (?, ?, 'CKD', '100', '01', ?)"));
        db::Query k(book.db, tr);
        k.setSql(
            QStringLiteral("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, CHECKDATE, PAYEE, DVNUM, RCINUM, MODE)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?)"));
        db::Query d(book.db, tr);
        d.setSql(QStringLiteral("INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, ACCOUNT, DEBIT, CREDIT)"
                                " VALUES (?, ?, ?, ?, ?, ?)"));
        db::Query sub(book.db, tr);
        sub.setSql(
            QStringLiteral("INSERT INTO JEVSUBS (JEVNUM, LINENUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT)"
                           " VALUES (?, ?, '10102010', ?, 0, ?)"));
        db::Query cc(book.db, tr);
        cc.setSql(
            QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT, OBRNUM)"
                           " VALUES (?, 1, ?, '0101', ?, 0, ?)"));
        const QString expenses[] = {"50203010", "50101010", "50299990"};
        const char* modes[] = {"PS", "MOOE", "CO", "TF"};
        for (int i = 1; i <= kChecks; ++i) {
            const QString number = QStringLiteral("100-2024-03-%1").arg(i, 5, 10, QLatin1Char('0'));
            // The date is used twice, with a time for the voucher and bare for the check, so a
            // check always bears the day of its voucher.
            const QDate date(2024, 3, 1 + i % 31);
            h.bind(0, number);
            h.bind(1, QDateTime(date, QTime(10, 0)));
            h.bind(2, QStringLiteral("Payment of supplies, voucher %1").arg(i));
            h.exec();
            k.bind(0, number);
            k.bind(1, QString::number(500000 + i));
            k.bind(2, date);
            k.bind(3, QStringLiteral("Supplier %1").arg(i % 300));
            k.bind(4, QStringLiteral("DV-%1").arg(i));
            // Whole division puts 25 checks in a row under one number: checks 25 to 49 share
            // RCI-1. RCI-0 has 24, as the count starts at 1.
            k.bind(5, QStringLiteral("RCI-%1").arg(i / 25));
            k.bind(6, QString::fromLatin1(modes[i % 4]));
            k.exec();
            const int debits = 1 + static_cast<int>(random() % 3);
            const bool tax = i % 3 == 0;
            const int each = 100 + static_cast<int>(random() % 900);
            // The lambda counts the lines itself, so `n` is always the number of the line last
            // written. The subsidiary row below depends on that.
            int n = 0;
            auto line = [&](const QString& acct, int debit, int credit) {
                d.bind(0, number);
                d.bind(1, ++n);
                d.bind(2, acct);
                d.bind(3, QStringLiteral("Account ") + acct);
                d.bind(4, Currency::fromPesos(debit));
                d.bind(5, Currency::fromPesos(credit));
                d.exec();
                ++checkLines;
            };
            for (int j = 0; j < debits; ++j)
                line(expenses[(i + j) % 3], each, 0);
            // A tenth of one debit, not of the total, with the fraction dropped. For two debits of
            // 457 it is 45: the bank gets 914 - 45 = 869, the withholding 45, and the credits
            // again make 914. Taking the rest for the bank keeps the balance whatever the
            // rounding, and as a debit is at least 100, a withholding line is never below 10.
            const int withheld = tax ? each / 10 : 0;
            line(QStringLiteral("10102010"), 0, each * debits - withheld);
            // This must stay between the bank line and the withholding line. Here `n` is still the
            // number of the bank credit, which the subsidiary row has to carry along with the same
            // amount; after the next call it would name the withholding line.
            sub.bind(0, number);
            sub.bind(1, n);
            sub.bind(2, QStringLiteral("00%1").arg(1 + i % 3));
            sub.bind(3, Currency::fromPesos(each * debits - withheld));
            sub.exec();
            if (tax) line(QStringLiteral("20201010"), 0, withheld);
            cc.bind(0, number);
            cc.bind(1, expenses[i % 3]);
            cc.bind(2, Currency::fromPesos(each));
            cc.bind(3, QStringLiteral("OBR-%1").arg(i));
            cc.exec();
        }
    }

    // Taken from january() so that the year and the fund stay the same for both; only the month
    // differs.
    static journals::JournalSelection march() {
        journals::JournalSelection s = january();
        s.Month = 3;
        return s;
    }

    static journals::JournalSelection january() {
        journals::JournalSelection s;
        s.Year = 2024;
        s.Month = 1;
        s.FundCode = QStringLiteral("100");
        s.FundTitle = QStringLiteral("GENERAL FUND");
        return s;
    }
};

// Built on the first call, which comes from a benchmark and so after main has made the
// QCoreApplication. The benchmarks call it before their timed loop, which keeps the filling of the
// book out of the measurements. Later calls return the same object.
Setup& setup() {
    static Setup s;
    return s;
}

// The middle of the times (the mean of the two middle ones for an even count).
double median(std::vector<double> times) {
    // No times give 0 rather than a read past the end. The vector is taken by value, so the sort
    // leaves the caller's order alone. The times 3, 1, 2 and 10 give (2 + 3) / 2 = 2.5.
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// The cash disbursement floor: the bare selects of the month's vouchers with their side rows, their lines,
// their OBR numbers and the recapitulation's sums, every value fetched, then the writes of the cells the
// export writes: each grid row's texts and positive
// amounts, 24 rows a sheet after the first's 25, into copies of the template's first sheet, saved.
void disbursementFloor(const data::MemTable& grid) {
    Setup& s = setup();
    {
        db::Work w(s.book.db, db::Transaction::Mode::ReadOnly);
        // The upper bound is the first of the next month and is excluded. The vouchers are stored
        // with a time of 09:00, so a bound of "up to February 29" would lose those of the last
        // day.
        const QString month = QStringLiteral(" WHERE H.FUNDCODE = '100' AND H.JEVDATE >= '2024-02-01'"
                                             " AND H.JEVDATE < '2024-03-01' AND H.JEVTYPE = 'CSD'");
        // Takes the length of every value read, only so that the reads have a use; DoNotOptimize
        // below then keeps the compiler from dropping the work.
        int n = 0;
        for (const QString& sql :
             {QStringLiteral("SELECT H.JEVDATE, H.JEVNUM, H.COSTCENTER, H.PARTICULARS, C.REFNUM, C.OFFICER"
                             " FROM JEVH H LEFT JOIN JEVDATACSD C ON C.JEVNUM = H.JEVNUM") +
                  month + QStringLiteral(" ORDER BY H.JEVDATE, H.JEVNUM"),
              QStringLiteral("SELECT D.JEVNUM, D.LINENUM, D.ACCTCODE, A.ACCTNAME, D.DEBIT, D.CREDIT"
                             " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                             " LEFT JOIN CHART A ON A.ACCTCODE = D.ACCTCODE") +
                  month,
              QStringLiteral(
                  "SELECT X.JEVNUM, X.LINENUM, X.OBRNUM FROM JEVH H JOIN JEVCC X ON X.JEVNUM = H.JEVNUM") +
                  month,
              // The recapitulation's sums by account, by subsidiary and by level-2 account.
              QStringLiteral("SELECT D.ACCTCODE, SUM(D.DEBIT), SUM(D.CREDIT) FROM JEVH H"
                             " JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
                  month + QStringLiteral(" GROUP BY D.ACCTCODE"),
              QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, SUM(S.DEBIT), SUM(S.CREDIT) FROM JEVH H"
                             " JOIN JEVSUBS S ON S.JEVNUM = H.JEVNUM") +
                  month + QStringLiteral(" GROUP BY S.ACCTCODE, S.SUBACCTCODE"),
              QStringLiteral("SELECT S.ACCTCODE, S.SUBACCTCODE, S.SUB2CODE, SUM(S.DEBIT), SUM(S.CREDIT)"
                             " FROM JEVH H JOIN JEVSUBS2 S ON S.JEVNUM = H.JEVNUM") +
                  month + QStringLiteral(" GROUP BY S.ACCTCODE, S.SUBACCTCODE, S.SUB2CODE")}) {
            // Every value of every row fetched, as a reader that uses them must.
            db::Query q(s.book.db, w.tr());
            // The six selects run one after another in the same read-only transaction.
            // fillDisbursements writes no subsidiary rows, but those two selects are run all the
            // same, as their cost is part of the floor.
            q.setSql(sql);
            for (q.open(); !q.eof(); q.next())
                for (int i = 0; i < q.fieldCount(); ++i)
                    n += q.field(i).asString().size();
        }
        benchmark::DoNotOptimize(n);
        w.commit();
    }
    xlsx::Workbook wb =
        xlsx::Workbook::open(s.program.filePath(QStringLiteral("templates 100/journal-csd.xlsx")));
    xlsx::Worksheet& first = wb.sheet(QStringLiteral("Sheet1"));
    std::vector<xlsx::Worksheet*> sheets{&first};
    const int rows = grid.recordCount();
    // The copies are made before any cell is written, or they would carry the first sheet's rows.
    // Dividing by 23 while the later sheets take 24 rows never gives too few: 50 rows need three
    // sheets, and 50 / 23 + 1 is 3. Longer grids get some copies more than they fill.
    for (int k = 2; k <= rows / 23 + 1; ++k) {
        xlsx::Worksheet& copy = wb.copySheet(first, *sheets.back());
        copy.setName(QStringLiteral("Sheet%1").arg(k));
        sheets.push_back(&copy);
    }
    const QString texts[] = {QStringLiteral("RespCenter"), QStringLiteral("Date"),
                             QStringLiteral("Ref"),        QStringLiteral("JEVNum"),
                             QStringLiteral("OBRNum"),     QStringLiteral("Officer"),
                             QStringLiteral("Particulars")};
    // Columns 8 to 13 of the sheet in order. The empty name marks column 11, where the loop below
    // writes the account code as text instead of an amount.
    const QString amounts[] = {QStringLiteral("C10101010"), QStringLiteral("D50101010"),
                               QStringLiteral("D50203010"), {},
                               QStringLiteral("DEBIT"),     QStringLiteral("CREDIT")};
    for (int r = 0; r < rows; ++r) {
        const data::Record rec = grid.record(r);
        // The first sheet starts a row higher and so holds one row more; both kinds end on row 33.
        // Grid row 24 goes to row 33 of the first sheet, 25 to row 10 of the second, 48 to its row
        // 33, and 49 to row 10 of the third. The two expressions must change together.
        xlsx::Worksheet& sheet = *sheets[r < 25 ? 0 : 1 + (r - 25) / 24];
        const int row = r < 25 ? 9 + r : 10 + (r - 25) % 24;
        for (int c = 0; c < 7; ++c) {
            const QString text = rec.asString(texts[c]);
            // Blank texts are left out, so the floor writes no cell for them; a text with
            // something in it is written untrimmed.
            if (!text.trimmed().isEmpty()) sheet.setText({row, 1 + c}, text);
        }
        for (int c = 0; c < 6; ++c) {
            if (amounts[c].isEmpty()) {
                const QString code = rec.asString(QStringLiteral("AcctCode"));
                if (!code.isEmpty()) sheet.setText({row, 8 + c}, code);
            } else if (const Currency a = rec.asCurrency(amounts[c]); a > Currency()) {
                sheet.setNumber({row, 8 + c}, a);
            }
        }
    }
    wb.save(s.program.filePath(QStringLiteral("floor.xlsx")));
}

// The cells of the coded columns of each row (from `firstColumn`): an account code as text, an amount above
// zero as a number; the amount columns, for the totals.
void codedCells(const data::MemTable& rows, const journals::JournalColumns& cols, int firstColumn,
                const QString& codeWord, std::vector<FloorCell>& cells, std::vector<int>& sumColumns) {
    // Columns without a code are passed over, and those whose code contains `codeWord` hold
    // account codes, which cannot be summed. The list is appended to, so the caller must pass it
    // empty or the totals would be repeated.
    for (int c = firstColumn; c <= cols.LastColumn; ++c)
        if (!cols.Code(c).isEmpty() && !cols.Code(c).contains(codeWord)) sumColumns.push_back(c);
    // The cells are pushed row by row with the grid's zero-based row and the sheet's own column
    // number; placing the row on a sheet is left to the floor. An amount cell has an empty text.
    for (int r = 0; r < rows.recordCount(); ++r) {
        const data::Record rec = rows.record(r);
        for (int c = firstColumn; c <= cols.LastColumn; ++c) {
            const QString& code = cols.Code(c);
            if (code.isEmpty()) continue;
            if (code.contains(codeWord)) {
                const QString text = rec.asString(code).trimmed();
                if (!text.isEmpty()) cells.push_back({r, c, text, {}});
            } else if (const Currency amount = rec.asCurrency(code); amount > Currency()) {
                cells.push_back({r, c, QString(), amount});
            }
        }
    }
}

// Each iteration exports the journal and then runs the floor on what the export left behind:
// `rows` gives the cells and `lastColumns` the columns. The floor can therefore only follow an
// export, never come before the first one.
void BM_ExportCashReceiptsJournal(benchmark::State& state) {
    Setup& s = setup();
    data::MemTable rows;
    journals::RecapTables recap;
    db::Transaction tr(s.book.db);
    journals::JournalExport request;
    request.Selection = Setup::january();
    request.Heading = QStringLiteral("PROVINCE OF BENCHMARKS");
    journals::JournalColumns lastColumns;
    std::vector<double> exportTimes, floorTimes;
    // After each export its floor, the medians compared: the machine's load moves single runs.
    auto floorOnce = [&]() -> double {
        // The floor: the same rows by bare selects (headers with their payors, lines, and the
        // recapitulation's sums) and the cells the export writes for them (its texts as texts, its amounts as
        // numbers), with the sheets' totals and formats.
        const journals::JournalColumns cols = lastColumns;
        // The cells are gathered before the timer starts, so the floor's time is that of floorRun
        // alone and not of reading the grid.
        std::vector<FloorCell> cells;
        FloorSheets sheets;
        sheets.templateName = QStringLiteral("journal-col.xlsx");
        // These figures describe the sheet that the export fills from the same template. They are
        // kept here by hand, so a change of the layout has to be made here too, or the ratio would
        // compare different work.
        sheets.firstRow = 10;
        sheets.perSheet = 23;
        sheets.labelFrom = 2;
        sheets.labelTo = 4;
        sheets.lastColumn = cols.LastColumn;
        sheets.borders = {xlsx::BorderIndex::Left, xlsx::BorderIndex::Right, xlsx::BorderIndex::Top};
        // The cell moves with the columns of the export, as its column is counted back from
        // MarkerColumn, unlike in the check journal, where it is fixed.
        sheets.sheetNoCell = CellRef{5, cols.MarkerColumn - 2};
        for (int r = 0; r < rows.recordCount(); ++r) {
            const data::Record rec = rows.record(r);
            const QDate date = rec.asDate(QStringLiteral("Date"));
            // A row without a valid date gets no date cell. The date is written as text: January
            // 5, 2024 becomes 1/5/24.
            if (date.isValid()) cells.push_back({r, 2, date.toString(QStringLiteral("M/d/yy")), {}});
            const std::pair<int, const char*> texts[] = {{3, "JEVNum"}, {4, "REFNum"}, {5, "Payor"}};
            for (const auto& [column, field] : texts) {
                const QString text = rec.asString(QLatin1String(field)).trimmed();
                if (!text.isEmpty()) cells.push_back({r, column, text, {}});
            }
        }
        {
            std::vector<FloorCell> coded;
            // codedCells goes through the whole grid again, so its cells start over at row 0. Once
            // they are appended, the sort by row brings the two passes together; being stable, it
            // keeps a row's plain cells ahead of its coded ones. Without it all the plain cells
            // would come before the first amount.
            codedCells(rows, cols, 6, QStringLiteral("CODE"), coded, sheets.sumColumns);
            cells.insert(cells.end(), coded.begin(), coded.end());
            std::stable_sort(cells.begin(), cells.end(),
                             [](const FloorCell& a, const FloorCell& b) { return a.row < b.row; });
        }
        // Month and type must match the selection of the request, here January and COL. The
        // general-journal vouchers of the same month are left out by the type.
        const QDate month(2024, 1, 1);
        const QString type = QStringLiteral("COL");
        QElapsedTimer t;
        t.start();
        floorRun(s.book.db, s.program.path(), {monthRows(QStringLiteral("H.JEVNUM, H.JEVDATE, X.PAYOR, X.REFNUM"),
                            QStringLiteral("JEVDATACOL"), month, type),
                  monthRows(QStringLiteral("X.JEVNUM, X.LINENUM, X.ACCTCODE, X.ACCOUNT, X.DEBIT, X.CREDIT"),
                            QStringLiteral("JEVD"), month, type)},
                 {monthRows(QStringLiteral("X.ACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"), QStringLiteral("JEVD"),
                            month, type, QStringLiteral(" GROUP BY X.ACCTCODE")),
                  monthRows(QStringLiteral("X.ACCTCODE, X.SUBACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"),
                            QStringLiteral("JEVSUBS"), month, type,
                            QStringLiteral(" GROUP BY X.ACCTCODE, X.SUBACCTCODE"))},
                 sheets, cells);
        return t.nsecsElapsed() / 1e9;
    };
    for (auto _ : state) {
        // A timer of its own beside the library's, because the medians need the time of each
        // single run. It covers the making of the workbook object and the export, but not the
        // object's destruction at the end of the iteration.
        QElapsedTimer t;
        t.start();
        journals::JournalWorkbook book(journals::CashReceiptsLayout(), tr);
        // Export calls back with the columns it has settled on, and the fill puts the amounts
        // under them in `rows` and the sums in `recap`. The rollback and start give each fill a
        // fresh transaction, so the grid and the recapitulation are read within one and the same.
        const bool ok = book.Export(request, rows, recap, [&](const journals::JournalColumns& cols) {
            tr.rollback();
            tr.start();
            journals::FillCashReceiptsAndRecap(tr, request.Selection, cols, journals::CollectionOrder::Date,
                                               rows, recap);
            tr.commit();
            return true;
        });
        if (!ok) state.SkipWithError("the export failed");
        // Copied out because floorOnce is defined outside the loop and cannot see `book`. It has
        // to be set before floorOnce is called.
        lastColumns = book.Columns();
        exportTimes.push_back(t.nsecsElapsed() / 1e9);
        // Keeps the floor out of the library's own time, which then shows the export alone.
        state.PauseTiming();
        floorTimes.push_back(floorOnce());
        state.ResumeTiming();
    }
    const double floor = median(floorTimes);
    state.counters["rows"] = rows.recordCount();
    state.counters["lines"] = s.lines;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["export_ms"] = median(exportTimes) * 1000;
    state.counters["ratio_to_floor"] = median(exportTimes) / floor;
}
// With the count fixed, the library makes no trial runs to find one, so each benchmark does five
// exports and five floors. An odd count also makes the median the time of a real run.
BENCHMARK(BM_ExportCashReceiptsJournal)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportCheckDisbursementJournal(benchmark::State& state) {
    Setup& s = setup();
    data::MemTable rows;
    journals::RecapTables recap;
    db::Transaction tr(s.book.db);
    journals::JournalExport request;
    request.Selection = Setup::march();
    request.Heading = QStringLiteral("PROVINCE OF BENCHMARKS");
    journals::CheckDisbursementFilters filters;
    // The account that fillChecks credits on every voucher for the check, so all of the month's
    // checks are on this bank.
    filters.BankAcctCode = QStringLiteral("10102010");
    filters.Order = journals::CheckOrder::Date;
    journals::JournalColumns lastColumns;
    std::vector<double> exportTimes, floorTimes;
    std::vector<double> fillTimes;
    // After each export its floor, the medians compared: the machine's load moves single runs.
    auto floorOnce = [&]() -> double {
        // The floor: the same rows by bare selects (headers with their check data, lines, subsidiaries,
        // center rows, and the recapitulation's sums) and the cells the export writes for them (its texts as
        // texts, its amounts as numbers), with the sheets' totals and formats, 24 rows a sheet.
        const journals::JournalColumns cols = lastColumns;
        std::vector<FloorCell> cells;
        FloorSheets sheets;
        sheets.templateName = QStringLiteral("journal-ckd.xlsx");
        sheets.firstRow = 9;
        sheets.perSheet = 24;
        sheets.labelFrom = 2;
        sheets.labelTo = 5;
        sheets.lastColumn = cols.LastColumn;
        sheets.borders = {xlsx::BorderIndex::Left, xlsx::BorderIndex::Right, xlsx::BorderIndex::Top,
                          xlsx::BorderIndex::Bottom};
        // Row 4, column 15, whatever columns the export has chosen.
        sheets.sheetNoCell = CellRef::parse(u"O4");
        for (int r = 0; r < rows.recordCount(); ++r) {
            const data::Record rec = rows.record(r);
            const QDate date = rec.asDate(QStringLiteral("Date"));
            if (date.isValid()) cells.push_back({r, 2, date.toString(QStringLiteral("M/d/yy")), {}});
            // Read as a date with a time and cut to its date, while the voucher's date above is
            // read as a date. Rows without a check date get no cell.
            const QDate checkDate = rec.asDateTime(QStringLiteral("CheckDate")).date();
            if (checkDate.isValid())
                cells.push_back({r, 4, checkDate.toString(QStringLiteral("M/d/yy")), {}});
            // The numbers are the sheet's columns, and 8 and 10 get nothing from the floor. The
            // coded columns start at 11, so a text added here must stay below that.
            const std::pair<int, const char*> texts[] = {
                {3, "CheckNum"}, {5, "DVNum"}, {6, "JEVNum"}, {7, "Payee"}, {9, "ObRNum"}};
            for (const auto& [column, field] : texts) {
                const QString text = rec.asString(QLatin1String(field)).trimmed();
                if (!text.isEmpty()) cells.push_back({r, column, text, {}});
            }
        }
        {
            std::vector<FloorCell> coded;
            codedCells(rows, cols, 11, QStringLiteral("ACCTCODE"), coded, sheets.sumColumns);
            cells.insert(cells.end(), coded.begin(), coded.end());
            std::stable_sort(cells.begin(), cells.end(),
                             [](const FloorCell& a, const FloorCell& b) { return a.row < b.row; });
        }
        const QDate month(2024, 3, 1);
        const QString type = QStringLiteral("CKD");
        QElapsedTimer t;
        t.start();
        floorRun(s.book.db, s.program.path(), 
            {monthRows(QStringLiteral("H.JEVNUM, H.JEVDATE, H.PARTICULARS, X.CHECKNUM, X.CHECKDATE, X.PAYEE,"
                                      " X.DVNUM"),
                       QStringLiteral("JEVDATACKD"), month, type),
             monthRows(QStringLiteral("X.JEVNUM, X.LINENUM, X.ACCTCODE, X.ACCOUNT, X.DEBIT, X.CREDIT"),
                       QStringLiteral("JEVD"), month, type),
             monthRows(QStringLiteral("X.JEVNUM, X.LINENUM, X.ACCTCODE, X.SUBACCTCODE, X.DEBIT, X.CREDIT"),
                       QStringLiteral("JEVSUBS"), month, type),
             monthRows(QStringLiteral("X.JEVNUM, X.LINENUM, X.OBRNUM"), QStringLiteral("JEVCC"), month,
                       type)},
            {monthRows(QStringLiteral("X.ACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"), QStringLiteral("JEVD"),
                       month, type, QStringLiteral(" GROUP BY X.ACCTCODE")),
             monthRows(QStringLiteral("X.ACCTCODE, X.SUBACCTCODE, SUM(X.DEBIT), SUM(X.CREDIT)"),
                       QStringLiteral("JEVSUBS"), month, type,
                       QStringLiteral(" GROUP BY X.ACCTCODE, X.SUBACCTCODE"))},
            sheets, cells);
        return t.nsecsElapsed() / 1e9;
    };
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        journals::JournalWorkbook book(journals::CheckDisbursementLayout(), tr);
        const bool ok = book.Export(request, rows, recap, [&](const journals::JournalColumns& cols) {
            tr.rollback();
            tr.start();
            // This inner timer is a part of the export's time, not an addition to it. It takes in
            // the fill and its commit but not the rollback and start before them, so export_ms
            // less fill_ms is roughly the work on the workbook.
            QElapsedTimer f;
            f.start();
            journals::FillCheckDisbursementsAndRecap(tr, request.Selection, filters, cols, rows, recap);
            tr.commit();
            fillTimes.push_back(f.nsecsElapsed() / 1e9);
            return true;
        });
        if (!ok) state.SkipWithError("the export failed");
        lastColumns = book.Columns();
        exportTimes.push_back(t.nsecsElapsed() / 1e9);
        state.PauseTiming();
        floorTimes.push_back(floorOnce());
        state.ResumeTiming();
    }
    const double floor = median(floorTimes);
    state.counters["rows"] = rows.recordCount();
    state.counters["lines"] = s.checkLines;
    state.counters["fill_ms"] = median(fillTimes) * 1000;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["export_ms"] = median(exportTimes) * 1000;
    state.counters["ratio_to_floor"] = median(exportTimes) / floor;
}
BENCHMARK(BM_ExportCheckDisbursementJournal)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportGeneralJournal(benchmark::State& state) {
    Setup& s = setup();
    data::MemTable rows;
    journals::RecapTables recap;
    db::Transaction tr(s.book.db);
    journals::JournalExport request;
    request.Selection = Setup::january();
    std::vector<double> exportTimes, floorTimes;
    // After each export its floor, the medians compared: the machine's load moves single runs.
    auto floorOnce = [&]() -> double {
        // The floor: the month's headers, lines and recapitulation sums by bare selects, and the cells the
        // export writes, with the sheets' totals and formats.
        QElapsedTimer t;
        t.start();
        // The whole call is timed, with whatever it does to turn `rows` into cells. The grid must
        // be the one the export has just filled.
        bench::generalJournalFloor(s.book.db, s.program.path(), QDate(2024, 1, 1), QStringLiteral("100"), rows);
        return t.nsecsElapsed() / 1e9;
    };
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        journals::JournalWorkbook book(journals::GeneralJournalLayout(), tr);
        // The columns are not needed here, so the parameter has no name. The grid and the
        // recapitulation are filled by two calls, unlike in the other journals; both stand in one
        // transaction and must be given the same selection and choice, or the "Recap" sheet would
        // not agree with the grid.
        const bool ok = book.Export(request, rows, recap, [&](const journals::JournalColumns&) {
            tr.rollback();
            tr.start();
            journals::FillGeneralJournal(tr, request.Selection, journals::GJChoice::All,
                                         QStringLiteral("LGUP"), rows);
            journals::BuildGJRecap(tr, request.Selection, journals::GJChoice::All, recap);
            tr.commit();
            return true;
        });
        if (!ok) state.SkipWithError("the export failed");
        exportTimes.push_back(t.nsecsElapsed() / 1e9);
        state.PauseTiming();
        floorTimes.push_back(floorOnce());
        state.ResumeTiming();
    }
    const double floor = median(floorTimes);
    state.counters["rows"] = rows.recordCount();
    state.counters["lines"] = s.gjLines;
    state.counters["floor_ms"] = floor * 1000;
    state.counters["export_ms"] = median(exportTimes) * 1000;
    state.counters["ratio_to_floor"] = median(exportTimes) / floor;
}
BENCHMARK(BM_ExportGeneralJournal)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportCashDisbursementJournal(benchmark::State& state) {
    Setup& s = setup();
    data::MemTable rows;
    journals::RecapTables recap;
    db::Transaction tr(s.book.db);
    journals::JournalExport request;
    request.Selection = Setup::january();
    // February, where fillDisbursements puts its vouchers; disbursementFloor has the same month
    // written into its SQL, so the two must change together.
    request.Selection.Month = 2;
    request.Heading = QStringLiteral("PROVINCE OF BENCHMARKS");
    // The fastest of the runs of each, so a busy machine's pauses weigh on neither side.
    double exportSeconds = 1e9;
    // Both start far above any real time, so the first run always replaces them.
    double floorSeconds = 1e9;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        journals::JournalWorkbook book(journals::CashDisbursementLayout(), tr);
        const bool ok = book.Export(request, rows, recap, [&](const journals::JournalColumns& cols) {
            tr.rollback();
            tr.start();
            journals::FillCSDAndRecap(tr, request.Selection, {}, journals::kAllKinds, cols, rows, recap);
            tr.commit();
            return true;
        });
        if (!ok) state.SkipWithError("the export failed");
        exportSeconds = std::min(exportSeconds, t.nsecsElapsed() / 1e9);
        // Side by side in the same run: the floor of the same rows and cells.
        t.restart();
        // The timing is not paused here, so the library's own time for this benchmark is that of
        // export and floor together; the counters below hold them apart. The floor's time includes
        // reading the cells out of the grid, which disbursementFloor does as it writes.
        disbursementFloor(rows);
        floorSeconds = std::min(floorSeconds, t.nsecsElapsed() / 1e9);
    }
    state.counters["rows"] = rows.recordCount();
    state.counters["lines"] = s.csdLines;
    state.counters["export_ms"] = exportSeconds * 1000;
    state.counters["floor_ms"] = floorSeconds * 1000;
    // Unlike in the other three, this is the ratio of two minima, which may come from different
    // iterations.
    state.counters["ratio_to_floor"] = exportSeconds / floorSeconds;
}
BENCHMARK(BM_ExportCashDisbursementJournal)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // Made before the benchmarks run, since they build the book and use Qt, which expects the
    // application object to exist.
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of the arguments, so a filter can pick a single journal.
    // Setup still fills the book for all four in that case.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The exit code says nothing of the goal; the ratio is read from the ratio_to_floor counter.
    return 0;
}
