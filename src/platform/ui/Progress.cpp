/*
 * Holds the application in a busy state for as long as a Progress lives. The constructor links the
 * object into a chain of live instances, sets a busy cursor, disables the screen and installs an
 * application-wide event filter; the destructor undoes each of these and unlinks it. For a Window
 * display, a single-shot timer builds the dialog only after the delay, so short work never shows
 * it. step() records the value and, at most once per pump interval, refreshes the bar and
 * processes events; that is the only moment a click on "İptal" or Esc can reach cancel().
 * refresh() does nothing until the window exists, so setter values are kept until showWindow()
 * applies them.
 */
#include "platform/ui/Progress.h"

#include "platform/db/Dataset.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int showDelay = 400;    // quick work never flashes a window
constexpr int pumpInterval = 50;  // how often UI-thread work lets the windows repaint
// The innermost live Progress. Each one saves the previous value in m_outer and puts it back in
// its destructor, so nested objects unwind back to the outer one.
Progress *g_active = nullptr;

} // namespace

Progress::Progress(QWidget *screen, const QString &text, Display display)
    : m_screen(screen ? screen->window() : QApplication::activeWindow()), m_display(display), m_text(text),
      m_cancellable(display == Display::Window), m_showTimer(new QTimer(this)), m_outer(g_active)
{
    g_active = this;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (m_screen) {
        if (QWidget *focused = QApplication::focusWidget(); focused && focused->window() == m_screen)
            m_focus = focused;
        // Records whether the screen was enabled, so the destructor re-enables only a screen this
        // object disabled; a screen that was already disabled stays disabled.
        m_disabledScreen = m_screen->isEnabled();
        m_screen->setEnabled(false);
    }
    // Installed on the application object, so it sees events for every widget and window handle,
    // not just the screen.
    qApp->installEventFilter(this);
    m_clock.start();
    m_showTimer->setSingleShot(true);
    connect(m_showTimer, &QTimer::timeout, this, &Progress::showWindow);
    if (display == Display::Window)
        m_showTimer->start(showDelay);
}

Progress::~Progress()
{
    // Read before the delete, which clears the QPointer; it decides whether the screen is
    // activated again.
    const bool hadWindow = m_window;
    delete m_window.data();
    qApp->removeEventFilter(this);
    if (m_screen) {
        if (m_disabledScreen)
            m_screen->setEnabled(true);
        if (hadWindow)
            m_screen->activateWindow();
        if (m_focus)
            m_focus->setFocus();
    }
    QApplication::restoreOverrideCursor();
    g_active = m_outer;
}

Progress *Progress::active() { return g_active; }
int Progress::delayMs() { return showDelay; }
QWidget *Progress::window() const { return m_window; }

void Progress::setCancellable(bool on)
{
    // OnScreen stays uncancellable whatever is asked.
    m_cancellable = on && m_display == Display::Window;
    if (m_cancel)
        m_cancel->setVisible(m_cancellable);
}

void Progress::setMaximum(int total)
{
    // A negative total becomes 0, giving a 0..0 range, which the bar shows as busy with no end.
    m_maximum = qMax(0, total);
    refresh();
}

void Progress::setText(const QString &text)
{
    m_text = text;
    refresh();
}

bool Progress::step(int done)
{
    if (done >= 0)
        m_value = done;
    const qint64 now = m_clock.elapsed();
    // With m_lastPump at -1000, a first call at 10 ms pumps (10 − (−1000) ≥ 50) and sets it to 10.
    // Calls at 30 and 55 ms then skip, and a call at 60 ms pumps again.
    if (now - m_lastPump >= pumpInterval) {
        m_lastPump = now;
        refresh();
        // This is where the show timer fires, windows repaint and the "İptal" click is delivered;
        // work that never steps cannot be cancelled.
        QCoreApplication::processEvents();
    }
    return !m_cancelled;
}

void Progress::cancel()
{
    // Repeated calls are ignored, so cancelled() is emitted at most once.
    if (!m_cancellable || m_cancelled)
        return;
    m_cancelled = true;
    if (m_cancel)
        m_cancel->setEnabled(false);
    Q_EMIT cancelled();
}

void Progress::showWindow()
{
    if (m_window)
        return;
    // A window of the screen (a window stays enabled when its parent is disabled), without a close button.
    auto *window = new QDialog(m_screen, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setObjectName(QStringLiteral("frmIlerleme"));
    window->setWindowTitle(QApplication::applicationDisplayName());
    auto *layout = new QVBoxLayout(window);
    m_label = new QLabel(window);
    m_bar = new QProgressBar(window);
    m_bar->setMinimumWidth(320);
    m_cancel = new QPushButton(QStringLiteral("İptal"), window);
    m_cancel->setObjectName(QStringLiteral("btnIptal"));
    // The button takes on state set before the window existed.
    m_cancel->setVisible(m_cancellable);
    m_cancel->setEnabled(!m_cancelled);
    connect(m_cancel, &QPushButton::clicked, this, &Progress::cancel);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    m_window = window;
    // Filled before show(), so the first paint already has the text and range.
    refresh();
    window->show();
}

void Progress::refresh()
{
    if (!m_window)
        return;
    m_label->setText(m_text);
    m_bar->setRange(0, m_maximum);
    // With maximum 0 the value is left alone, keeping the endless-busy look; qMin keeps an
    // overshooting value inside the range.
    if (m_maximum > 0)
        m_bar->setValue(qMin(m_value, m_maximum));
}

bool Progress::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Close:
        // The screen and the window stay open while the work runs.
        if (watched != m_screen && watched != m_window)
            return false;
        // Only the screen's and the progress window's closes are refused; other windows close
        // normally.
        event->ignore();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    // No other window takes a click or a key meanwhile: the work's own steps let
    // events through, and a second command must not start inside the first. A
    // question the work itself asks (a message box) is the one exception.
    const auto takesInput = [&watched](const QWidget *window) {
        if (!window)
            return false;
        const auto *widget = qobject_cast<const QWidget *>(watched);
        return watched == window->windowHandle() || (widget && widget->window() == window);
    };
    const QWidget *asked = QApplication::activeModalWidget();
    // A modal box opened by the work itself keeps its input, so questions asked mid-work can still
    // be answered.
    if (asked && asked != m_screen && asked != m_window && takesInput(asked))
        return false;
    // Input for anything outside the progress window, the disabled screen included, is swallowed.
    if (!takesInput(m_window))
        return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancel();  // Esc is "İptal"
        // Swallowed so the dialog's own Esc handling does not reject and close it.
        return true;
    }
    return false;
}

bool openWithProgress(Dataset *dataset, QWidget *screen, const QString &text)
{
    Progress progress(screen, text);
    // Each row count reported by the dataset updates the bar, and step()'s result tells the
    // dataset whether the user cancelled.
    dataset->setFetchObserver([&progress](int rows) { return progress.step(rows); });
    try {
        dataset->open();
    } catch (...) {
        // The observer captures the local Progress by reference, so it is cleared on both the
        // throwing and the normal path, before that object is destroyed.
        dataset->setFetchObserver({});
        throw;
    }
    dataset->setFetchObserver({});
    return dataset->isOpen();
}
