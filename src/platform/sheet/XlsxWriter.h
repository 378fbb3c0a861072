#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Style of a written cell; equal styles share one workbook format.
struct XlsxCellStyle {
    bool bold = false;
    QString numberFormat;  // spreadsheet syntax, e.g. "#,##0.00" or "dd.mm.yyyy"
};

// Writes an .xlsx workbook: sheets, text/number/date cells, bold and number
// formats, column widths. Rows and columns count from 0. Nothing reaches the
// file until close(); a writer destroyed without close() still closes.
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
    QString errorString() const { return m_error; }

private:
    lxw_worksheet *sheet();
    lxw_format *format(const XlsxCellStyle &style, const QString &defaultNumberFormat = {});
    void check(int error);

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    QHash<QString, lxw_format *> m_formats;
    QString m_error;
};
