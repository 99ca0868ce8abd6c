#pragma once
// The forwarding tests' book: fund 100, unit 01 "PROPER", year 2023 with its openings, two vouchers that
// count and decoys that must not (another unit, another fund, the next year, a pending voucher, a stale row
// at the forward date).
#include "ledgers/ForwardBalances.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vantor::test {

class ForwardTest : public ProgramFixture {
protected:
    void SetUp() override;

public: // the table of cases sets its book up through these
    // Statement helpers: amounts as plain decimal text, dates bound as dates.
    void run(const QString& sql, const QVariantList& values);
    void addAccount(const QString& code, const QString& name, const QString& dc);
    void addSub(const QString& table, const QString& acct, const QString& sub, const QString& unit);
    void addUnit(const QString& code, const QString& name);
    void glOpening(const QString& fund, const QDate& day, const QString& acct, const QString& unit,
                   const QString& dr, const QString& cr);
    void slOpening(const QString& fund, const QDate& day, const QString& acct, const QString& sub,
                   const QString& unit, const QString& dr, const QString& cr);
    void sl2Opening(const QString& fund, const QDate& day, const QString& acct, const QString& sub,
                    const QString& sub2, const QString& unit, const QString& dr, const QString& cr);
    // A voucher header in JEVH (or TMPJEVH when pending).
    void voucher(const QString& num, const QDateTime& when, const QString& fund, const QString& unit,
                 bool pending = false);
    void line(const QString& num, int lineNum, const QString& acct, const QString& dr, const QString& cr);
    void subLine(const QString& num, const QString& acct, const QString& sub, const QString& dr,
                 const QString& cr);
    void sub2Line(const QString& num, int lineNum, const QString& acct, const QString& sub,
                  const QString& sub2, const QString& dr, const QString& cr);

    // The chart, units, openings and vouchers of the book (without the vouchers when `vouchers` is
    // false).
    void buildBook(bool vouchers = true);

    // Rows at a date, "ACCT|UNIT|DR|CR" (GL), "ACCT|SUB|UNIT|DR|CR" (SL), "FUND|UNIT|ACCT|SUB|SUB2|DR|CR"
    // (SL2), amounts in their shortest form, ordered.
    QStringList glRows(const QString& fund, const QDate& day);
    QStringList slRows(const QString& fund, const QDate& day);
    QStringList sl2Rows(const QDate& day);
    // Every row of the three tables at a date, all funds.
    QStringList allRowsAt(const QDate& day);

    ledgers::RetrievedBalances retrieve(const QString& fund = QStringLiteral("100"),
                                        const QString& unit = QStringLiteral("PROPER"), int year = 2023);
    void forward(const QString& fund = QStringLiteral("100"), const QString& unit = QStringLiteral("PROPER"),
                 int year = 2023);

    static const QDate kStart;   // 2023-01-01
    static const QDate kForward; // 2024-01-01
};

} // namespace vantor::test
