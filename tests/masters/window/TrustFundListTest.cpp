/*
 * Checks that saving the trust-fund list rewrites TRUSTFUNDLIST and creates a table named
 * CHARTSUB300 plus the code for a fund that has none. Some tests pass a list of funds straight to
 * the save logic, others edit the window's grid and press its buttons; both read the outcome back
 * with SQL, partly from the system tables. SetUp must connect the shared data module before either
 * is used. Showing the window loads the list and drops unsaved edits, so rows are added after the
 * show. Answers to questions are queued before the action that asks.
 */
#include "masters/window/TrustFundList.h"
#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/Deployment.h"
#include "masters/TrustFundListLogic.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "platform/ui/GridHelpers.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/Screenshot.h"
#include "tests/support/schema/TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace vantor::masters {
namespace {

using db::Query;
using db::Transaction;
using db::Work;
using ui::PromptKind;

// A data module connected to a fresh database as SYSDBA, and the trust-fund window over it.
class TrustFundListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path comes first, because the database name is then written to the program's ini
        // file, which must already be the one in the temporary folder. The module is created after
        // both.
        ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
        ini::IniFile::program().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"),
                                            test::freshDatabase(dir));
        module = std::make_unique<TDataModule1>();
        // The global pointer gives the code under test its data module. Ownership stays with the
        // unique_ptr.
        DataModule1 = module.get();
        module->IBDatabase1.setLogin(QStringLiteral("SYSDBA"), QString());
        module->IBDatabase1.connect();
    }
    void TearDown() override {
        // The window goes before the data module whose connection it works on. Clearing the ini
        // path last keeps later tests away from this test's folder.
        window.reset();
        module.reset();
        ini::IniFile::setProgramIniPath({});
    }

    db::Database& db() { return module->IBDatabase1; }

    // Runs one statement in a transaction of its own and commits it, so the window and the save
    // see the result. Errors come out as exceptions and fail the test.
    void run(const QString& sql) {
        Work w(db());
        Query q(db(), w.tr());
        // Set before the SQL, so that the statement goes through as written and the body of a
        // trigger is not searched for parameters.
        q.setParamCheck(false);
        q.setSql(sql);
        q.exec();
        w.commit();
    }
    // Gives one text per row, with the fields joined by a blank: code 05 and its name become "05
    // LOCAL HOUSING FUND". Each field is trimmed, because CHAR columns come back padded with
    // blanks. A null arg means the SQL has no placeholder; an empty but non-null one would be
    // bound.
    QStringList column(const QString& sql, const QString& arg = {}) {
        // A new read-only transaction for each call, so it sees what has been committed up to now
        // and nothing the code under test left uncommitted.
        Work w(db(), Transaction::Mode::ReadOnly);
        Query q(db(), w.tr());
        q.setSql(sql);
        if (!arg.isNull()) q.bind(0, arg);
        QStringList values;
        for (q.open(); !q.eof(); q.next()) {
            QStringList fields;
            for (int i = 0; i < q.fieldCount(); ++i)
                fields << q.field(i).asString().trimmed();
            values << fields.join(QLatin1Char(' '));
        }
        q.close();
        w.commit();
        return values;
    }
    QStringList listRows() {
        return column(QStringLiteral("SELECT CODE, NAME FROM TRUSTFUNDLIST ORDER BY CODE"));
    }
    // Asks the system tables which subsidiary charts exist, whether or not their funds are still
    // listed. A leftover table or one created too early therefore shows up.
    QStringList trustFundTables() {
        return column(QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"
                                     " WHERE RDB$RELATION_NAME STARTING WITH 'CHARTSUB300'"
                                     " ORDER BY RDB$RELATION_NAME"));
    }
    // "NAME CHAR(n) [NOT NULL]" for each column of a table, in order.
    QStringList columnsOf(const QString& table) {
        // Name, position and the NOT NULL flag come from the table's own column entry; type and
        // length come from the field definition it points to. Type 14 is written as CHAR and any
        // other as OTHER, so a column of the wrong type fails the comparison.
        return column(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) || ' ' ||"
                                     " CASE F.RDB$FIELD_TYPE WHEN 14 THEN 'CHAR' ELSE 'OTHER' END ||"
                                     " '(' || F.RDB$CHARACTER_LENGTH || ')' ||"
                                     " CASE WHEN RF.RDB$NULL_FLAG = 1 THEN ' NOT NULL' ELSE '' END"
                                     " FROM RDB$RELATION_FIELDS RF"
                                     " JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                                     " WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"),
                      table);
    }
    QStringList primaryKeyOf(const QString& table) {
        // The key columns are found through the index behind the constraint. Ordering by segment
        // position makes the order of the columns in the key part of the check.
        return column(
            QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C"
                           " JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
                           " WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
                           " ORDER BY S.RDB$FIELD_POSITION"),
            table);
    }
    // Goes past the window: a refusal arrives as an exception, not as a message on screen.
    void save(const QList<TrustFund>& funds) { TrustFundListLogic(db()).save(funds); }

    TfrmTrustFundList& shownWindow() {
        window = std::make_unique<TfrmTrustFundList>();
        window->show(); // the show loads the list
        return *window;
    }
    // Reads the rows held by the grid, saved or not. The trim drops the blank left over when a
    // fund has no name or a new row is still empty.
    QStringList gridTexts() {
        QStringList rows;
        for (const TrustFund& f : window->gridRows())
            rows << (f.code + QLatin1Char(' ') + f.name).trimmed();
        return rows;
    }
    // Writes through the model, without opening an editor. A failed ASSERT here returns from this
    // helper alone; the calling test goes on with the failure recorded.
    void setCell(int row, int col, const QString& text) {
        ASSERT_TRUE(window->model->setData(window->model->index(row, col), text));
    }

    // Members are destroyed in reverse order, so the folder with the database file outlasts the
    // connection, and the prompts outlast the window that may ask through them.
    test::TempDir dir;
    ui::ScriptedPrompts prompts;
    std::unique_ptr<TDataModule1> module;
    std::unique_ptr<TfrmTrustFundList> window;
};

