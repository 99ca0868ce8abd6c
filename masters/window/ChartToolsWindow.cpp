/*
 * Adds maintenance commands to the chart-of-accounts window and holds the two small dialogs that
 * some of them use. InstallChartTools attaches one ChartTools object to the window; it fills the
 * window's tools menu, puts hidden buttons on the record page and sets the two handlers that the
 * subsidiary grid calls. A command takes its input from the window's Subs table, RecordScope and
 * controls, from a dialog or from the clipboard. The database work is then done by a free function
 * run inside showingErrors, so a failure ends in a message and a false result. Commands that work
 * on Subs first finish any edit still open in the grid.
 */
#include "masters/window/ChartToolsWindow.h"

#include "admin/window/EditPassword.h"
#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/TableNames.h"
#include "masters/ChartAcctLogic.h"
#include "masters/ChartTools.h"
#include "masters/ShowingErrors.h"
#include "masters/window/ChartAcct.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridEditing.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor::masters {

namespace {

// Null while there is no data module. The callers test for this and return without a message.
db::Database* database() {
    return DataModule1 ? &DataModule1->IBDatabase1 : nullptr;
}

// The edit is made without a parent; the form layout it is added to hands it to the dialog. The
// maximum length also cuts text set from code, not just typed text.
QLineEdit* namedEdit(const char* name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Adds InvalidTableName to the errors that end in a message. Callers read false as "already
// reported" and just stop, so they show no second message.
bool showingErrors(QWidget* parent, const std::function<void()>& work) {
    try {
        return RunShowingErrors<ChartAcctError>(parent, work);
    } catch (const InvalidTableName& e) {
        ui::prompts().error(parent, e.message());
        return false;
    }
}

} // namespace

// ---- Change Sub Acct Code --------------------------------------------------------------------------------

TdlgChangeSubCode::TdlgChangeSubCode(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgChangeSubCode"));
    setWindowTitle(QStringLiteral("Change Sub Acct Code"));
    edtFrom = namedEdit("edtFrom", SubsidiaryChartWidth(QStringLiteral("SUBACCTCODE")));
    edtFrom->setReadOnly(true);
    edtTo = namedEdit("edtTo", SubsidiaryChartWidth(QStringLiteral("SUBACCTCODE")));
    lblName = new QLabel;
    lblName->setObjectName(QStringLiteral("lblName"));
    OKBtn = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
    CancelBtn = ui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TdlgChangeSubCode::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("From"), edtFrom);
    form->addRow(QStringLiteral("To"), edtTo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblName);
    layout->addLayout(ui::buttonRow({OKBtn, CancelBtn}));
}

// The caller sets OldSubAcctCode after constructing the dialog, so the "From" field can be filled
// only when the dialog is shown.
void TdlgChangeSubCode::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtFrom->setText(OldSubAcctCode);
    edtTo->setFocus();
}

void TdlgChangeSubCode::OKBtnClick() {
    // Cleared before anything can fail: the caller takes a non-empty ChangedTo as proof that the
    // new code was stored.
    ChangedTo.clear();
    db::Database* db = database();
    const QString newCode = edtTo->text().trimmed();
    if (!db) return;
    // An empty code keeps the dialog open for another try. A refused question, a failed password
    // or a failed change closes it instead.
    if (newCode.isEmpty()) {
        ui::prompts().error(this, QStringLiteral("Type the new sub account code."));
        edtTo->setFocus();
        return;
    }
    // The password is asked only after Yes, because the second test is skipped once the first has
    // decided.
    if (ui::prompts().ask(this, ui::PromptKind::Confirm,
                          QStringLiteral("Are you sure you want to change sub account code?"),
                          ui::Button::Yes | ui::Button::Cancel) != ui::Button::Yes ||
        !admin::AskLockPassword(this, QStringLiteral("Lock Password"))) {
        reject();
        return;
    }
    const bool changed = showingErrors(this, [&] {
        ChangeSubAcctCode(*db, {FundCode, EconUnit, AcctCode, OldSubAcctCode, newCode});
    });
    if (changed) {
        ChangedTo = newCode;
        accept();
    } else {
        reject();
    }
}

