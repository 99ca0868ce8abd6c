/*
 * Exercises the keying of voucher lines without the voucher window: each test fills a voucher
 * record, calls the line-entry object for a column, and checks the column it returns, the record's
 * tables and what was asked of the user. The fixture owns the record, the scripted dialogs and the
 * queue of list picks, and every line-entry object it builds works on that same state. Answers
 * have to be set before the call that uses them. A list or advance pick with nothing queued counts
 * as cancelled, so a test that leaves the queues empty covers the cancel path.
 */
#include "jev/JEVLineEntry.h"
#include "jev/JEVLineDialogs.h"
#include "jev/JEVRecord.h"
#include "tests/jev/window/JEVTestSupport.h"

#include <deque>

using namespace vantor;

namespace {

Currency pesos(int64_t p) {
    return Currency::fromPesos(p);
}

// Dialogs that answer from a script and remember what they were shown.
struct ScriptedDialogs : JEVLineDialogs {
    // Empty means the dialog is cancelled. Unlike the advances, this answer is not used up: it is
    // given again on each call until a test changes it.
    std::optional<RespCenterEntry> respCenter;
    // Holds only the latest prefill, so a test that wants to prove the dialog stayed closed must
    // reset it first.
    RespCenterEntry respCenterShown;
    bool subsidiariesOk = false;
    int subsidiaryCalls = 0;
    // One entry per call, taken from the front. An empty optional cancels that one pick and lets
    // the later ones still be answered.
    std::deque<std::optional<QString>> advances;
    QStringList advanceCalls;

    // Answers without touching the record, so whatever changes on the line after a confirmation is
    // the work of the line entry itself.
    bool EditSubsidiaries(QWidget*, JEVRecord&, const QString&) override {
        ++subsidiaryCalls;
        return subsidiariesOk;
    }
    std::optional<RespCenterEntry> EditRespCenter(QWidget*, const RespCenterEntry& prefill) override {
        respCenterShown = prefill;
        return respCenter;
    }
    std::optional<QString> PickAdvance(QWidget*, const QString& acctCode,
                                       const QString& subAcctCode) override {
        // Recorded before the queue is looked at, so a call that finds no answer still shows up in
        // the list.
        advanceCalls << acctCode + QLatin1Char('/') + subAcctCode;
        if (advances.empty()) return std::nullopt;
        auto a = advances.front();
        advances.pop_front();
        return a;
    }
};

class JEVLineEntryTest : public test::JEVTest {
protected:
    // Builds a new object on each call. The lookup callback captures the fixture, so the object
    // must not outlive the test; it notes each request before answering, which lets a test inspect
    // the SQL of a cancelled list too.
    JEVLineEntry entry() {
        return JEVLineEntry(
            record, db(),
            [this](QWidget*, const LookupRequest& r) -> std::optional<LookupRow> {
                requests << r;
                if (picks.empty()) return std::nullopt;
                auto p = picks.front();
                picks.pop_front();
                return p;
            },
            dialogs);
    }
    // Call it right after the AppendLine the subsidiary belongs to, while that line is the current
    // one.
    void addSub(const QString& code, Currency debit, Currency credit) {
        record.Subs.append();
        record.Subs.setValue(QStringLiteral("SubAcctCode"), code);
        record.Subs.setValue(QStringLiteral("Debit"), debit);
        record.Subs.setValue(QStringLiteral("Credit"), credit);
        record.Subs.post();
    }

    JEVRecord record;
    ScriptedDialogs dialogs;
    QList<LookupRequest> requests;
    std::deque<std::optional<LookupRow>> picks;
    // The unit is given by its name in capitals, not by its code: the tests below file it as code
    // 01, name Proper.
    const JEVLineContext general{QStringLiteral("100"), QStringLiteral("PROPER")};
};

} // namespace

