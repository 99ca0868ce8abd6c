// The report of revenues and receipts: its scopes and their folders, the collections of each kind of code,
// the clipboard's lines, the workbook's Template, Paste, Generate and the hidden Income and trial balance
// fill, the record page's save and its print.
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "statements/RRRCollections.h"
#include "statements/RRRPrint.h"
#include "statements/RRRRecord.h"
#include "statements/RRRWorkbook.h"
#include "statements/TrialBalanceTable.h"
#include "tests/statements/RRRFixture.h"
#include "tests/support/UnwritableFolder.h"

#include <QFileInfo>
#include <chrono>
#include <thread>

using namespace vantor;
using namespace vantor::test;
using statements::RRRFund;
using xlsx::CellRef;

namespace {

// Runs the report functions against a database and a program folder supplied by the fixture, and
// judges them by what they leave behind: cells, files, table rows, prompts and opened documents. A
// scope gives both the template folder and the filter for the collections, so a workbook test
// writes the year's template under the folder of the scope it then passes on. The master workbook
// feeds the year's template, and that template feeds the output, which is opened again to read its
// cells. Prompts and opened files pile up within a test, so a second count needs clearShown first
// or has to include the earlier entries.
class RRRTest : public RRRFixture {
protected:
    // Looks the choice up inside a read-only unit of work and returns the whole result, so that a
    // test can see either the scope or the message of a refusal.
    statements::RRRScopeResult resolve(RRRFund fund, const char* unit, const char* trust) {
        db::Work w(database(), db::Transaction::Mode::ReadOnly);
        auto r =
            statements::ResolveRRRScope(w.tr(), {fund, QString::fromUtf8(unit), QString::fromUtf8(trust)});
        // The result is already held in r, so committing here only ends the read.
        w.commit();
        return r;
    }
    // The collections of the codes, as the sheet would show them.
    QStringList collections(const statements::RRRScope& s, const QStringList& typed, int month = 3) {
        // The order is fixed: the codes are added first, one load then reads for them together,
        // and only after that are the answers taken.
        statements::RRRCollections c(s, 2024, month);
        for (const QString& t : typed)
            c.add(statements::NormalizeAcctCode(t));
        db::Transaction tr(database());
        tr.start();
        c.load(tr);
        tr.commit();
        QStringList out;
        // The lookup normalizes the typed text just as the add did, so both use the same key.
        // "4-04-01-010" and "40401010" therefore share one entry, yet each still gets its own
        // answer, in the order typed.
        for (const QString& t : typed)
            out << c.ActualCollection(statements::NormalizeAcctCode(t));
        return out;
    }
    // Gives the text of a cell. Where a test must tell what kind of value a cell holds, or that it
    // has no value, it asks the sheet's value() instead.
    static QString cell(xlsx::Workbook& wb, const char* sheet, const char* address) {
        return wb.sheet(QString::fromLatin1(sheet)).text(CellRef::parse(QString::fromLatin1(address)));
    }
    static QString formula(xlsx::Workbook& wb, const char* sheet, const char* address) {
        return wb.sheet(QString::fromLatin1(sheet))
            .value(CellRef::parse(QString::fromLatin1(address)))
            .formula;
    }
    // Hands over a transaction that has not been started, unlike collections(), which starts its
    // own before loading. The answer is the path of the written workbook, or an empty string when
    // the report was refused.
    QString generate(const statements::RRRScope& s, int month = 3) {
        db::Transaction tr(database());
        return statements::RRRGenerate(nullptr, tr, s, 2024, month);
    }
};

// A file that cannot be opened reads as an empty array, the same as an empty file, so the tests
// compare the bytes of a template they have just written themselves.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(RRRTest, EachChoiceHasItsScopeAndFolderOrItsMessage) {
    // Joined to the General Fund's 100, this unit's code makes "1001/". The slash would split the
    // folder name into a path, which is what the last case expects to be refused.
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('1/', 'SLASHED')"));
    // The cases also show which choice is ignored: General with MARKET and LIBRARY gives 10003
    // from the unit alone, and Trust with PROPER and LIBRARY gives 30007 from the trust fund
    // alone.
    const struct {
        RRRFund fund;
        const char* unit;
        const char* trust;
        const char* folder; // empty: refused with `message`
        const char* message;
    } cases[] = {
        {RRRFund::General, "PROPER", "", "templates 10001", ""},
        {RRRFund::General, "MARKET", "LIBRARY", "templates 10003", ""},
        {RRRFund::General, "[CONSOLIDATED]", "", "templates 100", ""},
        {RRRFund::SEF, "", "", "templates 200", ""},
        {RRRFund::Trust, "PROPER", "LIBRARY", "templates 30007", ""},
        {RRRFund::Trust, "", "[CONSOLIDATED]", "templates 30000", ""},
        {RRRFund::General, "", "LIBRARY", "", "Please select General Fund Type"},
        {RRRFund::Trust, "PROPER", "", "", "Please select specific Trust Fund"},
        {RRRFund::Trust, "", "HEALTH", "", "Error: Trust Fund Code"},
        {RRRFund::None, "PROPER", "LIBRARY", "", "Please select a fund."},
        {RRRFund::General, "SLASHED", "", "", "The fund code \"1001/\" cannot name a template folder."},
    };
    for (const auto& c : cases) {
        const auto r = resolve(c.fund, c.unit, c.trust);
        const QString name = QStringLiteral("%1/%2/%3").arg(int(c.fund)).arg(c.unit, c.trust);
        if (*c.folder) {
            // This has to be an ASSERT, because the next line reads through the optional scope and
            // must not run when there is none.
            ASSERT_TRUE(r.scope) << name.toStdString() << ": " << r.message.toStdString();
            EXPECT_EQ(r.scope->folder(), QString::fromLatin1(c.folder)) << name.toStdString();
        } else {
            EXPECT_FALSE(r.scope) << name.toStdString();
            EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << name.toStdString();
        }
    }
}

