/*
 * TfrmKazalar lists one student's accident rows on a dataset over its own transaction, and opens
 * it only on first show. TfrmKazaEkle edits the list's current row in place, through the same
 * dataset pointer, so what it saves shows in the list at once. "Yeni Kayıt" appends a row and
 * dates it today before the entry card opens. The newRecord handler stamps the student, branch,
 * user and term into every appended row. "Kaydet" saves the row, while leaving the card any other
 * way relies on the watched dataset to cancel it.
 */
#include "students/uKazalar.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"
#include "platform/ui/TimeEdit.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// The transaction and the dataset are children of this form, so they end with it. The accident
// rows are never written through the card's student transaction.
TfrmKazalar::TfrmKazalar(int studentId, QWidget *parent)
    : Form(parent), m_trKaza(new Transaction(&dModulKres->db, this)), m_tblKazalar(new Dataset(m_trKaza, this))
{
    setObjectName(QStringLiteral("frmKazalar"));
    setWindowTitle(QStringLiteral("Öğrencinin Geçirdiği Kazalar"));
    setEscapeCloses(true);
    resize(760, 420);
    // Ordering by ID after the date keeps accidents of the same day in a stable order.
    m_tblKazalar->setSelectSql(QStringLiteral("SELECT * FROM OGRENCI_KAZALAR WHERE OGRENCIID = :ogrid ORDER BY KAZATARIHI, ID"));
    m_tblKazalar->setUpdateTable(QStringLiteral("OGRENCI_KAZALAR"));
    // The student id is bound before the dataset is ever opened, so the list only reads this
    // student's rows.
    m_tblKazalar->setParam(QStringLiteral("ogrid"), studentId);
    // Runs for each new row, so every accident row carries the student, branch, user and term
    // without the user typing them. The session values are taken when the row is appended, not
    // when the form is built.
    connectHandler(m_tblKazalar, &Dataset::newRecord, this, [this, studentId] {
        m_tblKazalar->setValue(QStringLiteral("OGRENCIID"), studentId);
        m_tblKazalar->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        m_tblKazalar->setValue(QStringLiteral("KAYDIALAN"), Oturum.userName);
        m_tblKazalar->setValue(QStringLiteral("DONEM"), Oturum.termId);
    });

    LayoutBuilder page(this);
    page.add(new QLabel(QStringLiteral("Öğrencinin Kurum içerisindeyken geçirdiği kazalar."), this));
    grdKazalar = page.grid(m_tblKazalar, QStringLiteral("grdKazalar"));
    grdKazalar->addColumn(QStringLiteral("KAZATARIHI"), QStringLiteral("Tarih"), 90);
    grdKazalar->addColumn(QStringLiteral("KAZASAATI"), QStringLiteral("Saat"), 60);
    grdKazalar->addColumn(QStringLiteral("OLAY"), QStringLiteral("Olay"), 220);
    grdKazalar->addColumn(QStringLiteral("YAPILANDETAVI"), QStringLiteral("Yapılan Tedavi"), 180);
    grdKazalar->addColumn(QStringLiteral("BILGIVERILENKISI"), QStringLiteral("Bilgi Verilen Kişi"), 140);
    // A double-click does what "İncele" does, including doing nothing on an empty list.
    connectHandler(grdKazalar, &DataGrid::doubleClicked, this, &TfrmKazalar::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni Kayıt"), this, &TfrmKazalar::btnYeniClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmKazalar::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmKazalar::btnSilClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmKazalar::firstShow()
{
    // The dataset opens here on first show, not in the constructor. The grid gets the focus once
    // it has rows to show.
    m_tblKazalar->open();
    grdKazalar->setFocus();
}

void TfrmKazalar::btnYeniClick()
{
    m_tblKazalar->append();
    // The new row gets today's date before the entry card opens, so KAZATARIHI starts filled and
    // can be changed there.
    m_tblKazalar->setValue(QStringLiteral("KAZATARIHI"), QDate::currentDate());
    Form::openModal<TfrmKazaEkle>(m_tblKazalar, this);
}

void TfrmKazalar::btnInceleClick()
{
    // An empty list has no current row for the entry card to show, so nothing opens.
    if (!m_tblKazalar->isEmpty())
        Form::openModal<TfrmKazaEkle>(m_tblKazalar, this);
}

void TfrmKazalar::btnSilClick()
{
    // Records::remove only runs when a current row exists.
    if (!m_tblKazalar->isEmpty())
        Records::remove(*m_tblKazalar);
}

// The entry card does not own the dataset; it works on the list's pointer and current row.
TfrmKazaEkle::TfrmKazaEkle(Dataset *tblKazalar, QWidget *parent) : Form(parent), m_tblKazalar(tblKazalar)
{
    setObjectName(QStringLiteral("frmKazaEkle"));
    setWindowTitle(QStringLiteral("Kaza Giriş Kartı"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblKazalar);  // closing without "Kaydet" cancels the row

    LayoutBuilder page(this);
    FieldRows rows = page.rows(tblKazalar);
    rows.add(QStringLiteral("Tarih"), new DateEdit(this), QStringLiteral("KAZATARIHI"));
    rows.add(QStringLiteral("Saat"), new TimeEdit(this), QStringLiteral("KAZASAATI"));
    rows.add(QStringLiteral("Kazayı Tesbit Eden Kişi"), new QLineEdit(this), QStringLiteral("TESBITEDEN"));
    rows.add(QStringLiteral("İlgilenen Kişi"), new QLineEdit(this), QStringLiteral("ILGILENEN"));
    rows.add(QStringLiteral("Kazanın İçeriği"), new QPlainTextEdit(this), QStringLiteral("OLAY"));
    rows.add(QStringLiteral("Yapılan Tedavi"), new QPlainTextEdit(this), QStringLiteral("YAPILANDETAVI"));
    rows.add(QStringLiteral("Bilgi Verilen Kişi"), new QLineEdit(this), QStringLiteral("BILGIVERILENKISI"));
    rows.add(QStringLiteral("Verilen Bilginin Özeti"), new QPlainTextEdit(this), QStringLiteral("VERILENBILGIOZETI"));
    rows.add(QStringLiteral("Sonuç"), new QPlainTextEdit(this), QStringLiteral("SONUC"));
    chkHastane = rows.addWide(new QCheckBox(QStringLiteral("Sağlık Kuruluşuna Gidildi mi?"), this),
                              QStringLiteral("HASTANEYEGITTIMI"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmKazaEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmKazaEkle::btnKaydetClick()
{
    // A row opened through "İncele" may not be in editing state yet. edit() puts it there, so the
    // save runs the same way for a new row and an inspected one.
    if (!m_tblKazalar->isEditing())
        m_tblKazalar->edit();
    Records::save(*m_tblKazalar);
    // acceptSaved() runs only after Records::save has returned.
    acceptSaved();
}
