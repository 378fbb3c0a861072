#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportTemplate.h"
#include "reports/DatasetCursor.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The report data module: the report `Rapor`, the datasets it is filled from
// and the answers to its variables. It is created on demand by a report
// command and destroyed when the preview or designer closes; destroying it
// clears `dmodulRapor`, so the next command creates a fresh one.
class TdmodulRapor : public QObject {
    Q_OBJECT
public:
    explicit TdmodulRapor(QObject *parent = nullptr);
    ~TdmodulRapor() override;

    ReportTemplate Rapor;

    // A missing or unreadable file is no error: Rapor keeps what it had (the
    // built-in page on a new module) and false is returned, with the reader's
    // reason in *error when the file exists but could not be read.
    bool loadTemplate(const QString &path, QString *error = nullptr);

    // A screen's own datasets and variables, in addition to the registered ones.
    // Cursors are not owned; the screen's values are asked before RaporGetValue.
    void addDataset(const QString &name, ReportCursor *cursor);
    void setScreenValues(ReportResolver values);

    // Lays the report out; progress is asked after every data row and stops the
    // layout (no pages) when it returns false.
    PreparedReport prepare(const ReportProgress &progress = {}) { return prepare(Rapor, progress); }
    // Another template over the same datasets and values (the designer's unsaved one).
    PreparedReport prepare(const ReportTemplate &report, const ReportProgress &progress = {});
    QStringList warnings() const { return m_warnings; }

    // Every dataset name the report sees, with its fields, for the designer's picker.
    QHash<QString, QStringList> datasetFields();
    // The variables RaporGetValue answers.
    static QStringList variableNames();

    // The value of a template variable that is neither a field nor the
    // template's own; std::nullopt when the name is unknown or its screen is not open.
    std::optional<QVariant> RaporGetValue(const QString &VarName) const;

    // What the report shows without a template: the institution's logo, its
    // name and its "Adres:", "Telefon:" and "E-Mail:" lines.
    static ReportTemplate builtInPage();

private:
    QHash<QString, ReportCursor *> allDatasets() const;
    void openInstitution();

    // The institution row of the active branch (the first row when the branch
    // has none), read for every report: tblKurum may stand on another branch or
    // on a new row of the institution screen.
    std::unique_ptr<Dataset> m_institution;
    DatasetCursor m_kurum;
    QHash<QString, ReportCursor *> m_screenDatasets;
    ReportResolver m_screenValues;
    QStringList m_warnings;
};

extern TdmodulRapor *dmodulRapor;

// The report data module, created when it does not exist yet.
TdmodulRapor *ensureDmodulRapor();
