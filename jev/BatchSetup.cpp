/*
 * Turns a list of payees into approved vouchers in two phases. The rows are checked and the
 * existing batch is listed in a read-only transaction; the user is asked while no transaction is
 * open; then one write transaction checks the accountant and the batch again, deletes the old
 * vouchers and writes the new ones. The list takes a separate path: pasted text becomes rows, and
 * rows are saved to and read from SETJEV, but a run works on the rows its caller passes, not on
 * the table.
 */
#include "jev/BatchSetup.h"

#include "core/ColumnWidths.h"
#include "core/SharedRoutines.h"
#include "jev/JEVAccess.h"
#include "jev/JEVRecord.h"
#include "jev/JEVSave.h"
#include "jev/JEVTables.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace vantor {

namespace {

// These values both fill the new vouchers and find the old ones, so after a change here an earlier
// batch is no longer recognised. The pattern in previousBatch spells the prefix out again and must
// change with it.
const QString kPrefix = QStringLiteral("100-CA-");
const QString kFund = QStringLiteral("100");
const QString kUnit = QStringLiteral("01");
const QDate kDate(2016, 12, 31);
const QString kCostOfSales = QStringLiteral("50402010");
const QString kPayable = QStringLiteral("20101010");
const QString kDueTo = QStringLiteral("20101020");

// An empty or negative amount counts as zero, so a payable of -50 beside a due-to of 80 gives a
// voucher of 80, not 30.
Currency positive(const std::optional<Currency>& amount) {
    return amount && *amount > Currency() ? *amount : Currency();
}

// True for negative amounts too, which lets RunBatchSetup tell a row holding only -50 (refused)
// from a row of zeros (skipped).
bool nonZero(const std::optional<Currency>& amount) {
    return amount && !amount->isZero();
}

std::optional<Currency> amountOf(const db::Query& q, const QString& field) {
    if (q.field(field).isNull()) return std::nullopt;
    return q.field(field).asCurrency();
}

// Trimmed before cutting, so leading blanks do not use up the column's width.
QString cut(const QString& text, const char* column) {
    return text.trimmed().left(ColumnWidth(QStringLiteral("SETJEV"), QString::fromLatin1(column)));
}

// "1,234.50" gives 1234.50. An empty field gives a zero amount rather than an empty optional, and
// the error quotes the field with its commas, as the user pasted it.
Currency pastedAmount(const QString& field, int line) {
    const QString plain = RemoveCommas(field).trimmed();
    if (plain.isEmpty()) return {};
    const std::optional<Currency> value = Currency::parse(plain);
    if (!value)
        throw BatchSetupError(QStringLiteral("'%1' is not a valid amount (line %2): nothing was pasted.")
                                  .arg(field.trimmed())
                                  .arg(line));
    return RoundCentavos(*value);
}

QString unitName(db::Database& db, db::Transaction& tr) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT NAME FROM ECONUNITS WHERE CODE = :CODE"));
    q.bind(QStringLiteral("CODE"), kUnit);
    q.open();
    if (q.eof())
        throw BatchSetupError(
            QStringLiteral("The economic unit %1 (Proper) is not in the list of units.").arg(kUnit));
    return q.field(0).asString().trimmed();
}

// The number order matters: RunBatchSetup compares two of these lists to see whether the batch has
// changed. The cast compares the day alone, so a time stored with the date does not hide a
// voucher.
QStringList previousBatch(db::Database& db, db::Transaction& tr) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral(
        "SELECT JEVNUM FROM JEVH WHERE JEVNUM STARTING WITH :PREFIX AND CAST(JEVDATE AS DATE) = :D "
        "AND JEVTYPE = 'CKD' AND FUNDCODE = :FUND ORDER BY JEVNUM"));
    q.bind(QStringLiteral("PREFIX"), kPrefix);
    q.bind(QStringLiteral("D"), kDate);
    q.bind(QStringLiteral("FUND"), kFund);
    // Only the batch's own form: the prefix and four digits.
    static const QRegularExpression form(QStringLiteral("^100-CA-[0-9]{4}$"));
    QStringList numbers;
    for (q.open(); !q.eof(); q.next()) {
        // Trimmed first, because padding would make the anchored pattern fail. STARTING WITH alone
        // would also let through numbers such as "100-CA-00012", which the pattern drops.
        const QString number = q.field(0).asString().trimmed();
        if (form.match(number).hasMatch()) numbers << number;
    }
    return numbers;
}

