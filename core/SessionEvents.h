#pragma once
// Tells the windows that keep something of a session (a voucher on screen, a listed month) that the session
// ended: the connection was closed by a logout, by the close of the program or by a restore. The next session
// starts afresh in them.
//
//     connect(&SessionEvents::instance(), &SessionEvents::sessionEnded, this, &TfrmX::startAfresh);
#include <QObject>

namespace vantor {

class SessionEvents : public QObject {
    Q_OBJECT
public:
    static SessionEvents& instance();

signals:
    // The connection was closed (emitted by the data module's disconnect handler).
    void sessionEnded();
};

} // namespace vantor
