#include "masters/window/TrustFundList.h"

#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/Deployment.h"
#include "platform/data/DataError.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace vantor::masters {

using data::FieldType;
using data::TableModel;

TfrmTrustFundList::TfrmTrustFundList(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmTrustFundList"));
    setWindowTitle(QStringLiteral("Trust Funds"));
    resize(480, 360);

    T.addField(QStringLiteral("Code"), FieldType::Text,
               ColumnWidth(QStringLiteral("TRUSTFUNDLIST"), QStringLiteral("CODE")));
    T.addField(QStringLiteral("Name"), FieldType::Text,
               ColumnWidth(QStringLiteral("TRUSTFUNDLIST"), QStringLiteral("NAME")));

    model = new TableModel(T, this);
    // The view "submits" whenever its current row changes, also when it follows the table onto a row just
    // added; rows are posted when the user leaves them or saves, as the table does by itself.
    model->setPostOnSubmit(false);
    model->setColumns({
        {.field = QStringLiteral("Code"), .title = QStringLiteral("Code"), .width = 70, .editable = true},
        {.field = QStringLiteral("Name"), .title = QStringLiteral("Name"), .width = 330, .editable = true},
    });

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, model, {.readOnly = false, .rowSelect = false, .showRowIndicator = true});
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& key) { return DBGrid1KeyDown(key); });
    connect(model, &TableModel::postFailed, this,
            [this](const QString& message) { ui::prompts().error(this, message); });

    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Save"), this);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Close"), this);
    connect(Button1, &QPushButton::clicked, this, &TfrmTrustFundList::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmTrustFundList::Button2Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(ui::buttonRow({Button1, Button2}));
    for (auto* list : {&T.afterPost, &T.afterDelete})
        list->add([this] { RecordChanges.markChanged(); });
}

TfrmTrustFundList::~TfrmTrustFundList() {
    if (frmTrustFundList == this) frmTrustFundList = nullptr;
}

void TfrmTrustFundList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TfrmTrustFundList::FormShow() {
    ui::ChangeTracker::Quiet quiet(RecordChanges); // the list as read is no change
    RecordChanges.reset();
    T.cancel();
    T.emptyTable();
    if (!DataModule1) return;
    T.disableControls();
    try {
        opened_.clear();
        TrustFundListLogic(DataModule1->IBDatabase1).load([this](const TrustFund& f) {
            T.appendRecord({f.code, f.name});
            opened_ << f;
        });
    } catch (const db::DbError& e) {
        T.enableControls();
        T.first();
        ui::prompts().error(this, e.message());
        return;
    }
    T.enableControls();
    T.first();
}

void TfrmTrustFundList::Button1Click() {
    finishEditing();
    const QList<TrustFund> funds = gridRows();
    if (const auto problem = TrustFundListLogic::check(funds)) {
        T.moveTo(problem->row - 1);
        ui::prompts().error(this, problem->message);
        return;
    }
    if (!DataModule1) return;
    try {
        const QList<TrustFundTableFailure> failures =
            TrustFundListLogic(DataModule1->IBDatabase1).save(funds, &opened_);
        RecordChanges.reset(); // the list is saved (a chart table that failed is reported apart)
        // What is on file now: the saved rows, less those whose table failed.
        opened_.clear();
        for (const TrustFund& f : funds) {
            const TrustFund saved{f.code.trimmed(), f.name.trimmed()};
            if (std::none_of(failures.cbegin(), failures.cend(),
                             [&](const TrustFundTableFailure& x) { return x.code == saved.code; }))
                opened_ << saved;
        }
        if (!failures.isEmpty()) ui::prompts().error(this, TrustFundTableFailuresMessage(failures));
    } catch (const db::DbError& e) {
        // Rolled back as a whole; the grid keeps the user's rows so the save can be tried again.
        ui::prompts().error(this, e.message());
    } catch (const deployment::DeploymentError& e) {
        ui::prompts().error(this, e.message());
    } catch (const TrustFundListError& e) {
        ui::prompts().error(this, e.message());
    }
}

void TfrmTrustFundList::Button2Click() {
    close();
}

void TfrmTrustFundList::closeEvent(QCloseEvent* event) {
    finishEditing(); // what is being typed counts as a change
    if (!ui::MayDiscardChanges(this, RecordChanges)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QList<TrustFund> TfrmTrustFundList::gridRows() {
    QList<TrustFund> funds;
    for (int row = 0; row < T.recordCount(); ++row) {
        const data::Record r = T.record(row);
        funds << TrustFund{r.asString(QStringLiteral("Code")), r.asString(QStringLiteral("Name"))};
    }
    return funds;
}

bool TfrmTrustFundList::DBGrid1KeyDown(QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        addRow(false);
        return true;
    }
    if (key.key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        deleteRow();
        return true;
    }
    if (key.key() == Qt::Key_Down && mods == Qt::NoModifier &&
        (T.isEmpty() || T.currentRow() == T.recordCount() - 1)) {
        // A new row that nothing was typed into yet gets no second one after it.
        if (T.state() == data::TableState::Insert && !T.modified()) return true;
        addRow(true);
        return true;
    }
    return false;
}

void TfrmTrustFundList::addRow(bool atEnd) {
    finishEditing();
    if (T.state() != data::TableState::Browse) return; // the row could not be posted: it stays current
    if (atEnd || T.isEmpty())
        T.append();
    else
        T.insert();
    ui::selectRow(DBGrid1, T.currentRow());
}

void TfrmTrustFundList::deleteRow() {
    if (T.isEmpty()) return;
    if (!ui::prompts().confirm(this, QStringLiteral("Delete record?"))) return;
    // The text being typed goes with the row; a row being added is simply dropped.
    if (QWidget* editor = DBGrid1->indexWidget(DBGrid1->currentIndex()))
        emit DBGrid1->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    T.remove();
}

void TfrmTrustFundList::finishEditing() {
    if (QWidget* editor = DBGrid1->indexWidget(DBGrid1->currentIndex())) {
        QAbstractItemDelegate* delegate = DBGrid1->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    try {
        T.checkBrowseMode();
    } catch (const data::DataError& e) {
        ui::prompts().error(this, e.message());
    }
}

} // namespace vantor::masters
