/*
 * Drives the voucher window and its line dialogs with keys and clicks, then checks the voucher
 * record, the messages shown and the saved database rows. A test calls startVoucher, queues a
 * handler with prompts.answerModal, and then does what opens the dialog. The handler has to be
 * queued first, because the opening call does not return until the dialog closes. Inside the
 * handler the test types into the dialog's grids, and OK carries the totals back to the voucher's
 * current line. The windows are reached through globals such as frmJEV and frmJEVSubs, and
 * database lookups are answered from a queue in the fixture.
 */
#include "core/ColumnWidths.h"
#include "core/SharedState.h"
#include "jev/JEVRetrieve.h"
#include "jev/window/JEV.h"
#include "jev/window/JEVLineDialogWindows.h"
#include "jev/window/JEVSaveAction.h"
#include "jev/window/JEVSubs.h"
#include "jev/window/RespCenter.h"
#include "jev/window/SelectFromAdvance.h"
#include "platform/data/TableModel.h"
#include "tests/jev/window/JEVSubsFixture.h"
#include "tests/jev/window/JEVTestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using test::enterCell;
using test::pesos;
using test::Texts;
using test::typeCell;

namespace {

class JEVSubsWindowTest : public test::JEVSubsFixture {
protected:
    void SetUp() override {
        JEVSubsFixture::SetUp();
        book();
        // Written before a voucher window exists; startVoucher then checks that a new voucher
        // comes up with PROPER as its economic unit.
        ini().writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVEconUnit"), 0);
    }
    // The voucher window is deleted before the base fixture takes down its own part, so the window
    // does not outlive what the fixture set up. Deleting a null pointer does nothing, so a test
    // that opened no window is fine.
    void TearDown() override {
        delete frmJEV;
        JEVSubsFixture::TearDown();
    }

    // A new general-journal voucher on the record page, with the program's line dialogs and a first line.
    TfrmJEV& startVoucher() {
        ShowJEV();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frmJEV));
        InstallJEVLineDialogs();
        frmJEVSubs = new TfrmJEVSubs;
        // Stands in for the lookup window: it records the SQL asked for and hands out the queued
        // rows from the front. An empty queue returns nullopt, the same as leaving the lookup
        // without a choice. The lambda holds the fixture's this pointer, so the dialog must not
        // run a lookup after the fixture is gone.
        frmJEVSubs->setLookupPicker([this](QWidget*, const LookupRequest& r) -> std::optional<LookupRow> {
            lookups << r.Sql;
            if (lookupAnswers.isEmpty()) return std::nullopt;
            return lookupAnswers.takeFirst();
        });
        TfrmJEV& w = *frmJEV;
        // QButtonGroup::button looks a button up by its id, not by its place in the layout, so the
        // ids given to the radio buttons matter here.
        w.RadioGroup1Items->button(4)->click();
        w.ToolButton4->click();
        // EXPECT and not ASSERT, since a fatal googletest assertion can only be used in a function
        // that returns void.
        EXPECT_EQ(w.cbEconUnit->currentText(), QStringLiteral("PROPER"));
        // Later than the vouchers the tests add, which are dated February and May 2024, so their
        // postings already stand on this voucher's date.
        w.dpJEVDate->setDate(QDate(2024, 6, 14));
        w.Voucher.AppendLine({}, {}, {}, {});
        w.Tmp.first();
        return w;
    }

    // Tests find a subsidiary by its code because its row depends on the other rows of the chart
    // and on the sort order.
    static int rowOf(const data::MemTable& t, const QString& field, const QString& value) {
        return t.findRow({field}, {value});
    }

    // The voucher's lines with their subsidiary, level-2 and center rows, as text.
    static Texts describe(JEVRecord& v) {
        // The nested loops rely on the detail tables following their master: moving Tmp narrows
        // Subs and CC to that line, and moving Subs narrows Sub2 to that subsidiary. Each moveTo
        // must therefore come before the recordCount of the table below it. The cursors stay on
        // the last rows visited, so a caller that needs a certain line has to move back to it.
        QStringList out;
        // Amounts print as debit/credit without separators or needless decimals, so a debit of
        // 1,400 pesos with no credit reads 1400/0.
        const auto amounts = [](const data::MemTable& t) {
            return t.asCurrency(QStringLiteral("Debit")).toPlainString() + QLatin1Char('/') +
                   t.asCurrency(QStringLiteral("Credit")).toPlainString();
        };
        for (int l = 0; l < v.Tmp.recordCount(); ++l) {
            v.Tmp.moveTo(l);
            out << QStringLiteral("line %1 %2 %3")
                       .arg(v.Tmp.asString(QStringLiteral("AcctCode")), amounts(v.Tmp),
                            v.Tmp.asString(QStringLiteral("Center")));
            for (int s = 0; s < v.Subs.recordCount(); ++s) {
                v.Subs.moveTo(s);
                out << QStringLiteral("  sub %1 %2 %3")
                           .arg(v.Subs.asString(QStringLiteral("SubAcctCode")), amounts(v.Subs),
                                v.Subs.asString(QStringLiteral("AdvanceJEV")));
                for (int t = 0; t < v.Sub2.recordCount(); ++t) {
                    v.Sub2.moveTo(t);
                    out << QStringLiteral("    sub2 %1 %2 %3")
                               .arg(v.Sub2.asString(QStringLiteral("Code")), amounts(v.Sub2),
                                    v.Sub2.asString(QStringLiteral("AdvanceJEVNum")));
                }
            }
            for (int c = 0; c < v.CC.recordCount(); ++c) {
                v.CC.moveTo(c);
                out << QStringLiteral("  cc %1 %2 %3")
                           .arg(v.CC.asString(QStringLiteral("Code")), amounts(v.CC),
                                v.CC.asString(QStringLiteral("ObRNum")));
            }
        }
        return test::texts(out);
    }

    // ReadHeader runs first because SaveJEV is handed the voucher record, while the number and the
    // remarks were set in the window's own fields.
    JEVSaveOutcome save(TfrmJEV& w) {
        w.ReadHeader();
        return SaveJEV(database(), w.Voucher, {&w, CurrentFundCode, CurrentUserID, ControlMode});
    }

    // The SQL of each lookup in the order asked; its size also shows whether a step made a lookup
    // at all.
    QStringList lookups;
    // Each lookup uses up one row, so rows are queued in the order in which the lookups will come.
    QList<LookupRow> lookupAnswers;
};

} // namespace

