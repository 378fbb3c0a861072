#pragma once

#include <QVariant>
#include <QWidget>
#include <functional>

class DataGrid;
class Dataset;
class QAction;
class QMenu;
class QTabWidget;
class Transaction;

// The student card's tab "Etkinlikler": the student's activities of the active
// term and the student's notes of the current one, with the note menu ("Ödeme
// Yap", "İptal Edildi", "İptal İşlemini Geri Al", "Düzenle").
//
// It reads and writes in a transaction of its own and commits each change at
// once, so the card's unsaved edits of the student are never stored with it.
class ActivitiesTab : public QWidget {
    Q_OBJECT
public:
    // What the tab needs of the card.
    struct Card {
        std::function<QVariant()> studentId;   // null without a stored student
        std::function<QString()> studentName;  // first name and surname
    };

    ActivitiesTab(Card card, QWidget *parent);
    // The tab "Etkinlikler" added to the card's pages, reading while it shows and
    // following the card's student list.
    static ActivitiesTab *addTo(QTabWidget *pages, Dataset *students, Card card);

    // The rights of the logged-in user on the note menu.
    void applyRights();
    // The tab came on screen, left it, or its student changed while shown.
    void shown();
    void hidden();
    void studentChanged();

    QVariant noteId() const;  // null without a note

    Dataset *tblEtkinlik;
    Dataset *tblEtkinlikSenet;
    DataGrid *grdEtkinlik;
    DataGrid *grdEtkinlikSenet;
    QMenu *pmEtkinlikSenet;
    QAction *actOdemeYap;
    QAction *actIptalEdildi;
    QAction *actIptalGeriAl;
    QAction *actDuzenle;

public Q_SLOTS:
    void actOdemeYapClick();
    void actIptalEdildiClick();
    void actIptalGeriAlClick();
    void actDuzenleClick();

private:
    void reopen();
    void rereadNotes();
    bool hasNote() const;

    Card m_card;
    Transaction *m_trEtkinlik;
    bool m_active = false;
};
