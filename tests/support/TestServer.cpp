/*
 * Takes the server from the environment and turns local files into names opened through it.
 */
#include "tests/support/TestServer.h"

#include <QFileInfo>
#include <QtGlobal>

namespace vantor::test {

// Host "localhost/3050" with "/tmp/a.fdb" gives "localhost/3050:/tmp/a.fdb".
QString TestServer::databaseName(const QString& path) const {
    return host + QLatin1Char(':') + QFileInfo(path).absoluteFilePath();
}

std::optional<TestServer> testServer() {
    TestServer server{qEnvironmentVariable("VANTOR_TEST_SERVER"),
                      qEnvironmentVariable("VANTOR_TEST_SERVER_PASSWORD")};
    if (server.host.isEmpty() || server.password.isEmpty()) return std::nullopt;
    return server;
}

} // namespace vantor::test
