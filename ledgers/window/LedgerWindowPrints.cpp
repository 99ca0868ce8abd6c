/*
 * Prints what the ledger window shows and runs its subsidiary summary page. ConnectLedgerPrints
 * wires the buttons and page changes; a print then goes from the rows held in the window's tables
 * through a layout function to the preview, without loading them again, while "Print All" loads
 * each ledger anew and skips the preview. The table S is shared: the summary page replaces its
 * rows, and the journal and subsidiary ledgers print from it too. ConnectLedgerPrints is meant to
 * run once per window, as each call adds another check box and summary page.
 */
#include "ledgers/window/LedgerWindowPrints.h"

#include "core/ColumnWidths.h"
#include "core/WindowWork.h"
#include "core/window/ColumnLimits.h"
#include "jev/window/JEV.h"
#include "ledgers/LedgerPrintSettings.h"
#include "ledgers/LedgerWindowRows.h"
#include "ledgers/SubsidiarySummary.h"
#include "ledgers/window/LedgerPrintAll.h"
#include "ledgers/window/SL.h"
#include "ledgers/window/Subs2.h"
#include "platform/data/TableModel.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/report/Printf.h"
#include "platform/ui/ReportPrinting.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantor::ledgers {

namespace {

// The object name under which addUseForm creates the box and useForm finds it again; no pointer to
// it is kept.
const QString kUseForm = QStringLiteral("cbUseForm");

// Null until addUseForm has run, so callers test the result before using it.
QCheckBox* useForm(TfrmSL& w) {
    return w.TabSheet1->findChild<QCheckBox*>(kUseForm);
}

// "Start at line": a whole number; anything else counts as none.
int startLine(const QLineEdit* edit) {
    bool ok = false;
    const int n = edit->text().trimmed().toInt(&ok);
    // "12" gives 12; "0", "-3", "4a" and an empty box give 0, the value for no start line.
    return ok && n > 0 ? n : 0;
}

// Long is the fallback when neither button is checked, so the long-paper button need not be
// passed.
LedgerPaper paperOf(const QRadioButton* a4, const QRadioButton* shortPaper) {
    if (a4->isChecked()) return LedgerPaper::A4;
    return shortPaper->isChecked() ? LedgerPaper::Short : LedgerPaper::Long;
}

LedgerPrintHeading headingOf(TfrmSL& w) {
    const LedgerAccount a = w.currentAccount();
    // Of the rows printed: the fund, unit and period they were loaded for, whatever changed since.
    LedgerPrintHeading h =
        LedgerPrintHeadingOf(w.stateOfShown(w.PageControl1->currentWidget()), a.AcctCode, a.AcctName);
    const LedgerSubsidiary s = w.currentSubsidiary();
    h.SubCode = s.SubAcctCode.trimmed();
    h.SubName = s.AcctName.trimmed();
    return h;
}

// A cancelled prompt ends the run, while a blank answer is a valid choice: a blank start code
// normally falls back to the current row, and a blank end code runs to the last account. The
// accounts are collected before the printing starts, so the run does not depend on the list
// afterwards.
void printAll(TfrmSL& w) {
    const std::optional<QString> start =
        ui::prompts().input(&w, QStringLiteral("Print GLs"), QStringLiteral("Start Account Code"));
    if (!start) return;
    const std::optional<QString> end =
        ui::prompts().input(&w, QStringLiteral("Print GLs"), QStringLiteral("End Account Code"));
    if (!end) return;
    // One code per record, in record order, so that an index into codes is also a row of Accts.
    QStringList codes;
    for (int i = 0; i < w.Accts.recordCount(); ++i)
        codes << w.Accts.record(i).asString(QStringLiteral("AcctCode")).trimmed();
    QList<PrintAllAccount> accounts;
    // currentRow() must be read before locate() below moves the list, since it is the start when
    // the start code is not listed.
    for (int row : PrintAllRows(codes, w.Accts.currentRow(), *start, *end))
        accounts << PrintAllAccount{codes.at(row), w.Accts.record(row).asString(QStringLiteral("AcctName"))};
    if (accounts.isEmpty()) {
        ui::prompts().information(&w, QStringLiteral("No account of the list lies from \"%1\" to \"%2\".")
                                          .arg(start->trimmed(), end->trimmed()));
        return;
    }
    w.Accts.locate(QStringLiteral("AcctCode"), accounts.first().Code); // the list shows where the run starts
    // The period and unit as the Accounts page shows them now, taken once for the whole run.
    w.takeChoices();
    LedgerState state = w.state();
    // Both are declared outside the block so that they outlive the progress dialog and can be
    // reported after it.
    QStringList saved;
    QString failure;
    {
        QProgressDialog progress(QStringLiteral("Printing general ledgers..."), QStringLiteral("Cancel"), 0,
                                 static_cast<int>(accounts.size()), &w);
        progress.setWindowModality(Qt::WindowModal);
        // The dialog appears only when the run is expected to take longer than half a second.
        progress.setMinimumDuration(500);
        try {
            PrintGeneralLedgers(
                w.IBTransaction1.database(), state, accounts, paperOf(w.rbGLA4, w.rbGLShort), &w,
                [&](int done, int) {
                    progress.setValue(done);
                    // Lets a click on Cancel reach the dialog before wasCanceled() is asked. A
                    // cancel therefore takes effect between two accounts and does not interrupt
                    // the one being printed.
                    QApplication::processEvents();
                    return !progress.wasCanceled();
                },
                &saved);
        } catch (const db::DbError& e) {
            // Kept for later instead of shown here, as the progress dialog is still up at this
            // point.
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    // The progress dialog is gone before anything more is said: the run has ended.
    if (!failure.isEmpty()) ui::prompts().error(&w, failure);
    // Also runs after an error or a cancel, because the jobs finished before it may have left
    // files behind.
    report::tellSavedPrints(&w, saved);
}

// The heading takes fund and period from the rows shown, whereas the accountant's name and
// position come from the window's present state.
void printSchedule(TfrmSL& w) {
    const LedgerState& s = w.state();
    const QList<ScheduleRow> rows =
        ScheduleRows(SubsidiaryRowsOf(w.Subs), w.currentAccount().DebitNormal, w.CheckBox1->isChecked());
    report::previewReport(LayoutSchedule(rows, headingOf(w), w.Label44->text().trimmed(), s.AccountantName,
                                         s.AccountantPosition),
                          QStringLiteral("Subsidiary Schedule"), &w);
}

void readPreparedBy(TfrmSL& w) {
    PreparedBy p;
    // The result is read into p first; when the transaction fails, the two boxes keep their text.
    if (!RunInTransaction(&w, w.IBTransaction1,
                          [&] { p = ReadPreparedBy(w.IBTransaction1.database(), w.IBTransaction1); }))
        return;
    w.edtPreparedBy->setText(p.Name);
    w.edtPreparedPosn->setText(p.Position);
}

void savePreparedBy(TfrmSL& w) {
    // Saving uses a transaction of its own, so the window's IBTransaction1 takes no part in the
    // write.
    db::Transaction tr(w.IBTransaction1.database());
    RunInTransaction(&w, tr, [&] {
        SavePreparedBy(tr, {w.edtPreparedBy->text(), w.edtPreparedPosn->text()});
    });
}

// The subsidiary summary page: the account caption, its title and balance, the grid over S.
class SummaryPage : public QObject {
public:
    // Builds the controls into the page the window supplies. As a child of the window the object
    // is deleted with it, and summaryPage() finds it through the same parent link.
    SummaryPage(TfrmSL& w) : QObject(&w), w_(w) {
        QWidget* page = w.subsidiarySummaryPage();
        Label25 = new QLabel(page);
        Label25->setObjectName(QStringLiteral("Label25"));
        QFont bold = Label25->font();
        bold.setBold(true);
        Label25->setFont(bold);
        Label27 = new QLabel(page);
        Label27->setObjectName(QStringLiteral("Label27"));
        Label27->setFont(QFont(QStringLiteral("Courier New")));
        // The grid reads S directly, so it also follows rows that other pages load into S; load()
        // refills the table when the summary page is shown.
        model_ = new data::TableModel(w.S, this);
        model_->setReadOnly(true);
        model_->addColumn(QStringLiteral("Date"), QStringLiteral("Date"), data::kDateFormat, 80);
        model_->addColumn(QStringLiteral("JEVNum"), QStringLiteral("JEV No."), {}, 140);
        model_->addColumn(QStringLiteral("Particulars"), QStringLiteral("Particulars"), {}, 300);
        model_->addColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), data::kAmountBlankZeroFormat,
                          110);
        model_->addColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), data::kAmountBlankZeroFormat,
                          110);
        model_->addColumn(QStringLiteral("Balance"), QStringLiteral("Balance"), data::kAmountFormat, 110);
        // The opening and the month totals (no voucher number) in navy.
        model_->setCellColors([](const data::Record& r, int, int) {
            // Left unset, the colours stay those of the view, which is the case for rows with a
            // voucher number.
            data::TableModel::CellColors c;
            if (r.asString(QStringLiteral("JEVNum")).trimmed().isEmpty()) c.foreground = QColor(0, 0, 128);
            return c;
        });
        DBGrid9 = new QTableView(page);
        DBGrid9->setObjectName(QStringLiteral("DBGrid9"));
        DBGrid9->setModel(model_);
        DBGrid9->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGrid9->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The view does not take the widths given to addColumn by itself, so they are copied over.
        for (int c = 0; c < model_->columnCount(); ++c)
            DBGrid9->setColumnWidth(c, model_->columnWidth(c));
        // A double click and Enter both activate the row.
        connect(DBGrid9, &QTableView::activated, this, [this](const QModelIndex& i) { drillDown(i.row()); });

