/*
 * Builds the enrolment editor with its fields bound to the current row of the given dataset. On
 * first show it loads the class and education-form lookups and sets the leaving panel from the
 * row's state. Each state change shows or hides the leaving date and reason. Kaydet puts the row
 * into edit if needed, saves it and accepts the dialog. The two "---" buttons open the definition
 * forms and reload the matching lookup afterwards, so a new entry can be picked straight away.
 */
#include "student_documents/uEgitimDuzenle.h"

#include "admin/uOgrenimSekli.h"
#include "admin/uSiniflar.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Records.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPushButton *addButton(const QString &objectName, const QString &hint, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("---"), parent);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    // The fixed width keeps the button narrow next to its combo on the same line.
    button->setFixedWidth(36);
    return button;
}

} // namespace

TfrmEgitimDuzenle::TfrmEgitimDuzenle(Dataset *tblEgitim, QWidget *parent) : Form(parent), m_tblEgitim(tblEgitim)
{
    setObjectName(QStringLiteral("frmEgitimDuzenle"));
    setWindowTitle(QStringLiteral("Eğitim Bilgileri"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblEgitim);

    LayoutBuilder page(this);
    FieldRows rows = page.group(QStringLiteral("Sınıf Bilgisi"), tblEgitim);
    cmbSinif = new LookupCombo(this);
    // The combo lists SINIFADI from tblSiniflar, and the bound field stores the chosen row's ID in
    // SINIFI.
    cmbSinif->setSource(&dModulKres->tblSiniflar, QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    btnSinifEkle = addButton(QStringLiteral("btnSinifEkle"), QStringLiteral("Sınıf Ekle"), this);
    rows.addLine(QStringLiteral("Sınıfı"), {cmbSinif, btnSinifEkle});
    rows.bindField(cmbSinif, QStringLiteral("SINIFI"), QStringLiteral("Sınıfı"));
    cmbOgrenimSekli = new LookupCombo(this);
    cmbOgrenimSekli->setSource(&dModulKres->tblOgrenimSekli, QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    btnOgrenimSekliEkle = addButton(QStringLiteral("btnOgrenimSekliEkle"), QStringLiteral("Öğrenim Şekli Ekle"), this);
    rows.addLine(QStringLiteral("Öğrenim Şekli"), {cmbOgrenimSekli, btnOgrenimSekliEkle});
    rows.bindField(cmbOgrenimSekli, QStringLiteral("OGRENIMSEKLI"), QStringLiteral("Öğrenim Şekli"));
    // DURUMU stores these texts exactly as written. leavingFor and the print's enrolment ordering
    // compare against "İptal", "Dondurdu" and "Tamamladı" literally, so renaming one of these
    // entries changes their results.
    cmbDurumu = rows.add(QStringLiteral("Durumu"),
                         choiceList({QStringLiteral("Bekliyor"), QStringLiteral("Devam Ediyor"), QStringLiteral("Tamamladı"),
                                     QStringLiteral("Dondurdu"), QStringLiteral("İptal")},
                                    this),
                         QStringLiteral("DURUMU"));
    edtBaslamaTarihi = rows.add(QStringLiteral("Başlama Tarihi"), new DateEdit(this), QStringLiteral("TARIH"));
    memAciklamalar = rows.add(QStringLiteral("Açıklamalar"), new QPlainTextEdit(this), QStringLiteral("ACIKLAMALAR"));
    memAciklamalar->setMaximumHeight(80);

    pnlAyrilis = page.add(new QWidget(this));
    pnlAyrilis->setObjectName(QStringLiteral("pnlAyrilis"));
    FieldRows leaving(pnlAyrilis, tblEgitim);
    edtAyrilisTarihi = leaving.add(QStringLiteral("Tarih"), new DateEdit(pnlAyrilis), QStringLiteral("AYRILISTARIHI"));
    edtAyrilisNedeni = leaving.add(QStringLiteral("Sebebi"), new QLineEdit(pnlAyrilis), QStringLiteral("AYRILISNEDENI"));
    // The panel starts hidden; firstShow calls showLeaving to set it from the loaded row's state.
    pnlAyrilis->hide();

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmEgitimDuzenle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    connectHandler(btnSinifEkle, &QPushButton::clicked, this, &TfrmEgitimDuzenle::btnSinifEkleClick);
    connectHandler(btnOgrenimSekliEkle, &QPushButton::clicked, this, &TfrmEgitimDuzenle::btnOgrenimSekliEkleClick);
    // Each state change re-runs showLeaving. For example, choosing "Tamamladı" shows the panel
    // with Tarih only.
    connectHandler(cmbDurumu, &QComboBox::currentTextChanged, this, &TfrmEgitimDuzenle::showLeaving);
}

void TfrmEgitimDuzenle::editCurrent(Dataset *tblEgitim, QWidget *parent)
{
    if (tblEgitim && tblEgitim->isOpen() && !tblEgitim->isEmpty())
        Form::openModal<TfrmEgitimDuzenle>(tblEgitim, parent);
}

TfrmEgitimDuzenle::Leaving TfrmEgitimDuzenle::leavingFor(const QString &state)
{
    // "İptal" or "Dondurdu" gives {true, true} and "Tamamladı" gives {true, false}. "Bekliyor",
    // "Devam Ediyor" or any other text gives {false, false}.
    if (state == QStringLiteral("İptal") || state == QStringLiteral("Dondurdu"))
        return {true, true};
    if (state == QStringLiteral("Tamamladı"))
        return {true, false};
    return {false, false};
}

void TfrmEgitimDuzenle::firstShow()
{
    // The lookups are reloaded on each opening so entries added elsewhere appear. showLeaving is
    // called explicitly because the bound state may not have emitted a text change.
    dModulKres->openSiniflar();
    dModulKres->tblOgrenimSekli.reopen();
    showLeaving();
    cmbSinif->setFocus();
}

// Hidden fields keep their values: a state chosen by mistake loses nothing.
void TfrmEgitimDuzenle::showLeaving()
{
    const Leaving shown = leavingFor(cmbDurumu->currentText());
    pnlAyrilis->setVisible(shown.date);
    // Only the reason row is hidden inside the panel, so "Tamamladı" shows Tarih alone. The cast
    // depends on the panel's layout being a QFormLayout.
    static_cast<QFormLayout *>(pnlAyrilis->layout())->setRowVisible(edtAyrilisNedeni, shown.reason);
}

void TfrmEgitimDuzenle::btnKaydetClick()
{
    // Edit is entered only when the row is not already being edited, so a row the bound fields
    // have put into edit keeps its pending values.
    if (!m_tblEgitim->isEditing())
        m_tblEgitim->edit();
    Records::save(*m_tblEgitim);
    acceptSaved();
}

void TfrmEgitimDuzenle::btnSinifEkleClick()
{
    // The class list is reopened after the modal form closes, so a class added there can be chosen
    // in cmbSinif at once.
    Form::openModal<TfrmSiniflar>(this);
    dModulKres->openSiniflar();
}

void TfrmEgitimDuzenle::btnOgrenimSekliEkleClick()
{
    Form::openModal<TfrmOgrenimSekli>(this);
    // Same as for classes: reopening makes a newly added education form selectable.
    dModulKres->tblOgrenimSekli.reopen();
}
