// The record page of the voucher window: the header controls, the per-journal pages, and the copying of the
// header between the controls and the voucher record.
#include "jev/window/JEV.h"

#include "core/Clock.h"
#include "core/ColumnWidths.h"
#include "core/SharedState.h"
#include "core/window/ColumnLimits.h"
#include "jev/JEVClipboard.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

namespace {

// A date entry with no date shows blank at its lowest date.
const QDate kBlankDate(1900, 1, 1);

using ui::named;

// An entry saved to a column takes at most the column's width.
QLineEdit* lineEdit(const QString& name, const QString& table = {}, const QString& column = {}) {
    auto* e = named(new QLineEdit, name);
    // Without a table name the entry has no length limit. The callers here name the table and
    // column their text is saved to, so the limit follows the database column and not a number
    // kept in this code.
    if (!table.isEmpty()) LimitToColumn(e, table, column);
    return e;
}

// Makes a date entry that can look empty although QDateEdit has to hold some date. Qt shows the
// special value text in place of the lowest allowed date, so kBlankDate is displayed as a single
// space. The text must be that space, because an empty special value text turns the feature off.
// setDate and dateOf translate between this blank and an invalid QDate.
QDateEdit* dateEdit(const QString& name) {
    auto* d = named(new QDateEdit, name);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(kBlankDate);
    d->setSpecialValueText(QStringLiteral(" "));
    // A new entry starts on today's date and keeps it until ShowHeader puts the voucher's own date
    // there, or blank if the voucher has none.
    d->setDate(Today());
    return d;
}

// QDateEdit ignores an invalid date, so passing one straight on would leave the date of the
// voucher shown before. Mapping it to kBlankDate clears the entry instead.
void setDate(QDateEdit* edit, const QDate& date) {
    edit->setDate(date.isValid() ? date : kBlankDate);
}
// The reverse of setDate: a blank entry gives an invalid QDate, so a missing date survives being
// shown and read back. 1 January 1900 therefore stands for "no date" and cannot be entered as a
// real one.
QDate dateOf(const QDateEdit* edit) {
    return edit->date() == kBlankDate ? QDate() : edit->date();
}

QLabel* caption(const QString& text) {
    return new QLabel(text);
}

// The small button beside an invoice or PO number that opens its list.
QPushButton* listButton(const QString& name, const QString& tip) {
    auto* b = named(new QPushButton(QStringLiteral("...")), name);
    b->setFixedWidth(32);
    b->setToolTip(tip);
    return b;
}

// An entry with its look-up button beside it.
QWidget* besideButton(QWidget* entry, QPushButton* button) {
    auto* pair = new QWidget;
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the entry all the spare width, while the button keeps its fixed size.
    row->addWidget(entry, 1);
    row->addWidget(button);
    return pair;
}

// Rows of "caption: entry" (an entry may be followed by a second one, e.g. a number and its date).
void addRow(QGridLayout* grid, int row, int column, const QString& text, QWidget* entry,
            QWidget* second = nullptr) {
    // A row takes three grid columns from the given one: the caption, then either one entry across
    // two columns or two entries of one column each. Starting at column 4, a single entry covers
    // columns 5 and 6; starting at 0, a number and its date take columns 1 and 2, which leaves
    // column 3 free for a list button on the check page.
    grid->addWidget(caption(text), row, column);
    grid->addWidget(entry, row, column + 1, 1, second ? 1 : 2);
    if (second) grid->addWidget(second, row, column + 2);
}

} // namespace

