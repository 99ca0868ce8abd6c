// The supplier ledger: a supplier's check and cash vouchers of every fund and year, its print and export.
#include "ledgers/SupplierLedger.h"
#include "platform/data/MemTable.h"
#include "platform/report/ReportOutput.h"
#include "platform/xlsx/Workbook.h"
#include "tests/journals/RegisterFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QJsonObject>

using namespace vantor;
using namespace vantor::ledgers;
using namespace vantor::test;

namespace {

// Checks the supplier ledger from the database rows to its printed and exported forms. SetUp
// enters one check voucher and one cash voucher of the same supplier and a voucher of another
// payee, and the tests load the ledger by supplier name. The output tests first define the fields
// of a memory table, then fill it from the loaded ledger, and build the PDF, the clipboard text
// and the workbook from that table. The name is the key throughout: the payee details, the check
// vouchers and the cash vouchers are all found by it.
const QString kAcme = "ACME TRADING";

// ACME TRADING: a check voucher of 2024 (header AMOUNT 999.00, credit lines 600.00 + 400.00) and a cash
// voucher of the Special Education Fund in 2023 (officer ACME TRADING, 250.00); another payee's voucher.
class SupplierLedgerTest : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        payee(kAcme);
        voucher("100-2024-03-0001", "2024-03-04", "CKD");
        // The header amount differs from the lines so that the source of the ledger's figure
        // shows: 600.00 + 400.00 gives 1000, while a ledger reading the header would show 999.
        exec("UPDATE JEVH SET AMOUNT = 999.00 WHERE JEVNUM = '100-2024-03-0001'");
        line("100-2024-03-0001", 1, "50203010", "1000.00", {});
        line("100-2024-03-0001", 2, "10102010", {}, "600.00");
        line("100-2024-03-0001", 3, "10102010", {}, "400.00");
        exec("INSERT INTO JEVDATACKD (JEVNUM, PAYEE, CHECKNUM, CHECKDATE, DVNUM, RCINUM, INVOICENUM, MODE)"
             " VALUES ('100-2024-03-0001', ?, '000123', '2024-03-05', 'DV-1', 'RCI-1', 'INV-1', 'MOOE')",
             {kAcme});
        voucher("200-2023-07-0001", "2023-07-01", "CSD", "200", "");
        line("200-2023-07-0001", 1, "50203010", "250.00", {});
        line("200-2023-07-0001", 2, "10101010", {}, "250.00");
        // A cash voucher names its supplier in OFFICER of JEVDATACSD, a check voucher in PAYEE of
        // JEVDATACKD. The ledger has to look in both to find the two rows.
        exec("INSERT INTO JEVDATACSD (JEVNUM, OFFICER, REFNUM) VALUES ('200-2023-07-0001', ?, 'R-1')",
             {kAcme});
        // Same date and type as the supplier's check voucher, so the payee name alone keeps its
        // 77.00 out of the ledger.
        voucher("100-2024-03-0002", "2024-03-04", "CKD");
        line("100-2024-03-0002", 1, "10102010", {}, "77.00");
        checkData("100-2024-03-0002", "PS", "OTHER SUPPLIER");
    }
    // Gives each payee the same address and TIN, so a test sees from "Main St." that the PAYEE row
    // was found by name.
    void payee(const QString& name) {
        exec("INSERT INTO PAYEE (NAME, ADDRESS, CONTACTNUM, VATCODE, TIN) VALUES (?, 'Main St.', '555-1234',"
             " 'VAT', '123-456')",
             {name});
    }
    // Joins eight fields per row. A cash voucher has no check, DV, RCI or invoice data, and its
    // null check date formats as an empty string, so those places stay blank between the bars.
    QStringList shown(const SupplierLedger& l) {
        QStringList out;
        for (const SupplierLedgerRow& r : l.Rows)
            out << QStringList{r.JEVNum,
                               r.JEVDate.toString("yyyy-MM-dd"),
                               r.CheckNum,
                               r.CheckDate.toString("MM/dd"),
                               r.Debit.toPlainString(),
                               r.DVNum,
                               r.RCINum,
                               r.InvNum}
                       .join('|');
        return out;
    }
};

} // namespace

TEST_F(SupplierLedgerTest, CheckAndCashVouchersOfEveryFundAndYear) {
    const SupplierLedger l = LoadSupplierLedger(database(), kAcme);
    EXPECT_EQ(l.Details.Address, "Main St.");
    EXPECT_EQ(l.Details.TIN, "123-456");
    // The rows come in date order across funds: the voucher of fund 200 from 2023 stands before
    // that of fund 100 from 2024.
    EXPECT_EQ(shown(l), (QStringList{"200-2023-07-0001|2023-07-01|||250|||",
                                     "100-2024-03-0001|2024-03-04|000123|03/05|1000|DV-1|RCI-1|INV-1"}));
    EXPECT_EQ(l.Rows[0].Debit.toPlainString(), "250");
    EXPECT_EQ(l.Rows[1].Particulars, "Particulars of 100-2024-03-0001");
}

