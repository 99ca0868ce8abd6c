/*
 * Decides whether a voucher may be saved, stopping at the first check that fails or that the user
 * declines. ValidateJEV runs a Validator over the record: header and number first, then each line,
 * the balance, the subsidiary totals and the purchase orders. The checks also change the record,
 * giving a new voucher its number and filling in responsibility-center rows, and those changes
 * stay when a later check refuses. The caller's JEVValidation carries back where to put the focus
 * and whether the center requirement was waived.
 */
#include "jev/JEVValidate.h"

#include "jev/JEVAccess.h"
#include "jev/JEVNumbering.h"
#include "jev/JEVRecord.h"
#include "jev/RespCenterMessage.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompts.h"

#include <optional>

namespace vantor {

namespace {

const QString kAcctCode = QStringLiteral("AcctCode");
const QString kCenter = QStringLiteral("Center");
const QString kCode = QStringLiteral("Code");
const QString kDebit = QStringLiteral("Debit");
const QString kCredit = QStringLiteral("Credit");

bool inRange(const QString& code, const char* from, const char* to) {
    // The codes are compared as text, character by character, with both ends included. A longer
    // code sorts after its own prefix, so "503019901" lies beyond "50301990".
    return code >= QLatin1String(from) && code <= QLatin1String(to);
}

// True when TMPJEVH (pending) or JEVH holds a header with that number.
bool numberOnFile(db::Database& db, db::Transaction& tr, const QString& table, const QString& number) {
    db::Query q(db, tr);
    // A table name cannot be a bound parameter, so it is joined into the text; the callers pass
    // only the two fixed header names.
    q.setSql(QStringLiteral("SELECT FIRST 1 JEVNUM FROM ") + table + QStringLiteral(" WHERE JEVNUM = :NUM"));
    q.bind(QStringLiteral("NUM"), number);
    q.open();
    return !q.eof() && q.field(QStringLiteral("JEVNUM")).asString().trimmed() == number.trimmed();
}

// Holds references only, so the record, context and state must outlive it; ValidateJEV uses it for
// a single run.
class Validator {
public:
    Validator(db::Database& db, db::Transaction& tr, JEVRecord& r, const JEVActionContext& c,
              JEVValidation& s)
        : db_(db), tr_(tr), r_(r), c_(c), s_(s) {}

    bool run() {
        JEVHeader& h = r_.Header;
        const bool adding = r_.JEVEditMode == QStringLiteral("ADD");

        if (h.JEVNum.size() > 30) return refuse(QStringLiteral("JEV number is more than 30 characters."));

        if (!adding) {
            const QString acct = ReadAcctUserID(db_, tr_);
            if (!MayChangeJEV(acct, c_.UserID, h.UserID))
                return refuse(QStringLiteral("You cannot edit this JEV."));
        }

        if (c_.FundCode == QStringLiteral("100") && h.EconUnitName.trimmed().isEmpty())
            return refuse(QStringLiteral("You must select Proper/Enterprise."), JEVFocus::EconUnit);

        // The generated number stays in the header, so a second attempt after a refusal keeps it
        // instead of drawing another.
        if (adding && h.JEVNum.trimmed().isEmpty())
            h.JEVNum = GenerateJEVNum(db_, tr_, c_.FundCode, h.JEVDate);

        // A new number, or a retrieved voucher given another number, must not be on file already.
        const QString number = h.JEVNum.trimmed();
        // An edited voucher that keeps its number skips the lookup, which would otherwise find its
        // own header.
        if (adding || number != r_.LoadedJEVNum.trimmed()) {
            if (numberOnFile(db_, tr_, QStringLiteral("TMPJEVH"), number))
                return refuse(QStringLiteral("Existing unapproved JEV number."), JEVFocus::JEVNum);
            if (numberOnFile(db_, tr_, QStringLiteral("JEVH"), number))
                return refuse(QStringLiteral("Existing approved JEV number."), JEVFocus::JEVNum);
        }

        // Has to come before checkLines, whose center test passes as soon as CC has a row: a
        // center keyed on a line then meets the requirement.
        addCenterRows();
        if (!checkLines()) return false;

        if (r_.TotalDebit() != r_.TotalCredit())
            return refuse(QStringLiteral("Debit not equal to Credit."), JEVFocus::LineGrid);

        if (!checkSubsidiaryTotals()) return false;
        return confirmPurchaseOrders();
    }

private:
    // Returns false in every case, so a check can show its message, set the focus and stop in one
    // statement.
    bool refuse(const QString& message, JEVFocus focus = JEVFocus::None) {
        ui::prompts().error(c_.Parent, message);
        s_.Focus = focus;
        return false;
    }

