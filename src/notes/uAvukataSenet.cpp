/*
 * Keeps one note's lawyer record in AVUKATTAKISENET and the note's AVUKATDURUM flag in step. The
 * constructor binds the record by SENETNO on a transaction the screen owns, and firstShow opens it
 * and either adds a row or edits the one found. Both buttons change the record and the flag
 * through that same transaction, commit them together with Records::commit and then leave through
 * acceptSaved; Çıkış only rejects the dialog.
 */
#include "notes/uAvukataSenet.h"

#include "data/uDmodulKres.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Records.h"
#include "session/Oturum.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmAvukataSenet::TfrmAvukataSenet(const QVariant &noteId, QWidget *parent)
    : Form(parent), m_noteId(noteId), m_tr(new Transaction(&dModulKres->db, this)),
      m_tblAvukat(new Dataset(m_tr, this))
{
    setObjectName(QStringLiteral("frmAvukataSenet"));
    setWindowTitle(QStringLiteral("Avukata Senet Verme Ekranı"));
    setEscapeCloses(true);
    watchDataset(m_tblAvukat);
    m_tblAvukat->setSelectSql(QStringLiteral("SELECT * FROM AVUKATTAKISENET WHERE SENETNO = :sid"));
    m_tblAvukat->setUpdateTable(QStringLiteral("AVUKATTAKISENET"));
    m_tblAvukat->setParam(QStringLiteral("sid"), noteId);
    // A row added by firstShow is stamped here with the note id, the session's branch number and
    // user name before anything is typed.
    connectHandler(m_tblAvukat, &Dataset::newRecord, this, [this] {
        m_tblAvukat->setValue(QStringLiteral("SENETNO"), m_noteId);
        m_tblAvukat->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        m_tblAvukat->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
    });

    LayoutBuilder page(this);
    page.add(new QLabel(QStringLiteral("Bu bölümde tahsil edilemeyen senetleri avukata verebilirsiniz."), this));
    FieldRows rows = page.group(QString(), m_tblAvukat);
    edtVerilisTarihi = rows.add(QStringLiteral("Avukata Veriliş Tarihi"), new DateEdit(this), QStringLiteral("VERILISTARIHI"));
    edtAvukat = rows.add(QStringLiteral("Avukat Adı"), new QLineEdit(this), QStringLiteral("VERILDIGIAVUKAT"));
    edtAvukat->setMaxLength(50);
    edtAciklama = rows.add(QStringLiteral("Açıklama"), new QLineEdit(this), QStringLiteral("ACIKLAMA"));
    edtAciklama->setMaxLength(150);
    ButtonBar bar = page.buttonBar();
    btnAvukataVer = bar.add(QStringLiteral("btnAvukataVer"), QStringLiteral("&Avukata Ver"), this,
                            &TfrmAvukataSenet::btnAvukataVerClick);
    btnAvukattanAl = bar.add(QStringLiteral("btnAvukattanAl"), QStringLiteral("A&vukattan Al"), this,
                             &TfrmAvukataSenet::btnAvukattanAlClick);
    btnCikis = bar.add(QStringLiteral("btnCikis"), QStringLiteral("&Çıkış"), this, &QDialog::reject);
}

void TfrmAvukataSenet::firstShow()
{
    m_tblAvukat->open();
    // An existing record is edited rather than a second one added, so handing the same note over
    // again changes that record.
    if (m_tblAvukat->isEmpty())
        m_tblAvukat->append();
    else
        m_tblAvukat->edit();
    edtAvukat->setFocus();
}

// Runs on m_tr rather than on a transaction of its own, so the flag is committed only by the
// caller's Records::commit, together with the record.
void TfrmAvukataSenet::setNoteState(int withLawyer)
{
    Query update(m_tr);
    update.setSql(QStringLiteral("UPDATE SENETLER SET AVUKATDURUM = :durum WHERE ID = :sid"));
    update.setParams({{QStringLiteral("durum"), withLawyer}, {QStringLiteral("sid"), m_noteId}});
    update.exec();
}

void TfrmAvukataSenet::btnAvukataVerClick()
{
    // A blank handover date is stored as today's date.
    if (m_tblAvukat->value(QStringLiteral("VERILISTARIHI")).isNull())
        m_tblAvukat->setValue(QStringLiteral("VERILISTARIHI"), QDate::currentDate());
    // The record is posted first, then the flag is set, and one commit writes both.
    m_tblAvukat->post();
    setNoteState(1);
    Records::commit(*m_tr);
    acceptSaved();
}

void TfrmAvukataSenet::btnAvukattanAlClick()
{
    if (!Messages::confirm(QStringLiteral("Avukata verilen senet iptalini Onaylıyor musunuz?")))
        return;
    m_tblAvukat->remove();  // a record never stored is only dropped
    setNoteState(0);
    Records::commit(*m_tr);
    acceptSaved();
}
