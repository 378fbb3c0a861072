/*
 * Borderless about box with a painted banner above a two-column tree of product and contact rows.
 * The contact values come from MakerContact, and the version row is filled only in firstShow.
 * propertyValue reads any row back by the text of its first column.
 */
#include "admin/uHakkinda.h"

#include "app/MakerContact.h"
#include "platform/ui/LayoutBuilder.h"

#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QTreeWidget>

namespace {

const QString kCategory = QStringLiteral("Zerkon Yazılım Hakkında");
const QString kVersionRow = QStringLiteral("Ürün Sürümü");

// Paints the banner at run time: a 360 by 90 pixmap with a diagonal two-colour gradient and a
// centred bold white title.
QPixmap banner()
{
    // A new QPixmap's contents are undefined. The fillRect below covers the whole rectangle before
    // the text is drawn on top.
    QPixmap picture(360, 90);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, picture.width(), picture.height());
    gradient.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    gradient.setColorAt(1, QColor(0x5b, 0x9b, 0xd5));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Zerkon Kurs Programı"));
    return picture;
}

} // namespace

TfrmHakkinda::TfrmHakkinda(QWidget *parent)
    : Form(parent), properties(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("frmHakkinda"));
    setWindowTitle(QStringLiteral("Program Hakkında"));
    // Without a frame there is no title bar or close box, so Escape and Kapat are the ways out.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setEscapeCloses(true);

    LayoutBuilder page(this);
    auto *picture = page.add(new QLabel(this));
    picture->setPixmap(banner());
    picture->setAlignment(Qt::AlignCenter);

    properties->setColumnCount(2);
    properties->setHeaderHidden(true);
    properties->setRootIsDecorated(false);
    properties->setSelectionMode(QAbstractItemView::NoSelection);
    properties->setEditTriggers(QAbstractItemView::NoEditTriggers);
    properties->setFocusPolicy(Qt::NoFocus);
    // A single top-level item holds every row as its child; firstShow relies on it being item 0.
    auto *category = new QTreeWidgetItem(properties, {kCategory});
    QFont bold = category->font(0);
    bold.setBold(true);
    category->setFont(0, bold);
    // The category's caption spans both columns rather than being cut at the first one.
    category->setFirstColumnSpanned(true);
    const MakerContact maker = MakerContact::read();
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Ürün Adı"), QStringLiteral(": Zerkon Kurs Programı")},
        {kVersionRow, QString()},
        {QStringLiteral("E-posta"), QStringLiteral(": ") + maker.email},
        {QStringLiteral("Web Sitesi"), QStringLiteral(": ") + maker.webSite},
        {QStringLiteral("Telefon"), QStringLiteral(": ") + maker.phone},
    };
    // Each value already starts with ": ", so a row reads like "Telefon : …" across the two
    // columns.
    for (const auto &[name, value] : rows)
        new QTreeWidgetItem(category, {name, value});
    properties->expandAll();
    // The first column widens to the longest row name, leaving the rest to the values.
    properties->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    page.add(properties, 1);

    btnKapat = page.buttonBar().add(QStringLiteral("btnKapat"), QStringLiteral("Kapat"), this, &QDialog::reject);
    resize(400, 300);
}

void TfrmHakkinda::firstShow()
{
    // Finds the version row by its first-column text and fills in its value; the other rows are
    // untouched.
    QTreeWidgetItem *category = properties->topLevelItem(0);
    for (int i = 0; i < category->childCount(); ++i)
        if (category->child(i)->text(0) == kVersionRow)
            category->child(i)->setText(1, QStringLiteral(":1.0.4"));
}

QString TfrmHakkinda::propertyValue(const QString &name) const
{
    // MatchRecursive is needed because the rows are children of the category item. An exact match
    // on column 0 returns the first hit, and the category row itself has an empty second column.
    const QList<QTreeWidgetItem *> found = properties->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? QString() : found.first()->text(1);
}
