/*
 * Gathers the printed invoice's data from three selects on one invoice id and passes them to the
 * report service, with a resolver for the grand total in words. The constructor sets the selects
 * and the id once. prepare reopens all three each time, and show and design use the template by
 * its fixed name.
 */
#include "invoices/InvoicePrint.h"

#include "platform/db/Decimal.h"
#include "reports/Yaziyla.h"

InvoicePrint::InvoicePrint(Transaction *tr, int invoiceId, QObject *parent)
    : QObject(parent), m_header(tr), m_lines(tr), m_rates(tr)
{
    m_header.setSelectSql(QStringLiteral("select * from fatura where id = :id"));
    m_lines.setSelectSql(QStringLiteral("select * from faturadetay where faturaid = :id order by id"));
    m_rates.setSelectSql(QStringLiteral(
        "select kdvorani, sum(kdvmatrahi) matrah, sum(kdvtoplami) kdvtoplami from faturadetay"
        " where faturaid = :id group by kdvorani order by kdvorani"));
    for (Dataset *dataset : {&m_header, &m_lines, &m_rates})
        dataset->setParam(QStringLiteral("id"), invoiceId);
}

ReportScreenData InvoicePrint::prepare()
{
    // Closing before opening makes every call read again, so a price changed since the last print
    // shows.
    for (Dataset *dataset : {&m_header, &m_lines, &m_rates}) {
        dataset->close();
        dataset->open();
    }
    ReportScreenData data;
    data.datasets.insert(QStringLiteral("rpFaturaust"), &m_headerRows);
    data.datasets.insert(QStringLiteral("rpfaturaalt"), &m_lineRows);
    data.datasets.insert(QStringLiteral("rpMatrah"), &m_rateRows);
    data.values = [this](const QString &name) -> std::optional<QVariant> {
        // Only the name "yaziyla" is answered; any other name returns nothing.
        if (name != QLatin1String("yaziyla"))
            return std::nullopt;
        // An empty header or a null total is printed as a zero Decimal.
        const QVariant total = m_header.isEmpty() ? QVariant() : m_header.value(QStringLiteral("GENELTOPLAM"));
        return Yaziyla(0, 0, total.isNull() ? Decimal() : total.value<Decimal>());
    };
    data.caption = QStringLiteral("Fatura");
    return data;
}

void InvoicePrint::show(QWidget *parent)
{
    ReportService::showReport(templateName(), prepare(), parent);
}

void InvoicePrint::design(QWidget *parent)
{
    ReportService::designTemplate(templateName(), parent);
}
