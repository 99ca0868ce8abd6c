/*
 * Lists the open postings of an account and hands back the voucher number and amount of the one
 * chosen. The inputs go into public members, either directly or through Execute; each real show
 * then runs FormShow, which reloads the table S that the grid displays through its model. OK or a
 * double click copies the current record of S into the results, and "No JEV" ends with its own
 * result code. The level-2 code is taken from its label, so that label must be set before the
 * show.
 */
#include "jev/window/SelectFromAdvance.h"

#include "core/DataModule.h"
#include "jev/OpenAdvances.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

namespace vantor {

using data::FieldType;

namespace {

db::Database& moduleDatabase() {
    // The dialog keeps a reference to its database, which cannot be null, so a missing data module
    // has to stop construction here.
    if (!DataModule1) throw std::logic_error("TfrmSelectFromAdvance needs the data module");
    return DataModule1->IBDatabase1;
}

} // namespace

TfrmSelectFromAdvance::TfrmSelectFromAdvance(QWidget* parent)
    : TfrmSelectFromAdvance(moduleDatabase(), parent) {}

TfrmSelectFromAdvance::TfrmSelectFromAdvance(db::Database& database, QWidget* parent)
    : QDialog(parent), db_(database) {
    setObjectName(QStringLiteral("frmSelectFromAdvance"));
    setWindowTitle(QStringLiteral("Select from Cash Advance/ Payable Transaction"));

    S.addField(QStringLiteral("JevNum"), FieldType::Text, 25);
    S.addField(QStringLiteral("JEVDate"), FieldType::Date);
    S.addField(QStringLiteral("Particulars"), FieldType::Text, 200);
    S.addField(QStringLiteral("Amount"), FieldType::Currency);

    // The labels and the grid are made without a parent; they become children of the dialog when
    // the layouts holding them are joined to its main layout.
    lblAcctCode = new QLabel;
    lblAcctCode->setObjectName(QStringLiteral("lblAcctCode"));
    lblSubAcctCode = new QLabel;
    lblSubAcctCode->setObjectName(QStringLiteral("lblSubAcctCode"));
    lblSub2AcctCode = new QLabel;
    lblSub2AcctCode->setObjectName(QStringLiteral("lblSub2AcctCode"));

    model_ = new data::TableModel(S, this);
    model_->setReadOnly(true);
    model_->setColumns({
        {.field = QStringLiteral("JevNum"), .title = QStringLiteral("JEV No."), .width = 150},
        {.field = QStringLiteral("JEVDate"), .title = QStringLiteral("Date"), .width = 90},
        {.field = QStringLiteral("Particulars"), .title = QStringLiteral("Particulars"), .width = 420},
        {.field = QStringLiteral("Amount"),
         .title = QStringLiteral("Amount"),
         .width = 120,
         .format = data::kAmountFormat},
    });
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, model_, {.readOnly = true, .rowSelect = true});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // A double click on a row does the same as OK; the results are still read from the current
    // record of S, not from the clicked index.
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmSelectFromAdvance::OKBtnClick);

    OKBtn = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"));
    OKBtn->setDefault(true);
    btnNoJEV = ui::namedButton(QStringLiteral("btnNoJEV"), QStringLiteral("No JEV"));
    connect(OKBtn, &QPushButton::clicked, this, &TfrmSelectFromAdvance::OKBtnClick);
    connect(btnNoJEV, &QPushButton::clicked, this, &TfrmSelectFromAdvance::btnNoJEVClick);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Account")));
    top->addWidget(lblAcctCode);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("Subsidiary")));
    top->addWidget(lblSubAcctCode);
    top->addSpacing(16);
    top->addWidget(lblSub2AcctCode);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(ui::buttonRow({OKBtn, btnNoJEV}));
    resize(840, 380);
}

TfrmSelectFromAdvance::~TfrmSelectFromAdvance() {
    if (frmSelectFromAdvance == this) frmSelectFromAdvance = nullptr;
    // The grid's model goes before the rows it shows.
    DBGrid1->setModel(nullptr);
    // S is a member and is destroyed before the QDialog base deletes its children. The model is
    // such a child and refers to S, so it is deleted by hand while S still exists.
    delete model_;
}

int TfrmSelectFromAdvance::Execute(const QString& acctCode, const QString& subAcctCode,
                                   const QString& sub2Code) {
    AcctCode = acctCode;
    SubAcctCode = subAcctCode;
    Sub2AcctCode = sub2Code;
    // FormShow fills the other two labels from their members but reads this one as input, so the
    // code must be put in the label here. An empty code clears what an earlier call left in it.
    lblSub2AcctCode->setText(sub2Code);
    return ui::prompts().exec(*this);
}

void TfrmSelectFromAdvance::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Reloading then would lose the row the user had selected.
    if (!event->spontaneous()) FormShow();
}

void TfrmSelectFromAdvance::FormShow() {
    lblAcctCode->setText(AcctCode);
    lblSubAcctCode->setText(SubAcctCode);
    // Emptied before the query, so a failed read shows an empty list and not the postings of the
    // account asked for last.
    S.emptyTable();
    try {
        // The rows are fetched before the controls are disabled; a database error in the query
        // therefore skips both calls and leaves the grid's updates on.
        const QList<OpenAdvance> rows =
            LoadOpenAdvances(db_, AcctCode, SubAcctCode, lblSub2AcctCode->text().trimmed());
        S.disableControls();
        for (const OpenAdvance& a : rows)
            S.appendRecord({a.JevNum, a.JEVDate, a.Particulars, QVariant::fromValue(a.Amount)});
        S.enableControls();
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
    S.first();
    // Row 0 matches the record that first() made current; -1 stands for no row when the list is
    // empty.
    ui::selectRow(DBGrid1, S.isEmpty() ? -1 : 0);
    DBGrid1->setFocus();
}

// With an empty list OK still ends as Accepted, but with an empty number and a default amount, so
// callers must check JevNum before using it.
void TfrmSelectFromAdvance::OKBtnClick() {
    JevNum = S.isEmpty() ? QString() : S.asString(QStringLiteral("JevNum"));
    Amount = S.isEmpty() ? Currency() : S.asCurrency(QStringLiteral("Amount"));
    done(QDialog::Accepted);
}

// mrNo is 7, apart from Rejected (0) and Accepted (1), so the caller can tell "no voucher" from a
// closed window. Amount is not touched here and means something only after Accepted.
void TfrmSelectFromAdvance::btnNoJEVClick() {
    JevNum.clear();
    done(mrNo);
}

} // namespace vantor
