/*
 * Builds the voucher window and runs its life: switching pages, closing, adding a voucher and
 * being opened by other windows. Page changes pass through pageShown, which sets the shortcut keys
 * and, once the window is visible, the tool-bar buttons. RecordChanges collects the edits to the
 * voucher, and Close, Back, Cancel, Add and the return buttons ask MayDiscardVoucher before
 * leaving it. The browse choices are read from the program's INI file when the window is shown and
 * written back when it closes. Closing only hides the window, so the instance in frmJEV keeps its
 * state for the next show.
 */
#include "jev/window/JEV.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/SessionEvents.h"
#include "core/SharedState.h"
#include "jev/JEVEditLock.h"
#include "jev/window/JEVLineDialogWindows.h"
#include "jev/window/JEVLookupDialog.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace vantor {

using ini::IniFile;

namespace {

const QString kSave = QStringLiteral("SAVE");

// The voucher window's tool-bar buttons are wider than their captions, as its tool bar has them.
QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& caption) {
    QToolButton* b = ui::textToolBarButton(bar, name, caption);
    b->setMinimumWidth(64);
    return b;
}

} // namespace

// Tmp and JEVStatus are references into Voucher, so Voucher must stay declared before them in the
// class.
TfrmJEV::TfrmJEV(QWidget* parent)
    : QWidget(parent, Qt::Window), Tmp(Voucher.Tmp), JEVStatus(Voucher.JEVStatus),
      lineDialogs_(std::make_unique<JEVLineDialogs>()), picker_(PickFromLookup) {
    setObjectName(QStringLiteral("frmJEV"));
    setWindowTitle(QStringLiteral("Journal Entry Voucher"));
    resize(1100, 720);

    JEVList.addField(QStringLiteral("JevNum"), data::FieldType::Text, 20);

    buildToolBar();
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsGrid = buildBrowsePage();
    tsRecord = buildRecordPage();
    tsReports = new QWidget;
    tsReports->setObjectName(QStringLiteral("tsReports"));
    Memo3 = new QPlainTextEdit(tsReports);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    PageControl1->addWidget(tsGrid);
    PageControl1->addWidget(tsRecord);
    PageControl1->addWidget(tsReports);
    // Chosen before currentChanged is connected, so that building the window runs no show handler.
    PageControl1->setCurrentWidget(tsGrid);
    // A page that becomes visible runs its show handler, whoever switched to it.
    connect(PageControl1, &QStackedWidget::currentChanged, this,
            [this] { pageShown(PageControl1->currentWidget()); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControl1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmJEV::Timer1Timer);

    // The window sees these keys before its controls.
    saveKey_ = new QShortcut(QKeySequence(Qt::Key_F12), this);
    saveKey_->setContext(Qt::WindowShortcut);
    // The keys click the buttons instead of calling the handlers: a disabled button ignores
    // click(), so F12 does nothing while Save is disabled, as in audit mode.
    connect(saveKey_, &QShortcut::activated, this, [this] { ToolButton3->click(); });
    addKey_ = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    addKey_->setContext(Qt::WindowShortcut);
    connect(addKey_, &QShortcut::activated, this, [this] { ToolButton4->click(); });
    saveKey_->setEnabled(false);

    connect(&FundEvents::instance(), &FundEvents::currentFundChanged, this, &TfrmJEV::currentFundChanged);
    connect(&SessionEvents::instance(), &SessionEvents::sessionEnded, this, &TfrmJEV::startAfresh);
    // Edits reach RecordChanges by two ways: the controls of the record page are watched here, and
    // the hooks below report lines and checks posted or deleted in the tables.
    RecordChanges.watch(tsRecord);
    for (auto* list :
         {&Tmp.afterPost, &Tmp.afterDelete, &Voucher.Multi.afterPost, &Voucher.Multi.afterDelete})
        list->add([this] { RecordChanges.markChanged(); });

    // At creation only "Close" works.
    for (QToolButton* b : {ToolButton3, ToolButton4, ToolButton5, ToolButton2, ToolButton6})
        b->setEnabled(false);
}

TfrmJEV::~TfrmJEV() {
    if (frmJEV == this) frmJEV = nullptr;
    // Closing the window in QWidget's destructor moves the focus; by then this class is gone.
    disconnect(qApp, nullptr, this, nullptr);
    // The grids' models go before the tables they show.
    for (QTableView* grid : {DBGrid2, DBGrid3}) {
        QAbstractItemModel* model = grid->model();
        // A view does not own its model, so it is detached first and the model is deleted by hand.
        grid->setModel(nullptr);
        delete model;
    }
}

void TfrmJEV::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolButton1 = toolButton(ToolBar1, QStringLiteral("ToolButton1"), QStringLiteral("Close"));
    ToolButton3 = toolButton(ToolBar1, QStringLiteral("ToolButton3"), QStringLiteral("Save"));
    ToolButton4 = toolButton(ToolBar1, QStringLiteral("ToolButton4"), QStringLiteral("Add"));
    ToolButton5 = toolButton(ToolBar1, QStringLiteral("ToolButton5"), QStringLiteral("Delete"));
    ToolButton2 = toolButton(ToolBar1, QStringLiteral("ToolButton2"), QStringLiteral("Back"));
    ToolButton6 = toolButton(ToolBar1, QStringLiteral("ToolButton6"), QStringLiteral("Cancel"));
    ToolButton7 = toolButton(ToolBar1, QStringLiteral("ToolButton7"), QStringLiteral("Return to Report"));
    ToolButton8 = toolButton(ToolBar1, QStringLiteral("ToolButton8"), QStringLiteral("Return to Ledgers"));
    // Shown by a drill-down only.
    setToolButtonVisible(ToolButton7, false);
    setToolButtonVisible(ToolButton8, false);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmJEV::ToolButton1Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmJEV::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmJEV::ToolButton4Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TfrmJEV::ToolButton5Click);
    // Back and Cancel do the same: both leave the voucher for the browse page, after the question
    // about unsaved changes.
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmJEV::BackClick);
    connect(ToolButton6, &QToolButton::clicked, this, &TfrmJEV::BackClick);
    connect(ToolButton7, &QToolButton::clicked, this, &TfrmJEV::ToolButton7Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TfrmJEV::ToolButton8Click);
}

