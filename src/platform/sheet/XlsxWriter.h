#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// Style of a written cell; equal styles share one workbook format.
struct XlsxCellStyle {
    bool bold = false;
    QString numberFormat;  // spreadsheet syntax, e.g. "#,##0.00" or "dd.mm.yyyy"
};

// Writes an .xlsx workbook: sheets, text/number/date cells, bold and number
// formats, column widths. Rows and columns count from 0, cells may come in any
// order. Nothing reaches the file until close(); a writer destroyed without
// close() still closes.
//
// The package is zipped with QuaZip, the zip library the program already loads
// for reading workbooks: a second zip library in the same process would clash
// with it over the same exported zip symbols.
class XlsxWriter {
public:
    explicit XlsxWriter(const QString &path);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    // Adds a sheet and makes it the one written to; names are trimmed to what
    // spreadsheets accept. Cells written before any addSheet() go to "Sayfa1".
    void addSheet(const QString &name);

    void writeText(int row, int column, const QString &text, const XlsxCellStyle &style = {});
    void writeNumber(int row, int column, double value, const XlsxCellStyle &style = {});
    void writeBool(int row, int column, bool value, const XlsxCellStyle &style = {});
    // Dates default to "dd.mm.yyyy", date-times to "dd.mm.yyyy hh:mm", times to "hh:mm".
    void writeDate(int row, int column, const QDate &date, const XlsxCellStyle &style = {});
    void writeDateTime(int row, int column, const QDateTime &dateTime, const XlsxCellStyle &style = {});
    void writeTime(int row, int column, const QTime &time, const XlsxCellStyle &style = {});
    void setColumnWidth(int column, double characters);

    // Writes the file; false (with errorString()) when it could not be written.
    bool close();
    // Ends the writer without writing anything (a cancelled export).
    void discard() { m_closed = true; }
    QString errorString() const { return m_error; }

private:
    enum class CellType : quint8 { Text, Number, Bool };
    struct Cell {
        int row;
        int column;
        CellType type;
        int style;
        double number;
        QString text;
    };
    struct Sheet {
        QString name;
        std::vector<Cell> cells;
        QHash<int, double> widths;
    };

    Sheet &sheet();
    int styleIndex(const XlsxCellStyle &style, const QString &defaultNumberFormat = {});
    void put(Cell cell);
    QByteArray sheetXml(Sheet &sheet) const;
    QByteArray stylesXml() const;
    QByteArray workbookXml() const;

    QString m_path;
    std::vector<Sheet> m_sheets;
    QStringList m_styleKeys;  // index + 1 is the cell format's index; 0 is the default
    bool m_closed = false;
    QString m_error;
};
