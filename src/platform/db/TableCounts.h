#pragma once

#include <QMap>
#include <QString>

class Database;

// The number of rows in every table of a database (views and system tables
// left out), by table name. Reading them all proves a restored database opens
// and that every table can be read.
QMap<QString, qint64> tableRowCounts(Database &db);