TEST_F(RRRTest, CodesAreNormalizedAndTakenApart) {
    // Dashes inside the account part go, while the one before a subsidiary stays:
    // "4-04-01-010-0001" becomes "40401010-0001". Spaces are kept by the normalizing, and a
    // leading one remains part of the account, so " 40401010" is a different account from
    // "40401010". Around the subsidiary and the level-2 part the parser drops them, giving "0001"
    // and "01". A subsidiary of 24 characters is cut to its first 20.
    const struct {
        const char* typed;
        const char* normalized;
        statements::RRRCode::Kind kind;
        const char* acct;
        const char* sub;
        const char* sub2;
    } cases[] = {
        {"4-04-01-010", "40401010", statements::RRRCode::Kind::Account, "40401010", "", ""},
        {"4-04-01-010-0001", "40401010-0001", statements::RRRCode::Kind::Subsidiary, "40401010", "0001", ""},
        {"40401010- 0001 ( 01 )", "40401010- 0001 ( 01 )", statements::RRRCode::Kind::Level2, "40401010",
         "0001", "01"},
        {" 40401010", " 40401010", statements::RRRCode::Kind::Account, " 40401010", "", ""},
        {"4040-1010", "40401010", statements::RRRCode::Kind::Account, "40401010", "", ""},
        {"Real Property Tax", "Real Property Tax", statements::RRRCode::Kind::Account, "Real Property Tax",
         "", ""},
        {"40401010-123456789012345678901234", "40401010-123456789012345678901234",
         statements::RRRCode::Kind::Subsidiary, "40401010", "12345678901234567890", ""},
    };
    for (const auto& c : cases) {
        const QString n = statements::NormalizeAcctCode(QString::fromLatin1(c.typed));
        EXPECT_EQ(n, QString::fromLatin1(c.normalized)) << c.typed;
        // The parser is given the normalized text, not the typed one. The dash it splits on is the
        // one the normalizing left in place.
        const statements::RRRCode code = statements::ParseRRRCode(n);
        EXPECT_EQ(code.kind, c.kind) << c.typed;
        EXPECT_EQ(code.acct, QString::fromLatin1(c.acct)) << c.typed;
        EXPECT_EQ(code.sub, QString::fromLatin1(c.sub)) << c.typed;
        EXPECT_EQ(code.sub2, QString::fromLatin1(c.sub2)) << c.typed;
    }
}

