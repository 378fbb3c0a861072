/*
 * Creates the student dataset and its child datasets on one transaction. Each child selects by
 * OGRENCIID = :id and fills OGRENCIID on new rows from the student's current ID. Tabs register
 * their datasets through addTab; when the student list scrolls or closes, the datasets of tabs
 * shown now and seen before are read again, and the rest are closed. Any afterPost sets a flag
 * that commit or rollback clears, and discard() uses it to decide whether the list must be reread.
 */
#include "students/StudentDatasets.h"

#include "session/Oturum.h"

StudentDatasets::StudentDatasets(Database *db, QObject *parent)
    : QObject(parent), tr_Ogrenci(new Transaction(db, this)), tblOgrenci(new Dataset(tr_Ogrenci, this))
{
    tblOgrenci->setObjectName(QStringLiteral("tblOgrenci"));
    tblOgrenci->setUpdateTable(QStringLiteral("OGRENCI"));
    tblOgrenci->setGenerator(QStringLiteral("GEN_OGRENCI_ID"));
    // A new student row takes the session's branch and user.
    connect(tblOgrenci, &Dataset::newRecord, this, [this] {
        tblOgrenci->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        tblOgrenci->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
        // The guardian radio group starts on the mother, as the card shows it.
        tblOgrenci->setValue(QStringLiteral("VELIANNEMI"), 1);
    });

    tblSaglik = child(QStringLiteral("tblSaglik"), QStringLiteral("OGRENCI_SAGLIK"), QStringLiteral("GEN_OGRENCI_SAGLIK_ID"));
    tblDetay = child(QStringLiteral("tblDetay"), QStringLiteral("OGRENCI_DETAY"), QStringLiteral("GEN_OGRENCI_DETAY_ID"));
    tblUcuncuSahis = child(QStringLiteral("tblUcuncuSahis"), QStringLiteral("OGRENCI_UCUNCUKISI"),
                           QStringLiteral("GEN_OGRENCI_UCUNCUKISI_ID"));
    // An empty generator makes child() skip setGenerator, so this table's IDs are not drawn from a
    // generator here.
    tblAnaBilgi = child(QStringLiteral("tblAnaBilgi"), QStringLiteral("ANNEBILGISI"), QString());
    tblBabaBilgi = child(QStringLiteral("tblBabaBilgi"), QStringLiteral("BABABILGISI"), QStringLiteral("GEN_BABABILGISI_ID"));
    tblKardesler = child(QStringLiteral("tblKardesler"), QStringLiteral("KARDESLERI"), QStringLiteral("GEN_KARDESLERI_ID"));
    tblOgrenciKimlik = child(QStringLiteral("tblOgrenciKimlik"), QStringLiteral("OGRENCI_KIMLIK"),
                             QStringLiteral("GEN_OGRENCI_KIMLIK_ID"));
    tblBirlikteYasadiklari = child(QStringLiteral("tblBirlikteYasadiklari"), QStringLiteral("BIRLIKTEYASADIKLARI"),
                                   QStringLiteral("GEN_BIRLIKTEYASADIKLARI_ID"));
    tblAlerjileri = child(QStringLiteral("tblAlerjileri"), QStringLiteral("ALERJILERI"), QStringLiteral("GEN_ALERJILERI_ID"));

    connect(tblOgrenci, &Dataset::afterScroll, this, &StudentDatasets::studentChanged);
    connect(tblOgrenci, &Dataset::afterClose, this, &StudentDatasets::studentChanged);
    // All children are created above this loop, so all() already lists every one of them and each
    // gets the posted hook.
    for (Dataset *dataset : all())
        connect(dataset, &Dataset::afterPost, this, [this] { m_posted = true; });
    const auto settled = [this] { m_posted = false; };
    connect(tr_Ogrenci, &Transaction::committed, this, settled);
    connect(tr_Ogrenci, &Transaction::rolledBack, this, settled);
}

Dataset *StudentDatasets::child(const QString &name, const QString &table, const QString &generator)
{
    auto *dataset = new Dataset(tr_Ogrenci, this);
    dataset->setObjectName(name);
    dataset->setSelectSql(QStringLiteral("SELECT * FROM %1 WHERE OGRENCIID = :id").arg(table));
    dataset->setUpdateTable(table);
    if (!generator.isEmpty())
        dataset->setGenerator(generator);
    // studentId() is read when the child row is created, so the child takes whatever ID the
    // student row holds at that moment.
    connect(dataset, &Dataset::newRecord, this, [this, dataset] {
        dataset->setValue(QStringLiteral("OGRENCIID"), studentId());
    });
    m_children << Child{dataset};
    return dataset;
}

QList<Dataset *> StudentDatasets::children() const
{
    QList<Dataset *> list;
    for (const Child &c : m_children)
        list << c.dataset;
    return list;
}

QList<Dataset *> StudentDatasets::all() const
{
    return QList<Dataset *>{tblOgrenci} + children();
}

StudentDatasets::Child *StudentDatasets::find(Dataset *dataset)
{
    for (Child &c : m_children)
        if (c.dataset == dataset)
            return &c;
    return nullptr;
}

QVariant StudentDatasets::studentId() const
{
    // Null when the list is closed or has no current row. For example, an open but empty list
    // passes a null :id, and OGRENCIID = NULL matches no row.
    return tblOgrenci->isOpen() && tblOgrenci->currentRow() >= 0 ? tblOgrenci->value(QStringLiteral("ID")) : QVariant();
}

void StudentDatasets::addTab(const QList<Dataset *> &datasets, std::function<bool()> isShown)
{
    m_tabs.append({datasets, std::move(isShown)});
}

void StudentDatasets::open(Dataset *dataset)
{
    // Closing first lets the same call refresh an open dataset and leave it closed when the
    // student list is shut.
    dataset->close();
    if (!tblOgrenci->isOpen())
        return;
    dataset->setParam(QStringLiteral("id"), studentId());
    dataset->open();
}

void StudentDatasets::tabShown(const QList<Dataset *> &datasets)
{
    for (Dataset *dataset : datasets) {
        // Each dataset given here must be one made by child(), because find() returns null for any
        // other dataset.
        Child *c = find(dataset);
        // The mark is set before opening, so studentChanged() and openShownOnce() will read this
        // dataset again later.
        c->shownOnce = true;
        if (!dataset->isOpen())
            open(dataset);
    }
}

void StudentDatasets::openShownOnce()
{
    for (const Child &c : std::as_const(m_children))
        if (c.shownOnce && !c.dataset->isOpen())
            open(c.dataset);
}

void StudentDatasets::studentChanged()
{
    for (const auto &[datasets, isShown] : std::as_const(m_tabs)) {
        // isShown is asked once per tab on each change of student, not once per dataset.
        const bool shown = isShown();
        for (Dataset *dataset : datasets) {
            if (shown && find(dataset)->shownOnce)
                open(dataset);
            else
                dataset->close();
        }
    }
}

void StudentDatasets::discard()
{
    // The flag is read before the rollback, because the rolledBack signal clears it.
    const bool reread = m_posted;
    for (Dataset *dataset : all())
        dataset->cancel();
    tr_Ogrenci->rollbackRetaining();
    // Posted rows that were undone would otherwise stay in the list; reopening shows what the
    // database now holds.
    if (reread && tblOgrenci->isOpen())
        tblOgrenci->reopen();
}
