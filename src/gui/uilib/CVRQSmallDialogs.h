#pragma once
// The small dialogs of the dialog library: the error list (CZeigFehler), the prompt line
// along a dialog's bottom (CPromptMessage), the entry history of a field (CDlgHistorie)
// and the unit choice (CDlgEinheit).
//
// Layout convention of all dialogs: the controls are made in code in the constructor, put
// into Qt layouts and given their control ids with SetDlgCtrlID; the ids stay the key
// between a control and its value object.

#include <QDialog>
#include <QFont>
#include <QWidget>

#include "platform/mfc/CString.h"

class CWerte;
class CVRQDialog;
class QListWidget;
class QPlainTextEdit;

class CZeigFehler : public QDialog {
public:
    explicit CZeigFehler(QWidget *parent = nullptr);
    int DoModal();
    CString m_strText;
    QPlainTextEdit *m_pEdit;
};

class CPromptMessage : public QWidget {
public:
    explicit CPromptMessage(CVRQDialog *owner);
    // Replaces the text (tabs and line breaks become blanks) and draws the line; an error
    // (kind 1) beeps.
    void Show(int kind, const CString &text);
    int GetKind() const { return m_nKind; }
    const CString &GetText() const { return m_strText; }
    // The colours of the line: white text on blue for information, on red for errors.
    static void ColoursOf(int kind, unsigned &text, unsigned &background);
    // The height of the line in pixels.
    static int LineHeight();
    // The font the line shows its text with at a width: the size that follows the screen's
    // height, smaller where the whole text would not fit into one line, never below
    // kMinPixels; a text that does not fit even then is wrapped.
    QFont TextFont(const QString &text, int width) const;
    static constexpr int kMinPixels = 9;
    // The screen height the line's size follows (tests set another).
    static int (*s_ScreenHeight)();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    CVRQDialog *m_pOwner;
    int m_nKind = 0;
    CString m_strText;
};

class CDlgHistorie : public QDialog {
public:
    explicit CDlgHistorie(QWidget *parent = nullptr);
    // Fills the list from the value's history (newest first); 1 OK, 2 cancel.
    int DoModal();
    void OnOK();
    CWerte *m_pValue = nullptr;
    CString m_strChosen;
    QListWidget *m_pList;
};

class CDlgEinheit : public QDialog {
public:
    CDlgEinheit(unsigned short unit, QWidget *parent = nullptr);
    int DoModal();
    unsigned short m_nUnit;
    QListWidget *m_pList;
};