TEST_F(RRRTest, CollectionsOfEachKindOfCodeForEachScope) {
    // Odd codes are looked up as plain data. A quote or a piece of SQL inside a code matches no
    // account and gives "0", not the account's 1200, and a code of 24 characters gives "0" rather
    // than an error.
    const QStringList codes{
        "4-04-01-010",       "40401010",  "40401010-0001", "40401010-0001(01)", "40401010-0002(09)",
        "Real Property Tax", " 40401010", "4040'1010",     "40401010' OR ''='", "404010101234567890123456"};
    // Two answers stand for nothing found. An account without collections shows "0", while a
    // level-2 code that the scope does not know, such as 40401010-0002(09), shows "NOT FOUND".
    EXPECT_EQ(collections(scope("100", "01", true), codes),
              (QStringList{"1200", "1200", "600", "200", "NOT FOUND", "0", "0", "0", "0", "0"}));
    // The consolidated General Fund: every unit, so the market's March collection counts too.
    EXPECT_EQ(collections(scope("100"), codes.mid(0, 4)), (QStringList{"1300", "1300", "600", "200"}));
    // Only the market: none of the subsidiary postings are its.
    EXPECT_EQ(collections(scope("100", "03", true), codes.mid(0, 4)),
              (QStringList{"100", "100", "0", "NOT FOUND"}));
    // April 1st belongs to April.
    EXPECT_EQ(collections(scope("100", "01", true), {"40401010"}, 4), QStringList{"2199"});
    // Every trust fund, but not fund 400; level-2 codes have no chart rows under "30000".
    EXPECT_EQ(collections(scope("30000"), {"40401010", "40401010-0001(01)"}),
              (QStringList{"100", "NOT FOUND"}));
    // A single trust fund takes its own postings only: 30 here, against the 100 of the scope above
    // that spans the trust funds.
    EXPECT_EQ(collections(scope("30007"), {"40401010"}), QStringList{"30"});
    EXPECT_EQ(collections(scope("200"), {"40401010"}), QStringList{"0"});
}

TEST_F(RRRTest, ClipboardLinesBecomeTitleCodeAndEstimate) {
    // The last field is taken first, as the estimate, so "A, B, C" leaves only "A B " for the
    // title. The title joins the first three fields with two spaces even when they are empty. The
    // code is the first filled field after those three: D in the first case, the sixth field in
    // the Taxes line and the fifth in the last. A line without a tab is all estimate, cut to 30
    // characters.
    const struct {
        const char* line;
        const char* title;
        const char* code;
        const char* estimate;
    } cases[] = {
        {"A\tB\tC\tD\tE\tF\tG", "A B C", "D", "G"},
        {"A\tB\tC", "A B ", "", "C"},
        {"Real Property Tax 1234567890123456789012345", "  ", "", "Real Property Tax 123456789012"},
        {"", "  ", "", ""},
        {"Taxes\t\t\t\t\t4-04-01-010\t1,000.00", "Taxes  ", "4-04-01-010", "1,000.00"},
        {"T\tU\tV\t\t40401010\tx\ty\t500", "T U V", "40401010", "500"},
    };
    for (const auto& c : cases) {
        const statements::RRRPasteLine p = statements::SplitRRRPasteLine(QString::fromLatin1(c.line));
        EXPECT_EQ(p.Title, QString::fromLatin1(c.title)) << c.line;
        EXPECT_EQ(p.Code, QString::fromLatin1(c.code)) << c.line;
        EXPECT_EQ(p.Estimate, QString::fromLatin1(c.estimate)) << c.line;
    }
    // Both kinds of line ending split the text. A blank line in the middle is kept, because it
    // will take a row of the sheet, but the break that ends the text does not add another line.
    EXPECT_EQ(statements::RRRClipboardLines(QStringLiteral("a\r\n\r\nb\r\n")), (QStringList{"a", "", "b"}));
    EXPECT_EQ(statements::RRRClipboardLines(QStringLiteral("a\nb")), (QStringList{"a", "b"}));
}

TEST_F(RRRTest, TemplateMakesTheYearsCopyOnceAndHandsItOver) {
    const auto s = scope("100", "01", true);
    // No copy for the year exists yet, so this call has to make one from the master before opening
    // it.
    ASSERT_TRUE(statements::RRRTemplate(nullptr, s, 2024));
    ASSERT_TRUE(QFileInfo::exists(yearTemplate("10001")));
    EXPECT_EQ(desktop.opened(), QStringList{yearTemplate("10001")});
    // The accountant's edits stay: the copy is not made again.
    writeYearTemplate("10001", {"40401010"});
    // The bytes are taken after the edit and compared after the second call, so a fresh copy from
    // the master would show as a difference.
    const QByteArray edited = bytesOf(yearTemplate("10001"));
    ASSERT_TRUE(statements::RRRTemplate(nullptr, s, 2024));
    EXPECT_EQ(bytesOf(yearTemplate("10001")), edited);
    EXPECT_TRUE(prompts.texts().isEmpty());

    // No master: the copy's failure, and nothing opened.
    QFile::remove(master());
    // Another scope is needed here. Folder 10001 already has its copy and would not miss the
    // master, whereas fund 200 has none and must try to copy.
    EXPECT_FALSE(statements::RRRTemplate(nullptr, scope("200"), 2024));
    ASSERT_EQ(prompts.texts(ui::PromptKind::Information).size(), 1);
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Information)[0].startsWith(
        QStringLiteral("Error executing copyFile ")));
    EXPECT_FALSE(QFileInfo::exists(yearTemplate("200")));
    // The list still holds the two successful calls for 10001, so a size of two means that the
    // failed call opened nothing.
    EXPECT_EQ(desktop.opened().size(), 2);
}

