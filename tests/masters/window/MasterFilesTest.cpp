// The six master-file windows driven as a user drives them: add, change and delete through the record page,
// the checks, the type-ahead, renames, and what a refused save leaves on screen.
#include "masters/window/Banks.h"
#include "masters/window/CostCenters.h"
#include "masters/window/Customers.h"
#include "masters/window/EconUnits.h"
#include "masters/window/Personnel.h"
#include "masters/window/Suppliers.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/masters/window/MasterFileFixture.h"

#include <functional>

using namespace vantor;
using namespace vantor::masters;
using ui::PromptKind;

namespace {

// The data for one window, used by the tests that run the same steps over all six. The key is the
// first column everywhere: the tests take it as the part of addedRow or changedRow before the
// first '|', so no value may contain that character.
struct WindowCase {
    const char* name;
    // A function, not a window, because the cases outlive a single test while each test needs a
    // window of its own over its own database.
    std::function<TMasterFileWindow*()> make;
    QString stored;      // a select of the rows the window wrote, columns in record order
    QString insert;      // an insert of those columns, as another workstation writes them
    QString keyField;    // the list field showing the key
    QStringList added;   // typed after "Add"
    QStringList changed; // typed after opening the row (null: left alone)
    QString addedRow;    // what the table then holds
    QString changedRow;
};

// The caller owns the returned window. The tests hand it to the fixture's unique_ptr straight
// away.
template <class W> std::function<TMasterFileWindow*()> maker() {
    return [] { return new W; };
}

// Built once, at the first call, and shared by the tests. It is constant and holds texts and
// functions but no windows, so nothing carries over from one test to the next. The select for
// EconUnits leaves out codes beginning with 0, because the window adds its standard units itself
// and they would otherwise appear among the rows under test.
const QList<WindowCase>& windowCases() {
    // Typed and stored texts differ on purpose in places. "gps" is stored as GPS and the unit code
    // "a1" as A1, while the blanks around the changed customer name are dropped. In the changed
    // texts QString() leaves an edit alone, but "" empties it: the supplier's contact number goes
    // from "0917 555 0101" to nothing, which gives the "||" in changedRow.
    static const QList<WindowCase> cases = {
        {"CostCenters",
         maker<TfrmCostCenters>(),
         "SELECT CENTERCODE, NAME, BUDGETGROUP FROM COSTCENTER",
         "INSERT INTO COSTCENTER (CENTERCODE, NAME, BUDGETGROUP) VALUES (?, ?, ?)",
         "Code",
         {"1011", "Niño's Office", "gps"},
         {QString(), "Office of the Mayor's Niña", "hlth"},
         "1011|Niño's Office|GPS",
         "1011|Office of the Mayor's Niña|HLTH"},
        {"Suppliers",
         maker<TfrmSuppliers>(),
         "SELECT NAME, ADDRESS, CONTACTNUM, VATCODE, TIN FROM PAYEE",
         "INSERT INTO PAYEE (NAME, ADDRESS, CONTACTNUM, VATCODE, TIN) VALUES (?, ?, ?, ?, ?)",
         "Name",
         {"Niño's Hardware", "12 Rizal St.", "0917 555 0101", "VAT", "123-456"},
         {"Niño's Hardware & Co.", "13 Rizal St.", "", "NON-VAT", "123-456-789"},
         "Niño's Hardware|12 Rizal St.|0917 555 0101|VAT|123-456",
         "Niño's Hardware & Co.|13 Rizal St.||NON-VAT|123-456-789"},
        {"Customers",
         maker<TfrmCustomers>(),
         "SELECT NAME FROM PAYOR",
         "INSERT INTO PAYOR (NAME) VALUES (?)",
         "Name",
         {"Peña's Store"},
         {"  Peña's Store Inc.  "},
         "Peña's Store",
         "Peña's Store Inc."},
        {"Personnel",
         maker<TfrmPersonnel>(),
         "SELECT EMPCODE, NAME FROM PERSONNEL",
         "INSERT INTO PERSONNEL (EMPCODE, NAME) VALUES (?, ?)",
         "EmpCode",
         {"A01", "Juan dela Cruz-Niño"},
         {QString(), "Maria O'Brien Peña"},
         "A01|Juan dela Cruz-Niño",
         "A01|Maria O'Brien Peña"},
        {"EconUnits",
         maker<TfrmEconUnits>(),
         "SELECT CODE, NAME FROM ECONUNITS WHERE NOT (CODE STARTING WITH '0')",
         "INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)",
         "Code",
         {"a1", "niño's water system"},
         {QString(), "peña public market"},
         "A1|NIÑO'S WATER SYSTEM",
         "A1|PEÑA PUBLIC MARKET"},
        {"Banks",
         maker<TfrmBanks>(),
         "SELECT CODE, NAME, ADDRESS, ACCTNUM FROM BANKS",
         "INSERT INTO BANKS (CODE, NAME, ADDRESS, ACCTNUM) VALUES (?, ?, ?, ?)",
         "Code",
         {"LBP", "Land Bank of the Philippines", "Niño's Bldg.", "0011-2233"},
         {"LBP-M", "Land Bank's Main Branch", "Peña Ave.", "0011-2234"},
         "LBP|Land Bank of the Philippines|Niño's Bldg.|0011-2233",
         "LBP-M|Land Bank's Main Branch|Peña Ave.|0011-2234"},
    };
    return cases;
}

class MasterFilesTest : public test::MasterFileFixture {
protected:
    // Does what open() does for a window whose class is known only at run time. It takes ownership
    // of w and destroys the window shown before.
    void showWindow(TMasterFileWindow* w) {
        window.reset(w);
        show();
    }
    // Reads the key of the list's current row, so keyField_ must be set for the case at hand
    // before this is called.
    QString key() const { return current(keyField_); }
    QString keyField_;
};

TEST_F(MasterFilesTest, EachWindowAddsChangesAndDeletesThroughTheRecordPage) {
    // The cases share one database. Each works on a table of its own and deletes its row at the
    // end, so an exact comparison with a single stored row holds for each case.
    for (const WindowCase& c : windowCases()) {
        SCOPED_TRACE(c.name);
        showWindow(c.make());
        keyField_ = c.keyField;
        EXPECT_FALSE(onRecordPage());
        EXPECT_TRUE(window->tbAdd->isEnabled());
        EXPECT_FALSE(window->tbSave->isEnabled());

        window->tbAdd->click();
        ASSERT_TRUE(onRecordPage());
        EXPECT_EQ(window->EditMode(), QStringLiteral("ADD"));
        EXPECT_FALSE(window->tbDelete->isEnabled());
        type(c.added);
        window->tbSave->click();
        EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty()) << prompts.texts().join('\n').toStdString();
        EXPECT_EQ(rows(c.stored), QStringList{c.addedRow});
        EXPECT_FALSE(onRecordPage());
        // The text before the first '|': "1011|Niño's Office|GPS" gives "1011".
        const QString addedKey = c.addedRow.section(QLatin1Char('|'), 0, 0);
        // After a save the list stands on the saved row, not merely contains it.
        EXPECT_EQ(key(), addedKey);

        doubleClickRow(c.keyField, addedKey);
        ASSERT_TRUE(onRecordPage());
        EXPECT_EQ(window->EditMode(), QStringLiteral("UPDATE"));
        EXPECT_EQ(editTexts().join(QLatin1Char('|')), c.addedRow);
        // Whether the key can be changed differs by window. Where it cannot, the case has a null
        // text for it, and type() passes over disabled edits as well.
        EXPECT_EQ(window->edits().first()->isEnabled(), window->definition().keyEditableOnUpdate);
        type(c.changed);
        window->tbSave->click();
        EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty()) << prompts.texts().join('\n').toStdString();
        EXPECT_EQ(rows(c.stored), QStringList{c.changedRow});
        const QString changedKey = c.changedRow.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(key(), changedKey);
        // The key is listed exactly once, so the list was brought up to date without gaining a
        // second entry for the saved row.
        EXPECT_EQ(listed(c.keyField).count(changedKey), 1);

