// The voucher window as a clerk meets it: the fund a voucher belongs to, amounts keyed to the centavo, the
// line grid's own row keys, and a voucher keyed and saved from the keyboard alone.
#include "core/ColumnWidths.h"
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/window/FundButtons.h"
#include "jev/JEVLineDialogs.h"
#include "jev/window/JEV.h"
#include "jev/window/RespCenter.h"
#include "platform/data/TableModel.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/UnsavedChanges.h"
#include "platform/ui/YearList.h"
#include "tests/jev/window/JEVTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using ini::IniFile;
using test::enterCell;
using ui::PromptKind;

namespace {

const QString kSave = QStringLiteral("SAVE");

class JEVKeyingTest : public test::JEVTest {
protected:
    TfrmJEV& open() { return test::showJEVWithoutLineDialogs(); }
    static IniFile ini() { return IniFile::program(); }

    void chart() {
        addEconUnit(QStringLiteral("01"), QStringLiteral("Proper"));
        ini().writeInteger(kSave, QStringLiteral("JEVEconUnit"), 0);
        addAccount(QStringLiteral("10101010"), QStringLiteral("Cash in Local Treasury"));
        addAccount(QStringLiteral("40101010"), QStringLiteral("Real Property Tax"));
        addAccount(QStringLiteral("50203010"), QStringLiteral("Office Supplies Expenses"));
    }

    // The first column of the first row of a query, trimmed ("<none>" without a row).
    QString stored(const QString& sql) {
        db::Transaction tr(db(), db::Transaction::Mode::ReadOnly);
        tr.start();
        db::Query q(db(), tr);
        q.setSql(sql);
        q.open();
        const QString value = q.eof() ? QStringLiteral("<none>") : q.field(0).asString().trimmed();
        q.close();
        tr.commit();
        return value;
    }

    static QStringList listed(TfrmJEV& w) {
        QStringList out;
        for (int r = 0; r < w.JEVList.recordCount(); ++r)
            out << w.JEVList.record(r).asString(QStringLiteral("JevNum"));
        return out;
    }
};

} // namespace

// ---- The current fund and the voucher's own fund
// ------------------------------------------------------------

TEST_F(JEVKeyingTest, CaptionAndMonthListFollowAFundChosenInAnotherWindow) {
    addVoucher(QStringLiteral("100-2024-03-00001"), QDate(2024, 3, 4), QStringLiteral("COL"),
               QStringLiteral("100"));
    addVoucher(QStringLiteral("200-2024-03-00002"), QDate(2024, 3, 9), QStringLiteral("COL"),
               QStringLiteral("200"));
    ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
    ini().writeInteger(kSave, QStringLiteral("JEVYear"), 4);
    ini().writeInteger(kSave, QStringLiteral("JEVMM"), 2);
    TfrmJEV& w = open();
    w.Button6->click();
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("100-2024-03-00001")});

    // The chart's "SEF" button (or any other window's) makes the fund current: the caption and the listed
    // month follow it.
    UseFundButton(nullptr, kSpecialEducationFund);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("SPECIAL EDUCATION FUND"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("200-2024-03-00002")});
    w.Button3->click();
    EXPECT_EQ(w.Label7->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("100-2024-03-00001")});
}

namespace {

// A line keyed from the keyboard: the code, then the debit and the credit (Enter alone leaves one blank).
void keyLine(TfrmJEV& w, const QString& code, const QString& debit, const QString& credit) {
    enterCell(w, ColAcctCode, code);
    enterCell(w, ColDebit, debit);
    enterCell(w, ColCredit, credit);
}

// A new voucher of the General Fund, unit "PROPER", on the record page with the grid focused.
TfrmJEV& startVoucher(TfrmJEV& w) {
    w.ToolButton4->click();
    w.cbEconUnit->setCurrentIndex(0);
    w.DBGrid2->setFocus();
    return w;
}

} // namespace

