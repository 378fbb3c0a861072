#pragma once

#include <QObject>
#include <exception>
#include <type_traits>
#include <utility>

// The program's one error boundary. No exception may cross Qt's signal and event
// machinery, so every handler the kit wires runs through guarded(): buttons and
// connectHandler() slots, bound editors, grid edits and row changes, a screen's
// firstShow(). What a handler throws is shown once, in the error box, and stops
// that action only: datasets keep their state (a failed post leaves the row in
// Edit or Insert with the user's values), so the user corrects or cancels.
// Application::notify catches what still escapes, as the last net.

// Shows an exception in the program's error box. Every caught exception of the
// program goes through here.
void showError(const std::exception_ptr &error);

// Runs work; false when it threw, after showing the error.
template <typename Work>
bool guarded(Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        showError(std::current_exception());
        return false;
    }
}

// connect() behind the boundary, for a screen's handlers:
//   connectHandler(grid, &DataGrid::doubleClicked, this, &TfrmDonemler::btnInceleClick);
//   connectHandler(cmbDonem, &LookupCombo::keyEdited, this, [this] { ... });
// A member handler takes the signal's first arguments or none; a lambda takes none.
template <typename Sender, typename Signal, typename Receiver, typename Object, typename Result, typename... Args>
QMetaObject::Connection connectHandler(const Sender *sender, Signal signal, Receiver *receiver,
                                       Result (Object::*handler)(Args...))
{
    static_assert(std::is_base_of_v<Object, Receiver>, "the handler must be a member of the receiver");
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        guarded([&] { (receiver->*handler)(args...); });
    });
}

template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(const Sender *sender, Signal signal, QObject *context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler] { guarded(handler); });
}
