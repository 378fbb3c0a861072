/*
 * Every helper builds a Message and passes it to show(). show() logs critical or detailed messages
 * to EventLog, then gives the message to the installed handler or, if there is none, shows a modal
 * QMessageBox. The handler is one global pointer that setHandler() replaces and returns, so a
 * caller that saves the returned value can restore it later. showBox() maps the clicked button
 * back to an Answer.
 */
#include "platform/ui/Messages.h"

#include "platform/db/DbError.h"
#include "platform/ui/EventLog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A single handler for the whole process; nesting works only when each installer restores the one
// it replaced.
Messages::Handler *g_handler = nullptr;

QMessageBox::Icon boxIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::None: return QMessageBox::NoIcon;
    case Messages::Icon::Information: return QMessageBox::Information;
    case Messages::Icon::Warning: return QMessageBox::Warning;
    case Messages::Icon::Question: return QMessageBox::Question;
    case Messages::Icon::Critical: return QMessageBox::Critical;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoIcon;
}

Messages::Answer showBox(const Messages::Message &message)
{
    QMessageBox box(boxIcon(message.icon), message.caption, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // A blank caption must stay blank: without this the platform puts the program name there.
    box.setWindowTitle(message.caption.isEmpty() ? QStringLiteral(" ") : message.caption);
    if (!message.details.isEmpty())
        box.setDetailedText(message.details);
    if (message.buttons != Messages::Buttons::Ok) {
        QPushButton *yes = box.addButton(QStringLiteral("&Evet"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("&Hayır"), QMessageBox::NoRole);
        if (message.buttons == Messages::Buttons::YesNoCancel)
            box.setEscapeButton(box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole));
        box.setDefaultButton(yes);
        box.exec();
        if (box.clickedButton() == yes)
            return Messages::Answer::Yes;
        // In YesNo any way out other than Yes, including closing the box, counts as No; in
        // YesNoCancel it counts as Cancel.
        if (box.clickedButton() == no || message.buttons == Messages::Buttons::YesNo)
            return Messages::Answer::No;
        return Messages::Answer::Cancel;
    }
    box.setDefaultButton(box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole));
    box.exec();
    return Messages::Answer::Ok;
}

}  // namespace

Messages::Answer Messages::show(const Message &message)
{
    // Errors the user saw, for whoever is asked about them later.
    if (message.icon == Icon::Critical || !message.details.isEmpty())
        EventLog::write(QStringLiteral("HATA"), message.details.isEmpty() ? message.text
                                                                          : message.text + u'\n' + message.details);
    // The log is written before the handler runs, so recorded messages are still logged.
    return g_handler ? g_handler->handle(message) : showBox(message);
}

void Messages::warning(const QString &text, Icon icon)
{
    show({QStringLiteral("Uyarı"), text, icon, Buttons::Ok});
}

void Messages::info(const QString &text, Icon icon)
{
    show({QStringLiteral("Bilgi"), text, icon, Buttons::Ok});
}

bool Messages::confirm(const QString &text, Icon icon)
{
    // Only Yes returns true; YesNo has no Cancel answer.
    return show({QStringLiteral("Onay"), text, icon, Buttons::YesNo}) == Answer::Yes;
}

Messages::Answer Messages::ask(const QString &text, Icon icon)
{
    return show({QStringLiteral("Onay"), text, icon, Buttons::YesNoCancel});
}

void Messages::error(const QString &text)
{
    show({QApplication::applicationDisplayName(), text, Icon::Critical, Buttons::Ok});
}

void Messages::error(const DbError &error)
{
    // The details go into the box's details section and, through show(), into the log as well.
    show({QApplication::applicationDisplayName(), error.userMessage(), Icon::Critical, Buttons::Ok, error.detail()});
}

void Messages::plain(const QString &text, Icon icon)
{
    show({QString(), text, icon, Buttons::Ok});
}

Messages::Handler *Messages::setHandler(Handler *handler)
{
    Handler *previous = g_handler;
    g_handler = handler;
    return previous;
}

Messages::Handler *Messages::handler()
{
    return g_handler;
}
