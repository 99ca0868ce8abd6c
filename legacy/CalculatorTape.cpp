/*
 * Keeps the amounts and their total in step: adding extends the total, while a change or removal
 * adds it up again from the lines that remain.
 */
#include "legacy/CalculatorTape.h"

#include "platform/report/Printf.h"

namespace vantor::legacy {

bool CalculatorTape::add(Currency amount) {
    if (amount.isZero()) return false;
    lines_.push_back({count() + 1, amount});
    total_ += amount;
    return true;
}

void CalculatorTape::replace(int index, Currency amount) {
    // An index outside the tape is ignored here and in remove, so total and lines stay as they
    // were.
    if (index < 0 || index >= count()) return;
    lines_[index] = {index + 1, amount};
    recalc();
}

void CalculatorTape::remove(int index) {
    if (index < 0 || index >= count()) return;
    lines_.erase(lines_.begin() + index);
    recalc();
}

void CalculatorTape::clear() {
    lines_.clear();
    total_ = Currency();
}

void CalculatorTape::recalc() {
    total_ = Currency();
    for (const Line& l : lines_)
        total_ += l.Amount;
}

QString CalculatorTape::text(int index) const {
    // Unlike replace and remove, an index outside the tape throws here (std::out_of_range).
    const Line& l = lines_.at(index);
    return QStringLiteral("%1 ").arg(l.Number, 3) + report::printfAmount(QStringLiteral("%18.2n"), l.Amount);
}

QStringList CalculatorTape::texts() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << text(i);
    return out;
}

QString CalculatorTape::totalText() const {
    return report::printfAmount(QStringLiteral("%18.2n"), total_);
}

} // namespace vantor::legacy