TEST_F(RRRTest, PasteFillsRowsFromNineOfTheYearsTemplate) {
    // Four lines for rows 9 to 12: a full one, one too short to hold a code, a blank one and one
    // without tabs.
    const QString clip = QStringLiteral("A\tB\tC\tD\tE\tF\tG\r\nA\tB\tC\r\n\r\nno tab at all\r\n");
    // Fund 200 has no copy for the year at this point, so the paste also has to provide the
    // workbook it writes into.
    ASSERT_TRUE(statements::RRRPaste(nullptr, scope("200"), 2024, clip));
    xlsx::Workbook wb = xlsx::Workbook::open(yearTemplate("200"));
    EXPECT_EQ(cell(wb, "Sheet 1", "B9"), QStringLiteral("A B C"));
    EXPECT_EQ(cell(wb, "Sheet 1", "C9"), QStringLiteral("D"));
    EXPECT_EQ(cell(wb, "Sheet 1", "D9"), QStringLiteral("G"));
    EXPECT_EQ(cell(wb, "Sheet 1", "B10"), QStringLiteral("A B "));
    EXPECT_TRUE(wb.sheet(QStringLiteral("Sheet 1")).value(CellRef::parse(QStringLiteral("C10"))).isEmpty());
    EXPECT_EQ(cell(wb, "Sheet 1", "D10"), QStringLiteral("C"));
    EXPECT_EQ(cell(wb, "Sheet 1", "B11"), QStringLiteral("  ")); // the blank line takes its row
    EXPECT_EQ(cell(wb, "Sheet 1", "B12"), QStringLiteral("  "));
    EXPECT_EQ(cell(wb, "Sheet 1", "D12"), QStringLiteral("no tab at all"));
    // The line break that ends the clipboard text does not open a fifth row.
    EXPECT_TRUE(cell(wb, "Sheet 1", "B13").isEmpty());
    // The heading above row 9 survives, which shows that the rows were written into the existing
    // sheet and not into a new one.
    EXPECT_EQ(cell(wb, "Sheet 1", "A1"), QStringLiteral("REPORT OF REVENUES AND RECEIPTS"));
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty());
}

TEST_F(RRRTest, PasteWritesNothingWhenTheTemplateIsOpenOrCannotBeSaved) {
    writeYearTemplate("200", {"40401010"});
    const QByteArray before = bytesOf(yearTemplate("200"));
    {
        // The spreadsheet program's lock file beside it: open elsewhere.
        QFile lock(program + QStringLiteral("/templates 200/.~lock.2024 RRR.xlsx#"));
        // The file is created empty and closed at once. Its presence beside the workbook is what
        // counts, not its content.
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.close();
        // The clipboard line is a good one, with title "X Y Z", code "1" and estimate "5", so only
        // the lock can be the reason for the refusal.
        EXPECT_FALSE(statements::RRRPaste(nullptr, scope("200"), 2024, QStringLiteral("X\tY\tZ\t1\t\t\t5")));
        ASSERT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
        EXPECT_TRUE(prompts.texts(ui::PromptKind::Error)[0].contains(QStringLiteral("2024 RRR.xlsx")));
        // The lock has to go before the second half. Otherwise that paste would be refused for the
        // lock again, and the failing save would not be reached.
        lock.remove();
    }
    EXPECT_EQ(bytesOf(yearTemplate("200")), before);
    {
        UnwritableFolder locked(program + QStringLiteral("/templates 200"));
        // Where the account running the tests may write in spite of the folder's permissions, the
        // failure cannot be staged, so the rest is skipped. The checks for the lock file have
        // already run by then.
        if (!locked.ok()) GTEST_SKIP() << "the folder cannot be made to refuse new files here";
        // Without this the error from the lock file would still be in the list, and the count
        // below would be two.
        prompts.clearShown();
        EXPECT_FALSE(statements::RRRPaste(nullptr, scope("200"), 2024, QStringLiteral("X\tY\tZ\t1\t\t\t5")));
        EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    }
    EXPECT_EQ(bytesOf(yearTemplate("200")), before);
}

