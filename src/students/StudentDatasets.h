#pragma once

#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <QList>
#include <QObject>
#include <functional>

class Database;

// The student card's rows: the student list and the student's own child records,
// all on the card's transaction, so that nothing is stored before "Kaydet"
// commits it.
//
// A child dataset belongs to a tab and is read when that tab is first shown. It
// follows the current student while its tab shows; a change of student while the
// tab is hidden closes it, and the tab reads it again when shown. Moving through
// a long list so costs no query for tabs nobody looks at.
class StudentDatasets : public QObject {
    Q_OBJECT
public:
    explicit StudentDatasets(Database *db, QObject *parent = nullptr);

    Transaction *tr_Ogrenci;
    Dataset *tblOgrenci;
    Dataset *tblOgrenciKimlik;
    Dataset *tblDetay;
    Dataset *tblAnaBilgi;
    Dataset *tblBabaBilgi;
    Dataset *tblUcuncuSahis;
    Dataset *tblSaglik;
    Dataset *tblAlerjileri;
    Dataset *tblKardesler;
    Dataset *tblBirlikteYasadiklari;

    // Every child dataset, in the order a save posts them.
    QList<Dataset *> children() const;
    QList<Dataset *> all() const;

    // The datasets of a tab and whether the tab is on screen now.
    void addTab(const QList<Dataset *> &datasets, std::function<bool()> isShown);
    // A tab came on screen: its datasets are read for the current student unless
    // they already are.
    void tabShown(const QList<Dataset *> &datasets);
    // Reads again the datasets of tabs that were shown once and were closed while
    // hidden; a save posts them as the card had them open.
    void openShownOnce();

    QVariant studentId() const;
    // True when a row was posted and not yet committed or rolled back.
    bool hasPostedRows() const { return m_posted; }
    // Cancels every pending edit and rolls back what the transaction holds; the
    // list is read again when posted rows were undone.
    void discard();

private:
    struct Child {
        Dataset *dataset;
        bool shownOnce = false;
    };
    Dataset *child(const QString &name, const QString &table, const QString &generator);
    Child *find(Dataset *dataset);
    void open(Dataset *dataset);
    void studentChanged();

    QList<Child> m_children;
    QList<std::pair<QList<Dataset *>, std::function<bool()>>> m_tabs;
    bool m_posted = false;
};
