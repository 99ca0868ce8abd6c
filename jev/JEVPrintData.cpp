/*
 * Copies a voucher out of its live tables into plain structs and turns that copy into padded text
 * lines for print. JEVPrintDataOf is the one place that reads the record's tables; the later
 * functions work from the copy it returns. ReadLevel2Names needs that copy first, because it looks
 * up the codes found in it. Its result then goes to FullParticulars and FullBreakdown, which leave
 * out level-2 rows that have no name.
 */
#include "jev/JEVPrintData.h"

#include "core/SharedRoutines.h"
#include "jev/JEVRecord.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/Printf.h"

#include <optional>

namespace vantor {

using report::printfAmount;
using report::printfText;

namespace {

// Tmp, Subs and Sub2 all name their amount fields this way, so one pair of constants reads the
// three levels.
const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");

// Walks a table from its first row and puts the cursor back where it was.
template <typename Fn> void walk(data::MemTable& t, Fn fn) {
    // With no rows there is no position to restore, and `fn` is not called.
    if (t.isEmpty()) return;
    const quint64 mark = t.bookmark();
    // `fn` gets no argument: it reads the current row through the table, so it must leave the
    // cursor on that row.
    for (t.first(); !t.eof(); t.next())
        fn();
    t.gotoBookmark(mark);
}

// The separator keeps neighbouring parts apart: "1" + "23" and "12" + "3" give different keys.
// Storing and looking up both come through here, so blanks around a code make no difference.
QString key(const QString& acct, const QString& sub, const QString& code) {
    return acct.trimmed() + QLatin1Char('\x1f') + sub.trimmed() + QLatin1Char('\x1f') + code.trimmed();
}

// "%14.2n" when positive, 14 blanks otherwise.
QString positive14(Currency amount) {
    // A negative amount is blanked too, not just zero; appendLevel2 blanks only zero.
    return amount > Currency() ? printfAmount(QStringLiteral("%14.2n"), amount)
                               : QString(14, QLatin1Char(' '));
}

QString codeColumn(const JEVPrintLine& line, const JEVPrintSub& sub) {
    return line.AcctCode + QLatin1Char('-') + sub.SubAcctCode;
}

// An invalid date or one before 1 January 1970 prints as nothing; that day itself still prints.
QString checkDateText(const QDate& date) {
    return date.isValid() && date >= QDate(1970, 1, 1) ? date.toString(QStringLiteral("MM/dd/yyyy"))
                                                       : QString();
}

// Empty text gives no lines at all, where a plain split would give one empty line. Line ends are
// unified first, or a carriage return would stay at the end of each line. Empty parts are kept:
// "A\r\n\r\nB" gives "A", "" and "B".
QStringList memoLines(const QString& text) {
    if (text.isEmpty()) return {};
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

void appendLevel2(QStringList& out, const JEVPrintLine& line, const JEVPrintSub& sub,
                  const JEVLevel2Names& names) {
    for (const JEVPrintLevel2& l2 : sub.Level2) {
        const QString name = names.name(line.AcctCode, sub.SubAcctCode, l2.Code);
        // A row needs both a name and an amount to be printed. A code missing from CHARTSUB2, or
        // not reached because the reading stopped on an error, is therefore left out of the print.
        if (name.isEmpty() || (l2.Debit.isZero() && l2.Credit.isZero())) continue;
        // With a code of up to 12 characters, 4 + 12 + 2 + 1 + 30 = 49 characters stand before the
        // debit. The name is cut to the 30 it is padded to, so that a long one cannot push the
        // amounts to the right.
        out.append(QStringLiteral("   [") + printfText(QStringLiteral("%-12s"), l2.Code) +
                   QStringLiteral("] ") + QStringLiteral(" ") +
                   printfText(QStringLiteral("%-30s"), name.trimmed().left(30)) +
                   (l2.Debit.isZero() ? QString(14, QLatin1Char(' '))
                                      : printfAmount(QStringLiteral("%14.2n"), l2.Debit)) +
                   (l2.Credit.isZero() ? QString(14, QLatin1Char(' '))
                                       : printfAmount(QStringLiteral("%14.2n"), l2.Credit)));
    }
}

// The full page's subsidiary lines with names cut to `nameWidth`, each followed by its level-2 lines.
QStringList breakdown(const JEVPrintData& data, const JEVLevel2Names& names, int nameWidth) {
    QStringList out;
    // The width replaces "%1", so 40 gives the format "%-40s".
    const QString nameFormat = QStringLiteral("%-%1s").arg(nameWidth);
    for (const JEVPrintLine& line : data.Lines) {
        for (const JEVPrintSub& sub : line.Subs) {
            // When the code column fits its 15 characters, a line is 1 + 15 + 1 + nameWidth + 14 +
            // 14 long: 85 for a width of 40 and 95 for 50.
            out.append(QStringLiteral(" ") + printfText(QStringLiteral("%-15s"), codeColumn(line, sub)) +
                       QStringLiteral(" ") + printfText(nameFormat, sub.AcctName.left(nameWidth)) +
                       positive14(sub.Debit) + positive14(sub.Credit));
            appendLevel2(out, line, sub, names);
        }
    }
    return out;
}

} // namespace

// Header values are copied as they stand, then three nested walks collect lines, subsidiaries and
// level-2 rows. Subs shows the rows of the line Tmp is on, and Sub2 those of the current
// subsidiary, so the walks must be nested in this order.
JEVPrintData JEVPrintDataOf(JEVRecord& v, const JEVPrintSettings& settings) {
    JEVPrintData d;
    d.Settings = settings;
    const JEVHeader& h = v.Header;
    d.JEVNum = h.JEVNum;
    d.JEVDate = h.JEVDate;
    d.JEVType = h.JEVType;
    d.EconUnitName = h.EconUnitName;
    d.Particulars = h.Particulars;
    d.CheckPayee = h.CKD.Payee;
    d.CheckNum = h.CKD.CheckNum;
    d.CheckDate = h.CKD.CheckDate;
    d.DVNum = h.CKD.DVNum;
    d.CashPayee = h.CSD.Officer;
    d.PreparedBy = h.PreparedBy;
    d.PreparedPosition = h.PreparedPosition;
    d.ApprovedBy = h.ApprovedBy;
    d.ApprovedPosition = h.ApprovedPosition;

    data::MemTable& tmp = v.Tmp;
    // Where the user is in the nested tables, so the window shows the same rows afterwards.
    const std::optional<quint64> subsMark =
        v.Subs.isEmpty() ? std::nullopt : std::optional(v.Subs.bookmark());
    // Stays off until the cursors of Tmp and Subs are back, so the window does not follow the
    // walk.
    tmp.disableControls();
    walk(tmp, [&] {
        JEVPrintLine line{tmp.asString(QStringLiteral("Center")),
                          tmp.asString(QStringLiteral("Acct")),
                          tmp.asString(QStringLiteral("AcctCode")),
                          tmp.asCurrency(kDebit),
                          tmp.asCurrency(kCredit),
                          {}};
        walk(v.Subs, [&] {
            JEVPrintSub sub{v.Subs.asString(QStringLiteral("SubAcctCode")),
                            v.Subs.asString(QStringLiteral("AcctName")),
                            v.Subs.asCurrency(kDebit),
                            v.Subs.asCurrency(kCredit),
                            {}};
            walk(v.Sub2, [&] {
                sub.Level2.append({v.Sub2.asString(QStringLiteral("Code")), v.Sub2.asCurrency(kDebit),
                                   v.Sub2.asCurrency(kCredit)});
            });
            // append stores a copy, so the level-2 rows must already be in `sub`; the same holds
            // for `line` and its subsidiaries below.
            line.Subs.append(sub);
        });
        d.Lines.append(line);
    });
    // The inner walks restore the position within each line they visit, but Tmp has since moved
    // through other lines. The mark belongs to the user's line, so it is used only after Tmp is
    // back there. It is absent when that line had no subsidiaries.
    if (subsMark) v.Subs.gotoBookmark(*subsMark);
    tmp.enableControls();
    d.TotalDebit = v.TotalDebit();
    d.TotalCredit = v.TotalCredit();
    return d;
}

// An unknown key gives an empty string, which appendLevel2 takes as "no name".
QString JEVLevel2Names::name(const QString& acctCode, const QString& subCode, const QString& code) const {
    return Names.value(key(acctCode, subCode, code));
}

JEVLevel2Names ReadLevel2Names(db::Database& db, const JEVPrintData& data) {
    JEVLevel2Names out;
    try {
        // Started inside the try, so a DbError raised here also ends up in `Error`.
        db::Work work(db, db::Transaction::Mode::ReadOnly);
        db::Query q(db, work.tr());
        q.setSql(QStringLiteral(
            "SELECT NAME FROM CHARTSUB2 WHERE FUNDCODE = ? AND ACCTCODE = ? AND SUBACCTCODE = ?"
            " AND SUB2CODE = ?"));
        for (const JEVPrintLine& line : data.Lines)
            for (const JEVPrintSub& sub : line.Subs)
                for (const JEVPrintLevel2& l2 : sub.Level2) {
                    const QString k = key(line.AcctCode, sub.SubAcctCode, l2.Code);
                    // A code already named is not queried again. One without a name is not
                    // remembered, so it is queried at each occurrence.
                    if (out.Names.contains(k)) continue;
                    q.bind(0, data.Settings.FundCode.trimmed());
                    q.bind(1, line.AcctCode.trimmed());
                    q.bind(2, sub.SubAcctCode.trimmed());
                    q.bind(3, l2.Code.trimmed());
                    q.open();
                    // No row and a blank name are treated alike: both leave the code out of the
                    // hash.
                    const QString name =
                        q.eof() ? QString() : q.field(QStringLiteral("NAME")).asString().trimmed();
                    // The same query is bound and opened again for the next code, so this result
                    // is closed first.
                    q.close();
                    if (!name.isEmpty()) out.Names.insert(k, name);
                }
        work.commit();
    } catch (const db::DbError& e) {
        out.Error = e.message();
    }
    return out;
}

// Only the first three characters decide, so "100" and "10012" both give the general fund line. A
// shorter code or another prefix gives an empty line.
QString VoucherFundLine(const QString& fundCode, const QString& econUnitName) {
    const QString prefix = fundCode.left(3);
    if (prefix == QStringLiteral("100")) return QStringLiteral("GENERAL FUND - ") + econUnitName;
    if (prefix == QStringLiteral("200")) return QStringLiteral("SPECIAL EDUCATION FUND");
    if (prefix == QStringLiteral("300")) return QStringLiteral("TRUST FUND");
    return {};
}

QStringList HalfParticulars(const JEVPrintData& d) {
    QStringList out = memoLines(d.Particulars);
    if (d.JEVType == kJournalCKD) {
        out << QString()
            << QStringLiteral("    Payee      : ") + printfText(QStringLiteral("%-15s"), d.CheckPayee)
            << QStringLiteral("    Check No.  : ") + printfText(QStringLiteral("%-15s"), d.CheckNum) +
                   QStringLiteral("  ") + checkDateText(d.CheckDate)
            << QStringLiteral("    DV No.     : ") + printfText(QStringLiteral("%-15s"), d.DVNum);
    } else if (d.JEVType == kJournalCSD) {
        out << QString()
            << QStringLiteral("    Payee      : ") + printfText(QStringLiteral("%-35s"), d.CashPayee);
    }
    out << QStringLiteral(" ");
    // A line is 1 + 12 + 1 + 40 + 12 + 2 + 12 = 80 characters when code and name fit their
    // columns. Level-2 rows are not printed here, and zero amounts go through printfAmount instead
    // of being blanked.
    if (d.Settings.OtherData)
        for (const JEVPrintLine& line : d.Lines)
            for (const JEVPrintSub& sub : line.Subs)
                out << QStringLiteral(" ") + printfText(QStringLiteral("%-12s"), codeColumn(line, sub)) +
                           QStringLiteral(" ") + printfText(QStringLiteral("%-40s"), sub.AcctName) +
                           printfAmount(QStringLiteral("%12.2n"), sub.Debit) + QStringLiteral("  ") +
                           printfAmount(QStringLiteral("%12.2n"), sub.Credit);
    return out;
}

QStringList FullParticulars(const JEVPrintData& d, const JEVLevel2Names& names) {
    QStringList out = memoLines(d.Particulars);
    // This empty line is there for all journal types; a cash disbursement adds a second one before
    // its payee.
    out << QString();
    if (d.JEVType == kJournalCSD) {
        out << QString()
            << QStringLiteral("    Payee      : ") + printfText(QStringLiteral("%-35s"), d.CashPayee);
    } else if (d.JEVType == kJournalCKD) {
        out << QStringLiteral("  Payee      : ") + printfText(QStringLiteral("%-15s"), d.CheckPayee)
            << QStringLiteral("  Check No.  : ") + printfText(QStringLiteral("%-15s"), d.CheckNum) +
                   QStringLiteral("  ") + checkDateText(d.CheckDate)
            << QStringLiteral("  DV No.     : ") + printfText(QStringLiteral("%-15s"), d.DVNum)
            << QStringLiteral(" ");
    }
    if (d.Settings.OtherData) out << breakdown(d, names, 40);
    return out;
}

// Names get 50 characters here against 40 in the particulars block, as this text has a print of
// its own.
QStringList FullBreakdown(const JEVPrintData& d, const JEVLevel2Names& names) {
    return breakdown(d, names, 50);
}

} // namespace vantor
