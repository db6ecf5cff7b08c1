#pragma once
// The second base of every control that edits one value object: binds the control to its
// value, turns F1-F8 and the field menu into actions on it, shows the field's status text,
// and hands each action to the dialog as one of the library's messages.

#include <QPoint>
#include <QWidget>
#include <memory>

#include "platform/mfc/CString.h"
#include "platform/qt/WinTypes.h"

class CWerte;
class QMenu;

// The framework's data exchange of a dialog: its own variables to and from its controls.
class CDataExchange {
public:
    virtual ~CDataExchange() = default;
    virtual bool UpdateData(bool save) = 0;
};

class CDlgItem {
public:
    CDlgItem() = default;
    virtual ~CDlgItem() = default;
    CDlgItem(const CDlgItem &) = delete;
    CDlgItem &operator=(const CDlgItem &) = delete;

    // Shows the alternate window in place of the control window (F6) unless locked.
    virtual void ShowAlternate();

    void SetValue(CWerte *value) { m_pValue = value; }
    CWerte *GetValue() const { return m_pValue; }
    QWidget *GetControlWindow() const { return m_pCtrlWnd; }
    void SetControlWindow(QWidget *w) { m_pCtrlWnd = w; }
    QWidget *GetAlternate() const { return m_pAlternate; }
    void SetAlternate(QWidget *w) { m_pAlternate = w; }
    bool IsLocked() const { return m_bLocked != 0; }

    // One action (1 proposal, 2 presetting, 4 unit, 8 help, 16 input, 32 selection,
    // 64 entry history); the owner's answer where a message is sent, else 1.
    int DoAction(int kind, QWidget *owner);
    // Every key release of the control, with the virtual-key code.
    void OnFunctionKey(UINT key);
    // The field menu (menu 106), without the items the value does not allow; with the edit
    // commands for an edit. The caller owns the menu.
    QMenu *BuildEditMenu(bool withEditCommands) const;
    // Shows the field menu at the control's top right corner; the chosen command goes to
    // the control window.
    void ShowEditMenu(bool withEditCommands);
    // The field's status text to target (0x406, wParam 0).
    void ShowStatusText(QWidget *target);

    // The window that handles the control's messages (the dialog that holds it).
    static QWidget *MessageParentOf(const QWidget *control);

    // The shift flag shared by all fields.
    static bool s_bShift;
    // The status text shared by all fields (its pointer goes with 0x406).
    static CString s_strStatusText;
    // Set while a field that showed a range message is about to take the focus back: the
    // field the focus passed through meanwhile leaves the message in the prompt line.
    static bool s_bRangeMessageShown;
    // Set from the moment a field refuses to be left (a syntax or range error) until it has
    // the focus back: the control the focus passed through meanwhile leads nowhere.
    static bool s_bFocusReturning;

protected:
    // What an edit does with its modified flag; nothing for other controls.
    virtual void SetEditModified(bool) {}
    virtual bool CanUndo() const { return false; }
    virtual bool HasSelection() const { return false; }
    virtual bool HasText() const { return false; }

public:
    QWidget *m_pAlternate = nullptr;
    int m_bLocked = 0;
    CWerte *m_pValue = nullptr;
    QWidget *m_pCtrlWnd = nullptr;
    int m_bRangeWarning = 0;
    int m_bFirstFocus = 1;
    int m_bNotifyLostFocus = 1;
    int m_bNotifyValueEdited = 1;
    int m_bNotifyNavKey = 1;
    int m_bTabStopTaken = 0;
};

// The text of a prompt message (0x406): lParam points at a CString, null clears.
inline LPARAM PromptParam(const CString *text) {
    return reinterpret_cast<LPARAM>(text);
}
inline const CString *PromptText(LPARAM lParam) {
    return reinterpret_cast<const CString *>(lParam);
}
inline LPARAM ValueParam(CWerte *value) {
    return reinterpret_cast<LPARAM>(value);
}
inline CWerte *ValueOf(LPARAM lParam) {
    return reinterpret_cast<CWerte *>(lParam);
}
