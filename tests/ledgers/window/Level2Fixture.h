#pragma once
// The ledger fixture with level-2 accounts under subsidiary B03 (unit 03) of cash in bank:
//   X1 "Stall fees": opening debit 100; V06 (2 March) debit 70; V21 (31 March, 15:00) credit 20; a pending
//      voucher's 999 and lines of 31 December 2025 and 1 April 2026 that no period of 2026 up to March holds.
//   X2 "Rentals": opening credit 30 only; V20 (10 February) credit 50; V22 (12 February) debit 5.
//   X3 "Other unit" of unit 01, without amounts.
#include "ledgers/Level2Ledger.h"
#include "tests/ledgers/LedgerFixture.h"

namespace vantor::ledgers {
class TfrmSubs2;
}

namespace vantor::test {

class Level2Fixture : public LedgerFixture {
protected:
    void SetUp() override;
    void addLevel2(const QString& number, int line, const QString& code, const QString& debit,
                   const QString& credit);
    // The level-2 accounts of B03 for unit 03, January to March 2026.
    static Level2Selection selection();
    // The level-2 window's fields and labels filled with selection(), as the ledger window fills them.
    static void fillWindow(ledgers::TfrmSubs2& w);
};

} // namespace vantor::test