TEST_F(RRRTest, GenerateWritesTheCollectionsAndBalances) {
    // The codes go to column C and the estimates to column D from row 9 on. The fifth code is
    // empty and the ninth is only spaces, which puts rows without a code both between and after
    // the others.
    writeYearTemplate("10001",
                      {"4-04-01-010", "40401010", "40401010-0001", "40401010-0001(01)", "",
                       "40401010-0002(09)", "Real Property Tax", " 40401010", "   "},
                      {"5000", "5000", "700", "300", "0", "10", "0", "0", "0"});
    const QString out = generate(scope("100", "01", true));
    ASSERT_EQ(out, output());
    EXPECT_EQ(desktop.opened(), QStringList{output()});
    xlsx::Workbook wb = xlsx::Workbook::open(out);
    EXPECT_EQ(cell(wb, "Sheet 1", "A5"), QStringLiteral("As of March 31, 2024"));
    // Entry i belongs to row 9 + i, so "NOT FOUND" is expected in E14 for 40401010-0002(09). An
    // empty entry marks a row without a code.
    const char* expected[] = {"1200", "1200", "600", "200", "", "NOT FOUND", "0", "0", ""};
    for (int i = 0; i < 9; ++i) {
        const int row = 9 + i;
        const xlsx::CellValue e = wb.sheet(QStringLiteral("Sheet 1")).value(CellRef{row, 5});
        EXPECT_EQ(e.text, QString::fromLatin1(expected[i])) << row;
        if (!*expected[i]) {
            // A row without a code gets neither a collection nor a balance formula, even though
            // its estimate of 0 is there. The checks for type and formula do not apply to it.
            EXPECT_TRUE(wb.sheet(QStringLiteral("Sheet 1")).value(CellRef{row, 6}).isEmpty()) << row;
            continue;
        }
        // Amounts must be stored as numbers, or the formula beside them would have text to
        // subtract. Only the "NOT FOUND" mark is text.
        EXPECT_EQ(e.type, QByteArray(expected[i]) == "NOT FOUND" ? xlsx::CellValue::Type::Text
                                                                 : xlsx::CellValue::Type::Number)
            << row;
        // The balance is left to the spreadsheet as estimate less collection of the same row, for
        // example =D9-E9 in F9, so it follows a later change to the estimate.
        EXPECT_EQ(wb.sheet(QStringLiteral("Sheet 1")).value(CellRef{row, 6}).formula,
                  QStringLiteral("=D%1-E%1").arg(row));
    }
    EXPECT_EQ(formula(wb, "Sheet 1", "F12"), QStringLiteral("=D12-E12"));
    // The year's template is only read.
    xlsx::Workbook source = xlsx::Workbook::open(yearTemplate("10001"));
    EXPECT_TRUE(cell(source, "Sheet 1", "E9").isEmpty());
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'\n').toStdString();
}

TEST_F(RRRTest, GenerateTakesTheGeneralFundsCopyOrSaysThereIsNone) {
    // No year's template anywhere.
    EXPECT_TRUE(generate(scope("200")).isEmpty());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"Error copying template"});
    EXPECT_FALSE(QFileInfo::exists(output()));
    // The General Fund's copy becomes the scope's own.
    writeYearTemplate("100", {"40401010"});
    prompts.clearShown();
    // The trust scope has no copy of its own, so it takes the one just written for 100, and the
    // next check expects that copy to stay in the folder of 30000.
    ASSERT_EQ(generate(scope("30000")), output());
    EXPECT_TRUE(QFileInfo::exists(yearTemplate("30000")));
    xlsx::Workbook wb = xlsx::Workbook::open(output());
    // Only the file is borrowed. The amount is the trust funds' 100, not the General Fund's 1300.
    EXPECT_EQ(cell(wb, "Sheet 1", "E9"), QStringLiteral("100"));
    // Run again: the output is written afresh from the template.
    writeYearTemplate("30000", {"40401010-0001"});
    ASSERT_EQ(generate(scope("30000")), output());
    wb = xlsx::Workbook::open(output());
    EXPECT_EQ(cell(wb, "Sheet 1", "C9"), QStringLiteral("40401010-0001"));
    EXPECT_EQ(cell(wb, "Sheet 1", "E9"), QStringLiteral("0"));
}

