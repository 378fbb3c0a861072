/*
 * Builds the property panel for the designer's selection and writes edits back to template items.
 * build lays out one form row per editor and connects each editor's change signal to touch, which
 * sets one bit per Field in m_touched unless m_loading is on. showItems shows the rows that apply
 * to every selected item, fills the editors from the first item under m_loading, then clears the
 * bits. applyTo, called per item, writes only fields that were touched and apply to that item's
 * kind, so untouched attributes of each item in a mixed selection keep their own values.
 */
#include "platform/report/ReportDesignerProperties.h"

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDesignerColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

using K = ReportItem::Kind;
using Field = ReportDesignerProperties::Field;

bool isText(K k) { return k == K::Memo || k == K::SysMemo; }
// These ranges rely on the enum's order: bands run from ReportTitle to Child, and objects from
// Memo to Table.
bool isBand(K k) { return k >= K::ReportTitle && k <= K::Child; }
bool isObject(K k) { return k >= K::Memo && k <= K::Table; }
bool isDataBand(K k) { return k == K::MasterData || k == K::DetailData || k == K::SubdetailData; }

const QString kFormatKind = QStringLiteral("DisplayFormat.Kind");
const QString kFormatStr = QStringLiteral("DisplayFormat.FormatStr");
const QString kFormatSeparator = QStringLiteral("DisplayFormat.DecimalSeparator");
const QString kNoColor = QStringLiteral("536870911");   // the format's "none"

QDoubleSpinBox *millimetres(QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    // Geometry is edited in millimetres with one decimal, from -2000 to 2000; showItems and
    // applyTo convert with kReportPxPerMm.
    box->setRange(-2000, 2000);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

QWidget *inRow(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    // The stretch keeps the widgets packed at the left of the row.
    layout->addStretch();
    return box;
}

// An invalid colour, which the buttons use for none, is written as kNoColor rather than removing
// the attribute.
void setColorAttribute(ReportItem &item, const QString &name, const QColor &color)
{
    if (color.isValid())
        item.setColor(name, color);
    else
        item.setAttribute(name, kNoColor);
}

} // namespace

// Decides both which rows show and which fields applyTo writes. Left and Width never apply to
// bands, so a band's horizontal geometry is never written from here.
bool ReportDesignerProperties::appliesTo(Field field, ReportItem::Kind kind)
{
    switch (field) {
    case Field::Name:
    case Field::Visible:
    case Field::Top:
    case Field::Height:
        return isBand(kind) || isObject(kind);
    case Field::Left:
    case Field::Width:
        return isObject(kind);
    case Field::FillColor:
        return isText(kind) || kind == K::Shape;
    case Field::FrameColor:
    case Field::FrameWidth:
        return isText(kind) || kind == K::Line || kind == K::Shape;
    case Field::BandStretch:
        return isBand(kind);
    case Field::Dataset:
        return isDataBand(kind) || kind == K::Picture;
    case Field::DataField:
        return kind == K::Picture;
    case Field::Condition:
    case Field::OutlineText:
        return kind == K::GroupHeader;
    // The remaining fields, such as text, font, alignment and format, apply only to Memo and
    // SysMemo.
    default:   // the text's own
        return isText(kind);
    }
}

ReportDesignerProperties::ReportDesignerProperties(const ReportDesignerSources &sources, QWidget *parent)
    : QWidget(parent), m_sources(sources)
{
    build();
    // An empty list hides every row and the apply button until something is selected.
    showItems({});
}