TEST_F(JEVSubsWindowTest, AVoucherKeyedThroughTheDialogsIsSavedAndRetrievedWithTheSameFigures) {
    // These two earlier vouchers are what gets settled below: A-1 advanced 1,000 to EMP01, and P-5
    // credited SUP02 with 300 under purchase order PO-1.
    addVoucher(QStringLiteral("A-1"), QDate(2024, 5, 2));
    addPosting(QStringLiteral("A-1"), QStringLiteral("10305010"), QStringLiteral("EMP01"), pesos(1000), {});
    addVoucher(QStringLiteral("P-5"), QDate(2024, 5, 20));
    addPosting(QStringLiteral("P-5"), QStringLiteral("20101010"), QStringLiteral("SUP02"), {}, pesos(300));
    addLevel2Posting(QStringLiteral("P-5"), 1, QStringLiteral("20101010"), QStringLiteral("SUP02"),
                     QStringLiteral("PO-1"), {}, pesos(300));
    TfrmJEV& w = startVoucher();

    // An expense line; its center comes from the Cost Centers page.
    enterCell(w, ColAcctCode, QStringLiteral("50201010"));
    enterCell(w, ColDebit, QStringLiteral("1400"));
    // OK has already closed the dialog when the handler returns Rejected, and that value does not
    // undo it: the center typed here still reaches the voucher, as the comparison with keyed
    // shows.
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("RESPONSIBILITY CENTER"));
        EXPECT_EQ(dlg.PageControl1->currentWidget(), dlg.tsCostCenters);
        // Tab 0 holds the subsidiaries; for this page it is hidden, not merely left unselected.
        EXPECT_FALSE(dlg.PageControl1->isTabVisible(0));
        EXPECT_EQ(dlg.lblAcctCode->text(), QStringLiteral("50201010"));
        EXPECT_EQ(dlg.lblClass->text(), QStringLiteral("MOOE"));
        EXPECT_EQ(dlg.DBGrid3->currentIndex().column(), 2); // "ObR Number"
        // Typed in small letters but kept in capitals: the voucher is later expected to hold
        // OBR-24-7. Enter then moves on to column 3, the debit.
        typeCell(dlg.DBGrid3, 0, 2, QStringLiteral("obr-24-7"));
        EXPECT_EQ(dlg.DBGrid3->currentIndex().column(), 3);
        typeCell(dlg.DBGrid3, 0, 3, QStringLiteral("1,400"));
        // The amount was typed with a thousands separator. The label pads it with blanks on the
        // left, four here, so the text is 12 characters long.
        EXPECT_EQ(dlg.lblCCDebit->text(), QStringLiteral("    1,400.00"));
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    w.btnRespCenter->click();
    enterCell(w, ColCredit); // a new line

    // An advance liquidated: the subsidiary's advance comes from the lookup, and the voucher takes it.
    lookupAnswers << LookupRow{{QStringLiteral("JEVNUM"), QStringLiteral("A-1")}};
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("SUBSIDIARY ACCOUNTS"));
        EXPECT_EQ(dlg.PageControl1->currentWidget(), dlg.tsSubsidiaries);
        EXPECT_EQ(dlg.lblEconUnit->text(), QStringLiteral("PROPER"));
        // In the subsidiary grid column 0 is the code, 1 the name, 2 the debit, 3 the credit, 4
        // the level-2 mark and 5 the advance's voucher number.
        const int emp01 = rowOf(dlg.Logic.Sub, QStringLiteral("SubAcctCode"), QStringLiteral("EMP01"));
        typeCell(dlg.DBGrid1, emp01, 3, QStringLiteral("1000"));
        // Without text typeCell only presses Enter, which on an empty advance cell runs the
        // lookup. It takes the queued row, and its JEVNUM becomes the AdvanceJEV.
        typeCell(dlg.DBGrid1, emp01, 5);
        EXPECT_EQ(dlg.Logic.Sub.asString(QStringLiteral("AdvanceJEV")), QStringLiteral("A-1"));
        EXPECT_EQ(dlg.lblTotalCredit->text(), QStringLiteral("1,000.00"));
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    enterCell(w, ColAcctCode, QStringLiteral("10305010"));
    // One lookup in all, so the Cost Centers page above made none. This is an ASSERT because the
    // next line reads element 0.
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_TRUE(lookups[0].contains(QStringLiteral("FROM JEVSUBS A")));
    // OK turned the subsidiary total into the line's credit, copied the advance's number to the
    // voucher's header and moved the grid to the Debit column.
    EXPECT_EQ(w.Tmp.asCurrency(QStringLiteral("Credit")), pesos(1000));
    EXPECT_EQ(w.edtAdvanceJEVNum->text(), QStringLiteral("A-1"));
    EXPECT_EQ(w.DBGrid2->currentIndex().column(), ColDebit);
    enterCell(w, ColCredit);

    // A payable split over two purchase orders in the level-2 panel; the first is picked from the open ones.
    prompts.answerModal([](QDialog& d) {
        // Two handlers are queued for one keystroke: this one for the subsidiary dialog and the
        // next for the picker that opens from inside it. They are used in the order queued, outer
        // dialog first. The static_cast is not checked at run time, so the order must match the
        // order in which the dialogs open.
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        const int sup02 = rowOf(dlg.Logic.Sub, QStringLiteral("SubAcctCode"), QStringLiteral("SUP02"));
        EXPECT_EQ(dlg.Logic.Sub.record(sup02).asString(QStringLiteral("Sub2")), QStringLiteral("Y"));
        typeCell(dlg.DBGrid1, sup02, 4); // Enter in Sub2 opens the panel
        EXPECT_TRUE(dlg.pnlLevel2->isVisible());
        EXPECT_EQ(dlg.lblSub2Code->text(), QStringLiteral("SUP02"));
        typeCell(dlg.DBGrid2, 0, 4); // the picker for PO-1
        // The picker's OK fills in the open amount of P-5, 300, without any typing. With the 100
        // typed for PO-2 the panel's total becomes 400.
        EXPECT_EQ(dlg.Logic.Sub2.record(0).asCurrency(QStringLiteral("Credit")), pesos(300));
        typeCell(dlg.DBGrid2, 1, 3, QStringLiteral("100"));
        EXPECT_EQ(dlg.lblSub2Credit->text(), QStringLiteral("400.00"));
        // The panel's own OK hands its total to SUP02. Until the dialog's OK is pressed as well,
        // the voucher line does not have it.
        dlg.btnLevel2OK->click();
        EXPECT_FALSE(dlg.pnlLevel2->isVisible());
        EXPECT_EQ(dlg.lblTotalCredit->text(), QStringLiteral("400.00"));
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    prompts.answerModal([](QDialog& d) {
        auto& picker = static_cast<TfrmSelectFromAdvance&>(d);
        EXPECT_EQ(picker.lblSub2AcctCode->text(), QStringLiteral("PO-1"));
        EXPECT_EQ(picker.S.recordCount(), 1);
        picker.OKBtn->click();
        return QDialog::Rejected;
    });
    enterCell(w, ColAcctCode, QStringLiteral("20101010"));
    EXPECT_EQ(w.Tmp.asCurrency(QStringLiteral("Credit")), pesos(400));

    // The debit of 1,400 meets credits of 1,000 and 400, and the 400 is split into 300 and 100 at
    // level 2. SUP02 shows P-5 although that number was picked for PO-1, one level down.
    const Texts keyed{
        "line 50201010 1400/0 1011", "  cc 1011 1400/0 OBR-24-7", "line 10305010 0/1000 ",
        "  sub EMP01 0/1000 A-1",    "line 20101010 0/400 ",      "  sub SUP02 0/400 P-5",
        "    sub2 PO-1 0/300 P-5",   "    sub2 PO-2 0/100 ",
    };
    EXPECT_EQ(describe(w.Voucher), keyed);
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("1,400.00"));
    EXPECT_EQ(w.DBText2->text(), QStringLiteral("1,400.00"));

    w.edtJEVNum->setText(QStringLiteral("100-2024-06-001"));
    w.Memo1->setPlainText(QStringLiteral("To liquidate the travel advance"));
    // The prompts' texts are added to the failure message, since a refused save gives its reasons
    // there.
    ASSERT_EQ(save(w).Result, JEVSaveResult::Saved) << prompts.texts().join(QLatin1Char('\n')).toStdString();
    const QVariantList number{QStringLiteral("100-2024-06-001")};
    // Advance numbers are stored at three levels: A-1 in the header and in EMP01's row, and P-5 in
    // the level-2 row of PO-1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADVANCEJEV FROM JEVH WHERE JEVNUM = ?"), number),
              QStringLiteral("A-1"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ADVANCEJEVNUM FROM JEVSUBS WHERE JEVNUM = ? AND SUBACCTCODE = 'EMP01'"),
               number),
        QStringLiteral("A-1"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ADVANCEJEVNUM FROM JEVSUBS2 WHERE JEVNUM = ? AND SUB2CODE = 'PO-1'"),
               number),
        QStringLiteral("P-5"));
    // The row for PO-2 is saved too, although it settles no earlier voucher.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM JEVSUBS2 WHERE JEVNUM = ?"), number),
              QStringLiteral("2"));

    // Loaded into a new record, so nothing left over from the keyed one can make the comparison
    // succeed. The economic unit names are given by hand because no window belongs to this record.
    JEVRecord loaded;
    loaded.EconUnitNames = QStringList{QStringLiteral("PROPER")};
    ASSERT_TRUE(LoadJEV(database(), loaded, QStringLiteral("100-2024-06-001"), false, CurrentUserID));
    EXPECT_EQ(describe(loaded), keyed);

    // The advance is settled now: the picker no longer offers it.
    prompts.answerModal([](QDialog& d) {
        EXPECT_TRUE(static_cast<TfrmSelectFromAdvance&>(d).S.isEmpty());
        return QDialog::Rejected;
    });
    // A-1 debited EMP01 with 1,000 and the voucher just saved credits 1,000 against it, which
    // leaves nothing open to offer.
    frmSelectFromAdvance->Execute(QStringLiteral("10305010"), QStringLiteral("EMP01"), {});
}

