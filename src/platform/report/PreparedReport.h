#pragma once

#include "ReportPages.h"

#include <QStringList>
#include <vector>

// A printed group header, for jumping to it: its first text (or the group's value
// when it prints none), how deep its group is nested (0 outermost) and where it was printed.
struct ReportOutlineEntry {
    QString text;
    int level = 0;
    int page = 0;                // from 0
    double top = 0;
};

struct PreparedReport {
    QString title;               // the report's caption: window, mail subject, PDF title
    ReportPages pages;           // beyond a threshold kept in a temporary file
    std::vector<ReportTextStyle> styles;
    std::vector<ReportOutlineEntry> outline;   // in printing order
    // What the engine could not show as the template asks, in Turkish, each once.
    QStringList warnings;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }
    const ReportTextStyle &style(int index) const { return styles[size_t(index)]; }
    // The page's texts, top to bottom, for searching.
    QStringList texts(int page) const;
};