// Builds the page from top to bottom: header panel, journal pages beside the particulars, line
// grid, footer. Most controls are made without a parent and get one when their layout is set on a
// widget or added to the page's layout, so a control left out of the layouts needs its parent set
// by hand, as is done for the hidden ones at the end.
QWidget* TfrmJEV::buildRecordPage() {
    auto* page = named(new QWidget, QStringLiteral("tsRecord"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildHeaderPanel());

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildJournalPages(), 3);
    auto* particulars = new QVBoxLayout;
    lblParticulars = named(new QLabel(QStringLiteral("  Particulars")), QStringLiteral("lblParticulars"));
    lblParticulars->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click arrives through eventFilter, where
    // recordKeyFilter turns the mouse release into lblParticularsClick.
    lblParticulars->installEventFilter(this);
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    // Unlike the single-line entries, the memo passes a callback with its limit. It tells the user
    // the width of the PARTICULARS column, looked up at the time the message is shown.
    LimitToColumn(Memo1, QStringLiteral("JEVH"), QStringLiteral("PARTICULARS"), [this] {
        ui::prompts().information(
            this, ParticularsCutMessage(ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("PARTICULARS"))));
    });
    // Needed for the Ctrl+R shortcut, which recordKeyFilter handles before the memo sees the key.
    Memo1->installEventFilter(this);
    particulars->addWidget(lblParticulars);
    particulars->addWidget(Memo1);
    middle->addLayout(particulars, 2);
    Memo1->setFixedHeight(150); // beside the journal pages; the line grid below takes the rest
    layout->addLayout(middle);

    layout->addWidget(buildLineGrid(), 1);

    // Signatories, the advance or payable settled, the trust-fund project, approval.
    auto* footer = new QGridLayout;
    edtPreparedBy =
        lineEdit(QStringLiteral("edtPreparedBy"), QStringLiteral("JEVH"), QStringLiteral("PREPAREDBY"));
    edtApprovedBy =
        lineEdit(QStringLiteral("edtApprovedBy"), QStringLiteral("JEVH"), QStringLiteral("APPROVEDBY"));
    Edit14 = lineEdit(QStringLiteral("Edit14"), QStringLiteral("JEVH"), QStringLiteral("XTRA1"));
    Edit15 = lineEdit(QStringLiteral("Edit15"), QStringLiteral("JEVH"), QStringLiteral("XTRA2"));
    footer->addWidget(caption(QStringLiteral("Prepared By")), 0, 0);
    footer->addWidget(edtPreparedBy, 0, 1);
    footer->addWidget(caption(QStringLiteral("Position")), 0, 2);
    footer->addWidget(Edit14, 0, 3);
    footer->addWidget(caption(QStringLiteral("Approved By")), 1, 0);
    footer->addWidget(edtApprovedBy, 1, 1);
    footer->addWidget(caption(QStringLiteral("Position")), 1, 2);
    footer->addWidget(Edit15, 1, 3);

    edtAdvanceJEVNum =
        lineEdit(QStringLiteral("edtAdvanceJEVNum"), QStringLiteral("JEVH"), QStringLiteral("ADVANCEJEV"));
    btnAdvancePayable = named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnAdvancePayable"));
    btnAdvancePayable->setFixedWidth(32);
    btnAdvancePayable->setToolTip(QStringLiteral("Advance or payable settled by this voucher"));
    connect(btnAdvancePayable, &QPushButton::clicked, this, &TfrmJEV::btnAdvancePayableClick);
    auto* advance = new QHBoxLayout;
    advance->addWidget(edtAdvanceJEVNum);
    advance->addWidget(btnAdvancePayable);
    footer->addWidget(caption(QStringLiteral("JEV No. of Advance/Payable")), 0, 4);
    footer->addLayout(advance, 0, 5);

    // These two labels are also where the project is kept while the voucher is on screen:
    // ReadHeader copies their text back into ProjCode and ProjName. Set them to the bare values,
    // since a prefix or a placeholder would end up in the voucher.
    lblProjCode = named(new QLabel, QStringLiteral("lblProjCode"));
    lblProjName = named(new QLabel, QStringLiteral("lblProjName"));
    // Qt emits customContextMenuRequested only under this policy. The signal gives the position
    // relative to the label, which is why the handler maps it to screen coordinates before opening
    // the menu.
    lblProjName->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu2 = named(new QMenu(this), QStringLiteral("PopupMenu2"));
    QAction* clear = PopupMenu2->addAction(QStringLiteral("Clear"));
    clear->setObjectName(QStringLiteral("Clear1"));
    connect(clear, &QAction::triggered, this, &TfrmJEV::Clear1Click);
    connect(lblProjName, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(lblProjName->mapToGlobal(at)); });
    SpeedButton23 = named(new QPushButton(QStringLiteral("Project")), QStringLiteral("SpeedButton23"));
    SpeedButton23->hide();
    auto* project = new QHBoxLayout;
    project->addWidget(SpeedButton23);
    project->addWidget(lblProjCode);
    project->addWidget(lblProjName, 1);
    footer->addLayout(project, 1, 4, 1, 2);

    CheckBox1 = named(new QCheckBox(QStringLiteral("Other Data")), QStringLiteral("CheckBox1"));
    BitBtn5 = named(new QPushButton(QStringLiteral("Approve")), QStringLiteral("BitBtn5"));
    BitBtn6 = named(new QPushButton(QStringLiteral("Next")), QStringLiteral("BitBtn6"));
    CheckBox3 = named(new QCheckBox(QStringLiteral("Go to Next JEV")), QStringLiteral("CheckBox3"));
    BitBtn5->hide();
    BitBtn6->hide();
    BitBtn6->setEnabled(false);
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmJEV::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TfrmJEV::BitBtn6Click);
    // The clicked signal comes from the user and not from setChecked, so code that ticks this box
    // itself has to enable or disable BitBtn6 as well.
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { BitBtn6->setEnabled(CheckBox3->isChecked()); });
    lblApprover = named(new QLabel, QStringLiteral("lblApprover"));
    auto* approval = new QHBoxLayout;
    approval->addWidget(CheckBox1);
    approval->addLayout(buildPrintButtons());
    approval->addWidget(buildTemplateButtons());
    approval->addStretch();
    approval->addWidget(lblApprover);
    approval->addWidget(BitBtn5);
    approval->addWidget(BitBtn6);
    approval->addWidget(CheckBox3);
    footer->addLayout(approval, 2, 0, 1, 6);
    footer->setColumnStretch(1, 2);
    footer->setColumnStretch(3, 1);
    footer->setColumnStretch(5, 2);
    layout->addLayout(footer);

    // Hidden totals a caller of a pre-filled voucher sets, and the hidden invoice and PO entries.
    lblDebit = named(new QLabel(QStringLiteral("0.00"), page), QStringLiteral("lblDebit"));
    lblCredit = named(new QLabel(QStringLiteral("0.00"), page), QStringLiteral("lblCredit"));
    // The two hidden entries are made without lineEdit and so have no column limit. ShowHeader and
    // ReadHeader still carry their text, which lets the values of InvNum and PONum pass through
    // the window unchanged.
    edtInvNum = named(new QLineEdit(page), QStringLiteral("edtInvNum"));
    edtPONum = named(new QLineEdit(page), QStringLiteral("edtPONum"));
    dpInvDate = dateEdit(QStringLiteral("dpInvDate"));
    dpPODate = dateEdit(QStringLiteral("dpPODate"));
    // dateEdit makes its control without a parent, and these two go into no layout that would give
    // them one. The page must own them, or they would be separate top-level windows that nobody
    // deletes.
    dpInvDate->setParent(page);
    dpPODate->setParent(page);
    // Children of the page outside its layout would otherwise be drawn over its top left corner as
    // soon as the page is shown.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDebit, lblCredit, edtInvNum, edtPONum, dpInvDate, dpPODate})
        w->hide();
    // Called last, when the controls of the header, the journal pages and the footer have all been
    // made.
    connectRecordLookups();
    return page;
}