        auto* layout = new QVBoxLayout(page);
        auto* head = new QHBoxLayout;
        head->addWidget(Label25, 1);
        auto* title = new QLabel(QStringLiteral("Subsidiary Summary"), page);
        title->setFont(bold);
        head->addWidget(title);
        head->addSpacing(24);
        head->addWidget(new QLabel(QStringLiteral("Balance "), page));
        head->addWidget(Label27);
        layout->addLayout(head);
        layout->addWidget(DBGrid9, 1);
    }

    // LoadSubsidiarySummary: S takes the summary of the current account, as the last load left the unit.
    void load() {
        // Filled first and copied to S only after the transaction succeeded; on failure S,
        // summary_ and the balance label all keep their former contents.
        SubsidiarySummary s;
        const QString acct = w_.currentAccount().AcctCode;
        if (!RunInTransaction(&w_, w_.IBTransaction1, [&] {
                s = LoadSubsidiarySummary(w_.IBTransaction1.database(), w_.IBTransaction1, w_.state(), acct);
            }))
            return;
        w_.S.emptyTable();
        // The values go in by position, ten to a record, so they must match the field order of S.
        // The sixth and the last three are null, and a row without a balance gets null and not
        // zero.
        for (const SubsidiaryLedgerRow& r : s.Rows)
            w_.S.appendRecord({r.Date, r.JEVNum, r.Particulars, QVariant::fromValue(r.Debit),
                               QVariant::fromValue(r.Credit), QVariant(),
                               r.Balance ? QVariant::fromValue(*r.Balance) : QVariant(), QVariant(),
                               QVariant(), QVariant()});
        w_.S.first();
        w_.ledgerRowsLoaded();
        // Kept for printing, so that the printed summary is the one loaded here even if S has been
        // refilled since.
        summary_ = s;
        Label27->setText(report::printfAmount(QStringLiteral("%12.2n"), s.Balance));
    }

    // Empty until the first successful load().
    const SubsidiarySummary& summary() const { return summary_; }

    QLabel* Label25 = nullptr;
    QLabel* Label27 = nullptr;
    QTableView* DBGrid9 = nullptr;

