/*
 * Decides whether a typed text may run and, if so, loads its rows. The text is first reduced to
 * its bare code, so that words inside quotes or comments neither trip nor hide a pattern; the
 * patterns refuse what they can see, and the database's own preparation of the statement decides
 * the rest. The result table is touched after both checks, so a refused text leaves the earlier
 * rows in place.
 */
#include "legacy/AdHocQuery.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace vantor::legacy {

namespace {

// The text with its quoted texts, quoted names and comments blanked out.
QString codeOnly(const QString& sql) {
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (c == u'-' && next == u'-') {
            while (i < sql.size() && sql.at(i) != u'\n')
                ++i;
            out += u' ';
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            out += u' ';
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < sql.size()) {
                if (sql.at(j) == c) {
                    // A doubled quote stands for one quote inside the text: 'it''s' is skipped as
                    // a single piece.
                    if (j + 1 < sql.size() && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j;
            // A blank replaces the piece so that the words around it do not run together.
            out += u' ';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

bool AdvancesSequence(const QString& sql) {
    static const QRegularExpression steps(QStringLiteral(R"(\bGEN_ID\s*\(|\bNEXT\s+VALUE\s+FOR\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Any GEN_ID call matches, even one with a step of 0.
    return steps.match(codeOnly(sql)).hasMatch();
}

void RunAdHocQuery(db::Transaction& tr, const QString& sql, data::MemTable& result) {
    // A query starts with SELECT (or WITH): an EXECUTE BLOCK that returns rows prepares as a select too.
    static const QRegularExpression query(QStringLiteral(R"(^\s*(SELECT|WITH)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A select that locks its rows writes to them.
    static const QRegularExpression locks(QStringLiteral(R"(\bWITH\s+LOCK\b|\bFOR\s+UPDATE\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString code = codeOnly(sql);
    if (!query.match(code).hasMatch() || locks.match(code).hasMatch() || AdvancesSequence(sql))
        throw AdHocRefused();
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    if (!q.isPlainSelect()) throw AdHocRefused();
    result.clearFields();
    result.loadFrom(q);
}

} // namespace vantor::legacy
