/*
 * Runs the JEV window: a browse page for listing and looking up voucher numbers by fund, year,
 * month and journal type, and a record page for a new voucher's fund, journal data and lines.
 * Handlers that query the database start with chooseFund, which turns the combo text into Fund
 * through JEV2FundOfEntry, so that text must keep the form JEV2FundEntries gives it. The
 * constructor builds the widgets once, while showEvent leads to FormShow, which reloads the
 * settings and the fund list. Lookups hand a request to the supplied picker_, and the chosen row
 * ends in picked.
 */
#include "jev/window/JEV2.h"
#include "core/Clock.h"
#include "core/window/ColumnLimits.h"

#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "jev/JEVAccess.h"
#include "jev/JEVBrowse.h"
#include "jev/JEVEditLock.h"
#include "jev/window/JEVPending.h"
#include "platform/data/DisplayFormat.h"
#include "platform/data/TableModel.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor {

using data::FieldType;

namespace {

// These texts are both what the user sees and what the code parses. JEV2FundOfEntry recognises an
// entry by its first word and cuts the name off by the length of kGeneral or kTrust, so the
// trailing space counts: kGeneral is 13 characters long and the unit name starts right after it.
const QString kGeneral = QStringLiteral("GENERAL FUND ");
const QString kSEF = QStringLiteral("SEF - SPECIAL EDUCATION FUND");
const QString kTrust = QStringLiteral("TRUST FUND ");

// Gives null while there is no data module, so callers test the pointer before use. It says
// nothing about the connection; FormShow and tsSelectShow check connected() themselves.
db::Database* database() {
    return DataModule1 ? &DataModule1->IBDatabase1 : nullptr;
}

using ui::named;

// One entry of a data page: its name, caption and the column it would be saved to (an entry takes at most
// that column's width); a date entry has no column.
struct Entry {
    const char* name;
    const char* caption;
    const char* table;
    const char* column;
};

// A data page of the record page: its entries two to a row, each with its caption on its left.
QWidget* dataPage(const char* name, std::initializer_list<Entry> entries) {
    auto* page = named(new QWidget, name);
    auto* grid = new QGridLayout(page);
    int i = 0;
    for (const Entry& e : entries) {
        QWidget* field = nullptr;
        // The table pointer alone decides the kind of editor: null makes a date field, anything
        // else a text field limited to the width of the named column.
        if (e.table) {
            auto* edit = named(new QLineEdit, e.name);
            LimitToColumn(edit, QLatin1String(e.table), QLatin1String(e.column));
            field = edit;
        } else {
            auto* date = named(new QDateEdit, e.name);
            date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
            date->setCalendarPopup(true);
            // The date is set once, when the page is built; showing the window again does not
            // bring it up to date.
            date->setDate(Today());
            field = date;
        }
        field->setMaximumWidth(320);
        // Each entry takes a caption cell and a field cell. Entry 0 lands in row 0, columns 0 and
        // 1; entry 1 in row 0, columns 2 and 3; entry 2 starts row 1.
        const int row = i / 2, column = (i % 2) * 2;
        grid->addWidget(new QLabel(QString::fromLatin1(e.caption)), row, column);
        grid->addWidget(field, row, column + 1);
        ++i;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The stretch goes to the first row below the entries, which keeps them together at the top.
    // With the 11 entries of tsCKD, i ends at 11 and the row is 6, just under rows 0 to 5; an even
    // count such as 4 gives row 2.
    grid->setRowStretch((i + 1) / 2, 1);
    return page;
}

} // namespace

// Builds the combo's entries in a fixed order: general fund units by code, the single SEF entry,
// then trust funds by code. Names are trimmed and upper-cased because JEV2FundOfEntry later
// compares them with UPPER(NAME); a unit named "City Hall" becomes "GENERAL FUND CITY HALL".
QStringList JEV2FundEntries(db::Database& db) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    QStringList entries;
    q.setSql(QStringLiteral("SELECT CODE, NAME FROM ECONUNITS ORDER BY CODE"));
    for (q.open(); !q.eof(); q.next()) {
        const QString code = q.field(0).asString().trimmed();
        // This compares text, not numbers. "01", "1" and "15" are listed, while "02" is left out
        // because "0" sorts before "1"; an empty code is left out too.
        if (code == QStringLiteral("01") || code >= QStringLiteral("1"))
            entries << kGeneral + q.field(1).asString().trimmed().toUpper();
    }
    entries << kSEF;
    q.setSql(QStringLiteral("SELECT NAME FROM TRUSTFUNDLIST ORDER BY CODE"));
    for (q.open(); !q.eof(); q.next())
        entries << kTrust + q.field(0).asString().trimmed().toUpper();
    w.commit();
    return entries;
}

