#pragma once

#include "platform/db/Dataset.h"

#include <QString>

// The child a development screen is about, read by id so that the screens work
// alike from the student card and from the main window's student picker: one
// row of OGRENCI with the class of the active term (SINIFADI), for the top band
// and for the report's rpOgrenci.
class DevelopmentStudent {
public:
    explicit DevelopmentStudent(int studentId);

    Dataset *row() { return &m_row; }
    QString fullName() const;
    // The photo's file in the picture folder; empty when the child has none.
    QString photoPath() const;

    static QString fullNameOf(int studentId);

private:
    Dataset m_row;
};
