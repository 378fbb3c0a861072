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
    // Beyond these a template (a RowCount of billions, say) is cut short with a warning.
    static constexpr int kMaxPages = 20000;
    static constexpr qint64 kMaxRows = 1000000;
    static constexpr size_t kMaxItemsPerPage = 200000;
    // Thrown when the progress asked to stop: the user cancelled.
    struct Cancelled {};

    ReportLayout(const ReportCompiledReport &report, ReportTextMeasurer &measurer,
                 const QHash<QString, ReportCursor *> &datasets, const ReportResolver &resolver,
                 const QDateTime &now, const ReportProgress &progress);

    // totalPages is what [TotalPages#] prints; without keepPages only the pages are counted.
    PreparedReport run(int totalPages, bool keepPages, int memoryPages = ReportPages::kDefaultMemoryPages);
    int pageCount() const { return m_pageNo; }
    QStringList warnings() const { return m_warnings; }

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
        bool clip = false;
        std::vector<ReportTextSpan> spans;
        std::vector<QRectF> bars;          // a bar code's, in page pixels relative to the band
    };
    // Where a stretch that is to stay on one page began.
    struct Mark {
        const ReportCompiledBand *band;
        int page;
        size_t items;
        size_t outline;
        double y;
        bool fresh;                        // at the top of its page: moving it gains nothing
    };
    struct Reprinted {
        const ReportCompiledBand *band;
        int page;
        size_t items;
    };
    struct ColumnLine {
        const ReportCompiledBand *band = nullptr;
        int column = 0;
        int page = 0;
        double top = 0;
    };

    void runBands(const ReportCompiledPage &page);
    void printDataBand(const ReportCompiledBand &band);
    void printGroups(const ReportCompiledBand &band, std::vector<QVariant> &last, bool first,
                     const LastRow &snapshot);
    void printClosing(const ReportCompiledBand &band, size_t fromGroup, bool withFooter,
                      const LastRow &snapshot, const std::optional<Mark> &lastRow);
    void printBand(const ReportCompiledBand *band, Flow flow, bool dataRow = false);
    void printSubreports(const ReportCompiledBand &band, double bandTop, double bandHeight);
    double measure(const ReportCompiledBand &band, std::vector<Placed> &placed);
    static void shiftBelowGrown(std::vector<Placed> &placed);
    void placeObject(const ReportCompiledObject &object, const QRectF &rect, std::vector<Placed> &placed);
    void placeText(const ReportCompiledObject &object, Placed &p);
    void placeBarcode(const ReportCompiledObject &object, Placed &p);
    void emitPlaced(const std::vector<Placed> &placed, QPointF origin);
    void emitShadow(const ReportCompiledObject &object, const QRectF &rect);
    void addOutlineEntry(const ReportCompiledBand &groupHeader, const std::vector<Placed> &placed);
    QString memoText(const ReportCompiledObject &object);
    void startPage(bool withTitle, const Mark *moving = nullptr);
    void endPage();
    void newPage();
    void breakPage();
    Mark mark(const ReportCompiledBand *band) const;
    void keep(const ReportCompiledBand *band);
    void release(const ReportCompiledBand *band);
    template<typename It>
    void forgetReprinted(It from, It to);
    void feed(const ReportCompiledBand &band);
    void restart(const ReportCompiledBand &band);
    bool stopped();
    void warn(const QString &text);

    const ReportCompiledReport &m_report;
    ReportTextMeasurer &m_measurer;
    const QHash<QString, ReportCursor *> &m_datasets;
    const ReportResolver &m_resolver;
    QDateTime m_now;
    const ReportProgress &m_progress;

    PreparedReport m_out;
    PreparedPage m_current;
    const ReportCompiledPage *m_page = nullptr;
    bool m_keepPages = true;
    bool m_fresh = true;        // nothing but the page's own bands printed yet
    double m_y = 0;
    double m_x = 0;             // of subreports, and of the columns of a band
    double m_bottom = 0;
    int m_pageNo = 0;
    int m_totalPages = 0;
    int m_line = 0;
    qint64 m_rows = 0;
    bool m_stopped = false;
    int m_subreportDepth = 0;
    ColumnLine m_columns;
    Mark m_printedAt{};                                        // where the last band began
    QSet<const ReportCompiledObject *> m_failedBarcodes;       // warned about once

    std::vector<ReportAggregate> m_aggregates;
    LastRow m_lastRows;                                        // footers read these fields
    QSet<QString> m_evaluating;
    std::vector<Reprinted> m_reprinted;
    std::vector<Mark> m_keeps;
    QStringList m_warnings;
};
