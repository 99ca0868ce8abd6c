// The browse page of the voucher window: fund choice, the search box, the period and journal-type filters,
// the month's vouchers and the batch-print range.
#include "jev/window/JEV.h"

#include "core/DataModule.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/TableNames.h"
#include "core/window/FundButtons.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/YearList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor {

namespace {

using ui::named;

QLabel* caption(const QString& text) {
    return new QLabel(text);
}

} // namespace

// Creates the browse controls and connects them to their handlers. It has to run before the
// methods below, which use these members without a null check. The page is returned without a
// parent, so the caller has to place it; the layouts make the controls children of their boxes and
// of the page.
QWidget* TfrmJEV::buildBrowsePage() {
    auto* page = named(new QWidget, QStringLiteral("tsGrid"));

    // Fund choice.
    auto* funds = new QGroupBox(QStringLiteral("Fund"));
    Button3 = named(new QPushButton(QStringLiteral("General Fund")), QStringLiteral("Button3"));
    Button4 = named(new QPushButton(QStringLiteral("SEF")), QStringLiteral("Button4"));
    Button5 = named(new QPushButton(QStringLiteral("Trust Fund")), QStringLiteral("Button5"));
    Button15 = named(new QPushButton(QStringLiteral("SHF")), QStringLiteral("Button15"));
    Label7 = named(new QLabel, QStringLiteral("Label7"));
    QFont big = Label7->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    Label7->setFont(big);
    Label7->setStyleSheet(QStringLiteral("color: navy"));
    Label40 = named(new QLabel, QStringLiteral("Label40"));
    // Holds a trust fund's own code and stays hidden until currentFundChanged finds such a fund.
    Label40->hide();
    auto* fundGrid = new QGridLayout(funds);
    fundGrid->addWidget(Button3, 0, 0);
    fundGrid->addWidget(Button4, 0, 1);
    fundGrid->addWidget(Button5, 1, 0);
    fundGrid->addWidget(Button15, 1, 1);
    fundGrid->addWidget(Label7, 2, 0, 1, 2);
    fundGrid->addWidget(Label40, 3, 0, 1, 2);
    connect(Button3, &QPushButton::clicked, this, &TfrmJEV::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmJEV::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmJEV::Button5Click);
    connect(Button15, &QPushButton::clicked, this, &TfrmJEV::Button15Click);

    // Search by number.
    auto* search = new QGroupBox(QStringLiteral("Search"));
    sJEVNum = named(new QLineEdit, QStringLiteral("sJEVNum"));
    // textEdited fires for typing but not for setText, so the call inside does not start the
    // handler again, and numbers set by code are not put in capitals here. setText moves the
    // cursor to the end, so its position is saved and restored; otherwise typing in the middle of
    // a number would jump.
    connect(sJEVNum, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int pos = sJEVNum->cursorPosition();
        sJEVNum->setText(text.toUpper());
        sJEVNum->setCursorPosition(pos);
    });
    SpeedButton2 = named(new QPushButton(QStringLiteral("...")), QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("Matching JEV numbers"));
    SpeedButton2->setFixedWidth(32);
    SpeedButton3 = named(new QPushButton(QStringLiteral("Retrieve")), QStringLiteral("SpeedButton3"));
    SpeedButton3->setToolTip(QStringLiteral("Retrieve specific record"));
    auto* searchRow = new QHBoxLayout(search);
    searchRow->addWidget(caption(QStringLiteral("JEV No.")));
    searchRow->addWidget(sJEVNum, 1);
    searchRow->addWidget(SpeedButton2);
    searchRow->addWidget(SpeedButton3);
    // Enter and the Retrieve button are not the same: Enter goes through sJEVNumEnter, which takes
    // approved vouchers only and falls back to the lookup.
    connect(sJEVNum, &QLineEdit::returnPressed, this, &TfrmJEV::sJEVNumEnter);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmJEV::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmJEV::SpeedButton3Click);

    // Period and journal type.
    auto* period = new QGroupBox(QStringLiteral("Period"));
    ListBox11 = named(new ui::YearList, QStringLiteral("ListBox11"));
    ListBox12 = named(new ui::MonthList, QStringLiteral("ListBox12"));
    ListBox11->setFixedWidth(90);
    ListBox12->setFixedWidth(120);
    // Both lists get the height of twelve rows plus frame and a small margin: with rows of 17
    // pixels and a frame of 1 that is 17 * 12 + 2 + 4 = 210. The row height is measured on row 0,
    // so the lists must already hold entries. The list type is spelled out because the two
    // pointers have different classes.
    for (QListWidget* list : std::initializer_list<QListWidget*>{ListBox11, ListBox12})
        list->setFixedHeight(list->sizeHintForRow(0) * 12 + 2 * list->frameWidth() + 4);
    SpeedButton7 = named(new QPushButton(QStringLiteral("Lookup")), QStringLiteral("SpeedButton7"));
    SpeedButton7->setToolTip(QStringLiteral("The month's vouchers"));
    connect(SpeedButton7, &QPushButton::clicked, this, &TfrmJEV::SpeedButton7Click);
    auto* periodGrid = new QGridLayout(period);
    periodGrid->addWidget(caption(QStringLiteral("Year")), 0, 0);
    periodGrid->addWidget(caption(QStringLiteral("Month")), 0, 1);
    periodGrid->addWidget(ListBox11, 1, 0);
    periodGrid->addWidget(ListBox12, 1, 1);
    periodGrid->addWidget(SpeedButton7, 2, 1, Qt::AlignRight);

    RadioGroup1 =
        named(new QGroupBox(QStringLiteral("Select Type of Journal ")), QStringLiteral("RadioGroup1"));
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    auto* types = new QVBoxLayout(RadioGroup1);
    const QStringList typeNames{QStringLiteral("ALL"), QStringLiteral("CASH RECEIPTS"),
                                QStringLiteral("CHECK DISBURSEMENTS"), QStringLiteral("CASH DISBURSEMENTS"),
                                QStringLiteral("GENERAL JOURNAL")};
    // The button's id is its position in typeNames, and JournalChoice hands that id to the month
    // filter: 0 is ALL, 2 is CHECK DISBURSEMENTS, 4 is GENERAL JOURNAL. Reordering the names would
    // change what the filter asks for.
    for (int i = 0; i < typeNames.size(); ++i) {
        auto* b = new QRadioButton(typeNames[i]);
        RadioGroup1Items->addButton(b, i);
        types->addWidget(b);
    }
    RadioGroup1Items->button(0)->setChecked(true);
    Button1 = named(new QPushButton(QStringLiteral("Pending Approval")), QStringLiteral("Button1"));
    // Starts hidden; building the page does not decide whether approval is in use.
    Button1->hide();
    connect(Button1, &QPushButton::clicked, this, &TfrmJEV::Button1Click);
    CheckBox4 = named(new QCheckBox(QStringLiteral("Ascending")), QStringLiteral("CheckBox4"));
    // clicked fires for the user's click and not for setChecked, so setting the box from code
    // writes nothing to the ini file. If the write fails the message is shown and the box keeps
    // its new state for this session.
    connect(CheckBox4, &QCheckBox::clicked, this, [this] {
        try {
            ini::IniFile::program().writeString(QStringLiteral("SAVE"), QStringLiteral("LOOKUPJEVORDER"),
                                                CheckBox4->isChecked() ? QStringLiteral("A")
                                                                       : QStringLiteral("D"));
        } catch (const ini::IniError& e) {
            ui::prompts().error(this, QString::fromUtf8(e.what()));
        }
    });
    types->addSpacing(8);
    types->addWidget(Button1);
    types->addWidget(CheckBox4);
    types->addStretch();

    // Batch printing over the month's list.
    auto* batch = new QGroupBox(QStringLiteral(" Batch Printing "));
    Button6 = named(new QPushButton(QStringLiteral("List")), QStringLiteral("Button6"));
    connect(Button6, &QPushButton::clicked, this, &TfrmJEV::Button6Click);
    // The model reads straight from JEVList, so the grid has no copy of its own and fillMonthList
    // only has to refill the table.
    auto* listModel = new data::TableModel(JEVList, this);
    listModel->setColumns(
        {{.field = QStringLiteral("JevNum"), .title = QStringLiteral("JEV No."), .width = 200}});
    DBGrid3 = named(new QTableView, QStringLiteral("DBGrid3"));
    ui::attachTableModel(DBGrid3, listModel);
    DBGrid3->horizontalHeader()->setStretchLastSection(true);
    // Takes the number from JEVList's current record, not from the index clicked. On an empty list
    // there is no record to read, hence the check.
    connect(DBGrid3, &QTableView::doubleClicked, this, [this] {
        if (JEVList.isEmpty()) return;
        sJEVNum->setText(JEVList.asString(QStringLiteral("JevNum")));
        SpeedButton3->click();
    });
    Button8 = named(new QPushButton(QStringLiteral("Start")), QStringLiteral("Button8"));
    Button9 = named(new QPushButton(QStringLiteral("End")), QStringLiteral("Button9"));
    Label42 = named(new QLabel, QStringLiteral("Label42"));
    Label43 = named(new QLabel, QStringLiteral("Label43"));
    connect(Button8, &QPushButton::clicked, this, &TfrmJEV::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TfrmJEV::Button9Click);
    Button7 = named(new QPushButton(QStringLiteral("Print")), QStringLiteral("Button7"));
    // These two exclude each other because both become children of the batch box. The journal
    // types sit in another box with their own button group, so choosing Half or Full does not
    // clear them.
    RadioButton2 = named(new QRadioButton(QStringLiteral("Half")), QStringLiteral("RadioButton2"));
    RadioButton6 = named(new QRadioButton(QStringLiteral("Full")), QStringLiteral("RadioButton6"));
    CheckBox2 = named(new QCheckBox(QStringLiteral("Preview")), QStringLiteral("CheckBox2"));
    connect(Button7, &QPushButton::clicked, this, &TfrmJEV::Button7Click);
    auto* batchGrid = new QGridLayout(batch);
    batchGrid->addWidget(Button6, 0, 0);
    // The grid spans rows 1 to 6 while the controls beside it end at row 5. Row 6 takes the spare
    // height, which keeps those controls together at the top.
    batchGrid->addWidget(DBGrid3, 1, 0, 6, 1);
    batchGrid->addWidget(Button8, 1, 1);
    batchGrid->addWidget(Label42, 1, 2);
    batchGrid->addWidget(Button9, 2, 1);
    batchGrid->addWidget(Label43, 2, 2);
    batchGrid->addWidget(RadioButton2, 3, 1);
    batchGrid->addWidget(RadioButton6, 3, 2);
    batchGrid->addWidget(CheckBox2, 4, 1);
    batchGrid->addWidget(Button7, 5, 1);
    batchGrid->setColumnStretch(0, 1);
    // Keeps room for the Start and End numbers, whose labels are empty at first, so that filling
    // them does not squeeze the grid.
    batchGrid->setColumnMinimumWidth(2, 130);
    batchGrid->setRowStretch(6, 1);

    Label8 = named(new QLabel(QStringLiteral("SAVED")), QStringLiteral("Label8"));
    QFont saved = Label8->font();
    saved.setPointSize(saved.pointSize() + 8);
    saved.setBold(true);
    Label8->setFont(saved);
    Label8->setStyleSheet(QStringLiteral("color: green"));
    Label8->hide();
    Label11 = named(new QLabel(QStringLiteral("[INSERT] = ADD")), QStringLiteral("Label11"));

    auto* left = new QVBoxLayout;
    left->addWidget(funds);
    left->addWidget(search);
    auto* filters = new QHBoxLayout;
    filters->addWidget(period);
    filters->addWidget(RadioGroup1);
    filters->addStretch();
    left->addLayout(filters);
    left->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label11);
    bottom->addStretch();
    bottom->addWidget(Label8);
    left->addLayout(bottom);

    auto* layout = new QHBoxLayout(page);
    // The batch box and the search boxes below it get the same width, so the right column lines up
    // and extra window width goes to the left side.
    batch->setFixedWidth(440);
    layout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(batch, 1);
    QWidget* find = buildSearchBoxes();
    find->setFixedWidth(440);
    right->addWidget(find);
    layout->addLayout(right);
    return page;
}

