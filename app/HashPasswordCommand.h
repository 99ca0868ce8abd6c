#pragma once
// `vantor --hash-password`: prints the hash of a password for the deployment settings that hold one
// ([DEPLOYMENT] MasterLockPassword, ClearDatabasePassword), so the INI file given to every workstation need
// not carry the password itself. The password is read from standard input, never from the command line
// (where other users of the machine could see it in the process list).
#include <QTextStream>

namespace vantor {

// Reads the first line of `in` as the password (the line break is not part of it) and writes its hash and a
// line break to `out`. An empty password is refused with a message on `err`. Returns the exit code.
int HashPasswordCommand(QTextStream& in, QTextStream& out, QTextStream& err);

// The command on the process's standard streams; at a terminal it asks for the password without echoing it.
int RunHashPasswordCommand();

} // namespace vantor
