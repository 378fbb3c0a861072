/*
 * Registers the card's datasets under the report names and keeps each registration alive in a
 * vector for the object's lifetime. rpOgrenci and rpBilgi both point at tblOgrenci.
 */
#include "notes/CardReportDatasets.h"

#include "students/StudentDatasets.h"

CardReportDatasets::CardReportDatasets(const StudentDatasets &data)
{
    const std::pair<const char *, Dataset *> lists[] = {
        {"rpOgrenci", data.tblOgrenci},     {"rpBilgi", data.tblOgrenci},
        {"rpAnne", data.tblAnaBilgi},       {"rpBaba", data.tblBabaBilgi},
        {"rpUcuncusahis", data.tblUcuncuSahis}, {"rpSaglik", data.tblSaglik},
    };
    for (const auto &[name, dataset] : lists)
        m_registrations.push_back(std::make_unique<ReportDatasetRegistration>(QLatin1String(name), dataset));
}
