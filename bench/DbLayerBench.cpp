// The database layer against a bare loop over Firebird's OO API on the same rows: 100,000 voucher lines
// inserted with one prepared statement in one transaction, read back in full (every field) and summed by
// account. Each reports rows per second; the layer should keep at least 90% of the bare loop's rate.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <firebird/Interface.h>
#include <vector>

using namespace vantor;
using namespace vantor::db;

namespace {

// At four lines a voucher this makes 25,000 vouchers. The amount formula in lines() multiplies the
// line's index by 7919 in int, which would overflow with indexes above 271,181.
constexpr int kLines = 100000;

// The values as a caller of the layer holds them: text in QString, money in Currency. The bare
// insert converts them beforehand.
struct Line {
    QString jevNum;
    int lineNum;
    QString acctCode;
    Currency debit;
    Currency credit;
};

// A year of synthetic voucher lines: four lines a voucher, two hundred accounts, balanced pairs.
const std::vector<Line>& lines() {
    // Built once and used both for the filled table and for every insert run, so the layer and the
    // bare loop write identical rows.
    static const std::vector<Line> data = [] {
        std::vector<Line> out;
        out.reserve(kLines);
        for (int i = 0; i < kLines; ++i) {
            const int voucher = i / 4;
            // Spreads the amounts between 100 and 10,000,099 centavos without a random generator,
            // so every run has the same data. Index 1 gives 8019 centavos, or 80.19.
            const Currency amount = Currency::fromCentavos(100 + (i * 7919) % 10000000);
            out.push_back({QStringLiteral("100-2024-%1-%2")
                               .arg(voucher % 12 + 1, 2, 10, QLatin1Char('0'))
                               .arg(voucher, 5, 10, QLatin1Char('0')),
                           i % 4 + 1,
                           QStringLiteral("1-01-%1").arg((i * 31) % 200 + 100, 3, 10, QLatin1Char('0')),
                           i % 2 ? Currency() : amount, i % 2 ? amount : Currency()});
        }
        return out;
    }();
    return data;
}

// The placeholder takes the table's name. CHAR columns come back padded with blanks to their full
// length, which is why the bare reader trims them.
const char* kCreate = "CREATE TABLE %1 (JEVNUM CHAR(30), LINENUM INTEGER, ACCTCODE CHAR(20), "
                      "DEBIT NUMERIC(18,2), CREDIT NUMERIC(18,2))";

// Writes without waiting for the disk (gfix -write async): the runs measure the code, not fsync.
void asyncWrites(const QString& path) {
    // The setting is stored in the database file, so one short attachment is enough and later
    // connections inherit it. That is why this runs after the file is created and before the layer
    // connects.
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    Firebird::IStatus* status = master->getStatus();
    // With this wrapper a failing call throws an FbException, so the calls below need no status
    // checks.
    Firebird::ThrowStatusWrapper st(status);
    Firebird::IXpbBuilder* dpb =
        master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertInt(&st, isc_dpb_force_write, 0);
    const QByteArray name = path.toUtf8();
    Firebird::IAttachment* att = master->getDispatcher()->attachDatabase(
        &st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    att->detach(&st);
    dpb->dispose();
    status->dispose();
}

// One throwaway database for the whole run, with a filled table LINES for the read benchmarks.
struct BenchDb {
    // Declared ahead of db, and members are destroyed in reverse order: the database object goes
    // before the directory that holds its file is removed.
    QTemporaryDir dir;
    QString path;
    Database db;

    BenchDb() {
        path = dir.filePath(QStringLiteral("bench.fdb"));
        Database::create(path);
        asyncWrites(path);
        db.setDatabaseName(path);
        db.connect();
        ddl(QString::fromLatin1(kCreate).arg(QStringLiteral("LINES")));
        Work w(db);
        Query q(db, w.tr());
        // Without a column list the values must follow the order of the columns in kCreate.
        q.setSql(QStringLiteral("INSERT INTO LINES VALUES (?, ?, ?, ?, ?)"));
        for (const Line& l : lines()) {
            q.bind(0, l.jevNum);
            q.bind(1, l.lineNum);
            q.bind(2, l.acctCode);
            q.bind(3, l.debit);
            q.bind(4, l.credit);
            q.exec();
        }
        w.commit();
        // One full scan first, so that no benchmark pays for the first visit of the new rows.
        Work r(db, Transaction::Mode::ReadOnly);
        Query count(db, r.tr());
        // The aggregate yields a single row that can't be produced before all lines are read, so
        // opening the query is enough to scan the table; no fetch loop is needed.
        count.setSql(QStringLiteral("SELECT COUNT(*), SUM(DEBIT) FROM LINES"));
        count.open();
    }
    // Each statement is committed in its own transaction, because Firebird completes a table
    // definition at commit.
    void ddl(const QString& sql) {
        Work w(db);
        Query q(db, w.tr());
        q.setSql(sql);
        q.exec();
        w.commit();
    }
    // A fresh empty table for an insert run.
    void freshInsertTable() {
        // RECREATE drops a table of that name if there is one, so the first run needs no special
        // case and later runs lose the rows of the one before. In the second statement the replace
        // touches just the verb, as the word occurs once in kCreate.
        ddl(QStringLiteral("RECREATE TABLE INS (X INTEGER)"));
        ddl(QString::fromLatin1(kCreate)
                .arg(QStringLiteral("INS"))
                .replace(QStringLiteral("CREATE"), QStringLiteral("RECREATE")));
    }
};

// Created on first use, by whichever benchmark comes first or by the bare attachment, which asks
// for the path.
BenchDb& bench() {
    static BenchDb b;
    return b;
}

// kIsRate divides the value by the measured time: three iterations of 100,000 rows in 0.6 s show
// as 500,000 rows/s. Call it after the loop, when the iteration count is final.
void report(benchmark::State& state, int64_t rowsPerIteration) {
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rowsPerIteration * state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// ---- the layer
// ----------------------------------------------------------------------------------------------

void LayerInsert(benchmark::State& state) {
    BenchDb& b = bench();
    for (auto _ : state) {
        // Creating the table is kept out of the time. Preparing the insert and committing it are
        // inside, as they are in BareInsert.
        state.PauseTiming();
        b.freshInsertTable();
        state.ResumeTiming();
        Work w(b.db);
        Query q(b.db, w.tr());
        q.setSql(QStringLiteral("INSERT INTO INS (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) "
                                "VALUES (:JEVNUM, :LINENUM, :ACCTCODE, :DEBIT, :CREDIT)"));
        // The parameters have names but are bound by position, 0 to 4 in the order they appear in
        // the text, so no name is looked up for each row.
        for (const Line& l : lines()) {
            q.bind(0, l.jevNum);
            q.bind(1, l.lineNum);
            q.bind(2, l.acctCode);
            q.bind(3, l.debit);
            q.bind(4, l.credit);
            q.exec();
        }
        w.commit();
    }
    report(state, kLines);
}

void LayerReadAll(benchmark::State& state) {
    BenchDb& b = bench();
    int64_t rows = 0;
    for (auto _ : state) {
        Work w(b.db, Transaction::Mode::ReadOnly);
        Query q(b.db, w.tr());
        q.setSql(QStringLiteral("SELECT JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT FROM LINES"));
        // The sums exist to force each field to be converted to its type. DoNotOptimize below
        // keeps the compiler from dropping them together with that work.
        Currency total;
        int64_t lineSum = 0;
        qsizetype chars = 0;
        for (q.open(); !q.eof(); q.next()) {
            chars += q.field(0).asString().size();
            lineSum += q.field(1).asInt();
            chars += q.field(2).asString().size();
            total += q.field(3).asCurrency();
            total -= q.field(4).asCurrency();
            ++rows;
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(lineSum);
        benchmark::DoNotOptimize(chars);
        w.commit();
    }
    // rows has been counted across all iterations, so it is not multiplied by their number as
    // report() would do.
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

void LayerSumByAccount(benchmark::State& state) {
    BenchDb& b = bench();
    for (auto _ : state) {
        Work w(b.db, Transaction::Mode::ReadOnly);
        Query q(b.db, w.tr());
        q.setSql(QStringLiteral("SELECT ACCTCODE, SUM(DEBIT) AS DR, SUM(CREDIT) AS CR FROM LINES "
                                "GROUP BY ACCTCODE"));
        Currency total;
        for (q.open(); !q.eof(); q.next()) {
            benchmark::DoNotOptimize(q.field(0).asString());
            // The server has already added up each account; what is left here is one subtraction
            // for each group fetched.
            total += q.field(1).asCurrency() - q.field(2).asCurrency();
        }
        benchmark::DoNotOptimize(total);
        w.commit();
    }
    // The rate counts the lines summed by the server, not the 200 groups that come back.
    report(state, kLines);
}

// ---- the bare OO API
// ----------------------------------------------------------------------------------------

using namespace Firebird;

// The order of the members matters: the status comes from the master, and the wrapper is built
// around the status.
struct Bare {
    IMaster* master = fb_get_master_interface();
    IStatus* status = master->getStatus();
    ThrowStatusWrapper st{status};
    IAttachment* att = nullptr;

    Bare() {
        // Asking bench() for the path makes sure the database exists. It also completes that
        // static object before this one, so at exit this attachment is detached before the
        // database's directory is removed.
        const QByteArray path = bench().path.toUtf8();
        IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        // Sets the connection's character set to UTF-8, the encoding that getChar decodes.
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        att = master->getDispatcher()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st),
                                                      dpb->getBuffer(&st));
        dpb->dispose();
    }
    ~Bare() {
        att->detach(&st);
        status->dispose();
    }
    // The version byte has to come first in a parameter block. Both kinds are read committed with
    // record versions, so a reader takes the latest committed version and is not held up by an
    // uncommitted one. The arrays hold no terminator, so their size is passed along.
    ITransaction* start(bool readOnly) {
        const unsigned char rw[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                    isc_tpb_rec_version, isc_tpb_wait};
        const unsigned char ro[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                    isc_tpb_rec_version, isc_tpb_nowait};
        return readOnly ? att->startTransaction(&st, sizeof ro, ro)
                        : att->startTransaction(&st, sizeof rw, rw);
    }
};

// One attachment for every bare run, as the layer keeps one connection.
Bare& bare() {
    static Bare b;
    return b;
}

// Copies bytes instead of casting the pointer, which avoids alignment and aliasing trouble at
// offsets chosen by the metadata. T must have exactly the width of the field in the message.
template <class T> void put(unsigned char* buf, unsigned offset, const T& v) {
    std::memcpy(buf + offset, &v, sizeof v);
}
template <class T> T get(const unsigned char* buf, unsigned offset) {
    T v;
    std::memcpy(&v, buf + offset, sizeof v);
    return v;
}

// The whole field is blanked first, so nothing of the previous row remains in the reused buffer.
// An 8-byte code in a field of 20 bytes is followed by 12 blanks; text longer than the field is
// cut.
void putChar(unsigned char* buf, unsigned offset, unsigned length, const QByteArray& text) {
    std::memset(buf + offset, ' ', length);
    std::memcpy(buf + offset, text.constData(), std::min<size_t>(length, text.size()));
}

// Drops the padding from the right before decoding. A field of blanks alone ends at length 0 and
// gives an empty string.
QString getChar(const unsigned char* buf, unsigned offset, unsigned length) {
    const char* p = reinterpret_cast<const char*>(buf + offset);
    while (length > 0 && p[length - 1] == ' ')
        --length;
    return QString::fromUtf8(p, length);
}

void BareInsert(benchmark::State& state) {
    BenchDb& b = bench();
    // The bare loop gets its text already in UTF-8: that conversion is the caller's, not the API's.
    struct Raw {
        QByteArray jevNum, acctCode;
        int lineNum;
        int64_t debit, credit;
    };
    std::vector<Raw> raw;
    raw.reserve(kLines);
    // Money becomes a whole number of centavos, 80.19 as 8019, which is how NUMERIC(18,2) travels
    // in the message. This happens ahead of the loop and is not timed.
    for (const Line& l : lines())
        raw.push_back(
            {l.jevNum.toUtf8(), l.acctCode.toUtf8(), l.lineNum, l.debit.toScaled(-2), l.credit.toScaled(-2)});
    for (auto _ : state) {
        state.PauseTiming();
        b.freshInsertTable();
        state.ResumeTiming();
        Bare& fb = bare();
        ITransaction* tra = fb.start(false);
        // The zero length means the text ends at its terminator. Prefetching the metadata brings
        // the parameter descriptions along with the prepare, so asking for them next needs no
        // further request.
        IStatement* stmt = fb.att->prepare(&fb.st, tra, 0,
                                           "INSERT INTO INS (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) "
                                           "VALUES (?, ?, ?, ?, ?)",
                                           SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* in = stmt->getInputMetadata(&fb.st);
        std::vector<unsigned char> buf(in->getMessageLength(&fb.st), 0);
        // Offsets and lengths are read once from the metadata and reused for every row, so the
        // inner loop makes no metadata calls.
        unsigned off[5], nul[5], len[5];
        for (unsigned i = 0; i < 5; ++i) {
            off[i] = in->getOffset(&fb.st, i);
            nul[i] = in->getNullOffset(&fb.st, i);
            len[i] = in->getLength(&fb.st, i);
            // Zero marks a value as present. No line holds a null, so the flags are set once and
            // stay valid for all rows.
            put<short>(buf.data(), nul[i], 0);
        }
        // One buffer serves all rows: each pass overwrites all five fields and sends the message
        // again through the same prepared statement.
        for (const Raw& r : raw) {
            putChar(buf.data(), off[0], len[0], r.jevNum);
            put<int32_t>(buf.data(), off[1], r.lineNum);
            putChar(buf.data(), off[2], len[2], r.acctCode);
            put<int64_t>(buf.data(), off[3], r.debit);
            put<int64_t>(buf.data(), off[4], r.credit);
            stmt->execute(&fb.st, tra, in, buf.data(), nullptr, nullptr);
        }
        // The metadata and the statement are given back before the commit, and the commit is
        // timed, as in the layer's run.
        in->release();
        stmt->free(&fb.st);
        tra->commit(&fb.st);
    }
    report(state, kLines);
}

void BareReadAll(benchmark::State& state) {
    bench();
    Bare& fb = bare();
    int64_t rows = 0;
    for (auto _ : state) {
        ITransaction* tra = fb.start(true);
        IStatement* stmt =
            fb.att->prepare(&fb.st, tra, 0, "SELECT JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT FROM LINES",
                            SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* out = stmt->getOutputMetadata(&fb.st);
        std::vector<unsigned char> buf(out->getMessageLength(&fb.st));
        unsigned off[5], len[5];
        int scale[5];
        for (unsigned i = 0; i < 5; ++i) {
            off[i] = out->getOffset(&fb.st, i);
            len[i] = out->getLength(&fb.st, i);
            // The scale is taken from the result's description and not assumed, so the conversion
            // to Currency follows the column.
            scale[i] = out->getScale(&fb.st, i);
        }
        // The statement has no parameters, hence the two null pointers. The output metadata tells
        // the cursor how to lay out each row in buf.
        IResultSet* rs = stmt->openCursor(&fb.st, tra, nullptr, nullptr, out, 0);
        Currency total;
        int64_t lineSum = 0;
        qsizetype chars = 0;
        // Any result other than RESULT_OK ends the loop, which includes the normal end of data;
        // errors arrive as exceptions. Null flags are not looked at, because the table was filled
        // without nulls.
        while (rs->fetchNext(&fb.st, buf.data()) == IStatus::RESULT_OK) {
            chars += getChar(buf.data(), off[0], len[0]).size();
            lineSum += get<int32_t>(buf.data(), off[1]);
            chars += getChar(buf.data(), off[2], len[2]).size();
            total += Currency::fromScaled(get<int64_t>(buf.data(), off[3]), scale[3]);
            total -= Currency::fromScaled(get<int64_t>(buf.data(), off[4]), scale[4]);
            ++rows;
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(lineSum);
        benchmark::DoNotOptimize(chars);
        // The cursor is closed before its statement is freed and its transaction committed.
        rs->close(&fb.st);
        out->release();
        stmt->free(&fb.st);
        tra->commit(&fb.st);
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}

void BareSumByAccount(benchmark::State& state) {
    bench();
    Bare& fb = bare();
    for (auto _ : state) {
        ITransaction* tra = fb.start(true);
        IStatement* stmt = fb.att->prepare(
            &fb.st, tra, 0,
            "SELECT ACCTCODE, SUM(DEBIT) AS DR, SUM(CREDIT) AS CR FROM LINES GROUP BY ACCTCODE",
            SQL_DIALECT_V6, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* out = stmt->getOutputMetadata(&fb.st);
        std::vector<unsigned char> buf(out->getMessageLength(&fb.st));
        const unsigned off0 = out->getOffset(&fb.st, 0), len0 = out->getLength(&fb.st, 0);
        const unsigned off1 = out->getOffset(&fb.st, 1), off2 = out->getOffset(&fb.st, 2);
        // Taken from the debit sum and used for the credit sum too: both add up columns declared
        // NUMERIC(18,2), so their scales agree.
        const int scale = out->getScale(&fb.st, 1);
        IResultSet* rs = stmt->openCursor(&fb.st, tra, nullptr, nullptr, out, 0);
        Currency total;
        while (rs->fetchNext(&fb.st, buf.data()) == IStatus::RESULT_OK) {
            // The account is decoded although nobody uses it, because LayerSumByAccount builds the
            // same string for each group.
            benchmark::DoNotOptimize(getChar(buf.data(), off0, len0));
            total += Currency::fromScaled(get<int64_t>(buf.data(), off1), scale) -
                     Currency::fromScaled(get<int64_t>(buf.data(), off2), scale);
        }
        benchmark::DoNotOptimize(total);
        rs->close(&fb.st);
        out->release();
        stmt->free(&fb.st);
        tra->commit(&fb.st);
    }
    report(state, kLines);
}

// Firebird's and the layer's errors both end a benchmark with their message instead of a bare abort.
template <void (*F)(benchmark::State&)> void guarded(benchmark::State& state) {
    // The benchmark is a template argument, so each use is a function of its own that can be
    // registered. The layer throws DbError and the bare calls throw FbException; either one marks
    // that benchmark as failed, and the others still run.
    try {
        F(state);
    } catch (const DbError& e) {
        state.SkipWithError(e.what());
    } catch (const FbException& e) {
        char text[1024];
        // Turns the status into readable text, limited to the size of the buffer.
        fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        state.SkipWithError(text);
    }
}

} // namespace

// Each bare run is registered right ahead of its counterpart in the layer, so the two rates stand
// together in the output. Real time is used because processor time would miss the waiting for the
// database.
BENCHMARK(guarded<BareInsert>)
    ->Name("Insert/Bare")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(guarded<LayerInsert>)
    ->Name("Insert/Layer")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The reads run ten times against three for the inserts. They leave LINES as it was, so they need
// no preparation between iterations.
BENCHMARK(guarded<BareReadAll>)
    ->Name("ReadAll/Bare")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(guarded<LayerReadAll>)
    ->Name("ReadAll/Layer")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(guarded<BareSumByAccount>)
    ->Name("SumByAccount/Bare")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(guarded<LayerSumByAccount>)
    ->Name("SumByAccount/Layer")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
