#include "ledgers/LedgerWorkbooks.h"

#include "ledgers/LedgerSheet.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/xlsx/Workbook.h"

#include <QLocale>

namespace vantor {

const QString kLedgerTemplateSheet = QStringLiteral("Template");

namespace {

// The ECONUNITS name of the chosen enterprise, for the title; empty when there is none.
QString enterpriseName(db::Database& db, db::Transaction& tr, const LedgerState& state) {
    if (!state.generalFund() || state.Choice != EconUnitChoice::Enterprise) return {};
    db::Query q(db, tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 NAME FROM ECONUNITS WHERE CODE = :CODE"));
    q.bind(QStringLiteral("CODE"), state.LedgerEconUnit);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// The state as a sheet reads it: LedgerEconUnit of the choice. Not LedgerState::beginLoad, which also names
// the fund's subsidiary chart, and "30000" (every trust fund) has none.
LedgerState sheetState(const LedgerState& state) {
    LedgerState s = state;
    s.LedgerEconUnit = s.econUnitOfChoice();
    return s;
}

class SheetWriter {
public:
    SheetWriter(db::Database& db, xlsx::Workbook& book, const LedgerState& state)
        : db_(db), book_(book), state_(sheetState(state)), work_(db, db::Transaction::Mode::ReadOnly),
          title_(LedgerSheetTitle(state_, enterpriseName(db, work_.tr(), state_))),
          template_(book.sheet(kLedgerTemplateSheet)), statements_(db, work_.tr()) {}

    void write(const LedgerAccount& account, const QDate& start, const QDate& end, bool withOpening) {
        xlsx::Worksheet& last = book_.sheet(book_.sheetCount());
        xlsx::Worksheet& sheet = book_.copySheet(template_, last);
        sheet.setName(account.AcctCode.trimmed());
        sheet.setText(xlsx::CellRef{6, 3}, title_);
        sheet.setText(xlsx::CellRef{7, 3},
                      account.AcctName.trimmed() + QStringLiteral(" - ") + account.AcctCode.trimmed());
        WriteLedgerSheet(db_, work_.tr(), sheet, state_,
                         {account.AcctCode.trimmed(), account.DebitNormal, start, end, withOpening},
                         &statements_);
    }
    void finish() {
        statements_.opening->clearSql(); // their cursors end before the transaction does
        statements_.lines->clearSql();
        work_.commit();
    }

private:
    db::Database& db_;
    xlsx::Workbook& book_;
    LedgerState state_;
    db::Work work_;
    QString title_;
    xlsx::Worksheet& template_;
    LedgerSheetStatements statements_; // prepared once for every sheet
};

} // namespace

QString AccountLedgersWorkbookName(int year, int month) {
    return QStringLiteral("GF SL %1 %2.xls").arg(year).arg(QLocale(QLocale::English).monthName(month));
}

bool FillAccountLedgersWorkbook(db::Database& db, xlsx::Workbook& book, const LedgerState& state,
                                const QList<LedgerAccount>& accounts, const LedgerExportProgress& progress) {
    SheetWriter writer(db, book, state);
    const QDate start = state.yearStart();
    const QDate end = state.monthEnd(state.Month);
    const int total = static_cast<int>(accounts.size());
    for (int i = 0; i < total; ++i) {
        // Lines run from 1 January, so every sheet opens with the year's opening balance whatever the
        // period choice of the account page says.
        writer.write(accounts[i], start, end, true);
        if (progress && !progress(i + 1, total)) return false;
    }
    writer.finish();
    return true;
}

void FillLedgerSheetWorkbook(db::Database& db, xlsx::Workbook& book, const LedgerState& state,
                             const LedgerAccount& account, bool fromBeginning) {
    SheetWriter writer(db, book, state);
    const QDate start = fromBeginning ? state.yearStart() : state.monthStart(state.Month);
    writer.write(account, start, state.monthEnd(state.Month), fromBeginning);
    writer.finish();
}

} // namespace vantor