private:
    // Opens the voucher behind a row. The opening and month totals have no number and do nothing.
    // The view sits directly on the model of S, with no sorting in between, so its row is also the
    // record index.
    void drillDown(int row) {
        if (row < 0 || row >= w_.S.recordCount()) return;
        const QString number = w_.S.record(row).asString(QStringLiteral("JEVNum")).trimmed();
        if (number.isEmpty()) return;
        // The callback runs after this method has returned, so it holds a copy of the window's
        // address; using w_ inside it would tie it to this object instead.
        TfrmSL* w = &w_;
        DrillDownJEV(number, DrillDownReturn::Ledgers, [w] {
            w->show();
            w->raise();
        });
    }

    // A reference is enough, because the window is this object's parent and outlives it.
    TfrmSL& w_;
    data::TableModel* model_ = nullptr;
    SubsidiarySummary summary_;
};

// Null when ConnectLedgerPrints has not run for this window; the callers then do nothing or report
// no pages.
SummaryPage* summaryPage(TfrmSL& w) {
    // Not a Q_OBJECT: findChild would take any child for it.
    for (QObject* child : w.children())
        if (auto* page = dynamic_cast<SummaryPage*>(child)) return page;
    return nullptr;
}

// "Use Form" beside the general-ledger page's paper buttons.
void addUseForm(TfrmSL& w) {
    auto* box = new QCheckBox(QStringLiteral("Use Form"), w.TabSheet1);
    box->setObjectName(kUseForm);
    // indexOf() looks at a layout's own items and not into nested layouts, so the match is the
    // very row that holds the "Start at line" box. The new box goes to the front of that row.
    for (QLayout* l : w.TabSheet1->findChildren<QLayout*>())
        if (const int at = l->indexOf(w.edtStartLine); at >= 0) {
            if (auto* row = qobject_cast<QBoxLayout*>(l)) row->insertWidget(0, box);
            return;
        }
}