void ReportDesignerProperties::build()
{
    m_form = new QFormLayout;
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    edtAd = new QLineEdit(this);
    m_form->addRow(QStringLiteral("Ad:"), edtAd);

    memMetin = new QPlainTextEdit(this);
    memMetin->setMinimumHeight(70);
    btnAlanEkle = new QToolButton(this);
    btnAlanEkle->setText(QStringLiteral("Alan / Değişken Ekle"));
    btnAlanEkle->setPopupMode(QToolButton::InstantPopup);
    buildFieldMenu();
    auto *textBox = new QWidget(this);
    auto *textLayout = new QVBoxLayout(textBox);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->addWidget(memMetin);
    textLayout->addWidget(btnAlanEkle);
    m_form->addRow(QStringLiteral("Metin:"), textBox);

    cmbYazi = new QFontComboBox(this);
    spnPunto = new QSpinBox(this);
    // Sizes are in points; showItems and writeFont convert them to and from the pixel size the
    // template stores, at 96/72.
    spnPunto->setRange(4, 96);
    chkKalin = new QCheckBox(QStringLiteral("Kalın"), this);
    chkItalik = new QCheckBox(QStringLiteral("İtalik"), this);
    chkAltiCizili = new QCheckBox(QStringLiteral("Altı Çizili"), this);
    m_form->addRow(QStringLiteral("Yazı Tipi:"), cmbYazi);
    m_form->addRow(QStringLiteral("Boyut:"), inRow(this, {spnPunto, chkKalin, chkItalik, chkAltiCizili}));
    // The text colour cannot be set to none, the background can.
    btnYaziRengi = new ReportDesignerColorButton(false, this);
    m_form->addRow(QStringLiteral("Yazı Rengi:"), btnYaziRengi);
    btnArkaPlan = new ReportDesignerColorButton(true, this);
    m_form->addRow(QStringLiteral("Arka Plan:"), btnArkaPlan);

    const char *sides[] = {"Sol", "Sağ", "Üst", "Alt"};
    QList<QWidget *> frame;
    for (int i = 0; i < 4; ++i)
        frame << (chkCerceve[i] = new QCheckBox(QString::fromUtf8(sides[i]), this));
    m_form->addRow(QStringLiteral("Çerçeve:"), inRow(this, frame));
    btnCerceveRengi = new ReportDesignerColorButton(false, this);
    m_form->addRow(QStringLiteral("Çerçeve Rengi:"), btnCerceveRengi);
    spnCizgi = new QDoubleSpinBox(this);
    spnCizgi->setRange(0, 20);
    spnCizgi->setSingleStep(0.5);
    m_form->addRow(QStringLiteral("Çizgi Kalınlığı:"), spnCizgi);

    cmbYatay = new QComboBox(this);
    cmbYatay->addItem(QStringLiteral("Sola"), QStringLiteral("haLeft"));
    cmbYatay->addItem(QStringLiteral("Ortaya"), QStringLiteral("haCenter"));
    cmbYatay->addItem(QStringLiteral("Sağa"), QStringLiteral("haRight"));
    cmbYatay->addItem(QStringLiteral("İki Yana"), QStringLiteral("haBlock"));
    m_form->addRow(QStringLiteral("Yatay Hizalama:"), cmbYatay);
    cmbDikey = new QComboBox(this);
    cmbDikey->addItem(QStringLiteral("Üste"), QStringLiteral("vaTop"));
    cmbDikey->addItem(QStringLiteral("Ortaya"), QStringLiteral("vaCenter"));
    cmbDikey->addItem(QStringLiteral("Alta"), QStringLiteral("vaBottom"));
    m_form->addRow(QStringLiteral("Dikey Hizalama:"), cmbDikey);
    chkSatirKaydir = new QCheckBox(QStringLiteral("Satır Kaydır"), this);
    // Rows with an empty label hold a checkbox that carries its own text.
    m_form->addRow(QString(), chkSatirKaydir);
    cmbUzama = new QComboBox(this);
    cmbUzama->addItem(QStringLiteral("Uzamaz"), QStringLiteral("smDontStretch"));
    cmbUzama->addItem(QStringLiteral("Metne Göre Uzar"), QStringLiteral("smActualHeight"));
    cmbUzama->addItem(QStringLiteral("Bandın Altına Kadar"), QStringLiteral("smMaxHeight"));
    m_form->addRow(QStringLiteral("Uzama:"), cmbUzama);
    chkBantUzar = new QCheckBox(QStringLiteral("Yazılar uzadıkça bant da uzar"), this);
    m_form->addRow(QString(), chkBantUzar);
    chkGorunur = new QCheckBox(QStringLiteral("Görünür"), this);
    m_form->addRow(QString(), chkGorunur);

    cmbBicimTuru = new QComboBox(this);
    cmbBicimTuru->addItem(QStringLiteral("Yok"), QString());
    cmbBicimTuru->addItem(QStringLiteral("Sayı"), QStringLiteral("fkNumeric"));
    cmbBicimTuru->addItem(QStringLiteral("Tarih"), QStringLiteral("fkDateTime"));
    edtBicim = new QLineEdit(this);
    // activated fires only on the user's choice, so loading an item's format does not overwrite
    // its format string with these defaults.
    connect(cmbBicimTuru, &QComboBox::activated, this, [this] {
        const QString kind = cmbBicimTuru->currentData().toString();
        if (kind == QLatin1String("fkNumeric"))
            edtBicim->setText(QStringLiteral("#,##0.00"));
        else if (kind == QLatin1String("fkDateTime"))
            edtBicim->setText(QStringLiteral("dd.mm.yyyy"));
        else
            edtBicim->clear();
    });
    m_form->addRow(QStringLiteral("Görüntü Biçimi:"), cmbBicimTuru);
    m_form->addRow(QStringLiteral("Biçim:"), edtBicim);

    cmbVeriKumesi = new QComboBox(this);
    cmbVeriKumesi->setEditable(true);
    // The empty first entry stands for no data set. Listed entries show name and caption but carry
    // the bare name as data, and the box is editable so an unlisted name can be typed.
    cmbVeriKumesi->addItem(QString());
    for (const ReportDesignerDataset &dataset : m_sources.datasets)
        cmbVeriKumesi->addItem(dataset.caption.isEmpty() ? dataset.name
                                                         : QStringLiteral("%1 – %2").arg(dataset.name, dataset.caption),
                               dataset.name);
    m_form->addRow(QStringLiteral("Veri Kümesi:"), cmbVeriKumesi);
    edtAlan = new QLineEdit(this);
    m_form->addRow(QStringLiteral("Alan:"), edtAlan);
    edtKosul = new QLineEdit(this);
    m_form->addRow(QStringLiteral("Koşul:"), edtKosul);
    edtAnaHat = new QLineEdit(this);
    edtAnaHat->setToolTip(QStringLiteral("Önizlemedeki \"Ana Hatlar\" listesinde grubun adı; boşsa grubun ilk yazısı"));
    m_form->addRow(QStringLiteral("Ana Hat Metni:"), edtAnaHat);

    spnSol = millimetres(this);
    spnUst = millimetres(this);
    spnGenislik = millimetres(this);
    spnYukseklik = millimetres(this);
    m_form->addRow(QStringLiteral("Sol:"), spnSol);
    m_form->addRow(QStringLiteral("Üst:"), spnUst);
    m_form->addRow(QStringLiteral("Genişlik:"), spnGenislik);
    m_form->addRow(QStringLiteral("Yükseklik:"), spnYukseklik);

    btnUygula = new QPushButton(QStringLiteral("Uygula"), this);
    // The button only forwards applyRequested; nothing is written until applyTo is called.
    connect(btnUygula, &QPushButton::clicked, this, &ReportDesignerProperties::applyRequested);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(btnUygula);
    layout->addStretch();

    // Every editor marks what it edits; only those fields are written back.
    const auto mark = [this](Field field) { return [this, field] { touch(field); }; };
    // edtAd uses textEdited, which fires only when the user types. The others use change signals
    // that also fire when showItems sets values, and m_loading keeps those from counting.
    connect(edtAd, &QLineEdit::textEdited, this, mark(Field::Name));
    connect(memMetin, &QPlainTextEdit::textChanged, this, mark(Field::Text));
    connect(cmbYazi, &QFontComboBox::currentFontChanged, this, mark(Field::FontFamily));
    connect(spnPunto, &QSpinBox::valueChanged, this, mark(Field::FontSize));
    connect(chkKalin, &QCheckBox::toggled, this, mark(Field::Bold));
    connect(chkItalik, &QCheckBox::toggled, this, mark(Field::Italic));
    connect(chkAltiCizili, &QCheckBox::toggled, this, mark(Field::Underline));
    connect(btnYaziRengi, &ReportDesignerColorButton::colorChosen, this, mark(Field::FontColor));
    connect(btnArkaPlan, &ReportDesignerColorButton::colorChosen, this, mark(Field::FillColor));
    connect(btnCerceveRengi, &ReportDesignerColorButton::colorChosen, this, mark(Field::FrameColor));
    for (QCheckBox *side : chkCerceve)
        connect(side, &QCheckBox::toggled, this, mark(Field::FrameSides));
    connect(spnCizgi, &QDoubleSpinBox::valueChanged, this, mark(Field::FrameWidth));
    connect(cmbYatay, &QComboBox::currentIndexChanged, this, mark(Field::HAlign));
    connect(cmbDikey, &QComboBox::currentIndexChanged, this, mark(Field::VAlign));
    connect(chkSatirKaydir, &QCheckBox::toggled, this, mark(Field::WordWrap));
    connect(cmbUzama, &QComboBox::currentIndexChanged, this, mark(Field::Stretch));
    connect(chkBantUzar, &QCheckBox::toggled, this, mark(Field::BandStretch));
    connect(chkGorunur, &QCheckBox::toggled, this, mark(Field::Visible));
    connect(cmbBicimTuru, &QComboBox::currentIndexChanged, this, mark(Field::FormatKind));
    connect(edtBicim, &QLineEdit::textChanged, this, mark(Field::Format));
    // currentTextChanged also fires on every keystroke in the editable box.
    connect(cmbVeriKumesi, &QComboBox::currentTextChanged, this, mark(Field::Dataset));
    connect(edtAlan, &QLineEdit::textChanged, this, mark(Field::DataField));
    connect(edtKosul, &QLineEdit::textChanged, this, mark(Field::Condition));
    connect(edtAnaHat, &QLineEdit::textChanged, this, mark(Field::OutlineText));
    connect(spnSol, &QDoubleSpinBox::valueChanged, this, mark(Field::Left));
    connect(spnUst, &QDoubleSpinBox::valueChanged, this, mark(Field::Top));
    connect(spnGenislik, &QDoubleSpinBox::valueChanged, this, mark(Field::Width));
    connect(spnYukseklik, &QDoubleSpinBox::valueChanged, this, mark(Field::Height));
}

