#pragma once

#include "reports/DatasetCursor.h"
#include "reports/ReportSources.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class Dataset;
class QWidget;
class StudentDatasets;

// The student card's printed documents ("Öğrenci Belgesi", the petitions, the
// family sheet and the identity cards) and the report datasets they read while
// the card is open:
//  - rpOgrenci: every student the card lists (the identity cards of the list),
//  - rpBilgi: the card's current student alone,
//  - rpAnne, rpBaba, rpUcuncusahis, rpSaglik: that student's family and health rows,
//  - rpSinif: that student's enrolments with class, education form and term
//    names; the newest one of the active term that has a class comes first.
class StudentDocumentPrint : public QObject {
    Q_OBJECT
public:
    StudentDocumentPrint(StudentDatasets *card, QObject *parent);
    ~StudentDocumentPrint() override;

    // Shows the template `name` for the current student. The family and health
    // rows are read for the print when their tab has not been shown, and closed
    // again afterwards, so that the card's save does not create them.
    void print(const QString &name, const QString &caption, QWidget *parent);

    Dataset *enrolments() const { return m_enrolments; }

private:
    StudentDatasets *m_card;
    Dataset *m_enrolments;
    DatasetCursor m_currentStudent;
    std::vector<std::unique_ptr<ReportDatasetRegistration>> m_registrations;
};