// Has to run without checking a journal button: that would call JournalTypeClick, which needs the
// pages that buildJournalPages makes afterwards. The buttons therefore start unchecked, and
// ShowHeader makes the first choice.
QWidget* TfrmJEV::buildHeaderPanel() {
    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    edtJEVNum = lineEdit(QStringLiteral("edtJEVNum"), QStringLiteral("JEVH"), QStringLiteral("JEVNUM"));
    edtJEVNum->installEventFilter(this);
    // textEdited reports typing and not setText, so the handler does not call itself, and a number
    // set by ShowHeader stays as stored. setText moves the cursor to the end, so the position is
    // saved and put back: typing "c" after the A of "AB12" gives "ACB12" with the cursor still
    // after the C.
    connect(edtJEVNum, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int pos = edtJEVNum->cursorPosition();
        edtJEVNum->setText(text.toUpper());
        edtJEVNum->setCursorPosition(pos);
    });
    SpeedButton17 = named(new QPushButton(QStringLiteral("#")), QStringLiteral("SpeedButton17"));
    SpeedButton17->setFixedWidth(28);
    SpeedButton17->setToolTip(QStringLiteral("Next JEV number"));
    connect(SpeedButton17, &QPushButton::clicked, this, &TfrmJEV::SpeedButton17Click);
    dpJEVDate = dateEdit(QStringLiteral("dpJEVDate"));
    dpJEVDate->installEventFilter(this);
    // The list is empty at first; ShowHeader fills it from the voucher's EconUnitNames.
    cbEconUnit = named(new QComboBox, QStringLiteral("cbEconUnit"));
    cbEconUnit->setMinimumWidth(220);
    lblEconUnit = named(new QLabel(QStringLiteral("Special Account")), QStringLiteral("lblEconUnit"));
    lblUser = named(new QLabel, QStringLiteral("lblUser"));
    Label54 = named(new QLabel, QStringLiteral("Label54"));
    lblRecordFund = named(new QLabel, QStringLiteral("lblRecordFund"));
    lblPending = named(new QLabel(QStringLiteral("PENDING")), QStringLiteral("lblPending"));
    for (QLabel* l : {lblRecordFund, lblPending}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
    }
    lblRecordFund->setStyleSheet(QStringLiteral("color: navy"));
    lblPending->setStyleSheet(QStringLiteral("color: maroon"));
    // Stays hidden until showRecordFund finds the status PENDING.
    lblPending->hide();

    auto* number = new QHBoxLayout;
    number->addWidget(edtJEVNum, 1);
    number->addWidget(SpeedButton17);
    grid->addWidget(caption(QStringLiteral("JEV No.")), 0, 0);
    grid->addLayout(number, 0, 1);
    grid->addWidget(caption(QStringLiteral("Date")), 0, 2);
    grid->addWidget(dpJEVDate, 0, 3);
    grid->addWidget(lblEconUnit, 0, 4);
    grid->addWidget(cbEconUnit, 0, 5);
    auto* author = new QHBoxLayout;
    author->addWidget(lblUser);
    author->addWidget(Label54);
    author->addStretch();
    author->addWidget(lblRecordFund);
    author->addWidget(lblPending);
    grid->addLayout(author, 0, 6);

    auto* types = new QGroupBox(QStringLiteral("Journal"));
    auto* typeRow = new QHBoxLayout(types);
    cbCollection = named(new QRadioButton(QStringLiteral("Cash Receipts")), QStringLiteral("cbCollection"));
    cbCheckDisbursement =
        named(new QRadioButton(QStringLiteral("Check Disbursement")), QStringLiteral("cbCheckDisbursement"));
    cbCashDisbursement =
        named(new QRadioButton(QStringLiteral("Cash Disbursement")), QStringLiteral("cbCashDisbursement"));
    cbOthers = named(new QRadioButton(QStringLiteral("General Journal")), QStringLiteral("cbOthers"));
    auto* typeGroup = new QButtonGroup(types);
    for (QRadioButton* b : {cbCollection, cbCheckDisbursement, cbCashDisbursement, cbOthers}) {
        typeGroup->addButton(b);
        typeRow->addWidget(b);
        // A change of journal toggles two buttons, the one released and the one chosen. Acting
        // just on the chosen one switches the page once, after the choice is complete. The signal
        // also comes when ShowHeader checks a button from code.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) JournalTypeClick();
        });
    }
    cbClosing = named(new QCheckBox(QStringLiteral("Closing")), QStringLiteral("cbClosing"));
    typeRow->addSpacing(16);
    typeRow->addWidget(cbClosing);
    // Debit and Credit are in no button group; they exclude each other because they share Panel2
    // as parent. That is why ShowHeader turns off autoExclusive on each of them to clear the pair,
    // where for the kinds of cash disbursement it relaxes the group.
    Panel2 = named(new QWidget, QStringLiteral("Panel2"));
    auto* side = new QHBoxLayout(Panel2);
    side->setContentsMargins(0, 0, 0, 0);
    rbDSide = named(new QRadioButton(QStringLiteral("Debit")), QStringLiteral("rbDSide"));
    rbCSide = named(new QRadioButton(QStringLiteral("Credit")), QStringLiteral("rbCSide"));
    side->addWidget(rbDSide);
    side->addWidget(rbCSide);
    Panel2->hide();
    typeRow->addWidget(Panel2);
    typeRow->addStretch();
    grid->addWidget(types, 1, 0, 1, 7);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(6, 1);
    return panel;
}