// Reverses JEV2FundEntries: the first word gives the kind of fund and the rest is looked up as a
// name to get its code. "TRUST FUND CALAMITY", where that fund has code "07", gives fundCode
// "30007"; a general fund entry gives "100" with the unit's code in econUnit. Database errors pass
// to the caller.
JEV2Fund JEV2FundOfEntry(db::Database& db, const QString& entry) {
    const QString first = entry.section(QLatin1Char(' '), 0, 0);
    JEV2Fund fund;
    // The SEF entry stands for one fund with a fixed code, so it is answered before a transaction
    // is started.
    if (first == QStringLiteral("SEF")) {
        fund.fundCode = QStringLiteral("200");
        return fund;
    }
    // Text of no known kind, including the empty text of a combo with nothing selected, returns a
    // default JEV2Fund without a query. Callers that need a fund therefore test fundCode for
    // empty.
    if (first != QStringLiteral("GENERAL") && first != QStringLiteral("TRUST")) return fund;
    const bool general = first == QStringLiteral("GENERAL");
    const QString name = entry.mid(general ? kGeneral.size() : kTrust.size()).trimmed();
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    db::Query q(db, w.tr());
    // Only the name survives in the entry, so the code has to be found from it. When several rows
    // share a name, FIRST 1 with ORDER BY CODE settles on the lowest code.
    q.setSql(
        general ? QStringLiteral("SELECT FIRST 1 CODE FROM ECONUNITS WHERE UPPER(NAME) = :NAME ORDER BY CODE")
                : QStringLiteral(
                      "SELECT FIRST 1 CODE FROM TRUSTFUNDLIST WHERE UPPER(NAME) = :NAME ORDER BY CODE"));
    q.bind(QStringLiteral("NAME"), name);
    q.open();
    const QString code = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    w.commit();
    // The two kinds treat an unknown name differently. A general entry still gets "100" but no
    // econUnit, whereas a trust entry gets no fundCode at all, since "300" alone would not say
    // which trust fund is meant.
    if (general) {
        fund.fundCode = QStringLiteral("100");
        if (!code.isEmpty()) fund.econUnit = code;
    } else if (!code.isEmpty()) {
        // The trust fund's own vouchers are stored under "300" and its code.
        fund.fundCode = QStringLiteral("300") + code;
    }
    return fund;
}

// Control mode is on only when the setting, once trimmed, is exactly a capital "Y". A setting that
// is absent counts as off.
bool JEV2ControlMode(db::Database& db) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    const bool on =
        ReadConfigValue(db, w.tr(), QStringLiteral("CONTROLMODE")).value_or(QString()).trimmed() ==
        QLatin1String("Y");
    w.commit();
    return on;
}

// Describes a search for one fund's vouchers whose particulars contain the text, highest number
// first. Both sides of the comparison are upper-cased, so letter case does not matter, and the
// text travels as a parameter, so quotes in it cannot break the statement.
LookupRequest ParticularsJEVLookup(const QString& fundCode, const QString& text) {
    LookupRequest r;
    r.Sql = QStringLiteral(
        "SELECT JEVNUM, CAST(JEVDATE AS DATE) AS JEVDATE, PARTICULARS FROM JEVH WHERE FUNDCODE = "
        ":FUND AND UPPER(PARTICULARS) CONTAINING :TEXT ORDER BY JEVNUM DESC");
    r.Params = {{QStringLiteral("FUND"), fundCode}, {QStringLiteral("TEXT"), text.toUpper()}};
    r.SearchField = QStringLiteral("JEVNUM");
    r.ReturnField = QStringLiteral("JEVNUM");
    return r;
}

