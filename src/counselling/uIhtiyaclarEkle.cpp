/*
 * Edits the needs list's current row through bound fields. The status comes from a fixed two-item
 * model, and the group from a list read on the trOku transaction. Each change to quantity or price
 * recomputes the read-only total. The group list opens on first show and is reread after the group
 * editor closes. Saving first checks that a group was chosen, then saves the row and finishes with
 * acceptSaved.
 */
#include "counselling/uIhtiyaclarEkle.h"

#include "counselling/NeedTotal.h"
#include "counselling/uIhtiyacGrup.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/OwnerField.h"
#include "platform/ui/Records.h"

#include <QLineEdit>
#include <QStandardItemModel>

TfrmIhtiyaclarEkle::TfrmIhtiyaclarEkle(Dataset *tblIhtiyaclar, QWidget *parent)
    : Form(parent), m_tblIhtiyaclar(tblIhtiyaclar), m_tblGruplar(new Dataset(&dModulKres->trOku, this)), m_statuses(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("frmIhtiyaclarEkle"));
    setWindowTitle(QStringLiteral("İhtiyaç Ekle"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblIhtiyaclar);
    resize(480, 320);
    m_tblGruplar->setObjectName(QStringLiteral("tblIhtiyacGruplari"));
    m_tblGruplar->setSelectSql(QStringLiteral("select id, grupadi from IHTIYACGRUPLARI order by grupadi, id"));
    // Column 0 holds the stored status value and column 1 its icon and caption; cmbDurumu stores
    // the first and shows the second.
    for (const auto &[value, caption] : {std::pair{0, QStringLiteral("Yeni İhtiyaç")}, std::pair{1, QStringLiteral("Tamamlandı")}}) {
        auto *key = new QStandardItem;
        key->setData(value, Qt::DisplayRole);
        auto *name = new QStandardItem(NeedStatus::icon(value), caption);
        m_statuses->appendRow({key, name});
    }

    LayoutBuilder page(this);
    FieldRows rows = page.rows(tblIhtiyaclar);
    cmbDurumu = rows.add(QStringLiteral("Durumu"), new LookupCombo(this), QStringLiteral("DURUMU"));
    cmbDurumu->setSource(m_statuses, 0, 1);
    edtTarih = rows.add(QStringLiteral("Tarih"), new DateEdit(this), QStringLiteral("TARIH"));
    auto *groupLine = new QWidget(this);
    auto *groupLayout = new QHBoxLayout(groupLine);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    cmbGrup = new LookupCombo(groupLine);
    cmbGrup->setObjectName(QStringLiteral("cmbGrup"));
    cmbGrup->setSource(m_tblGruplar, QStringLiteral("ID"), QStringLiteral("GRUPADI"));
    btnGruplar = new QPushButton(QStringLiteral("---"), groupLine);
    btnGruplar->setObjectName(QStringLiteral("btnGruplar"));
    describe(btnGruplar, QStringLiteral("İhtiyaç Grupları"));
    connectHandler(btnGruplar, &QPushButton::clicked, this, &TfrmIhtiyaclarEkle::btnGruplarClick);
    groupLayout->addWidget(cmbGrup, 1);
    groupLayout->addWidget(btnGruplar);
    // The whole line, combo and button, is labelled and marked required; the field binding is made
    // on the combo alone next.
    rows.addRequired(QStringLiteral("Grup Adı"), groupLine);
    rows.bindField(cmbGrup, QStringLiteral("GRUPID"), QStringLiteral("Grup Adı"));
    // m_group is asked on save whether a group was chosen, and gives this message otherwise.
    m_group = new OwnerField(tblIhtiyaclar, QStringLiteral("GRUPID"), cmbGrup, QStringLiteral("Grup Seçmediniz!"));
    edtAciklama = rows.add(QStringLiteral("Açıklama"), new QLineEdit(this), QStringLiteral("ACIKLAMA"));
    edtMiktari = rows.add(QStringLiteral("Miktarı"), new MoneyEdit(this), QStringLiteral("MIKTARI"));
    edtFiyati = rows.add(QStringLiteral("Fiyatı"), new MoneyEdit(this), QStringLiteral("FIYATI"));
    edtTutari = rows.add(QStringLiteral("Tutarı"), new MoneyEdit(this), QStringLiteral("TUTARI"));
    // The total is only written by computeTotal, so the box takes no typing and no focus.
    edtTutari->setReadOnly(true);
    edtTutari->setFocusPolicy(Qt::NoFocus);
    // Every field change on the list's dataset comes here; computeTotal filters for the changes
    // that matter.
    connect(tblIhtiyaclar, &Dataset::valueChanged, this, &TfrmIhtiyaclarEkle::computeTotal);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmIhtiyaclarEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
}

void TfrmIhtiyaclarEkle::firstShow()
{
    // The group list is read only when the form is shown, not at construction.
    m_tblGruplar->open();
    cmbDurumu->setFocus();
}

void TfrmIhtiyaclarEkle::computeTotal(int row, int column)
{
    const QString field = m_tblIhtiyaclar->field(column).name;
    // Only changes to quantity or price on the row being edited recompute. Writing TUTARI below
    // fires valueChanged again, and this field test stops that from looping.
    if (row != m_tblIhtiyaclar->currentRow() || !m_tblIhtiyaclar->isEditing()
        || (field != QLatin1String("MIKTARI") && field != QLatin1String("FIYATI")))
        return;
    const std::optional<Decimal> total = NeedTotal::of(m_tblIhtiyaclar->value(QStringLiteral("MIKTARI")),
                                                       m_tblIhtiyaclar->value(QStringLiteral("FIYATI")));
    // No total leaves TUTARI empty, for example when the price is empty or the product is too
    // large for 64-bit cents.
    m_tblIhtiyaclar->setValue(QStringLiteral("TUTARI"), total ? QVariant::fromValue(*total) : QVariant());
}

void TfrmIhtiyaclarEkle::btnGruplarClick()
{
    // Groups edited there live in a different dataset, so this list is reread to show added or
    // renamed groups.
    Form::openModal<TfrmIhtiyacGrup>(this);
    m_tblGruplar->reopen();
}

void TfrmIhtiyaclarEkle::btnKaydetClick()
{
    // Without a group nothing is saved and the form stays open.
    if (!m_group->check())
        return;
    Records::save(*m_tblIhtiyaclar);
    acceptSaved();
}