TEST_F(TrustFundListTest, ANewFundGetsItsSubsidiaryChartWhichLaterSavesLeaveAlone) {
    save({{"05", "LOCAL HOUSING FUND"}});
    EXPECT_EQ(listRows(), QStringList{"05 LOCAL HOUSING FUND"});
    // The table name is the fixed part CHARTSUB300 followed by the code, so fund 05 gets
    // CHARTSUB30005.
    EXPECT_EQ(trustFundTables(), QStringList{"CHARTSUB30005"});
    EXPECT_EQ(columnsOf("CHARTSUB30005"),
              (QStringList{"ACCTCODE CHAR(20) NOT NULL", "SUBACCTCODE CHAR(10) NOT NULL", "ACCTNAME CHAR(50)",
                           "CONTROL CHAR(1)"}));
    EXPECT_EQ(primaryKeyOf("CHARTSUB30005"), (QStringList{"ACCTCODE", "SUBACCTCODE"}));

    // Saving again, also together with a new fund, keeps the existing table and its rows.
    run("INSERT INTO CHARTSUB30005 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES ('10101010', '001', 'DEPOSIT')");
    save({{"05", "LOCAL HOUSING FUND"}, {"A7", "DONATIONS"}});
    EXPECT_EQ(listRows(), (QStringList{"05 LOCAL HOUSING FUND", "A7 DONATIONS"}));
    EXPECT_EQ(trustFundTables(), (QStringList{"CHARTSUB30005", "CHARTSUB300A7"}));
    // The row inserted by hand is still there, so the second save did not drop and create the
    // table again.
    EXPECT_EQ(column("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME FROM CHARTSUB30005"),
              QStringList{"10101010 001 DEPOSIT"});
}

TEST_F(TrustFundListTest, AnUnchangedListIsRewrittenAndCreatesNoTable) {
    save({{"01", "FIRST"}, {"02", "SECOND"}});
    const QStringList tables = trustFundTables();
    // Loads what was just saved and saves it unchanged. Both funds have their tables already, so
    // creating them once more would fail or show up in the comparison.
    save(TrustFundListLogic(db()).load());
    EXPECT_EQ(listRows(), (QStringList{"01 FIRST", "02 SECOND"}));
    EXPECT_EQ(trustFundTables(), tables);
}

