/*
 * Fills a Firebird database with a synthetic book of vouchers and hands it to benchmarks as cached
 * files or open databases. GenerateBook writes everything in one transaction; one seeded random
 * engine supplies accounts and amounts, while a running sequence number decides journal types and
 * other regular patterns, so the order of draws and the numbering together fix the content.
 * CachedBookFile generates a file once and later calls reuse it, with schemaBookFile choosing a
 * name that changes with the data version and schema. BenchBook then opens a copy of such a file,
 * or a new empty database for a caller to fill.
 */
#include "bench/BookGenerator.h"

#include "core/Schema.h"
#include "core/TableNames.h"
#include "platform/db/Currency.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <firebird/Interface.h>
#include <memory>
#include <random>

namespace vantor::bench {

namespace {

// Gives numbers such as 100-2024-03-00042 for fund 100, March 2024 and value 42. Five digits is a
// minimum width, not a limit: value 100000 prints all six digits, which the longer books reach
// because the sequence does not restart each month.
QString number(const QString& fund, const QDate& date, int64_t value) {
    return QStringLiteral("%1-%2-%3")
        .arg(fund, date.toString(QStringLiteral("yyyy-MM")))
        .arg(value, 5, 10, QLatin1Char('0'));
}

// gfix -write async through the client: the database then writes without forcing each page to disk.
void setForcedWrites(const QString& path, bool forced) {
    // Attaching with this parameter block is the whole operation. Firebird keeps the write mode in
    // the database header, so it outlasts the detach and applies to later connections.
    // ThrowStatusWrapper turns a failed call into an exception, so the calls need no status checks
    // of their own.
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    Firebird::IStatus* status = master->getStatus();
    Firebird::ThrowStatusWrapper st(status);
    Firebird::IXpbBuilder* dpb =
        master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertInt(&st, isc_dpb_force_write, forced ? 1 : 0);
    const QByteArray name = path.toUtf8();
    Firebird::IAttachment* att = master->getDispatcher()->attachDatabase(
        &st, name.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    att->detach(&st);
    dpb->dispose();
    status->dispose();
}

// Indexed by the sequence number modulo 4. The sequence starts at 1, so the first voucher is a
// CKD, followed by CSD, OTH and COL, then round again.
const char* kJournalTypes[] = {"COL", "CKD", "CSD", "OTH"};
// The disbursement types, of the check and of the cash disbursements.
const char* kCheckModes[] = {"PS", "MOOE", "CO", "TF"};

} // namespace

// Built on the first call and shared afterwards. GenerateBook draws a position in this list rather
// than a code, so reordering it or changing its length gives a different book for the same seed.
const QStringList& BookExpenseAccounts() {
    static const QStringList accounts = [] {
        QStringList a;
        for (int i = 1; i <= 40; ++i)
            a << QStringLiteral("502%1010").arg(i, 2, 10, QLatin1Char('0'));
        for (int i = 1; i <= 10; ++i)
            a << QStringLiteral("104%1010").arg(i, 2, 10, QLatin1Char('0'));
        return a;
    }();
    return accounts;
}

QString BookBankAccount() {
    return QStringLiteral("10102010");
}

QString BookAdvanceAccount() {
    return QStringLiteral("10305010");
}

QString BookQuietAccount() {
    return QStringLiteral("50299010");
}

const QStringList& BookCenters() {
    static const QStringList centers = [] {
        QStringList c;
        for (int i = 1; i <= 20; ++i)
            c << QStringLiteral("%1").arg(i * 100 + 1, 4, 10, QLatin1Char('0'));
        return c;
    }();
    return centers;
}

// Spreads the codes evenly from 10000000 up to just under 60000000. With 3000 accounts the stride
// is 16666, so the second code starts as 10016666, loses its last digit and becomes 10016667. An
// option of zero gives an empty list, which GenerateBook takes to mean that there is no grown
// chart.
QStringList BookChartAccounts(const BookOptions& o) {
    QStringList codes;
    const int stride = o.chartAccounts > 0 ? 50000000 / o.chartAccounts : 0;
    for (int i = 0; i < o.chartAccounts; ++i) // codes ending in 7 stay clear of the standard chart's
        codes << QString::number((10000000 + i * stride) / 10 * 10 + 7);
    return codes;
}

namespace {

// The first number is the account's position in BookChartAccounts, not its code: position 100 and
// subsidiary 3 give S100-3. GenerateGrownChart and the voucher loop must count positions in the
// same way, or postings would name subsidiaries that were not created.
QString subsidiaryCode(int account, int sub) {
    return QStringLiteral("S%1-%2").arg(account).arg(sub);
}

// The grown chart of the option `chartAccounts`, with its subsidiaries and the openings of all of them.
void GenerateGrownChart(db::Database& database, db::Transaction& tr, const BookOptions& o,
                        std::mt19937& random) {
    // These draws come from the caller's engine, before any voucher is drawn. Changing the number
    // of accounts or subsidiaries therefore also changes the vouchers that follow.
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    db::Query chart(database, tr);
    chart.setSql(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, 8)"));
    db::Query sub(database, tr);
    sub.setSql(
        QStringLiteral("INSERT INTO %1 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES (?, ?, ?, '01')")
            .arg(SubsidiaryTableName(o.fundCode)));
    db::Query gl(database, tr);
    gl.setSql(QStringLiteral("INSERT INTO GLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, ECONUNIT, BEGINDEBIT,"
                             " BEGINCREDIT, TOTALDEBIT, TOTALCREDIT, ENDDEBIT, ENDCREDIT)"
                             " VALUES (?, ?, ?, '01', ?, ?, 0, 0, 0, 0)"));
    db::Query sl(database, tr);
    sl.setSql(QStringLiteral("INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT,"
                             " BEGINDEBIT, BEGINCREDIT) VALUES (?, ?, ?, ?, '01', ?, ?)"));
    const QDate start(o.year, 1, 1);
    Currency equity; // debits less credits of the openings, closed into 30101010
    const QStringList codes = BookChartAccounts(o);
    for (int i = 0; i < codes.size(); ++i) {
        const QString& code = codes[i];
        const int n = code.toInt();
        // Codes below 20000000 and from 50000000 up open on the debit side, those between on the
        // credit side. The one flag sets the chart's DC mark and the side of both the subsidiary
        // and the ledger openings, which keeps them in agreement.
        const bool debitNormal = n < 20000000 || n >= 50000000;
        chart.bind(0, code);
        chart.bind(1, QStringLiteral("Account ") + code);
        chart.bind(2, debitNormal ? QStringLiteral("D") : QStringLiteral("C"));
        chart.exec();
        Currency subsTotal;
        for (int k = 1; k <= o.subsidiariesPerAccount; ++k) {
            const Currency amount = Currency::fromCentavos(pick(0, 1000000));
            subsTotal += amount;
            sub.bind(0, code);
            sub.bind(1, subsidiaryCode(i, k));
            sub.bind(2, QStringLiteral("Subsidiary %1").arg(k));
            sub.exec();
            sl.bind(0, o.fundCode);
            sl.bind(1, start);
            sl.bind(2, code);
            sl.bind(3, subsidiaryCode(i, k));
            sl.bind(4, debitNormal ? amount : Currency());
            sl.bind(5, debitNormal ? Currency() : amount);
            sl.exec();
        }
        if (n > 30101010) continue; // nominal accounts open at zero
        // The account opens with its subsidiaries' total plus up to 10,000.00 more, so the ledger
        // opening can exceed what the subsidiaries explain but is not below it.
        const Currency amount = subsTotal + Currency::fromCentavos(pick(0, 1000000));
        // Only accounts that get a GLSUMMARY row reach this sum. A debit opening of 500.00 and a
        // credit opening of 200.00 leave 300.00, which is later written as the credit of 30101010,
        // so the ledger's opening debits and credits are equal.
        equity += debitNormal ? amount : -amount;
        gl.bind(0, o.fundCode);
        gl.bind(1, start);
        gl.bind(2, code);
        gl.bind(3, debitNormal ? amount : Currency());
        gl.bind(4, debitNormal ? Currency() : amount);
        gl.exec();
    }
    // The equity account comes last because its opening is known only after the loop. It cannot
    // repeat a generated code, since those end in 7. If the credits outweigh the debits, its
    // credit is written as a negative amount.
    chart.bind(0, QStringLiteral("30101010"));
    chart.bind(1, QStringLiteral("Government Equity"));
    chart.bind(2, QStringLiteral("C"));
    chart.exec();
    gl.bind(0, o.fundCode);
    gl.bind(1, start);
    gl.bind(2, QStringLiteral("30101010"));
    gl.bind(3, Currency());
    gl.bind(4, equity);
    gl.exec();
}

} // namespace

// Expects a database that has the schema but not yet these rows, since it inserts the fixed
// accounts and the unit outright. Each statement is prepared once and run again with new values,
// and the single commit at the end covers all the rows.
BookSummary GenerateBook(db::Database& database, const BookOptions& o) {
    db::Work work(database);
    db::Transaction& tr = work.tr();
    auto prepared = [&](const char* sql) {
        auto q = std::make_unique<db::Query>(database, tr);
        q->setSql(QString::fromLatin1(sql));
        return q;
    };

    auto chart = prepared("INSERT INTO CHART (ACCTCODE, ACCTNAME, LVL) VALUES (?, ?, 8)");
    QStringList all = BookExpenseAccounts();
    all << BookBankAccount() << BookAdvanceAccount() << BookQuietAccount() << QStringLiteral("10101010")
        << QStringLiteral("40101010");
    for (const QString& code : all) {
        chart->bind(0, code);
        chart->bind(1, QStringLiteral("Account ") + code);
        chart->exec();
    }
    auto unit = prepared("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('01', 'PROPER')");
    unit->exec();
    auto bank = prepared(
        "INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES (?, ?, ?, '01')");
    for (int i = 1; i <= 3; ++i) {
        bank->bind(0, BookBankAccount());
        bank->bind(1, QStringLiteral("00%1").arg(i));
        bank->bind(2, QStringLiteral("Bank account %1").arg(i));
        bank->exec();
        if (!o.advances) continue;
        // Parameter 1 is deliberately not bound again: it still holds the code from the bank row,
        // so officer 2 gets subsidiary 002 just as bank account 2 does. Running another statement
        // or bind in between would have to restore it.
        bank->bind(0, BookAdvanceAccount());
        bank->bind(2, QStringLiteral("Officer %1").arg(i));
        bank->exec();
    }
    auto center = prepared("INSERT INTO COSTCENTER (CENTERCODE, NAME) VALUES (?, ?)");
    for (const QString& c : BookCenters()) {
        center->bind(0, c);
        center->bind(1, QStringLiteral("Office ") + c);
        center->exec();
    }

    auto header = prepared(
        "INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PREPAREDBY, APPROVEDBY, PARTICULARS,"
        " FUNDCODE, AMOUNT, CASHFLOWJEV, TRANDATE, ECONUNIT, USERID)"
        " VALUES (?, ?, ?, 'ANA CRUZ', 'BEN REYES', ?, ?, ?, 'Y', CURRENT_TIMESTAMP, '01', 'CLERK')");
    auto line = prepared("INSERT INTO JEVD (JEVNUM, LINENUM, RESPCENTER, ACCOUNT, ACCTCODE, DEBIT, CREDIT)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?)");
    auto sub =
        prepared("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, ADVANCEJEVNUM, LINENUM)"
                 " VALUES (?, ?, ?, 0, ?, '', ?)");
    auto advanceSub =
        prepared("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, ADVANCEJEVNUM, LINENUM)"
                 " VALUES (?, ?, ?, ?, 0, '', 1)");
    auto lineSub =
        prepared("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, ADVANCEJEVNUM, LINENUM)"
                 " VALUES (?, ?, ?, ?, 0, '', ?)");
    auto cc = prepared("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, DEBIT, CREDIT, OBRNUM)"
                       " VALUES (?, ?, ?, ?, ?, 0, ?)");
    auto col = prepared("INSERT INTO JEVDATACOL (JEVNUM, ORNUM, ORDATE, PAYOR, ECONUNIT, REFNUM)"
                        " VALUES (?, ?, ?, 'PAYOR', '', '')");
    // A cash disbursement's SDO number, type and kind follow its number, so the random stream of the other
    // vouchers stays as it was: SDOs of ten vouchers each, the four types in turn, a kind on four in five.
    auto csd =
        prepared("INSERT INTO JEVDATACSD (JEVNUM, REFNUM, DATEPAID, OFFICER, ECONUNIT, SDONUM, MODE, KIND)"
                 " VALUES (?, ?, ?, 'OFFICER', '00', ?, ?, ?)");
    const char* const kinds[] = {"W", "S", "P", "L", ""};
    auto ckd =
        prepared("INSERT INTO JEVDATACKD (JEVNUM, CHECKNUM, CHECKDATE, PAYEE, MODE, ECONUNIT, RCINUM, DVNUM)"
                 " VALUES (?, ?, ?, 'SUPPLIER', ?, '', ?, ?)");
    auto gen = prepared("INSERT INTO JEVDATAGEN (JEVNUM, PAYEE, CHECKNUM) VALUES (?, 'PAYEE', '')");

    // Differs from the plain header by a seventh parameter, ADVANCEJEV, the number of the advance
    // that a voucher settles. It serves the settlements and also the advances themselves when
    // these may be liquidated.
    auto liqHeader = prepared(
        "INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, PREPAREDBY, APPROVEDBY, PARTICULARS,"
        " FUNDCODE, AMOUNT, CASHFLOWJEV, TRANDATE, ECONUNIT, USERID, ADVANCEJEV)"
        " VALUES (?, ?, ?, 'ANA CRUZ', 'BEN REYES', ?, ?, ?, 'Y', CURRENT_TIMESTAMP, '01', 'CLERK', ?)");
    auto liqSub =
        prepared("INSERT INTO JEVSUBS (JEVNUM, ACCTCODE, SUBACCTCODE, DEBIT, CREDIT, ADVANCEJEVNUM, LINENUM)"
                 " VALUES (?, ?, ?, 0, ?, ?, 2)");
    // What a later settlement needs from an advance: its number to link to, the officer's
    // subsidiary to credit, the date to count from and the amount to clear.
    struct GrantedAdvance {
        QString number, sub;
        QDate date;
        Currency amount;
    };
    std::vector<GrantedAdvance> granted;

    // The single source of randomness for the book. A new draw placed anywhere before the last one
    // shifts all those after it; for that reason some patterns below follow the sequence number
    // instead.
    std::mt19937 random(o.seed);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    if (o.chartAccounts > 0) GenerateGrownChart(database, tr, o, random);
    const QStringList grown = BookChartAccounts(o);
    // A grown chart replaces the standard expense accounts as the target of voucher lines; the
    // standard ones stay in the chart. The choice also decides whether ordinary lines can carry
    // generated subsidiaries.
    const QStringList& expenses = grown.isEmpty() ? BookExpenseAccounts() : grown;
    const QStringList& centers = BookCenters();
    BookSummary summary;
    // Counts through all months and years and then through the settlements, so a number is not
    // used twice even where the month part is the same.
    int64_t sequence = 0;
    for (int year = o.year; year < o.year + o.years; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int k = 0; k < o.vouchersPerMonth; ++k) {
                // Walks through the days of the month and starts over: in January k = 30 gives the
                // 31st and k = 31 gives the 1st again. Dates therefore do not rise steadily with
                // the voucher numbers.
                const QDate date(year, month, 1 + k % QDate(year, month, 1).daysInMonth());
                const QString num = number(o.fundCode, date, ++sequence);
                const QString type = QString::fromLatin1(kJournalTypes[sequence % 4]);
                // The count includes the closing bank line, so a draw of 5 gives four debit lines
                // and one credit. A draw of 1 would leave only a bank line of zero.
                const int lines = pick(o.minLines, o.maxLines);
                // The picks first, so the header (its amount is their total) is written before its lines and
                // postings, as the voucher save writes them: each row then takes its header's date, fund and
                // unit from the triggers in one look-up.
                struct Line {
                    QString code, center, sub;
                    Currency amount;
                    bool advanceLine = false;
                };
                std::vector<Line> picked;
                Currency total;
                const bool advance = o.advances && type == QLatin1String("CSD");
                for (int i = 1; i < lines; ++i) {
                    // The position is kept beside the code because subsidiaryCode needs it. It is
                    // drawn for an advance line too, although that line then takes the advance
                    // account.
                    const int pickedAccount = pick(0, static_cast<int>(expenses.size()) - 1);
                    Line l;
                    l.advanceLine = advance && i == 1;
                    l.code = l.advanceLine ? BookAdvanceAccount() : expenses[pickedAccount];
                    // One voucher in 200 posts its first line to the quiet account instead.
                    if (i == 1 && !l.advanceLine && grown.isEmpty() && sequence % 200 == 7)
                        l.code = BookQuietAccount();
                    l.center = centers[pick(0, static_cast<int>(centers.size()) - 1)];
                    l.amount = Currency::fromCentavos(pick(100, 5000000));
                    total += l.amount;
                    if (!grown.isEmpty() && o.subsidiariesPerAccount > 0 && !l.advanceLine)
                        l.sub = subsidiaryCode(pickedAccount, pick(1, o.subsidiariesPerAccount));
                    // One of the officers 001 to 003, the same codes that were entered under the
                    // advance account at the start.
                    if (l.advanceLine) l.sub = QStringLiteral("00%1").arg(pick(1, 3));
                    picked.push_back(l);
                }
                const QString bankSub = QStringLiteral("00%1").arg(pick(1, 3));

                // An advance that may be liquidated links to nothing yet (the empty text, as the voucher
                // window saves it).
                db::Query* head = advance && o.liquidations ? liqHeader.get() : header.get();
                head->bind(0, num);
                head->bind(1, date);
                head->bind(2, type);
                head->bind(3, QStringLiteral("Synthetic voucher ") + num);
                head->bind(4, o.fundCode);
                head->bind(5, total);
                // Only the liquidation header has a parameter 6; binding it on the plain header
                // would address a parameter that its statement lacks.
                if (head == liqHeader.get()) head->bind(6, QString());
                head->exec();

                for (int i = 1; i < lines; ++i) {
                    // Line numbers start at 1 and the picks at 0, hence the shift.
                    const Line& l = picked[static_cast<size_t>(i - 1)];
                    line->bind(0, num);
                    line->bind(1, i);
                    line->bind(2, l.center);
                    line->bind(3, QStringLiteral("Account ") + l.code);
                    line->bind(4, l.code);
                    line->bind(5, l.amount);
                    line->bind(6, Currency());
                    line->exec();
                    // A line gets at most one subsidiary posting: this one if it has a generated
                    // subsidiary, the development fund's if it has none and its turn comes, or the
                    // officer's if it grants an advance.
                    if (!l.sub.isEmpty() && !l.advanceLine) {
                        lineSub->bind(0, num);
                        lineSub->bind(1, l.code);
                        lineSub->bind(2, l.sub);
                        lineSub->bind(3, l.amount);
                        lineSub->bind(4, i);
                        lineSub->exec();
                    }
                    // One voucher in nine carries its first line into the development fund's subsidiary "62"
                    // (every journal type in turn; no random draw, so the rest of the book stays as it was).
                    if (i == 1 && l.sub.isEmpty() && !l.advanceLine && sequence % 9 == 2) {
                        lineSub->bind(0, num);
                        lineSub->bind(1, l.code);
                        lineSub->bind(2, kDevelopmentFundSubsidiary);
                        lineSub->bind(3, l.amount);
                        lineSub->bind(4, i);
                        lineSub->exec();
                    }
                    if (l.advanceLine) {
                        // The position in this list later decides how the advance is settled, so
                        // the advances must be added in voucher order for the outcome to be
                        // repeatable.
                        if (o.liquidations) granted.push_back({num, l.sub, date, l.amount});
                        advanceSub->bind(0, num);
                        advanceSub->bind(1, l.code);
                        advanceSub->bind(2, l.sub);
                        advanceSub->bind(3, l.amount);
                        advanceSub->exec();
                    }
                    cc->bind(0, num);
                    cc->bind(1, i);
                    cc->bind(2, l.code);
                    cc->bind(3, l.center);
                    cc->bind(4, l.amount);
                    // A check disbursement's expense lines carry its obligation request.
                    cc->bind(5, type == QLatin1String("CKD") ? QStringLiteral("OBR-%1").arg(sequence)
                                                             : QString());
                    cc->exec();
                }
                // The last line credits the bank with the total of all the debits, which balances
                // the voucher. With three lines, 1 and 2 are debits and 3 is the bank; the bank's
                // subsidiary posting below carries the same line number and amount.
                line->bind(0, num);
                line->bind(1, lines);
                line->bind(2, QString());
                line->bind(3, QStringLiteral("  Cash in Bank"));
                line->bind(4, BookBankAccount());
                line->bind(5, Currency());
                line->bind(6, total);
                line->exec();
                sub->bind(0, num);
                sub->bind(1, BookBankAccount());
                sub->bind(2, bankSub);
                sub->bind(3, total);
                sub->bind(4, lines);
                sub->exec();

                db::Query* side = type == QLatin1String("COL")   ? col.get()
                                  : type == QLatin1String("CKD") ? ckd.get()
                                  : type == QLatin1String("CSD") ? csd.get()
                                                                 : gen.get();
                side->bind(0, num);
                // The general side table takes the voucher number alone. The other three also take
                // a reference and a date in the same positions, so these binds can be shared.
                if (side != gen.get()) {
                    side->bind(1, QString::number(sequence));
                    side->bind(2, date);
                }
                if (side == csd.get()) {
                    // Cash disbursements come at every fourth number, so the division counts them
                    // without gaps. Sequence 42 gives n = 10: SDO-1, the third type CO and the
                    // first kind W. Sequences 2 to 38 share SDO-0.
                    const int64_t n = sequence / 4;
                    side->bind(3, QStringLiteral("SDO-%1").arg(n / 10));
                    side->bind(4, QString::fromLatin1(kCheckModes[n % 4]));
                    side->bind(5, QString::fromLatin1(kinds[n % 5]));
                }
                if (side == ckd.get()) {
                    // The disbursement types in turn, and one report of checks issued per hundred vouchers of
                    // the month (some 25 checks).
                    side->bind(3, QString::fromLatin1(kCheckModes[(sequence / 4) % 4]));
                    // The last part counts hundreds within the month, so k = 250 in March 2024
                    // gives RCI-2024-03-2, and the count starts again at 0 next month.
                    side->bind(4, QStringLiteral("RCI-%1-%2")
                                      .arg(date.toString(QStringLiteral("yyyy-MM")))
                                      .arg(k / 100));
                    side->bind(5, QStringLiteral("DV-%1").arg(sequence));
                }
                side->exec();
                ++summary.vouchers;
                summary.lines += lines;
            }
        }
    }
    // The liquidations and refunds of the advances, after the year's vouchers.
    const auto settle = [&](const GrantedAdvance& a, const QString& type, Currency amount, bool byLine,
                            bool byHeader) {
        // Twenty days on can fall in the next month or year: an advance of 20 December is settled
        // on 9 January and numbered under January. Settlements of the last December can thus lie
        // beyond the book's last year.
        const QDate date = a.date.addDays(20);
        const QString num = number(o.fundCode, date, ++sequence);
        const QString expense = expenses[pick(0, static_cast<int>(expenses.size()) - 1)];
        const QString accounts[] = {expense, BookAdvanceAccount()};
        // The header first, as the voucher save writes it: the lines take its date, fund and unit.
        liqHeader->bind(0, num);
        liqHeader->bind(1, date);
        liqHeader->bind(2, type);
        liqHeader->bind(3, QStringLiteral("Liquidation of ") + a.number);
        liqHeader->bind(4, o.fundCode);
        liqHeader->bind(5, amount);
        // The link to the advance can sit here on the header or, with byLine, on the subsidiary
        // posting. The calls below use one or the other, so the book holds both forms for readers
        // to handle.
        liqHeader->bind(6, byHeader ? a.number : QString());
        liqHeader->exec();
        for (int i = 1; i <= 2; ++i) {
            line->bind(0, num);
            line->bind(1, i);
            line->bind(2, centers[0]);
            line->bind(3, QStringLiteral("Account ") + accounts[i - 1]);
            line->bind(4, accounts[i - 1]);
            line->bind(5, i == 1 ? amount : Currency());
            line->bind(6, i == 1 ? Currency() : amount);
            line->exec();
        }
        liqSub->bind(0, num);
        liqSub->bind(1, BookAdvanceAccount());
        liqSub->bind(2, a.sub);
        liqSub->bind(3, amount);
        liqSub->bind(4, byLine ? a.number : QString());
        liqSub->exec();
        db::Query* side = type == QLatin1String("COL") ? col.get() : gen.get();
        side->bind(0, num);
        if (side == col.get()) {
            side->bind(1, QString::number(sequence));
            side->bind(2, date);
        }
        side->exec();
        ++summary.vouchers;
        summary.lines += 2;
    };
    for (size_t k = 0; k < granted.size(); ++k) {
        const GrantedAdvance& a = granted[k];
        // Sixty percent, cut down to whole centavos. An advance of 1,000.01 is 100001 centavos;
        // times 6 is 600006, divided by 10 is 60000, so the part is 600.00.
        const Currency part = Currency::fromCentavos(a.amount.raw() / 100 * 6 / 10);
        // Of every ten advances, four are settled in part through the posting, two in full through
        // the header, one in part with the rest refunded, and three stay open. Without the
        // liquidations option the list is empty and nothing is settled.
        switch (k % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
            settle(a, QStringLiteral("OTH"), part, true, false);
            break;
        case 4:
        case 5:
            settle(a, QStringLiteral("OTH"), a.amount, false, true);
            break;
        case 6:
            settle(a, QStringLiteral("OTH"), part, true, false);
            // The refund is the difference rather than another percentage, so both vouchers add up
            // to the advance exactly: 600.00 and 400.01 for 1,000.01.
            settle(a, QStringLiteral("COL"), a.amount - part, true, false);
            break;
        default:
            break;
        }
    }

