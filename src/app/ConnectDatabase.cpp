#include "app/ConnectDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

bool connectDatabase(Database &db, const QString &path, const QString &user, const QString &password)
{
    if (db.isConnected())
        db.disconnect();
    try {
        db.connect(path, user, password);
    } catch (const DbError &error) {
        Messages::plain(error.message(), Messages::Icon::None);
    }
    return db.isConnected();
}