void ReportDesignerProperties::touch(Field field)
{
    // Each Field owns one bit of a 64-bit mask, so the enum must stay under 64 entries.
    if (!m_loading)
        m_touched |= quint64(1) << int(field);
}

// Each entry shows the caption a user knows, and after a tab the name the template writes.
void ReportDesignerProperties::buildFieldMenu()
{
    // One submenu per data set, one "Değişkenler" submenu grouped by screen, and a "Sistem"
    // submenu of built-ins. Each action inserts its expression at the text cursor.
    auto *menu = new QMenu(this);
    const auto entry = [](const QString &caption, const QString &name) {
        return caption.isEmpty() ? name : caption + u'\t' + name;
    };
    for (const ReportDesignerDataset &dataset : m_sources.datasets) {
        QString title = dataset.caption.isEmpty() ? dataset.name : dataset.caption + QStringLiteral(" (") + dataset.name + u')';
        if (!dataset.source.isEmpty())
            title += QStringLiteral(" – ") + dataset.source;
        QMenu *fields = menu->addMenu(title);
        fields->setObjectName(dataset.name);
        // A data set with no fields still appears, but disabled.
        fields->setEnabled(!dataset.fields.isEmpty());
        for (const ReportDesignerField &field : dataset.fields) {
            // Field expressions take the form [dataset."field"]; for example, field Tutar of data
            // set Cari gives [Cari."Tutar"].
            const QString expression = QStringLiteral("[%1.\"%2\"]").arg(dataset.name, field.name);
            fields->addAction(entry(field.caption, field.name), this, [this, expression] { insertIntoText(expression); });
        }
    }
    QMenu *variables = menu->addMenu(QStringLiteral("Değişkenler"));
    variables->setObjectName(QStringLiteral("Değişkenler"));
    QMap<QString, QMenu *> bySource;   // the screens in the order they first appear
    for (const ReportDesignerVariable &variable : m_sources.variables) {
        // Variables without a source are grouped under "Diğer".
        const QString source = variable.source.isEmpty() ? QStringLiteral("Diğer") : variable.source;
        // A reference into the map, so the submenu created on first use is stored for later
        // variables of the same source.
        QMenu *&screen = bySource[source];
        if (!screen)
            screen = variables->addMenu(source);
        // Variables and built-ins are written as their name in brackets, for example [Page#].
        const QString expression = u'[' + variable.name + u']';
        screen->addAction(entry(variable.caption, variable.name), this, [this, expression] { insertIntoText(expression); });
    }
    QMenu *system = menu->addMenu(QStringLiteral("Sistem"));
    const QList<std::pair<QString, QString>> builtIns = {
        {QStringLiteral("Tarih"), QStringLiteral("Date")},
        {QStringLiteral("Saat"), QStringLiteral("Time")},
        {QStringLiteral("Sayfa No"), QStringLiteral("Page#")},
        {QStringLiteral("Toplam Sayfa"), QStringLiteral("TotalPages#")},
    };
    for (const auto &[label, name] : builtIns) {
        const QString expression = u'[' + name + u']';
        system->addAction(entry(label, name), this, [this, expression] { insertIntoText(expression); });
    }
    btnAlanEkle->setMenu(menu);
}