TEST_F(JEVKeyingTest, AVoucherKeepsItsFundWhateverAnotherWindowMakesCurrent) {
    chart();
    TfrmJEV& w = startVoucher(open());
    EXPECT_EQ(w.lblRecordFund->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_FALSE(w.lblPending->isVisible());
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("500"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("500"));

    UseFundButton(nullptr, kSpecialEducationFund); // "SEF" in the chart window
    w.ToolButton3->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty())
        << prompts.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(QStringLiteral(
                  "SELECT TRIM(FUNDCODE) || '|' || TRIM(ECONUNIT) || '|' || TRIM(JEVNUM) FROM JEVH")),
              QStringLiteral("100|01|100-") + QDate::currentDate().toString(QStringLiteral("yyyy-MM")) +
                  QStringLiteral("-00001"));

    // Retrieved (it makes its fund current), then another fund chosen elsewhere, saved again: still the
    // General Fund's, under its unit.
    w.sJEVNum->setText(w.Voucher.Header.JEVNum);
    w.SpeedButton3->click();
    EXPECT_EQ(CurrentFundCode, QStringLiteral("100"));
    MakeFundCurrent({QStringLiteral("30001"), QStringLiteral("CALAMITY FUND")});
    EXPECT_EQ(w.lblRecordFund->text(), QStringLiteral("GENERAL FUND"));
    EXPECT_TRUE(w.cbEconUnit->isVisible());
    w.ToolButton3->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT TRIM(FUNDCODE) || '|' || TRIM(ECONUNIT) FROM JEVH")),
              QStringLiteral("100|01"));
}

TEST_F(JEVKeyingTest, APendingVoucherIsMarkedOnTheRecordPage) {
    chart();
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('CONTROLMODE', 'Y')"));
    TfrmJEV& w = startVoucher(open());
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("75"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("75"));
    w.ToolButton3->click();
    const QString number = w.sJEVNum->text();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM TMPJEVH")), QStringLiteral("1"));
    w.SpeedButton3->click();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    EXPECT_TRUE(w.lblPending->isVisible());
    EXPECT_EQ(w.lblPending->text(), QStringLiteral("PENDING"));
    w.ToolButton2->click();
    w.ToolButton4->click();
    EXPECT_FALSE(w.lblPending->isVisible());
}

// ---- Amounts
// -------------------------------------------------------------------------------------------------

TEST_F(JEVKeyingTest, KeyedAmountsAreRoundedToCentavosSoWhatIsCheckedIsWhatIsStored) {
    chart();
    const struct {
        QStringList debits;
        const char* credit;
        const char* totalDebit;
    } cases[] = {
        {{QStringLiteral("333.333"), QStringLiteral("333.333"), QStringLiteral("333.334")}, "1000", "999.99"},
        {{QStringLiteral("100.005"), QStringLiteral("100.005")}, "200.01", "200.02"},
    };
    TfrmJEV& w = open();
    for (const auto& c : cases) {
        startVoucher(w);
        for (const QString& debit : c.debits)
            keyLine(w, QStringLiteral("10101010"), debit, {});
        keyLine(w, QStringLiteral("40101010"), {}, QString::fromLatin1(c.credit));
        EXPECT_EQ(w.DBText1->text(), QString::fromLatin1(c.totalDebit));
        EXPECT_EQ(w.Tmp.record(0).asCurrency(QStringLiteral("Debit")).raw() % 100, 0);

        prompts.clearShown();
        w.ToolButton3->click();
        EXPECT_EQ(prompts.texts(PromptKind::Error),
                  QStringList{QStringLiteral("Debit not equal to Credit.")});
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM JEVH")), QStringLiteral("0"));
        prompts.answerConfirm(true); // Back throws the refused voucher away
        w.ToolButton2->click();
    }
}

TEST_F(JEVKeyingTest, AnAmountPastTheCurrencyRangeIsRefusedAndTheLineKeepsItsAmount) {
    chart();
    TfrmJEV& w = startVoucher(open());
    enterCell(w, ColAcctCode, QStringLiteral("10101010"));
    enterCell(w, ColDebit, QStringLiteral("123456789012345678901")); // 21 digits
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              QStringList{QStringLiteral("Amount is outside the currency range.")});
    EXPECT_TRUE(w.Tmp.asCurrency(QStringLiteral("Debit")).isZero());

    // Two lines whose total would pass the range: the second amount is refused, the first stays.
    prompts.clearShown();
    w.Tmp.first();
    enterCell(w, ColDebit, QStringLiteral("900000000000000"));
    enterCell(w, ColCredit);
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("900000000000000"), {});
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              QStringList{QStringLiteral("The total debit would be outside the currency range.")});
    EXPECT_EQ(w.Tmp.record(0).asCurrency(QStringLiteral("Debit")), Currency::fromPesos(900000000000000));
    EXPECT_TRUE(w.Tmp.record(1).asCurrency(QStringLiteral("Debit")).isZero());
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("900,000,000,000,000.00"));
    EXPECT_TRUE(w.isVisible());

    // Text that is no amount at all is named, and the line keeps its amount.
    prompts.clearShown();
    w.Tmp.first();
    enterCell(w, ColDebit, QStringLiteral("12,5OO.00"));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              QStringList{QStringLiteral("\"12,5OO.00\" is not an amount.")});
    EXPECT_EQ(w.Tmp.record(0).asCurrency(QStringLiteral("Debit")), Currency::fromPesos(900000000000000));
}

