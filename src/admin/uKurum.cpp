/*
 * Edits the shared tblKurum, one row per branch. A branch grid with the logo below it sits on the
 * left, and editors bound to the same dataset sit on the right. m_newRowTyped records whether a
 * freshly appended row has had any value changed. An untouched new row is dropped when the grid
 * moves and is let through when the screen closes. A second "Yeni " press does not stack another
 * row on it. branchNoMissing guards saving, closing and starting a row against an empty "Şube No".
 * Saving also copies the picture and report folders into Oturum.
 */
#include "admin/uKurum.h"

#include "admin/DefinitionRules.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/MailTo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Records.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmKurum::TfrmKurum(QWidget *parent) : Form(parent), m_tblKurum(&dModulKres->tblKurum)
{
    setObjectName(QStringLiteral("frmKurum"));
    setWindowTitle(QStringLiteral("Kurum Tanımları"));
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(m_tblKurum);
    resize(860, 640);

    LayoutBuilder page(this);
    auto *title = page.add(new QLabel(QStringLiteral("Kurum Tanımları"), this));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The title is scaled from the current font, for example 9 pt becomes 12.6 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    auto *hint = page.add(new QLabel(QStringLiteral(
        "Kurum bilgilerinizi bu ekrandan tanımlayabilirsiniz. Burada tanımladığınız bilgiler raporlarda ve "
        "programın çeşitli bölümlerinde kullanılacaktır."), this));
    hint->setWordWrap(true);

    auto *body = new QHBoxLayout;
    page.layout()->addLayout(body, 1);
    auto *branches = new QVBoxLayout;
    body->addLayout(branches);
    LayoutBuilder branchSide(branches);
    m_grid = branchSide.grid(m_tblKurum, QStringLiteral("grdSubeler"));
    m_grid->addColumn(QStringLiteral("SUBE"), QStringLiteral("Şube Adı"), 140);
    m_grid->addColumn(QStringLiteral("SUBENO"), QStringLiteral("Şube No"), 70);
    m_grid->setMaximumWidth(240);
    // The logo stands under the branches: below the rows the screen no longer
    // fits a 768-pixel screen, and a squeezed form laid the tick box over it.
    FieldRows logo = branchSide.group(QStringLiteral("Kurum Logo"), m_tblKurum);
    imgLogo = logo.bindField(logo.addWide(new PictureBox(this)), QStringLiteral("KURUMLOGO"), QStringLiteral("Kurum Logo"));
    imgLogo->setFixedSize(200, 130);

    auto *fields = new QVBoxLayout;
    body->addLayout(fields, 1);
    FieldRows rows = LayoutBuilder(fields).rows(m_tblKurum);
    // Adds a labelled line edit bound to the given field and returns the editor.
    const auto text = [&rows, this](const QString &label, const QString &field) {
        return rows.add(label, new QLineEdit(this), field);
    };
    edtSirketAdi = text(QStringLiteral("Şirket Adı"), QStringLiteral("SIRKETADI"));
    edtResmiKurumAdi = text(QStringLiteral("Resmi Kurum Adı"), QStringLiteral("RESMIKURUMADI"));
    edtReklamAdi = text(QStringLiteral("Reklam Adı"), QStringLiteral("REKLAMISMI"));
    edtTelefon1 = text(QStringLiteral("Telefon-1"), QStringLiteral("TELEFON1"));
    edtTelefon2 = text(QStringLiteral("Telefon-2"), QStringLiteral("TELEFON2"));
    edtTelefon3 = text(QStringLiteral("Telefon-3"), QStringLiteral("TELEFON3"));
    memAdres = rows.add(QStringLiteral("Adres"), new QPlainTextEdit(this), QStringLiteral("ADRES"));
    memAdres->setMaximumHeight(60);
    edtEmail = new QLineEdit(this);
    btnMail = new QPushButton(QStringLiteral("@"), this);
    describe(btnMail, QStringLiteral("Bu adrese e-posta yaz"));
    // The e-mail line carries the mail button beside the editor, so the line is laid out first and
    // the editor is bound separately.
    rows.addLine(QStringLiteral("E-Mail Adresi"), {edtEmail, btnMail});
    rows.bindField(edtEmail, QStringLiteral("EMAIL"), QStringLiteral("E-Mail Adresi"));
    connectHandler(btnMail, &QPushButton::clicked, this, &TfrmKurum::btnMailClick);
    edtVergiDairesi = text(QStringLiteral("Vergi Dairesi"), QStringLiteral("VERGIDAIRESI"));
    edtVergiNo = text(QStringLiteral("Vergi No"), QStringLiteral("VERGINO"));
    edtSube = text(QStringLiteral("Şube Adı"), QStringLiteral("SUBE"));
    // "Şube No" is added as a required row; branchNoMissing below also enforces it.
    edtSubeNo = rows.addRequired(QStringLiteral("Şube No"), new QLineEdit(this), QStringLiteral("SUBENO"));
    // Builds one official's line and hands the new editors back through the reference parameters.
    // For n = 2 the label is "Yetkili(2)" and the fields are GOREVLI2 and GOREVI2.
    const auto official = [&rows, this](int n, QLineEdit *&name, QLineEdit *&position) {
        const QString label = QStringLiteral("Yetkili(%1)").arg(n);
        name = new QLineEdit(this);
        position = new QLineEdit(this);
        auto *positionLabel = new QLabel(QStringLiteral("Görevi"), this);
        positionLabel->setBuddy(position);
        rows.addLine(label, {name, positionLabel, position});
        rows.bindField(name, QStringLiteral("GOREVLI%1").arg(n), label);
        rows.bindField(position, QStringLiteral("GOREVI%1").arg(n), QStringLiteral("Görevi"));
    };
    official(1, edtYetkili1, edtGorevi1);
    official(2, edtYetkili2, edtGorevi2);
    edtRaporYolu = text(QStringLiteral("Rapor Yolu"), QStringLiteral("TASARIMDOSYAYOLU"));
    edtResimYolu = text(QStringLiteral("Resim Yolu"), QStringLiteral("RESIMDOSYAYOLU"));
    chkCallerId = rows.addWide(new QCheckBox(QStringLiteral("ARAYAN NUMAYAYI GÖSTEREN SİSTEMİ KULLAN"), this),
                               QStringLiteral("CALLERIDKULLAN"));
    // The stretch keeps the rows packed at the top when the form is taller than they need.
    fields->addStretch(1);

    ButtonBar bar = page.buttonBar();
    btnYeni = bar.add(QStringLiteral("btnYeni"), QStringLiteral("Yeni "), this, &TfrmKurum::btnYeniClick);
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmKurum::btnKaydetClick);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral("Sil"), this, &TfrmKurum::btnSilClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);

    // A new row counts as typed into once a value of it changes after its defaults.
    connect(m_tblKurum, &Dataset::newRecord, this, [this] { m_newRowTyped = false; });
    connect(m_tblKurum, &Dataset::valueChanged, this, [this] {
        // Only value changes made while inserting count; edits to an existing branch leave the
        // flag alone.
        if (m_tblKurum->state() == Dataset::State::Insert)
            m_newRowTyped = true;
    });
    // Clicking another branch leaves a new row nobody typed into: it is dropped
    // and the grid moves on, so grid and editors show the same row.
    connectHandler(m_grid, &DataGrid::currentRowChanged, this, [this] {
        // The cancel happens before the editors follow the new row, so the untyped row never stays
        // on screen with the grid elsewhere.
        if (untouchedNewRow())
            m_tblKurum->cancel();
    });
}