TEST_F(TrustFundListTest, RemovingAFundKeepsItsSubsidiaryChart) {
    save({{"01", "FIRST"}, {"02", "SECOND"}});
    // A save takes the list as the whole truth: a fund missing from it is removed. Its chart
    // stays, as it may hold accounts.
    save({{"01", "FIRST"}});
    EXPECT_EQ(listRows(), QStringList{"01 FIRST"});
    EXPECT_EQ(trustFundTables(), (QStringList{"CHARTSUB30001", "CHARTSUB30002"}));
}

TEST_F(TrustFundListTest, CodesThatCannotNameATableAreRefusedBeforeAnythingIsWritten) {
    // Gives the refused saves something to damage. Each case below must leave this one fund and
    // its table as they are.
    save({{"01", "FIRST"}});
    struct Case {
        QList<TrustFund> funds;
        QString message;
    };
    // Rows are counted from 1, and the message names the row at fault. Codes are compared without
    // surrounding blanks and without regard to case: " 05" in row 3 clashes with "05" in row 1,
    // and "AB" with "ab". A blank inside is not dropped, so "0 1" is refused. Length is not enough
    // either: "0;" and "Ñ1" have two characters but are not both ASCII letters or digits.
    const QList<Case> cases = {
        {{{"01", "FIRST"}, {"5", "SHORT"}},
         "Row 2: the trust-fund code \"5\" must be two letters or digits."},
        {{{"ABC", "LONG"}}, "Row 1: the trust-fund code \"ABC\" must be two letters or digits."},
        {{{"0;", "PUNCTUATION"}}, "Row 1: the trust-fund code \"0;\" must be two letters or digits."},
        {{{"0 1", "INNER BLANK"}}, "Row 1: the trust-fund code \"0 1\" must be two letters or digits."},
        {{{"Ñ1", "NOT ASCII"}}, "Row 1: the trust-fund code \"Ñ1\" must be two letters or digits."},
        {{{"01", "A"}, {"", "NO CODE"}}, "Row 2 has no trust-fund code."},
        {{{"05", "A"}, {"06", "B"}, {" 05", "C"}},
         "Row 3: the trust-fund code \"05\" is already used in row 1."},
        {{{"ab", "A"}, {"AB", "B"}}, "Row 2: the trust-fund code \"AB\" is already used in row 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The check needs no database and returns the first problem it finds. The save refuses the
        // same list by throwing.
        const auto problem = TrustFundListLogic::check(c.funds);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->message, c.message);
        EXPECT_THROW(save(c.funds), TrustFundListError);
        EXPECT_EQ(listRows(), QStringList{"01 FIRST"});
        EXPECT_EQ(trustFundTables(), QStringList{"CHARTSUB30001"});
    }
    // Blanks around a code do not count, and a name may be empty.
    EXPECT_FALSE(TrustFundListLogic::check({{" 0b ", ""}, {"Zz", "X"}}).has_value());
}

TEST_F(TrustFundListTest, ShowLoadsTheListInCodeOrder) {
    // Inserted out of order and with blanks around the name, so the expected rows below prove both
    // the sorting and the trimming.
    run("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('B2', '  SECOND  ')");
    run("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'FIRST')");
    TfrmTrustFundList& w = shownWindow();
    EXPECT_EQ(w.windowTitle(), "Trust Funds");
    EXPECT_EQ(gridTexts(), (QStringList{"01 FIRST", "B2 SECOND"}));
    EXPECT_EQ(w.model->headerData(0, Qt::Horizontal).toString(), "Code");
    EXPECT_EQ(w.model->headerData(1, Qt::Horizontal).toString(), "Name");

    // Unsaved edits are dropped at the next show.
    setCell(0, 1, "CHANGED");
    w.hide();
    w.show();
    EXPECT_EQ(gridTexts(), (QStringList{"01 FIRST", "B2 SECOND"}));
}

