/*
 * Supplies what is special to the check disbursement journal of one bank sub-account: its list of
 * sub-accounts, template name, row fields, SQL, sheet layout and rows. The account columns are not
 * fixed but come from the template's codes as JournalColumns. DefineBankJournal makes a field of
 * each code, and FillBankJournal then needs rows defined with the same columns. FillBankJournal
 * also totals the accounts into a CommDevRecap, which the layout's recap callback reads later by
 * reference, so that object has to outlive the layout and be filled before the recap sheet is
 * written.
 */
#include "journals/BanksJournal.h"

#include "core/TableNames.h"
#include "journals/CommDevBooks.h"
#include "journals/JournalError.h"
#include "journals/VoucherBlock.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace vantor::journals {

using data::FieldType;
using xlsx::BorderIndex;
using xlsx::LineStyle;
using xlsx::Range;
using xlsx::Worksheet;

namespace {

constexpr int kCodeRow = 9;
// Columns B to E, 2 to 5, take the date, check number, voucher number and payee (see
// WriteFixedColumns), so the account columns start at 6.
constexpr int kFirstColumn = 6;  // F
constexpr int kMarkerLimit = 50; // AX
constexpr int kLastRow = 50;

// An account column: a side letter and a three-character account.
bool isAccountColumn(const QString& code) {
    // "D101" passes, "D1010" fails on its length and "X101" on its letter. The three account
    // characters are not checked here; CheckCodes looks them up in CHART.
    return code.size() == 4 && (code.startsWith(u'D') || code.startsWith(u'C'));
}

// Runs one of the two statements of BankJournalSql and hands each row to the callback. Both
// statements use these five parameter names, so a name changed there has to change here. AFTERDAY
// is compared with "<", so a voucher dated on PeriodEnd itself is left out. The callback reads the
// current row and must not move the query.
template <class Row>
void eachRow(db::Transaction& tr, const QString& sql, const JournalSelection& s, const QString& account,
             const QString& sub, Row row) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    q.bind(QStringLiteral("FUND"), s.FundCode.trimmed());
    q.bind(QStringLiteral("FIRSTDAY"), s.PeriodStart());
    q.bind(QStringLiteral("AFTERDAY"), s.PeriodEnd());
    q.bind(QStringLiteral("ACCT"), account);
    q.bind(QStringLiteral("SUB"), sub);
    for (q.open(); !q.eof(); q.next())
        row(q);
    q.close();
}

} // namespace

void LoadBankSubAccounts(db::Transaction& tr, const QString& fundCode, data::MemTable& accounts) {
    // The fields are added on the first call only; later calls with the same table, for another
    // fund say, just replace its rows.
    if (accounts.fields().size() == 0) {
        accounts.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 6);
        accounts.addField(QStringLiteral("Title"), FieldType::Text, 40);
    }
    accounts.emptyTable();
    db::Query q(tr.database(), tr);
    // Each fund has its own subsidiary table. A table name cannot be a bound parameter, so it is
    // put into the text, while the account is bound.
    q.setSql(QStringLiteral("SELECT SUBACCTCODE, ACCTNAME FROM %1 WHERE ACCTCODE = ? ORDER BY SUBACCTCODE")
                 .arg(SubsidiaryTableName(fundCode.trimmed())));
    q.bind(0, kBankListAccount);
    for (q.open(); !q.eof(); q.next())
        accounts.appendRecord({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
    q.close();
    accounts.first();
}

// The code becomes part of a file name, so a blank, a dot, a path separator or an empty code is
// refused with JournalError. "001" gives "BankJ-001.xls".
QString BankJournalTemplateName(const QString& subAcctCode) {
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]{1,15}$"));
    if (!code.match(subAcctCode).hasMatch())
        throw JournalError(
            QStringLiteral(
                "\"%1\" cannot name a template: a bank sub-account code is 1 to 15 letters or digits.")
                .arg(subAcctCode));
    return QStringLiteral("BankJ-") + subAcctCode + QStringLiteral(".xls");
}

