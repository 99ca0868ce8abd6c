// The printer's draft face prints in a fixed-pitch face at 12 characters to the inch, so the columns of a
// draft print line up.
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "tests/support/TempDir.h"

#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace vantor::report::test {

namespace {
// The draft face is checked first as a font object and then in a finished PDF, which external
// tools take apart. The helper runs such a tool and returns its standard output; on failure it
// records a test failure and returns an empty string, so the caller carries on into its own
// checks. The PDF test lays out four lines, writes the file, and then reads back the embedded
// fonts and the position of each word.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Waiting also returns false when the program could not be started, so that case lands here as
    // well.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

TEST(ReportDraftFace, TheFontTableServesItWithAFixedPitchFace) {
    EXPECT_EQ(installedFamily(kDraft12cpi), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(charactersPerInch(QStringLiteral("draft 12CPI")), 12);
    // Courier New is a fixed-pitch face too, yet gives 0: the result tells whether the table sets
    // a pitch for the name, not how the face is drawn.
    EXPECT_EQ(charactersPerInch(QStringLiteral("Courier New")), 0);
    const QFont f = reportFont(kDraft12cpi, 7); // the printer face has one size, whatever is asked
    EXPECT_TRUE(QFontInfo(f).fixedPitch());
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Mono"));
    // At 96 pixels to the inch, 13 * 72 / 96 = 9.75 points.
    EXPECT_NEAR(f.pointSizeF(), 9.75, 0.01); // 13 pixels high, spaced to 1/12 inch
}

TEST(ReportDraftFace, TenDigitLinesEndAtTheSameXTwelveToTheInch) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils (pdffonts, pdftotext) is not installed";
    vantor::test::TempDir dir;
    Report r;
    r.page = PageSetup::paper(PaperKind::Letter);
    Band& band = r.titleBand.emplace(120);
    // In a proportional face i is far narrower than W, so these lines would end at different
    // places.
    const QStringList lines = {QStringLiteral("1111111111"), QStringLiteral("8888888888"),
                               QStringLiteral("iiiiiiiiii"), QStringLiteral("WWWWWWWWWW")};
    for (int i = 0; i < lines.size(); ++i)
        band.label(lines[i], {48, 20.0 * i, 400, 20}).size(7).family(kDraft12cpi);
    const QString pdf = dir.file(QStringLiteral("draft.pdf"));
    ASSERT_TRUE(writePdf(r.layout(), pdf, QStringLiteral("draft")));

    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    // PDF writers often put a subset tag before the font name, hence contains and not equality.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationMono"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();

    const QString bbox =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Group 1 is the left edge, group 2 the right edge and group 3 the text; the vertical
    // positions are matched but not kept.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    QMap<QString, std::pair<double, double>> spans; // text -> xMin, xMax in points
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        spans.insert(m.captured(3), {m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    // The four texts differ, so none overwrites another in the map. A line split into several
    // words by its spacing would change the count.
    ASSERT_EQ(spans.size(), lines.size()) << bbox.toStdString();
    const double end = spans.value(lines[0]).second;
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        ASSERT_TRUE(spans.contains(line));
        EXPECT_NEAR(spans.value(line).second, end, 0.1);
        // ten characters of 1/12 inch: 60 points
        EXPECT_NEAR(spans.value(line).second - spans.value(line).first, 60.0, 0.3);
    }
}

} // namespace vantor::report::test
