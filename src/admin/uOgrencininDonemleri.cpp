/*
 * Shows the terms a student belongs to and adds the student to another term of the branch. The
 * first tab joins donemogrenci to donem on the student id. The second tab offers the branch's
 * terms in a combo and adds the student through TermTransfer::addStudent. Both datasets and the
 * transfer use the shared dModulKres->tr. After a successful transfer, the first tab's list is
 * re-queried so the new term appears.
 */
#include "admin/uOgrencininDonemleri.h"

#include "admin/TermRules.h"
#include "admin/TermTransfer.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"

#include <QTabWidget>

TfrmOgrencininDonemleri::TfrmOgrencininDonemleri(int studentId, QWidget *parent)
    : Form(parent),
      pages(new QTabWidget(this)),
      m_studentId(studentId),
      m_terms(new Dataset(&dModulKres->tr, this)),
      m_tblDonemleri(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmOgrencininDonemleri"));
    setWindowTitle(QStringLiteral("Öğrencinin Dönemleri"));
    setEscapeCloses(true);
    resize(420, 320);
    m_tblDonemleri->setSelectSql(QStringLiteral(
        "select d.donemadi from donemogrenci don,donem d where don.ogrenciid=:ogr and don.donem=d.id"));

    LayoutBuilder page(this);
    page.add(pages, 1);

    auto *terms = new QWidget(pages);
    pages->addTab(terms, QStringLiteral("Öğrencinin Dönemleri"));
    LayoutBuilder(terms).grid(m_tblDonemleri, QStringLiteral("grdDonemler"))
        ->addColumn(QStringLiteral("DONEMADI"), QStringLiteral("Dönem Adı"), 240);

    auto *transfer = new QWidget(pages);
    pages->addTab(transfer, QStringLiteral("Dönem Aktar"));
    LayoutBuilder transferPage(transfer);
    cmbDonem = transferPage.rows().add(QStringLiteral("Aktarılacak Dönem"), new LookupCombo(this));
    cmbDonem->setSource(m_terms, QStringLiteral("ID"), QStringLiteral("DONEMADI"));
    transferPage.add(new QLabel(QStringLiteral("Bilgilerin Aktarılacağı Yeni Dönemi Seçiniz."), transfer));
    btnAktar = transferPage.buttonBar().add(QStringLiteral("btnAktar"), QStringLiteral("Aktar"), this,
                                            &TfrmOgrencininDonemleri::btnAktarClick);
    transferPage.layout()->addStretch(1);

    btnKapat = page.buttonBar().add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmOgrencininDonemleri::firstShow()
{
    // The parameter must be set before open, since the query filters on :ogr.
    m_tblDonemleri->setParam(QStringLiteral("ogr"), m_studentId);
    m_tblDonemleri->open();
    // TermRules fills m_terms, which is the combo's source.
    TermRules::openBranchTerms(*m_terms);
}

void TfrmOgrencininDonemleri::btnAktarClick()
{
    // A null key means no term was picked in the combo.
    if (cmbDonem->key().isNull()) {
        Messages::warning(QStringLiteral("Aktarılacak Dönemi Seçmediniz!"));
        return;
    }
    // On a false return, neither the message nor the refresh happens.
    if (!TermTransfer::addStudent(dModulKres->tr, cmbDonem->key().toInt(), m_studentId))
        return;
    Messages::info(QStringLiteral("Veriler Aktarıldı."));
    // Re-querying the list shows the term just added.
    m_tblDonemleri->reopen();
}
