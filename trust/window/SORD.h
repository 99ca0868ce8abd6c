#pragma once
// "SORD": the statement of receipts and disbursements of one project of trust fund 01. The selection page
// picks the kind of project, the project (with a search by name: Enter, then F3 for the next), the year and
// the month; a double click opens the statement, whose rows open their vouchers. "Export" writes the
// statement into the "sord" workbook. Created at start-up; the Reports menu's "SORD" shows it.
#include "platform/data/MemTable.h"
#include "trust/TrustStatement.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}
namespace vantor::db {
class Database;
}
namespace vantor::ui {
class MonthList;
}

namespace vantor::trust {

class TfrmSORD : public QWidget {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmSORD(QWidget* parent = nullptr);
    explicit TfrmSORD(db::Database& database, QWidget* parent = nullptr);
    ~TfrmSORD() override;

    data::MemTable L; // Code, Name: the projects of the kind
    data::MemTable D; // JEVNum, Date, Particulars, Debit, Credit, Balance, CheckNum: the statement
    TrustStatement Statement;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QToolButton* ToolButton2 = nullptr; // "Back"
    QToolButton* ToolButton3 = nullptr; // "Export"
    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsSelect = nullptr;
    QWidget* tsRecord = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "NGA's"
    QRadioButton* RadioButton2 = nullptr; // "LGU's"
    QRadioButton* RadioButton3 = nullptr; // "Other Funds"
    QLineEdit* Edit1 = nullptr;           // search
    QListWidget* lbYear = nullptr;
    ui::MonthList* ListBox12 = nullptr;
    QTableView* DBGrid2 = nullptr; // projects
    QLabel* lblProject = nullptr;
    QTableView* DBGrid1 = nullptr; // statement
    QLabel* lblBeginning = nullptr;
    QLabel* lblReceipts = nullptr;
    QLabel* lblDisbursements = nullptr;
    QLabel* lblBalance = nullptr;

    // The years offered: 2015 to the year after this one.
    static QList<int> Years(int thisYear);

    void LoadProjects(ProjectKind kind);
    void Edit1Enter();
    void Edit1F3();
    void DBGrid2DblClick();
    void DBGrid1DblClick();
    void ToolButton2Click();
    void ToolButton3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void showPage(QWidget* page);
    void search(int from);
    std::optional<ProjectKind> kind() const;
    db::Database& db_;
    data::TableModel* projectsModel_ = nullptr;
    data::TableModel* statementModel_ = nullptr;
    QString projectCode_;
    QString projectName_;
    QDate lastDay_;
};

inline TfrmSORD* frmSORD = nullptr;

} // namespace vantor::trust