TEST_F(TrustFundListTest, CellsTakeAtMostTheirColumnsWidthAndSaveStoresThem) {
    TfrmTrustFundList& w = shownWindow();
    QTableView* grid = w.findChild<QTableView*>("DBGrid1");
    ASSERT_NE(grid, nullptr);
    // The database has no funds yet, so a blank row is added for the cell editors to work on.
    w.T.appendRecord({"", ""});
    struct Cell {
        int column;
        const char* columnName;
        const char* field;
        QString typed;
    };
    // Both texts are longer than their columns: five characters for a two-character code, and 30
    // times 6, or 180, for the name.
    const Cell cells[] = {
        {0, "CODE", "Code", QStringLiteral("07XYZ")},
        {1, "NAME", "Name", QStringLiteral("TRUST ").repeated(30)},
    };
    for (const Cell& c : cells) {
        // The width comes from the database column, so the test follows the schema. It must be
        // above zero, or the comparison with left(width) would prove nothing.
        const int width = ColumnWidth(QStringLiteral("TRUSTFUNDLIST"), QString::fromLatin1(c.columnName));
        ASSERT_GT(width, 0);
        const QModelIndex index = w.model->index(0, c.column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        // Lets the view finish opening its editor, which is then found as the line edit inside the
        // grid's viewport.
        QApplication::processEvents();
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << c.columnName;
        // Pasted into the cell being edited, then typed on: only the column's width is taken.
        QApplication::clipboard()->setText(c.typed);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(editor, "QQ");
        // The paste has already filled the cell to its width, so the two Qs typed after it are not
        // taken.
        EXPECT_EQ(editor->text(), c.typed.left(width)) << c.columnName;
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(w.T.asString(QString::fromLatin1(c.field)), c.typed.left(width));
    }
    w.Button1->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty())
        << prompts.texts(PromptKind::Error).join("\n").toStdString();
    // The first 100 of the 180 characters are 16 times "TRUST ", which is 96, and then "TRUS".
    EXPECT_EQ(listRows(), QStringList{"07 " + QStringLiteral("TRUST ").repeated(30).left(100).trimmed()});
}

TEST_F(TrustFundListTest, TheGridAddsEditsAndDeletesRowsAndSaveWritesThem) {
    run("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('01', 'FIRST')");
    run("INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('02', 'SECOND')");
    TfrmTrustFundList& w = shownWindow();
    QTableView* grid = w.findChild<QTableView*>("DBGrid1");
    ASSERT_NE(grid, nullptr);

    // Moving down from the last row adds a row; an untouched new row gets no second one.
    ui::selectRow(grid, 1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(w.T.recordCount(), 3);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(w.T.recordCount(), 3);

    // Typing into the new row's cells, as a user does through the cell editor.
    grid->setCurrentIndex(w.model->index(2, 0));
    grid->edit(w.model->index(2, 0));
    QApplication::processEvents();
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "05");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The second cell is set through the model. With a code and a name the row is no longer an
    // untouched one that would be dropped when the grid moves off it.
    setCell(2, 1, "NEW FUND");

    // Insert adds a row before the current one; leaving it untouched drops it again.
    ui::selectRow(grid, 0);
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(w.T.recordCount(), 4);
    // The blank row takes position 0 and pushes the others down. Moving to row 2 drops it, which
    // brings the list back to three rows.
    EXPECT_EQ(w.T.currentRow(), 0);
    ui::selectRow(grid, 2);
    EXPECT_EQ(gridTexts(), (QStringList{"01 FIRST", "02 SECOND", "05 NEW FUND"}));

    // Ctrl+Delete asks first: No keeps the row, Yes deletes it.
    ui::selectRow(grid, 1);
    prompts.answerConfirm(false);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.T.recordCount(), 3);
    prompts.answerConfirm(true);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(prompts.texts(PromptKind::Confirm), (QStringList{"Delete record?", "Delete record?"}));
    EXPECT_EQ(gridTexts(), (QStringList{"01 FIRST", "05 NEW FUND"}));

    // Save posts the cell being typed in, too.
    grid->setCurrentIndex(w.model->index(1, 1));
    grid->edit(w.model->index(1, 1));
    QApplication::processEvents();
    // The editor has to be looked up again: the earlier one belonged to an edit that ended with
    // Return.
    editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "HOUSING");
    // The editor is still open, without Return or a change of cell. A save that read just the
    // posted values would store "NEW FUND".
    w.findChild<QPushButton*>("Button1")->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty());
    EXPECT_EQ(listRows(), (QStringList{"01 FIRST", "05 HOUSING"}));
    // Fund 01 was put in by plain SQL and had no table until this save created one. Fund 02 had
    // left the list before the save and gets none.
    EXPECT_EQ(trustFundTables(), (QStringList{"CHARTSUB30001", "CHARTSUB30005"}));
}

