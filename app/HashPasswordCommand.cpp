/*
 * Turns one line of input into a password hash. RunHashPasswordCommand() reads the line with the
 * echo off and hands it to HashPasswordCommand(), which holds the rules for the password.
 */
#include "app/HashPasswordCommand.h"

#include "platform/crypto/PasswordHash.h"

#include <QIODevice>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace vantor {
namespace {

// Turns the terminal's echo off for its lifetime (nothing when standard input is not a terminal).
class NoEcho {
public:
    // active_ stays false when the echo was not switched off, so the destructor restores only what
    // was changed.
    NoEcho() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~NoEcho() {
        if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

} // namespace

int HashPasswordCommand(QTextStream& in, QTextStream& out, QTextStream& err) {
    QString password = in.readLine();
    // A carriage return left at the end would change the hash.
    if (password.endsWith(QLatin1Char('\r'))) password.chop(1);
    if (password.isEmpty()) {
        err << "An empty password cannot be used.\n";
        err.flush();
        return 1;
    }
    out << crypto::PasswordHash::hash(password) << '\n';
    out.flush();
    return 0;
}

int RunHashPasswordCommand() {
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const bool terminal = isatty(STDIN_FILENO);
    if (terminal) {
        // The prompt goes to stderr, so redirected output holds the hash alone.
        err << "Password: ";
        err.flush();
    }
    int rc = 0;
    {
        NoEcho quiet;
        QString line = in.readLine();
        if (terminal) {
            // The user's Enter was not echoed, so the line break is written here.
            err << '\n';
            err.flush();
        }
        QTextStream lineIn(&line, QIODevice::ReadOnly);
        rc = HashPasswordCommand(lineIn, out, err);
    }
    return rc;
}

} // namespace vantor
