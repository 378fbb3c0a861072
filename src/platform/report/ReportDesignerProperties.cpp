#include "platform/report/ReportDesignerProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

using K = ReportItem::Kind;

bool isText(K k) { return k == K::Memo || k == K::SysMemo; }
bool isDataBand(K k) { return k == K::MasterData || k == K::DetailData; }

const QString kFormatKind = QStringLiteral("DisplayFormat.Kind");
const QString kFormatStr = QStringLiteral("DisplayFormat.FormatStr");
const QString kFormatSeparator = QStringLiteral("DisplayFormat.DecimalSeparator");

QDoubleSpinBox *sizeBox(QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(-5000, 5000);
    box->setDecimals(2);
    return box;
}

// Writes a number only when the user changed it, so untouched numbers keep their text.
void setNumberIfChanged(ReportItem &item, const QString &name, double value, double fallback = 0)
{
    if (std::abs(item.number(name, fallback) - value) > 0.004)
        item.setNumber(name, value);
}

void setTextIfChanged(ReportItem &item, const QString &name, const QString &value, const QString &fallback = {})
{
    if (item.attribute(name, fallback) != value)
        item.setAttribute(name, value);
}

} // namespace

ReportDesignerProperties::ReportDesignerProperties(const ReportDesignerSources &sources, QWidget *parent)
    : QWidget(parent), m_sources(sources)
{
    m_form = new QFormLayout;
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
    spnPunto->setRange(4, 96);
    chkKalin = new QCheckBox(QStringLiteral("Kalın"), this);
    chkItalik = new QCheckBox(QStringLiteral("İtalik"), this);
    chkAltiCizili = new QCheckBox(QStringLiteral("Altı Çizili"), this);
    auto *style = new QWidget(this);
    auto *styleLayout = new QHBoxLayout(style);
    styleLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(spnPunto), static_cast<QWidget *>(chkKalin),
                       static_cast<QWidget *>(chkItalik), static_cast<QWidget *>(chkAltiCizili)})
        styleLayout->addWidget(w);
    m_form->addRow(QStringLiteral("Yazı Tipi:"), cmbYazi);
    m_form->addRow(QStringLiteral("Boyut:"), style);

    auto *frame = new QWidget(this);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    const char *sides[] = {"Sol", "Sağ", "Üst", "Alt"};
    for (int i = 0; i < 4; ++i) {
        chkCerceve[i] = new QCheckBox(QString::fromUtf8(sides[i]), this);
        frameLayout->addWidget(chkCerceve[i]);
    }
    m_form->addRow(QStringLiteral("Çerçeve:"), frame);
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
    m_form->addRow(QString(), chkSatirKaydir);

    cmbBicimTuru = new QComboBox(this);
    cmbBicimTuru->addItem(QStringLiteral("Yok"), QString());
    cmbBicimTuru->addItem(QStringLiteral("Sayı"), QStringLiteral("fkNumeric"));
    cmbBicimTuru->addItem(QStringLiteral("Tarih"), QStringLiteral("fkDateTime"));
    edtBicim = new QLineEdit(this);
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
    cmbVeriKumesi->addItem(QString());
    QStringList names = m_sources.datasets.keys();
    names.sort(Qt::CaseInsensitive);
    cmbVeriKumesi->addItems(names);
    cmbVeriKumesi->setEditable(true);
    m_form->addRow(QStringLiteral("Veri Kümesi:"), cmbVeriKumesi);
    edtAlan = new QLineEdit(this);
    m_form->addRow(QStringLiteral("Alan:"), edtAlan);
    edtKosul = new QLineEdit(this);
    m_form->addRow(QStringLiteral("Koşul:"), edtKosul);

    spnSol = sizeBox(this);
    spnUst = sizeBox(this);
    spnGenislik = sizeBox(this);
    spnYukseklik = sizeBox(this);
    m_form->addRow(QStringLiteral("Sol:"), spnSol);
    m_form->addRow(QStringLiteral("Üst:"), spnUst);
    m_form->addRow(QStringLiteral("Genişlik:"), spnGenislik);
    m_form->addRow(QStringLiteral("Yükseklik:"), spnYukseklik);

    btnUygula = new QPushButton(QStringLiteral("Uygula"), this);
    connect(btnUygula, &QPushButton::clicked, this, &ReportDesignerProperties::applyRequested);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(btnUygula);
    layout->addStretch();

    connect(edtAd, &QLineEdit::textEdited, this, &ReportDesignerProperties::markDirty);
    connect(memMetin, &QPlainTextEdit::textChanged, this, &ReportDesignerProperties::markDirty);
    connect(cmbYazi, &QFontComboBox::currentFontChanged, this, [this] {
        if (!m_loading)
            m_fontPicked = true;
        markDirty();
    });
    connect(spnPunto, &QSpinBox::valueChanged, this, &ReportDesignerProperties::markDirty);
    for (QCheckBox *box : {chkKalin, chkItalik, chkAltiCizili, chkSatirKaydir, chkCerceve[0], chkCerceve[1],
                           chkCerceve[2], chkCerceve[3]})
        connect(box, &QCheckBox::toggled, this, &ReportDesignerProperties::markDirty);
    for (QComboBox *box : {cmbYatay, cmbDikey, cmbBicimTuru, cmbVeriKumesi})
        connect(box, &QComboBox::currentTextChanged, this, &ReportDesignerProperties::markDirty);
    for (QLineEdit *edit : {edtBicim, edtAlan, edtKosul})
        connect(edit, &QLineEdit::textChanged, this, &ReportDesignerProperties::markDirty);
    for (QDoubleSpinBox *box : {spnCizgi, spnSol, spnUst, spnGenislik, spnYukseklik})
        connect(box, &QDoubleSpinBox::valueChanged, this, &ReportDesignerProperties::markDirty);

    showItem(ReportItem());
}

