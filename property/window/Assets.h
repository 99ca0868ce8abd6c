#pragma once
// "Property, Plant and Equipment": the register of the LGU's property. The list page shows the assets (all,
// or those of one asset account) with their totals and loads a whole register once from a paste; the record
// page edits one asset — its purchase data, its three accounts (with lookups), its depreciation schedule
// ("Compute") and its assignments ledger. "Depr. Adjustment" opens the depreciation dialog. Created on first
// use by the main window's Assets1Click; no menu item or button calls that.
#include "platform/data/MemTable.h"
#include "platform/ui/UnsavedChanges.h"
#include "property/AssetRegister.h"

#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}
namespace vantor::db {
class Database;
}
namespace vantor::ui {
class CurrencyEdit;
}

namespace vantor::property {

class TfrmAssets : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmAssets(QWidget* parent = nullptr);
    explicit TfrmAssets(db::Database& database, QWidget* parent = nullptr);
    ~TfrmAssets() override;

    data::MemTable Assets; // the list: Number, Name, PurchaseCost, Depr, BookValue
    data::MemTable D;      // the schedule: Number, Year, Month, Amount, Balance
    data::MemTable Ledger; // the assignments: Date, OfficeAssignment, MRTo, Status
    QString RecordMode;    // "ADD" or "UPDATE"
    QString OpenedAssetNumber;
    std::optional<LoadedAsset> Opened; // the asset as read when opened (UPDATE)
    ui::ChangeTracker Changes;

    // Tool bar.
    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton3 = nullptr; // "Save"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton4 = nullptr; // "Add"
    QToolButton* ToolButton5 = nullptr; // "Delete"
    QToolButton* ToolButton6 = nullptr; // "Depr. Adjustment"
    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;
    QWidget* tsRecord = nullptr;
    // List page.
    QLabel* Label12 = nullptr; // "As of ..."
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* edtAcctCode = nullptr;
    QPushButton* Button2 = nullptr; // "Refresh"
    QTableView* DBGrid1 = nullptr;
    QAction* Paste1 = nullptr;
    QLabel* Label3 = nullptr;  // purchase cost total
    QLabel* Label13 = nullptr; // accumulated depreciation total
    QLabel* Label14 = nullptr; // net book value total
    // Record page.
    QLineEdit* edtAssetNum = nullptr;
    QLineEdit* edtName = nullptr;
    QDateEdit* dAcquired = nullptr;
    ui::CurrencyEdit* edtCost = nullptr;
    ui::CurrencyEdit* edtLife = nullptr;
    ui::CurrencyEdit* edtSalvageValue = nullptr;
    QLineEdit* edtAssetAcct = nullptr;
    QLineEdit* edtAccumAcct = nullptr;
    QLineEdit* edtExpenseAcct = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QPushButton* Button1 = nullptr; // "Compute"
    QTabWidget* PageControl2 = nullptr;
    QTableView* DBGrid2 = nullptr; // schedule
    QTableView* DBGrid3 = nullptr; // assignments
    QPushButton* Button3 = nullptr; // assignments "Save"

    // Handlers.
    void FormShow();
    void Button2Click();
    void DBGrid1DblClick();
    void ToolButton4Click();
    void ToolButton2Click();
    void Button1Click();
    void edtCostChange();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void Button3Click();
    void Paste1Click();
    void ToolButton6Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void showGrid();
    void showRecord();
    void LoadAsset();
    AssetRecord typedRecord() const;
    QList<DepreciationRow> schedule() const;
    QList<Assignment> assignments() const;
    void fillSchedule(const QList<DepreciationRow>& rows);
    void showList(const QList<AssetListRow>& rows);
    std::optional<QString> lookup(const QString& sql, const QString& code, const QString& searchField);
    db::Database& db_;
    QList<Assignment> ledgerAsRead_;
};

inline TfrmAssets* frmAssets = nullptr;

} // namespace vantor::property