TEST_F(TrustFundListTest, SaveRefusesABadCodeWithAnErrorNamingTheRow) {
    TfrmTrustFundList& w = shownWindow();
    w.T.appendRecord({"01", "FIRST"});
    w.T.appendRecord({"X", "BAD"});
    // Moves off the faulty row, so that the check of the current row below shows the save moving
    // to it. Position 1 is the row the message calls 2.
    w.T.first();
    w.Button1->click();
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              QStringList{"Row 2: the trust-fund code \"X\" must be two letters or digits."});
    EXPECT_EQ(w.T.currentRow(), 1); // the grid shows the row at fault
    EXPECT_TRUE(listRows().isEmpty());
    EXPECT_TRUE(trustFundTables().isEmpty());
}

TEST_F(TrustFundListTest, ADatabaseErrorRollsTheWholeSaveBackAndKeepsTheGrid) {
    save({{"01", "FIRST"}});
    // The trigger refuses code ZZ alone. The database accepts 07, so finding neither fund
    // afterwards shows that the save was undone as a whole.
    run("CREATE EXCEPTION E_REFUSED 'refused by the test'");
    run("CREATE TRIGGER TRUSTFUNDLIST_REFUSE FOR TRUSTFUNDLIST BEFORE INSERT AS"
        " BEGIN IF (NEW.CODE = 'ZZ') THEN EXCEPTION E_REFUSED; END");
    TfrmTrustFundList& w = shownWindow();
    w.T.appendRecord({"07", "SEVEN"});
    w.T.appendRecord({"ZZ", "REFUSED"});
    w.Button1->click();
    const QStringList errors = prompts.texts(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("refused by the test")) << errors[0].toStdString();
    EXPECT_EQ(listRows(), QStringList{"01 FIRST"});
    EXPECT_EQ(trustFundTables(), QStringList{"CHARTSUB30001"});
    // The grid keeps both unsaved rows after the error, so the user does not have to type them
    // again.
    EXPECT_EQ(gridTexts(), (QStringList{"01 FIRST", "07 SEVEN", "ZZ REFUSED"}));

    // Once the database takes it, the same grid saves.
    run("DROP TRIGGER TRUSTFUNDLIST_REFUSE");
    // The window is not shown again in between. A failed save must leave it able to save the same
    // rows later without taking the list for changed.
    w.Button1->click();
    EXPECT_EQ(listRows(), (QStringList{"01 FIRST", "07 SEVEN", "ZZ REFUSED"}));
    EXPECT_EQ(trustFundTables(), (QStringList{"CHARTSUB30001", "CHARTSUB30007", "CHARTSUB300ZZ"}));
}

TEST_F(TrustFundListTest, ATableThatCannotBeCreatedIsShownAndOnlyItsFundIsLeftOut) {
    save({{"01", "FIRST"}});
    // A clerk may keep the list but has no right to create tables.
    run("GRANT ALL ON TRUSTFUNDLIST TO CLERK");
    run("GRANT SELECT ON CONFIG TO CLERK");
    // The login takes effect when connecting, so the module is disconnected, given the other user
    // and connected again. The window and its save then work with the clerk's rights.
    module->IBDatabase1.disconnect();
    module->IBDatabase1.setLogin(QStringLiteral("CLERK"), QString());
    module->IBDatabase1.connect();
    prompts.clearShown();

    TfrmTrustFundList& w = shownWindow();
    w.T.appendRecord({"02", "SECOND"});
    w.T.appendRecord({"03", "THIRD"});
    w.Button1->click();
    const QStringList errors = prompts.texts(PromptKind::Error);
    // One message covers both new funds. The save goes on to 03 after failing on 02, then reports
    // them together with the database's reason.
    ASSERT_EQ(errors.size(), 1);
    for (const char* code : {"\"02\"", "\"03\"", "privilege"})
        EXPECT_TRUE(errors[0].contains(QLatin1String(code))) << errors[0].toStdString();
    EXPECT_FALSE(errors[0].contains(QLatin1String("\"01\""))); // its table exists: nothing to say
    // Both new funds needed a table that could not be created, so both are left out. Fund 01
    // already had one and stays.
    EXPECT_EQ(listRows(), QStringList{"01 FIRST"});
    EXPECT_EQ(trustFundTables(), QStringList{"CHARTSUB30001"});
}