// Reads the accountant setting in the caller's transaction, so the answer belongs to the same view
// of the data as the work that follows.
void requireAccountant(db::Database& db, db::Transaction& tr, const QString& userId) {
    if (!IsAccountantUser(ReadAcctUserID(db, tr), userId))
        throw BatchSetupError(QStringLiteral("Only the accountant may run the batch."));
}

} // namespace

BatchSetupError::BatchSetupError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString BatchJEVNum(int counter) {
    return kPrefix + ZeroPad(counter, 4);
}

// A NULL amount comes back empty, but SaveSetupRows stores an empty amount as 0. A list saved and
// read again can therefore differ from the one in memory when compared with ==.
QList<SetupRow> ReadSetupRows(db::Database& db) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(
        QStringLiteral("SELECT NAME, PARTICULARS, PAYABLE, DUETO, SUBACCTCODE FROM SETJEV ORDER BY LINENUM"));
    QList<SetupRow> rows;
    for (q.open(); !q.eof(); q.next())
        rows.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                     amountOf(q, QStringLiteral("PAYABLE")), amountOf(q, QStringLiteral("DUETO")),
                     q.field(4).asString().trimmed()});
    w.commit();
    return rows;
}

void SaveSetupRows(db::Database& db, const QList<SetupRow>& rows) {
    // The delete and the inserts share one transaction, so a failed insert does not leave the
    // table emptied.
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        db::Query q(db, tr);
        q.setSql(QStringLiteral("DELETE FROM SETJEV"));
        q.exec();
        q.setSql(
            QStringLiteral("INSERT INTO SETJEV (LINENUM, NAME, PARTICULARS, PAYABLE, DUETO, SUBACCTCODE) "
                           "VALUES (?, ?, ?, ?, ?, ?)"));
        // Declared inside the lambda so that a repeated attempt numbers the rows from 1 again.
        int line = 0;
        for (const SetupRow& row : rows) {
            q.bind(0, ++line);
            q.bind(1, cut(row.name, "NAME"));
            q.bind(2, cut(row.particulars, "PARTICULARS"));
            q.bind(3, RoundCentavos(row.payable.value_or(Currency())));
            q.bind(4, RoundCentavos(row.dueTo.value_or(Currency())));
            q.bind(5, cut(row.subAcctCode, "SUBACCTCODE"));
            q.exec();
        }
        return true;
    });
}

QList<SetupRow> ParseSetupPaste(const QString& text) {
    QList<SetupRow> rows;
    int lineNumber = 0;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Counted before blank lines are skipped, so the number in an error message matches the
        // line's place in the pasted text.
        ++lineNumber;
        // Splitting at the line feed leaves a carriage return on Windows line ends, which would
        // otherwise end up in the last field.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        // Four tabs at the most: the due-to field is the rest of the line.
        QStringList fields;
        qsizetype from = 0;
        while (fields.size() < 4) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
            if (tab < 0) break;
            fields << line.mid(from, tab - from);
            from = tab + 1;
        }
        // The rest of the line after the last tab found is the due-to field.
        while (fields.size() < 4)
            fields << QString();
        // With "A1", "Payee" and "25" separated by two tabs, the padding leaves particulars and
        // payable empty and 25 becomes the due-to amount.
        fields << line.mid(from);
        rows.append({cut(fields[1], "NAME"), cut(fields[2], "PARTICULARS"),
                     pastedAmount(fields[3], lineNumber), pastedAmount(fields[4], lineNumber),
                     cut(fields[0], "SUBACCTCODE")});
    }
    return rows;
}

QStringList PreviousBatch(db::Database& db) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    const QStringList numbers = previousBatch(db, w.tr());
    w.commit();
    return numbers;
}

