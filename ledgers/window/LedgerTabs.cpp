/*
 * Paints each tab as a filled rectangle in a colour kept as the tab's data, so the colour belongs
 * to the tab and not to its position.
 */
#include "ledgers/window/LedgerTabs.h"

#include <QPainter>
#include <QPalette>

namespace vantor::ledgers {

void ColouredTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        const QColor colour = tabColour(i);
        p.setPen(colour);
        p.setBrush(colour);
        // With a pen, drawRect covers one pixel more each way, hence the -1.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::WindowText));
        QFont f = font();
        f.setBold(i == currentIndex());
        p.setFont(f);
        p.drawText(r.adjusted(5, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, tabText(i));
    }
}

ColouredTabWidget::ColouredTabWidget(QWidget* parent) : QTabWidget(parent), bar_(new ColouredTabBar(this)) {
    // Qt wants the bar set before the first tab is added.
    setTabBar(bar_);
}

void ColouredTabWidget::addColouredTab(QWidget* page, const QString& caption, const QColor& colour) {
    const int index = addTab(page, caption);
    bar_->setTabData(index, colour);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, colour);
    page->setPalette(palette);
    // Without this the page's new Window colour would not be painted.
    page->setAutoFillBackground(true);
}

} // namespace vantor::ledgers
