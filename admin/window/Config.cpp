/*
 * Runs a window of two pages, where the lock password on the first opens the parameters on the
 * second. btnOKClick checks the password and calls showParametersPage, which loads the values into
 * the boxes; tbSaveClick collects them, stores them and goes back to the password page.
 * RecordChanges follows the edits in between, and closeEvent consults it before the window may
 * close. Database errors are shown in a message box and do not leave the handlers.
 */
#include "admin/window/Config.h"

#include "admin/LockPassword.h"
#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/window/ColumnLimits.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::admin {
namespace {

QLineEdit* textBox(QWidget* parent, const QString& name, int width = 260) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumWidth(width);
    return box;
}

} // namespace

// Qt::Window makes this a top-level window even when it has a parent; without the flag it would be
// drawn inside the parent.
TfrmConfig::TfrmConfig(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Configuration"));

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    tbClose = ui::textToolBarButton(bar, QStringLiteral("tbClose"), QStringLiteral("Close"));
    tbSave = ui::textToolBarButton(bar, QStringLiteral("tbSave"), QStringLiteral("Save"));
    connect(tbClose, &QToolButton::clicked, this, &TfrmConfig::tbCloseClick);
    connect(tbSave, &QToolButton::clicked, this, &TfrmConfig::tbSaveClick);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // With the tab bar hidden the user cannot click past the password; pages change only through
    // showPasswordPage and showParametersPage.
    PageControl1->tabBar()->hide();

    // --- password page
    tsPassword = new QWidget;
    tsPassword->setObjectName(QStringLiteral("tsPassword"));
    edtPassword = textBox(tsPassword, QStringLiteral("edtPassword"), 200);
    edtPassword->setEchoMode(QLineEdit::Password);
    btnOK = new QPushButton(QStringLiteral("OK"), tsPassword);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK, &QPushButton::clicked, this, &TfrmConfig::btnOKClick);
    // The window is a plain QWidget and so has no default button as a QDialog does; Enter in the
    // box has to be connected to the check itself.
    connect(edtPassword, &QLineEdit::returnPressed, this, &TfrmConfig::btnOKClick);
    {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("Password"), tsPassword);
        label->setBuddy(edtPassword);
        row->addWidget(label);
        row->addWidget(edtPassword);
        row->addWidget(btnOK);
        row->addStretch();
        auto* page = new QVBoxLayout(tsPassword);
        page->addLayout(row);
        page->addStretch();
    }
    PageControl1->addTab(tsPassword, QStringLiteral("Password"));

    // --- parameters page
    tsRecord = new QWidget;
    tsRecord->setObjectName(QStringLiteral("tsRecord"));
    edtAccountant = textBox(tsRecord, QStringLiteral("edtAccountant"));
    edtPosition = textBox(tsRecord, QStringLiteral("edtPosition"));
    // The index starts at 0 and the object names at 1, so edtOffice[0] is named "edtOffice1" and
    // edtOffice[4] "edtOffice5".
    for (size_t i = 0; i < edtOffice.size(); ++i)
        edtOffice[i] = textBox(tsRecord, QStringLiteral("edtOffice%1").arg(i + 1), 360);
    edtCreditStart = textBox(tsRecord, QStringLiteral("edtCreditStart"), 100);
    edtCreditEnd = textBox(tsRecord, QStringLiteral("edtCreditEnd"), 100);
    edtMSDAcct = textBox(tsRecord, QStringLiteral("edtMSDAcct"), 100);
    edtCashLocal = textBox(tsRecord, QStringLiteral("edtCashLocal"), 100);
    edtUserID = textBox(tsRecord, QStringLiteral("edtUserID"), 160);
    ui::typeInCapitals(edtUserID);
    // Every parameter is saved as a CONFIG row's value.
    for (QLineEdit* box :
         {edtAccountant, edtPosition, edtCreditStart, edtCreditEnd, edtMSDAcct, edtCashLocal, edtUserID})
        LimitToColumn(box, QStringLiteral("CONFIG"), QStringLiteral("PARAMVALUE"));
    for (QLineEdit* box : edtOffice)
        LimitToColumn(box, QStringLiteral("CONFIG"), QStringLiteral("PARAMVALUE"));
    chkControlMode = new QCheckBox(tsRecord);
    chkControlMode->setObjectName(QStringLiteral("chkControlMode"));
    // The check box has no caption, so this tooltip is the only text that explains it on the page.
    chkControlMode->setToolTip(QStringLiteral("New vouchers wait for approval"));
    chkRestrictChart = new QCheckBox(QStringLiteral("Restrict Chart to SYSDBA"), tsRecord);
    chkRestrictChart->setObjectName(QStringLiteral("chkRestrictChart"));
    edtAdviceLastNumber = textBox(tsRecord, QStringLiteral("edtAdviceLastNumber"), 100);
    edtAdviceLastNumber->setAlignment(Qt::AlignRight);
    btnSetAdvice = new QPushButton(QStringLiteral("Set"), tsRecord);
    btnSetAdvice->setObjectName(QStringLiteral("btnSetAdvice"));
    connect(btnSetAdvice, &QPushButton::clicked, this, &TfrmConfig::btnSetAdviceClick);
    {
        auto* form = new QFormLayout;
        // Keeps the fields from stretching with the window, so that a box for a short code stays
        // visibly shorter than an office line.
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        form->addRow(QStringLiteral("Accountant"), edtAccountant);
        form->addRow(QStringLiteral("Position"), edtPosition);
        auto* office = new QVBoxLayout;
        for (QLineEdit* box : edtOffice)
            office->addWidget(box);
        form->addRow(QStringLiteral("Office"), office);
        form->addRow(QStringLiteral("Credit Start"), edtCreditStart);
        form->addRow(QStringLiteral("Credit End"), edtCreditEnd);
        form->addRow(QStringLiteral("MSD Acct Code"), edtMSDAcct);
        form->addRow(QStringLiteral("Cash - Local"), edtCashLocal);
        auto* user = new QHBoxLayout;
        user->addWidget(edtUserID);
        user->addWidget(chkControlMode);
        user->addStretch();
        form->addRow(QStringLiteral("User ID"), user);
        form->addRow(QString(), chkRestrictChart);
        auto* advice = new QVBoxLayout;
        advice->addWidget(edtAdviceLastNumber, 0, Qt::AlignLeft);
        advice->addWidget(btnSetAdvice, 0, Qt::AlignLeft);
        form->addRow(QStringLiteral("Advice LastNumber"), advice);
        auto* page = new QVBoxLayout(tsRecord);
        page->addLayout(form);
        page->addStretch();
    }
    PageControl1->addTab(tsRecord, QStringLiteral("Parameters"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(PageControl1);
    // Watching starts when the page already holds its boxes. showPasswordPage comes last because
    // it uses the tracker, the password box, the page control and tbSave, which must exist by
    // then.
    RecordChanges.watch(tsRecord);
    showPasswordPage();
}

TfrmConfig::~TfrmConfig() {
    // A second instance being destroyed must not clear the pointer to the shared window.
    if (frmConfig == this) frmConfig = nullptr;
}

void TfrmConfig::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Treating it like a real show would throw the user back to the password page and
    // forget that edits were pending.
    if (!event->spontaneous()) FormShow();
}

