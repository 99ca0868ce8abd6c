// The voucher window's searches and look-ups: the browse page's boxes that find a voucher by a number it
// carries, its particulars or its payee; the record page's name look-ups, next check number and trust-fund
// project; and the line grid's "Copy" and "Paste". The requests and the clipboard rows are built in
// JEVSearch and JEVClipboard; the handlers here read the boxes and show what comes back.
#include "jev/window/JEV.h"

#include "core/ColumnWidths.h"
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "jev/ErrorMessage.h"
#include "jev/JEVClipboard.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace vantor {

namespace {

using ui::named;

// The caption decides the width: "..." gives a narrow button of 32 pixels beside its box, while
// other captions leave the width to the layout.
QPushButton* searchButton(const QString& name, const QString& caption) {
    auto* b = named(new QPushButton(caption), name);
    if (caption == QStringLiteral("...")) b->setFixedWidth(32);
    return b;
}

} // namespace

QWidget* TfrmJEV::buildSearchBoxes() {
    auto* box = new QGroupBox(QStringLiteral("Find Voucher"));
    auto* grid = new QGridLayout(box);
    // edit refers to the window's own member pointer, so assigning it in the loop sets Edit12,
    // Edit10 and the rest, although the array itself is const and local.
    struct NumberSearch {
        QLineEdit*& edit;
        const char* name;
        const char* caption;
        const char* button;
        JEVSearch search;
    };
    const NumberSearch numbers[] = {
        {Edit12, "Edit12", "OR No.", "btnORSearch", JEVSearch::OR},
        {Edit10, "Edit10", "Invoice No.", "btnInvoiceSearch", JEVSearch::Invoice},
        {Edit11, "Edit11", "PO No.", "btnPOSearch", JEVSearch::PO},
        {Edit13, "Edit13", "Check No.", "btnCheckSearch", JEVSearch::Check},
        {sDVNum, "sDVNum", "DV No.", "btnDVSearch", JEVSearch::DV},
        {sOBRNum, "sOBRNum", "OBR No.", "btnOBRSearch", JEVSearch::OBR},
    };
    int row = 0;
    for (const NumberSearch& n : numbers) {
        QLineEdit* edit = n.edit = named(new QLineEdit, QString::fromLatin1(n.name));
        edit->setMaxLength(kSearchTextWidth);
        QPushButton* button = searchButton(QString::fromLatin1(n.button), QStringLiteral("..."));
        // The lambda outlives the array, so it takes its own copies of the search kind and the box
        // pointer; a captured reference to n would dangle.
        const JEVSearch search = n.search;
        const auto run = [this, edit, search] { SearchClick(search, edit->text()); };
        connect(edit, &QLineEdit::returnPressed, this, run);
        connect(button, &QPushButton::clicked, this, run);
        // Two searches a row.
        const int r = row / 2;
        // Each search takes three columns: caption, box and button. For row 3, r = 3 / 2 = 1 and c
        // = 1 * 3 = 3, so it sits in the right half of the second line.
        const int c = (row % 2) * 3;
        grid->addWidget(new QLabel(QString::fromLatin1(n.caption)), r, c);
        grid->addWidget(edit, r, c + 1);
        grid->addWidget(button, r, c + 2);
        ++row;
    }
    const int words = (row + 1) / 2;

    sParticulars = named(new QLineEdit, QStringLiteral("sParticulars"));
    sParticulars->setMaxLength(kSearchTextWidth);
    btnParticularsSearch = searchButton(QStringLiteral("btnParticularsSearch"), QStringLiteral("Search"));
    const auto particulars = [this] { SearchClick(JEVSearch::Particulars, sParticulars->text()); };
    connect(sParticulars, &QLineEdit::returnPressed, this, particulars);
    connect(btnParticularsSearch, &QPushButton::clicked, this, particulars);
    grid->addWidget(new QLabel(QStringLiteral("Particulars")), words, 0);
    grid->addWidget(sParticulars, words, 1, 1, 4);
    grid->addWidget(btnParticularsSearch, words, 5);

    sPayee = named(new QLineEdit, QStringLiteral("sPayee"));
    sPayee->setMaxLength(kSearchTextWidth);
    rbPayeeCheck = named(new QRadioButton(QStringLiteral("Check")), QStringLiteral("rbPayeeCheck"));
    rbPayeeCash = named(new QRadioButton(QStringLiteral("Cash")), QStringLiteral("rbPayeeCash"));
    btnPayeeSearch = searchButton(QStringLiteral("btnPayeeSearch"), QStringLiteral("Search"));
    connect(sPayee, &QLineEdit::returnPressed, this, &TfrmJEV::PayeeSearchClick);
    connect(btnPayeeSearch, &QPushButton::clicked, this, &TfrmJEV::PayeeSearchClick);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(sPayee, 1);
    kinds->addWidget(rbPayeeCheck);
    kinds->addWidget(rbPayeeCash);
    grid->addWidget(new QLabel(QStringLiteral("Payee")), words + 1, 0);
    grid->addLayout(kinds, words + 1, 1, 1, 4);
    grid->addWidget(btnPayeeSearch, words + 1, 5);
    // Columns 1 and 4 hold the number boxes of the left and right halves, so the boxes take the
    // spare width and the captions and buttons do not.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    return box;
}

