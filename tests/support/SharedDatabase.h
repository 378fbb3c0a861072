#pragma once

#include "ServerDatabase.h"
#include "TestDatabase.h"

#include <QString>
#include <memory>

// A database several connections share, as the PCs of a school do: a private
// embedded file, or a copy on the test run's Firebird server. A test runs its
// case on both with addEmbeddedAndServerRows() and, for the server row,
// KURS_REQUIRE_SERVER() before constructing it.
class SharedDatabase {
public:
    struct Target {
        QString path;
        QString user;
        QString password;
    };

    explicit SharedDatabase(bool onServer);

    const Target &target() const { return m_target; }

    // The data rows "embedded" and "server" of a bool column "onServer".
    static void addEmbeddedAndServerRows();

private:
    std::unique_ptr<TestDatabase> m_embedded;
    std::unique_ptr<ServerDatabase> m_server;
    Target m_target;
};