    // The sequence moves on by the numbers used, so the program's next generated number follows the book.
    auto advance = prepared("SELECT GEN_ID(JEVNUM_GENR, CAST(? AS BIGINT)) FROM RDB$DATABASE");
    // The query is opened only for its side effect and its result is dropped. Firebird generators
    // stand outside transactions, so a rollback would not take this step back; it comes last, once
    // all the rows are written.
    advance->bind(0, sequence);
    advance->open();
    advance->close();
    work.commit();
    return summary;
}

// An existing file is returned on its name alone, without comparing the options. A caller that
// changes its options must change the name too, or it gets the old book.
QString CachedBookFile(const QString& folder, const QString& name, const BookOptions& options) {
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path)) return path;
    QDir().mkpath(folder);
    const QString scratch = path + QStringLiteral(".part");
    // Clears what an interrupted run may have left, since the database is created anew under this
    // name.
    QFile::remove(scratch);
    {
        CreateDatabase(scratch);
        // Set before the long load, where forcing each page to disk would cost the most. The
        // setting stays in the file, so copies of it start with it as well.
        setForcedWrites(scratch, false);
        db::Database database;
        database.setDatabaseName(scratch);
        database.setLogin(QStringLiteral("SYSDBA"), QString());
        database.connect();
        GenerateBook(database, options);
        database.disconnect();
    }
    // The final name appears only after generation has finished and the database is disconnected,
    // so a half-written book is not mistaken for a complete one on the next call.
    if (!QFile::rename(scratch, path)) throw db::DbError(QStringLiteral("Cannot rename ") + scratch);
    return path;
}