// Common end of the number, particulars and payee searches: whatever the row was found by, only
// its JEVNUM is used. It goes into sJEVNum, and the click on SpeedButton3 does the retrieving, so
// a search needs no retrieve code of its own. A cancelled pick leaves sJEVNum as it was.
void TfrmJEV::SearchClick(JEVSearch search, const QString& text) {
    // Each search reads the fund once; a search over every fund may retrieve a voucher of another fund,
    // which the retrieve then makes current.
    const auto row = picker_(this, JEVSearchLookup(search, CurrentFundCode, text));
    if (!row) return;
    sJEVNum->setText(row->value(QStringLiteral("JEVNUM")).trimmed());
    SpeedButton3->click();
}

// With neither button chosen, Check is ticked on screen, so the user can see which kind was
// searched.
void TfrmJEV::PayeeSearchClick() {
    if (!rbPayeeCheck->isChecked() && !rbPayeeCash->isChecked()) rbPayeeCheck->setChecked(true);
    SearchClick(rbPayeeCash->isChecked() ? JEVSearch::CashPayee : JEVSearch::CheckPayee, sPayee->text());
}

// ---- Record page look-ups -------------------------------------------------------------------------------

void TfrmJEV::connectRecordLookups() {
    // Enter in Edit1 starts from the payor list, while SpeedButton12 goes straight to the
    // personnel list for the same box. edtPayeeGEN and SpeedButton14 differ in the same way,
    // starting from the payee list. Edit6 and SpeedButton13 share one handler.
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmJEV::Edit1Enter);
    connect(SpeedButton12, &QPushButton::clicked, this, &TfrmJEV::SpeedButton12Click);
    connect(Edit6, &QLineEdit::returnPressed, this, &TfrmJEV::Edit6Enter);
    connect(SpeedButton13, &QPushButton::clicked, this, &TfrmJEV::Edit6Enter);
    connect(Edit4, &QLineEdit::returnPressed, this, &TfrmJEV::Edit4Enter);
    connect(edtPayeeGEN, &QLineEdit::returnPressed, this, &TfrmJEV::edtPayeeGENEnter);
    connect(SpeedButton14, &QPushButton::clicked, this, &TfrmJEV::SpeedButton14Click);
    connect(SpeedButton20, &QPushButton::clicked, this, &TfrmJEV::SpeedButton20Click);
    connect(SpeedButton23, &QPushButton::clicked, this, &TfrmJEV::SpeedButton23Click);

    PopupMenu1 = named(new QMenu(this), QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Copy"), this, &TfrmJEV::Copy1Click)
        ->setObjectName(QStringLiteral("Copy1"));
    PopupMenu1->addAction(QStringLiteral("Paste"), this, &TfrmJEV::Paste1Click)
        ->setObjectName(QStringLiteral("Paste1"));
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in viewport coordinates, so it is mapped through the viewport; mapping it
    // through the grid would shift the menu by the size of the headers.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(at)); });
}

namespace {

// A name look-up into its box: the name picked, trimmed; Cancel leaves the box as it was.
bool pickName(QWidget* parent, const LookupPicker& picker, const LookupRequest& request, QLineEdit* box) {
    const auto row = picker(parent, request);
    if (!row) return false;
    // The request itself names the column that holds the name, so one helper serves all these
    // lists.
    box->setText(row->value(request.ReturnField).trimmed());
    return true;
}

} // namespace

