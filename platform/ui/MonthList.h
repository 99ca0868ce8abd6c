#pragma once
// The month list of the period windows: "January" to "December"; the selected index plus one is the month.
#include <QListWidget>

namespace vantor::ui {

class MonthList : public QListWidget {
    Q_OBJECT
public:
    explicit MonthList(QWidget* parent = nullptr);

    // "January" .. "December" (not the locale's names: the program's month names are English).
    static QString monthName(int month);

    // An index outside 0..11 selects nothing.
    void selectIndex(int index);
    int selectedIndex() const; // -1 when nothing is selected
    // 1 to 12, or 0 when nothing is selected.
    int selectedMonth() const { return selectedIndex() + 1; }
};

} // namespace vantor::ui
