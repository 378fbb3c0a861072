/*
 * Defines classes on the shared tblSiniflar through DefinitionListForm, guarded as Class. The grid
 * resolves KURS through a model over tblKur and OGRETMEN through a model over a teacher query
 * filtered by the session's branch. openLists re-reads the courses, the classes and that teacher
 * query. The extra button marks every student of the current class complete for the session's
 * term, after a confirmation.
 */
#include "admin/uSiniflar.h"

#include "data/uDmodulKres.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/Messages.h"
#include "session/Oturum.h"

#include <QPushButton>

TfrmSiniflar::TfrmSiniflar(QWidget *parent)
    : DefinitionListForm(&dModulKres->tblSiniflar, DefinitionRules::Guarded::Class, parent),
      m_ogretmenler(new Dataset(&dModulKres->tr, this)),
      m_kurslarModel(new DatasetModel(&dModulKres->tblKur, this)),
      m_ogretmenlerModel(new DatasetModel(m_ogretmenler, this))
{
    setObjectName(QStringLiteral("frmSiniflar"));
    setWindowTitle(QStringLiteral("Sınıf Tanımları"));
    resize(980, 460);
    // Teachers come from PERSONEL filtered by the query's fixed flags and by the :sube parameter
    // set in openLists.
    m_ogretmenler->setSelectSql(
        QStringLiteral("SELECT * FROM PERSONEL where durumu=0 and ogretmenmi=1 and subeno=:sube"));

    DataGrid *g = grid();
    g->addColumn(QStringLiteral("SINIFADI"), QStringLiteral("Sınıf Adı"), 140);
    // KURS appears twice: this column picks the course by its KUR name, while the next one shows
    // the same course's ACIKLAMA read-only.
    g->addColumn(QStringLiteral("KURS"), QStringLiteral("Kurs"), 120)
        .lookup(m_kurslarModel, QStringLiteral("ID"), QStringLiteral("KUR"))
        .listCaption(QStringLiteral("Kurslar"));
    g->addColumn(QStringLiteral("KURS"), QStringLiteral("Kurs Açıklaması"), 160)
        .lookup(m_kurslarModel, QStringLiteral("ID"), QStringLiteral("ACIKLAMA"))
        .readOnly();
    g->addColumn(QStringLiteral("OGRETMEN"), QStringLiteral("Öğretmen"), 140)
        .lookup(m_ogretmenlerModel, QStringLiteral("ID"), QStringLiteral("ADISOYADI"))
        .dropDownRows(15);
    g->addColumn(QStringLiteral("KAPASITE"), QStringLiteral("Kapasitesi"), 70, ColumnKind::Number);
    g->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Notlar"), 160);
    g->addColumn(QStringLiteral("OZELALAN1"), QStringLiteral("Durumu"), 100)
        .choices({QStringLiteral("Tamamlandı"), QStringLiteral("Devam Ediyor")});
    // DURUMU stays on the dataset but is hidden from the grid.
    g->addColumn(QStringLiteral("DURUMU"), QStringLiteral("Sınıf Durumu"), 90).hidden();

    btnSinifTamamlandi = addButton(QStringLiteral("btnSinifTamamlandi"), QStringLiteral("Sınıf Tamamlandı"));
    connectHandler(btnSinifTamamlandi, &QPushButton::clicked, this, &TfrmSiniflar::btnSinifTamamlandiClick);
}

// tblKur is closed and reopened so course edits made elsewhere show up in the lookup.
void TfrmSiniflar::openLists()
{
    dModulKres->tblKur.close();
    dModulKres->tblKur.open();
    dModulKres->openSiniflar();
    m_ogretmenler->close();
    // The branch is bound between close and open, so a change of Oturum.branchNo takes effect on
    // each call.
    m_ogretmenler->setParam(QStringLiteral("sube"), Oturum.branchNo);
    m_ogretmenler->open();
}

void TfrmSiniflar::btnSinifTamamlandiClick()
{
    // With no class row there is nothing to complete.
    if (dataset()->isEmpty())
        return;
    if (!Messages::confirm(QStringLiteral("Sınıfın tüm öğrencilerinin eğitim durumu Tamamlandı yapılacak!")))
        return;
    // Completion is applied to the current class row for the session's term.
    DefinitionRules::completeClass(*dataset(), Oturum.termId);
}
