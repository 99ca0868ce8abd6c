#pragma once
// Finds the parameters of a statement's text: positional "?" and named ":NAME" outside string literals,
// quoted identifiers and comments. Named ones are replaced by "?" so that Firebird sees positional parameters
// only.
#include <QHash>
#include <QList>
#include <QString>

namespace vantor::db {

struct ScannedSql {
    QString text;                     // the text Firebird prepares
    int count = 0;                    // parameters, in order of appearance
    QHash<QString, QList<int>> names; // upper-case name -> positions (0-based)
};

// With scanNames off, ":NAME" is left alone (PSQL bodies) and only "?" is counted.
ScannedSql scanSqlParams(const QString& sql, bool scanNames);

} // namespace vantor::db