int TfrmJEV::JournalChoice() const {
    // checkedId is -1 when no button is checked; that becomes 0, the same as ALL, while 3 stays 3.
    return std::max(0, RadioGroup1Items->checkedId());
}

// ---- Fund buttons
// ------------------------------------------------------------------------------------------

void TfrmJEV::useFund(const FundChoice& fund) {
    // The fund is remembered only when UseFundButton reports success, so a refused change does not
    // replace the fund stored before.
    if (UseFundButton(this, fund)) rememberFund();
}

// Failing to store the choice is reported but does not undo it; the fund stays current.
void TfrmJEV::rememberFund() {
    try {
        RememberJEVFund();
    } catch (const ini::IniError& e) {
        ui::prompts().error(this, QString::fromUtf8(e.what()));
    }
}

void TfrmJEV::Button3Click() {
    useFund(kGeneralFund);
}
void TfrmJEV::Button4Click() {
    useFund(kSpecialEducationFund);
}
void TfrmJEV::Button15Click() {
    useFund(kSpecialHealthFund);
}

void TfrmJEV::Button5Click() {
    // A trust fund has to be picked from several, so this goes through ChooseTrustFund and not
    // useFund; when it returns false nothing is remembered.
    if (ChooseTrustFund(this)) rememberFund();
}

