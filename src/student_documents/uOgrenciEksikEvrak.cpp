/*
 * Builds a two-grid editor for one student's missing documents. The left grid reads
 * tblEksikEvraklar. The right grid reads that student's OGRENCI_EKSIKEVRAKLAR rows through a
 * dataset created on dModulKres->tr. Buttons and double-clicks call MissingDocuments, which
 * appends or deletes rows in that dataset. Kaydet commits the dataset's transaction, and any
 * rejection discards the pending rows.
 */
#include "student_documents/uOgrenciEksikEvrak.h"

#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

DataGrid *documentGrid(Dataset *dataset, const QString &objectName, const QString &band, QWidget *parent)
{
    auto *grid = new DataGrid(parent);
    grid->setObjectName(objectName);
    // Both grids show only EVRAKADI at the same 300-pixel width; the band text is the heading that
    // tells the two lists apart.
    grid->setModel(new DatasetModel(dataset, grid));
    grid->addColumn(QStringLiteral("EVRAKADI"), QStringLiteral("Evrak Adı"), 300);
    grid->setBand(band);
    return grid;
}

QPushButton *moveButton(const QString &objectName, const QString &caption, const QString &hint, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setFixedWidth(48);
    return button;
}

} // namespace

// m_moves is built after m_tblEksik because the class declares it later. Reordering those members
// would give MissingDocuments a pointer that is not yet set.
TfrmOgrenciEksikEvrak::TfrmOgrenciEksikEvrak(int studentId, QWidget *parent)
    : Form(parent),
      m_tblEksik(new Dataset(&dModulKres->tr, this)),
      m_moves(&dModulKres->tblEksikEvraklar, m_tblEksik)
{
    setObjectName(QStringLiteral("frmOgrenciEksikEvrak"));
    setWindowTitle(QStringLiteral("Öğrencinin Eksik Evrakları"));
    setEscapeCloses(true);
    resize(720, 420);
    m_tblEksik->setObjectName(QStringLiteral("tblOgrenciEksikEvrak"));
    m_tblEksik->setSelectSql(
        QStringLiteral("SELECT ID, OGRENCIID, EVRAKADI FROM OGRENCI_EKSIKEVRAKLAR WHERE OGRENCIID = :ogr ORDER BY ID"));
    m_tblEksik->setUpdateTable(QStringLiteral("OGRENCI_EKSIKEVRAKLAR"));
    // The student is bound once, so this dataset only ever reads and writes that student's rows.
    m_tblEksik->setParam(QStringLiteral("ogr"), studentId);
    // OGRENCIID is filled on every new record. That is needed because MissingDocuments sets only
    // EVRAKADI, so without it an added row would belong to no student.
    connectHandler(m_tblEksik, &Dataset::newRecord, this,
                   [this, studentId] { m_tblEksik->setValue(QStringLiteral("OGRENCIID"), studentId); });

    LayoutBuilder page(this);
    auto *lists = new QHBoxLayout;
    page.layout()->addLayout(lists, 1);
    grdIstenilen = documentGrid(tblIstenilen(), QStringLiteral("grdIstenilen"), QStringLiteral("İstenilen Evraklar"), this);
    grdEksik = documentGrid(m_tblEksik, QStringLiteral("grdEksik"), QStringLiteral("Öğrencinin Eksik Evrakları"), this);
    auto *moves = new QVBoxLayout;
    btnEkle = moveButton(QStringLiteral("btnEkle"), QStringLiteral(">"), QStringLiteral("Seçili Evrağı Ekle"), this);
    btnCikar = moveButton(QStringLiteral("btnCikar"), QStringLiteral("<"), QStringLiteral("Seçili Evrağı Çıkar"), this);
    btnTumunuEkle = moveButton(QStringLiteral("btnTumunuEkle"), QStringLiteral(">>"), QStringLiteral("Tüm Evrakları Ekle"), this);
    btnTumunuCikar =
        moveButton(QStringLiteral("btnTumunuCikar"), QStringLiteral("<<"), QStringLiteral("Tüm Evrakları Çıkar"), this);
    moves->addStretch(1);
    for (QPushButton *button : {btnEkle, btnCikar, btnTumunuEkle, btnTumunuCikar})
        moves->addWidget(button);
    moves->addStretch(1);
    lists->addWidget(grdIstenilen, 1);
    lists->addLayout(moves);
    lists->addWidget(grdEksik, 1);
    connectHandler(btnEkle, &QPushButton::clicked, this, [this] { m_moves.add(); });
    connectHandler(btnCikar, &QPushButton::clicked, this, [this] { m_moves.remove(); });
    connectHandler(btnTumunuEkle, &QPushButton::clicked, this, [this] { m_moves.addAll(); });
    connectHandler(btnTumunuCikar, &QPushButton::clicked, this, [this] { m_moves.removeAll(); });
    // A double-click on the left does what ">" does; a double-click on the right does what "<"
    // does.
    connectHandler(grdIstenilen, &DataGrid::doubleClicked, this, [this] { m_moves.add(); });
    connectHandler(grdEksik, &DataGrid::doubleClicked, this, [this] { m_moves.remove(); });

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmOgrenciEksikEvrak::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    // Every rejection, Kapat included, discards the rows appended or deleted here. Otherwise they
    // would stay pending in the shared transaction.
    connectHandler(this, &QDialog::rejected, this, [this] { Records::discard({m_tblEksik}); });
}

Dataset *TfrmOgrenciEksikEvrak::tblIstenilen() const
{
    return &dModulKres->tblEksikEvraklar;
}

void TfrmOgrenciEksikEvrak::firstShow()
{
    // The required list is reopened to show definitions added since the last opening. The
    // student's list is first read here, not in the constructor.
    tblIstenilen()->reopen();
    m_tblEksik->open();
    grdIstenilen->setFocus();
}

void TfrmOgrenciEksikEvrak::btnKaydetClick()
{
    // m_tblEksik writes in dModulKres->tr, so committing its transaction also stores anything else
    // pending in that transaction.
    if (m_tblEksik->isOpen())
        Records::commit(*m_tblEksik->transaction());
    acceptSaved();
}