void TfrmJEV::setLineDialogs(std::unique_ptr<JEVLineDialogs> dialogs) {
    lineDialogs_ = dialogs ? std::move(dialogs) : std::make_unique<JEVLineDialogs>();
}

void TfrmJEV::setLookupPicker(LookupPicker picker) {
    // An empty picker brings back the shared lookup dialog, so picker_ can be called without a
    // test.
    picker_ = picker ? std::move(picker) : PickFromLookup;
}

// ---- Showing, activation, closing
// --------------------------------------------------------------------------

void TfrmJEV::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not reload the saved choices over what the user has selected since.
    if (!event->spontaneous()) {
        FormShow();
        pageShown(PageControl1->currentWidget());
        FormActivate();
    }
}

void TfrmJEV::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only gaining it
    // refreshes the caption.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TfrmJEV::MayDiscardVoucher() {
    // Only a record page on screen can hold edits to ask about. On another page, or with the
    // window hidden, the voucher may be replaced without a question.
    if (PageControl1->currentWidget() != tsRecord || !isVisible()) return true;
    finishCellEdit(); // what is being typed counts as a change
    return ui::MayDiscardChanges(this, RecordChanges);
}

void TfrmJEV::closeEvent(QCloseEvent* event) {
    const bool onRecord = isVisible() && PageControl1->currentWidget() == tsRecord;
    if (onRecord) finishCellEdit(); // what is being typed counts as a change
    // Taken before the question is put, so that it still tells about the edits whatever the answer
    // does to the tracker.
    const bool changed = onRecord && RecordChanges.changed();
    if (!MayDiscardVoucher()) {
        event->ignore();
        return;
    }
    FormClose();
    // Changes thrown away are gone: the window opens again on the browse page, not on the voucher as edited.
    if (changed) showPage(tsGrid);
    event->accept(); // hidden, not freed
}

void TfrmJEV::startAfresh() {
    // A voucher still on screen with changes (the connection closed under it by a restore) stays, to be
    // saved into the books that come back.
    if (isVisible() && PageControl1->currentWidget() == tsRecord && RecordChanges.changed()) return;
    RecordChanges.reset();
    JEVList.emptyTable();
    monthListed_ = false;
    lbPending.clear();
    SetReturnButton(DrillDownReturn::None, nullptr);
    // With the window hidden this only switches the page and the keys; the next show event then
    // runs the page's handler.
    showPage(tsGrid);
}

