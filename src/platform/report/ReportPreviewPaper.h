#pragma once

#include <QPageLayout>

class ReportTemplate;

// The paper a template is laid out on, as the page-setup dialog shows and
// changes it: size, orientation and margins of its report pages.
namespace ReportPreviewPaper {

// The paper of the template's first report page.
QPageLayout layoutOf(const ReportTemplate &report);
// Puts every report page on the paper of `layout`; bands that spanned the old
// printable width span the new one, so their right-aligned objects follow.
void apply(ReportTemplate &report, const QPageLayout &layout);

} // namespace ReportPreviewPaper
