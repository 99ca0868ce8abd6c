/*
 * Lists the twelve months in order, so that a row index and a month number differ by one: index 2
 * is March, month 3. With nothing selected the index is -1, which makes the month 0.
 */
#include "platform/ui/MonthList.h"

namespace vantor::ui {

QString MonthList::monthName(int month) {
    static const char* const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    // Keeps the lookup inside the table: 1 reads names[0], 12 reads names[11], anything else gives
    // an empty string.
    if (month < 1 || month > 12) return {};
    return QString::fromLatin1(names[month - 1]);
}

MonthList::MonthList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (int m = 1; m <= 12; ++m)
        addItem(monthName(m));
}

void MonthList::selectIndex(int index) {
    if (index >= 0 && index < count()) {
        setCurrentRow(index);
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
}

int MonthList::selectedIndex() const {
    // Reads the selection, not the current row, since a row can be current without being selected.
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.front());
}

} // namespace vantor::ui