TEST_F(JEVSubsWindowTest, NumbersTypedLongerThanTheirColumnsAreCutToThemAndTheVoucherSaves) {
    // The widths are read from the database so that the test follows the schema. A width of 0
    // would turn the expected texts into empty ones and the checks below would mean nothing, hence
    // the two ASSERTs.
    const int obrWidth = ColumnWidth(QStringLiteral("JEVCC"), QStringLiteral("OBRNUM"));
    const int advanceWidth = ColumnWidth(QStringLiteral("JEVSUBS"), QStringLiteral("ADVANCEJEVNUM"));
    ASSERT_GT(obrWidth, 0);
    ASSERT_GT(advanceWidth, 0);
    // Four characters repeated 20 times give 80, so the cut shows only while the column is
    // narrower than that.
    const QString obr = QStringLiteral("OBR-").repeated(20);
    // Made exactly as long as its column, and used as the number of a real voucher. Typing it with
    // four more characters must bring it back to this value.
    const QString advance = QStringLiteral("ADV-").repeated(20).left(advanceWidth);
    addVoucher(advance, QDate(2024, 5, 2));
    addPosting(advance, QStringLiteral("10305010"), QStringLiteral("EMP01"), pesos(1000), {});
    TfrmJEV& w = startVoucher();

    enterCell(w, ColAcctCode, QStringLiteral("50201010"));
    enterCell(w, ColDebit, QStringLiteral("1000"));
    prompts.answerModal([&](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        // Typed in small letters so that one entry tests both the capitals and the cut.
        typeCell(dlg.DBGrid3, 0, 2, obr.toLower());
        EXPECT_EQ(dlg.Logic.TmpCC.asString(QStringLiteral("OBRNum")), obr.left(obrWidth));
        typeCell(dlg.DBGrid3, 0, 3, QStringLiteral("1000"));
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    w.btnRespCenter->click();
    enterCell(w, ColCredit);

    prompts.answerModal([&](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        const int emp01 = rowOf(dlg.Logic.Sub, QStringLiteral("SubAcctCode"), QStringLiteral("EMP01"));
        typeCell(dlg.DBGrid1, emp01, 3, QStringLiteral("1000"));
        typeCell(dlg.DBGrid1, emp01, 5,
                 advance + QStringLiteral("MORE")); // the picker is left without a choice
        // With no lookup answer queued the picker returns nothing, and the typed number stays, cut
        // to the column's width.
        EXPECT_EQ(dlg.Logic.Sub.asString(QStringLiteral("AdvanceJEV")), advance);
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    enterCell(w, ColAcctCode, QStringLiteral("10305010"));
    enterCell(w, ColCredit);

    w.edtJEVNum->setText(QStringLiteral("100-2024-06-002"));
    w.Memo1->setPlainText(QStringLiteral("To liquidate the advance"));
    ASSERT_EQ(save(w).Result, JEVSaveResult::Saved) << prompts.texts().join(QLatin1Char('\n')).toStdString();
    const QVariantList number{QStringLiteral("100-2024-06-002")};
    // TRIM takes off the blanks that a fixed-width column would add, so a short value still
    // compares equal.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(OBRNUM) FROM JEVCC WHERE JEVNUM = ?"), number),
              obr.left(obrWidth));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(ADVANCEJEVNUM) FROM JEVSUBS WHERE JEVNUM = ?"), number),
              advance);
}

TEST_F(JEVSubsWindowTest, AnOverdraftOnCashInBankAsksAndNoKeepsTheDialogOpen) {
    TfrmJEV& w = startVoucher();
    prompts.answerModal([this](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        const int lbp1 = rowOf(dlg.Logic.Sub, QStringLiteral("SubAcctCode"), QStringLiteral("LBP1"));
        // LBP1 has no deposits yet, so a credit of 250 takes the bank account below zero.
        typeCell(dlg.DBGrid1, lbp1, 3, QStringLiteral("250"));
        // The answer is queued ahead of the click because the question is asked while the click is
        // still being handled.
        prompts.answerConfirm(false);
        dlg.OKBtn->click();
        EXPECT_TRUE(dlg.isVisible()); // No: still open, as usable as before
        prompts.answerConfirm(true);
        QTest::keyClick(dlg.DBGrid1, Qt::Key_End); // End presses OK
        EXPECT_FALSE(dlg.isVisible());
        return QDialog::Rejected;
    });
    enterCell(w, ColAcctCode, QStringLiteral("10102010"));
    // Two questions for two presses of OK, one by the button and one by the End key: refusing the
    // first does not silence the second.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Confirm),
              (QStringList{QStringLiteral("Ovedraft alert! Continue?"),
                           QStringLiteral("Ovedraft alert! Continue?")}));
    EXPECT_EQ(w.Tmp.asCurrency(QStringLiteral("Credit")), pesos(250));
    EXPECT_EQ(frmJEVSubs->BankSubs, QStringLiteral("LBP1"));

    // With the year's deposits the same credit is covered; Esc leaves the line as it was.
    addVoucher(QStringLiteral("D-1"), QDate(2024, 2, 1));
    // A deposit of 300 against the credit of 250 leaves 50, so OK has no reason to ask.
    addPosting(QStringLiteral("D-1"), QStringLiteral("10102010"), QStringLiteral("LBP1"), pesos(300), {});
    // Drops the two earlier questions from the record; otherwise the check that none was asked
    // could not succeed.
    prompts.clearShown();
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        // The dialog opens again with the line's saved subsidiaries, not with an empty list.
        EXPECT_EQ(dlg.lblTotalCredit->text(), QStringLiteral("250.00"));
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    w.LineEntry().DoubleClick(ColAcctCode, w.LineContext());
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Confirm).isEmpty());

    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        // 999 would exceed the deposit of 300, but Esc drops the edit, so the line keeps its 250.
        typeCell(dlg.DBGrid1, 0, 3, QStringLiteral("999"));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        return QDialog::Rejected;
    });
    w.LineEntry().DoubleClick(ColAcctCode, w.LineContext());
    EXPECT_EQ(w.Tmp.asCurrency(QStringLiteral("Credit")), pesos(250));
}

