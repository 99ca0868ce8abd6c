#pragma once
// The template store's window: one row per template folder with the time of the folder on this workstation
// and of its copy in the database (TemplateStore.h). A double click on the station time uploads the folder,
// one on the server time downloads it. Created at start-up and shown by the main window's "Templates
// Management" item; every show rebuilds the list.
#include "admin/TemplateStore.h"
#include "platform/data/MemTable.h"

#include <QWidget>

class QModelIndex;
class QTableView;
class QToolButton;

namespace vantor::data {
class TableModel;
}

namespace vantor::admin {

class TfrmTemplatesMgmt : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTemplatesMgmt(QWidget* parent = nullptr);
    ~TfrmTemplatesMgmt() override;

    QToolButton* ToolButton1 = nullptr; // "Close"
    QTableView* DBGrid1 = nullptr;
    data::MemTable L; // FundCode, FundName, TemplateName, StationTimeStamp, ServerTimeStamp
    data::TableModel* model = nullptr;

    // The folder holding the template folders: the program's own (tests point it elsewhere).
    QString ProgramFolder;

    void FormShow();
    void DBGrid1DblClick(const QModelIndex& index);
    void upload(int row);
    void download(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void putRow(int row, const TemplateFolder& folder);
    // Asks the question, then runs the store's action on the grid row's folder and shows the row's new times.
    void runOnRow(int row, const QString& question, void (TemplateStore::*action)(TemplateFolder&));
    QList<TemplateFolder> folders_; // the list as last read, one per row of L
};

inline TfrmTemplatesMgmt* frmTemplatesMgmt = nullptr;

} // namespace vantor::admin
