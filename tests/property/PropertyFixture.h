/*
 * Connects each test to the program's database and supplies the helpers that fill and query it.
 * Some helpers insert rows directly, bypassing the register's own checks, while record and
 * schedule only build values in memory for a test to save. Tests read back through count or rows
 * and compare text.
 */
#pragma once
// A small register for the property tests: the chart's depreciation accounts and a few assets written the
// way the record page stores them.
#include "platform/db/Currency.h"
#include "property/AssetRegister.h"
#include "tests/platform/ui/Printers.h"
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class PropertyFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
    }
    static Currency cur(const char* text) { return Currency::parse(QString::fromLatin1(text)).value(); }

    // Every account is stored as a debit account of level 8, whatever the length of its code.
    void chart(const QString& code, const QString& name) {
        exec("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, RCREQUIRED, LVL) VALUES (?, ?, 'D', 'N', 8)", {code, name});
    }
    // An asset stored with a three-year schedule of 1,000.00 less 100.00 from 15 March 2020.
    property::AssetRecord record(const QString& number, const QString& expense = QStringLiteral("50501050"),
                                 const QString& accum = QStringLiteral("10705021")) {
        property::AssetRecord r;
        r.Number = number;
        r.Name = QStringLiteral("Asset ") + number;
        r.Acquired = QDate(2020, 3, 15);
        r.Cost = cur("1000");
        r.Life = 3;
        r.Salvage = cur("100");
        r.AssetAcct = QStringLiteral("10705020");
        r.AccumAcct = accum;
        r.ExpenseAcct = expense;
        return r;
    }
    QList<property::DepreciationRow> schedule(const property::AssetRecord& r) {
        // The error text is dropped here: a record with a refused life would give an empty
        // schedule.
        return property::ComputeDepreciationSchedule(r.Cost, r.Salvage, Currency::fromPesos(r.Life), r.Acquired)
            .Rows;
    }
    // No asset with this number needs to be on file.
    void assignment(const QString& number, const QString& date, const QString& office) {
        exec("INSERT INTO ASSETLEDGER (ASSETNUMBER, ASSIGNDATE, OFFICEASSIGN, MRTO, STATUS)"
             " VALUES (?, ?, ?, 'J. Cruz', 'In use')",
             {number, date, office});
    }
    // Returns the first row only, with its columns joined by "|", or an empty string when there is
    // none.
    QString count(const QString& sql, const QStringList& params = {}) { return rows(sql, params).value(0); }
};

} // namespace vantor::test