void ReportDesignerProperties::insertIntoText(const QString &expression)
{
    // Inserting fires textChanged, which marks Text as touched.
    memMetin->insertPlainText(expression);
    memMetin->setFocus();
}

// A row shows when it applies to every selected item; the name only for one.
void ReportDesignerProperties::showRowsFor(const QList<ReportItem> &items)
{
    // An empty selection makes every field not apply, hiding all rows.
    const auto applies = [&items](Field field) {
        return !items.isEmpty() && std::all_of(items.begin(), items.end(), [field](const ReportItem &item) {
            return appliesTo(field, item.kind());
        });
    };
    const auto show = [this](QWidget *editor, bool visible) { m_form->setRowVisible(editor, visible); };
    // The name shows only for a single item, since applyTo would give every selected item the same
    // name.
    show(edtAd, applies(Field::Name) && items.size() == 1);
    // Rows holding several widgets are hidden through their container, the widget the form
    // registered.
    show(memMetin->parentWidget(), applies(Field::Text));
    show(cmbYazi, applies(Field::FontFamily));
    show(spnPunto->parentWidget(), applies(Field::FontSize));
    show(btnYaziRengi, applies(Field::FontColor));
    show(btnArkaPlan, applies(Field::FillColor));
    show(chkCerceve[0]->parentWidget(), applies(Field::FrameSides));
    show(btnCerceveRengi, applies(Field::FrameColor));
    show(spnCizgi, applies(Field::FrameWidth));
    show(cmbYatay, applies(Field::HAlign));
    show(cmbDikey, applies(Field::VAlign));
    show(chkSatirKaydir, applies(Field::WordWrap));
    show(cmbUzama, applies(Field::Stretch));
    show(chkBantUzar, applies(Field::BandStretch));
    show(chkGorunur, applies(Field::Visible));
    show(cmbBicimTuru, applies(Field::FormatKind));
    show(edtBicim, applies(Field::Format));
    show(cmbVeriKumesi, applies(Field::Dataset));
    show(edtAlan, applies(Field::DataField));
    show(edtKosul, applies(Field::Condition));
    show(edtAnaHat, applies(Field::OutlineText));
    show(spnSol, applies(Field::Left));
    show(spnUst, applies(Field::Top));
    show(spnGenislik, applies(Field::Width));
    show(spnYukseklik, applies(Field::Height));
    // The apply button shows whenever anything is selected, even if only a few shared rows remain.
    btnUygula->setVisible(!items.isEmpty());
}