void TfrmKurum::firstShow()
{
    // Closing before opening forces a fresh read even when another screen left the shared table
    // open.
    m_tblKurum->close();
    m_tblKurum->open();
    edtSirketAdi->setFocus();
}

// Returns true only when an open, non-empty table's current SUBENO is blank after trimming (for
// example "  "). In that case it also shows the warning and focuses the editor. A closed or empty
// table reports nothing missing.
bool TfrmKurum::branchNoMissing()
{
    if (!m_tblKurum->isOpen() || m_tblKurum->isEmpty())
        return false;  // no row to complete
    if (!m_tblKurum->value(QStringLiteral("SUBENO")).toString().trimmed().isEmpty())
        return false;
    Messages::warning(QStringLiteral("Şube No alanını boş bırakamazsınız!"));
    edtSubeNo->setFocus();
    return true;
}

bool TfrmKurum::untouchedNewRow() const
{
    // True while inserting a row whose values have not changed since newRecord reset the flag.
    return m_tblKurum->state() == Dataset::State::Insert && !m_newRowTyped;
}

// Because of the short-circuit, an untouched new row closes without the "Şube No" warning being
// shown.
bool TfrmKurum::canClose()
{
    // "Yeni " pressed by mistake: the empty row is dropped when the screen closes.
    return untouchedNewRow() || !branchNoMissing();
}

// Cases: an untouched new row means nothing is appended, only focus moves. When the table is not
// editing, a row is appended. When it is editing with "Şube No" filled, the append posts the
// edited row first. When it is editing with "Şube No" blank, branchNoMissing warns and nothing is
// appended.
void TfrmKurum::btnYeniClick()
{
    // Starting a row posts the one being edited: never one without its "Şube No".
    if (!untouchedNewRow() && (!m_tblKurum->isEditing() || !branchNoMissing()))
        m_tblKurum->append();
    edtSirketAdi->setFocus();
}

void TfrmKurum::btnKaydetClick()
{
    // A blank "Şube No" stops the save before anything is written.
    if (branchNoMissing())
        return;
    Records::save(*m_tblKurum);
    edtSirketAdi->setFocus();
    // The folders are taken from the editors after the save, so the session uses them without
    // re-reading KURUM.
    Oturum.pictureFolder = edtResimYolu->text();
    Oturum.designFolder = edtRaporYolu->text();
    Messages::info(QStringLiteral("Bilgiler Kaydedildi."));
}

void TfrmKurum::btnSilClick()
{
    // Records::remove gets the question and a refusal callback. The callback asks DefinitionRules
    // for a refusal with Guarded::Branch and the current row's SUBENO, on tblKurum's own
    // transaction.
    Records::remove(*m_tblKurum, {.question = QStringLiteral("Kurum Tanımını Silmek İstiyor musunuz?"),
                                  .refusal = [this] {
                                      return DefinitionRules::deletionRefusal(*m_tblKurum->transaction(),
                                                                              DefinitionRules::Guarded::Branch,
                                                                              m_tblKurum->value(QStringLiteral("SUBENO")));
                                  }});
}

void TfrmKurum::btnMailClick()
{
    // Uses whatever is in the e-mail editor at the moment of the click, saved or not.
    openMailTo(edtEmail->text());
}
