#pragma once

#include "reports/ReportSources.h"

#include <QVariant>
#include <QWidget>
#include <functional>

class DataGrid;
class Dataset;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Transaction;
struct InvoiceOpening;

// The money half of the student card: the tab "Sözleşmeler" with the enrolments
// and notes of the selected contract, the contract list the card shows under
// its student list, the note menu and the rights on the money commands.
//
// Every change made from here (cancelling a note, the lawyer record) is written
// in a transaction of its own and the lists are read again; the card's
// transaction, which may hold the user's unsaved edits of the student, is only
// read through.
class ContractsTab : public QWidget {
    Q_OBJECT
public:
    // What the tab needs of the card.
    struct Card {
        std::function<QVariant()> studentId;  // null when the list is empty
        std::function<bool()> isStored;       // a stored student, not a row being entered
        std::function<QString()> guardian;    // the guardian's name, for the contract print
        // Runs a print with the student's family rows read for the templates.
        std::function<void(const std::function<void()> &print)> withRecords;
    };

    ContractsTab(Transaction *cardTransaction, Card card, QWidget *parent);

    // The rights of the logged-in user, read when the card is shown and each
    // time the note menu opens; `termIndependent` is "Dönem Bağımsız Göster".
    void applyRights(bool termIndependent);
    // The card's current student changed: its contracts are read again.
    void studentChanged();
    // The tab came on screen (the card checked it may) or left it.
    void shown();
    void hidden();

    QVariant studentId() const { return m_card.studentId(); }
    // Runs a print with the student's family rows read for the templates.
    void withRecords(const std::function<void()> &print) { m_card.withRecords(print); }
    QVariant contractId() const;  // null without a contract
    QVariant noteId() const;      // null without a note
    QString balanceText() const;

    Dataset *tblSozlesme;
    Dataset *tblEgitim;
    Dataset *tblSenetler;

    DataGrid *grdSozlesme;  // placed by the card under its student list
    DataGrid *grdEgitim;
    DataGrid *grdSenetler;
    QLabel *lblBakiye;
    QPushButton *btnSozlesmeIncele;
    QPushButton *btnYeniSozlesme;
    QPushButton *btnSenetOde;
    QPushButton *btnSozlesmeYazdir;

    QMenu *pmEgitim;  // "Düzenle": the enrolment editor on the current row
    QMenu *pmSenetler;
    QAction *actSenetOde;
    QAction *actSenetOdemeleri;
    QAction *actSenetBas;
    QAction *actSenetBasimTekli;
    QAction *actSenetBasimGenel;
    QAction *actSenetDokumu;
    QAction *actTahsilatMakbuzu;
    QAction *actSenetIptal;
    QAction *actSenetIptalGeriAl;
    QAction *actAvukataVerildi;
    QAction *actFaturasiKesildi;
    QAction *actFaturalamaIptal;
    QAction *actFaturaSeciliTaksit;
    QAction *actFaturaSozlesmeTutari;

public Q_SLOTS:
    void btnYeniSozlesmeClick();
    void btnSozlesmeInceleClick();
    void btnSozlesmeYazdirClick();
    void rereadNotes();

private:
    void buildGrids();
    void buildButtons();
    void buildNoteMenu();
    QAction *noteCommand(const QString &objectName, const QString &caption, std::function<void()> run);
    void contractChanged();
    void reopenContracts(const QVariant &current);
    void printNotes(const QString &templateName);
    void printWholePlan();
    bool hasNotes() const;
    // Opens the invoice screen on what `prepare` reads for the card's student.
    void openInvoice(const std::function<InvoiceOpening(Transaction &, int studentId)> &prepare);

    Card m_card;
    QVariant m_studentShown;
    bool m_active = false;
    bool m_reopening = false;
    bool m_termIndependent = false;
    ReportDatasetRegistration m_rpSozlesme;
    ReportDatasetRegistration m_rpSenetler;
};
