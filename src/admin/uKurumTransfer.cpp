/*
 * Moves one student to a term of another branch. The user picks a branch from KURUM, and every
 * time the branch dataset opens or scrolls, the term list is re-queried for that branch's SUBENO.
 * Saving checks that a branch with a non-blank number and a term are chosen, asks for
 * confirmation, and runs BranchTransfer on the form's own transaction. It then accepts the dialog.
 * The student id and enrolment id come from the caller and are passed to the transfer unchanged.
 */
#include "admin/uKurumTransfer.h"

#include "admin/BranchTransfer.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"

#include <QGroupBox>
#include <QLabel>

// The enrolment id is kept as a QVariant and passed on as it is, so a null enrolment also reaches
// BranchTransfer.
TfrmKurumTransfer::TfrmKurumTransfer(int studentId, QVariant enrolmentId, QWidget *parent)
    : Form(parent),
      m_studentId(studentId),
      m_enrolmentId(std::move(enrolmentId)),
      m_tr(new Transaction(&dModulKres->db, this)),
      m_branches(new Dataset(m_tr, this)),
      m_terms(new Dataset(m_tr, this))
{
    setObjectName(QStringLiteral("frmKurumTransfer"));
    setWindowTitle(QStringLiteral("Kurumlar Arası Transfer"));
    setEscapeCloses(true);
    resize(520, 480);
    m_branches->setSelectSql(QStringLiteral("SELECT SUBENO, SIRKETADI FROM KURUM ORDER BY SUBENO"));
    m_terms->setSelectSql(QStringLiteral("SELECT ID, DONEMADI FROM DONEM WHERE SUBENO = :sb ORDER BY ID"));

    LayoutBuilder page(this);
    auto *title = new QLabel(QStringLiteral("Kurumlar Arası Öğrenci Transferi"), this);
    title->setObjectName(QStringLiteral("lblBaslik"));
    page.add(title);
    grdKurum = LayoutBuilder(page.groupBox(QStringLiteral("Aktarılacak Kurum Bilgisi"))).grid(m_branches, QStringLiteral("grdKurum"));
    grdKurum->addColumn(QStringLiteral("SUBENO"), QStringLiteral("Şube No"), 80);
    grdKurum->addColumn(QStringLiteral("SIRKETADI"), QStringLiteral("Şirket Adı"), 300);
    grdDonem = LayoutBuilder(page.groupBox(QStringLiteral("Aktarılacak Dönem Bilgisi"))).grid(m_terms, QStringLiteral("grdDonem"));
    grdDonem->addColumn(QStringLiteral("DONEMADI"), QStringLiteral("Dönem Adı"), 300);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmKurumTransfer::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    connectHandler(m_branches, &Dataset::afterScroll, this, &TfrmKurumTransfer::branchChanged);
    // Both signals run the same reload, so terms appear as soon as the branches open, not only
    // after the user moves.
    connectHandler(m_branches, &Dataset::afterOpen, this, &TfrmKurumTransfer::branchChanged);
}

void TfrmKurumTransfer::firstShow()
{
    m_branches->open();
    grdKurum->setFocus();
}

void TfrmKurumTransfer::branchChanged()
{
    // The terms are closed before the parameter changes so the new value is used when they reopen.
    m_terms->close();
    // With no current branch the parameter is null, and "SUBENO = NULL" matches no row, leaving
    // the term list empty.
    m_terms->setParam(QStringLiteral("sb"),
                      m_branches->currentRow() >= 0 ? m_branches->value(QStringLiteral("SUBENO")) : QVariant());
    m_terms->open();
}

void TfrmKurumTransfer::btnKaydetClick()
{
    // A SUBENO of only spaces trims to empty and is treated as no branch chosen.
    const QString branch = m_branches->currentRow() >= 0 ? m_branches->value(QStringLiteral("SUBENO")).toString().trimmed() : QString();
    if (branch.isEmpty()) {
        Messages::warning(QStringLiteral("Aktarılacak Kurumu Seçmediniz!"));
        return;
    }
    if (m_terms->currentRow() < 0) {
        Messages::warning(QStringLiteral("Aktarılacak Dönemi Seçmediniz!"));
        return;
    }
    if (!Messages::confirm(QStringLiteral("Kurumlar Arası Transferi Onaylıyor musunuz?")))
        return;
    // The term is identified by its ID column, converted to int.
    BranchTransfer::run(*m_tr, {m_studentId, branch, m_terms->value(QStringLiteral("ID")).toInt(), m_enrolmentId});
    Messages::info(QStringLiteral("İşlem Tamamlandı"));
    // Accepting tells the opening card that the transfer ran.
    accept();
}
