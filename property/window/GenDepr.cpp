/*
 * Turns one month of depreciation into voucher lines in three steps that share the table J.
 * Generating fills J and notes its month; opening a line reads J's current record and lists the
 * assets behind it for that same month; creating the voucher copies the rows of J and the shown
 * totals to the voucher window. Work that can fail on the database runs inside guarded(), which
 * reports the error in a box and lets the dialog stay open.
 */
#include "property/window/GenDepr.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"
#include "platform/ui/GridHelpers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vantor::property {

using data::FieldType;
using ui::named;

namespace {
// Three sections parted by semicolons: positive, negative in parentheses, and zero as a blank. A
// line with a zero credit thus shows an empty cell there, while -50 shows as (50.00).
const QString kMoney = QStringLiteral(",0.00;(,0.00); ");

// A database error, or any other, as the error box's text.
template <class Fn> void guarded(QWidget* parent, Fn&& fn) {
    // Nothing is rolled back here: whatever fn changed before it threw stays changed. Code passed
    // in must therefore do its reading before it clears anything that should survive an error.
    try {
        fn();
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
    } catch (const std::exception& e) {
        ui::prompts().error(parent, QString::fromStdString(e.what()));
    }
}
} // namespace

TdlgGenDepr::TdlgGenDepr(QWidget* parent) : TdlgGenDepr(DataModule1->IBDatabase1, parent) {}

// The database is kept by reference and must outlive the dialog. J and Assets get their fields
// before build() attaches models that name them. Seq has no column in the grid; it is kept for
// tsRecordShow, which hands it to AssetsOfLine with the rest of the line.
TdlgGenDepr::TdlgGenDepr(db::Database& database, QWidget* parent) : QDialog(parent), db_(database) {
    setObjectName(QStringLiteral("dlgGenDepr"));
    setWindowTitle(QStringLiteral("Depreciation Adjustments"));
    J.addField(QStringLiteral("AcctCode"), FieldType::Text, 20);
    J.addField(QStringLiteral("AcctName"), FieldType::Text, 100);
    J.addField(QStringLiteral("Debit"), FieldType::Currency);
    J.addField(QStringLiteral("Credit"), FieldType::Currency);
    J.addField(QStringLiteral("Seq"), FieldType::Integer);
    Assets.addField(QStringLiteral("Number"), FieldType::Text, 15);
    Assets.addField(QStringLiteral("Name"), FieldType::Text, 60);
    Assets.addField(QStringLiteral("Amount"), FieldType::Currency);
    build();
}

TdlgGenDepr::~TdlgGenDepr() {
    if (dlgGenDepr == this) dlgGenDepr = nullptr;
}

void TdlgGenDepr::build() {
    resize(640, 460);
    PageControl1 = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    tsSelect = named(new QWidget, QStringLiteral("tsSelect"));
    tsRecord = named(new QWidget, QStringLiteral("tsRecord"));
    PageControl1->addWidget(tsSelect);
    PageControl1->addWidget(tsRecord);

    dSelect = named(new QDateEdit(tsSelect), QStringLiteral("dSelect"));
    dSelect->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dSelect->setCalendarPopup(true);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Generate"), tsSelect);
    Button2 = ui::namedButton(QStringLiteral("Button2"), QStringLiteral("Create JEV"), tsSelect);
    DBGrid1 = named(new QTableView(tsSelect), QStringLiteral("DBGrid1"));
    linesModel_ = new data::TableModel(J, this);
    linesModel_->setColumns({{QStringLiteral("AcctCode"), QStringLiteral("Account"), 90},
                             {QStringLiteral("AcctName"), QStringLiteral("Title"), 260},
                             {QStringLiteral("Debit"), QStringLiteral("Debit"), 100, {}, kMoney},
                             {QStringLiteral("Credit"), QStringLiteral("Credit"), 100, {}, kMoney}});
    ui::attachTableModel(DBGrid1, linesModel_);
    Label2 = named(new QLabel(tsSelect), QStringLiteral("Label2"));
    Label3 = named(new QLabel(tsSelect), QStringLiteral("Label3"));
    for (QLabel* l : {Label2, Label3}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(100);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("For the Month Ending"), tsSelect));
    top->addWidget(dSelect);
    top->addWidget(Button1);
    top->addStretch();
    top->addWidget(Button2);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(Label2);
    totals->addWidget(Label3);
    auto* select = new QVBoxLayout(tsSelect);
    select->addLayout(top);
    select->addWidget(DBGrid1, 1);
    select->addLayout(totals);

    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("Back"), tsRecord);
    Label4 = named(new QLabel(tsRecord), QStringLiteral("Label4"));
    DBGrid2 = named(new QTableView(tsRecord), QStringLiteral("DBGrid2"));
    assetsModel_ = new data::TableModel(Assets, this);
    assetsModel_->setColumns({{QStringLiteral("Number"), QStringLiteral("Number"), 90},
                              {QStringLiteral("Name"), QStringLiteral("Name"), 320},
                              {QStringLiteral("Amount"), QStringLiteral("Amount"), 100, {}, kMoney}});
    ui::attachTableModel(DBGrid2, assetsModel_);
    Label5 = named(new QLabel(tsRecord), QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* head = new QHBoxLayout;
    head->addWidget(BitBtn1);
    head->addWidget(Label4, 1);
    auto* record = new QVBoxLayout(tsRecord);
    record->addLayout(head);
    record->addWidget(DBGrid2, 1);
    record->addWidget(Label5);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    PageControl1->setCurrentWidget(tsSelect);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
}

