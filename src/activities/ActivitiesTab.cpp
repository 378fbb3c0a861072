/*
 * The student card's activity tab pairs a grid of the student's activities in the session term
 * with a grid of that student's notes for the current activity, both read through the tab's own
 * transaction. addTo wires page switches to shown and hidden, and the card's student dataset to
 * studentChanged, so reading happens only while the tab is on screen. The note menu checks rights
 * each time it opens, and every menu action rereads the notes afterwards.
 */
#include "activities/ActivitiesTab.h"

#include "activities/ActivityColumns.h"
#include "activities/ActivityRecord.h"
#include "activities/uOgrenciEtkinlikDuzenle.h"
#include "cash/CashBookQuery.h"
#include "cash/CashEntry.h"
#include "cash/uKresKasaGir.h"
#include "data/uDmodulKres.h"
#include "notes/NoteStatus.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

#include <QMenu>
#include <QSplitter>
#include <QTabWidget>

namespace {

// Display format for the money sums under the note grid, with its own pattern for negative values.
const QString kMoney = QStringLiteral(",0.00;-,0.00");

bool granted(const char *right)
{
    // Only a right value of exactly 1 grants the right; any other value disables the action.
    return dModulKres->right(QLatin1String(right)) == 1;
}

NoteStatus::Texts activityTexts()
{
    // Three texts for NoteStatus: a refusal for a note that already has a payment, a confirmation
    // for cancelling, and one for undoing a cancel.
    return {QStringLiteral("Ödemesi Yapılmış Etkinliği İptal Edemezsiniz!\nÖncelikle Kasadan Ödemesini Silmelisiniz!"),
            QStringLiteral("Etkinlik İptal Edilecek Onaylıyor musunuz?"),
            QStringLiteral("Etkinlik İptal İşlemi Geri Alınacak Onaylıyor musunuz?")};
}

} // namespace