// Works on a copy so that what a benchmark writes does not reach the cached file.
BenchBook::BenchBook(const QString& copyOf) {
    path = dir.filePath(QStringLiteral("book.fdb"));
    if (!QFile::copy(copyOf, path)) throw db::DbError(QStringLiteral("Cannot copy ") + copyOf);
    // QFile::copy carries the source's permissions over, so a read-only cached file would give a
    // copy that cannot be written. This makes it writable before the database is opened.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    db.setDatabaseName(path);
    db.setLogin(QStringLiteral("SYSDBA"), QString());
    db.connect();
}

BenchBook::BenchBook(const QString& copyOf, ForcedWrites) {
    path = dir.filePath(QStringLiteral("book.fdb"));
    if (!QFile::copy(copyOf, path)) throw db::DbError(QStringLiteral("Cannot copy ") + copyOf);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The cached file was written with forced writes off and the copy inherits that. Turning them
    // on before connecting makes the commits of this book include the cost of reaching the disk.
    setForcedWrites(path, true);
    db.setDatabaseName(path);
    db.setLogin(QStringLiteral("SYSDBA"), QString());
    db.connect();
}

// Starts from the bare schema, with no vouchers; SharedYearBook fills such a book through
// GenerateBook.
BenchBook::BenchBook() {
    path = dir.filePath(QStringLiteral("book.fdb"));
    CreateDatabase(path);
    setForcedWrites(path, false);
    db.setDatabaseName(path);
    db.setLogin(QStringLiteral("SYSDBA"), QString());
    db.connect();
}

