/*
 * Drives the term transfer screen. The left list holds the students of a chosen term, optionally
 * narrowed by whole first or last name, and the right list holds the members of the target term.
 * The arrow buttons add or remove memberships through TermTransfer on the main transaction. After
 * each move the right list is reloaded through cmbHedefDonemChange, and lblSonuc says what
 * happened. Both term lookups are opened in firstShow. The right list's statement is fixed once,
 * while the left list's statement is rebuilt on every listing because the name filters change it.
 */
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

// Both grids get the same columns, band and count footer, so the two sides read alike. The footer
// shows "Öğrenci Sayısı: 0" until rows arrive.
DataGrid *studentGrid(LayoutBuilder &side, Dataset *students, const QString &objectName)
{
    DataGrid *grid = side.grid(students, objectName);
    grid->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 130);
    grid->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 130);
    grid->setBand(QStringLiteral("Öğrenciler"));
    grid->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("Öğrenci Sayısı: 0"));
    return grid;
}

// Joins the current row's first and last name for the result label, e.g. "Ali" and "Kaya" give
// "Ali Kaya".
QString fullName(const Dataset &students)
{
    return students.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ')
           + students.value(QStringLiteral("SOYADI")).toString();
}

} // namespace

// All four datasets run on dModulKres->tr and are owned by the form, so the screen's lists are its
// own and start empty.
TfrmDonemAktarim::TfrmDonemAktarim(QWidget *parent)
    : Form(parent),
      m_terms(new Dataset(&dModulKres->tr, this)),
      m_targetTerms(new Dataset(&dModulKres->tr, this)),
      m_tblKaynak(new Dataset(&dModulKres->tr, this)),
      m_tblHedef(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmDonemAktarim"));
    setWindowTitle(QStringLiteral("Dönem Aktarım"));
    setEscapeCloses(true);
    resize(760, 480);
    // Only the :donemi parameter of the right list changes later, so its statement is set just
    // once here.
    m_tblHedef->setSelectSql(TermTransfer::studentsOfTermSql(QStringLiteral("donemi")));

    LayoutBuilder page(this);
    auto *columns = new QHBoxLayout;
    page.layout()->addLayout(columns, 1);

    auto *left = new QVBoxLayout;
    columns->addLayout(left, 1);
    // The source group gets the left column's spare height, so the student grid rather than the
    // filters grows with the window.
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
    m_grdSol = studentGrid(sourceBox, m_tblKaynak, QStringLiteral("grdSol"));

    auto *middle = new QVBoxLayout;
    columns->addLayout(middle);
    ButtonBar arrows(middle);
    arrows.stretch();
    btnSaga = arrows.add(QStringLiteral("btnSaga"), QStringLiteral(">"), this, &TfrmDonemAktarim::btnSagaClick);
    btnSola = arrows.add(QStringLiteral("btnSola"), QStringLiteral("<"), this, &TfrmDonemAktarim::btnSolaClick);
    btnTumuSaga = arrows.add(QStringLiteral("btnTumuSaga"), QStringLiteral(">>"), this, &TfrmDonemAktarim::btnTumuSagaClick);
    btnTumuSola = arrows.add(QStringLiteral("btnTumuSola"), QStringLiteral("<<"), this, &TfrmDonemAktarim::btnTumuSolaClick);
    arrows.stretch();
    // A fixed width keeps the four arrow buttons equally narrow between the two stretching grids.
    for (QPushButton *arrow : {btnSaga, btnSola, btnTumuSaga, btnTumuSola})
        arrow->setFixedWidth(44);
    describe(btnSaga, QStringLiteral("Seçili öğrenciyi döneme aktar"));
    describe(btnSola, QStringLiteral("Seçili öğrenciyi dönemden çıkar"));
    describe(btnTumuSaga, QStringLiteral("Listelenen bütün öğrencileri döneme aktar"));
    describe(btnTumuSola, QStringLiteral("Dönemin bütün öğrencilerini çıkar"));

    auto *right = new QVBoxLayout;
    columns->addLayout(right, 1);
    LayoutBuilder rightSide(right);
    cmbHedefDonem = rightSide.rows().add(QStringLiteral("Hangi Döneme Aktarılacak"), new LookupCombo(this));
    cmbHedefDonem->setSource(m_targetTerms, QStringLiteral("ID"), QStringLiteral("DONEMADI"));
    m_grdSag = studentGrid(rightSide, m_tblHedef, QStringLiteral("grdSag"));

    ButtonBar bottom = page.buttonBar(false);
    lblSonuc = new QLabel(this);
    lblSonuc->setObjectName(QStringLiteral("lblSonuc"));
    bottom.layout()->addWidget(lblSonuc, 1);
    btnKapat = bottom.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);

    // Only a key edited by the user reloads the right list; the move handlers call the same slot
    // themselves after each change.
    connectHandler(cmbHedefDonem, &LookupCombo::keyEdited, this, &TfrmDonemAktarim::cmbHedefDonemChange);
    // Double-clicking a row on either side does the same as the single arrow pointing away from
    // that side.
    connectHandler(m_grdSol, &DataGrid::doubleClicked, this, &TfrmDonemAktarim::btnSagaClick);
    connectHandler(m_grdSag, &DataGrid::doubleClicked, this, &TfrmDonemAktarim::btnSolaClick);
}

void TfrmDonemAktarim::firstShow()
{
    // Each combo has its own dataset of the branch's terms, and both are opened the same way.
    dModulKres->openClassLookups();
    TermRules::openBranchTerms(*m_terms);
    TermRules::openBranchTerms(*m_targetTerms);
}

