/*
 * Keeps fixed assets in three tables tied by ASSETNUMBER: the ASSETS row, its DEPRECIATIONS
 * schedule and its ASSETLEDGER assignments. LoadAsset reads all three and returns the ASSETS row
 * twice, once as stored and once for editing; the stored copy comes back through SaveAsset or
 * DeleteAsset, where asRead turns it into the check that the row is unchanged. SaveAssignments
 * makes a similar check by comparing the whole list of assignments. The bulk path runs from
 * ParseRegisterPaste, which touches no database, to LoadPastedRegister, which also writes the
 * subsidiary chart and the opening balances.
 */
#include "property/AssetRegister.h"

#include "core/Rounding.h"
#include "core/SharedRoutines.h"
#include "platform/data/Value.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowAsRead.h"
#include "platform/db/Transaction.h"

#include <QStringList>
#include <algorithm>

namespace vantor::property {
namespace {

// STARTDATE of the opening rows LoadPastedRegister writes. The date is part of that statement's
// MATCHING list, so it decides which SLSUMMARY row is overwritten and which is added.
const QDate kOpeningDate(2016, 1, 1);

// Keeps NULL apart from zero. StoredAsset needs the difference, because a later save or delete
// compares the row with exactly what was read.
std::optional<Currency> optCurrency(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asCurrency();
}
std::optional<int64_t> optInt(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asInt64();
}
std::optional<QDate> optDate(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asDate();
}

// Lists the key and the ten other columns LoadAsset reads, with the values they had then. The
// texts arrive already trimmed, while dates, amounts and numbers may still be NULL. A column added
// to SaveAsset's UPDATE belongs here and in LoadAsset too, or another workstation's change to it
// would be overwritten unnoticed.
db::RowAsRead asRead(const StoredAsset& s) {
    db::RowAsRead row(QStringLiteral("ASSETS"));
    row.key(QStringLiteral("ASSETNUMBER"), s.Number)
        .wasText(QStringLiteral("ASSETNAME"), s.Name)
        .was(QStringLiteral("PURCHASEDATE"), s.Acquired)
        .was(QStringLiteral("PURCHASECOST"), s.Cost)
        .was(QStringLiteral("USEFULLIFE"), s.Life)
        .was(QStringLiteral("SALVAGEVALUE"), s.Salvage)
        .wasText(QStringLiteral("ASSETACCTCODE"), s.AssetAcct)
        .wasText(QStringLiteral("ACCUMACCTCODE"), s.AccumAcct)
        .wasText(QStringLiteral("EXPENSEACCTCODE"), s.ExpenseAcct)
        .was(QStringLiteral("FIRSTYEAR"), s.FirstYear)
        .was(QStringLiteral("LASTYEAR"), s.LastYear);
    return row;
}

// Looks through the caller's own transaction, so the answer and the write that depends on it
// belong together.
bool assetExists(db::Transaction& tr, const QString& number) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT 1 FROM ASSETS WHERE ASSETNUMBER = ?"));
    q.bind(0, number);
    q.open();
    return !q.eof();
}

// Runs one statement that returns no rows. The callback has to fill every placeholder before exec;
// a statement without placeholders gets an empty callback.
void run(db::Transaction& tr, const QString& sql, const std::function<void(db::Query&)>& bind) {
    db::Query q(tr.database(), tr);
    q.setSql(sql);
    bind(q);
    q.exec();
}

// Only adds rows, so the caller must first have deleted any schedule stored under this number. The
// row's own Number is not stored: LoadAsset counts it anew from the YY, MM order. An empty
// schedule inserts nothing.
void insertSchedule(db::Transaction& tr, const QString& number, const QList<DepreciationRow>& schedule) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral(
        "INSERT INTO DEPRECIATIONS (ASSETNUMBER, YY, MM, AMOUNT, BALANCE) VALUES (?, ?, ?, ?, ?)"));
    for (const DepreciationRow& r : schedule) {
        q.bind(0, number);
        q.bind(1, r.Year);
        q.bind(2, r.Month);
        q.bind(3, r.Amount);
        q.bind(4, r.Balance);
        q.exec();
    }
}

