#pragma once

#include "platform/report/ReportDesignerSources.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The report datasets and variables of the program as the designer's pickers
// show them: a Turkish caption, the screen that supplies each, and the raw name
// templates write.
namespace ReportCatalog {

// Every known dataset and variable; a dataset's fields come from `open` when a
// screen has registered it, else from the columns of the table behind it.
// Datasets in `open` and `variables` that the catalogue does not know are listed
// under their name alone.
ReportDesignerSources designerSources(const QHash<QString, QStringList> &open, const QStringList &variables);

} // namespace ReportCatalog