// Whichever window changed the fund, the caption shows it and a listed month is listed again for it.
void TfrmJEV::currentFundChanged() {
    setFundCaption();
    const bool trust = CurrentFundCode.startsWith(QStringLiteral("300"));
    // Drops the "300" in front and shows the rest: "30012" gives "12". For other funds the label
    // is emptied and hidden.
    Label40->setText(trust ? CurrentFundCode.mid(3) : QString());
    Label40->setVisible(trust);
    // A login makes its fund current before it connects: nothing is read without a connection.
    if (!monthListed_ || !DataModule1 || !DataModule1->IBDatabase1.connected()) return;
    // Uses chosenMonth and not monthFilter: the user changed the fund and did not ask for a list,
    // so a missing year or month passes without a message.
    if (const auto filter = chosenMonth()) fillMonthList(*filter);
}

// ---- The month's vouchers
// ----------------------------------------------------------------------------------

std::optional<JEVMonthFilter> TfrmJEV::chosenMonth() const {
    // The filter is built afresh from the controls and the current fund on every call, so it is
    // not to be kept across a fund change. A missing year, or a month below 1, means that nothing
    // is selected.
    const auto year = ListBox11->selectedYear();
    const int month = ListBox12->selectedMonth();
    if (!year || month < 1) return std::nullopt;
    return JEVMonthFilter{CurrentFundCode, *year, month, JournalChoice()};
}