// Generated on the first call and kept until the program ends. Callers share one open database, so
// rows that one of them changes and commits are there for the next.
BenchBook& SharedYearBook() {
    static const std::unique_ptr<BenchBook> b = [] {
        auto made = std::make_unique<BenchBook>();
        const BookSummary s = GenerateBook(made->db);
        std::fprintf(stderr, "book: %d vouchers, %d lines\n", s.vouchers, s.lines);
        return made;
    }();
    return *b;
}

namespace {

// A book file named after `prefix`, the generator's data version and the schema script, so new data or a
// changed schema makes a new one; the books of earlier names are removed.
QString schemaBookFile(const QString& folder, const QString& prefix, const BookOptions& options) {
    // The options are not part of the name. Changing a book's options calls for a new
    // kBookDataVersion, or the file made with the former options is used again.
    const QString name =
        QStringLiteral("%1-v%2-%3.fdb")
            .arg(prefix)
            .arg(kBookDataVersion)
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(SchemaScript().toUtf8(), QCryptographicHash::Md5).toHex().left(12)));
    const QDir cache(folder);
    // The pattern needs a hyphen right after the prefix, which leaves books of other prefixes
    // alone. It also matches the .part files of interrupted runs, so these go too.
    for (const QString& old : cache.entryList({prefix + QStringLiteral("-*")}, QDir::Files))
        if (old != name) QFile::remove(cache.filePath(old));
    return CachedBookFile(cache.path(), name, options);
}

} // namespace

