/*
 * Sets up the in-memory tables of one voucher, fills in the defaults of a new one and keeps its
 * amounts to the centavo. The constructor defines the tables and hooks two checks into Tmp: one
 * tests a debit or credit against the currency range, the other rounds the amounts and sets the
 * indent of the account title before a row is posted. Code that fills Tmp passes through these
 * hooks without calling them. The account code and text helpers at the end use none of this state.
 */
#include "jev/JEVRecord.h"

#include "core/ColumnWidths.h"
#include "core/SharedRoutines.h"
#include "platform/data/DataError.h"

#include <algorithm>
#include <array>

namespace vantor {

using data::FieldType;
using data::MemTable;

namespace {

// Defines the line table with its nested tables and returns the subsidiary table.
MemTable& defineLines(MemTable& tmp) {
    tmp.addField(QStringLiteral("LineNum"), FieldType::Integer);
    // A line's center is saved to JEVD and, as the code of its center row, to JEVCC.
    tmp.addField(QStringLiteral("Center"), FieldType::Text,
                 std::min(ColumnWidth(QStringLiteral("JEVD"), QStringLiteral("RESPCENTER")),
                          ColumnWidth(QStringLiteral("JEVCC"), QStringLiteral("CENTERCODE"))));
    tmp.addField(QStringLiteral("Acct"), FieldType::Text,
                 ColumnWidth(QStringLiteral("JEVD"), QStringLiteral("ACCOUNT")));
    tmp.addField(QStringLiteral("AcctCode"), FieldType::Text, 12);
    tmp.addField(QStringLiteral("Debit"), FieldType::Currency);
    tmp.addField(QStringLiteral("Credit"), FieldType::Currency);
    tmp.addField(QStringLiteral("WithSubs"), FieldType::Boolean);
    tmp.addField(QStringLiteral("Btn"), FieldType::Text, 1);
    tmp.addField(QStringLiteral("RC"), FieldType::Text, 1);
    // The nested tables are handed out as references and get their fields further down, so these
    // references must stay valid while more fields are added to Tmp.
    MemTable& subs = tmp.addNestedField(QStringLiteral("Sub"));
    MemTable& cc = tmp.addNestedField(QStringLiteral("CC"));
    tmp.addField(QStringLiteral("ObRNum"), FieldType::Text, 25);
    tmp.addField(QStringLiteral("ObrAmount"), FieldType::Currency);
    // TotalDebit(), TotalCredit() and ValidateLineAmount ask for these sums by the summed field,
    // "Debit" or "Credit", not by the aggregate's name.
    tmp.addSumAggregate(QStringLiteral("TotalDebit"), QStringLiteral("Debit"));
    tmp.addSumAggregate(QStringLiteral("TotalCredit"), QStringLiteral("Credit"));

    subs.addField(QStringLiteral("SubAcctCode"), FieldType::Text, 20);
    subs.addField(QStringLiteral("AcctName"), FieldType::Text, 200);
    subs.addField(QStringLiteral("Amount"), FieldType::Currency);
    subs.addField(QStringLiteral("DC"), FieldType::Text, 1);
    subs.addField(QStringLiteral("AcctCode"), FieldType::Text, 3);
    subs.addField(QStringLiteral("Debit"), FieldType::Currency);
    subs.addField(QStringLiteral("Credit"), FieldType::Currency);
    subs.addField(QStringLiteral("LineNum"), FieldType::Integer);
    // A third level: each subsidiary row has its own Sub2 rows, as each line has its own
    // subsidiaries.
    MemTable& sub2 = subs.addNestedField(QStringLiteral("Sub2"));
    subs.addField(QStringLiteral("AdvanceJEV"), FieldType::Text,
                  ColumnWidth(QStringLiteral("JEVSUBS"), QStringLiteral("ADVANCEJEVNUM")));
    subs.addSumAggregate(QStringLiteral("TotalDebit"), QStringLiteral("Debit"));
    subs.addSumAggregate(QStringLiteral("TotalCredit"), QStringLiteral("Credit"));

    // The print copy reads Code, Debit and Credit by these names; renaming one here means changing
    // it there too.
    sub2.addField(QStringLiteral("Code"), FieldType::Text, 20);
    sub2.addField(QStringLiteral("AcctName"), FieldType::Text, 70);
    sub2.addField(QStringLiteral("Debit"), FieldType::Currency);
    sub2.addField(QStringLiteral("Credit"), FieldType::Currency);
    sub2.addField(QStringLiteral("AdvanceJEVNum"), FieldType::Text,
                  ColumnWidth(QStringLiteral("JEVSUBS2"), QStringLiteral("ADVANCEJEVNUM")));
    sub2.addSumAggregate(QStringLiteral("TotalDebit"), QStringLiteral("Debit"));
    sub2.addSumAggregate(QStringLiteral("TotalCredit"), QStringLiteral("Credit"));

    cc.addField(QStringLiteral("LineNum"), FieldType::Integer);
    cc.addField(QStringLiteral("AcctCode"), FieldType::Text, 15);
    // The line's Center is never wider than this field, as its width is the smaller of two, one of
    // them this same column. A line's center therefore fits here uncut.
    cc.addField(QStringLiteral("Code"), FieldType::Text,
                ColumnWidth(QStringLiteral("JEVCC"), QStringLiteral("CENTERCODE")));
    cc.addField(QStringLiteral("Name"), FieldType::Text, 40);
    cc.addField(QStringLiteral("Debit"), FieldType::Currency);
    cc.addField(QStringLiteral("Credit"), FieldType::Currency);
    cc.addField(QStringLiteral("BudgetCode"), FieldType::Text, 20);
    cc.addField(QStringLiteral("ObRNum"), FieldType::Text, 25);
    // The constructor binds its Subs reference to this result and fetches Sub2 and CC by name
    // afterwards.
    return subs;
}

} // namespace

// Choices 1 to 4 follow the order of the boxes on the printed voucher. Anything else gives an
// empty type, which Add replaces with kJournalCOL.
QString JournalTypeOfChoice(int choice) {
    switch (choice) {
    case 1:
        return kJournalCOL;
    case 2:
        return kJournalCKD;
    case 3:
        return kJournalCSD;
    case 4:
        return kJournalOTH;
    default:
        return {};
    }
}

// Members are initialised in the order the class declares them, whatever the order written here.
// Tmp must therefore be declared before Subs, and Subs before Sub2 and CC, since defineLines
// creates the tables they refer to.
JEVRecord::JEVRecord()
    : Subs(defineLines(Tmp)), Sub2(Subs.nested(QStringLiteral("Sub2"))),
      CC(Tmp.nested(QStringLiteral("CC"))) {
    // The hooks capture `this`, so the record must stay at the same address for as long as its
    // tables are in use.
    Tmp.beforePost = [this] { TmpBeforePost(); };
    Tmp.onValidate = [this](const QString& field, const QVariant& value) {
        ValidateLineAmount(field, value);
    };

    // CF, Multi, Invoices and PO are separate tables, not nested in Tmp, so emptying the lines
    // does not empty them.
    CF.addField(QStringLiteral("LineNum"), FieldType::Integer);
    CF.addField(QStringLiteral("Text"), FieldType::Text, 60);
    CF.addField(QStringLiteral("Amount"), FieldType::Currency);

    Multi.addField(QStringLiteral("CheckNum"), FieldType::Text, 20);
    Multi.addField(QStringLiteral("Amount"), FieldType::Currency);
    Multi.addField(QStringLiteral("Payee"), FieldType::Text, 80);
    // A typed check amount is kept to the centavo, as it is stored.
    Multi.beforePost = [this] {
        // An amount left empty stays null and is not turned into zero.
        if (!Multi.isNull(QStringLiteral("Amount")))
            Multi.setValue(QStringLiteral("Amount"),
                           RoundCentavos(Multi.asCurrency(QStringLiteral("Amount"))));
    };

    Invoices.addField(QStringLiteral("InvNum"), FieldType::Text,
                      ColumnWidth(QStringLiteral("INVOICE"), QStringLiteral("INVNUM")));
    Invoices.addField(QStringLiteral("InvDate"), FieldType::Date);

    PO.addField(QStringLiteral("Num"), FieldType::Text,
                ColumnWidth(QStringLiteral("PO"), QStringLiteral("PONUM")));
    PO.addField(QStringLiteral("Date"), FieldType::Date);
}

// The new header is built in a local and assigned whole, so whatever is not set here returns to
// its default and nothing of the previous voucher but Side is carried over.
void JEVRecord::Add(const JEVAddDefaults& d) {
    JEVHeader h;
    h.Side = Header.Side; // the side stays as it was
    h.Approver.clear();
    // A new voucher takes the date in LastNewJEVDate when that is valid, and otherwise today's.
    // The other dates below start from today in either case.
    h.JEVDate = LastNewJEVDate.isValid() ? LastNewJEVDate : d.Today;
    h.EconUnitIndex = d.EconUnitIndex;
    h.EconUnitName = d.EconUnitName;
    h.UserID = d.UserID;
    const QString type = JournalTypeOfChoice(d.JournalChoice);
    h.JEVType = type.isEmpty() ? kJournalCOL : type;
    h.PreparedBy = d.PreparedBy;
    h.ApprovedBy = d.ApprovedBy;
    h.PreparedPosition = d.PreparedPosition;
    h.ApprovedPosition = d.ApprovedPosition;
    // Every date entry of the per-type pages proposes today.
    h.InvDate = h.PODate = d.Today;
    h.CKD.InvoiceDate = h.CKD.PODate = h.CKD.ORDate = h.CKD.CheckDate = d.Today;
    h.COL.ORDate = d.Today;
    h.CSD.DatePaid = d.Today;
    h.GEN.InvoiceDate = h.GEN.PODate = d.Today;
    // The old Header is replaced only here, after its Side has been read.
    Header = h;
    Fund = d.Fund;

    JEVStatus.clear();
    EmptyLines();
    JEVEditMode = QStringLiteral("ADD");
}

// Subs, Sub2 and CC are not in the list because their rows belong to Tmp's lines.
void JEVRecord::EmptyLines() {
    for (MemTable* t : std::array<MemTable*, 5>{&Tmp, &CF, &Multi, &Invoices, &PO})
        t->emptyTable();
}

// Subs shows the rows of the line Tmp is on, so Tmp has to stand on the intended line before this
// is called.
void JEVRecord::EmptySubs() {
    Subs.emptyTable();
}

// The row is posted through Tmp, so the posting hook applies: "Cash" with debit 0 and credit 100
// is stored as "  Cash", and both amounts are rounded to the centavo.
void JEVRecord::AppendLine(const QString& acctCode, const QString& acct, Currency debit, Currency credit) {
    Tmp.append();
    Tmp.setValue(QStringLiteral("AcctCode"), acctCode);
    Tmp.setValue(QStringLiteral("Acct"), acct);
    Tmp.setValue(QStringLiteral("Debit"), debit);
    Tmp.setValue(QStringLiteral("Credit"), credit);
    Tmp.post();
}

Currency JEVRecord::TotalDebit() const {
    return Tmp.sum(QStringLiteral("Debit"));
}
Currency JEVRecord::TotalCredit() const {
    return Tmp.sum(QStringLiteral("Credit"));
}

// Tests only whether the new total can be held; the total itself is thrown away, and it is the
// arithmetic that raises CurrencyOverflow. The line's posted amount is taken out first so that it
// is not counted twice: with a sum of 500, a posted 120 and a typed 80, the total is 80 + (500 -
// 120) = 460. Other fields and null values pass untested.
void JEVRecord::ValidateLineAmount(const QString& field, const QVariant& value) {
    if (field != QLatin1String("Debit") && field != QLatin1String("Credit")) return;
    if (value.isNull()) return;
    try {
        // The amount as it will be stored, and the voucher's total with it in place of the line's old one.
        // The table keeps its posted sum as rows change, so a load or paste of many lines stays linear.
        const Currency total =
            RoundCentavos(value.value<Currency>()) + (Tmp.sum(field) - Tmp.posted().asCurrency(field));
        (void)total;
    } catch (const CurrencyOverflow&) {
        // The overflow is passed on as a DataError whose message names the side, "debit" or
        // "credit".
        throw data::DataError(
            QStringLiteral("The total %1 would be outside the currency range.").arg(field.toLower()));
    }
}

void JEVRecord::TmpBeforePost() {
    // What is checked, shown and stored is one figure: the amount to the centavo.
    for (const QString& field : {QStringLiteral("Debit"), QStringLiteral("Credit")})
        if (!Tmp.isNull(field)) Tmp.setValue(field, RoundCentavos(Tmp.asCurrency(field)));
    // Read after the rounding, so the tests below see the stored figures: a debit of 0.001 beside
    // a credit of 50 has become zero, and the line counts as a credit line.
    const Currency debit = Tmp.asCurrency(QStringLiteral("Debit"));
    const Currency credit = Tmp.asCurrency(QStringLiteral("Credit"));
    // Trimmed before the indent is added, so posting a credit line again does not indent it
    // further, and a line changed to a debit loses its indent. When neither test below holds, for
    // example with both amounts zero, the title stays as it was.
    const QString title = Tmp.asString(QStringLiteral("Acct")).trimmed();
    if (debit.isZero() && credit > Currency())
        Tmp.setValue(QStringLiteral("Acct"), QStringLiteral("  ") + title);
    else if (debit > Currency() && credit.isZero())
        Tmp.setValue(QStringLiteral("Acct"), title);
}

// Only an exact match counts, so a code typed with dashes or blanks has to go through
// StripDashesAndBlanks first.
bool IsAdvanceAcctCode(const QString& acctCode) {
    static const QStringList advances{QStringLiteral("10305010"), QStringLiteral("10305020"),
                                      QStringLiteral("10305030"), QStringLiteral("10305040")};
    return advances.contains(acctCode);
}

// Compares text, not numbers: the range holds exactly the codes that begin with "2", so "20101010"
// is in it while "3", "12" and an empty code are not.
bool IsPayableAcctCode(const QString& acctCode) {
    return acctCode >= QStringLiteral("2") && acctCode < QStringLiteral("3");
}

// Removes every dash and blank, inside the text as well: "1-03 05-010" becomes "10305010". Other
// white space, such as a tab, stays.
QString StripDashesAndBlanks(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(' '));
    return s;
}

// Empty text counts as all digits, so a caller that needs at least one must test for that itself.
// Only 0 to 9 are accepted, not the digits of other scripts.
bool IsAllDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

} // namespace vantor
