/*
 * Opens the program's database connection and turns a connection error into a message box.
 * connectDatabase closes any open connection, tries to connect, and on a DbError shows the text
 * from withSettingsHint with the error's detail.
 */
#include "app/ConnectDatabase.h"

#include "app/DbConfig.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

#include <QDir>

namespace {

// Errors the database settings can cure say where those settings are.
QString withSettingsHint(const DbError &error)
{
    const QString settings = QStringLiteral("\nVeritabanı ayarları: “%1”.")
                                 .arg(QDir::toNativeSeparators(DbConfig::applicationFile()));
    // Only errors the settings file can cure get the file's location appended; any other kind
    // shows the bare user message.
    switch (error.kind()) {
    case DbError::Kind::DatabaseMissing:
        // A new installation makes its first database with the installed helper.
        return error.userMessage() + settings
               + QStringLiteral("\nİlk kurulumda yeni, boş bir veritabanı için bir terminalde şu komutu "
                                "çalıştırın: kurs-yeni-veritabani");
    case DbError::Kind::ConnectionFailed:
    case DbError::Kind::LoginRefused:
    case DbError::Kind::NoPermission:
        return error.userMessage() + settings;
    default:
        return error.userMessage();
    }
}

}  // namespace

bool connectDatabase(Database &db, const QString &path, const QString &user, const QString &password)
{
    // Disconnecting first means a repeated login never keeps an attachment opened with earlier
    // credentials.
    if (db.isConnected())
        db.disconnect();
    try {
        db.connect(path, user, password);
    } catch (const DbError &error) {
        Messages::show({QString(), withSettingsHint(error), Messages::Icon::None, Messages::Buttons::Ok, error.detail()});
    }
    // The result comes from isConnected, so a caught error, or any other outcome that leaves no
    // connection, gives false.
    return db.isConnected();
}
