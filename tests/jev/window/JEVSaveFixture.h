#pragma once
// Fixture of the save, retrieve, approval and delete tests: the voucher test database with a small chart
// (accounts, subsidiaries of the General Fund's proper, the unit "PROPER"), helpers that build a valid
// voucher of each journal type, read back stored rows, and describe a voucher for comparisons.
#include "jev/JEVActionContext.h"
#include "jev/JEVRecord.h"
#include "tests/jev/window/JEVTestSupport.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace vantor::test {

class JEVSaveTest : public JEVTest {
protected:
    void SetUp() override;

    // The current fund, SYSDBA, control mode off.
    JEVActionContext context(const QString& fund = QStringLiteral("100")) const;

    // A new voucher dated `date` of the journal type, with the economic unit PROPER chosen.
    void startVoucher(JEVRecord& v, const QString& type, const QDate& date = QDate(2024, 3, 15));
    // Appends a posted line; returns nothing. `center` fills the line's Center.
    void line(JEVRecord& v, const QString& code, int64_t debitCentavos, int64_t creditCentavos,
              const QString& center = {});
    // Appends a subsidiary row to the current line (and marks the line as having subsidiaries).
    void sub(JEVRecord& v, const QString& subCode, int64_t debitCentavos, int64_t creditCentavos,
             const QString& advance = {});
    // Appends a level-2 row to the current subsidiary row.
    void sub2(JEVRecord& v, const QString& code, int64_t debitCentavos, int64_t creditCentavos,
              const QString& advance = {});
    // Appends a responsibility-center row to the current line.
    void center(JEVRecord& v, const QString& code, int64_t debitCentavos, int64_t creditCentavos,
                const QString& obr = {});

    // A complete, valid voucher of that type in fund 100: an expense line with a center, a cash-in-bank line
    // with a subsidiary and a level-2 row, a cash-flow row; a CKD voucher also with checks, invoices and POs,
    // an OTH voucher with invoices and POs.
    void fullVoucher(JEVRecord& v, const QString& type, const QString& number = {});

    // A voucher saved through the Save steps as a new voucher; the test fails when it was not saved.
    void saveNew(JEVRecord& v, const QString& fund = QStringLiteral("100"));

    // One value of the first row of a select (values bound by position as text), trimmed; empty without a
    // row.
    QString scalar(const QString& sql, const QStringList& values = {});
    int count(const QString& table, const QString& number);
    // Every row of every voucher table for that number, as text, in a stable order: the whole stored voucher.
    QStringList stored(const QString& number);
    void setSequence(int value);

    // The voucher as it is stored: header, side data, lines with their subsidiary, level-2 and center rows,
    // cash flow, checks, invoices and POs (what a save writes and a retrieve reads back).
    static QStringList describe(JEVRecord& v);
};

// Whole pesos as centavos, the unit the fixture's line and row helpers take.
inline int64_t centavosOfPesos(int64_t p) {
    return p * 100;
}

} // namespace vantor::test
