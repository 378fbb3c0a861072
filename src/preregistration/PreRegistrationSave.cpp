#include "preregistration/PreRegistrationSave.h"

#include "students/StudentDatasets.h"
#include "students/StudentSave.h"

namespace {

const QString kKayitTuru = QStringLiteral("KAYITTURU");

void setKind(Dataset *candidate, int kind)
{
    if (candidate->value(kKayitTuru).toInt() != kind || candidate->isNull(kKayitTuru))
        candidate->setValue(kKayitTuru, kind);
}

} // namespace

bool PreRegistrationSave::hasNames(const Dataset *candidate)
{
    return candidate->isOpen() && candidate->currentRow() >= 0
           && !candidate->value(QStringLiteral("ADI")).toString().trimmed().isEmpty()
           && !candidate->value(QStringLiteral("SOYADI")).toString().trimmed().isEmpty();
}

void PreRegistrationSave::save(StudentDatasets &data)
{
    setKind(data.tblOgrenci, 0);
    StudentSave::run(data, StudentSave::Term::Leave);
}

void PreRegistrationSave::transfer(StudentDatasets &data)
{
    try {
        setKind(data.tblOgrenci, 1);
        StudentSave::run(data, StudentSave::Term::Join);
    } catch (...) {
        // Once the row is posted, nothing of the transfer may wait for a later
        // commit; a row whose post failed keeps the user's edits as a candidate.
        if (data.hasPostedRows())
            data.discard();
        else
            setKind(data.tblOgrenci, 0);
        throw;
    }
}