TEST_F(RRRTest, AFailingCollectionQueryWritesNoOutput) {
    // One code of each kind: account, subsidiary and level 2. Only the read for the last is made
    // to fail below, and still no part of the report may be written.
    writeYearTemplate("100", {"40401010", "40401010-0001", "40401010-0001(01)"});
    // The level-2 read names this index in its plan: without it the statement fails.
    exec(QStringLiteral("DROP INDEX JEVSUBS2_ACCT_SUB_DATE"));
    EXPECT_TRUE(generate(scope("100")).isEmpty());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(output()));
    EXPECT_TRUE(desktop.opened().isEmpty());
}

TEST_F(RRRTest, HiddenIncomeReadsItsCodesFromD15) {
    xlsx::Workbook wb = xlsx::Workbook::create();
    xlsx::Worksheet& s = wb.sheet(QStringLiteral("Sheet1"));
    // Codes start six rows below their results: D15 answers in row 9 and D17 in row 11. D16 is
    // left blank on purpose, so row 10 must stay empty.
    s.setText(CellRef::parse(QStringLiteral("D15")), QStringLiteral("4-04-01-010"));
    s.setText(CellRef::parse(QStringLiteral("D17")), QStringLiteral("40401010-0001"));
    // The folder for the year's template is made first, since this workbook is saved there
    // directly and not through writeYearTemplate.
    QDir().mkpath(program + QStringLiteral("/templates 10001"));
    wb.save(yearTemplate("10001"));
    db::Transaction tr(database());
    ASSERT_EQ(statements::RRRIncome(nullptr, tr, scope("100", "01", true), 2024, 3), output());
    wb = xlsx::Workbook::open(output());
    EXPECT_EQ(cell(wb, "Sheet1", "A5"), QStringLiteral("As of March 31, 2024"));
    EXPECT_EQ(cell(wb, "Sheet1", "E9"), QStringLiteral("1200"));
    // This fill subtracts the other way round from Generate: column E less column D, not D less E.
    EXPECT_EQ(formula(wb, "Sheet1", "F9"), QStringLiteral("=E9-D9"));
    EXPECT_TRUE(cell(wb, "Sheet1", "E10").isEmpty());
    EXPECT_EQ(cell(wb, "Sheet1", "E11"), QStringLiteral("600"));
    // The workbook of the regular template has no "Sheet1": a message, no output.
    writeYearTemplate("200", {"40401010"});
    // The first run's output is deleted so that finding no file afterwards proves that the refused
    // run wrote none.
    QFile::remove(output());
    EXPECT_TRUE(statements::RRRIncome(nullptr, tr, scope("200"), 2024, 3).isEmpty());
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(output()));
}

