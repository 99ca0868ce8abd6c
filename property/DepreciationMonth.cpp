/*
 * Turns one month of stored depreciation into voucher lines and lists the assets behind such a
 * line. GenerateDepreciation adds each amount once by expense account and once by
 * accumulated-depreciation account, so both totals come from the same figures. AssetsOfLine takes
 * one of those lines back and must be given the same year and month. The database work is
 * read-only.
 */
#include "property/DepreciationMonth.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"

#include <QMap>
#include <algorithm>

namespace vantor::property {

DepreciationMonth GenerateDepreciation(db::Database& db, int year, int month) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    // Summed per pair of accounts in the database: the month's rows come by the (year, month) index and
    // each one's asset by its key.
    db::Query q(db, w.tr());
    // One account can occur in several pairs, so the maps below add them up. Pairs (E1, A1) of 100
    // and (E1, A2) of 50 give a debit of 150 for E1 and credits of 100 and 50. The LEFT JOIN keeps
    // amounts whose asset is gone.
    q.setSql(QStringLiteral(
        "SELECT A.EXPENSEACCTCODE, A.ACCUMACCTCODE, SUM(D.AMOUNT)"
        " FROM DEPRECIATIONS D LEFT JOIN ASSETS A ON A.ASSETNUMBER = D.ASSETNUMBER"
        " WHERE D.YY = ? AND D.MM = ?"
        " GROUP BY A.EXPENSEACCTCODE, A.ACCUMACCTCODE"));
    q.bind(0, year);
    q.bind(1, month);
    QMap<QString, Currency> expense;
    QMap<QString, Currency> accumulated;
    for (q.open(); !q.eof(); q.next()) {
        // SUM is NULL when every amount in the group is NULL; that counts as zero.
        const Currency amount = q.field(2).isNull() ? Currency() : q.field(2).asCurrency();
        // Codes are kept trimmed; an asset missing from the register counts under empty codes.
        expense[q.field(0).asString().trimmed()] += amount;
        accumulated[q.field(1).asString().trimmed()] += amount;
    }
    q.close();

    DepreciationMonth out;
    db::Query name(db, w.tr());
    name.setSql(QStringLiteral("SELECT FIRST 1 ACCTNAME FROM CHART WHERE ACCTCODE = ?"));
    auto nameOf = [&](const QString& code) {
        name.bind(0, code);
        name.open();
        const QString n = name.eof() ? QString() : name.field(0).asString().trimmed();
        name.close();
        return n;
    };
    // QMap iterates in key order, which is what sorts each group by code.
    for (auto it = expense.cbegin(); it != expense.cend(); ++it)
        out.Lines.append({it.key(), nameOf(it.key()), it.value(), Currency(), 1});
    for (auto it = accumulated.cbegin(); it != accumulated.cend(); ++it)
        out.Lines.append({it.key(), nameOf(it.key()), Currency(), it.value(), 2});
    w.commit();
    for (const DepreciationLine& l : out.Lines) {
        out.TotalDebit += l.Debit;
        out.TotalCredit += l.Credit;
    }
    return out;
}

QList<LineAsset> AssetsOfLine(db::Database& db, const DepreciationLine& line, int year, int month) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    const QString column = line.Debit > Currency() ? QStringLiteral("EXPENSEACCTCODE")
                                                   : QStringLiteral("ACCUMACCTCODE");
    // The month's conditions stand in the ON clause: in WHERE they would drop assets without a row
    // that month. COALESCE lets a line with an empty code find assets whose account is NULL.
    q.setSql(QStringLiteral("SELECT A.ASSETNUMBER, A.ASSETNAME, D.AMOUNT FROM ASSETS A"
                            " LEFT JOIN DEPRECIATIONS D ON D.ASSETNUMBER = A.ASSETNUMBER AND D.YY = ? AND D.MM = ?"
                            " WHERE TRIM(COALESCE(A.%1, '')) = ? ORDER BY A.ASSETNUMBER")
                 .arg(column));
    q.bind(0, year);
    q.bind(1, month);
    q.bind(2, line.AcctCode.trimmed());
    QList<LineAsset> out;
    for (q.open(); !q.eof(); q.next()) {
        LineAsset a{q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), std::nullopt};
        if (!q.field(2).isNull()) a.Amount = q.field(2).asCurrency();
        out.append(a);
    }
    w.commit();
    return out;
}

// 1 July 2024 gives 31 December 2024, and 30 June 2024 gives 31 December 2023.
QDate DefaultDepreciationDate(const QDate& today) {
    return QDate(today.month() >= 7 ? today.year() : today.year() - 1, 12, 31);
}

// The format pads to twelve characters; the trim removes that padding.
QString DepreciationTotalText(Currency amount) {
    return report::printfAmount(QStringLiteral("%12.2n"), amount).trimmed();
}

} // namespace vantor::property
