/*
 * window() builds the form on first use and replaces its Computation; shown() displays it, and
 * computed() picks a period and clicks Button3, which brings control back here to fillFromChart.
 * That function rebuilds the form's table from CHART and records the period it was asked for.
 * Settings that the form reads at its showing must be in the ini before shown() runs. TearDown
 * deletes the forms through their global pointers before the base fixture goes down.
 */
#pragma once
// The trial balance window's tests: a fresh database logged in as SYSDBA with the General Fund current, a
// small chart (a summary account, cash, payables, equity, revenue and expense), old codes that map to it,
// the economic units, and a stand-in computation that fills the window's table from the chart with a few
// amounts, so the result page has rows to search, copy, scroll and drill into.
#include "core/Funds.h"
#include "core/window/Lookup.h"
#include "core/window/TrustFund.h"
#include "ledgers/window/SL.h"
#include "platform/db/Currency.h"
#include "statements/TrialBalanceTable.h"
#include "statements/window/TrialBalance.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace vantor::test {

class TrialBalanceWindowFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        MakeFundCurrent(kGeneralFund);
        // The columns are code, name, normal side and level. Only "101" is not level 8, which lets
        // the name search prove that it leaves summary accounts out.
        const char* chart[][4] = {{"101", "Cash", "D", "3"},
                                  {"10101010", "Cash in Vault", "D", "8"},
                                  {"10102010", "Cash in Bank - Local Currency", "D", "8"},
                                  {"20101010", "Accounts Payable", "C", "8"},
                                  {"30101010", "Government Equity", "C", "8"},
                                  {"40101010", "Real Property Tax", "C", "8"},
                                  {"50101010", "Salaries and Wages - Regular", "D", "8"}};
        for (const auto& a : chart)
            exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, ?)"),
                 {a[0], a[1], a[2], a[3]});
        exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('101', '10101010')"));
        // 19999999 has no row in CHART on purpose: it is the mapped code that the search can offer
        // but not find.
        exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('101', '19999999')"));
        // Rows already in the table would change the counts and positions the tests expect of the
        // unit list, so it starts empty.
        exec(QStringLiteral("DELETE FROM ECONUNITS"));
        const char* units[][2] = {
            {"00", "CONSOLIDATED"}, {"01", "PROPER"}, {"02", "Enterprise"}, {"03", "Public Market"}};
        for (const auto& u : units)
            exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)"), {u[0], u[1]});
    }
    void TearDown() override {
        delete frmTrialBalance;
        delete ledgers::frmSL;
        delete frmLookup;
        delete dlgTrustFund;
        ProgramFixture::TearDown();
    }

    // Creation waits for the first call, so a test can prepare the database and the ini
    // beforehand. After a test deletes the form, the next call builds a new one. The lambda holds
    // this fixture, so the form must not outlive it.
    TfrmTrialBalance& window() {
        if (!frmTrialBalance) {
            frmTrialBalance = new TfrmTrialBalance;
            frmTrialBalance->Computation = [this](TfrmTrialBalance& w,
                                                  const statements::TrialBalanceSelection& s) {
                // Counted so that a test can prove a refused selection never reached the
                // computation.
                ++computations;
                fillFromChart(w, s);
            };
        }
        return *frmTrialBalance;
    }
    TfrmTrialBalance& shown() {
        TfrmTrialBalance& w = window();
        w.show();
        QApplication::processEvents();
        return w;
    }
    // Shown, with March 2024 computed.
    TfrmTrialBalance& computed() {
        // The list holds twelve years, so a start of 2015 gives 2015 to 2026 and 2024 can be
        // selected.
        ini().writeInteger(QStringLiteral("SETTINGS"), QStringLiteral("STARTYEAR"), 2015);
        TfrmTrialBalance& w = shown();
        w.ListBox11->selectYear(2024);
        // Positions count from zero: 2 is March, and the selection then carries Month 3.
        w.ListBox12->selectIndex(2);
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        return w;
    }

    // The stand-in computation: every chart account in code order, the posting accounts with amounts.
    void fillFromChart(TfrmTrialBalance& w, const statements::TrialBalanceSelection& s) {
        data::MemTable& t = w.TrialBalance;
        t.emptyTable();
        // The query has no ORDER BY, so the rows come in no promised order and are sorted after
        // the loop. Each row is one string with its columns joined by '|'.
        for (const QString& row : rows(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC FROM CHART"))) {
            const QStringList c = row.split(QLatin1Char('|'));
            statements::AppendTrialBalanceAccount(t, c[0], c[1], c[2]);
        }
        statements::SortTrialBalance(t);
        const struct {
            const char* code;
            const char* field;
            const char* amount;
        } amounts[] = {{"10101010", "BeginDebit", "1234.5"},  {"10101010", "TotalDebit", "500"},
                       {"10101010", "TotalCredit", "-0.25"},  {"10101010", "EndDebit", "1734.75"},
                       {"20101010", "TotalCredit", "300"},    {"20101010", "EndCredit", "300"},
                       {"30101010", "BeginCredit", "1234.5"}, {"30101010", "EndCredit", "1234.5"},
                       {"50101010", "TotalDebit", "100.25"},  {"50101010", "EndDebit", "100.25"}};
        // Each amount finds its row by code, so it does not matter where sorting put it. An
        // account may come up several times, as 10101010 does for four fields; fields not named
        // keep what the append gave them.
        for (const auto& a : amounts) {
            t.locate(QStringLiteral("AcctCode"), QString::fromLatin1(a.code));
            t.edit();
            t.setValue(QString::fromLatin1(a.field), *Currency::parse(QString::fromLatin1(a.amount)));
            t.post();
        }
        t.first();
        // Kept so that a test can check which month the rows stand for, whatever the lists show
        // later.
        shownPeriod = QDate(s.Year, s.Month, 1);
    }

    // The item's rectangle is in viewport coordinates, so the events go to the viewport and not to
    // the list itself. The row must be scrolled into view.
    static void doubleClickRow(QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    int computations = 0;
    QDate shownPeriod;
};

} // namespace vantor::test
