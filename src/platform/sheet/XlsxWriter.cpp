#include "XlsxWriter.h"

#include <QFile>
#include <xlsxwriter.h>

namespace {

QString sheetName(const QString &name)
{
    QString clean = name;
    for (QChar bad : QStringLiteral("[]:*?/\\"))
        clean.replace(bad, QLatin1Char('_'));
    clean = clean.trimmed().left(31);
    return clean.isEmpty() ? QStringLiteral("Sayfa1") : clean;
}

lxw_datetime toLxw(const QDate &date, const QTime &time)
{
    lxw_datetime value{};
    if (date.isValid()) {
        value.year = date.year();
        value.month = date.month();
        value.day = date.day();
    }
    if (time.isValid()) {
        value.hour = time.hour();
        value.min = time.minute();
        value.sec = time.second() + time.msec() / 1000.0;
    }
    return value;
}

} // namespace

XlsxWriter::XlsxWriter(const QString &path)
{
    m_book = workbook_new(QFile::encodeName(path).constData());
    if (!m_book)
        m_error = QStringLiteral("Dosya oluşturulamadı: %1").arg(path);
}

XlsxWriter::~XlsxWriter()
{
    close();
}

void XlsxWriter::addSheet(const QString &name)
{
    if (!m_book)
        return;
    m_sheet = workbook_add_worksheet(m_book, sheetName(name).toUtf8().constData());
    if (!m_sheet && m_error.isEmpty())
        m_error = QStringLiteral("Sayfa eklenemedi: %1").arg(name);
}

lxw_worksheet *XlsxWriter::sheet()
{
    if (!m_sheet)
        addSheet(QString());
    return m_sheet;
}

lxw_format *XlsxWriter::format(const XlsxCellStyle &style, const QString &defaultNumberFormat)
{
    const QString numberFormat = style.numberFormat.isEmpty() ? defaultNumberFormat : style.numberFormat;
    if (!style.bold && numberFormat.isEmpty())
        return nullptr;
    const QString key = (style.bold ? QStringLiteral("b|") : QStringLiteral("|")) + numberFormat;
    auto found = m_formats.constFind(key);
    if (found != m_formats.constEnd())
        return found.value();
    lxw_format *created = workbook_add_format(m_book);
    if (style.bold)
        format_set_bold(created);
    if (!numberFormat.isEmpty())
        format_set_num_format(created, numberFormat.toUtf8().constData());
    m_formats.insert(key, created);
    return created;
}

void XlsxWriter::check(int error)
{
    if (error != LXW_NO_ERROR && m_error.isEmpty())
        m_error = QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(error)));
}

void XlsxWriter::writeText(int row, int column, const QString &text, const XlsxCellStyle &style)
{
    if (!m_book || !sheet())
        return;
    if (text.isEmpty()) {
        if (style.bold || !style.numberFormat.isEmpty())
            check(worksheet_write_blank(m_sheet, row, column, format(style)));
        return;
    }
    check(worksheet_write_string(m_sheet, row, column, text.toUtf8().constData(), format(style)));
}

void XlsxWriter::writeNumber(int row, int column, double value, const XlsxCellStyle &style)
{
    if (m_book && sheet())
        check(worksheet_write_number(m_sheet, row, column, value, format(style)));
}

void XlsxWriter::writeBool(int row, int column, bool value, const XlsxCellStyle &style)
{
    if (m_book && sheet())
        check(worksheet_write_boolean(m_sheet, row, column, value ? 1 : 0, format(style)));
}

void XlsxWriter::writeDate(int row, int column, const QDate &date, const XlsxCellStyle &style)
{
    if (!m_book || !sheet() || !date.isValid())
        return;
    lxw_datetime value = toLxw(date, QTime());
    check(worksheet_write_datetime(m_sheet, row, column, &value, format(style, QStringLiteral("dd.mm.yyyy"))));
}

void XlsxWriter::writeDateTime(int row, int column, const QDateTime &dateTime, const XlsxCellStyle &style)
{
    if (!m_book || !sheet() || !dateTime.isValid())
        return;
    lxw_datetime value = toLxw(dateTime.date(), dateTime.time());
    check(worksheet_write_datetime(m_sheet, row, column, &value, format(style, QStringLiteral("dd.mm.yyyy hh:mm"))));
}

void XlsxWriter::writeTime(int row, int column, const QTime &time, const XlsxCellStyle &style)
{
    if (!m_book || !sheet() || !time.isValid())
        return;
    const double dayFraction = time.msecsSinceStartOfDay() / 86400000.0;
    check(worksheet_write_number(m_sheet, row, column, dayFraction, format(style, QStringLiteral("hh:mm"))));
}

void XlsxWriter::setColumnWidth(int column, double characters)
{
    if (m_book && sheet())
        check(worksheet_set_column(m_sheet, column, column, characters, nullptr));
}

bool XlsxWriter::close()
{
    if (!m_book)
        return m_error.isEmpty();
    sheet();  // a workbook needs at least one sheet
    const lxw_error error = workbook_close(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    m_formats.clear();
    check(error);
    return m_error.isEmpty();
}
