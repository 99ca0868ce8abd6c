#pragma once
// "JEV": the second, reduced voucher window. It finds approved vouchers of a fund chosen in one list (the
// General Fund's units, the SEF, each trust fund) by number, by month and journal type and by particulars,
// lists the pending ones of every fund, and can start an empty record page (the journal's data page and the
// flat line grid); it loads, saves, deletes and prints nothing.
// Created at program start; nothing in the program opens it. The lists and lookups are the voucher window's
// own (JEVBrowse.h, JEVPending.h, JEVLookup.h).
#include "jev/JEVLookup.h"
#include "jev/window/JEVLookupDialog.h"
#include "platform/data/MemTable.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace vantor {

namespace db {
class Database;
}
namespace data {
class TableModel;
}
namespace ui {
class MonthList;
class YearList;
} // namespace ui

// The fund and unit an entry of the fund list stands for; an empty fund for anything else.
struct JEV2Fund {
    QString fundCode;
    QString econUnit = QStringLiteral("00");
};

// The fund list: "GENERAL FUND " + each enterprise's name ("01" and the codes from "1" on), the SEF, and
// "TRUST FUND " + each trust fund's name, names in capitals, by code. Throws db::DbError.
QStringList JEV2FundEntries(db::Database& db);
// The fund of an entry: "GENERAL..." the General Fund with the unit of that name ("00" when none), "SEF..."
// "200", "TRUST..." the trust fund of that name ("300" + its code). Throws db::DbError.
JEV2Fund JEV2FundOfEntry(db::Database& db, const QString& entry);
// CONFIG CONTROLMODE is "Y": new vouchers wait for approval. Throws db::DbError.
bool JEV2ControlMode(db::Database& db);
// "Search": the fund's approved vouchers whose particulars contain the text (any capitals), highest first.
LookupRequest ParticularsJEVLookup(const QString& fundCode, const QString& text);

class TfrmJEV2 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmJEV2(QWidget* parent = nullptr, LookupPicker picker = PickFromLookup);
    ~TfrmJEV2() override;

    data::MemTable JEVList; // JevNum
    data::MemTable D;       // the flat line table of the record page
    QString JEVStatus;
    QString Mode;       // "ADD" after Add
    QDate EditLockDate; // this window's own; the voucher window keeps its own
    JEV2Fund Fund;      // of the chosen entry, worked out before every list, lookup and Add

    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;
    QWidget* tsReports = nullptr;
    // Record page: the journal type, its data page and the lines.
    QRadioButton* cbCollection = nullptr;
    QRadioButton* cbCheckDisbursement = nullptr;
    QRadioButton* cbCashDisbursement = nullptr; // no page of its own here: disabled
    QRadioButton* cbOthers = nullptr;           // likewise
    QStackedWidget* PageControl2 = nullptr;
    QWidget* tsCOL = nullptr;
    QWidget* tsCKD = nullptr;
    QWidget* tsCSD = nullptr;
    QWidget* tsGen = nullptr;
    QTableView* DBGrid2 = nullptr;      // D
    QToolButton* ToolButton1 = nullptr; // Close
    QToolButton* ToolButton2 = nullptr; // Back
    QToolButton* ToolButton3 = nullptr; // Save (no action)
    QToolButton* ToolButton4 = nullptr; // Add
    QToolButton* ToolButton5 = nullptr; // Delete (no action)
    QToolButton* ToolButton6 = nullptr; // Cancel (no action)
    QComboBox* cbFund = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lblFund = nullptr;
    QLabel* Label42 = nullptr;
    QLabel* Label43 = nullptr;
    ui::YearList* ListBox11 = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QList<QRadioButton*> RadioGroup1; // All, COL, CKD, CSD, OTH
    QListWidget* lstJEV = nullptr;    // JEVList's numbers
    QPushButton* Button6 = nullptr;   // List
    QPushButton* Button8 = nullptr;   // Start
    QPushButton* Button9 = nullptr;   // End
    QLineEdit* sJEVNum = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr; // retrieve: no action here
    QToolButton* SpeedButton7 = nullptr;
    QLineEdit* sParticulars = nullptr;
    QPushButton* Button2 = nullptr; // Search
    QPushButton* Button1 = nullptr; // Pending Approval

    void FormShow();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton4Click();
    void Button6Click();
    void Button8Click();
    void Button9Click();
    void SpeedButton2Click();
    void SpeedButton7Click();
    void Button2Click();
    void Button1Click();
    void cbCollectionClick();
    void cbCheckDisbursementClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool chooseFund();
    int journalChoice() const;
    void picked(const std::optional<LookupRow>& row, const QString& status, bool setStatus);
    void tsSelectShow();
    QWidget* buildRecordPage();
    LookupPicker picker_;
    data::TableModel* dModel_ = nullptr;
};

inline TfrmJEV2* frmJEV2 = nullptr;

} // namespace vantor