TEST_F(RRRTest, TrialBalanceRRRWritesEndCreditOfTheListedCodes) {
    // The codes are put into the master, because that is the workbook this fill copies. There is
    // no year's template on its path.
    xlsx::Workbook wb = xlsx::Workbook::open(master());
    xlsx::Worksheet& s = wb.sheet(1);
    s.setText(CellRef::parse(QStringLiteral("C10")), QStringLiteral("40401010"));
    // Codes are compared here as they stand, without normalizing, so the dashed form finds no
    // account and G11 stays empty.
    s.setText(CellRef::parse(QStringLiteral("C11")), QStringLiteral("4-04-01-010")); // not the table's code
    s.setText(CellRef::parse(QStringLiteral("C100")), QStringLiteral("40201010"));
    s.setText(CellRef::parse(QStringLiteral("C101")), QStringLiteral("40401010")); // past row 100
    wb.save(master());
    data::MemTable tb;
    statements::DefineTrialBalanceFields(tb);
    statements::AppendTrialBalanceAccount(tb, QStringLiteral("40201010"), QStringLiteral("Permit Fees"),
                                          QStringLiteral("C"));
    statements::AppendTrialBalanceAccount(tb, QStringLiteral("40401010"), QStringLiteral("Rent"),
                                          QStringLiteral("C"));
    // Appending moves the cursor, so each amount is set only after moving to its own account:
    // 75.25 on the first row, 40201010, and 1234.5 on the last, 40401010.
    tb.first();
    tb.edit();
    tb.setValue(QStringLiteral("EndCredit"), *Currency::parse(QStringLiteral("75.25")));
    tb.post();
    tb.last();
    tb.edit();
    tb.setValue(QStringLiteral("EndCredit"), *Currency::parse(QStringLiteral("1234.5")));
    tb.post();
    const QString out = statements::TrialBalanceRRR(nullptr, tb, 2024, 3);
    ASSERT_EQ(out, program + QStringLiteral("/reports/2024 March RRR.xlsx"));
    // The fill must leave the table's cursor where it was, on the second row, where last() put it,
    // however it searched for the codes.
    EXPECT_EQ(tb.currentRow(), 1);
    wb = xlsx::Workbook::open(out);
    EXPECT_EQ(wb.sheet(1).value(CellRef::parse(QStringLiteral("G10"))).text, QStringLiteral("1234.5"));
    EXPECT_TRUE(wb.sheet(1).value(CellRef::parse(QStringLiteral("G11"))).isEmpty());
    EXPECT_EQ(wb.sheet(1).value(CellRef::parse(QStringLiteral("G100"))).text, QStringLiteral("75.25"));
    EXPECT_TRUE(wb.sheet(1).value(CellRef::parse(QStringLiteral("G101"))).isEmpty());
    // No master: nothing written.
    QFile::remove(master());
    EXPECT_TRUE(statements::TrialBalanceRRR(nullptr, tb, 2024, 4).isEmpty());
    // The list holds this one message alone, so the successful run for March showed no error
    // either.
    EXPECT_EQ(prompts.texts(ui::PromptKind::Error), QStringList{"Error copying template"});
}

TEST_F(RRRTest, RecordPageReadsSavesOnceAndRefusesAStaleSave) {
    exec(QStringLiteral(
        "INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES ('60101010', 'Old Receipts', 'C', '8')"));
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, ECONUNIT) VALUES ('R1', "
                        "'2024-02-01', 'COL', '200', '00')"));
    exec(QStringLiteral(
        "INSERT INTO JEVD (JEVNUM, LINENUM, ACCTCODE, DEBIT, CREDIT) VALUES ('R1', 1, '60101010', 0, 45)"));
    exec(QStringLiteral("INSERT INTO RRR (YY, LINENUM, TITLE, ACCTCODE, ESTIMATED) VALUES (2024, 1, 'Old', "
                        "'60101010', 100)"));
    // This account is not in the chart. Its line must still be loaded, but without a collection.
    exec(QStringLiteral("INSERT INTO RRR (YY, LINENUM, TITLE, ACCTCODE, ESTIMATED) VALUES (2024, 2, "
                        "'Missing', '99999999', 80)"));

    statements::RRRRecordTables t;
    db::Transaction tr(database());
    tr.start();
    // The returned lines are a picture of what was stored at the time of reading. A save compares
    // the table with it, so it has to be kept for as long as the page is open.
    statements::RRRStoredLines read = statements::LoadRRRRecord(tr, 2024, 3, t);
    tr.commit();
    ASSERT_EQ(t.B.recordCount(), 1);
    EXPECT_EQ(t.B.record(0).asString(QStringLiteral("AcctName")), QStringLiteral("Old Receipts"));
    ASSERT_EQ(t.R.recordCount(), 2);
    EXPECT_EQ(t.R.record(0).asCurrency(QStringLiteral("Actual")), *Currency::parse(QStringLiteral("45")));
    // The balance is estimate less actual, 100 - 45 = 55. Without an actual, as in the next
    // record, the whole estimate of 80 remains, and the actual stays null instead of becoming 0.
    EXPECT_EQ(t.R.record(0).asCurrency(QStringLiteral("Balance")), *Currency::parse(QStringLiteral("55")));
    EXPECT_TRUE(t.R.record(1).isNull(QStringLiteral("Actual")));
    EXPECT_EQ(t.R.record(1).asCurrency(QStringLiteral("Balance")), *Currency::parse(QStringLiteral("80")));

    // Save twice: one set of lines numbered from 1.
    t.R.appendRecord({QString(), QStringLiteral("New line"), QStringLiteral("40401010"),
                      QVariant::fromValue(*Currency::parse(QStringLiteral("12.345"))), QVariant()});
    // Each save returns the lines as now stored, and these replace the old picture. The next save
    // needs them, because the table no longer matches what the page first read.
    read = statements::SaveRRRRecord(database(), 2024, t.R, read);
    read = statements::SaveRRRRecord(database(), 2024, t.R, read);
    EXPECT_EQ(
        rows(QStringLiteral(
            "SELECT LINENUM, TITLE, ACCTCODE, ESTIMATED FROM RRR WHERE YY = 2024 ORDER BY LINENUM")),
        (QStringList{"1|Old|60101010|100.00", "2|Missing|99999999|80.00", "3|New line|40401010|12.35"}));

    // Another workstation saved meanwhile: this save is refused and writes nothing.
    exec(QStringLiteral("UPDATE RRR SET ESTIMATED = 90 WHERE YY = 2024 AND LINENUM = 2"));
    EXPECT_THROW(statements::SaveRRRRecord(database(), 2024, t.R, read), statements::RRRSaveRefused);
    // The other workstation's 90.00 is still there and so are the lines around it, so the refused
    // save neither deleted nor rewrote a row.
    EXPECT_EQ(rows(QStringLiteral("SELECT ESTIMATED FROM RRR WHERE YY = 2024 ORDER BY LINENUM")),
              (QStringList{"100.00", "90.00", "12.35"}));
}

