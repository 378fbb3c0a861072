/*
 * Lists, adds, deletes and picks the dish definitions of one meal type from YEMEKTANIM. It uses
 * its own dataset on the module's shared transaction. The list is defined and opened on first
 * show, filtered to this meal. Every new record gets TURU set to this meal, so added dishes appear
 * in the filtered list. Picking a dish writes into the given plan dataset's column for the meal;
 * that change is left to the plan form to store.
 */
#include "meals/uYemekTanim.h"

#include "cash/ListQuery.h"
#include "data/uDmodulKres.h"
#include "meals/MealPlan.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyNavigation.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Records.h"

#include <QLineEdit>
#include <QPushButton>

TfrmYemekTanim::TfrmYemekTanim(const QString &meal, Dataset *tblYemekPlan, QWidget *parent)
    : Form(parent),
      edtAciklama(new QLineEdit(this)),
      m_meal(meal),
      m_tblYemekPlan(tblYemekPlan),
      m_tblYemekTanim(new Dataset(&dModulKres->tr, this))
{
    setObjectName(QStringLiteral("frmYemekTanim"));
    setWindowTitle(QStringLiteral("Yemek Tanım"));
    setEscapeCloses(true);
    resize(420, 480);
    m_tblYemekTanim->setObjectName(QStringLiteral("tblYemekTanim"));
    m_tblYemekTanim->setUpdateTable(QStringLiteral("YEMEKTANIM"));
    // Any new record is stamped with this meal, so the "turu" filter in firstShow keeps showing
    // it.
    connectHandler(m_tblYemekTanim, &Dataset::newRecord, this,
                   [this] { m_tblYemekTanim->setValue(QStringLiteral("TURU"), m_meal); });

    LayoutBuilder page(this);
    FieldRows rows = page.rows(m_tblYemekTanim);
    edtAciklama->setObjectName(QStringLiteral("edtAciklama"));
    edtAciklama->setMaxLength(500);
    KeyNavigation::keepEnter(edtAciklama);
    btnEkle = new QPushButton(QStringLiteral("&Ekle"), this);
    btnEkle->setObjectName(QStringLiteral("btnEkle"));
    rows.addLine(QStringLiteral("Açıklama"), {edtAciklama, btnEkle});
    connectHandler(btnEkle, &QPushButton::clicked, this, &TfrmYemekTanim::btnEkleClick);
    // Enter in the text box adds the dish, the same as the button.
    connectHandler(edtAciklama, &QLineEdit::returnPressed, this, &TfrmYemekTanim::btnEkleClick);

    grdYemekler = page.grid(m_tblYemekTanim, QStringLiteral("grdYemekler"));
    grdYemekler->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklamalar"), 360);
    grdYemekler->setRowsFitText(true);
    // A double click on a dish picks it, the same as "<< SEÇ".
    connectHandler(grdYemekler, &DataGrid::doubleClicked, this, &TfrmYemekTanim::btnSecClick);

    ButtonBar bar = page.buttonBar();
    btnSec = bar.add(QStringLiteral("btnSec"), QStringLiteral("<< SEÇ"), this, &TfrmYemekTanim::btnSecClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("&Sil"), this, &TfrmYemekTanim::btnSilClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("&Kapat"), this, &QDialog::reject);
}

void TfrmYemekTanim::firstShow()
{
    // The query runs only when the window is first shown. Ordering by id after aciklama keeps
    // dishes with the same text in a stable order.
    defineList(*m_tblYemekTanim, QStringLiteral("select * from yemektanim where turu = :turu order by aciklama, id"),
               {{QStringLiteral("turu"), m_meal}});
    m_tblYemekTanim->open();
    edtAciklama->setFocus();
}

void TfrmYemekTanim::btnEkleClick()
{
    // Surrounding spaces are trimmed, and blank or space-only input adds nothing.
    const QString dish = edtAciklama->text().trimmed();
    if (dish.isEmpty())
        return;
    m_tblYemekTanim->append();
    m_tblYemekTanim->setValue(QStringLiteral("ACIKLAMA"), dish);
    Records::save(*m_tblYemekTanim);
    // The box is cleared and refocused so that several dishes can be typed one after another.
    edtAciklama->clear();
    edtAciklama->setFocus();
}

// The plan row stays in edit: "Kaydet" of the plan stores the dish, any other close drops it.
void TfrmYemekTanim::btnSecClick()
{
    // With no dishes in the list, nothing is picked and the plan row is left untouched.
    if (m_tblYemekTanim->isEmpty())
        return;
    const QString column = MealPlan::columnOf(m_meal);
    const QString dish = m_tblYemekTanim->value(QStringLiteral("ACIKLAMA")).toString();
    // The column's current text and the picked dish are combined by MealPlan::withDish, and the
    // result is written back to the same column.
    m_tblYemekPlan->setValue(column, MealPlan::withDish(m_tblYemekPlan->value(column).toString(), dish));
}

void TfrmYemekTanim::btnSilClick()
{
    // An empty list has nothing to delete, so no prompt is shown.
    if (!m_tblYemekTanim->isEmpty())
        Records::remove(*m_tblYemekTanim, {QStringLiteral("Silmek İstiyor musunuz?"), {}, true});
}
