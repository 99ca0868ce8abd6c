/*
 * Reads one fund's check-disbursement lines on the bank account, turns them into a flat list of
 * detail and total rows, and lays that list out as a printed register. RetrieveCashInBank does the
 * grouping and summing; its rows then pass through a memory table whose fields
 * DefineCashInBankFields must create before FillCashInBankTable sets them. LayoutCashInBank adds
 * up nothing itself, so the order and totals of the list are what gets printed. Field names are
 * repeated as text in the definition, the filling and the print's column list, and must match in
 * all three.
 */
#include "journals/CashInBank.h"

#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include <algorithm>
#include <vector>

namespace vantor::journals {

namespace {

constexpr qreal kWidth = 720;
constexpr qreal kLine = 16;

struct Col {
    const char* field;
    const char* title;
    qreal x;
    qreal w;
    bool amount;
};
// The columns fill kWidth exactly: the last starts at 636 and is 84 wide, ending at 720, so a
// wider column must take its room from another. Credit is right-aligned and ends at 416, hence the
// larger gap before the left-aligned Payee at 424.
constexpr Col kCols[] = {{"JevType", "JEV Type", 0, 60, false}, {"JEVNUM", "JEV No.", 62, 170, false},
                         {"Debit", "Debit", 234, 90, true},     {"Credit", "Credit", 326, 90, true},
                         {"Payee", "Payee", 424, 210, false},   {"PONum", "PO No.", 636, 84, false}};

// The workstation's currency format: thousands separators, two decimals.
const QString kAmount = QStringLiteral(",0.00");

QString usDate(const QDate& d) {
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

struct Sums {
    Currency Debit;
    Currency Credit;
    void add(const Sums& o) {
        Debit += o.Debit;
        Credit += o.Credit;
    }
};

// Both amounts are set even when zero, so a mode without lines still shows figures on its total
// row, unlike a detail row whose amount was NULL.
CashInBankRow totalRow(const QString& label, const Sums& s) {
    CashInBankRow r;
    r.JEVNUM = label;
    r.Debit = s.Debit;
    r.Credit = s.Credit;
    r.Total = true;
    return r;
}

} // namespace

QString ReadBankAcctCode(db::Database& db, db::Transaction& tr) {
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 PARAMVALUE FROM CONFIG WHERE PARAMNAME = :NAME"));
    q.bind(QStringLiteral("NAME"), QStringLiteral("BANKACCTCODE"));
    q.open();
    return q.eof() ? kCashInBankDefaultAccount : q.field(0).asString().trimmed();
}

// The joins are inner, so a voucher without check data, or with another mode, is missing from
// every total, GRAND TOTAL included. The PLAN ties the statement to three named indexes; Firebird
// rejects it if one is renamed or dropped. The caller reads the columns by position.
QString CashInBankSql() {
    return QStringLiteral(
        "SELECT K.MODE, D.JEVNUM, D.DEBIT, D.CREDIT, K.PAYEE, K.PONUM, D.LINENUM"
        " FROM JEVD D JOIN JEVH H ON H.JEVNUM = D.JEVNUM JOIN JEVDATACKD K ON K.JEVNUM = D.JEVNUM"
        " WHERE D.ACCTCODE = :BANK AND D.JEVDATE >= :FROM AND D.JEVDATE < :AFTER AND D.FUNDCODE = :FUND"
        " AND H.FUNDCODE = :FUND AND H.JEVDATE >= :FROM AND H.JEVDATE < :AFTER AND H.JEVTYPE = 'CKD'"
        " AND K.MODE IN ('PS', 'MOOE', 'CO', 'TF')"
        " PLAN JOIN (D INDEX (JEVD_ACCT_DATE), H INDEX (JEVH_JEVNUM), K INDEX (JEVDATACKD_JEVNUM))");
}

// Only the first three characters decide: "200-01" gives "SEF GRAND TOTAL". A code that matches
// none of the three, an empty one included, counts as GF.
QString FundGrandTotalLabel(const QString& fundCode) {
    const QString fund = fundCode.trimmed().left(3);
    QString shortName = QStringLiteral("GF");
    if (fund == QLatin1String("200"))
        shortName = QStringLiteral("SEF");
    else if (fund == QLatin1String("400"))
        shortName = QStringLiteral("SHF");
    else if (fund == QLatin1String("300"))
        shortName = QStringLiteral("TF");
    return shortName + QStringLiteral(" GRAND TOTAL");
}

CashInBankRegister RetrieveCashInBank(db::Database& db, const QString& fundCode, const QDate& from,
                                      const QDate& to) {
    CashInBankRegister reg;
    struct Read {
        CashInBankRow Row;
        int LineNum = 0;
    };
    // Both arrays are indexed by the mode's position in kCashInBankModes, so their size and the
    // loop bounds below must follow that list if a mode is added.
    std::vector<Read> groups[4];
    Sums sums[4];

    db::Work work(db, db::Transaction::Mode::ReadOnly);
    reg.BankAcctCode = ReadBankAcctCode(db, work.tr());
    db::Query q(db, work.tr());
    q.setSql(CashInBankSql());
    q.bind(QStringLiteral("FUND"), fundCode.trimmed());
    q.bind(QStringLiteral("FROM"), from);
    // Comparing with the next day keeps times on the last day in the period: for a `to` of 31
    // January, a JEVDATE of 31 January 23:59 is still below 1 February.
    q.bind(QStringLiteral("AFTER"), to.addDays(1));
    q.bind(QStringLiteral("BANK"), reg.BankAcctCode);
    for (q.open(); !q.eof(); q.next()) {
        const QString mode = q.field(0).asString().trimmed();
        const int g = static_cast<int>(kCashInBankModes.indexOf(mode));
        // Guards the array access: an unlisted mode has index -1.
        if (g < 0) continue;
        Read read;
        read.LineNum = q.field(6).asInt();
        CashInBankRow& r = read.Row;
        r.JevType = mode;
        r.JEVNUM = q.field(1).asString().trimmed();
        // A NULL amount stays unset, so its table cell is left empty, while the sums below take it
        // as zero.
        if (!q.field(2).isNull()) r.Debit = q.field(2).asCurrency();
        if (!q.field(3).isNull()) r.Credit = q.field(3).asCurrency();
        r.Payee = q.field(4).asString().trimmed();
        r.PONum = q.field(5).asString().trimmed();
        sums[g].Debit += r.Debit.value_or(Currency());
        sums[g].Credit += r.Credit.value_or(Currency());
        groups[g].push_back(std::move(read));
    }
    q.close();
    work.commit();

    Sums fund, all;
    for (int g = 0; g < 4; ++g) {
        // The lines come in date order; each group lists them by voucher number and line.
        std::stable_sort(groups[g].begin(), groups[g].end(), [](const Read& a, const Read& b) {
            const int c = a.Row.JEVNUM.compare(b.Row.JEVNUM);
            // Voucher numbers compare as text, so "10" comes before "9" unless they are padded to
            // equal length.
            return c != 0 ? c < 0 : a.LineNum < b.LineNum;
        });
        for (Read& r : groups[g])
            reg.Rows << std::move(r.Row);
        reg.Rows << totalRow(kCashInBankModes[g] + QStringLiteral(" TOTAL"), sums[g]);
        all.add(sums[g]);
        // With debits of PS 100, MOOE 50, CO 25 and TF 10, the fund total written after CO is 175
        // and GRAND TOTAL is 185. The addition has to come before the row for g == 2 is built, or
        // CO would be left out.
        if (g < 3) fund.add(sums[g]);
        if (g == 2) reg.Rows << totalRow(FundGrandTotalLabel(fundCode), fund);
    }
    reg.Rows << totalRow(QStringLiteral("GRAND TOTAL"), all);
    return reg;
}

void DefineCashInBankFields(data::MemTable& JEV) {
    using data::FieldType;
    JEV.clearFields();
    JEV.addField(QStringLiteral("JevType"), FieldType::Text, 5);
    JEV.addField(QStringLiteral("JEVNUM"), FieldType::Text, 30);
    JEV.addField(QStringLiteral("Debit"), FieldType::Currency);
    JEV.addField(QStringLiteral("Credit"), FieldType::Currency);
    JEV.addField(QStringLiteral("Payee"), FieldType::Text, 100);
    JEV.addField(QStringLiteral("PONum"), FieldType::Text, 30);
    JEV.addField(QStringLiteral("Total"), FieldType::Boolean);
}

void FillCashInBankTable(data::MemTable& JEV, const CashInBankRegister& reg) {
    JEV.emptyTable();
    for (const CashInBankRow& r : reg.Rows) {
        JEV.append();
        JEV.setValue(QStringLiteral("JevType"), r.JevType);
        JEV.setValue(QStringLiteral("JEVNUM"), r.JEVNUM);
        if (r.Debit) JEV.setValue(QStringLiteral("Debit"), *r.Debit);
        if (r.Credit) JEV.setValue(QStringLiteral("Credit"), *r.Credit);
        JEV.setValue(QStringLiteral("Payee"), r.Payee);
        JEV.setValue(QStringLiteral("PONum"), r.PONum);
        JEV.setValue(QStringLiteral("Total"), r.Total);
        JEV.post();
    }
    JEV.first();
}

report::PageModel LayoutCashInBank(const data::MemTable& JEV, const CashInBankHeading& h) {
    report::Report r;
    r.title = QStringLiteral("Cash in Bank");
    r.page = report::PageSetup::paper(report::PaperKind::Folio, report::Orientation::Portrait);
    r.page.margins = report::Margins::all(report::fromMm(12.7));
    r.printTime = h.Printed;

    report::Band& header = r.pageHeader.emplace(0);
    qreal y = 0;
    header.label(h.Heading1, {0, y, kWidth, 20})
        .named(QStringLiteral("HeadingLine1"))
        .center()
        .size(12)
        .bold();
    // y moves on inside the rectangle, so the order of these calls sets the positions: headings at
    // 0, 22 and 44, rules at 70 and 92 with the column titles between them, and a band height of
    // 96.
    header.label(QStringLiteral("CASH IN BANK"), {0, y += 22, kWidth, 20})
        .named(QStringLiteral("Title"))
        .center()
        .size(11)
        .bold();
    header
        .label(QStringLiteral("For the Period ") + usDate(h.From) + QStringLiteral(" - ") + usDate(h.To),
               {0, y += 22, kWidth, kLine + 2})
        .named(QStringLiteral("Period"))
        .center();
    y += 26;
    header.hline(0, kWidth, y);
    for (const Col& c : kCols) {
        report::Element& e = header.label(QString::fromLatin1(c.title), {c.x, y + 3, c.w, kLine}).bold();
        if (c.amount) e.right();
    }
    y += kLine + 6;
    header.hline(0, kWidth, y);
    header.height = y + 4;

    r.detail.height = kLine;
    for (const Col& c : kCols) {
        report::Element& e = r.detail.field(QString::fromLatin1(c.field), {c.x, 0, c.w, kLine},
                                            c.amount ? kAmount : QString());
        if (c.amount) e.right();
    }

    report::Band& summary = r.summary.emplace(kLine + 8);
    summary.hline(0, kWidth, 2);
    // This pattern writes minutes as nn and months as mm, whereas the Qt pattern in usDate needs
    // MM for months.
    summary.system(report::SystemData::DateTime, {0, 6, 300, kLine}, QStringLiteral("mm/dd/yyyy hh:nn:ss"))
        .named(QStringLiteral("Printed"));

    // The report only points to this local row source, so the layout has to be finished before the
    // function returns.
    report::MemTableRows rows(JEV);
    r.rows = &rows;
    return r.layout();
}

} // namespace vantor::journals