TEST_F(RRRTest, TwoWorkstationsSavingAnEmptyYearLeaveOneSet) {
    statements::RRRRecordTables t;
    t.R.appendRecord({QString(), QStringLiteral("Mine"), QStringLiteral("40401010"), QVariant(), QVariant()});
    // The other workstation, on its own connection, inserted its lines and has not committed when this
    // save starts.
    db::Database second;
    second.setDatabaseName(dbPath);
    second.setLogin(QStringLiteral("SYSDBA"), QString());
    second.connect();
    db::Transaction other(second);
    other.start();
    db::Query q(second, other);
    q.setSql(
        QStringLiteral("INSERT INTO RRR (YY, LINENUM, TITLE, ACCTCODE) VALUES (2025, 1, 'Theirs', '1')"));
    q.exec();
    QString refused;
    // The commit comes from another thread because the save below occupies this one. The delay
    // gives the save time to start while the other line is still uncommitted.
    std::thread commitLater([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.commit();
    });
    try {
        // The empty list says that the year had no lines when it was read. That is no longer true
        // once the other transaction commits, so the save has to be refused.
        statements::SaveRRRRecord(database(), 2025, t.R, {});
    } catch (const statements::RRRSaveRefused& e) {
        refused = e.message();
    }
    // The join comes before any check: the thread uses the local transaction, and destroying a
    // thread that has not been joined would end the program.
    commitLater.join();
    EXPECT_TRUE(refused.contains(QStringLiteral("another workstation"))) << refused.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT LINENUM, TITLE FROM RRR WHERE YY = 2025")),
              QStringList{"1|Theirs"});
}

TEST_F(RRRTest, ThePrintIsFolioWithItsHeadingsAndPrintTime) {
    statements::RRRRecordTables t;
    t.R.appendRecord({QString(), QStringLiteral("Rent Income"), QStringLiteral("40401010"),
                      QVariant::fromValue(*Currency::parse(QStringLiteral("1500"))),
                      QVariant::fromValue(*Currency::parse(QStringLiteral("1200")))});
    // The time of printing is passed in, not taken from the clock, so the expected text is fixed:
    // 15:04:05 prints as 03:04:05 PM.
    const QDateTime printed(QDate(2024, 4, 2), QTime(15, 4, 5));
    const report::PageModel pages =
        statements::LayoutRRR(t.R, {QStringLiteral("MUNICIPALITY OF TESTING"), 2024, 3, printed});
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.setup.paperKind, report::PaperKind::Folio);
    EXPECT_EQ(pages.setup.orientation, report::Orientation::Portrait);
    // The list is searched for whole texts, not parts of them, so "UNCOLLECTED" and "BALANCES"
    // must be two separate pieces on the page. The 300.00 was not supplied above; it is 1500 -
    // 1200, worked out on the way to the page.
    const QStringList texts = pages.texts(0);
    for (const char* expected :
         {"MUNICIPALITY OF TESTING", "OFFICE OF THE MUNICIPAL ACCOUNTANT", "Report of Revenues and Receipts",
          "General Fund", "For the Period Covered January 01,2024 - March 31, 2024", "ACCOUNT TITLES",
          "UNCOLLECTED", "BALANCES", "Rent Income", "40401010", "1,500.00", "1,200.00", "300.00",
          "04/02/2024 03:04:05 PM"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                                   << texts.join(u'|').toStdString();
}
