// SpreadsheetApp: template into "reports", saved, handed to the desktop once; the messages of a missing
// template and an output that cannot be written; "(2)" beside an output still open.
#include "XlsxTestSupport.h"

#include "platform/prompts/ScriptedPrompts.h"
#include "platform/xlsx/Package.h"
#include "platform/xlsx/SpreadsheetApp.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QStatusBar>

using namespace vantor;
using namespace vantor::xlsx;
using namespace vantor::test;

namespace {

// Each test gets a scratch program folder with its own copy of the template, a desktop opener that
// records what it is handed, and scripted prompts that record the messages shown. Tests can
// therefore change or delete the template freely.
class SpreadsheetAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder is static and outlives the test, so TearDown has to clear it. It must
        // be set before templatePath(), which is resolved against it.
        SpreadsheetApp::setProgramFolder(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("templates 100"));
        ASSERT_TRUE(QFile::copy(sampleTemplate(), templatePath()));
    }
    void TearDown() override { SpreadsheetApp::setProgramFolder({}); }

    // The name asked for ends in .xls, but the path returned ends in .xlsx, so the sample template
    // can be copied straight to it.
    static QString templatePath() {
        return SpreadsheetApp::templatePath(QStringLiteral("templates 100"),
                                            QStringLiteral("layer-sample.xls"));
    }
    // With an empty name this gives the folder itself with a slash at the end, which some tests
    // use and cut off again with chopped(1).
    QString report(const QString& name) const { return dir.file(QStringLiteral("reports/") + name); }

    // One writer's run: fills A3 of Sheet1 with `heading`.
    bool write(SpreadsheetApp& app, const QString& heading) {
        // If the template cannot be opened, the run ends here without touching workbook(), which
        // throws when nothing is open.
        if (!app.openTemplate(templatePath(), QStringLiteral("2024 January layer-sample.xls"))) return false;
        app.workbook().sheet(QStringLiteral("Sheet1")).setText({3, 1}, heading);
        // finish() saves and hands the file to the desktop. Its result is the result of the whole
        // run.
        return app.finish();
    }

    TempDir dir;
    ScopedDesktopOpener desktop;
    ui::ScriptedPrompts prompts;
    QMainWindow main;
};

} // namespace

// One full run is followed from template to desktop and the output is read back by three readers.
// A second run then goes to the same name.
TEST_F(SpreadsheetAppTest, TemplateIsFilledSavedUnderReportsAndHandedOverOnce) {
    const QByteArray templateBefore = contents(templatePath());
    SpreadsheetApp app(&main);
    ASSERT_TRUE(write(app, QStringLiteral("MUNICIPALITY OF SAMPLE")));
    const QString out = report(QStringLiteral("2024 January layer-sample.xlsx"));
    // The name passed in ends in .xls and the output in .xlsx, the format really written.
    EXPECT_EQ(app.outputPath(), out);
    EXPECT_EQ(desktop.opened(), QStringList{out});
    // A second finish() returns false and opens nothing more, so a caller that finishes twice does
    // not show the workbook twice.
    EXPECT_FALSE(app.finish()); // handed over once
    EXPECT_EQ(desktop.opened().size(), 1);
    EXPECT_TRUE(prompts.shown().empty());
    // The template is only read; the heading goes into the output and not into the template.
    EXPECT_EQ(contents(templatePath()), templateBefore);
    EXPECT_EQ(Workbook::open(out).sheet(1).text({3, 1}), QStringLiteral("MUNICIPALITY OF SAMPLE"));
    EXPECT_EQ(pyCell(openpyxlRead(out), QStringLiteral("Sheet1"), "A3")[u"value"].toString(),
              QStringLiteral("MUNICIPALITY OF SAMPLE"));
    EXPECT_EQ(csvCell(libreOfficeCsv(out).value(QStringLiteral("Sheet1")), QStringLiteral("A3")),
              QStringLiteral("MUNICIPALITY OF SAMPLE"));

    // A second run over a closed output replaces it.
    SpreadsheetApp again(&main);
    // With no lock file beside the output, the name is used again and no "(2)" is added.
    ASSERT_TRUE(write(again, QStringLiteral("SECOND RUN")));
    EXPECT_EQ(again.outputPath(), out);
    EXPECT_EQ(Workbook::open(out).sheet(1).text({3, 1}), QStringLiteral("SECOND RUN"));
}