// The rows come in no particular order, which is why comparisons go through sortedKeys. With
// `lock` the rows read stay locked until the transaction ends, so they cannot change between
// SaveAssignments' comparison and its DELETE.
QList<Assignment> readAssignments(db::Transaction& tr, const QString& number, bool lock) {
    db::Query q(tr.database(), tr);
    q.setSql(QStringLiteral("SELECT ASSIGNDATE, OFFICEASSIGN, MRTO, STATUS FROM ASSETLEDGER"
                            " WHERE ASSETNUMBER = ?") +
             (lock ? QStringLiteral(" WITH LOCK") : QString()));
    q.bind(0, number);
    QList<Assignment> out;
    for (q.open(); !q.eof(); q.next())
        out.append({q.field(0).asDate(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                    q.field(3).asString().trimmed()});
    return out;
}

// One string per assignment, for comparison only. The separator keeps neighbouring fields apart:
// without it, office "A" with MRTo "BC" would give the same key as office "AB" with MRTo "C".
// Trimming makes padding irrelevant.
QString assignmentKey(const Assignment& a) {
    return a.Date.toString(Qt::ISODate) + QLatin1Char('\x1f') + a.Office.trimmed() + QLatin1Char('\x1f') +
           a.MRTo.trimmed() + QLatin1Char('\x1f') + a.Status.trimmed();
}
// Sorting makes two lists equal whatever their order, while duplicates still count: two identical
// assignments do not equal one.
QStringList sortedKeys(const QList<Assignment>& rows) {
    QStringList keys;
    for (const Assignment& a : rows)
        keys << assignmentKey(a);
    keys.sort();
    return keys;
}

} // namespace

// The base class holds the text as UTF-8 for what(); message_ keeps the QString so that callers
// need not convert it back.
AssetRefused::AssetRefused(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QList<AssetListRow> LoadAssetList(db::Database& db, const std::optional<QString>& assetAcct) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    QString sql = QStringLiteral("SELECT ASSETNUMBER, ASSETNAME, PURCHASECOST FROM ASSETS");
    // The placeholder and its bind below hang on the same condition. A filter that is given but
    // empty still filters, on an empty account code; only nullopt lists the whole register.
    if (assetAcct) sql += QStringLiteral(" WHERE ASSETACCTCODE = ?");
    q.setSql(sql + QStringLiteral(" ORDER BY ASSETNUMBER"));
    if (assetAcct) q.bind(0, assetAcct->trimmed());
    QList<AssetListRow> out;
    for (q.open(); !q.eof(); q.next()) {
        AssetListRow r;
        r.Number = q.field(0).asString().trimmed();
        r.Name = q.field(1).asString().trimmed();
        // A NULL cost leaves the default amount, so the list shows it as zero.
        if (!q.field(2).isNull()) r.PurchaseCost = q.field(2).asCurrency();
        out.append(r);
    }
    w.commit();
    return out;
}

// Reads the asset, its schedule and its assignments in one read-only transaction. Stored and
// Record are filled from the same row: Stored must go back unedited to SaveAsset or DeleteAsset,
// Record is the one to change.
LoadedAsset LoadAsset(db::Database& db, const QString& number) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    LoadedAsset out;
    {
        db::Query q(db, w.tr());
        q.setSql(QStringLiteral(
            "SELECT ASSETNUMBER, ASSETNAME, PURCHASEDATE, PURCHASECOST, USEFULLIFE, SALVAGEVALUE, ASSETACCTCODE,"
            " ACCUMACCTCODE, EXPENSEACCTCODE, FIRSTYEAR, LASTYEAR FROM ASSETS WHERE ASSETNUMBER = ?"));
        q.bind(0, number);
        q.open();
        if (q.eof()) throw AssetRefused(QStringLiteral("Asset %1 is no longer on file.").arg(number));
        StoredAsset& s = out.Stored;
        s.Number = q.field(0).asString().trimmed();
        s.Name = q.field(1).asString().trimmed();
        s.Acquired = optDate(q.field(2));
        s.Cost = optCurrency(q.field(3));
        s.Life = optInt(q.field(4));
        s.Salvage = optCurrency(q.field(5));
        s.AssetAcct = q.field(6).asString().trimmed();
        s.AccumAcct = q.field(7).asString().trimmed();
        s.ExpenseAcct = q.field(8).asString().trimmed();
        s.FirstYear = optInt(q.field(9));
        s.LastYear = optInt(q.field(10));
        AssetRecord& r = out.Record;
        r.Number = s.Number;
        r.Name = s.Name;
        // NULL becomes an invalid date, which ValidateAsset refuses, so such an asset needs a date
        // before it can be saved. A NULL cost, life or salvage value becomes 0 instead, and the
        // next save stores that 0.
        r.Acquired = s.Acquired.value_or(QDate());
        r.Cost = s.Cost.value_or(Currency());
        r.Life = static_cast<int>(s.Life.value_or(0));
        r.Salvage = s.Salvage.value_or(Currency());
        r.AssetAcct = s.AssetAcct;
        r.AccumAcct = s.AccumAcct;
        r.ExpenseAcct = s.ExpenseAcct;
    }
    {
        db::Query q(db, w.tr());
        q.setSql(QStringLiteral(
            "SELECT YY, MM, AMOUNT, BALANCE FROM DEPRECIATIONS WHERE ASSETNUMBER = ? ORDER BY YY, MM"));
        q.bind(0, number);
        // The row number is only the position in this result, starting at 0; it is not a stored
        // column.
        int n = 0;
        for (q.open(); !q.eof(); q.next()) {
            DepreciationRow r;
            r.Number = n++;
            r.Year = q.field(0).asInt();
            r.Month = q.field(1).asInt();
            if (!q.field(2).isNull()) r.Amount = q.field(2).asCurrency();
            if (!q.field(3).isNull()) r.Balance = q.field(3).asCurrency();
            out.Schedule.append(r);
        }
    }
    out.Assignments = readAssignments(w.tr(), number, false);
    w.commit();
    return out;
}

