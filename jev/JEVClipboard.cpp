/*
 * Turns a voucher's lines and particulars into tab-separated clipboard text, and such text back
 * into lines. Copying walks three nested tables, lines (Tmp), subsidiaries (Subs) and level-2 rows
 * (Sub2), and writes the deepest rows it finds. Pasting runs in two phases: every row is parsed
 * and the new totals are tried out first, and only then are the tables changed, so an early return
 * leaves the voucher untouched. Both directions depend on the current row: Subs is used after the
 * line has been made current, and Sub2 after the subsidiary has.
 */
#include "jev/JEVClipboard.h"

#include "core/ColumnWidths.h"
#include "core/SharedRoutines.h"
#include "jev/JEVRecord.h"
#include "jev/JEVSubsPaste.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QSet>

namespace vantor {

using data::MemTable;

namespace {

const QString kCenter = QStringLiteral("Center");
const QString kAcct = QStringLiteral("Acct");
const QString kAcctCode = QStringLiteral("AcctCode");
const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");
const QString kWithSubs = QStringLiteral("WithSubs");
const QString kSubAcctCode = QStringLiteral("SubAcctCode");
const QString kCode = QStringLiteral("Code");
const QString kTab = QStringLiteral("\t");
const QString kRowEnd = QStringLiteral("\r\n");
constexpr int kAcctCodeDigits = 8;

// ---- Copy

QString plainAmount(const data::Record& row, const QString& field) {
    // A null amount becomes an empty field, while a stored zero is still written as a number.
    return row.isNull(field) ? QString() : row.asCurrency(field).toPlainString();
}

// The amounts may come from a line, a subsidiary or a level-2 row, since all three name their
// fields Debit and Credit. A line with an empty center, title Cash, code 10102010 and debit 1500
// gives an empty field, "Cash", "10102010", "1500" and an empty field. The sixth field is added
// only for a level-2 code, so other rows keep exactly five.
QString clipRow(const QString& center, const QString& acct, const QString& code, const data::Record& amounts,
                const QString& level2 = {}) {
    QStringList fields{center, acct, code, plainAmount(amounts, kDebit), plainAmount(amounts, kCredit)};
    if (!level2.isEmpty()) fields << level2;
    return fields.join(kTab) + kRowEnd;
}

// Keeps a table's current row while it is walked.
class KeepPosition {
public:
    // An empty table has no current row to ask for, so -1 marks that there is nothing to restore.
    explicit KeepPosition(MemTable& t) : t_(t), row_(t.isEmpty() ? -1 : t.currentRow()) {}
    ~KeepPosition() {
        // The position is a plain row index, so it fits only walks that neither add, remove nor
        // reorder rows. The range test covers a table that has become shorter.
        if (row_ >= 0 && row_ < t_.recordCount()) t_.moveTo(row_);
    }

private:
    MemTable& t_;
    int row_;
};

// ---- Paste

// A code's account part (its first eight characters other than dashes and blanks) and what follows it.
struct CodeParts {
    QString Acct;
    QString Rest;
};

// The loop stops right after the eighth counted character, so a dash that follows it stays in
// Rest. "1-01-02-010" gives "10102010" with an empty rest, and "10102010-001" gives "10102010"
// with "-001". A shorter code ends with fewer than eight characters in Acct, which callers test
// for. Letters count like digits here.
CodeParts splitCode(const QString& code) {
    CodeParts parts;
    int i = 0;
    for (; i < code.size() && parts.Acct.size() < kAcctCodeDigits; ++i)
        if (code[i] != QLatin1Char('-') && code[i] != QLatin1Char(' ')) parts.Acct += code[i];
    parts.Rest = code.mid(i).trimmed();
    return parts;
}

// The subsidiary code after the account part: the rest less its leading dash.
QString subsidiaryCode(const QString& rest) {
    // One leading dash is dropped, so "-001" gives "001" while dashes further in stay part of the
    // code.
    QString sub = rest;
    if (sub.size() > 1 && sub.startsWith(QLatin1Char('-'))) sub.remove(0, 1);
    return sub.trimmed();
}

// One row of the clipboard text, read and checked.
struct PastedRow {
    int Number = 0; // counted from 1, as the user sees the rows
    QString Center;
    QString AcctCode;
    QString SubAcctCode; // empty for a whole line
    QString Level2Code;  // empty unless a level-2 row
    Currency Debit;
    Currency Credit;
};

// Fields 1 to 4 up to their tabs, field 5 the rest: a row with fewer tabs leaves the fields before the
// last one empty, so its last text is always the credit. A sixth field is a level-2 code.
QStringList rowFields(const QStringList& parts) {
    QStringList f(6);
    // With five fields or more the positions are taken as they stand. Tabs beyond the fifth are
    // joined back into the sixth field, so no text is lost.
    if (parts.size() >= 5) {
        for (int i = 0; i < 5; ++i)
            f[i] = parts[i];
        f[5] = parts.mid(5).join(kTab);
    } else {
        // Four fields such as center, title, code and "500" leave the debit empty and put 500 in
        // the credit. A row without any field gives six empty texts, since value(-1) returns an
        // empty string.
        for (int i = 0; i + 1 < parts.size(); ++i)
            f[i] = parts[i];
        f[4] = parts.value(parts.size() - 1);
    }
    for (QString& s : f)
        s = s.trimmed();
    return f;
}

// Turns an exception into "no value", so the caller has one test for a bad amount and can name the
// row in its message.
std::optional<Currency> amountOf(const QString& text) {
    try {
        return PastedAmount(text);
    } catch (const std::exception&) {
        return std::nullopt; // past the currency range
    }
}

QString notAnAmount(int row, const QString& text) {
    return QStringLiteral("Row %1 of the clipboard: \"%2\" is not an amount. Nothing was pasted.")
        .arg(row)
        .arg(text);
}

// The particulars rows as the memo shows them: the marker dropped, the rows' line breaks kept, cut where the
// stored text would pass the column.
QString pastedParticulars(const QStringList& rows, int width, bool& cut) {
    // The caller starts collecting at the row that holds the marker, so the search below finds it
    // in the first row. Text standing before the marker in that row is dropped with it.
    QString text = rows.join(QLatin1Char('\n'));
    text.remove(0, text.indexOf(kParticularsMarker) + kParticularsMarker.size());
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // A width of zero or less means no limit. The length is measured again after each character
    // removed because a line break counts as two when stored: "a", a break and "b" count as 4. The
    // flag is only ever set here, so it must come in as false.
    if (width > 0)
        while (StoredMemoLength(text) > width) {
            text.chop(1);
            cut = true;
        }
    return text;
}

// The row must already be open for editing, as both callers see to with edit() or append().
void addAmounts(MemTable& t, Currency debit, Currency credit) {
    t.setValue(kDebit, t.asCurrency(kDebit) + debit);
    t.setValue(kCredit, t.asCurrency(kCredit) + credit);
}

// The amounts added to the row whose `field` is `key`, appended with zero amounts when there is none.
void accumulateInto(MemTable& t, const QString& field, const QString& key, Currency debit, Currency credit) {
    // Two rows for subsidiary 001 with level-2 codes A (100) and B (50) leave one Subs row of 150
    // and Sub2 rows of 100 and 50. Zeros are set on a new row so that the shared addition below
    // starts from a defined amount.
    const int row = t.findRow({field}, {key});
    if (row >= 0) {
        t.moveTo(row);
        t.edit();
    } else {
        t.append();
        t.setValue(field, key);
        t.setValue(kDebit, Currency());
        t.setValue(kCredit, Currency());
    }
    addAmounts(t, debit, credit);
    t.post();
}

} // namespace

// The match is exact, including case and the single dash after the account, so a code with further
// dashes in its account part comes back unchanged.
QString MapDeductionSubCode(const QString& code) {
    static const QHash<QString, QString> map{
        {QStringLiteral("20201010-01"), QStringLiteral("20201010-1")},
        {QStringLiteral("20201020-PS"), QStringLiteral("20201020-1")},
        {QStringLiteral("20201020-OPT_LIFE"), QStringLiteral("20201020-2")},
        {QStringLiteral("20201020-CEAP"), QStringLiteral("20201020-3")},
        {QStringLiteral("20201020-PLREG"), QStringLiteral("20201020-7")},
        {QStringLiteral("20201020-EMRGYLN"), QStringLiteral("20201020-8")},
        {QStringLiteral("20201020-CASH_ADV"), QStringLiteral("20201020-11")},
        {QStringLiteral("20201020-ECARDPLUS"), QStringLiteral("20201020-12")},
        {QStringLiteral("20201020-CONSOLOAN"), QStringLiteral("20201020-13")},
        {QStringLiteral("20201020-EDUC_ASST"), QStringLiteral("20201020-14")},
        {QStringLiteral("20201020-HELP"), QStringLiteral("20201020-15")},
    };
    return map.value(code, code);
}

QString ParticularsCutMessage(int width) {
    return QStringLiteral("The particulars take at most %1 characters: the pasted text beyond that was not "
                          "taken.")
        .arg(width);
}

bool IsWholeAccountLine(const QString& code) {
    const CodeParts parts = splitCode(code.trimmed());
    // A code too short to have a full account part, the empty one included, can carry no
    // subsidiary and counts as a whole line.
    if (parts.Acct.size() < kAcctCodeDigits) return true;
    // "10102010-001" leaves "-001" and is a subsidiary row; "1-01-02-010" leaves nothing and is a
    // whole line, because its dashes lie within the first eight digits.
    return !parts.Rest.contains(QLatin1Char('-')) || subsidiaryCode(parts.Rest).isEmpty();
}

QString CopyJEVLines(JEVRecord& record, const QString& particulars) {
    MemTable& lines = record.Tmp;
    // Must come before the walk, which moves the current row away from whatever line the user was
    // on.
    lines.checkBrowseMode();
    QString text;
    {
        KeepPosition keepLine(lines);
        for (int i = 0; i < lines.recordCount(); ++i) {
            lines.moveTo(i);
            const data::Record line = lines.record(i);
            const QString center = line.asString(kCenter);
            const QString acct = line.asString(kAcct).trimmed();
            const QString code = line.asString(kAcctCode).trimmed();
            MemTable& subs = record.Subs;
            // A line whose debit and credit are both zero is written as one row even if it is
            // flagged as having subsidiaries.
            const bool zeroLine = line.asCurrency(kDebit).isZero() && line.asCurrency(kCredit).isZero();
            if (!line.asBool(kWithSubs) || subs.isEmpty() || zeroLine) {
                text += clipRow(center, acct, code, line);
                continue;
            }
            // Destroyed at the end of each pass, while this line is still current, so the position
            // goes back to the same line's subsidiaries.
            KeepPosition keepSub(subs);
            for (int j = 0; j < subs.recordCount(); ++j) {
                // Sub2 is read for the current subsidiary, so the row has to be moved to even
                // though its values are taken from the record.
                subs.moveTo(j);
                const data::Record sub = subs.record(j);
                const QString subCode = code + QLatin1Char('-') + sub.asString(kSubAcctCode).trimmed();
                MemTable& level2 = record.Sub2;
                if (level2.isEmpty()) {
                    text += clipRow(center, acct, subCode, sub);
                    continue;
                }
                // The subsidiary's own amounts are left out here, because pasting adds the level-2
                // rows up again. A subsidiary of 150 with A 100 and B 50 becomes two rows with the
                // same subsidiary code, 100 with A and 50 with B.
                for (int k = 0; k < level2.recordCount(); ++k) {
                    const data::Record row = level2.record(k);
                    text += clipRow(center, acct, subCode, row, row.asString(kCode).trimmed());
                }
            }
        }
    }
    QString memo = particulars;
    // Breaks are first brought to a single LF and then widened to CR LF; without this step an
    // existing CR LF would end up as CR CR LF. The marker row is written for empty particulars
    // too, so a paste can tell "empty" from "not given".
    memo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text += kParticularsMarker + QString(memo).replace(QLatin1Char('\n'), kRowEnd) + kRowEnd;
    return text;
}

QHash<QString, QString> ChartAccountNames(db::Database& db, const QStringList& codes) {
    QHash<QString, QString> names;
    // No codes means no transaction is opened at all.
    if (codes.isEmpty()) return names;
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT ACCTNAME FROM CHART WHERE ACCTCODE = :CODE"));
    // A code wider than the column is in no chart (and could not be bound to it).
    const int width = ColumnWidth(QStringLiteral("CHART"), QStringLiteral("ACCTCODE"));
    // One query serves all codes: its parameter is bound anew for each, and the result is closed
    // before the next turn. A code that is not found gets no entry, so a lookup in the hash gives
    // an empty title.
    for (const QString& code : codes) {
        if (code.size() > width) continue;
        q.bind(QStringLiteral("CODE"), code);
        q.open();
        if (!q.eof()) names.insert(code, q.field(0).asString().trimmed());
        q.close();
    }
    work.commit();
    return names;
}

JEVLinesPaste PasteJEVLines(JEVRecord& record, const QString& text, const AccountNamesReader& names,
                            int particularsWidth) {
    JEVLinesPaste result;
    QList<PastedRow> rows;
    QStringList particulars;
    // Read and check every row before anything is changed.
    const QList<QStringList> clip = ClipboardRows(text);
    for (int n = 0; n < clip.size(); ++n) {
        const QString raw = clip[n].join(kTab);
        // From the marker on, every row is particulars, even a blank one or one that looks like a
        // voucher line. Tabs inside them are kept because the fields were joined again above.
        if (!particulars.isEmpty() || raw.contains(kParticularsMarker)) {
            particulars << raw;
            continue;
        }
        if (raw.trimmed().isEmpty()) continue;
        const QStringList f = rowFields(clip[n]);
        PastedRow row;
        // Skipped blank rows count too, so the number agrees with what the user sees in the copied
        // sheet.
        row.Number = n + 1;
        row.Center = f[0];
        const auto debit = amountOf(f[3]);
        if (!debit) return {notAnAmount(row.Number, f[3]), 0, std::nullopt};
        const auto credit = amountOf(f[4]);
        if (!credit) return {notAnAmount(row.Number, f[4]), 0, std::nullopt};
        row.Debit = *debit;
        row.Credit = *credit;
        row.Level2Code = f[5];
        // This is tested on the code as typed, before any deduction code is replaced. A level-2
        // code on such a row is refused, as there is no subsidiary row to hang it under.
        if (IsWholeAccountLine(f[2])) {
            row.AcctCode = StripDashesAndBlanks(f[2]);
            if (!row.Level2Code.isEmpty())
                return {QStringLiteral("Row %1 of the clipboard: a level-2 code needs a subsidiary code. "
                                       "Nothing was pasted.")
                            .arg(row.Number),
                        0, std::nullopt};
        } else {
            // The replacement comes before the split because the table's keys include the dash:
            // "20201020-PS" becomes "20201020-1", then account "20201020" and subsidiary "1".
            const CodeParts parts = splitCode(MapDeductionSubCode(f[2]));
            row.AcctCode = parts.Acct;
            row.SubAcctCode = subsidiaryCode(parts.Rest);
        }
        rows << row;
    }

    // The voucher's totals must stay within the currency range with every pasted amount in them.
    try {
        // The sums are thrown away; what counts is whether an addition throws. They start from the
        // voucher's present totals, so its existing lines are included in the test.
        Currency debit = record.TotalDebit();
        Currency credit = record.TotalCredit();
        for (const PastedRow& row : rows) {
            debit += row.Debit;
            credit += row.Credit;
        }
    } catch (const std::exception&) {
        return {QStringLiteral("The pasted amounts are past what a voucher can hold. Nothing was pasted."), 0,
                std::nullopt};
    }

    // Each account is asked for once, however many rows use it. The reader runs before the first
    // line is changed, so an exception from it leaves the lines alone. Without a reader the titles
    // stay empty.
    QStringList codes;
    for (const PastedRow& row : rows)
        if (!codes.contains(row.AcctCode)) codes << row.AcctCode;
    const QHash<QString, QString> titles = names ? names(codes) : QHash<QString, QString>();

    MemTable& lines = record.Tmp;
    lines.checkBrowseMode();
    for (const PastedRow& row : rows) {
        // A whole line is appended even if its account is already in the voucher, so two such rows
        // give two lines.
        if (row.SubAcctCode.isEmpty()) {
            lines.append();
            lines.setValue(kCenter, row.Center);
            lines.setValue(kAcctCode, row.AcctCode);
            lines.setValue(kAcct, titles.value(row.AcctCode));
            lines.setValue(kDebit, row.Debit);
            lines.setValue(kCredit, row.Credit);
            lines.post();
            ++result.Rows;
            continue;
        }
        // The first line of the account takes the row; a voucher without one gets a new line.
        const int at = lines.findRow({kAcctCode}, {row.AcctCode});
        // The search also finds lines appended by earlier rows of this paste, so several
        // subsidiary rows of a new account gather under one line.
        if (at >= 0) {
            lines.moveTo(at);
        } else {
            lines.append();
            lines.setValue(kAcctCode, row.AcctCode);
            lines.setValue(kAcct, titles.value(row.AcctCode));
            lines.setValue(kCenter, row.Center);
            // The new line starts at zero and is posted before its subsidiaries are added; the
            // row's amounts reach it through the common addition at the end of the loop.
            lines.setValue(kDebit, Currency());
            lines.setValue(kCredit, Currency());
            lines.post();
        }
        MemTable& subs = record.Subs;
        if (row.Level2Code.isEmpty()) {
            // Without a level-2 code the row is appended even when the subsidiary is already
            // listed, unlike the gathering below.
            subs.append();
            subs.setValue(kSubAcctCode, row.SubAcctCode);
            subs.setValue(kDebit, row.Debit);
            subs.setValue(kCredit, row.Credit);
            subs.post();
        } else {
            // Level-2 rows gather under one subsidiary row, whose amounts are their totals.
            accumulateInto(subs, kSubAcctCode, row.SubAcctCode, row.Debit, row.Credit);
            accumulateInto(record.Sub2, kCode, row.Level2Code, row.Debit, row.Credit);
        }
        // The line grows with each subsidiary row: rows of 100 and 50 raise it by 150. The flag
        // makes a later copy write the subsidiaries instead of the line.
        lines.edit();
        addAmounts(lines, row.Debit, row.Credit);
        lines.setValue(kWithSubs, true);
        lines.post();
        ++result.Rows;
    }
    if (!particulars.isEmpty())
        result.Particulars = pastedParticulars(particulars, particularsWidth, result.ParticularsCut);
    return result;
}

} // namespace vantor