TEST_F(JEVSubsWindowTest, ASubsidiaryRemovedFromTheChartSurvivesOKAndSave) {
    TfrmJEV& w = startVoucher();
    enterCell(w, ColAcctCode, QStringLiteral("50201010"));
    enterCell(w, ColDebit, QStringLiteral("70"));
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        // Row 1 is center 1021, the one deleted from the list further down. Its debit of 70
        // balances the credit of 70 for SUP01.
        typeCell(dlg.DBGrid3, 1, 3, QStringLiteral("70"));
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    w.btnRespCenter->click();
    enterCell(w, ColCredit);
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        typeCell(dlg.DBGrid1, rowOf(dlg.Logic.Sub, QStringLiteral("SubAcctCode"), QStringLiteral("SUP01")), 3,
                 QStringLiteral("70"));
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    enterCell(w, ColAcctCode, QStringLiteral("20101010"));
    w.edtJEVNum->setText(QStringLiteral("100-2024-06-002"));
    ASSERT_EQ(save(w).Result, JEVSaveResult::Saved) << prompts.texts().join(QLatin1Char('\n')).toStdString();

    // The supplier leaves the chart and the center its list; the saved voucher is opened and OK'd again.
    exec(QStringLiteral("DELETE FROM CHARTSUB100 WHERE SUBACCTCODE = 'SUP01'"));
    // Subsidiary and center are removed only after the first save, so the saved voucher refers to
    // codes that the lists no longer hold.
    exec(QStringLiteral("DELETE FROM COSTCENTER WHERE CENTERCODE = '1021'"));
    ASSERT_EQ(RetrieveJEV(database(), w.Voucher, QStringLiteral("100-2024-06-002"),
                          {&w, CurrentFundCode, CurrentUserID, ControlMode})
                  .Result,
              JEVRetrieveResult::Loaded);
    w.ShowHeader();
    w.Tmp.moveTo(1);
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        const int sup01 = rowOf(dlg.Logic.Sub, QStringLiteral("SubAcctCode"), QStringLiteral("SUP01"));
        // Saved rows without a match in the chart are put after the chart's own rows, so OK still
        // counts their amounts and writes them back.
        EXPECT_EQ(sup01, dlg.Logic.Sub.recordCount() - 1); // after the chart's rows
        // The name came from the chart, which no longer has it.
        EXPECT_EQ(dlg.SubModel->data(dlg.SubModel->index(sup01, 1)).toString().toStdString(),
                  " (no longer in the chart)");
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    w.LineEntry().DoubleClick(ColAcctCode, w.LineContext());
    w.Tmp.moveTo(0);
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        // Only the ending is compared, so a center's name may stand before the note, unlike the
        // subsidiary above, whose name is blank.
        EXPECT_TRUE(dlg.CCModel->data(dlg.CCModel->index(1, 1))
                        .toString()
                        .endsWith(QStringLiteral(" (no longer in the chart)")));
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    w.btnRespCenter->click();
    ASSERT_EQ(save(w).Result, JEVSaveResult::Saved) << prompts.texts().join(QLatin1Char('\n')).toStdString();
    const QVariantList number{QStringLiteral("100-2024-06-002")};
    // The code and amount are joined into one text, so a single scalar shows that OK and the
    // second save kept both.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT TRIM(SUBACCTCODE) || ' ' || CREDIT FROM JEVSUBS WHERE JEVNUM = ?"),
               number),
        QStringLiteral("SUP01 70.00"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT TRIM(CENTERCODE) || ' ' || DEBIT FROM JEVCC WHERE JEVNUM = ?"), number),
        QStringLiteral("1021 70.00"));
}

