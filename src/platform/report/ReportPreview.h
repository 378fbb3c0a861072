#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportPreviewSearch.h"
#include "platform/ui/Form.h"

#include <QPageLayout>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QStatusBar;
class QToolBar;
class ReportPreviewOutline;
class ReportPreviewPage;

// The preview of a prepared report: pages at a zoom, page navigation with the
// keys and the wheel, find, print with page setup, export to files, e-mail of
// the report as PDF, and saving the prepared report to open it again later.
class ReportPreview : public Form {
    Q_OBJECT
public:
    // `caption` names the report to the user: window title, mail subject, PDF title.
    ReportPreview(PreparedReport report, const QString &caption, QWidget *parent = nullptr);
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
    void zoomIn();     // to the next larger of the fixed sizes
    void zoomOut();
    double zoomScale() const;

    // Jumps to the first page at or after the current one holding the text and
    // marks it; findNext() goes on from there. False when the text is nowhere
    // (the status bar says so).
    bool find(const QString &text);
    bool findNext();
    ReportPreviewMatch currentMatch() const;

    // Asks for a file name through the save hook and writes the pages; false when
    // cancelled or when writing failed (the reason is shown).
    bool exportTo(ReportExporter::Format format);
    // The prepared report to a file of its own and back, through the file hooks.
    bool saveReport();
    bool openReport();
    void print();
    void pageSetup();
    void sendMail();

    // Lets "Sayfa Yapısı" lay the report out again on the paper chosen (nothing:
    // the user cancelled, the pages stay); without it the choice only sets the
    // printer's page. `current` is the template's paper.
    using Relayout = std::function<std::optional<PreparedReport>(const QPageLayout &layout)>;
    void setRelayout(const QPageLayout &current, Relayout relayout);
    QString statusText() const;   // the status bar's passing note

    // The file dialogs; tests replace them. Each returns the previous one.
    using FileHook = std::function<QString(QWidget *parent, const QString &caption, const QString &fileName,
                                           const QString &filter)>;
    static FileHook setSaveFileHook(FileHook hook);
    static FileHook setOpenFileHook(FileHook hook);
    // The page-setup dialog: edits the layout in place, false when cancelled.
    using PageSetupHook = std::function<bool(QWidget *parent, QPageLayout &layout)>;
    static PageSetupHook setPageSetupHook(PageSetupHook hook);

protected:
    // The page follows the size of the viewport, which is laid out after the
    // window's own resize (and is still unsized at the first one); the pages'
    // keys and the wheel are taken from the scroll area before it scrolls.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    void buildToolBar(QToolBar *bar);
    void buildExportMenu(QToolBar *bar);
    bool pageKey(const QKeyEvent *event);
    bool wheelTurnsPage(const QWheelEvent *event);
    void applyZoom();
    void onZoomChosen(int index);
    void restoreZoom();
    void showMatch();
    void showWarnings();   // the report's own, beside the passing notes
    void updateNavigation();
    void replaceReport(PreparedReport report);
    QString suggestedPath(const QString &suffix) const;
    QPrinter &printer();

    PreparedReport m_report;
    int m_currentPage = 0;
    ZoomMode m_zoomMode = ZoomMode::PageWidth;
    int m_zoomPercent = 100;
    QList<ReportPreviewMatch> m_matches;
    int m_matchIndex = -1;
    QString m_searched;
    std::unique_ptr<QPrinter> m_printer;
    QPageLayout m_paper;
    Relayout m_relayout;

    QScrollArea *m_scroll = nullptr;
    ReportPreviewPage *m_page = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QLineEdit *m_findEdit = nullptr;
    ReportPreviewOutline *m_outline = nullptr;
    QAction *m_outlineAction = nullptr;
    QStatusBar *m_status = nullptr;
};