// The code is not checked here, so building the message cannot itself fail with a JournalError.
QString BankJournalMissingTemplate(const QString& subAcctCode) {
    return QStringLiteral("Template file BankJ-") + subAcctCode + QStringLiteral(".xlsx cannot be found.");
}

// The fields depend on the template, so those of an earlier run are dropped first. With debit
// columns D101 and D102 and credit column C111 the order is Date, JEVNum, CheckNum, Payee, D101,
// D102, AcctCode, Debit, C111, Credit. The account fields bear the code as their name, which is
// how FillBankJournal finds them.
void DefineBankJournal(data::MemTable& rows, const JournalColumns& cols) {
    rows.clearFields();
    rows.addField(QStringLiteral("Date"), FieldType::Date);
    rows.addField(QStringLiteral("JEVNum"), FieldType::Text, 30);
    rows.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);
    rows.addField(QStringLiteral("Payee"), FieldType::Text, 30);
    for (const QString& code : cols.DebitColumns)
        rows.addField(code, FieldType::Currency);
    rows.addField(QStringLiteral("AcctCode"), FieldType::Text, 3);
    rows.addField(QStringLiteral("Debit"), FieldType::Currency);
    for (const QString& code : cols.CreditColumns)
        rows.addField(code, FieldType::Currency);
    rows.addField(QStringLiteral("Credit"), FieldType::Currency);
}

BankJournalStatements BankJournalSql() {
    // EXISTS picks a voucher once even when several of its postings are for the same sub-account;
    // a join to JEVSUBS would repeat its lines and double the amounts. The plans name their
    // indexes, so a statement fails if one of them is dropped or renamed.
    const QString where =
        QStringLiteral(" WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :FIRSTDAY AND H.JEVDATE < :AFTERDAY"
                       " AND EXISTS (SELECT 1 FROM JEVSUBS Q WHERE Q.JEVNUM = H.JEVNUM AND Q.ACCTCODE = :ACCT"
                       " AND Q.SUBACCTCODE = :SUB PLAN (Q INDEX (JEVSUBS_JEVNUM)))");
    // The left join keeps vouchers without check data; their check number and payee come out
    // empty. Neither statement sorts, FillBankJournal does that.
    return {QStringLiteral("SELECT H.JEVNUM, H.JEVDATE, K.CHECKNUM, K.PAYEE FROM JEVH H"
                           " LEFT JOIN JEVDATACKD K ON K.JEVNUM = H.JEVNUM") +
                where + QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), K INDEX (JEVDATACKD_JEVNUM))"),
            QStringLiteral("SELECT D.JEVNUM, D.LINENUM, D.ACCTCODE, D.DEBIT, D.CREDIT"
                           " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM") +
                where + QStringLiteral(" PLAN JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM))")};
}

