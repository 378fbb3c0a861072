/*
 * Loads one child's OGRENCI row by id, together with the class name of the active term, and
 * derives the display name and photo file from it. The query runs in the constructor on the shared
 * read transaction, so every object is filled as soon as it exists. fullNameOf builds a throwaway
 * object, which means each call runs the query again. The row() pointer hands the same dataset to
 * a report, where it is read at its current row.
 */
#include "development/DevelopmentStudent.h"

#include "app/StandardFolders.h"
#include "data/uDmodulKres.h"
#include "session/Oturum.h"

#include <QDir>
#include <QFileInfo>

// The dataset reads through dModulKres->trOku, not through a transaction of its own.
DevelopmentStudent::DevelopmentStudent(int studentId) : m_row(&dModulKres->trOku)
{
    m_row.setObjectName(QStringLiteral("tblOgrenciGelisim"));
    // The newest enrolment of the active term that has a class and is not cancelled.
    m_row.setSelectSql(QStringLiteral(
        "select o.*, (select first 1 s.sinifadi from egitimler e join siniflar s on s.id = e.sinifi"
        " where e.ogrenciid = o.id and e.donemi = :donem and coalesce(e.durumu, '') <> 'İptal'"
        " order by e.id desc) as SINIFADI"
        " from ogrenci o where o.id = :id"));
    // Both parameters are set before open(); the session's term is read at construction, so a term
    // change afterwards is not picked up.
    m_row.setParam(QStringLiteral("id"), studentId);
    m_row.setParam(QStringLiteral("donem"), Oturum.termId);
    m_row.open();
}

QString DevelopmentStudent::fullName() const
{
    // trimmed() removes the lone space when one of the two names is empty; when both are empty the
    // result is an empty string.
    return (m_row.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ')
            + m_row.value(QStringLiteral("SOYADI")).toString())
        .trimmed();
}

QString DevelopmentStudent::photoPath() const
{
    const QString file = m_row.value(QStringLiteral("RESMI")).toString().trimmed();
    if (file.isEmpty())
        return QString();
    const QString path = QDir(StandardFolders::inData(Oturum.pictureFolder)).filePath(file);
    // A stored file name whose file is missing from the folder also yields an empty path, so
    // callers never receive a path that cannot be opened.
    return QFileInfo::exists(path) ? path : QString();
}

QString DevelopmentStudent::fullNameOf(int studentId)
{
    // Each call builds a full object, so the OGRENCI query runs once per call.
    return DevelopmentStudent(studentId).fullName();
}