TEST_F(JEVKeyingTest, SaveTakesAZeroTypedIntoTheCellAndDropsTheEmptiedLine) {
    chart();
    TfrmJEV& w = startVoucher(open());
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("250"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("250"));
    keyLine(w, QStringLiteral("50203010"), QStringLiteral("40"), {});
    // The clerk types 0 over the last line's 40.00 and saves at once, the cell still open.
    w.Tmp.last();
    const QModelIndex debit = w.TmpModel->index(w.Tmp.currentRow(), ColDebit);
    w.DBGrid2->setCurrentIndex(debit);
    w.DBGrid2->edit(debit);
    auto* editor = qobject_cast<QLineEdit*>(w.DBGrid2->indexWidget(debit));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("0"));
    QTest::keyClick(w.DBGrid2, Qt::Key_F12);

    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty())
        << prompts.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) || '|' || SUM(DEBIT) FROM JEVD")),
              QStringLiteral("2|250.00"));
}

// ---- The grid's own row keys
// -----------------------------------------------------------------------------------------

TEST_F(JEVKeyingTest, TheLineGridInsertsAndDeletesLinesWithItsOwnKeys) {
    chart();
    TfrmJEV& w = startVoucher(open());
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("100"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("100"));
    ASSERT_EQ(w.Tmp.recordCount(), 3); // the third is the new line Enter opened
    const auto codes = [&] {
        QStringList out;
        for (int r = 0; r < w.Tmp.recordCount(); ++r)
            out << w.Tmp.record(r).asString(QStringLiteral("AcctCode"));
        return out;
    };

    // Ctrl+Delete asks first; No keeps the line, Yes deletes it and the totals follow. (Leaving the new line
    // untouched drops it.)
    w.Tmp.first();
    w.DBGrid2->setCurrentIndex(w.TmpModel->index(0, ColDebit));
    prompts.answerConfirm(false);
    QTest::keyClick(w.DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(codes().size(), 2);
    prompts.answerConfirm(true);
    QTest::keyClick(w.DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(prompts.texts(),
              (QStringList{QStringLiteral("Delete record?"), QStringLiteral("Delete record?")}));
    EXPECT_EQ(codes(), QStringList{QStringLiteral("40101010")});
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("0.00"));

    // Insert puts a new line before the current one, to be keyed like any other.
    w.Tmp.first();
    w.DBGrid2->setCurrentIndex(w.TmpModel->index(0, ColAcctCode));
    QTest::keyClick(w.DBGrid2, Qt::Key_Insert);
    EXPECT_EQ(w.Tmp.currentRow(), 0);
    enterCell(w, ColAcctCode, QStringLiteral("10101010"));
    enterCell(w, ColDebit, QStringLiteral("100"));
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("10101010"), QStringLiteral("40101010")}));
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("100.00"));

    // Down on the last line adds one after it, but not a second one after a line nothing was typed into.
    w.Tmp.last();
    w.DBGrid2->setCurrentIndex(w.TmpModel->index(w.Tmp.currentRow(), ColAcctCode));
    QTest::keyClick(w.DBGrid2, Qt::Key_Down);
    EXPECT_EQ(w.Tmp.recordCount(), 3);
    EXPECT_EQ(w.Tmp.currentRow(), 2);
    QTest::keyClick(w.DBGrid2, Qt::Key_Down);
    EXPECT_EQ(w.Tmp.recordCount(), 3);
}

