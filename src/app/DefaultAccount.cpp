/*
 * Tells whether the admin account still accepts the default password by matching stored hashes
 * against it; passwordUnchanged connects first if needed and turns any DbError into false.
 */
#include "app/DefaultAccount.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "session/Password.h"

namespace {

bool defaultPasswordOpens(Transaction &tr)
{
    Query users(&tr);
    users.setSql(QStringLiteral("select SIFRESI from KULLANICILAR where ADI = :ad"));
    users.setParam(QStringLiteral("ad"), QStringLiteral("admin"));
    // Several rows may carry that name; any one that matches is enough.
    for (users.exec(); !users.isEof(); users.next())
        if (Password::matches(users.value(0).toString(), QStringLiteral("1234")))
            return true;
    return false;
}

} // namespace

bool DefaultAccount::passwordUnchanged(Database &db, Transaction &tr, const QString &path, const QString &user,
                                       const QString &password)
{
    try {
        if (!db.isConnected())
            db.connect(path, user, password);
        // A connection opened here is not closed again, so the login can reuse it.
        return defaultPasswordOpens(tr);
    } catch (const DbError &) {
        return false;
    }
}