        doubleClickRow(c.keyField, changedKey);
        ASSERT_TRUE(onRecordPage());
        // The answer must be queued before the click, because the question is asked and answered
        // within it.
        prompts.answerConfirm(true);
        window->tbDelete->click();
        EXPECT_EQ(prompts.texts(PromptKind::Confirm), QStringList{window->definition().deleteQuestion});
        EXPECT_TRUE(rows(c.stored).isEmpty());
        EXPECT_FALSE(listed(c.keyField).contains(changedKey));
        EXPECT_FALSE(onRecordPage());
        // The prompts are shared by all the cases. Left uncleared, the next case would find this
        // one's delete question as well as its own and fail the exact comparison above.
        prompts.clearShown();
    }
}

TEST_F(MasterFilesTest, BlankKeysAreRefusedAndARefusedSaveKeepsWhatWasTyped) {
    for (const WindowCase& c : windowCases()) {
        SCOPED_TRACE(c.name);
        showWindow(c.make());
        window->tbAdd->click();
        QStringList typed = c.added;
        // Three blanks, not an empty text: a key made of blanks counts as missing. The other
        // fields keep valid entries, so the key is the one thing to refuse. Customers has no other
        // field, and there the comparison of the remaining texts is between two empty ones.
        typed[0] = QStringLiteral("   ");
        type(typed);
        window->tbSave->click();
        EXPECT_EQ(prompts.texts(PromptKind::Error), QStringList{window->definition().blankKeyMessage});
        EXPECT_TRUE(rows(c.stored).isEmpty());
        EXPECT_TRUE(onRecordPage());
        // What was typed, in capitals where the edit types them.
        EXPECT_EQ(editTexts().mid(1).join('|').toUpper().toStdString(),
                  typed.mid(1).join('|').toUpper().toStdString());
        // Keeps the expected error list at one message for the next window.
        prompts.clearShown();
    }
}

