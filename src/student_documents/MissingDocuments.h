#pragma once

#include <QString>

class Dataset;

// The moves of "Öğrencinin Eksik Evrakları" between the required documents
// (EVRAKTANIM) and a student's missing ones (OGRENCI_EKSIKEVRAKLAR). Rows are
// posted and deleted at once in the list's transaction; the screen's "Kaydet"
// commits them. A name is held once: adding one the student already has
// changes nothing.
class MissingDocuments {
public:
    MissingDocuments(Dataset *required, Dataset *missing) : m_required(required), m_missing(missing) {}

    // ">": the required document the list stands on; false when it was there already.
    bool add();
    // ">>": every required document in order, each missing name once.
    void addAll();
    // "<": the student's document the list stands on.
    void remove();
    // "<<": every document of the student.
    void removeAll();

private:
    bool addRow(int requiredRow);
    bool holds(const QString &name) const;

    Dataset *m_required;
    Dataset *m_missing;
};
