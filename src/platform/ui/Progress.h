#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>

class Dataset;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

// Progress and cancel for work that can take more than a moment: report
// preparation, backup, spreadsheet export and import, bulk transfers, large
// opens. While a Progress lives the cursor is busy, the screen is disabled
// (closing it is refused) and no other window takes a click or a key; after a
// moment a small window shows the text, a bar and "İptal".
//
// Work on the UI thread calls step() as it goes: now and then step() lets the
// windows repaint and "İptal" be pressed, and it returns false once the user
// cancelled. Work on another thread reports through queued signals while
// waitFor() runs the event loop until its end signal.
//
//   Progress progress(this, QStringLiteral("Liste aktarılıyor..."));
//   progress.setMaximum(rows);
//   for (int row = 0; row < rows; ++row) {
//       if (!progress.step(row))
//           return;                       // cancelled: stop and leave nothing half-done
//       ...
//   }
class Progress : public QObject {
    Q_OBJECT
public:
    enum class Display {
        Window,    // a window of its own, with "İptal"
        OnScreen,  // the screen shows the progress itself (the backup screen's bar); no cancel
    };
    Progress(QWidget *screen, const QString &text, Display display = Display::Window);
    ~Progress() override;

    void setCancellable(bool on);  // on by default
    void setMaximum(int total);    // 0 (the default): a bar without an end
    void setText(const QString &text);

    // UI-thread work: reports progress (-1: only that the work goes on) and
    // returns false once cancelled.
    bool step(int done = -1);

    // Threaded work: runs the event loop until sender emits finished; work that
    // can stop listens to cancelled() and still ends with finished.
    template <typename Sender, typename Signal>
    void waitFor(const Sender *sender, Signal finished)
    {
        QEventLoop loop;
        connect(sender, finished, &loop, &QEventLoop::quit);
        loop.exec();
    }

    bool isCancelled() const { return m_cancelled; }
    void cancel();                      // what "İptal" does
    QWidget *window() const;            // the progress window; null when not (yet) shown
    static Progress *active();          // the innermost one alive (tests)
    static int delayMs();               // how long work runs before the window shows

Q_SIGNALS:
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showWindow();
    void refresh();

    QPointer<QWidget> m_screen;
    QPointer<QWidget> m_focus;  // given back when the screen is enabled again
    bool m_disabledScreen = false;
    Display m_display;
    QString m_text;
    int m_maximum = 0;
    int m_value = 0;
    bool m_cancellable = true;
    bool m_cancelled = false;
    QElapsedTimer m_clock;
    qint64 m_lastPump = -1000;  // the first step lets the windows repaint
    QTimer *m_showTimer;
    QPointer<QWidget> m_window;
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_cancel = nullptr;
    Progress *m_outer;
};

// Opens a list that may be large with a Progress: false when the user cancelled,
// and the dataset stays closed then.
bool openWithProgress(Dataset *dataset, QWidget *screen, const QString &text = QStringLiteral("Liste açılıyor..."));