// The dataset is closed before the statement is replaced, because the statement differs with the
// filters. A parameter is bound only when its filter is active, matching the flags passed to
// studentsOfTermSql, so an empty name means no filter. The result label is cleared because it
// described an earlier move.
void TfrmDonemAktarim::listStudents(const QVariant &termId, const QString &name, const QString &surname)
{
    m_tblKaynak->close();
    m_tblKaynak->setSelectSql(
        TermTransfer::studentsOfTermSql(QStringLiteral("donem"), !name.isEmpty(), !surname.isEmpty()));
    m_tblKaynak->setParam(QStringLiteral("donem"), termId);
    if (!name.isEmpty())
        m_tblKaynak->setParam(QStringLiteral("adi"), name);
    if (!surname.isEmpty())
        m_tblKaynak->setParam(QStringLiteral("soyadi"), surname);
    m_tblKaynak->open();
    lblSonuc->clear();
}

void TfrmDonemAktarim::btnListeleClick()
{
    const QVariant chosen = cmbDonem->key();
    // A null key means no term was picked, and the session's term is listed instead. For example,
    // an empty combo plus "Ali" in Adı lists the session term's students whose first name is
    // exactly Ali.
    listStudents(chosen.isNull() ? QVariant(Oturum.termId) : chosen, edtAdi->text(), edtSoyadi->text());
}

void TfrmDonemAktarim::btnTumOgrencilerClick()
{
    // Ignores the combo and both name boxes and always lists the whole session term.
    listStudents(Oturum.termId, {}, {});
}

void TfrmDonemAktarim::cmbHedefDonemChange()
{
    // Closing first leaves the right list empty when no target is chosen, instead of showing the
    // previous term's members.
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
    // A null key would give 0. The add handlers check targetChosen first. The remove handlers need
    // a non-empty right list, which is open only after cmbHedefDonemChange bound a non-null key.
    return cmbHedefDonem->key().toInt();
}

QString TfrmDonemAktarim::targetName() const
{
    return cmbHedefDonem->currentText();
}

void TfrmDonemAktarim::movedIn(int added, int listed)
{
    // Example: 10 listed and 7 added gives "7 öğrenci … dönemine aktarıldı. 3 öğrenci zaten bu
    // dönemdeydi." When nobody was already a member, the second sentence is left out.
    QString text = QStringLiteral("%1 öğrenci %2 dönemine aktarıldı.").arg(added).arg(targetName());
    if (const int already = listed - added; already > 0)
        text += QStringLiteral(" %1 öğrenci zaten bu dönemdeydi.").arg(already);
    lblSonuc->setText(text);
}

void TfrmDonemAktarim::movedOut(const QString &who)
{
    lblSonuc->setText(QStringLiteral("%1 %2 döneminden çıkarıldı.").arg(who, targetName()));
}

void TfrmDonemAktarim::btnSagaClick()
{
    if (!targetChosen())
        return;
    // Nothing listed yet, or an empty list, means there is no current student to move, so nothing
    // happens silently.
    if (!m_tblKaynak->isOpen() || m_tblKaynak->isEmpty())
        return;
    const QString who = fullName(*m_tblKaynak);
    // The student is the left grid's current row. A false result means the student was already a
    // member, and the label then says so instead of reporting a transfer.
    const bool added = TermTransfer::addStudent(dModulKres->tr, target(), m_tblKaynak->value(QStringLiteral("ID")).toInt());
    // Reloads the right list so the new member appears and its count footer updates.
    cmbHedefDonemChange();
    lblSonuc->setText(added ? QStringLiteral("%1 %2 dönemine aktarıldı.").arg(who, targetName())
                            : QStringLiteral("%1 zaten %2 döneminde.").arg(who, targetName()));
}

void TfrmDonemAktarim::btnSolaClick()
{
    if (!m_tblHedef->isOpen() || m_tblHedef->isEmpty())
        return;
    // The name is read before cmbHedefDonemChange closes and reopens the right list, after which
    // the current row need not be the removed student.
    const QString who = fullName(*m_tblHedef);
    // A one-element list reuses the bulk removal and its single commit.
    TermTransfer::removeStudents(dModulKres->tr, target(), {m_tblHedef->value(QStringLiteral("ID")).toInt()});
    cmbHedefDonemChange();
    movedOut(who);
}

void TfrmDonemAktarim::btnTumuSagaClick()
{
    if (!targetChosen())
        return;
    // Every listed ID is passed, members or not. addStudents skips existing members, and the
    // difference between listed and added becomes the "already" count in movedIn.
    const QList<int> listed = TermTransfer::idsOf(*m_tblKaynak);
    const int added = TermTransfer::addStudents(dModulKres->tr, target(), listed);
    cmbHedefDonemChange();
    movedIn(added, int(listed.size()));
}

void TfrmDonemAktarim::btnTumuSolaClick()
{
    if (!m_tblHedef->isOpen() || m_tblHedef->isEmpty())
        return;
    // The IDs are collected before the removal, because the reload that follows empties the right
    // list. Their count feeds the label, e.g. "12 öğrenci … döneminden çıkarıldı."
    const QList<int> members = TermTransfer::idsOf(*m_tblHedef);
    TermTransfer::removeStudents(dModulKres->tr, target(), members);
    cmbHedefDonemChange();
    movedOut(QStringLiteral("%1 öğrenci").arg(members.size()));
}
