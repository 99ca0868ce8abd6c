#pragma once
// The adding machine's paper tape: amounts added one after another, each with its running number; any line
// can be changed or removed, and the total is added up again from the amounts. The amounts are kept beside
// the printed lines, so a line reads back whatever its number's width.
//
//     CalculatorTape tape;
//     tape.add(Currency::fromPesos(100));        // "  1             100.00"
//     tape.replace(0, Currency::fromPesos(150));
//     tape.remove(0);
//     tape.totalText();                          // "0.00" right-aligned in 18 characters
#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vantor::legacy {

class CalculatorTape {
public:
    // Appends a line numbered one more than the tape's line count; zero adds nothing. Answers whether a line
    // was added.
    bool add(Currency amount);
    // Line `index` (from zero) takes the amount and the number index + 1; zero is kept as a line.
    void replace(int index, Currency amount);
    // Removes line `index`; the others keep their numbers.
    void remove(int index);
    void clear();

    int count() const { return static_cast<int>(lines_.size()); }
    Currency amount(int index) const { return lines_.at(index).Amount; }
    int number(int index) const { return lines_.at(index).Number; }
    Currency total() const { return total_; }
    // A line as the tape shows it: the number right-aligned in three characters, a blank and the amount
    // right-aligned in eighteen with thousands separators and two decimals.
    QString text(int index) const;
    QStringList texts() const;
    // The total in eighteen characters ("%18.2n").
    QString totalText() const;

private:
    void recalc();
    struct Line {
        int Number;
        Currency Amount;
    };
    std::vector<Line> lines_;
    Currency total_;
};

} // namespace vantor::legacy
