#pragma once
// One journal entry voucher as the voucher window holds it in memory: the header (what the record page's
// controls show), the account lines `Tmp` with their subsidiary rows (`Subs`, and under each the level-2 rows
// `Sub2`) and responsibility-center rows (`CC`), the cash-flow amounts `CF`, the several checks `Multi`, the
// invoice and purchase-order lists, and the window-level state shared by Add, validation, save and retrieve.
// It has no widgets: the window copies the header to and from its controls, and everything else reads and
// writes this record, so a voucher can be checked, saved and loaded in tests without a window.
//
//     JEVRecord v;
//     v.Add(defaults);                           // a new, empty voucher in mode "ADD"
//     v.AppendLine("10101010", "Cash", Currency::fromPesos(500), {});
//     v.Tmp.nested("Sub") ...                    // the current line's subsidiaries
#include "core/Funds.h"
#include "platform/data/MemTable.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vantor {

// Journal types as stored in JEVH.JEVTYPE.
inline const QString kJournalCOL = QStringLiteral("COL"); // cash receipts
inline const QString kJournalCKD = QStringLiteral("CKD"); // check disbursement
inline const QString kJournalCSD = QStringLiteral("CSD"); // cash disbursement
inline const QString kJournalOTH = QStringLiteral("OTH"); // general journal

// The browse page's type choice ("ALL", "CASH RECEIPTS", "CHECK DISBURSEMENTS", "CASH DISBURSEMENTS",
// "GENERAL JOURNAL", indexes 0 to 4) as a journal type; "ALL" and anything else give an empty text.
QString JournalTypeOfChoice(int choice);

// Cash receipts page (tsCOL).
struct JEVCollectionData {
    QString Payor;  // Edit1 "Payor/Collector"
    QString ORNum;  // Edit2 "OR No."
    QDate ORDate;   // DPicker5 "OR Date"
    QString RefNum; // edtRefNum "Reference No."
};

// Check disbursement page (tsCKD).
struct JEVCheckData {
    QString Payee;      // Edit6 (at most 100 characters)
    QString CheckNum;   // Edit5 (at most 20)
    QDate CheckDate;    // DPicker4
    QString InvoiceNum; // Edit9
    QDate InvoiceDate;  // DPicker1
    QString PONum;      // Edit7
    QDate PODate;       // DPicker2
    QString ORNum;      // Edit8
    QDate ORDate;       // DPicker3
    QString RCINum;     // edtRCI "RCI #"
    QString DVNum;      // edtDVNum "DV #"
};

// Cash disbursement page (tsCSD).
struct JEVCashData {
    QString RefNum;      // Edit3 "Ref/RD No."
    QString Officer;     // Edit4 "Payee" (column OFFICER)
    QString Accountable; // Edit16 "Accountable Officer"
    QString SDONum;      // edtSDO "SDO Number"
    QDate DatePaid;      // dPaid "Date Paid"
    QString Mode;        // "PS", "MOOE", "CO", "TF" after cbCSDPS .. cbCSDTF, or empty
};

// General journal page (tsGen).
struct JEVGeneralData {
    QString Payee;      // edtPayeeGEN (at most 40)
    QString InvoiceNum; // edtInvNumGEN
    QDate InvoiceDate;  // dpInvDateGEN
    QString PONum;      // edtPONumGEN
    QDate PODate;       // dpPODateGEN
    QString CheckNum;   // edtCheckNumGEN
};

// The header as the record page shows it.
struct JEVHeader {
    QString JEVNum;                             // edtJEVNum: blank means a number is generated at save
    QDate JEVDate;                              // dpJEVDate
    QString JEVType = kJournalCOL;              // the checked journal-type radio button
    bool Closing = false;                       // cbClosing
    int EconUnitIndex = -1;                     // cbEconUnit's item index (-1: none chosen)
    QString EconUnitName;                       // cbEconUnit's text (upper-case unit name)
    QString Particulars;                        // Memo1
    QString PreparedBy;                         // edtPreparedBy
    QString ApprovedBy;                         // edtApprovedBy
    QString PreparedPosition;                   // Edit14
    QString ApprovedPosition;                   // Edit15
    QString UserID;                             // lblUser: the voucher's author
    QString LastSavedText;                      // Label54: " (mm/dd/yyyy)" of the last save, after a retrieve
    QString Approver;                           // lblApprover
    QString AdvanceJEVNum;                      // edtAdvanceJEVNum
    QString ProjCode;                           // lblProjCode (trust-fund project)
    QString ProjName;                           // lblProjName
    QString Side;                               // "D" (rbDSide), "C" (rbCSide) or empty
    QString DebitText = QStringLiteral("0.00"); // lblDebit (hidden)
    QString CreditText = QStringLiteral("0.00"); // lblCredit (hidden)

    JEVCollectionData COL;
    JEVCheckData CKD;
    JEVCashData CSD;
    JEVGeneralData GEN;

