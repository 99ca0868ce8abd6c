#pragma once
// A voucher's lines as clipboard text, and back. One row a line, fields separated by a tab:
//
//     center <TAB> account title <TAB> account code <TAB> debit <TAB> credit
//
// A line with subsidiaries is written as its subsidiary rows ("10102010-001"), each with its own amounts, so
// a paste rebuilds the line from them; a subsidiary with level-2 rows is written as those rows, with the
// level-2 code in a sixth field. The particulars follow in a last row "<PARTICULARS>" + text, their further
// lines in the rows after it. Amounts are plain decimals ("1500", "1234.5"), empty for none.
//
// A paste appends the rows to the voucher (the title field is not read; the title comes from the chart),
// accepts account codes with the dashes and blanks of their printed form ("1-01-02-010"), knows the codes of
// the payroll deduction sheets ("20201020-PS"), and adds each subsidiary row, rounded to centavos, to the
// first line of its account (appended when the voucher has none). It checks the whole text first: a bad
// amount stops it with a message naming the row, and the voucher stays exactly as it was.
//
//     QApplication::clipboard()->setText(CopyJEVLines(Voucher, Memo1->toPlainText()));
//     const JEVLinesPaste p = PasteJEVLines(Voucher, QApplication::clipboard()->text(), chartNames);
//     if (!p.Error.isEmpty()) prompts().error(this, p.Error);
//     else if (p.Particulars) Memo1->setPlainText(*p.Particulars);
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vantor {

namespace db {
class Database;
}

class JEVRecord;

inline const QString kParticularsMarker = QStringLiteral("<PARTICULARS>");

// The clipboard text of the voucher's lines and particulars, each row ended by CR LF.
QString CopyJEVLines(JEVRecord& record, const QString& particulars);

struct JEVLinesPaste {
    QString Error;                      // empty when the rows were pasted
    int Rows = 0;                       // rows pasted (lines and subsidiary rows)
    std::optional<QString> Particulars; // the pasted particulars; none when the text had no marker row
    bool ParticularsCut = false;        // the pasted particulars were longer than a voucher takes
};

// What the user is told when pasted particulars were longer than the `width` characters a voucher takes.
QString ParticularsCutMessage(int width);

// The account titles of the chart for the codes given (codes not in the chart are left out).
using AccountNamesReader = std::function<QHash<QString, QString>(const QStringList& codes)>;
// Reads them from CHART in a short transaction of its own; throws db::DbError.
QHash<QString, QString> ChartAccountNames(db::Database& db, const QStringList& codes);

// Appends the clipboard rows to the voucher's lines (see above). `particularsWidth` is what the particulars
// may hold as stored (lines counted with CR LF); longer pasted particulars are cut there (ParticularsCut).
JEVLinesPaste PasteJEVLines(JEVRecord& record, const QString& text, const AccountNamesReader& names,
                            int particularsWidth);

// Field 3 of a pasted row names a whole account (no "-" after its eighth digit).
bool IsWholeAccountLine(const QString& code);
// The payroll deduction sheets' own codes, replaced by the subsidiary codes they stand for
// ("20201020-PS" -> "20201020-1"); any other code as it is.
QString MapDeductionSubCode(const QString& code);

} // namespace vantor