// Another workstation adds the same key while the user types: the save is refused in plain words and the
// typed record stays on screen, ready to be changed and saved again.
TEST_F(MasterFilesTest, AKeyTakenMeanwhileByAnotherConnectionLeavesTheTypedRecordOnScreen) {
    // A second connection to the same database file, with transactions of its own, plays the other
    // workstation.
    db::Database other;
    other.setDatabaseName(dbPath);
    other.setLogin(QStringLiteral("SYSDBA"), QString());
    other.connect();
    // Runs one insert in its own transaction on the other connection. The commit is what lets the
    // window's connection see the row.
    auto insertElsewhere = [&](const QString& sql, const QStringList& values) {
        db::Work w(other);
        db::Query q(other, w.tr());
        q.setSql(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bind(i, values[i]);
        q.exec();
        w.commit();
    };
    for (const WindowCase& c : windowCases()) {
        SCOPED_TRACE(c.name);
        showWindow(c.make());
        window->tbAdd->click();
        type(c.added);
        // Splitting addedRow gives the values in the order of the insert's placeholders: "LBP|Land
        // Bank of the Philippines|Niño's Bldg.|0011-2233" becomes four. The insert comes after the
        // typing and before Save, so the key was still free when Add was pressed.
        insertElsewhere(c.insert, c.addedRow.split(QLatin1Char('|')));
        window->tbSave->click();
        const QStringList errors = prompts.texts(PromptKind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("is already on file"))) << errors[0].toStdString();
        EXPECT_TRUE(onRecordPage());
        EXPECT_EQ(window->EditMode(), QStringLiteral("ADD"));
        // Compared in capitals, because some edits change what is typed to upper case: "gps"
        // stands on the page as GPS.
        EXPECT_EQ(editTexts().last().toUpper().toStdString(), c.added.last().toUpper().toStdString());
        // The one row is the other workstation's. The refused save added nothing beside it.
        EXPECT_EQ(rows(c.stored).size(), 1);
        prompts.clearShown();
    }
    other.disconnect();
}