// Describes the sheet for the shared journal code, partly as values and partly as callbacks. An
// unusable sub-account code throws at the template name, before the rest is set.
JournalLayout BankJournalLayout(const JournalSelection& s, const QString& subAcctCode,
                                const CommDevRecap& recap) {
    JournalLayout l;
    l.TemplateName = BankJournalTemplateName(subAcctCode);
    l.JournalType = QStringLiteral("CKD");
    l.UnitFolder = false;
    l.OutputNameBlank = false; // "2009 MarchBankJ-001.xlsx"
    l.HeadingCell = QStringLiteral("A3");
    // This template has no separate cells for period and fund; the month goes into A4 through
    // HeaderCells.
    l.PeriodCell.clear();
    l.FundCell.clear();
    l.HeaderCells = {
        {QStringLiteral("A4"), QStringLiteral("FOR THE MONTH OF ") + CommDevMonthText(s.Year, s.Month)}};
    l.SheetNoCell = QStringLiteral("T5");
    l.FurtherSheetNoCell = QStringLiteral("Q5");
    l.CodeRow = kCodeRow;
    l.CodeFirstColumn = kFirstColumn;
    l.CodeMaxColumn = kMarkerLimit;
    // A code is one side letter followed by the account, four characters in all: "D101" is the
    // debit column of account 101. isAccountColumn holds codes to the same shape.
    l.PrefixLength = 1;
    l.ListWidth = 4;
    l.FirstDataColumn = kFirstColumn;
    l.FixedLastRow = kLastRow;
    // 50 - 28 = 22; the value moves with kLastRow.
    l.SheetRowsBase = kLastRow - 28; // one more sheet per 28 rows
    l.AccountCodeWord = QStringLiteral("ACCTCODE");
    l.FormatAccountCodes = false;
    l.AddRecapSheet = true;
    l.PageTotalRowFormat = xlsx::numfmt::Accounting0;
    l.PageTotalCodeFormat = xlsx::numfmt::General;
    l.CarryErasesBorders = false;
    l.LimitPagesSheets = 3;
    l.ProtectFullSheets = false;
    l.ProtectLastSheet = false;
    // t is the total's row. With t = 40 the borders of rows 41 and 42 are cleared, then row 40
    // gets double lines above and below from column D to the last column.
    l.PageTotalBorders = [](Worksheet& sheet, int t, int last) {
        sheet.clearBorders(Range(t + 1, 2, t + 2, last));
        sheet.setBorder(Range(t, 4, t, last), BorderIndex::EdgeTop, LineStyle::Double);
        sheet.setBorder(Range(t, 4, t, last), BorderIndex::EdgeBottom, LineStyle::Double);
        sheet.setBorder(Range(t, 4, t, last), BorderIndex::EdgeRight, LineStyle::Continuous);
    };
    l.GrandTotalBorders = [](Worksheet& sheet, int g, int last) {
        // With g = 30 rows 31 to 50 are cleared. A total on row 50 has nothing below it, and the
        // range would run backwards from 51 to 50.
        if (g < kLastRow) sheet.clearBorders(Range(g + 1, 2, kLastRow, last));
        // This frame always spans columns B to Q (2 to 17), whatever the last column is.
        sheet.setBorder(Range(g, 2, g, 17), BorderIndex::EdgeTop, LineStyle::Double);
        sheet.setBorder(Range(g, 2, g, 17), BorderIndex::EdgeBottom, LineStyle::Double);
        sheet.setBorder(Range(g, 2, g, 17), BorderIndex::EdgeRight, LineStyle::Continuous);
    };
    // Looks up the last three characters of each column code in CHART. Unknown accounts are
    // reported and the loop goes on, so one run names every bad code of the template.
    l.CheckCodes = [](db::Transaction& tr, const JournalColumns& cols, const auto& report) {
        db::Query chart(tr.database(), tr);
        chart.setSql(QStringLiteral("SELECT FIRST 1 1 FROM CHART WHERE ACCTCODE = ?"));
        for (const QStringList* side : {&cols.DebitColumns, &cols.CreditColumns})
            for (const QString& code : *side) {
                const QString account = code.right(3);
                chart.bind(0, account);
                chart.open();
                const bool found = !chart.eof();
                // The query is used again for the next code, so it is closed before the next bind
                // and before report is called.
                chart.close();
                if (!found) report(code, account + QStringLiteral(" is not a valid Account Code."));
            }
    };
    l.StopOnBadCodes = true;
    // FillBankJournal looks for a side letter plus the line's account code, so the template's
    // codes have to have that form. Here the first code that does not ends the run.
    l.CheckColumns = [](const JournalColumns& cols) {
        // Only four-character codes name account columns here.
        for (const QStringList* side : {&cols.DebitColumns, &cols.CreditColumns})
            for (const QString& code : *side)
                if (!isAccountColumn(code))
                    throw JournalError(
                        QStringLiteral("The template's code \"%1\" names no column of the bank "
                                       "journal: an account column is a letter and a "
                                       "three-character account code.")
                            .arg(code));
    };
    l.DefineRows = DefineBankJournal;
    // Empty and blank values write nothing and leave the cell as the template has it. The further
    // rows of a voucher rely on this: they have no date, and a single space as number and payee.
    l.WriteFixedColumns = [](Worksheet& sheet, int row, const data::Record& r, const JournalColumns&,
                             const QString&) {
        const QDate date = r.asDate(QStringLiteral("Date"));
        if (date.isValid()) sheet.setText({row, 2}, date.toString(QStringLiteral("MM/dd/yyyy")));
        for (const auto& [column, field] :
             {std::pair{3, "CheckNum"}, std::pair{4, "JEVNum"}, std::pair{5, "Payee"}}) {
            const QString value = r.asString(QLatin1String(field));
            if (!value.trimmed().isEmpty()) sheet.setText({row, column}, value);
        }
    };
    // Passes on the account totals alone, so the recap's other parts stay empty on this sheet.
    // recap is held by reference and copied only when the sheet is written, by which time it has
    // to be filled.
    l.WriteRecapSheet = [&recap](Worksheet& sheet, RecapTables&, const QString&, bool, const QString&) {
        CommDevRecap accountsOnly;
        accountsOnly.Accounts = recap.Accounts;
        WriteCommDevRecapSheet(sheet, accountsOnly, QStringLiteral("CkDJ Recapitulation"));
    };
    return l;
}