QString MillionLineBookFile(const QString& folder) {
    // Each year has 12 times 1667, or 20004, vouchers, with the settlements of advances on top.
    return schemaBookFile(folder, QStringLiteral("voucher-book-1m"),
                          {.year = kMillionBookFirstYear,
                           .years = kMillionBookYears,
                           .vouchersPerMonth = 1667,
                           .advances = true,
                           .liquidations = true});
}

QString GrowthBookFile(const QString& folder, int years) {
    // The full length shares the million-line file rather than generating the same data under a
    // second name.
    if (years == kMillionBookYears) return MillionLineBookFile(folder);
    // Books of all lengths end in the same year and grow backwards: three years start two years
    // before the last. A query on the last year thus covers the same period whatever the length.
    const int last = kMillionBookFirstYear + kMillionBookYears - 1;
    return schemaBookFile(folder, QStringLiteral("voucher-book-%1y").arg(years),
                          {.year = last - years + 1,
                           .years = years,
                           .vouchersPerMonth = 1667,
                           .advances = true,
                           .liquidations = true});
}

QString DenseYearBookFile(const QString& folder) {
    // Puts 180000 vouchers into the single last year, about nine times the monthly density of the
    // other books. Liquidations are not switched on here, so its advances stay open.
    return schemaBookFile(folder, QStringLiteral("voucher-book-dense"),
                          {.year = kMillionBookFirstYear + kMillionBookYears - 1,
                           .years = 1,
                           .vouchersPerMonth = 15000,
                           .advances = true});
}

} // namespace vantor::bench