// The line is for 900 but center 0101 already has a row of 400, and the dialog must open with the
// row's 400. Its answer names another center, 0102, which becomes a second row of 500 while the
// OBR-7 row stays as it was.
TEST_F(JEVLineEntryTest, CenterTypedOpensTheDialogWithItsRowAndKeepsEarlierRows) {
    record.AppendLine(QStringLiteral("50201010"), QStringLiteral("Travel"), pesos(900), {});
    record.Tmp.edit();
    record.Tmp.setValue(QStringLiteral("Center"), QStringLiteral("0101"));
    record.Tmp.post();
    record.CC.append();
    record.CC.setValue(QStringLiteral("Code"), QStringLiteral("0101"));
    record.CC.setValue(QStringLiteral("ObRNum"), QStringLiteral("OBR-7"));
    record.CC.setValue(QStringLiteral("Debit"), pesos(400));
    record.CC.post();

    dialogs.respCenter = RespCenterEntry{QStringLiteral("0102"), QStringLiteral("OBR-8"), pesos(500), {}};
    const auto step = entry().Enter(ColCenter, general);

    EXPECT_EQ(dialogs.respCenterShown.Code, QStringLiteral("0101"));
    EXPECT_EQ(dialogs.respCenterShown.ObRNum, QStringLiteral("OBR-7"));
    EXPECT_EQ(dialogs.respCenterShown.Debit, pesos(400));
    EXPECT_EQ(step.Column, ColAcctCode);
    EXPECT_EQ(record.Tmp.state(), data::TableState::Browse);
    EXPECT_EQ(record.Tmp.asString(QStringLiteral("Center")), QStringLiteral("0102"));
    ASSERT_EQ(record.CC.recordCount(), 2);
    EXPECT_EQ(record.CC.record(0).asString(QStringLiteral("ObRNum")), QStringLiteral("OBR-7"));
    EXPECT_EQ(record.CC.record(1).asString(QStringLiteral("Code")), QStringLiteral("0102"));
    EXPECT_EQ(record.CC.record(1).asCurrency(QStringLiteral("Debit")), pesos(500));
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(JEVLineEntryTest, EmptyCenterIsPickedFromTheListThenTheDialogFollows) {
    record.AppendLine(QStringLiteral("50201010"), QStringLiteral("Travel"), pesos(900), {});
    picks.push_back(LookupRow{{QStringLiteral("CENTERCODE"), QStringLiteral("0105")}});
    const auto step = entry().Enter(ColCenter, general);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].Sql.contains(QStringLiteral("FROM COSTCENTER")));
    EXPECT_EQ(requests[0].ReturnField, QStringLiteral("CENTERCODE"));
    EXPECT_EQ(dialogs.respCenterShown.Code, QStringLiteral("0105")); // prefilled with the line's amounts
    EXPECT_EQ(dialogs.respCenterShown.Debit, pesos(900));
    EXPECT_EQ(record.Tmp.asString(QStringLiteral("Center")), QStringLiteral("0105"));
    EXPECT_TRUE(record.CC.isEmpty()); // the dialog was cancelled
    EXPECT_EQ(step.Column, ColAcctCode);

    // Cancelling the list changes nothing.
    record.Tmp.edit();
    // The first pick left 0105 in the cell, and a filled center would go straight to the dialog.
    // It is emptied so that the list is asked again, this time with no pick queued.
    record.Tmp.setValue(QStringLiteral("Center"), QString());
    record.Tmp.post();
    dialogs.respCenterShown = {};
    entry().Enter(ColCenter, general);
    EXPECT_TRUE(record.Tmp.asString(QStringLiteral("Center")).isEmpty());
    EXPECT_TRUE(dialogs.respCenterShown.Code.isEmpty());
}

TEST_F(JEVLineEntryTest, SubsidiaryDialogConfirmedLeavesTheLineOpenForItsAmounts) {
    addEconUnit(QStringLiteral("01"), QStringLiteral("Proper"));
    addAccount(QStringLiteral("10102010"), QStringLiteral("Cash in Bank"));
    addSubsidiary(QStringLiteral("CHARTSUB100"), QStringLiteral("10102010"), QStringLiteral("001"),
                  QStringLiteral("LBP"), QStringLiteral("01"));
    record.AppendLine(QStringLiteral("10102010"), {}, {}, {});
    dialogs.subsidiariesOk = true;
    const auto step = entry().Enter(ColAcctCode, general);
    EXPECT_EQ(step.Column, ColDebit);
    EXPECT_EQ(dialogs.subsidiaryCalls, 1);
    EXPECT_EQ(record.Tmp.state(), data::TableState::Edit);
    EXPECT_TRUE(record.Tmp.asBool(QStringLiteral("WithSubs")));
}

// The fund selects the chart that is searched, and within fund 100 the economic unit narrows it
// further. The same account can therefore have subsidiaries for one context and none for another.
TEST_F(JEVLineEntryTest, SubsidiariesAreLookedUpInTheFundsChart) {
    addEconUnit(QStringLiteral("01"), QStringLiteral("Proper"));
    addEconUnit(QStringLiteral("10"), QStringLiteral("Market"));
    addSubsidiary(QStringLiteral("CHARTSUB100"), QStringLiteral("10102010"), QStringLiteral("001"),
                  QStringLiteral("LBP"), QStringLiteral("10"));
    addSubsidiary(QStringLiteral("CHARTSUB200"), QStringLiteral("10301010"), QStringLiteral("A1"),
                  QStringLiteral("Pupil"));
    record.AppendLine(QStringLiteral("10102010"), {}, {}, {});
    JEVLineEntry e = entry();
    EXPECT_FALSE(e.HasSubsidiaries(general)); // the bank is the market's, not the proper's
    EXPECT_TRUE(e.HasSubsidiaries({QStringLiteral("100"), QStringLiteral("MARKET")}));
    EXPECT_FALSE(e.HasSubsidiaries({QStringLiteral("200"), {}}));
    record.AppendLine(QStringLiteral("10301010"), {}, {}, {});
    // The object was made before this line was appended; it answers for whichever line is current
    // at the time of the call.
    EXPECT_TRUE(e.HasSubsidiaries({QStringLiteral("200"), {}}));

    prompts.allowUnanswered();
    // A fund code that is not a plain code gives false and a single error message, not a search.
    EXPECT_FALSE(e.HasSubsidiaries({QStringLiteral("200 OR 1=1"), {}}));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].kind, ui::PromptKind::Error);
}

