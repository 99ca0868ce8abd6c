#pragma once
// Keyboard entry of the voucher lines. Enter in a column of the line grid checks that column, runs the lookup
// that belongs to it and says where the cursor goes next, so a clerk keys a whole voucher without the mouse:
//
//   0 Center    a typed code opens the responsibility-center dialog; an empty one the center list first
//   1 Account   a title (first letter upper-cased) is looked up by name; one that begins with a blank is an
//               explanation line and is kept as typed
//   2 Code      an exact code of CHART fills the title and the flags; three digits are an old code looked up
//               in CONVERSIONMAP; anything else lists the level-8 accounts by code prefix or name
//   3 Debit     on to the credit
//   4 Credit    on the last line with an amount, a new line
//
// The class works on the voucher record's line table and knows no widgets: lookups and dialogs come in
// through a LookupPicker and JEVLineDialogs, messages through the prompts seam. Each call takes the fund and
// the economic unit once, in a JEVLineContext, and uses them to its end.
#include "jev/JEVLookup.h"

#include <QString>
#include <optional>

class QWidget;

namespace vantor {

namespace db {
class Database;
}

class JEVLineDialogs;
class JEVRecord;

enum JEVGridColumn { ColCenter = 0, ColAcct = 1, ColAcctCode = 2, ColDebit = 3, ColCredit = 4 };

struct JEVLineContext {
    QString FundCode;     // CurrentFundCode when the action started
    QString EconUnitName; // the record page's economic unit, empty when none is chosen
};

class JEVLineEntry {
public:
    JEVLineEntry(JEVRecord& record, db::Database& db, LookupPicker picker, JEVLineDialogs& dialogs,
                 QWidget* parent = nullptr);

    // Where the cursor goes after an Enter: a column of the current line (-1: it stays), and whether an
    // Enter is to be delivered again at once (after an account was picked by name).
    struct Step {
        int Column = -1;
        bool EnterAgain = false;
    };

    // Enter in a column of the current line. The line is put into edit state first.
    Step Enter(int column, const JEVLineContext& context);

    // Whether the current line's account has a subsidiary in the fund's subsidiary chart (for fund "100" one
    // of the chosen economic unit). A database error is shown and answers false.
    bool HasSubsidiaries(const JEVLineContext& context);
    // Sets the current line's WithSubs from HasSubsidiaries (used after lines are loaded).
    void UpdateWithSubs(const JEVLineContext& context);

    // Amounts of a line with subsidiaries come from the subsidiary dialog: typing into its debit or credit
    // is refused. `text` is what the key would type (empty for keys that type nothing).
    bool AcceptsKey(int column, const QString& text) const;

    // Up arrow on a line with neither code nor title: the line being added or edited is dropped. True when a
    // new line was dropped (the key is then used up).
    bool DiscardEmptyLine();

    // The responsibility-center dialog for the current line (double-click on its center).
    void RespCenterDialog(const JEVLineContext& context);
    // Double-click: the center column opens the responsibility-center dialog, any other column the
    // subsidiary dialog of a line with subsidiaries.
    void DoubleClick(int column, const JEVLineContext& context);
    // "Resp Center": the cost-center page for the current line, after posting it; nothing without lines.
    void CostCenters(const JEVLineContext& context);

    // The advance or payable the voucher settles: for each advance line with a credit and each payable line
    // with a debit, the picker for each of its subsidiaries; the last number picked, if any. Subsidiaries
    // with level-2 rows are reported with "second level found". The current line stays current.
    std::optional<QString> PickAdvanceOrPayable();

private:
    Step enterCenter(const JEVLineContext& context);
    Step enterAccountTitle();
    Step enterAccountCode(const JEVLineContext& context);
    Step enterCredit();
    // The exact code, or a pick from the list of codes and names; the column to go to (-1 when nothing
    // was found).
    int checkCode(const QString& code, const JEVLineContext& context);
    // The old-code list; false on Cancel.
    bool pickConvertedCode(const QString& code, const JEVLineContext& context);
    // The account list by name; false on Cancel.
    bool pickAccountByName(const QString& text);
    std::optional<QString> pickCenter(const QString& text);

    void setAccount(const LookupRow& row);
    void editLine();
    void postLine();
    // Shows a database error and answers false.
    bool showError(const std::exception& e);

    JEVRecord& record_;
    db::Database& db_;
    LookupPicker picker_;
    JEVLineDialogs& dialogs_;
    QWidget* parent_;
};

} // namespace vantor