void ReportDesignerProperties::showItems(const QList<ReportItem> &items)
{
    m_loading = true;
    showRowsFor(items);
    if (!items.isEmpty()) {
        // Editors are filled from the first item only. With several items selected they show its
        // values, and nothing reaches the others until the user changes an editor.
        const ReportItem &item = items.first();
        edtAd->setText(item.name());
        memMetin->setPlainText(item.text());
        const QFont font = item.font();
        // Only the family is taken, so the combo carries no size or style.
        cmbYazi->setCurrentFont(QFont(font.family()));
        // Pixels to points at 72/96: 16 px shows as 12 pt.
        spnPunto->setValue(int(std::lround(font.pixelSize() * 72.0 / 96.0)));
        chkKalin->setChecked(font.bold());
        chkItalik->setChecked(font.italic());
        chkAltiCizili->setChecked(font.underline());
        btnYaziRengi->setColor(item.color(QStringLiteral("Font.Color"), Qt::black));
        btnArkaPlan->setColor(item.color(QStringLiteral("Fill.BackColor"), QColor()));
        btnCerceveRengi->setColor(item.color(QStringLiteral("Frame.Color"), Qt::black));
        const int sides = int(item.number(QStringLiteral("Frame.Typ"), 0));
        // Bit i of Frame.Typ checks box i; for example, 5 checks left and top.
        for (int i = 0; i < 4; ++i)
            chkCerceve[i]->setChecked(sides & (1 << i));
        spnCizgi->setValue(item.number(QStringLiteral("Frame.Width"), 1));
        // An attribute value not in the combo (findData gives -1) shows the first entry; for
        // example, a missing or unknown HAlign shows "Sola".
        cmbYatay->setCurrentIndex(qMax(0, cmbYatay->findData(item.attribute(QStringLiteral("HAlign"), QStringLiteral("haLeft")))));
        cmbDikey->setCurrentIndex(qMax(0, cmbDikey->findData(item.attribute(QStringLiteral("VAlign"), QStringLiteral("vaTop")))));
        chkSatirKaydir->setChecked(item.flag(QStringLiteral("WordWrap"), true));
        cmbUzama->setCurrentIndex(
            qMax(0, cmbUzama->findData(item.attribute(QStringLiteral("StretchMode"), QStringLiteral("smDontStretch")))));
        chkBantUzar->setChecked(item.flag(QStringLiteral("Stretched"), false));
        chkGorunur->setChecked(item.flag(QStringLiteral("Visible"), true));
        cmbBicimTuru->setCurrentIndex(qMax(0, cmbBicimTuru->findData(item.attribute(kFormatKind))));
        edtBicim->setText(item.attribute(kFormatStr));
        const QString dataset = item.attribute(QStringLiteral("DataSetName"));
        // A data set the sources do not offer is shown as typed text rather than dropped.
        const int known = cmbVeriKumesi->findData(dataset);
        if (known >= 0)
            cmbVeriKumesi->setCurrentIndex(known);
        else
            cmbVeriKumesi->setCurrentText(dataset);
        edtAlan->setText(item.attribute(QStringLiteral("DataField")));
        edtKosul->setText(item.attribute(QStringLiteral("Condition")));
        edtAnaHat->setText(item.attribute(QStringLiteral("OutlineText")));
        const QRectF r = item.rect();
        // Template pixels are shown as millimetres by dividing by kReportPxPerMm.
        spnSol->setValue(r.left() / kReportPxPerMm);
        spnUst->setValue(r.top() / kReportPxPerMm);
        spnGenislik->setValue(r.width() / kReportPxPerMm);
        spnYukseklik->setValue(r.height() / kReportPxPerMm);
    }
    m_loading = false;
    // Cleared after loading, so applyTo writes only edits made after this call.
    m_touched = 0;
}