TEST_F(MasterFilesTest, EntriesTakeAtMostTheirColumnsWidth) {
    // One entry to check: edit is the object name by which the window finds the field.
    struct Limit {
        std::function<TMasterFileWindow*()> make;
        const char* edit;
        int maxLength;
    };
    const Limit limits[] = {
        {maker<TfrmCostCenters>(), "edtCode", 15},        {maker<TfrmCostCenters>(), "edtName", 50},
        {maker<TfrmCostCenters>(), "edtBudgetGroup", 10}, {maker<TfrmSuppliers>(), "edtVATCode", 20},
        {maker<TfrmSuppliers>(), "edtTIN", 30},           {maker<TfrmPersonnel>(), "edtEmpCode", 3},
        {maker<TfrmEconUnits>(), "edtCode", 15},          {maker<TfrmBanks>(), "edtCode", 20},
        {maker<TfrmBanks>(), "edtAcctNum", 30},
    };
    for (const Limit& limit : limits) {
        // The window is created but not shown. The lengths are already set once it is constructed,
        // so no list has to be loaded. This also has to come before the trace, which reads the
        // window's name.
        window.reset(limit.make());
        SCOPED_TRACE(window->objectName().toStdString() + " " + limit.edit);
        EXPECT_EQ(window->edit(QString::fromLatin1(limit.edit))->maxLength(), limit.maxLength);
    }
}

TEST_F(MasterFilesTest, ARenamedSupplierUpdatesTheRowOfItsOldNameAndDeleteTakesTheListedRow) {
    const QString payee = QStringLiteral("INSERT INTO PAYEE (NAME, ADDRESS) VALUES (?, ?)");
    exec(payee, {"ACME Trading", "Cebu"});
    exec(payee, {"Bayani Supplies", "Davao"});
    open<TfrmSuppliers>();
    doubleClickRow("Name", "ACME Trading");
    // Only the name is typed. The address "Cebu" in the check below therefore shows that the
    // stored row was renamed, and that no new row was added for the new name.
    type({"ACME Trading Corp.", QString(), QString(), QString(), QString()});
    window->tbSave->click();
    EXPECT_EQ(rows("SELECT NAME, ADDRESS FROM PAYEE ORDER BY NAME"),
              (QStringList{"ACME Trading Corp.|Cebu", "Bayani Supplies|Davao"}));
    EXPECT_EQ(listed("Name"), (QStringList{"ACME Trading Corp.", "Bayani Supplies"}));

    // A name already on file is refused before anything is written.
    doubleClickRow("Name", "ACME Trading Corp.");
    type({"Bayani Supplies", "Manila", QString(), QString(), QString()});
    window->tbSave->click();
    // The check finds the typed name in the row of another supplier. The address "Manila", typed
    // along with it, is not stored either.
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              QStringList{"Supplier name \"Bayani Supplies\" is already on file."});
    EXPECT_TRUE(onRecordPage());
    EXPECT_EQ(rows("SELECT NAME, ADDRESS FROM PAYEE ORDER BY NAME"),
              (QStringList{"ACME Trading Corp.|Cebu", "Bayani Supplies|Davao"}));

    // Delete after typing another name deletes the row that was opened, not a row of the typed name.
    prompts.answerConfirm(true);
    window->tbDelete->click();
    // At this point the page shows "Bayani Supplies" but was opened from "ACME Trading Corp.". The
    // row that remains tells the two apart: a delete by the typed name would have left the other
    // one.
    EXPECT_EQ(rows("SELECT NAME FROM PAYEE"), QStringList{"Bayani Supplies"});
    EXPECT_EQ(listed("Name"), QStringList{"Bayani Supplies"});
}

