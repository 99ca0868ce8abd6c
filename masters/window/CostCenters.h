#pragma once
// The responsibility centers (COSTCENTER), captioned "Responsibility Centers", and on the same list page the
// budget groups (OFFICEGROUPS) in an editable grid saved as a whole. A center's budget group can be chosen
// from the list without opening the center, and is then saved at once. Created on first use from File >
// "Responsibility Centers".
#include "masters/CostCentersLogic.h"
#include "masters/window/MasterFileWindow.h"
#include "platform/ui/UnsavedChanges.h"

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;

namespace vantor::ui {
class YearList;
}

namespace vantor::masters {

class TfrmCostCenters : public TMasterFileWindow {
    Q_OBJECT
public:
    explicit TfrmCostCenters(QWidget* parent = nullptr);
    ~TfrmCostCenters() override;

    data::MemTable G; // the budget groups: Code, Name
    // Rows typed, deleted or added by "Auto" in G and not saved: asked about before Close throws them away.
    ui::ChangeTracker GroupChanges;

    QGroupBox* pnlFunctions = nullptr; // "Functions"
    QTableView* DBGrid3 = nullptr;
    QPushButton* btnSaveGroups = nullptr;
    ui::YearList* ListBox1 = nullptr;
    QMenu* CentersMenu = nullptr;
    QAction* actCopy = nullptr;
    QMenu* GroupsMenu = nullptr;
    QAction* actAuto = nullptr;

    // Handlers.
    void CopyClick();
    void AutoClick();
    void SaveGroupsClick();
    void DBGrid3DblClick();
    void edtBudgetGroupEnter();
    // The groups as the grid holds them, the row being typed in included.
    QList<BudgetGroup> gridGroups();

protected:
    void closeEvent(QCloseEvent* event) override;
    void listFilled() override;
    void listActivated(int column) override;

private:
    // The shared lookup over the budget groups; the chosen code, trimmed, or nothing.
    std::optional<QString> chooseBudgetGroup();
    void setRowBudgetGroup();

    data::TableModel* groupsModel_ = nullptr;
    QList<BudgetGroup> shownGroups_; // the groups stored as last read or saved
};

inline TfrmCostCenters* frmCostCenters = nullptr;

} // namespace vantor::masters
