#pragma once
// The user-interface hooks of the program with windows: message boxes with German
// buttons, the beep, the message pump, posted commands, the clipboard and quitting.

#include <QObject>
#include <QPointer>

#include "platform/ui/UiHooks.h"

class QCoreApplication;
class QWidget;

class CQtUiHooks : public IUiHooks {
public:
    int MessageBox(const CString &text, const CString &caption, unsigned type) override;
    void Beep() override;
    bool PumpMessage() override;
    // Posts WM_COMMAND with the id to the command target (the current view).
    void PostCommand(unsigned commandId) override;
    void PostQuit(int exitCode) override;
    bool GetClipboardText(CString &text) override;

    void SetCommandTarget(QObject *target) { m_commandTarget = target; }
    // A cancel button of a long run asks the pump to report a cancel.
    void RequestCancel(bool cancel = true) { m_cancel = cancel; }
    int GetBeepCount() const { return m_beeps; }

private:
    QPointer<QObject> m_commandTarget;
    bool m_cancel = false;
    int m_beeps = 0;
};

// Remembers the field that has the keys (and its window) and gives the keys back to it when it
// goes: a message box or a file dialog a page opens takes the keys, and once it closes the
// window system may give them to another window (the main window), where Escape is no
// "Abbruch" of the page. A field that has gone, is hidden or greyed, and a dialog or menu that
// is still open keep things as they are.
class CKeysBackToField {
public:
    CKeysBackToField();
    ~CKeysBackToField();
    CKeysBackToField(const CKeysBackToField &) = delete;
    CKeysBackToField &operator=(const CKeysBackToField &) = delete;

private:
    QPointer<QWidget> m_field;
    QPointer<QWidget> m_window;
};

// The caption of message boxes without one.
extern const char *const kDefaultBoxCaption;

// Loads Qt's German translations (standard buttons and dialogs) into the application;
// false when they are not installed.
bool InstallGermanTranslations(QCoreApplication &app);
