#pragma once

#include <QString>
#include <QVariant>

class Dataset;

// What the open student card offers to report variables. The card implements it
// and registers itself in ReportSources while it is open; a null dataset means
// the card does not show that list.
class ReportCardContext {
public:
    virtual ~ReportCardContext() = default;
    virtual Dataset *reportStudent() const = 0;     // OGRENCI row of the card
    virtual Dataset *reportMother() const = 0;      // ANNEBILGISI of that student
    virtual Dataset *reportFather() const = 0;      // BABABILGISI of that student
    virtual Dataset *reportContracts() const = 0;   // SOZLESME, standing on the selected contract
    virtual Dataset *reportNotes() const = 0;       // SENETLER of that contract, on the current note
    virtual Dataset *reportEnrolments() const = 0;  // EGITIMLER, on the current enrolment row
};

// The fields of a print screen by variable name (the general note print, the
// contract print screen, the note payments screen). An invalid QVariant: no value.
class ReportFieldSource {
public:
    virtual ~ReportFieldSource() = default;
    virtual QVariant reportField(const QString &name) const = 0;
};
