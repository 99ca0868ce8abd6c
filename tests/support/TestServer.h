#pragma once
// The Firebird server the server tests use: named in VANTOR_TEST_SERVER ("localhost/PORT", as
// scripts/start-test-server.sh writes it) with its SYSDBA password in VANTOR_TEST_SERVER_PASSWORD. Tests skip
// when these are not set:
//
//     const auto server = test::testServer();
//     if (!server) GTEST_SKIP() << test::kNoTestServer;
//     db.setDatabaseName(server->databaseName(path));
//
// The server must get database files of its own: a file the embedded engine of the test holds open cannot be
// opened by the server.
#include <QString>
#include <optional>

namespace vantor::test {

inline constexpr const char* kNoTestServer = "VANTOR_TEST_SERVER and VANTOR_TEST_SERVER_PASSWORD are not set";

struct TestServer {
    QString host;     // "localhost/PORT"
    QString password; // SYSDBA's
    // The name of a database file (an absolute path on this machine) opened through the server.
    QString databaseName(const QString& path) const;
};

std::optional<TestServer> testServer();

} // namespace vantor::test
