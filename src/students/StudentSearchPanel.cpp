/*
 * Builds the student card's search area: two tabs of search boxes, two check boxes under them, and
 * the student list bound to the dataset the card passes in. Each button, and each Enter in a text
 * box of the "Ara" tab, only emits searchRequested with its command. The card answers by calling
 * filter(), which reads every box of both tabs at that moment, so the tab that is not shown still
 * hands over its values and StudentSearch::build decides by the command which of them count. The
 * blood-group list in StudentChoices also feeds the card's own blood-group box, so searched and
 * stored texts come from one list.
 */
#include "students/StudentSearchPanel.h"

#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/KeyNavigation.h"
#include "platform/ui/LayoutBuilder.h"
#include "platform/ui/LookupCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>

namespace StudentChoices {

const QStringList &bloodGroups()
{
    // Function-local static built on the first call and returned by reference, so every caller
    // shares one list. The empty first entry lets a search box mean no choice and lets the card's
    // box hold no value.
    static const QStringList list{QString(),
                                  QStringLiteral("A RH (+)"),
                                  QStringLiteral("A RH (-)"),
                                  QStringLiteral("B RH (+)"),
                                  QStringLiteral("B RH (-)"),
                                  QStringLiteral("AB RH (+)"),
                                  QStringLiteral("AB RH (-)"),
                                  QStringLiteral("0 RH (+)"),
                                  QStringLiteral("0 RH (-)")};
    return list;
}

const QStringList &statuses()
{
    // Same once-built shared list. The empty first entry reaches filter() as an empty status text,
    // which leaves the status out of the search.
    static const QStringList list{QString(),
                                  QStringLiteral("Bekliyor"),
                                  QStringLiteral("Devam Ediyor"),
                                  QStringLiteral("Tamamladı"),
                                  QStringLiteral("Dondurdu"),
                                  QStringLiteral("İptal")};
    return list;
}

} // namespace StudentChoices

namespace {

using Command = StudentSearchFilter::Command;

// The list's sign for a boy or a girl: the symbol on a coloured disc.
QIcon genderIcon(const QColor &colour, QChar symbol)
{
    // A 16x16 pixmap fits the 24-pixel CINSIYETI column. The transparent fill makes only the disc
    // show.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // adjusted(1, 1, -1, -1) draws a 14-pixel disc inside a one-pixel margin, so its antialiased
    // edge is not cut by the pixmap border.
    painter.drawEllipse(pixmap.rect().adjusted(1, 1, -1, -1));
    // The pen is set to white only after the disc is drawn with NoPen, because drawText needs a
    // pen.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    // The symbol is centred on the whole pixmap rect, which has the same centre as the disc.
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(symbol));
    return QIcon(pixmap);
}

} // namespace

QList<QPair<QVariant, QIcon>> StudentChoices::genderIcons()
{
    // The keys are the stored CINSIYETI texts "Erkek" and "Kız", the same texts the card's and the
    // panel's gender boxes offer, so the icon column matches rows by the stored text.
    return {{QStringLiteral("Erkek"), genderIcon(QColor(0x2f, 0x6f, 0xc4), QChar(0x2642))},
            {QStringLiteral("Kız"), genderIcon(QColor(0xd8, 0x4a, 0x8c), QChar(0x2640))}};
}

namespace {

// Non-editable combo with fixed texts. After addItems the first item is current, so lists that
// start with "" open with no filter chosen.
QComboBox *fixedChoice(const QStringList &items, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->addItems(items);
    return combo;
}

} // namespace

StudentSearchPanel::StudentSearchPanel(Dataset *students, QWidget *parent) : QWidget(parent)
{
    LayoutBuilder panel(this);
    panel.layout()->setContentsMargins(0, 0, 0, 0);
    // searchTab() and otherTab() set the box pointers that filter() reads, so both must have run
    // before any searchRequested is answered.
    tabs = panel.add(new QTabWidget(this));
    tabs->addTab(searchTab(), QStringLiteral("Ara"));
    tabs->addTab(otherTab(), QStringLiteral("Diğer Arama Seçenekleri"));
    // These two check boxes sit under the tabs and count for every command.
    chkDonemBagimsiz = panel.add(new QCheckBox(QStringLiteral("Dönem Bağımsız Göster"), this));
    chkIptallerideGoster = panel.add(new QCheckBox(QStringLiteral("İptalleride Göster"), this));

    // The grid only shows the dataset it is given. The panel never sets its select or opens it;
    // the card does that in answer to searchRequested.
    grdOgrenciler = panel.grid(students, QStringLiteral("grdOgrenciler"));
    grdOgrenciler->addColumn(QStringLiteral("CINSIYETI"), QStringLiteral(" "), 24, ColumnKind::Icon)
        .icons(StudentChoices::genderIcons());
    grdOgrenciler->addColumn(QStringLiteral("ADI"), QStringLiteral("Adı"), 140);
    grdOgrenciler->addColumn(QStringLiteral("SOYADI"), QStringLiteral("Soyadı"), 120);
    grdOgrenciler->setBand(QStringLiteral("Öğrenciler"));
    grdOgrenciler->setFilterRowVisible(true);
    grdOgrenciler->addSummary(QStringLiteral("ADI"), SummaryKind::Count, QStringLiteral("Öğrenci Sayısı: 0."));
}