void TfrmJEV::FormShow() {
    setFundCaption();
    Label8->hide();

    const IniFile ini = IniFile::program();
    // The INI file holds positions in the lists, not the year and month themselves, so the years
    // are loaded before one is selected.
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini.readInteger(kSave, QStringLiteral("JEVYear"), 0));
    ListBox12->selectIndex(ini.readInteger(kSave, QStringLiteral("JEVMM"), 0));
    // Only "A" means ascending; a missing entry reads as "D" and leaves the box unchecked.
    CheckBox4->setChecked(ini.readString(kSave, QStringLiteral("LOOKUPJEVORDER"), QStringLiteral("D")) ==
                          QStringLiteral("A"));
    CheckBox1->setChecked(ini.readInteger(kSave, QStringLiteral("JEVOtherData"), 0) >= 1);

    // Without a data module the window still opens with its saved choices, but the headings and
    // unit names stay as they were.
    if (!DataModule1) return;
    try {
        const JEVStartupData data = LoadJEVStartup(DataModule1->IBDatabase1, HeadingLine1);
        Headings = data.Headings;
        Voucher.EconUnitNames = data.EconUnitNames;
        Button1->setVisible(data.ControlMode);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    Label42->clear();
    Label43->clear();
}

void TfrmJEV::FormActivate() {
    // Only the first three characters count, so a longer code such as "300-05" passes as "300".
    // With another prefix the caption is left alone.
    const QString prefix = CurrentFundCode.left(3);
    if (prefix == QStringLiteral("100") || prefix == QStringLiteral("200") ||
        prefix == QStringLiteral("300") || prefix == QStringLiteral("400"))
        setFundCaption();
}

