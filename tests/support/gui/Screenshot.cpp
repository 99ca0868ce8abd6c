#include "tests/support/gui/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace vantor::test {

QString screenshotFolder() {
    return qEnvironmentVariable("VANTOR_SCREENSHOTS");
}

void saveScreenshot(QWidget& widget, const QString& name) {
    // A picture of a window that never got exposed is still worth having: the wait only gives it the chance.
    if (widget.isVisible()) static_cast<void>(QTest::qWaitForWindowExposed(widget.window()));
    // Layouts, model resets and queued paints settle over a few turns of the event loop.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(30);
    }
    const QString folder = screenshotFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

} // namespace vantor::test
