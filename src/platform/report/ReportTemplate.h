#pragma once

#include "ReportItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

struct ReportVariable {
    QString name;
    QString expression;     // e.g. 'text', 12, <ds."F">
};

// A report template document. Everything read is kept, known or not, and
// written back as read; the decimal separator of the file is detected and
// used again on save. Reading never fails on invalid UTF-8 bytes. A template
// inherited from a parent in its folder is read whole, parent and changes
// merged, and so saved.
class ReportTemplate {
public:
    ReportTemplate();
    ReportTemplate(const ReportTemplate &other);
    ReportTemplate &operator=(const ReportTemplate &other);
    ReportTemplate(ReportTemplate &&) noexcept;
    ReportTemplate &operator=(ReportTemplate &&) noexcept;
    ~ReportTemplate();

    // A missing or unreadable file leaves the template as it was and returns false.
    bool load(const QString &path, QString *error = nullptr);
    bool loadData(const QByteArray &data, QString *error = nullptr);
    bool save(const QString &path, QString *error = nullptr) const;
    QByteArray toXml() const;
    void clear();

    QString fileName() const { return m_fileName; }
    bool isEmpty() const;
    QChar decimalSeparator() const { return m_separator; }
    void setDecimalSeparator(QChar separator);

    ReportItem root() const;
    QList<ReportItem> pages() const;
    // A new report page: A4 portrait, 10 mm margins.
    ReportItem addPage();

    QStringList datasetNames() const;
    void addDataset(const QString &name);
    QList<ReportVariable> variables() const;    // category headings left out
    void setVariable(const QString &name, const QString &expression);
    QString scriptText() const;
    // Things read but not carried out, e.g. a script with code in it.
    QStringList warnings() const;

private:
    ReportItem item(ReportNode *node) const { return ReportItem(node, m_separator); }
    static std::unique_ptr<ReportNode> read(const QByteArray &data, const QString &folder, QString *error,
                                            QString *trailer, int depth);
    void adopt(std::unique_ptr<ReportNode> root, const QString &trailer);

    std::unique_ptr<ReportNode> m_root;
    QString m_fileName;
    QChar m_separator = QLatin1Char('.');
    QString m_trailer;          // what the file had after the root's end tag
};
