/*
 * The editor for one MUFREDAT row, the shared dataset's current row. Subject, date, teacher and
 * notes are bound to their columns by LayoutBuilder. The description lives in a RichTextEditor,
 * and store() writes it back as RTF. firstShow fills the teacher list from the branch's staff,
 * loads the stored description and then any start file. "Kaydet" runs store() and accepts. A file
 * dropped on the description replaces it once its changes are saved or dropped.
 */
#include "curriculum/uMufredatEkle.h"

#include "curriculum/RichTextEditor.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Records.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

TfrmMufredatEkle::TfrmMufredatEkle(Dataset *tblMufredat, const QString &startFile, QWidget *parent)
    : Form(parent), m_tblMufredat(tblMufredat), m_startFile(startFile)
{
    setObjectName(QStringLiteral("frmMufredatEkle"));
    setWindowTitle(QStringLiteral("Günlük İşlenen Ders"));
    setSettingsStore(QStringLiteral("mufredatekle"));
    resize(820, 640);
    watchDataset(tblMufredat);

    LayoutBuilder page(this);
    // These rows bind each widget to the named column of the list's dataset.
    FieldRows rows = page.rows(tblMufredat);
    edtKonu = rows.addRequired(QStringLiteral("Konu"), new QLineEdit(this), QStringLiteral("KONU"));
    edtKonu->setObjectName(QStringLiteral("edtKonu"));
    edtTarih = rows.addRequired(QStringLiteral("Tarih"), new DateEdit(this), QStringLiteral("TARIH"));
    edtTarih->setObjectName(QStringLiteral("edtTarih"));
    // The teacher list starts empty and is filled in firstShow.
    cmbOgretmen = rows.add(QStringLiteral("Öğretmen"), choiceList({}, this), QStringLiteral("OGRETMEN"));
    cmbOgretmen->setObjectName(QStringLiteral("cmbOgretmen"));
    page.add(new QLabel(QStringLiteral("Açıklama"), this));
    // The stretch of 1 gives the description the spare height of the form.
    edtAciklama = page.add(new RichTextEditor(this), 1);
    FieldRows notes = page.rows(tblMufredat);
    memNotlar = notes.add(QStringLiteral("Notlar"), new QPlainTextEdit(this), QStringLiteral("NOTLAR"));
    memNotlar->setObjectName(QStringLiteral("memNotlar"));
    memNotlar->setMaximumHeight(90);
    tblMufredat->setFieldCaption(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmMufredatEkle::btnKaydetClick);
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);

    // A file dropped on the description comes to fileDropped instead of being pasted as its path.
    connectHandler(edtAciklama, &RichTextEditor::fileDropped, this, &TfrmMufredatEkle::fileDropped);
    // Ctrl+N anywhere on the form empties the description.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this), &QShortcut::activated, edtAciklama,
            &RichTextEditor::newDocument);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_X), this), &QShortcut::activated, this, &QDialog::reject);
}

void TfrmMufredatEkle::firstShow()
{
    // The branch's staff are reread, so the list holds the current names.
    dModulKres->openPersonel();
    QStringList teachers;
    Dataset &staff = dModulKres->tblPersonel;
    const int name = staff.fieldIndex(QStringLiteral("ADISOYADI"));
    for (int row = 0; row < staff.rowCount(); ++row)
        teachers << staff.value(row, name).toString();
    teachers.sort(Qt::CaseInsensitive);
    cmbOgretmen->addItems(teachers);
    // The stored teacher is selected only after the names are added.
    cmbOgretmen->setCurrentText(m_tblMufredat->value(QStringLiteral("OGRETMEN")).toString());

    // setRtf leaves the editor unmodified, so only later edits count as changes.
    edtAciklama->setRtf(m_tblMufredat->value(QStringLiteral("ACIKLAMA")).toString().toUtf8());
    // A start file replaces the stored text just loaded. When the file cannot be read, the stored
    // text stays and a warning names the file.
    if (!m_startFile.isEmpty() && !edtAciklama->loadFile(m_startFile))
        Messages::warning(QStringLiteral("Dosya okunamadı: %1").arg(m_startFile));
    edtKonu->setFocus();
}

// Writes the row with its description; false when the input is refused.
bool TfrmMufredatEkle::store()
{
    // Trimming rejects a subject of spaces only.
    if (edtKonu->text().trimmed().isEmpty()) {
        Messages::warning(QStringLiteral("Dersin konusunu yazınız!"));
        edtKonu->setFocus();
        return false;
    }
    // The date is checked on the dataset field, which the date edit is bound to.
    if (m_tblMufredat->isNull(QStringLiteral("TARIH"))) {
        Messages::warning(QStringLiteral("Dersin tarihini giriniz!"));
        edtTarih->setFocus();
        return false;
    }
    // An existing row's description is rewritten only when it was edited. A new row always gets
    // the editor's content, even when empty.
    if (edtAciklama->isModified() || m_tblMufredat->state() == Dataset::State::Insert)
        m_tblMufredat->setValue(QStringLiteral("ACIKLAMA"), QString::fromLatin1(edtAciklama->rtf()));
    Records::save(*m_tblMufredat);
    // Cleared after saving, so a file dropped afterwards replaces the description without asking.
    edtAciklama->setModified(false);
    return true;
}

void TfrmMufredatEkle::btnKaydetClick()
{
    // The form closes only when store() accepted the input.
    if (store())
        acceptSaved();
}

void TfrmMufredatEkle::fileDropped(const QString &path)
{
    // An unchanged description is replaced without a question.
    if (edtAciklama->isModified()) {
        const Messages::Answer answer = Messages::ask(
            QStringLiteral("“%1” belgesindeki değişiklikler kaydedilsin mi?").arg(edtAciklama->title()));
        if (answer == Messages::Answer::Cancel)
            return;
        // "Yes" saves first; if the input is refused, the description stays. "No" drops the
        // changes and loads the file.
        if (answer == Messages::Answer::Yes && !store())
            return;
    }
    if (!edtAciklama->loadFile(path))
        Messages::warning(QStringLiteral("Dosya okunamadı: %1").arg(path));
}