QWidget *StudentSearchPanel::searchTab()
{
    auto *page = new QWidget(this);
    LayoutBuilder builder(page);
    FieldRows rows = builder.rows();
    cmbSinif = rows.add(QStringLiteral("Sınıfı"), new LookupCombo(page));
    cmbSinif->setSource(&dModulKres->tblSiniflar, QStringLiteral("ID"), QStringLiteral("SINIFADI"));
    cmbOgrenimSekli = rows.add(QStringLiteral("Öğrenim Şekli"), new LookupCombo(page));
    cmbOgrenimSekli->setSource(&dModulKres->tblOgrenimSekli, QStringLiteral("ID"), QStringLiteral("OGRENIMSEKLI"));
    // Both lookups can be cleared, so their key can go back to null and the class or education
    // type drops out of the filter.
    for (LookupCombo *lookup : {cmbSinif, cmbOgrenimSekli}) {
        lookup->setClearable(true);
        lookup->setToolTip(QStringLiteral("Seçimi kaldırmak için Delete tuşuna basınız."));
    }
    edtOkulNo = rows.add(QStringLiteral("Öğrenci No"), new QLineEdit(page));
    edtAdi = rows.add(QStringLiteral("Adı"), new QLineEdit(page));
    edtSoyadi = rows.add(QStringLiteral("Soyadı"), new QLineEdit(page));
    cmbKayitDurumu = rows.add(QStringLiteral("Kayıt Durumu"), fixedChoice(StudentChoices::statuses(), page));
    // Enter in a search box searches and leaves the focus where it is.
    for (QLineEdit *box : {edtOkulNo, edtAdi, edtSoyadi}) {
        KeyNavigation::keepEnter(box);
        connect(box, &QLineEdit::returnPressed, this, [this] { Q_EMIT searchRequested(Command::Search); });
    }
    ButtonBar bar = builder.buttonBar();
    btnTumunuListele = bar.add(QStringLiteral("btnTumunuListele"), QStringLiteral("Tüm Öğrencileri Listele"));
    btnAra = bar.add(QStringLiteral("btnAra"), QStringLiteral("Ara"));
    // The buttons carry only a command. The values are read later through filter().
    connect(btnTumunuListele, &QPushButton::clicked, this, [this] { Q_EMIT searchRequested(Command::ListAll); });
    connect(btnAra, &QPushButton::clicked, this, [this] { Q_EMIT searchRequested(Command::Search); });
    return page;
}

QWidget *StudentSearchPanel::otherTab()
{
    auto *page = new QWidget(this);
    LayoutBuilder builder(page);
    FieldRows rows = builder.rows();
    edtTarih1 = new DateEdit(page);
    edtTarih2 = new DateEdit(page);
    // The two date boxes share one labelled line, with a "-" label between them.
    rows.addLine(QStringLiteral("Kayıt Tarih Aralığı"), {edtTarih1, new QLabel(QStringLiteral("-"), page), edtTarih2});
    edtTcKimlikNo = rows.add(QStringLiteral("TC Kimlik No"), new QLineEdit(page));
    cmbCinsiyet = rows.add(QStringLiteral("Cinsiyet"),
                           fixedChoice({QString(), QStringLiteral("Erkek"), QStringLiteral("Kız")}, page));
    cmbKanGrubu = rows.add(QStringLiteral("Kan Grubu"), fixedChoice(StudentChoices::bloodGroups(), page));
    ButtonBar bar = builder.buttonBar();
    btnTumunuListeleDiger = bar.add(QStringLiteral("btnTumunuListeleDiger"), QStringLiteral("Tüm Öğrencileri Listele"));
    btnAraDiger = bar.add(QStringLiteral("btnAraDiger"), QStringLiteral("Ara"));
    connect(btnTumunuListeleDiger, &QPushButton::clicked, this, [this] { Q_EMIT searchRequested(Command::ListAll); });
    // This "Ara" emits OtherSearch rather than Search, so the query builder can tell which tab's
    // boxes the user meant.
    connect(btnAraDiger, &QPushButton::clicked, this, [this] { Q_EMIT searchRequested(Command::OtherSearch); });
    return page;
}

// Reads every box of both tabs whatever the command, so the filter always carries the full state
// of the panel.
StudentSearchFilter StudentSearchPanel::filter(Command command) const
{
    StudentSearchFilter f;
    f.command = command;
    f.termIndependent = chkDonemBagimsiz->isChecked();
    f.showCancelled = chkIptallerideGoster->isChecked();
    // The user's rights are read at each call. Only a TAMYETKI value of exactly 1 gives full
    // rights; any other value gives false.
    f.fullRights = dModulKres->right(QStringLiteral("TAMYETKI")) == 1;
    f.classId = cmbSinif->key();
    f.educationType = cmbOgrenimSekli->key();
    f.okulNo = edtOkulNo->text();
    f.firstName = edtAdi->text();
    f.surname = edtSoyadi->text();
    // The shown text is used for the status, gender and blood group, so their empty first entries
    // come through as empty strings.
    f.status = cmbKayitDurumu->currentText();
    f.registeredFrom = edtTarih1->date();
    f.registeredTo = edtTarih2->date();
    f.tcKimlikNo = edtTcKimlikNo->text();
    f.gender = cmbCinsiyet->currentText();
    f.bloodGroup = cmbKanGrubu->currentText();
    return f;
}
