#include "platform/ui/Application.h"

#include "platform/db/DbError.h"
#include "platform/ui/Messages.h"

#include <exception>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError &error) {
        Messages::error(error);
    } catch (const std::exception &error) {
        Messages::error(QString::fromLocal8Bit(error.what()));
    }
    return true;  // handled: the error box was the answer to this event
}
