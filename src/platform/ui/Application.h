#pragma once

#include <QApplication>

// The program's application object and its one error handler: a database error
// (or any other exception) escaping an event handler is caught here and shown in
// the default error box, in Turkish with the engine's text behind "details". The action that raised it stops;
// datasets keep their state, so the user can correct the row or cancel it.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
