/*
 * Lists psychologist's notes from one dataset on the main transaction, each joined with its
 * child's name. The list covers all children, or only the one whose id the form was given. New and
 * İncele pass the current row to the entry form modally and reopen the list afterwards. The delete
 * question lives here so that the entry form asks the same one.
 */
#include "counselling/uPsikolog.h"

#include "counselling/uPsikologEkle.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

TfrmPsikolog::TfrmPsikolog(const QVariant &studentId, QWidget *parent)
    : Form(parent), m_studentId(studentId), m_tblPsikolog(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmPsikolog"));
    setWindowTitle(QStringLiteral("Psikolojik-Pedagog Öğrenci Değerlendirme"));
    setEscapeCloses(true);
    resize(1000, 520);
    m_tblPsikolog->setObjectName(QStringLiteral("tblPsikolog"));
    // The child's name is joined rather than looked up in the branch's name list,
    // so notes on children of other branches show whom they are about.
    const QString select = QStringLiteral(
        "select p.*, trim(o.adi || ' ' || o.soyadi) as OGRENCIADI from PSIKOLOJI p"
        " left join ogrenci o on o.id = p.ogrenciid");
    // The student filter is only in the select when an id is given; its :ogrid value is bound in
    // firstShow.
    m_tblPsikolog->setSelectSql(studentId.isNull() ? select + QStringLiteral(" order by p.tarih, p.id")
                                                  : select + QStringLiteral(" where p.ogrenciid=:ogrid order by p.tarih, p.id"));
    m_tblPsikolog->setUpdateTable(QStringLiteral("PSIKOLOJI"));
    m_tblPsikolog->setGenerator(QStringLiteral("GEN_ANEKDOT_ID"));
    // New notes are dated today and, when the form was opened for one child, preset to that child.
    connect(m_tblPsikolog, &Dataset::newRecord, this, [this] {
        m_tblPsikolog->setValue(QStringLiteral("TARIH"), QDate::currentDate());
        if (!m_studentId.isNull())
            m_tblPsikolog->setValue(QStringLiteral("OGRENCIID"), m_studentId);
    });

    LayoutBuilder page(this);
    m_grid = page.grid(m_tblPsikolog, QStringLiteral("grdPsikolog"));
    m_grid->addColumn(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    m_grid->addColumn(QStringLiteral("OGRENCIADI"), QStringLiteral("Öğrenci Adı"), 160);
    m_grid->addColumn(QStringLiteral("NOTLAR"), QStringLiteral("Düşünceler"), 360);
    m_grid->addColumn(QStringLiteral("OZELALAN1"), QStringLiteral("Özel Alan-1"), 100);
    m_grid->addColumn(QStringLiteral("OZELALAN2"), QStringLiteral("Özel Alan-2"), 100);
    m_grid->addColumn(QStringLiteral("OZELALAN3"), QStringLiteral("Özel Alan-3"), 100);
    m_grid->setFilterRowVisible(true);
    m_grid->setRowsFitText(true);
    m_grid->addSummary(QStringLiteral("OGRENCIADI"), SummaryKind::Count, QStringLiteral("Kayıt Sayısı: 0."));
    // Double-clicking a row inspects it, as İncele does.
    connectHandler(m_grid, &DataGrid::doubleClicked, this, &TfrmPsikolog::btnInceleClick);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni "), this, &TfrmPsikolog::btnYeniClick);
    btnIncele = bar.add(QStringLiteral("btnIncele"), QStringLiteral("İncele"), this, &TfrmPsikolog::btnInceleClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmPsikolog::btnSilClick);
    btnExcel = bar.add(QStringLiteral("btnExcel"), QStringLiteral("Excel'e Aktar"), this,
                       [this] { GridExport::exportGrid(QStringLiteral("xls"), m_grid); });
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

// Shared with the entry form's delete button, so both ask the same question.
QString TfrmPsikolog::deleteQuestion()
{
    return QStringLiteral("Bilgiler Silinecek Onaylıyor musunuz?");
}

void TfrmPsikolog::firstShow()
{
    // The parameter must be set before open; with no student the select has no :ogrid to bind.
    if (!m_studentId.isNull())
        m_tblPsikolog->setParam(QStringLiteral("ogrid"), m_studentId);
    m_tblPsikolog->open();
}

void TfrmPsikolog::btnYeniClick()
{
    // The dataset was already opened in firstShow, so append needs no extra query here.
    m_tblPsikolog->append();
    showEntry();
}

void TfrmPsikolog::btnInceleClick()
{
    // An empty list has no current note to inspect.
    if (m_tblPsikolog->isEmpty())
        return;
    showEntry();
}

void TfrmPsikolog::showEntry()
{
    Form::openModal<TfrmPsikologEkle>(m_tblPsikolog, this);
    m_tblPsikolog->reopen();  // the child's name is read with the list
}

void TfrmPsikolog::btnSilClick()
{
    Records::Deletion deletion;
    // The question goes to Records::remove through the deletion settings.
    deletion.question = deleteQuestion();
    Records::remove(*m_tblPsikolog, deletion);
}
