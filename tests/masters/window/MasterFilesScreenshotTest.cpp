// Pictures of the six master-file windows for reviewers, taken only when VANTOR_SCREENSHOTS names a folder
// (scripts/screenshots.sh): <name>.png is the list page, <name>-record.png a record opened on the record
// page.
#include "masters/window/Banks.h"
#include "masters/window/CostCenters.h"
#include "masters/window/Customers.h"
#include "masters/window/EconUnits.h"
#include "masters/window/Personnel.h"
#include "masters/window/Suppliers.h"
#include "tests/masters/window/MasterFileFixture.h"
#include "tests/support/gui/Screenshot.h"

using namespace vantor;
using namespace vantor::masters;

namespace {

class MasterFilesScreenshotTest : public test::MasterFileFixture {
protected:
    void SetUp() override {
        // The skip stands before the base SetUp so that a run without pictures does not prepare a
        // database first. TearDown still runs after a skip, and resetting the empty window pointer
        // there does nothing.
        VANTOR_SKIP_WITHOUT_SCREENSHOTS();
        MasterFileFixture::SetUp();
    }
    // Each inner list is one row. Its values go to the placeholders of the SQL by position, so
    // their number and order must match the column list.
    void insertAll(const QString& sql, const QList<QStringList>& rowsToInsert) {
        for (const QStringList& values : rowsToInsert)
            exec(sql, values);
    }
    // The rows must be in the tables before this is called, because the window loads its list when
    // shown. The key must also be listed in keyField: a failed lookup returns from doubleClickRow
    // alone, so the second picture would still be saved, showing the list page.
    template <class W> void picture(const QString& name, const QString& keyField, const QString& key) {
        open<W>();
        test::saveScreenshot(*window, name);
        doubleClickRow(keyField, key);
        test::saveScreenshot(*window, name + QStringLiteral("-record"));
    }
};

TEST_F(MasterFilesScreenshotTest, Screenshot) {
    insertAll("INSERT INTO COSTCENTER (CENTERCODE, NAME, BUDGETGROUP) VALUES (?, ?, ?)",
              {{"1011", "Office of the Municipal Mayor", "01"},
               {"1021", "Office of the Sangguniang Bayan", "01"},
               {"1031", "Office of the Municipal Treasurer", "01"},
               {"4411", "Municipal Health Office", "03"},
               {"8751", "Municipal Agriculture Office", "07"}});
    // The group codes match the BUDGETGROUP values above: center 4411 has group 03, which is named
    // here. Group 02 has no center.
    insertAll("INSERT INTO OFFICEGROUPS (GROUPCODE, GROUPNAME) VALUES (?, ?)",
              {{"01", "General Public Services"},
               {"02", "Education"},
               {"03", "Health, Nutrition and Population Control"},
               {"07", "Economic Services"}});
    picture<TfrmCostCenters>("costcenters", "Code", "4411");

    insertAll(
        "INSERT INTO PAYEE (NAME, ADDRESS, CONTACTNUM, VATCODE, TIN) VALUES (?, ?, ?, ?, ?)",
        {{"ACME Office Supplies", "12 Rizal St., Tagum City", "0917 555 0101", "VAT", "123-456-789-000"},
         {"Niño's Hardware", "Poblacion, Sto. Tomas", "0918 222 3344", "NON-VAT", "222-333-444-000"},
         {"Peña Construction", "Km. 5, Davao City", "", "VAT", ""}});
    // The opened supplier has a name with a letter beyond ASCII and a value in each field, so its
    // record page is filled completely. The row after it leaves two fields blank in the list.
    picture<TfrmSuppliers>("suppliers", "Name", "Niño's Hardware");

    insertAll("INSERT INTO PAYOR (NAME) VALUES (?)",
              {{"Dela Paz Farms"}, {"O'Brien Trading"}, {"Santos Rice Mill"}});
    picture<TfrmCustomers>("customers", "Name", "O'Brien Trading");

    insertAll("INSERT INTO PERSONNEL (EMPCODE, NAME) VALUES (?, ?)",
              {{"001", "SANTOS, ANA M."}, {"002", "REYES, JOSE P."}, {"003", "DELA CRUZ, NIÑO B."}});
    picture<TfrmPersonnel>("personnel", "EmpCode", "003");

    // These codes do not begin with 0, so they cannot clash with the standard units 00, 01 and 02
    // that the window adds by itself when shown.
    insertAll("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)",
              {{"10", "Public Market"}, {"11", "Slaughterhouse"}, {"12", "Water System"}});
    picture<TfrmEconUnits>("econunits", "Code", "10");

    insertAll("INSERT INTO BANKS (CODE, NAME, ADDRESS, ACCTNUM) VALUES (?, ?, ?, ?)",
              {{"DBP", "Development Bank of the Philippines", "Tagum City", "0001-0002-03"},
               {"LBP", "Land Bank of the Philippines", "Rizal St., Tagum City", "1234-5678-90"}});
    // Both accounts belong to LBP, the bank opened below, so its record picture has accounts to
    // show. DBP has none.
    insertAll("INSERT INTO BANKACCOUNTS (BANKCODE, ACCTNUM) VALUES (?, ?)",
              {{"LBP", "1234-5678-90"}, {"LBP", "1234-5678-91"}});
    picture<TfrmBanks>("banks", "Code", "LBP");
}

} // namespace
