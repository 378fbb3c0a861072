/*
 * Edits one child's narrative development report: nine free-text areas, each bound to a column of
 * a GELISIMRAPORU row on the main transaction. The row is loaded in firstShow; startRow then puts
 * the dataset into insert mode if it has no row, or edit mode on the row it has, before a paste or
 * a save. Copy and paste go through the process-wide slots in DevelopmentAreas, so an area's text
 * can be carried from one child's report to the next. Printing passes both the report row and the
 * child's OGRENCI row to the "gelisimraporu" report.
 */
#include "development/uGelisimRaporu.h"

#include "data/uDmodulKres.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Records.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"
#include "session/Oturum.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

TfrmGelisimRaporu::TfrmGelisimRaporu(int studentId, QWidget *parent)
    : Form(parent), m_studentId(studentId), m_student(studentId), m_tblGelisim(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmGelisimRaporu"));
    setWindowTitle(QStringLiteral("Gelişim Raporu"));
    setEscapeCloses(true);
    watchDataset(m_tblGelisim);
    resize(1100, 720);
    m_tblGelisim->setObjectName(QStringLiteral("tblGelisimRaporu"));
    m_tblGelisim->setSelectSql(QStringLiteral("select * from GELISIMRAPORU where ogrenciid=:id order by id"));
    m_tblGelisim->setUpdateTable(QStringLiteral("GELISIMRAPORU"));
    // A new report row is stamped with the child and with the session's branch and term.
    connect(m_tblGelisim, &Dataset::newRecord, this, [this] {
        m_tblGelisim->setValue(QStringLiteral("OGRENCIID"), m_studentId);
        m_tblGelisim->setValue(QStringLiteral("SUBENO"), Oturum.branchNo);
        m_tblGelisim->setValue(QStringLiteral("DONEMID"), Oturum.termId);
    });

    LayoutBuilder page(this);
    lblOgrenci = page.add(new QLabel(this));
    lblOgrenci->setObjectName(QStringLiteral("lblOgrenci"));
    lblOgrenci->setAutoFillBackground(true);
    lblOgrenci->setStyleSheet(
        QStringLiteral("background: white; color: black; font-weight: bold; font-size: 14pt; padding: 8px;"));

    QGroupBox *group = page.groupBox(QStringLiteral(" Gelişim Bilgileri "), QStringLiteral("grpGelisim"));
    auto *areas = new QGridLayout(group);
    for (int area = 0; area < DevelopmentAreas::count; ++area)
        areas->addWidget(buildArea(area, group), area / 3, area % 3);
    page.layout()->setStretchFactor(group, 1);

    ButtonBar bar = page.buttonBar(false);
    // The first area's pair again, where the eye starts.
    bar.add(QStringLiteral("btnKopyalaIlk"), QStringLiteral("Kopyala"), this, [this] { copyArea(0); })->setFlat(true);
    bar.add(QStringLiteral("btnYapistirIlk"), QStringLiteral("Yapıştır"), this, [this] { pasteArea(0); })->setFlat(true);
    bar.stretch();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmGelisimRaporu::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral(" Sil"), this, &TfrmGelisimRaporu::btnSilClick);
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), this, &TfrmGelisimRaporu::btnYazdirClick);
}

QWidget *TfrmGelisimRaporu::buildArea(int area, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *header = new QHBoxLayout;
    auto *caption = new QLabel(DevelopmentAreas::caption(area), box);
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    header->addWidget(caption, 1);
    ButtonBar links(header);
    // Object names count from 1, so area 0's widgets are btnKopyala1, btnYapistir1 and memAlan1.
    const QString suffix = QString::number(area + 1);
    btnKopyala[area] = links.add(QStringLiteral("btnKopyala") + suffix, QStringLiteral("Kopyala"), this,
                                 [this, area] { copyArea(area); });
    btnYapistir[area] = links.add(QStringLiteral("btnYapistir") + suffix, QStringLiteral("Yapıştır"), this,
                                  [this, area] { pasteArea(area); });
    btnKopyala[area]->setFlat(true);
    btnYapistir[area]->setFlat(true);
    layout->addLayout(header);
    memAlan[area] = new QPlainTextEdit(box);
    memAlan[area]->setObjectName(QStringLiteral("memAlan") + suffix);
    memAlan[area]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memAlan[area]->setTabChangesFocus(true);
    layout->addWidget(memAlan[area], 1);
    // Binding ties the editor to the area's column, so whatever is typed lands in the dataset row.
    bind(memAlan[area], m_tblGelisim, DevelopmentAreas::column(area));
    m_tblGelisim->setFieldCaption(DevelopmentAreas::column(area), DevelopmentAreas::caption(area));
    return box;
}

void TfrmGelisimRaporu::firstShow()
{
    m_tblGelisim->setParam(QStringLiteral("id"), m_studentId);
    m_tblGelisim->open();
    // The name comes from the OGRENCI row read when the form was built.
    lblOgrenci->setText(m_student.fullName());
    memAlan[0]->setFocus();
}

void TfrmGelisimRaporu::startRow()
{
    // Already inserting or editing: the pending changes stay where they are.
    if (m_tblGelisim->isEditing())
        return;
    // The first save or paste on a child with no report creates that child's row; the newRecord
    // handler fills in its keys.
    if (m_tblGelisim->isEmpty())
        m_tblGelisim->append();
    else
        m_tblGelisim->edit();
}

void TfrmGelisimRaporu::copyArea(int area)
{
    // Copies what the editor shows, including text that has not been saved yet.
    DevelopmentAreas::slot(area) = memAlan[area]->toPlainText();
}

void TfrmGelisimRaporu::pasteArea(int area)
{
    // setValue needs the dataset in insert or edit mode, so startRow comes first.
    startRow();
    const QString text = DevelopmentAreas::slot(area);
    // An empty slot writes null into the field, so pasting before anything has been copied clears
    // that area.
    m_tblGelisim->setValue(DevelopmentAreas::column(area), text.isEmpty() ? QVariant() : QVariant(text));
}

void TfrmGelisimRaporu::btnKaydetClick()
{
    // Going through startRow lets a save with nothing typed still create or post the row.
    startRow();
    Records::save(*m_tblGelisim);
    Messages::info(QStringLiteral("Bilgiler Kaydedildi."));
}

void TfrmGelisimRaporu::btnSilClick()
{
    // The form closes only when the row was actually removed.
    if (Records::remove(*m_tblGelisim))
        acceptSaved();
}

void TfrmGelisimRaporu::btnYazdirClick()
{
    // Both cursors are locals, so the pointers placed in data below stay valid only while
    // showReport runs.
    DatasetCursor report(m_tblGelisim, DatasetCursor::Rows::CurrentRow);
    DatasetCursor student(m_student.row(), DatasetCursor::Rows::CurrentRow);
    ReportScreenData data;
    data.datasets.insert(QStringLiteral("rpGelisimRapor"), &report);
    data.datasets.insert(QStringLiteral("rpOgrenci"), &student);
    // When the child has no photo file, the path is empty.
    data.pictures.insert(QStringLiteral("Picture3"), m_student.photoPath());
    data.caption = windowTitle();
    ReportService::showReport(QStringLiteral("gelisimraporu"), data, this);
}