TEST_F(JEVKeyingTest, TheLineGridTakesTheHeightTheWindowGainsOrLoses) {
    TfrmJEV& w = startVoucher(open());
    const auto rowsShown = [&] {
        QCoreApplication::processEvents();
        return w.DBGrid2->viewport()->height() / w.DBGrid2->verticalHeader()->defaultSectionSize();
    };
    w.resize(1100, 720);
    const int rows = rowsShown();
    EXPECT_GE(rows, 8) << rows;
    const int height = w.DBGrid2->height();
    w.resize(1100, 920);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.DBGrid2->height(), height + 200);
    w.resize(1100, 620);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.DBGrid2->height(), height - 100);
    // However small the window is made, the grid keeps room for several lines.
    w.resize(1100, 300);
    EXPECT_GE(rowsShown(), 6);
}

TEST_F(JEVKeyingTest, DeleteIsGuardedByTheLockConfirmationAndLockPasswordNotByTheAuthor) {
    addVoucher(QStringLiteral("100-2024-03-00001"), QDate(2024, 3, 4), QStringLiteral("COL"),
               QStringLiteral("100"));
    exec(QStringLiteral("INSERT INTO CONFIG (PARAMNAME, PARAMVALUE) VALUES ('ACCTUSERID', 'ACCT')"));
    CurrentUserID = QStringLiteral("CLERK2"); // neither the author (CLERK) nor the accountant
    TfrmJEV& w = open();
    w.sJEVNum->setText(QStringLiteral("100-2024-03-00001"));
    w.SpeedButton3->click();
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);

    prompts.answerConfirm(false); // No: nothing is deleted
    w.ToolButton5->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM JEVH")), QStringLiteral("1"));

    prompts.answerConfirm(true);
    prompts.answerModal(QDialog::Accepted); // the accountant's lock password
    w.ToolButton5->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty())
        << prompts.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM JEVH")), QStringLiteral("0"));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
}

// ---- Unsaved changes
// -------------------------------------------------------------------------------------------------

TEST_F(JEVKeyingTest, AVoucherBeingKeyedIsNotThrownAwayWithoutAsking) {
    chart();
    addVoucher(QStringLiteral("100-2024-03-00001"), QDate(2024, 3, 4), QStringLiteral("COL"),
               QStringLiteral("100"));
    TfrmJEV& w = open();
    const QString question = ui::DiscardChangesQuestion();
    const auto keyVoucher = [&] {
        if (!w.isVisible()) open();
        if (w.PageControl1->currentWidget() == w.tsRecord) w.ToolButton2->click(); // nothing changed yet
        startVoucher(w);
        keyLine(w, QStringLiteral("10101010"), QStringLiteral("5"), {});
        prompts.clearShown();
    };
    // Each way of leaving the voucher: answered No, the voucher stays on the record page as keyed.
    const std::vector<std::pair<const char*, std::function<void()>>> exits = {
        {"Back", [&] { w.ToolButton2->click(); }},
        {"Cancel", [&] { w.ToolButton6->click(); }},
        {"Close", [&] { w.ToolButton1->click(); }},
        {"Retrieve",
         [&] {
             w.sJEVNum->setText(QStringLiteral("100-2024-03-00001"));
             w.SpeedButton3->click();
         }},
        {"Drill-down", [&] { DrillDownJEV(QStringLiteral("100-2024-03-00001")); }},
    };
    for (const auto& [name, leave] : exits) {
        keyVoucher();
        prompts.answerConfirm(false);
        leave();
        EXPECT_EQ(prompts.texts(), QStringList{question}) << name;
        EXPECT_EQ(w.PageControl1->currentWidget(), w.tsRecord) << name;
        EXPECT_TRUE(w.isVisible()) << name;
        EXPECT_EQ(w.Voucher.JEVEditMode, QStringLiteral("ADD")) << name;
        EXPECT_EQ(w.DBText1->text(), QStringLiteral("5.00")) << name;
        prompts.answerConfirm(true);
        leave();
        EXPECT_TRUE(w.Voucher.JEVEditMode != QStringLiteral("ADD") || !w.isVisible() ||
                    w.PageControl1->currentWidget() != w.tsRecord)
            << name;
    }

    // Nothing changed since it was retrieved or saved: no question.
    w.ToolButton2->click();
    w.sJEVNum->setText(QStringLiteral("100-2024-03-00001"));
    w.SpeedButton3->click();
    prompts.clearShown();
    w.ToolButton2->click();
    EXPECT_TRUE(prompts.texts().isEmpty());
}

// ---- Text widths
// ---------------------------------------------------------------------------------------------------