void TfrmJEV::Edit1Enter() {
    if (!pickName(this, picker_, JEVNameLookup(JEVNameList::Payor, Edit1->text()), Edit1)) return;
    // This one payor leads to a second list, of personnel, opened with an empty search text.
    // Cancelling the second list leaves kPersonnelPayor itself in the box, because the first pick
    // has already been written there.
    if (Edit1->text() == kPersonnelPayor)
        pickName(this, picker_, JEVNameLookup(JEVNameList::Personnel, QString()), Edit1);
}

void TfrmJEV::SpeedButton12Click() {
    pickName(this, picker_, JEVNameLookup(JEVNameList::Personnel, Edit1->text()), Edit1);
}

void TfrmJEV::Edit6Enter() {
    pickName(this, picker_, CheckPayeeHistoryLookup(Voucher.Fund.Code, Edit6->text()), Edit6);
}

void TfrmJEV::Edit4Enter() {
    pickName(this, picker_, JEVNameLookup(JEVNameList::Payee, Edit4->text()), Edit4);
}

void TfrmJEV::edtPayeeGENEnter() {
    pickName(this, picker_, JEVNameLookup(JEVNameList::Payee, edtPayeeGEN->text()), edtPayeeGEN);
}

void TfrmJEV::SpeedButton14Click() {
    pickName(this, picker_, JEVNameLookup(JEVNameList::Personnel, edtPayeeGEN->text()), edtPayeeGEN);
}

void TfrmJEV::SpeedButton20Click() {
    if (!DataModule1) return;
    // A cell still being edited is finished first, since the bank subsidiary is worked out from
    // the voucher's data and not from the grid's editor.
    finishCellEdit();
    try {
        const QString bank = BankSubsidiaryOf(Voucher);
        // Without a proposal the number in Edit5 stays as it was.
        if (const auto next = ProposeCheckNumber(DataModule1->IBDatabase1, Voucher.Fund.Code, bank))
            Edit5->setText(*next);
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
    }
}

void TfrmJEV::SpeedButton23Click() {
    const auto row = picker_(this, TrustProjectLookup());
    if (!row) return;
    const TrustProject project = TrustProjectOf(*row);
    lblProjCode->setText(project.Code);
    lblProjName->setText(project.Name);
    // Labels send no signal when their text is set, so the change has to be marked here. A
    // cancelled pick returns earlier and marks nothing.
    RecordChanges.markChanged();
}

// ---- The lines' clipboard
// ----------------------------------------------------------------------------------

void TfrmJEV::Copy1Click() {
    finishCellEdit();
    try {
        QApplication::clipboard()->setText(CopyJEVLines(Voucher, Memo1->toPlainText()));
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
    }
}

void TfrmJEV::Paste1Click() {
    if (!DataModule1) return;
    finishCellEdit();
    db::Database& db = DataModule1->IBDatabase1;
    JEVLinesPaste pasted;
    try {
        // The account names are fetched through a callback, so the database is reached only by the
        // lambda given here. The memo and the totals are left alone until the result has been
        // checked.
        pasted = PasteJEVLines(
            Voucher, QApplication::clipboard()->text(),
            [&db](const QStringList& codes) { return ChartAccountNames(db, codes); },
            ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("PARTICULARS")));
    } catch (const std::exception& e) {
        ui::prompts().error(this, ErrorMessage(e));
        return;
    }
    // A paste can fail in two ways, by an exception above or by a text in Error; both return
    // before the memo is replaced.
    if (!pasted.Error.isEmpty()) {
        ui::prompts().error(this, pasted.Error);
        return;
    }
    // Particulars without lines still count as a paste, so this message appears only when neither
    // came back.
    if (pasted.Rows == 0 && !pasted.Particulars) {
        ui::prompts().information(this, QStringLiteral("The clipboard holds no voucher lines."));
        return;
    }
    if (pasted.Particulars) Memo1->setPlainText(*pasted.Particulars);
    refreshTotals();
    if (pasted.ParticularsCut)
        ui::prompts().information(
            this, ParticularsCutMessage(ColumnWidth(QStringLiteral("JEVH"), QStringLiteral("PARTICULARS"))));
}

} // namespace vantor