TEST_F(JEVSubsWindowTest, ALineWithoutAnAccountClosesTheDialogByItself) {
    TfrmJEV& w = startVoucher();
    prompts.answerModal([](QDialog&) {
        // The wait lets the event loop run so that the dialog can close itself. The handler
        // returns Accepted on purpose: the Rejected expected from Execute then cannot have come
        // from the handler.
        QTest::qWait(100);
        return QDialog::Accepted;
    });
    JEVSubsVoucher v{CurrentFundCode, QStringLiteral("PROPER"), QDate(2024, 6, 14), {}};
    EXPECT_EQ(frmJEVSubs->Execute(JEVSubsPage::Subsidiaries, w.Voucher, v), QDialog::Rejected);
    EXPECT_EQ(test::texts(prompts.texts(ui::PromptKind::Information)),
              Texts{"Account Code must be specified first."});
}

TEST_F(JEVSubsWindowTest, LevelTwoRowsTakeNoTypingAndCentersTakeCapitals) {
    TfrmJEV& w = startVoucher();
    // The fields are set directly, not typed into the grid, so entering the account opens no
    // dialog. WithSubs has to be set by hand for the same reason.
    w.Tmp.edit();
    w.Tmp.setValue(QStringLiteral("AcctCode"), QStringLiteral("20101010"));
    w.Tmp.setValue(QStringLiteral("WithSubs"), true);
    w.Tmp.post();
    lookupAnswers << LookupRow{{QStringLiteral("CENTERCODE"), QStringLiteral("1021")},
                               {QStringLiteral("NAME"), QStringLiteral("Treasurer's Office")}};
    prompts.answerModal([this](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        // In the center grid column 0 is the code, 1 the name, 2 the OBR number, 3 the debit and 4
        // the credit.
        QTableView* grid = dlg.DBGrid3;
        // A new row: a code that is not a center opens the list of codes that begin with it.
        const int added = dlg.Logic.TmpCC.recordCount();
        // Enter in the credit of row 1 appends a row and goes to its first column. The count taken
        // beforehand, added, is also the index of that new row.
        typeCell(grid, 1, 4, QStringLiteral("5"));
        EXPECT_EQ(dlg.Logic.TmpCC.recordCount(), added + 1);
        EXPECT_EQ(grid->currentIndex().column(), 0);
        typeCell(grid, added, 0, QStringLiteral("10"));
        // The typed 10 matches no center, so one lookup runs, and the queued answer supplies the
        // name as well as the code. The grid then skips the name and stops at the OBR number.
        EXPECT_EQ(lookups.size(), 1);
        EXPECT_TRUE(lookups.value(0).contains(QStringLiteral("CENTERCODE STARTING WITH")));
        EXPECT_EQ(dlg.Logic.TmpCC.asString(QStringLiteral("Name")), QStringLiteral("Treasurer's Office"));
        EXPECT_EQ(grid->currentIndex().column(), 2);
        typeCell(grid, added, 2, QStringLiteral("obr-9"));
        EXPECT_EQ(dlg.Logic.TmpCC.asString(QStringLiteral("OBRNum")), QStringLiteral("OBR-9"));
        // A known code is taken as it is.
        typeCell(grid, 0, 0, QStringLiteral("1011"));
        EXPECT_EQ(lookups.size(), 1);
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    w.btnRespCenter->click();
    // Three rows were touched but only row 1 was given an amount, the 5, and a single center comes
    // back to the voucher.
    EXPECT_EQ(w.Voucher.CC.recordCount(), 1);
    EXPECT_EQ(w.Voucher.CC.asString(QStringLiteral("BudgetCode")), QStringLiteral("FIN-LIAB"));

    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        // SUP02 has level-2 rows, and its amounts are taken from them, so a figure typed over the
        // total would disagree with its parts.
        const int sup02 = rowOf(dlg.Logic.Sub, QStringLiteral("SubAcctCode"), QStringLiteral("SUP02"));
        dlg.DBGrid1->setCurrentIndex(dlg.SubModel->index(sup02, 2));
        QTest::keyClick(dlg.DBGrid1, Qt::Key_5);
        // An open cell editor is reported by indexWidget, so a null here means that the key did
        // not even start an edit.
        EXPECT_EQ(dlg.DBGrid1->indexWidget(dlg.DBGrid1->currentIndex()), nullptr);
        EXPECT_TRUE(dlg.Logic.Sub.record(sup02).asCurrency(QStringLiteral("Debit")).isZero());
        // Another subsidiary takes typing.
        dlg.DBGrid1->setCurrentIndex(dlg.SubModel->index(0, 2));
        QTest::keyClick(dlg.DBGrid1, Qt::Key_5);
        EXPECT_NE(dlg.DBGrid1->indexWidget(dlg.DBGrid1->currentIndex()), nullptr);
        return QDialog::Rejected;
    });
    w.LineEntry().DoubleClick(ColAcctCode, w.LineContext());
}