    // Hidden entries kept for the invoice and purchase-order dialogs.
    QString InvNum; // edtInvNum
    QDate InvDate;  // dpInvDate
    QString PONum;  // edtPONum
    QDate PODate;   // dpPODate
};

// What Add takes from outside the record.
struct JEVAddDefaults {
    FundChoice Fund; // the current fund: the new voucher's own from now on
    QDate Today;
    int JournalChoice = 0;    // the browse page's RadioGroup1 index
    QString UserID;           // CurrentUserID
    int EconUnitIndex = -1;   // [SAVE] JEVEconUnit
    QString EconUnitName;     // the unit at that index, empty when none
    QString PreparedBy;       // [Personnel] PreparedBy
    QString ApprovedBy;       // [Personnel] ApprovedBy
    QString PreparedPosition; // [Personnel] PreparedPosition
    QString ApprovedPosition; // [Personnel] ApprovedPosition
};

class JEVRecord {
public:
    JEVRecord();
    JEVRecord(const JEVRecord&) = delete;
    JEVRecord& operator=(const JEVRecord&) = delete;

    JEVHeader Header;

    // The account lines: LineNum, Center, Acct, AcctCode, Debit, Credit (Currency), WithSubs, Btn, RC, the
    // nested tables Sub (the line's subsidiaries) and CC (its responsibility centers), ObRNum, ObrAmount, and
    // the sums TotalDebit and TotalCredit. A line's position counted from 1 is its line number when saved.
    data::MemTable Tmp;
    // The current line's subsidiaries: SubAcctCode, AcctName, Amount, DC, AcctCode, Debit, Credit, LineNum,
    // the nested Sub2, AdvanceJEV; sums TotalDebit and TotalCredit.
    data::MemTable& Subs;
    // The current subsidiary row's level-2 rows: Code, AcctName, Debit, Credit, AdvanceJEVNum.
    data::MemTable& Sub2;
    // The current line's responsibility centers: LineNum, AcctCode, Code, Name, Debit, Credit, BudgetCode,
    // ObRNum.
    data::MemTable& CC;
    // Cash-flow amounts per line of the fund's cash-flow template: LineNum, Text, Amount.
    data::MemTable CF;
    // Several checks of a check-disbursement voucher: CheckNum, Amount, Payee.
    data::MemTable Multi;
    // The invoice list (InvNum, InvDate) and the purchase-order list (Num, Date) of the voucher.
    data::MemTable Invoices;
    data::MemTable PO;

    // The voucher's fund, taken from the current fund by Add and from the voucher by a retrieve. Save,
    // validation, the lock and the line look-ups use it, whatever another window makes current meanwhile.
    FundChoice Fund;

    // Window-level state, kept between vouchers.
    QString JEVEditMode;       // "ADD" for a new voucher, "UPDATE" for a retrieved one
    QString JEVStatus;         // "PENDING" while the voucher shown waits for approval
    QString LoadedJEVNum;      // the number under which the shown voucher was retrieved
    QDateTime LoadedTranDate;  // the header's TRANDATE (time of its last save) when retrieved or saved here
    QDate LastNewJEVDate;      // date of the last new voucher saved since the program started
    QString LastUpdatedJEVNum; // number of the last voucher saved by an update
    QStringList EconUnitNames; // economic-unit names loaded at start-up

    // A new voucher with every default: the date is LastNewJEVDate when set, else today; the journal type
    // follows the browse choice ("ALL" gives cash receipts); signatories and the unit as given; every other
    // entry, every line and every list emptied; mode "ADD", not pending; the voucher's fund as given. The
    // side stays.
    void Add(const JEVAddDefaults& defaults);

    // Empties the lines (with their nested rows), the cash-flow rows, the checks and both lists.
    void EmptyLines();
    // Deletes every subsidiary row of the current line.
    void EmptySubs();

    // Appends a line and posts it (the post hook indents a credit line's title).
    void AppendLine(const QString& acctCode, const QString& acct, Currency debit, Currency credit);

    Currency TotalDebit() const;
    Currency TotalCredit() const;

    // The post hook of a line: the debit and credit are rounded to centavos (RoundCentavos); a line with a
    // credit and no debit shows its title indented by two blanks; a
    // line with a debit and no credit shows it trimmed; any other line keeps its title.
    void TmpBeforePost();
    // A debit or credit set into a line: refused (DataError, the line keeps its amount) when the voucher's
    // total of that side with it would be past the currency range.
    void ValidateLineAmount(const QString& field, const QVariant& value);
};

// The advance accounts (10305010, 10305020, 10305030, 10305040).
bool IsAdvanceAcctCode(const QString& acctCode);
// Any account of class 2 (liabilities): the code sorts at or after "2" and before "3".
bool IsPayableAcctCode(const QString& acctCode);
// The text without any "-" and " ".
QString StripDashesAndBlanks(const QString& text);
// True when every character is a digit 0 to 9 (also for an empty text).
bool IsAllDigits(const QString& text);

} // namespace vantor