void TdlgGenDepr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs FormShow when the program shows the dialog, not when the window system does, so that
    // restoring a minimized window keeps the chosen date.
    if (!event->spontaneous()) FormShow();
}

// Only the date is preset; lines of an earlier run stay in J until the next Generate.
void TdlgGenDepr::FormShow() {
    dSelect->setDate(DefaultDepreciationDate(Today()));
}

void TdlgGenDepr::Button1Click() {
    guarded(this, [&] {
        const QDate d = dSelect->date();
        // Comes first because it can throw: the old lines, totals and period then stay together.
        // The day is not passed on, so the 15th and the 31st of March both ask for month 3.
        const DepreciationMonth m = GenerateDepreciation(db_, d.year(), d.month());
        // The period of the lines is stored because the user can change the date box afterwards;
        // tsRecordShow must look up the month that J holds, not the one now shown.
        PeriodYear = d.year();
        PeriodMonth = d.month();
        J.emptyTable();
        for (const DepreciationLine& l : m.Lines)
            J.appendRecord({l.AcctCode, l.AcctName, QVariant::fromValue(l.Debit), QVariant::fromValue(l.Credit),
                            l.Seq});
        J.first();
        Label2->setText(DepreciationTotalText(m.TotalDebit));
        Label3->setText(DepreciationTotalText(m.TotalCredit));
    });
}

void TdlgGenDepr::DBGrid1DblClick() {
    if (J.isEmpty()) return;
    PageControl1->setCurrentWidget(tsRecord);
    tsRecordShow();
}

void TdlgGenDepr::tsRecordShow() {
    const DepreciationLine line{J.asString(QStringLiteral("AcctCode")), J.asString(QStringLiteral("AcctName")),
                                J.asCurrency(QStringLiteral("Debit")), J.asCurrency(QStringLiteral("Credit")),
                                J.asInt(QStringLiteral("Seq"))};
    Label4->setText(line.AcctCode + QLatin1Char(' ') + line.AcctName);
    // Emptied before the query, so that a failed lookup leaves no assets of another line under
    // this heading.
    Assets.emptyTable();
    Currency total;
    guarded(this, [&] {
        for (const LineAsset& a : AssetsOfLine(db_, line, PeriodYear, PeriodMonth)) {
            // An asset without an amount still gets its row, with null in Amount, and adds nothing
            // to the total: amounts of 100.00, none and 50.00 give three rows and 150.00.
            Assets.appendRecord({a.Number, a.Name, a.Amount ? QVariant::fromValue(*a.Amount) : QVariant()});
            if (a.Amount) total += *a.Amount;
        }
        Assets.first();
        Label5->setText(DepreciationTotalText(total));
    });
}

void TdlgGenDepr::BitBtn1Click() {
    PageControl1->setCurrentWidget(tsSelect);
}

void TdlgGenDepr::Button2Click() {
    guarded(this, [&] {
        QList<NewJEVLine> lines;
        // Rows are copied in table order without Seq, which serves only the asset lookup.
        for (int r = 0; r < J.recordCount(); ++r) {
            const data::Record row = J.record(r);
            lines.append({row.asString(QStringLiteral("AcctCode")), row.asString(QStringLiteral("AcctName")),
                          row.asCurrency(QStringLiteral("Debit")), row.asCurrency(QStringLiteral("Credit"))});
        }
        // The totals go over as the text Generate put in the labels, formatted by
        // DepreciationTotalText, and are not summed again from the lines.
        NewJEVWithLines(lines, Label2->text(), Label3->text());
    });
}

} // namespace vantor::property