// Only settling subsidiaries are asked about: credits on an advance account (600 and 400) and the
// debit on the payable (1050). The 50 debited to an advance and the cash line bring no call.
TEST_F(JEVLineEntryTest, AdvanceOrPayableIsPickedPerSubsidiaryOfSettlingLines) {
    record.AppendLine(QStringLiteral("10305010"), QStringLiteral("Advances"), {}, pesos(1000));
    addSub(QStringLiteral("E-01"), {}, pesos(600));
    addSub(QStringLiteral("E-02"), {}, pesos(400));
    record.AppendLine(QStringLiteral("10305020"), QStringLiteral("Advances for operating"), pesos(50), {});
    addSub(QStringLiteral("E-09"), pesos(50), {}); // a debit on an advance settles nothing
    record.AppendLine(QStringLiteral("20101010"), QStringLiteral("Accounts Payable"), pesos(1050), {});
    addSub(QStringLiteral("S-01"), pesos(1050), {});
    // A second-level row under S-01 is what brings up the message checked below.
    record.Sub2.append();
    record.Sub2.setValue(QStringLiteral("Code"), QStringLiteral("L2"));
    record.Sub2.post();
    record.AppendLine(QStringLiteral("10101010"), QStringLiteral("Cash"), {}, pesos(100));
    // The pick has to walk all the lines, so the record is parked on the second one to show that
    // the walk puts the current row back.
    record.Tmp.moveTo(1);

    // The cancelled middle answer neither stops the walk nor clears the result.
    dialogs.advances = {QStringLiteral("100-2024-01-00001"), std::nullopt,
                        QStringLiteral("100-2024-02-00009")};
    prompts.allowUnanswered();
    const auto picked = entry().PickAdvanceOrPayable();

    EXPECT_EQ(dialogs.advanceCalls,
              (QStringList{QStringLiteral("10305010/E-01"), QStringLiteral("10305010/E-02"),
                           QStringLiteral("20101010/S-01")}));
    EXPECT_EQ(picked, QStringLiteral("100-2024-02-00009")); // the last one picked
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("second level found")});
    EXPECT_EQ(record.Tmp.currentRow(), 1);
}

TEST_F(JEVLineEntryTest, KeysAndEmptyLines) {
    record.AppendLine(QStringLiteral("10102010"), QStringLiteral("Cash in Bank"), pesos(5), {});
    record.Tmp.edit();
    // On a line marked as having subsidiaries the debit and credit cells take no typed character,
    // not even a backspace, while the account name can still be typed.
    record.Tmp.setValue(QStringLiteral("WithSubs"), true);
    record.Tmp.post();
    JEVLineEntry e = entry();
    EXPECT_FALSE(e.AcceptsKey(ColDebit, QStringLiteral("5")));
    EXPECT_FALSE(e.AcceptsKey(ColCredit, QStringLiteral("\b")));
    EXPECT_TRUE(e.AcceptsKey(ColCredit, QString())); // moving keys
    EXPECT_TRUE(e.AcceptsKey(ColAcct, QStringLiteral("x")));

    EXPECT_FALSE(e.DiscardEmptyLine()); // a line with an account stays
    // A new line with nothing keyed is removed altogether, which brings the count back to one; the
    // edit that follows is then on the first line again.
    record.Tmp.append();
    EXPECT_TRUE(e.DiscardEmptyLine());
    EXPECT_EQ(record.Tmp.recordCount(), 1);
    record.Tmp.edit();
    record.Tmp.setValue(QStringLiteral("AcctCode"), QString());
    record.Tmp.setValue(QStringLiteral("Acct"), QString());
    EXPECT_FALSE(e.DiscardEmptyLine()); // an edit is undone, the line stays
    EXPECT_EQ(record.Tmp.asString(QStringLiteral("AcctCode")), QStringLiteral("10102010"));
    EXPECT_EQ(record.Tmp.recordCount(), 1);
}

// The typed text must reach the query only as a parameter, with % added so that it matches as a
// prefix. The quotes in it would otherwise end the SQL literal. No pick is queued, so the list is
// cancelled and the cell keeps exactly what was typed.
TEST_F(JEVLineEntryTest, LookupsBindWhatWasTypedAsValues) {
    record.AppendLine({}, {}, {}, {});
    record.Tmp.edit();
    record.Tmp.setValue(QStringLiteral("AcctCode"), QStringLiteral("5' OR '1'='1"));
    entry().Enter(ColAcctCode, general);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_FALSE(requests[0].Sql.contains(QStringLiteral("OR '1'")));
    EXPECT_EQ(requests[0].Params.value(0).second.toString(), QStringLiteral("5' OR '1'='1%"));
    EXPECT_EQ(record.Tmp.asString(QStringLiteral("AcctCode")), QStringLiteral("5' OR '1'='1"));
}