// Builds one page for each journal, with entries limited to the columns of that journal's table.
// All four exist at the same time and keep their contents when the user changes journal, so
// ReadHeader can read every page whichever is in front.
QWidget* TfrmJEV::buildJournalPages() {
    PageControl2 = named(new QStackedWidget, QStringLiteral("PageControl2"));

    tsCOL = named(new QWidget, QStringLiteral("tsCOL"));
    Edit1 = lineEdit(QStringLiteral("Edit1"), QStringLiteral("JEVDATACOL"), QStringLiteral("PAYOR"));
    Edit2 = lineEdit(QStringLiteral("Edit2"), QStringLiteral("JEVDATACOL"), QStringLiteral("ORNUM"));
    DPicker5 = dateEdit(QStringLiteral("DPicker5"));
    edtRefNum = lineEdit(QStringLiteral("edtRefNum"), QStringLiteral("JEVDATACOL"), QStringLiteral("REFNUM"));
    auto* col = new QGridLayout(tsCOL);
    SpeedButton12 = listButton(QStringLiteral("SpeedButton12"), QStringLiteral("Personnel"));
    addRow(col, 0, 0, QStringLiteral("Payor/Collector"), besideButton(Edit1, SpeedButton12));
    addRow(col, 1, 0, QStringLiteral("OR No."), Edit2);
    addRow(col, 1, 3, QStringLiteral("OR Date"), DPicker5);
    addRow(col, 2, 0, QStringLiteral("Reference No."), edtRefNum);
    // The empty row below the entries takes the spare height, which keeps the entries together at
    // the top.
    col->setRowStretch(3, 1);

    tsCKD = named(new QWidget, QStringLiteral("tsCKD"));
    Edit6 = lineEdit(QStringLiteral("Edit6"), QStringLiteral("JEVDATACKD"), QStringLiteral("PAYEE"));
    Edit5 = lineEdit(QStringLiteral("Edit5"), QStringLiteral("JEVDATACKD"), QStringLiteral("CHECKNUM"));
    DPicker4 = dateEdit(QStringLiteral("DPicker4"));
    Edit9 = lineEdit(QStringLiteral("Edit9"), QStringLiteral("JEVDATACKD"), QStringLiteral("INVOICENUM"));
    DPicker1 = dateEdit(QStringLiteral("DPicker1"));
    Edit7 = lineEdit(QStringLiteral("Edit7"), QStringLiteral("JEVDATACKD"), QStringLiteral("PONUM"));
    DPicker2 = dateEdit(QStringLiteral("DPicker2"));
    Edit8 = lineEdit(QStringLiteral("Edit8"), QStringLiteral("JEVDATACKD"), QStringLiteral("ORNUM"));
    DPicker3 = dateEdit(QStringLiteral("DPicker3"));
    edtRCI = lineEdit(QStringLiteral("edtRCI"), QStringLiteral("JEVDATACKD"), QStringLiteral("RCINUM"));
    edtDVNum = lineEdit(QStringLiteral("edtDVNum"), QStringLiteral("JEVDATACKD"), QStringLiteral("DVNUM"));
    sBtnInvoices = listButton(QStringLiteral("sBtnInvoices"), QStringLiteral("Invoices"));
    SpeedButton1 = listButton(QStringLiteral("SpeedButton1"), QStringLiteral("POs"));
    connect(sBtnInvoices, &QPushButton::clicked, this, &TfrmJEV::sBtnInvoicesClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmJEV::SpeedButton1Click);
    auto* ckd = new QGridLayout(tsCKD);
    // Made apart from addRow because this caption acts as a button: it needs a name, a hand cursor
    // and the event filter through which recordKeyFilter calls Label21Click.
    Label21 = named(caption(QStringLiteral("Payee")), QStringLiteral("Label21"));
    Label21->setCursor(Qt::PointingHandCursor);
    Label21->setToolTip(QStringLiteral("Multiple checks and payees"));
    Label21->installEventFilter(this);
    ckd->addWidget(Label21, 0, 0);
    SpeedButton13 = listButton(QStringLiteral("SpeedButton13"), QStringLiteral("Earlier payees"));
    ckd->addWidget(besideButton(Edit6, SpeedButton13), 0, 1, 1, 6);
    SpeedButton20 = listButton(QStringLiteral("SpeedButton20"), QStringLiteral("Next check number"));
    addRow(ckd, 1, 0, QStringLiteral("Check No."), besideButton(Edit5, SpeedButton20), DPicker4);
    addRow(ckd, 1, 4, QStringLiteral("RCI #"), edtRCI);
    addRow(ckd, 2, 0, QStringLiteral("Invoice No"), Edit9, DPicker1);
    // Column 3 lies between the date in column 2 and the next caption in column 4, the gap that
    // addRow leaves on this page.
    ckd->addWidget(sBtnInvoices, 2, 3);
    addRow(ckd, 2, 4, QStringLiteral("DV #"), edtDVNum);
    addRow(ckd, 3, 0, QStringLiteral("PO No."), Edit7, DPicker2);
    ckd->addWidget(SpeedButton1, 3, 3);
    addRow(ckd, 4, 0, QStringLiteral("OR No."), Edit8, DPicker3);
    btnUpdateJEVData =
        named(new QPushButton(QStringLiteral("Update Check")), QStringLiteral("btnUpdateJEVData"));
    btnUpdateJEVData->setToolTip(QStringLiteral("Check number and date of the saved voucher"));
    connect(btnUpdateJEVData, &QPushButton::clicked, this, &TfrmJEV::btnUpdateJEVDataClick);
    ckd->addWidget(btnUpdateJEVData, 4, 5);

    tsCSD = named(new QWidget, QStringLiteral("tsCSD"));
    Edit3 = lineEdit(QStringLiteral("Edit3"), QStringLiteral("JEVDATACSD"), QStringLiteral("REFNUM"));
    Edit4 = lineEdit(QStringLiteral("Edit4"), QStringLiteral("JEVDATACSD"), QStringLiteral("OFFICER"));
    Edit16 = lineEdit(QStringLiteral("Edit16"), QStringLiteral("JEVDATACSD"), QStringLiteral("ACCOUNTABLE"));
    edtSDO = lineEdit(QStringLiteral("edtSDO"), QStringLiteral("JEVDATACSD"), QStringLiteral("SDONUM"));
    dPaid = dateEdit(QStringLiteral("dPaid"));
    pnlCSDKind = named(new QWidget, QStringLiteral("pnlCSDKind"));
    auto* kinds = new QHBoxLayout(pnlCSDKind);
    // The group makes the four kinds exclusive, and ShowHeader reaches it through cbCSDPS->group()
    // to clear them all. A kind added later must join this group, or it would not be reset along
    // with the others.
    auto* kindGroup = new QButtonGroup(pnlCSDKind);
    cbCSDPS = named(new QRadioButton(QStringLiteral("PS")), QStringLiteral("cbCSDPS"));
    cbCSDMOOE = named(new QRadioButton(QStringLiteral("MOOE")), QStringLiteral("cbCSDMOOE"));
    cbCSDCO = named(new QRadioButton(QStringLiteral("CO")), QStringLiteral("cbCSDCO"));
    cbCSDTF = named(new QRadioButton(QStringLiteral("TF")), QStringLiteral("cbCSDTF"));
    for (QRadioButton* b : {cbCSDPS, cbCSDMOOE, cbCSDCO, cbCSDTF}) {
        kindGroup->addButton(b);
        kinds->addWidget(b);
        // CSDKindClick switches controls of the check page, so that page has to be built before
        // this one.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) CSDKindClick();
        });
    }
    pnlCSDKind->hide();
    auto* csd = new QGridLayout(tsCSD);
    addRow(csd, 0, 0, QStringLiteral("Ref/RD No."), Edit3);
    addRow(csd, 0, 3, QStringLiteral("SDO Number"), edtSDO);
    addRow(csd, 1, 0, QStringLiteral("Payee"), Edit4);
    addRow(csd, 1, 3, QStringLiteral("Date Paid"), dPaid);
    addRow(csd, 2, 0, QStringLiteral("Accountable Officer"), Edit16);
    csd->addWidget(pnlCSDKind, 3, 0, 1, 6);
    csd->setRowStretch(3, 1);

    tsGen = named(new QWidget, QStringLiteral("tsGen"));
    edtPayeeGEN =
        lineEdit(QStringLiteral("edtPayeeGEN"), QStringLiteral("JEVDATAGEN"), QStringLiteral("PAYEE"));
    edtInvNumGEN =
        lineEdit(QStringLiteral("edtInvNumGEN"), QStringLiteral("JEVDATAGEN"), QStringLiteral("INVOICENUM"));
    dpInvDateGEN = dateEdit(QStringLiteral("dpInvDateGEN"));
    edtPONumGEN =
        lineEdit(QStringLiteral("edtPONumGEN"), QStringLiteral("JEVDATAGEN"), QStringLiteral("PONUM"));
    dpPODateGEN = dateEdit(QStringLiteral("dpPODateGEN"));
    edtCheckNumGEN =
        lineEdit(QStringLiteral("edtCheckNumGEN"), QStringLiteral("JEVDATAGEN"), QStringLiteral("CHECKNUM"));
    SpeedButton5 = listButton(QStringLiteral("SpeedButton5"), QStringLiteral("Invoices"));
    SpeedButton6 = listButton(QStringLiteral("SpeedButton6"), QStringLiteral("POs"));
    connect(SpeedButton5, &QPushButton::clicked, this, &TfrmJEV::SpeedButton5Click);
    connect(SpeedButton6, &QPushButton::clicked, this, &TfrmJEV::SpeedButton6Click);
    auto* gen = new QGridLayout(tsGen);
    gen->addWidget(caption(QStringLiteral("Payee")), 0, 0);
    SpeedButton14 = listButton(QStringLiteral("SpeedButton14"), QStringLiteral("Personnel"));
    gen->addWidget(besideButton(edtPayeeGEN, SpeedButton14), 0, 1, 1, 2);
    addRow(gen, 1, 0, QStringLiteral("Invoice No"), edtInvNumGEN, dpInvDateGEN);
    gen->addWidget(SpeedButton5, 1, 3);
    addRow(gen, 2, 0, QStringLiteral("PO No."), edtPONumGEN, dpPODateGEN);
    gen->addWidget(SpeedButton6, 2, 3);
    addRow(gen, 3, 0, QStringLiteral("Check"), edtCheckNumGEN);
    gen->setRowStretch(4, 1);

    // JournalTypeClick picks a page by its pointer, so the order here does not affect it. The
    // first page added is the one in front at the start, and that is tsCOL, which is also the
    // choice when no journal button is checked.
    for (QWidget* p : {tsCOL, tsCKD, tsCSD, tsGen})
        PageControl2->addWidget(p);
    // The same height as Memo1, which stands beside the pages; change the two together.
    PageControl2->setFixedHeight(150);
    return PageControl2;
}