TEST_F(JEVSubsWindowTest, ColumnPastesStopAtTheLastRowAndSayWhatWasLeftOver) {
    TfrmJEV& w = startVoucher();
    w.Tmp.edit();
    w.Tmp.setValue(QStringLiteral("AcctCode"), QStringLiteral("10305010"));
    w.Tmp.setValue(QStringLiteral("WithSubs"), true);
    w.Tmp.post();
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        // Three values for two rows: 1,000.004 is rounded to 1000.00, 250 fills the second row and
        // 75 is left over. The line break at the end does not count as a fourth value.
        QApplication::clipboard()->setText(QStringLiteral("1,000.004\n250\n75\n"));
        dlg.DBGrid1->setCurrentIndex(dlg.SubModel->index(0, 2));
        dlg.PasteColumnClick(QStringLiteral("Debit"));
        dlg.CopyColumnClick(QStringLiteral("Debit"));
        // Copying writes two decimals without thousands separators and puts a carriage return and
        // line feed between the values, with none after the last.
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1000.00\r\n250.00"));
        // Each pasted row is code, debit and credit, parted by tabs. EMP02 gets its credit of 40,
        // while EMP77 is not among the subsidiaries and is only reported.
        QApplication::clipboard()->setText(QStringLiteral("EMP02\t0\t40\nEMP77\t1\t0\n"));
        dlg.PasteSubRowsClick();
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    prompts.answerModal(QDialog::Rejected); // the picker for the advance credited, closed without a choice
    w.LineEntry().DoubleClick(ColAcctCode, w.LineContext());
    EXPECT_EQ(test::texts(prompts.texts(ui::PromptKind::Information)),
              (Texts{"The paste stopped at the last row: 1 value(s) were left over.",
                     "Not in the list, skipped: EMP77"}));
    // 1,000 and 250 still add up to 1,250 after the second paste, so the 0 pasted as EMP02's debit
    // did not clear what was there.
    EXPECT_EQ(w.Tmp.asCurrency(QStringLiteral("Debit")), pesos(1250));
    EXPECT_EQ(w.Tmp.asCurrency(QStringLiteral("Credit")), pesos(40));
}

