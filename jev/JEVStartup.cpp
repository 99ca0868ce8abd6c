/*
 * Reads what the voucher window shows from CONFIG, ECONUNITS and TRUSTFUNDLIST, and turns fund
 * codes into captions. Each loader opens a read-only transaction, runs its queries in turn on one
 * query object and commits before it returns. The startup load and the later re-read of the
 * approval mode share one test, so they judge the setting alike.
 */
#include "jev/JEVStartup.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vantor {

namespace {

// The trimmed value of a CONFIG row, or nothing when the row is absent.
std::optional<QString> configValue(db::Query& q, const QString& name) {
    q.setSql(QStringLiteral("SELECT PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    std::optional<QString> value;
    if (!q.eof()) value = q.field(QStringLiteral("PARAMVALUE")).asString().trimmed();
    // Closed before returning, because the callers set the next statement on the same query
    // object.
    q.close();
    return value;
}

bool controlModeOn(db::Query& q) {
    // A missing row counts as off, and so does a lower-case "y".
    return configValue(q, QStringLiteral("CONTROLMODE")).value_or(QString()) == QStringLiteral("Y");
}

} // namespace

bool IsVoucherEconUnitCode(const QString& code) {
    // Text is compared, not numbers: "2" and "10" pass, while "02" fails on its first character.
    return code == QStringLiteral("01") || code >= QStringLiteral("1");
}

JEVStartupData LoadJEVStartup(db::Database& db, const QString& headingLine1) {
    JEVStartupData data;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    // The default stands in for a missing row only; a row with a blank value gives a blank
    // heading.
    data.Headings.Head1 = configValue(q, QStringLiteral("JEVHEAD1")).value_or(data.Headings.Head1);
    data.Headings.Head2 = configValue(q, QStringLiteral("JEVHEAD2")).value_or(headingLine1);
    data.Headings.Head3 = configValue(q, QStringLiteral("JEVHEAD3")).value_or(data.Headings.Head3);

    q.setSql(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));
    for (q.open(); !q.eof(); q.next())
        if (IsVoucherEconUnitCode(q.field(QStringLiteral("CODE")).asString().trimmed()))
            data.EconUnitNames << q.field(QStringLiteral("NAME")).asString().trimmed().toUpper();
    q.close();

    data.ControlMode = controlModeOn(q);
    work.commit();
    return data;
}

QString ReadControlMode(db::Database& db) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    const bool on = controlModeOn(q);
    work.commit();
    return on ? QStringLiteral("Y") : QString();
}

std::optional<QString> TrustFundName(db::Database& db, const QString& fundCode) {
    // Nothing follows the three-character prefix, so there is no fund to look up. "30001" looks up
    // "01".
    if (fundCode.size() <= 3) return std::nullopt;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT NAME FROM TRUSTFUNDLIST WHERE CODE = :CODE"));
    q.bind(QStringLiteral("CODE"), fundCode.mid(3));
    q.open();
    std::optional<QString> name;
    if (!q.eof()) name = q.field(QStringLiteral("NAME")).asString().trimmed();
    q.close();
    work.commit();
    return name;
}

std::optional<QString> FundCaption(const QString& fundCode, const QString& fundName) {
    const QString prefix = fundCode.left(3);
    if (prefix == QStringLiteral("100")) return QStringLiteral("GENERAL FUND");
    if (prefix == QStringLiteral("200")) return QStringLiteral("SPECIAL EDUCATION FUND");
    // The caller supplies the name; no other prefix uses it.
    if (prefix == QStringLiteral("300")) return QStringLiteral("TRUST FUND - ") + fundName;
    if (prefix == QStringLiteral("400")) return QStringLiteral("SPECIAL HEALTH FUND");
    return std::nullopt;
}

} // namespace vantor
