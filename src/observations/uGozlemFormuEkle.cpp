/*
 * Edits one observation form in place: the list's dataset row that the dialog is handed, whether
 * it is a new appended row or a stored one. The constructor lays out one editor per field of the
 * kind, with the memo fields split over two columns. For a stored row that already has a child, it
 * locks the child box and adds a post check that refuses a changed child. firstShow opens the
 * lookups the boxes read from. Kaydet, Sil and Yazdır then work on that same row, and a successful
 * save or removal closes the dialog through acceptSaved.
 */
#include "observations/uGozlemFormuEkle.h"

#include "data/uDmodulKres.h"
#include "observations/ObservationKind.h"
#include "platform/db/DbError.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Records.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <vector>

namespace {

// The child's column, read both by the guard on stored forms and by Kaydet's check for a missing
// child.
const QString kStudent = QStringLiteral("OGRENCIID");

} // namespace

TfrmGozlemFormuEkle::TfrmGozlemFormuEkle(const ObservationKind &kind, Dataset *tblGozlem, QWidget *parent)
    : Form(parent), m_kind(kind), m_tblGozlem(tblGozlem)
{
    setObjectName(QStringLiteral("frm") + kind.objectName + QStringLiteral("Ekle"));
    setWindowTitle(kind.listCaption);
    setEscapeCloses(true);
    setEnterMovesFocus(true);
    watchDataset(tblGozlem);  // "Kapat" abandons what was typed
    resize(860, 640);
    buildEditors();
    // Must come after buildEditors, because it disables cmbOgrenci, which buildEditors creates.
    guardStoredStudent();
}

