#pragma once
// A small year of books for the ledger tests (2026, General Fund unless noted):
//   accounts 10102010 "Cash in Bank" (debit-normal) with subsidiaries B01 (unit 01), B02 (02), B03 (03), and
//   20101010 "Accounts Payable" (credit-normal) with S01 (01); units 01 proper, 02 and 03 enterprises;
//   opening rows of every unit and of the consolidated view ("00"), and a Special Education Fund opening;
//   vouchers of the four journals, an empty type and an unknown type over January and March (February has
//   none), one dated 31 January at 23:30, one before and one after the year's period, one of fund "200", a
//   zero posting, and a posting to a subsidiary the chart does not have (ZZZ).
#include "ledgers/LedgerState.h"
#include "ledgers/SubsidiaryLedger.h"
#include "platform/db/Currency.h"
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

// An amount as the ledger grids show it: blank for zero.
inline QString ShownAmount(Currency c) {
    return c.isZero() ? QString() : c.toPlainString();
}

// Rows of the subsidiary and journal ledgers as text: date | voucher | particulars | debit | credit | type,
// and with withBalance "| balance" ("-" for none).
QStringList ShownRows(const QList<SubsidiaryLedgerRow>& rows, bool withBalance);

class LedgerFixture : public ProgramFixture {
protected:
    void SetUp() override;

    void addVoucher(const QString& number, const QString& date, const QString& type, const QString& unit,
                    const QString& particulars, const QString& fund = QStringLiteral("100"));
    // A JEVD line; an empty amount is NULL.
    void addLine(const QString& number, int line, const QString& acct, const QString& debit,
                 const QString& credit);
    void addPosting(const QString& number, int line, const QString& acct, const QString& sub,
                    const QString& debit, const QString& credit);

    // The settings the ledger window opens with: March 2026 of the General Fund, the current fund.
    void useLedgerWindowSettings();

    static LedgerState state(EconUnitChoice choice, const QString& enterprise = {},
                             const QString& fund = QStringLiteral("100"), int month = 3);
};

} // namespace vantor::test
