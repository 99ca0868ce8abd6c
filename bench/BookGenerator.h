#pragma once
// Synthetic books for the benchmarks: a database made from the program's schema and filled with a chart of
// accounts, a bank subsidiary chart, responsibility centers and a year (or more) of balanced vouchers of
// every journal type, written the way the voucher save writes them (JEVH, JEVD, JEVSUBS, JEVCC and the side
// tables). The numbers are those the program generates (100-2024-03-00017); the number sequence is left at
// the last one used, so vouchers saved afterwards continue it.
//
//     bench::BenchBook book;                       // a fresh database in a temporary folder
//     bench::GenerateBook(book.db, {.year = 2024});  // about six thousand vouchers
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>

namespace vantor::bench {

struct BookOptions {
    int year = 2024;
    int years = 1;
    int vouchersPerMonth = 500;
    int minLines = 2; // lines per voucher vary between these
    int maxLines = 8;
    QString fundCode = QStringLiteral("100");
    uint32_t seed = 20240101;
    // Cash-disbursement vouchers pay a cash advance: their first line debits the advance account with one of
    // its subsidiaries, so LoadOpenAdvances has postings to find.
    bool advances = false;
    // With `advances`: the advance headers link to nothing (ADVANCEJEV the empty text, as the voucher window
    // saves them), and of every ten advances four are liquidated in part by line (an "OTH" voucher whose
    // credit line names the advance in ADVANCEJEVNUM), two in full by header (ADVANCEJEV of the liquidating
    // voucher), one by line with the rest refunded by a cash receipt ("COL") line, and three stay open. Each
    // liquidation is dated 20 days after its advance.
    bool liquidations = false;
    // A grown chart: this many more accounts across the whole code range (debit-normal below 20000000 and
    // from 50000000, credit-normal between), each with `subsidiariesPerAccount` subsidiaries of the unit "01"
    // in the fund's chart, the account 30101010, and opening rows at 1 January of `year` for all of them
    // (balanced through 30101010). The voucher lines then post to these accounts and their subsidiaries.
    int chartAccounts = 0;
    int subsidiariesPerAccount = 0;
};

struct BookSummary {
    int vouchers = 0;
    int lines = 0;
};

// The accounts of the generated chart: debit-side expense and asset accounts, and the cash-in-bank account
// "10102010" whose subsidiaries are "001" to "003" of the unit "01" ("PROPER").
const QStringList& BookExpenseAccounts();
QString BookBankAccount();
// The advance account of the option `advances`, with the subsidiaries "001" to "003" of the unit "01".
QString BookAdvanceAccount();
// An expense account that one voucher in 200 posts to (about eight lines a month at the million book's
// density): a quiet account's ledger.
QString BookQuietAccount();
const QStringList& BookCenters();
// The accounts a grown chart adds for `options`, in code order.
QStringList BookChartAccounts(const BookOptions& options);

// Writes the book in one transaction with prepared statements. Throws db::DbError.
BookSummary GenerateBook(db::Database& db, const BookOptions& options = {});

// A book file kept in `folder` under `name`, generated there by the first run that asks for it (into a
// scratch file renamed when complete, so an interrupted run leaves no half book). The caller names a new file
// when the options change. Returns its path; throws db::DbError.
QString CachedBookFile(const QString& folder, const QString& name, const BookOptions& options);

// The version of what GenerateBook writes: a change of the generated rows raises it, so the cached books of
// the earlier version are made again (4: the check data with disbursement types, RCI and DV numbers, OBR
// numbers on the check disbursements' center rows; the cash disbursements' SDO numbers, types and kinds; the
// advances' liquidations by line and by header and their refunds; 5: the development fund's "62" postings).
inline constexpr int kBookDataVersion = 5;
// The subsidiary of the development fund that one voucher in nine posts its first line to.
inline const QString kDevelopmentFundSubsidiary = QStringLiteral("62");

// The ten-year book of about a million voucher lines (2015 to 2024, 1,667 vouchers a month, cash advances
// and their liquidations on), kept in `folder` under a name made from the generator's data version and the
// schema script, so new data or a changed index or procedure makes a new book; books of earlier names are
// removed. The plan and ledger benchmarks share it. Returns its path.
inline constexpr int kMillionBookFirstYear = 2015;
inline constexpr int kMillionBookYears = 10;
QString MillionLineBookFile(const QString& folder);

// A book of `years` years at the million-line book's density ending with its last year (2024), so a period of
// that year reads the same share of rows in both: with `years` == 10 it is the million-line book itself.
// Kept in `folder` like it. The growth benchmarks compare each period read on the 1- and the 10-year book.
QString GrowthBookFile(const QString& folder, int years);

// A dense year: 15,000 vouchers a month in 2024 (cash advances on), kept in `folder` like the others, for the
// cash overdraft check of a busy office (each bank subsidiary has some 60,000 postings in the year).
QString DenseYearBookFile(const QString& folder);

// A database file with the full schema in a temporary folder, connected as SYSDBA through the embedded
// engine, writing without waiting for the disk (the runs measure the code, not fsync).
struct BenchBook {
    BenchBook();
    // A copy of a book file, so what a run changes (statistics, rows) never reaches the original.
    explicit BenchBook(const QString& copyOf);
    // The same, writing as the program's own databases do: each commit waits for the disk (forced writes).
    struct ForcedWrites {};
    BenchBook(const QString& copyOf, ForcedWrites);
    QTemporaryDir dir;
    QString path;
    db::Database db;
};

// One book of a year of vouchers with the default options, made at the first call and kept for the run of the
// benchmark program (the benchmarks that only read it or add to it share it). Prints its size.
BenchBook& SharedYearBook();

} // namespace vantor::bench
