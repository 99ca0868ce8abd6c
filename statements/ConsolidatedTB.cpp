/*
 * Computes a trial balance with a column pair per General Fund unit plus totals by fund, and
 * exports it into a spreadsheet template. Reader loads the units and the chart of accounts first,
 * since these fix the columns and rows, then runs the same two grouped queries for each fund and
 * adds the results into the pairs. What differs between funds is a small function that picks the
 * pair for a unit, or none to skip the amount. Totals are formed last, from the pairs in memory.
 * The workbook code relies on the units keeping one order in headings and amounts.
 */
#include "statements/ConsolidatedTB.h"

#include "core/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/prompts/Prompts.h"
#include "platform/xlsx/SpreadsheetApp.h"
#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/XlsxError.h"
#include "statements/FundCodes.h"
#include "statements/TrialBalanceWorkbook.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <functional>
#include <map>

namespace vantor::statements {

namespace {

const QString kGeneralFund = QStringLiteral("100");
const QString kSpecialEducationFund = QStringLiteral("200");
const QString kNoUnit = QStringLiteral("00");

// The openings at 1 January of one fund, by unit and account.
const QString kOpeningsSql =
    QStringLiteral("SELECT G.ECONUNIT, G.ACCTCODE, SUM(G.BEGINDEBIT) AS DEBIT, SUM(G.BEGINCREDIT) AS CREDIT"
                   " FROM GLSUMMARY G WHERE G.FUNDCODE = :FUND AND G.STARTDATE = :YEARSTART"
                   " GROUP BY G.ECONUNIT, G.ACCTCODE");

// The movements of one fund's approved vouchers, 1 January to the month end, by unit and account: the
// period's headers drive through the fund-and-date index, their lines come by number.
const QString kMovementsSql =
    QStringLiteral("SELECT H.ECONUNIT, D.ACCTCODE, SUM(D.DEBIT) AS DEBIT, SUM(D.CREDIT) AS CREDIT"
                   " FROM JEVH H JOIN JEVD D ON D.JEVNUM = H.JEVNUM"
                   " WHERE H.FUNDCODE = :FUND AND H.JEVDATE >= :START AND H.JEVDATE < :UNTIL"
                   " GROUP BY H.ECONUNIT, D.ACCTCODE"
                   " PLAN SORT (JOIN (H INDEX (JEVH_FUND_DATE), D INDEX (JEVD_JEVNUM)))");

// Unit "01" is not read from the table but added by the reader under a fixed name, and "02" gets
// no column.
const QString kUnitsSql = QStringLiteral("SELECT CODE, NAME FROM ECONUNITS WHERE CODE > '02' ORDER BY CODE");

// Good for one read(): the accounts are moved out into the result at the end. The transaction must
// outlive it, as its queries run inside it.
class Reader {
public:
    // until_ is the first day of the following month and is exclusive. For December 2024 it is 1
    // January 2025, and the month end derived from it is 31 December 2024.
    Reader(db::Database& db, db::Transaction& tr, int year, int month)
        : db_(db), tr_(tr), yearStart_(year, 1, 1), until_(QDate(year, month, 1).addMonths(1)) {}