// ---- Bank Data -------------------------------------------------------------------------------------------

TdlgBankData::TdlgBankData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgBankData"));
    setWindowTitle(QStringLiteral("Bank Data"));
    lblBankCode = new QLabel(QStringLiteral("Bank Code"));
    lblBankCode->setObjectName(QStringLiteral("lblBankCode"));
    // The input limit is the column's width but at most 50: a column of 80 gives 50, one of 30
    // gives 30.
    const auto width = [](const char* column) {
        return std::min(50, ColumnWidth(QStringLiteral("BANKS"), QString::fromLatin1(column)));
    };
    edtName = namedEdit("edtName", width("NAME"));
    edtAddress = namedEdit("edtAddress", width("ADDRESS"));
    edtAcctNum = namedEdit("edtAcctNum", width("ACCTNUM"));
    OKBtn = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
    CancelBtn = ui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this);
    connect(OKBtn, &QPushButton::clicked, this, &TdlgBankData::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bank Code"), lblBankCode);
    form->addRow(QStringLiteral("Bank Name"), edtName);
    form->addRow(QStringLiteral("Address"), edtAddress);
    form->addRow(QStringLiteral("Account No"), edtAcctNum);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(ui::buttonRow({OKBtn, CancelBtn}));
}

// Reads before touching any control, so a failed read returns false with the fields and shown_ as
// they were. When there is no stored data the fields are blank and shown_ has no value.
bool TdlgBankData::load(const QString& code) {
    db::Database* db = database();
    if (!db) return false;
    std::optional<BankData> stored;
    if (!showingErrors(this, [&] { stored = ReadBankData(*db, code); })) return false;
    lblBankCode->setText(code);
    shown_ = stored;
    const BankData data = stored.value_or(BankData{});
    edtName->setText(data.name);
    edtAddress->setText(data.address);
    edtAcctNum->setText(data.acctNum);
    return true;
}

void TdlgBankData::OKBtnClick() {
    db::Database* db = database();
    if (!db) return;
    const BankData data{edtName->text().trimmed(), edtAddress->text().trimmed(),
                        edtAcctNum->text().trimmed()};
    // The data as read by load() goes along with the new values. A failed write leaves the dialog
    // open with the typed text still in it.
    if (showingErrors(this, [&] { WriteBankData(*db, lblBankCode->text(), data, &shown_); })) accept();
}

// ---- The tools -------------------------------------------------------------------------------------------

ChartTools::ChartTools(TfrmChartAcct& window) : QObject(&window), w_(window) {
    // The window is the parent, so it deletes this object, and InstallChartTools can find it again
    // among the window's children.
    setObjectName(QStringLiteral("ChartTools"));
    actLoadFromOld = w_.ToolsMenu->addAction(QStringLiteral("Load From Old "));
    actLoadFromOld->setObjectName(QStringLiteral("LoadFromOld1"));
    actSetupRCRequired = w_.ToolsMenu->addAction(QStringLiteral("Setup RC Required Accts"));
    actSetupRCRequired->setObjectName(QStringLiteral("SetupRCRequiredAccts1"));
    // Connected below like the visible command, so making it visible is enough to put it to use.
    actSetupRCRequired->setVisible(false);
    actRenumberJEVs = w_.ToolsMenu->addAction(QStringLiteral("Renumber JEVs"));
    actRenumberJEVs->setObjectName(QStringLiteral("RenumberJEVs1"));
    actRenumberJEVs->setVisible(false);
    connect(actLoadFromOld, &QAction::triggered, this, &ChartTools::LoadFromOldClick);
    connect(actSetupRCRequired, &QAction::triggered, this, &ChartTools::SetupRCRequiredClick);
    connect(actRenumberJEVs, &QAction::triggered, this, &ChartTools::RenumberJEVsClick);

    // Hidden buttons of the record page: children of the page, outside its layout.
    btnPasteSubsList =
        ui::namedButton(QStringLiteral("btnPasteSubsList"), QStringLiteral("Paste List"), w_.tsRecord);
    btnWriteSubsList =
        ui::namedButton(QStringLiteral("btnWriteSubsList"), QStringLiteral("Write List"), w_.tsRecord);
    // Hidden explicitly; otherwise they would appear together with the page when it is first
    // shown.
    for (QPushButton* b : {btnPasteSubsList, btnWriteSubsList})
        b->hide();
    connect(btnPasteSubsList, &QPushButton::clicked, this, &ChartTools::PasteSubsListClick);
    connect(btnWriteSubsList, &QPushButton::clicked, this, &ChartTools::WriteSubsListClick);

    w_.ChangeSubAcctCodeHandler = [this] { ChangeSubAcctCodeClick(); };
    w_.BankDataHandler = [this] { BankDataClick(); };
}