TEST_F(MasterFilesTest, ACustomerOpenedTwiceSavesOnlyOverWhatItOpened) {
    exec("INSERT INTO PAYOR (NAME) VALUES ('Dela Paz Farms')");
    open<TfrmCustomers>();
    doubleClickRow("Name", "Dela Paz Farms");
    // Another workstation renames it meanwhile: this save would overwrite a row it never saw.
    exec("UPDATE PAYOR SET NAME = 'Dela Paz Farms Inc.'");
    type({"Dela Paz Agri"});
    window->tbSave->click();
    // The save looks for the name the record was opened with, "Dela Paz Farms". After the rename
    // no row has it, so the save is refused instead of changing or adding a row.
    const QStringList errors = prompts.texts(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("no longer on file"))) << errors[0].toStdString();
    EXPECT_EQ(rows("SELECT NAME FROM PAYOR"), QStringList{"Dela Paz Farms Inc."});
    EXPECT_TRUE(onRecordPage());
}

TEST_F(MasterFilesTest, ASupplierChangedElsewhereSinceItWasOpenedIsNotOverwritten) {
    exec("INSERT INTO PAYEE (NAME, ADDRESS, TIN) VALUES ('Mabuhay Printing', 'Tagum', '111')");
    open<TfrmSuppliers>();
    doubleClickRow("Name", "Mabuhay Printing");
    // The other change is to the TIN, while the user types an address. The save is refused even
    // though the two touch different columns.
    exec("UPDATE PAYEE SET TIN = '111-222' WHERE NAME = 'Mabuhay Printing'");
    type({QString(), "Tagum City", QString(), QString(), QString()});
    window->tbSave->click();
    const QStringList errors = prompts.texts(PromptKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("changed on another workstation")))
        << errors[0].toStdString();
    // The typed "Tagum City" was not stored, and the other workstation's TIN is intact.
    EXPECT_EQ(rows("SELECT ADDRESS, TIN FROM PAYEE"), QStringList{"Tagum|111-222"});
    EXPECT_TRUE(onRecordPage());
    // The record is shown again as stored now, with nothing left to ask about.
    EXPECT_EQ(editTexts().at(1).toStdString(), "Tagum");
    EXPECT_EQ(editTexts().at(4).toStdString(), "111-222");
    // As the page now equals the stored row, Back in the next step has nothing to ask about and no
    // answer is queued for it.
    EXPECT_FALSE(window->recordModified());

    // Back and opened again, it shows what is stored and saves.
    window->tbBack->click();
    doubleClickRow("Name", "Mabuhay Printing");
    EXPECT_EQ(editTexts().at(4).toStdString(), "111-222");
    type({QString(), "Tagum City", QString(), QString(), QString()});
    window->tbSave->click();
    EXPECT_EQ(rows("SELECT ADDRESS, TIN FROM PAYEE"), QStringList{"Tagum City|111-222"});
}

