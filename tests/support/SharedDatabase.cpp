/*
 * Picks the embedded file or a server copy for one test row and records how to connect to it.
 */
#include "SharedDatabase.h"

#include <QtTest>

SharedDatabase::SharedDatabase(bool onServer)
{
    // Only the chosen object is created; the other pointer stays null.
    if (onServer) {
        m_server = std::make_unique<ServerDatabase>();
        m_target = {m_server->path(), ServerDatabase::user(), ServerDatabase::password()};
    } else {
        m_embedded = std::make_unique<TestDatabase>();
        m_target = {m_embedded->path(), TestDatabase::user(), TestDatabase::password()};
    }
}

void SharedDatabase::addEmbeddedAndServerRows()
{
    QTest::addColumn<bool>("onServer");
    QTest::newRow("embedded") << false;
    QTest::newRow("server") << true;
}