TEST_F(JEVSubsWindowTest, SearchSortAndTheLevelTwoPanelsCancel) {
    // First by code but last by name, so sorting by the two columns puts different rows on top.
    addSubsidiary(QStringLiteral("20101010"), QStringLiteral("SUP00"), QStringLiteral("Zeta Corp"));
    TfrmJEV& w = startVoucher();
    w.Tmp.edit();
    w.Tmp.setValue(QStringLiteral("AcctCode"), QStringLiteral("20101010"));
    w.Tmp.setValue(QStringLiteral("WithSubs"), true);
    w.Tmp.post();
    lookupAnswers << LookupRow{{QStringLiteral("SUBACCTCODE"), QStringLiteral("SUP02")},
                               {QStringLiteral("ACCTNAME"), QStringLiteral("Bay Traders")}};
    prompts.answerModal([this](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        // Titles sort the rows by their column.
        dlg.DBGrid1->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(dlg.Logic.Sub.record(0).asString(QStringLiteral("AcctName")),
                  QStringLiteral("Acme Supply"));
        dlg.DBGrid1->horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(dlg.Logic.Sub.record(0).asString(QStringLiteral("SubAcctCode")), QStringLiteral("SUP00"));

        QTest::keyClicks(dlg.edtSearch, QStringLiteral("bay"));
        // Return in a dialog's line edit would normally press the default button, so the search
        // box has to keep the key for itself.
        QTest::keyClick(dlg.edtSearch, Qt::Key_Return);
        EXPECT_TRUE(dlg.isVisible()); // Enter in the search box is not OK
        EXPECT_EQ(lookups.size(), 1);
        EXPECT_TRUE(lookups.value(0).contains(QStringLiteral("UPPER(ACCTNAME) CONTAINING :TEXT")));
        // The row picked in the lookup becomes the current one, and the double click below acts on
        // that row.
        EXPECT_EQ(dlg.Logic.Sub.asString(QStringLiteral("SubAcctCode")), QStringLiteral("SUP02"));

        // The panel opened by a double click; its Cancel keeps the subsidiary as it was.
        dlg.DBGrid1DblClick();
        EXPECT_TRUE(dlg.pnlLevel2->isVisible());
        // The subsidiary grid is disabled while the panel is open, so the current subsidiary
        // cannot change under the level-2 rows being edited.
        EXPECT_FALSE(dlg.DBGrid1->isEnabled());
        typeCell(dlg.DBGrid2, 0, 3, QStringLiteral("80"));
        dlg.btnLevel2CancelClick();
        EXPECT_FALSE(dlg.pnlLevel2->isVisible());
        // The 80 typed at level 2 is thrown away with the panel, so SUP02 is still at zero.
        EXPECT_TRUE(dlg.Logic.Sub.asCurrency(QStringLiteral("Credit")).isZero());
        dlg.CancelBtn->click();
        return QDialog::Rejected;
    });
    w.LineEntry().DoubleClick(ColAcctCode, w.LineContext());
    // The dialog's own Cancel leaves the voucher without subsidiary rows, although the list was
    // sorted, searched and edited in between.
    EXPECT_TRUE(w.Voucher.Subs.isEmpty());
}

