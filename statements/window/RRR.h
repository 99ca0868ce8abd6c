#pragma once
// "Report of Revenues and Receipts": the selection page picks the year, the month and the scope (General
// Fund with a unit or "[CONSOLIDATED]", SEF, one trust fund or all of them) and carries the workbook's
// "Generate", "Template" and "Paste" (statements/RRRWorkbook.h). The record page over the table RRR, its
// "Save" and its print (statements/RRRRecord.h, RRRPrint.h) and the button "Income" are part of the window
// but no visible control reaches them.
//
// One instance, frmRRR, created at start-up and shown by Reports / "Report of Revenues and Receipts"; closing
// hides it.
#include "platform/db/Transaction.h"
#include "statements/RRRRecord.h"
#include "statements/RRRScope.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolBar;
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

class TfrmRRR : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmRRR(QWidget* parent = nullptr);
    explicit TfrmRRR(db::Database& database, QWidget* parent = nullptr);
    ~TfrmRRR() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* btnClose = nullptr;
    QToolButton* btnBack = nullptr;
    QToolButton* btnPrint = nullptr;
    QStackedWidget* PageControl1 = nullptr; // no tab headers: code switches the pages
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;

    // ---- Selection page
    ui::YearList* lbYear = nullptr;
    ui::MonthList* lbMonth = nullptr;
    QRadioButton* rbGF = nullptr;
    QRadioButton* rbSEF = nullptr;
    QRadioButton* rbTF = nullptr;
    QComboBox* cbEconUnit = nullptr; // "[CONSOLIDATED]", then the economic units
    QComboBox* cbTF = nullptr;       // "[CONSOLIDATED]", then the trust funds, in the same place
    QPushButton* Button1 = nullptr;  // "Generate"
    QPushButton* Button5 = nullptr;  // "Template"
    QPushButton* Button6 = nullptr;  // "Paste"
    QLabel* Label1 = nullptr;        // "Special Account"
    QPushButton* BitBtn1 = nullptr;  // "Retrieve", hidden
    QPushButton* Button4 = nullptr;  // "Income", hidden

    // ---- Record page (reached only through the hidden "Retrieve")
    QTableView* DBGrid4 = nullptr;
    QPushButton* Button2 = nullptr; // "Generate" of the record page, hidden: 1000 empty lines
    QPushButton* Button3 = nullptr; // "Save"

    statements::RRRRecordTables Tables; // B, S and R
    db::Transaction IBTransaction1;

    // The scope of the last run: empty / "00" until the first "Generate", "Template" or "Paste".
    QString RRRFundCode;
    QString RRREconCode = QStringLiteral("00");

    // The window's choice as its controls show it now.
    statements::RRRChoice CurrentChoice() const;

    // Handlers.
    void FormShow();
    void rbGFClick();
    void rbSEFClick();
    void rbTFClick();
    void cbEconUnitChange();
    void cbEconUnitCloseUp();
    void cbTFCloseUp();
    void lbYearClick();
    void lbMonthClick();
    void Button1Click();
    void Button5Click();
    void Button6Click();
    void Button4Click();
    void BitBtn1Click();
    void btnBackClick();
    void btnPrintClick();
    void btnCloseClick();
    void tsRecordShow();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSelectPage();
    QWidget* buildRecordPage();
    void pageShown(QWidget* page);
    void writeSave(const QString& key, const QString& value);
    bool period(int& year, int& month);
    // Sets RRRFundCode and RRREconCode from the choice and returns the scope, or shows why there is none.
    std::optional<statements::RRRScope> scopeOfChoice();

    data::TableModel* model_ = nullptr;
    statements::RRRStoredLines retrieved_; // the year's stored lines as the record page read them
    int retrievedYear_ = 0;
};

inline TfrmRRR* frmRRR = nullptr;

} // namespace vantor