    // Every line with a center code gets a responsibility-center row of that code with the line's amounts.
    void addCenterRows() {
        data::MemTable& tmp = r_.Tmp;
        data::MemTable& cc = r_.CC;
        for (tmp.first(); !tmp.eof(); tmp.next()) {
            const QString center = tmp.asString(kCenter).trimmed();
            // The first line with a center supplies the amounts; later lines with the same center
            // add nothing. This also keeps repeated validations from adding the row again.
            if (center.isEmpty() || cc.findRow({kCode}, {center}) >= 0) continue;
            cc.append();
            cc.setValue(kAcctCode, tmp.asString(kAcctCode));
            cc.setValue(kCode, center);
            cc.setValue(kDebit, tmp.asCurrency(kDebit));
            cc.setValue(kCredit, tmp.asCurrency(kCredit));
            cc.post();
        }
    }

    // The center row of a line names the line's account. The row that addCenterRows found or made carries the
    // center's code; when it names no account (the responsibility-center dialog leaves it empty) it gets the
    // line's, instead of a second row for the same center that the save would write twice.
    void completeCenterRow(const QString& acctCode, const QString& center) {
        data::MemTable& cc = r_.CC;
        if (center.isEmpty() || cc.findRow({kAcctCode, kCode}, {acctCode, center}) >= 0) return;
        const int row = cc.findRow({kCode}, {center});
        if (row >= 0) {
            cc.moveTo(row);
            cc.edit();
            // A center keyed before the line's amount (column 0 comes first) was given no amount; a row
            // without one would never be written, and the voucher's center would be lost.
            if (cc.asCurrency(kDebit).isZero() && cc.asCurrency(kCredit).isZero()) {
                cc.setValue(kDebit, r_.Tmp.asCurrency(kDebit));
                cc.setValue(kCredit, r_.Tmp.asCurrency(kCredit));
            }
        } else {
            cc.append();
            cc.setValue(kCode, center);
            cc.setValue(kDebit, r_.Tmp.asCurrency(kDebit));
        }
        // The row is still being edited or appended here, whichever branch ran; the post below
        // completes it.
        cc.setValue(kAcctCode, acctCode);
        cc.post();
    }

    bool checkLines() {
        data::MemTable& tmp = r_.Tmp;
        // Funds whose code begins with "3" skip the center requirement, but their center rows are
        // still completed below.
        const bool trustFund = c_.FundCode.startsWith(QLatin1Char('3'));
        const bool noAdvance = r_.Header.AdvanceJEVNum.trimmed().isEmpty();
        db::Query chart(db_, tr_);
        // One query serves all lines: it is bound again for each code and closed before the next.
        chart.setSql(QStringLiteral("SELECT FIRST 1 ACCTCODE FROM CHART WHERE ACCTCODE = :CODE"));
        for (tmp.first(); !tmp.eof(); tmp.next()) {
            const QString code = tmp.asString(kAcctCode).trimmed();
            chart.bind(QStringLiteral("CODE"), code);
            chart.open();
            const bool known = !chart.eof();
            chart.close();
            if (!known)
                return refuse(StripDashesAndBlanks(code) + QStringLiteral(" is an invalid account code."));

            const Currency debit = tmp.asCurrency(kDebit);
            const Currency credit = tmp.asCurrency(kCredit);
            if (IsAdvanceAcctCode(code) && credit > Currency() && noAdvance)
                return refuse(code + QStringLiteral(" credit entry requires JEV No. of advance."));
            if (IsPayableAcctCode(code) && debit > Currency() && noAdvance)
                return refuse(code + QStringLiteral(" debit entry requires JEV No. of payable."));

            if (!trustFund && !checkRespCenter(code)) return false;
            // Reads the amounts from the current row of Tmp, so the loop must still stand on this
            // line.
            completeCenterRow(code, tmp.asString(kCenter).trimmed());
        }
        return true;
    }

    bool checkRespCenter(const QString& code) {
        // One center row anywhere on the voucher is enough for all lines; the test is not made
        // line by line.
        const bool hasCenter = !r_.CC.isEmpty();
        if (!s_.Ignore && !hasCenter && (InRespCenterRange1(code) || InRespCenterRange2(code)))
            if (!respCenterOverridden()) return false;
        // Codes in this range get a notice with only an OK button before the same question. The
        // ranges do not overlap, so a line raises the question at most once.
        if (!s_.Ignore && !hasCenter && InRespCenterRange3(code)) {
            ui::prompts().ask(c_.Parent, ui::PromptKind::Confirm,
                              QStringLiteral("Responsibility Center is required. "), QMessageBox::Ok);
            if (!respCenterOverridden()) return false;
        }
        return true;
    }

