#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;

// Key -> shown text of another model (a look-up column's source), read again
// whenever that model changes.
class LookupMap : public QObject {
    Q_OBJECT
public:
    LookupMap(QAbstractItemModel *model, const QString &keyField, const QString &shownField);
    QString text(const QString &key) const;  // empty when the key is unknown

private:
    void rebuild() const;

    QPointer<QAbstractItemModel> m_model;
    QString m_keyField;
    QString m_shownField;
    mutable QHash<QString, QString> m_texts;
    mutable bool m_dirty = true;
};
