// The voucher window's print buttons: "Half" and "Full" preview the voucher on screen, the breakdown button
// previews what the last full-page print collected, and the batch print of the browse page prints a range of
// the month's list straight to the printer, or previews it when "Preview" is ticked.
#include "jev/window/JEV.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/ProgramFolder.h"
#include "platform/ui/PrintJobs.h"
#include "tests/jev/window/JEVSaveFixture.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantor;
using test::centavosOfPesos;

namespace {

// Runs each test against the real voucher window, so that typing, printing and previewing go
// through its own buttons and handlers. Rows, answers to prompts and the temporary folder come
// from the save fixture beneath it.
class JEVPrintWindowTest : public test::JEVSaveTest {
protected:
    // The settings are written before ShowJEV() because the window takes its starting period from
    // them. The year is stored as a position counted from STARTYEAR (2020 + 4 = 2024) and the
    // month as a position counted from 0. The vouchers of these tests are dated in that month, so
    // the browse page finds them without choosing a period.
    void SetUp() override {
        JEVSaveTest::SetUp();
        ini::IniFile ini = ini::IniFile::program();
        ini.writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVEconUnit"), 0);
        ini.writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2020);
        ini.writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVYear"), 4); // 2024
        ini.writeInteger(QStringLiteral("SAVE"), QStringLiteral("JEVMM"), 2);   // March
        ShowJEV();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frmJEV));
    }

    // Usable only after SetUp() has shown the window, since it dereferences the global window
    // pointer.
    TfrmJEV& w() { return *frmJEV; }

    // A general-journal voucher typed on the record page: two lines, the credit line with a subsidiary and a
    // level-2 row.
    void typeVoucher() {
        // button() looks a button up by its id in the group, not by its place on the form.
        w().RadioGroup1Items->button(4)->click();
        w().ToolButton4->click();
        w().edtJEVNum->setText(QStringLiteral("100-2024-03-00017"));
        w().dpJEVDate->setDate(QDate(2024, 3, 15));
        w().Memo1->setPlainText(QStringLiteral("Transfer of funds"));
        // The two lines balance at 800. The helpers take no line number, so a subsidiary must be
        // typed straight after its line, and a level-2 row straight after its subsidiary. The two
        // A1 rows share a code and come to 500 of the 800.
        line(w().Voucher, QStringLiteral("10101010"), centavosOfPesos(800), 0);
        line(w().Voucher, QStringLiteral("10102010"), 0, centavosOfPesos(800));
        sub(w().Voucher, QStringLiteral("001"), 0, centavosOfPesos(800));
        sub2(w().Voucher, QStringLiteral("A1"), 0, centavosOfPesos(300));
        sub2(w().Voucher, QStringLiteral("A1"), 0, centavosOfPesos(200));
        // Leaves the cursor on row 0, which the preview test later compares to see that printing
        // has put it back.
        w().Tmp.first();
    }

    // Answers the next preview, noting its caption.
    void answerPreview(QStringList& captions) {
        // Must be called before the click that opens the preview, because the click does not
        // return until the dialog is closed. The list is held by reference and filled only when
        // the dialog appears, so it has to outlive that click.
        prompts.answerModal([&captions](QDialog& d) {
            captions.append(d.windowTitle());
            return QDialog::Rejected;
        });
    }

    // Counts from the last prompts.clearShown(), or from the start of the test if there was none.
    // Other modal dialogs are passed over by comparing the text.
    int previews() const {
        int n = 0;
        for (const auto& s : prompts.shown())
            if (s.kind == ui::PromptKind::Modal && s.text == QStringLiteral("ReportPreview")) ++n;
        return n;
    }
};

