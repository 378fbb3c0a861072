#pragma once

#include "reports/ReportContext.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Dataset;
class ReportCursor;

// What screens hand to every report while they are open: the named report
// datasets ("rpOgrenci", "rpSenetler", ...) and the screens that answer report
// variables. A screen registers on opening and unregisters when it closes;
// until then its names are absent and its variables yield no value.
class ReportSources {
public:
    static ReportSources &instance();

    // A dataset under the name templates use; it is walked through a DatasetCursor.
    // Returns the registration's cursor, which remove() takes back.
    ReportCursor *addDataset(const QString &name, Dataset *dataset);
    // A list the screen keeps itself (e.g. the notes prepared for a receipt); not owned.
    void addCursor(const QString &name, ReportCursor *cursor);
    // Two open screens may register the same name: the latest one is used, and
    // removing it brings the earlier one back instead of dropping both.
    void remove(const QString &name, const ReportCursor *cursor);
    QStringList names() const;
    ReportCursor *cursor(const QString &name) const;   // nullptr when absent

    ReportCardContext *card = nullptr;           // the open student card
    ReportFieldSource *notePrint = nullptr;      // general note print: "vtarihi", "sgeneltutar"
    ReportFieldSource *contractPrint = nullptr;  // contract print screen's fields
    ReportFieldSource *notePayments = nullptr;   // note payments screen: "ISLEMTUTARI" of its row

private:
    struct Entry {
        std::shared_ptr<ReportCursor> owned;
        ReportCursor *cursor = nullptr;
    };
    QHash<QString, QList<Entry>> m_entries;  // per name, in registration order
};

// Registers a dataset for the lifetime of the object, e.g. as a member of a screen.
class ReportDatasetRegistration {
public:
    ReportDatasetRegistration(const QString &name, Dataset *dataset)
        : m_name(name), m_cursor(ReportSources::instance().addDataset(name, dataset))
    {
    }
    ~ReportDatasetRegistration() { ReportSources::instance().remove(m_name, m_cursor); }
    ReportDatasetRegistration(const ReportDatasetRegistration &) = delete;
    ReportDatasetRegistration &operator=(const ReportDatasetRegistration &) = delete;

private:
    QString m_name;
    const ReportCursor *m_cursor;
};

// Makes a print screen the answer of one of the ReportSources slots (notePrint,
// contractPrint, notePayments) for the lifetime of the object, e.g. as a member.
class ReportFieldRegistration {
public:
    ReportFieldRegistration(ReportFieldSource *ReportSources::*slot, ReportFieldSource *source)
        : m_slot(slot), m_source(source)
    {
        ReportSources::instance().*m_slot = source;
    }
    ~ReportFieldRegistration()
    {
        if (ReportSources::instance().*m_slot == m_source)
            ReportSources::instance().*m_slot = nullptr;
    }
    ReportFieldRegistration(const ReportFieldRegistration &) = delete;
    ReportFieldRegistration &operator=(const ReportFieldRegistration &) = delete;

private:
    ReportFieldSource *ReportSources::*m_slot;
    ReportFieldSource *m_source;
};
