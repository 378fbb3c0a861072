/*
 * Rethrows the stored exception to sort it: DbError goes to its own Messages::error overload,
 * other standard exceptions show what(), anything else a fixed text.
 */
#include "platform/ui/ErrorBoundary.h"

#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

void showError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DbError &dbError) {
        Messages::error(dbError);
    } catch (const std::exception &other) {
        Messages::error(QString::fromLocal8Bit(other.what()));
    } catch (...) {
        Messages::error(QStringLiteral("Beklenmeyen bir hata oluştu."));
    }
}