// ---- Header to and from the controls ----------------------------------------------------------------------

void TfrmJEV::ShowHeader() {
    ui::ChangeTracker::Quiet quiet(RecordChanges); // showing the voucher is no change to it
    // A reference to the live voucher and not a copy. If a signal raised below led to ReadHeader,
    // the old contents of controls not yet filled would overwrite the fields still to be shown.
    const JEVHeader& h = Voucher.Header;
    edtJEVNum->setText(h.JEVNum);
    setDate(dpJEVDate, h.JEVDate);
    // Any other type, an empty one included, is shown as cash receipts. ReadHeader falls back the
    // same way, so such a voucher is read back with kJournalCOL.
    if (h.JEVType == kJournalCKD)
        cbCheckDisbursement->setChecked(true);
    else if (h.JEVType == kJournalCSD)
        cbCashDisbursement->setChecked(true);
    else if (h.JEVType == kJournalOTH)
        cbOthers->setChecked(true);
    else
        cbCollection->setChecked(true);
    // Called directly because checking a button that is already checked sends no signal. Going
    // from one general-journal voucher to another of a trust fund leaves cbOthers as it is, yet
    // Panel2 has to appear.
    JournalTypeClick();
    cbClosing->setChecked(h.Closing);
    if (cbEconUnit->count() == 0) cbEconUnit->addItems(Voucher.EconUnitNames);
    // An index beyond the list selects nothing: 5 in a list of three gives -1. ReadHeader then
    // stores -1 and an empty unit name.
    cbEconUnit->setCurrentIndex(h.EconUnitIndex < cbEconUnit->count() ? h.EconUnitIndex : -1);
    Memo1->setPlainText(h.Particulars);
    edtPreparedBy->setText(h.PreparedBy);
    edtApprovedBy->setText(h.ApprovedBy);
    Edit14->setText(h.PreparedPosition);
    Edit15->setText(h.ApprovedPosition);
    lblUser->setText(h.UserID);
    Label54->setText(h.LastSavedText);
    lblApprover->setText(h.Approver);
    edtAdvanceJEVNum->setText(h.AdvanceJEVNum);
    lblProjCode->setText(h.ProjCode);
    lblProjName->setText(h.ProjName);
    // Qt does not let the checked button of an exclusive pair be unchecked, so a voucher without a
    // side would keep the D or C of the one before. With exclusion off, both can be cleared; it is
    // turned on again for the user's clicks.
    rbDSide->setAutoExclusive(false);
    rbCSide->setAutoExclusive(false);
    rbDSide->setChecked(h.Side == QStringLiteral("D"));
    rbCSide->setChecked(h.Side == QStringLiteral("C"));
    rbDSide->setAutoExclusive(true);
    rbCSide->setAutoExclusive(true);
    lblDebit->setText(h.DebitText);
    lblCredit->setText(h.CreditText);

    // The fields of all four journals are filled whatever the voucher's type. Otherwise
    // ReadHeader, which reads all of them, would pick up what an earlier voucher left on the pages
    // not in front.
    Edit1->setText(h.COL.Payor);
    Edit2->setText(h.COL.ORNum);
    setDate(DPicker5, h.COL.ORDate);
    edtRefNum->setText(h.COL.RefNum);

    Edit6->setText(h.CKD.Payee);
    Edit5->setText(h.CKD.CheckNum);
    setDate(DPicker4, h.CKD.CheckDate);
    Edit9->setText(h.CKD.InvoiceNum);
    setDate(DPicker1, h.CKD.InvoiceDate);
    Edit7->setText(h.CKD.PONum);
    setDate(DPicker2, h.CKD.PODate);
    Edit8->setText(h.CKD.ORNum);
    setDate(DPicker3, h.CKD.ORDate);
    edtRCI->setText(h.CKD.RCINum);
    edtDVNum->setText(h.CKD.DVNum);

    Edit3->setText(h.CSD.RefNum);
    Edit4->setText(h.CSD.Officer);
    Edit16->setText(h.CSD.Accountable);
    edtSDO->setText(h.CSD.SDONum);
    setDate(dPaid, h.CSD.DatePaid);
    // The same step as for Debit and Credit, here through the group: a Mode that matches none of
    // the four must leave all of them unchecked.
    QButtonGroup* kinds = cbCSDPS->group();
    kinds->setExclusive(false);
    cbCSDPS->setChecked(h.CSD.Mode == QStringLiteral("PS"));
    cbCSDMOOE->setChecked(h.CSD.Mode == QStringLiteral("MOOE"));
    cbCSDCO->setChecked(h.CSD.Mode == QStringLiteral("CO"));
    cbCSDTF->setChecked(h.CSD.Mode == QStringLiteral("TF"));
    kinds->setExclusive(true);
    // Called directly because clearing the kinds sends no signal that one is chosen. After a PS
    // voucher, one with an empty Mode would otherwise keep the invoice, PO and OR entries of the
    // check page disabled.
    CSDKindClick();

    edtPayeeGEN->setText(h.GEN.Payee);
    edtInvNumGEN->setText(h.GEN.InvoiceNum);
    setDate(dpInvDateGEN, h.GEN.InvoiceDate);
    edtPONumGEN->setText(h.GEN.PONum);
    setDate(dpPODateGEN, h.GEN.PODate);
    edtCheckNumGEN->setText(h.GEN.CheckNum);

    edtInvNum->setText(h.InvNum);
    setDate(dpInvDate, h.InvDate);
    edtPONum->setText(h.PONum);
    setDate(dpPODate, h.PODate);
    showListMarks();
    showRecordFund();
}