TEST_F(TrustFundListTest, NewTablesAreGrantedToTheUsersAndRolesTheDeploymentNames) {
    // One text per grantee, such as "CLERK2 DISU": the rights to delete, insert, select and
    // update, sorted by letter and run together. SYSDBA is left out, as it creates the tables here
    // and holds rights on them anyway.
    auto grantsOn = [&](const QString& table) {
        return column(
            QStringLiteral(
                "SELECT RDB$USER, LIST(RDB$PRIVILEGE, '') FROM (SELECT RDB$USER,"
                " TRIM(RDB$PRIVILEGE) AS RDB$PRIVILEGE FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME = ?"
                " AND RDB$USER <> 'SYSDBA' ORDER BY RDB$PRIVILEGE) GROUP BY RDB$USER"
                " ORDER BY RDB$USER"),
            table);
    };
    save({{"01", "FIRST"}}); // none named: none granted
    EXPECT_TRUE(grantsOn("CHARTSUB30001").isEmpty());

    run("CREATE ROLE BOOKKEEPERS");
    // The names are separated by a comma. The blanks around them are dropped, and clerk2 is
    // granted as CLERK2. The setting is read at the save, so changing it needs no new connection.
    ini::IniFile::program().writeString("DEPLOYMENT", "GrantNewTablesTo", " clerk2, BOOKKEEPERS ");
    save({{"01", "FIRST"}, {"02", "SECOND"}});
    EXPECT_EQ(grantsOn("CHARTSUB30002"), (QStringList{"BOOKKEEPERS DISU", "CLERK2 DISU"}));
    EXPECT_TRUE(grantsOn("CHARTSUB30001").isEmpty()); // an existing table is left as it is

    // A name that is no identifier stops the save before anything is written.
    ini::IniFile::program().writeString("DEPLOYMENT", "GrantNewTablesTo", "CLERK2 PUBLIC;--");
    // The save logic throws for a bad setting; the window below turns the same refusal into one
    // message that names the setting.
    EXPECT_THROW(save({{"03", "THIRD"}}), deployment::DeploymentError);
    TfrmTrustFundList& w = shownWindow();
    w.T.appendRecord({"03", "THIRD"});
    w.Button1->click();
    const QStringList errors = prompts.texts(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("GrantNewTablesTo")) << errors[0].toStdString();
    EXPECT_EQ(listRows(), (QStringList{"01 FIRST", "02 SECOND"}));
    // There is no table for fund 03: the setting is checked before tables are created, so none is
    // left without its grants.
    EXPECT_EQ(trustFundTables(), (QStringList{"CHARTSUB30001", "CHARTSUB30002"}));
}

TEST_F(TrustFundListTest, CloseClosesTheWindow) {
    TfrmTrustFundList& w = shownWindow();
    ASSERT_TRUE(w.isVisible());
    w.findChild<QPushButton*>("Button2")->click();
    EXPECT_FALSE(w.isVisible());
}

// A picture of the window for reviewers, taken only when VANTOR_SCREENSHOTS names a folder:
//   cd build; export VANTOR_SCREENSHOTS=$PWD/screenshots QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x800x24" ./bin/test_masters --gtest_filter='*Screenshot*'
TEST_F(TrustFundListTest, Screenshot) {
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    // Saved before the window is made, because the list is read when it is shown.
    save({{"01", "LOCAL DISASTER RISK REDUCTION FUND"}, {"02", "HOUSING TRUST FUND"}, {"A1", "DONATIONS"}});
    TfrmTrustFundList& w = shownWindow();
    test::saveScreenshot(w, QStringLiteral("trust-funds"));
}

