/*
 * A modal picker for a registered student. The filter boxes feed a StudentPickerFilter, which list
 * turns into the picker query opened in the grid's dataset on trOku. Everything is listed on first
 * show. Seç, a double-click or Enter in the grid accepts the dialog only on a row with a name.
 * choose then copies that row's columns into a map.
 */
#include "student_selection/uOgrenciSec.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "session/Oturum.h"
#include "student_selection/StudentListQueries.h"
#include "students/StudentSearchPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

TfrmOgrenciSec::TfrmOgrenciSec(QWidget *parent) : Form(parent), m_tblOgrenci(new Dataset(&dModulKres->trOku, this))
{
    setObjectName(QStringLiteral("frmOgrenciSec"));
    setWindowTitle(QStringLiteral("Öğrenci Seç"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    resize(560, 620);
    m_tblOgrenci->setObjectName(QStringLiteral("tblOgrenci"));

    LayoutBuilder page(this);
    FieldRows rows = page.rows();
    cmbSinif = rows.add(QStringLiteral("Sınıfı"), new LookupCombo(this));
    cmbSinif->setSource(&dModulKres->tblSiniflar, QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    // A cleared box gives a null key, which picker skips, so no class condition is added.
    cmbSinif->setClearable(true);
    cmbOgrenimSekli = rows.add(QStringLiteral("Öğrenim Şekli"), new LookupCombo(this));
    cmbOgrenimSekli->setSource(&dModulKres->tblOgrenimSekli, QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    cmbOgrenimSekli->setClearable(true);
    edtOkulNo = rows.add(QStringLiteral("Öğrenci No"), new QLineEdit(this));
    edtAdi = rows.add(QStringLiteral("Adı"), new QLineEdit(this));
    edtSoyadi = rows.add(QStringLiteral("Soyadı"), new QLineEdit(this));
    cmbKayitDurumu = rows.add(QStringLiteral("Kayıt Durumu"), new QComboBox(this));
    cmbKayitDurumu->addItems(StudentChoices::statuses());
    chkIptallerideGoster = rows.addWide(new QCheckBox(QStringLiteral("İptalleride Göster"), this));
    ButtonBar searchBar = page.buttonBar();
    btnTumunuListele = searchBar.add(QStringLiteral("btnTumunuListele"), QStringLiteral("Tüm Öğrencileri Listele"), this,
                                     &TfrmOgrenciSec::btnTumunuListeleClick);
    btnAra = searchBar.add(QStringLiteral("btnAra"), QStringLiteral("Ara"), this, &TfrmOgrenciSec::btnAraClick);

    grdOgrenciler = page.grid(m_tblOgrenci, QStringLiteral("grdOgrenciler"));
    grdOgrenciler->addColumn(QStringLiteral("CINSIYETI"), QStringLiteral(" "), 24, ColumnKind::Icon)
        .icons(StudentChoices::genderIcons());
    grdOgrenciler->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 180);
    grdOgrenciler->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 160);
    grdOgrenciler->setBand(QStringLiteral("Öğrenciler"));
    grdOgrenciler->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("Öğrenci Sayısı: 0."));
    connectHandler(grdOgrenciler, &DataGrid::doubleClicked, this, &TfrmOgrenciSec::btnSecClick);
    // Lets eventFilter turn Return and Enter pressed on the grid into a choice.
    grdOgrenciler->view()->installEventFilter(this);

    ButtonBar bar = page.buttonBar();
    btnSec = bar.add(QStringLiteral("btnSec"), QStringLiteral("<< Seç"), this, &TfrmOgrenciSec::btnSecClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

QVariantMap TfrmOgrenciSec::choose(QWidget *parent)
{
    // The picker lives on the stack, so its row is read after execModal returns and before the
    // picker is destroyed.
    TfrmOgrenciSec picker(parent);
    execModal(&picker);
    // m_chosen is set only by btnSecClick. Closing with Kapat or Escape leaves it false, and the
    // caller gets an empty map.
    return picker.isChosen() ? picker.chosenStudent() : QVariantMap();
}

QVariantMap TfrmOgrenciSec::chosenStudent() const
{
    QVariantMap row;
    // With no current row the map stays empty, as it does for an unchosen picker.
    if (m_tblOgrenci->currentRow() < 0)
        return row;
    // Copies every field of the dataset. For the picker query these are the O.* columns of
    // OGRENCI.
    for (const QString &field : m_tblOgrenci->fieldNames())
        row.insert(field, m_tblOgrenci->value(field));
    return row;
}

void TfrmOgrenciSec::firstShow()
{
    // m_chosen is reset before the first listing, so a reused picker does not report an earlier
    // choice.
    dModulKres->openClassLookups();
    m_chosen = false;
    btnTumunuListeleClick();
}

bool TfrmOgrenciSec::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdOgrenciler->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { btnSecClick(); });
            // Returning true consumes the key. Every other key and widget falls through to
            // Form::eventFilter.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void TfrmOgrenciSec::list(bool all)
{
    StudentPickerFilter filter;
    filter.all = all;
    filter.showCancelled = chkIptallerideGoster->isChecked();
    filter.classId = cmbSinif->key();
    filter.educationType = cmbOgrenimSekli->key();
    filter.okulNo = edtOkulNo->text();
    filter.firstName = edtAdi->text();
    filter.surname = edtSoyadi->text();
    // The status text goes in as typed in the box; picker treats a blank text as no status.
    filter.status = cmbKayitDurumu->currentText();
    // The branch and term always come from the session, never from the boxes.
    StudentListQueries::picker(filter, Oturum.branchNo, Oturum.termId).openIn(*m_tblOgrenci);
}

void TfrmOgrenciSec::btnTumunuListeleClick()
{
    list(true);
}

void TfrmOgrenciSec::btnAraClick()
{
    list(false);
}

void TfrmOgrenciSec::btnSecClick()
{
    // An empty list or a row with a blank ADI leaves the dialog open and unchosen.
    if (m_tblOgrenci->isEmpty() || m_tblOgrenci->value(QStringLiteral("ADI")).toString().isEmpty())
        return;
    m_chosen = true;
    accept();
}