void ReportDesignerProperties::markDirty()
{
    if (!m_loading)
        m_dirty = true;
}

void ReportDesignerProperties::buildFieldMenu()
{
    auto *menu = new QMenu(this);
    QStringList names = m_sources.datasets.keys();
    names.sort(Qt::CaseInsensitive);
    for (const QString &dataset : names) {
        QMenu *fields = menu->addMenu(dataset);
        const QStringList list = m_sources.datasets.value(dataset);
        fields->setEnabled(!list.isEmpty());
        for (const QString &field : list) {
            const QString expression = QStringLiteral("[%1.\"%2\"]").arg(dataset, field);
            fields->addAction(field, this, [this, expression] { insertIntoText(expression); });
        }
    }
    QMenu *variables = menu->addMenu(QStringLiteral("Değişkenler"));
    for (const QString &name : m_sources.variables)
        variables->addAction(name, this, [this, name] { insertIntoText(u'[' + name + u']'); });
    QMenu *system = menu->addMenu(QStringLiteral("Sistem"));
    const QList<std::pair<QString, QString>> builtIns = {
        {QStringLiteral("Tarih"), QStringLiteral("[Date]")},
        {QStringLiteral("Saat"), QStringLiteral("[Time]")},
        {QStringLiteral("Sayfa No"), QStringLiteral("[Page#]")},
        {QStringLiteral("Toplam Sayfa"), QStringLiteral("[TotalPages#]")},
    };
    for (const auto &[label, expression] : builtIns)
        system->addAction(label, this, [this, expression] { insertIntoText(expression); });
    btnAlanEkle->setMenu(menu);
}

void ReportDesignerProperties::insertIntoText(const QString &expression)
{
    memMetin->insertPlainText(expression);
    memMetin->setFocus();
}

void ReportDesignerProperties::showRowsFor(ReportItem::Kind kind)
{
    const bool none = kind == K::Other;
    const bool band = kind >= K::ReportTitle && kind <= K::Child;
    const bool text = isText(kind);
    const bool framed = kind == K::Line || kind == K::Shape || text;
    auto show = [this](QWidget *field, bool visible) { m_form->setRowVisible(field, visible); };
    show(edtAd, !none);
    show(memMetin->parentWidget(), text);
    show(cmbYazi, text);
    show(spnPunto->parentWidget(), text);
    show(chkCerceve[0]->parentWidget(), text);
    show(spnCizgi, framed);
    show(cmbYatay, text);
    show(cmbDikey, text);
    show(chkSatirKaydir, text);
    show(cmbBicimTuru, text);
    show(edtBicim, text);
    show(cmbVeriKumesi, isDataBand(kind) || kind == K::Picture);
    show(edtAlan, kind == K::Picture);
    show(edtKosul, kind == K::GroupHeader);
    show(spnSol, !none && !band);
    show(spnUst, !none);
    show(spnGenislik, !none && !band);
    show(spnYukseklik, !none);
    btnUygula->setVisible(!none);
}