TEST_F(SpreadsheetAppTest, ATemplateWithMacrosIsRefused) {
    Package pkg = Package::read(templatePath());
    // The part's presence is enough for the refusal; its content here is no real macro project.
    pkg.set("xl/vbaProject.bin", "macro project");
    writeFileAtomically(templatePath(), pkg.toZip());
    SpreadsheetApp app(&main);
    EXPECT_FALSE(write(app, QStringLiteral("NOT WRITTEN")));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].contains(QStringLiteral("holds macros")));
    // Passes when the reports folder is missing and also when it is there but empty, since either
    // way nothing was written.
    EXPECT_FALSE(QDir(dir.file(QStringLiteral("reports"))).exists() &&
                 !QDir(dir.file(QStringLiteral("reports"))).isEmpty());
    EXPECT_TRUE(desktop.opened().isEmpty());
}

// The first output is kept byte for byte and the second goes to a free name beside it. This is no
// error, so the run succeeds and no prompt appears.
TEST_F(SpreadsheetAppTest, AnOutputStillOpenGetsANewNameAndTheStatusBarSaysSo) {
    SpreadsheetApp first(&main);
    ASSERT_TRUE(write(first, QStringLiteral("FIRST")));
    const QString out = report(QStringLiteral("2024 January layer-sample.xlsx"));
    const QByteArray firstBytes = contents(out);
    // The spreadsheet program holds it: its lock file lies beside it.
    QFile lock(report(QStringLiteral(".~lock.2024 January layer-sample.xlsx#")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock file is left empty: its presence under this name is what marks the workbook as
    // open.
    lock.close();
    SpreadsheetApp second(&main);
    ASSERT_TRUE(write(second, QStringLiteral("SECOND")));
    const QString renamed = report(QStringLiteral("2024 January layer-sample (2).xlsx"));
    EXPECT_EQ(second.outputPath(), renamed);
    EXPECT_EQ(contents(out), firstBytes);
    EXPECT_EQ(Workbook::open(renamed).sheet(1).text({3, 1}), QStringLiteral("SECOND"));
    // The two runs hand over two different files, each under the name it was really saved as.
    EXPECT_EQ(desktop.opened(), (QStringList{out, renamed}));
    EXPECT_EQ(
        main.statusBar()->currentMessage(),
        QStringLiteral("2024 January layer-sample.xlsx is open in another program; the workbook was saved as "
                       "2024 January layer-sample (2).xlsx."));
    EXPECT_TRUE(prompts.shown().empty());
}

// The failure comes at openTemplate, so there is one message, no output, no hand-off, and no
// workbook to reach afterwards.
TEST_F(SpreadsheetAppTest, MissingTemplateIsAMessageAndLeavesNoOutput) {
    QFile::remove(templatePath());
    SpreadsheetApp app(&main);
    EXPECT_FALSE(write(app, QStringLiteral("X")));
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("Template ") + QDir::toNativeSeparators(templatePath()) +
                          QStringLiteral(" not found")});
    EXPECT_FALSE(QFile::exists(report(QStringLiteral("2024 January layer-sample.xlsx"))));
    EXPECT_TRUE(desktop.opened().isEmpty());
    // After a failed open, workbook() throws and does not return an empty workbook that a writer
    // might go on to fill.
    EXPECT_THROW(app.workbook(), XlsxError);
}

