#pragma once

#include "reports/ReportSources.h"

#include <memory>
#include <vector>

class StudentDatasets;

// The student card's own records under the names the templates use
// ("rpOgrenci", "rpBilgi", "rpAnne", "rpBaba", "rpUcuncusahis", "rpSaglik"),
// for as long as the card lives.
class CardReportDatasets {
public:
    explicit CardReportDatasets(const StudentDatasets &data);

private:
    std::vector<std::unique_ptr<ReportDatasetRegistration>> m_registrations;
};