std::optional<QStringList>
RunBatchSetup(db::Database& db, const QList<SetupRow>& rows, const QString& userId,
              const std::function<bool(const QStringList& previous)>& confirmReplace) {
    int position = 0;
    for (const SetupRow& row : rows) {
        ++position;
        const bool some = nonZero(row.payable) || nonZero(row.dueTo);
        // Runs before any database work. Rows with no amount pass here and are skipped later, yet
        // they count in the position, so the message points at the row as listed.
        if (some && positive(row.payable).isZero() && positive(row.dueTo).isZero())
            throw BatchSetupError(QStringLiteral("Row %1 (%2) has no amount above zero: nothing was written.")
                                      .arg(position)
                                      .arg(row.name));
    }
    QStringList previous;
    {
        // The block ends this transaction before the user is asked, so none stays open while the
        // question waits for an answer.
        db::Work w(db, db::Transaction::Mode::ReadOnly);
        requireAccountant(db, w.tr(), userId);
        previous = previousBatch(db, w.tr());
        w.commit();
    }
    // Without a previous batch the question is not asked. An empty optional means declined; an
    // empty list means that no row had an amount, and in that case a confirmed previous batch is
    // still deleted.
    if (!previous.isEmpty() && !confirmReplace(previous)) return std::nullopt;

    QStringList written;
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // A repeated attempt would otherwise return the numbers of the failed one as well.
        written.clear();
        requireAccountant(db, tr, userId);
        // Only the batch the user agreed to replace may be deleted, so a number added or removed
        // since the listing stops the run.
        if (previousBatch(db, tr) != previous)
            throw BatchSetupError(
                QStringLiteral("The batch was changed on another workstation since it was listed: "
                               "nothing was written. Run it again."));
        db::Query del(db, tr);
        // The old vouchers go first because the new batch starts at 0001 again and needs their
        // numbers free.
        for (const QString& table : QStringList{HeaderTableName(false)} + JEVDetailTables()) {
            del.setSql(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE JEVNUM = :NUM"));
            for (const QString& number : previous) {
                del.bind(QStringLiteral("NUM"), number);
                del.exec();
            }
        }
        const QString unit = unitName(db, tr);
        const JEVActionContext context{nullptr, kFund, userId, QStringLiteral("N")};
        int counter = 0;
        for (const SetupRow& row : rows) {
            // To the centavo first, so that the debit is the sum of the credits as stored.
            const Currency payable = RoundCentavos(positive(row.payable));
            const Currency dueTo = RoundCentavos(positive(row.dueTo));
            // Skipped before the counter moves, so the numbers have no gaps: payables of 500, 0
            // and 20 give 0001 and 0002.
            if (payable.isZero() && dueTo.isZero()) continue;
            JEVRecord voucher;
            JEVHeader& h = voucher.Header;
            h.JEVNum = BatchJEVNum(++counter);
            h.JEVDate = kDate;
            h.JEVType = kJournalCKD;
            h.Particulars = row.particulars;
            h.EconUnitName = unit;
            voucher.AppendLine(kCostOfSales, QStringLiteral("Cost of Sales"), payable + dueTo, {});
            // A zero amount adds neither line nor subsidiary, so a voucher with only a due-to has
            // two lines. With 1,000.00 payable and 50.00 due-to, the debit of 1,050.00 is met by
            // two credits, each repeated in full on its subsidiary.
            const auto credit = [&](const QString& code, const QString& title, Currency amount) {
                if (amount.isZero()) return;
                voucher.AppendLine(code, title, {}, amount);
                voucher.Subs.append();
                voucher.Subs.setValue(QStringLiteral("SubAcctCode"), row.subAcctCode);
                voucher.Subs.setValue(QStringLiteral("Credit"), amount);
                voucher.Subs.post();
            };
            credit(kPayable, QStringLiteral("Accounts Payable"), payable);
            credit(kDueTo, QStringLiteral("Due to Officers and Employees"), dueTo);
            WriteApprovedJEV(db, tr, voucher, context);
            written << voucher.Header.JEVNum;
        }
        return true;
    });
    return written;
}

} // namespace vantor