    ConsolidatedTrialBalance read() {
        ConsolidatedTrialBalance tb;
        tb.MonthEnd = until_.addDays(-1);
        tb.Units.push_back({QStringLiteral("01"), QStringLiteral("Proper")});
        {
            db::Query q(db_, tr_);
            q.setSql(kUnitsSql);
            for (q.open(); !q.eof(); q.next())
                tb.Units.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed()});
        }
        // Maps a unit code to its place in tb.Units, which is also its index in each account's
        // Units. This has to follow the loading of all units.
        for (size_t i = 0; i < tb.Units.size(); ++i)
            unitColumn_.insert(tb.Units[i].Code, static_cast<int>(i));
        {
            db::Query q(db_, tr_);
            q.setSql(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART"));
            for (q.open(); !q.eof(); q.next()) {
                const QString code = q.field(0).asString().trimmed();
                // Blank codes are skipped, and of codes that are equal once trimmed the first is
                // kept.
                if (code.isEmpty() || accounts_.count(code)) continue;
                ConsolidatedAccount a;
                a.AcctCode = code;
                a.AcctName = q.field(1).asString().trimmed();
                a.DispCode = FormatAcctCode(code);
                a.DC = q.field(2).asString().trimmed();
                // Sized to the final number of units, so that a column index from unitColumn_ is
                // valid for every account.
                a.Units.resize(tb.Units.size());
                accounts_.emplace(code, std::move(a));
            }
        }
        openings_.setSql(kOpeningsSql);
        movements_.setSql(kMovementsSql);

        // The General Fund by unit: a unit outside the list counts nowhere.
        add(kGeneralFund, [this](ConsolidatedAccount& a, const QString& unit, bool) -> BalancePair* {
            const auto column = unitColumn_.constFind(unit);
            return column == unitColumn_.cend() ? nullptr : &a.Units[*column];
        });
        // The other funds: openings of their unit "00", every voucher.
        const auto fund = [](BalancePair ConsolidatedAccount::*pair) {
            // The outer function returns this one, so it captures the member pointer by value. An
            // opening under any unit but "00" is skipped, while movements count whatever their
            // unit.
            return [pair](ConsolidatedAccount& a, const QString& unit, bool opening) -> BalancePair* {
                return opening && unit != kNoUnit ? nullptr : &(a.*pair);
            };
        };
        add(kSpecialEducationFund, fund(&ConsolidatedAccount::SpecialEducationFund));
        for (const QString& trust : FundCodesInBooks(tr_, FundRange::Trust))
            add(trust, fund(&ConsolidatedAccount::TrustFunds));

        // The General Fund is the sum of its unit columns, so amounts of an unlisted unit are
        // missing from it and from the total of all funds too. The map yields the accounts in code
        // order, including those without amounts.
        for (auto& [code, a] : accounts_) {
            for (const BalancePair& u : a.Units)
                a.GeneralFund += u;
            a.AllFunds = a.GeneralFund;
            a.AllFunds += a.SpecialEducationFund;
            a.AllFunds += a.TrustFunds;
            tb.Accounts.push_back(std::move(a));
        }
        return tb;
    }

private:
    using Target = std::function<BalancePair*(ConsolidatedAccount&, const QString& unit, bool opening)>;

    // Adds one fund's openings and movements, each group netted to the account's normal side (a side
    // without amounts counts as 0), into the pair `target` picks.
    void add(const QString& fund, const Target& target) {
        openings_.bind(QStringLiteral("FUND"), fund);
        openings_.bind(QStringLiteral("YEARSTART"), yearStart_);
        addGroups(openings_, target, true);
        movements_.bind(QStringLiteral("FUND"), fund);
        movements_.bind(QStringLiteral("START"), QDateTime(yearStart_, QTime(0, 0)));
        movements_.bind(QStringLiteral("UNTIL"), QDateTime(until_, QTime(0, 0)));
        addGroups(movements_, target, false);
    }

    // Both queries return unit, account, debit and credit in this order, so one loop serves them.
    // Accounts that are not in the chart are passed over.
    void addGroups(db::Query& q, const Target& target, bool opening) {
        for (q.open(); !q.eof(); q.next()) {
            const auto it = accounts_.find(q.field(1).asString().trimmed());
            if (it == accounts_.end()) continue;
            BalancePair* pair = target(it->second, q.field(0).asString().trimmed(), opening);
            if (!pair) continue;
            const Currency d = q.field(2).isNull() ? Currency() : q.field(2).asCurrency();
            const Currency c = q.field(3).isNull() ? Currency() : q.field(3).asCurrency();
            // The net stays on the normal side even when negative: a "D" account with debits of
            // 300 and credits of 500 adds -200 to Debit and nothing to Credit. Any mark other than
            // "D" is treated as credit.
            if (it->second.DC == QLatin1String("D"))
                pair->Debit += d - c;
            else
                pair->Credit += c - d;
        }
        // Closed so that the same query can be bound and opened again for the next fund.
        q.close();
    }

    db::Database& db_;
    db::Transaction& tr_;
    QDate yearStart_, until_;
    QHash<QString, int> unitColumn_;
    std::map<QString, ConsolidatedAccount> accounts_;
    // The queries are built from db_ and tr_, so they must stay declared after them: members are
    // initialised in order of declaration.
    db::Query openings_{db_, tr_};
    db::Query movements_{db_, tr_};
};

// A zero side is not written, which leaves the template's cell as it is.
void writePair(xlsx::Worksheet& sheet, int row, int column, const BalancePair& p) {
    if (!p.Debit.isZero()) sheet.setNumber({row, column}, p.Debit);
    if (!p.Credit.isZero()) sheet.setNumber({row, column + 1}, p.Credit);
}

} // namespace

