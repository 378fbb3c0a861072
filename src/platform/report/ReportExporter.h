#pragma once

#include "PreparedReport.h"

#include <QList>
#include <QString>

// Writes prepared pages to files. Every format draws or lists the same
// pages; images get one file per page (name-1.png, name-2.png, ...) when
// there is more than one page.
class ReportExporter {
public:
    enum class Format { Pdf, Html, Xlsx, Rtf, Bmp, Jpeg, Png, Tiff, Csv };

    static QList<Format> formats();
    static QString extension(Format format);
    // The format's Turkish name, the same in menus, save dialogs and messages
    // (and as the list export names the formats both write).
    static QString formatName(Format format);
    static QString fileFilter(Format format);     // "PDF Belgesi (*.pdf)", for a save dialog
    static bool write(Format format, const PreparedReport &report, const QString &path,
                      QString *error = nullptr);

    static bool writePdf(const PreparedReport &report, const QString &path, QString *error = nullptr);
    static bool writeHtml(const PreparedReport &report, const QString &path, QString *error = nullptr);
    static bool writeCsv(const PreparedReport &report, const QString &path, QString *error = nullptr);
    static bool writeXlsx(const PreparedReport &report, const QString &path, QString *error = nullptr);
    static bool writeRtf(const PreparedReport &report, const QString &path, QString *error = nullptr);
    // format: "BMP", "JPEG", "PNG" or "TIFF"; returns the files written in *files.
    static bool writeImages(const PreparedReport &report, const QString &path, const char *format,
                            QString *error = nullptr, QStringList *files = nullptr);
    static QImage pageImage(const PreparedReport &report, int page, double dpi = 150);
};
