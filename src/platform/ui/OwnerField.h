#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Dataset;
class QWidget;

// A field that says whom a row belongs to (the child of a note, the group of a
// need): chosen when the row is made and fixed once it is stored, because the
// row's update leaves it out. The editor is enabled only while the row is new,
// so a saved row never shows a choice that would not be stored; check() refuses
// a new row without it.
class OwnerField : public QObject {
public:
    OwnerField(Dataset *dataset, const QString &field, QWidget *editor, const QString &missingMessage);

    // True when the row may be posted; otherwise warns ("Uyarı") and focuses the editor.
    bool check() const;

private:
    void follow();

    Dataset *m_dataset;
    QString m_field;
    QPointer<QWidget> m_editor;
    QString m_missing;
};
