#pragma once
// The journal workbook tests' fixture: the journals fixture with a program folder of the test's own that
// holds the repository's "templates 100/journal-col.xlsx", the chart accounts of its columns, desktop
// hand-offs recorded, and helpers that add collections and run the cash receipts export.
#include "journals/CashReceiptsJournal.h"
#include "journals/JournalWorkbook.h"
#include "journals/Recap.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "tests/journals/window/JournalsFixture.h"
#include "tests/platform/xlsx/IndependentReaders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace vantor::test {

// The cash receipts template as the build installs it beside the program.
inline QString repositoryCOLTemplate() {
    return QStringLiteral(VANTOR_PROGRAM_DIR "/templates 100/journal-col.xlsx");
}

class JournalWorkbookTest : public JournalsTest {
protected:
    void SetUp() override {
        JournalsTest::SetUp();
        program = dir.file(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/templates 100"));
        ASSERT_TRUE(QFile::copy(repositoryCOLTemplate(), templatePath()));
        xlsx::SpreadsheetApp::setProgramFolder(program);
        for (const char* code : {"10101010", "10102010", "40201010", "20201010", "10301010"})
            addAccount(QString::fromLatin1(code), QStringLiteral("Account ") + QString::fromLatin1(code));
        HeadingLine1 = QStringLiteral("PROVINCE OF TESTING");
        LimitPages = 0;
    }
    void TearDown() override {
        xlsx::SpreadsheetApp::setProgramFolder({});
        HeadingLine1 = QStringLiteral("#");
        LimitPages = 0;
        JournalsTest::TearDown();
    }

    QString templatePath(const QString& folder = QStringLiteral("templates 100")) const {
        return program + u'/' + folder + QStringLiteral("/journal-col.xlsx");
    }
    QString output() const { return program + QStringLiteral("/reports/2024 January journal-col.xlsx"); }

    static journals::JournalSelection january() {
        journals::JournalSelection s;
        s.Year = 2024;
        s.Month = 1;
        s.FundCode = QStringLiteral("100");
        s.FundTitle = QStringLiteral("GENERAL FUND");
        s.SubsidiaryTable = QStringLiteral("CHARTSUB100");
        return s;
    }

    // A collection of the General Fund: lines as (account, debit, credit), with its payor and reference.
    struct Line {
        const char* acct;
        const char* debit;
        const char* credit;
    };
    void addCollection(const QString& number, const QDate& date, std::initializer_list<Line> lines,
                       const QString& payor = QStringLiteral("Juan Dela Cruz")) {
        addVoucher(number, date, QStringLiteral("COL"), QStringLiteral("100"), QStringLiteral("01"));
        exec(QStringLiteral("INSERT INTO JEVDATACOL (JEVNUM, PAYOR, REFNUM) VALUES (?, ?, ?)"),
             {number, payor, QStringLiteral("OR-") + number});
        int n = 0;
        for (const Line& l : lines)
            addLine(number, ++n, QString::fromLatin1(l.acct), QString::fromLatin1(l.debit),
                    QString::fromLatin1(l.credit));
    }
    // `count` collections of 100.00 into cash in vault from revenue, January 2024.
    void addSimpleCollections(int count) {
        for (int i = 1; i <= count; ++i)
            addCollection(QStringLiteral("2024-01-%1").arg(i, 4, 10, QLatin1Char('0')),
                          QDate(2024, 1, 1 + i % 28), {{"10101010", "100", "0"}, {"40201010", "0", "100"}});
    }

    // The cash receipts export as the page runs it, on a transaction of the test's own.
    bool exportCOL(journals::JournalExport request = {},
                   const journals::JournalLayout& layout = journals::CashReceiptsLayout()) {
        if (request.Selection.Year == 0) request.Selection = january();
        if (request.Heading.isEmpty()) request.Heading = HeadingLine1;
        db::Transaction tr(database());
        journals::JournalWorkbook book(layout, tr);
        const bool ok = book.Export(request, grid, recap, [&](const journals::JournalColumns& cols) {
            tr.rollback();
            tr.start();
            journals::FillCashReceiptsAndRecap(tr, request.Selection, cols, journals::CollectionOrder::Date,
                                               grid, recap);
            tr.commit();
            return true;
        });
        notice = book.Notice();
        return ok;
    }

    QString program;
    data::MemTable grid; // the row table CashReceipts
    journals::RecapTables recap;
    QString notice;
    xlsx::ScopedDesktopOpener desktop;
};

inline QJsonObject pySheet(const QJsonObject& book, const QString& sheet) {
    return book[QStringLiteral("sheet")][sheet].toObject();
}

// openpyxl's view of a cell's value as text.
inline QString pyValue(const QJsonObject& book, const QString& sheet, const QString& cell) {
    const QJsonValue v =
        book[QStringLiteral("sheet")][sheet][QStringLiteral("cells")][cell][QStringLiteral("value")];
    return v.isDouble() ? QString::number(v.toDouble(), 'f', 2) : v.toString();
}

} // namespace vantor::test
