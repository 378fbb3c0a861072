#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

// One XML element of a template, kept exactly as read: tag, attributes in
// document order, character data and children. Children are held by pointer
// so that handles to them stay valid while siblings are added or removed.
class ReportNode {
public:
    explicit ReportNode(QString tag = {});

    std::unique_ptr<ReportNode> clone() const;
    bool operator==(const ReportNode &other) const;

    const QString *find(const QString &name) const;
    QString value(const QString &name, const QString &fallback = {}) const;
    void set(const QString &name, const QString &value);
    bool remove(const QString &name);

    ReportNode *firstChild(const QString &tag) const;
    ReportNode *addChild(const QString &tag, int index = -1);
    bool removeChild(const ReportNode *child);
    int indexOf(const ReportNode *child) const;

    QString tag;
    QList<std::pair<QString, QString>> attributes;
    QString text;
    std::vector<std::unique_ptr<ReportNode>> children;
    ReportNode *parent = nullptr;
};
