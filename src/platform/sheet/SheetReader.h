#pragma once

#include <QDate>
#include <QString>
#include <QVector>

// Reads the first worksheet of a workbook, .xls (through FreeXL) or .xlsx (a
// zip of XML parts), into memory. A cell reads as the text it shows: text cells
// as typed (a leading zero stays), whole numbers without a fraction, date cells
// as a date. Rows and columns count from 0.
class SheetReader {
public:
    // False with errorText() (Turkish, for the user) when the file cannot be read:
    // missing, malformed, not a workbook, or protected by a password.
    bool open(const QString &path);
    QString errorText() const { return m_error; }

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }
    // Empty outside the sheet. A date cell's text is "dd.MM.yyyy".
    QString text(int row, int column) const;
    // Valid only for a cell that holds a date.
    QDate date(int row, int column) const;

private:
    struct Cell {
        QString text;
        QDate date;
    };
    const Cell *cell(int row, int column) const;
    void put(int row, int column, Cell cell);
    bool readXls(const QString &path);
    bool readXlsx(const QString &path);
    bool fail(const QString &text);

    QVector<QVector<Cell>> m_rows;
    int m_columns = 0;
    QString m_error;
};
