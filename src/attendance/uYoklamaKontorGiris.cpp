/*
 * Builds the roll-call entry screen for lesson credits. Pickers for student, class, education
 * type, date and state sit above a list of every stored roll call. Ekle checks the picks with
 * LessonCredits::missingChoice, inserts one YOKLAMA row through LessonCredits::add and reopens the
 * list. A context menu deletes the chosen listed row through the dataset's update table. The list
 * and the insert both use dModulKres->tr.
 */
#include "attendance/uYoklamaKontorGiris.h"

#include "attendance/LessonCredits.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Progress.h"
#include "platform/ui/Records.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

TfrmYoklamaKontorGiris::TfrmYoklamaKontorGiris(QWidget *parent)
    : Form(parent), m_tblYoklama(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmYoklamaKontorGiris"));
    setWindowTitle(QStringLiteral("Yoklama Girişi"));
    setEscapeCloses(true);
    resize(900, 560);
    m_tblYoklama->setSelectSql(LessonCredits::rollCallSql());
    // Deleting a listed row removes its roll call; nothing is written through the view.
    m_tblYoklama->setUpdateTable(QStringLiteral("YOKLAMA"));

    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    cmbOgrenci = rows.add(QStringLiteral("Öğrenci"), new LookupCombo(this));
    cmbOgrenci->setSource(&dModulKres->tblOgrenci_isim, QStringLiteral("ID"), QStringLiteral("ISIM"));
    cmbSinif = rows.add(QStringLiteral("Sınıfı"), new LookupCombo(this));
    cmbSinif->setSource(&dModulKres->tblSiniflar, QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    cmbOgrenimSekli = rows.add(QStringLiteral("Öğrenim Şekli"), new LookupCombo(this));
    cmbOgrenimSekli->setSource(&dModulKres->tblOgrenimSekli, QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    edtTarih = rows.add(QStringLiteral("Tarih"), new DateEdit(this));
    edtTarih->setDate(QDate::currentDate());
    // Starts on Geldi, the state the balance view counts as a lesson taken.
    cmbDurumu = rows.add(QStringLiteral("Durumu"), choiceList(LessonCredits::states(), this));
    cmbDurumu->setCurrentText(QStringLiteral("Geldi"));

    ButtonBar bar = page.buttonBar();
    // The & marks the Alt shortcuts, Alt+E for Ekle and Alt+K for Kapat.
    btnEkle = bar.add(QStringLiteral("btnEkle"), QStringLiteral("&Ekle"), this, &TfrmYoklamaKontorGiris::btnEkleClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("&Kapat"), this, &QDialog::reject);

    grdYoklama = page.grid(m_tblYoklama, QStringLiteral("grdYoklama"));
    grdYoklama->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 110);
    grdYoklama->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 110);
    grdYoklama->addColumn(QStringLiteral("TCKIMLIKNO"), QStringLiteral("TC Kimlik No"), 100);
    grdYoklama->addColumn(QStringLiteral("SINIFADI"), QStringLiteral("Sınıf Adı"), 120);
    grdYoklama->addColumn(QStringLiteral("OGRENIMSEKLI"), QStringLiteral("Öğrenim Şekli"), 110);
    grdYoklama->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    grdYoklama->addColumn(QStringLiteral("ISLEM"), QStringLiteral("İşlem"), 80);
    grdYoklama->setFilterRowVisible(true);
    auto *menu = new QMenu(this);
    // The only row action is delete, offered from the grid's context menu.
    connectHandler(menu->addAction(QStringLiteral("Satır Sil")), &QAction::triggered, this,
                   &TfrmYoklamaKontorGiris::satirSilClick);
    grdYoklama->setContextMenu(menu);
}

void TfrmYoklamaKontorGiris::firstShow()
{
    dModulKres->openClassLookups();
    // The student combo reads tblOgrenci_isim, which is opened here with the class lookups before
    // the list itself.
    dModulKres->openOgrenciIsim();
    openWithProgress(m_tblYoklama, this);
    cmbOgrenci->setFocus();
}

void TfrmYoklamaKontorGiris::btnEkleClick()
{
    const LessonCredits::RollCall call{cmbOgrenci->key(), cmbSinif->key(), cmbOgrenimSekli->key(),
                                       cmbDurumu->currentText().trimmed(), edtTarih->date()};
    if (const QString missing = LessonCredits::missingChoice(call); !missing.isEmpty()) {
        Messages::warning(missing);
        return;
    }
    LessonCredits::add(dModulKres->tr, call);
    // Reopened so the new row appears among the others, newest date first.
    m_tblYoklama->reopen();
    // The panel keeps its values: the next student of the same lesson is one choice away.
    cmbOgrenci->setFocus();
}

void TfrmYoklamaKontorGiris::satirSilClick()
{
    // On an empty list the menu item does nothing instead of calling remove.
    if (!m_tblYoklama->isEmpty())
        Records::remove(*m_tblYoklama);
}