void TfrmJEV::showRecordFund() {
    const FundChoice& fund = Voucher.Fund;
    // Where FundCaption gives no caption, the bare fund code is shown.
    lblRecordFund->setText(FundCaption(fund.Code, fund.Name).value_or(fund.Code));
    lblPending->setVisible(JEVStatus == QStringLiteral("PENDING"));
}

// The reverse of ShowHeader, run by printData so that a print has what is on screen. It overwrites
// the header with whatever the controls hold, so the voucher must have been shown first. A field
// added to the header belongs in both methods: if it is only shown, the user's edits are lost, and
// if it is only read, the control's old contents replace the stored value.
void TfrmJEV::ReadHeader() {
    JEVHeader& h = Voucher.Header;
    h.JEVNum = edtJEVNum->text();
    h.JEVDate = dateOf(dpJEVDate);
    h.JEVType = cbCheckDisbursement->isChecked()  ? kJournalCKD
                : cbCashDisbursement->isChecked() ? kJournalCSD
                : cbOthers->isChecked()           ? kJournalOTH
                                                  : kJournalCOL;
    h.Closing = cbClosing->isChecked();
    // Index and name come from the same selection, so they agree; with nothing selected they are
    // -1 and empty.
    h.EconUnitIndex = cbEconUnit->currentIndex();
    h.EconUnitName = cbEconUnit->currentText();
    h.Particulars = Memo1->toPlainText();
    h.PreparedBy = edtPreparedBy->text();
    h.ApprovedBy = edtApprovedBy->text();
    h.PreparedPosition = Edit14->text();
    h.ApprovedPosition = Edit15->text();
    h.UserID = lblUser->text();
    h.LastSavedText = Label54->text();
    h.Approver = lblApprover->text();
    h.AdvanceJEVNum = edtAdvanceJEVNum->text();
    h.ProjCode = lblProjCode->text();
    h.ProjName = lblProjName->text();
    // With neither button checked the side is empty, which ShowHeader shows again as both
    // unchecked.
    h.Side = rbDSide->isChecked()   ? QStringLiteral("D")
             : rbCSide->isChecked() ? QStringLiteral("C")
                                    : QString();
    h.DebitText = lblDebit->text();
    h.CreditText = lblCredit->text();

    // These lists fill the structures by position, so their order must match the order in which
    // the members are declared. Most values are strings, and two neighbours exchanged, such as
    // Edit6 (payee) and Edit5 (check number), would still compile.
    h.COL = {Edit1->text(), Edit2->text(), dateOf(DPicker5), edtRefNum->text()};
    h.CKD = {Edit6->text(),    Edit5->text(),  dateOf(DPicker4), Edit9->text(),
             dateOf(DPicker1), Edit7->text(),  dateOf(DPicker2), Edit8->text(),
             dateOf(DPicker3), edtRCI->text(), edtDVNum->text()};
    const QString mode = cbCSDPS->isChecked()     ? QStringLiteral("PS")
                         : cbCSDMOOE->isChecked() ? QStringLiteral("MOOE")
                         : cbCSDCO->isChecked()   ? QStringLiteral("CO")
                         : cbCSDTF->isChecked()   ? QStringLiteral("TF")
                                                  : QString();
    // The mode goes last, after the date paid; it is empty when no kind is checked.
    h.CSD = {Edit3->text(), Edit4->text(), Edit16->text(), edtSDO->text(), dateOf(dPaid), mode};
    h.GEN = {edtPayeeGEN->text(), edtInvNumGEN->text(), dateOf(dpInvDateGEN),
             edtPONumGEN->text(), dateOf(dpPODateGEN),  edtCheckNumGEN->text()};
    h.InvNum = edtInvNum->text();
    h.InvDate = dateOf(dpInvDate);
    h.PONum = edtPONum->text();
    h.PODate = dateOf(dpPODate);
}

