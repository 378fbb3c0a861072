#include "admin/uDonemAktarim.h"

#include "admin/TermRules.h"
#include "admin/TermTransfer.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

#include <QLineEdit>

namespace {

DataGrid *studentGrid(LayoutBuilder &side, Dataset *students, const QString &objectName)
{
    DataGrid *grid = side.grid(students, objectName);
    grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 130);
    grid->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 130);
    grid->setBand(QStringLiteral("Öğrenciler"));
    return grid;
}

} // namespace

TfrmDonemAktarim::TfrmDonemAktarim(QWidget *parent)
    : Form(parent),
      m_terms(new Dataset(&dModulKres->tr, this)),
      m_targetTerms(new Dataset(&dModulKres->tr, this)),
      m_tblHedef(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmDonemAktarim"));
    setWindowTitle(QStringLiteral("Dönem Aktarım"));
    setEscapeCloses(true);
    resize(760, 480);
    m_tblHedef->setSelectSql(TermTransfer::studentsOfTermSql(QStringLiteral("donemi")));

    LayoutBuilder page(this);
    auto *columns = new QHBoxLayout;
    page.layout()->addLayout(columns, 1);

    auto *left = new QVBoxLayout;
    columns->addLayout(left, 1);
    QGroupBox *source = LayoutBuilder(left).groupBox(QStringLiteral("Aktarılacak Öğrenciler"), QStringLiteral("grpKaynak"));
    left->setStretchFactor(source, 1);
    LayoutBuilder sourceBox(source);
    FieldRows filters = sourceBox.rows();
    edtAdi = filters.add(QStringLiteral("Adı"), new QLineEdit(this));
    edtSoyadi = filters.add(QStringLiteral("Soyadı"), new QLineEdit(this));
    cmbDonem = filters.add(QStringLiteral("Dönem"), new LookupCombo(this));
    cmbDonem->setSource(m_terms, QStringLiteral("ID"), QStringLiteral("DONEMADI"));
    ButtonBar listBar = sourceBox.buttonBar();
    btnListele = listBar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"), this,
                             &TfrmDonemAktarim::btnListeleClick);
    btnTumOgrenciler = listBar.add(QStringLiteral("btnTumOgrenciler"), QStringLiteral("Tüm Öğrenciler"), this,
                                   &TfrmDonemAktarim::btnTumOgrencilerClick);
    m_grdSol = studentGrid(sourceBox, &dModulKres->tmpTbl, QStringLiteral("grdSol"));

    auto *middle = new QVBoxLayout;
    columns->addLayout(middle);
    ButtonBar arrows(middle);
    arrows.stretch();
    btnSaga = arrows.add(QStringLiteral("btnSaga"), QStringLiteral(">"), this, &TfrmDonemAktarim::btnSagaClick);
    btnSola = arrows.add(QStringLiteral("btnSola"), QStringLiteral("<"), this, &TfrmDonemAktarim::btnSolaClick);
    btnTumuSaga = arrows.add(QStringLiteral("btnTumuSaga"), QStringLiteral(">>"), this, &TfrmDonemAktarim::btnTumuSagaClick);
    btnTumuSola = arrows.add(QStringLiteral("btnTumuSola"), QStringLiteral("<<"), this, &TfrmDonemAktarim::btnTumuSolaClick);
    arrows.stretch();
    for (QPushButton *arrow : {btnSaga, btnSola, btnTumuSaga, btnTumuSola})
        arrow->setFixedWidth(44);

    auto *right = new QVBoxLayout;
    columns->addLayout(right, 1);
    LayoutBuilder rightSide(right);
    cmbHedefDonem = rightSide.rows().add(QStringLiteral("Hangi Döneme Aktarılacak"), new LookupCombo(this));
    cmbHedefDonem->setSource(m_targetTerms, QStringLiteral("ID"), QStringLiteral("DONEMADI"));
    m_grdSag = studentGrid(rightSide, m_tblHedef, QStringLiteral("grdSag"));

    btnKapat = page.buttonBar().add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);

    connectHandler(cmbHedefDonem, &LookupCombo::keyEdited, this, &TfrmDonemAktarim::cmbHedefDonemChange);
    connectHandler(m_grdSol, &DataGrid::doubleClicked, this, &TfrmDonemAktarim::btnSagaClick);
    connectHandler(m_grdSag, &DataGrid::doubleClicked, this, &TfrmDonemAktarim::btnSolaClick);
}

