#pragma once
// The fund codes the books hold between two bounds, for the figures that span several funds (all trust
// funds together, every fund). Each next code is one step along the table's fund index, so finding them
// costs a few index reads however many vouchers or balances the funds have.
#include <QString>
#include <QStringList>

namespace vantor::db {
class Transaction;
}

namespace vantor::statements {

// The stored code that stands for all trust funds together.
inline const QString kAllTrustFundsCode = QStringLiteral("30000");

enum class FundRange {
    Trust, // greater than "30000" and less than "301": the codes "300" + two letters or digits
    All,   // every code but "30000", whose stored rows repeat the trust funds'
};

// The trimmed fund codes found in JEVH and in GLSUMMARY within the range, in code order, each once.
QStringList FundCodesInBooks(db::Transaction& tr, FundRange range);

// The statement that finds the next code after :AFTER in `table` ("JEVH" or "GLSUMMARY"), for plan checks.
QString NextFundSql(const QString& table, FundRange range);

} // namespace vantor::statements