// Tests in a fixed order and returns at the first fault, so a record without number and accounts
// reports the number first. Blanks alone count as empty. Name, cost, life and salvage value are
// not examined.
QString ValidateAsset(const AssetRecord& record) {
    if (record.Number.trimmed().isEmpty()) return QStringLiteral("Please enter the Asset Number");
    if (record.AssetAcct.trimmed().isEmpty()) return QStringLiteral("Please enter Asset Account Code");
    if (record.AccumAcct.trimmed().isEmpty())
        return QStringLiteral("Please enter Accumulated Depreciation Account Code");
    if (record.ExpenseAcct.trimmed().isEmpty())
        return QStringLiteral("Please enter Depreciation Expense Account Code");
    if (!record.Acquired.isValid()) return QStringLiteral("Please enter the date acquired.");
    return {};
}

// Writes the ASSETS row first and the schedule last, in one transaction. For an opened asset the
// schedule is replaced whole, so `schedule` must hold all of its rows, not just the changed ones.
void SaveAsset(db::Database& db, const StoredAsset* opened, const AssetRecord& record,
               const QList<DepreciationRow>& schedule) {
    // Repeats the page's check before any transaction starts, so no caller can store a record that
    // lacks a number, an account or a date.
    const QString problem = ValidateAsset(record);
    if (!problem.isEmpty()) throw AssetRefused(problem);
    const QString number = record.Number.trimmed();
    // Takes the years from the two ends of the list, so the schedule has to be in date order. Rows
    // from 2024 to 2028 give 2024 and 2028.
    const int firstYear = schedule.isEmpty() ? 0 : schedule.first().Year;
    const int lastYear = schedule.isEmpty() ? 0 : schedule.last().Year;
    // The order here must match both the SET list of the UPDATE and the column list of the INSERT
    // below; changing one means changing all three.
    auto bindValues = [&](db::Query& q, int from) {
        q.bind(from + 0, number);
        q.bind(from + 1, record.Name.trimmed());
        q.bind(from + 2, record.Acquired);
        q.bind(from + 3, record.Cost);
        q.bind(from + 4, record.Life);
        q.bind(from + 5, record.Salvage);
        q.bind(from + 6, record.AssetAcct.trimmed());
        q.bind(from + 7, record.AccumAcct.trimmed());
        q.bind(from + 8, record.ExpenseAcct.trimmed());
        q.bind(from + 9, firstYear);
        q.bind(from + 10, lastYear);
    };
    // The callback changes nothing outside the transaction, so a repeated run starts from the same
    // values.
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // Both sides are trimmed, the opened number by LoadAsset, so an added blank does not count
        // as renumbering.
        const bool renumbered = opened && opened->Number != number;
        // Asked only when the number is new to this asset; otherwise the search would find the
        // asset's own row and refuse every ordinary save.
        if ((!opened || renumbered) && assetExists(tr, number))
            throw AssetRefused(QStringLiteral("Asset number %1 is already on file.").arg(number));
        if (opened) {
            // This goes before the schedule is touched: when the row no longer matches what was
            // read, the save stops here.
            asRead(*opened).update(tr,
                                   QStringLiteral("ASSETNUMBER = ?, ASSETNAME = ?, PURCHASEDATE = ?,"
                                                  " PURCHASECOST = ?, USEFULLIFE = ?, SALVAGEVALUE = ?,"
                                                  " ASSETACCTCODE = ?, ACCUMACCTCODE = ?, EXPENSEACCTCODE = ?,"
                                                  " FIRSTYEAR = ?, LASTYEAR = ?"),
                                   [&](db::Query& q) { bindValues(q, 0); });
            // The old schedule still stands under the number that was opened. Saving "000101" as
            // "000199" deletes the rows of "000101" here, and insertSchedule below writes the new
            // ones under "000199".
            run(tr, QStringLiteral("DELETE FROM DEPRECIATIONS WHERE ASSETNUMBER = ?"),
                [&](db::Query& q) { q.bind(0, opened->Number); });
            // Assignments are not passed to this function, so they are carried over by changing
            // their number rather than being rewritten.
            if (renumbered)
                run(tr, QStringLiteral("UPDATE ASSETLEDGER SET ASSETNUMBER = ? WHERE ASSETNUMBER = ?"),
                    [&](db::Query& q) {
                        q.bind(0, number);
                        q.bind(1, opened->Number);
                    });
        } else {
            run(tr,
                QStringLiteral("INSERT INTO ASSETS (ASSETNUMBER, ASSETNAME, PURCHASEDATE, PURCHASECOST, USEFULLIFE,"
                               " SALVAGEVALUE, ASSETACCTCODE, ACCUMACCTCODE, EXPENSEACCTCODE, FIRSTYEAR, LASTYEAR)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                [&](db::Query& q) { bindValues(q, 0); });
        }
        insertSchedule(tr, number, schedule);
        return true;
    });
}

