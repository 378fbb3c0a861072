#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zerkon Kurs Progamı"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zerkon Yazılım Kurs Programı v.1.2"));
    window.resize(1270, 731);
    window.show();
    return app.exec();
}
