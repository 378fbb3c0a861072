#pragma once

#include "PreparedReport.h"

#include <vector>

// The texts of prepared pages arranged in rows and columns by position,
// for the exports that have no free placement (csv, spreadsheet, rtf).
class ReportTextGrid {
public:
    struct Cell {
        int column = 0;
        QString text;
        const ReportTextStyle *style = nullptr;
    };
    struct Row {
        int page = 0;
        double top = 0;
        std::vector<Cell> cells;     // by column
    };

    explicit ReportTextGrid(const PreparedReport &report);

    const std::vector<Row> &rows() const { return m_rows; }
    const std::vector<double> &columns() const { return m_columns; }   // left edges in px

private:
    std::vector<Row> m_rows;
    std::vector<double> m_columns;
};
