#pragma once

#include "ReportPrimitive.h"

#include <QHash>
#include <QTemporaryFile>
#include <deque>
#include <memory>
#include <optional>

// A temporary file of prepared pages in a compact binary form. Pictures are
// written once however many pages show them (a letterhead logo), and read
// back shared. The last pages read are kept (ReportPages::kReadPages).
class ReportPageSpool {
public:
    // The page's offset in the file, or nothing when the file cannot be written.
    std::optional<qint64> write(const PreparedPage &page);
    // An empty page when the file cannot be read back. Valid until kept() other pages are read.
    const PreparedPage &read(qint64 offset, int kept);

private:
    bool open();
    std::optional<qint64> append(const QByteArray &record);
    QByteArray record(qint64 offset);
    std::optional<qint64> imageOffset(const QImage &image);
    QImage image(qint64 offset);

    QTemporaryFile m_file;
    bool m_failed = false;
    QHash<qint64, qint64> m_imageOffsets;      // QImage::cacheKey -> offset
    QHash<qint64, QImage> m_images;            // offset -> image read back
    std::deque<std::pair<qint64, std::unique_ptr<PreparedPage>>> m_read;   // newest first
};
