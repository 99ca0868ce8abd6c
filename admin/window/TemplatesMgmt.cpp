/*
 * Lists the template folders in a grid and copies one between this workstation and the database on
 * a double click. Showing the window runs FormShow, which reads the folders into folders_ and
 * copies them to L, the table behind the grid's model. A double click goes through upload or
 * download to runOnRow, which asks, runs the store's action and writes the new times back.
 * folders_ and L describe the same folders, so a change to one must be made in the other. Each
 * TemplateStore lives for a single call and works on the shared transaction.
 */
#include "admin/window/TemplatesMgmt.h"

#include "core/DataModule.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/GridHelpers.h"

#include <QCoreApplication>
#include <QShowEvent>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::admin {
namespace {

using data::FieldType;
using data::TableModel;

// These names serve both as fields of L and as the test in DBGrid1DblClick that tells an upload
// from a download, so the two uses must stay the same.
const QString kStation = QStringLiteral("StationTimeStamp");
const QString kServer = QStringLiteral("ServerTimeStamp");
const QString kTimeFormat = QStringLiteral("mm/dd/yyyy hh:nn:ss");

} // namespace

TfrmTemplatesMgmt::TfrmTemplatesMgmt(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmTemplatesMgmt"));
    setWindowTitle(QStringLiteral("Templates Management"));
    ProgramFolder = QCoreApplication::applicationDirPath();

    L.addField(QStringLiteral("FundCode"), FieldType::Text, 30);
    L.addField(QStringLiteral("FundName"), FieldType::Text, 100);
    L.addField(QStringLiteral("TemplateName"), FieldType::Text, 100);
    L.addField(kStation, FieldType::DateTime);
    L.addField(kServer, FieldType::DateTime);
    model = new TableModel(L, this);
    model->addColumn(QStringLiteral("FundCode"), QStringLiteral("Fund Code"), {}, 80);
    model->addColumn(QStringLiteral("FundName"), QStringLiteral("Fund Name"), {}, 240);
    model->addColumn(QStringLiteral("TemplateName"), QStringLiteral("Template Folder"), {}, 160);
    model->addColumn(kStation, QStringLiteral("On This Workstation"), kTimeFormat, 150);
    model->addColumn(kServer, QStringLiteral("On The Server"), kTimeFormat, 150);
    // A double click in this grid starts a copy, so it must not open a cell for editing.
    model->setReadOnly(true);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton1 = new QToolButton(bar);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(QStringLiteral("Close"));
    ToolButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(ToolButton1);
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, model, {.readOnly = true, .rowSelect = true});
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmTemplatesMgmt::DBGrid1DblClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(DBGrid1);
    resize(840, 360);
}

TfrmTemplatesMgmt::~TfrmTemplatesMgmt() {
    // The global pointer is cleared only when it points to this window; destroying a second
    // instance leaves it alone.
    if (frmTemplatesMgmt == this) frmTemplatesMgmt = nullptr;
}

void TfrmTemplatesMgmt::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. The list is not read again then.
    if (!event->spontaneous()) FormShow();
}

void TfrmTemplatesMgmt::FormShow() {
    // Both lists are emptied before the read, so after a database error, or without a data module,
    // the grid is empty and shows no outdated times.
    L.emptyTable();
    folders_.clear();
    if (!DataModule1) return;
    try {
        TemplateStore store(DataModule1->xIBTransaction1, ProgramFolder);
        folders_ = store.list();
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    for (const TemplateFolder& folder : folders_) {
        L.append();
        L.setValue(QStringLiteral("FundCode"), folder.FundCode);
        L.setValue(QStringLiteral("FundName"), folder.FundName);
        L.setValue(QStringLiteral("TemplateName"), folder.TemplateName);
        L.post();
        // The new row is posted first and then opened again by putRow, which lets the first fill
        // and a later refresh share the same code for the times.
        putRow(L.currentRow(), folder);
    }
    L.first();
}

void TfrmTemplatesMgmt::putRow(int row, const TemplateFolder& folder) {
    L.moveTo(row);
    L.edit();
    // A time that is not valid is stored as an empty value, so its cell has no date. The same
    // holds for the server time below.
    L.setValue(kStation, folder.StationTimeStamp.isValid() ? QVariant(folder.StationTimeStamp) : QVariant());
    L.setValue(kServer, folder.ServerTimeStamp.isValid() ? QVariant(folder.ServerTimeStamp) : QVariant());
    L.post();
}

void TfrmTemplatesMgmt::DBGrid1DblClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The clicked column is identified by its field, so moving columns in the model does not
    // change what a click does. The code, name and folder columns match neither test and do
    // nothing.
    const QString field = model->column(index.column()).field;
    if (field == kStation)
        upload(index.row());
    else if (field == kServer)
        download(index.row());
}

void TfrmTemplatesMgmt::upload(int row) {
    runOnRow(row, QStringLiteral("Upload to server?"), &TemplateStore::upload);
}

void TfrmTemplatesMgmt::download(int row) {
    runOnRow(row, QStringLiteral("Download from server?"), &TemplateStore::download);
}

void TfrmTemplatesMgmt::runOnRow(int row, const QString& question,
                                 void (TemplateStore::*action)(TemplateFolder&)) {
    // upload and download are public and take a plain row number, so the range is checked here:
    // with 3 records, rows 0 to 2 pass, while -1 and 3 are ignored.
    if (!DataModule1 || row < 0 || row >= L.recordCount()) return;
    L.moveTo(row);
    const QString name = L.asString(QStringLiteral("TemplateName"));
    // The folder is found by its template name and not by the row number, so the name has to be
    // unique in the list: the first match is taken.
    const auto found = std::find_if(folders_.begin(), folders_.end(),
                                    [&name](const TemplateFolder& f) { return f.TemplateName == name; });
    if (found == folders_.end()) return;
    if (!ui::prompts().confirm(this, question)) return;
    // The action changes a copy. If it throws, folders_ and the grid keep the old times; only
    // after success does the copy replace the entry and reach the row through putRow.
    TemplateFolder folder = *found;
    try {
        TemplateStore store(DataModule1->xIBTransaction1, ProgramFolder);
        (store.*action)(folder);
    } catch (const std::exception& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
        return;
    }
    *found = folder;
    putRow(row, folder);
    ui::prompts().information(this, QStringLiteral("Done."));
}

} // namespace vantor::admin
