/*
 * Reads month-end balances for three fund groups and writes them into a copy of the notes
 * template. LoadNotesBalances first lists the chart's accounts at zero, then adds each group's
 * amounts to its own field and to the totals. FillNotesWorkbook goes the other way: the codes in
 * column M of the template decide which rows are written, and each is looked up in the loaded
 * accounts. WriteNotesWorkbook joins the two, reading the balances before the template is opened
 * and saving after both sheets are filled.
 */
#include "statements/NotesWorkbook.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "statements/StatementBalances.h"

#include <QFileInfo>
#include <QLocale>

namespace vantor::statements {

namespace {

const QString kYearMark = QStringLiteral("YYYY");

QString monthName(int month) {
    return QLocale(QLocale::English).standaloneMonthName(month, QLocale::LongFormat);
}

} // namespace

QString NotesFileName(int year, int month) {
    return xlsx::SpreadsheetApp::xlsxName(QStringLiteral("%1 %2 notes fs.xls").arg(year).arg(monthName(month)));
}

NotesBalances LoadNotesBalances(db::Database& db, int year, int month) {
    NotesBalances out;
    out.Year = year;
    out.ComparativeYear = year - 1;
    const QDate start(year, month, 1);
    const QDate comparative = start.addYears(-1);
    {
        // A block of its own, so the chart's transaction is over before LoadFundEndBalances is
        // called with the database.
        db::Transaction tr(db, db::Transaction::Mode::ReadOnly);
        tr.start();
        db::Query q(db, tr);
        q.setSql(QStringLiteral("SELECT ACCTCODE FROM CHART"));
        // Accounts start at zero here, so one without a month-end row still writes 0 into its
        // rows. Trimmed, because the codes read from the sheets are trimmed too.
        for (q.open(); !q.eof(); q.next()) out.Accounts.insert(q.field(0).asString().trimmed(), {});
        q.close();
        tr.commit();
    }
    // `field` picks the group's own amount, while the totals gather all three groups: 100, 20 and
    // 30 give a Total of 150. The year before is kept only as a total.
    const auto add = [&](const QString& group, Currency NotesAmounts::*field) {
        const QMap<QString, FundEndBalance> m = LoadFundEndBalances(db, group, start, comparative, &out.UnknownCodes);
        for (auto it = m.constBegin(); it != m.constEnd(); ++it) {
            const auto a = out.Accounts.find(it.key());
            // Codes missing from the chart add nothing, not even to the totals; they are named
            // through UnknownCodes.
            if (a == out.Accounts.end()) continue;
            (*a).*field += it->Current;
            a->Total += it->Current;
            a->PreviousTotal += it->Previous;
        }
    };
    add(QStringLiteral("100"), &NotesAmounts::GeneralFund);
    add(QStringLiteral("200"), &NotesAmounts::SpecialEducationFund);
    add(QStringLiteral("300"), &NotesAmounts::OtherFunds);
    return out;
}

void FillNotesWorkbook(xlsx::Workbook& book, const NotesBalances& b) {
    xlsx::Worksheet& detailed = book.sheet(QStringLiteral("detailed"));
    for (int row = 3; row <= 420; ++row) {
        const QString code = detailed.text(xlsx::CellRef{row, 13}).trimmed();
        if (code.isEmpty()) continue;
        const auto it = b.Accounts.constFind(code);
        if (it == b.Accounts.constEnd()) continue;
        detailed.setNumber(xlsx::CellRef{row, 2}, it->Total);
        detailed.setNumber(xlsx::CellRef{row, 6}, it->GeneralFund);
        detailed.setNumber(xlsx::CellRef{row, 8}, it->SpecialEducationFund);
        detailed.setNumber(xlsx::CellRef{row, 10}, it->OtherFunds);
    }
    xlsx::Worksheet& comparative = book.sheet(QStringLiteral("comparative"));
    for (int row = 2; row <= 420; ++row) {
        const QString code = comparative.text(xlsx::CellRef{row, 13}).trimmed();
        // Tested before the lookup, since the mark is no account code and its row takes the two
        // years.
        if (code == kYearMark) {
            comparative.setNumber(xlsx::CellRef{row, 2}, static_cast<double>(b.Year));
            comparative.setNumber(xlsx::CellRef{row, 4}, static_cast<double>(b.ComparativeYear));
            continue;
        }
        if (code.isEmpty()) continue;
        const auto it = b.Accounts.constFind(code);
        if (it == b.Accounts.constEnd()) continue;
        comparative.setNumber(xlsx::CellRef{row, 2}, it->Total);
        comparative.setNumber(xlsx::CellRef{row, 4}, it->PreviousTotal);
    }
}

bool WriteNotesWorkbook(QWidget* parent, db::Database& db, int year, int month) {
    const QString templatePath = xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates"),
                                                                     QStringLiteral("notes fs.xls"));
    if (!QFileInfo::exists(templatePath)) {
        ui::prompts().information(parent, QStringLiteral("template not found."));
        return false;
    }
    NotesBalances balances;
    try {
        balances = LoadNotesBalances(db, year, month);
    } catch (const std::exception& e) {
        ui::prompts().error(parent, QString::fromUtf8(e.what()));
        return false;
    }
    // A warning only: the run goes on and the workbook is written without these amounts.
    if (!balances.UnknownCodes.isEmpty())
        ui::prompts().error(parent, QStringLiteral("Account Code not in chart: ") +
                                        balances.UnknownCodes.join(QStringLiteral(", ")));
    xlsx::SpreadsheetApp app(parent);
    if (!app.openTemplate(templatePath, NotesFileName(year, month))) return false;
    try {
        FillNotesWorkbook(app.workbook(), balances);
    } catch (const std::exception& e) {
        ui::prompts().error(parent, QString::fromUtf8(e.what()));
        return false;
    }
    if (!app.finish()) return false;
    ui::prompts().information(parent, QStringLiteral("done"));
    return true;
}

} // namespace vantor::statements
