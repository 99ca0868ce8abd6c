/*
 * Sets up the window for the banks and adds a read-only grid of the accounts held at the bank on
 * show. The base window works from the definition built here, and this class contributes the grid
 * and its contents. When a record is shown, recordShown empties Accts and refills it through
 * BankAccountNumbers, which reads in a transaction of its own.
 */
#include "masters/window/Banks.h"

#include "core/ColumnWidths.h"

#include "platform/data/TableModel.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/GridHelpers.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor::masters {
namespace {

// The four edits stand in the same order as the four columns. CODE has to stay first, because
// recordShown takes the record's first value as the bank code.
MasterWindowDefinition banksDefinition() {
    return {
        .objectName = QStringLiteral("frmBanks"),
        .caption = QStringLiteral("Banks"),
        .size = {560, 480},
        .table = {.table = QStringLiteral("BANKS"),
                  .columns = {QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("ADDRESS"),
                              QStringLiteral("ACCTNUM")},
                  .recordName = QStringLiteral("Bank"),
                  .keyCaption = QStringLiteral("code")},
        .list = {{.field = QStringLiteral("Code"),
                  .column = QStringLiteral("CODE"),
                  .title = QStringLiteral("Code"),
                  .pixels = 100},
                 {.field = QStringLiteral("Name"),
                  .column = QStringLiteral("NAME"),
                  .title = QStringLiteral("Name"),
                  .pixels = 360}},
        .edits = {{.objectName = QStringLiteral("edtCode"), .caption = QStringLiteral("Bank Code")},
                  {.objectName = QStringLiteral("edtName"), .caption = QStringLiteral("Bank Name")},
                  {.objectName = QStringLiteral("edtAddress"), .caption = QStringLiteral("Address")},
                  {.objectName = QStringLiteral("edtAcctNum"), .caption = QStringLiteral("Account No")}},
        .keyEditableOnUpdate = true,
        .blankKeyMessage = QStringLiteral("Code cannot be blank."),
        .deleteQuestion = QStringLiteral("Are you sure you want to delete this Bank?"),
        .enterOpens = false,
    };
}

} // namespace

// Collects the whole list before returning, so a caller gets either every number or the exception,
// not a part. An unknown code gives an empty list.
QStringList BankAccountNumbers(db::Database& db, const QString& bankCode) {
    db::Work work(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, work.tr());
    q.setSql(QStringLiteral("SELECT ACCTNUM FROM BANKACCOUNTS WHERE BANKCODE = ? ORDER BY ACCTNUM"));
    q.bind(0, bankCode.trimmed());
    QStringList numbers;
    for (q.open(); !q.eof(); q.next())
        numbers << q.field(0).asString().trimmed();
    q.close();
    work.commit();
    return numbers;
}

TfrmBanks::TfrmBanks(QWidget* parent) : TMasterFileWindow(banksDefinition(), parent) {
    // The field must exist before the model below names it.
    Accts.addField(QStringLiteral("AcctNum"), data::FieldType::Text, ColumnWidth("BANKACCOUNTS", "ACCTNUM"));
    acctsModel_ = new data::TableModel(Accts, this);
    acctsModel_->setColumns(
        {{.field = QStringLiteral("AcctNum"), .title = QStringLiteral("Account Number"), .width = 200}});
    acctsModel_->setReadOnly(true);
    DBGrid2 = new QTableView;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    ui::attachTableModel(DBGrid2, acctsModel_, {.readOnly = true, .rowSelect = true});
    DBGrid2->setMaximumWidth(260);
    auto* caption = new QLabel(QStringLiteral("Accounts at this bank"));
    // The caption goes in at position 1 and the grid right after it at 2; the grid's stretch of 1
    // lets it take the spare height.
    recordLayout->insertWidget(1, caption);
    recordLayout->insertWidget(2, DBGrid2, 1);
}

TfrmBanks::~TfrmBanks() {
    // The global may point to another window or to none, so it is cleared only when it points
    // here.
    if (frmBanks == this) frmBanks = nullptr;
}

void TfrmBanks::recordShown(const MasterRecord* opened) {
    // The controls stay off while the rows are exchanged. Errors are dealt with inside the guarded
    // call, so the lines that switch them on again still run, and a failed read leaves the grid
    // empty.
    Accts.disableControls();
    Accts.emptyTable();
    // A new bank has no accounts yet: the grid does not keep the last bank's.
    if (opened && database())
        runShowingErrors([&] {
            for (const QString& number : BankAccountNumbers(*database(), opened->first()))
                Accts.appendRecord({number});
        });
    Accts.first();
    Accts.enableControls();
}

} // namespace vantor::masters