// Builds all the widgets before calling tsSelectShow, which needs the toolbar buttons, Button1 and
// PageControl1 to exist. The fund list is not read here; it waits for FormShow, so the combo is
// empty until the window is shown.
TfrmJEV2::TfrmJEV2(QWidget* parent, LookupPicker picker)
    : QWidget(parent, Qt::Window), picker_(std::move(picker)) {
    setObjectName(QStringLiteral("frmJEV2"));
    setWindowTitle(QStringLiteral("JEV"));
    resize(900, 600);
    JEVList.addField(QStringLiteral("JevNum"), FieldType::Text, 20);
    // The line grid's columns in buildRecordPage refer to these fields by name, so a renamed field
    // has to be renamed there as well.
    D.addField(QStringLiteral("LineNum"), FieldType::Integer);
    D.addField(QStringLiteral("Center"), FieldType::Text, 20);
    D.addField(QStringLiteral("Acct"), FieldType::Text, 100);
    D.addField(QStringLiteral("AcctCode"), FieldType::Text, 12);
    D.addField(QStringLiteral("Debit"), FieldType::Currency);
    D.addField(QStringLiteral("Credit"), FieldType::Currency);
    D.addField(QStringLiteral("WithSubs"), FieldType::Boolean);
    D.addField(QStringLiteral("Btn"), FieldType::Text, 1);
    D.addField(QStringLiteral("Sub"), FieldType::Integer);
    D.addField(QStringLiteral("RC"), FieldType::Text, 1);

    auto* bar = named(new QToolBar, "ToolBar1");
    ToolButton1 = ui::toolBarButton(bar, QStringLiteral("ToolButton1"), QStringLiteral("Close"),
                                    QStyle::SP_DialogCloseButton);
    ToolButton3 = ui::toolBarButton(bar, QStringLiteral("ToolButton3"), QStringLiteral("Save"),
                                    QStyle::SP_DialogSaveButton);
    ToolButton2 =
        ui::toolBarButton(bar, QStringLiteral("ToolButton2"), QStringLiteral("Back"), QStyle::SP_ArrowBack);
    ToolButton4 = ui::toolBarButton(bar, QStringLiteral("ToolButton4"), QStringLiteral("Add"),
                                    QStyle::SP_FileDialogNewFolder);
    ToolButton5 =
        ui::toolBarButton(bar, QStringLiteral("ToolButton5"), QStringLiteral("Delete"), QStyle::SP_TrashIcon);
    ToolButton6 = ui::toolBarButton(bar, QStringLiteral("ToolButton6"), QStringLiteral("Cancel"),
                                    QStyle::SP_DialogCancelButton);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmJEV2::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmJEV2::ToolButton2Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmJEV2::ToolButton4Click);

    // Browse page.
    tsSelect = named(new QWidget, "tsSelect");
    cbFund = named(new QComboBox, "cbFund");
    Label7 = named(new QLabel, "Label7");
    ListBox11 = named(new ui::YearList, "ListBox11");
    ListBox12 = named(new ui::MonthList, "ListBox12");
    auto* types = new QHBoxLayout;
    for (const char* caption :
         {"All", "Collections", "Check Disbursements", "Cash Disbursements", "Others"}) {
        auto* b = new QRadioButton(QString::fromLatin1(caption));
        // The name is formed before the button is appended, so the size is the button's own index:
        // "RadioGroup1_0" for All up to "RadioGroup1_4" for Others. journalChoice returns the same
        // index, which makes the order of the captions significant.
        b->setObjectName(QStringLiteral("RadioGroup1_%1").arg(RadioGroup1.size()));
        RadioGroup1 << b;
        types->addWidget(b);
    }
    RadioGroup1.first()->setChecked(true);
    lstJEV = named(new QListWidget, "lstJEV");
    Button6 = ui::namedButton(QStringLiteral("Button6"), QStringLiteral("List"), this);
    Button8 = ui::namedButton(QStringLiteral("Button8"), QStringLiteral("Start"), this);
    Button9 = ui::namedButton(QStringLiteral("Button9"), QStringLiteral("End"), this);
    Label42 = named(new QLabel, "Label42");
    Label43 = named(new QLabel, "Label43");
    sJEVNum = named(new QLineEdit, "sJEVNum");
    SpeedButton2 = named(new QToolButton, "SpeedButton2");
    SpeedButton3 = named(new QToolButton, "SpeedButton3");
    SpeedButton7 = named(new QToolButton, "SpeedButton7");
    SpeedButton2->setText(QStringLiteral("..."));
    SpeedButton3->setText(QStringLiteral("Retrieve"));
    SpeedButton7->setText(QStringLiteral("Month"));
    sParticulars = named(new QLineEdit, "sParticulars");
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Search"), this);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Pending Approval"), this);
    // The window keeps no member for this box. FormShow finds it by the object name "CheckBox1"
    // and uses the result without a null test, so the name must stay the same in both places.
    auto* other = named(new QCheckBox(QStringLiteral("Other data")), "CheckBox1");
    connect(Button6, &QPushButton::clicked, this, &TfrmJEV2::Button6Click);
    connect(Button8, &QPushButton::clicked, this, &TfrmJEV2::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TfrmJEV2::Button9Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmJEV2::SpeedButton2Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TfrmJEV2::SpeedButton7Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmJEV2::Button2Click);
    connect(sParticulars, &QLineEdit::returnPressed, this, &TfrmJEV2::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmJEV2::Button1Click);

    auto* grid = new QGridLayout(tsSelect);
    grid->addWidget(new QLabel(QStringLiteral("Fund")), 0, 0);
    grid->addWidget(cbFund, 0, 1, 1, 2);
    grid->addWidget(Label7, 0, 3);
    grid->addWidget(ListBox11, 1, 0);
    grid->addWidget(ListBox12, 1, 1);
    grid->addWidget(lstJEV, 1, 2);
    grid->addLayout(types, 2, 0, 1, 3);
    grid->addLayout(ui::buttonRow({Button6, Button8, Button9, Label42, Label43}), 3, 0, 1, 3);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("JEV No.")));
    search->addWidget(sJEVNum);
    search->addWidget(SpeedButton2);
    search->addWidget(SpeedButton3);
    search->addWidget(SpeedButton7);
    search->addWidget(new QLabel(QStringLiteral("Particulars")));
    search->addWidget(sParticulars, 1);
    search->addWidget(Button2);
    search->addWidget(Button1);
    search->addWidget(other);
    grid->addLayout(search, 4, 0, 1, 4);

    // Record page: the fund, the journal's data page and the (flat) lines; tsReports stays empty.
    tsRecord = buildRecordPage();
    tsReports = named(new QWidget, "tsReports");

    PageControl1 = named(new QStackedWidget, "PageControl1");
    PageControl1->addWidget(tsSelect);
    PageControl1->addWidget(tsRecord);
    PageControl1->addWidget(tsReports);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(PageControl1, 1);
    tsSelectShow();
}

