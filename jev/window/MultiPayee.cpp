/*
 * Shows a list of checks, payees and amounts that is filled from the clipboard, in a window of its
 * own. Paste1Click hands the clipboard text to PasteMultiPayees, which checks the whole text
 * before it touches L, and the grid shows L through model_. A refusal comes back as text and is
 * shown as an error. The header boxes and the list are independent: nothing here carries values
 * between them.
 */
#include "jev/window/MultiPayee.h"

#include "core/Clock.h"
#include "jev/JEVSubsPaste.h"
#include "platform/data/TableModel.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QAction>
#include <QClipboard>
#include <QDateEdit>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using data::FieldType;

namespace {

const QString kCheckNum = QStringLiteral("CheckNum");
const QString kName = QStringLiteral("Name");
const QString kAmount = QStringLiteral("Amount");

} // namespace

std::optional<QString> PasteMultiPayees(data::MemTable& list, const QString& text) {
    struct Row {
        QString checkNum, name;
        std::optional<Currency> amount;
    };
    // Rows are gathered here first, so a bad amount on a late line can return before the list has
    // been changed.
    QList<Row> rows;
    int lineNumber = 0;
    for (const QStringList& fields : ClipboardRows(text)) {
        // Counted before blank lines are skipped, so the number in a message matches the copied
        // rows: with row 2 blank, a bad third row is reported as Row 3.
        ++lineNumber;
        if (fields.join(QString()).trimmed().isEmpty()) continue;
        Row row;
        // The check number and the name come before the first two tabs; what follows is the amount.
        const QString amountText =
            (fields.size() < 2 ? fields.value(0) : fields.mid(2).join(QLatin1Char('\t'))).trimmed();
        // With cells 101, ABC and 250 the amount text is 250. A fourth cell x is not dropped but
        // joined on, giving 250, a tab and x as one amount text. A lone cell 250 leaves the number
        // and name blank.
        if (fields.size() >= 2) {
            row.checkNum = fields.value(0).trimmed();
            row.name = fields.value(1).trimmed();
        }
        if (!amountText.isEmpty()) {
            row.amount = PastedAmount(amountText);
            if (!row.amount)
                return QStringLiteral("Row %1: \"%2\" is not an amount. Nothing was pasted.")
                    .arg(lineNumber)
                    .arg(amountText);
        }
        rows << row;
    }
    list.checkBrowseMode();
    // The controls are held off while the rows are replaced, so this call and enableControls have
    // to stay paired; no return lies between them.
    list.disableControls();
    list.emptyTable();
    for (const Row& row : rows) {
        list.append();
        list.setValue(kCheckNum, row.checkNum);
        list.setValue(kName, row.name);
        // A row without an amount leaves the field unset instead of storing a zero.
        if (row.amount) list.setValue(kAmount, *row.amount);
        list.post();
    }
    list.first();
    list.enableControls();
    return std::nullopt;
}

// Qt::Window gives it a frame of its own even when it has a parent.
TfrmMultiPayee::TfrmMultiPayee(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmMultiPayee"));
    setWindowTitle(QStringLiteral("Multiple Payees"));
    // The fields have to exist before the model below names them as columns.
    L.addField(kCheckNum, FieldType::Text, 20);
    L.addField(kName, FieldType::Text, 80);
    L.addField(kAmount, FieldType::Currency);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton1 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton2 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Save"),
                                    QStyle::SP_DialogSaveButton);
    ToolButton3 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Add"),
                                    QStyle::SP_FileIcon);
    ToolButton4 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Back"),
                                    QStyle::SP_ArrowBack);
    ToolButton5 = ui::toolBarButton(ToolBar1, QStringLiteral("ToolButton5"), QStringLiteral("Delete"),
                                    QStyle::SP_TrashIcon);
    ToolButton2->setEnabled(false);
    ToolButton4->setEnabled(false);
    // A widget in a toolbar is shown and hidden through its action, so the button's action is
    // looked up; hiding the button itself would not work.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == ToolButton5) a->setVisible(false);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmMultiPayee::ToolButton1Click);

    edtJEVNum = new QLineEdit;
    edtJEVNum->setObjectName(QStringLiteral("edtJEVNum"));
    dpJEVDate = new QDateEdit(Today());
    dpJEVDate->setObjectName(QStringLiteral("dpJEVDate"));
    dpJEVDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dpJEVDate->setCalendarPopup(true);
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedHeight(60);
    auto* header = new QFormLayout;
    header->addRow(QStringLiteral("JEV Number"), edtJEVNum);
    header->addRow(QStringLiteral("JEV Date"), dpJEVDate);
    header->addRow(QStringLiteral("Particulars"), Memo1);

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new data::TableModel(L, this);
    model_->setColumns({{.field = kCheckNum, .title = QStringLiteral("Check No."), .width = 110},
                        {.field = kName, .title = QStringLiteral("Name"), .width = 300},
                        {.field = kAmount, .title = QStringLiteral("Amount"), .width = 110}});
    ui::attachTableModel(DBGrid1, model_, {.readOnly = true, .rowSelect = true});
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Paste1 = PopupMenu1->addAction(QStringLiteral("Paste"));
    Paste1->setObjectName(QStringLiteral("Paste1"));
    connect(Paste1, &QAction::triggered, this, &TfrmMultiPayee::Paste1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as this table the position arrives in viewport coordinates, so the
    // viewport does the mapping to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    btnClear = ui::namedButton(QStringLiteral("btnClear"), QStringLiteral("Clear"));
    connect(btnClear, &QPushButton::clicked, this, &TfrmMultiPayee::btnClearClick);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addLayout(header);
    body->addWidget(DBGrid1, 1);
    body->addLayout(ui::buttonRow({btnClear}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addLayout(body, 1);
    resize(600, 460);
}

TfrmMultiPayee::~TfrmMultiPayee() {
    if (frmMultiPayee == this) frmMultiPayee = nullptr;
    // The model reads L, a member that is destroyed before QWidget deletes its children, so the
    // model has to go here while L still exists.
    DBGrid1->setModel(nullptr);
    delete model_;
}

void TfrmMultiPayee::ToolButton1Click() {
    close();
}

void TfrmMultiPayee::btnClearClick() {
    // Empties the rows; the number, date and particulars boxes stay as typed.
    L.emptyTable();
}

void TfrmMultiPayee::Paste1Click() {
    if (const auto refused = PasteMultiPayees(L, QGuiApplication::clipboard()->text()))
        ui::prompts().error(this, *refused);
}

} // namespace vantor
