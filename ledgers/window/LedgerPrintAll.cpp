/*
 * Picks the rows of an account range and prints their ledgers one after another. PrintAllRows
 * works on codes alone; the caller turns its rows into accounts for PrintGeneralLedgers, which
 * loads, lays out and prints one account before it starts the next.
 */
#include "ledgers/window/LedgerPrintAll.h"

#include "platform/db/Transaction.h"
#include "platform/ui/ReportPrinting.h"

namespace vantor {

QList<int> PrintAllRows(const QStringList& codes, int current, const QString& start, const QString& end) {
    int from = static_cast<int>(codes.indexOf(start.trimmed()));
    if (from < 0) from = current;
    QList<int> rows;
    if (from < 0) return rows;
    const QString last = end.trimmed();
    // The run ends at the first code above the end, compared as text: with 101, 102, 201 from 101
    // to 15, rows 0 and 1 are taken, as "102" sorts below "15".
    for (int i = from; i < codes.size() && (last.isEmpty() || codes.at(i).trimmed() <= last); ++i)
        rows << i;
    return rows;
}

int PrintGeneralLedgers(db::Database& db, const LedgerState& state, const QList<PrintAllAccount>& accounts,
                        LedgerPaper paper, QWidget* parent, const std::function<bool(int, int)>& progress,
                        QStringList* savedFiles) {
    int sent = 0;
    const int total = static_cast<int>(accounts.size());
    for (const PrintAllAccount& a : accounts) {
        if (progress && !progress(sent, total)) break;
        LedgerState s = state;
        GeneralLedger gl;
        {
            // The transaction ends with this block, so it is not held open while the job prints.
            db::Work w(db, db::Transaction::Mode::ReadOnly);
            gl = LoadGeneralLedger(db, w.tr(), s, a.Code);
            w.commit();
        }
        const LedgerPrintHeading h = LedgerPrintHeadingOf(s, a.Code, a.Name);
        QString saved;
        if (!report::printReport(LayoutGeneralLedger(gl.Rows, h, paper, 0),
                                 QStringLiteral("GL ") + h.AcctCode, parent, &saved))
            break;
        if (savedFiles && !saved.isEmpty()) savedFiles->append(saved);
        ++sent;
    }
    return sent;
}

} // namespace vantor
