/*
 * Lists the trust funds from TRUSTFUNDLIST and lets the user pick one line. FormShow refills the
 * list when the dialog is shown, and the chosen text is read back through SelectedLine. OK and a
 * double click end in the same handler, which accepts only when a line is selected.
 */
#include "core/window/TrustFund.h"

#include "core/DataModule.h"
#include "core/TableNames.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace vantor {
namespace {

// Throws before the dialog is constructed, since the delegating constructor needs the database as
// an argument.
db::Database& moduleDatabase() {
    if (!DataModule1) throw std::logic_error("TdlgTrustFund needs the data module");
    return DataModule1->IBDatabase1;
}

} // namespace

TdlgTrustFund::TdlgTrustFund(QWidget* parent) : TdlgTrustFund(moduleDatabase(), parent) {}

TdlgTrustFund::TdlgTrustFund(db::Database& database, QWidget* parent)
    : QDialog(parent), IBTransaction1(database, db::Transaction::Mode::ReadOnly),
      IBSQL1(database, IBTransaction1) {
    setObjectName(QStringLiteral("dlgTrustFund"));
    setWindowTitle(QStringLiteral("Select Trust Fund"));

    ListBox1 = new QListWidget;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = ui::namedButton(QStringLiteral("BitBtn2"), QStringLiteral("Cancel"));
    connect(BitBtn1, &QPushButton::clicked, this, &TdlgTrustFund::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2}));
    resize(360, 300);
}

TdlgTrustFund::~TdlgTrustFund() {
    // Another instance's destruction must not clear the shared pointer, hence the comparison.
    if (dlgTrustFund == this) dlgTrustFund = nullptr;
}

QString TdlgTrustFund::SelectedLine() const {
    const QListWidgetItem* item = ListBox1->currentItem();
    // An item can be current, which is where the keyboard focus sits, without being selected; both
    // are required before it counts as a choice.
    return item && item->isSelected() ? item->text() : QString();
}

void TdlgTrustFund::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event sent by the window system, as on restoring a minimized window, must not refill
    // the list and lose the selection.
    if (!event->spontaneous()) FormShow();
}

void TdlgTrustFund::FormShow() {
    ListBox1->clear();
    try {
        if (IBTransaction1.active()) IBTransaction1.rollback();
        IBTransaction1.start();
        IBSQL1.setSql(QStringLiteral("SELECT CODE, NAME FROM TRUSTFUNDLIST ORDER BY CODE"));
        // Code "101 " and name "Trust " become the line "101 Trust". Both are trimmed, so a single
        // space joins them.
        for (IBSQL1.open(); !IBSQL1.eof(); IBSQL1.next())
            ListBox1->addItem(IBSQL1.field(0).asString().trimmed() + QLatin1Char(' ') +
                              IBSQL1.field(1).asString().trimmed());
        IBSQL1.close();
        IBTransaction1.commit();
    } catch (const db::DbError& e) {
        // Ends the failed transaction before the message appears, so nothing stays open while the
        // user reads it.
        IBTransaction1.rollback();
        ui::prompts().error(this, e.message());
    }
    ListBox1->setFocus();
}

void TdlgTrustFund::BitBtn1Click() {
    // Without a chosen line there is no fund to switch to: the same as Cancel.
    done(SelectedLine().isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void TdlgTrustFund::ListBox1DblClick() {
    // Going through the button gives a double click the same selection test as OK.
    BitBtn1->click();
}

} // namespace vantor
