#pragma once

#include "PreparedReport.h"
#include "ReportAggregate.h"
#include "ReportCompiler.h"
#include "ReportCursor.h"
#include "ReportEngine.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <vector>

class ReportTextMeasurer;

// One pass over a compiled template: walks the bands and the rows of the
// datasets and places what they print on pages.
class ReportLayout : public ReportEvaluationContext {
public:
    // Thrown when the progress asked to stop.
    struct Stopped {};

    ReportLayout(const ReportCompiledReport &report, ReportTextMeasurer &measurer,
                 const QHash<QString, ReportCursor *> &datasets, const ReportResolver &resolver,
                 const QDateTime &now, const ReportProgress &progress);

    // totalPages is what [TotalPages#] prints; without keepPages only the pages are counted.
    PreparedReport run(int totalPages, bool keepPages);
    int pageCount() const { return m_pageNo; }

    QVariant field(const QString &dataset, const QString &field) override;
    std::optional<QVariant> variable(const QString &name) override;
    QVariant builtin(Builtin which) override;
    QVariant aggregate(int id) override;

private:
    enum class Flow { Content, PageFrame };
    using LastRow = QHash<QString, QHash<QString, QVariant>>;   // dataset -> field -> value
    struct Placed {
        const ReportCompiledObject *object;
        QRectF rect;
        QString text;
        QImage image;
        quint64 softBreaks = 0;
    };

    void runPage(const ReportCompiledPage &page);
    void printDataBand(const ReportCompiledBand &band);
    void printGroups(const ReportCompiledBand &band, std::vector<QVariant> &last, bool first,
                     const LastRow &snapshot);
    void printClosing(const ReportCompiledBand &band, size_t fromGroup, bool withFooter,
                      const LastRow &snapshot);
    void printBand(const ReportCompiledBand *band, Flow flow, bool dataRow = false);
    double measure(const ReportCompiledBand &band, std::vector<Placed> &placed);
    static void shiftBelowGrown(std::vector<Placed> &placed);
    void placeObject(const ReportCompiledObject &object, const QRectF &rect, std::vector<Placed> &placed);
    void emitPlaced(const std::vector<Placed> &placed, QPointF origin);
    void addOutlineEntry(const ReportCompiledBand &groupHeader, const std::vector<Placed> &placed);
    QString memoText(const ReportCompiledObject &object);
    void startPage(bool withTitle);
    void endPage();
    void newPage();
    template<typename It>
    void forgetReprinted(It from, It to);
    void feed(const ReportCompiledBand &band);
    void restart(const ReportCompiledBand &band);

    const ReportCompiledReport &m_report;
    ReportTextMeasurer &m_measurer;
    const QHash<QString, ReportCursor *> &m_datasets;
    const ReportResolver &m_resolver;
    QDateTime m_now;
    const ReportProgress &m_progress;
    int m_rowsDone = 0;

    PreparedReport m_out;
    PreparedPage m_current;
    const ReportCompiledPage *m_page = nullptr;
    bool m_keepPages = true;
    bool m_fresh = true;        // nothing but the page's own bands printed yet
    double m_y = 0;
    double m_bottom = 0;
    int m_pageNo = 0;
    int m_totalPages = 0;
    int m_line = 0;

    std::vector<ReportAggregate> m_aggregates;
    LastRow m_lastRows;                                        // footers read these fields
    QSet<QString> m_evaluating;
    std::vector<const ReportCompiledBand *> m_reprinted;
};
