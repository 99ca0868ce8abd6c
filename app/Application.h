#pragma once
// The program's application object. Every handler shows what it cannot handle and leaves its window as it
// was; should an exception still leave one, it ends here: it is shown in an error box and the event loop goes
// on, instead of taking the program and the user's unsaved work down with it.
#include <QApplication>

namespace vantor {

class VantorApplication : public QApplication {
    Q_OBJECT
public:
    VantorApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// The text shown for an exception that reached the top: the database's message for a database error.
QString ExceptionText(const std::exception& e);

} // namespace vantor
