#include "platform/ui/Form.h"

#include "platform/db/Dataset.h"
#include "platform/ui/ErrorBoundary.h"
#include "platform/ui/KeyNavigation.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Skins.h"
#include "platform/ui/TabOrder.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {
Form::ModalHook g_modalHook;
}

Form::Form(QWidget *parent) : QDialog(parent)
{
}

Form::~Form() = default;

void Form::setEnterMovesFocus(bool on)
{
    KeyNavigation::enable(this, on);
}

void Form::setDefaultButton(QPushButton *button)
{
    m_defaultButton = button;
    if (button)
        button->setDefault(true);
}

void Form::watchDataset(Dataset *dataset)
{
    if (!m_watched.contains(dataset))
        m_watched << dataset;
}

void Form::acceptSaved()
{
    m_saved = true;
    done(Accepted);
}

void Form::done(int result)
{
    if (!canClose()) {
        m_saved = false;
        return;
    }
    if (!m_saved) {
        // A grid's cell editor hands its text to the dataset when it loses the
        // focus; hiding the window would do that after the discard below.
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
        discardPendingEdits();
    }
    m_saved = false;
    if (!m_settingsStore.isEmpty())
        Settings(m_settingsStore).saveGeometry(this);
    QDialog::done(result);
}

void Form::discardPendingEdits()
{
    for (const QPointer<Dataset> &dataset : std::as_const(m_watched))
        if (dataset && dataset->isEditing())
            dataset->cancel();
}

int Form::execModal(Form *form)
{
    if (g_modalHook) {
        QTimer::singleShot(0, form, [form] {
            const ModalHook hook = g_modalHook;  // a hook may replace itself while it runs
            if (hook && form->isVisible())
                hook(form);
            if (form->isVisible())
                form->reject();
        });
    }
    return form->exec();
}

Form::ModalHook Form::setModalHook(ModalHook hook)
{
    ModalHook previous = std::move(g_modalHook);
    g_modalHook = std::move(hook);
    return previous;
}

void Form::showEvent(QShowEvent *event)
{
    Skins::applyTo(this);
    if (!m_geometryRestored && !m_settingsStore.isEmpty()) {
        m_geometryRestored = true;
        Settings(m_settingsStore).restoreGeometry(this);
    }
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // The focus starts where the screen starts reading; firstShow may move it.
        QWidget *first = TabOrder::apply(this);
        if (first && !focusWidget())
            first->setFocus();
        guarded([this] { firstShow(); });
    }
}

void Form::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_escapeCloses)
            reject();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only a default button the screen chose: an Enter meant for a grid or a
        // filter editor must not press some other button.
        if (m_defaultButton && m_defaultButton->isVisible() && m_defaultButton->isEnabled())
            m_defaultButton->click();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Form::bringUp(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}