// The ASSETS row goes first, through the comparison with what was read, so a row changed elsewhere
// stops the delete before its schedule and assignments are reached.
void DeleteAsset(db::Database& db, const StoredAsset& opened) {
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        asRead(opened).remove(tr);
        // A table name cannot be a bound parameter, so it is put into the text, from this fixed
        // list only.
        for (const char* table : {"DEPRECIATIONS", "ASSETLEDGER"})
            run(tr, QStringLiteral("DELETE FROM %1 WHERE ASSETNUMBER = ?").arg(QLatin1String(table)),
                [&](db::Query& q) { q.bind(0, opened.Number); });
        return true;
    });
}

// Locks the asset, checks that the stored assignments are still those the page loaded, then
// deletes them and inserts `rows`. `rows` is therefore the complete new list, and an empty one
// removes every assignment.
void SaveAssignments(db::Database& db, const QString& number, const QList<Assignment>& asReadRows,
                     const QList<Assignment>& rows) {
    if (number.trimmed().isEmpty())
        throw AssetRefused(QStringLiteral("Please save the asset before its assignments."));
    for (const Assignment& a : rows)
        if (!a.Date.isValid()) throw AssetRefused(QStringLiteral("Please enter the date of every assignment."));
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        db::RowAsRead asset(QStringLiteral("ASSETS"));
        // Only the key is given, no old values, so a change to the asset's name or cost does not
        // block saving its assignments.
        asset.key(QStringLiteral("ASSETNUMBER"), number);
        // The lock also matters when there are no assignments yet: WITH LOCK on an empty result
        // locks nothing, and the asset row is then the only thing that two savers have in common.
        asset.lock(tr); // the asset is still on file under this number
        if (sortedKeys(readAssignments(tr, number, true)) != sortedKeys(asReadRows)) throw db::RowChanged(0);
        run(tr, QStringLiteral("DELETE FROM ASSETLEDGER WHERE ASSETNUMBER = ?"),
            [&](db::Query& q) { q.bind(0, number); });
        db::Query q(db, tr);
        q.setSql(QStringLiteral("INSERT INTO ASSETLEDGER (ASSETNUMBER, ASSIGNDATE, OFFICEASSIGN, MRTO, STATUS)"
                                " VALUES (?, ?, ?, ?, ?)"));
        for (const Assignment& a : rows) {
            q.bind(0, number);
            q.bind(1, a.Date);
            // Text beyond the column width is cut, not refused. Trimming comes first so that
            // leading blanks do not use up the width.
            q.bind(2, a.Office.trimmed().left(kOfficeWidth));
            q.bind(3, a.MRTo.trimmed().left(kMRToWidth));
            q.bind(4, a.Status.trimmed().left(kStatusWidth));
            q.exec();
        }
        return true;
    });
}