TEST_F(MasterFilesTest, TypeAheadFindsByPrefixAndBackspaceWidensIt) {
    const QString center = QStringLiteral("INSERT INTO COSTCENTER (CENTERCODE, NAME) VALUES (?, ?)");
    // The first element is spelled out as a std::pair so that the compiler can deduce the type for
    // the braced ones after it.
    for (const auto& [code, name] : {std::pair{"1011", "Mayor"}, {"1021", "Council"}, {"4411", "Health"}})
        exec(center, {code, name});
    open<TfrmCostCenters>();
    typeInList("4");
    EXPECT_EQ(current("Code"), QStringLiteral("4411"));
    QTest::keyClick(window->DBGrid1, Qt::Key_Backspace);
    // Backspace has emptied the search, so it starts over: 1 and 10 stand on 1011, M is ignored,
    // and 2 makes it 102, which moves to 1021.
    typeInList("10M2");
    EXPECT_EQ(window->TypeAheadText(), QStringLiteral("102")); // letters do not extend the search
    EXPECT_EQ(window->Label3->text(), QStringLiteral("102"));
    EXPECT_EQ(current("Code"), QStringLiteral("1021"));
    typeInList("9");
    EXPECT_EQ(current("Code"), QStringLiteral("1021")); // nothing begins with 1029: the row stays
    // The 9 that found nothing is still part of the search text, so the three Backspaces take 1029
    // to 102, then 10, then 1.
    QTest::keyClick(window->DBGrid1, Qt::Key_Backspace);
    QTest::keyClick(window->DBGrid1, Qt::Key_Backspace);
    QTest::keyClick(window->DBGrid1, Qt::Key_Backspace);
    EXPECT_EQ(window->Label3->text(), QStringLiteral("1"));
    // Both 1011 and 1021 begin with 1. A shortened search goes back to the first match in the list
    // and does not stay on the row it had reached.
    EXPECT_EQ(current("Code"), QStringLiteral("1011"));
    QTest::keyClick(window->DBGrid1, Qt::Key_Backspace);
    EXPECT_TRUE(window->Label3->text().isEmpty());
    typeInList("4");
    EXPECT_EQ(current("Code"), QStringLiteral("4411"));
    // Showing the window again starts a new search, so the 4 typed above does not become part of
    // the next one.
    reshow();
    EXPECT_TRUE(window->TypeAheadText().isEmpty());

    // Personnel: by name, in code order, case-sensitive.
    const QString person = QStringLiteral("INSERT INTO PERSONNEL (EMPCODE, NAME) VALUES (?, ?)");
    for (const auto& [code, name] : {std::pair{"001", "SANTOS, ANA"},
                                     {"002", "REYES, JOSE"},
                                     {"003", "SANTIAGO, BEN"},
                                     {"004", "Ramos"}})
        exec(person, {code, name});
    open<TfrmPersonnel>();
    typeInList("SANTI");
    EXPECT_EQ(current("EmpCode"), QStringLiteral("003"));
    QTest::keyClick(window->DBGrid1, Qt::Key_Backspace);
    EXPECT_EQ(current("EmpCode"), QStringLiteral("001"));
    reshow();
    typeInList("santos");
    EXPECT_EQ(current("EmpCode"), QStringLiteral("001")); // lower case finds nothing: the first row stays
    reshow();
    // R alone finds REYES in 002. The small a then fits only Ramos, because case counts.
    typeInList("Ra");
    EXPECT_EQ(current("EmpCode"), QStringLiteral("004"));
    // Enter opens the row found by typing, so in this window a record can be reached without the
    // mouse.
    QTest::keyClick(window->DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(onRecordPage());
    EXPECT_EQ(editTexts(), (QStringList{"004", "Ramos"}));
    EXPECT_EQ(window->edits().at(0)->maxLength(), 3);
}

TEST_F(MasterFilesTest, BackAndCloseAskBeforeDroppingTypedChanges) {
    exec("INSERT INTO PAYOR (NAME) VALUES ('Santos Rice Mill')");
    open<TfrmCustomers>();
    doubleClickRow("Name", "Santos Rice Mill");
    window->tbBack->click(); // nothing typed: no question
    EXPECT_FALSE(onRecordPage());
    EXPECT_TRUE(prompts.shown().empty());

    doubleClickRow("Name", "Santos Rice Mill");
    type({"Santos Rice Mill II"});
    // Each question gets an answer queued just before the click that raises it. No must leave
    // things as they are: the record page stays after Back, and the window stays open after Close.
    prompts.answerConfirm(false);
    window->tbBack->click();
    EXPECT_TRUE(onRecordPage());
    prompts.answerConfirm(false);
    window->tbClose->click();
    EXPECT_TRUE(window->isVisible());
    // Two copies of the same question, one raised by Back and one by Close. The first Back added
    // none, since nothing had been typed.
    EXPECT_EQ(prompts.texts(PromptKind::Confirm), QStringList(2, ui::DiscardChangesQuestion()));
    prompts.answerConfirm(true);
    window->tbClose->click();
    EXPECT_FALSE(window->isVisible());
    // Closing after Yes drops the typed name, and the stored one is unchanged.
    EXPECT_EQ(rows("SELECT NAME FROM PAYOR"), QStringList{"Santos Rice Mill"});
}

} // namespace
