// The program on a laptop's screen of 1366×768: every window the menus open shows whole inside the screen,
// the first time and after it was left partly off; a window that fits keeps its size and place.
#include "app/Main.h"
#include "masters/window/ChartAcct.h"
#include "tests/app/AppFixture.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

using namespace vantor;
using namespace vantor::test;

namespace {

class SmallScreenTest : public WindowTest {
protected:
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The windows showing now besides the main window.
    static QList<QWidget*> openWindows() {
        QList<QWidget*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != frmMain && w->isVisible()) open << w;
        return open;
    }
    static QString describe(const QWidget* w) {
        const QRect r = w->frameGeometry();
        return QStringLiteral("%1 at %2,%3 %4×%5")
            .arg(w->objectName())
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    }
};

TEST_F(SmallScreenTest, EveryWindowTheMenusOpenShowsWholeInsideTheScreen) {
    ASSERT_EQ(area(), QRect(0, 0, 1366, 768));
    login();
    prompts.allowUnanswered(); // the modal dialogs some items show are closed at once
    int opened = 0;
    for (QAction* top : frmMain->MainMenu1->actions()) {
        for (QAction* item : top->menu()->actions()) {
            if (item->isSeparator() || !item->isEnabled() || !item->isVisible() ||
                TfrmMain::windowOfItem(item->objectName()).isEmpty() ||
                item->objectName() == QLatin1String("Exit1"))
                continue;
            item->trigger();
            const QList<QWidget*> windows = openWindows();
            for (QWidget* w : windows) {
                ++opened;
                EXPECT_TRUE(area().contains(w->frameGeometry()))
                    << item->objectName().toStdString() << ": " << describe(w).toStdString();
                // Left where a window manager's cascade (or the user) put it last, low on the right.
                w->move(area().bottomRight() - QPoint(300, 200));
                w->close();
            }
            if (windows.isEmpty()) continue;
            item->trigger();
            for (QWidget* w : openWindows()) {
                EXPECT_TRUE(area().contains(w->frameGeometry()))
                    << item->objectName().toStdString() << " opened again: " << describe(w).toStdString();
                w->close();
            }
        }
    }
    EXPECT_GE(opened, 10) << "the menus opened the windows built so far";
}

TEST_F(SmallScreenTest, AWindowMovedPartlyOffComesBackInsideAndOneThatFitsKeepsItsPlace) {
    login();
    frmMain->item(QStringLiteral("ChartofAccounts1"))->trigger();
    ASSERT_NE(masters::frmChartAcct, nullptr);
    QWidget& chart = *masters::frmChartAcct;
    ASSERT_TRUE(chart.isVisible());
    EXPECT_TRUE(area().contains(chart.frameGeometry())) << describe(&chart).toStdString();

    // Dragged partly below and right of the screen, closed, opened again: whole on the screen.
    chart.move(900, 500);
    chart.close();
    frmMain->item(QStringLiteral("ChartofAccounts1"))->trigger();
    EXPECT_TRUE(area().contains(chart.frameGeometry())) << describe(&chart).toStdString();

    // Made smaller and placed by the user: opened again just there, just that large.
    chart.resize(chart.minimumSizeHint().expandedTo(QSize(700, 500)));
    chart.move(120, 80);
    const QRect placed = chart.geometry();
    chart.close();
    frmMain->item(QStringLiteral("ChartofAccounts1"))->trigger();
    EXPECT_EQ(chart.geometry(), placed);
    chart.close();
}

// The whole screen with the ledger window opened again after it was left low on the right, for reviewers.
TEST_F(SmallScreenTest, Screenshot) {
    VANTOR_SKIP_WITHOUT_SCREENSHOTS();
    login();
    frmMain->showNormal();
    frmMain->resize(1366, 768);
    frmMain->move(0, 0);
    frmMain->item(QStringLiteral("AccountLedgers1"))->trigger();
    QWidget* ledgers = QApplication::activeWindow();
    for (QWidget* w : openWindows())
        if (w->objectName() == QLatin1String("frmSL")) ledgers = w;
    ASSERT_NE(ledgers, nullptr);
    ledgers->move(area().bottomRight() - QPoint(300, 200));
    ledgers->close();
    frmMain->item(QStringLiteral("AccountLedgers1"))->trigger();
    // The screen as one picture: the main window with the ledger window drawn over it where it stands.
    QPixmap screen = frmMain->grab();
    QPixmap window = ledgers->grab();
    {
        QPainter p(&screen);
        p.drawPixmap(ledgers->geometry().topLeft() - frmMain->geometry().topLeft(), window);
        p.setPen(Qt::red);
        p.drawRect(ledgers->geometry().translated(-frmMain->geometry().topLeft()).adjusted(0, 0, -1, -1));
    }
    QLabel picture;
    picture.setPixmap(screen);
    picture.setFixedSize(screen.size());
    picture.show();
    vantor::test::saveScreenshot(picture, QStringLiteral("small-screen-ledgers"));
    ledgers->close();
}

} // namespace
