#pragma once

#include "platform/report/ReportEngine.h"

#include <QHash>
#include <QString>

class QWidget;
class ReportCursor;

// What a screen that prints its own list hands over besides the template name.
struct ReportScreenData {
    QHash<QString, ReportCursor *> datasets;  // not owned; live until the call returns
    ReportResolver values;                    // the screen's own variables, asked first
    QString caption;                          // the report's name for the user; else the template's own
    // Picture files put into the template's picture objects of these names (a
    // student's photo); a template without such an object prints without it.
    QHash<QString, QString> pictures;
};

// How every print command shows a report and every design command opens the
// designer: resolve the template file, fill dmodulRapor, preview or design it,
// and destroy dmodulRapor when the window closes.
class ReportService {
public:
    // Design folder + "/" + name + ".fr3", a relative folder taken from the start
    // directory; the file is found whatever the case of its name. Names are
    // program constants: a name that could leave the folder (a separator or
    // "..") is refused with an empty path and a reason in *error.
    static QString templatePath(const QString &name, QString *error = nullptr);

    static void showReport(const QString &name, QWidget *parent = nullptr);
    static void showReport(const QString &name, const ReportScreenData &screen, QWidget *parent = nullptr);
    // A template that does not exist yet starts from the built-in page, and the user is told so.
    static void designTemplate(const QString &name, QWidget *parent = nullptr);
};
