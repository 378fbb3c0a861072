#include "platform/db/DbError.h"

DbError::DbError(const QString &message, int sqlCode, int gdsCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode)
{
}

DbError DbError::recordNotFound()
{
    return DbError(QStringLiteral("Kayıt bulunamadı: başka bir kullanıcı silmiş ya da değiştirmiş olabilir."));
}
