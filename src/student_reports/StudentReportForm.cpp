/*
 * Builds the report dialog shared by the student reports. The constructor adds only the filter
 * boxes named in the filters bit mask. Subclasses then add their own rows, call addLayouts() and
 * then addButtons() so the layout choice sits above the buttons, and implement listele(). filter()
 * turns the boxes into a StudentReportFilter. printList() opens tblRapor on a query and previews
 * it, while previewList() reuses the rows already open. Boxes that were not requested stay null,
 * and the code tests each pointer before using it.
 */
#include "student_reports/StudentReportForm.h"

#include "data/uDmodulKres.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Progress.h"
#include "platform/ui/RadioGroup.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

StudentReportForm::StudentReportForm(const QString &objectName, const QString &caption, int filters, QWidget *parent)
    : Form(parent), m_tblRapor(new Dataset(&dModulKres->trOku, this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    LayoutBuilder page(this);
    m_rows = std::make_unique<FieldRows>(page.rows());
    // Each lookup combo can be cleared, so the user can leave a filter empty, and filter() then
    // sees a null key.
    const auto lookup = [this](const QString &label, Dataset *list, const QString &key, const QString &shown) {
        auto *combo = m_rows->add(label, new LookupCombo(this));
        combo->setSource(list, key, shown);
        combo->setClearable(true);
        return combo;
    };
    if (filters & Class)
        cmbSinif = lookup(QStringLiteral("Sınıf"), &dModulKres->tblSiniflar, QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    if (filters & Type)
        cmbOgrenimSekli = lookup(QStringLiteral("Öğrenim Şekli"), &dModulKres->tblOgrenimSekli, QStringLiteral("ID"),
                                 QStringLiteral("OGRENIMSEKLI"));
    if (filters & Term)
        cmbDonem = lookup(QStringLiteral("Dönem"), &dModulKres->tblDonem, QStringLiteral("ID"), QStringLiteral("DONEMADI"));
    if (filters & Status) {
        cmbDurum = m_rows->add(QStringLiteral("Kayıt Durumu"), new QComboBox(this));
        cmbDurum->addItems(StudentReports::statuses());
    }
    // Other branches are for users with full rights only.
    if ((filters & Branch) && dModulKres->right(QStringLiteral("TAMYETKI")) == 1)
        cmbSube = lookup(QStringLiteral("Şube"), &dModulKres->tblKurum, QStringLiteral("SUBENO"), QStringLiteral("SUBE"));
}

StudentReportForm::~StudentReportForm() = default;

FieldRows &StudentReportForm::rows()
{
    return *m_rows;
}

void StudentReportForm::addLayouts(const QString &caption, const QList<std::pair<QString, QString>> &layouts)
{
    m_layouts = layouts;
    // With a single layout no radio group is made, so rgSablon stays null and chosenTemplate()
    // returns m_fixedTemplate.
    if (layouts.size() == 1) {
        m_fixedTemplate = layouts.first().second;
        return;
    }
    LayoutBuilder page(qobject_cast<QBoxLayout *>(layout()));
    rgSablon = page.add(new RadioGroup(caption, this));
    // Each item's value is its index in m_layouts, which chosenTemplate() uses to look up the
    // template name.
    for (int i = 0; i < layouts.size(); ++i)
        rgSablon->addItem(layouts[i].first, i);
    rgSablon->setValue(0);
}

void StudentReportForm::addButtons(bool withDesign)
{
    LayoutBuilder page(qobject_cast<QBoxLayout *>(layout()));
    ButtonBar bar = page.buttonBar();
    btnListele = bar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this, [this] { listele(); });
    if (withDesign)
        btnTasarla = bar.add(QStringLiteral("btnTasarla"), QStringLiteral("Tasarla"), this,
                             [this] { ReportService::designTemplate(chosenTemplate(), this); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

QString StudentReportForm::chosenTemplate() const
{
    if (!rgSablon)
        return m_fixedTemplate;
    // An index outside m_layouts gives a default pair, so the template name is empty.
    return m_layouts.value(rgSablon->value().toInt()).second;
}

void StudentReportForm::firstShow()
{
    // The class and type lists are opened only when their boxes exist.
    if (cmbSinif)
        dModulKres->openSiniflar();
    if (cmbOgrenimSekli)
        dModulKres->openOgrenimSekli();
}

StudentReportFilter StudentReportForm::filter() const
{
    StudentReportFilter f;
    // When there is no branch box, or it is cleared, the session's branch is used. The term falls
    // back to termOfBranch() for the resolved branch, so choosing a branch brings that branch's
    // term.
    f.branchNo = cmbSube && !cmbSube->key().isNull() ? cmbSube->key().toString() : Oturum.branchNo;
    f.termId = cmbDonem && !cmbDonem->key().isNull() ? cmbDonem->key().toInt()
                                                     : StudentReports::termOfBranch(dModulKres->trOku, f.branchNo);
    // Class, type and status stay null or empty when their box is missing, and the query builders
    // then add no condition or use their default.
    if (cmbSinif)
        f.classId = cmbSinif->key();
    if (cmbOgrenimSekli)
        f.typeId = cmbOgrenimSekli->key();
    if (cmbDurum)
        f.status = cmbDurum->currentText();
    return f;
}

void StudentReportForm::printList(const ReportQuery &query, const QString &templateName, const QString &datasetName,
                                  const std::function<std::optional<QVariant>(const QString &)> &values)
{
    // The dataset is closed before its SQL and parameters change. If opening does not succeed,
    // nothing is previewed.
    m_tblRapor->close();
    m_tblRapor->setSelectSql(query.sql);
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        m_tblRapor->setParam(it.key(), it.value());
    if (!openWithProgress(m_tblRapor, this))
        return;
    previewList(templateName, datasetName, values);
}

void StudentReportForm::previewList(const QString &templateName, const QString &datasetName,
                                    const std::function<std::optional<QVariant>(const QString &)> &values)
{
    DatasetCursor rows(m_tblRapor);
    // The institution dataset provides only its current row, under the name rpKurum, next to the
    // report rows.
    DatasetCursor institution(&dModulKres->tblKurum, DatasetCursor::Rows::CurrentRow);
    ReportScreenData data;
    data.datasets.insert(datasetName, &rows);
    data.datasets.insert(QStringLiteral("rpKurum"), &institution);
    // An empty values callback is not passed on to the report data.
    if (values)
        data.values = values;
    ReportService::showReport(templateName, data, this);
}
