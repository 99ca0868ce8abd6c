/*
 * Loads and saves the configuration window's parameters as rows of CONFIG, together with the
 * advice-number sequence. load() reads the whole table into a hash and picks the known keys from
 * it; save() writes the same keys in one transaction and then updates the shared variables the
 * rest of the session reads. The two switches are told by the presence of their row, so switching
 * one off means deleting it. Typed sequence numbers pass through parseSequenceValue before they
 * become a qint64 for save() or setAdviceNumber().
 */
#include "admin/ConfigParams.h"

#include "core/DataModule.h"
#include "core/SharedState.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>

namespace vantor::admin {
namespace {

// Named once because load() tests these two keys for presence while save() deletes and writes
// them; the spellings must agree.
const QString kControlMode = QStringLiteral("CONTROLMODE");
const QString kRestrictChart = QStringLiteral("RESTRICTCHART");

// The array counts from 0 and the keys from 1: headings[0] is HEADING1, headings[4] is HEADING5.
QString headingKey(size_t i) {
    return QStringLiteral("HEADING%1").arg(i + 1);
}

// The one sequence this window shows; its name is fixed here, only the parsed number varies.
void restartAdviceSequence(db::Transaction& tr, qint64 value) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("ALTER SEQUENCE ADVICENUM_GENR RESTART WITH %1").arg(value));
    q.exec();
}

// A step of 0 makes GEN_ID return the current value without using up a number.
qint64 readAdviceSequence(db::Transaction& tr) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT GEN_ID(ADVICENUM_GENR, 0) FROM RDB$DATABASE"));
    q.open();
    const qint64 value = q.field(0).asInt64();
    q.close();
    return value;
}

// A key without a row is no error: the statement then deletes nothing.
void deleteKey(db::Transaction& tr, const QString& key) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), key);
    q.exec();
}

} // namespace

ConfigParameters ConfigParams::load() {
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    QHash<QString, QString> values;
    {
        db::Query q(db_, work.tr());
        q.setSql(QStringLiteral("SELECT PARAMNAME, PARAMVALUE FROM CONFIG"));
        for (q.open(); !q.eof(); q.next()) {
            const QString key = q.field(0).asString().trimmed();
            // Keys are compared trimmed, and if two rows come to the same key, the first one
            // fetched counts.
            if (!values.contains(key)) values.insert(key, q.field(1).asString().trimmed());
        }
        q.close();
    }
    ConfigParameters p;
    // Only the row's presence is tested, not its value: a CONTROLMODE row holding "N" would still
    // switch it on.
    p.controlMode = values.contains(kControlMode);
    p.restrictChart = values.contains(kRestrictChart);
    // value() gives an empty text for a key that has no row, so a new database loads without
    // special cases.
    p.accountant = values.value(QStringLiteral("ACCOUNTANT"));
    p.accountantPosition = values.value(QStringLiteral("ACCOUNTANTPOSITION"));
    for (size_t i = 0; i < p.headings.size(); ++i)
        p.headings[i] = values.value(headingKey(i));
    p.creditStart = values.value(QStringLiteral("CREDITSTART"));
    p.creditEnd = values.value(QStringLiteral("CREDITEND"));
    p.mdsAcct = values.value(QStringLiteral("MDSACCT"));
    p.cashAcct = values.value(QStringLiteral("CASHACCT"));
    p.acctUserId = values.value(QStringLiteral("ACCTUSERID"));
    p.adviceLastNumber = readAdviceSequence(work.tr());
    work.commit();
    return p;
}

void ConfigParams::save(const ConfigParameters& p) {
    // One transaction covers all the rows and the sequence; an exception before the commit leaves
    // the stored configuration unchanged.
    db::Work work(db_);
    db::Transaction& tr = work.tr();
    if (p.controlMode)
        SetConfigParam(tr, kControlMode, QStringLiteral("Y"));
    else
        deleteKey(tr, kControlMode);
    SetConfigParam(tr, QStringLiteral("ACCOUNTANT"), p.accountant.trimmed());
    SetConfigParam(tr, QStringLiteral("ACCOUNTANTPOSITION"), p.accountantPosition.trimmed());
    // Created when missing like every other key, so a heading typed on a new database is kept.
    for (size_t i = 0; i < p.headings.size(); ++i)
        SetConfigParam(tr, headingKey(i), p.headings[i].trimmed());
    SetConfigParam(tr, QStringLiteral("CREDITSTART"), p.creditStart.trimmed());
    SetConfigParam(tr, QStringLiteral("CREDITEND"), p.creditEnd.trimmed());
    SetConfigParam(tr, QStringLiteral("MDSACCT"), p.mdsAcct.trimmed());
    SetConfigParam(tr, QStringLiteral("CASHACCT"), p.cashAcct.trimmed());
    // Stored in upper case, so "maria" typed here comes back from load() as "MARIA".
    SetConfigParam(tr, QStringLiteral("ACCTUSERID"), p.acctUserId.trimmed().toUpper());
    restartAdviceSequence(tr, p.adviceLastNumber);
    // The row is removed in either case and written again only when the switch is on.
    deleteKey(tr, kRestrictChart);
    if (p.restrictChart) SetConfigParam(tr, kRestrictChart, QStringLiteral("Y"));
    work.commit();
    // The shared state follows the saved configuration at once: prints and workbook headings of this
    // session show the new office lines, not those read at login.
    ControlMode = p.controlMode ? QStringLiteral("Y") : QString();
    HeadingLine1 = p.headings[0].trimmed();
    HeadingLine2 = p.headings[1].trimmed();
}

qint64 ConfigParams::adviceNumber() {
    db::Work work(db_, db::Transaction::Mode::ReadOnly);
    const qint64 value = readAdviceSequence(work.tr());
    work.commit();
    return value;
}

void ConfigParams::setAdviceNumber(qint64 value) {
    db::Work work(db_);
    restartAdviceSequence(work.tr(), value);
    work.commit();
}

// " 007 " gives 7, while "-5", "+5" and "1.5" are refused for their sign or point. The comparison
// with '0' and '9' also refuses digits of other scripts. 9223372036854775807 is the largest number
// accepted; one more makes toLongLong report failure.
std::optional<qint64> ConfigParams::parseSequenceValue(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QString ConfigParams::notANumberMessage(const QString& text) {
    return QStringLiteral("\"%1\" is not a whole number. Advice LastNumber takes digits only (0 or more).")
        .arg(text.trimmed());
}

} // namespace vantor::admin
