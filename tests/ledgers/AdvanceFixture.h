#pragma once
// A small book of cash advances on 10305010 (fund 100, unit 01 unless noted), officers E01 ANA REYES and
// E02 BEN SANTOS:
//   A1 2023-11-15 E01 10,000.00, liquidated by L1 (2024-01-10, 6,000.00, named by line and by header) and
//      refunded by R1 (COL, 2024-02-01, 1,000.00, by line);
//   A2 2024-02-10 E02 60,000.00, open; M1 (2024-03-20, credit E02 4,000.00) links to nothing yet;
//   A3 2023-05-02 E02 5,000.00, settled by header on 2023-06-01 (L3);
//   A4 2024-01-05 E01 2,000.00, settled by header on 2024-03-01 (L4);
//   A5 2024-01-20 E02 1,500.00, liquidated by line by "L-12" (500.00) and by header by "L-1" (300.00);
//   decoys: an advance of unit 03, one dated 2024-04-01, one of fund 200, an advance DN and a credit MN whose
//   headers' ADVANCEJEV is NULL.
#include "ledgers/Unliquidated.h"
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class AdvanceFixture : public ProgramFixture {
protected:
    void SetUp() override;

    static constexpr const char* kAcct = "10305010";
    static QDate asOf() { return QDate(2024, 3, 31); }
    static UnliquidatedQuery query(const QDate& date = asOf()) {
        return UnliquidatedQuery{QStringLiteral("100"), QStringLiteral("01"), QString::fromLatin1(kAcct),
                                 date, {}};
    }

    // A voucher header; link "NULL" leaves ADVANCEJEV NULL.
    void voucher(const QString& number, const QString& date, const QString& type, const QString& link = {},
                 const QString& unit = QStringLiteral("01"), const QString& fund = QStringLiteral("100"));
    // A posting on the advance account; advanceNum names the advance on the line.
    void posting(const QString& number, int line, const QString& sub, const QString& debit,
                 const QString& credit, const QString& advanceNum = {});
    QString linkOf(const QString& number);
};

} // namespace vantor::test