// Creates the record page and fills the members for its radio buttons, data pages and grid. The
// page is returned without a parent; the constructor adds it to PageControl1, which then owns it.
QWidget* TfrmJEV2::buildRecordPage() {
    auto* page = named(new QWidget, "tsRecord");
    lblFund = named(new QLabel, "lblFund");

    auto* types = new QGroupBox(QStringLiteral("Journal"));
    auto* typeRow = new QHBoxLayout(types);
    auto* typeGroup = new QButtonGroup(types);
    cbCollection = named(new QRadioButton(QStringLiteral("Cash Receipts")), "cbCollection");
    cbCheckDisbursement =
        named(new QRadioButton(QStringLiteral("Check Disbursement")), "cbCheckDisbursement");
    cbCashDisbursement = named(new QRadioButton(QStringLiteral("Cash Disbursement")), "cbCashDisbursement");
    cbOthers = named(new QRadioButton(QStringLiteral("General Journal")), "cbOthers");
    for (QRadioButton* b : {cbCollection, cbCheckDisbursement, cbCashDisbursement, cbOthers}) {
        typeGroup->addButton(b);
        typeRow->addWidget(b);
    }
    typeRow->addStretch();
    // Only cash receipts and check disbursements have a click of their own in this window.
    cbCashDisbursement->setEnabled(false);
    cbOthers->setEnabled(false);
    connect(cbCollection, &QRadioButton::clicked, this, &TfrmJEV2::cbCollectionClick);
    connect(cbCheckDisbursement, &QRadioButton::clicked, this, &TfrmJEV2::cbCheckDisbursementClick);

    // The journals' data pages, their tabs hidden: the journal type chooses the one shown.
    PageControl2 = named(new QStackedWidget, "PageControl2");
    tsCOL = dataPage("tsCOL", {{"Edit1", "Payor/Collector", "JEVDATACOL", "PAYOR"},
                               {"Edit2", "OR No.", "JEVDATACOL", "ORNUM"},
                               {"DPicker5", "OR Date", nullptr, nullptr},
                               {"edtRefNum", "Reference No.", "JEVDATACOL", "REFNUM"}});
    tsCKD = dataPage("tsCKD", {{"Edit6", "Payee", "JEVDATACKD", "PAYEE"},
                               {"Edit5", "Check No.", "JEVDATACKD", "CHECKNUM"},
                               {"DPicker4", "Check Date", nullptr, nullptr},
                               {"Edit9", "Invoice No", "JEVDATACKD", "INVOICENUM"},
                               {"DPicker1", "Invoice Date", nullptr, nullptr},
                               {"Edit7", "PO No.", "JEVDATACKD", "PONUM"},
                               {"DPicker2", "PO Date", nullptr, nullptr},
                               {"Edit8", "OR No.", "JEVDATACKD", "ORNUM"},
                               {"DPicker3", "OR Date", nullptr, nullptr},
                               {"edtRCI", "RCI #", "JEVDATACKD", "RCINUM"},
                               {"edtDVNum", "DV #", "JEVDATACKD", "DVNUM"}});
    tsCSD = dataPage("tsCSD", {{"Edit3", "Ref/RD No.", "JEVDATACSD", "REFNUM"},
                               {"edtSDO", "SDO Number", "JEVDATACSD", "SDONUM"},
                               {"Edit4", "Payee", "JEVDATACSD", "OFFICER"},
                               {"dPaid", "Date Paid", nullptr, nullptr},
                               {"Edit16", "Accountable Officer", "JEVDATACSD", "ACCOUNTABLE"}});
    tsGen = dataPage("tsGen", {{"edtPayeeGEN", "Payee", "JEVDATAGEN", "PAYEE"},
                               {"edtInvNumGEN", "Invoice No", "JEVDATAGEN", "INVOICENUM"},
                               {"dpInvDateGEN", "Invoice Date", nullptr, nullptr},
                               {"edtPONumGEN", "PO No.", "JEVDATAGEN", "PONUM"},
                               {"dpPODateGEN", "PO Date", nullptr, nullptr},
                               {"edtCheckNumGEN", "Check", "JEVDATAGEN", "CHECKNUM"}});
    for (QWidget* p : {tsCOL, tsCKD, tsCSD, tsGen})
        PageControl2->addWidget(p);

    // The line grid over D; nothing in this window keeps lines, so it only shows them.
    dModel_ = new data::TableModel(D, this);
    dModel_->setReadOnly(true);
    dModel_->setColumns({
        {.field = QStringLiteral("Center"), .title = QStringLiteral("Center"), .width = 80},
        {.field = QStringLiteral("Acct"), .title = QStringLiteral("Accounts and Explanation"), .width = 430},
        {.field = QStringLiteral("AcctCode"), .title = QStringLiteral("Acct Code"), .width = 110},
        {.field = QStringLiteral("Debit"),
         .title = QStringLiteral("Debit"),
         .width = 110,
         .format = data::kAmountBlankZeroFormat},
        {.field = QStringLiteral("Credit"),
         .title = QStringLiteral("Credit"),
         .width = 110,
         .format = data::kAmountBlankZeroFormat},
    });
    DBGrid2 = named(new QTableView, "DBGrid2");
    ui::attachTableModel(DBGrid2, dModel_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lblFund);
    layout->addWidget(types);
    layout->addWidget(PageControl2);
    layout->addWidget(DBGrid2, 1);
    // setChecked does not emit clicked, so cbCollectionClick does not run here. The matching data
    // page has to be selected by hand to agree with the checked button.
    cbCollection->setChecked(true);
    PageControl2->setCurrentWidget(tsCOL);
    return page;
}

