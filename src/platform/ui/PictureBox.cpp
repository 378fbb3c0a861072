/*
 * Holds a picture either as a file name resolved through a folder function or as raw bytes, with
 * m_picture as the rendered copy. The setters load without emitting anything, while loadFile and
 * the remove action change the value and emit pictureEdited. paintEvent draws the pixmap fitted
 * and centered, and showViewer opens it in a modal PictureViewer.
 */
#include "platform/ui/PictureBox.h"

#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PictureFolder.h"
#include "platform/ui/PictureViewer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(64, 64);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_add = new QAction(QStringLiteral("Resim Ekle"), this);
    m_remove = new QAction(QStringLiteral("Resim Sil"), this);
    m_view = new QAction(QStringLiteral("Göster"), this);
    QFrame::addAction(m_add);
    QFrame::addAction(m_remove);
    QFrame::addAction(m_view);
    connect(m_add, &QAction::triggered, this, &PictureBox::chooseFile);
    // Removing through the menu counts as a user edit, unlike a direct clearPicture call.
    connect(m_remove, &QAction::triggered, this, [this] {
        clearPicture();
        Q_EMIT pictureEdited();
    });
    connect(m_view, &QAction::triggered, this, &PictureBox::showViewer);
}

void PictureBox::setFileName(const QString &name)
{
    m_fileName = name;
    m_data.clear();
    const QString dir = folder();
    // Without a name or a folder, or when the file is missing, the picture is empty but the name
    // is kept.
    const QString path = name.isEmpty() || dir.isEmpty() ? QString() : QDir(dir).filePath(name);
    m_picture = !path.isEmpty() && QFileInfo::exists(path) ? QPixmap(path) : QPixmap();
    update();
}

void PictureBox::setImageData(const QByteArray &data)
{
    m_data = data;
    // Each setter clears the other mode's value.
    m_fileName.clear();
    m_picture = QPixmap();
    if (!data.isEmpty())
        m_picture.loadFromData(data);
    update();
}

void PictureBox::loadFile(const QString &path)
{
    QFile file(path);
    // An unreadable file is ignored without any warning.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString name = QFileInfo(path).fileName();
    if (m_folder) {
        if (folder().isEmpty()) {
            Messages::warning(QStringLiteral("Resim klasörü tanımlanmamış!\n"
                                             "Kurum Tanımlarında \"Resim Yolu\" alanını doldurunuz."));
            return;
        }
        name = PictureFolder::adopt(folder(), path);
        if (name.isEmpty()) {
            Messages::warning(QStringLiteral("Resim, resim klasörüne kopyalanamadı!\n%1").arg(folder()));
            return;
        }
    }
    // Both the bytes and the name are set, so the caller can read whichever its mode stores.
    m_data = file.readAll();
    m_fileName = name;
    m_picture.loadFromData(m_data);
    update();
    Q_EMIT pictureEdited();
}

bool PictureBox::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Resim Seç"), folder(),
        QStringLiteral("Resimler (*.jpg *.jpeg *.png *.bmp *.gif);;Tüm Dosyalar (*)"));
    if (path.isEmpty())
        return false;
    loadFile(path);
    return true;
}

void PictureBox::clearPicture()
{
    m_fileName.clear();
    m_data.clear();
    m_picture = QPixmap();
    update();
}

void PictureBox::showViewer()
{
    if (m_picture.isNull())
        return;
    PictureViewer viewer(window());
    viewer.setPicture(m_picture);
    Form::execModal(&viewer);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const QRect area = contentsRect();
    // Scaled on every paint to the contents rect, keeping the aspect ratio, then centered by
    // offsetting the two centers.
    const QPixmap scaled = m_picture.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(area.center() - scaled.rect().center(), scaled);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *)
{
    showViewer();
}
