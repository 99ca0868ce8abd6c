#pragma once
// The values the chart-of-accounts window and its database work pass between them.
#include <QList>
#include <QString>
#include <QStringList>

namespace vantor::masters {

// One row of the account list (CHART), trimmed.
struct ChartAccount {
    QString code = {};
    QString name = {};
    QString control = {};
    QString trial = {}; // "Y": shown in the trial balance even when zero
    QString dc = {};    // "D" debit-normal, "C" credit-normal
};

// An enterprise of the General Fund (ECONUNITS).
struct EconUnit {
    QString code = {};
    QString name = {};
};

struct ChartLoad {
    QList<ChartAccount> accounts;
    QList<EconUnit> units; // the enterprises offered on the accounts page
};

// A subsidiary account of the fund's subsidiary chart.
struct SubsidiaryRow {
    QString code = {};
    QString name = {};
    QString control = {};
    bool operator==(const SubsidiaryRow&) const = default;
};

// A level-2 subsidiary (CHARTSUB2) under a subsidiary account.
struct Level2Row {
    QString code = {};
    QString name = {};
    bool operator==(const Level2Row&) const = default;
};

// What the record page writes to CHART.
struct AccountRecord {
    QString code = {};
    QString name = {};
    QString acctClass = {};
    bool rcRequired = false;
    QString dc = QStringLiteral("D");
};

// What the record page reads besides the list row.
struct AccountDetails {
    QString acctClass = {};
    bool rcRequired = false;
    QList<SubsidiaryRow> subsidiaries = {};
    // The CHART row as read (ACCTNAME, DC, CLASS, RCREQUIRED, trimmed; empty when the account is not in the
    // chart): carried into the save or delete of the account opened, so that another workstation's change
    // since is never written over.
    QStringList chartAsRead = {};
};

// The fund whose subsidiaries an action reads and writes, fixed when the action starts: the fund code, its
// subsidiary chart (a name that passed the table-name check) and, in the General Fund, the enterprise.
struct FundScope {
    QString fundCode = {};
    QString table = {};
    QString econUnit = QStringLiteral("00");

    // The General Fund's chart keeps the subsidiaries of each enterprise apart.
    bool byUnit() const { return table == QLatin1String("CHARTSUB100"); }

    // The scope of a fund code; econUnit counts only in the General Fund ("00" elsewhere and when empty).
    // Throws InvalidTableName for a code that names no subsidiary chart.
    static FundScope of(const QString& fundCode, const QString& econUnit = {});
};

} // namespace vantor::masters
