#pragma once

#include "platform/db/Dataset.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

class QPushButton;

// Base of every screen. What a screen asks for in its constructor:
//  - setEscapeCloses(true): Esc closes it like "Kapat";
//  - setEnterMovesFocus(true): Enter/Down to the next editor, Up to the previous;
//  - setSettingsStore("kasaekran.ini"): size and position kept between runs;
//  - watchDataset(tbl): closing any way but acceptSaved() cancels a pending edit
//    or insert of tbl, so no later commit of a shared transaction stores it.
// Enter presses only a default button the screen named with setDefaultButton.
// The current skin is applied when the screen is shown.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    void setEscapeCloses(bool on) { m_escapeCloses = on; }
    bool escapeCloses() const { return m_escapeCloses; }
    void setEnterMovesFocus(bool on);
    void setDefaultButton(QPushButton *button);

    void setSettingsStore(const QString &storeName) { m_settingsStore = storeName; }
    QString settingsStore() const { return m_settingsStore; }

    void watchDataset(Dataset *dataset);
    // The save path closes through here; every other close discards pending edits.
    void acceptSaved();

    void done(int result) override;

    // Shows a child screen modally and returns its result. The one way screens open
    // modal children, so tests can act inside them (setModalHook). A modeless
    // screen is simply show()n.
    static int execModal(Form *form);
    // Creates the screen, shows it modally and destroys it; the whole of a ribbon
    // command or a list's card: Form::openModal<TfrmDonemKarti>(tblDonem, this).
    template <typename Screen, typename... Args>
    static int openModal(Args &&...args)
    {
        Screen screen(std::forward<Args>(args)...);
        return execModal(&screen);
    }

    // The one modeless window of its kind: made on first use (freed when it
    // closes), brought up again on the next.
    template <typename Screen>
    static Screen *showSingle(QPointer<Screen> &instance, QWidget *parent)
    {
        if (!instance) {
            instance = new Screen(parent);
            instance->setAttribute(Qt::WA_DeleteOnClose);
        }
        bringUp(instance);
        return instance;
    }

    // Called with each form execModal shows, once it is on screen; a form the hook
    // leaves open is closed (rejected) after it returns. Returns the previous hook.
    using ModalHook = std::function<void(Form *)>;
    static ModalHook setModalHook(ModalHook hook);

private:
    static void bringUp(QWidget *window);

protected:
    // A screen may refuse to close (e.g. a required field is empty); return false
    // to stay open. Called for every way of closing.
    virtual bool canClose() { return true; }
    // Opens the screen's lists and sets its focus, once: a window restored after
    // being minimised shows again, and must not reopen what the user is typing into.
    // Runs behind the error boundary: a list that fails to open is reported and the
    // screen stays.
    virtual void firstShow() {}

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void discardPendingEdits();

    bool m_escapeCloses = false;
    bool m_saved = false;
    bool m_geometryRestored = false;
    bool m_shown = false;
    QString m_settingsStore;
    QPointer<QPushButton> m_defaultButton;
    QList<QPointer<Dataset>> m_watched;
};

// Installs a modal hook for the lifetime of the object (tests).
class ModalHookScope {
public:
    explicit ModalHookScope(Form::ModalHook hook) : m_previous(Form::setModalHook(std::move(hook))) {}
    ~ModalHookScope() { Form::setModalHook(std::move(m_previous)); }
    ModalHookScope(const ModalHookScope &) = delete;
    ModalHookScope &operator=(const ModalHookScope &) = delete;

private:
    Form::ModalHook m_previous;
};