TfrmDonemAktarim::~TfrmDonemAktarim()
{
    // The scratch dataset is shared: leave it closed rather than shown by a dead grid.
    dModulKres->tmpTbl.close();
}

void TfrmDonemAktarim::firstShow()
{
    dModulKres->openSiniflar();
    dModulKres->tblOgrenimSekli.close();
    dModulKres->tblOgrenimSekli.open();
    TermRules::openBranchTerms(*m_terms);
    TermRules::openBranchTerms(*m_targetTerms);
}

void TfrmDonemAktarim::listStudents(const QVariant &termId, const QString &name, const QString &surname)
{
    Dataset &tmpTbl = dModulKres->tmpTbl;
    tmpTbl.close();
    tmpTbl.setSelectSql(TermTransfer::studentsOfTermSql(QStringLiteral("donem"), !name.isEmpty(), !surname.isEmpty()));
    tmpTbl.setParam(QStringLiteral("donem"), termId);
    if (!name.isEmpty())
        tmpTbl.setParam(QStringLiteral("adi"), name);
    if (!surname.isEmpty())
        tmpTbl.setParam(QStringLiteral("soyadi"), surname);
    tmpTbl.open();
}

void TfrmDonemAktarim::btnListeleClick()
{
    const QVariant chosen = cmbDonem->key();
    listStudents(chosen.isNull() ? QVariant(Oturum.termId) : chosen, edtAdi->text(), edtSoyadi->text());
}

void TfrmDonemAktarim::btnTumOgrencilerClick()
{
    listStudents(Oturum.termId, {}, {});
}

void TfrmDonemAktarim::cmbHedefDonemChange()
{
    m_tblHedef->close();
    if (cmbHedefDonem->key().isNull())
        return;
    m_tblHedef->setParam(QStringLiteral("donemi"), cmbHedefDonem->key());
    m_tblHedef->open();
}

bool TfrmDonemAktarim::targetChosen() const
{
    if (!cmbHedefDonem->key().isNull())
        return true;
    Messages::warning(QStringLiteral("Aktarılacak Dönemi Seçmediniz!"));
    return false;
}

int TfrmDonemAktarim::target() const
{
    return cmbHedefDonem->key().toInt();
}

void TfrmDonemAktarim::btnSagaClick()
{
    if (!targetChosen())
        return;
    const Dataset &tmpTbl = dModulKres->tmpTbl;
    if (tmpTbl.isOpen() && !tmpTbl.isEmpty())
        TermTransfer::addStudent(dModulKres->tr, target(), tmpTbl.value(QStringLiteral("ID")).toInt());
    cmbHedefDonemChange();
}

void TfrmDonemAktarim::btnSolaClick()
{
    if (m_tblHedef->isEmpty())
        return;
    TermTransfer::removeStudents(dModulKres->tr, target(), {m_tblHedef->value(QStringLiteral("ID")).toInt()});
    cmbHedefDonemChange();
}

void TfrmDonemAktarim::btnTumuSagaClick()
{
    if (!targetChosen())
        return;
    TermTransfer::addStudents(dModulKres->tr, target(), TermTransfer::idsOf(dModulKres->tmpTbl));
    cmbHedefDonemChange();
}

void TfrmDonemAktarim::btnTumuSolaClick()
{
    if (m_tblHedef->isEmpty())
        return;
    TermTransfer::removeStudents(dModulKres->tr, target(), TermTransfer::idsOf(*m_tblHedef));
    cmbHedefDonemChange();
}