void TfrmConfig::FormShow() {
    showPasswordPage();
    edtPassword->setFocus();
}

void TfrmConfig::showPasswordPage() {
    RecordChanges.reset(); // the parameters were saved or left
    edtPassword->clear();
    PageControl1->setCurrentWidget(tsPassword);
    // Saving is possible only from the parameters page; showParametersPage enables the button
    // again.
    tbSave->setEnabled(false);
}

void TfrmConfig::showParametersPage() {
    PageControl1->setCurrentWidget(tsRecord);
    tbSave->setEnabled(true);
    if (!DataModule1) return;
    try {
        // Quiet lives to the end of the try block, so it covers each box that putParameters fills.
        ui::ChangeTracker::Quiet quiet(RecordChanges); // the parameters as read are no change
        putParameters(ConfigParams(DataModule1->IBDatabase1).load());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
    RecordChanges.reset();
}

void TfrmConfig::btnOKClick() {
    if (!DataModule1) return;
    bool matches = false;
    try {
        // This transaction serves the password check alone and ends with the try block; the
        // parameters are read afterwards through ConfigParams on the database itself.
        db::Transaction tr(DataModule1->IBDatabase1);
        matches = LockPassword(tr).check(edtPassword->text());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    if (!matches) {
        ui::prompts().error(this, QStringLiteral("Invalid password."));
        // The rejected text is selected, so that the next typing replaces it. After a database
        // error the function has already returned and the box is left as it was.
        edtPassword->selectAll();
        edtPassword->setFocus();
        return;
    }
    edtPassword->clear(); // not kept in the window once it has opened the page
    showParametersPage();
}

// The counterpart of takeParameters. A new parameter needs a line in both: missing here, the page
// would not show the stored value; missing there, Save would pass on the struct's default instead
// of what the page shows.
void TfrmConfig::putParameters(const ConfigParameters& p) {
    chkControlMode->setChecked(p.controlMode);
    chkRestrictChart->setChecked(p.restrictChart);
    edtAccountant->setText(p.accountant);
    edtPosition->setText(p.accountantPosition);
    // The loop runs over the boxes, so headings must have an entry for each of the five, 0 to 4.
    for (size_t i = 0; i < edtOffice.size(); ++i)
        edtOffice[i]->setText(p.headings[i]);
    edtCreditStart->setText(p.creditStart);
    edtCreditEnd->setText(p.creditEnd);
    edtMSDAcct->setText(p.mdsAcct);
    edtCashLocal->setText(p.cashAcct);
    edtUserID->setText(p.acctUserId);
    edtAdviceLastNumber->setText(QString::number(p.adviceLastNumber));
}

std::optional<ConfigParameters> TfrmConfig::takeParameters() {
    // The one entry that can be refused is checked before anything is collected, so the caller
    // gets either a complete set or nothing.
    const auto advice = ConfigParams::parseSequenceValue(edtAdviceLastNumber->text());
    if (!advice) {
        ui::prompts().error(this, ConfigParams::notANumberMessage(edtAdviceLastNumber->text()));
        edtAdviceLastNumber->setFocus();
        return std::nullopt;
    }
    ConfigParameters p;
    p.controlMode = chkControlMode->isChecked();
    p.restrictChart = chkRestrictChart->isChecked();
    p.accountant = edtAccountant->text();
    p.accountantPosition = edtPosition->text();
    for (size_t i = 0; i < edtOffice.size(); ++i)
        p.headings[i] = edtOffice[i]->text();
    p.creditStart = edtCreditStart->text();
    p.creditEnd = edtCreditEnd->text();
    p.mdsAcct = edtMSDAcct->text();
    p.cashAcct = edtCashLocal->text();
    p.acctUserId = edtUserID->text();
    p.adviceLastNumber = *advice;
    return p;
}

void TfrmConfig::tbSaveClick() {
    // The button is disabled on the password page, but this slot is public and can be called
    // directly, so the page is checked here as well.
    if (PageControl1->currentWidget() != tsRecord || !DataModule1) return;
    // A tool button does not take the focus when clicked, so the focus is moved by hand. It has to
    // happen before takeParameters reads the texts.
    focusNextChild(); // the box being typed in finishes its edit first
    const auto p = takeParameters();
    if (!p) return;
    try {
        ConfigParams(DataModule1->IBDatabase1).save(*p);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        // A failed save stays on the page with the edits and the tracker untouched: Save can be
        // tried again, and closing still asks.
        return;
    }
    // After a save the password is needed again for further changes; this call also resets the
    // tracker.
    showPasswordPage();
}

void TfrmConfig::tbCloseClick() {
    // Goes through closeEvent, so this button and the title bar's close ask the same question
    // about unsaved changes.
    close();
}

void TfrmConfig::closeEvent(QCloseEvent* event) {
    // The password page has nothing to lose and closes without a question. Ignoring the event
    // keeps the window open with its edits.
    if (PageControl1->currentWidget() == tsRecord && !ui::MayDiscardChanges(this, RecordChanges)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Stores the advice number at once and on its own. With 120 in the box, setAdviceNumber gets 120
// while the other boxes are neither read nor saved; the page stays open and RecordChanges is not
// reset, so edits to them still count as unsaved.
void TfrmConfig::btnSetAdviceClick() {
    if (!DataModule1) return;
    const auto value = ConfigParams::parseSequenceValue(edtAdviceLastNumber->text());
    if (!value) {
        ui::prompts().error(this, ConfigParams::notANumberMessage(edtAdviceLastNumber->text()));
        edtAdviceLastNumber->setFocus();
        return;
    }
    try {
        ConfigParams(DataModule1->IBDatabase1).setAdviceNumber(*value);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

} // namespace vantor::admin
