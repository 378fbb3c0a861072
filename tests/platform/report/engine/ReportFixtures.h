/*
 * Helpers for the report engine tests. pageXml wraps band snippets in a one-page report with a
 * dataset list, and templateFrom loads that XML or stops the run. fillGroups writes grouped rows
 * into a list cursor. DetailCursor narrows its full row list to the rows matching the master's
 * current value, and does so each time first is called.
 */
#pragma once

#include "platform/report/ReportListCursor.h"
#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

// Small templates written the way saved report files look: bands out of
// order, comma decimals, escaped quotes and line breaks.

inline QByteArray pageXml(const QString &bands, const QString &paper = QStringLiteral(
                              R"(PaperWidth="210" PaperHeight="297" PaperSize="9")"))
{
    // Both placeholders are filled in one arg call, so a %1 or %2 inside the band text is not
    // substituted again.
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TfrxReport Version="4.9" ScriptLanguage="PascalScript" ScriptText.Text="begin&#13;&#10;&#13;&#10;end.">
<Datasets><item DataSet="tbl" DataSetName="rpOgrenci"/></Datasets>
<TfrxReportPage Name="Page1" %1 LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
%2
</TfrxReportPage>
</TfrxReport>
)").arg(paper, bands).toUtf8();
}

inline ReportTemplate templateFrom(const QByteArray &xml)
{
    ReportTemplate t;
    QString error;
    // qFatal ends the whole test run rather than failing a single check.
    if (!t.loadData(xml, &error))
        qFatal("fixture template does not load: %s", qPrintable(error));
    return t;
}

// rows of (SINIF, ADI, TUTAR); group sizes as given, amounts of 0,10 each
inline void fillGroups(ReportListCursor &cursor, const QList<std::pair<QString, int>> &groups)
{
    cursor.setFields({QStringLiteral("SINIF"), QStringLiteral("ADI"), QStringLiteral("TUTAR")});
    // For {{"A", 2}} the rows are (A, "A öğrenci 1", 0.1) and (A, "A öğrenci 2", 0.1).
    for (const auto &[name, count] : groups)
        for (int i = 0; i < count; ++i)
            cursor.addRow({name, QStringLiteral("%1 öğrenci %2").arg(name).arg(i + 1), 0.1});
}

// Rows of a detail dataset that follow the current row of their master, as
// the program's detail datasets do.
class DetailCursor : public ReportCursor {
public:
    DetailCursor(const ReportCursor &master, QString masterField, QString detailField)
        : m_master(master), m_masterField(std::move(masterField)), m_detailField(std::move(detailField))
    {
    }
    ReportListCursor all;

    void first() override
    {
        // Rows are gathered again from all on every call, keeping those whose detail field equals
        // the master's current value. The master must therefore already stand on its row before
        // first is called.
        const QVariant key = m_master.value(m_masterField);
        m_rows.clear();
        for (all.first(); !all.eof(); all.next()) {
            if (all.value(m_detailField) != key)
                continue;
            QVariantList row;
            for (const QString &f : all.fieldNames())
                row.append(all.value(f));
            m_rows.append(row);
        }
        m_row = 0;
    }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= m_rows.size(); }
    QVariant value(const QString &field) const override
    {
        const QStringList names = all.fieldNames();
        // Field names match regardless of case. Past the end, or for an unknown field, an empty
        // QVariant comes back.
        for (qsizetype column = 0; column < names.size() && !eof(); ++column)
            if (names[column].compare(field, Qt::CaseInsensitive) == 0)
                return m_rows[m_row][column];
        return {};
    }
    QStringList fieldNames() const override { return all.fieldNames(); }

private:
    // Held by reference, so the master cursor must outlive this one.
    const ReportCursor &m_master;
    QString m_masterField;
    QString m_detailField;
    QList<QVariantList> m_rows;
    qsizetype m_row = 0;
};
