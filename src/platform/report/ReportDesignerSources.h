#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the designer's field and variable picker offers: each name with the
// caption a user knows it by and the screen that supplies it.
struct ReportDesignerField {
    QString name;
    QString caption;     // empty: the name is shown alone
};

struct ReportDesignerDataset {
    QString name;        // as templates write it, e.g. rpOgrenci
    QString caption;     // "Öğrenci"
    QString source;      // the screen that hands it over, e.g. "Öğrenci Kartı"
    QList<ReportDesignerField> fields;
};

struct ReportDesignerVariable {
    QString name;
    QString caption;
    QString source;
};

struct ReportDesignerSources {
    QList<ReportDesignerDataset> datasets;
    QList<ReportDesignerVariable> variables;

    QStringList datasetNames() const
    {
        QStringList names;
        for (const ReportDesignerDataset &d : datasets)
            names << d.name;
        return names;
    }
};
