#pragma once

#include <QApplication>

// The program's application object. Handlers catch their own errors at their edge
// (ErrorBoundary.h); notify is only the last net for an exception that escaped one
// anyway, shown through the same showError.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
