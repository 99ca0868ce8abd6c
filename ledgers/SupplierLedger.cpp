/*
 * Reads one payee's vouchers from the database and turns them into a memory table, from which the
 * clipboard text, the worksheet and the printed report are all made. The loaders each open their
 * own read-only transaction and return plain values, so nothing downstream touches the database.
 * The table's fields must be defined before it is filled, and filled before any of the three
 * outputs is asked for. The outputs use the same nine columns in the same order, so a change to
 * one column has to be made in the field definitions, the filling, the column list and both
 * exports.
 */
#include "ledgers/SupplierLedger.h"

#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"
#include "platform/xlsx/Workbook.h"

namespace vantor::ledgers {

namespace {

// Shared by the clipboard text and the printed totals, so an amount has the same two-decimal form
// in both.
const QString kAmount = QStringLiteral("%12.2n");

// An invalid date becomes an empty string, which keeps its place between the tabs of a clipboard
// line.
QString usDate(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// One printed column. The field must be a name defined by DefineSupplierLedgerFields, x and w are
// report pixels, and kind picks both the display format and the alignment.
struct Col {
    const char* field;
    const char* title;
    qreal x;
    qreal w;
    int kind; // 0 text, 1 date, 2 amount
};
// Legal landscape inside 12.7 mm margins: about 1248 report pixels.
constexpr Col kCols[] = {{"JEVNum", "JEV No.", 0, 170, 0},
                         {"JEVDate", "JEV Date", 172, 80, 1},
                         {"CheckNum", "Check No.", 254, 100, 0},
                         {"CheckDate", "Check Date", 356, 80, 1},
                         {"Debit", "Debit", 438, 100, 2},
                         {"Credit", "Credit", 540, 100, 2},
                         {"DVNum", "DV #", 648, 120, 0},
                         {"RCINum", "RCI #", 770, 100, 0},
                         {"Particulars", "Particulars", 872, 376, 0}};
// The right edge of the last column: Particulars starts at 872 and is 376 wide, which gives 1248.
// The rules and centred titles span this width, so it must follow any change to kCols.
constexpr qreal kWidth = 1248;
constexpr qreal kLine = 16;

} // namespace

// Sorting is done by the database on the stored value and trimming comes after it. There is no
// DISTINCT, so a name held twice in PAYEE is returned twice.
QStringList LoadSupplierNames(db::Database& db) {
    QStringList names;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT NAME FROM PAYEE ORDER BY NAME"));
    for (q.open(); !q.eof(); q.next())
        names << q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return names;
}

// The credit sum is a subquery per voucher, so joining the side table cannot multiply it. The cash
// half fills the check, DV, RCI and invoice columns with typed NULLs, because both halves of a
// UNION need matching columns. UNION ALL merges no rows, and the sort uses column positions
// because it applies to the combined result. LoadSupplierLedger reads the columns by index, so
// their order must stay in step with it.
QString SupplierLedgerSql() {
    return QStringLiteral(
        "SELECT H.JEVNUM, H.JEVDATE, K.CHECKNUM, K.CHECKDATE,"
        " (SELECT SUM(D.CREDIT) FROM JEVD D WHERE D.JEVNUM = H.JEVNUM PLAN (D INDEX (JEVD_JEVNUM))),"
        " K.DVNUM, K.RCINUM, H.PARTICULARS, K.INVOICENUM, K.INVOICEDATE"
        " FROM JEVDATACKD K JOIN JEVH H ON H.JEVNUM = K.JEVNUM"
        " WHERE K.PAYEE = :NAME"
        " PLAN JOIN (K INDEX (JEVDATACKD_PAYEE), H INDEX (JEVH_JEVNUM))"
        " UNION ALL"
        " SELECT H.JEVNUM, H.JEVDATE, CAST(NULL AS CHAR(20)), CAST(NULL AS DATE),"
        " (SELECT SUM(D.CREDIT) FROM JEVD D WHERE D.JEVNUM = H.JEVNUM PLAN (D INDEX (JEVD_JEVNUM))),"
        " CAST(NULL AS CHAR(30)), CAST(NULL AS CHAR(30)), H.PARTICULARS, CAST(NULL AS CHAR(30)),"
        " CAST(NULL AS DATE)"
        " FROM JEVDATACSD C JOIN JEVH H ON H.JEVNUM = C.JEVNUM"
        " WHERE C.OFFICER = :NAME"
        " PLAN JOIN (C INDEX (JEVDATACSD_OFFICER), H INDEX (JEVH_JEVNUM))"
        " ORDER BY 2, 1");
}

// Reads the payee's details first and the vouchers second, both by the trimmed name. The vouchers
// hold the name itself, so the ledger is read even when PAYEE has no matching row.
SupplierLedger LoadSupplierLedger(db::Database& db, const QString& name) {
    SupplierLedger l;
    l.Details.Name = name.trimmed();
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    {
        // The inner block ends this query's life before the ledger query is created in the same
        // transaction.
        db::Query q(db, work.tr());
        q.setSql(
            QStringLiteral("SELECT FIRST 1 ADDRESS, CONTACTNUM, VATCODE, TIN FROM PAYEE WHERE NAME = :NAME"));
        q.bind(QStringLiteral("NAME"), l.Details.Name);
        q.open();
        if (!q.eof()) {
            l.Details.Address = q.field(0).asString().trimmed();
            l.Details.ContactNum = q.field(1).asString().trimmed();
            l.Details.VATCode = q.field(2).asString().trimmed();
            l.Details.TIN = q.field(3).asString().trimmed();
        }
    }
    db::Query q(db, work.tr());
    q.setSql(SupplierLedgerSql());
    q.bind(QStringLiteral("NAME"), l.Details.Name);
    for (q.open(); !q.eof(); q.next()) {
        SupplierLedgerRow r;
        r.JEVNum = q.field(0).asString().trimmed();
        r.JEVDate = q.field(1).asDate();
        r.CheckNum = q.field(2).asString().trimmed();
        // A NULL date stays an invalid QDate, which FillSupplierLedgerTable tests for. Each row of
        // the cash half arrives this way, for the check date and the invoice date alike.
        if (!q.field(3).isNull()) r.CheckDate = q.field(3).asDate();
        // SUM gives NULL, not zero, for a voucher without lines, so it is turned into a zero
        // amount here.
        r.Debit = q.field(4).isNull() ? Currency() : q.field(4).asCurrency();
        r.DVNum = q.field(5).asString().trimmed();
        r.RCINum = q.field(6).asString().trimmed();
        r.Particulars = q.field(7).asString().trimmed();
        r.InvNum = q.field(8).asString().trimmed();
        if (!q.field(9).isNull()) r.InvDate = q.field(9).asDate();
        l.Rows << r;
    }
    q.close();
    work.commit();
    return l;
}

// Searches the names written on check vouchers, not the PAYEE master, so it also finds payees that
// have no master row. CONTAINING matches anywhere in the name and has no wildcards, so a percent
// sign or underscore in the text is an ordinary character.
QStringList SearchSupplierPayees(db::Database& db, const QString& text) {
    QStringList payees;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(
        QStringLiteral("SELECT DISTINCT PAYEE FROM JEVDATACKD WHERE PAYEE CONTAINING :TEXT ORDER BY PAYEE"));
    q.bind(QStringLiteral("TEXT"), text.trimmed());
    for (q.open(); !q.eof(); q.next())
        payees << q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return payees;
}

// Clearing the fields first lets this be called again on a table that is already defined. The
// names are the contract with the filling, the exports and kCols, which look fields up by name.
void DefineSupplierLedgerFields(data::MemTable& Ledger) {
    using data::FieldType;
    Ledger.clearFields();
    Ledger.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    Ledger.addField(QStringLiteral("JEVDate"), FieldType::Date);
    Ledger.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);
    Ledger.addField(QStringLiteral("CheckDate"), FieldType::Date);
    Ledger.addField(QStringLiteral("Debit"), FieldType::Currency);
    Ledger.addField(QStringLiteral("Credit"), FieldType::Currency);
    Ledger.addField(QStringLiteral("DVNum"), FieldType::Text, 30);
    Ledger.addField(QStringLiteral("RCINum"), FieldType::Text, 30);
    Ledger.addField(QStringLiteral("Particulars"), FieldType::Text, 500);
    Ledger.addField(QStringLiteral("InvNum"), FieldType::Text, 30);
    Ledger.addField(QStringLiteral("InvDate"), FieldType::Date);
    Ledger.addField(QStringLiteral("PONum"), FieldType::Text, 10);
    Ledger.addField(QStringLiteral("PODate"), FieldType::Date);
}

// Replaces whatever the table held; the fields must already be defined. A row without a valid date
// leaves that field unset, and Credit, PONum and PODate get no value here. The table is left on
// its first record.
void FillSupplierLedgerTable(data::MemTable& Ledger, const SupplierLedger& ledger) {
    Ledger.emptyTable();
    for (const SupplierLedgerRow& r : ledger.Rows) {
        Ledger.append();
        Ledger.setValue(QStringLiteral("JEVNum"), r.JEVNum);
        if (r.JEVDate.isValid()) Ledger.setValue(QStringLiteral("JEVDate"), r.JEVDate);
        Ledger.setValue(QStringLiteral("CheckNum"), r.CheckNum);
        if (r.CheckDate.isValid()) Ledger.setValue(QStringLiteral("CheckDate"), r.CheckDate);
        Ledger.setValue(QStringLiteral("Debit"), r.Debit);
        Ledger.setValue(QStringLiteral("DVNum"), r.DVNum);
        Ledger.setValue(QStringLiteral("RCINum"), r.RCINum);
        Ledger.setValue(QStringLiteral("Particulars"), r.Particulars);
        Ledger.setValue(QStringLiteral("InvNum"), r.InvNum);
        if (r.InvDate.isValid()) Ledger.setValue(QStringLiteral("InvDate"), r.InvDate);
        Ledger.post();
    }
    Ledger.first();
}

// Reads records by index, so the cursor of the table on screen does not move. Each row ends with a
// newline, the last one included, and an empty table gives an empty string.
QString SupplierLedgerClipboardText(const data::MemTable& Ledger) {
    QString text;
    for (int i = 0; i < Ledger.recordCount(); ++i) {
        const data::Record r = Ledger.record(i);
        const QStringList cols{r.asString(QStringLiteral("JEVNum")),
                               usDate(r.asDate(QStringLiteral("JEVDate"))),
                               r.asString(QStringLiteral("CheckNum")),
                               usDate(r.asDate(QStringLiteral("CheckDate"))),
                               report::printfAmount(kAmount, r.asCurrency(QStringLiteral("Debit"))),
                               report::printfAmount(kAmount, r.asCurrency(QStringLiteral("Credit"))),
                               r.asString(QStringLiteral("DVNum")),
                               r.asString(QStringLiteral("RCINum")),
                               r.asString(QStringLiteral("Particulars"))};
        text += cols.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void WriteSupplierLedgerSheet(xlsx::Worksheet& sheet, const data::MemTable& Ledger) {
    using xlsx::CellRef;
    for (int i = 0; i < Ledger.recordCount(); ++i) {
        const data::Record r = Ledger.record(i);
        // Sheet rows count from 1 and no heading is written, so record 0 goes to row 1, in columns
        // 2 to 10.
        const int row = i + 1;
        sheet.setText(CellRef{row, 2}, r.asString(QStringLiteral("JEVNum")));
        const QDate jevDate = r.asDate(QStringLiteral("JEVDate"));
        // An invalid date leaves the cell blank, and valid ones are written as dates so that the
        // sheet can sort and calculate with them.
        if (jevDate.isValid()) sheet.setDate(CellRef{row, 3}, jevDate);
        sheet.setText(CellRef{row, 4}, r.asString(QStringLiteral("CheckNum")));
        const QDate checkDate = r.asDate(QStringLiteral("CheckDate"));
        if (checkDate.isValid()) sheet.setDate(CellRef{row, 5}, checkDate);
        sheet.setNumber(CellRef{row, 6}, r.asCurrency(QStringLiteral("Debit")));
        sheet.setNumber(CellRef{row, 7}, r.asCurrency(QStringLiteral("Credit")));
        sheet.setText(CellRef{row, 8}, r.asString(QStringLiteral("DVNum")));
        sheet.setText(CellRef{row, 9}, r.asString(QStringLiteral("RCINum")));
        sheet.setText(CellRef{row, 10}, r.asString(QStringLiteral("Particulars")));
    }
    // With no records the range would end at row 0, above its own start, so the format is set only
    // when there are rows.
    if (Ledger.recordCount() > 0)
        sheet.setNumberFormat(xlsx::Range(CellRef{1, 6}, CellRef{Ledger.recordCount(), 7}),
                              xlsx::numfmt::Accounting2);
}

// Builds the bands from kCols, adds up the totals beforehand and lays the pages out before
// returning. The result is a finished page model, so the table may change afterwards without
// affecting it.
report::PageModel LayoutSupplierLedger(const data::MemTable& Ledger, const QString& supplierName,
                                       const QDateTime& printed) {
    report::Report r;
    r.title = QStringLiteral("Supplier Ledger");
    r.page = report::PageSetup::paper(report::PaperKind::Legal, report::Orientation::Landscape);
    r.page.margins = report::Margins::all(report::fromMm(12.7));
    r.printTime = printed;

    report::Band& title = r.titleBand.emplace(0);
    title.label(supplierName, {0, 0, kWidth, 20}).named(QStringLiteral("QRLabel7")).center().size(12).bold();
    title.label(QStringLiteral("SUPPLIER LEDGER"), {0, 22, kWidth, 20})
        .named(QStringLiteral("Title"))
        .center()
        .size(11)
        .bold();
    // The band was created with height 0; 48 leaves a small gap below the second title line, which
    // ends at 42.
    title.height = 48;
    report::Band& heads = r.columnHeader.emplace(kLine + 8);
    heads.hline(0, kWidth, 0);
    for (const Col& c : kCols) {
        report::Element& e = heads.label(QString::fromLatin1(c.title), {c.x, 3, c.w, kLine}).bold();
        if (c.kind == 2) e.right();
    }
    heads.hline(0, kWidth, kLine + 5);

    r.detail.height = kLine;
    for (const Col& c : kCols) {
        // The amount format has sections for positive, negative and zero: 1234.5 prints as
        // 1,234.50 and zero prints blank. Text columns get an empty format.
        const QString format = c.kind == 1   ? QStringLiteral("mm/dd/yyyy")
                               : c.kind == 2 ? QStringLiteral(",0.00;-,0.00; ")
                                             : QString();
        report::Element& e = r.detail.field(QString::fromLatin1(c.field), {c.x, 0, c.w, kLine}, format);
        if (c.kind == 2) e.right();
    }

    // The sums of the printed rows, as the footer shows them.
    Currency debit, credit;
    for (int i = 0; i < Ledger.recordCount(); ++i) {
        debit += Ledger.record(i).asCurrency(QStringLiteral("Debit"));
        credit += Ledger.record(i).asCurrency(QStringLiteral("Credit"));
    }
    report::Band& summary = r.summary.emplace(kLine + 10);
    summary.hline(0, kWidth, 2);
    // The label starts at the Check No. column, 254, and is 100 + 80 wide, so it ends at 434, just
    // short of the Debit column at 438.
    summary.label(QStringLiteral("TOTALS"), {kCols[2].x, 6, kCols[2].w + 80, kLine}).bold();
    summary.label(report::printfAmount(kAmount, debit), {kCols[4].x, 6, kCols[4].w, kLine})
        .named(QStringLiteral("TotalDebit"))
        .bold()
        .right();
    summary.label(report::printfAmount(kAmount, credit), {kCols[5].x, 6, kCols[5].w, kLine})
        .named(QStringLiteral("TotalCredit"))
        .bold()
        .right();

    // The report holds only a pointer to this local adapter, so layout() has to run before the
    // function returns and the adapter is destroyed.
    report::MemTableRows rows(Ledger);
    r.rows = &rows;
    return r.layout();
}

} // namespace vantor::ledgers