void pageShown(TfrmSL& w, QWidget* page) {
    if (page == w.tsSL) {
        // setChecked() would emit toggled as if the user had changed the box; the blocker keeps
        // the restoring of the stored choice quiet until the end of this branch.
        const QSignalBlocker block(w.CheckBox2);
        w.CheckBox2->setChecked(StoredTavroFormat());
        (StoredSubsidiaryLedgerPaper() == LedgerPaper::Long ? w.rbLong : w.rbShort)->setChecked(true);
    } else if (page == w.tsSubsSummary) {
        if (SummaryPage* s = summaryPage(w)) s->load();
    } else if (page == w.tsRecord && w.PageControl2->currentWidget() == w.TabSheet2) {
        // Needed beside the currentChanged connection: coming back to the record page with this
        // tab already selected does not change the tab, so that signal would not fire.
        readPreparedBy(w);
    }
}

} // namespace

// Chooses the layout by the current page and, on the record page, by its inner tab. Paper, start
// line and signatures are read from the controls at the moment of the call. A page without a print
// gives nullopt.
std::optional<report::PageModel> PagesOfShownLedger(TfrmSL& w) {
    QWidget* page = w.PageControl1->currentWidget();
    const LedgerPrintHeading h = headingOf(w);
    if (page == w.tsRecord && w.PageControl2->currentWidget() == w.TabSheet1) {
        const LedgerPaper paper = paperOf(w.rbGLA4, w.rbGLShort);
        // The card layout takes no start line, so an entry in that box has no effect while "Use
        // Form" is checked.
        if (useForm(w) && useForm(w)->isChecked())
            return LayoutGeneralLedgerCard(GeneralLedgerRowsOf(w.G), h, paper);
        return LayoutGeneralLedger(GeneralLedgerRowsOf(w.G), h, paper, startLine(w.edtStartLine));
    }
    // The general ledger tab has returned above, so this is the record page with its other tab,
    // the list of subsidiaries.
    if (page == w.tsRecord) {
        const LedgerState& s = w.state();
        return LayoutSubsidiaryList(SubsidiaryRowsOf(w.Subs), h,
                                    {w.Label45->text().trimmed(), w.Label46->text().trimmed(),
                                     w.edtPreparedBy->text(), w.edtPreparedPosn->text(), s.AccountantName,
                                     s.AccountantPosition});
    }
    if (page == w.tsGLSub) {
        // S holds rows without totals, so the ledger is put together again here and its month
        // totals are summed from the rows: debits of 100 and 50 give a MonthDebit of 150.
        JournalLedger jl;
        jl.Title = w.Label6->text();
        jl.Rows = SubsidiaryLedgerRowsOf(w.S);
        for (const SubsidiaryLedgerRow& r : jl.Rows) {
            jl.MonthDebit += r.Debit;
            jl.MonthCredit += r.Credit;
        }
        return LayoutJournalLedger(jl, h);
    }
    // Both pages print the rows of S with the same paper and start line; the last argument tells
    // the layout which of the two it is.
    if (page == w.tsSL || page == w.tsSLType)
        return LayoutSubsidiaryLedger(SubsidiaryLedgerRowsOf(w.S), h, paperOf(w.rbA4, w.rbShort),
                                      startLine(w.edtSLStartLine), page == w.tsSLType);
    if (page == w.tsSubsSummary) {
        if (SummaryPage* s = summaryPage(w)) return LayoutSubsidiarySummary(s->summary(), h);
    }
    return std::nullopt;
}

