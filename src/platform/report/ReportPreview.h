#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportPreviewSearch.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QAction;
class QScrollArea;
class QSpinBox;
class QToolBar;
class ReportPreviewOutline;
class ReportPreviewPage;

// The preview of a prepared report: pages at a zoom, page navigation, find,
// print with page setup, export to files and e-mail of the report as PDF.
class ReportPreview : public Form {
    Q_OBJECT
public:
    ReportPreview(PreparedReport report, const QString &title, QWidget *parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport &report() const { return m_report; }
    int pageCount() const { return m_report.pageCount(); }
    int currentPage() const { return m_currentPage; }   // from 0
    QString pageCaption() const;                         // "Sayfa 1 / 3"
    void showPage(int page);
    // Shows the page and scrolls its point at top (report pixels) to the top of the view.
    void showPlace(int page, double top);

    void zoomToWidth();
    void zoomWholePage();
    void setZoomPercent(int percent);
    double zoomScale() const;

    // Jumps to the first page at or after the current one holding the text and
    // marks it; findNext() goes on from there. False when the text is nowhere.
    bool find(const QString &text);
    bool findNext();
    ReportPreviewMatch currentMatch() const;

    // Asks for a file name through the save hook and writes the pages; false when
    // cancelled or when writing failed (the reason is shown).
    bool exportTo(ReportExporter::Format format);
    void print();
    void pageSetup();
    void sendMail();

    // The save dialog of the exports; tests replace it. Returns the previous one.
    using SaveFileHook = std::function<QString(QWidget *parent, const QString &caption,
                                               const QString &fileName, const QString &filter)>;
    static SaveFileHook setSaveFileHook(SaveFileHook hook);

protected:
    // The page follows the size of the viewport, which is laid out after the
    // window's own resize (and is still unsized at the first one).
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    void buildToolBar(QToolBar *bar);
    void buildExportMenu(QToolBar *bar);
    void applyZoom();
    void onZoomChosen(int index);
    void showMatch();
    void updateNavigation();
    QPrinter &printer();

    PreparedReport m_report;
    QString m_title;
    int m_currentPage = 0;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    int m_zoomPercent = 100;
    QList<ReportPreviewMatch> m_matches;
    int m_matchIndex = -1;
    QString m_searched;
    std::unique_ptr<QPrinter> m_printer;

    QScrollArea *m_scroll = nullptr;
    ReportPreviewPage *m_page = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLineEdit *m_findEdit = nullptr;
    ReportPreviewOutline *m_outline = nullptr;
    QAction *m_outlineAction = nullptr;
};