// Turns tab-separated lines into assets and stops at the first bad one. The result holds either
// assets or an error, not both.
PastedRegister ParseRegisterPaste(const QString& text) {
    PastedRegister out;
    QStringList lines = text.split(QLatin1Char('\n'));
    // Text copied on Windows ends its lines with CR LF; the CR left by the split would otherwise
    // stick to the last column.
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // Lines of nothing but tabs or blanks count as empty too. Only the end is cleaned: an empty
    // line in the middle fails the column count below.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        out.Error = QStringLiteral("The clipboard holds no assets.");
        return out;
    }
    // Drops the assets read so far, so a caller cannot load half a register by overlooking the
    // error.
    auto fail = [&](int line, const QString& why) {
        out.Assets.clear();
        out.Error = QStringLiteral("Line %1: %2").arg(line).arg(why);
        return out;
    };
    // An empty cell is zero and nullopt means unreadable, so the callers below can tell the two
    // apart. "1,234.50" is parsed as "1234.50" and then rounded to centavos.
    auto amount = [](const QString& t) -> std::optional<Currency> {
        const QString plain = RemoveCommas(t);
        if (plain.isEmpty()) return Currency();
        try {
            const std::optional<Currency> c = Currency::parse(plain);
            if (!c) return std::nullopt;
            return RoundCentavos(*c);
        } catch (const CurrencyOverflow&) {
            // An amount too large for Currency is reported like any other unreadable one, with its
            // line number.
            return std::nullopt;
        }
    };
    for (int i = 0; i < lines.size(); ++i) {
        const int n = i + 1;
        QStringList cols = lines[i].split(QLatin1Char('\t'));
        if (cols.size() < 8) return fail(n, QStringLiteral("eight columns separated by tabs are expected."));
        // Joins everything from the eighth column on. Trailing empty cells vanish in the trim, so
        // "5" followed by two tabs is still 5, but text in a ninth column stays in the string and
        // makes the number below fail.
        const QString life = cols.mid(7).join(QLatin1Char('\t')).trimmed();
        PastedAsset a;
        a.Number = ZeroPad(n, 6);
        a.Name = cols[0].trimmed();
        a.AssetAcct = cols[1].trimmed();
        if (a.Name.isEmpty()) return fail(n, QStringLiteral("the asset has no name."));
        // Too long a name or account code is refused rather than cut, unlike the assignment texts
        // in SaveAssignments.
        if (a.Name.size() > kAssetNameWidth)
            return fail(n, QStringLiteral("the name is longer than %1 characters.").arg(kAssetNameWidth));
        if (a.AssetAcct.isEmpty()) return fail(n, QStringLiteral("the asset account code is missing."));
        if (a.AssetAcct.size() > kAccountCodeWidth)
            return fail(n, QStringLiteral("the asset account code \"%1\" is too long.").arg(a.AssetAcct));
        a.Acquired = data::parseDate(cols[3]);
        if (!a.Acquired.isValid())
            return fail(n, QStringLiteral("the date acquired \"%1\" is not a date.").arg(cols[3].trimmed()));
        const auto cost = amount(cols[4]);
        if (!cost) return fail(n, QStringLiteral("the cost \"%1\" is not an amount.").arg(cols[4].trimmed()));
        const auto accumulated = amount(cols[5]);
        if (!accumulated)
            return fail(n, QStringLiteral("the accumulated depreciation \"%1\" is not an amount.")
                               .arg(cols[5].trimmed()));
        a.Cost = *cost;
        a.Accumulated = *accumulated;
        bool ok = true;
        // `ok` starts true so that an empty cell passes as a life of 0. toInt clears it for text
        // such as "5.5".
        a.Life = life.isEmpty() ? 0 : life.toInt(&ok);
        if (!ok || a.Life < 0)
            return fail(n, QStringLiteral("the useful life \"%1\" is not a number of years.").arg(life));
        out.Assets.append(a);
    }
    return out;
}