// One level-2 window is created on first use and reused after that. Its fields and labels are all
// set from the request before it is shown, so a new request must overwrite every one of them or
// values of the previous account would remain.
void OpenLevel2Ledger(TfrmSL& w, const Level2LedgerRequest& r) {
    if (!frmSubs2) frmSubs2 = new TfrmSubs2;
    TfrmSubs2& l2 = *frmSubs2;
    l2.FUNDCODE = r.FundCode;
    l2.NormalBalance = r.NormalBalance;
    l2.EconUnit = r.EconUnit;
    l2.StartDate = r.StartDate;
    l2.EndDate = r.EndDate;
    l2.lblCode->setText(r.AcctCode);
    l2.lblName->setText(r.AcctName);
    l2.lblSubCode->setText(r.SubCode);
    l2.lblSubName->setText(r.SubName);
    l2.lblEconUnitCode->setText(r.EconUnit);
    // The way back is replaced on each call and leads to the ledger window that asked last; that
    // window must still exist when it is used.
    TfrmSL* ledgers = &w;
    l2.ReturnToLedgers = [ledgers] {
        ledgers->show();
        ledgers->raise();
    };
    // show() does nothing on a window that is already visible, so FormShow() is called directly to
    // have it take up the new request.
    if (l2.isVisible())
        l2.FormShow();
    else
        l2.show();
    l2.raise();
    l2.activateWindow();
}

void ConnectLedgerPrints(TfrmSL& w) {
    addUseForm(w);
    // Not lost: the window becomes its parent, owns it and is where summaryPage() looks for it.
    new SummaryPage(w);
    LimitToColumn(w.edtPreparedBy, QStringLiteral("CONFIG"), QStringLiteral("PARAMVALUE"));
    LimitToColumn(w.edtPreparedPosn, QStringLiteral("CONFIG"), QStringLiteral("PARAMVALUE"));

    QObject::connect(w.ToolButton3, &QToolButton::clicked, &w, [&w] {
        // An entry still being typed in a "Start at line" box counts.
        if (QWidget* typing = w.focusWidget()) typing->nextInFocusChain()->setFocus();
        // On a page without a print the result is empty and the click does nothing.
        if (const std::optional<report::PageModel> pages = PagesOfShownLedger(w))
            report::previewReport(*pages, QStringLiteral("Ledger"), &w);
    });
    QObject::connect(w.Button18, &QPushButton::clicked, &w, [&w] { printAll(w); });
    QObject::connect(w.Button17, &QPushButton::clicked, &w, [&w] { printSchedule(w); });
    QObject::connect(w.BitBtn1, &QPushButton::clicked, &w, [&w] { savePreparedBy(w); });
    // The caption is copied here because load() sets the balance but not the account; showing the
    // page then brings about the load through pageShown.
    QObject::connect(w.Button8, &QPushButton::clicked, &w, [&w] {
        if (SummaryPage* s = summaryPage(w)) s->Label25->setText(w.Label1->text());
        w.showPage(w.tsSubsSummary);
    });
    QObject::connect(&w, &TfrmSL::pageShown, &w, [&w](QWidget* page) { pageShown(w, page); });
    QObject::connect(w.PageControl2, &QTabWidget::currentChanged, &w, [&w] {
        if (w.PageControl2->currentWidget() == w.TabSheet2) readPreparedBy(w);
    });
    // clicked, unlike toggled, is not emitted by setChecked(), so restoring the stored choices in
    // pageShown does not write them back. The same holds for the two paper buttons below.
    QObject::connect(w.CheckBox2, &QCheckBox::clicked, &w, [](bool on) { StoreTavroFormat(on); });
    QObject::connect(w.rbShort, &QRadioButton::clicked, &w,
                     [] { StoreSubsidiaryLedgerPaper(LedgerPaper::Short); });
    QObject::connect(w.rbLong, &QRadioButton::clicked, &w,
                     [] { StoreSubsidiaryLedgerPaper(LedgerPaper::Long); });
    w.setLevel2Opener([&w](const Level2LedgerRequest& r) { OpenLevel2Ledger(w, r); });
}

} // namespace vantor::ledgers