void TfrmJEV::FormClose() {
    try {
        IniFile ini = IniFile::program();
        ini.writeInteger(kSave, QStringLiteral("JEVYear"), ListBox11->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("JEVMM"), ListBox12->selectedIndex());
        ini.writeInteger(kSave, QStringLiteral("JEVOtherData"), CheckBox1->isChecked() ? 1 : 0);
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmJEV::setFundCaption() {
    // A fund for which FundCaption has no answer leaves the previous caption standing.
    if (const auto caption = FundCaption(CurrentFundCode, CurrentFundName)) Label7->setText(*caption);
}

// ---- Pages and the tool bar -------------------------------------------------------------------------------

void TfrmJEV::showPage(QWidget* page) {
    // The stack sends no currentChanged for the page it already shows, so in that case the handler
    // is called directly and the buttons are still set afresh.
    if (PageControl1->currentWidget() != page)
        PageControl1->setCurrentWidget(page); // pageShown follows through currentChanged
    else
        pageShown(page);
}

void TfrmJEV::pageShown(QWidget* page) {
    addKey_->setEnabled(page == tsGrid);
    saveKey_->setEnabled(page == tsRecord);
    // The keys are set even while the window is hidden, but the page handlers wait: showEvent
    // calls this again once the window is visible.
    if (!isVisible()) return;
    if (page == tsGrid)
        tsGridShow();
    else if (page == tsRecord)
        tsRecordShow();
}

void TfrmJEV::tsGridShow() {
    ToolButton3->setEnabled(false);
    ToolButton2->setEnabled(false);
    ToolButton4->setEnabled(true);
    ToolButton5->setEnabled(false);
    ToolButton6->setEnabled(false);
    if (!DataModule1 || !DataModule1->IBDatabase1.connected()) return; // no query without a session
    const QString fund = CurrentFundCode;
    // Hidden before the queries, so that it stays hidden if one of them fails.
    Button1->hide();
    try {
        // A three-character code such as "100" keeps the caption it has; a longer one is looked up
        // as a trust fund and shown by name.
        if (fund.size() > 3)
            if (const auto name = TrustFundName(DataModule1->IBDatabase1, fund))
                Label7->setText(QStringLiteral("TRUST FUND - ") + *name);
        Button1->setVisible(ReadControlMode(DataModule1->IBDatabase1) == QStringLiteral("Y"));
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

void TfrmJEV::tsRecordShow() {
    // The voucher's own fund decides here, not the current one, since the two can differ.
    const QString fund = Voucher.Fund.Code;
    cbEconUnit->setVisible(fund == QStringLiteral("100"));
    lblEconUnit->setVisible(fund == QStringLiteral("100"));
    const bool adding = Voucher.JEVEditMode == QStringLiteral("ADD");
    ToolButton2->setEnabled(true);
    ToolButton6->setEnabled(true);
    ToolButton4->setEnabled(false);
    // This only switches Approve off for a new voucher; for a saved one the button keeps the state
    // it was given elsewhere.
    if (adding) BitBtn5->setEnabled(false);
    // Audit mode looks but does not touch.
    const bool audit = IniFile::program().readString(QStringLiteral("SETTINGS"),
                                                     QStringLiteral("AUDITMODE")) == QStringLiteral("Y");
    ToolButton3->setEnabled(!audit);
    ToolButton5->setEnabled(!audit && !adding); // a voucher never saved has nothing to delete
    DBGrid2->setEnabled(true);
    Memo3->clear();
    SpeedButton23->setVisible(fund.startsWith(QStringLiteral("300")));
}

void TfrmJEV::ToolButton1Click() {
    // Goes through closeEvent, which asks about unsaved changes and can refuse.
    close();
}

void TfrmJEV::BackClick() {
    if (MayDiscardVoucher()) showPage(tsGrid);
}

void TfrmJEV::ToolButton7Click() {
    returnClick(ToolButton7);
}

void TfrmJEV::ToolButton8Click() {
    returnClick(ToolButton8);
}

void TfrmJEV::setToolButtonVisible(QToolButton* button, bool visible) {
    // A tool button placed on a tool bar is shown and hidden through its action.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == button) a->setVisible(visible);
}

void TfrmJEV::SetReturnButton(DrillDownReturn to, std::function<void()> onReturn) {
    // At most one of the two buttons is visible, and with None the callback is dropped as well, so
    // an old one cannot run later.
    setToolButtonVisible(ToolButton8, to == DrillDownReturn::Ledgers);
    setToolButtonVisible(ToolButton7, to == DrillDownReturn::Report);
    onReturn_ = to == DrillDownReturn::None ? nullptr : std::move(onReturn);
}

void TfrmJEV::returnClick(QToolButton* button) {
    if (!MayDiscardVoucher()) return;
    setToolButtonVisible(button, false);
    // Emptied before the call, so the callback runs once and may itself set a new return button
    // without having it wiped afterwards.
    const std::function<void()> back = std::exchange(onReturn_, nullptr);
    if (back) back();
    close();
}

void TfrmJEV::ShowSaved() {
    Label8->show();
    // Starting a running timer begins its second anew, so a further save keeps "SAVED" up for the
    // full time.
    Timer1->start();
}

void TfrmJEV::Timer1Timer() {
    // The timer repeats by default; stopping it here makes it fire once for each start.
    Timer1->stop();
    Label8->hide();
}

// ---- Add
// ---------------------------------------------------------------------------------------------------

void TfrmJEV::LoadEditLockDate() {
    if (!DataModule1) return;
    const QString fund = Voucher.Fund.Code;
    try {
        // The qualifier is needed: inside the class the plain name means this method, which hides
        // the function of the same name.
        EditLockDate = vantor::LoadEditLockDate(DataModule1->IBDatabase1, fund, cbEconUnit->currentText());
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message()); // the date stays as it was
    }
}

void TfrmJEV::ToolButton4Click() {
    StartNewJEV();
}

bool TfrmJEV::StartNewJEV() {
    if (!MayDiscardVoucher()) return false;
    // Lasts until the method returns, so it also covers filling the controls and switching the
    // page.
    ui::ChangeTracker::Quiet quiet(RecordChanges); // a new voucher's defaults are no change
    const IniFile ini = IniFile::program();
    // Filled once, from the names FormShow loaded; later vouchers reuse the list.
    if (cbEconUnit->count() == 0) cbEconUnit->addItems(Voucher.EconUnitNames);
    const int unit = ini.readInteger(kSave, QStringLiteral("JEVEconUnit"), -1);
    // The saved position may no longer fit the list: with three units, 2 is selected, while 3 or a
    // missing entry selects none.
    cbEconUnit->setCurrentIndex(unit >= 0 && unit < cbEconUnit->count() ? unit : -1);

    QString controlMode;
    if (DataModule1) {
        try {
            controlMode = ReadControlMode(DataModule1->IBDatabase1);
        } catch (const db::DbError& e) {
            ui::prompts().error(this, e.message()); // the voucher shown stays as it was
            return false;
        }
    }
    // Set only after the read has succeeded; on an error the method has already returned with the
    // old mode in place.
    ControlMode = controlMode;
    if (ControlMode == QStringLiteral("Y")) Button1->show();

    const QString personnel = QStringLiteral("Personnel");
    JEVAddDefaults d;
    d.Fund = CurrentFund();
    d.Today = Today();
    d.JournalChoice = JournalChoice();
    d.UserID = CurrentUserID;
    d.EconUnitIndex = cbEconUnit->currentIndex();
    d.EconUnitName = cbEconUnit->currentText();
    d.PreparedBy = ini.readString(personnel, QStringLiteral("PreparedBy"));
    d.ApprovedBy = ini.readString(personnel, QStringLiteral("ApprovedBy"));
    d.PreparedPosition = ini.readString(personnel, QStringLiteral("PreparedPosition"));
    d.ApprovedPosition = ini.readString(personnel, QStringLiteral("ApprovedPosition"));
    Voucher.Add(d);
    LoadEditLockDate(); // of the new voucher's fund
    // The controls are filled from the new voucher only now, after Add has put the defaults into
    // it.
    ShowHeader();

    BitBtn5->setEnabled(false);
    SpeedButton17->show();
    ToolButton2->setEnabled(true);
    ToolButton6->setEnabled(true);
    showPage(tsRecord);
    // A disabled box cannot take the focus, so it is enabled first. The cursor then goes to the
    // end with nothing selected, so typing continues the number instead of replacing it.
    edtJEVNum->setEnabled(true);
    edtJEVNum->setFocus();
    edtJEVNum->end(false);
    // Clears what the tracker held of the voucher before, so the new one starts without unsaved
    // changes.
    RecordChanges.reset();
    return true;
}

// ---- Entry points
// ------------------------------------------------------------------------------------------

TfrmJEV& EnsureJEV() {
    if (!frmJEV) {
        // The window has no parent. The pointer is set before the line dialogs are installed,
        // because that call is not handed the window. The destructor clears it, so a later call
        // creates a new window.
        frmJEV = new TfrmJEV();
        InstallJEVLineDialogs();
    }
    return *frmJEV;
}

void ShowJEV() {
    EnsureJEV();
    frmJEV->show();
    // Showing does not bring forward a window that is already open behind others, so it is raised
    // and activated too.
    frmJEV->raise();
    frmJEV->activateWindow();
}

void NewJEVWithLines(const QList<NewJEVLine>& lines, const QString& debitText, const QString& creditText) {
    EnsureJEV();
    // Asked before the switch to the browse page: from there MayDiscardVoucher answers true at
    // once, so edits would be lost without a question, and StartNewJEV does not ask a second time.
    if (!frmJEV->MayDiscardVoucher()) return;
    frmJEV->PageControl1->setCurrentWidget(frmJEV->tsGrid);
    ShowJEV();
    // When the database cannot be read, StartNewJEV has shown the error; no lines are added and
    // the window stays on the browse page.
    if (!frmJEV->StartNewJEV()) return;
    for (const NewJEVLine& line : lines) {
        frmJEV->Voucher.AppendLine(line.AcctCode, line.Acct, line.Debit, line.Credit);
        // Works on the current line, so it must follow each append before the next line takes its
        // place.
        frmJEV->UpdateWithSubs();
    }
    // The totals are the caller's texts, not sums of the lines; they go into both the header and
    // the hidden labels so that the two agree.
    frmJEV->Voucher.Header.DebitText = debitText;
    frmJEV->Voucher.Header.CreditText = creditText;
    frmJEV->lblDebit->setText(debitText);
    frmJEV->lblCredit->setText(creditText);
}

} // namespace vantor
