#pragma once
// The ledger fixture year with what the workbooks add (responsibility centers, a payor) and a program folder
// of the test's own holding the generated templates of "templates", so an export writes under its
// "reports" and hands nothing to the desktop.
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "tests/ledgers/LedgerFixture.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace vantor::test {

// A cell by its address ("F14").
inline xlsx::CellRef at(const char* address) {
    return xlsx::CellRef::parse(QString::fromLatin1(address));
}

// Columns `first` to `last` of a row as text (numbers as their stored digits, dates as serials), joined by
// "|".
inline QString RowText(xlsx::Worksheet& sheet, int row, int first, int last) {
    QStringList cols;
    for (int c = first; c <= last; ++c)
        cols << sheet.text(xlsx::CellRef{row, c});
    return cols.join(QLatin1Char('|'));
}

// While it lives: a program folder of the test's own holding the generated templates of "templates", so an
// export writes under its "reports", and desktop hand-offs recorded instead of performed.
class ExportProgramFolder {
public:
    explicit ExportProgramFolder(const QString& folder) {
        QDir().mkpath(folder + QStringLiteral("/templates"));
        const QDir generated(QStringLiteral(VANTOR_PROGRAM_DIR "/templates"));
        for (const QString& f : generated.entryList({QStringLiteral("*.xlsx")}))
            QFile::copy(generated.filePath(f), folder + QStringLiteral("/templates/") + f);
        xlsx::SpreadsheetApp::setProgramFolder(folder);
    }
    ~ExportProgramFolder() { xlsx::SpreadsheetApp::setProgramFolder({}); }
    ExportProgramFolder(const ExportProgramFolder&) = delete;
    ExportProgramFolder& operator=(const ExportProgramFolder&) = delete;

    static QString report(const QString& name) {
        return xlsx::SpreadsheetApp::reportsFolder() + QLatin1Char('/') + name;
    }
    xlsx::ScopedDesktopOpener desktop;
};

class LedgerExportFixture : public LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, OBRNUM)"
                            " VALUES ('V01', 1, '10102010', 'CC-100', 'OBR-1')"));
        exec(QStringLiteral("INSERT INTO JEVCC (JEVNUM, LINENUM, ACCTCODE, CENTERCODE, OBRNUM)"
                            " VALUES ('V03', 1, '10102010', 'CC-200', 'OBR-2')"));
        exec(QStringLiteral("INSERT INTO JEVDATACOL (JEVNUM, PAYOR) VALUES ('V02', 'TOWN MARKET')"));
        exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES ('03', 'Public Market')"));

        folder = std::make_unique<ExportProgramFolder>(dir.file(QStringLiteral("program")));
        desktop = &folder->desktop;
    }
    void TearDown() override {
        folder.reset();
        LedgerFixture::TearDown();
    }

    static QString report(const QString& name) { return ExportProgramFolder::report(name); }

    std::unique_ptr<ExportProgramFolder> folder;
    xlsx::ScopedDesktopOpener* desktop = nullptr;
};

} // namespace vantor::test
