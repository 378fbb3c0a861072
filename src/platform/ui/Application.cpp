#include "platform/ui/Application.h"

#include "platform/ui/ErrorBoundary.h"

#include <QLocale>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // Turkish whatever the computer's language: Qt's own dialogs, spin boxes and
    // sizes then write "1,5 KB", "Ocak" and "12.03.2026" like the rest of the program.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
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