// For the buttons that need a month: same as chosenMonth, but tells the user when the choice is
// incomplete. Callers only have to stop on an empty result.
std::optional<JEVMonthFilter> TfrmJEV::monthFilter() {
    const auto filter = chosenMonth();
    if (!filter) ui::prompts().information(this, QStringLiteral("Select a year and a month first."));
    return filter;
}

void TfrmJEV::Button6Click() {
    if (const auto filter = monthFilter()) fillMonthList(*filter);
}

void TfrmJEV::fillMonthList(const JEVMonthFilter& filter) {
    if (!DataModule1) return;
    QStringList numbers;
    try {
        // The numbers are read completely before the table is touched, so a database error leaves
        // the previous list on screen.
        numbers = MonthJEVList(DataModule1->IBDatabase1, filter);
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
        return;
    }
    // Holds the grid back while the table is emptied and refilled; each call needs its
    // enableControls below, or the grid would stop following the table.
    JEVList.disableControls();
    JEVList.emptyTable();
    for (const QString& n : numbers)
        JEVList.appendRecord({n});
    // Makes the first voucher current, since Start, End and the double click read the current
    // record.
    JEVList.first();
    JEVList.enableControls();
    // Set even when the month has no vouchers. From now on currentFundChanged lists the month
    // again for a new fund.
    monthListed_ = true;
}

// Uses the same filter as the List button but offers the vouchers in the picker and retrieves the
// chosen one; JEVList and the batch range are not touched.
void TfrmJEV::SpeedButton7Click() {
    const auto filter = monthFilter();
    if (!filter) return;
    const auto row = picker_(this, MonthJEVLookup(*filter));
    if (!row) return;
    JEVStatus.clear();
    sJEVNum->setText(row->value(QStringLiteral("JEVNUM")));
    SpeedButton3->click();
}

// Copies the current record's number into the label as text, so moving through the list afterwards
// does not change it. An empty list leaves the label alone.
void TfrmJEV::Button8Click() {
    if (!JEVList.isEmpty()) Label42->setText(JEVList.asString(QStringLiteral("JevNum")));
}

// The other end of the range, taken the same way: move to the last voucher wanted in the grid,
// then press End.
void TfrmJEV::Button9Click() {
    if (!JEVList.isEmpty()) Label43->setText(JEVList.asString(QStringLiteral("JevNum")));
}

} // namespace vantor