TfrmJEV2::~TfrmJEV2() {
    // The global is cleared only if it points to this window, so destroying one window leaves a
    // pointer to another one intact.
    if (frmJEV2 == this) frmJEV2 = nullptr;
}

void TfrmJEV2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the user's fund, year and month choices from being reset by
    // FormShow.
    if (!event->spontaneous()) FormShow();
}

// Returns to the browse page and puts the toolbar in its browsing state, with Add enabled and
// Save, Back, Delete and Cancel disabled. It is used at construction, after FormShow has loaded
// the funds, and by Back.
void TfrmJEV2::tsSelectShow() {
    PageControl1->setCurrentWidget(tsSelect);
    for (QToolButton* b : {ToolButton3, ToolButton2, ToolButton5, ToolButton6})
        b->setEnabled(false);
    ToolButton4->setEnabled(true);
    // "Pending Approval" follows the configuration as it stands each time the page shows.
    db::Database* db = database();
    // Without a connection the setting cannot be read, so the button is hidden. If the read itself
    // fails, the error is shown and the button keeps its previous visibility.
    if (!db || !db->connected()) {
        Button1->setVisible(false);
        return;
    }
    try {
        Button1->setVisible(JEV2ControlMode(*db));
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
}

// Resets the browse page: fund label, saved year and month, cleared Start and End labels, and a
// fresh fund list. Without a connection, or when reading the funds fails, it stops before
// tsSelectShow and the combo keeps what it had.
void TfrmJEV2::FormShow() {
    // A trust fund's code carries its own code after "300", so only the first three characters are
    // compared: "30007" is still labelled as a trust fund.
    const QString code = Fund.fundCode.left(3);
    Label7->setText(code == QStringLiteral("100")   ? QStringLiteral("GENERAL FUND")
                    : code == QStringLiteral("300") ? QStringLiteral("TRUST FUND - ") + CurrentFundName
                    : code == QStringLiteral("200") ? QStringLiteral("SPECIAL EDUCATION FUND")
                                                    : QString());
    const ini::IniFile ini = ini::IniFile::program();
    findChild<QCheckBox*>(QStringLiteral("CheckBox1"))
        ->setChecked(ini.readInteger(QStringLiteral("Save"), QStringLiteral("JEVOtherData"), 0) >= 1);
    // The saved year is a position in the list, not a year, so the list must be loaded before that
    // position is selected.
    ListBox11->loadStartYear();
    ListBox11->selectIndex(ini.readInteger(QStringLiteral("Save"), QStringLiteral("JEVYear"), 0));
    ListBox12->selectIndex(ini.readInteger(QStringLiteral("Save"), QStringLiteral("JEVMM"), 0));
    Label42->clear();
    Label43->clear();
    db::Database* db = database();
    if (!db) return;
    if (!db->connected()) return;
    try {
        const QStringList entries = JEV2FundEntries(*db);
        cbFund->clear();
        cbFund->addItems(entries);
        // addItems on an empty combo selects its first entry. Setting -1 undoes that, so no fund
        // is in effect until the user picks one.
        cbFund->setCurrentIndex(-1);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    tsSelectShow();
}

// Refreshes Fund from the combo at the moment of use, so handlers never work with an earlier
// choice. True means only that the lookup did not fail: with nothing selected it still returns
// true and fundCode is empty. On a database error the message is shown and Fund keeps its old
// value.
bool TfrmJEV2::chooseFund() {
    db::Database* db = database();
    if (!db) return false;
    try {
        Fund = JEV2FundOfEntry(*db, cbFund->currentText());
        return true;
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return false;
    }
}

// Gives the index of the checked type, which is passed on to the month queries. Index 0, All, is
// also the answer if no button is checked.
int TfrmJEV2::journalChoice() const {
    for (int i = 0; i < RadioGroup1.size(); ++i)
        if (RadioGroup1[i]->isChecked()) return i;
    return 0;
}

void TfrmJEV2::cbCollectionClick() {
    PageControl2->setCurrentWidget(tsCOL);
}

void TfrmJEV2::cbCheckDisbursementClick() {
    PageControl2->setCurrentWidget(tsCKD);
}

void TfrmJEV2::ToolButton1Click() {
    close();
}

void TfrmJEV2::ToolButton2Click() {
    tsSelectShow();
}

// Opens the record page for a new voucher. The edit lock date is loaded first, so if that fails
// the window stays on the browse page with D and Mode unchanged.
void TfrmJEV2::ToolButton4Click() {
    db::Database* db = database();
    if (!db || !chooseFund()) return;
    // Only general fund entries contain a unit name, which is the part after the prefix; for other
    // funds the name passed is empty.
    const QString unitName = Fund.fundCode == QStringLiteral("100")
                                 ? cbFund->currentText().mid(kGeneral.size()).trimmed()
                                 : QString();
    try {
        EditLockDate = LoadEditLockDate(*db, Fund.fundCode, unitName);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    D.emptyTable();
    lblFund->setText(cbFund->currentText());
    Mode = QStringLiteral("ADD");
    ToolButton2->setEnabled(true);
    ToolButton6->setEnabled(true);
    PageControl1->setCurrentWidget(tsRecord);
}

// Lists the numbers for the chosen fund, year, month and journal type. They are fetched before the
// old list is cleared, so a failed query leaves the previous list in place, while having no fund
// selected empties it.
void TfrmJEV2::Button6Click() {
    db::Database* db = database();
    if (!db || !chooseFund()) return;
    QStringList numbers;
    if (!Fund.fundCode.isEmpty()) {
        try {
            numbers = MonthJEVList(*db, {Fund.fundCode, ListBox11->selectedYear().value_or(0),
                                         ListBox12->selectedMonth(), journalChoice()});
        } catch (const db::DbError& e) {
            ui::prompts().error(this, e.message());
            return;
        }
    }
    JEVList.emptyTable();
    // JEVList and lstJEV receive the same numbers in the same order, both starting at the first
    // one, so a row in one matches the record in the other.
    for (const QString& n : numbers)
        JEVList.appendRecord({n});
    JEVList.first();
    lstJEV->clear();
    lstJEV->addItems(numbers);
    if (!numbers.isEmpty()) lstJEV->setCurrentRow(0);
}

// Copies the highlighted number to the Start label; Button9Click does the same for End. With no
// current item the label keeps its text.
void TfrmJEV2::Button8Click() {
    if (lstJEV->currentItem()) Label42->setText(lstJEV->currentItem()->text());
}

void TfrmJEV2::Button9Click() {
    if (lstJEV->currentItem()) Label43->setText(lstJEV->currentItem()->text());
}

// Common end of the lookups. An empty row means nothing was chosen and changes nothing. Otherwise
// the row's JEVNUM goes into the number field, and JEVStatus is replaced only when setStatus is
// true: the number and month lookups clear it, the pending list sets "PENDING", and the
// particulars search leaves it as it was.
void TfrmJEV2::picked(const std::optional<LookupRow>& row, const QString& status, bool setStatus) {
    if (!row) return;
    sJEVNum->setText(row->value(QStringLiteral("JEVNUM")).trimmed());
    if (setStatus) JEVStatus = status;
    SpeedButton3->click(); // nothing is retrieved in this window
}

void TfrmJEV2::SpeedButton2Click() {
    // The second test is needed because chooseFund succeeds even with no entry selected; without
    // it the lookup would run with an empty fund code.
    if (!chooseFund() || Fund.fundCode.isEmpty()) return;
    picked(picker_(this, MatchingJEVLookup(Fund.fundCode, sJEVNum->text().trimmed())), {}, true);
}

void TfrmJEV2::SpeedButton7Click() {
    if (!chooseFund() || Fund.fundCode.isEmpty()) return;
    picked(picker_(this, MonthJEVLookup({Fund.fundCode, ListBox11->selectedYear().value_or(0),
                                         ListBox12->selectedMonth(), journalChoice()})),
           {}, true);
}

void TfrmJEV2::Button2Click() {
    if (!chooseFund() || Fund.fundCode.isEmpty()) return;
    picked(picker_(this, ParticularsJEVLookup(Fund.fundCode, sParticulars->text().trimmed())), {}, false);
}

void TfrmJEV2::Button1Click() {
    db::Database* db = database();
    if (!db || !chooseFund()) return;
    // The pending vouchers of every fund, whatever entry is chosen.
    QStringList pending;
    const std::optional<QString> number =
        PickPendingJEV(this, *db, QString(), CurrentUserID, true, pending, picker_);
    // PickPendingJEV yields just a number, so it is wrapped in a row under the JEVNUM key that
    // picked reads.
    if (number) picked(LookupRow{{QStringLiteral("JEVNUM"), *number}}, QStringLiteral("PENDING"), true);
}

} // namespace vantor
