/*
 * Pairs the shared master-file window with a second grid of budget groups that is saved on its
 * own. The base fills List and then calls listFilled, which loads the groups into G unless unsaved
 * ones are still there. Edits to G set GroupChanges; SaveGroupsClick writes the whole grid and
 * clears the mark, and closeEvent asks while it is set. A double click or Return in the list goes
 * through listActivated, where the Function column opens the lookup and the other columns open the
 * record.
 */
#include "masters/window/CostCenters.h"

#include "core/ColumnWidths.h"
#include "core/window/Lookup.h"
#include "masters/ChartClipboard.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/YearList.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor::masters {
namespace {

// Position of the Function column in costCentersDefinition's list. All three list fields have a
// title and so a grid column, which makes list position and grid column the same number;
// reordering the list means changing this too.
constexpr int kBudgetGroupColumn = 2;

// The edits stand in the same order as the table's columns, key first, because the base pairs them
// by position when it fills and saves a record. Type-ahead takes digits, so typing 1 and then 2
// looks for a code starting with "12", while letters are swallowed without moving the row.
MasterWindowDefinition costCentersDefinition() {
    return {
        .objectName = QStringLiteral("frmCostCenters"),
        .caption = QStringLiteral("Responsibility Centers"),
        .size = {1100, 540},
        .table = {.table = QStringLiteral("COSTCENTER"),
                  .columns = {QStringLiteral("CENTERCODE"), QStringLiteral("NAME"),
                              QStringLiteral("BUDGETGROUP")},
                  .recordName = QStringLiteral("Responsibility center"),
                  .keyCaption = QStringLiteral("code")},
        .list = {{.field = QStringLiteral("Code"),
                  .column = QStringLiteral("CENTERCODE"),
                  .title = QStringLiteral("Code"),
                  .pixels = 90},
                 {.field = QStringLiteral("Name"),
                  .column = QStringLiteral("NAME"),
                  .title = QStringLiteral("Name"),
                  .pixels = 260},
                 {.field = QStringLiteral("Function"),
                  .column = QStringLiteral("BUDGETGROUP"),
                  .title = QStringLiteral("Function"),
                  .pixels = 80}},
        .edits = {{.objectName = QStringLiteral("edtCode"),
                   .caption = QStringLiteral("Center"),
                   .upperCase = true},
                  {.objectName = QStringLiteral("edtName"), .caption = QStringLiteral("Name")},
                  {.objectName = QStringLiteral("edtBudgetGroup"),
                   .caption = QStringLiteral("Budget Group"),
                   .upperCase = true}},
        .blankKeyMessage = QStringLiteral("Code cannot be blank."),
        .deleteQuestion = QStringLiteral("Are you sure you want to delete this Cost Center?"),
        .typeAheadClass = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); },
        .typeAheadField = QStringLiteral("Code"),
        .titleClickSorts = true,
    };
}

} // namespace