ConsolidatedTrialBalance ComputeConsolidatedTB(db::Database& db, int year, int month) {
    db::Work w(db, db::Transaction::Mode::ReadOnly);
    // All reads share one read-only transaction. The reader is a temporary, so its queries are
    // gone by the end of this statement, before the commit.
    ConsolidatedTrialBalance tb = Reader(db, w.tr(), year, month).read();
    w.commit();
    return tb;
}

std::vector<ConsolidatedStatement> ConsolidatedTBStatements() {
    return {{QStringLiteral("units"), kUnitsSql},
            {QStringLiteral("openings"), kOpeningsSql},
            {QStringLiteral("movements"), kMovementsSql},
            {QStringLiteral("next trust fund of the vouchers"), NextFundSql(QStringLiteral("JEVH"), FundRange::Trust)},
            {QStringLiteral("next trust fund of the openings"),
             NextFundSql(QStringLiteral("GLSUMMARY"), FundRange::Trust)}};
}

// English month names keep the name independent of the machine's settings: 31 March 2024 gives
// "consolidated Mar 31 2024.xls".
QString ConsolidatedWorkbookName(const QDate& monthEnd) {
    return QStringLiteral("consolidated ") + QLocale(QLocale::English).toString(monthEnd, QStringLiteral("MMM dd yyyy")) +
           QStringLiteral(".xls");
}

void FillConsolidatedWorkbook(xlsx::Workbook& book, const ConsolidatedTrialBalance& tb) {
    xlsx::Worksheet& sheet = book.activeSheet();
    sheet.setText({7, 1}, QStringLiteral("As of ") +
                              QLocale(QLocale::English).toString(tb.MonthEnd, QStringLiteral("MMMM dd, yyyy")));
    QStringList headings;
    for (const ConsolidatedUnit& u : tb.Units)
        headings << u.Name;
    // The year heads the total of all funds. This order must match the order of the four pairs
    // written after the units below, or amounts would stand under the wrong heading.
    headings << QString::number(tb.MonthEnd.year()) << QStringLiteral("GENERAL FUND") << QStringLiteral("TRUST FUND")
             << QStringLiteral("SEF");
    // Each heading spans a debit and a credit column. With two units they take columns 3 to 6, and
    // the totals follow at 7, 9, 11 and 13.
    int column = 3;
    for (const QString& heading : headings) {
        const xlsx::Range pair{7, column, 7, column + 1};
        sheet.merge(pair);
        sheet.setHorizontalAlignment(pair, xlsx::HAlign::Center);
        sheet.setText({9, column}, heading);
        column += 2;
    }
    int row = 11;
    for (const ConsolidatedAccount& a : tb.Accounts) {
        sheet.setText({row, 1}, a.AcctName);
        sheet.setText({row, 2}, a.DispCode);
        int c = 3;
        for (const BalancePair& u : a.Units) {
            writePair(sheet, row, c, u);
            c += 2;
        }
        for (const BalancePair* p : {&a.AllFunds, &a.GeneralFund, &a.TrustFunds, &a.SpecialEducationFund}) {
            writePair(sheet, row, c, *p);
            c += 2;
        }
        ++row;
    }
}

// Returns the path of the finished workbook, or an empty string if the template does not open,
// reading or filling fails, or finishing does not succeed.
QString ExportConsolidatedTB(QWidget* parent, db::Database& db, int year, int month) {
    const QDate monthEnd = QDate(year, month, 1).addMonths(1).addDays(-1);
    xlsx::SpreadsheetApp app(parent);
    // The template is opened before anything is computed, so a failure here costs no database
    // read.
    if (!app.openTemplate(xlsx::SpreadsheetApp::templatePath(QStringLiteral("templates"),
                                                             QStringLiteral("template conso.xls")),
                          ConsolidatedWorkbookName(monthEnd)))
        return {};
    try {
        FillConsolidatedWorkbook(app.workbook(), ComputeConsolidatedTB(db, year, month));
    } catch (const db::DbError& e) {
        ui::prompts().error(parent, e.message());
        return {};
    } catch (const xlsx::XlsxError& e) {
        ui::prompts().error(parent, e.message());
        return {};
    }
    if (!app.finish()) return {};
    return app.outputPath();
}

} // namespace vantor::statements
