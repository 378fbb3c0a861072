#pragma once

#include "platform/ui/Form.h"
#include "student_reports/StudentReportQueries.h"

#include <QVariant>
#include <functional>
#include <optional>

class FieldRows;
class LookupCombo;
class QComboBox;
class QPushButton;
class RadioGroup;
class ReportCursor;

// The frame every student and class report dialog shares: the filters it asks
// for, a choice of layout (each a template in the design folder), the result
// dataset tblRapor and the commands that list and design.
class StudentReportForm : public Form {
    Q_OBJECT
public:
    enum Filter { Class = 1, Type = 2, Term = 4, Status = 8, Branch = 16 };
    ~StudentReportForm() override;

    Dataset *tblRapor() const { return m_tblRapor; }
    StudentReportFilter filter() const;  // what the boxes say, the term and branch resolved

    LookupCombo *cmbSinif = nullptr;
    LookupCombo *cmbOgrenimSekli = nullptr;
    LookupCombo *cmbDonem = nullptr;
    QComboBox *cmbDurum = nullptr;
    LookupCombo *cmbSube = nullptr;
    RadioGroup *rgSablon = nullptr;
    QPushButton *btnListele = nullptr;
    QPushButton *btnTasarla = nullptr;
    QPushButton *btnKapat = nullptr;

protected:
    StudentReportForm(const QString &objectName, const QString &caption, int filters, QWidget *parent);

    // Extra rows of a dialog go here, before the layout choice is placed.
    FieldRows &rows();
    // Layouts in order, the first preselected: caption and template name.
    void addLayouts(const QString &caption, const QList<std::pair<QString, QString>> &layouts);
    void addButtons(bool withDesign);
    QString chosenTemplate() const;

    // Opens tblRapor on the query and previews the template with it under `datasetName`.
    void printList(const ReportQuery &query, const QString &templateName, const QString &datasetName,
                   const std::function<std::optional<QVariant>(const QString &)> &values = {});
    // Previews the rows tblRapor holds now with another template (a second layout of the same run).
    void previewList(const QString &templateName, const QString &datasetName,
                     const std::function<std::optional<QVariant>(const QString &)> &values = {});

    virtual void listele() = 0;
    void firstShow() override;

private:
    Dataset *m_tblRapor;
    std::unique_ptr<FieldRows> m_rows;
    QList<std::pair<QString, QString>> m_layouts;
    QString m_fixedTemplate;
};
