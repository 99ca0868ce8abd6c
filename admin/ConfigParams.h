#pragma once
// The installation-wide parameters of the configuration window, kept in CONFIG, and the advice-number
// sequence shown beside them. Every key is read trimmed (a key without a row reads as empty) and written by
// updating its row, or inserting one when there is none; the two switches exist as rows or not at all.
#include <QString>
#include <array>
#include <optional>

namespace vantor::db {
class Database;
}

namespace vantor::admin {

struct ConfigParameters {
    bool controlMode = false;        // CONTROLMODE: new vouchers wait for approval
    bool restrictChart = false;      // RESTRICTCHART: only the accountant's user opens the chart of accounts
    QString accountant;              // ACCOUNTANT
    QString accountantPosition;      // ACCOUNTANTPOSITION
    std::array<QString, 5> headings; // HEADING1 .. HEADING5: the office, one line each
    QString creditStart;             // CREDITSTART
    QString creditEnd;               // CREDITEND
    QString mdsAcct;                 // MDSACCT
    QString cashAcct;                // CASHACCT
    QString acctUserId;              // ACCTUSERID: the accountant's database user name
    qint64 adviceLastNumber = 0;     // the current value of ADVICENUM_GENR

    bool operator==(const ConfigParameters&) const = default;
};

class ConfigParams {
public:
    explicit ConfigParams(db::Database& db) : db_(db) {}

    // Every parameter and the advice sequence's current value, in one short transaction. Throws db::DbError.
    ConfigParameters load();

    // Writes every parameter in one transaction, in this order: CONTROLMODE ("Y", or its row deleted),
    // ACCOUNTANT, ACCOUNTANTPOSITION, HEADING1..HEADING5, CREDITSTART, CREDITEND, MDSACCT, CASHACCT,
    // ACCTUSERID (upper case), the advice sequence, RESTRICTCHART (row deleted, then "Y" inserted when set).
    // Texts are trimmed. Once committed, the shared ControlMode and the heading lines follow at once. Throws
    // db::DbError with everything rolled back.
    void save(const ConfigParameters& p);

    // The advice sequence on its own: its current value, and a restart at a value (the next advice then
    // gets value + 1). Throws db::DbError.
    qint64 adviceNumber();
    void setAdviceNumber(qint64 value);

    // A number typed for a sequence: digits only (blanks around them allowed), 0 or more, within 64 bits.
    // Nothing for anything else, so that only a number ever reaches the statement.
    static std::optional<qint64> parseSequenceValue(const QString& text);
    // The message for a text parseSequenceValue refuses.
    static QString notANumberMessage(const QString& text);

private:
    db::Database& db_;
};

} // namespace vantor::admin