void ReportDesignerProperties::showItem(const ReportItem &item)
{
    m_loading = true;
    const K kind = item.isNull() ? K::Other : item.kind();
    showRowsFor(kind);
    if (!item.isNull()) {
        edtAd->setText(item.name());
        memMetin->setPlainText(item.text());
        const QFont font = item.font();
        cmbYazi->setCurrentFont(QFont(font.family()));
        m_fontPicked = false;
        spnPunto->setValue(int(std::lround(font.pixelSize() * 72.0 / 96.0)));
        chkKalin->setChecked(font.bold());
        chkItalik->setChecked(font.italic());
        chkAltiCizili->setChecked(font.underline());
        const int sides = int(item.number(QStringLiteral("Frame.Typ"), 0));
        for (int i = 0; i < 4; ++i)
            chkCerceve[i]->setChecked(sides & (1 << i));
        spnCizgi->setValue(item.number(QStringLiteral("Frame.Width"), 1));
        cmbYatay->setCurrentIndex(qMax(0, cmbYatay->findData(item.attribute(QStringLiteral("HAlign"), QStringLiteral("haLeft")))));
        cmbDikey->setCurrentIndex(qMax(0, cmbDikey->findData(item.attribute(QStringLiteral("VAlign"), QStringLiteral("vaTop")))));
        chkSatirKaydir->setChecked(item.flag(QStringLiteral("WordWrap"), true));
        cmbBicimTuru->setCurrentIndex(qMax(0, cmbBicimTuru->findData(item.attribute(kFormatKind))));
        edtBicim->setText(item.attribute(kFormatStr));
        cmbVeriKumesi->setCurrentText(item.attribute(QStringLiteral("DataSetName")));
        edtAlan->setText(item.attribute(QStringLiteral("DataField")));
        edtKosul->setText(item.attribute(QStringLiteral("Condition")));
        const QRectF r = item.rect();
        spnSol->setValue(r.left());
        spnUst->setValue(r.top());
        spnGenislik->setValue(r.width());
        spnYukseklik->setValue(r.height());
    }
    m_loading = false;
    m_dirty = false;
}

void ReportDesignerProperties::applyTo(ReportItem &item) const
{
    if (item.isNull())
        return;
    const K kind = item.kind();
    if (!edtAd->text().trimmed().isEmpty())
        setTextIfChanged(item, QStringLiteral("Name"), edtAd->text().trimmed());
    setNumberIfChanged(item, QStringLiteral("Top"), spnUst->value());
    setNumberIfChanged(item, QStringLiteral("Height"), spnYukseklik->value());
    if (!item.isBand()) {
        setNumberIfChanged(item, QStringLiteral("Left"), spnSol->value());
        setNumberIfChanged(item, QStringLiteral("Width"), spnGenislik->value());
    }
    if (kind == K::Line || kind == K::Shape || isText(kind))
        setNumberIfChanged(item, QStringLiteral("Frame.Width"), spnCizgi->value(), 1);
    if (isDataBand(kind) || kind == K::Picture)
        setTextIfChanged(item, QStringLiteral("DataSetName"), cmbVeriKumesi->currentText().trimmed());
    if (kind == K::Picture)
        setTextIfChanged(item, QStringLiteral("DataField"), edtAlan->text().trimmed());
    if (kind == K::GroupHeader)
        setTextIfChanged(item, QStringLiteral("Condition"), edtKosul->text().trimmed());
    if (!isText(kind))
        return;

    if (item.text() != memMetin->toPlainText())
        item.setText(memMetin->toPlainText());
    const QFont old = item.font();
    // The font list may show a substitute for a family that is not installed;
    // only a family the user picked replaces the template's.
    QFont font(m_fontPicked ? cmbYazi->currentFont().family() : old.family());
    font.setPixelSize(int(std::lround(spnPunto->value() * 96.0 / 72.0)));
    font.setBold(chkKalin->isChecked());
    font.setItalic(chkItalik->isChecked());
    font.setUnderline(chkAltiCizili->isChecked());
    if (old.family() != font.family() || old.pixelSize() != font.pixelSize() || old.bold() != font.bold()
        || old.italic() != font.italic() || old.underline() != font.underline()) {
        font.setStrikeOut(old.strikeOut());
        item.setFont(font);
        item.setAttribute(QStringLiteral("ParentFont"), QStringLiteral("False"));
    }
    int sides = 0;
    for (int i = 0; i < 4; ++i)
        sides |= chkCerceve[i]->isChecked() ? (1 << i) : 0;
    setNumberIfChanged(item, QStringLiteral("Frame.Typ"), sides);
    setTextIfChanged(item, QStringLiteral("HAlign"), cmbYatay->currentData().toString(), QStringLiteral("haLeft"));
    setTextIfChanged(item, QStringLiteral("VAlign"), cmbDikey->currentData().toString(), QStringLiteral("vaTop"));
    if (item.flag(QStringLiteral("WordWrap"), true) != chkSatirKaydir->isChecked())
        item.setFlag(QStringLiteral("WordWrap"), chkSatirKaydir->isChecked());

    const QString formatKind = cmbBicimTuru->currentData().toString();
    if (formatKind.isEmpty()) {
        item.removeAttribute(kFormatKind);
        item.removeAttribute(kFormatStr);
        item.removeAttribute(kFormatSeparator);
    } else {
        setTextIfChanged(item, kFormatKind, formatKind);
        setTextIfChanged(item, kFormatStr, edtBicim->text());
        if (formatKind == QLatin1String("fkNumeric") && !item.hasAttribute(kFormatSeparator))
            item.setAttribute(kFormatSeparator, QStringLiteral(","));
    }
}
