#pragma once

#include "platform/report/ReportPreview.h"
#include "platform/ui/Form.h"
#include "platform/ui/LookupCombo.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>
#include <functional>

// What a secretary does with the mouse, for the screen tests.

inline void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses the entry whose key is `key`, as the user picks it.
inline void pick(LookupCombo *combo, const QVariant &key)
{
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        if (combo->key() == key)
            return;
    }
    QFAIL("the key is not in the list");
}

inline void choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

// Lets `act` work in the screen of type Screen a click opens; fails when another opens or none.
template <typename Screen>
void onScreen(QPushButton *command, const std::function<void(Screen *)> &act)
{
    bool seen = false;
    ModalHookScope hook([&](Form *form) {
        auto *screen = qobject_cast<Screen *>(form);
        QVERIFY(screen);
        seen = true;
        act(screen);
    });
    click(command);
    QVERIFY(seen);
}

// Every page of the report preview a click opens, as text.
inline QString previewText(QPushButton *command)
{
    QString text;
    ModalHookScope hook([&text](Form *form) {
        auto *preview = qobject_cast<ReportPreview *>(form);
        QVERIFY(preview);
        QStringList pages;
        for (int page = 0; page < preview->report().pageCount(); ++page)
            pages << preview->report().texts(page);
        text = pages.join(u'\n');
    });
    click(command);
    return text;
}
