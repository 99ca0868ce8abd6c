/*
 * Drives keyboard entry in the voucher's line grid: each Enter completes the current cell through
 * lookups or dialogs and returns the column to go to next. The methods share the record's tables
 * and work on the current line of Tmp, which is opened for editing first and posted once the step
 * is finished. Choosing an account also sets the line's subsidiary flag from the database, and
 * that flag decides whether the subsidiary dialog opens and whether amounts can be typed. Database
 * errors in these lookups are shown to the user and treated as "not found".
 */
#include "jev/JEVLineEntry.h"

#include "core/TableNames.h"
#include "jev/ErrorMessage.h"
#include "jev/JEVEditLock.h"
#include "jev/JEVLineDialogs.h"
#include "jev/JEVRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"

namespace vantor {

using data::TableState;

namespace {

const QString kCenter = QStringLiteral("Center");
const QString kAcct = QStringLiteral("Acct");
const QString kAcctCode = QStringLiteral("AcctCode");
const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");
const QString kRC = QStringLiteral("RC");
const QString kWithSubs = QStringLiteral("WithSubs");

} // namespace

JEVLineEntry::JEVLineEntry(JEVRecord& record, db::Database& db, LookupPicker picker, JEVLineDialogs& dialogs,
                           QWidget* parent)
    : record_(record), db_(db), picker_(std::move(picker)), dialogs_(dialogs), parent_(parent) {}

// Returns false so that a failing method can report the error and answer "no" in one statement.
bool JEVLineEntry::showError(const std::exception& e) {
    ui::prompts().error(parent_, ErrorMessage(e));
    return false;
}

void JEVLineEntry::editLine() {
    // A line already being edited or inserted is left as it is, and an empty table has nothing to
    // open.
    if (record_.Tmp.state() == TableState::Browse && !record_.Tmp.isEmpty()) record_.Tmp.edit();
}

void JEVLineEntry::postLine() {
    if (record_.Tmp.state() != TableState::Browse) record_.Tmp.post();
}

// The row must carry all three columns under these names. The subsidiary flag is not set here,
// since finding it needs the account code already stored in the line.
void JEVLineEntry::setAccount(const LookupRow& row) {
    record_.Tmp.setValue(kAcct, row.value(QStringLiteral("ACCTNAME")));
    record_.Tmp.setValue(kAcctCode, row.value(QStringLiteral("ACCTCODE")));
    record_.Tmp.setValue(kRC, row.value(QStringLiteral("RCREQUIRED")));
}

// ---- Enter ------------------------------------------------------------------------------------------------

JEVLineEntry::Step JEVLineEntry::Enter(int column, const JEVLineContext& context) {
    if (record_.Tmp.isEmpty()) return {};
    // The handlers below write into the line, so it is opened before any of them runs.
    editLine();
    switch (column) {
    case ColCenter:
        return enterCenter(context);
    case ColAcct:
        return enterAccountTitle();
    case ColAcctCode:
        return enterAccountCode(context);
    case ColDebit:
        postLine();
        return {ColCredit};
    case ColCredit:
        return enterCredit();
    default:
        return {};
    }
}

JEVLineEntry::Step JEVLineEntry::enterCenter(const JEVLineContext& context) {
    const QString center = record_.Tmp.asString(kCenter);
    if (center.isEmpty()) {
        // With an empty center the search prefix is just "%", so the list offers all centers. The
        // choice is stored before the dialog opens, because the dialog reads the center from the
        // line.
        if (const auto code = pickCenter(center)) {
            record_.Tmp.setValue(kCenter, *code);
            RespCenterDialog(context);
        }
    } else {
        RespCenterDialog(context);
    }
    // Closes the line when the dialog was cancelled; after OK it is already posted and this does
    // nothing. Entry moves on to the code in either case.
    postLine();
    return {ColAcctCode};
}

JEVLineEntry::Step JEVLineEntry::enterAccountTitle() {
    QString text = record_.Tmp.asString(kAcct);
    if (!text.isEmpty()) {
        // Only a plain a to z first letter is raised, so "cash" becomes "Cash" and a leading blank
        // survives for the test below.
        if (text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z')) {
            text[0] = text[0].toUpper();
            record_.Tmp.setValue(kAcct, text);
        }
        // An explanation line: kept as typed, on to the code.
        if (text.startsWith(QLatin1Char(' '))) return {ColAcctCode};
    }
    Step step;
    // A pick leads to the code column, whose own Enter checks the code and sets the subsidiary
    // flag. On cancel the step stays at its default, and the line is posted with the typed title.
    if (pickAccountByName(text)) step = {ColAcctCode, true};
    postLine();
    return step;
}

JEVLineEntry::Step JEVLineEntry::enterAccountCode(const JEVLineContext& context) {
    // Subsidiaries of fund 100 are looked up by economic unit, so without one the flag could not
    // be found.
    if (context.FundCode == QStringLiteral("100") && context.EconUnitName.isEmpty()) {
        ui::prompts().information(parent_, QStringLiteral("Please select Proper/Economic Unit first."));
        return {};
    }
    const QString code = record_.Tmp.asString(kAcctCode);
    if (code.isEmpty()) return {};

    // Three digits are taken as a code of the conversion map and not searched in the chart. The
    // order of the conditions matters: the pick sets the subsidiary flag that is read next, and
    // the dialog opens only if it is set.
    if (code.size() == 3 && IsAllDigits(code)) {
        if (pickConvertedCode(code, context) && record_.Tmp.asBool(kWithSubs) &&
            dialogs_.EditSubsidiaries(parent_, record_, context.EconUnitName))
            return {ColDebit}; // the amounts come next, the line stays open
        postLine();
        return {};
    }

    Step step;
    // A code starting with a blank is accepted unchecked. Otherwise the check runs before the flag
    // is read, since it sets the flag for the account found.
    if (!code.startsWith(QLatin1Char(' '))) step.Column = checkCode(code, context);
    if (record_.Tmp.asBool(kWithSubs) && dialogs_.EditSubsidiaries(parent_, record_, context.EconUnitName))
        return {ColDebit};
    postLine();
    return step;
}

JEVLineEntry::Step JEVLineEntry::enterCredit() {
    data::MemTable& tmp = record_.Tmp;
    // With three lines, only row index 2 is the last. There, a debit of 0 and a credit of 1500
    // start a new line; a line without amounts, or an earlier one, is just posted.
    const bool lastLine = tmp.currentRow() == tmp.recordCount() - 1;
    if (lastLine && tmp.asCurrency(kDebit) + tmp.asCurrency(kCredit) > Currency()) {
        tmp.append(); // posts the line left
        return {ColAcctCode};
    }
    postLine();
    return {};
}

// ---- Account lookups --------------------------------------------------------------------------------------

int JEVLineEntry::checkCode(const QString& code, const JEVLineContext& context) {
    // An exact match in the chart is taken without asking; otherwise the user picks from a list.
    // The result is the debit column, or -1 when the lookup failed or the list was cancelled.
    try {
        db::Work work(db_, db::Transaction::Mode::ReadOnly);
        db::Query q(db_, work.tr());
        q.setSql(QStringLiteral("SELECT ACCTNAME, ACCTCODE, RCREQUIRED FROM CHART WHERE ACCTCODE = :CODE"));
        q.bind(QStringLiteral("CODE"), code);
        q.open();
        LookupRow found;
        if (!q.eof())
            for (const QString& f :
                 {QStringLiteral("ACCTNAME"), QStringLiteral("ACCTCODE"), QStringLiteral("RCREQUIRED")})
                found.insert(f, q.field(f).asString().trimmed());
        q.close();
        work.commit();
        if (!found.isEmpty() && found.value(QStringLiteral("ACCTCODE")) == code.trimmed()) {
            // The account has to be stored first, as HasSubsidiaries reads the code from the line
            // and not from an argument.
            setAccount(found);
            record_.Tmp.setValue(kWithSubs, HasSubsidiaries(context));
            return ColDebit;
        }
    } catch (const std::exception& e) {
        showError(e);
        return -1;
    }

    // The typed text is tried as the start of a code and as part of a name: "1010" finds codes
    // like "1010%" and titles containing "1010". The list is limited to accounts of level 8.
    LookupRequest r;
    r.Sql = QStringLiteral("SELECT ACCTCODE, ACCTNAME, RCREQUIRED FROM CHART"
                           " WHERE (ACCTCODE LIKE :PREFIX OR UPPER(ACCTNAME) CONTAINING :TEXT) AND LVL = 8"
                           " ORDER BY ACCTCODE");
    r.Params = {{QStringLiteral("PREFIX"), code + QLatin1Char('%')}, {QStringLiteral("TEXT"), code}};
    r.SearchField = QStringLiteral("ACCTCODE");
    r.ReturnField = QStringLiteral("ACCTCODE");
    const auto row = picker_(parent_, r);
    // On cancel the code stays as typed.
    if (!row) return -1;
    setAccount(*row);
    // A code taken from the list gets its subsidiary flag like a typed one.
    record_.Tmp.setValue(kWithSubs, HasSubsidiaries(context));
    return ColDebit;
}

bool JEVLineEntry::pickConvertedCode(const QString& code, const JEVLineContext& context) {
    LookupRequest r;
    // The left join keeps a mapped code that the chart lacks; it is still offered, with no title.
    r.Sql = QStringLiteral("SELECT CONVERSIONMAP.RCACODE, CHART.ACCTNAME, CHART.RCREQUIRED FROM CONVERSIONMAP"
                           " LEFT JOIN CHART ON CONVERSIONMAP.RCACODE = CHART.ACCTCODE"
                           " WHERE CONVERSIONMAP.NGASCODE = :CODE ORDER BY CONVERSIONMAP.RCACODE");
    r.Params = {{QStringLiteral("CODE"), code}};
    r.SearchField = QStringLiteral("RCACODE");
    r.ReturnField = QStringLiteral("RCACODE");
    const auto row = picker_(parent_, r);
    if (!row) return false;
    // Written field by field because this query returns the code as RCACODE, while setAccount
    // reads ACCTCODE.
    record_.Tmp.setValue(kAcctCode, row->value(QStringLiteral("RCACODE")));
    record_.Tmp.setValue(kAcct, row->value(QStringLiteral("ACCTNAME")));
    record_.Tmp.setValue(kRC, row->value(QStringLiteral("RCREQUIRED")));
    record_.Tmp.setValue(kWithSubs, HasSubsidiaries(context));
    return true;
}

bool JEVLineEntry::pickAccountByName(const QString& text) {
    LookupRequest r;
    r.Sql = QStringLiteral("SELECT ACCTNAME, ACCTCODE, RCREQUIRED FROM CHART"
                           " WHERE UPPER(ACCTNAME) CONTAINING :TEXT ORDER BY ACCTNAME");
    // The text is upper-cased to agree with UPPER(ACCTNAME) in the condition.
    r.Params = {{QStringLiteral("TEXT"), text.toUpper()}};
    r.SearchField = QStringLiteral("ACCTCODE");
    r.ReturnField = QStringLiteral("ACCTCODE");
    const auto row = picker_(parent_, r);
    if (!row) return false;
    setAccount(*row);
    return true;
}

std::optional<QString> JEVLineEntry::pickCenter(const QString& text) {
    LookupRequest r;
    r.Sql =
        QStringLiteral("SELECT CENTERCODE, NAME FROM COSTCENTER"
                       " WHERE CENTERCODE LIKE :PREFIX OR UPPER(NAME) CONTAINING :TEXT ORDER BY CENTERCODE");
    // The code is matched as typed, the name in upper case. Only the chosen code is returned;
    // storing it is left to the caller.
    r.Params = {{QStringLiteral("PREFIX"), text + QLatin1Char('%')},
                {QStringLiteral("TEXT"), text.toUpper()}};
    r.SearchField = QStringLiteral("CENTERCODE");
    r.ReturnField = QStringLiteral("CENTERCODE");
    const auto row = picker_(parent_, r);
    if (!row) return std::nullopt;
    return row->value(QStringLiteral("CENTERCODE"));
}

// ---- Subsidiaries -----------------------------------------------------------------------------------------

bool JEVLineEntry::HasSubsidiaries(const JEVLineContext& context) {
    // Asks for a single row, since the existence of one is enough. The table depends on the fund,
    // and fund 100 is narrowed to the economic unit, whose code is read in the same transaction.
    // After an error the answer is false, with the message already shown.
    if (record_.Tmp.isEmpty()) return false;
    try {
        const QString table = SubsidiaryTableName(context.FundCode);
        const bool generalFund = context.FundCode == QStringLiteral("100");
        db::Work work(db_, db::Transaction::Mode::ReadOnly);
        QString unit;
        if (generalFund) unit = EconUnitCodeOfName(db_, work.tr(), context.EconUnitName);
        db::Query q(db_, work.tr());
        q.setSql(QStringLiteral("SELECT FIRST 1 SUBACCTCODE FROM ") + table +
                 (generalFund ? QStringLiteral(" WHERE ACCTCODE = :CODE AND ECONUNIT = :UNIT")
                              : QStringLiteral(" WHERE ACCTCODE = :CODE")));
        q.bind(QStringLiteral("CODE"), record_.Tmp.asString(kAcctCode));
        if (generalFund) q.bind(QStringLiteral("UNIT"), unit);
        q.open();
        const bool found = !q.eof();
        q.close();
        work.commit();
        return found;
    } catch (const std::exception& e) {
        return showError(e);
    }
}

void JEVLineEntry::UpdateWithSubs(const JEVLineContext& context) {
    if (record_.Tmp.isEmpty()) return;
    // Worked out before the line is opened, so the line is not held in edit during the database
    // read.
    const bool withSubs = HasSubsidiaries(context);
    editLine();
    record_.Tmp.setValue(kWithSubs, withSubs);
    postLine();
}

bool JEVLineEntry::AcceptsKey(int column, const QString& text) const {
    // Amounts of a line with subsidiaries come from their dialog, so in the two amount columns any
    // non-empty text is refused. Empty text is let through, and other columns or lines take
    // everything.
    if (column != ColDebit && column != ColCredit) return true;
    if (record_.Tmp.isEmpty() || !record_.Tmp.asBool(kWithSubs)) return true;
    return text.isEmpty();
}

bool JEVLineEntry::DiscardEmptyLine() {
    data::MemTable& tmp = record_.Tmp;
    if (tmp.isEmpty() || tmp.state() == TableState::Browse) return false;
    // Only the code and the title count as content; a line with just a center or an amount is
    // still dropped.
    if (!tmp.asString(kAcctCode).isEmpty() || !tmp.asString(kAcct).isEmpty()) return false;
    // Read before cancel(), which ends the insert state. True tells the caller that a line being
    // added has gone, false that an existing one was merely restored or nothing was done.
    const bool adding = tmp.state() == TableState::Insert;
    tmp.cancel();
    return adding;
}

// ---- Responsibility centers -------------------------------------------------------------------------------

void JEVLineEntry::RespCenterDialog(const JEVLineContext& /*context*/) {
    data::MemTable& tmp = record_.Tmp;
    data::MemTable& cc = record_.CC;
    if (tmp.isEmpty()) return;
    const QString center = tmp.asString(kCenter);
    RespCenterEntry prefill;
    // A center already recorded in CC brings back its saved values; a new one starts from the
    // line's own amounts.
    if (cc.locate(QStringLiteral("Code"), center)) {
        prefill = {cc.asString(QStringLiteral("Code")), cc.asString(QStringLiteral("ObRNum")),
                   cc.asCurrency(kDebit), cc.asCurrency(kCredit)};
    } else {
        prefill = {center, QString(), tmp.asCurrency(kDebit), tmp.asCurrency(kCredit)};
    }
    const auto entry = dialogs_.EditRespCenter(parent_, prefill);
    // Cancel returns before anything is written, so the line and the CC rows stay as they were.
    if (!entry) return;
    // Needed because a double click can arrive here with the line not yet open. The user may have
    // changed the center in the dialog, so the returned code is stored and CC is searched again
    // with it. The dialog's amounts go to the CC row only, not to the line.
    editLine();
    tmp.setValue(kCenter, entry->Code);
    postLine();
    // A row of an earlier center stays; the row of this center takes the dialog's values.
    if (cc.locate(QStringLiteral("Code"), entry->Code))
        cc.edit();
    else {
        cc.append();
        cc.setValue(QStringLiteral("Code"), entry->Code);
    }
    cc.setValue(QStringLiteral("ObRNum"), entry->ObRNum);
    cc.setValue(kDebit, entry->Debit);
    cc.setValue(kCredit, entry->Credit);
    cc.post();
}

void JEVLineEntry::DoubleClick(int column, const JEVLineContext& context) {
    if (record_.Tmp.isEmpty()) return;
    // The center column opens the center dialog whatever the flag says; other columns react only
    // on a line with subsidiaries.
    if (column == ColCenter)
        RespCenterDialog(context);
    else if (record_.Tmp.asBool(kWithSubs))
        dialogs_.EditSubsidiaries(parent_, record_, context.EconUnitName);
}

void JEVLineEntry::CostCenters(const JEVLineContext& context) {
    // Posts what was typed, so the dialog works on the finished line.
    postLine();
    if (record_.Tmp.isEmpty()) return;
    dialogs_.EditCostCenters(parent_, record_, context.EconUnitName);
}

// ---- Advance or payable -----------------------------------------------------------------------------------

std::optional<QString> JEVLineEntry::PickAdvanceOrPayable() {
    data::MemTable& tmp = record_.Tmp;
    data::MemTable& subs = record_.Subs;
    // The walk below moves through all lines, so an open one is posted first, and its bookmark is
    // kept to return to.
    postLine();
    if (tmp.isEmpty()) return std::nullopt;
    const quint64 current = tmp.bookmark();
    std::optional<QString> picked;
    for (int line = 0; line < tmp.recordCount(); ++line) {
        tmp.moveTo(line);
        const QString code = tmp.asString(kAcctCode);
        // The picker is meant for lines that settle something: an advance account with a credit,
        // or a payable account with a debit. A debit of 500 on an advance account does not ask.
        const bool settles = (IsAdvanceAcctCode(code) && tmp.asCurrency(kCredit) > Currency()) ||
                             (IsPayableAcctCode(code) && tmp.asCurrency(kDebit) > Currency());
        // Runs after the line has been made current, since these are that line's subsidiaries.
        for (int s = 0; s < subs.recordCount(); ++s) {
            subs.moveTo(s);
            if (settles) {
                const auto number =
                    dialogs_.PickAdvance(parent_, code, subs.asString(QStringLiteral("SubAcctCode")));
                // A later choice replaces an earlier one, while a cancelled dialog keeps it; the
                // number returned is thus the last one chosen.
                if (number) picked = number;
            }
            // Shown for each subsidiary that has level-2 rows, even on a line that settles
            // nothing.
            if (!record_.Sub2.isEmpty())
                ui::prompts().information(parent_, QStringLiteral("second level found"));
        }
    }
    tmp.gotoBookmark(current);
    return picked;
}

} // namespace vantor
