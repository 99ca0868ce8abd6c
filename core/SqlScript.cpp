/*
 * Walks the script once, front to back, with one position that the helpers move forward. Each
 * round skips blanks and comments, then tries a SET TERM command at that spot, and otherwise reads
 * up to the terminator in force. Quoted runs and comments are jumped as units, so a terminator
 * inside them goes unnoticed. SET TERM yields no statement but changes the terminator for the
 * rounds after it. Text left open throws, and then no partial list comes back.
 */
#include "core/SqlScript.h"

#include <QRegularExpression>
#include <stdexcept>

namespace vantor {
namespace {

// Carries the scan state of a single script. run() leaves the position at the end, so another
// script needs a new object.
class Splitter {
public:
    explicit Splitter(const QString& text) : s_(text) {}

    QStringList run() {
        QStringList out;
        while (true) {
            skipBlanksAndComments();
            if (pos_ >= s_.size()) break;
            // Must come before readStatement, which would otherwise hand SET TERM to the database
            // as a statement.
            if (trySetTerm()) continue;
            const QString statement = readStatement();
            if (!statement.isEmpty()) out << statement;
        }
        return out;
    }

private:
    [[noreturn]] static void fail(const char* what) { throw std::invalid_argument(what); }

    bool at(const QString& token) const { return QStringView(s_).mid(pos_).startsWith(token); }

    void skipBlanksAndComments() {
        while (pos_ < s_.size()) {
            if (s_.at(pos_).isSpace()) {
                ++pos_;
            } else if (at(QStringLiteral("--"))) {
                skipLineComment();
            } else if (at(QStringLiteral("/*"))) {
                skipBlockComment();
            } else {
                break;
            }
        }
    }

    void skipLineComment() {
        const qsizetype end = s_.indexOf(QLatin1Char('\n'), pos_);
        pos_ = end < 0 ? s_.size() : end + 1;
    }

    void skipBlockComment() {
        const qsizetype end = s_.indexOf(QStringLiteral("*/"), pos_ + 2);
        if (end < 0) fail("SQL script: a comment is not closed");
        pos_ = end + 2;
    }

    // A quoted run: 'text' or "NAME", where a doubled quote stands for itself.
    void skipQuoted(QChar quote) {
        ++pos_;
        while (pos_ < s_.size()) {
            if (s_.at(pos_) == quote) {
                if (pos_ + 1 < s_.size() && s_.at(pos_ + 1) == quote) {
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return;
            }
            ++pos_;
        }
        fail(quote == QLatin1Char('\'') ? "SQL script: a string literal is not closed"
                                        : "SQL script: a quoted name is not closed");
    }

    // "SET TERM <new> <old>": the command itself ends with the terminator in force.
    bool trySetTerm() {
        static const QRegularExpression re(QStringLiteral("SET\\s+TERM\\s+(\\S+)"),
                                           QRegularExpression::CaseInsensitiveOption);
        // The match is anchored at the current position; without that, a SET TERM further on would
        // be found and the statements before it skipped.
        const auto m = re.match(s_, pos_, QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) return false;
        QString next = m.captured(1);
        qsizetype after = m.capturedEnd(1);
        // "SET TERM ^;" written without a blank: the new terminator stops at the old one.
        if (next.size() > term_.size() && next.endsWith(term_)) {
            // With ";" in force, "SET TERM ^;" captures "^;": the new terminator becomes "^", and
            // the position steps back so that the search below finds the ";". The size test keeps
            // the new terminator from ending up empty.
            next.chop(term_.size());
            after -= term_.size();
        }
        const qsizetype end = s_.indexOf(term_, after);
        // Only blanks may stand between the new terminator and the old one.
        if (end < 0 || !QStringView(s_).mid(after, end - after).trimmed().isEmpty())
            fail("SQL script: SET TERM is not followed by the current terminator");
        pos_ = end + term_.size();
        term_ = next;
        return true;
    }

    QString readStatement() {
        const qsizetype start = pos_;
        while (pos_ < s_.size()) {
            const QChar c = s_.at(pos_);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                // Quotes and comments are tested before the terminator, so in "SELECT ';' FROM T;"
                // only the last ";" ends the statement.
                skipQuoted(c);
            } else if (at(QStringLiteral("--"))) {
                skipLineComment();
            } else if (at(QStringLiteral("/*"))) {
                skipBlockComment();
            } else if (at(term_)) {
                const QString statement = s_.mid(start, pos_ - start).trimmed();
                pos_ += term_.size();
                return statement;
            } else {
                ++pos_;
            }
        }
        // The last statement may lack its terminator, as isql allows at the end of input.
        return s_.mid(start).trimmed();
    }

    // A reference, not a copy: the text must outlive the splitter.
    const QString& s_;
    qsizetype pos_ = 0;
    QString term_ = QStringLiteral(";");
};

} // namespace

QStringList SplitSqlScript(const QString& script) {
    return Splitter(script).run();
}

} // namespace vantor