TEST_F(TrustFundListTest, CloseAsksBeforeAnUnsavedListIsThrownAway) {
    TfrmTrustFundList& w = shownWindow();
    w.Button2->click(); // nothing changed: no question
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_FALSE(w.isVisible());

    // Close leaves the window object alive, so the same one can be shown again, with its list
    // freshly loaded.
    w.show();
    w.T.append();
    // The appended row is the current one, so currentRow() gives its position for both cells.
    setCell(w.T.currentRow(), 0, QStringLiteral("07"));
    setCell(w.T.currentRow(), 1, QStringLiteral("Calamity Fund"));
    prompts.answerConfirm(false);
    w.Button2->click();
    // Compares the prompts of every kind, so this question must be the first and only thing shown
    // since the test began.
    EXPECT_EQ(prompts.texts(), QStringList{ui::DiscardChangesQuestion()});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(gridTexts(), QStringList{QStringLiteral("07 Calamity Fund")});
    prompts.answerConfirm(true);
    w.Button2->click();
    EXPECT_FALSE(w.isVisible());
}

// The window read the list; another workstation, on its own connection, then renames, removes or adds a fund.
// This window's save writes nothing over that and says why in plain words; shown again, the list saves.
TEST_F(TrustFundListTest, ASaveAfterAnotherWorkstationChangedTheListIsRefused) {
    save({{"01", "FIRST"}, {"02", "SECOND"}});
    db::Database other;
    other.setDatabaseName(db().databaseName());
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    // Changes the list on the second connection and commits, so the window's next save can notice
    // it.
    const auto elsewhere = [&](const char* sql) {
        Work w(other);
        Query q(other, w.tr());
        q.setSql(QString::fromLatin1(sql));
        q.exec();
        w.commit();
    };
    // One change of each kind: a renamed row, a missing row and an additional row. Comparing just
    // the rows both sides have, or just their number, would miss one of them.
    const char* changes[] = {
        "UPDATE TRUSTFUNDLIST SET NAME = 'FIRST (THEIRS)' WHERE CODE = '01'",
        "DELETE FROM TRUSTFUNDLIST WHERE CODE = '02'",
        "INSERT INTO TRUSTFUNDLIST (CODE, NAME) VALUES ('09', 'NINTH')",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        prompts.clearShown();
        // A new window for each change reads the list with the earlier changes in it, so each
        // refusal is caused by the change of its own turn.
        TfrmTrustFundList& w = shownWindow();
        w.T.appendRecord({"07", "SEVEN"});
        elsewhere(change);
        // Taken after the other workstation's change and before the save, so the comparison below
        // shows that the refused save wrote nothing.
        const QStringList before = listRows();
        w.Button1->click();
        EXPECT_EQ(prompts.texts(PromptKind::Error),
                  QStringList{"The trust-fund list was changed on another workstation since it was opened; "
                              "nothing was saved. Open it again to see the changes."});
        EXPECT_EQ(listRows(), before);
        // No table for 07 either: the refusal comes before tables are created or leaves none
        // behind.
        EXPECT_EQ(trustFundTables(), (QStringList{"CHARTSUB30001", "CHARTSUB30002"}));
    }
    // Shown again, it saves; a second save of the same window is not taken for another's change.
    prompts.clearShown();
    TfrmTrustFundList& w = shownWindow();
    w.T.appendRecord({"07", "SEVEN"});
    w.Button1->click();
    w.T.appendRecord({"08", "EIGHT"});
    // After its first save the window must compare with the list as it saved it. If it kept the
    // list it loaded, its own fund 07 would look like another workstation's change.
    w.Button1->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty());
    // All three changes made elsewhere are kept beside the two new funds: 01 has its new name, 02
    // is gone and 09 is listed.
    EXPECT_EQ(listRows(), (QStringList{"01 FIRST (THEIRS)", "07 SEVEN", "08 EIGHT", "09 NINTH"}));
    other.disconnect();
}

} // namespace
} // namespace vantor::masters