ActivitiesTab::ActivitiesTab(Card card, QWidget *parent)
    : QWidget(parent), m_card(std::move(card)), m_trEtkinlik(new Transaction(&dModulKres->db, this))
{
    setObjectName(QStringLiteral("ActivitiesTab"));
    tblEtkinlik = new Dataset(m_trEtkinlik, this);
    tblEtkinlik->setObjectName(QStringLiteral("tblOgrenciEtkinlik"));
    tblEtkinlik->setSelectSql(QStringLiteral("SELECT f.* FROM FAALIYETLER f JOIN FAALIYETLEROGRENCI fo"
                                             " ON fo.FAALIYETID = f.ID WHERE fo.OGRENCIID = :id AND f.DONEM = :donemi"
                                             " ORDER BY f.BASLANGICTARIHI, f.ID"));
    tblEtkinlikSenet = new Dataset(m_trEtkinlik, this);
    tblEtkinlikSenet->setObjectName(QStringLiteral("tblOgrenciEtkinlikSenet"));
    // Three parameters: fid is bound to the activity's ID by setMaster, ref is fixed just below,
    // and idogr is set in reopen for each student.
    tblEtkinlikSenet->setSelectSql(QStringLiteral("SELECT * FROM SENETLER WHERE REFERANSID = :fid AND OGRENCIID = :idogr"
                                                  " AND REFERANS = :ref ORDER BY VADETARIHI, ID"));
    tblEtkinlikSenet->setUpdateTable(QStringLiteral("SENETLER"));  // "Düzenle" edits in place
    tblEtkinlikSenet->setParam(QStringLiteral("ref"), ActivityNotes::participantReference);
    // Binds tblEtkinlik's ID field to the notes' :fid parameter, so the notes belong to the
    // selected activity.
    tblEtkinlikSenet->setMaster(tblEtkinlik, {QStringLiteral("ID")}, {QStringLiteral("fid")});

    LayoutBuilder page(this);
    auto *split = page.add(new QSplitter(Qt::Vertical, this), 1);
    grdEtkinlik = new DataGrid(split);
    grdEtkinlik->setObjectName(QStringLiteral("grdOgrenciEtkinlik"));
    grdEtkinlik->setModel(new DatasetModel(tblEtkinlik, grdEtkinlik));
    addActivityColumns(grdEtkinlik);
    grdEtkinlik->setBand(QStringLiteral("Öğrencinin Etkinlikleri"));
    grdEtkinlik->setMinimumHeight(90);

    grdEtkinlikSenet = new DataGrid(split);
    grdEtkinlikSenet->setObjectName(QStringLiteral("grdOgrenciEtkinlikSenet"));
    grdEtkinlikSenet->setToolTip(QStringLiteral("Menü İçin Menüsün Sağ Tuşuna Tıklayınız."));
    grdEtkinlikSenet->setModel(new DatasetModel(tblEtkinlikSenet, grdEtkinlikSenet));
    grdEtkinlikSenet->addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 85, ColumnKind::Date);
    grdEtkinlikSenet->addColumn(QStringLiteral("VADEMIKTARI"), QStringLiteral("Vade Miktarı"), 95).money();
    grdEtkinlikSenet->addColumn(QStringLiteral("ODEMETARIHI"), QStringLiteral("Ödeme Tarihi"), 95, ColumnKind::Date);
    grdEtkinlikSenet->addColumn(QStringLiteral("ODEMEMIKTARI"), QStringLiteral("Ödeme Miktarı"), 100).money();
    grdEtkinlikSenet->addColumn(QStringLiteral("ODEMEDURUMU"), QStringLiteral("Ödendi mi?"), 75, ColumnKind::Check);
    grdEtkinlikSenet->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 160);
    grdEtkinlikSenet->addColumn(QStringLiteral("IPTAL"), QStringLiteral("İptal"), 40, ColumnKind::Check);
    grdEtkinlikSenet->setBand(QStringLiteral("Etkinlik Senetleri"));
    grdEtkinlikSenet->addSummary(QStringLiteral("VADEMIKTARI"), SummaryKind::Sum, kMoney);
    grdEtkinlikSenet->addSummary(QStringLiteral("ODEMEMIKTARI"), SummaryKind::Sum, kMoney);
    // Rows whose IPTAL is 1 get the style "iptal". The field is looked up on each call, and a
    // dataset without an IPTAL column styles nothing.
    grdEtkinlikSenet->gridModel()->setRowStyle(QStringLiteral("iptal"), [this](int row) {
        const int field = tblEtkinlikSenet->fieldIndex(QStringLiteral("IPTAL"));
        return field >= 0 && tblEtkinlikSenet->value(row, field).toInt() == 1;
    });
    grdEtkinlikSenet->setMinimumHeight(120);

    pmEtkinlikSenet = new QMenu(this);
    pmEtkinlikSenet->setObjectName(QStringLiteral("pmEtkinlikSenet"));
    // Builds one menu action, names it, and connects its trigger to the handler through
    // connectHandler.
    const auto command = [this](const char *name, const QString &caption, void (ActivitiesTab::*handler)()) {
        QAction *action = pmEtkinlikSenet->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connectHandler(action, &QAction::triggered, this, handler);
        return action;
    };
    actOdemeYap = command("actOdemeYap", QStringLiteral("Ödeme Yap"), &ActivitiesTab::actOdemeYapClick);
    pmEtkinlikSenet->addSeparator();
    actIptalEdildi = command("actIptalEdildi", QStringLiteral("İptal Edildi"), &ActivitiesTab::actIptalEdildiClick);
    actIptalGeriAl = command("actIptalGeriAl", QStringLiteral("İptal İşlemini Geri Al"),
                             &ActivitiesTab::actIptalGeriAlClick);
    pmEtkinlikSenet->addSeparator();
    actDuzenle = command("actEtkinlikDuzenle", QStringLiteral("Düzenle"), &ActivitiesTab::actDuzenleClick);
    // Rights are checked each time the menu is about to show, not once at construction.
    connect(pmEtkinlikSenet, &QMenu::aboutToShow, this, &ActivitiesTab::applyRights);
    grdEtkinlikSenet->setContextMenu(pmEtkinlikSenet);
}

ActivitiesTab *ActivitiesTab::addTo(QTabWidget *pages, Dataset *students, Card card)
{
    auto *tab = new ActivitiesTab(std::move(card), pages);
    pages->addTab(tab, QStringLiteral("Etkinlikler"));
    // Every page change reaches this lambda: the tab counts as shown when it becomes the current
    // page, and as hidden on any other change.
    connectHandler(pages, &QTabWidget::currentChanged, tab, [tab, pages] {
        if (pages->currentWidget() == tab)
            tab->shown();
        else
            tab->hidden();
    });
    // Scrolling, opening, closing or posting the card's student list may mean a different student;
    // studentChanged ignores these signals while the tab is hidden.
    for (auto signal : {&Dataset::afterScroll, &Dataset::afterOpen, &Dataset::afterClose, &Dataset::afterPost})
        connectHandler(students, signal, tab, [tab] { tab->studentChanged(); });
    return tab;
}

void ActivitiesTab::applyRights()
{
    // Paying needs SENETODEYEBILIR, cancelling and undoing a cancel share SENETSILEBILIR, and
    // editing needs ETKINLIKGOREBILIR.
    actOdemeYap->setEnabled(granted("SENETODEYEBILIR"));
    actIptalEdildi->setEnabled(granted("SENETSILEBILIR"));
    actIptalGeriAl->setEnabled(granted("SENETSILEBILIR"));
    actDuzenle->setEnabled(granted("ETKINLIKGOREBILIR"));
}

void ActivitiesTab::shown()
{
    m_active = true;
    reopen();
}

void ActivitiesTab::hidden()
{
    m_active = false;
    // Leaving the tab closes the activities, so nothing stays read for a student the card may move
    // away from; shown reads them again.
    tblEtkinlik->close();
}

void ActivitiesTab::studentChanged()
{
    if (m_active)
        reopen();
}

