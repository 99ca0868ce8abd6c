/*
 * Fills the chart tables with a few known rows and points the shared fund variables at the General
 * Fund, so every test that uses it starts from the same state. Setup must keep its order: the base
 * fixture first, then the connection, then the fund, then the inserts that need the connection.
 * Rows go in through the inherited exec and come back through rows, one text per record with the
 * fields joined by "|". A test can take such a picture before and after an operation and compare
 * the two.
 */
#pragma once
// A fresh database with a small chart, the data module connected to it as SYSDBA, and helpers to read the
// chart tables back. Shared by the chart's logic and window tests.
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace vantor::test {

// A subclass with its own SetUp must call this one before it touches the database, or it finds
// neither a connection nor any rows.
class ChartFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        setFund(QStringLiteral("100"), QStringLiteral("GENERAL FUND"));
        insertSmallChart();
    }
    // The three shared variables are set together because they must agree: the table name is
    // CHARTSUB plus the code, so "200" gives CHARTSUB200. Nothing checks here that the table
    // exists.
    static void setFund(const QString& code, const QString& name) {
        CurrentFundCode = code;
        CurrentFundName = name;
        SubsidiaryTable = QStringLiteral("CHARTSUB") + code;
    }

    // The tables a chart save may touch, as text, to compare before and after.
    QStringList chartState() {
        QStringList all;
        // Each query is sorted by its key, so equal contents give equal lists whatever order the
        // database stores the rows in.
        all << rows(QStringLiteral("SELECT ACCTCODE, ACCTNAME, DC, CLASS, RCREQUIRED, LVL FROM CHART "
                                   "ORDER BY ACCTCODE"));
        all << rows(
            QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME, CONTROL, ECONUNIT FROM CHARTSUB100 "
                           "ORDER BY ACCTCODE, SUBACCTCODE"));
        // CHARTSUB200 has no enterprise column, unlike CHARTSUB100. Tables of trust funds are not
        // part of this picture.
        all << rows(QStringLiteral("SELECT ACCTCODE, SUBACCTCODE, ACCTNAME FROM CHARTSUB200 "
                                   "ORDER BY ACCTCODE, SUBACCTCODE"));
        // The numbers are column positions: fund, account, subsidiary and level 2 code.
        all << rows(QStringLiteral("SELECT FUNDCODE, ACCTCODE, SUBACCTCODE, SUB2CODE, ECONUNIT, NAME "
                                   "FROM CHARTSUB2 ORDER BY 1, 2, 3, 4"));
        return all;
    }

    // Five accounts (two without a normal balance), enterprises "00" to "10", the bank subsidiaries of
    // 10102010 in the General Fund (two for enterprise 01, one for 10) and the SEF, one old code.
    void insertSmallChart() {
        const QString chart =
            QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, LVL) VALUES (?, ?, ?, 8)");
        exec(chart,
             {QStringLiteral("10101010"), QStringLiteral("Cash - Local Treasury"), QStringLiteral("D")});
        exec(chart, {QStringLiteral("10102010"), QStringLiteral("Cash in Bank - Local Currency"),
                     QStringLiteral("D")});
        exec(chart, {QStringLiteral("20101010"), QStringLiteral("Accounts Payable"), QStringLiteral("C")});
        // This account has an empty normal balance, while the next insert leaves the column out
        // altogether. Loading the chart has to fill in both.
        exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC) VALUES (?, ?, '')"),
             {QStringLiteral("40101010"), QStringLiteral("Real Property Tax")});
        exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME) VALUES (?, ?)"),
             {QStringLiteral("50101010"), QStringLiteral("Salaries and Wages - Regular")});

        const QString unit = QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)");
        // Of these four, only 01 and 10 are expected in the enterprise list; 00 and 02 are there
        // to be left out.
        exec(unit, {QStringLiteral("00"), QStringLiteral("Consolidated")});
        exec(unit, {QStringLiteral("01"), QStringLiteral("Proper")});
        exec(unit, {QStringLiteral("02"), QStringLiteral("Public Market")});
        exec(unit, {QStringLiteral("10"), QStringLiteral("Slaughterhouse")});

        const QString sub100 = QStringLiteral("INSERT INTO CHARTSUB100 (ACCTCODE, SUBACCTCODE, ACCTNAME, "
                                              "CONTROL, ECONUNIT) VALUES (?, ?, ?, '', ?)");
        exec(sub100, {QStringLiteral("10102010"), QStringLiteral("LBP"), QStringLiteral("Land Bank"),
                      QStringLiteral("01")});
        exec(sub100, {QStringLiteral("10102010"), QStringLiteral("DBP"), QStringLiteral("Development Bank"),
                      QStringLiteral("01")});
        // The same account under another enterprise. A save for enterprise 01 must leave this row
        // alone.
        exec(sub100, {QStringLiteral("10102010"), QStringLiteral("PNB"), QStringLiteral("National Bank"),
                      QStringLiteral("10")});
        // A subsidiary of a different account, which shows whether a delete reaches too far.
        exec(sub100, {QStringLiteral("20101010"), QStringLiteral("S001"), QStringLiteral("Supplier One"),
                      QStringLiteral("01")});
        exec(QStringLiteral("INSERT INTO CHARTSUB200 (ACCTCODE, SUBACCTCODE, ACCTNAME, CONTROL) "
                            "VALUES ('10102010', 'LBP-SEF', 'Land Bank SEF', '')"));
        exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('101', '10101010')"));
        // One old code leads to two accounts, so a lookup by old code has to be able to return
        // several rows.
        exec(QStringLiteral("INSERT INTO CONVERSIONMAP (NGASCODE, RCACODE) VALUES ('101', '10102010')"));
    }
};

} // namespace vantor::test
