/*
 * Compares one account's lines with their subsidiary postings over a date range, and rebuilds
 * postings on request. Both buttons read the same three inputs, dFrom, dTo and edtAcctCode, at the
 * moment they are used. Button1Click copies the result of CheckSubsPostings into D, which the
 * read-only grid shows; Button2Click changes the database through RebuildUnitSubsPostings and
 * leaves D alone. Without a data module both return without a message.
 */
#include "jev/window/Test.h"

#include "admin/window/EditPassword.h"
#include "core/DataModule.h"
#include "jev/SubsRebuild.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

using data::FieldType;

namespace {

// Null until the data module exists, so callers have to test the result before using it.
db::Database* database() {
    return DataModule1 ? &DataModule1->IBDatabase1 : nullptr;
}

// The editor gets no parent here; the layout it is added to gives it one. QDate(2013, 1, 31) is
// shown as 01/31/2013.
QDateEdit* dateEdit(const char* name, const QDate& date) {
    auto* edit = new QDateEdit(date);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return edit;
}

} // namespace

// Qt::Window makes this a window of its own even when a parent is given. The model refers to D, so
// D's fields are defined before it is created.
TfrmTest::TfrmTest(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmTest"));
    setWindowTitle(QStringLiteral("Test"));
    resize(760, 480);
    D.addField(QStringLiteral("JevNum"), FieldType::Text, 25);
    D.addField(QStringLiteral("AcctCode"), FieldType::Text, 5);
    D.addField(QStringLiteral("Debit"), FieldType::Currency);
    D.addField(QStringLiteral("Credit"), FieldType::Currency);
    D.addField(QStringLiteral("SubsD"), FieldType::Currency);
    D.addField(QStringLiteral("SubsC"), FieldType::Currency);
    D.addField(QStringLiteral("EconUnit"), FieldType::Text, 30);
    auto* model = new data::TableModel(D, this);
    for (const auto& [field, title] :
         {std::pair{"JevNum", "JEV No."}, std::pair{"AcctCode", "Acct Code"}, std::pair{"Debit", "Debit"},
          std::pair{"Credit", "Credit"}, std::pair{"SubsD", "Subsidiaries Debit"},
          std::pair{"SubsC", "Subsidiaries Credit"}, std::pair{"EconUnit", "Economic Unit"}})
        model->addColumn(QString::fromLatin1(field), QString::fromLatin1(title));
    // The rows are the result of a check, and edits to them would go nowhere.
    model->setReadOnly(true);

    // The range starts as January 2013 whatever today's date is.
    dFrom = dateEdit("dFrom", QDate(2013, 1, 1));
    dTo = dateEdit("dTo", QDate(2013, 1, 31));
    edtAcctCode = new QLineEdit;
    edtAcctCode->setObjectName(QStringLiteral("edtAcctCode"));
    edtAcctCode->setMaxLength(20);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Go"), this);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Button2"), this);
    connect(Button1, &QPushButton::clicked, this, &TfrmTest::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmTest::Button2Click);
    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::attachTableModel(DBGrid1, model);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("From")));
    top->addWidget(dFrom);
    top->addWidget(new QLabel(QStringLiteral("To")));
    top->addWidget(dTo);
    top->addWidget(new QLabel(QStringLiteral("Acct Code")));
    top->addWidget(edtAcctCode);
    top->addWidget(Button1);
    top->addWidget(Button2);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
}

TfrmTest::~TfrmTest() {
    if (frmTest == this) frmTest = nullptr;
}

// The rows are collected before D is emptied, so a failed check leaves the previous result in the
// grid.
void TfrmTest::Button1Click() {
    db::Database* db = database();
    if (!db) return;
    QList<SubsCheckRow> rows;
    try {
        rows = CheckSubsPostings(*db, dFrom->date(), dTo->date(), edtAcctCode->text().trimmed());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    D.disableControls();
    D.emptyTable();
    for (const SubsCheckRow& r : rows) {
        D.append();
        D.setValue(QStringLiteral("JevNum"), r.jevNum);
        // The AcctCode column shows the mark set by the check, not the account code typed above
        // the grid.
        D.setValue(QStringLiteral("AcctCode"), r.mark);
        D.setValue(QStringLiteral("Debit"), r.debit);
        D.setValue(QStringLiteral("Credit"), r.credit);
        // A line without a subsidiary amount leaves the cell unset, which keeps "no amount" apart
        // from an amount of zero.
        if (r.subsDebit) D.setValue(QStringLiteral("SubsD"), *r.subsDebit);
        if (r.subsCredit) D.setValue(QStringLiteral("SubsC"), *r.subsCredit);
        D.setValue(QStringLiteral("EconUnit"), r.econUnit);
        D.post();
    }
    // Appending leaves the cursor on the last row, so it goes back to the top before the grid is
    // switched on again.
    D.first();
    D.enableControls();
}

// The database is tested first, so nobody is asked for the password when there is nothing to work
// on. The grid keeps the rows of the last "Go"; press it again to see the effect of the rebuild.
void TfrmTest::Button2Click() {
    db::Database* db = database();
    if (!db || !admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
    try {
        RebuildUnitSubsPostings(*db, dFrom->date(), dTo->date(), edtAcctCode->text().trimmed());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

} // namespace vantor
