/*
 * Carries the four statement line numbers of the chart accounts between CHART, a list of
 * SetupLine, tab-separated text and an in-memory table, and fills an empty CFTEMPLATE. The list is
 * the hub: reading builds it, FillSetupTable and SetupLinesOf take it to the table and back, copy
 * and paste turn it into text and back, and saving writes it out. An empty number stays empty in
 * the list and the table but becomes 0 once copied or saved. DefineSetupFields has to come before
 * FillSetupTable, which sets values by field name.
 */
#include "statements/StatementSetup.h"

#include "platform/data/MemTable.h"
#include "platform/data/Record.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/StatementData.h"

#include <QStringList>

namespace vantor::statements {

namespace {

// Same order as the cases of numbers(): index i names the same number in both, so the two have to
// change together.
const QString kFields[] = {QStringLiteral("LineNumIn"), QStringLiteral("LineNumOut"), QStringLiteral("Performance"),
                           QStringLiteral("Position")};

// The marker a seeding workstation holds while it seeds: a second one waits on its key, then finds the rows.
const QString kSeedMarker = QStringLiteral("CFTEMPLATE SEEDING");

// Keeps NULL apart from a stored 0, which the table shows differently.
std::optional<int> intOf(const db::Field& f) {
    if (f.isNull()) return std::nullopt;
    return f.asInt();
}

// Gives a pointer into the line, so one loop over 0 to 3 can read or write the four members. It
// needs a line it may change, which is why callers holding a const list work on a copy.
std::optional<int>* numbers(SetupLine& l, int i) {
    switch (i) {
    case 0:
        return &l.LineNumIn;
    case 1:
        return &l.LineNumOut;
    case 2:
        return &l.Performance;
    default:
        return &l.Position;
    }
}

} // namespace

SetupPasteError::SetupPasteError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QList<SetupLine> ReadStatementSetup(db::Database& db) {
    QList<SetupLine> out;
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, CASHINFLOWLINE, CASHOUTFLOWLINE, PERFORMANCELINE, "
                            "POSITIONLINE FROM CHART ORDER BY ACCTCODE"));
    // The braces fill SetupLine by position, so the SELECT's column order has to follow the member
    // order. Codes are trimmed because PasteSetupText looks them up by exact equality.
    for (q.open(); !q.eof(); q.next())
        out.append({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), intOf(q.field(2)),
                    intOf(q.field(3)), intOf(q.field(4)), intOf(q.field(5))});
    q.close();
    w.commit();
    return out;
}

void SaveStatementSetup(db::Database& db, const QList<SetupLine>& lines) {
    // The callback may run more than once; it only reads the lines, so a repeated attempt writes
    // the same values.
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        db::Query q(db, tr);
        q.setSql(QStringLiteral("UPDATE CHART SET CASHINFLOWLINE = :CIN, CASHOUTFLOWLINE = :COUT, "
                                "PERFORMANCELINE = :PERF, POSITIONLINE = :POS WHERE ACCTCODE = :CODE"));
        for (const SetupLine& l : lines) {
            q.bind(QStringLiteral("CIN"), l.LineNumIn.value_or(0));
            q.bind(QStringLiteral("COUT"), l.LineNumOut.value_or(0));
            q.bind(QStringLiteral("PERF"), l.Performance.value_or(0));
            q.bind(QStringLiteral("POS"), l.Position.value_or(0));
            q.bind(QStringLiteral("CODE"), l.AcctCode);
            q.exec();
        }
        return true;
    });
}

