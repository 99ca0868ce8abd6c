#pragma once
// The work of the line subsidiary dialog without its widgets: one voucher line broken down into the
// subsidiaries of the fund's subsidiary chart (with their level-2 subsidiaries and the advance or payable
// each posting settles), or into responsibility centers with their obligation-request numbers.
//
// The dialog works on copies: Open() fills the working tables from the chart and overlays the line's saved
// rows; the user edits the copies; OK() writes them back to the line (its subsidiaries, its centers, and its
// debit and credit as the subsidiaries' totals). Nothing here writes to the database.
//
//     JEVSubsLogic logic(db);
//     if (!logic.Open(voucher, {"100", "PROPER", date, advanceNum})) ...;   // no account on the line
//     logic.Sub.locate("SubAcctCode", "EMP01"); logic.Sub.edit(); ...; logic.Sub.post();
//     if (logic.OK(JEVSubsPage::Subsidiaries, ask)) advanceNum = logic.Voucher.AdvanceJEVNum;
//
// Saved rows whose subsidiary, level-2 subsidiary or center has since left its chart are kept: they are
// shown after the chart's rows, flagged `Missing`, and written back on OK like any other row.
#include "jev/JEVLookup.h"
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace vantor {

namespace db {
class Database;
}

class JEVRecord;

enum class JEVSubsPage { Subsidiaries, CostCenters };

// What the dialog reads of the voucher besides the line, and the header number it may set.
struct JEVSubsVoucher {
    QString FundCode;      // the fund when the dialog opened (CurrentFundCode)
    QString EconUnitStr;   // the record page's economic-unit text
    QDate JEVDate;         // the voucher's date
    QString AdvanceJEVNum; // "JEV No. of Advance/Payable": OK may fill it when it is empty
};

// What OK asks of the user.
struct JEVSubsAsk {
    // "Ovedraft alert! Continue?": true for Yes.
    std::function<bool()> ContinueOverdraft;
    // The advance and payable picker for a subsidiary (and a level-2 code, or empty): the number chosen on
    // OK (empty when the list was empty), nothing on "No JEV" or close.
    std::function<std::optional<QString>(const QString& acctCode, const QString& subAcctCode,
                                         const QString& sub2Code)>
        PickAdvance;
    // An error box.
    std::function<void(const QString& message)> Error;
};

class JEVSubsLogic {
public:
    explicit JEVSubsLogic(db::Database& db);
    JEVSubsLogic(const JEVSubsLogic&) = delete;
    JEVSubsLogic& operator=(const JEVSubsLogic&) = delete;

    // One row per subsidiary of the line's account: SubAcctCode, AcctName, Debit, Credit, Sub2 ("Y" when it
    // has level-2 subsidiaries), AdvanceJEV, the nested S2 (its level-2 amounts: Code, AcctName, Debit,
    // Credit, AdvanceJEVNum), Missing; sums TotalDebit, TotalCredit.
    data::MemTable Sub;
    data::MemTable& S2;
    // The level-2 panel's rows for one subsidiary: Code, AcctName, Debit, Credit, AdvanceJEVNum, Missing;
    // sums TotalDebit, TotalCredit. Kept until another panel opens, also between openings of the dialog.
    data::MemTable Sub2;
    // One row per responsibility center, plus rows the user appends: Code, Name, Debit, Credit, OBRNum,
    // Missing; sums Totaldebit, TotalCredit.
    data::MemTable TmpCC;

    // Set by Open.
    QString SubsidiaryTable; // "CHARTSUB" + the fund
    QString EconUnitCode;    // the subsidiary chart's economic unit (fund "100" only)
    QString AcctCode;        // the line's account
    QString AcctName;
    QString AcctClass; // CLASS of the account in CHART
    JEVSubsVoucher Voucher;
    // After OK on a cash-in-bank line: the last bank subsidiary with an amount; empty otherwise.
    QString BankSubs;

    // Loads the working tables for the record's current line. False, with nothing loaded, when the line has
    // no account code. Throws db::DbError or InvalidTableName; the tables then hold what was read so far.
    bool Open(JEVRecord& record, const JEVSubsVoucher& voucher);

    // ---- Subsidiaries page --------------------------------------------------------------------------------
    // The current subsidiary row has level-2 subsidiaries: it takes no typing; its panel gives its amounts.
    bool CurrentHasLevel2() const;
    // The open advances of the current subsidiary (the lookup behind Enter in its AdvanceJEV column).
    LookupRequest AdvanceLookup() const;
    // Subsidiaries of the account whose name contains the text (the search box).
    LookupRequest SearchLookup(const QString& text) const;
    // Makes the subsidiary with the code the current row; false when it is not in the list.
    bool LocateSubsidiary(const QString& subAcctCode);
    // The line's account decides which amount the level-2 panel's outer "Paste" fills: "Credit" for an
    // account beginning with "1", "Debit" for one beginning with "5", empty (nothing is pasted) otherwise.
    QString Level2PasteField() const;

    // ---- Level-2 panel
    // ------------------------------------------------------------------------------------- Fills Sub2 for
    // the current subsidiary: its level-2 subsidiaries with the amounts the subsidiary holds. Throws
    // db::DbError.
    void OpenLevel2();
    // The subsidiary the panel is open for.
    QString Level2SubAcctCode() const { return level2Code_; }
    QString Level2SubAcctName() const { return level2Name_; }
    // Panel OK: the subsidiary takes every panel row (zero rows too), their totals, and, when it has no
    // advance link, the first level-2 row's link.
    void Level2OK();

    // ---- Responsibility centers
    // ---------------------------------------------------------------------------- The name of a center,
    // nothing when COSTCENTER has no such code. Throws db::DbError.
    std::optional<QString> CenterName(const QString& code);
    // Centers whose code begins with the text, by code; and those whose name begins with it, by name.
    LookupRequest CenterCodeLookup(const QString& text) const;
    LookupRequest CenterNameLookup(const QString& text) const;

    // ---- OK -----------------------------------------------------------------------------------------------
    // Writes the centers back to the line; on a cash-in-bank line tests the subsidiaries for an overdraft;
    // on the Subsidiaries page writes the subsidiaries back and sets the line's amounts to their totals.
    // False when the user stopped at the overdraft question or the database could not be read (the dialog
    // stays open); true when the dialog may close.
    bool OK(JEVSubsPage page, const JEVSubsAsk& ask);

    // The General Fund's charts are kept per economic unit.
    bool IsGeneralFund() const { return Voucher.FundCode == QStringLiteral("100"); }

private:
    void loadCenters(JEVRecord& record);
    void loadSubsidiaries(JEVRecord& record);
    void writeCenters(const QHash<QString, QString>& budgetGroups);
    void writeSubsidiaries(const JEVSubsAsk& ask);
    bool overdraftStops(const JEVSubsAsk& ask);
    QHash<QString, QString> readBudgetGroups();

    db::Database& db_;
    JEVRecord* record_ = nullptr;
    quint64 level2Row_ = 0;
    QString level2Code_;
    QString level2Name_;
};

} // namespace vantor
