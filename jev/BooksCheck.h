#pragma once
// The books check: finds what an interrupted save can leave behind and what no voucher owns.
//
//   - detail rows (JEVD, JEVSUBS, the side tables, ... : JEVDetailTables) whose voucher number has no header
//   in
//     JEVH or TMPJEVH: orphans;
//   - headers in JEVH or TMPJEVH without a single line in JEVD;
//   - the key of voucher numbers (JEVNUMS) against the headers: a number kept for no voucher, and a voucher
//     whose number is missing from it (another workstation could then save a second voucher under it);
//   - the counter of new vouchers (CONFIG LASTJEVNUM) against the number of vouchers the books hold.
//
// The program runs it after a session on a local database ended without a clean disconnect (SessionMarker),
// once the database was swept (SweepDatabase below), and the user runs it from the Tools menu. The repair
// removes the orphans, puts the key of voucher numbers right and raises a counter that is behind to the
// number of vouchers held, in one transaction. A header without lines, and a counter ahead of the vouchers
// (deleted vouchers count too), are only listed: the voucher window shows and deletes such a voucher, and
// nothing knows which deletions the counter has seen.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor {

namespace db {
class Database;
}

struct BooksFindings {
    struct OrphanRows {
        QString table;
        QString jevNum; // trimmed; empty for rows without a number
        bool noNumber = false;
        int rows = 0;
    };
    struct EmptyHeader {
        QString table; // "JEVH" or "TMPJEVH"
        QString jevNum;
    };
    QList<OrphanRows> orphans; // by table in JEVDetailTables order, then by number
    QList<EmptyHeader> emptyHeaders;
    QStringList keysWithoutVoucher; // numbers in JEVNUMS that no header holds, sorted
    QStringList vouchersWithoutKey; // header numbers missing from JEVNUMS, sorted
    std::optional<QString> counter; // CONFIG LASTJEVNUM as stored; nothing without a row
    int vouchers = 0;               // headers in JEVH and TMPJEVH

    int orphanRowCount() const;
    // The counter read as a number (a missing row or a text that is not one counts as 0).
    qlonglong counterValue() const;
    bool counterBehind() const { return counterValue() < vouchers; }
    bool counterAhead() const { return counterValue() > vouchers; }
    // Something the repair mends: orphans, the key of voucher numbers, or a counter behind.
    bool repairable() const {
        return !orphans.isEmpty() || !keysWithoutVoucher.isEmpty() || !vouchersWithoutKey.isEmpty() ||
               counterBehind();
    }
    bool clean() const {
        return orphans.isEmpty() && emptyHeaders.isEmpty() && keysWithoutVoucher.isEmpty() &&
               vouchersWithoutKey.isEmpty() && !counterBehind() && !counterAhead();
    }
    // One line per finding, as the window lists them; "The books are in order." when clean.
    QStringList describe() const;
};

struct BooksRepair {
    int orphanRowsRemoved = 0;
    int keysRemoved = 0;             // JEVNUMS rows of no voucher
    int keysAdded = 0;               // vouchers' numbers put into JEVNUMS
    std::optional<int> counterSetTo; // the counter's new value when it was raised
    QString describe() const;
};

class BooksCheck {
public:
    explicit BooksCheck(db::Database& db) : db_(db) {}

    // Reads the books in one read-only transaction. Throws db::DbError.
    BooksFindings check();
    // In one transaction: deletes the orphan rows of the findings that still have no header (a voucher saved
    // under that number since keeps its rows), deletes the JEVNUMS rows that still have no voucher, adds the
    // numbers of vouchers still missing from JEVNUMS, and raises a counter that is behind to the vouchers
    // held. Rolls everything back and throws db::DbError when the database refuses.
    BooksRepair repair(const BooksFindings& findings);

private:
    db::Database& db_;
};

// Sweeps a local database file through the embedded engine's services: what a transaction that never ended
// (the program killed during a save) left in the file is cleared, and what the sweep makes visible of it is
// visible to the books check that follows. `database` is the file's path; blocks until the sweep has ended.
// Throws db::DbError.
void SweepDatabase(const QString& database);

} // namespace vantor
