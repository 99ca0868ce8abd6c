#pragma once
// "Report on the Physical Count of Property, Plant and Equipment": the property accounts of the chart, then
// the assets of the one double-clicked with their estimated depreciation, and "Print" for the preview of the
// report. Created at start-up; the Reports menu's "Assets Report" shows it.
#include "platform/data/MemTable.h"
#include "property/PhysicalCount.h"

#include <QWidget>

class QStackedWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}
namespace vantor::db {
class Database;
}

namespace vantor::property {

class TfrmAssetsReport : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmAssetsReport(QWidget* parent = nullptr);
    explicit TfrmAssetsReport(db::Database& database, QWidget* parent = nullptr);
    ~TfrmAssetsReport() override;

    data::MemTable Accts;  // Code, Name
    data::MemTable Assets; // Number, Name, PurchaseCost, Depr, BookValue, Date, UsefulLife, UsedLife
    QList<CountedAsset> Counted;
    PropertyAccount Account;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton6 = nullptr; // "Print"
    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTableView* DBGrid2 = nullptr;

    void FormShow();
    void DBGrid1DblClick();
    void ToolButton2Click();
    void ToolButton6Click();
    // The report as "Print" previews it.
    PhysicalCountReport rptList() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void showPage(QWidget* page);
    db::Database& db_;
};

inline TfrmAssetsReport* frmAssetsReport = nullptr;

} // namespace vantor::property