// ---- Record page handlers ---------------------------------------------------------------------------------

void TfrmJEV::JournalTypeClick() {
    // Changes what is visible and nothing else: the entries of the other pages keep their text,
    // and ReadHeader still reads them. The same tests in the same order decide the type there, so
    // the page in front and the type stored agree. The fund test below looks at the start of the
    // code, so any code beginning with 300 counts as a trust fund.
    QWidget* page = cbCheckDisbursement->isChecked()  ? tsCKD
                    : cbCashDisbursement->isChecked() ? tsCSD
                    : cbOthers->isChecked()           ? tsGen
                                                      : tsCOL;
    PageControl2->setCurrentWidget(page);
    // Only a general-journal voucher of a trust fund has a side.
    Panel2->setVisible(page == tsGen && Voucher.Fund.Code.startsWith(QStringLiteral("300")));
}

// The kinds are on the cash disbursement page, but the controls switched here are on the check
// page. With no kind checked they are enabled. Disabling does not empty them, so their text still
// goes into the voucher.
void TfrmJEV::CSDKindClick() {
    // Personal services have no invoice, PO or OR on the check.
    const bool enabled = !cbCSDPS->isChecked();
    // The list type is written out because the pointers are of different classes, from which the
    // compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit9, DPicker1, Edit7, DPicker2, Edit8, DPicker3,
                                                      sBtnInvoices, SpeedButton1})
        w->setEnabled(enabled);
}

