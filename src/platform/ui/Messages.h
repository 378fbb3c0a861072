#pragma once

#include <QString>

class DbError;

// The one way every screen shows a message box, so that wording, captions and
// buttons look alike everywhere and tests can record and answer them
// (MessageRecorder).
class Messages {
public:
    enum class Icon { None, Information, Warning, Question, Critical };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    struct Message {
        QString caption;
        QString text;
        Icon icon = Icon::Warning;
        Buttons buttons = Buttons::Ok;
        QString details{};  // behind the box's "details" button (the engine's own text)
    };

    // Receives every message instead of a real box (installed by MessageRecorder).
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual Answer handle(const Message &message) = 0;
    };

    static void warning(const QString &text, Icon icon = Icon::Warning);  // caption "Uyarı"
    static void info(const QString &text, Icon icon = Icon::Warning);     // caption "Bilgi"
    static bool confirm(const QString &text, Icon icon = Icon::Warning);   // caption "Onay", Yes/No
    // Caption "Onay", Yes/No/Cancel: for a question whose No still goes on (e.g. close without saving).
    static Answer ask(const QString &text, Icon icon = Icon::Warning);
    static void error(const QString &text);  // the default error box of the program
    // A database error: its Turkish message, with the engine's text as the details.
    static void error(const DbError &error);
    static void plain(const QString &text, Icon icon = Icon::Warning);    // no caption
    static Answer show(const Message &message);

    // Returns the handler that was installed before; nullptr restores real boxes.
    static Handler *setHandler(Handler *handler);
    static Handler *handler();
};