void TfrmGozlemFormuEkle::buildEditors()
{
    LayoutBuilder page(this);
    auto *title = page.add(new QLabel(m_kind.title, this));
    title->setObjectName(QStringLiteral("lblBaslik"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel { background: white; color: black; padding: 10px;"
                                        " font-size: 15pt; font-weight: bold; }"));

    // Line, date, child and teacher editors stack in these rows above the memo columns, in the
    // order the kind lists them.
    FieldRows rows = page.rows(m_tblGozlem);
    auto *memoColumns = new QHBoxLayout;
    std::vector<FieldRows> memos;
    // Two form layouts with equal stretch, so the two memo columns share the width evenly.
    for (int i = 0; i < 2; ++i) {
        auto *form = new QFormLayout;
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);  // long captions above their memo
        memoColumns->addLayout(form, 1);
        memos.emplace_back(form, m_tblGozlem);
    }
    // Counts only memo fields, so the 1st, 3rd and 5th memo go left and the 2nd and 4th go right,
    // whatever non-memo fields come between them.
    int memoIndex = 0;
    for (const ObservationKind::Field &f : m_kind.fields) {
        QWidget *editor = nullptr;
        switch (f.editor) {
        case ObservationKind::Editor::Student:
            // A required row: the box stores the child's ID and shows ISIM from the branch's name
            // list, which firstShow opens.
            cmbOgrenci = rows.addRequired(f.caption, new LookupCombo(this), f.field);
            cmbOgrenci->setObjectName(QStringLiteral("cmbOgrenci"));
            cmbOgrenci->setSource(&dModulKres->tblOgrenci_isim, QStringLiteral("ID"), QStringLiteral("ISIM"));
            cmbOgrenci->setHeader(QStringLiteral("Adı Soyadı"));
            cmbOgrenci->setDropDownRows(20);
            editor = cmbOgrenci;
            break;
        case ObservationKind::Editor::Date:
            edtTarih = rows.add(f.caption, new DateEdit(this), f.field);
            edtTarih->setObjectName(QStringLiteral("edtTarih"));
            editor = edtTarih;
            break;
        // The teacher box starts with no choices; firstShow fills it from the staff table once the
        // dialog is shown.
        case ObservationKind::Editor::Teacher:
            // The name itself is stored: a teacher who has left still shows on her forms.
            cmbOgretmen = rows.add(f.caption, choiceList({}, this), f.field);
            cmbOgretmen->setObjectName(QStringLiteral("cmbOgretmen"));
            editor = cmbOgretmen;
            break;
        case ObservationKind::Editor::Line:
            editor = rows.add(f.caption, new QLineEdit(this), f.field);
            editor->setObjectName(QStringLiteral("edt") + f.field);
            break;
        case ObservationKind::Editor::Memo: {
            // Two to a row, read (and tabbed through) left to right in screen order.
            FieldRows &column = memos[memoIndex++ % 2];
            editor = column.add(f.caption, new QPlainTextEdit(this), f.field);
            editor->setObjectName(QStringLiteral("mem") + f.field);
            editor->setMinimumHeight(70);
            break;
        }
        }
        // Keyed by column name for editor(); if a kind listed the same column twice, the later
        // editor would replace the earlier one here.
        m_editors.insert(f.field, editor);
    }
    // Stretch 1 gives the memo columns the spare height when the dialog grows.
    page.layout()->addLayout(memoColumns, 1);

    ButtonBar bar = page.buttonBar();
    btnKaydet = bar.add(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"), this, &TfrmGozlemFormuEkle::btnKaydetClick);
    // Rejecting leaves the row unsaved; the dataset watch set up in the constructor drops what was
    // typed.
    btnKapat = bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    btnSil = bar.add(QStringLiteral("btnSil"), QStringLiteral(" Sil"), this, &TfrmGozlemFormuEkle::btnSilClick);
    btnYazdir = bar.add(QStringLiteral("btnYazdir"), QStringLiteral("Yazdır"), this, &TfrmGozlemFormuEkle::btnYazdirClick);
}

void TfrmGozlemFormuEkle::guardStoredStudent()
{
    // A stored form stays with its child. A stored form without one (written by
    // an older program) may still be given its child once.
    if (m_tblGozlem->state() == Dataset::State::Insert || m_tblGozlem->isNull(kStudent))
        return;
    // The box is only disabled; the post check below is what actually refuses a change made by
    // other means.
    cmbOgrenci->setEnabled(false);
    // The child as stored when the dialog opened, captured by value for the check.
    const QVariant stored = m_tblGozlem->value(kStudent);
    // Runs when the dataset posts: in Edit state, a child that differs from the captured one
    // (stored 17, now 23) throws DbError and the post is refused; inserts are not checked.
    m_tblGozlem->addPostCheck(this, [this, stored] {
        if (m_tblGozlem->state() == Dataset::State::Edit && m_tblGozlem->value(kStudent) != stored)
            throw DbError(QStringLiteral("Kaydedilmiş bir gözlem formunun öğrencisi değiştirilemez."));
    });
}

void TfrmGozlemFormuEkle::firstShow()
{
    // Opened before the child box is used, since the box reads its names from this dataset.
    dModulKres->openOgrenciIsim();
    // Only kinds with a Teacher field have this box; for the others it stays null and the staff
    // table is not opened.
    if (cmbOgretmen) {
        dModulKres->openPersonel();
        const Dataset &staff = dModulKres->tblPersonel;
        const int name = staff.fieldIndex(QStringLiteral("ADISOYADI"));
        QStringList names;
        for (int row = 0; row < staff.rowCount(); ++row) {
            const QString teacher = staff.value(row, name).toString().trimmed();
            // Names are trimmed before comparing, so a name with trailing spaces and the same name
            // without them give one entry; blank names are skipped and first-seen order is kept.
            if (!teacher.isEmpty() && !names.contains(teacher))
                names << teacher;
        }
        cmbOgretmen->clear();
        cmbOgretmen->addItems(names);
        // Set after the items are added, so the box shows the row's stored teacher text.
        cmbOgretmen->setEditText(m_tblGozlem->value(QStringLiteral("GOZLEMYAPANOGRETMEN")).toString());
    }
}

QString TfrmGozlemFormuEkle::studentName() const
{
    // The form's box shows the branch's registered children; a form of another
    // branch's child (opened from the card) is named from the list's own row.
    const QString shown = cmbOgrenci->currentText();
    return shown.isEmpty() ? m_tblGozlem->value(ObservationKind::studentNameField()).toString() : shown;
}

void TfrmGozlemFormuEkle::btnKaydetClick()
{
    // Checked on the row, not the box, so a child set by the list's defaults also counts.
    if (m_tblGozlem->isNull(kStudent)) {
        Messages::warning(QStringLiteral("Öğrenciyi seçmediniz!"));
        cmbOgrenci->setFocus();
        return;
    }
    // A stored form opened and left unchanged is still in Browse; putting it into Edit lets the
    // save go through the same path as a changed one, post check included.
    if (!m_tblGozlem->isEditing())
        m_tblGozlem->edit();
    Records::save(*m_tblGozlem);
    acceptSaved();
}

void TfrmGozlemFormuEkle::btnSilClick()
{
    // Read before the remove, which changes the row's state.
    const bool unsaved = m_tblGozlem->state() == Dataset::State::Insert;
    const bool deleted = Records::remove(*m_tblGozlem);
    // An unsaved form is only dropped; either way there is nothing left to show.
    if (deleted || (unsaved && m_tblGozlem->state() != Dataset::State::Insert))
        acceptSaved();
}

void TfrmGozlemFormuEkle::btnYazdirClick()
{
    // Reads only the current row as it is in the dataset, including unsaved edits.
    DatasetCursor row(m_tblGozlem, DatasetCursor::Rows::CurrentRow);
    ReportScreenData data;
    data.datasets.insert(m_kind.reportDataset, &row);
    // The template's `isim` gets the shown child name; for any other name nullopt is returned, so
    // the report does not get a value from here.
    data.values = [this](const QString &name) -> std::optional<QVariant> {
        if (name == QLatin1String("isim"))
            return studentName();
        return std::nullopt;
    };
    data.caption = m_kind.reportCaption;
    ReportService::showReport(m_kind.templateName, data, this);
}