void ActivitiesTab::reopen()
{
    // The current activity's ID is kept so the cursor can return to it after reopening; a closed
    // or empty dataset keeps nothing.
    const QVariant current = tblEtkinlik->isOpen() && !tblEtkinlik->isEmpty() ? tblEtkinlik->value(QStringLiteral("ID"))
                                                                             : QVariant();
    tblEtkinlik->close();
    const QVariant student = m_card.studentId();
    tblEtkinlik->setParam(QStringLiteral("id"), student);
    tblEtkinlik->setParam(QStringLiteral("donemi"), Oturum.termId);
    // The notes' student is set before the master opens, so the notes read for the master's
    // current row already use the new student.
    tblEtkinlikSenet->setParam(QStringLiteral("idogr"), student);
    tblEtkinlik->open();
    if (current.isValid())
        tblEtkinlik->locateKey(current);
}

void ActivitiesTab::rereadNotes()
{
    // A closed note dataset stays closed; an open one is read again, so sums and flags show the
    // stored values after a change.
    if (tblEtkinlikSenet->isOpen())
        tblEtkinlikSenet->reopen();
}

bool ActivitiesTab::hasNote() const
{
    return tblEtkinlikSenet->isOpen() && !tblEtkinlikSenet->isEmpty();
}

QVariant ActivitiesTab::noteId() const
{
    return hasNote() ? tblEtkinlikSenet->value(QStringLiteral("ID")) : QVariant();
}

void ActivitiesTab::actOdemeYapClick()
{
    if (!hasNote())
        return;
    // What is left is read as stored now, not as the list showed it.
    tblEtkinlikSenet->refreshRow();
    // Cancelled notes take no payment. The check uses the row just refreshed, so a cancel stored
    // since the grid was read is seen.
    if (tblEtkinlikSenet->value(QStringLiteral("IPTAL")).toInt() == 1) {
        Messages::warning(QStringLiteral("İptal Edilmiş Etkinlik Senedine Ödeme Yapamazsınız!"));
        return;
    }
    const int note = noteId().toInt();
    const Decimal due = tblEtkinlikSenet->value(QStringLiteral("VADEMIKTARI")).value<Decimal>();
    const Decimal paid = tblEtkinlikSenet->value(QStringLiteral("ODEMEMIKTARI")).value<Decimal>();
    // The proposed amount is what is still due and is never negative. For example, 150000 cents
    // due and 100000 paid give 50000, while an overpaid note gives 0.
    const qint64 left = std::max<qint64>(0, due.cents() - paid.cents());

    Dataset &kasa = dModulKres->tblKasa;
    const QDate today = QDate::currentDate();
    // tblKasa belongs to the shared data module. It is defined for the session branch from today
    // to today, given one new row filled in as a collection for this note, and closed again after
    // the form.
    CashBookQuery::define(kasa, CashFilter{Oturum.branchNo, today, today, 1, {}, {}, 0});
    kasa.open();
    kasa.append();
    kasa.setValue(QStringLiteral("ISLEMTURU"), 1);
    kasa.setValue(QStringLiteral("REFERANSTURU"), CashReference::activityNote);
    kasa.setValue(QStringLiteral("REFERANSID"), note);
    // As every note payment: the reports group collections by the month the note fell due.
    kasa.setValue(QStringLiteral("ODENENVADETARIHI"), tblEtkinlikSenet->value(QStringLiteral("VADETARIHI")));
    kasa.setValue(QStringLiteral("OGRENCIADI"), m_card.studentName());
    kasa.setValue(QStringLiteral("OGRENCIID"), m_card.studentId());
    kasa.setValue(QStringLiteral("ISLEMTARIHI"), today);
    kasa.setValue(QStringLiteral("ISLEMTUTARI"), QVariant::fromValue(Decimal::fromCents(left)));
    // The modal form decides whether the new cash row is stored; the notes are reread either way.
    Form::openModal<TfrmKasaGir>(&kasa, CashEntryOpener{note, {}, {}}, this);
    kasa.close();
    rereadNotes();
}

void ActivitiesTab::actIptalEdildiClick()
{
    // NoteStatus works on the main database with the activity texts. The notes are reread only
    // when it reports Done, so a refused or declined cancel leaves the grid as it was.
    if (hasNote() && NoteStatus(&dModulKres->db, activityTexts()).cancel(noteId()) == NoteStatus::Outcome::Done)
        rereadNotes();
}

void ActivitiesTab::actIptalGeriAlClick()
{
    if (hasNote() && NoteStatus(&dModulKres->db, activityTexts()).restore(noteId()) == NoteStatus::Outcome::Done)
        rereadNotes();
}

void ActivitiesTab::actDuzenleClick()
{
    if (!hasNote())
        return;
    // The edit form works directly on tblEtkinlikSenet, whose update table is SENETLER.
    Form::openModal<TfrmogrenciEtkinlikDuzenle>(tblEtkinlikSenet, this);
    rereadNotes();
}
