#include "admin/uDonemAktarim.h"

#include "admin/TermRules.h"
#include "admin/TermTransfer.h"
#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

#include <QLineEdit>

namespace {

const QString kNoTarget = QStringLiteral("Aktarılacak Dönemi Seçmediniz!");

void addNameColumns(DataGrid *grid)
{
    grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 130);
    grid->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 130);
    grid->setBand(QStringLiteral("Öğrenciler"));
}

} // namespace

TfrmDonemAktarim::TfrmDonemAktarim(QWidget *parent)
    : Form(parent),
      edtAdi(new QLineEdit(this)),
      edtSoyadi(new QLineEdit(this)),
      cmbDonem(new LookupCombo(this)),
      cmbHedefDonem(new LookupCombo(this)),
      m_terms(new Dataset(&dModulKres->tr, this)),
      m_targetTerms(new Dataset(&dModulKres->tr, this)),
      m_tblHedef(new Dataset(&dModulKres->tr, this)),
      m_solModel(new DatasetModel(&dModulKres->tmpTbl, this)),
      m_sagModel(new DatasetModel(m_tblHedef, this)),
      m_grdSol(new DataGrid(this)),
      m_grdSag(new DataGrid(this))
{
    setObjectName(QStringLiteral("frmDonemAktarim"));
    setWindowTitle(QStringLiteral("Dönem Aktarım"));
    setEscapeCloses(true);
    resize(760, 480);
    m_tblHedef->setSelectSql(TermTransfer::studentsOfTermSql(QStringLiteral("donemi")));
    cmbDonem->setSource(m_terms, QStringLiteral("ID"), QStringLiteral("DONEMADI"));
    cmbHedefDonem->setSource(m_targetTerms, QStringLiteral("ID"), QStringLiteral("DONEMADI"));

    LayoutBuilder page(this);
    auto *columns = new QHBoxLayout;
    page.layout()->addLayout(columns, 1);

    auto *left = new QVBoxLayout;
    columns->addLayout(left, 1);
    LayoutBuilder leftSide(left);
    QGroupBox *source = leftSide.groupBox(QStringLiteral("Aktarılacak Öğrenciler"), QStringLiteral("grpKaynak"));
    LayoutBuilder sourceBox(source);
    FieldRows filters = sourceBox.rows();
    filters.add(QStringLiteral("Adı"), edtAdi);
    filters.add(QStringLiteral("Soyadı"), edtSoyadi);
    filters.add(QStringLiteral("Dönem"), cmbDonem);
    ButtonBar listBar = sourceBox.buttonBar();
    btnListele = listBar.add(QStringLiteral("btnListele"), QStringLiteral("Listele"));
    btnTumOgrenciler = listBar.add(QStringLiteral("btnTumOgrenciler"), QStringLiteral("Tüm Öğrenciler"));
    m_grdSol->setObjectName(QStringLiteral("grdSol"));
    addNameColumns(m_grdSol);
    m_grdSol->setModel(m_solModel);
    sourceBox.add(m_grdSol, 1);
    left->setStretchFactor(source, 1);

    auto *middle = new QVBoxLayout;
    columns->addLayout(middle);
    middle->addStretch(1);
    const auto arrow = [this, middle](const QString &name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setFixedWidth(44);
        middle->addWidget(button);
        return button;
    };
    btnSaga = arrow(QStringLiteral("btnSaga"), QStringLiteral(">"));
    btnSola = arrow(QStringLiteral("btnSola"), QStringLiteral("<"));
    btnTumuSaga = arrow(QStringLiteral("btnTumuSaga"), QStringLiteral(">>"));
    btnTumuSola = arrow(QStringLiteral("btnTumuSola"), QStringLiteral("<<"));
    middle->addStretch(1);

    auto *right = new QVBoxLayout;
    columns->addLayout(right, 1);
    LayoutBuilder rightSide(right);
    FieldRows target = rightSide.rows();
    target.add(QStringLiteral("Hangi Döneme Aktarılacak"), cmbHedefDonem);
    m_grdSag->setObjectName(QStringLiteral("grdSag"));
    addNameColumns(m_grdSag);
    m_grdSag->setModel(m_sagModel);
    rightSide.add(m_grdSag, 1);

    ButtonBar bar = page.buttonBar();
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"));

    connect(btnListele, &QPushButton::clicked, this, &TfrmDonemAktarim::btnListeleClick);
    connect(btnTumOgrenciler, &QPushButton::clicked, this, &TfrmDonemAktarim::btnTumOgrencilerClick);
    connect(cmbHedefDonem, &LookupCombo::keyEdited, this, &TfrmDonemAktarim::cmbHedefDonemChange);
    connect(btnSaga, &QPushButton::clicked, this, &TfrmDonemAktarim::btnSagaClick);
    connect(btnSola, &QPushButton::clicked, this, &TfrmDonemAktarim::btnSolaClick);
    connect(btnTumuSaga, &QPushButton::clicked, this, &TfrmDonemAktarim::btnTumuSagaClick);
    connect(btnTumuSola, &QPushButton::clicked, this, &TfrmDonemAktarim::btnTumuSolaClick);
    connect(m_grdSol, &DataGrid::doubleClicked, this, &TfrmDonemAktarim::btnSagaClick);
    connect(m_grdSag, &DataGrid::doubleClicked, this, &TfrmDonemAktarim::btnSolaClick);
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmDonemAktarim::~TfrmDonemAktarim()
{
    // The scratch dataset is shared: leave it closed rather than shown by a dead grid.
    dModulKres->tmpTbl.close();
}

void TfrmDonemAktarim::showScreen()
{
    TfrmDonemAktarim screen;
    Form::execModal(&screen);
}

void TfrmDonemAktarim::firstShow()
{
    if (m_terms->isOpen())
        return;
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
    if (!hasTarget())
        return;
    m_tblHedef->setParam(QStringLiteral("donemi"), cmbHedefDonem->key());
    m_tblHedef->open();
}

bool TfrmDonemAktarim::hasTarget() const
{
    return !cmbHedefDonem->key().isNull();
}

bool TfrmDonemAktarim::moveCurrentRight()
{
    Dataset &tmpTbl = dModulKres->tmpTbl;
    if (!tmpTbl.isOpen() || tmpTbl.isEmpty())
        return false;
    return TermTransfer::addStudent(dModulKres->tr, cmbHedefDonem->key().toInt(),
                                    tmpTbl.value(QStringLiteral("ID")).toInt());
}

void TfrmDonemAktarim::btnSagaClick()
{
    if (!hasTarget()) {
        Messages::warning(kNoTarget);
        return;
    }
    moveCurrentRight();
    cmbHedefDonemChange();
}

void TfrmDonemAktarim::btnSolaClick()
{
    if (!m_tblHedef->isOpen() || m_tblHedef->isEmpty())
        return;
    TermTransfer::removeStudent(dModulKres->tr, cmbHedefDonem->key().toInt(),
                                m_tblHedef->value(QStringLiteral("ID")).toInt());
    cmbHedefDonemChange();
}

void TfrmDonemAktarim::btnTumuSagaClick()
{
    if (!hasTarget()) {
        Messages::warning(kNoTarget);  // once, not once per student
        return;
    }
    Dataset &tmpTbl = dModulKres->tmpTbl;
    if (!tmpTbl.isOpen())
        return;
    for (tmpTbl.first(); !tmpTbl.isEof(); tmpTbl.next())
        moveCurrentRight();
    cmbHedefDonemChange();
}

void TfrmDonemAktarim::btnTumuSolaClick()
{
    // Each pass removes every membership of the first student, so the list
    // shrinks until it is empty; stop should it ever fail to.
    int before = m_tblHedef->isOpen() ? m_tblHedef->rowCount() : 0;
    while (before > 0) {
        m_tblHedef->first();
        btnSolaClick();
        const int after = m_tblHedef->rowCount();
        if (after >= before)
            break;
        before = after;
    }
}