void TfrmJEV::Clear1Click() {
    // Empties the labels alone; the voucher record loses its project when ReadHeader next copies
    // them.
    lblProjCode->clear();
    lblProjName->clear();
}

void TfrmJEV::lblParticularsClick() {
    // The length as stored: every line followed by a two-character line break.
    int length = 0;
    // The last line is counted with a break too: "AB" and "C" on two lines give 2 + 2 + 1 + 2 = 7.
    // An empty memo splits into one empty line and gives 2.
    for (const QString& line : Memo1->toPlainText().split(QLatin1Char('\n')))
        length += line.size() + 2;
    ui::prompts().information(this, QString::number(length));
}

// Returns true when the event has been dealt with and must not reach the control, and false to let
// it through. Each test names the control it is for, since eventFilter passes on the events of
// every object this window watches.
bool TfrmJEV::recordKeyFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched == lblParticulars) {
        lblParticularsClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == Label21) {
        Label21Click();
        return true;
    }
    // From here on the event is a key press, which is what makes the cast to QKeyEvent valid.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Tests for Ctrl among the modifiers and not for Ctrl alone, so Ctrl+Shift+N works as well.
    if (watched == edtJEVNum && key->key() == Qt::Key_N && (key->modifiers() & Qt::ControlModifier)) {
        edtJEVNumCtrlN();
        return true;
    }
    // Enter moves on to the date once the number has at least nine characters; with eight or fewer
    // the cursor stays. The key is consumed in both cases.
    if (watched == edtJEVNum && enter) {
        if (edtJEVNum->text().size() > 8) dpJEVDate->setFocus();
        return true;
    }
    // Enter on the date continues in the line grid at the ColCenter column, so a voucher can be
    // entered from the keyboard: number, date, then lines.
    if (watched == dpJEVDate && enter) {
        DBGrid2->setFocus();
        moveGridTo(ColCenter);
        return true;
    }
    // Puts the opening words at the cursor, in place of any selected text, and consumes the key so
    // that the memo does not handle it too.
    if (watched == Memo1 && key->key() == Qt::Key_R && (key->modifiers() & Qt::ControlModifier)) {
        Memo1->insertPlainText(QStringLiteral("To record "));
        return true;
    }
    return false;
}

// The window's own shortcuts come first; an event they do not take goes to the base class, so the
// watched controls otherwise behave as usual.
bool TfrmJEV::eventFilter(QObject* watched, QEvent* event) {
    if (recordKeyFilter(watched, event)) return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace vantor