void ReportDesignerProperties::applyTo(ReportItem &item) const
{
    if (item.isNull())
        return;
    const K kind = item.kind();
    // A field is written only when its editor was changed and it applies to this item's kind. For
    // example, a touched Width reaches a memo in the selection but not a band.
    const auto wants = [&](Field field) { return touched(field) && appliesTo(field, kind); };
    // A blank or whitespace-only name is ignored, and the old name stays.
    if (wants(Field::Name) && !edtAd->text().trimmed().isEmpty())
        item.setName(edtAd->text().trimmed());
    const QList<std::pair<Field, QDoubleSpinBox *>> geometry = {
        {Field::Left, spnSol}, {Field::Top, spnUst}, {Field::Width, spnGenislik}, {Field::Height, spnYukseklik}};
    const char *geometryNames[] = {"Left", "Top", "Width", "Height"};
    // geometryNames follows the order of the pairs above; millimetres are converted back to
    // template pixels.
    for (int i = 0; i < geometry.size(); ++i)
        if (wants(geometry[i].first))
            item.setNumber(QLatin1String(geometryNames[i]), geometry[i].second->value() * kReportPxPerMm);
    if (wants(Field::FrameWidth))
        item.setNumber(QStringLiteral("Frame.Width"), spnCizgi->value());
    if (wants(Field::FrameColor))
        setColorAttribute(item, QStringLiteral("Frame.Color"), btnCerceveRengi->color());
    if (wants(Field::FillColor))
        setColorAttribute(item, QStringLiteral("Fill.BackColor"), btnArkaPlan->color());
    if (wants(Field::Visible))
        item.setFlag(QStringLiteral("Visible"), chkGorunur->isChecked());
    if (wants(Field::BandStretch))
        item.setFlag(QStringLiteral("Stretched"), chkBantUzar->isChecked());
    if (wants(Field::Dataset)) {
        // A listed entry shows its caption beside the name; a typed one is the name itself.
        const QString shown = cmbVeriKumesi->currentText().trimmed();
        const int listed = cmbVeriKumesi->findText(shown);
        // Index 0 is the empty entry, so listed > 0 maps a shown "name – caption" back to its
        // name. Anything else, including the empty entry and typed names, is written trimmed as it
        // stands.
        item.setAttribute(QStringLiteral("DataSetName"), listed > 0 ? cmbVeriKumesi->itemData(listed).toString() : shown);
    }
    if (wants(Field::DataField))
        item.setAttribute(QStringLiteral("DataField"), edtAlan->text().trimmed());
    if (wants(Field::Condition))
        item.setAttribute(QStringLiteral("Condition"), edtKosul->text().trimmed());
    if (wants(Field::OutlineText)) {
        // An empty outline text removes the attribute rather than writing an empty one.
        if (edtAnaHat->text().trimmed().isEmpty())
            item.removeAttribute(QStringLiteral("OutlineText"));
        else
            item.setAttribute(QStringLiteral("OutlineText"), edtAnaHat->text().trimmed());
    }
    // The rest concerns Memo and SysMemo only; other kinds stop here.
    if (!isText(kind))
        return;

    if (wants(Field::Text))
        item.setText(memMetin->toPlainText());
    // writeFont and writeFormat test touched() alone; they are reached only for text kinds, to
    // which all their fields apply.
    writeFont(item);
    // Written with setColor directly, since the text colour button offers no none.
    if (wants(Field::FontColor))
        item.setColor(QStringLiteral("Font.Color"), btnYaziRengi->color());
    if (wants(Field::FrameSides)) {
        int sides = 0;
        for (int i = 0; i < 4; ++i)
            sides |= chkCerceve[i]->isChecked() ? (1 << i) : 0;
        // Rebuilt from all four boxes; for example, only top and bottom checked gives 4 | 8 = 12.
        item.setNumber(QStringLiteral("Frame.Typ"), sides);
    }
    if (wants(Field::HAlign))
        item.setAttribute(QStringLiteral("HAlign"), cmbYatay->currentData().toString());
    if (wants(Field::VAlign))
        item.setAttribute(QStringLiteral("VAlign"), cmbDikey->currentData().toString());
    if (wants(Field::WordWrap))
        item.setFlag(QStringLiteral("WordWrap"), chkSatirKaydir->isChecked());
    if (wants(Field::Stretch))
        item.setAttribute(QStringLiteral("StretchMode"), cmbUzama->currentData().toString());
    writeFormat(item);
}

