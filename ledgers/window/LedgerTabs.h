#pragma once
// The inner tabs of the ledger window's record page: each tab is filled with its own colour (the page
// behind it gets the same one) and its caption is written 5 pixels right and 3 below the tab's corner, so
// "GL" and "Subsidiaries" are told apart at a glance.
#include <QColor>
#include <QTabBar>
#include <QTabWidget>

namespace vantor::ledgers {

class ColouredTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit ColouredTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}
    QColor tabColour(int index) const { return tabData(index).value<QColor>(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ColouredTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit ColouredTabWidget(QWidget* parent = nullptr);
    // Adds `page` with its caption; the tab and the page are filled with `colour`.
    void addColouredTab(QWidget* page, const QString& caption, const QColor& colour);
    ColouredTabBar* colouredTabBar() const { return bar_; }

private:
    ColouredTabBar* bar_;
};

} // namespace vantor::ledgers
