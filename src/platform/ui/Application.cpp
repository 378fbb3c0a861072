#include "platform/ui/Application.h"

#include "platform/ui/ErrorBoundary.h"

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showError(std::current_exception());
    }
    return true;  // handled: the error box was the answer to this event
}