TEST_F(JEVPrintWindowTest, HalfFullAndBreakdownPreviewTheVoucherOnScreen) {
    typeVoucher();
    ASSERT_TRUE(w().btnHalf->isVisibleTo(&w()));
    QStringList captions;

    // Before any full-page print the breakdown has only its title.
    answerPreview(captions);
    w().btnSLBreakdown->click();
    EXPECT_TRUE(w().Memo3->toPlainText().isEmpty());

    answerPreview(captions);
    w().btnHalf->click();
    answerPreview(captions);
    w().btnFull->click();
    // The full page collected the breakdown: the subsidiary and its level-2 rows.
    const QStringList memo3 = w().Memo3->toPlainText().split(QLatin1Char('\n'));
    // One row for the subsidiary and one for each of the two A1 rows; rows with the same code are
    // not added together.
    ASSERT_EQ(memo3.size(), 3) << memo3.join('\n').toStdString();
    EXPECT_TRUE(memo3[0].startsWith(QStringLiteral(" 10102010-001    LBP Current Account")));
    EXPECT_TRUE(memo3[1].startsWith(QStringLiteral("   [A1          ]  Payroll account")));
    answerPreview(captions);
    w().btnSLBreakdown->click();

    // The half and full layouts share one caption, while the breakdown has its own, with two
    // spaces before "SL".
    EXPECT_EQ(captions, (QStringList{"JEV No. 100-2024-03-00017  SL breakdown:", "JEV 100-2024-03-00017",
                                     "JEV 100-2024-03-00017", "JEV No. 100-2024-03-00017  SL breakdown:"}));
    EXPECT_EQ(previews(), 4);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList());
    // Printing left the voucher on the record page as it was, and wrote nothing.
    EXPECT_EQ(w().PageControl1->currentWidget(), w().tsRecord);
    EXPECT_EQ(w().Tmp.recordCount(), 2);
    EXPECT_EQ(w().Tmp.currentRow(), 0);
    // The number never reached JEVH, so the previews were made from the typed rows and not from a
    // stored voucher.
    EXPECT_EQ(count(QStringLiteral("JEVH"), QStringLiteral("100-2024-03-00017")), 0);

    // Showing the record page again empties the collected breakdown (the typed voucher may go).
    prompts.answerConfirm(true);
    w().BackClick();
    w().ToolButton4->click();
    EXPECT_TRUE(w().Memo3->toPlainText().isEmpty());
}

TEST_F(JEVPrintWindowTest, UnreadableLevel2NamesShowTheErrorOnceAndStillPrint) {
    typeVoucher();
    // The table goes only after the voucher is typed, so that the failure falls in the print.
    exec(QStringLiteral("DROP TABLE CHARTSUB2"));
    QStringList captions;
    answerPreview(captions);
    w().btnFull->click();
    // Two level-2 rows need a name, yet one error is expected: the failure is reported per print
    // and not per row.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_EQ(previews(), 1);
    // Without names no level-2 row is listed; the subsidiary is.
    EXPECT_EQ(w().Memo3->toPlainText().split(QLatin1Char('\n')).size(), 1);
}

TEST_F(JEVPrintWindowTest, BatchPrintPrintsTheRangeOrPreviewsItWhenAsked) {
    // arg() pads the number to five digits, so i = 3 gives 100-2024-03-00003, dated 3 March. With
    // a fixed width the order of the texts is also the order of the numbers.
    for (int i = 1; i <= 4; ++i)
        addVoucher(QStringLiteral("100-2024-03-%1").arg(i, 5, 10, QLatin1Char('0')), QDate(2024, 3, i),
                   QStringLiteral("COL"), QStringLiteral("100"));
    // While this object lives, each print job ends up as a PDF in the test's folder and is listed
    // with its name and path.
    ui::PdfPrintJobs jobs(dir.file(QStringLiteral("jobs")));
    w().Button6->click(); // highest number first: 00004, 00003, 00002, 00001
    ASSERT_EQ(w().JEVList.recordCount(), 4);
    // Moves both the grid's current cell and the list's own cursor before pressing the button, so
    // that the two agree on the chosen row.
    auto pick = [&](int row, QPushButton* button) {
        w().DBGrid3->setCurrentIndex(w().DBGrid3->model()->index(row, 0));
        w().JEVList.moveTo(row);
        button->click();
    };
    // The list runs downwards, so the range starts at the higher number. Rows 0 to 2 are 00004,
    // 00003 and 00002, both ends included; 00001 in row 3 stays out.
    pick(0, w().Button8); // Start 00004
    pick(2, w().Button9); // End 00002
    EXPECT_EQ(w().Label42->text(), QStringLiteral("100-2024-03-00004"));
    EXPECT_EQ(w().Label43->text(), QStringLiteral("100-2024-03-00002"));

    // The first three fields are the choices set on the page; the last two are the print jobs and
    // previews expected from them.
    struct Case {
        bool half, full, preview;
        int jobs, previews;
    };
    const Case cases[] = {
        {true, false, false, 3, 0},  // three vouchers, three print jobs, no preview
        {false, true, true, 0, 3},   // "Preview": each previewed instead
        {false, false, false, 0, 0}, // neither layout: retrieved in turn, nothing printed
    };
    // The job list keeps growing over the cases, so each case is judged by the difference: 3 - 0 =
    // 3 in the first, 3 - 3 = 0 in the next two.
    int jobsBefore = 0;
    for (const Case& c : cases) {
        // Marks a failure with a number that differs per case: 30, 3 and 0.
        SCOPED_TRACE(c.jobs * 10 + c.previews);
        prompts.clearShown();
        // Qt does not let the checked button of an auto-exclusive group be unchecked by itself,
        // and the last case needs both layouts off.
        w().RadioButton2->setAutoExclusive(false);
        w().RadioButton6->setAutoExclusive(false);
        w().RadioButton2->setChecked(c.half);
        w().RadioButton6->setChecked(c.full);
        w().CheckBox2->setChecked(c.preview);
        QStringList captions;
        // One click opens the previews one after another, so all their answers must be waiting
        // before it.
        for (int i = 0; i < c.previews; ++i)
            answerPreview(captions);
        w().Button7->click();
        EXPECT_EQ(jobs.jobs().size() - jobsBefore, c.jobs);
        EXPECT_EQ(previews(), c.previews);
        jobsBefore = static_cast<int>(jobs.jobs().size());
        EXPECT_EQ(w().PageControl1->currentWidget(), w().tsGrid);
        EXPECT_TRUE(w().BatchPrinting.isEmpty());
        // Without previews the caption list is empty, and last() may not be called on an empty
        // list.
        if (c.previews) {
            EXPECT_EQ(captions.last(), QStringLiteral("JEV 100-2024-03-00002"));
        }
    }
    ASSERT_EQ(jobs.jobs().size(), 3);
    EXPECT_EQ(jobs.jobs()[0].name, QStringLiteral("JEV 100-2024-03-00004"));
    EXPECT_EQ(jobs.jobs()[2].name, QStringLiteral("JEV 100-2024-03-00002"));
    // The text of the middle job shows that each voucher was really loaded in turn, and not just
    // named in its job.
    EXPECT_TRUE(test::pdfText(jobs.jobs()[1].path).contains(QStringLiteral("100-2024-03-00003")));
}