// Can be called repeatedly: a second call returns the object already there, so menu entries are
// not added twice. The new object is not leaked, since its constructor makes the window its owner.
ChartTools& InstallChartTools(TfrmChartAcct& window) {
    if (auto* tools = window.findChild<ChartTools*>(QString(), Qt::FindDirectChildrenOnly)) return *tools;
    return *new ChartTools(window);
}

void ChartTools::LoadFromOldClick() {
    db::Database* db = database();
    if (!db) return;
    const std::optional<QString> file =
        ui::prompts().openFile(&w_, QStringLiteral("Open"), QStringLiteral("FireBird Databases (*.fdb)"),
                               QCoreApplication::applicationDirPath());
    // Cancelling the file dialog ends the command before the password is asked.
    if (!file || file->isEmpty()) return;
    if (!admin::AskLockPassword(&w_, QStringLiteral("Lock Password"))) return;
    try {
        // Opening has its own error handling: a failure is shown here and the load is not started.
        OpenOldDatabase(OldDatabase, *db, *file);
    } catch (const db::DbError& e) {
        ui::prompts().error(&w_, e.message());
        return;
    }
    OldLoadReport report;
    // Kept apart from the result of showingErrors, which tells only that no error occurred.
    // "Done." needs the load to report that it committed as well.
    bool committed = false;
    if (!showingErrors(&w_, [&] {
            // The load calls back with its report; the question is built from that report and the
            // user's answer is returned to the load.
            committed = LoadChartsFromOld(*db, OldDatabase, report, [this](const OldLoadReport& r) {
                return ui::prompts().confirm(&w_, r.question());
            });
        }))
        return;
    if (committed) ui::prompts().information(&w_, QStringLiteral("Done."));
}

void ChartTools::ChangeSubAcctCodeClick() {
    // The open edit must be finished first, so that the code read below is the one in the table
    // and the emptiness test counts the right rows.
    if (!ui::FinishGridEditing(w_.DBGrid2, w_.Subs, &w_) || w_.Subs.isEmpty()) return;
    const QString oldCode = w_.Subs.asString(QStringLiteral("SubAcctCode")).trimmed();
    if (oldCode.isEmpty()) return;
    TdlgChangeSubCode dialog(&w_);
    // Taken from the record page's scope, not from the program-wide fund, which the fund buttons
    // can change after the account was opened.
    dialog.FundCode = w_.RecordScope().fundCode;
    dialog.EconUnit = w_.RecordScope().econUnit;
    dialog.AcctCode = w_.edtAcctCode->text().trimmed();
    dialog.OldSubAcctCode = oldCode;
    dialog.lblName->setText(w_.Subs.asString(QStringLiteral("AcctName")));
    dialog.edtTo->clear();
    ui::prompts().exec(dialog);
    // Still empty after Cancel, a refusal or a failed change, so the grid then keeps the old code.
    if (dialog.ChangedTo.isEmpty()) return;
    // Stored already: the grid shows it without counting it as an unsaved change.
    const bool wasChanged = w_.RecordChanges.changed();
    w_.Subs.edit();
    w_.Subs.setValue(QStringLiteral("SubAcctCode"), dialog.ChangedTo);
    w_.Subs.post();
    // Reset only if nothing was pending before. If the user had already edited another
    // subsidiary's name, a reset here would forget that change too.
    if (!wasChanged) w_.RecordChanges.reset();
}