QString CopySetupText(const QList<SetupLine>& lines) {
    QString out;
    for (const SetupLine& l : lines) {
        SetupLine copy = l;
        QStringList fields{l.AcctCode};
        for (int i = 0; i < 4; ++i) fields << QString::number(numbers(copy, i)->value_or(0));
        out += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

void PasteSetupText(QList<SetupLine>& lines, const QString& text) {
    // The work is done on a copy, so a throw on a later row leaves the caller's list as it was.
    QList<SetupLine> result = lines;
    const QStringList rows = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    int lineNo = 0;
    for (const QString& row : rows) {
        // Blank rows are counted too, so the number in the message matches the row's place in the
        // pasted text.
        ++lineNo;
        if (row.trimmed().isEmpty()) continue;
        const QStringList parts = row.split(QLatin1Char('\t'));
        // value() gives an empty string for a missing field, so a short row fails the number check
        // below instead of reading past the end. "1-01-01-010 TAB 9 TAB 0 TAB 3 TAB 12" gives code
        // 10101010 with 9, 0, 3 and 12.
        const QString code = StripDashesAndBlanks(parts.value(0));
        // Fields 2 to 4, then whatever follows the fourth TAB.
        QStringList fields{parts.value(1), parts.value(2), parts.value(3), parts.mid(4).join(QLatin1Char('\t'))};
        SetupLine pasted;
        pasted.AcctCode = code;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            const int v = fields[i].trimmed().toInt(&ok);
            if (!ok)
                throw SetupPasteError(QStringLiteral("Line %1 (%2): \"%3\" is not a whole number. Nothing was pasted.")
                                          .arg(lineNo)
                                          .arg(code, fields[i].trimmed()));
            *numbers(pasted, i) = v;
        }
        // Searching the growing result means that a code pasted twice updates the row its first
        // occurrence added: the last one wins.
        auto it = std::find_if(result.begin(), result.end(), [&](const SetupLine& l) { return l.AcctCode == code; });
        if (it == result.end()) {
            result.append(pasted);
        } else {
            for (int i = 0; i < 4; ++i) *numbers(*it, i) = *numbers(pasted, i);
        }
    }
    lines = result;
}

bool SeedCashFlowTemplate(db::Database& db) {
    bool seeded = false;
    db::WriteWithRetries(db, [&](db::Transaction& tr) {
        // Reset on each attempt: a rolled-back attempt may already have set it to true.
        seeded = false;
        db::Query mark(db, tr);
        mark.setSql(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES (:NAME, 'Y')"));
        mark.bind(QStringLiteral("NAME"), kSeedMarker);
        mark.exec(); // waits while another workstation seeds
        db::Query count(db, tr);
        // Counted after the marker is in, so no second seeding workstation can slip between the
        // check and the inserts.
        count.setSql(QStringLiteral("SELECT COUNT(*) FROM CFTEMPLATE"));
        count.open();
        const bool empty = count.field(0).asInt64() == 0;
        count.close();
        if (empty) {
            db::Query ins(db, tr);
            ins.setSql(QStringLiteral("INSERT INTO CFTEMPLATE (LINENUM, TEXT) VALUES (:LINENUM, :TEXT)"));
            for (const CashFlowCaption& c : CashFlowCaptions()) {
                ins.bind(QStringLiteral("LINENUM"), c.LineNum);
                ins.bind(QStringLiteral("TEXT"), c.Text);
                ins.exec();
            }
            seeded = true;
        }
        db::Query unmark(db, tr);
        // The marker goes in the same transaction that inserted it, so a committed seeding leaves
        // no marker row behind.
        unmark.setSql(QStringLiteral("DELETE FROM CONFIG WHERE PARAMNAME = :NAME"));
        unmark.bind(QStringLiteral("NAME"), kSeedMarker);
        unmark.exec();
        return true;
    }, [](const db::DbError& e) { return db::IsKeyViolation(e); });
    return seeded;
}

void DefineSetupFields(data::MemTable& t) {
    using data::FieldType;
    t.addField(QStringLiteral("AcctCode"), FieldType::Text, 20);
    t.addField(QStringLiteral("AcctName"), FieldType::Text, 100);
    for (const QString& f : kFields) t.addField(f, FieldType::Integer);
}

void FillSetupTable(data::MemTable& t, const QList<SetupLine>& lines) {
    t.emptyTable();
    for (SetupLine l : lines) {
        t.append();
        t.setValue(QStringLiteral("AcctCode"), l.AcctCode);
        t.setValue(QStringLiteral("AcctName"), l.AcctName);
        // An empty number is simply not set, and SetupLinesOf reads the null field back as empty.
        for (int i = 0; i < 4; ++i)
            if (const std::optional<int> v = *numbers(l, i)) t.setValue(kFields[i], *v);
        t.post();
    }
    t.first();
}

QList<SetupLine> SetupLinesOf(const data::MemTable& t) {
    QList<SetupLine> out;
    for (int row = 0; row < t.recordCount(); ++row) {
        const data::Record r = t.record(row);
        SetupLine l{r.asString(QStringLiteral("AcctCode")), r.asString(QStringLiteral("AcctName")), {}, {}, {}, {}};
        for (int i = 0; i < 4; ++i)
            if (!r.isNull(kFields[i])) *numbers(l, i) = r.asInt(kFields[i]);
        out.append(l);
    }
    return out;
}

} // namespace vantor::statements
