/*
 * Adds up subsidiary balances, each turned to the normal side of its parent account.
 * SubsidiaryGroupSum splits one account's subsidiaries by their star, while
 * SubsidiaryExpressionSum parses a list of items and picks subsidiaries by code, from current
 * amounts only.
 */
#include "statements/SubsidiarySums.h"

namespace vantor::statements {

SubsidiaryExpressionError::SubsidiaryExpressionError(const QString& item)
    : std::invalid_argument(
          QStringLiteral("\"%1\" is not an account code, \":\" and a subsidiary code.").arg(item).toStdString()),
      item_(item) {}

Currency SubsidiaryGroupSum(const StatementAccount& account, const QString& marker, bool comparative) {
    // Without subsidiaries "*" gives 0 and "#" the whole balance, so the two groups still add up
    // to the account.
    if (account.SL.empty()) {
        if (marker != QLatin1String("#")) return {};
        return comparative ? account.onNormalSide(account.PrevDebit, account.PrevCredit) : account.balance();
    }
    const bool starred = marker == QLatin1String("*");
    Currency sum;
    for (const StatementSub& s : account.SL)
        if (s.starred() == starred)
            sum += comparative ? account.onNormalSide(s.PrDebit, s.PrCredit) : account.onNormalSide(s.Debit, s.Credit);
    return sum;
}

Currency SubsidiaryExpressionSum(const StatementBalances& balances, const QString& expression) {
    Currency sum;
    const QStringList items = expression.trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& raw : items) {
        const QString item = raw.trimmed();
        if (item.isEmpty()) continue;
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        // Refuses ":001" and "10301010:", where one side is missing outright.
        if (colon <= 0 || colon == item.size() - 1) throw SubsidiaryExpressionError(item);
        const QString acct = item.left(colon).trimmed();
        QString sub = item.mid(colon + 1).trimmed();
        QChar direction;
        if (sub.endsWith(QLatin1Char('>')) || sub.endsWith(QLatin1Char('<'))) {
            direction = sub.back();
            sub.chop(1);
            sub = sub.trimmed();
        }
        // Catches what trimming uncovers: "10301010: >" leaves no subsidiary code. A second colon
        // is refused too.
        if (acct.isEmpty() || sub.isEmpty() || sub.contains(QLatin1Char(':'))) throw SubsidiaryExpressionError(item);
        const StatementAccount* a = balances.find(acct);
        if (!a) continue;
        for (const StatementSub& s : a->SL) {
            // Codes compare as text, so "10" comes before "9". With subsidiaries 001, 005 and 007,
            // "005>" takes 005 and 007. Overlapping items add a subsidiary once per item.
            const int order = QString::compare(s.SubAcctCode, sub);
            const bool take = direction == QLatin1Char('>')   ? order >= 0
                              : direction == QLatin1Char('<') ? order <= 0
                                                              : order == 0;
            if (take) sum += a->onNormalSide(s.Debit, s.Credit);
        }
    }
    return sum;
}

} // namespace vantor::statements
