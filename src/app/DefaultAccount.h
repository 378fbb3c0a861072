#pragma once

class Database;
class QString;
class Transaction;

// The account a new database comes with ("admin" / "1234"). The login panel
// names it only while that password still opens it: the stored hash is checked
// against the default, so nothing but hashes is kept in the database.
namespace DefaultAccount {
// Asked on the program's connection, opened quietly when it is not open yet;
// a database that cannot be reached gives false (the login says why).
bool passwordUnchanged(Database &db, Transaction &tr, const QString &path, const QString &user,
                       const QString &password);
}
