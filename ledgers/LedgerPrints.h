#pragma once
// The prints of the ledger window, each a page model built from what the window shows (its last loads); they
// read no database table:
//   rptGL          the general ledger on plain paper, "Start at line" continuing a partly used card
//   rptGL2         the general ledger on the pre-printed card ("Use Form"): values only
//   rptSubsList    the account's subsidiaries with their end balances ("SUBSIDIARY SCHEDULE")
//   rptSL          the subsidiary ledger (also one journal type of it), "Start at line" as rptGL
//   rptGLSub       the journal ledger of a month
//   rptSubsSummary the subsidiary summary
//   rptSchedule    the schedule of "Print Schedule"
// and the level-2 window's ledger print.
//
//     LedgerPrintHeading h = LedgerPrintHeadingOf(state, acctCode, acctName);
//     previewReport(LayoutGeneralLedger(gl.Rows, h, LedgerPaper::A4, startLine), QStringLiteral("GL"), this);
#include "core/Clock.h"
#include "ledgers/GeneralLedger.h"
#include "ledgers/JournalLedger.h"
#include "ledgers/LedgerState.h"
#include "ledgers/Level2Ledger.h"
#include "ledgers/SubsidiaryLedger.h"
#include "ledgers/SubsidiarySummary.h"
#include "platform/report/PageModel.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vantor {

// The paper buttons of the general-ledger and subsidiary-ledger pages.
enum class LedgerPaper { A4, Short, Long };

// What every ledger print's heading shows.
struct LedgerPrintHeading {
    QString Heading1, Heading2; // HeadingLine1, HeadingLine2
    QString FundCode;
    int Year = 0;
    int Month = 1;
    QString AcctCode, AcctName;
    QString SubCode, SubName; // the subsidiary ledger's
    QDateTime Printed = Now();

    // "As of " and the last day of the month: "As of March 31, 2026".
    QString asOf() const;
    // The account caption: code, a blank, name.
    QString account() const { return AcctCode + QLatin1Char(' ') + AcctName; }
};

// The heading of the state's fund, year and month for an account, with the program's heading lines.
LedgerPrintHeading LedgerPrintHeadingOf(const LedgerState& state, const QString& acctCode,
                                        const QString& acctName);

// The part of a voucher number a reference column prints: after its last "-" (the whole number when it has
// none), at most 8 characters, trimmed.
QString VoucherRefPart(const QString& jevNum);

// Whether particulars mark a month-total row ("TOTAL THIS MONTH" in any case).
bool IsMonthTotalText(const QString& particulars);

// rptGL and rptGL2 on the general-ledger page's paper: bottom margin 1.5 in; A4, Letter ("Short") or Legal
// with a 2-inch bottom margin ("Long").
report::PageModel LayoutGeneralLedger(const QList<LedgerRow>& rows, const LedgerPrintHeading& h,
                                      LedgerPaper paper, int startLine);
report::PageModel LayoutGeneralLedgerCard(const QList<LedgerRow>& rows, const LedgerPrintHeading& h,
                                          LedgerPaper paper);

// rptSL on the subsidiary-ledger page's paper: Letter, 8.5 × 12 in, or A4. With journalType set (one journal
// type of the ledger) the paper keeps A4's width and "Short" makes it 10.5 in long, "Long" 12 in.
report::PageModel LayoutSubsidiaryLedger(const QList<SubsidiaryLedgerRow>& rows, const LedgerPrintHeading& h,
                                         LedgerPaper paper, int startLine, bool journalType = false);

// rptGLSub: the journal ledger of the month.
report::PageModel LayoutJournalLedger(const JournalLedger& jl, const LedgerPrintHeading& h);

// rptSubsSummary.
report::PageModel LayoutSubsidiarySummary(const SubsidiarySummary& s, const LedgerPrintHeading& h);

// rptSubsList: the subsidiaries whose end debit and end credit differ, with the page's totals and the
// signatures.
struct SubsListSignatures {
    QString TotalDebit, TotalCredit; // as the "Subsidiaries" tab shows them
    QString PreparedBy, PreparedPosition;
    QString Accountant, AccountantPosition;
};
report::PageModel LayoutSubsidiaryList(const QList<SubsidiaryRow>& subs, const LedgerPrintHeading& h,
                                       const SubsListSignatures& s);

// "Print Schedule": each subsidiary's end balance on the account's normal side; a zero one only when
// includeWithTransactions and it had postings in the period. Codes and names trimmed, in the list's order.
struct ScheduleRow {
    QString SubAcctCode, AcctName;
    Currency Balance;
    bool operator==(const ScheduleRow&) const = default;
};
QList<ScheduleRow> ScheduleRows(const QList<SubsidiaryRow>& subs, bool debitNormal,
                                bool includeWithTransactions);
// rptSchedule (Folio): the account's balance as the tab shows it, and the accountant under "Certified
// Correct:".
report::PageModel LayoutSchedule(const QList<ScheduleRow>& rows, const LedgerPrintHeading& h,
                                 const QString& balanceText, const QString& accountant,
                                 const QString& accountantPosition);

// The level-2 window's rptSL (Letter, portrait): the main account, the subsidiary and the level-2 account
// with their codes, every ledger line numbered.
struct Level2PrintHeading {
    QString Heading1;
    Level2Selection Selection;
    QString Sub2Code, Sub2Name;
    QDateTime Printed = Now();
};
report::PageModel LayoutLevel2Ledger(const Level2Ledger& l, const Level2PrintHeading& h);

} // namespace vantor
