#pragma once

// For tests only: includes QtTest, so only test executables include this header.

#include "platform/ui/Messages.h"

#include <QList>
#include <QQueue>
#include <QtTest>

// Captures every message shown while it lives and answers questions from a
// script. A question without a scripted answer fails the running test and is
// answered No, so the action it guards stops.
class MessageRecorder : public Messages::Handler {
public:
    MessageRecorder() : m_previous(Messages::setHandler(this)) {}
    ~MessageRecorder() override { Messages::setHandler(m_previous); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void answer(bool yes) { m_answers.enqueue(yes ? Messages::Answer::Yes : Messages::Answer::No); }
    void answerYes() { answer(true); }
    void answerNo() { answer(false); }
    void answerCancel() { m_answers.enqueue(Messages::Answer::Cancel); }
    int pendingAnswers() const { return m_answers.size(); }

    const QList<Messages::Message> &messages() const { return m_messages; }
    bool isEmpty() const { return m_messages.isEmpty(); }
    Messages::Message last() const { return m_messages.isEmpty() ? Messages::Message{} : m_messages.last(); }
    QStringList texts() const
    {
        QStringList result;
        for (const Messages::Message &m : m_messages)
            result << m.text;
        return result;
    }
    void clear() { m_messages.clear(); }

    Messages::Answer handle(const Messages::Message &message) override
    {
        m_messages << message;
        if (message.buttons == Messages::Buttons::Ok)
            return Messages::Answer::Ok;
        if (m_answers.isEmpty()) {
            QTest::qFail(qPrintable(QStringLiteral("unanswered question: ") + message.text), __FILE__, __LINE__);
            return Messages::Answer::No;
        }
        return m_answers.dequeue();
    }

private:
    Messages::Handler *m_previous;
    QList<Messages::Message> m_messages;
    QQueue<Messages::Answer> m_answers;
};
