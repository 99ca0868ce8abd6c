/*
 * Shows a run of consecutive years and lets the user move it by one with a double-click on its
 * first or last row. The first year is kept in the program's ini file: loadStartYear() reads it
 * and scrollAt() writes it. setFixedYears() switches both off. When the years change, the
 * selection is carried over by row, not by year.
 */
#include "platform/ui/YearList.h"

#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"

namespace vantor::ui {
namespace {
const QString kSection = QStringLiteral("SETTINGS");
const QString kKey = QStringLiteral("STARTYEAR");
// Stored as the start year, this value leaves the constructor's years in place.
constexpr int kKeepDesignYears = -1;
} // namespace

YearList::YearList(QWidget* parent, int designFirstYear) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < kYearCount; ++i)
        addItem(QString::number(designFirstYear + i));
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { scrollAt(row(item)); });
}

void YearList::loadStartYear() {
    if (fixed_) return;
    const int start = ini::IniFile::program().readInteger(kSection, kKey, kDefaultStartYear);
    if (start != kKeepDesignYears) setFirstYear(start);
}

// The selected row stays, so its year shifts: with 2020 selected in row 0, a first year of 2021
// leaves 2021 selected. Relies on the kYearCount rows made by the constructor.
void YearList::setFirstYear(int year) {
    const int selected = selectedIndex();
    for (int i = 0; i < kYearCount; ++i)
        item(i)->setText(QString::number(year + i));
    selectIndex(selected);
}

void YearList::setFixedYears(int first, int last) {
    fixed_ = true;
    // Read before clear() drops the selection; a row past the end of the new list ends up
    // unselected.
    const int selected = selectedIndex();
    clear();
    for (int year = first; year <= last; ++year)
        addItem(QString::number(year));
    selectIndex(selected);
}

int YearList::firstYear() const {
    return item(0)->text().toInt();
}

QList<int> YearList::years() const {
    QList<int> out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text().toInt();
    return out;
}

void YearList::selectIndex(int index) {
    if (index >= 0 && index < count()) {
        setCurrentRow(index);
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
}

bool YearList::selectYear(int year) {
    // A year not in the list gives -1, which clears the selection.
    const int index = static_cast<int>(years().indexOf(year));
    selectIndex(index);
    return index >= 0;
}

int YearList::selectedIndex() const {
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.front());
}

std::optional<int> YearList::selectedYear() const {
    const int index = selectedIndex();
    if (index < 0) return std::nullopt;
    return item(index)->text().toInt();
}

bool YearList::scrollAt(int row) {
    if (fixed_) return false;
    // With 2010 as the first year, row 0 makes it 2009 and the last row makes it 2011.
    int first;
    if (row == 0)
        first = firstYear() - 1;
    else if (row == kYearCount - 1)
        first = firstYear() + 1;
    else
        return false;
    setFirstYear(first);
    try {
        ini::IniFile::program().writeInteger(kSection, kKey, first);
    } catch (const ini::IniError& e) {
        // The list has moved for this session all the same; the user learns why it will not start there
        // again.
        prompts().error(this, QString::fromUtf8(e.what()));
    }
    // Emitted even when saving failed, since the rows have already changed.
    emit yearsScrolled(first);
    return true;
}

} // namespace vantor::ui
