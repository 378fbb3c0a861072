#pragma once

#include <QFrame>
#include <QPixmap>
#include <functional>

class QAction;

// A picture held in the record either by file name (found in a folder given by a
// function, e.g. the program's picture folder) or as image bytes. Its pop-up menu
// offers "Resim Ekle", "Resim Sil" and "Göster" (also a double-click).
class PictureBox : public QFrame {
    Q_OBJECT
public:
    using FolderFunction = std::function<QString()>;

    explicit PictureBox(QWidget *parent = nullptr);

    void setFolderFunction(FolderFunction folder) { m_folder = std::move(folder); }
    QString folder() const { return m_folder ? m_folder() : QString(); }

    // File mode (a folder function is set): the name without folder; shows
    // folder/name when that file exists.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name);
    // Bytes mode: the image itself.
    QByteArray imageData() const { return m_data; }
    void setImageData(const QByteArray &data);

    QPixmap picture() const { return m_picture; }

    // "Resim Ekle": shows the file at once; its name or its bytes become the value.
    // In file mode a file from outside the folder is first copied into it
    // (PictureFolder::adopt), so that the name finds it again; when that fails
    // a warning is shown and the picture stays as it was.
    void loadFile(const QString &path);
    bool chooseFile();  // runs the open dialog, then loadFile
    void clearPicture();  // "Resim Sil"
    void showViewer();    // "Göster"

    QAction *addAction() const { return m_add; }
    QAction *removeAction() const { return m_remove; }
    QAction *viewAction() const { return m_view; }

Q_SIGNALS:
    void pictureEdited();  // by the user only

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    FolderFunction m_folder;
    QString m_fileName;
    QByteArray m_data;
    QPixmap m_picture;
    QAction *m_add;
    QAction *m_remove;
    QAction *m_view;
};