TEST_F(JEVSubsWindowTest, TheCenterColumnOpensTheResponsibilityCenterDialog) {
    TfrmJEV& w = startVoucher();
    // Code, center and debit are set directly, so the line already has what the dialog is to show
    // when the Center column is double-clicked.
    w.Tmp.edit();
    w.Tmp.setValue(QStringLiteral("AcctCode"), QStringLiteral("50201010"));
    w.Tmp.setValue(QStringLiteral("Center"), QStringLiteral("1011"));
    w.Tmp.setValue(QStringLiteral("Debit"), pesos(90));
    w.Tmp.post();
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TdlgRespCenter&>(d);
        EXPECT_EQ(dlg.edtRespCenter->text(), QStringLiteral("1011"));
        dlg.edtObRNum->setText(QStringLiteral("OBR-5"));
        dlg.OKBtn->click();
        return QDialog::Rejected;
    });
    w.LineEntry().DoubleClick(ColCenter, w.LineContext());
    ASSERT_EQ(w.Voucher.CC.recordCount(), 1);
    EXPECT_EQ(w.Voucher.CC.asString(QStringLiteral("ObRNum")), QStringLiteral("OBR-5"));
    // The amount was not typed in the dialog: the center's row takes the line's debit of 90.
    EXPECT_EQ(w.Voucher.CC.asCurrency(QStringLiteral("Debit")), pesos(90));
}

TEST_F(JEVSubsWindowTest, AFailedOpeningShowsTheErrorAndWritesNothingBack) {
    TfrmJEV& w = startVoucher();
    // Takes away the blank line from startVoucher, so the final comparison sees just the line and
    // the subsidiary added here.
    w.Voucher.EmptyLines();
    w.Voucher.AppendLine(QStringLiteral("10305010"), QStringLiteral("Advances"), {}, pesos(5));
    addSavedSub(w.Voucher, QStringLiteral("EMP01"), QStringLiteral("Ana Cruz"), {}, pesos(5));
    prompts.answerModal([](QDialog& d) {
        auto& dlg = static_cast<TfrmJEVSubs&>(d);
        EXPECT_TRUE(dlg.isVisible());
        // OK is pressed although the rows could not be loaded. Writing back at this point would
        // replace EMP01's credit of 5 with an empty list.
        dlg.OKBtn->click();
        return QDialog::Accepted;
    });
    // The chart table carries the fund in its name, as in CHARTSUB100, and opening the dialog for
    // fund 999 fails. Execute must answer Rejected even though the handler pressed OK and returned
    // Accepted.
    JEVSubsVoucher v{QStringLiteral("999"), QStringLiteral("PROPER"), QDate(2024, 6, 14), {}};
    EXPECT_EQ(frmJEVSubs->Execute(JEVSubsPage::Subsidiaries, w.Voucher, v), QDialog::Rejected);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_EQ(describe(w.Voucher), (Texts{"line 10305010 0/5 ", "  sub EMP01 0/5 "}));
}