    bool respCenterOverridden() {
        if (!ShowRespCenterMessage(c_.Parent)) {
            s_.Focus = JEVFocus::LineGrid;
            return false;
        }
        // Later lines no longer ask. ValidateJEV does not reset the flag, so the waiver lasts as
        // long as the caller keeps the same state.
        s_.Ignore = true;
        return true;
    }

    bool checkSubsidiaryTotals() {
        data::MemTable& tmp = r_.Tmp;
        for (tmp.first(); !tmp.eof(); tmp.next()) {
            // A line marked as having subsidiaries passes when no subsidiary rows are present;
            // otherwise both sides must match to the last digit.
            if (!tmp.asBool(QStringLiteral("WithSubs")) || r_.Subs.isEmpty()) continue;
            const QString code = tmp.asString(kAcctCode).trimmed();
            if (tmp.asCurrency(kDebit) != r_.Subs.sum(kDebit))
                return refuse(code + QStringLiteral(" debit not equal to subsidiary total."),
                              JEVFocus::LineGrid);
            if (tmp.asCurrency(kCredit) != r_.Subs.sum(kCredit))
                return refuse(code + QStringLiteral(" credit not equal to subsidiary total."),
                              JEVFocus::LineGrid);
        }
        return true;
    }

    // A purchase order another voucher already lists is asked about; the voucher's own stored rows are not.
    bool confirmPurchaseOrders() {
        const QString type = r_.Header.JEVType;
        if (type != kJournalCKD && type != kJournalOTH) return true;
        // Stored purchase orders of an edited voucher are still under the number it was loaded
        // with, so that one is excluded even when the user has typed a new number.
        const QString own =
            r_.JEVEditMode == QStringLiteral("ADD") ? r_.Header.JEVNum.trimmed() : r_.LoadedJEVNum.trimmed();
        db::Query q(db_, tr_);
        q.setSql(QStringLiteral("SELECT FIRST 1 PONUM FROM PO WHERE PONUM = :PO AND JEVNUM <> :OWN"));
        data::MemTable& po = r_.PO;
        for (po.first(); !po.eof(); po.next()) {
            const QString number = po.asString(QStringLiteral("Num")).trimmed();
            if (number.isEmpty()) continue;
            q.bind(QStringLiteral("PO"), number);
            q.bind(QStringLiteral("OWN"), own);
            q.open();
            const bool used = !q.eof();
            q.close();
            // Each listed number in use gets its own question. Answering No ends the validation
            // without an error box or a focus change.
            if (used && !ui::prompts().confirm(c_.Parent, QStringLiteral("PO Number ") + number +
                                                              QStringLiteral(" already exists. Continue?")))
                return false;
        }
        return true;
    }

    db::Database& db_;
    db::Transaction& tr_;
    JEVRecord& r_;
    const JEVActionContext& c_;
    JEVValidation& s_;
};

} // namespace

bool InRespCenterRange1(const QString& code) {
    return inRange(code, "50101010", "50301990");
}

bool InRespCenterRange2(const QString& code) {
    // "10302010" passes: it is inside the outer range, outside both exceptions, and its eighth
    // character is "0". "10302011" fails on that character and "10301050" falls in the first
    // exception.
    if (!inRange(code, "10301010", "10902010")) return false;
    if (inRange(code, "10301020", "10301080") || inRange(code, "10305010", "10305040")) return false;
    // The length test protects at(7): a short code such as "10302" sorts inside the outer range
    // too.
    return code.size() >= 8 && code.at(7) == QLatin1Char('0');
}

bool InRespCenterRange3(const QString& code) {
    return inRange(code, "20102020", "20102050");
}

bool ValidateJEV(db::Database& db, db::Transaction& tr, JEVRecord& record, const JEVActionContext& context,
                 JEVValidation& state) {
    state.Focus = JEVFocus::None;
    // The checks walk the lines; the line the user was on stays current.
    const std::optional<quint64> current =
        record.Tmp.isEmpty() ? std::nullopt : std::optional<quint64>(record.Tmp.bookmark());
    const bool ok = Validator(db, tr, record, context, state).run();
    if (current) record.Tmp.gotoBookmark(*current);
    return ok;
}

} // namespace vantor