// Reads the vouchers that touch the bank sub-account, then all lines of those vouchers, the other
// accounts' included, and turns each voucher into one or more rows. rows must already have the
// fields DefineBankJournal makes from the same cols; its old rows and the old recap are discarded.
void FillBankJournal(db::Transaction& tr, const JournalSelection& s, const QString& subAcctCode,
                     const JournalColumns& cols, data::MemTable& rows, CommDevRecap& recap,
                     const QString& bankAccount) {
    recap.clear();
    const BankJournalStatements sql = BankJournalSql();
    struct Voucher {
        QString Number;
        QDate Date;
        QString CheckNum;
        QString Payee;
        // Each entry is kept with its line number, which settles the order of lines of the same
        // account.
        std::vector<std::pair<int, BlockEntry>> Lines;
    };
    std::vector<Voucher> vouchers;
    // Maps a voucher number to its place in vouchers: first to skip repeats, then to find the
    // owner of each line.
    QHash<QString, size_t> at;
    eachRow(tr, sql.Vouchers, s, bankAccount, subAcctCode, [&](db::Query& q) {
        const QString number = q.field(0).asString().trimmed();
        if (at.contains(number)) return; // the first check data only
        at.insert(number, vouchers.size());
        vouchers.push_back({number,
                            q.field(1).asDate(),
                            q.field(2).asString().trimmed(),
                            q.field(3).asString().trimmed(),
                            {}});
    });
    // Numbers are compared as text, so "10" comes before "9" unless they are padded to the same
    // length.
    std::stable_sort(vouchers.begin(), vouchers.end(),
                     [](const Voucher& a, const Voucher& b) { return a.Number < b.Number; });
    // Sorting has moved the vouchers, so the places are recorded anew before the lines are read;
    // with the old ones, lines would land in other vouchers.
    for (size_t i = 0; i < vouchers.size(); ++i)
        at[vouchers[i].Number] = i;
    eachRow(tr, sql.Lines, s, bankAccount, subAcctCode, [&](db::Query& q) {
        const auto it = at.constFind(q.field(0).asString().trimmed());
        if (it == at.cend()) return;
        vouchers[*it].Lines.push_back(
            {q.field(1).asInt(),
             {q.field(2).asString().trimmed(), QString(), q.field(3).asCurrency(), q.field(4).asCurrency()}});
    });

    const int fieldCount = rows.fields().size();
    const int iDate = rows.fieldIndex(QStringLiteral("Date")),
              iNum = rows.fieldIndex(QStringLiteral("JEVNum")),
              iCheck = rows.fieldIndex(QStringLiteral("CheckNum")),
              iPayee = rows.fieldIndex(QStringLiteral("Payee")),
              iCode = rows.fieldIndex(QStringLiteral("AcctCode")),
              iDebit = rows.fieldIndex(QStringLiteral("Debit")),
              iCredit = rows.fieldIndex(QStringLiteral("Credit"));
    // Totals per account over the whole journal. The map keeps them in order of account code,
    // which becomes the order of the recap.
    std::map<QString, std::pair<Currency, Currency>> sums;
    rows.emptyTable();
    for (Voucher& v : vouchers) {
        // Puts the sundry rows of a voucher in account order, and lines of one account in the
        // order they were entered.
        std::stable_sort(v.Lines.begin(), v.Lines.end(), [](const auto& a, const auto& b) {
            return a.second.AcctCode != b.second.AcctCode ? a.second.AcctCode < b.second.AcctCode
                                                          : a.first < b.first;
        });
        // Starts with one row, so a voucher whose amounts all go into columns still gets its row.
        std::vector<BlockRow> block(1);
        QHash<QString, Currency> columns; // the first row's column amounts: a column account's lines add up
        for (const auto& [line, e] : v.Lines) {
            auto& sum = sums[e.AcctCode];
            sum.first += e.Debit;
            sum.second += e.Credit;
            const QString debitColumn = u'D' + e.AcctCode, creditColumn = u'C' + e.AcctCode;
            // A side goes into a column only if it has an amount and the template has that column.
            // With D101 present, debits of 500 and 200 to account 101 add up to 700 in the one
            // cell.
            const bool debitPlaced = e.Debit > Currency() && cols.DebitColumns.contains(debitColumn);
            const bool creditPlaced = e.Credit > Currency() && cols.CreditColumns.contains(creditColumn);
            if (debitPlaced) columns[debitColumn] += e.Debit;
            if (creditPlaced) columns[creditColumn] += e.Credit;
            if (debitPlaced || creditPlaced) continue;
            // A line in neither column: its sundry debit and credit, each in the next row without a code.
            const auto sundry = [&](Currency amount, bool debit) {
                // The first row has no code at the start, so the first sundry amount stands beside
                // the column amounts and the next one opens a new row. With no columns for 751 and
                // 755, debits of 300 and 50 give 751 on row one and 755 on row two. A line with
                // both a debit and a credit takes two rows.
                auto free = std::find_if(block.begin(), block.end(),
                                         [](const BlockRow& r) { return r.AcctCode.isEmpty(); });
                if (free == block.end()) free = block.insert(block.end(), BlockRow());
                free->AcctCode = e.AcctCode;
                (debit ? free->Debit : free->Credit) = amount;
            };
            if (e.Debit > Currency()) sundry(e.Debit, true);
            if (e.Credit > Currency()) sundry(e.Credit, false);
        }
        // Set after the loop, when the sums are complete and no further insert can move the rows
        // in memory.
        block.front().Amounts = columns;
        for (size_t i = 0; i < block.size(); ++i) {
            const BlockRow& r = block[i];
            // Starts with empty values, so a field not set below stays blank.
            QVariantList values(fieldCount);
            if (i == 0) {
                values[iDate] = v.Date;
                values[iNum] = v.Number;
                values[iCheck] = v.CheckNum;
                values[iPayee] = v.Payee;
            } else {
                values[iNum] = QStringLiteral(" ");
                values[iPayee] = QStringLiteral(" ");
            }
            for (auto it = r.Amounts.cbegin(); it != r.Amounts.cend(); ++it)
                values[rows.fieldIndex(it.key())] = QVariant::fromValue(it.value());
            values[iCode] = r.AcctCode;
            // Zero is left unset, so the cell stays empty instead of showing 0.
            if (!r.Debit.isZero()) values[iDebit] = QVariant::fromValue(r.Debit);
            if (!r.Credit.isZero()) values[iCredit] = QVariant::fromValue(r.Credit);
            rows.appendRecord(values);
        }
    }
    rows.first();
    // One recap entry per account, with amounts from column and sundry lines alike.
    for (const auto& [code, amounts] : sums)
        recap.Accounts.push_back({code, amounts.first, amounts.second, QString(), 0});
}

} // namespace vantor::journals
