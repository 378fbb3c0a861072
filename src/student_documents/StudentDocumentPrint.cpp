/*
 * Links the card's datasets to the report engine under fixed names for as long as this object
 * lives. print refreshes the enrolments for the card's current student and term, and opens any
 * family or health dataset the card has not opened yet. Those datasets are closed again once the
 * report returns.
 */
#include "student_documents/StudentDocumentPrint.h"

#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"
#include "students/StudentDatasets.h"

#include <QScopeGuard>

namespace {

const QString kCurrentStudent = QStringLiteral("rpBilgi");

} // namespace

StudentDocumentPrint::StudentDocumentPrint(StudentDatasets *card, QObject *parent)
    : QObject(parent),
      m_card(card),
      m_enrolments(new Dataset(&dModulKres->trOku, this)),
      m_currentStudent(card->tblOgrenci, DatasetCursor::Rows::CurrentRow)
{
    m_enrolments->setObjectName(QStringLiteral("tblOgrenciEgitimleri"));
    // The ORDER BY puts rows of the active term first. Within a term, rows with a class that are
    // not "İptal" come before the others, and then the highest ID comes first. Example: id 7
    // (current term, class set), id 5 (current term, no class) and id 3 (other term) are ordered
    // 7, 5, 3.
    m_enrolments->setSelectSql(QStringLiteral(
        "SELECT E.*, S.SINIFADI, OS.OGRENIMSEKLI AS OGRENIMSEKLIADI, D.DONEMADI"
        " FROM EGITIMLER E"
        " LEFT JOIN SINIFLAR S ON S.ID = E.SINIFI"
        " LEFT JOIN OGRENIMSEKLI OS ON OS.ID = E.OGRENIMSEKLI"
        " LEFT JOIN DONEM D ON D.ID = E.DONEMI"
        " WHERE E.OGRENCIID = :ogr"
        " ORDER BY CASE WHEN E.DONEMI = :donem THEN 0 ELSE 1 END,"
        " CASE WHEN E.SINIFI IS NULL OR E.DURUMU = :iptal THEN 1 ELSE 0 END, E.ID DESC"));

    // m_registrations owns the registration objects, so they are destroyed together with this
    // object.
    const std::pair<const char *, Dataset *> lists[] = {
        {"rpOgrenci", card->tblOgrenci},          {"rpAnne", card->tblAnaBilgi},
        {"rpBaba", card->tblBabaBilgi},           {"rpUcuncusahis", card->tblUcuncuSahis},
        {"rpSaglik", card->tblSaglik},            {"rpSinif", m_enrolments},
    };
    for (const auto &[name, dataset] : lists)
        m_registrations.push_back(std::make_unique<ReportDatasetRegistration>(QLatin1String(name), dataset));
    // rpBilgi is added as a cursor over tblOgrenci's current row rather than as a registration.
    // For that reason the destructor removes it by hand.
    ReportSources::instance().addCursor(kCurrentStudent, &m_currentStudent);
}

StudentDocumentPrint::~StudentDocumentPrint()
{
    ReportSources::instance().remove(kCurrentStudent, &m_currentStudent);
}

void StudentDocumentPrint::print(const QString &name, const QString &caption, QWidget *parent)
{
    const QVariant student = m_card->studentId();
    // The dataset is closed before the parameters are set, so that open re-runs the query for the
    // student and term in effect at print time.
    m_enrolments->close();
    m_enrolments->setParam(QStringLiteral("ogr"), student);
    m_enrolments->setParam(QStringLiteral("donem"), Oturum.termId);
    m_enrolments->setParam(QStringLiteral("iptal"), QStringLiteral("İptal"));
    m_enrolments->open();

    QList<Dataset *> openedHere{m_enrolments};
    // The guard runs when print returns, and also if showReport throws. It closes the enrolments
    // and every dataset opened in the loop below; datasets the card had already opened stay open.
    const auto closeAgain = qScopeGuard([&openedHere] {
        for (Dataset *dataset : std::as_const(openedHere))
            dataset->close();
    });
    for (Dataset *dataset : {m_card->tblAnaBilgi, m_card->tblBabaBilgi, m_card->tblUcuncuSahis, m_card->tblSaglik}) {
        if (dataset->isOpen())
            continue;
        dataset->setParam(QStringLiteral("id"), student);
        dataset->open();
        openedHere << dataset;
    }
    ReportScreenData screen;
    screen.caption = caption;
    ReportService::showReport(name, screen, parent);
}