void ChartTools::BankDataClick() {
    if (!ui::FinishGridEditing(w_.DBGrid2, w_.Subs, &w_) || w_.Subs.isEmpty()) return;
    QString code;
    // The bank code is derived from fund, enterprise and subsidiary code. If that fails, the
    // message is shown and no dialog opens.
    if (!showingErrors(&w_, [&] {
            code = BankDataCode(w_.RecordScope().fundCode, w_.RecordScope().econUnit,
                                w_.Subs.asString(QStringLiteral("SubAcctCode")));
        }))
        return;
    TdlgBankData dialog(&w_);
    // Loaded before it is shown, so a failed read never presents blank fields that could be saved
    // over stored data.
    if (!dialog.load(code)) return;
    ui::prompts().exec(dialog);
}

void ChartTools::SetupRCRequiredClick() {
    db::Database* db = database();
    // The database is tested first, so no password is asked when the command could not run anyway.
    if (!db || !admin::AskLockPassword(&w_, QStringLiteral("Lock Password"))) return;
    showingErrors(&w_, [&] { SetupRCRequiredAccts(*db); });
}

void ChartTools::RenumberJEVsClick() {
    db::Database* db = database();
    if (!db || !admin::AskLockPassword(&w_, QStringLiteral("Lock Password"))) return;
    int count = 0;
    // The count is shown only after a run without error; a run that finds nothing reports 0.
    if (showingErrors(&w_, [&] { count = RenumberJEVs(*db); }))
        ui::prompts().information(&w_, QStringLiteral("%1 JEVs renumbered.").arg(count));
}

// Changes only the grid's table. The parsed rows are added after those already there, without
// comparing codes, and their third field stays blank.
void ChartTools::PasteSubsListClick() {
    if (!ui::FinishGridEditing(w_.DBGrid2, w_.Subs, &w_)) return;
    const QList<SubsidiaryRow> rows = ParseMigrationText(QGuiApplication::clipboard()->text(),
                                                         SubsidiaryChartWidth(QStringLiteral("ACCTNAME")));
    // Must be paired with enableControls after the loop; between the two, the rows are added with
    // the attached controls switched off.
    w_.Subs.disableControls();
    for (const SubsidiaryRow& row : rows)
        w_.Subs.appendRecord({row.code, row.name, QString()});
    w_.Subs.enableControls();
}

void ChartTools::WriteSubsListClick() {
    db::Database* db = database();
    if (!db || !ui::FinishGridEditing(w_.DBGrid2, w_.Subs, &w_)) return;
    if (!admin::AskLockPassword(&w_, QStringLiteral("Lock Password"))) return;
    QList<SubsidiaryRow> rows;
    // Takes all rows of the grid, not just pasted ones, and reads them by index so the current row
    // does not move. Codes are trimmed, names are passed as they are, and the third field is left
    // blank whatever the grid holds.
    for (int i = 0; i < w_.Subs.recordCount(); ++i) {
        const data::Record r = w_.Subs.record(i);
        rows.append({r.asString(QStringLiteral("SubAcctCode")).trimmed(),
                     r.asString(QStringLiteral("AcctName")), QString()});
    }
    showingErrors(&w_, [&] { WriteMigratedSubsidiaries(*db, rows); });
}

} // namespace vantor::masters