TEST_F(SupplierLedgerTest, UnknownAndLongNames) {
    // A name without payee record or vouchers is no error; it gives an empty ledger with empty
    // details.
    const SupplierLedger none = LoadSupplierLedger(database(), "NOBODY");
    EXPECT_TRUE(none.Rows.isEmpty());
    EXPECT_TRUE(none.Details.Address.isEmpty());

    const QString longName = "A SUPPLIER WHOSE NAME RUNS TO FORTY-FIVE CHAR";
    // Guards the case itself: if the literal were edited to another length, the test would stop
    // here instead of passing on a shorter name.
    ASSERT_EQ(longName.size(), 45);
    payee(longName);
    voucher("100-2024-05-0001", "2024-05-02", "CKD");
    line("100-2024-05-0001", 1, "10102010", {}, "12.00");
    checkData("100-2024-05-0001", "PS", longName);
    EXPECT_TRUE(LoadSupplierNames(database()).contains(longName));
    const SupplierLedger l = LoadSupplierLedger(database(), longName);
    EXPECT_EQ(l.Details.Address, "Main St.");
    ASSERT_EQ(l.Rows.size(), 1);
    // The voucher has a single credit line of 12.00 and no debit line, so the row's Debit is taken
    // from the voucher's credit side.
    EXPECT_EQ(l.Rows[0].Debit.toPlainString(), "12");
}

TEST_F(SupplierLedgerTest, VoucherWithoutLinesCountsZero) {
    voucher("100-2024-06-0001", "2024-06-01", "CKD");
    checkData("100-2024-06-0001", "PS", kAcme);
    const SupplierLedger l = LoadSupplierLedger(database(), kAcme);
    // Two rows come from SetUp. The new voucher has the latest date, so it is the third, and the
    // size check must come before the indexing.
    ASSERT_EQ(l.Rows.size(), 3);
    EXPECT_TRUE(l.Rows[2].Debit.isZero());
}

TEST_F(SupplierLedgerTest, SearchFindsPayeesContainingTheText) {
    // The search ignores case and lists a name once, although ACME TRADING stands in a check
    // voucher and a cash voucher as well as in PAYEE.
    EXPECT_EQ(SearchSupplierPayees(database(), "acme"), QStringList{kAcme});
    EXPECT_EQ(SearchSupplierPayees(database(), "SUPPLIER"), QStringList{"OTHER SUPPLIER"});
    // Quotes and semicolons are matched as plain text: the search finds no such name and returns
    // an empty list without an SQL error.
    EXPECT_TRUE(SearchSupplierPayees(database(), "'; DROP TABLE PAYEE; --").isEmpty());
}

TEST_F(SupplierLedgerTest, PrintOnLegalLandscapeWithTotals) {
    data::MemTable Ledger;
    // The fields must exist before the fill, which writes into them.
    DefineSupplierLedgerFields(Ledger);
    FillSupplierLedgerTable(Ledger, LoadSupplierLedger(database(), kAcme));
    const QString pdf = dir.file("ledger.pdf");
    ASSERT_TRUE(report::writePdf(LayoutSupplierLedger(Ledger, kAcme), pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("SUPPLIER LEDGER"));
    EXPECT_TRUE(text.contains("ACME TRADING"));
    EXPECT_TRUE(text.contains("TOTALS"));
    // The total of both rows, 250.00 + 1000.00.
    EXPECT_TRUE(text.contains("1,250.00"));
    const PdfLayout layout = pdfWords(pdf);
    ASSERT_FALSE(layout.pages.isEmpty());
    // PDF sizes are in points, 72 to the inch: 14 x 72 = 1008 across and 8.5 x 72 = 612 down.
    EXPECT_NEAR(layout.pages[0].width(), 1008, 1); // 14 in across
    EXPECT_NEAR(layout.pages[0].height(), 612, 1);
}

TEST_F(SupplierLedgerTest, ExportClipboardAndWorkbook) {
    data::MemTable Ledger;
    DefineSupplierLedgerFields(Ledger);
    FillSupplierLedgerTable(Ledger, LoadSupplierLedger(database(), kAcme));
    // Dropping empty parts removes the piece after a final line break. The cells are split
    // separately below without that flag, so blank cells keep their place.
    const QStringList lines = SupplierLedgerClipboardText(Ledger).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // Dates are written month first, and amounts are padded on the left to twelve characters, zero
    // included.
    EXPECT_EQ(lines[0].split('\t'), (QStringList{"200-2023-07-0001", "07/01/2023", "", "", "      250.00",
                                                 "        0.00", "", "", "Particulars of 200-2023-07-0001"}));

    xlsx::Workbook wb = xlsx::Workbook::create();
    WriteSupplierLedgerSheet(wb.sheet(1), Ledger);
    const QString path = dir.file("Supplier Ledger.xlsx");
    wb.save(path);
    // The saved file is read back through openpyxl rather than the xlsx module that wrote it, so a
    // mistake shared by writer and reader cannot hide.
    const QJsonObject book = openpyxlRead(path);
    const QJsonObject cells =
        book["sheet"].toObject()[book["active"].toString()].toObject()["cells"].toObject();
    EXPECT_EQ(cells["B1"].toObject()["value"].toString(), "200-2023-07-0001");
    // The data starts in row 1 with no heading row. A JSON value that is text would convert to 0
    // here, so the amounts must be stored as numbers.
    EXPECT_DOUBLE_EQ(cells["F1"].toObject()["value"].toDouble(), 250.0);
    EXPECT_DOUBLE_EQ(cells["F2"].toObject()["value"].toDouble(), 1000.0);
    // The check number must be stored as text; as a number it would lose its leading zeros.
    EXPECT_EQ(cells["D2"].toObject()["value"].toString(), "000123");
}