// The two refusals come at different moments: a read-only folder is found when the template is
// opened, a read-only output only when finish() saves.
TEST_F(SpreadsheetAppTest, UnwritableOutputIsAMessageAndChangesNothing) {
    SpreadsheetApp first(&main);
    ASSERT_TRUE(write(first, QStringLiteral("FIRST")));
    const QString out = report(QStringLiteral("2024 January layer-sample.xlsx"));
    const QByteArray before = contents(out);
    // The reports folder turned read-only: refused before anything is written.
    QFile::setPermissions(report({}), QFile::ReadOwner | QFile::ExeOwner);
    SpreadsheetApp second(&main);
    EXPECT_FALSE(write(second, QStringLiteral("SECOND")));
    // Write permission is given back at once, because the third run must get past the folder check
    // to reach its save.
    QFile::setPermissions(report({}), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).first(),
              QDir::toNativeSeparators(out) + QStringLiteral(" cannot be written: the folder ") +
                  QDir::toNativeSeparators(report({}).chopped(1)) + QStringLiteral(" is read-only."));
    // The output marked read-only while the writer worked: the save fails, the old file stays, no hand-off.
    prompts.clearShown();
    SpreadsheetApp third(&main);
    // The steps of write() are spelled out here, so that the output can be made read-only between
    // opening and finishing.
    ASSERT_TRUE(third.openTemplate(templatePath(), QStringLiteral("2024 January layer-sample.xls")));
    third.workbook().sheet(1).setText({3, 1}, QStringLiteral("THIRD"));
    // Done after openTemplate has accepted the output, so the refusal has to come from the save
    // itself.
    QFile::setPermissions(out, QFile::ReadOwner);
    EXPECT_FALSE(third.finish());
    QFile::setPermissions(out, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QDir::toNativeSeparators(out) +
                          QStringLiteral(" cannot be written: the file is read-only.")});
    EXPECT_EQ(contents(out), before);
    EXPECT_EQ(desktop.opened(), QStringList{out});
    // A read-only output is not treated like one open elsewhere: no "(2)" file appears beside it.
    EXPECT_EQ(QDir(report({})).entryList(QDir::Files),
              QStringList{QStringLiteral("2024 January layer-sample.xlsx")});
}

// Editing opens the template's own path and makes no copy under reports. A missing template gives
// the same message as a writer's run and opens nothing.
TEST_F(SpreadsheetAppTest, EditTemplateHandsTheTemplateItselfToTheDesktop) {
    EXPECT_TRUE(SpreadsheetApp::editTemplate(&main, templatePath()));
    EXPECT_EQ(desktop.opened(), QStringList{templatePath()});
    const QString missing =
        SpreadsheetApp::templatePath(QStringLiteral("templates 200"), QStringLiteral("journal-col.xls"));
    EXPECT_FALSE(SpreadsheetApp::editTemplate(&main, missing));
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error),
              QStringList{QStringLiteral("Template ") + QDir::toNativeSeparators(missing) +
                          QStringLiteral(" not found")});
    EXPECT_EQ(desktop.opened().size(), 1);
    EXPECT_TRUE(missing.endsWith(QStringLiteral("templates 200/journal-col.xlsx")));
}

// Three cases: .xls is replaced, .xlsx stays as it is, and a name without an extension gets one
// appended.
TEST(SpreadsheetAppNames, XlsNamesBecomeXlsx) {
    EXPECT_EQ(SpreadsheetApp::xlsxName(QStringLiteral("journal-col.xls")),
              QStringLiteral("journal-col.xlsx"));
    EXPECT_EQ(SpreadsheetApp::xlsxName(QStringLiteral("SLTemplate.xlsx")), QStringLiteral("SLTemplate.xlsx"));
    EXPECT_EQ(SpreadsheetApp::xlsxName(QStringLiteral("CA Status")), QStringLiteral("CA Status.xlsx"));
}

TEST(SpreadsheetAppNew, WritersWithoutTemplateStartFromAnEmptyWorkbook) {
    TempDir dir;
    SpreadsheetApp::setProgramFolder(dir.path());
    // The opener reports failure here, so the run goes down the path where the workbook is saved
    // but nothing shows it.
    ScopedDesktopOpener desktop(false); // no program for workbooks on this desktop
    ui::ScriptedPrompts prompts;
    SpreadsheetApp app;
    ASSERT_TRUE(app.openNew(QStringLiteral("Transmittal")));
    app.workbook().sheet(1).setNumber({1, 1}, 3.0);
    // Still true: the workbook was saved, and the failed opening is only a warning that tells the
    // user where the file is.
    EXPECT_TRUE(app.finish());
    // This test has no fixture, so it clears the static program folder itself.
    SpreadsheetApp::setProgramFolder({});
    const QString out = dir.file(QStringLiteral("reports/Transmittal.xlsx"));
    EXPECT_EQ(prompts.texts(ui::PromptKind::Warning),
              QStringList{QStringLiteral("The workbook was saved as ") + QDir::toNativeSeparators(out) +
                          QStringLiteral(", but no program opened it.")});
    EXPECT_EQ(csvCell(libreOfficeCsv(out).value(QStringLiteral("Sheet1")), QStringLiteral("A1")),
              QStringLiteral("3"));
}
