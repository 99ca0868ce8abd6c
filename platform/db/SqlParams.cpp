/*
 * Copies SQL text in one pass, turning each :NAME into "?" and noting its 0-based position under
 * the upper-case name. Quoted runs and comments are copied whole, so marks inside them are not
 * parameters. Named and positional parameters share one counter.
 */
#include "platform/db/SqlParams.h"

namespace vantor::db {
namespace {

bool isNameStart(QChar c) {
    // Digits can't start a name, so the colon in "[1:5]" stays as it is.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNameChar(QChar c) {
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// The index just past a quoted run that starts at i (the quote itself); a doubled quote stays inside.
qsizetype skipQuoted(const QString& s, qsizetype i, QChar quote) {
    const qsizetype n = s.size();
    ++i;
    while (i < n) {
        if (s[i] == quote) {
            if (i + 1 < n && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed quote runs to the end of the text.
    return n;
}

} // namespace

ScannedSql scanSqlParams(const QString& sql, bool scanNames) {
    ScannedSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"') {
            end = skipQuoted(sql, i, c);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            end = sql.indexOf(u'\n', i);
            end = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
        } else if (c == u'?') {
            ++out.count;
        } else if (c == u':' && scanNames && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // "A = :X AND B = ? AND C = :x" records X at 0 and 2, with a count of 3.
            out.names[sql.mid(i + 1, j - i - 1).toUpper()].append(out.count++);
            out.text += u'?';
            i = j;
            continue;
        }
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

} // namespace vantor::db
