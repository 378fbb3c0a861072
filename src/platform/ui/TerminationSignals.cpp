/*
 * Turns the three termination signals into bytes on a socket pair that the event loop reads. A
 * handler serves threads that still take the signals; a waiter thread takes the blocked ones with
 * sigwait(). Both hand the number to pass(), and readPending() emits received() once for each
 * byte.
 */
#include "platform/ui/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int handled[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};  // [0] written when a signal comes, [1] read by the event loop
std::atomic<bool> g_stopping{false};

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : handled)
        sigaddset(&set, signalNumber);
    return set;
}

void pass(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (::write(g_pipe[0], &byte, 1) < 0) {
        // The pipe is full of signals already; one more adds nothing.
    }
}

// For a thread that was running before the signals were blocked (a platform's event
// reader): only async-signal-safe calls here.
void onSignal(int signalNumber)
{
    // write() may change errno; restoring it leaves the interrupted code's errno intact.
    const int saved = errno;
    pass(signalNumber);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // On failure nothing is installed and m_notifier stays null, which tells the destructor there
    // is nothing to undo.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : handled)
        ::sigaction(signalNumber, &action, nullptr);
    const sigset_t set = terminationSignals();
    // Blocked before the waiter starts, so the new thread inherits the mask and sigwait() can take
    // the signals.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    g_stopping = false;
    m_waiter = std::thread([set] {
        for (;;) {
            int signalNumber = 0;
            if (sigwait(&set, &signalNumber) != 0)
                continue;
            if (g_stopping)
                return;
            pass(signalNumber);
        }
    });
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The flag must be set before the SIGTERM that wakes sigwait(). Otherwise the waiter would
    // pass that signal on and wait again, and join() would not return.
    g_stopping = true;
    pthread_kill(m_waiter.native_handle(), SIGTERM);
    m_waiter.join();
    for (int signalNumber : handled)
        ::signal(signalNumber, SIG_DFL);
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::readPending()
{
    unsigned char byte = 0;
    // Reads until the non-blocking socket is empty, so signals that arrived together each give one
    // received().
    while (::read(g_pipe[1], &byte, 1) == 1)
        Q_EMIT received(byte);
}
