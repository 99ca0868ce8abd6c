#pragma once
// The twelve-year list that every period window shares. Its years start at [SETTINGS] STARTYEAR of the
// program's INI file, and double-clicking the first or the last year moves all twelve one year back or
// forward and stores the new first year there, so every year list of the workstation starts alike.
//
//     auto* years = new YearList(this);   // 2006 to 2017 until loaded
//     years->setObjectName("ListBox11");
//     years->loadStartYear();              // in the window's show handler
//     years->selectIndex(ini.readInteger("Save", "JEVYear", 0));
//     ... years->selectedYear() ...
#include <QListWidget>
#include <optional>

namespace vantor::ui {

class YearList : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kYearCount = 12;
    static constexpr int kDefaultStartYear = 2006;

    // Starts with the twelve years from `designFirstYear`, the years a window shows when STARTYEAR is -1.
    explicit YearList(QWidget* parent = nullptr, int designFirstYear = kDefaultStartYear);

    // Refills the twelve years from [SETTINGS] STARTYEAR (2006 when missing); the stored value -1 keeps the
    // years the list has. The selected index stays.
    void loadStartYear();
    // Refills the twelve years from `year`; the selected index stays.
    void setFirstYear(int year);
    // The years `first` to `last` for good: the list no longer scrolls, reads nor writes STARTYEAR.
    void setFixedYears(int first, int last);
    int firstYear() const;
    QList<int> years() const;

    // An index outside the list selects nothing, as does a year that is not in it.
    void selectIndex(int index);
    bool selectYear(int year);
    int selectedIndex() const; // -1 when nothing is selected
    std::optional<int> selectedYear() const;

    // What a double-click on `row` does: on the first row the years move one back, on the last one forward,
    // the selected index stays and [SETTINGS] STARTYEAR takes the new first year; any other row changes
    // nothing. Returns whether the years moved.
    bool scrollAt(int row);

signals:
    // The years moved by a double-click; `firstYear` is the new first year.
    void yearsScrolled(int firstYear);

private:
    bool fixed_ = false;
};

} // namespace vantor::ui