TEST_F(JEVPrintWindowTest, BatchPrintSkipsAVoucherDeletedSinceTheListWasMade) {
    for (int i = 1; i <= 3; ++i)
        addVoucher(QStringLiteral("100-2024-03-%1").arg(i, 5, 10, QLatin1Char('0')), QDate(2024, 3, i),
                   QStringLiteral("COL"), QStringLiteral("100"));
    ui::PdfPrintJobs jobs(dir.file(QStringLiteral("jobs")));
    w().Button6->click();
    w().JEVList.moveTo(0);
    w().Button8->click();
    w().JEVList.moveTo(2);
    w().Button9->click();
    // Deleted after the list was made and the range chosen, so the list still holds 00002 and the
    // batch meets a number it cannot retrieve.
    exec(QStringLiteral("DELETE FROM JEVH WHERE JEVNUM = '100-2024-03-00002'"));
    w().RadioButton2->setChecked(true);
    prompts.allowUnanswered();
    w().Button7->click();
    // The batch goes on past the missing voucher: 00003 is job 0 and 00001 is job 1, with a single
    // message for 00002.
    ASSERT_EQ(jobs.jobs().size(), 2);
    EXPECT_EQ(jobs.jobs()[1].name, QStringLiteral("JEV 100-2024-03-00001"));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("The JEV number you entered is not on file.")});
}

TEST_F(JEVPrintWindowTest, BatchPrintWithoutAPrinterWritesPDFsAndSaysWhereOnce) {
    for (int i = 1; i <= 3; ++i)
        addVoucher(QStringLiteral("100-2024-03-%1").arg(i, 5, 10, QLatin1Char('0')), QDate(2024, 3, i),
                   QStringLiteral("COL"), QStringLiteral("100"));
    // The PDFs go to a "reports" folder under the program folder, so that folder is pointed at the
    // test's own directory and set back afterwards.
    ini::setProgramFolder(dir.path());
    {
        ui::NoPrinter none;
        w().Button6->click();
        w().JEVList.moveTo(0);
        w().Button8->click();
        w().JEVList.moveTo(2);
        w().Button9->click();
        w().RadioButton6->setChecked(true);
        w().Button7->click();
    }
    ini::setProgramFolder(QString());
    const QString reports = dir.file(QStringLiteral("reports"));
    for (int i = 1; i <= 3; ++i) {
        const QString pdf =
            reports + QStringLiteral("/JEV 100-2024-03-%1.pdf").arg(i, 5, 10, QLatin1Char('0'));
        ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        EXPECT_TRUE(
            test::pdfText(pdf).contains(QStringLiteral("100-2024-03-%1").arg(i, 5, 10, QLatin1Char('0'))));
    }
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());
    // One message covers the whole batch and comes with the count of 3. The path is compared with
    // native separators because the message shows it that way, which matters on Windows.
    EXPECT_EQ(
        prompts.texts(ui::PromptKind::Information),
        QStringList{QStringLiteral("No printer is installed. The 3 prints were saved as PDF files in \"%1\".")
                        .arg(QDir::toNativeSeparators(reports))});
    EXPECT_EQ(w().PageControl1->currentWidget(), w().tsGrid);
}

} // namespace