TEST_F(JEVKeyingTest, EveryEntryTakesAtMostItsColumnsWidth) {
    chart();
    TfrmJEV& w = startVoucher(open());
    const struct {
        QLineEdit* edit;
        const char* table;
        const char* column;
    } entries[] = {
        {w.edtJEVNum, "JEVH", "JEVNUM"},
        {w.edtPreparedBy, "JEVH", "PREPAREDBY"},
        {w.Edit14, "JEVH", "XTRA1"},
        {w.edtAdvanceJEVNum, "JEVH", "ADVANCEJEV"},
        {w.Edit1, "JEVDATACOL", "PAYOR"},
        {w.Edit2, "JEVDATACOL", "ORNUM"},
        {w.Edit6, "JEVDATACKD", "PAYEE"},
        {w.Edit5, "JEVDATACKD", "CHECKNUM"},
        {w.edtRCI, "JEVDATACKD", "RCINUM"},
        {w.Edit3, "JEVDATACSD", "REFNUM"},
        {w.Edit16, "JEVDATACSD", "ACCOUNTABLE"},
        {w.edtPayeeGEN, "JEVDATAGEN", "PAYEE"},
        {w.edtCheckNumGEN, "JEVDATAGEN", "CHECKNUM"},
    };
    for (const auto& e : entries) {
        const int width = ColumnWidth(QString::fromLatin1(e.table), QString::fromLatin1(e.column));
        ASSERT_GT(width, 0) << e.column;
        e.edit->clear();
        e.edit->insert(QStringLiteral("X").repeated(width + 15)); // typed or pasted
        EXPECT_EQ(e.edit->text().size(), width) << e.edit->objectName().toStdString();
    }

    // The center dialog's entries go to the line's center row.
    TdlgRespCenter centerDialog;
    EXPECT_EQ(centerDialog.edtRespCenter->maxLength(),
              ColumnWidth(QStringLiteral("JEVCC"), QStringLiteral("CENTERCODE")));
    EXPECT_EQ(centerDialog.edtObRNum->maxLength(),
              ColumnWidth(QStringLiteral("JEVCC"), QStringLiteral("OBRNUM")));

    // The particulars count their line breaks as stored (CR LF); what passes the column is not taken.
    w.Memo1->clear();
    prompts.clearShown();
    w.Memo1->insertPlainText(QStringLiteral("To record\n") + QStringLiteral("Y").repeated(500));
    EXPECT_EQ(StoredMemoLength(w.Memo1->toPlainText()), 400);
    // A paste that was cut says so; a key typed at the limit is only not taken.
    EXPECT_EQ(
        prompts.texts(PromptKind::Information),
        QStringList{QStringLiteral("The particulars take at most 400 characters: the pasted text beyond "
                                   "that was not taken.")});
    prompts.clearShown();
    w.Memo1->setFocus();
    QTest::keyClicks(w.Memo1, QStringLiteral("Z"));
    EXPECT_EQ(StoredMemoLength(w.Memo1->toPlainText()), 400);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('\n')).toStdString();

    // A center typed into the grid takes at most what its center row can hold.
    w.DBGrid2->setFocus();
    keyLine(w, QStringLiteral("10101010"), QStringLiteral("10"), {});
    keyLine(w, QStringLiteral("40101010"), {}, QStringLiteral("10"));
    const QModelIndex center = w.TmpModel->index(w.Tmp.currentRow(), ColCenter);
    w.DBGrid2->setCurrentIndex(center);
    w.DBGrid2->edit(center);
    auto* editor = qobject_cast<QLineEdit*>(w.DBGrid2->indexWidget(center));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), ColumnWidth(QStringLiteral("JEVCC"), QStringLiteral("CENTERCODE")));
    QTest::keyClick(editor, Qt::Key_Escape);

    // Saved whole: no text is too long for its column.
    w.ToolButton3->click();
    EXPECT_TRUE(prompts.texts(PromptKind::Error).isEmpty())
        << prompts.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT CHAR_LENGTH(TRIM(PARTICULARS)) FROM JEVH")),
              QStringLiteral("400"));
}

TEST_F(JEVKeyingTest, ANumberLongerThanTheColumnIsNotOnFile) {
    TfrmJEV& w = open();
    w.sJEVNum->setText(QStringLiteral("100-2024-03-0000100000000000000000001")); // 37 characters
    w.SpeedButton3->click();
    w.SpeedButton2->click();
    EXPECT_EQ(prompts.texts(PromptKind::Error),
              QStringList(2, QStringLiteral("The JEV number you entered is not on file.")));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
}