// Does everything in one transaction, so a refusal at any asset also undoes the emptying of ASSETS
// and the rows already inserted.
void LoadPastedRegister(db::Database& db, const QList<PastedAsset>& assets) {
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // The paste numbers assets anew from "000001", so a schedule or assignment left behind
        // would attach itself to whichever asset receives its old number.
        for (const char* table : {"DEPRECIATIONS", "ASSETLEDGER"}) {
            db::Query q(db, tr);
            q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM %1").arg(QLatin1String(table)));
            q.open();
            if (!q.eof())
                throw AssetRefused(QStringLiteral(
                    "The register cannot be replaced while depreciation schedules or assignments are stored."));
        }
        run(tr, QStringLiteral("DELETE FROM ASSETS"), [](db::Query&) {});
        // The four statements are prepared once and executed again for each asset with new values.
        db::Query asset(db, tr);
        asset.setSql(QStringLiteral("INSERT INTO ASSETS (ASSETNUMBER, ASSETNAME, PURCHASEDATE, PURCHASECOST,"
                                    " USEFULLIFE, ASSETACCTCODE, BOOKBALANCE) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        db::Query subFound(db, tr);
        subFound.setSql(QStringLiteral("SELECT 1 FROM CHARTSUB100 WHERE ACCTCODE = ? AND SUBACCTCODE = ?"));
        db::Query sub(db, tr);
        sub.setSql(QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, CONTROL, ECONUNIT)"
                                  " VALUES (?, ?, ?, '', '01')"));
        db::Query opening(db, tr);
        opening.setSql(QStringLiteral("UPDATE OR INSERT INTO SLSUMMARY (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE,"
                                      " ECONUNIT, BEGINDEBIT, BEGINCREDIT) VALUES ('100', ?, ?, ?, '01', ?, 0)"
                                      " MATCHING (FUNDCODE, STARTDATE, ACCTCODE, SUBACCTCODE, ECONUNIT)"));
        for (const PastedAsset& a : assets) {
            asset.bind(0, a.Number);
            asset.bind(1, a.Name);
            asset.bind(2, a.Acquired);
            asset.bind(3, a.Cost);
            asset.bind(4, a.Life);
            asset.bind(5, a.AssetAcct);
            // Cost 10,000.00 with accumulated depreciation of 2,500.00 stores 7,500.00 here, and
            // the same figure as the opening debit below.
            asset.bind(6, a.BookValue());
            asset.exec();
            subFound.bind(0, a.AssetAcct);
            subFound.bind(1, a.Number);
            subFound.open();
            const bool taken = !subFound.eof();
            // Closed before the outcome is used, because the same query is opened again for the
            // next asset.
            subFound.close();
            if (taken)
                throw AssetRefused(QStringLiteral("The sub-account %1 / %2 is already in the General Fund's "
                                                  "subsidiary chart; nothing was loaded.")
                                       .arg(a.AssetAcct, a.Number));
            sub.bind(0, a.AssetAcct);
            sub.bind(1, a.Number);
            sub.bind(2, a.Name);
            sub.exec();
            opening.bind(0, kOpeningDate);
            opening.bind(1, a.AssetAcct);
            opening.bind(2, a.Number);
            opening.bind(3, a.BookValue());
            opening.exec();
        }
        return true;
    });
}

// Derives the two codes from the asset account, then blanks those that CHART does not hold. The
// two are checked separately, so one may come back filled and the other empty.
DepreciationAccounts DeriveDepreciationAccounts(db::Database& db, const QString& assetAcct) {
    DepreciationAccounts codes = DerivedDepreciationCodes(assetAcct);
    // Without a derived code there is nothing to look up, and no transaction is started.
    if (codes.Accumulated.isEmpty()) return {};
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT 1 FROM CHART WHERE ACCTCODE = ?"));
    // The pointers lead into `codes` itself, so clearing through them changes the result that is
    // returned.
    for (QString* code : {&codes.Accumulated, &codes.Expense}) {
        q.bind(0, *code);
        q.open();
        if (q.eof()) code->clear();
        q.close();
    }
    w.commit();
    return codes;
}

} // namespace vantor::property
