/*
 * Checks how SplitSqlScript cuts a script into statements, first on small scripts and then on the
 * real one from SchemaScript(). The splitter has to track quotes, comments and the current
 * terminator together, since a semicolon ends a statement only outside the first two and only
 * while it is the terminator. SET TERM lines steer the splitting and do not appear in the result.
 */
#include "core/SqlScript.h"
#include "core/Schema.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace vantor {
namespace {

// Comments before a statement are dropped, but one between its text and the terminator stays in
// it. The doubled quote in 'x;y''z' does not close the string. Statements of blanks alone vanish,
// and the last one needs no terminator.
TEST(SqlScript, SplitsAtTheTerminatorOutsideQuotesAndComments) {
    const QString script = QStringLiteral("-- heading comment; not a statement\n"
                                          "CREATE TABLE A (X CHAR(5));\n"
                                          "/* a block; comment */ INSERT INTO A VALUES ('x;y''z');\n"
                                          "INSERT INTO \"Odd;Name\" VALUES (1) -- trailing; comment\n"
                                          ";\n"
                                          "  ;  ;\n"
                                          "SELECT 1 FROM RDB$DATABASE");
    const QStringList expected = {
        QStringLiteral("CREATE TABLE A (X CHAR(5))"),
        QStringLiteral("INSERT INTO A VALUES ('x;y''z')"),
        QStringLiteral("INSERT INTO \"Odd;Name\" VALUES (1) -- trailing; comment"),
        QStringLiteral("SELECT 1 FROM RDB$DATABASE"),
    };
    EXPECT_EQ(SplitSqlScript(script), expected);
}

// SET TERM is itself ended by the terminator in force, so the line that restores the semicolon
// ends in ^. The keyword works in lower case, the blank before the old terminator may be missing,
// and a terminator may have two characters, as !! does.
TEST(SqlScript, SetTermCarriesProcedureBodiesWhole) {
    const QString body = QStringLiteral("CREATE PROCEDURE P AS\nBEGIN\n  X = 1;\n  Y = ';';\nEND");
    const QString script = QStringLiteral("CREATE TABLE A (X INTEGER);\n"
                                          "set term ^ ;\n") +
                           body +
                           QStringLiteral("^\n"
                                          "SET TERM ;^\n"
                                          "SET TERM !! ;\n"
                                          "CREATE TABLE B (Y INTEGER)!!\n"
                                          "SET TERM ; !!\n"
                                          "CREATE TABLE C (Z INTEGER);\n");
    const QStringList expected = {QStringLiteral("CREATE TABLE A (X INTEGER)"), body,
                                  QStringLiteral("CREATE TABLE B (Y INTEGER)"),
                                  QStringLiteral("CREATE TABLE C (Z INTEGER)")};
    EXPECT_EQ(SplitSqlScript(script), expected);
}

// The rows leave open a string, a quoted name, a block comment and a SET TERM without its closing
// terminator. A plain last statement may lack one, but SET TERM may not.
TEST(SqlScript, RefusesTextLeftOpen) {
    for (const char* bad :
         {"INSERT INTO A VALUES ('open);", "SELECT \"open FROM A;", "SELECT 1 /* open;", "SET TERM ^"}) {
        EXPECT_THROW(SplitSqlScript(QString::fromLatin1(bad)), std::invalid_argument) << bad;
    }
}

TEST(SqlScript, SplitsTheSchemaScriptIntoWholeStatements) {
    int procedures = 0;
    for (const QString& statement : SplitSqlScript(SchemaScript())) {
        EXPECT_FALSE(statement.startsWith(QStringLiteral("SET"), Qt::CaseInsensitive))
            << statement.toStdString();
        if (statement.startsWith(QStringLiteral("CREATE PROCEDURE"))) {
            ++procedures;
            // A body cut at one of its inner semicolons would not end in END. The count below
            // keeps this check from passing just because no procedure was found.
            EXPECT_TRUE(statement.endsWith(QStringLiteral("END"))) << statement.toStdString();
        }
    }
    EXPECT_EQ(procedures, 3); // the two balance procedures and the voucher numbers' key
}

} // namespace
} // namespace vantor