// Only the parts of the font the user changed; the rest stays each item's own.
void ReportDesignerProperties::writeFont(ReportItem &item) const
{
    if (!(touched(Field::FontFamily) || touched(Field::FontSize) || touched(Field::Bold) || touched(Field::Italic)
          || touched(Field::Underline)))
        return;
    // Starts from the item's own font, so parts not touched keep their value. For example,
    // changing only Bold on two memos of different sizes keeps both sizes.
    QFont font = item.font();
    if (touched(Field::FontFamily))
        font.setFamily(cmbYazi->currentFont().family());
    if (touched(Field::FontSize))
        font.setPixelSize(int(std::lround(spnPunto->value() * 96.0 / 72.0)));
    if (touched(Field::Bold))
        font.setBold(chkKalin->isChecked());
    if (touched(Field::Italic))
        font.setItalic(chkItalik->isChecked());
    if (touched(Field::Underline))
        font.setUnderline(chkAltiCizili->isChecked());
    item.setFont(font);
    // Set whenever the font is written, so the item is marked as having a font of its own.
    item.setAttribute(QStringLiteral("ParentFont"), QStringLiteral("False"));
}

void ReportDesignerProperties::writeFormat(ReportItem &item) const
{
    // Touching either the kind or the string rewrites all format attributes from the editors.
    if (!touched(Field::FormatKind) && !touched(Field::Format))
        return;
    const QString formatKind = cmbBicimTuru->currentData().toString();
    // The "Yok" entry removes kind, string and separator together.
    if (formatKind.isEmpty()) {
        item.removeAttribute(kFormatKind);
        item.removeAttribute(kFormatStr);
        item.removeAttribute(kFormatSeparator);
        return;
    }
    item.setAttribute(kFormatKind, formatKind);
    item.setAttribute(kFormatStr, edtBicim->text());
    // A numeric format gets "," as decimal separator only when the item has none, so an existing
    // separator is kept.
    if (formatKind == QLatin1String("fkNumeric") && !item.hasAttribute(kFormatSeparator))
        item.setAttribute(kFormatSeparator, QStringLiteral(","));
}
