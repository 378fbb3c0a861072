#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What the designer's field and variable picker offers.
struct ReportDesignerSources {
    QHash<QString, QStringList> datasets;   // dataset name -> its fields
    QStringList variables;                  // names the program answers
};