// The base constructor has already built the list page and the edits, so listRow, DBGrid1 and
// edit() can be used here. G's fields take their widths from OFFICEGROUPS, where the groups are
// stored.
TfrmCostCenters::TfrmCostCenters(QWidget* parent) : TMasterFileWindow(costCentersDefinition(), parent) {
    G.addField(QStringLiteral("Code"), data::FieldType::Text, ColumnWidth("OFFICEGROUPS", "GROUPCODE"));
    G.addField(QStringLiteral("Name"), data::FieldType::Text, ColumnWidth("OFFICEGROUPS", "GROUPNAME"));
    groupsModel_ = new data::TableModel(G, this);
    groupsModel_->setPostOnSubmit(false);
    groupsModel_->setColumns(
        {{.field = QStringLiteral("Code"), .title = QStringLiteral("Code"), .width = 60, .editable = true},
         {.field = QStringLiteral("Name"), .title = QStringLiteral("Name"), .width = 250, .editable = true}});
    connect(groupsModel_, &data::TableModel::postFailed, this,
            [this](const QString& m) { ui::prompts().error(this, m); });
    // Deletions are marked as well as posts, since a save writes the grid as a whole and a removed
    // row counts too.
    for (auto* list : {&G.afterPost, &G.afterDelete})
        list->add([this] { GroupChanges.markChanged(); });

    DBGrid3 = new QTableView;
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    ui::attachTableModel(DBGrid3, groupsModel_,
                         {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    DBGrid3->horizontalHeader()->setStretchLastSection(false);
    DBGrid3->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ui::setGridKeyHandler(DBGrid3,
                          [this](QKeyEvent& key) { return ui::HandleGridRowKey(key, DBGrid3, G, this); });
    connect(DBGrid3, &QTableView::doubleClicked, this, [this] { DBGrid3DblClick(); });

    btnSaveGroups = ui::namedButton(QStringLiteral("btnSaveGroups"), QStringLiteral("Save"));
    btnSaveGroups->setAutoDefault(false);
    connect(btnSaveGroups, &QPushButton::clicked, this, &TfrmCostCenters::SaveGroupsClick);

    ListBox1 = new ui::YearList(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFixedWidth(70);

    pnlFunctions = new QGroupBox(QStringLiteral("Functions"));
    pnlFunctions->setObjectName(QStringLiteral("pnlFunctions"));
    auto* panel = new QVBoxLayout(pnlFunctions);
    panel->addWidget(DBGrid3, 1);
    panel->addLayout(ui::buttonRow({btnSaveGroups}));
    listRow->addWidget(pnlFunctions, 1);
    listRow->addWidget(ListBox1);

    CentersMenu = new QMenu(this);
    CentersMenu->setObjectName(QStringLiteral("CentersMenu"));
    actCopy = CentersMenu->addAction(QStringLiteral("Copy"));
    actCopy->setObjectName(QStringLiteral("actCopy"));
    connect(actCopy, &QAction::triggered, this, &TfrmCostCenters::CopyClick);
    // For a scroll area the requested position comes in viewport coordinates, so it is mapped from
    // the viewport; mapped from the view itself, the menu would be off by the headers.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { CentersMenu->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    GroupsMenu = new QMenu(this);
    GroupsMenu->setObjectName(QStringLiteral("GroupsMenu"));
    actAuto = GroupsMenu->addAction(QStringLiteral("Auto"));
    actAuto->setObjectName(QStringLiteral("actAuto"));
    connect(actAuto, &QAction::triggered, this, &TfrmCostCenters::AutoClick);
    DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { GroupsMenu->popup(DBGrid3->viewport()->mapToGlobal(at)); });

    connect(edit(QStringLiteral("edtBudgetGroup")), &QLineEdit::returnPressed, this,
            &TfrmCostCenters::edtBudgetGroupEnter);
}

TfrmCostCenters::~TfrmCostCenters() {
    // The global may point to another instance, so it is cleared just when it points here; left
    // set, it would dangle.
    if (frmCostCenters == this) frmCostCenters = nullptr;
}

// Runs at the end of fillList, though not when the list could not be read. The years are reloaded
// in any case; the groups are read again when the row being typed in can be finished and nothing
// is unsaved.
void TfrmCostCenters::listFilled() {
    ListBox1->loadStartYear();
    ListBox1->selectIndex(
        ini::IniFile::program().readInteger(QStringLiteral("Save"), QStringLiteral("TBYear"), 0));
    // Groups typed and not saved (the row being typed in too) stay as typed when the window is shown again.
    if (!ui::FinishGridEditing(DBGrid3, G, this) || GroupChanges.changed()) return;
    // Filling the table posts rows, which would mark the groups as changed; this guard keeps the
    // tracker quiet until the function returns.
    ui::ChangeTracker::Quiet quiet(GroupChanges);
    G.cancel();
    G.disableControls();
    G.emptyTable();
    if (database())
        runShowingErrors([&] {
            shownGroups_ = LoadBudgetGroups(*database());
            for (const BudgetGroup& g : shownGroups_)
                G.appendRecord({g.code, g.name});
        });
    G.first();
    G.enableControls();
}

// The groups are dealt with before the base asks about the open record. A row that cannot be
// finished, or a refusal to discard, keeps the window open.
void TfrmCostCenters::closeEvent(QCloseEvent* event) {
    if (!ui::FinishGridEditing(DBGrid3, G, this) || !ui::MayDiscardChanges(this, GroupChanges)) {
        event->ignore();
        return;
    }
    TMasterFileWindow::closeEvent(event);
}

// Column 2 picks a group for the row at once; column 0 or 1 opens the record.
void TfrmCostCenters::listActivated(int column) {
    if (column == kBudgetGroupColumn)
        setRowBudgetGroup();
    else
        TMasterFileWindow::listActivated(column);
}

void TfrmCostCenters::DBGrid3DblClick() {
    listActivated(DBGrid1->currentIndex().column());
}

// Nothing comes back without a database or when the lookup is cancelled, and callers tell that
// apart from an empty code. SearchString works both ways: it carries a column name in and the
// chosen code out.
std::optional<QString> TfrmCostCenters::chooseBudgetGroup() {
    if (!database()) return std::nullopt;
    if (!frmLookup) frmLookup = new TfrmLookup(); // the start-up makes it; a stand-in otherwise
    frmLookup->IBQuery1.setSql(QStringLiteral("SELECT GROUPCODE, GROUPNAME FROM OFFICEGROUPS "));
    frmLookup->SearchString = QStringLiteral("GROUPCODE");
    frmLookup->ReturnField = QStringLiteral("GROUPCODE");
    if (ui::prompts().exec(*frmLookup) != QDialog::Accepted) return std::nullopt;
    return frmLookup->SearchString.trimmed();
}

// The center's code is read before the lookup opens, so the write goes to the row that was current
// at the click. The database is written first; when that fails, the list keeps its old value.
void TfrmCostCenters::setRowBudgetGroup() {
    if (List.isEmpty()) return;
    const QString center = List.asString(QStringLiteral("Code"));
    const std::optional<QString> group = chooseBudgetGroup();
    if (!group) return;
    if (!runShowingErrors([&] { SetCenterBudgetGroup(*database(), center, *group); })) return;
    List.edit();
    List.setValue(QStringLiteral("Function"), *group);
    List.post();
}

// Changes the edit alone; the choice is stored by the record's Save.
void TfrmCostCenters::edtBudgetGroupEnter() {
    if (const std::optional<QString> group = chooseBudgetGroup()) {
        QLineEdit* budgetGroup = edit(QStringLiteral("edtBudgetGroup"));
        budgetGroup->setText(group->left(budgetGroup->maxLength()));
    }
}

void TfrmCostCenters::CopyClick() {
    QList<QStringList> rows;
    for (int row = 0; row < List.recordCount(); ++row) {
        const data::Record r = List.record(row);
        rows.append({r.asString(QStringLiteral("Code")), r.asString(QStringLiteral("Name")),
                     r.asString(QStringLiteral("Function"))});
    }
    QGuiApplication::clipboard()->setText(TabbedText(rows));
}

// The row being typed in is finished first, and if it cannot be, nothing is added. The default
// groups join the rows already in the grid and are stored by Save.
void TfrmCostCenters::AutoClick() {
    if (!ui::FinishGridEditing(DBGrid3, G, this)) return;
    G.disableControls();
    for (const BudgetGroup& g : DefaultBudgetGroups())
        G.appendRecord({g.code, g.name});
    G.enableControls();
}

// Returns the texts untrimmed and in grid order; SaveGroupsClick finishes the row being typed in
// before it calls this.
QList<BudgetGroup> TfrmCostCenters::gridGroups() {
    QList<BudgetGroup> groups;
    for (int row = 0; row < G.recordCount(); ++row) {
        const data::Record r = G.record(row);
        groups.append({r.asString(QStringLiteral("Code")), r.asString(QStringLiteral("Name"))});
    }
    return groups;
}

void TfrmCostCenters::SaveGroupsClick() {
    if (!database() || !ui::FinishGridEditing(DBGrid3, G, this)) return;
    // A refused save is rolled back as a whole: the stored groups are the old ones, the grid keeps the rows.
    const QList<BudgetGroup> groups = gridGroups();
    // A failed save leaves both GroupChanges and shownGroups_ alone, so closing still asks and the
    // next try starts from the same last-read groups.
    if (!runShowingErrors([&] { SaveBudgetGroups(*database(), groups, &shownGroups_); })) return;
    GroupChanges.reset();
    shownGroups_.clear(); // what is stored now, trimmed as the save stores it
    for (const BudgetGroup& g : groups)
        shownGroups_.append({g.code.trimmed(), g.name.trimmed()});
}

} // namespace vantor::masters
